#!/bin/sh
# Two players race each other live, side by side on one set of stand-ins: a 1 v 1 match, a tag match and a friendly match
# by room code. run.sh BUILD_DIR
# The stand-ins go by the wall clock here, as each game runs at its pace while it is in a match; a room waits two minutes
# for its second racer, which is all the slack that the two launches, downloads and Ada's sale need. The three races,
# each with its ten seconds of car choice and ten after the leader's finish, take most of the six minutes or so that it
# lasts; the two games use half a minute of processor time between them.
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/play/standins.sh
. "$here/../standins.sh"

mkdir "$top/servers"
serve "$top/servers"
players="ada bob"
for player in $players; do
    "$here/../../../tools/run-script" "$build" "$here/$player.play" --connect "$top/servers" >"$top/$player.log" 2>&1 &
    echo $! >"$top/$player.pid"
done
failed=0
for player in $players; do
    if ! wait "$(cat "$top/$player.pid")"; then
        echo "$player failed:"
        tail -n 40 "$top/$player.log"
        failed=1
    fi
done
exit $failed
