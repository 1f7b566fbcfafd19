#!/usr/bin/env bash
# Installs every Debian package that building, testing and running quarrow needs, and those
# named as arguments (a tool one script alone needs). Idempotent: packages already present are
# left as they are.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld clang-format
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev qt6-serialport-dev qt6-multimedia-dev
  libgl-dev libxkbcommon-dev
  libsqlcipher-dev sqlcipher
  postgresql libpq-dev
  libxlsxwriter-dev libzip-dev libicu-dev
  libcurl4-openssl-dev libzint-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-translations-l10n
  fonts-noto-cjk poppler-utils xvfb x11-apps imagemagick xauth xdotool
  libreoffice-calc-nogui
  zbar-tools
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
