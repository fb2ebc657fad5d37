#!/bin/sh
# Two players befriend each other and chat, each on a profile of his own on one set of stand-ins, turn about: Brook
# signs up; Comet writes in the channel, moves to another channel and asks Brook; Brook accepts and gives a gift; Comet
# takes it; Brook opens a room with Comet and writes; Comet reads the room, leaves it and empties his mailbox.
# run.sh BUILD_DIR [LANGUAGE [WIDTHxHEIGHT TOP,BOTTOM]]: both players in that language, which each chooses on his first
# launch, on that screen; by default the game's first language on its own screen
set -eu
build=$1
language=${2:-}
screen=${3:-}
insets=${4:-0,0}
# A player of that language lives where it is spoken, and his nickname takes that country.
case $language in
Korean) country=KR ;;
Japanese) country=JP ;;
Chinese) country=CN ;;
Germany) country=DE ;;
*) country=US ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/play/standins.sh
. "$here/../standins.sh"

shots=$build/shots/social
[ -z "$language" ] || shots=${shots}_${language}${screen:+_$screen}
mkdir "$top/servers" "$top/comet" "$top/brook"
serve "$top/servers"
# play PLAYER SCRIPT: one launch of that player's game, which goes on from where his last one left his profile.
play() {
    script=$here/$2.play
    # His language lasts on his profile from his first launch on.
    if [ -n "$language" ] && [ ! -e "$top/$1.chosen" ]; then
        printf 'language %s\nplatform country %s\ninclude %s\n' "$language" "$country" "$script" >"$top/$1.play"
        script=$top/$1.play
        touch "$top/$1.chosen"
    fi
    "$build/bin/cinder-vault" --script "$script" --headless --no-draw --profile "$top/$1" \
        --connect "$top/servers" --shots "$shots/$2" ${screen:+--screen "$screen" --insets "$insets"} </dev/null
}
play brook brook_signs_up
play comet comet_asks
play brook brook_accepts
play comet comet_takes
play brook brook_writes
play comet comet_reads
