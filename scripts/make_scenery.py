#!/usr/bin/env python3
"""Writes the courses' scenery scenes (assets/scenes/course_NN_scenery.json): what the player
sees around a course but never touches, in a scene file of its own that the course loads on
top of the gameplay scene (its "scenery" step, an AditiveSceLoader) and that unloads with it.

A scenery is floating islands with grass, trees, rocks, a waterfall and a windmill, drifting
cloud banks above and below the track, and hot-air balloons in the distance. Everything is
placed from a seeded random stream, kept clear of the course's line (read from the generated
assets/courses/course_NN.json), and has no collider, so the ball and the bots never meet it.

Which courses have a scenery, and in which look, is their sources' "scenery" step
(scripts/course_scenery.py); the build list takes the scenes from scenes()
(scripts/make_frontend_scenes.py).

Run after make_courses.py:
    python3 scripts/make_scenery.py [--assets DIR]"""
import argparse
import json
import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from course_scenery import LOOKS, scene_name  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SOURCES = os.path.join(ROOT, "assets", "course_sources")


def sceneries(sources=SOURCES):
    """(course number, look, seed) of every course source with a scenery step, in order."""
    out = []
    for f in sorted(os.listdir(sources)):
        m = re.match(r"^course_(\d{2,})\.json$", f)
        if not m:
            continue
        with open(os.path.join(sources, f)) as src:
            steps = json.load(src).get("steps", [])
        for step in steps:
            if isinstance(step, dict) and step.get("piece") == "scenery":
                out.append((int(m.group(1)), step.get("look", "meadow"), step.get("seed", 1)))
    return out


def scenes(sources=SOURCES):
    """The build list's entries of the scenery scenes."""
    return [(scene_name(n), f"scenes/{scene_name(n)}.json") for n, _, _ in sceneries(sources)]


def r(v, n=3):
    out = round(v, n)
    return 0.0 if out == 0 else out


def vec(v):
    return [r(c) for c in v]


def part(name, pos, mesh, color, scale=None, rotation=None, texture=None, **extra):
    comp = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if texture:
        comp["texture"] = texture
    comp.update(extra)
    o = {"name": name, "position": vec(pos), "components": [comp]}
    if scale is not None:
        o["scale"] = vec(scale) if isinstance(scale, (list, tuple)) else r(scale)
    if rotation is not None:
        o["rotation"] = vec(rotation)
    return o


def group(name, pos, children, rotation=None, scale=None, components=None):
    o = {"name": name, "position": vec(pos), "children": children}
    if rotation is not None:
        o["rotation"] = vec(rotation)
    if scale is not None:
        o["scale"] = r(scale)
    if components:
        o["components"] = components
    return o


# ---- The pieces ---------------------------------------------------------------------------

def tree(name, pos, look, rng, size):
    trunk_h = 1.6 * size
    leaves = []
    for k in range(rng.randint(2, 3)):
        rad = size * rng.uniform(0.9, 1.3) * (1.0 - 0.2 * k)
        leaves.append(part(f"Leaves{k}", (rng.uniform(-0.3, 0.3) * size,
                                          trunk_h + k * 0.9 * size, rng.uniform(-0.3, 0.3) * size),
                           "sphere:radius=1,segments=8,rings=6", rng.choice(look["leaf"]),
                           scale=(rad, rad * 0.85, rad)))
    return group(name, pos, [part("Trunk", (0, trunk_h / 2, 0),
                                  "cylinder:radius=0.18,height=1,segments=6", "#7a5233",
                                  scale=(size, trunk_h, size))] + leaves,
                 rotation=(0, rng.uniform(0, 360), 0))


def windmill(name, pos, yaw):
    """A white mill with a red cap and four sails that turn (Rotate about the hub's axis)."""
    sails = []
    for k in range(4):
        a = k * 90
        sails.append(group(f"Arm{k}", (0, 0, 0), [
            part("Spar", (0, 1.7, 0), "box", "#6b4a2e", scale=(0.12, 3.4, 0.08)),
            part("Sail", (0.32, 2.0, 0.02), "box", "#f4efe2", scale=(0.55, 2.6, 0.03),
                 texture="grid:cells=4,line=0.08,a=#ffffff,b=#b89a78")], rotation=(0, 0, a)))
    return group(name, pos, [
        part("Tower", (0, 2.2, 0), "cylinder:radius=1,height=1,segments=10", "#f2f0ea",
             scale=(1.1, 4.4, 1.1)),
        part("Cap", (0, 4.7, 0), "sphere:radius=1,segments=10,rings=6", "#d64a3a",
             scale=(1.25, 0.8, 1.25)),
        part("Door", (0, 0.7, -1.08), "box", "#6b4a2e", scale=(0.6, 1.2, 0.08)),
        # The hub's local up points out of the mill's face, so Rotate spins the sails there.
        group("Hub", (0, 4.5, -1.3), [
            group("Sails", (0, 0, 0), sails, rotation=(-90, 0, 0)),
            part("Boss", (0, 0, 0), "sphere:radius=0.3,segments=8,rings=6", "#6b4a2e")],
            rotation=(90, 0, 0), components=[{"type": "Rotate"}]),
    ], rotation=(0, yaw, 0))


