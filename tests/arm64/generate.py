#!/usr/bin/env python3
"""Writes the stored scripts of this folder: NAME.txt, a few hundred lines each of random but
fixed user actions, frames and dumps, with a figures file of every frame (its marks columns
follow the markings' arithmetic from frame to frame). The trails scripts change the trail
strength among the actions, so that the routes' costs go through the extended arithmetic's
division. The same seeds give the same scripts.
Their outputs are then recorded with the runner built for x86-64:
    tests/arm64/record.sh build/astar-graph-run
"""
import random
import sys
from pathlib import Path

SCRIPTS = 20
LINES = 300
SLIDERS = {
    "SB_MouseRad": (0, 200),
    "ScrollBar_DistRot": (5, 200),
    "SB_RepelDistRot": (1, 50),
    "Sb_Mark": (1, 10),
    "Sb_Decrease": (1, 10),
}
BUTTONS = ("left", "right", "middle")


def point(rng):
    # Mostly on the plate, now and then beside it.
    if rng.random() < 0.05:
        return rng.randint(-300, 1100), rng.randint(-300, 800)
    return rng.randint(0, 769), rng.randint(0, 450)


def action(rng, index):
    kind = rng.choices(
        ("idle", "move", "release", "attract", "slider", "pause", "delete", "step", "create",
         "seed"),
        weights=(30, 14, 10, 4, 12, 3, 2, 5, 2, 1))[0]
    if kind == "idle":
        return f"idle {rng.randint(1, 6)}"
    if kind == "move":
        return "move %d %d" % point(rng)
    if kind == "release":
        return "release %s %d %d" % (rng.choice(BUTTONS), *point(rng))
    if kind == "attract":
        return f"attract-repel {rng.choice(BUTTONS)}"
    if kind == "slider":
        name = rng.choice(list(SLIDERS))
        low, high = SLIDERS[name]
        return f"slider {name} {rng.randint(low, high)}"
    if kind == "pause":
        return "pause"
    if kind == "delete":
        return "delete"
    if kind == "step":
        return f"step {rng.randint(1, 3)}"
    if kind == "create":
        return f"create {rng.randint(1, 20)}"
    return f"seed {rng.randint(0, 2**32 - 1)}"


def script(number):
    rng = random.Random(1000 + number)
    lines = [f"# Stored script {number}: random actions, fixed by its seed.",
             f"seed {rng.randint(0, 2**32 - 1)}",
             f"create {rng.randint(20, 100)}",
             "csv figures.csv"]
    dumps = {rng.randrange(LINES // 3, 2 * LINES // 3)}
    for index in range(LINES):
        lines.append(action(rng, index))
        if index in dumps:
            lines.append("dump")
    if number % 5 == 0:
        lines.append("png picture.png")
    lines.append("dump")
    return "\n".join(lines) + "\n"


TRAILS_SCRIPTS = 2


def trails_script(number):
    rng = random.Random(5000 + number)
    lines = [f"# Stored script trails {number}: random actions and trail strengths, fixed by its seed.",
             f"seed {rng.randint(0, 2**32 - 1)}",
             f"create {rng.randint(40, 120)}",
             f"trails {rng.randint(1, 1000)}",
             "csv figures.csv"]
    for index in range(LINES):
        if rng.random() < 0.08:
            lines.append(f"trails {rng.choice((0, rng.randint(1, 1000), 1000))}")
        else:
            lines.append(action(rng, index))
        if index == LINES // 2:
            lines.append("dump")
    lines.append("dump")
    return "\n".join(lines) + "\n"


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    for number in range(1, SCRIPTS + 1):
        (folder / f"random{number:02d}.txt").write_text(script(number))
    for number in range(1, TRAILS_SCRIPTS + 1):
        (folder / f"trails{number:02d}.txt").write_text(trails_script(number))


main()
