#!/bin/sh
# Two players befriend each other and chat, each on a profile of his own on one set of stand-ins, turn about: Brook
# signs up; Comet writes in the channel, moves to another channel and asks Brook; Brook accepts and gives a gift; Comet
# takes it; Brook opens a room with Comet and writes; Comet reads the room, leaves it and empties his mailbox.
# run.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/play/standins.sh
. "$here/../standins.sh"

mkdir "$top/servers" "$top/comet" "$top/brook"
serve "$top/servers"
# play PLAYER SCRIPT: one launch of that player's game, which goes on from where his last one left his profile.
play() {
    "$build/bin/cinder-vault" --script "$here/$2.play" --headless --no-draw --profile "$top/$1" \
        --connect "$top/servers" --shots "$build/shots/social/$2" </dev/null
}
play brook brook_signs_up
play comet comet_asks
play brook brook_accepts
play comet comet_takes
play brook brook_writes
play comet comet_reads