def waterfall(name, pos, height, yaw):
    return group(name, pos, [
        part("Fall", (0, -height / 2, 0), "box", "#9fd8ff90", scale=(1.6, height, 0.25),
             texture="stripes:count=10,angle=0,a=#ffffff,b=#8cc8f0", blend="Transparent",
             unlit=True, textureScale=[1, r(height / 3)]),
        part("Mist", (0, -height, 0), "sphere:radius=1,segments=8,rings=6", "#ffffffa0",
             scale=(2.0, 0.9, 1.4), blend="Transparent", unlit=True),
    ], rotation=(0, yaw, 0))


def island(name, pos, radius, look, rng, props=True):
    """A grass disc on a layer of earth over a rocky root that narrows to a point."""
    seg = rng.choice([9, 10, 11])
    parts = [
        part("Grass", (0, 0, 0), f"cylinder:radius=1,height=1,segments={seg}", look["grass"],
             scale=(radius, 0.5, radius)),
        part("Edge", (0, -0.45, 0), f"cylinder:radius=1,height=1,segments={seg}",
             look["grass_edge"], scale=(radius * 1.02, 0.4, radius * 1.02)),
        part("Earth", (0, -1.3, 0), f"cylinder:radius=1,height=1,segments={seg}", look["earth"],
             scale=(radius * 0.94, 1.4, radius * 0.94)),
    ]
    y, rad = -2.0, radius * 0.85
    for k in range(4):
        h = radius * rng.uniform(0.28, 0.4)
        parts.append(part(f"Rock{k}", (rng.uniform(-0.1, 0.1) * radius, y - h / 2,
                                       rng.uniform(-0.1, 0.1) * radius),
                          f"cylinder:radius=1,height=1,segments={seg - 2}",
                          look["rock"] if k % 2 == 0 else look["rock_dark"],
                          scale=(rad, h, rad), rotation=(0, rng.uniform(0, 60), 0)))
        y -= h * 0.9
        rad *= rng.uniform(0.55, 0.68)
    parts.append(part("Tip", (0, y - rad * 0.6, 0), "sphere:radius=1,segments=7,rings=5",
                      look["rock_dark"], scale=(rad, rad * 1.6, rad)))
    if props:
        trees = rng.randint(1, 2 + int(radius / 3))
        for k in range(trees):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(0.15, 0.7) * radius
            parts.append(tree(f"Tree{k}", (math.cos(a) * d, 0.25, math.sin(a) * d), look, rng,
                              rng.uniform(0.8, 1.4)))
        for k in range(rng.randint(0, 2)):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(0.4, 0.8) * radius
            s = rng.uniform(0.4, 0.9)
            parts.append(part(f"Boulder{k}", (math.cos(a) * d, 0.25 + s * 0.3, math.sin(a) * d),
                              "sphere:radius=1,segments=7,rings=5", look["rock"],
                              scale=(s * 1.2, s * 0.8, s)))
    return group(name, pos, parts, rotation=(0, rng.uniform(0, 360), 0))


def cloud(name, pos, size, look, rng):
    puffs = []
    for k in range(rng.randint(4, 7)):
        s = size * rng.uniform(0.5, 1.0)
        puffs.append(part(f"Puff{k}", (rng.uniform(-1.6, 1.6) * size, rng.uniform(0, 0.4) * size,
                                       rng.uniform(-0.7, 0.7) * size),
                          "sphere:radius=1,segments=10,rings=7", look["cloud"],
                          scale=(s * 1.3, s * 0.75, s), emission="#3a3a44"))
    return group(name, pos, puffs, rotation=(0, rng.uniform(0, 360), 0))


def balloon(name, pos, colour, rng):
    return group(name, pos, [
        part("Envelope", (0, 0, 0), "sphere:radius=1,segments=12,rings=8", "#ffffff",
             scale=(2.6, 3.1, 2.6), texture=f"stripes:count=8,angle=90,a=#ffffff,b={colour}"),
        part("Skirt", (0, -2.9, 0), "cylinder:radius=1,height=1,segments=10", colour,
             scale=(0.9, 0.8, 0.9)),
        part("Basket", (0, -4.4, 0), "roundedbox:x=1,y=1,z=1,radius=0.1", "#8a5a30",
             scale=(0.9, 0.7, 0.9)),
        part("RopeL", (-0.4, -3.6, 0), "box", "#5a4030", scale=(0.04, 1.0, 0.04)),
        part("RopeR", (0.4, -3.6, 0), "box", "#5a4030", scale=(0.04, 1.0, 0.04)),
    ], rotation=(0, rng.uniform(0, 360), 0))


