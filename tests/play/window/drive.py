#!/usr/bin/env python3
"""Drives the game's real window with xdotool: drive.py BUILD_DIR FRAMEBUFFER_DIR, under Xvfb.

The game plays watch.play, which only waits for what the mouse and the keys below bring about.
"""
import pathlib
import struct
import subprocess
import sys
import tempfile

SCREEN_WIDTH, SCREEN_HEIGHT = 720, 1280
WINDOW_WIDTH, WINDOW_HEIGHT = 900, 640  # wider than the screen's shape, so that there are bars at the sides
SCALE = WINDOW_HEIGHT / SCREEN_HEIGHT
BAR_WIDTH = (WINDOW_WIDTH - SCREEN_WIDTH * SCALE) / 2


def xdotool(*words):
    return subprocess.run(["xdotool", *map(str, words)], check=True, capture_output=True, text=True, timeout=60).stdout


def in_window(x, y):
    return round(BAR_WIDTH + x * SCALE), round(WINDOW_HEIGHT - y * SCALE)


def shown_colour(framebuffer, x, y):
    """Reads a pixel of the X server's own picture, which it keeps in XWD format."""
    data = framebuffer.read_bytes()
    header = struct.unpack_from(">25I", data)
    header_size, bytes_per_row, colour_count = header[0], header[12], header[19]
    blue, green, red = struct.unpack_from("3B", data, header_size + colour_count * 12 + y * bytes_per_row + x * 4)
    return red, green, blue


class Game:
    def __init__(self, build, profile):
        script = pathlib.Path(__file__).with_name("watch.play")
        command = [build / "bin/cinder-vault", "--scene", "Gallery", "--script", script, "--profile", profile,
                   "--shots", build / "shots/window"]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.controls = {}

    def run_until(self, text):
        """Follows the output, noting where its dumps say the controls are."""
        for line in self.process.stdout:
            print(line, end="")
            if "[tap " in line:
                self.controls[line.split()[0]] = in_window(*map(float, line.split("[tap ")[1].rstrip("]\n").split()))
            if text in line:
                return
        sys.exit(f"The game ended before: {text}")

    def click(self, control):
        xdotool("mousemove", *self.controls[control], "click", 1)


def drive(game, framebuffer):
    game.run_until("> wait-for Widgets/Board")
    window = xdotool("search", "--sync", "--name", "Cinder Vault").split()[0]
    xdotool("windowsize", "--sync", window, WINDOW_WIDTH, WINDOW_HEIGHT)
    xdotool("windowmove", window, 0, 0)
    xdotool("windowfocus", "--sync", window)
    game.click("ShowWidgets")

    game.run_until("> wait-for Name/=Speedy!")
    assert shown_colour(framebuffer, 100, 20) == (0, 0, 0), "the bars are not black"
    assert shown_colour(framebuffer, *game.controls["Name"]) == (255, 255, 255), "the white field does not show"
    xdotool("type", "Speedyy")
    xdotool("key", "BackSpace", "exclam")

    game.run_until("> wait-for Settings/Changed")
    xdotool("mousemove", *game.controls["Volume"], "mousedown", 1, "mousemove_relative", 40, 0, "mouseup", 1)

    # The pedal is the bottom quarter of the screen; the mouse holds it down in the middle, so the car runs straight.
    game.run_until("> wait-race overtake")
    xdotool("mousemove", *in_window(SCREEN_WIDTH / 2, SCREEN_HEIGHT * 0.1), "mousedown", 1)
    game.run_until("> wait-gone Handle/Push")
    xdotool("mouseup", 1)
    game.run_until("> wait-for Handle/Push")
    xdotool("keydown", "Up")
    game.run_until("> shot keys-race")
    xdotool("keyup", "Up")
    print(game.process.communicate(timeout=120)[0])
    return game.process.returncode


def main(build, framebuffer_folder):
    with tempfile.TemporaryDirectory() as profile:
        game = Game(pathlib.Path(build), profile)
        try:
            return drive(game, pathlib.Path(framebuffer_folder) / "Xvfb_screen0")
        finally:
            game.process.kill()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
