#!/usr/bin/env python3
"""Writes the course kit (assets/prefabs/course/*.json) and the twelve courses
(assets/courses/course_01.json .. course_12.json).

Each course is laid out by a turtle that walks from the origin heading +Z: every piece starts
where the last one ended, at the same height and heading, so the track has no steps. The
turtle records the centre line as it goes; those points become the course's waypoints.

Run from anywhere after changing the kit or a course: python3 scripts/make_courses.py
Standard library only; the output is deterministic (same input, same bytes)."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_elements as elements  # noqa: E402  (the moving and force elements)
import course_pickups as pickups  # noqa: E402  (coins, keys, hazards, power-ups, guides)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

THICK = 0.5          # slab thickness of straight pieces, metres
CURVE_THICK = 0.5    # the curve mesh's thickness (its top is at +thickness / 2)
TRIGGER_LAYER = "Ignore Raycast"  # so the ball's ground ray never stands on a trigger
START_PAD = 6.0      # metres of start platform behind the spawn point


def r(v, n=4):
    """Rounded for stable, readable JSON."""
    out = round(v, n)
    return 0.0 if out == 0 else out


def vec(v):
    return [r(c) for c in v]


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- The kit ------------------------------------------------------------------------------
# Each kit prefab is one piece with its look and its collider; a course instance sets the
# piece's size (scale or mesh description) and colour.

def renderer(mesh, color, texture=None):
    c = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if texture:
        c["texture"] = texture
    return c


KIT = {
    "straight": {"comment": "Flat track slab (a box); scale it to width x thickness x length.",
                 "root": {"name": "Straight", "layer": "Ground", "components": [
                     {"type": "BoxCollider"},
                     renderer("box", "#8090a0", "grid:cells=4,line=0.04,a=#ffffff,b=#d8d8d8")]}},
    "slope": {"comment": "Ramp up or down: a tilted slab; the course sets its pitch and length.",
              "root": {"name": "Slope", "layer": "Ground", "components": [
                  {"type": "BoxCollider"},
                  renderer("box", "#90a080", "stripes:count=6,a=#ffffff,b=#dcdcdc")]}},
    "beam": {"comment": "Narrow beam: a thin slab with no room beside the ball.",
             "root": {"name": "Beam", "layer": "Ground", "components": [
                 {"type": "BoxCollider"},
                 renderer("box", "#a08070", "stripes:count=2,angle=90,a=#ffffff,b=#d0d0d0")]}},
    "curve": {"comment": "Curved track; the course sets the mesh description on both parts.",
              "root": {"name": "Curve", "layer": "Ground", "components": [
                  {"type": "MeshCollider", "mesh": "curve"},
                  renderer("curve", "#8090a0", "grid:cells=4,line=0.04,a=#ffffff,b=#d8d8d8")]}},
    "kicker": {"comment": "Jump ramp (wedge) in front of a gap.",
               "root": {"name": "Kicker", "layer": "Ground", "components": [
                   {"type": "MeshCollider", "mesh": "ramp"},
                   renderer("ramp", "#f0c040", "chevron:count=3,a=#ffffff,b=#ffd040")]}},
    "halfpipe": {"comment": "Half-pipe along +Z; its axis sits one radius above the track.",
                 "root": {"name": "HalfPipe", "layer": "Ground", "components": [
                     {"type": "MeshCollider", "mesh": "halfpipe"},
                     renderer("halfpipe", "#70a0b0", "grid:cells=6,line=0.05,a=#ffffff,b=#d0d0d0")]}},
    "tube": {"comment": "Closed pipe the ball rolls through (tag Pipe).",
             "root": {"name": "Tube", "tag": "Pipe", "layer": "Pipe", "components": [
                 {"type": "MeshCollider", "mesh": "tube"},
                 # See-through, so the ball stays in view from the chase camera. One-sided and
                 # light: the camera looks through one wall at the ball, not through both faces
                 # of it (which washed the view out).
                 dict(renderer("tube", "#b070b050", "stripes:count=8,a=#ffffff,b=#d0d0d0"),
                      blend="Transparent")]}},
    "booster": {"comment": "Booster pad (tag Booster): a flush slab that multiplies the push.",
                "root": {"name": "Booster", "tag": "Booster", "layer": "Booster", "components": [
                    {"type": "BoxCollider"},
                    renderer("box", "#ff9020", "chevron:count=4,a=#ffffff,b=#ffb040")]}},
    "rail": {"comment": "Guard rail: a low wall along a track edge.",
             "root": {"name": "Rail", "layer": "Ground", "components": [
                 {"type": "BoxCollider"}, renderer("box", "#e0e0e0")]}},
    "checkpoint": {
        "comment": "Checkpoint: a trigger across the track and the spawn point it sets.",
        "root": {"name": "CheckPoint", "layer": TRIGGER_LAYER, "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [4, 3, 1]},
            {"type": "CheckPoint", "checkointIndex": 1, "SpawnPos": "./Spawn"}],
            "children": [
                {"name": "Spawn"},
                {"name": "PostL", "position": [-2.2, 1.0, 0], "scale": [0.2, 2.0, 0.2],
                 "components": [renderer("box", "#40d0ff")]},
                {"name": "PostR", "position": [2.2, 1.0, 0], "scale": [0.2, 2.0, 0.2],
                 "components": [renderer("box", "#40d0ff")]}]}},
    "drop_boundary": {
        "comment": "Fall boundary: a large trigger under the whole course.",
        "root": {"name": "DropBoundary", "tag": "Boundary", "layer": TRIGGER_LAYER,
                 "components": [{"type": "BoxCollider", "isTrigger": True},
                                {"type": "DropBoundary"}]}},
    "camera_on_fail": {
        "comment": "Fall camera: a large trigger a little under the track.",
        "root": {"name": "CameraOnFail", "layer": TRIGGER_LAYER,
                 "components": [{"type": "BoxCollider", "isTrigger": True},
                                {"type": "CameraOnFail"}]}},
    "finish": {
        "comment": "Finish line: trigger, arch and chequered strip.",
        "root": {"name": "Finish", "layer": TRIGGER_LAYER, "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [4, 3, 1]},
            # The ball stops on the line (kinematic) while the camera rises for the finish.
            {"type": "FinishTriggerEvent", "ontriggerEnterDelay": 1.0, "tags": ["Player"],
             "OnTriggerEnterEventInstant": [{"target": ".", "call": "FinishTriggerEvent.StopBall"}],
             "OnTriggerEnterEvent": [], "OnTriggerExitEvent": []}],
            "children": [
                {"name": "PostL", "position": [-2.3, 1.6, 0], "scale": [0.3, 3.2, 0.3],
                 "components": [renderer("box", "#ffffff")]},
                {"name": "PostR", "position": [2.3, 1.6, 0], "scale": [0.3, 3.2, 0.3],
                 "components": [renderer("box", "#ffffff")]},
                {"name": "Banner", "position": [0, 3.3, 0], "scale": [4.9, 0.6, 0.3],
                 "components": [renderer("box", "#ffffff",
                                         "checker:cells=8,a=#ffffff,b=#202020")]},
                {"name": "Strip", "position": [0, 0.01, 0], "scale": [4, 1, 1],
                 "components": [renderer("plane:x=1,z=1", "#ffffff",
                                         "checker:cells=8,a=#ffffff,b=#202020")]}]}},
    "activator": {
        "comment": "Course root: the level activator and its spawn point. A course adds its "
                   "Track and Waypoints children and points TrackObj and wayPoints at them.",
        "root": {"name": "Course", "components": [
            {"type": "Activity", "startDelay": 0.5, "playerPos": "./Spawn",
             "playerPosToSpawn": "./Spawn", "TrackObj": None, "wayPoints": []}],
            "children": [{"name": "Spawn"}]}},
}


# ---- Course layout --------------------------------------------------------------------------

def fwd(yaw):
    a = math.radians(yaw)
    return (math.sin(a), 0.0, math.cos(a))


def right(yaw):
    a = math.radians(yaw)
    return (math.cos(a), 0.0, -math.sin(a))


def add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s, a[2] + b[2] * s)


class Theme:
    def __init__(self, skybox, track, accent, rail, fog_density, fog_color=None):
        self.skybox, self.track, self.accent, self.rail = skybox, track, accent, rail
        self.fog_density, self.fog_color = fog_density, fog_color


class Course:
    """A turtle that lays pieces from the origin heading +Z. `p` is the top-centre of the
    track at the turtle, `yaw` its heading in degrees."""

    def __init__(self, number, theme, width):
        self.number, self.theme, self.width = number, theme, width
        self.p = (0.0, 0.0, 0.0)
        self.yaw = 0.0
        self.pieces, self.waypoints, self.checkpoints = [], [], []
        self.count = {}
        self.points = [self.p]  # every track point, for the boundary's extent
        self.waypoint(self.p)
        self.start_pad()

    def start_pad(self, length=START_PAD):
        """The start platform behind the spawn point, railed and closed at the back: a ball
        that rolls back from the first stretch stops against the back stop."""
        w = self.width
        back = add(self.p, fwd(self.yaw), -length)
        centre = add(back, fwd(self.yaw), length / 2)
        self.instance("straight", "StartPad", (centre[0], centre[1] - THICK / 2, centre[2]),
                      (0, self.yaw, 0), (w, THICK, length),
                      {".": {"MeshRenderer": {"color": self.theme.track,
                                              "textureScale": [r(max(1.0, w / 2)),
                                                               r(max(1.0, length / 2))]}}})
        self.rails_along(back, length, w)
        stop = add(back, fwd(self.yaw), -0.1)
        self.instance("rail", "BackStop", (stop[0], back[1] + 0.4, stop[2]), (0, self.yaw, 0),
                      (w + 0.4, 0.8, 0.2), {".": {"MeshRenderer": {"color": self.theme.rail}}})
        self.points.append(back)

    def name(self, kind):
        self.count[kind] = self.count.get(kind, 0) + 1
        return f"{kind}{self.count[kind]:02d}"

    def waypoint(self, p):
        if self.waypoints and math.dist(self.waypoints[-1], p) < 0.5:
            return
        self.waypoints.append(p)
        self.points.append(p)

    def instance(self, kit, name, pos, rot, scale=None, sets=None):
        o = {"prefab": f"prefabs/course/{kit}.json", "name": name, "position": vec(pos),
             "rotation": vec(rot)}
        if scale is not None:
            o["scale"] = vec(scale)
        if sets:
            o["set"] = sets
        self.pieces.append(o)
        return o

    # Pieces. Each leaves the turtle at the end of what it laid.
    def straight(self, length, width=None, kit="straight", color=None, rails=False, tag=None,
                 step=10.0):
        w = width or self.width
        start = self.p
        end = add(start, fwd(self.yaw), length)
        centre = ((start[0] + end[0]) / 2, start[1] - THICK / 2, (start[2] + end[2]) / 2)
        col = color or (self.theme.track if kit == "straight" else None)
        sets = {".": {"MeshRenderer": {"textureScale": [r(max(1.0, w / 2)),
                                                        r(max(1.0, length / 2))]}}}
        if col:
            sets["."]["MeshRenderer"]["color"] = col
        self.instance(kit, self.name(kit.capitalize()), centre, (0, self.yaw, 0),
                      (w, THICK, length), sets)
        if rails:
            self.rails_along(start, length, w)
        n = max(1, int(math.ceil(length / step)))
        for i in range(1, n + 1):
            self.waypoint(add(start, fwd(self.yaw), length * i / n))
        self.p = end

    def rails_along(self, start, length, w):
        for side in (-1, 1):
            c = add(add(start, fwd(self.yaw), length / 2), right(self.yaw), side * (w / 2 + 0.1))
            c = (c[0], start[1] + 0.25, c[2])
            self.instance("rail", self.name("Rail"), c, (0, self.yaw, 0), (0.2, 0.5, length),
                          {".": {"MeshRenderer": {"color": self.theme.rail}}})

    def booster(self, length, rails=False):
        self.straight(length, kit="booster", color=None, rails=rails)

    def beam(self, length, width):
        self.straight(length, width=width, kit="beam", color=self.theme.accent, step=5.0)

    def slope(self, run, rise, rails=False):
        """A ramp up (rise > 0) or down (rise < 0) over `run` metres of ground."""
        length = math.hypot(run, rise)
        theta = math.atan2(rise, run)
        start = self.p
        end = add(add(start, fwd(self.yaw), run), (0, 1, 0), rise)
        mid = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2, (start[2] + end[2]) / 2)
        # The slab's centre lies half a thickness under the slope's top, along its normal.
        normal = add((0, math.cos(theta), 0), fwd(self.yaw), -math.sin(theta))
        centre = add(mid, normal, -THICK / 2)
        self.instance("slope", self.name("Slope"), centre,
                      (-math.degrees(theta), self.yaw, 0), (self.width, THICK, length),
                      {".": {"MeshRenderer": {"color": self.theme.accent,
                                              "textureScale": [1, r(max(1.0, length / 3))]}}})
        if rails:
            for side in (-1, 1):
                c = add(add(mid, right(self.yaw), side * (self.width / 2 + 0.1)), normal, 0.25)
                self.instance("rail", self.name("Rail"), c,
                              (-math.degrees(theta), self.yaw, 0), (0.2, 0.5, length),
                              {".": {"MeshRenderer": {"color": self.theme.rail}}})
        n = max(1, int(math.ceil(run / 8.0)))
        for i in range(1, n + 1):
            self.waypoint(add(start, add(fwd(self.yaw), (0, rise / run, 0)), run * i / n))
        self.p = end

    def turn(self, angle, radius, rails=False, width=None):
        """A curve piece: positive angle turns right, negative left."""
        w = width or self.width
        s = 1.0 if angle > 0 else -1.0
        a = abs(angle)
        segs = max(6, int(a / 7.5))
        desc = (f"curve:radius={r(radius)},width={r(w)},thickness={CURVE_THICK},"
                f"angle={r(angle)},segments={segs}" + (",rail=0.5" if rails else ""))
        pos = (self.p[0], self.p[1] - CURVE_THICK / 2, self.p[2])
        self.instance("curve", self.name("Curve"), pos, (0, self.yaw, 0), None,
                      {".": {"MeshRenderer": {"mesh": desc, "color": self.theme.track,
                                              "textureScale": [1, r(max(1.0, radius * math.radians(a) / 4))]},
                             "MeshCollider": {"mesh": desc}}})
        steps = max(2, int(math.ceil(a / 15.0)))
        for i in range(1, steps + 1):
            th = math.radians(a * i / steps)
            # Local point of the curve mesh, turned by the heading.
            lx, lz = s * radius * (1 - math.cos(th)), radius * math.sin(th)
            pt = add(add(self.p, right(self.yaw), lx), fwd(self.yaw), lz)
            self.waypoint(pt)
        self.p = self.waypoints[-1]
        self.yaw = (self.yaw + angle) % 360.0

    def gap(self, length, drop):
        """A jump: a kicker on the track end, an empty stretch, the landing `drop` lower."""
        kick_len, kick_h = 4.0, 0.6
        # The wedge stands on the last slab's top and rises to the gap's edge.
        base = add(self.p, fwd(self.yaw), -kick_len / 2)
        base = (base[0], self.p[1] + kick_h / 2, base[2])
        self.instance("kicker", self.name("Kicker"), base, (0, self.yaw, 0), None,
                      {".": {"MeshRenderer": {"mesh": f"ramp:x={r(self.width)},y={kick_h},z={kick_len}"},
                             "MeshCollider": {"mesh": f"ramp:x={r(self.width)},y={kick_h},z={kick_len}"}}})
        start = self.p
        self.p = add(add(self.p, fwd(self.yaw), length), (0, 1, 0), -drop)
        # One waypoint in the air keeps the line straight over the gap.
        mid = add(add(start, fwd(self.yaw), length / 2), (0, 1, 0), -drop / 2)
        self.waypoint(mid)
        self.waypoint(self.p)

    def halfpipe(self, length, radius=2.2):
        # The entry slab's top meets the pipe's lowest line, so the ball rolls straight in.
        centre = add(add(self.p, fwd(self.yaw), length / 2), (0, 1, 0), radius)
        desc = f"halfpipe:radius={r(radius)},thickness=0.3,length={r(length)},segments=16,arc=150"
        self.instance("halfpipe", self.name("HalfPipe"), centre, (0, self.yaw, 0), None,
                      {".": {"MeshRenderer": {"mesh": desc, "color": self.theme.accent},
                             "MeshCollider": {"mesh": desc}}})
        start = self.p
        n = max(1, int(math.ceil(length / 8.0)))
        for i in range(1, n + 1):
            self.waypoint(add(start, fwd(self.yaw), length * i / n))
        self.p = add(start, fwd(self.yaw), length)

    def tube(self, length, radius=1.6):
        centre = add(add(self.p, fwd(self.yaw), length / 2), (0, 1, 0), radius)
        desc = f"tube:radius={r(radius)},thickness=0.25,length={r(length)},segments=20"
        self.instance("tube", self.name("Tube"), centre, (0, self.yaw, 0), None,
                      {".": {"MeshRenderer": {"mesh": desc},
                             "MeshCollider": {"mesh": desc}}})
        start = self.p
        n = max(1, int(math.ceil(length / 8.0)))
        for i in range(1, n + 1):
            self.waypoint(add(start, fwd(self.yaw), length * i / n))
        self.p = add(start, fwd(self.yaw), length)

    def checkpoint(self, width=None):
        w = width or self.width
        index = len(self.checkpoints) + 1
        name = f"CheckPoint{index:02d}"
        self.checkpoints.append({
            "prefab": "prefabs/course/checkpoint.json", "name": name,
            "position": vec(self.p), "rotation": [0, r(self.yaw), 0],
            "set": {".": {"CheckPoint": {"checkointIndex": index},
                          "BoxCollider": {"size": [r(w + 1), 3, 1]}},
                    "PostL": {"GameObject": {"position": [r(-w / 2 - 0.2), 1.0, 0]}},
                    "PostR": {"GameObject": {"position": [r(w / 2 + 0.2), 1.0, 0]}}}})

    def finish(self):
        w = self.width
        self.finish_obj = {
            "prefab": "prefabs/course/finish.json", "name": "Finish",
            "position": vec(self.p), "rotation": [0, r(self.yaw), 0],
            "set": {".": {"BoxCollider": {"size": [r(w + 1), 3, 1]}},
                    "PostL": {"GameObject": {"position": [r(-w / 2 - 0.3), 1.6, 0]}},
                    "PostR": {"GameObject": {"position": [r(w / 2 + 0.3), 1.6, 0]}},
                    "Banner": {"GameObject": {"scale": [r(w + 0.9), 0.6, 0.3]}},
                    "Strip": {"GameObject": {"scale": [r(w), 1, 1]}}}}
        # The run-out beyond the line, so a ball that crosses fast does not drop at once. The
        # waypoints end at the line.
        line_end = len(self.waypoints)
        self.straight(12.0, step=12.0)
        del self.waypoints[line_end:]

    def build(self):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        zs = [p[2] for p in self.points]
        margin = 60.0
        cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
        sx, sz = max(xs) - min(xs) + 2 * margin, max(zs) - min(zs) + 2 * margin
        low = min(ys)
        boundary = {"prefab": "prefabs/course/drop_boundary.json", "name": "DropBoundary",
                    "position": [r(cx), r(low - 14.0), r(cz)],
                    "set": {".": {"BoxCollider": {"size": [r(sx), 8, r(sz)]}}}}
        camera = {"prefab": "prefabs/course/camera_on_fail.json", "name": "CameraOnFail",
                  "position": [r(cx), r(low - 5.0), r(cz)],
                  "set": {".": {"BoxCollider": {"size": [r(sx), 1, r(sz)]}}}}
        t = self.theme
        settings = {"type": "RenderSettings", "skybox": t.skybox, "fog": True,
                    "fogDensity": t.fog_density}
        if t.fog_color:
            settings["fogColor"] = t.fog_color
        n = len(self.waypoints)
        waypoints = [{"name": f"W{i:03d}", "tag": "Waypoint", "position": vec(p)}
                     for i, p in enumerate(self.waypoints)]
        root = {
            "prefab": "prefabs/course/activator.json", "name": f"Course{self.number:02d}",
            "set": {".": {"Activity": {
                "TrackObj": "./Track",
                "wayPoints": [f"./Waypoints/W{i:03d}" for i in range(n)]}}},
            "children": [
                {"name": "Theme", "components": [settings]},
                {"name": "Track", "children": self.pieces},
                # The moving and force elements (scripts/course_elements.py).
                {"name": "Elements", "children": getattr(self, "elements", [])},
                {"name": "Waypoints", "children": waypoints},
                {"name": "Checkpoints", "children": self.checkpoints},
                self.finish_obj, boundary, camera,
            ],
        }
        return {"comment": f"Course {self.number}: generated by scripts/make_courses.py.",
                "root": root}


# ---- The twelve courses -----------------------------------------------------------------------

THEMES = [
    Theme("Day", "#7fa7d0", "#a0c8e8", "#ffffff", 0.004),
    Theme("Mint", "#5fb0a0", "#90d8c0", "#f0fff8", 0.004),
    Theme("Sunset", "#c07858", "#e8a070", "#fff0d8", 0.005),
    Theme("Candy", "#c070b0", "#f0a0d8", "#ffffff", 0.004),
    Theme("Desert", "#c0a070", "#e0c890", "#fff8e0", 0.005),
    Theme("Night", "#5070c0", "#80a0f0", "#d0e0ff", 0.006),
    Theme("Storm", "#c89048", "#e0b868", "#f0f0f0", 0.008),
    Theme("Day", "#70a060", "#a0d080", "#ffffff", 0.004, "#c8e0f0"),
    Theme("Sunset", "#8060a0", "#b090d0", "#ffe8f0", 0.006),
    Theme("Mint", "#d08050", "#f0b080", "#ffffff", 0.005),
    Theme("Night", "#40a0a0", "#70d0d0", "#e0ffff", 0.006),
    Theme("Candy", "#6080d0", "#ff9070", "#ffffff", 0.005),
]


def course_01():
    # The first lesson: wide, railed and forgiving. The first stretch is flat, so a ball
    # started and left alone rolls to a stop on it; the first bend comes after 50 m, the
    # first climb after a long run-up.
    c = Course(1, THEMES[0], 6.0)
    c.straight(50, rails=True)
    c.checkpoint()
    c.turn(30, 45, rails=True)
    c.straight(30, rails=True)
    c.slope(20, -2, rails=True)
    c.straight(30, rails=True)
    c.checkpoint()
    c.turn(-40, 40, rails=True)
    c.straight(25, rails=True)
    c.booster(6, rails=True)
    c.straight(30, rails=True)
    c.slope(24, 2, rails=True)
    c.straight(30, rails=True)
    c.checkpoint()
    c.turn(40, 40, rails=True)
    c.straight(30, rails=True)
    c.slope(20, -2, rails=True)
    c.straight(40, rails=True)
    c.finish()
    return c


def course_02():
    # Railed bends left and right, a climb after a run-up.
    c = Course(2, THEMES[1], 5.5)
    c.straight(35, rails=True)
    c.turn(45, 30, rails=True)
    c.straight(25, rails=True)
    c.checkpoint()
    c.turn(-45, 30, rails=True)
    c.straight(25, rails=True)
    c.slope(16, 2, rails=True)
    c.straight(30, rails=True)
    c.checkpoint()
    c.turn(-40, 35, rails=True)
    c.straight(20, rails=True)
    c.turn(40, 35, rails=True)
    c.slope(16, -2, rails=True)
    c.straight(30, rails=True)
    c.checkpoint()
    c.booster(6, rails=True)
    c.straight(30, rails=True)
    c.turn(60, 30, rails=True)
    c.straight(20, rails=True)
    c.turn(-60, 30, rails=True)
    c.straight(25, rails=True)
    c.checkpoint()
    c.turn(-30, 40, rails=True)
    c.turn(30, 40, rails=True)
    c.straight(40, rails=True)
    c.finish()
    return c


def course_03():
    # The first open turns: without steering the ball leaves the track.
    c = Course(3, THEMES[2], 5.0)
    c.straight(11)
    c.booster(4)
    elements.lay_jump_pad(c, gap=3.0, landing=15.0)
    c.turn(90, 24)
    c.straight(25)
    c.checkpoint()
    c.turn(-90, 24)
    c.straight(30)
    c.checkpoint()
    c.turn(-90, 24)
    c.straight(25)
    c.slope(16, 2)
    c.straight(20)
    c.checkpoint()
    c.turn(90, 24)
    c.straight(30)
    c.turn(60, 24)
    c.straight(20)
    c.checkpoint()
    c.turn(-60, 24)
    c.slope(16, -2)
    c.straight(25)
    c.turn(-45, 24)
    c.turn(45, 24)
    c.straight(35)
    c.finish()
    return c


def course_04():
    # S-bends, a climb and a descent, a booster between turns.
    c = Course(4, THEMES[3], 5.0)
    c.straight(30)
    c.turn(60, 22)
    c.turn(-60, 22)
    elements.lay_side_fan(c, 14.0, side=1)
    c.straight(11)
    c.checkpoint()
    c.slope(18, 3)
    c.straight(15)
    c.turn(-90, 22)
    c.straight(20)
    c.checkpoint()
    c.booster(5)
    elements.lay_jump_pad(c, gap=3.0, landing=20.0)
    c.turn(90, 24)
    c.slope(18, -3)
    c.straight(15)
    c.checkpoint()
    c.turn(-60, 22)
    c.turn(60, 22)
    c.straight(20)
    c.turn(90, 22)
    c.straight(15)
    c.checkpoint()
    c.turn(-90, 22)
    c.straight(10)
    c.slope(16, 2)
    c.straight(20)
    c.turn(-45, 22)
    c.turn(45, 22)
    c.straight(35)
    c.finish()
    return c


def course_05():
    # Half-pipes between the turns.
    c = Course(5, THEMES[4], 5.0)
    elements.lay_crates(c, 16.0)
    c.straight(14)
    c.halfpipe(40)
    c.straight(15)
    c.checkpoint()
    c.turn(90, 22)
    elements.lay_side_fan(c, 14.0, side=-1)
    c.straight(6)
    c.turn(-90, 22)
    c.straight(15)
    c.checkpoint()
    c.halfpipe(36)
    c.straight(10)
    c.turn(-90, 22)
    c.straight(15)
    c.checkpoint()
    c.slope(16, 2)
    c.turn(90, 24)
    c.straight(20)
    c.halfpipe(40)
    c.straight(10)
    c.checkpoint()
    c.turn(60, 22)
    c.turn(-60, 22)
    c.straight(15)
    c.turn(-90, 22)
    c.straight(15)
    c.turn(90, 22)
    c.straight(35)
    c.finish()
    return c


def course_06():
    # Jumps: a booster just before a kicker and a gap, twice, between turns.
    c = Course(6, THEMES[5], 5.0)
    elements.lay_gate(c, "metal", run_in=6.0, run_out=4.0)
    elements.lay_crates(c, 8.0, wall=True)
    c.checkpoint()
    c.straight(9)
    c.turn(90, 22)
    elements.lay_gate(c, "normal", run_in=4.0, run_out=8.0)
    c.checkpoint()
    c.straight(10)
    c.booster(6)
    c.straight(4)
    c.gap(3.0, 1.0)
    c.straight(25)
    c.checkpoint()
    c.turn(-90, 22)
    c.straight(20)
    c.turn(-90, 22)
    c.straight(15)
    c.checkpoint()
    c.straight(10)
    c.booster(6)
    c.straight(4)
    c.gap(3.5, 1.0)
    c.straight(25)
    c.turn(90, 24)
    c.straight(20)
    c.checkpoint()
    c.turn(60, 22)
    c.turn(-60, 22)
    c.straight(10)
    c.slope(18, 2.5)
    c.straight(15)
    c.turn(-90, 22)
    c.straight(15)
    c.turn(90, 22)
    c.straight(35)
    c.finish()
    return c


def course_07():
    # Pipes and a narrower track.
    c = Course(7, THEMES[6], 4.5)
    c.straight(8)
    elements.lay_ferry(c, gap=14.0, landing=8.0)
    c.tube(30)
    c.straight(10)
    c.turn(-90, 18)
    c.straight(20)
    c.checkpoint()
    c.turn(90, 18)
    c.straight(12, width=4.0)
    elements.lay_jump_pad(c, gap=3.5, landing=9.5)
    c.tube(30)
    c.straight(10)
    c.checkpoint()
    c.turn(90, 18)
    c.straight(15)
    c.turn(-60, 18)
    c.turn(60, 18)
    c.straight(20)
    c.checkpoint()
    c.turn(-90, 18)
    c.straight(15)
    c.tube(25)
    c.straight(10)
    c.turn(-90, 18)
    c.straight(15)
    c.checkpoint()
    c.turn(90, 18)
    c.straight(10)
    c.slope(18, 2.5)
    c.straight(15)
    c.turn(45, 18)
    c.turn(-45, 18)
    c.straight(35)
    c.finish()
    return c


def course_08():
    # Narrow beams.
    c = Course(8, THEMES[7], 4.5)
    c.straight(8)
    elements.lay_lift_fan(c, gap=7.0, landing=15.0)
    c.beam(25, 3.0)
    c.straight(10)
    c.checkpoint()
    c.turn(90, 18)
    elements.lay_side_fan(c, 15.0, side=1, constant=False)
    c.turn(-90, 18)
    c.straight(10)
    c.checkpoint()
    c.beam(30, 2.8)
    c.straight(10)
    c.turn(-90, 18)
    c.straight(15)
    c.checkpoint()
    c.slope(18, 3)
    c.straight(10)
    c.turn(90, 18)
    c.straight(10)
    c.beam(20, 2.8)
    c.straight(15)
    c.checkpoint()
    c.turn(60, 18)
    c.turn(-60, 18)
    c.straight(10)
    c.beam(25, 2.6)
    c.straight(10)
    c.turn(-90, 18)
    c.slope(18, -3)
    c.straight(15)
    c.checkpoint()
    c.turn(90, 18)
    c.straight(10)
    c.beam(20, 2.6)
    c.straight(35)
    c.finish()
    return c


def course_09():
    # Tighter turns, jumps and a half-pipe.
    c = Course(9, THEMES[8], 4.5)
    elements.lay_gate(c, "paper", run_in=5.0, run_out=6.0)
    elements.lay_side_fan(c, 12.0, side=-1, constant=False, force=1.6)
    c.straight(4)
    c.turn(90, 16)
    c.straight(4)
    elements.lay_gate(c, "normal", run_in=3.0, run_out=5.0)
    c.checkpoint()
    c.straight(10)
    c.booster(6)
    c.straight(4)
    c.gap(3.5, 1.0)
    c.straight(20)
    c.turn(-90, 16)
    c.straight(12)
    c.turn(-90, 16)
    c.straight(15)
    c.checkpoint()
    c.halfpipe(30)
    c.straight(10)
    c.turn(90, 16)
    c.straight(15)
    c.checkpoint()
    c.straight(10)
    c.booster(6)
    c.straight(4)
    c.gap(4.0, 1.2)
    c.straight(20)
    c.turn(60, 16)
    c.turn(-60, 16)
    c.straight(15)
    c.checkpoint()
    c.turn(90, 16)
    c.straight(12)
    c.turn(-90, 16)
    c.halfpipe(30)
    c.straight(10)
    c.turn(-75, 16)
    c.turn(75, 16)
    c.straight(35)
    c.finish()
    return c


def course_10():
    # Everything so far, at a narrower width.
    c = Course(10, THEMES[9], 4.5)
    elements.lay_crates(c, 16.0)
    c.straight(14)
    c.tube(25)
    c.straight(10)
    c.turn(90, 16)
    c.straight(12)
    c.checkpoint()
    c.beam(20, 2.8)
    c.straight(10)
    c.turn(-90, 16)
    c.halfpipe(30)
    c.straight(12)
    c.checkpoint()
    c.turn(-90, 16)
    c.straight(10)
    c.slope(18, 3)
    c.straight(12)
    c.turn(90, 16)
    c.straight(12)
    c.checkpoint()
    c.straight(8)
    elements.lay_ferry(c, gap=14.0, landing=8.0)
    c.booster(6)
    c.straight(4)
    c.gap(3.5, 1.0)
    c.straight(15)
    c.turn(-75, 16)
    c.turn(75, 16)
    c.straight(15)
    c.checkpoint()
    c.turn(90, 16)
    c.straight(10)
    c.beam(20, 2.6)
    c.straight(10)
    c.turn(-90, 16)
    c.tube(25)
    c.straight(10)
    c.turn(-60, 16)
    c.turn(60, 16)
    c.straight(10)
    c.booster(4)
    elements.lay_jump_pad(c, gap=3.0, landing=16.0)
    c.finish()
    return c


def course_11():
    # Hairpins: the line doubles back, right then left, so it never crosses itself.
    c = Course(11, THEMES[10], 4.5)
    elements.lay_gate(c, "metal", run_in=6.0, run_out=3.0)
    elements.lay_crates(c, 8.0, wall=True)
    c.straight(10)
    c.turn(180, 14)
    elements.lay_gate(c, "normal", run_in=4.0, run_out=8.0)
    c.checkpoint()
    c.turn(-180, 14)
    c.straight(10)
    c.slope(18, 3)
    c.straight(15)
    c.checkpoint()
    c.turn(-90, 14)
    c.straight(10)
    c.beam(20, 2.8)
    c.straight(10)
    c.turn(90, 14)
    c.straight(15)
    c.checkpoint()
    c.turn(90, 14)
    c.slope(18, -3)
    c.straight(10)
    c.turn(-180, 14)
    c.straight(15)
    c.checkpoint()
    c.turn(180, 14)
    elements.lay_lift_fan(c, gap=7.0, landing=8.0)
    c.tube(25)
    c.straight(10)
    c.checkpoint()
    c.turn(-90, 14)
    c.straight(10)
    c.booster(6)
    c.straight(4)
    c.gap(3.5, 1.0)
    c.straight(20)
    c.turn(90, 14)
    c.straight(35)
    c.finish()
    return c


def course_12():
    # The longest: every piece of the kit, at the narrowest width.
    c = Course(12, THEMES[11], 4.4)
    c.straight(10)
    c.booster(4)
    elements.lay_jump_pad(c, gap=3.0, landing=11.0)
    c.turn(-90, 14)
    c.straight(10)
    c.turn(90, 14)
    c.straight(10)
    c.checkpoint()
    c.straight(12)
    c.turn(90, 14)
    c.straight(10)
    c.beam(20, 2.6)
    c.straight(10)
    c.checkpoint()
    c.turn(-180, 14)
    elements.lay_side_fan(c, 12.0, side=1)
    c.tube(25)
    c.straight(10)
    c.checkpoint()
    c.turn(90, 14)
    c.halfpipe(28)
    c.straight(10)
    c.turn(90, 14)
    c.straight(10)
    c.slope(18, 3)
    c.straight(10)
    c.checkpoint()
    c.turn(-60, 14)
    c.turn(60, 14)
    c.straight(10)
    c.turn(-90, 14)
    elements.lay_gate(c, "metal", run_in=3.0, run_out=2.0)
    elements.lay_crates(c, 8.0, wall=True)
    c.checkpoint()
    elements.lay_gate(c, "normal", run_in=3.0, run_out=3.0)
    c.beam(20, 2.6)
    c.straight(10)
    c.booster(6)
    c.straight(4)
    c.gap(4.0, 1.2)
    c.straight(8)
    elements.lay_lift_fan(c, gap=6.0, landing=8.0)
    c.turn(-90, 14)
    c.straight(20)
    c.finish()
    return c


COURSES = [course_01, course_02, course_03, course_04, course_05, course_06, course_07,
           course_08, course_09, course_10, course_11, course_12]


def check_clearance(c):
    """The line must not pass over, under or beside an earlier stretch of itself: two points
    far apart along the line must be far apart in space too."""
    pts = c.waypoints
    along = [0.0]
    for a, b in zip(pts, pts[1:]):
        along.append(along[-1] + math.dist(a, b))
    problems = []
    for i, a in enumerate(pts):
        for j in range(i + 1, len(pts)):
            b = pts[j]
            if along[j] - along[i] < 40.0:
                continue
            flat = math.hypot(a[0] - b[0], a[2] - b[2])
            if flat < c.width + 6.0 and abs(a[1] - b[1]) < 8.0:
                problems.append(f"course {c.number}: waypoints {i} and {j} are {flat:.1f} m apart")
    return problems


KIT.update(elements.KIT)
KIT.update(pickups.KIT)


def main():
    for kind, data in KIT.items():
        write(f"prefabs/course/{kind}.json", data)
    problems = []
    for make in COURSES:
        c = make()
        pickups.place(c)
        problems += check_clearance(c)
        length = sum(math.dist(a, b) for a, b in zip(c.waypoints, c.waypoints[1:]))
        print(f"course {c.number:2d}: {length:5.0f} m, {len(c.waypoints)} waypoints, "
              f"{len(c.checkpoints)} checkpoints")
        write(f"courses/course_{c.number:02d}.json", pickups.dress(c, c.build()))
    if problems:
        raise SystemExit("\n".join(problems))


if __name__ == "__main__":
    main()
