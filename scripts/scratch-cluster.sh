# Sourced by the scripts that need a PostgreSQL 15 server of their own for a run: the
# compatibility check and the test suite on the server. start_scratch_cluster <folder> makes a
# cluster in <folder>/cluster as an unprivileged user (the server refuses to run as root: as
# root, the postgres user runs it) and starts it on a Unix socket in <folder> and on the
# loopback address (127.0.0.1, for the cases where workstations reach their server over TCP),
# with the C locale (text sorts by its bytes and only ASCII letters fold case, as on the file)
# and without waiting for the disk; it exports libpq's PGHOST (the socket's folder), PGPORT
# and PGUSER for it. The port is one no other program listens on, as several clusters run
# side by side; the socket answers at 5432 as well, for callers that name that port.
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

# A port of 127.0.0.1 that nothing listens on now.
scratch_free_port() {
  local port
  for _ in $(seq 1 200); do
    port=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}

start_scratch_cluster() {
  local work="$1" pgbin port started=""
  pgbin="$(scratch_pgbin)"
  [ "$(id -u)" -eq 0 ] && chown postgres "$work"
  scratch_as_server "$pgbin/initdb" -D "$work/cluster" -U quarrow --auth=trust --locale=C --encoding=UTF8 >/dev/null
  # Another cluster may take the port between the choice and the start: then another port.
  for _ in 1 2 3 4 5; do
    port="$(scratch_free_port)" || break
    if scratch_as_server "$pgbin/pg_ctl" -D "$work/cluster" -w -l "$work/server.log" \
      -o "-k $work -p $port -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=400" \
      start >/dev/null; then
      started=1
      break
    fi
  done
  if [ -z "$started" ]; then
    echo "the scratch cluster did not start (see $work/server.log)" >&2
    return 1
  fi
  [ "$port" = 5432 ] || ln -sf ".s.PGSQL.$port" "$work/.s.PGSQL.5432"
  export PGHOST="$work" PGPORT="$port" PGUSER=quarrow
}

stop_scratch_cluster() {
  local work="$1"
  scratch_as_server "$(scratch_pgbin)/pg_ctl" -D "$work/cluster" -m immediate stop >/dev/null 2>&1 || true
}
