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

# Full mode. The robots pick what they ask for from one account copy, which every robot's replies change, so each
# account holds enough that a request finds what it picks from whatever the others did before it came up:
# - cars: those of grade S are protected, so that no sale or merge takes them, and the copy always holds more than
#   five cars and two of one model for a sale, a merge and a world grand prix's start and finish. Sales and merges
#   take those of grade B.
# - parts: only a sale or an upgrade takes them, an upgrade at most two. Sixty-four last through thirty upgrades, and
#   thirty upgrades drawn before the first sale is as likely as thirty tosses of a coin all coming up heads.
# - racer chips: only their sale takes them.
# - blue: a robot spends at most 1000 a request (the largest gold charge) and asks at most every 4 s, which leaves an
#   inventory's extension, at most 140, affordable for the ten minutes.
orders() {
    echo "gold 5000000"
    echo "blue 200000"
    for _ in 1 2 3 4 5 6; do echo "car * B"; done
    for _ in 1 2 3 4 5 6; do echo "car * S"; done
    seq 64 | sed 's/.*/part 1/'
    for _ in 1 2 3 4 5; do echo "chip 1"; done
}
for robot in 1 2 3 4 5 6 7 8 9 10; do
    orders | sed "s/^/1:$(digest $robot) /" >>"$servers/seed-orders.txt"
done
seeded=$(grep -c . "$servers/seed-orders.txt")
until [ "$(grep -c . "$servers/seed-answers.txt" 2>/dev/null || echo 0)" -ge "$seeded" ]; do sleep 0.1; done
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
for robot in range(1, 11):
    own = [name for who, name, _ in sent if who == robot and name not in ("eNickCreate_REQ", "eAlarmInfoUpdate_REQ")]
    for start, finish in (("eRaceStart_REQ", "eRaceFinish_REQ"), ("eWGPStart_REQ", "eWGPFinish_REQ")):
        for name, following in zip(own, own[1:]):
            if name == start and following not in (finish, "eDynamicDataUpdate_REQ"):
                faults.append(f"robot {robot}: {start} was followed by {following}")
    if not any(who == robot and index >= resumed for who, _, index in sent):
        faults.append(f"robot {robot} sent nothing once the stand-ins were back")
if faults:
    sys.exit("\n".join(faults))
PY
