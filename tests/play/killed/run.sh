#!/bin/sh
# Kills the game in the middle of its first download; the next launch must reach the start screen, and sweep away what
# a kill in the middle of any file's write leaves beside it. run.sh BUILD_DIR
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

# The drafts of a first write of the device's id, of the stand-ins' settings, of the preferences, of a pack, and of the
# files by which a script directs the stand-ins and they answer it.
rm -f "$profile/device-id"
mkdir -p "$profile/packs"
for file in device-id settings.json preferences.json packs/ui.common.pack@1-0badc0de web-orders.txt web-fetches.txt \
    seed-answers.txt; do
    printf 'cut short' >"$profile/$file.k1LLed"
done
"$@" "$here/recovers.play"
left=$(find "$profile" -name '*.k1LLed')
[ -z "$left" ] || {
    echo "FAILED: the launch left $left" >&2
    exit 1
}
