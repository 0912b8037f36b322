#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the archive tests: created in a folder of its own,
# reachable only through a Unix socket in that folder, removed by "stop".
#
#   servidor-postgres.sh start DIR    initdb, start, create the database "mirelo" (user "mirelo")
#   servidor-postgres.sh standby PRIMARY DIR
#                                     a hot standby of the server in PRIMARY (pg_basebackup -R,
#                                     streaming), reachable through its own socket in DIR
#   servidor-postgres.sh password DIR like start, and also on 127.0.0.1 with password authentication
#                                     (scram-sha-256) on a free port written to DIR/port; the
#                                     socket stays trusted for the tests' own set-up
#   servidor-postgres.sh stop DIR     stop the server and remove DIR
#
# The server refuses to run as root, so as root it runs as "nobody".
set -euo pipefail

acao=${1:?start or stop}
pasta=${2:?folder}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL server not installed (Debian package postgresql)" >&2; exit 1; }

como() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- env PATH="$bin:/usr/bin:/bin" "$@"
  else
    "$@"
  fi
}

case "$acao" in
start)
  if [ -S "$pasta/.s.PGSQL.5432" ] && como "$bin/pg_ctl" -D "$pasta/data" status >/dev/null 2>&1; then
    exit 0
  fi
  [ -d "$pasta/data" ] && como "$bin/pg_ctl" -D "$pasta/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pasta"
  mkdir -p "$pasta"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$pasta"
  chmod 700 "$pasta"
  como "$bin/initdb" -D "$pasta/data" -U mirelo -A trust --no-sync -E UTF8 --locale=C.UTF-8 >"$pasta/initdb.log" 2>&1 ||
    { cat "$pasta/initdb.log" >&2; exit 1; }
  como "$bin/pg_ctl" -D "$pasta/data" -l "$pasta/server.log" -w -t 60 \
    -o "-k $pasta -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=60" \
    start >/dev/null || { cat "$pasta/server.log" >&2; exit 1; }
  como "$bin/createdb" -h "$pasta" -U mirelo mirelo
  ;;
password)
  if [ -f "$pasta/port" ] && como "$bin/pg_ctl" -D "$pasta/data" status >/dev/null 2>&1; then
    exit 0
  fi
  [ -d "$pasta/data" ] && como "$bin/pg_ctl" -D "$pasta/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pasta"
  mkdir -p "$pasta"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$pasta"
  chmod 755 "$pasta"
  como "$bin/initdb" -D "$pasta/data" -U mirelo -A trust --no-sync -E UTF8 --locale=C.UTF-8 >"$pasta/initdb.log" 2>&1 ||
    { cat "$pasta/initdb.log" >&2; exit 1; }
  como sh -c "printf 'local all all trust\nhost all all 127.0.0.1/32 scram-sha-256\n' > '$pasta/data/pg_hba.conf'"
  # Other servers of other builds may hold a port: the first free one from a start of the folder's own.
  porta=$((20000 + $(printf '%s' "$pasta" | cksum | cut -d' ' -f1) % 20000))
  for _ in $(seq 1 20); do
    if como "$bin/pg_ctl" -D "$pasta/data" -l "$pasta/server.log" -w -t 60 \
      -o "-k $pasta -p $porta -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=60" \
      start >/dev/null 2>&1; then
      echo "$porta" >"$pasta/port.tmp" && mv "$pasta/port.tmp" "$pasta/port"
      como "$bin/createdb" -h "$pasta" -p "$porta" -U mirelo mirelo
      exit 0
    fi
    porta=$((porta + 1))
  done
  cat "$pasta/server.log" >&2
  exit 1
  ;;
standby)
  principal=$pasta
  pasta=${3:?folder of the standby}
  rm -rf "$pasta"
  mkdir -p "$pasta"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$pasta"
  chmod 700 "$pasta"
  como "$bin/pg_basebackup" -h "$principal" -U mirelo -D "$pasta/data" -R -X stream --checkpoint=fast --no-sync >"$pasta/basebackup.log" 2>&1 ||
    { cat "$pasta/basebackup.log" >&2; exit 1; }
  como "$bin/pg_ctl" -D "$pasta/data" -l "$pasta/server.log" -w -t 60 \
    -o "-k $pasta -c listen_addresses= -c hot_standby=on" \
    start >/dev/null || { cat "$pasta/server.log" >&2; exit 1; }
  ;;
stop)
  if [ -d "$pasta/data" ]; then
    como "$bin/pg_ctl" -D "$pasta/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$pasta"
  ;;
*)
  echo "usage: $0 start|password|stop DIR, or standby PRIMARY DIR" >&2
  exit 2
  ;;
esac
