#!/usr/bin/env python3
"""Takes the pictures of the course kit's pieces for docs/courses.md (docs/pieces/*.png).

Each piece is laid by the course turtle on its own, with a short stretch of track before and
after it, in a one-object scene with a camera looking at it from above and to the side. The
game renders the scene in a window (under Xvfb: run with DISPLAY set) and saves the frame;
the picture is then scaled down and optimised.

The scenes live in a scratch copy of assets/ (the checked-in assets are not touched).

Usage: DISPLAY=:N python3 scripts/shoot_pieces.py [--game PATH] [--only NAME ...]
Needs ImageMagick (convert) and optipng; the game binary defaults to build/release."""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_courses as courses  # noqa: E402  (the turtle and the pieces of every module)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "docs", "pieces")
SIZE = 270          # pixels of a picture, square
RENDER = 540        # the window it is rendered in, scaled down for smooth edges
SHOT_AT = 1.5       # seconds of game time: fans turning, particles flowing
THEME = courses.Theme("Day", "#7fa7d0", "#a0c8e8", "#ffffff", 0.002)
WIDTH = 5.0


PIECES, _ = courses.merge_pieces(courses.piece_modules())


def lay(c, name, **params):
    """One turtle step by its piece name, as a course source names it."""
    PIECES[name](c, **params)


# Picture file name, the steps that show the piece (laid after a short lead-in), the side the
# camera looks from (1: the piece's right) and a zoom (above 1: closer).
SHOTS = [
    ("straight", [("straight", {"length": 10})], 1, 1.0),
    ("straight_rails", [("straight", {"length": 10, "rails": True})], 1, 1.0),
    ("booster", [("booster", {"length": 6})], 1, 1.0),
    ("beam", [("beam", {"length": 10, "width": 2.6})], 1, 1.0),
    ("slope", [("slope", {"run": 10, "rise": 2.5})], 1, 1.0),
    ("turn", [("turn", {"angle": 90, "radius": 9})], -1, 0.9),
    ("gap", [("straight", {"length": 2}), ("gap", {"length": 3.5, "drop": 1.0}),
             ("straight", {"length": 5})], 1, 1.0),
    ("halfpipe", [("halfpipe", {"length": 12})], 1, 1.0),
    ("tube", [("tube", {"length": 12})], 1, 1.0),
    ("checkpoint", [("straight", {"length": 3}), ("checkpoint", {}),
                    ("straight", {"length": 3})], 1, 1.0),
    ("finish", [("straight", {"length": 3}), ("finish", {})], -1, 1.0),
    ("jump_pad", [("jump_pad", {"gap": 3.0, "landing": 4})], 1, 1.0),
    ("side_fan", [("side_fan", {"length": 10, "side": 1})], -1, 0.9),
    ("lift_fan", [("lift_fan", {"gap": 7.0, "landing": 3})], 1, 1.0),
    ("ferry", [("ferry", {"gap": 14.0, "landing": 2})], 1, 1.0),
    ("gate_normal", [("gate", {"form": "normal", "run_in": 2, "run_out": 2})], 1, 0.8),
    ("gate_metal", [("gate", {"form": "metal", "run_in": 2, "run_out": 2})], 1, 0.8),
    ("gate_paper", [("gate", {"form": "paper", "run_in": 2, "run_out": 2})], 1, 0.8),
    ("crates", [("crates", {"length": 14})], 1, 1.0),
    ("crates_wall", [("crates", {"length": 6, "wall": True})], 1, 1.1),
    ("spikes", [("spikes", {"length": 8, "side": 1})], -1, 1.1),
    ("spinning_bar", [("spinning_bar", {"length": 8, "side": -1})], -1, 1.3),
    ("crusher", [("crusher", {"length": 8, "side": 1})], -1, 0.9),
    ("power_up", [("power_up", {"length": 6})], 1, 1.1),
    # Taken 1.5 s in: the default cycle is open then, a 1.3 s open phase has closed.
    ("timed_gate", [("timed_gate", {"run_in": 2, "run_out": 3})], 1, 1.0),
    ("timed_gate_closed", [("timed_gate", {"open_time": 1.3, "closed_time": 5,
                                           "run_in": 2, "run_out": 3})], 1, 1.0),
    ("lift_gate", [("lift_gate", {"length": 12, "at": 11})], 1, 0.95),
]
FOV = 50.0          # the camera's vertical field of view, degrees
ELEVATION = 32.0    # degrees the camera looks down at the piece


def look_at(eye, target):
    """The rotation (pitch, yaw, roll in degrees) of a camera at `eye` looking at `target`."""
    d = [t - e for t, e in zip(target, eye)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 3), round(yaw, 3), 0]


