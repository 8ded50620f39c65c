#!/usr/bin/env python3
"""Writes the course kit (assets/prefabs/course/*.json) and every course
(assets/courses/course_NN.json) from its hand-written source (assets/course_sources/
course_NN.json, looks from assets/course_sources/worlds.json; docs/courses.md has the format).

Each course is laid out by a turtle that walks from the origin heading +Z: every piece starts
where the last one ended, at the same height and heading, so the track has no steps. The
turtle records the centre line as it goes; those points become the course's waypoints. A
source is the list of the turtle's steps; the pieces are Course's own (COURSE_PIECES) and those
of every module scripts/course_*.py, each of which adds its pieces in a PIECES dict and its
prefabs in a KIT dict. Coins and keys are placed on every course by scripts/course_pickups.py,
the waypoint volumes of the progress bar by scripts/course_guides.py.

Run from anywhere after changing the kit, a piece or a source:
    python3 scripts/make_courses.py [--assets DIR]
--assets reads and writes another assets folder (a copy used for trying out a course).
A fault in a source stops the run with a message naming the file, the step and the key.
Standard library only; the output is deterministic (same input, same bytes)."""
import argparse
import importlib
import inspect
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_guides as guides  # noqa: E402  (waypoint volumes, laid on every course)
import course_pickups as pickups  # noqa: E402  (coins and keys, placed on every course)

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


