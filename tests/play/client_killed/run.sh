#!/bin/sh
# Kills the game at moments along a road, each in a profile of its own; the next launch must then work, with the same
# guest account and what it had earned. The stand-ins run apart, as real servers would, so that only the game dies.
# run.sh BUILD_DIR ROAD, where ROAD is `new` (a new guest's first launch, new.play), or `later` (later.play) or `shop`
# (shop.play), from the lobby of a guest who has raced once.
set -eu
build=$1
road=$2
here=$(cd "$(dirname "$0")" && pwd)
# The game and the stand-ins have profiles of their own, FOLDER/game and FOLDER/servers.
# shellcheck source=tests/play/standins.sh
. "$here/../standins.sh"

# In a subshell of its own, which becomes the game: (game FOLDER SCRIPT)
game() {
    exec stdbuf --output=L "$build/bin/cinder-vault" --headless --no-draw --profile "$1/game" --connect "$1/servers" \
        --shots "$build/shots/client_killed/$road/$(basename "$1")" --script "$2" </dev/null
}

# A script with its pieces written in, so that it can be cut at any of its steps.
flatten() {
    while IFS= read -r line; do
        case $line in
        "include "*) flatten "$(dirname "$1")/${line#include }" ;;
        *) printf '%s\n' "$line" ;;
        esac
    done <"$1"
}

accounts() {
    python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("select count(*) from accounts").fetchone()[0])' \
        "$1/servers/stand-in.sqlite"
}

# Where each road starts from: an empty profile, or the lobby after new.play.
mkdir "$top/start"
if [ "$road" != new ]; then
    serve "$top/start" "$top/start/servers"
    (game "$top/start" "$here/new.play") >"$top/start/game.out" 2>&1 || {
        cat "$top/start/game.out"
        exit 1
    }
    unserve "$top/start"
fi
flatten "$here/$road.play" >"$top/road.play"

# A moment is `after STEP`, once the road has gone through that step, its first of that text, and nothing more; or
# `hold REQUEST` (a request of the game server, or a pack of the web one), once the stand-ins have it and before they
# answer, which they then do to a game that is gone. The next launch plays NEXT.play up to the lobby, and must show
# what follows: the player's nickname, and what he had earned.
cases=0
failed=0
while IFS='|' read -r moment next shows; do
    case $moment in '' | '#'*) continue ;; esac
    cases=$((cases + 1))
    folder=$top/$cases
    cp -r "$top/start" "$folder"
    rm -f "$folder/game.out"
    serve "$folder" "$folder/servers"
    moment=$(echo "$moment" | sed 's/ *$//')
    kind=${moment%% *} what=${moment#* }
    case $kind in
    after)
        grep -qxF "$what" "$top/road.play" || {
            echo "FAILED: the road has no step \"$what\"" >&2
            exit 1
        }
        sed "/^$(printf '%s' "$what" | sed 's/[]\/$*.^[]/\\&/g')\$/q" "$top/road.play" >"$folder/cut.play"
        echo "wait-for KilledHere 86400" >>"$folder/cut.play"
        ready="^> wait-for KilledHere 86400\$" watched=$folder/game.out
        ;;
    hold)
        echo "hold $what" >>"$folder/servers/web-orders.txt"
        cp "$top/road.play" "$folder/cut.play"
        ready="^held " watched=$folder/servers.out
        ;;
    *)
        echo "FAILED: no moment \"$moment\"" >&2
        exit 1
        ;;
    esac
    (game "$folder" "$folder/cut.play") >"$folder/game.out" 2>&1 &
    pid=$!
    # The game waits there, so the kill cannot come late; a game that ends first fails the case.
    until grep -qs "$ready" "$watched"; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -KILL "$pid" 2>/dev/null; then
        wait "$pid" || true
        kill -CONT "$(cat "$folder/servers.pid")"
        {
            echo "include $here/$(echo "$next" | tr -d ' ').play"
            echo "$shows" | tr ';' '\n' | while read -r name value; do
                [ -z "$name" ] || echo "expect-text Topbar/$name $value"
            done
        } >"$folder/next.play"
        if (game "$folder" "$folder/next.play") >"$folder/next.out" 2>&1; then
            made=$(accounts "$folder")
            [ "$made" = 1 ] && echo "killed $moment: next launch fine" || {
                echo "FAILED: killed $moment: $made accounts for one player" >&2
                failed=1
            }
        else
            cat "$folder/next.out"
            echo "FAILED: killed $moment: the next launch" >&2
            failed=1
        fi
    else
        wait "$pid" || true
        cat "$folder/game.out"
        echo "FAILED: $moment: the game ended before it could be killed" >&2
        failed=1
    fi
    unserve "$folder"
done <"$here/$road.moments"
[ $cases -gt 0 ] || exit 1
exit $failed
