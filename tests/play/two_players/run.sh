#!/bin/sh
# Two profiles play one after the other on the same stand-ins. run.sh BUILD_DIR
set -eu
build=$1
here=$(dirname "$0")
servers=$(mktemp -d)
mkfifo "$servers/output"
"$build/bin/cinder-vault" --servers-only --profile "$servers" >"$servers/output" &
standIns=$!
trap 'kill "$standIns"; wait; rm -rf "$servers"' EXIT
grep -qx ready "$servers/output"

for script in sets_a_time races_it; do
    "$here/../../../tools/run-script" "$build" "$here/$script.play" --connect "$servers"
done
