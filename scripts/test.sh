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
ctest --output-on-failure --parallel "$(nproc)"
