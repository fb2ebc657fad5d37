#!/bin/sh
# Kills the game at moments along the road of a race; each next launch must work, with the same guest account.
# The stand-ins run apart, as real servers would, so that only the game dies. run.sh BUILD_DIR
set -eu
build=$1
here=$(dirname "$0")
folder=$(mktemp -d)
servers=
cleanup() {
    [ -z "$servers" ] || kill "$servers"
    wait
    rm -rf "$folder"
}
trap cleanup EXIT

"$build/bin/cinder-vault" --servers-only --profile "$folder/servers" >"$folder/servers.out" &
servers=$!
until grep -qsx ready "$folder/servers.out"; do
    kill -0 "$servers"
    sleep 0.1
done

set -- "$build/bin/cinder-vault" --headless --no-draw --profile "$folder/game" --connect "$folder/servers" \
    --shots "$build/shots/client_killed" --script
"$@" "$here/first.play"
# Each moment is a line of the game's output; the kill comes then, or a little after.
for moment in "> tap StartUI/Start" "> tap PageNotice/Close" "> tap PageSelectCar/Start" "> wait-race go" \
    "> drive finish" "> wait-for PageRaceResult 60" "> tap PageRaceResult/Buttons/Lobby" "> wait-gone SceneChanger"; do
    for delay in 0 0.3; do
        stdbuf --output=L "$@" "$here/road.play" >"$folder/road.out" 2>&1 &
        game=$!
        until grep -qsxF "$moment" "$folder/road.out"; do
            kill -0 "$game"
            sleep 0.05
        done
        sleep "$delay"
        # The clock races, so the game may have gone the rest of the road meanwhile.
        kill -KILL "$game" 2>/dev/null && echo "killed after \"$moment\" and $delay s"
        wait "$game" || true
        "$@" "$here/back.play"
    done
done
"$@" "$here/road.play"
