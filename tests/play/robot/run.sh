#!/bin/sh
# Robots against stand-ins of their own, which they find through setting.txt in their working folder.
# run.sh BUILD_DIR injection|full
set -eu
build=$1
mode=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/play/standins.sh
. "$here/../standins.sh"

servers=$top/servers
work=$top/work
mkdir "$servers" "$work"
serve "$servers"

# The game stand-in's port, from the server list that the web stand-in serves.
web=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["urlBase"])' "$servers/settings.json")
port=$(python3 -c 'import json, sys, urllib.request
print(json.load(urllib.request.urlopen(sys.argv[1] + "recommendserver.aspx"))["GameServerList"][0]["Port"])' "$web")

login() { printf 'BOT_STRESS_TEST_%05d' "$1"; }
digest() { login "$1" | sha256sum | cut -d' ' -f1; }

if [ "$mode" = injection ]; then
    printf 'Server<127.0.0.1>\nPort<%s>\nMode<injection>\nStartID<1>\nNumRobot<20>\nInjectionGap<0.05>\n' "$port" \
        >"$work/setting.txt"
    (cd "$work" && "$here/../../../tools/run-script" "$build" "$here/injection.play" --connect "$servers")
    # Each robot's account, under its nickname, once the stand-in has taken the last nickname.
    python3 - "$servers/stand-in.sqlite" <<'PY'
import hashlib, sqlite3, sys, time
database = sqlite3.connect(sys.argv[1])
for attempt in range(100):
    missing = []
    for robot in range(1, 21):
        digest = hashlib.sha256(f"BOT_STRESS_TEST_{robot:05}".encode()).digest()
        row = database.execute("SELECT nick FROM accounts JOIN logins ON account = uid WHERE digest = ?",
                               (digest,)).fetchone()
        if not row or row[0] != f"BOT{robot:05}":
            missing.append(f"BOT_STRESS_TEST_{robot:05} ({row[0] if row else 'no account'})")
    if not missing:
        sys.exit(0)
    time.sleep(0.1)
sys.exit("not held as they should be: " + ", ".join(missing))
PY
    exit 0
fi

# Full mode: accounts rich enough for every request, so that each one goes out. A sale of parts needs five in the
# shared copy, and every robot's upgrade of a part uses two of them up, as likely to be drawn as the sale: twenty
# leave the sale to be drawn before eight upgrades.
for robot in 1 2 3 4 5 6 7 8 9 10; do
    account="1:$(digest $robot)"
    for order in "gold 5000000" "blue 100000" "car * B" "car * B" "car * B" "car * B" "car * B" "car * B" \
        "chip 1" "chip 1" "chip 1" "chip 1" "chip 1"; do
        echo "$account $order" >>"$servers/seed-orders.txt"
    done
    for _ in $(seq 20); do
        echo "$account part 1" >>"$servers/seed-orders.txt"
    done
done
until [ "$(grep -c . "$servers/seed-answers.txt" 2>/dev/null || echo 0)" -ge 330 ]; do sleep 0.1; done
if grep -v '^taken$' "$servers/seed-answers.txt"; then exit 1; fi

printf 'Server<127.0.0.1>\nPort<%s>\nMode<full>\nStartID<1>\nNumRobot<10>\nInjectionGap<0.1>\n' "$port" \
    >"$work/setting.txt"
log=$top/game.log
(cd "$work" && "$here/../../../tools/run-script" "$build" "$here/full.play" --connect "$servers") >"$log" 2>&1 &
game=$!
# The stand-ins stop themselves at the first race start, and every robot's next request then waits on them.
until grep -qs '^held' "$servers/servers.out"; do
    if ! kill -0 $game 2>/dev/null; then
        tail -40 "$log"
        exit 1
    fi
    sleep 0.1
done
# Past the 30 s that a request may take, so that every robot meets a failed exchange.
sleep 35
resumed=$(wc -l <"$log")
kill -CONT "$(cat "$servers/servers.pid")"
if ! wait $game; then
    tail -40 "$log"
    exit 1
fi

python3 - "$log" "$resumed" <<'PY'
import re, sys
lines = open(sys.argv[1], errors="replace").read().splitlines()
resumed = int(sys.argv[2])
sent = [(int(m[1]), m[2], index) for index, line in enumerate(lines)
        if (m := re.search(r"Robot\[(\d+)\] - \[SEND\] <color='#ffffff'>(\w+)</color>", line))]
faults = []
drawn = ["RaceStart", "Pull", "RaceRank", "PostList", "CarSell", "CarUpgrade", "GoldCharge", "FuelCharge",
         "GPFuelCharge", "NPVPFuelCharge", "WGPStart", "WGPRank", "CarUpgradeInit", "CarportExtend", "PartExtend",
         "CarPartSlotExtend", "RaceMyRank", "WGPMyRank", "ClanList", "CarOverLimit", "PartUpgrade", "PartSell",
         "RacerChipExtend", "RacerChipSell"]
names = {name for _, name, _ in sent}
faults += [f"e{name}_REQ never went out" for name in drawn if f"e{name}_REQ" not in names]
# A world grand prix's finish declines, and sends nothing, when the shared copy holds fewer than five cars, which only
# a merge brings about: after the first merge a start may be followed by another request.
merged = min((index for _, name, index in sent if name == "eCarOverLimit_REQ"), default=len(lines))
for robot in range(1, 11):
    own = [(name, index) for who, name, index in sent
           if who == robot and name not in ("eNickCreate_REQ", "eAlarmInfoUpdate_REQ")]
    for start, finish in (("eRaceStart_REQ", "eRaceFinish_REQ"), ("eWGPStart_REQ", "eWGPFinish_REQ")):
        for position, (name, index) in enumerate(own[:-1]):
            following = own[position + 1][0]
            if name != start or following in (finish, "eDynamicDataUpdate_REQ"):
                continue
            if start == "eWGPStart_REQ" and index > merged:
                continue
            faults.append(f"robot {robot}: {start} was followed by {following}")
    if not any(who == robot and index >= resumed for who, _, index in sent):
        faults.append(f"robot {robot} sent nothing once the stand-ins were back")
if faults:
    sys.exit("\n".join(faults))
PY
