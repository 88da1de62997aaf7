#!/bin/sh
# Runs a command on a virtual X display of its own. The server picks a free
# display number itself (-displayfd), so runs in parallel never take the
# same one, as picking a number before starting the server can. At the end
# the server is waited for: while it shuts down it removes its socket and
# lock, which must not happen to those of a server the next test started.
# Usage: with_xvfb.sh COMMAND [ARGUMENT...]
set -eu
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberfile" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -f "$numberfile"' EXIT
for _ in $(seq 200); do
    [ -s "$numberfile" ] && break
    kill -0 $server 2>/dev/null || { echo "the X server did not start" >&2; exit 1; }
    sleep 0.05
done
[ -s "$numberfile" ] || { echo "the X server gave no display" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$numberfile")
export DISPLAY
"$@"
