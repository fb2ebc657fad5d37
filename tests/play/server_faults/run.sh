#!/bin/sh
# Holds the stand-ins at a request of the first race's road, and stalls them there for a while, stalls them for longer
# than the game waits, or kills them and starts them again. Each time the player must be told, be able to go on or to
# start again, and keep what he was shown. run.sh BUILD_DIR STAGE
#
# stages/STAGE.play plays up to the request, with the order `web hold` before it. Then, in a profile each:
#   stalled    STAGE.on.play      the answer comes late, and the road goes on
#   timed_out  STAGE.again.play   the game gives up and says so; the stand-ins go on, and so does the player
#                                 (STAGE.later.play, where the box ends the game, is a launch after it)
#   killed     STAGE.killed.play  the game says so (killed.play unless the stage has its own)
#              STAGE.back.play    a launch on the stand-ins started again, with what the player was shown
set -eu
build=$1
stage=$2
here=$(cd "$(dirname "$0")" && pwd)
# The game and the stand-ins share a profile, as when the game starts them itself, so that a script's orders reach them.
# shellcheck source=tests/play/standins.sh
. "$here/../standins.sh"

play() {
    stdbuf --output=L "$build/bin/cinder-vault" --headless --no-draw --profile "$1" --connect "$1" \
        --shots "$build/shots/server_faults/$stage/$(basename "$1")" --script "$2" >"$1/game.out" 2>&1 || {
        cat "$1/game.out"
        echo "FAILED: $stage $3" >&2
        return 1
    }
}

# A new guest's stages start from an empty profile, the rest from the lobby of a guest who has downloaded the track.
# A line of the game's output says that it has given up on the request: the game server's error, unless the stage
# names another.
header() { sed -n "s/^# $1: *//p" "$here/stages/$stage.play"; }
[ "$(header from)" = lobby ] && from=lobby || from=new
given_up=$(header "gives up")
given_up=${given_up:-error: VNetClient SendEvt Error}
mkdir "$top/start"
if [ $from = lobby ]; then
    serve "$top/start"
    play "$top/start" "$here/../client_killed/first.play" setup
    unserve "$top/start"
fi

# The errors that a piece expects, and those that the pieces it includes expect: the game may log them as soon as the
# stand-ins are dealt with, which can be before the script has gone on to the piece.
expected() {
    grep -E '^(expect|allow)-error' "$1" || true
    sed -n 's/^include *//p' "$1" | while read -r part; do expected "$(dirname "$1")/$part"; done
}

# What the player does once the request is held: for the stall it is answered in the end, as it is after the time-out
# when he tries again; the kill leaves him a message, and a later launch on the stand-ins that have come back.
case_of() {
    kind=$1 folder=$top/$1
    cp -r "$top/start" "$folder"
    case $kind in
    stalled) piece=$here/stages/$stage.on.play ;;
    timed_out) piece=$here/stages/$stage.again.play ;;
    killed) [ -e "$here/stages/$stage.killed.play" ] && piece=$here/stages/$stage.killed.play || piece=$here/killed.play ;;
    esac
    {
        expected "$piece"
        echo "include $here/stages/$stage.play"
        echo "include $piece"
    } >"$folder/case.play"
    serve "$folder"
    play "$folder" "$folder/case.play" "$kind" &
    game=$!
    until grep -qs '^held ' "$folder/servers.out"; do
        kill -0 "$game"
        sleep 0.05
    done
    servers=$(cat "$folder/servers.pid")
    case $kind in
    stalled)
        sleep 3
        kill -CONT "$servers"
        ;;
    timed_out)
        until grep -qs "^$given_up" "$folder/game.out"; do
            kill -0 "$game"
            sleep 0.1
        done
        kill -CONT "$servers"
        ;;
    killed) kill -KILL "$servers" ;;
    esac
    wait "$game"
    # Where the box ends the game, the player launches it again.
    later=
    [ "$kind" != killed ] || later=back
    [ "$kind" != timed_out ] || [ ! -e "$here/stages/$stage.later.play" ] || later=later
    if [ -n "$later" ]; then
        [ "$kind" != killed ] || serve "$folder"
        echo "include $here/stages/$stage.$later.play" >"$folder/later.play"
        play "$folder" "$folder/later.play" "$kind, launched again"
    fi
}

# Each in a profile of its own, all at once, since the time-out takes half a minute.
kinds="stalled timed_out killed"
for kind in $kinds; do
    case_of "$kind" >"$top/$kind.log" 2>&1 &
    echo $! >"$top/$kind.case"
done
failed=0
for kind in $kinds; do
    wait "$(cat "$top/$kind.case")" || {
        cat "$top/$kind.log"
        failed=1
    }
done
exit $failed
