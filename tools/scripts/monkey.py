#!/usr/bin/env python3
"""Lets the driver's monkey play, seed after seed, then walks home from wherever it left the game.

Each seed runs in a fresh data folder, as a new player or as an advanced one from a fixture. A run fails on a
counted fault, on any report of the sanitizers or a crash, and on a screen without a way out: after the monkey the
game must reach a menu (the main menu or the goose menu) by the ways back that its screens offer, playing a level on
where it offers nothing else, as a player would.

monkey.py BUILD SOURCE --seeds 1,2,3 --seconds 60 [--player new|advanced]
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

# The ways back a screen offers, the surest first; a level's pause leads to giving up.
WAYS_BACK = [
    "closeBtn", "CloseBtn", "back", "backBtn", "viewBackBtn", "shopBackBtn", "homeBtn", "HomeBtnItem", "QuitBtn",
    "quit", "SurrenderBtn", "pauseBtn", "ConfirmBtn", "okBtn", "OkBtn", "ContinueBtn", "BtnContinue", "btnContinue",
]
MENUS = ("MainPanel", "DaEMainPanel")
MENU_BARS = ("BottomPanel", "TopPanel")
# A stretch of monkey between two looks at the state.
STRETCH = 60
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehavior")


class Drive:
    def __init__(self, program, arguments, log):
        self.process = subprocess.Popen([program] + arguments, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=log, text=True, bufsize=1)

    def run(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise RuntimeError(f"the game ended during '{line}'")
        return json.loads(answer)

    def close(self):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        return self.process.wait(timeout=120)


def at_menu(state):
    """A menu shows with nothing over it but its own bars."""
    panels = state["panels"]
    names = [b["name"] for b in state["buttons"]]
    # The castle screen is a menu of its own canvas: its play button, with no dialog of the canvas open.
    if state["scene"] == "EntryScene" and not panels and "startBtn" in names and "closeBtn" not in names:
        return True
    menu = next((i for i, p in enumerate(panels) if p in MENUS), None)
    return menu is not None and not state["scene"].startswith("CastleIn") and \
        all(p in MENU_BARS for p in panels[:menu])


def walk_home(drive, trail):
    """Takes the ways back until a menu shows; returns whether one did."""
    for _ in range(60):
        state = drive.run("state")
        if state["faults"]:
            return False
        if at_menu(state):
            return True
        buttons = state["buttons"]
        # Sheets of the platform lie over every window and are not windows themselves.
        top = next((p for p in state["panels"] if any(b["panel"] == p for b in buttons)), None)
        if buttons and not any(b["panel"] in state["panels"] for b in buttons):
            top = buttons[0]["panel"]
        names = [b["name"] for b in buttons if b["panel"] == top]
        # Whatever a touch reaches now may be a way back: a dialog over the level hides the level's own buttons.
        way = next((name for name in WAYS_BACK if any(b["name"] == name for b in buttons)), None)
        if way:
            trail.append(f"{way} {state['panels'][:4]}")
            drive.run(f"tap {way}")
            drive.run("wait 1")
        elif state["level"] and state["level"].get("picking") and state["level"].get("outcome") == 0:
            answer = drive.run("solve")
            trail.append("solve" + ("" if answer["ok"] else f" ({answer['error']}, {state['panels'][:3]})"))
            drive.run("wait 2")
        elif names:
            trail.append(f"{top}:{names[0]}")
            drive.run(f"tap {names[0]}")
            drive.run("wait 1")
        else:
            trail.append(f"wait on {state['scene']} {state['panels'][:3]}")
            drive.run("wait 1")
    return False


def quits(log_path):
    """How many times the driver has said that the game quit of itself."""
    with open(log_path) as log:
        return log.read().count("tandu-drive: the game quits")


def play(build, source, seed, seconds, player, shots):
    log_path = tempfile.mktemp(suffix=".log")
    with tempfile.TemporaryDirectory() as data, open(log_path, "w") as log:
        if player == "new":
            program, arguments = f"{build}/tandu-drive", []
        else:
            program = f"{build}/tandu-fixture"
            arguments = ["--scenes", f"{source}/tests/fixtures/scenes", "--scene", "CastleRank"]
        drive = Drive(program, arguments + ["--data", data, "--seed", str(seed)], log)
        problem = None
        trail = []
        restarts = 0
        try:
            left = seconds
            while left > 0 and not problem:
                stretch = min(STRETCH, left)
                try:
                    drive.run(f"monkey {stretch}")
                    state = drive.run("state")
                except RuntimeError:
                    # A game may quit of itself, as after the player deletes the account: when it closed cleanly
                    # the player starts it again on the same data folder, and play goes on.
                    if drive.close() != 0 or quits(log_path) != restarts + 1:
                        raise
                    restarts += 1
                    drive = Drive(f"{build}/tandu-drive", ["--data", data, "--seed", str(seed)], log)
                    state = drive.run("state")
                left -= stretch
                if state["faults"]:
                    problem = f"{state['faults']} faults after {seconds - left} s on {state['panels'][:3]}"
            if not problem and not walk_home(drive, trail):
                problem = "no way back to a menu: " + " > ".join(trail[-20:])
                if shots:
                    drive.run(f"shot {shots}/monkey-{player}-{seed}.png")
                    problem += f"\nstate: {json.dumps(drive.run('state'))[:3000]}"
            code = drive.close()
            if not problem and code:
                problem = f"the game exited with {code}"
        except (RuntimeError, json.JSONDecodeError, subprocess.TimeoutExpired) as error:
            drive.process.kill()
            problem = str(error)
    with open(log_path) as log:
        text = log.read()
    os.unlink(log_path)
    reports = [line for line in text.splitlines() if any(mark in line for mark in SANITIZER_MARKS)]
    if reports and not problem:
        problem = "the sanitizers report: " + reports[0]
    if problem:
        tail = "\n".join(text.splitlines()[-40:])
        print(f"seed {seed} ({player} player): {problem}\n{tail}", file=sys.stderr)
    else:
        again = f", started again {restarts} times after it quit itself" if restarts else ""
        print(f"seed {seed} ({player} player): {seconds} s played{again}, home by {len(trail)} steps")
    return problem is None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("source")
    parser.add_argument("--seeds", default="1")
    parser.add_argument("--seconds", type=int, default=60)
    parser.add_argument("--player", choices=["new", "advanced"], default="new")
    parser.add_argument("--shots", help="a folder for a picture of each screen without a way out")
    options = parser.parse_args()
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    seeds = [int(seed) for seed in options.seeds.split(",")]
    passed = sum(play(options.build, options.source, seed, options.seconds, options.player, options.shots) for seed in seeds)
    print(f"{passed} passed, {len(seeds) - passed} failed")
    return 0 if passed == len(seeds) else 1


if __name__ == "__main__":
    sys.exit(main())
