#!/bin/sh
# The office's clan openings and the top bar's chat preview, in one language: they show only while the player's clan
# runs a grand prix or a battle, and while another player's line comes in. Two players on one set of stand-ins, each on
# a profile of his own: Comet, in the language given, founds Comets and opens its grand prix; Nova joins it; while
# Comet waits in the office, Nova writes in the clan's room, and Comet follows its preview there; Nova leaves to found
# Meteors and applies for a battle, which Comet's application pairs at once; then Comet goes over every screen of his
# clan and of the chat board, and of the friends whom Nova, asking to be one, brings him.
# run.sh BUILD_DIR LANGUAGE [WIDTHxHEIGHT TOP,BOTTOM]: Comet's screen, by default the tall one with a notch
set -eu
build=$1
language=$2
screen=${3:-720x1600}
insets=${4:-80,60}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/play/standins.sh
. "$here/../standins.sh"

road "tour_clans_${language}_$screen" comet nova
# His language lasts on his profile from his first launch on.
comet() {
    "$build/bin/cinder-vault" --script "$1" --headless --no-draw --profile "$top/comet" \
        --shots "$build/shots/$road" --connect "$top/servers" --screen "$screen" --insets "$insets"
}
printf 'language %s\ninclude %s/founds.play\n' "$language" "$here" >"$top/founds.play"

comet "$top/founds.play"
play nova ../clan_races/joins

# Comet waits in the office for his clan's line, which Nova writes once Comet's chat is there.
meanwhile waits '> wait-chat clan' comet "$here/waits.play"
play nova writes
finish waits

play nova ../clan_races/rival
comet "$here/battle.play"
comet "$here/visits.play"
play nova asks
comet "$here/befriends.play"