def scene_for(steps, side, zoom):
    c = courses.Course(1, THEME, WIDTH)
    lead = len(c.pieces)  # the start pad and its rails: not part of the picture
    c.straight(2)
    first = len(c.points)
    start = c.p
    for name, params in steps:
        lay(c, name, **params)
    end = c.p
    objects = c.pieces[lead:] + getattr(c, "elements", []) + c.checkpoints
    if getattr(c, "finish_obj", None):
        objects.append(c.finish_obj)
    pts = [start] + c.points[first:]
    mid = [(min(p[i] for p in pts) + max(p[i] for p in pts)) / 2 for i in range(3)]
    reach = max(math.dist(mid, p) for p in pts) + WIDTH / 2
    # Far enough that the piece fills most of the frame, looking down from behind one side.
    distance = reach / math.tan(math.radians(FOV / 2)) / zoom
    heading = math.atan2(end[0] - start[0], end[2] - start[2])
    look = (math.sin(heading) * 0.55 - math.cos(heading) * side * 0.83,
            math.cos(heading) * 0.55 + math.sin(heading) * side * 0.83)
    flat = math.cos(math.radians(ELEVATION)) * distance
    target = [mid[0], mid[1] + 0.8, mid[2]]
    eye = [target[0] - look[0] * flat, target[1] + math.sin(math.radians(ELEVATION)) * distance,
           target[2] - look[1] * flat]
    return {"comment": "A kit piece on its own, for its picture (scripts/shoot_pieces.py).",
            "objects": [
                {"name": "Sun", "rotation": [50, 30, 0],
                 "components": [{"type": "Light", "intensity": 1.0}]},
                {"name": "Environment", "components": [
                    {"type": "RenderSettings", "skybox": THEME.skybox, "fog": True,
                     "fogDensity": THEME.fog_density}]},
                {"name": "Camera", "position": [round(v, 3) for v in eye],
                 "rotation": look_at(eye, target),
                 "components": [{"type": "Camera", "fieldOfView": FOV, "nearClipPlane": 0.1,
                                 "farClipPlane": 300, "clearFlags": "Skybox"}]},
                {"name": "Piece", "children": objects}]}


def image_magick():
    """A convert that is ImageMagick's (some machines have a stand-in of that name)."""
    for d in os.environ.get("PATH", "").split(os.pathsep):
        exe = os.path.join(d, "convert")
        if os.access(exe, os.X_OK):
            out = subprocess.run([exe, "-version"], capture_output=True, text=True)
            if "ImageMagick" in out.stdout:
                return exe
    raise SystemExit("shoot_pieces: ImageMagick's convert is needed (apt-get install imagemagick)")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "src", "app",
                                                   "zelvo-ball"))
    ap.add_argument("--only", nargs="*", help="picture names to take (default: all)")
    args = ap.parse_args()
    if not os.environ.get("DISPLAY"):
        raise SystemExit("shoot_pieces: no DISPLAY (start Xvfb and set DISPLAY)")
    if not os.access(args.game, os.X_OK):
        raise SystemExit(f"shoot_pieces: no game binary at {args.game} (build it first)")
    if not shutil.which("optipng"):
        raise SystemExit("shoot_pieces: optipng is needed (apt-get install optipng)")
    convert = image_magick()
    shown = {step for _, steps, *_ in SHOTS for step, _ in steps}
    missing = sorted(set(PIECES) - shown)
    if missing:
        print(f"shoot_pieces: no picture yet for {', '.join(missing)}: add it to SHOTS",
              file=sys.stderr)
    os.makedirs(OUT, exist_ok=True)
    shots = [s for s in SHOTS if not args.only or s[0] in args.only]
    unknown = set(args.only or []) - {s[0] for s in SHOTS}
    if unknown:
        raise SystemExit(f"shoot_pieces: no such picture: {', '.join(sorted(unknown))}")
    with tempfile.TemporaryDirectory(prefix="zelvo-pieces-") as tmp:
        assets = os.path.join(tmp, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets)
        scenes = []
        for name, steps, side, zoom in shots:
            with open(os.path.join(assets, "scenes", f"piece_{name}.json"), "w") as f:
                json.dump(scene_for(steps, side, zoom), f, indent=1)
            scenes.append({"name": f"piece_{name}", "path": f"scenes/piece_{name}.json"})
        with open(os.path.join(assets, "build.json"), "w") as f:
            json.dump({"scenes": scenes}, f, indent=1)
        for name, *_ in shots:
            raw = os.path.join(tmp, f"{name}.png")
            run = subprocess.run(
                [args.game, "--assets", assets, "--scene", f"piece_{name}", "--prefs", ":memory:",
                 "--window", f"{RENDER}x{RENDER}", "--screenshot", raw, "--at", str(SHOT_AT),
                 "--seconds", str(SHOT_AT + 0.5)], capture_output=True, text=True)
            if run.returncode != 0 or not os.path.exists(raw):
                raise SystemExit(f"shoot_pieces: {name}: the game failed "
                                 f"(exit {run.returncode}):\n{run.stderr[-2000:]}")
            out = os.path.join(OUT, f"{name}.png")
            subprocess.run([convert, raw, "-resize", f"{SIZE}x{SIZE}", "-strip", out], check=True)
            subprocess.run(["optipng", "-quiet", "-o5", out], check=True)
            print(f"{os.path.relpath(out, ROOT)}: {os.path.getsize(out) // 1024} KiB")


if __name__ == "__main__":
    main()
