#!/usr/bin/env bash
# Installs what is missing and builds with all cores: the programs, tests and benchmarks in
# build/, or with a preset's name (asan, tidy; see CMakePresets.json) that preset's build in
# build-<preset>/ (the sanitizer build makes the platform and core test programs alone).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
preset="${1:-dev}"
build="$root/build-$preset"
targets=()
case "$preset" in
  dev) build="${QUARROW_BUILD_DIR:-$root/build}" ;;
  asan) targets=(--target quarrow_tests) ;;
esac
# ccache keeps its cache in the user's cache folder, so later builds of any clone reuse it.
cd "$root"
cmake --preset "$preset" -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
