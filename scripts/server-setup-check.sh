#!/usr/bin/env bash
# Checks scripts/server-setup.sh on this machine (as root; CI runs it): sets up a PostgreSQL 15
# cluster of its own on a free TCP port, then connects back as a workstation would, over TCP
# with the certificate checked against the authority the script made, by the host's name and by
# its address; a connection without TLS, one with a wrong password and one to a name the
# certificate does not hold are refused. The password is found on no command line while the
# script runs and in no file of the cluster. Run again, the script keeps what is there (the
# authority, the server's start, the lines of pg_hba.conf) and asks for no password; given a
# certificate, it takes that one. The authority's key is root's alone, where the script says,
# and stays there when the cluster is dropped. The cluster is dropped afterwards.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
setup="$root/scripts/server-setup.sh"
[ "$(id -u)" -eq 0 ] || { echo "server-setup-check: run this as root" >&2; exit 1; }
export LC_ALL=C

cluster="quarrowcheck"
database="quarrow_check"
role="quarrow_check"
work="$(mktemp -d)"
port=55432
while ss -Hltn "sport = :$port" | grep -q . || [ -e "/var/run/postgresql/.s.PGSQL.$port" ]; do port=$((port + 1)); done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
# Passes when the value is the one expected, else fails telling both.
same() {
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: got '$2', expected '$3'"; fi
}

cleanup() {
  if [ -n "${sampler:-}" ]; then kill "$sampler" 2>/dev/null || true; fi
  pg_dropcluster --stop 15 "$cluster" >/dev/null 2>&1 || true
  rm -rf "/etc/postgresql/15/$cluster" "/var/lib/postgresql/15/$cluster" "$work"
}
trap cleanup EXIT
# A cluster a run before left behind would be kept by the script: start from none.
pg_dropcluster --stop 15 "$cluster" >/dev/null 2>&1 || true

password="check-$(openssl rand -hex 12)"
host="$(hostname -s)"
# The address of the interface the default route leaves by, whose subnet the script lets in.
route_dev="$(ip -4 route show default | awk '{ for (i = 1; i < NF; i++) if ($i == "dev") { print $(i + 1); exit } }')"
address="$(ip -4 -o addr show dev "$route_dev" | awk 'NR == 1 { sub(/\/.*/, "", $4); print $4 }')"
tls="/etc/postgresql/15/$cluster/quarrow-tls"

# Runs the set-up without a terminal to read a password from (it must not need one then).
run_setup() { setsid -w bash "$setup" --cluster "$cluster" --port "$port" --database "$database" --user "$role" "$@" </dev/null; }
# A workstation's query over TCP, the certificate checked against the CA file.
query() {
  local target="$1" ca="$2" sql="$3"
  shift 3
  PGPASSWORD="$password" psql -X -tA -v ON_ERROR_STOP=1 \
    "host=$target port=$port dbname=$database user=$role sslmode=verify-full sslrootcert=$ca connect_timeout=5 $*" \
    -c "$sql" 2>&1
}
as_postgres() { runuser -u postgres -- psql -X -tA -p "$port" -d "$1" -c "$2"; }

# --- the first run, the command lines of every process watched meanwhile
(while :; do ps -eo args >>"$work/commands"; sleep 0.05; done) &
sampler=$!
if QUARROW_SERVER_PASSWORD="$password" run_setup >"$work/first.out" 2>&1; then pass "the set-up ran"; else
  cat "$work/first.out"
  fail "the set-up failed"
  exit 1
fi
kill "$sampler"
sampler=""
if grep -qF "$password" "$work/commands"; then fail "the password was on a command line"; else pass "no command line held the password"; fi
if grep -rqF "$password" "/etc/postgresql/15/$cluster" "/var/lib/postgresql/15/$cluster" \
  "/var/log/postgresql/postgresql-15-$cluster.log" "$work/first.out"; then
  fail "the password is in a file of the cluster or the script's output"
else pass "no file of the cluster holds the password"; fi
same "the role's password is a SCRAM verifier" \
  "$(as_postgres postgres "select left(rolpassword, 14) from pg_authid where rolname = '$role'")" 'SCRAM-SHA-256$'

for line in "服务器:       $host" "端口:         $port" "数据库（帐套）: $database" "用户:         $role" \
  "CA证书文件:   $tls/ca.crt" "加密方式:     加密并验证服务器证书" "keeps its key in $tls/ca.key," \
  "readable by root alone" "Dropping the"; do
  if grep -qF "$line" "$work/first.out"; then pass "printed: $line"; else fail "not printed: $line"; fi
