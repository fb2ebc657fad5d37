#!/usr/bin/env python3
"""Minimises, resizes and takes the focus from the game's real window, in the lobby and in a race:
states.py BUILD_DIR FRAMEBUFFER_DIR, under Xvfb.

Xvfb has no window manager, so the driver does what one would: it marks the window hidden or unmaps it, gives it new
sizes, and gives the focus to a window of another program. The game plays states.play, whose waits end only by what the
driver does; after each new size the driver waits until the X server's picture shows the game letterboxed in it.
"""
import math
import pathlib
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from drive import xdotool

SCREEN_WIDTH, SCREEN_HEIGHT = 360, 640  # the game draws small, so that a race in software is quick
PEDAL = (SCREEN_WIDTH / 2, SCREEN_HEIGHT * 0.1)
PICTURE_PATIENCE_SECONDS = 120


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def letterbox(width, height):
    """The game's own letterbox, in the X server's way round: left, top, width, height."""
    scale = f32(min(f32(width / SCREEN_WIDTH), f32(height / SCREEN_HEIGHT)))
    picture_width = max(1, math.floor(f32(SCREEN_WIDTH * scale) + 0.5))
    picture_height = max(1, math.floor(f32(SCREEN_HEIGHT * scale) + 0.5))
    left, bottom = math.floor((width - picture_width) / 2), math.floor((height - picture_height) / 2)
    return left, height - bottom - picture_height, picture_width, picture_height


class Framebuffer:
    """The X server's own picture, which it keeps in XWD format."""

    def __init__(self, path):
        data = path.read_bytes()
        header = struct.unpack_from(">25I", data)
        self.row_bytes = header[12]
        self.pixels = memoryview(data)[header[0] + header[19] * 12:]

    def row(self, y, left, right):
        """Red, green and blue of the pixels from left to right, each a run of bytes."""
        run = self.pixels[y * self.row_bytes + left * 4:y * self.row_bytes + right * 4]
        return run[2::4], run[1::4], run[0::4]

    def is_black(self, y, left, right):
        return right <= left or not any(max(channel) for channel in self.row(y, left, right))

    def save_png(self, path, width, height):
        rows = b"".join(b"\0" + bytes(b for pixel in zip(*self.row(y, 0, width)) for b in pixel) for y in range(height))
        chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">2I5B", width, height, 8, 2, 0, 0, 0)) +
                         chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def misfit(framebuffer, width, height):
    """What is wrong with the window's picture, or None when the game fills its letterbox and nothing else."""
    left, top, picture_width, picture_height = letterbox(width, height)
    right, bottom = left + picture_width, top + picture_height
    for y in range(height):
        inside = top <= y < bottom
        if not framebuffer.is_black(y, 0, left if inside else width) or (
                inside and not framebuffer.is_black(y, right, width)):
            return f"row {y} shows something outside the picture {left},{top} {picture_width}x{picture_height}"
    edges = {"top row": [(top, left, right)], "bottom row": [(bottom - 1, left, right)],
             "left column": [(y, left, left + 1) for y in range(top, bottom)],
             "right column": [(y, right - 1, right) for y in range(top, bottom)]}
    for edge, runs in edges.items():
        if all(framebuffer.is_black(*run) for run in runs):
            return f"the picture's {edge} is black, short of {left},{top} {picture_width}x{picture_height}"
    return None


class Game:
    def __init__(self, build, profile):
        script = pathlib.Path(__file__).with_name("states.play")
        self.shots = build / "shots/window_states"
        self.shots.mkdir(parents=True, exist_ok=True)
        command = [build / "bin/cinder-vault", "--script", script, "--profile", profile, "--shots", self.shots,
                   "--screen", f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}"]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.controls = {}
        self.said = []
        self.window = None
        self.size = None

    def run_until(self, text):
        """Follows the output, noting the path of each control that a dump lists, and where it is on the screen."""
        path = []
        for line in self.process.stdout:
            print(line, end="", flush=True)
            self.said.append(line)
            if line.strip() and not line.startswith(">"):
                depth = (len(line) - len(line.lstrip(" "))) // 2
                path[depth:] = [line.split()[0]]
                if "[tap " in line:
                    self.controls["/".join(path)] = tuple(map(float, line.split("[tap ")[1].rstrip("]\n").split()))
            if text in line:
                return
        sys.exit(f"The game ended before: {text}")

    def expect_said(self, text):
        assert any(text in line for line in self.said), f"the game never said: {text}"

    def in_window(self, x, y):
        left, top, width, height = letterbox(*self.size)
        return round(left + x * width / SCREEN_WIDTH), round(top + height - y * height / SCREEN_HEIGHT)

    def place_of(self, wanted):
        """As a script's path: each name may lie any depth below the one before it."""
        def matches(path):
            names = iter(path.split("/"))
            return path.split("/")[-1] == wanted.split("/")[-1] and all(name in names for name in wanted.split("/"))

        found = [place for path, place in self.controls.items() if matches(path)]
        assert found, f"no dump listed {wanted}"
        return self.in_window(*found[-1])

    def click(self, wanted):
        xdotool("mousemove", *self.place_of(wanted), "click", 1)

    def resize(self, width, height):
        xdotool("windowsize", "--sync", self.window, width, height)
        self.size = (width, height)


