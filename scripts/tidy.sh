#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of the build, reading the
# compile commands of the tidy preset: the batches of the unity build, so the Qt headers are
# checked through once per batch instead of once per file. Fails on any finding. Installs
# clang-tidy 19 first: Debian's default 14 can't parse all of our C++20.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh clang-tidy-19
cmake --preset tidy >/dev/null
# A test that includes its own moc output needs moc run first; nothing else is built.
find build-tidy -name AutogenInfo.json -print0 |
  xargs -0 -I{} -P "$(nproc)" cmake -E cmake_autogen {} RelWithDebInfo
sources() {
  python3 - build-tidy/compile_commands.json "$1" <<'PY'
import json, sys
# moc's output is Qt's code, not ours.
files = sorted({e["file"] for e in json.load(open(sys.argv[1])) if "_autogen/" not in e["file"]})
tests = [f for f in files if "/tests/" in f]
sys.stdout.write("\0".join(tests if sys.argv[2] == "tests" else [f for f in files if f not in tests]))
PY
}
tidy() {
  xargs -0 -n 1 -P "${QUARROW_TIDY_JOBS:-$(nproc)}" clang-tidy-19 -p build-tidy --quiet --warnings-as-errors='*' "$@"
}
sources code | tidy
# In tests, an optional is reached after GoogleTest's ASSERT_TRUE, which returns when it is
# empty; the optional check can't follow that macro.
sources tests | tidy --checks=-bugprone-unchecked-optional-access
