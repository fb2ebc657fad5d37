#!/bin/sh
# Stalls the stand-ins under the race's finish, for a while and for too long: the player must be able to go on, and
# keep what he was shown also once the stand-ins have been killed and have come back. run.sh BUILD_DIR
set -eu
build=$1
here=$(dirname "$0")
folder=$(mktemp -d)
servers=
cleanup() {
    [ -z "$servers" ] || kill -CONT "$servers" 2>/dev/null && kill "$servers" 2>/dev/null || true
    wait
    rm -rf "$folder"
}
trap cleanup EXIT

serve() {
    rm -f "$folder/servers.out"
    "$build/bin/vault-standin" --profile "$folder/servers" >"$folder/servers.out" &
    servers=$!
    until grep -qsx ready "$folder/servers.out"; do
        kill -0 "$servers"
        sleep 0.1
    done
}

# Sends the script's game on its way, and does to the stand-ins what is asked once the finish has been sent.
break_finish() {
    script=$1
    shift
    stdbuf --output=L "$build/bin/cinder-vault" --headless --no-draw --profile "$folder/game" \
        --connect "$folder/servers" --shots "$build/shots/server_faults" --script "$here/$script" >"$folder/game.out" 2>&1 &
    game=$!
    # Frozen as the race starts, the stand-ins cannot answer the finish before they are dealt with.
    until grep -qsxF "> drive finish" "$folder/game.out"; do
        kill -0 "$game"
        sleep 0.05
    done
    kill -STOP "$servers"
    until grep -qs "SEND.*eRaceFinish_REQ" "$folder/game.out"; do
        kill -0 "$game"
        sleep 0.05
    done
    "$@"
    wait "$game" || {
        cat "$folder/game.out"
        exit 1
    }
}

# The game waits half a minute for an answer.
stall() {
    sleep "$1"
    kill -CONT "$servers"
}

play() {
    "$build/bin/cinder-vault" --headless --no-draw --profile "$folder/game" --connect "$folder/servers" \
        --shots "$build/shots/server_faults" --script "$here/$1"
}

serve
play ../client_killed/first.play
break_finish stalled.play stall 10
break_finish timed_out.play stall 40
kill -KILL "$servers"
serve
play again.play
