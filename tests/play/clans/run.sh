#!/bin/sh
# Two players on one set of stand-ins, each on a profile of his own that lasts the whole road: the founder's clan,
# Nova's application, his acceptance and rank, his day in the clan, a room with him; the founder removes him while Nova
# writes in the clan's room, takes him in again and watches him leave and join again, and disperses the clan while Nova
# watches.
# run.sh BUILD_DIR [LANGUAGE [WIDTHxHEIGHT TOP,BOTTOM]]: both players in that language, which each chooses on his first
# launch, on that screen; by default the game's first language on its own screen, where Nova reads his clan in Korean
# for a while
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

name=clans
[ -z "$language" ] || name=clans_${language}${screen:+_$screen}
road "$name" founder nova
play() {
    script=$here/$2.play
    # His language lasts on his profile from his first launch on.
    if [ -n "$language" ] && [ ! -e "$top/$1.chosen" ]; then
        printf 'language %s\nplatform country %s\ninclude %s\n' "$language" "$country" "$script" >"$top/$1.play"
        script=$top/$1.play
        touch "$top/$1.chosen"
    fi
    "$build/bin/cinder-vault" --script "$script" --headless --no-draw --profile "$top/$1" \
        --shots "$build/shots/$road" --connect "$top/servers" ${screen:+--screen "$screen" --insets "$insets"}
}

play founder founder
play nova applicant
play founder accepts
play nova member
[ -n "$language" ] || play nova korean
play founder opens_room

# Nova waits in the lobby for the word of his removal, which comes while he plays.
meanwhile removed '> wait-chat channel' play nova removed
play founder removes
finish removed

play nova applicant_again
play founder accepts_again

# The founder watches his members while Nova leaves and joins again.
meanwhile watches '> wait-chat-next' play founder watches
play nova leaves
# Nova watches his members while the founder disperses the clan.
meanwhile rejoins '> wait-chat-next' play nova rejoins
finish watches
play founder disperses
finish rejoins
