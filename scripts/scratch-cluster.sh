# Sourced by the scripts that need a PostgreSQL 15 server of their own for a run: the
# compatibility check and the test suite on the server. start_scratch_cluster <folder> makes a
# cluster in <folder>/cluster as an unprivileged user (the server refuses to run as root: as
# root, the postgres user runs it) and starts it on a Unix socket in <folder> only, with the
# C locale (text sorts by its bytes and only ASCII letters fold case, as on the file) and
# without waiting for the disk; it exports libpq's PGHOST, PGPORT and PGUSER for it.
# stop_scratch_cluster <folder> stops it.
scratch_pgbin() {
  local bin
  bin="$(pg_config --bindir 2>/dev/null || true)"
  [ -x "$bin/initdb" ] || bin="/usr/lib/postgresql/15/bin"
  echo "$bin"
}

scratch_as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

start_scratch_cluster() {
  local work="$1" pgbin
  pgbin="$(scratch_pgbin)"
  [ "$(id -u)" -eq 0 ] && chown postgres "$work"
  scratch_as_server "$pgbin/initdb" -D "$work/cluster" -U quarrow --auth=trust --locale=C --encoding=UTF8 >/dev/null
  scratch_as_server "$pgbin/pg_ctl" -D "$work/cluster" -w -l "$work/server.log" \
    -o "-k $work -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=400" \
    start >/dev/null
  export PGHOST="$work" PGPORT=5432 PGUSER=quarrow
}

stop_scratch_cluster() {
  local work="$1"
  scratch_as_server "$(scratch_pgbin)/pg_ctl" -D "$work/cluster" -m immediate stop >/dev/null 2>&1 || true
}
