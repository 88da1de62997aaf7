#!/bin/sh
# The real program on a virtual X display: a memo typed and never saved
# survives a kill -9; the next start offers it back, and a SIGTERM then ends
# the program with 0, writing the settings and keeping the journal.
set -eu
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/vellora"

cat > "$work/session.sh" <<'SESSION'
#!/bin/sh
set -eu
work=$1
start() {
    "$work/vellora" >> "$work/out.log" 2>&1 &
    app=$!
    win=""
    for _ in $(seq 100); do
        win=$(xdotool search --onlyvisible --name '^Vellora$' 2>/dev/null | head -n 1 || true)
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { echo "the main window did not appear"; kill $app; exit 1; }
    sleep 0.5
}
journal() { ls "$work"/recovery/*.journal 2>/dev/null | head -n 1; }

start
xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers ctrl+n
sleep 0.5
xdotool type --delay 20 "typed but never saved"
sleep 2.5
[ -n "$(journal)" ] || { echo "no journal two seconds after typing"; kill $app; exit 1; }
kill -9 $app
wait $app 2>/dev/null || true
grep -aq "typed but never saved" "$(journal)" || { echo "the journal lacks the typed text"; exit 1; }

# The question comes at the next start; Enter takes its default, Yes.
start
sleep 1
xdotool key Return
sleep 1
# What was restored is journaled anew under this program's lock.
kill -TERM $app
status=0
wait $app || status=$?
[ "$status" -eq 0 ] || { echo "SIGTERM ended the program with $status"; exit 1; }
grep -aq "typed but never saved" "$(journal)" || { echo "the restored memo was not kept at SIGTERM"; exit 1; }
SESSION

sh "$(dirname "$0")/with_xvfb.sh" sh "$work/session.sh" "$work" || { cat "$work/out.log"; exit 1; }
grep -q '^\[WindowPlacement\]' "$work/vellora.ini" || { echo "no settings written at SIGTERM"; exit 1; }
[ "$(ls "$work"/recovery/*.journal | wc -l)" -eq 1 ] || { echo "expected one journal"; ls -la "$work/recovery"; exit 1; }
echo "recovery test passed"
