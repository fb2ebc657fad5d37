#!/usr/bin/env python3
"""usage: outside_client.py BUILD   Plays a hostile client against vault-standin, from the wire format alone.

Starts the stand-ins on a profile of its own, then sends forged, out-of-range and broken requests over loopback and
fails on each that is accepted where it should be refused, or that leaves the stand-in unable to serve others."""
import hashlib
import json
import os
import resource
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

OK = 0
PART_TIME_CAR_EXIST = 50
CHARGE_BLUE_AUTH_NUM_EXISTS = 40
WRONG_AUTH_CODE = 3
GUEST = 1
GUESSER = "127.0.0.2"
# The largest request that the game sends is a ghost, whose format holds about 3.1 MiB.
MOST_REQUEST_BYTES = 4 << 20

LOGIN, RACE_START, RACE_FINISH = 0, 2, 4
CAR_OVER_LIMIT, CAR_EVOLUTION, GOLD_CHARGE = 20, 22, 24
WGP_START, WGP_FINISH, GP_JOIN, GP_START, GP_FINISH = 28, 30, 42, 44, 46
DAILY_INFO, PART_TIME, PRESENT_BUY = 108, 176, 210
BLUE_START, BLUE_FINISH, PACK_START, PACK_FINISH = 212, 214, 254, 256

IDLE_CONNECTIONS = 1100
# Many machines start a process with 1,024 descriptors and let it raise that up to a higher hard limit.
USUAL_DESCRIPTORS = 1024

faults = []


def fault(what):
    faults.append(what)
    print("ACCEPTED:", what, flush=True)


def decompress(block):
    """A block of the QuickLZ 1.5.0 format at level 1, with its header."""
    long_header = block[0] & 0x02
    data = block[9 if long_header else 3:]
    size = struct.unpack_from("<I", block, 5)[0] if long_header else block[2]
    if not block[0] & 0x01:
        return bytes(data)
    out, table, hashed, read, control = bytearray(), [0] * 4096, 0, 0, 1

    def hash_up_to(last):
        nonlocal hashed
        for at in range(hashed, last + 1):
            trigram = out[at] | out[at + 1] << 8 | out[at + 2] << 16
            table[((trigram >> 12) ^ trigram) & 0xFFF] = at
        hashed = max(hashed, last + 1)

    while len(out) < size:
        if control == 1:
            control = struct.unpack_from("<I", data, read)[0]
            read += 4
        if control & 1:
            token = data[read] | data[read + 1] << 8
            length = (token & 0xF) + 2 if token & 0xF else data[read + 2]
            read += 2 if token & 0xF else 3
            if len(out) >= 3:
                hash_up_to(len(out) - 3)
            start, source = len(out), table[token >> 4]
            for i in range(length):
                out.append(out[source + i])
            hash_up_to(start)
            hashed = len(out)
        else:
            out.append(data[read])
            read += 1
        control >>= 1
    return bytes(out)


def usual_descriptors():
    hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(USUAL_DESCRIPTORS, hard), hard))


def most_descriptors():
    """This client's own, so that it can hold the idle connections; the hard limit, which it cannot pass."""
    hard = resource.getrlimit(resource.RLIMIT_NOFILE)[1]
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    return hard


class Body:
    """The little-endian values of a message body, one after another."""

    def __init__(self, data=b""):
        self.data, self.at = bytearray(data), 0

    def put(self, form, *values):
        self.data += struct.pack("<" + form, *values)
        return self

    def text(self, value):
        raw = value.encode()
        return self.put("h", len(raw)).put(f"{len(raw)}s", raw)

    def floats(self, values):
        return self.put("h", len(values)).put(f"{len(values)}f", *values)

    def longs(self, values):
        return self.put("h", len(values)).put(f"{len(values)}q", *values)

    def take(self, form):
        values = struct.unpack_from("<" + form, self.data, self.at)
        self.at += struct.calcsize("<" + form)
        return values[0] if len(values) == 1 else values

    def take_text(self):
        length = self.take("h")
        self.at += length
        return self.data[self.at - length:self.at].decode()


