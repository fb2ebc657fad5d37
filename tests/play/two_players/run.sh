#!/bin/sh
# Two profiles play one after the other on the same stand-ins. run.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/play/standins.sh
. "$here/../standins.sh"

mkdir "$top/servers"
serve "$top/servers"
for script in sets_a_time races_it; do
    "$here/../../../tools/run-script" "$build" "$here/$script.play" --connect "$top/servers"
done