def write(assets, rel, data):
    path = os.path.join(assets, rel)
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
    # The pipes are tagged "Pipe": while the ball touches one, the ball's contact handler
    # keeps the ball control's onPipes set (full push up the walls, the pipe's rolling
    # sound); the end of the contact clears it. No pipe trigger volumes: leaving one does not
    # clear the flag, so the ball would keep the pipe's push in the air after it.
    "halfpipe": {"comment": "Half-pipe along +Z (tag Pipe); its axis sits one radius above the track.",
                 "root": {"name": "HalfPipe", "tag": "Pipe", "layer": "Ground", "components": [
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
    # Tagged "Boundary": the ball's contact handler plays the rail-hit effect and sound as a
    # contact with it begins.
    "rail": {"comment": "Guard rail (tag Boundary): a low wall along a track edge.",
             "root": {"name": "Rail", "tag": "Boundary", "layer": "Ground", "components": [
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


# ---- The pieces a source can name ---------------------------------------------------------------
# Every piece is called as piece(course, **params); the parameters a source may give are the
# function's own, after the course. The turtle's pieces come from Course; every other module
# scripts/course_*.py adds its pieces through its PIECES dict (and its prefabs through KIT).

def lay_straight(c, length, width=None, rails=False):
    """Plain track (the turtle's straight without its inner options)."""
    c.straight(length, width=width, rails=rails)


COURSE_PIECES = {
    "straight": lay_straight,
    "booster": Course.booster,
    "beam": Course.beam,
    "slope": Course.slope,
    "turn": Course.turn,
    "gap": Course.gap,
    "halfpipe": Course.halfpipe,
    "tube": Course.tube,
    "checkpoint": Course.checkpoint,
    "finish": Course.finish,
}


class SourceError(Exception):
    """A fault in a course source (or a piece module), with where it is."""


PIECE_MODULE = re.compile(r"^(PIECES|KIT)\s*=", re.M)


def piece_modules(scripts_dir=os.path.dirname(os.path.abspath(__file__))):
    """The piece modules, in name order: the scripts/course_*.py that give PIECES or KIT at
    their top level (other course scripts, such as tools, are not imported)."""
    found = []
    for f in sorted(os.listdir(scripts_dir)):
        if f.startswith("course_") and f.endswith(".py"):
            with open(os.path.join(scripts_dir, f)) as src:
                if PIECE_MODULE.search(src.read()):
                    found.append(importlib.import_module(f[:-3]))
    return found


def merge_pieces(modules):
    """The one table of pieces and the one course kit: Course's pieces and KIT, then every
    module's. A name given twice is an error, so one module cannot shadow another's piece."""
    pieces, owner = dict(COURSE_PIECES), {k: "make_courses.py" for k in COURSE_PIECES}
    kit, kit_owner = dict(KIT), {k: "make_courses.py" for k in KIT}
    for m in modules:
        here = os.path.basename(m.__file__)
        for table, mine, owners, what in ((pieces, getattr(m, "PIECES", {}), owner, "piece"),
                                           (kit, getattr(m, "KIT", {}), kit_owner, "kit prefab")):
            for name, value in mine.items():
                if table.get(name) is value:
                    continue  # the same entry, merged by hand before
                if name in table:
                    raise SourceError(f"{here}: {what} \"{name}\" is already given by "
                                      f"{owners[name]}")
                table[name], owners[name] = value, here
    return pieces, kit


def parameters(fn):
    """A piece's parameters after the course: name -> default (inspect.Parameter.empty when
    the source must give it)."""
    params = list(inspect.signature(fn).parameters.values())[1:]
    return {p.name: p.default for p in params}


SOURCE_KEYS = {"comment", "world", "width", "steps"}
THEME_KEYS = {"skybox": str, "track": "colour", "accent": "colour", "rail": "colour",
              "fog_density": float, "fog_color": "colour"}
COLOUR = re.compile(r"^#[0-9a-fA-F]{6}$")
SOURCE_NAME = re.compile(r"^course_(\d{2,})\.json$")


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def refuse_unknown_keys(where, obj, allowed, what):
    """Names the first key of `obj` that is not in `allowed` (listed in that order)."""
    for key in obj:
        if key not in allowed:
            raise SourceError(f"{where}: unknown key \"{key}\" ({what} has "
                              f"{', '.join(allowed)})")


def check_theme(where, theme):
    """A world's look: sky, three colours and fog."""
    if not isinstance(theme, dict):
        raise SourceError(f"{where}: expected an object with {', '.join(THEME_KEYS)}")
    refuse_unknown_keys(where, theme, THEME_KEYS, "a look")
    for key, kind in THEME_KEYS.items():
        if key not in theme:
            if key == "fog_color":
                continue
            raise SourceError(f"{where}: \"{key}\" is missing")
        v = theme[key]
        if kind == "colour" and not (isinstance(v, str) and COLOUR.match(v)):
            raise SourceError(f"{where}: \"{key}\" must be a colour like \"#7fa7d0\", got "
                              f"{json.dumps(v)}")
        if kind is str and not (isinstance(v, str) and v):
            raise SourceError(f"{where}: \"{key}\" must be a name, got {json.dumps(v)}")
        if kind is float and not (is_number(v) and v >= 0):
            raise SourceError(f"{where}: \"{key}\" must be a number of 0 or more, got "
                              f"{json.dumps(v)}")
    return Theme(theme["skybox"], theme["track"], theme["accent"], theme["rail"],
                 theme["fog_density"], theme.get("fog_color"))


def read_json(path, label):
    try:
        with open(path) as f:
            return json.load(f)
    except json.JSONDecodeError as e:
        raise SourceError(f"{label}: not valid JSON: {e}") from None
    except OSError as e:
        raise SourceError(f"{label}: cannot be read: {e.strerror}") from None


def load_worlds(sources):
    """worlds.json: {"worlds": [{"name", look...}, ...]}; world N is entry N - 1."""
    label = "course_sources/worlds.json"
    data = read_json(os.path.join(sources, "worlds.json"), label)
    worlds = data.get("worlds") if isinstance(data, dict) else None
    if not isinstance(data, dict) or set(data) - {"comment", "worlds"}:
        raise SourceError(f"{label}: expected {{\"worlds\": [...]}} (and a \"comment\")")
    if not isinstance(worlds, list) or not worlds:
        raise SourceError(f"{label}: expected {{\"worlds\": [...]}} with at least one world")
    out = []
    for i, w in enumerate(worlds):
        where = f"{label}: worlds[{i}]"
        if not isinstance(w, dict) or not isinstance(w.get("name"), str) or not w["name"]:
            raise SourceError(f"{where}: every world needs a \"name\"")
        look = {k: v for k, v in w.items() if k != "name"}
        out.append((w["name"], check_theme(where, look)))
    return out


def check_value(where, key, value, default):
    """A parameter's value against the kind its default shows: a flag, a number (a None
    default stands for one: "the course's width"), a name or a list. Without a default a
    number or a name will do; the piece itself refuses a wrong one, and its refusal is
    reported with the step."""
    if isinstance(default, bool):
        ok, kind = isinstance(value, bool), "true or false"
    elif is_number(default) or default is None:
        ok, kind = is_number(value), "a number"
    elif isinstance(default, str):
        ok, kind = isinstance(value, str), "a name"
    elif isinstance(default, (list, tuple)):
        ok, kind = isinstance(value, list), "a list"
    else:
        ok, kind = is_number(value) or isinstance(value, str), "a number or a name"
    if not ok:
        raise SourceError(f"{where}: \"{key}\" must be {kind}, got {json.dumps(value)}")


def load_source(path, label, worlds, pieces):
    """Reads and checks one source; returns it with its steps checked against the pieces."""
    src = read_json(path, label)
    if not isinstance(src, dict):
        raise SourceError(f"{label}: expected an object with world, width and steps")
    refuse_unknown_keys(label, src, sorted(SOURCE_KEYS), "a course")
    world = src.get("world")
    if isinstance(world, bool) or not isinstance(world, int) or not 1 <= world <= len(worlds):
        raise SourceError(f"{label}: \"world\" must be a world number 1..{len(worlds)} "
                          f"(course_sources/worlds.json), got {json.dumps(world)}")
    width = src.get("width")
    if not is_number(width) or width <= 0:
        raise SourceError(f"{label}: \"width\" must be the track width in metres, got "
                          f"{json.dumps(width)}")
    steps = src.get("steps")
    if not isinstance(steps, list) or not steps:
        raise SourceError(f"{label}: \"steps\" must be a list of pieces")
    for i, step in enumerate(steps):
        where = f"{label}: steps[{i}]"
        if not isinstance(step, dict) or "piece" not in step:
            raise SourceError(f"{where}: expected an object with \"piece\"")
        name = step["piece"]
        if name not in pieces:
            raise SourceError(f"{where}: unknown piece {json.dumps(name)} (pieces: "
                              f"{', '.join(sorted(pieces))})")
        params = parameters(pieces[name])
        where = f"{where} ({name})"
        for key, value in step.items():
            if key == "piece":
                continue
            if key not in params:
                takes = ", ".join(params) or "no parameters"
                raise SourceError(f"{where}: unknown parameter \"{key}\" ({name} takes {takes})")
            check_value(where, key, value, params[key])
        for key, default in params.items():
            if default is inspect.Parameter.empty and key not in step:
                raise SourceError(f"{where}: parameter \"{key}\" is missing")
        if name == "finish" and i != len(steps) - 1:
            raise SourceError(f"{where}: the finish must be the last step")
    if steps[-1]["piece"] != "finish":
        raise SourceError(f"{label}: the last step must be {{\"piece\": \"finish\"}} "
                          f"(steps[{len(steps) - 1}] is \"{steps[-1]['piece']}\")")
    return src


def lay(src, label, number, theme, pieces):
    c = Course(number, theme, src["width"])
    for i, step in enumerate(src["steps"]):
        params = {k: v for k, v in step.items() if k != "piece"}
        try:
            pieces[step["piece"]](c, **params)
        except (ValueError, TypeError, KeyError, ZeroDivisionError) as e:
            raise SourceError(f"{label}: steps[{i}] ({step['piece']}): {e}") from None
    return c


def sources_in(sources):
    """The course sources, in course order: course_01.json, course_02.json, ... without a
    gap (a course's number is its place in the game)."""
    found = []
    for f in sorted(os.listdir(sources)):
        if not f.endswith(".json") or f == "worlds.json":
            continue
        m = SOURCE_NAME.match(f)
        if not m:
            raise SourceError(f"course_sources/{f}: a course source is named course_NN.json")
        found.append((int(m.group(1)), f))
    found.sort()
    for expected, (number, f) in enumerate(found, 1):
        if number != expected:
            raise SourceError(f"course_sources/{f}: expected course_{expected:02d}.json next "
                              f"(courses are numbered from 01 without a gap)")
    return [f for _, f in found]


def course_worlds(assets=ASSETS):
    """The world of every course, in course order: [(world number, world name), ...]. For the
    scenes that show it (the level selection); the sources are checked as a run checks them."""
    sources = os.path.join(assets, "course_sources")
    pieces, _ = merge_pieces(piece_modules())
    worlds = load_worlds(sources)
    out = []
    for f in sources_in(sources):
        src = load_source(os.path.join(sources, f), f"course_sources/{f}", worlds, pieces)
        out.append((src["world"], worlds[src["world"] - 1][0]))
    return out


def generate(assets):
    """Writes the kit and every course of assets/course_sources into `assets`; returns the
    problems of the laid lines (an empty list when all is well)."""
    sources = os.path.join(assets, "course_sources")
    pieces, kit = merge_pieces(piece_modules())
    worlds = load_worlds(sources)
    names = sources_in(sources)
    if not names:
        raise SourceError("course_sources/: no course_NN.json")
    # Every source is checked before anything is written.
    loaded = []
    for f in names:
        label = f"course_sources/{f}"
        src = load_source(os.path.join(sources, f), label, worlds, pieces)
        loaded.append((label, src, worlds[src["world"] - 1][1]))
    for kind, data in kit.items():
        write(assets, f"prefabs/course/{kind}.json", data)
    problems = []
    for number, (label, src, theme) in enumerate(loaded, 1):
        c = lay(src, label, number, theme, pieces)
        pickups.place(c)
        problems += check_clearance(c)
        length = sum(math.dist(a, b) for a, b in zip(c.waypoints, c.waypoints[1:]))
        print(f"course {c.number:2d}: {length:5.0f} m, {len(c.waypoints)} waypoints, "
              f"{len(c.checkpoints)} checkpoints")
        write(assets, f"courses/course_{c.number:02d}.json",
              guides.waypoint_volumes(c, pickups.dress(c, c.build())))
    # A course whose source is gone goes too, so the scene never lists a stale course.
    out = os.path.join(assets, "courses")
    for f in os.listdir(out):
        m = SOURCE_NAME.match(f)
        if m and int(m.group(1)) > len(names):
            os.remove(os.path.join(out, f))
            print(f"removed courses/{f}: it has no source")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=ASSETS,
                        help="assets folder to read the sources from and write into "
                             "(default: the project's)")
    args = parser.parse_args()
    try:
        problems = generate(os.path.abspath(args.assets))
    except SourceError as e:
        raise SystemExit(f"make_courses: {e}") from None
    if problems:
        raise SystemExit("\n".join(problems))


if __name__ == "__main__":
    main()
