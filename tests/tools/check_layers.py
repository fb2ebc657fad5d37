#!/usr/bin/env python3
"""usage: check_layers.py CHECK   Runs the layer check on small trees that it must pass or refuse."""
import subprocess
import sys
import tempfile
from pathlib import Path

# Each tree is a list of files with the project include that each one holds (or, ending in a new line, its whole
# text), and what the check must say of it: None to pass, else a text that its refusal must hold.
TREES = {
    "the halves of one name side by side": (
        {"src/net/ClanRequests.h": "", "src/net/ClanMessages.cpp": "net/ClanRequests.h",
         "src/standin/game/ClanRules.cpp": "wire/ClanRecords.h"},
        None),
    "a header beside the source of its name in another folder": (
        {"src/net/ClanRequests.h": "", "src/standin/game/ClanRequests.cpp": "net/ClanRequests.h"},
        "src/net/ClanRequests.h and src/standin/game/ClanRequests.cpp: one name in different folders"),
    "a header filled in above it under its own name": (
        {"src/account/NetworkHooks.h": "", "src/net/NetworkHooks.cpp": "account/NetworkHooks.h"},
        "src/account/NetworkHooks.h and src/net/NetworkHooks.cpp: one name"),
    "a second source of a header's name, beside its own": (
        {"src/bake/Bake.h": "", "src/bake/Bake.cpp": "bake/Bake.h", "src/apps/Bake.cpp": "bake/Bake.h"},
        "src/apps/Bake.cpp and src/bake/Bake.cpp and src/bake/Bake.h: one name"),
    "a fuzz target named after the header that it reads": (
        {"src/data/Table.h": "", "src/data/Table.cpp": "data/Table.h", "tests/fuzz/Table.cpp": "data/Table.h"},
        None),
    "a stand-in reading the game's records and tables": (
        {"src/standin/game/ShopRules.cpp": '#include "data/ShopShelf.h"\n#include <net/if.h>\n',
         "src/data/ShopShelf.h": ""},
        None),
    "a stand-in reading a screen": (
        {"src/standin/game/ShopRules.cpp": "lobby/shop/ContentShop.h", "src/lobby/shop/ContentShop.h": ""},
        "src/standin/game/ShopRules.cpp:1: standin/ may not include lobby/"),
    "a stand-in reading a screen through the system's include path": (
        {"src/standin/game/ShopRules.cpp": "#include <lobby/shop/ContentShop.h>\n",
         "src/lobby/shop/ContentShop.h": ""},
        "src/standin/game/ShopRules.cpp:1: standin/ may not include lobby/"),
    "a stand-in reading the game client": (
        {"src/standin/game/GameService.h": "net/VNetClient.h", "src/net/VNetClient.h": ""},
        "src/standin/game/GameService.h:1: standin/ may not include net/"),
    "a stand-in reading the client's account": (
        {"src/standin/game/PostRules.cpp": "account/PostManager.h", "src/account/PostManager.h": ""},
        "src/standin/game/PostRules.cpp:1: standin/ may not include account/"),
    "an upward include": (
        {"src/net/Endpoint.cpp": "lobby/PageMain.h", "src/lobby/PageMain.h": ""},
        "src/net/Endpoint.cpp:1: net/ may not include lobby/"),
    "a screen opening another's page, by way of the page's own base, and placing its widget": (
        {"src/lobby/ContentRace.cpp": '#include "modes/PageRank.h"\n#include "lobby/garage/CarEntry.h"\n',
         "src/modes/PageRank.h": "#pragma once\nclass PageRank final : public PageBase<PageRank> {};\n",
         "src/ui/PageBase.h": "template <class T>\nclass PageBase\n    : public Component, public Page {};\n",
         "src/social/ClanMatchBoard.cpp": "lobby/garage/CarEntry.h", "src/lobby/garage/CarEntry.h": ""},
        None),
    "a screen reaching into another's tab": (
        {"src/modes/AutoRepeater.cpp": "lobby/ContentRace.h",
         "src/lobby/ContentRace.h": "#pragma once\nclass ContentRace : public ContentBase {};\n"},
        "src/modes/AutoRepeater.cpp:1: modes/ may take of lobby/ only a page"),
    "a screen reaching into another's tab through the system's include path": (
        {"src/story/UITalkAction.cpp": "#include <lobby/garage/ContentCar.h>\n",
         "src/lobby/garage/ContentCar.h": "#pragma once\nclass ContentCar : public ContentBase {};\n"},
        "src/story/UITalkAction.cpp:1: story/ may take of lobby/ only a page"),
    "a header named as a page that holds none": (
        {"src/social/ClanInfo.cpp": "service/PageNotes.h", "src/service/PageNotes.h": "#pragma once\nstruct PageNotes {};\n"},
        "src/social/ClanInfo.cpp:1: social/ may take of service/ only a page"),
    "a header that opens a namespace to its includers": (
        {"src/wire/Records.h": "#pragma once\n\nusing namespace Tolvenmark;\n"},
        "src/wire/Records.h:3: a header names what it uses by its namespace"),
    "a header that opens one inside its own": (
        {"src/standin/Refusal.h": "namespace StandIn {\n\n    using  namespace Tolvenmark;\n}\n"},
        "src/standin/Refusal.h:3: a header names"),
    "a header that opens one in a body of one line": (
        {"src/wire/Clock.h": "#pragma once\n\ninline auto Second() { using namespace std::chrono; return seconds(1); }\n"},
        "src/wire/Clock.h:3: a header names"),
    "a source that opens one, and a header that names single members": (
        {"src/standin/Refusal.h": "namespace StandIn {\nusing Tolvenmark::EEventID;\nusing enum Tolvenmark::VError;\n"
                                  "}\n",
         "src/standin/Refusal.cpp": '#include "standin/Refusal.h"\n\nusing namespace Tolvenmark;\n',
         "src/wire/Note.h": "// A reader who would write using namespace here names the type instead.\n"},
        None),
}


def check(script, files):
    with tempfile.TemporaryDirectory() as root:
        for name, include in files.items():
            path = Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            text = include if include.endswith("\n") else f'#include "{include}"\n' if include else "#pragma once\n"
            path.write_text(text)
        return subprocess.run([script, root], capture_output=True, text=True)


faults = []
for tree, (files, refusal) in TREES.items():
    run = check(sys.argv[1], files)
    if refusal is None and run.returncode != 0:
        faults.append(f"{tree}: refused with {run.stderr.strip()!r}")
    elif refusal is not None and (run.returncode == 0 or refusal not in run.stderr):
        faults.append(f"{tree}: wanted a refusal with {refusal!r}, got {run.returncode} and {run.stderr.strip()!r}")
sys.exit("\n".join(faults) if faults else 0)
