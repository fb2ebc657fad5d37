#!/usr/bin/env python3
"""usage: controls_agree.py GAME README   Fails where the game's --help and the README name other keys for a control."""
import re
import subprocess
import sys
from pathlib import Path

# The keys that the keyboard's finger answers to, as both texts name them.
KEYS = re.compile(r"\b(Up|Down|Left|Right|W|A|S|D|Space|Escape|Shift)\b")


def help_controls(game):
    text = subprocess.run([game, "--help"], capture_output=True, text=True, check=True).stdout
    lines = text.split("Driving, with the mouse or the keys:\n", 1)[1].split("\n\n", 1)[0].splitlines()
    # Each line is the control, two spaces or more, then how it is done.
    return dict(re.split(r"\s{2,}", line.strip(), maxsplit=1) for line in lines)


def readme_controls(readme):
    section = readme.read_text().split("## Controls", 1)[1].split("\n## ", 1)[0]
    rows = [[cell.strip() for cell in line.strip().strip("|").split("|")] for line in section.splitlines()
            if line.startswith("| ") and not line.startswith("| |")]
    return {control: keyboard for control, _mouse, keyboard in rows if keyboard}


def keys(text):
    return sorted(set(KEYS.findall(text)))


def differences(shown, listed):
    if set(shown) != set(listed):
        yield f"--help lists {sorted(shown)}, the README {sorted(listed)}"
    for control in set(shown) & set(listed):
        if keys(shown[control]) != keys(listed[control]):
            yield f"{control}: --help says {shown[control]!r}, the README {listed[control]!r}"


found = list(differences(help_controls(sys.argv[1]), readme_controls(Path(sys.argv[2]))))
sys.exit("\n".join(found) if found else 0)
