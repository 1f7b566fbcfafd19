#!/usr/bin/env bash
# Builds and starts the back office, or the till with "till" as the first argument. Without a
# display it starts on Qt's VNC platform.
set -euo pipefail
program=quarrow
if [ "${1:-}" = till ]; then program=quarrowtill; shift; fi
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
build="${QUARROW_BUILD_DIR:-$root/build}"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  port="${QUARROW_VNC_PORT:-5900}"
  echo "No display found: $program runs on Qt's VNC platform. Connect a VNC viewer to $(hostname):$port"
  export QT_QPA_PLATFORM="vnc:size=1280x800:port=$port"
fi
exec "$build/bin/$program" "$@"
