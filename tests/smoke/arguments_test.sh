#!/bin/sh
# The real program's command line: --help and --version answer without a
# display; a document named on the command line is open once the window is
# there, and is the one the settings remember.
set -eu
exe=$1
doc=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/vellora"
cp "$doc" "$work/example.vlr"

# No display of any kind: the toolkit would abort if it started.
for option in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$work/vellora" $option) || {
        echo "vellora $option failed"; exit 1; }
    case $option in
        --help) expected="使い方: vellora" ;;
        *) expected="vellora 1." ;;
    esac
    case $out in
        "$expected"*) ;;
        *) echo "vellora $option printed: $out"; exit 1 ;;
    esac
done

cat > "$work/session.sh" <<'SESSION'
#!/bin/sh
set -eu
work=$1
cd "$work"
./vellora example.vlr > out.log 2>&1 &
app=$!
win=""
for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^Vellora - example$' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
done
if [ -z "$win" ]; then
    echo "the document's window did not appear"; kill $app; cat out.log; exit 1
fi
kill -TERM $app
wait $app
SESSION

sh "$(dirname "$0")/with_xvfb.sh" sh "$work/session.sh" "$work"
tr -d "\r" < "$work/vellora.ini" | grep -qx "FileName=$work/example.vlr" || {
    echo "the settings do not name the document"; cat "$work/vellora.ini"; exit 1; }
echo "arguments test passed"
