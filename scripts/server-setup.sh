#!/usr/bin/env bash
# Sets up the server computer of a shop with several workstations (Debian 12, as root):
# installs PostgreSQL 15, makes the role the workstations log in as (its password stored as a
# SCRAM verifier) and an empty database owned by it with the citext extension, turns on TLS
# with a certificate signed by a small authority of the server's own (or the one given), lets
# the shop's local network in over TLS with scram-sha-256 only, and prints what each workstation
# enters in 数据库服务器设置. The first program that connects makes the schema and the default
# rows, as the first start makes a new database file.
#
# Run again, it keeps what is there: the cluster and its port, the role and its password, the
# database, the authority and the certificate, the lines of pg_hba.conf. The server is restarted
# only when its settings changed, and reloaded for new lines or a new certificate given.
#
# The role's password (the shop's database password, the one every workstation enters) is read
# from the terminal, or from QUARROW_SERVER_PASSWORD; it is only needed when the role is made.
# It is never put on a command line nor written to a file: the verifier is computed here and
# handed to the server through a pipe.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: server-setup.sh [options]
  --database NAME   the database of the shop's account set (default quarrow)
  --user NAME       the role the workstations log in as (default quarrow)
  --network CIDR    a network the workstations are on, e.g. 192.168.1.0/24; may be given
                    again for another (default: the subnet of this server's default route)
  --name NAME       a further name or address of this server for its certificate (repeatable);
                    its host names and addresses are always in it
  --cert FILE --key FILE
                    the server's certificate and key to use instead of making them
  --ca FILE         the authority's certificate that signed --cert, for the workstations
  --cluster NAME    the PostgreSQL 15 cluster (default main)
  --port N          the port of a cluster made here (default 5432); a cluster there keeps its own
The role's password: QUARROW_SERVER_PASSWORD, else typed at the terminal.
EOF
}

fail() {
  echo "server-setup: $*" >&2
  exit 1
}

version=15
database=quarrow
role=quarrow
cluster=main
new_port=5432
networks=()
extra_names=()
given_cert=""
given_key=""
given_ca=""
while [ $# -gt 0 ]; do
  case "$1" in
    --database) database="${2:?}"; shift 2 ;;
    --user) role="${2:?}"; shift 2 ;;
    --network) networks+=("${2:?}"); shift 2 ;;
    --name) extra_names+=("${2:?}"); shift 2 ;;
    --cert) given_cert="${2:?}"; shift 2 ;;
    --key) given_key="${2:?}"; shift 2 ;;
    --ca) given_ca="${2:?}"; shift 2 ;;
    --cluster) cluster="${2:?}"; shift 2 ;;
    --port) new_port="${2:?}"; shift 2 ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done

# The password leaves the environment at once: nothing this script starts inherits it.
password="${QUARROW_SERVER_PASSWORD:-}"
unset QUARROW_SERVER_PASSWORD

[ "$(id -u)" -eq 0 ] || fail "run this as root"
export LC_ALL=C

# Names the server takes as they are written: they also go into configuration files.
plain_name='^[A-Za-z_][A-Za-z0-9_]{0,62}$'
[[ $database =~ $plain_name ]] || fail "--database: letters, digits and _ only, not starting with a digit"
[[ $role =~ $plain_name ]] || fail "--user: letters, digits and _ only, not starting with a digit"
[[ $cluster =~ ^[a-z0-9_]+$ ]] || fail "--cluster: lower-case letters, digits and _ only"
if ! [[ $new_port =~ ^[0-9]{4,5}$ ]] || [ "$new_port" -lt 1024 ] || [ "$new_port" -gt 65535 ]; then
  fail "--port: a number from 1024 to 65535"
fi
for n in "${networks[@]}"; do
  [[ $n =~ ^[0-9A-Fa-f:.]+/[0-9]{1,3}$ ]] || fail "--network $n: a network as address/prefix, e.g. 192.168.1.0/24"
