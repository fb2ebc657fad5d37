#!/bin/sh
# Kills the game in the middle of its first download; the next launch must reach the start screen. run.sh BUILD_DIR
set -eu
build=$1
here=$(dirname "$0")
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
set -- "$build/bin/cinder-vault" --headless --no-draw --profile "$profile" --shots "$build/shots/killed" --script

"$@" "$here/stalled.play" &
game=$!
until grep -qsx ui.common.pack "$profile/web-fetches.txt"; do
    kill -0 "$game"
    sleep 0.1
done
kill -KILL "$game"
wait "$game" || true

"$@" "$here/recovers.play"
