#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests and benchmarks.
#   pgtest-server.sh start STATE_DIR [durable]
#   pgtest-server.sh stop STATE_DIR
# start: makes a fresh cluster in a temporary folder, listening only on a
# socket in that folder (no TCP port, so it never clashes with another
# server), and writes STATE_DIR/conninfo: the connection text of its
# "postgres" database for user "fw". Without the server programs it writes
# STATE_DIR/skipped with the reason instead, and still exits 0: the tests
# that need the server then report themselves skipped.
# "durable" keeps the server's default flushing to disk (for benchmarks);
# otherwise flushing is switched off, as the tests' data is thrown away.
# stop: stops the server and removes its folder.
set -euo pipefail
cmd="${1:?start or stop}"
state="${2:?state folder}"
mkdir -p "$state"
state="$(cd "$state" && pwd)"

find_bin() {
  local name="$1" dir
  if command -v "$name" >/dev/null 2>&1; then command -v "$name"; return 0; fi
  for dir in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
    if [ -x "$dir/$name" ]; then echo "$dir/$name"; return 0; fi
  done
  return 1
}

# The server refuses to run as root: it then runs as the "postgres" user of
# Debian's package, or as "nobody".
as_server_user=()
server_user=""
if [ "$(id -u)" -eq 0 ]; then
  if id postgres >/dev/null 2>&1; then server_user=postgres; else server_user=nobody; fi
  as_server_user=(setpriv --reuid="$server_user" --regid="$(id -g "$server_user")" --clear-groups --)
fi

stop_server() {
  [ -f "$state/folder" ] || return 0
  local folder pg_ctl
  folder="$(cat "$state/folder")"
  if [ -d "$folder/data" ] && pg_ctl="$(find_bin pg_ctl)"; then
    "${as_server_user[@]}" "$pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$folder"
  rm -f "$state/folder" "$state/conninfo"
}

case "$cmd" in
  stop)
    stop_server
    exit 0
    ;;
  start)
    stop_server
    rm -f "$state/skipped"
    if ! initdb="$(find_bin initdb)" || ! pg_ctl="$(find_bin pg_ctl)"; then
      echo "PostgreSQL server programs (initdb, pg_ctl) not found: install Debian's postgresql package" \
        | tee "$state/skipped"
      exit 0
    fi
    # A short path under /tmp: the socket's path must stay under 108 bytes.
    folder="$(mktemp -d /tmp/fwpg.XXXXXX)"
    echo "$folder" >"$state/folder"
    chmod 755 "$folder"
    [ -n "$server_user" ] && chown "$server_user" "$folder"
    "${as_server_user[@]}" "$initdb" -D "$folder/data" -U fw --auth=trust -E UTF8 --locale=C.UTF-8 \
      >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
    opts="-c listen_addresses='' -c unix_socket_directories='$folder' -c port=5432 -c max_connections=200"
    if [ "${3:-}" != "durable" ]; then
      opts="$opts -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    fi
    "${as_server_user[@]}" "$pg_ctl" -D "$folder/data" -l "$folder/server.log" -o "$opts" -w -t 60 start \
      >/dev/null || { cat "$folder/server.log" >&2; exit 1; }
    echo "Provider=PostgreSQL;Host=$folder;Port=5432;Database=postgres;User ID=fw" >"$state/conninfo"
    echo "PostgreSQL test server on $folder"
    ;;
  *)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