done
same "the authority's key is root's alone" "$(stat -c '%U:%G %a' "$tls/ca.key")" "root:root 600"

# --- a workstation connects
ssl_of_session="select ssl from pg_stat_ssl where pid = pg_backend_pid()"
same "by the host's name $host over TLS, certificate checked" "$(query "$host" "$tls/ca.crt" "$ssl_of_session")" t
same "by the host's address $address over TLS" "$(query "$address" "$tls/ca.crt" "$ssl_of_session")" t
facts="$(query "$host" "$tls/ca.crt" "select current_user, pg_get_userbyid(d.datdba), pg_encoding_to_char(d.encoding),
  d.datcollate, (select count(*) from pg_extension where extname = 'citext')
  from pg_database d where d.datname = current_database()")"
same "the database is the role's, UTF8, sorted by bytes, with citext" "$facts" "$role|$role|UTF8|C|1"
refused() {
  local what="$1" expected="$2"
  shift 2
  local out
  if out="$("$@" 2>&1)"; then fail "$what was let in"; elif grep -q "$expected" <<<"$out"; then pass "$what is refused"; else
    fail "$what: $out"
  fi
}
refused "without TLS" "no pg_hba.conf entry" \
  env PGPASSWORD="$password" psql -X -tA "host=$address port=$port dbname=$database user=$role sslmode=disable" -c "select 1"
# The workstation's query with another password (bash's scoping hands it to query).
with_wrong_password() {
  local password="wrong-password"
  query "$@"
}
refused "a wrong password" "password authentication failed" with_wrong_password "$host" "$tls/ca.crt" "select 1"
refused "a name the certificate does not hold" "does not match host name" \
  query "not-this-server" "$tls/ca.crt" "select 1" "hostaddr=$address"

# --- run again: everything kept, no password asked
ca_before="$(openssl x509 -in "$tls/ca.crt" -noout -fingerprint -sha256)"
started_before="$(as_postgres postgres "select pg_postmaster_start_time()")"
if run_setup >"$work/second.out" 2>&1; then pass "run again without a password"; else
  cat "$work/second.out"
  fail "run again"
fi
same "the authority is kept" "$(openssl x509 -in "$tls/ca.crt" -noout -fingerprint -sha256)" "$ca_before"
same "the server was not restarted" "$(as_postgres postgres "select pg_postmaster_start_time()")" "$started_before"
same "pg_hba.conf holds its line once" "$(grep -c "^hostssl.*$role" "/etc/postgresql/15/$cluster/pg_hba.conf")" 1
same "the role and the database are kept" "$(grep -c "is there: kept" "$work/second.out")" 2
same "the password still lets the workstation in" "$(query "$host" "$tls/ca.crt" "select 1")" 1

# --- a certificate given
cp "$tls/ca.crt" "$work/first-ca.crt"
mkdir "$work/own"
(
  cd "$work/own"
  openssl req -x509 -new -noenc -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -days 30 -subj "/CN=own authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" -keyout ca.key -out ca.crt 2>/dev/null
  openssl req -new -noenc -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -subj "/CN=$host" -keyout server.key \
    -out server.csr 2>/dev/null
  printf 'subjectAltName=DNS:%s\nextendedKeyUsage=serverAuth\n' "$host" >server.ext
  openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -set_serial 7 -days 30 -extfile server.ext \
    -out server.crt 2>/dev/null
)
if run_setup --cert "$work/own/server.crt" --key "$work/own/server.key" --ca "$work/own/ca.crt" >"$work/third.out" 2>&1; then
  pass "run with a certificate given"
else
  cat "$work/third.out"
  fail "run with a certificate given"
fi
same "the given certificate is served" "$(query "$host" "$work/own/ca.crt" "select 1")" 1
if grep -qF "keeps its key" "$work/third.out"; then fail "a key said to be of the given authority"; else
  pass "no key said to be of the given authority"
fi
refused "the given certificate checked against the authority the script made" "certificate verify failed" \
  query "$host" "$work/first-ca.crt" "select 1"

# --- the cluster dropped: the authority and its key stay where the script said
pg_dropcluster --stop 15 "$cluster" >/dev/null 2>&1
same "dropping the cluster leaves the authority's key, root's alone" "$(stat -c '%U:%G %a' "$tls/ca.key" 2>&1)" \
  "root:root 600"

echo
if [ "$failures" -eq 0 ]; then echo "server-setup-check: all passed"; else
  echo "server-setup-check: $failures failed"
  exit 1
fi
