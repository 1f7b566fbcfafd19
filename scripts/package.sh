#!/usr/bin/env bash
# Builds the Debian packages of the two programs into dist/: quarrow (the back office, with the
# layouts, skins, import templates and help both programs read, under /usr/share/quarrow) and
# quarrowtill (the till, which depends on quarrow for those files). Each package depends on the
# Debian packages of the libraries its program links (as dpkg-shlibdeps finds them), the Noto
# CJK fonts and Qt's Chinese translations, and on no build package; the till also on
# cups-client, whose lp takes the raw jobs it sends a receipt printer's queue (the drawer's
# pulse). Both recommend a Chinese input method that reaches Qt 6 programs: fcitx5's Qt 6
# front end, or ibus, whose front end Qt brings itself.
#
# The programs are built in the developer build (build/, as scripts/build.sh makes it), so a
# tree already built for its tests is packaged without compiling again. The version is
# 1.0.<date and time of the last commit>, so a later commit makes a newer package;
# QUARROW_PACKAGE_VERSION sets another, QUARROW_DIST_DIR another folder for the packages.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" dpkg-dev
build="${QUARROW_BUILD_DIR:-$root/build}"
dist="${QUARROW_DIST_DIR:-$root/dist}"
cd "$root"
cmake --preset dev -B "$build" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target quarrow quarrowtill

version="${QUARROW_PACKAGE_VERSION:-1.0.$(git -C "$root" log -1 --format=%cd --date=format:%Y%m%d.%H%M%S 2>/dev/null || date +%Y%m%d.%H%M%S)}"
arch="$(dpkg --print-architecture)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$dist"

# dpkg-shlibdeps reads the source package's control file from debian/ of the folder it runs in.
mkdir -p "$work/debian"
printf 'Source: quarrow\n\nPackage: quarrow\nArchitecture: any\n\nPackage: quarrowtill\nArchitecture: any\n' \
  > "$work/debian/control"

package() {
  local name="$1" depends_extra="$2" summary="$3" description="$4"
  local recommends="fcitx5-frontend-qt6 | ibus"
  local stage="$work/$name"
  DESTDIR="$stage" cmake --install "$build" --prefix /usr --component "$name" --strip >/dev/null
  local libraries
  libraries="$(cd "$work" && dpkg-shlibdeps -O -e "$stage/usr/bin/$name" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
  mkdir -p "$stage/DEBIAN"
  if [ "$name" = quarrow ]; then
    install -D -m 644 "$root/packaging/quarrow.conf" "$stage/etc/quarrow/quarrow.conf"
    echo /etc/quarrow/quarrow.conf > "$stage/DEBIAN/conffiles"
  fi
  cat > "$stage/DEBIAN/control" <<CONTROL
Package: $name
Version: $version
Architecture: $arch
Maintainer: quarrow developers <quarrow@localhost>
Section: misc
Priority: optional
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: ${libraries}, ${depends_extra}
Recommends: ${recommends}
Description: $summary
$(printf '%s\n' "$description" | fold -s -w 78 | sed 's/ *$//; s/^/ /')
CONTROL
  dpkg-deb --build --root-owner-group "$stage" "$dist/${name}_${version}_${arch}.deb" >/dev/null
  echo "$dist/${name}_${version}_${arch}.deb"
}

rm -f "$dist"/quarrow_*.deb "$dist"/quarrowtill_*.deb
package quarrow "fonts-noto-cjk, qt6-translations-l10n" \
  "purchase, sales and inventory for small shops: the back office" \
  "The back office of a small shop: goods, suppliers and customers, purchases, sales, stock, accounts, members and reports, on an encrypted database in the operator's data folder."
package quarrowtill "quarrow (= $version), fonts-noto-cjk, qt6-translations-l10n, cups-client" \
  "purchase, sales and inventory for small shops: the till" \
  "The till of a small shop: sales by scanner and keyboard, members' cards, returns, suspend and recall and the shift hand-over, on the back office's database."
