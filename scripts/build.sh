#!/usr/bin/env bash
# Installs what is missing and builds everything (programs, tests, benchmarks) with all cores.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${QUARROW_BUILD_DIR:-$root/build}"
# ccache keeps its cache in the user's cache folder, so later builds of any clone reuse it.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
