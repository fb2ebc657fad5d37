# shellcheck shell=sh
# Sourced by the harnesses that run the stand-ins apart from the game, after they have set `build`:
#   serve FOLDER [PROFILE]  starts them on PROFILE (FOLDER unless given), with their output and pid in FOLDER, and
#                           waits until they are ready
#   unserve FOLDER          ends them
#   road NAME PROFILE...    starts them in $top/servers for a road of several players, each on a profile of his own
#                           under $top that lasts the whole road; then `play PROFILE SCRIPT` plays $here/SCRIPT.play
#                           on that player's profile, its pictures in $build/shots/NAME beside the others of the road
#   meanwhile NAME TEXT COMMAND...  runs the command in the background, its output in $top/NAME.log, until a line of
#                           that output begins with TEXT (a grep pattern), such as the step at which a player waits for
#                           another; then `finish NAME` waits for its end, and fails with its output as it does
# Each case lives in a folder of its own under `$top`; on exit every stand-in there is ended, also a stopped one.
top=$(mktemp -d)
cleanup() {
    pids=$(cat "$top"/*/servers.pid 2>/dev/null || true)
    for pid in $pids; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    wait
    # Stand-ins started by a case's subshell are no children of this one, so `wait` passes them by; they may still be
    # closing their database in the folder that is about to go.
    for pid in $pids; do
        tries=0
        while kill -0 "$pid" 2>/dev/null && [ $tries -lt 100 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
    done
    rm -rf "$top" 2>/dev/null || { sleep 1; rm -rf "$top"; }
}
trap cleanup EXIT

serve() {
    rm -f "$1/servers.out"
    "$build/bin/vault-standin" --profile "${2:-$1}" </dev/null >"$1/servers.out" &
    echo $! >"$1/servers.pid"
    until grep -qsx ready "$1/servers.out"; do
        kill -0 "$(cat "$1/servers.pid")"
        sleep 0.1
    done
}

unserve() {
    kill "$(cat "$1/servers.pid")"
    wait "$(cat "$1/servers.pid")" || true
    rm "$1/servers.pid"
}

road() {
    road=$1
    shift
    mkdir "$top/servers"
    for profile in "$@"; do mkdir "$top/$profile"; done
    serve "$top/servers"
}

play() {
    "$build/bin/cinder-vault" --script "$here/$2.play" --headless --no-draw --profile "$top/$1" \
        --shots "$build/shots/$road" --connect "$top/servers"
}

meanwhile() {
    name=$1
    text=$2
    shift 2
    "$@" >"$top/$name.log" 2>&1 &
    echo $! >"$top/$name.pid"
    until grep -qs "^$text" "$top/$name.log"; do
        if ! kill -0 "$(cat "$top/$name.pid")" 2>/dev/null; then
            cat "$top/$name.log"
            exit 1
        fi
        sleep 0.2
    done
}

finish() {
    if ! wait "$(cat "$top/$1.pid")"; then
        tail -n 40 "$top/$1.log"
        exit 1
    fi
}
