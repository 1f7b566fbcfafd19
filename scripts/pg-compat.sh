#!/usr/bin/env bash
# The compatibility check of the program's SQL with PostgreSQL 15: runs the test suite of the
# developer build (built if needed) recording every statement text it prepares
# (QUARROW_SQL_LOG), starts a scratch cluster as an unprivileged user on a Unix socket in a
# temporary folder, makes the server's schema there and prepares each text on it
# (tools/pgcompat). Fails naming each statement the server rejects, its error and its source.
# The cluster and the record are removed afterwards; QUARROW_SQL_LOG_KEEP=<folder> keeps the
# record there, and QUARROW_SQL_LOG_FROM=<folder> checks a record this same build kept before
# without running the suite (the source lines come from the binaries that recorded it).
# Arguments go to ctest (-R 'core/' checks one folder's statements).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUARROW_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
[ -f "$build/build.ninja" ] || cmake --preset dev -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

# shellcheck source=scripts/scratch-cluster.sh
source "$root/scripts/scratch-cluster.sh"
work="$(mktemp -d)"
log="${QUARROW_SQL_LOG_KEEP:-$work/log}"
stop() {
  stop_scratch_cluster "$work"
  rm -rf "$work"
}
trap stop EXIT
start_scratch_cluster "$work"

status=0
if [ -n "${QUARROW_SQL_LOG_FROM:-}" ]; then
  log="$QUARROW_SQL_LOG_FROM"
else
  rm -rf "$log"
  mkdir -p "$log"
  # The cases' folders in memory when it has room, as scripts/test.sh has them.
  shm_free_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')
  if [ -w /dev/shm ] && [ "${shm_free_kb:-0}" -gt 2097152 ]; then
    TMPDIR="$(mktemp -d /dev/shm/quarrow-pgcompat.XXXXXX)"
    chmod 1777 "$TMPDIR"
    export TMPDIR
    trap 'stop; rm -rf "$TMPDIR"' EXIT
  fi
  (cd "$build" && QUARROW_SQL_LOG="$log" ctest --parallel "$(nproc)" "$@" >"$work/ctest.log" 2>&1) || {
    status=$?
    tail -n 30 "$work/ctest.log"
    echo "pg-compat: the test suite failed; its statements are checked all the same"
  }
fi
# The file engine's own cache of the stock rows' sums (temporary tables and triggers of the
# connection) and its text rules (triggers that refuse a text wider than its column, which the
# server's check constraints refuse there): a server keeps none, so their statements are counted
# and not prepared.
PGDATABASE=postgres "$build/bin/pgcompat" "$log" "$root" \
  --file-engine core/posting/filestockcopies.cpp --file-engine core/schema/textrules.cpp || status=$?
exit "$status"
