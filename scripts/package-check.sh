#!/usr/bin/env bash
# Builds the packages (scripts/package.sh), installs them on this machine and checks them as a
# shop would meet them: the packages name the till's print client and recommend the input
# methods' Qt 6 front ends; each installed program, started with a fresh data folder, makes its
# database there (the till opens the back office's) and leaves cleanly when told to; nothing
# is written under /usr while they run; a program that meets a fault writes its error log in
# the user's state folder; installing a newer package keeps the data, and the programs open
# it; removing the packages leaves the data. Then the packages are purged.
# Needs root (it installs packages); CI runs it after the tests, on the developer build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

fail() {
  echo "package check: $*" >&2
  exit 1
}

work="$(mktemp -d)"
# The packages go with their configuration file, so the machine is left as it was found.
cleanup() {
  dpkg --purge quarrowtill quarrow >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

export QUARROW_DATA_DIR="$work/shop"
export QUARROW_DB_PASSWORD="package-check"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
database="$QUARROW_DATA_DIR/data/jxc.mdb"

install_packages() {
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@" >/dev/null
}

# Starts an installed program, waits until its database is there and it has run a while, then
# asks it to end and expects it to leave with status 0 within ten seconds.
start_and_stop() {
  local program="$1"
  "/usr/bin/$program" >"$work/$program.log" 2>&1 &
  local pid=$!
  local waited=0
  until [ -f "$database" ]; do
    sleep 1
    waited=$((waited + 1))
    kill -0 "$pid" 2>/dev/null || fail "$program ended before making its database: $(cat "$work/$program.log")"
    [ "$waited" -lt 30 ] || fail "$program made no database in $QUARROW_DATA_DIR within 30 s"
  done
  sleep 3
  kill -0 "$pid" 2>/dev/null || fail "$program ended by itself: $(cat "$work/$program.log")"
  kill -TERM "$pid"
  local status=0
  for _ in $(seq 1 10); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "$program did not end within 10 s of being told to"
  fi
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$program ended with status $status: $(cat "$work/$program.log")"
  echo "package check: $program made or opened $database and ended cleanly"
}

sql() {
  printf "PRAGMA key='%s';\nPRAGMA cipher_page_size=4096;\n%s\n" "$QUARROW_DB_PASSWORD" "$1" | sqlcipher "$database" | tail -n 1
}

bash scripts/package.sh
version="$(dpkg-deb -f dist/quarrow_*.deb Version)"
install_packages ./dist/quarrow_"$version"_*.deb ./dist/quarrowtill_"$version"_*.deb
for program in quarrow quarrowtill; do
  [ -f "/usr/share/applications/$program.desktop" ] || fail "no desktop entry for $program"
done

# Files under /usr that changed since the marker: a running program must write none.
written_under_usr() {
  local found
  found="$(find /usr -newer "$work/marker" -type f 2>/dev/null | head -n 5)"
  [ -z "$found" ] || fail "a running program wrote under /usr: $found"
}

# A program that meets a database that is not ours writes the fault to the error log of the
# operator's state folder (~/.local/state/quarrow/), and nothing beside its binaries.
error_log_in_state_folder() {
  local home="$work/home" data="$work/foreign"
  mkdir -p "$data/data"
  head -c 8192 /dev/urandom > "$data/data/jxc.mdb"
  local log="$home/.local/state/quarrow/error.log"
  HOME="$home" XDG_STATE_HOME="" QUARROW_DATA_DIR="$data" /usr/bin/quarrow >"$work/foreign.log" 2>&1 &
  local pid=$!
  local waited=0
  until [ -s "$log" ]; do
    sleep 1
    waited=$((waited + 1))
    [ "$waited" -lt 30 ] || { kill -KILL "$pid" 2>/dev/null; fail "no error log in $home/.local/state/quarrow within 30 s"; }
  done
  # The program waits on its message box; the terminate signal ends it.
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 10); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  grep -q "not-ours" "$log" || fail "the error log does not name the fault: $(cat "$log")"
  grep -q "$data/data/jxc.mdb" "$log" || fail "the error log does not name the file: $(cat "$log")"
  echo "package check: the fault went to $log"
}

for package in quarrow quarrowtill; do
  dpkg-query -W -f='${Recommends}' "$package" | grep -q "fcitx5-frontend-qt6 | ibus" ||
    fail "$package does not recommend an input method's Qt 6 front end"
done
dpkg-query -W -f='${Depends}' quarrowtill | grep -q "cups-client" || fail "quarrowtill does not depend on cups-client"

touch "$work/marker"
start_and_stop quarrow
start_and_stop quarrowtill
error_log_in_state_folder
written_under_usr

# A goods of the shop's own and a purchase receipt of it stand for what a shop keeps: the
# upgrade must keep both.
sql "insert into jxc_goods (g_sn, g_name) values ('PKGCHECK1', '升级保留');
insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, j_status, j_note)
  values ('CJPKGCHECK1', '100001', '100001', '2026-01-05', 50, 50, 0, '升级保留');
insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_rksl, a_name)
  values ('CJPKGCHECK1', 'PKGCHECK1', 10, 5, 50, 50, 10, 'admin');" >/dev/null
kept="select (select count(*) from jxc_goods where g_sn = 'PKGCHECK1') || '/' ||
  (select count(*) from jxc_jhd where j_sn = 'CJPKGCHECK1') || '/' ||
  (select count(*) from jxc_jhsp where j_sn = 'CJPKGCHECK1' and g_sn = 'PKGCHECK1' and jh_sl = 10);"
[ "$(sql "$kept")" = 1/1/1 ] || fail "the check's goods and receipt were not stored"

QUARROW_PACKAGE_VERSION="$version.1" QUARROW_DIST_DIR="$work/newer" bash scripts/package.sh >/dev/null
install_packages "$work"/newer/quarrow_"$version.1"_*.deb "$work"/newer/quarrowtill_"$version.1"_*.deb
[ "$(dpkg-query -W -f='${Version}' quarrow)" = "$version.1" ] || fail "the newer package was not installed"
[ "$(sql "$kept")" = 1/1/1 ] || fail "the upgrade lost the shop's data"
touch "$work/marker"
start_and_stop quarrow
start_and_stop quarrowtill
written_under_usr
[ "$(sql "$kept")" = 1/1/1 ] || fail "the upgraded program lost the shop's data"

apt-get remove -y quarrowtill quarrow >/dev/null
[ -f "$database" ] || fail "removing the packages removed the data"
echo "package check: passed ($version)"