def await_fit(game, framebuffer_path, name):
    """Until the X server shows the game's picture letterboxed in the window's new size."""
    deadline = time.monotonic() + PICTURE_PATIENCE_SECONDS
    while True:
        framebuffer = Framebuffer(framebuffer_path)
        fault = misfit(framebuffer, *game.size)
        if not fault:
            break
        if time.monotonic() > deadline:
            framebuffer.save_png(game.shots / f"window-{name}.png", *game.size)
            sys.exit(f"In a window of {game.size}: {fault}")
        time.sleep(0.1)
    framebuffer.save_png(game.shots / f"window-{name}.png", *game.size)


def in_the_lobby(game, framebuffer, other):
    game.run_until("> wait-app paused")
    xdotool("windowsize", "--sync", game.window, 400, 700)
    game.size = (400, 700)
    xdotool("windowmove", game.window, 0, 0)
    xdotool("windowfocus", "--sync", game.window)
    hide(game)
    game.run_until("> wait-app resumed")
    game.expect_said("go to Background")
    show(game)
    game.run_until("> wait-app unfocused")
    game.expect_said("go to Foreground")
    xdotool("windowfocus", "--sync", other)
    game.run_until("> wait-app focused")
    xdotool("windowfocus", "--sync", game.window)

    game.run_until("> wait-for PageMsgBox/BtnNo")
    game.resize(900, 640)
    await_fit(game, framebuffer, "lobby-wide")
    for width, height in [(1, 1), (173, 2)]:
        game.resize(width, height)
    xdotool("key", "Escape")
    game.run_until("> wait-gone PageMsgBox")
    game.resize(517, 333)
    await_fit(game, framebuffer, "lobby-odd")
    game.click("PageMsgBox/BtnNo")
    game.run_until("> wait-for ContentRace")
    game.resize(380, 760)
    await_fit(game, framebuffer, "lobby-tall")
    game.click("MainMenu/Button3/Button")


def hide(game):
    subprocess.run(["xprop", "-id", game.window, "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE",
                    "_NET_WM_STATE_HIDDEN"], check=True, timeout=60)


def show(game):
    subprocess.run(["xprop", "-id", game.window, "-remove", "_NET_WM_STATE"], check=True, timeout=60)


def in_a_race(game, framebuffer, other):
    game.run_until("Menu button:")  # the race has begun to set itself up behind the loading screen
    hide(game)
    game.run_until("> wait-app resumed")
    show(game)
    game.run_until("> wait-gone PageMsgBox")
    game.click("PageMsgBox/BtnNo")

    game.run_until("> wait-for Handle/Push")
    game.resize(1000, 300)
    await_fit(game, framebuffer, "race-wide")
    xdotool("mousemove", *game.in_window(*PEDAL), "mousedown", 1)
    game.run_until("> wait-gone Handle/Push")
    xdotool("windowfocus", "--sync", other)
    game.run_until("> wait-app unfocused")
    xdotool("mousemove_relative", 30, 0)
    xdotool("windowfocus", "--sync", game.window)
    game.run_until("> wait 1")
    xdotool("mousemove_relative", 30, 0)

    game.run_until("> wait-for Handle/Push")
    xdotool("mouseup", 1)
    game.resize(150, 700)
    await_fit(game, framebuffer, "race-narrow")
    xdotool("keydown", "Up")
    game.run_until("> wait-gone Handle/Push")
    xdotool("windowfocus", "--sync", other)
    game.run_until("> wait-app focused")
    xdotool("keyup", "Up")
    xdotool("windowfocus", "--sync", game.window)

    game.run_until("> wait-app paused")
    xdotool("windowunmap", "--sync", game.window)
    game.run_until("> wait-app resumed")
    xdotool("windowmap", "--sync", game.window)
    xdotool("windowfocus", "--sync", game.window)
    game.run_until("> wait-gone PageMsgBox")
    for width, height in [(2, 2), (1, 90)]:
        game.resize(width, height)
    game.resize(701, 499)
    await_fit(game, framebuffer, "race-menu")
    game.click("PageMsgBox/BtnNo")

    game.run_until("> wait-for Handle/Push")
    xdotool("mousemove", *game.in_window(*PEDAL), "mousedown", 1)
    game.run_until("> shot race-again")
    xdotool("mouseup", 1)
    game.run_until("> wait-for PageMsgBox/BtnYes")
    xdotool("key", "Escape")
    game.run_until("> wait-for PageMain")
    game.click("PageMsgBox/BtnYes")
    game.run_until("> wait-for ContentOffice")
    await_fit(game, framebuffer, "lobby-again")
    game.click("MainMenu/Button1/Button")


def main(build, framebuffer_folder):
    framebuffer = pathlib.Path(framebuffer_folder) / "Xvfb_screen0"
    with tempfile.TemporaryDirectory() as profile:
        game = Game(pathlib.Path(build), profile)
        # A window of another program, to take the focus, as a click on it would.
        other = subprocess.Popen(["xev", "-geometry", "40x40+980+720", "-name", "Other"], stdout=subprocess.DEVNULL)
        try:
            game.window = xdotool("search", "--sync", "--name", "Cinder Vault").split()[0]
            other_window = xdotool("search", "--sync", "--name", "Other").split()[0]
            in_the_lobby(game, framebuffer, other_window)
            in_a_race(game, framebuffer, other_window)
            print(game.process.communicate(timeout=120)[0])
            return game.process.returncode
        finally:
            game.process.kill()
            other.kill()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