# ---- Placement ------------------------------------------------------------------------------

def course_line(assets, number):
    with open(os.path.join(assets, "courses", f"course_{number:02d}.json")) as f:
        root = json.load(f)["root"]
    for child in root["children"]:
        if child["name"] == "Waypoints":
            return [tuple(w["position"]) for w in child["children"]]
    raise SystemExit(f"course {number}: no Waypoints in the generated course")


def clearance(p, line):
    """Flat distance from p to the nearest segment of the line."""
    best = float("inf")
    for a, b in zip(line, line[1:]):
        ax, az, bx, bz = a[0], a[2], b[0], b[2]
        dx, dz = bx - ax, bz - az
        L = dx * dx + dz * dz
        t = 0.0 if L == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[2] - az) * dz) / L))
        best = min(best, math.hypot(p[0] - (ax + t * dx), p[2] - (az + t * dz)))
    return best


def scatter(rng, line, count, near, far, height, spacing, placed, tries=400):
    """Points beside the line, `near`..`far` metres from it, apart from those placed."""
    out = []
    zs = [p[2] for p in line]
    xs = [p[0] for p in line]
    for _ in range(tries):
        if len(out) >= count:
            break
        base = line[rng.randrange(len(line))]
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(near, far)
        p = (base[0] + math.cos(a) * d, base[1] + rng.uniform(*height), base[2] + math.sin(a) * d)
        if not (min(zs) - 60 <= p[2] <= max(zs) + 80 and min(xs) - far <= p[0] <= max(xs) + far):
            continue
        if clearance(p, line) < near:
            continue
        if any(math.dist(p, q) < spacing for q in placed):
            continue
        placed.append(p)
        out.append(p)
    return out


def scenery(assets, number, look_name, seed):
    look = LOOKS[look_name]
    rng = random.Random(seed * 1000 + number)
    line = course_line(assets, number)
    placed = []
    objects = []

    islands = []
    near = scatter(rng, line, 12, 14, 42, (-22, -6), 22, placed)
    far = scatter(rng, line, 10, 50, 115, (-30, 6), 32, placed)
    for i, p in enumerate(near + far):
        radius = rng.uniform(4, 8) if i < len(near) else rng.uniform(7, 14)
        islands.append(island(f"Island{i:02d}", p, radius, look, rng))
    # The big island: a windmill and a waterfall off its edge.
    if islands:
        big = islands[len(near)] if len(islands) > len(near) else islands[0]
        rad = big["children"][0]["scale"][0]
        big["children"].append(windmill("Windmill", (rad * 0.2, 0.25, -rad * 0.1), 180))
        big["children"].append(waterfall("Waterfall", (rad * 0.96, -0.2, 0), rad * 1.2, 90))
    objects.append({"name": "Islands", "children": islands})

    clouds = []
    below = scatter(rng, line, 14, 15, 60, (-28, -14), 22, placed)
    above = scatter(rng, line, 8, 30, 120, (14, 30), 30, placed)
    for i, p in enumerate(below + above):
        clouds.append(cloud(f"Cloud{i:02d}", p, rng.uniform(3, 6), look, rng))
    objects.append({"name": "Clouds", "children": clouds})

    balloons = []
    for i, p in enumerate(scatter(rng, line, 3, 45, 100, (8, 22), 40, placed)):
        balloons.append(balloon(f"Balloon{i}", p, look["balloons"][i % len(look["balloons"])],
                                rng))
    objects.append({"name": "Balloons", "children": balloons})
    return {"comment": f"Course {number}'s scenery: generated by scripts/make_scenery.py; "
                       "loaded on top of the gameplay scene by the course's AditiveSceLoader.",
            "objects": objects}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    args = ap.parse_args()
    wanted = set()
    for number, look, seed in sceneries(os.path.join(args.assets, "course_sources")):
        data = scenery(args.assets, number, look, seed)
        name = f"{scene_name(number)}.json"
        wanted.add(name)
        path = os.path.join(args.assets, "scenes", name)
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        count = sum(len(o["children"]) for o in data["objects"])
        print(f"scenery of course {number}: {count} pieces -> scenes/{name}")
    # A scenery whose course no longer asks for it goes, so the build list never names it.
    scenes_dir = os.path.join(args.assets, "scenes")
    for f in os.listdir(scenes_dir):
        if re.match(r"^course_\d{2,}_scenery\.json$", f) and f not in wanted:
            os.remove(os.path.join(scenes_dir, f))
            print(f"removed scenes/{f}: its course has no scenery step")


if __name__ == "__main__":
    main()
