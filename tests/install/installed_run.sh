#!/bin/sh
# The installed program, run by whoever (the superuser in CI), writes
# nothing beside its executable: its settings go to the per-user folder and
# its files folder to the user's documents folder.
# Usage: installed_run.sh PREFIX
set -eu
prefix=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
before=$(ls -A "$prefix/bin")
# SIGTERM ends the program normally (settings written, status 0).
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_STATE_HOME=$home/.local/state XDG_DATA_HOME=$home/.local/share \
    QT_QPA_PLATFORM=offscreen timeout --preserve-status -s TERM 5 "$prefix/bin/vellora"
after=$(ls -A "$prefix/bin")
if [ "$before" != "$after" ]; then
    echo "written beside the executable: $after" >&2
    exit 1
fi
ini=$home/.config/vellora/vellora.ini
if [ ! -f "$ini" ]; then
    echo "no settings in $ini" >&2
    exit 1
fi
grep -q "^InitialDir=$home/Documents/Vellora Files/" "$ini" || {
    echo "the dialogs do not start in the documents folder:" >&2
    cat "$ini" >&2
    exit 1
}