done
for n in "${extra_names[@]}"; do
  [[ $n =~ ^[A-Za-z0-9.:-]+$ ]] || fail "--name $n: a host name or an address"
done
if [ -n "$given_cert$given_key" ]; then
  if [ ! -f "$given_cert" ] || [ ! -f "$given_key" ]; then fail "--cert and --key: both files are needed"; fi
fi
[ -z "$given_ca" ] || [ -f "$given_ca" ] || fail "--ca $given_ca: no such file"

# --- PostgreSQL 15 and the tools used here
missing=()
for p in "postgresql-$version" openssl iproute2; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]} …"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# --- the cluster
cluster_field() { pg_lsclusters -h "$version" "$cluster" 2>/dev/null | awk -v f="$1" '{ print $f }'; }
if [ -z "$(cluster_field 2)" ]; then
  echo "Making the cluster $version/$cluster on port $new_port …"
  pg_createcluster "$version" "$cluster" --port "$new_port" >/dev/null
fi
port="$(cluster_field 3)"
[ "$port" = "$new_port" ] || [ "$new_port" = 5432 ] ||
  echo "The cluster $version/$cluster keeps its port $port."
etc="/etc/postgresql/$version/$cluster"
tls="$etc/quarrow-tls"

# --- the server's names and the shop's network
route_dev="$(ip -4 route show default | awk '{ for (i = 1; i < NF; i++) if ($i == "dev") { print $(i + 1); exit } }')"
main_address=""
if [ -n "$route_dev" ]; then
  main_address="$(ip -4 route show default dev "$route_dev" |
    awk '{ for (i = 1; i < NF; i++) if ($i == "src") { print $(i + 1); exit } }')"
  [ -n "$main_address" ] || main_address="$(ip -4 -o addr show dev "$route_dev" | awk 'NR == 1 { sub(/\/.*/, "", $4); print $4 }')"
  if [ ${#networks[@]} -eq 0 ]; then
    subnet="$(ip -4 route show dev "$route_dev" scope link proto kernel | awk 'NR == 1 { print $1 }')"
    [ -n "$subnet" ] && networks=("$subnet")
  fi
fi
[ ${#networks[@]} -gt 0 ] || fail "no local network found: give the workstations' network with --network"
short_name="$(hostname -s)"
full_name="$(hostname -f 2>/dev/null || true)"
names=("$short_name")
[ -n "$full_name" ] && [ "$full_name" != "$short_name" ] && names+=("$full_name")
names+=(localhost)
addresses=(127.0.0.1 ::1)
for a in $(hostname -I 2>/dev/null || true); do addresses+=("$a"); done
for n in "${extra_names[@]}"; do
  if [[ $n =~ ^[0-9.]+$ || $n == *:* ]]; then addresses+=("$n"); else names+=("$n"); fi
done

# --- TLS: the authority and the server's certificate, in a folder of the cluster's settings
# that pg_dropcluster leaves behind (it removes only the files it made)
install -d -m 0755 "$tls"
reload=no
if [ -n "$given_cert" ]; then
  if ! cmp -s "$given_cert" "$tls/server.crt" || ! cmp -s "$given_key" "$tls/server.key"; then
    install -m 0644 "$given_cert" "$tls/server.crt"
    install -m 0600 -o postgres -g postgres "$given_key" "$tls/server.key"
    echo "The certificate given is installed."
    reload=yes
  fi
  if [ -n "$given_ca" ]; then install -m 0644 "$given_ca" "$tls/ca.crt"; else rm -f "$tls/ca.crt"; fi
elif [ ! -f "$tls/server.crt" ] || [ ! -f "$tls/server.key" ]; then
  (
    umask 077
    if [ ! -f "$tls/ca.crt" ] || [ ! -f "$tls/ca.key" ]; then
      echo "Making the shop's certificate authority …"
      openssl req -x509 -new -noenc -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -sha256 -days 7300 \
        -subj "/CN=quarrow shop authority $short_name" \
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
        -keyout "$tls/ca.key" -out "$tls/ca.crt" 2>/dev/null
    fi
    echo "Making the server's certificate …"
    san=""
    for n in "${names[@]}"; do san+="DNS:$n,"; done
    for a in "${addresses[@]}"; do san+="IP:$a,"; done
    openssl req -new -noenc -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -subj "/CN=$short_name" \
      -keyout "$tls/server.key" -out "$tls/server.csr" 2>/dev/null
    printf '%s\n' "basicConstraints=critical,CA:FALSE" "keyUsage=critical,digitalSignature,keyEncipherment" \
      "extendedKeyUsage=serverAuth" "subjectAltName=${san%,}" >"$tls/server.ext"
    openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.crt" -CAkey "$tls/ca.key" \
      -set_serial "0x$(openssl rand -hex 16)" -days 7300 -sha256 -extfile "$tls/server.ext" \
      -out "$tls/server.crt" 2>/dev/null
    rm -f "$tls/server.csr" "$tls/server.ext"
  )
  chmod 0644 "$tls/ca.crt" "$tls/server.crt"
  chown postgres:postgres "$tls/server.key"
  reload=yes
fi
# The authority's key signs every certificate the shop's workstations trust (its FTP server's
# too): root's alone, whoever made it and however the folder was copied.
if [ -f "$tls/ca.key" ]; then
  chown root:root "$tls/ca.key"
  chmod 0600 "$tls/ca.key"
fi

# --- the server's settings: on the network, TLS on
settings="$etc/conf.d/quarrow.conf"
wanted="$(
  cat <<EOF
# The shop's workstations reach this server over TLS (scripts/server-setup.sh).
listen_addresses = '*'
ssl = on
ssl_cert_file = '$tls/server.crt'
ssl_key_file = '$tls/server.key'
password_encryption = 'scram-sha-256'
EOF
)"
restart=no
if [ ! -f "$settings" ] || [ "$(cat "$settings")" != "$wanted" ]; then
  install -d -m 0755 -o postgres -g postgres "$etc/conf.d"
  printf '%s\n' "$wanted" >"$settings"
  chown postgres:postgres "$settings"
  restart=yes
fi

# --- who may connect: the role, from the shop's networks, over TLS, with its SCRAM password
hba="$etc/pg_hba.conf"
for n in "${networks[@]}"; do
  if ! awk -v r="$role" -v n="$n" '$1 == "hostssl" && $2 == "all" && $3 == r && $4 == n && $5 == "scram-sha-256" { found = 1 }
      END { exit !found }' "$hba"; then
    grep -qx "# The shop's workstations (scripts/server-setup.sh)" "$hba" ||
      printf '\n%s\n' "# The shop's workstations (scripts/server-setup.sh)" >>"$hba"
    printf '%-8s%-16s%-16s%-24s%s\n' hostssl all "$role" "$n" scram-sha-256 >>"$hba"
    echo "Workstations of $n may connect as $role over TLS."
    reload=yes
  fi
done

if [ "$(cluster_field 4)" != online ]; then
  pg_ctlcluster "$version" "$cluster" start
elif [ "$restart" = yes ]; then
  echo "Restarting the server for its new settings …"
  pg_ctlcluster "$version" "$cluster" restart
elif [ "$reload" = yes ]; then
  pg_ctlcluster "$version" "$cluster" reload
fi

as_postgres() { runuser -u postgres -- psql -X -q -v ON_ERROR_STOP=1 -p "$port" -v role="$role" -v db="$database" "$@"; }

# --- the role
role_exists="$(printf '%s\n' "select 1 from pg_roles where rolname = :'role';" | as_postgres -tA -d postgres)"
if [ -n "$role_exists" ]; then
  echo "The role $role is there: kept with its password."
else
  if [ -z "$password" ]; then
    { exec 3<>/dev/tty; } 2>/dev/null || fail "no terminal to type the password on: give it in QUARROW_SERVER_PASSWORD"
    read -r -s -p "Password of $role (the shop's database password, entered on every workstation): " password <&3
    echo >&3
    read -r -s -p "The password again: " again <&3
    echo >&3
    exec 3>&-
    [ "$password" = "$again" ] || fail "the two entries differ"
  fi
  [ ${#password} -ge 8 ] || fail "the password needs at least 8 characters"
  [[ $password =~ ^[[:print:]]+$ ]] || fail "the password: printable ASCII characters only"
  [[ $password == "${password# }" && $password == "${password% }" ]] || fail "the password may not begin or end with a blank"
  # SCRAM-SHA-256 as the server stores it (RFC 5802, 4096 rounds, a random salt of 16 bytes);
  # printable ASCII is its own SASLprep form.
  verifier="$(printf '%s' "$password" | perl -e '
    use Digest::SHA qw(hmac_sha256 sha256);
    use MIME::Base64 qw(encode_base64);
    my $password = do { local $/; <STDIN> };
    open(my $random, "<:raw", "/dev/urandom") or die;
    read($random, my $salt, 16) == 16 or die;
    my $rounds = 4096;
    my $u = hmac_sha256($salt . pack("N", 1), $password);
    my $salted = $u;
    for (2 .. $rounds) { $u = hmac_sha256($u, $password); $salted ^= $u; }
    my $stored = sha256(hmac_sha256("Client Key", $salted));
    my $server = hmac_sha256("Server Key", $salted);
    print "SCRAM-SHA-256\$$rounds:", encode_base64($salt, ""), "\$", encode_base64($stored, ""), ":",
      encode_base64($server, "");')"
  password=""
  printf '%s\n' "\\set verifier '$verifier'" "create role :\"role\" login password :'verifier';" |
    as_postgres -d postgres
  echo "The role $role is made."
fi

# The role makes the databases of the shop's further account sets and their catalogue itself.
printf '%s\n' "alter role :\"role\" createdb;" | as_postgres -d postgres

# --- the database, its text sorted by its bytes as the file's is
db_exists="$(printf '%s\n' "select 1 from pg_database where datname = :'db';" | as_postgres -tA -d postgres)"
if [ -n "$db_exists" ]; then
  echo "The database $database is there: kept."
else
  printf '%s\n' "create database :\"db\" owner :\"role\" template template0 encoding 'UTF8' lc_collate 'C' lc_ctype 'C';" |
    as_postgres -d postgres
  echo "The database $database is made, owned by $role."
fi
printf '%s\n' "set client_min_messages = warning;" "create extension if not exists citext;" | as_postgres -d "$database"

# --- what each workstation enters
server_name="$short_name"
[[ $full_name == *.* ]] && server_name="$full_name"
ca_line="$tls/ca.crt (copy it onto each workstation and choose the copy)"
[ -f "$tls/ca.crt" ] || ca_line="the certificate of the authority that signed $given_cert"
cat <<EOF

The shop's server is ready. On each workstation, press F8 (服务器设置) in the login window and enter:
  数据库位置:   数据库服务器
  服务器:       $server_name${main_address:+  (or its address $main_address)}
  端口:         $port
  数据库（帐套）: $database
  用户:         $role
  数据库密码:   the role's password
  加密方式:     加密并验证服务器证书
  CA证书文件:   $ca_line
Workstations of ${networks[*]} may connect. The first program that connects makes the tables.
EOF
# Said of the authority whose key it is (a certificate given comes with an authority of its own).
if [ -f "$tls/ca.key" ] && [ -f "$tls/ca.crt" ] &&
  [ "$(openssl x509 -in "$tls/ca.crt" -noout -pubkey)" = "$(openssl pkey -in "$tls/ca.key" -pubout)" ]; then
  cat <<EOF

The shop's certificate authority keeps its key in $tls/ca.key,
readable by root alone. It signs the certificates the workstations trust (an FTP server's for
the contracts' attachments too): keep a copy of it and of ca.crt somewhere safe. Dropping the
cluster (pg_dropcluster) leaves both in $tls.
EOF
fi
