#!/usr/bin/env bash
# Formats every tracked C++ file by .clang-format. With --check it changes nothing: it names
# each line that is not formatted and fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
format="${CLANG_FORMAT:-clang-format}"
mode=(-i)
if [ "${1:-}" = "--check" ]; then
  mode=(--dry-run --Werror)
fi
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -n 50 -P "$(nproc)" "$format" --style=file "${mode[@]}"; then
  echo "Some lines are not formatted: bash scripts/format.sh formats them." >&2
  exit 1
fi
if [ "${1:-}" = "--check" ]; then
  echo "Every C++ file is formatted."
fi
