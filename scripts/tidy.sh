#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of the build, reading the
# compile commands of the tidy preset: no precompiled header (clang can't read gcc's), and the
# batches of the unity build, so the Qt headers are checked through once per batch instead of
# once per file. Fails on any finding. Needs the clang-tidy package.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset tidy >/dev/null
python3 - build-tidy/compile_commands.json <<'PY' | xargs -0 -n 1 -P "${QUARROW_TIDY_JOBS:-$(nproc)}" clang-tidy -p build-tidy --quiet --warnings-as-errors='*'
import json, sys
# moc's output is Qt's code, not ours.
files = sorted({e["file"] for e in json.load(open(sys.argv[1])) if "_autogen/" not in e["file"]})
sys.stdout.write("\0".join(files))
PY
