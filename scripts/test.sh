#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
# The shipped layout files must be what their descriptions generate.
python3 "$root/scripts/gen-report-templates.py" --check
python3 "$root/scripts/gen-import-templates.py" --check
build="${QUARROW_BUILD_DIR:-$root/build}"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)"
