#!/usr/bin/env bash
# Builds everything and runs every test; with a preset's name (asan), runs them in that
# preset's build (see scripts/build.sh). With `postgres`, runs the developer build's tests with
# each case's database on a PostgreSQL 15 server: a scratch cluster started for the run (on a
# Unix socket in a temporary folder, as an unprivileged user) and removed afterwards. Further
# arguments go to ctest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-dev}"
[ $# -gt 0 ] && shift
engine=file
if [ "$preset" = postgres ]; then
  engine=postgres
  preset=dev
fi
"$root/scripts/build.sh" "$preset"
# The shipped layout files must be what their descriptions generate.
python3 "$root/scripts/gen-report-templates.py" --check
python3 "$root/scripts/gen-import-templates.py" --check
build="$root/build-$preset"
[ "$preset" = dev ] && build="${QUARROW_BUILD_DIR:-$root/build}"
cd "$build"
cleanup=()
trap 'for c in "${cleanup[@]}"; do eval "$c"; done' EXIT
# The cases' folders and databases go to memory when it has room: every case commits to files
# of its own, and waiting for the disk to flush them was half the tests' wall time.
shm_free_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')
if [ -w /dev/shm ] && [ "${shm_free_kb:-0}" -gt 2097152 ]; then
  TMPDIR="$(mktemp -d /dev/shm/quarrow-tests.XXXXXX)"
  # Open to every user as the system's temporary folder is: a case checks a read-only file as
  # another user.
  chmod 1777 "$TMPDIR"
  export TMPDIR
  cleanup+=('rm -rf "$TMPDIR"')
fi
if [ "$engine" = postgres ]; then
  # shellcheck source=scripts/scratch-cluster.sh
  source "$root/scripts/scratch-cluster.sh"
  server_work="$(mktemp -d)"
  cleanup=('stop_scratch_cluster "$server_work"; rm -rf "$server_work"' "${cleanup[@]}")
  start_scratch_cluster "$server_work"
  export QUARROW_TEST_POSTGRES=1
fi
ctest --output-on-failure --parallel "$(nproc)" "$@"
