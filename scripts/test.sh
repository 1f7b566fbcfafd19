#!/usr/bin/env bash
# Builds everything and runs every test; with a preset's name (asan), runs them in that
# preset's build (see scripts/build.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preset="${1:-dev}"
"$root/scripts/build.sh" "$preset"
# The shipped layout files must be what their descriptions generate.
python3 "$root/scripts/gen-report-templates.py" --check
python3 "$root/scripts/gen-import-templates.py" --check
build="$root/build-$preset"
[ "$preset" = dev ] && build="${QUARROW_BUILD_DIR:-$root/build}"
cd "$build"
# The cases' folders and databases go to memory when it has room: every case commits to files
# of its own, and waiting for the disk to flush them was half the tests' wall time.
shm_free_kb=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 { print $4 }')
if [ -w /dev/shm ] && [ "${shm_free_kb:-0}" -gt 2097152 ]; then
  TMPDIR="$(mktemp -d /dev/shm/quarrow-tests.XXXXXX)"
  # Open to every user as the system's temporary folder is: a case checks a read-only file as
  # another user.
  chmod 1777 "$TMPDIR"
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
ctest --output-on-failure --parallel "$(nproc)"