class StandIn:
    def __init__(self, build):
        self.profile = tempfile.mkdtemp(prefix="outside-client-")
        # Started as such a machine starts it, so that its own raising of the limit is tried.
        self.process = subprocess.Popen([os.path.join(build, "bin", "vault-standin"), "--profile", self.profile],
                                        stdout=subprocess.PIPE, text=True, preexec_fn=usual_descriptors)
        if self.process.stdout.readline().strip() != "ready":
            sys.exit("the stand-ins did not start")
        threading.Thread(target=self.process.stdout.read, daemon=True).start()  # so that its output never blocks it
        with open(os.path.join(self.profile, "settings.json")) as settings:
            config = json.load(settings)
        self.key = config["payloadKey"].encode()
        servers = urllib.request.urlopen(config["urlBase"] + "recommendserver.aspx?mail=a&logintype=1").read()
        self.port = json.loads(servers)["GameServerList"][0]["Port"]
        self.orders = 0

    def scramble(self, data):
        stream = (self.key * (len(data) // len(self.key) + 1))[:len(data)]
        mixed = int.from_bytes(data, "little") ^ int.from_bytes(stream, "little")
        return mixed.to_bytes(len(data), "little")

    def packet(self, event, account, code, body, compressed=False):
        inner = bytes(body.data) if isinstance(body, Body) else body
        plain = struct.pack("<hih", event, account, code) + struct.pack("<?i", compressed, len(inner)) + inner
        return struct.pack("<i", 4 + len(plain)) + self.scramble(plain)

    def connect(self, timeout=60, source="127.0.0.1"):
        """Every address of 127.0.0.0/8 is this machine, so another source stands for another one."""
        client = socket.create_connection(("127.0.0.1", self.port), timeout=timeout, source_address=(source, 0))
        client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        return client

    @staticmethod
    def read_packet(client):
        head = b""
        while len(head) < 4:
            more = client.recv(4 - len(head))
            if not more:
                return None
            head += more
        (length,) = struct.unpack("<i", head)
        rest = b""
        while len(rest) < length - 4:
            more = client.recv(length - 4 - len(rest))
            if not more:
                return None
            rest += more
        return rest

    def reply(self, client):
        rest = self.read_packet(client)
        if rest is None:
            return None, None
        plain = Body(self.scramble(rest))
        _, result = plain.take("hh")
        compressed, length = plain.take("?i")
        inner = bytes(plain.data[plain.at:plain.at + length])
        return result, Body(decompress(inner) if compressed else inner)

    def ask(self, event, account=-1, code=0, body=Body(), client=None):
        own = client is None
        client = client or self.connect()
        client.sendall(self.packet(event, account, code, body))
        result = self.reply(client)
        if own:
            client.close()
        return result

    def seed(self, login, order):
        account = f"{GUEST}:{hashlib.sha256(login.encode()).hexdigest()}"
        with open(os.path.join(self.profile, "seed-orders.txt"), "a") as orders:
            orders.write(f"{account} {order}\n")
        self.orders += 1
        answers = os.path.join(self.profile, "seed-answers.txt")
        for _ in range(500):
            if os.path.exists(answers):
                with open(answers) as lines:
                    answered = lines.read().splitlines()
                if len(answered) >= self.orders:
                    if answered[self.orders - 1].startswith("refused"):
                        sys.exit(f"seed order {order} was refused: {answered[self.orders - 1]}")
                    return
            time.sleep(0.02)
        sys.exit(f"seed order {order} was not answered")

    def resident_mib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        return 0

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def end(self):
        self.process.terminate()
        self.process.wait()


class Player:
    def __init__(self, servers, login):
        self.servers, self.login = servers, login
        self.log_in()

    def log_in(self):
        result, body = self.servers.ask(LOGIN, body=Body().text(self.login).put("b", GUEST))
        assert result == OK, f"login {result}"
        self.account = body.take("i")
        body.take_text()
        body.take("hi")
        self.code = body.take("h")
        body.take("hiii")  # fuel, gold, blue
        self.cars = []
        for _ in range(body.take("h")):
            body.take("bhii")
            body.take("i")
            self.cars.append(body.take("q"))
            body.take("hhhh" "hhhh" "bbb?b?h")

    def ask(self, event, body=Body(), code=None, client=None):
        return self.servers.ask(event, self.account, self.code if code is None else code, body, client)

    def result(self, event, body=Body()):
        return self.ask(event, body)[0]


def expect_refused(what, result):
    if result == OK or result is None and what.endswith("answered"):
        fault(what)


def purchases(servers):
    ada = Player(servers, "outside-purchases")
    numbers = []
    for _ in range(2):
        result, body = ada.ask(PACK_START, Body().text("LimitPack_1").put("ib", 1, 1))
        assert result == OK, f"the package's start {result}"
        numbers.append(body.take("i"))

    def finish(number):
        receipt = Body().text("LimitPack_1").text(str(number)).text("token").text("LimitPack_1").put("b", 1)
        return ada.result(PACK_FINISH, receipt.text(f"order-{number}").put("ib", 1, 1))

    assert finish(numbers[0]) == OK
    expect_refused("a package bought once, finished a second time under a second number", finish(numbers[1]))

    for present in (257, 513, -255):
        expect_refused(f"present {present}", ada.result(PRESENT_BUY, Body().put("hi", present, 1)))
    expect_refused("199 gold for blue", ada.result(GOLD_CHARGE, Body().put("i", 199)))

    started = [ada.ask(BLUE_START, Body().text("ChargeBlue_1"))[1].take("i") for _ in range(2000)]

    def finish_blue(number):
        receipt = Body().text("ChargeBlue_1").text(str(number)).text("token").text("ChargeBlue_1").put("b", 1)
        return ada.result(BLUE_FINISH, receipt.text(f"order-{number}"))

    expect_refused("the first of 2,000 purchase starts, never finished, finished at last", finish_blue(started[0]))
    assert finish_blue(started[-1]) == OK


def job_car(servers):
    login = "outside-garage"
    Player(servers, login)
    servers.seed(login, "level 30")
    for _ in range(2):
        servers.seed(login, "car 4 B 24")  # at its upgrade limit, so that an evolution would go through
    ada = Player(servers, login)
    away, other = ada.cars[-2], ada.cars[-1]
    assert ada.result(PART_TIME, Body().put("q", away)) == OK
    for request, name in ((CAR_EVOLUTION, "evolving"), (CAR_OVER_LIMIT, "over-limiting")):
        for car, material in ((away, other), (other, away)):
            expect_refused(f"{name} with the car away on a job", ada.result(request, Body().put("qq", car, material)))


def results(servers):
    login = "outside-results"
    Player(servers, login)
    servers.seed(login, "level 30")
    for _ in range(4):
        servers.seed(login, "car 4 B")
    ada = Player(servers, login)
    car = ada.cars[0]

    assert ada.result(RACE_START, Body().put("hbqbqi?", 2, 1, car, 1, -1, -1, False)) == OK
    finish = Body().put("qhbfiibhb", car, 2, 1, 0.001, 0, 0, 0, 0, 1).floats([0.0005, 0.0005]).put("ih", 0, 0)
    expect_refused("a race of 0.001 s", ada.result(RACE_FINISH, finish))

    result, body = ada.ask(GP_JOIN)
    assert result == OK, f"the grand prix's join {result}"
    grand_prix, _, _, _, _, track = body.take("qhi?ih")
    for claim, what in ((dict((place, 150.0 + place) for place in range(1, 21)), "a grand prix with 20 own cars"),
                        ({1: 0.001}, "a grand prix race of 0.001 s")):
        assert ada.result(GP_START, Body().put("qi", grand_prix, ada.account)) == OK
        times = Body().put("h", track).put("h", len(claim))
        for place, seconds in claim.items():
            times.put("Bf", place, seconds)
        expect_refused(what, ada.result(GP_FINISH, times))

    for row, total, what in ((2, 3e38, "a world total of 3e38 points"), (1, 0.001, "a world relay of 0.001 s")):
        servers.seed(login, f"world-race {row}")
        assert ada.result(WGP_START) == OK
        body = Body().put("f", total).longs(ada.cars[:5]).floats([total / 5] * 5)
        expect_refused(what, ada.result(WGP_FINISH, body))
    body = Body().put("f", 100.0).longs([car] * 20).floats([5.0] * 20)
    assert ada.result(WGP_START) == OK
    expect_refused("a world grand prix with one car twenty times", ada.result(WGP_FINISH, body))


def guessing(servers):
    """From an address of its own, which the stand-in bars, while the victim plays on from his."""
    victim = Player(servers, "outside-victim")
    started = time.monotonic()
    barred = False
    client = servers.connect(source=GUESSER)
    for guess in range(1, 40):
        wrong = (victim.code + guess) % 32767 + 1
        if wrong == victim.code:
            continue
        servers.ask(DAILY_INFO, victim.account, wrong, client=client)
        again = servers.connect(source=GUESSER)
        barred = servers.ask(DAILY_INFO, victim.account, victim.code, client=again)[0] == WRONG_AUTH_CODE
        again.close()
        if barred:
            break
    client.close()
    if not barred:
        fault("39 wrong login codes in a row, and still the right one is taken from the guessing address")
    if time.monotonic() - started < 5:
        fault("wrong login codes answered without growing delays")
    if servers.ask(DAILY_INFO, victim.account, victim.code)[0] != OK:
        fault("codes guessed from elsewhere lock the owner out")


def huge_block(servers):
    ada = Player(servers, "outside-frames")
    before = servers.resident_mib()
    payload = MOST_REQUEST_BYTES - 4 - 8 - 5 - 9
    declared = payload // 3 * 255  # 356 MB, as much as the block's own size allows
    block = struct.pack("<BII", 0x44 | 0x01 | 0x02, 9 + payload, declared) + bytes(payload)
    client = servers.connect()
    client.sendall(servers.packet(DAILY_INFO, ada.account, ada.code, block, compressed=True))
    result, _ = servers.reply(client)
    client.close()
    expect_refused("a body declaring 356 MB", result)
    if servers.resident_mib() - before > 256:
        fault(f"a body declaring 356 MB made the stand-in grow to {servers.resident_mib():.0f} MiB")


def hold_open(servers):
    """Alone, so that the stand-in has nothing else to do meanwhile."""
    unfinished = servers.connect()
    unfinished.sendall(struct.pack("<i", MOST_REQUEST_BYTES) + bytes(MOST_REQUEST_BYTES - 100_000))
    if most_descriptors() < IDLE_CONNECTIONS + 300:  # both ends need room beyond the idle connections
        print(f"skipped: {IDLE_CONNECTIONS} idle connections, past this machine's descriptor limit", flush=True)
        return unfinished, [servers.connect()]
    idle = [servers.connect() for _ in range(IDLE_CONNECTIONS)]
    spent = servers.cpu_seconds()
    time.sleep(2)
    if servers.cpu_seconds() - spent > 1:
        fault(f"with {IDLE_CONNECTIONS} idle connections the stand-in spins")
    try:
        Player(servers, "outside-beside-the-idle")
    except (AssertionError, OSError, struct.error):
        fault(f"with {IDLE_CONNECTIONS} idle connections a new player is not answered")
    return unfinished, idle


def await_shut(unfinished, idle):
    def is_shut(client):
        client.settimeout(90)
        try:
            return client.recv(1) == b""
        except ConnectionResetError:  # shut with what it sent still unread
            return True
        except socket.timeout:
            return False

    if not is_shut(unfinished):
        fault("an unfinished packet of 3.9 MiB is held with no time limit")
    if not is_shut(idle[0]):
        fault("an idle connection is held with no time limit")
    for client in idle + [unfinished]:
        client.close()


def main():
    servers = StandIn(sys.argv[1])
    try:
        held = hold_open(servers)
        slow = [threading.Thread(target=guessing, args=(servers,)), threading.Thread(target=await_shut, args=held)]
        for thread in slow:
            thread.start()
        for attack in (purchases, job_car, results, huge_block):
            attack(servers)
        for thread in slow:
            thread.join()
    finally:
        servers.end()
    sys.exit("\n".join(faults) if faults else 0)


if __name__ == "__main__":
    main()
