"""The guides and relays of the course kit: the waypoint volumes that feed the progress bar,
the switches of the guide line, and course parts that a relay opens when the ball comes
(prefabs in assets/prefabs/course/, written by make_courses.py).

- Every waypoint of a course becomes a trigger volume across the track, tagged "Waypoint" and
  carrying its place in the line (`Index`): the progress bar's follower (under /PathGuide in
  the gameplay scene) reads it on its way through (`waypoint_volumes`).
- `guide_on` / `guide_off` (course steps that lay no track): a volume across the track that
  shows or hides the guide line (/PathGuide/GuideLine) when the ball rolls through. The line
  runs from the ball to the course line 12 m ahead (/GuideTip); a course switches it off
  before gaps, jumps and tubes, where its points would miss the ground and dip to the origin.
  A course with a guide line also gets a switch under its track that hides the line when the
  ball falls; a `guide_on` after each checkpoint brings it back with the respawn.
- `lift_gate` (a course step): a straight with a barrier across it and a relay volume before
  it; the bar lifts 5.6 m (clear of the chase camera) when the ball enters the volume.

Imported by make_courses.py; standard library only."""
import math

from course_elements import TRIGGER_LAYER, part, r, vec  # the kit's shared helpers

WAYPOINT_DEPTH = 1.5     # metres along the track
WAYPOINT_HEIGHT = 4.0
# The last volume reaches back before the finish line: the follower, a step behind the ball,
# enters it before the finish takes the follower away, so the bar shows full at the line.
LAST_WAYPOINT_REACH = 3.5


def _fwd(yaw):
    a = math.radians(yaw)
    return (math.sin(a), 0.0, math.cos(a))


def _add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s, a[2] + b[2] * s)


# ---- Prefabs ----------------------------------------------------------------------------------

def waypoint():
    return {
        "comment": "Waypoint volume (tag Waypoint, Index): the progress bar's follower takes "
                   "its index on entry. The course sets the index, the size and the heading.",
        "root": {"name": "Waypoint", "tag": "Waypoint", "layer": TRIGGER_LAYER, "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, WAYPOINT_HEIGHT / 2 - 0.5, 0],
             "size": [8, WAYPOINT_HEIGHT, WAYPOINT_DEPTH]},
            {"type": "Index", "index": 0}]}}


def guide_switch(on):
    word = "shows" if on else "hides"
    return {
        "comment": f"Guide-line switch: a volume across the track that {word} the guide line "
                   "when the ball rolls through (TriggerEvent).",
        "root": {"name": "GuideOn" if on else "GuideOff", "layer": TRIGGER_LAYER, "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [8, 3, 1]},
            {"type": "TriggerEvent", "tags": ["Player"], "ontriggerEnterDelay": 0,
             # Wired to the scene's guide line by the course's instance in the gameplay
             # scene (a prefab loads alone, so it cannot name a scene object).
             "OnTriggerEnterEventInstant": [],
             "OnTriggerEnterEvent": [], "OnTriggerExitEvent": []}]}}


BARRIER_RED = "#e8403a"
HAZARD_STRIPES = "stripes:count=14,angle=45,a=#ffd020,b=#2a2e38"
# The lifted bar clears the chase camera (about 4.7 m over the track), as the switch gates'
# arches do; the posts stand as tall as the bar goes.
POST_HEIGHT = 6.8


def lift_gate():
    """A lift gate: a frame of two tall posts and a header in yellow-and-black stripes with
    warning lamps on top, and a red-and-white bar across the track. The
    bar (solid, on the ground layer, so a ball that came too soon would stop against it) rises
    5.6 m on the trigger "Open" (anim/lift_gate.json)."""
    posts = []
    for s in (-1, 1):
        side = "L" if s < 0 else "R"
        posts.append(part(f"Post{side}", (s * 3.3, POST_HEIGHT / 2, 0), "box", "#ffffff",
                          HAZARD_STRIPES, scale=(0.4, POST_HEIGHT, 0.4)))
        posts.append(part(f"Lamp{side}", (s * 3.3, POST_HEIGHT + 0.15, 0),
                          "sphere:radius=0.22,segments=12,rings=8",
                          "#ffb020", emission="#ff9000", unlit=True))
    header = part("Header", (0, POST_HEIGHT - 0.2, 0), "box", "#ffffff", HAZARD_STRIPES,
                  scale=(7.0, 0.4, 0.4))
    bar = {"name": "Bar", "layer": "Ground", "position": [0, 0.75, 0], "components": [
        {"type": "BoxCollider", "size": [6.2, 0.9, 0.3]}],
        "children": [part("Board", (0, 0, 0), "roundedbox:x=6.2,y=0.9,z=0.3,radius=0.12",
                          "#ffffff", f"stripes:count=5,angle=45,a=#ffffff,b={BARRIER_RED}")]}
    holder = {"name": "Lift", "components": [
        {"type": "Animator", "controller": "anim/lift_gate.json"}], "children": [bar]}
    relay = {"name": "Relay", "layer": TRIGGER_LAYER, "position": [0, 0, -10], "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [8, 3, 1]},
        {"type": "TriggerEvent", "tags": ["Player"], "ontriggerEnterDelay": 0,
         "OnTriggerEnterEventInstant": [
             {"target": "../Lift", "call": "Animator.SetTrigger", "arg": "Open"}],
         "OnTriggerEnterEvent": [], "OnTriggerExitEvent": []}]}
    return {
        "comment": "Lift gate: a barrier across the track that rises when the ball enters the "
                   "relay volume before it (TriggerEvent -> Animator trigger Open).",
        "root": {"name": "LiftGate", "children": posts + [header, holder, relay]}}


KIT = {
    "waypoint": waypoint(),
    "guide_on": guide_switch(True),
    "guide_off": guide_switch(False),
    "lift_gate": lift_gate(),
}


# ---- Laying them on a course ------------------------------------------------------------------

def _element(c, kit, name, pos, yaw, sets):
    """Kept under the course's "Elements" node, apart from the solid track."""
    o = c.instance(kit, name, pos, (0, yaw, 0), None, sets)
    c.pieces.remove(o)
    if not hasattr(c, "elements"):
        c.elements = []
    c.elements.append(o)
    return o


def _switch(c, on):
    w = c.width
    kit = "guide_on" if on else "guide_off"
    _element(c, kit, c.name("GuideOn" if on else "GuideOff"), c.p, c.yaw,
             {".": {"BoxCollider": {"size": [r(w + 1), 3, 1]}}})


def lay_guide_on(c):
    """Shows the guide line from here on (lays no track)."""
    _switch(c, True)


def lay_guide_off(c):
    """Hides the guide line from here on (lays no track)."""
    _switch(c, False)


def lay_lift_gate(c, length=24.0, at=16.0, rails=False):
    """A straight of `length` metres with a lift gate `at` metres along it; its relay volume
    lies 10 m before the gate (the bar is clear of the ball well before it gets there)."""
    if not 10.0 < at < length:
        raise ValueError(f"lift_gate: at={at} must be more than 10 and less than length={length}")
    start, yaw, w = c.p, c.yaw, c.width
    c.straight(length, rails=rails)
    pos = _add(start, _fwd(yaw), at)
    _element(c, "lift_gate", c.name("LiftGate"), pos, yaw, {
        "PostL": {"GameObject": {"position": [r(-w / 2 - 0.45), POST_HEIGHT / 2, 0]}},
        "PostR": {"GameObject": {"position": [r(w / 2 + 0.45), POST_HEIGHT / 2, 0]}},
        "LampL": {"GameObject": {"position": [r(-w / 2 - 0.45), POST_HEIGHT + 0.15, 0]}},
        "LampR": {"GameObject": {"position": [r(w / 2 + 0.45), POST_HEIGHT + 0.15, 0]}},
        "Header": {"GameObject": {"scale": [r(w + 1.3), 0.4, 0.4]}},
        "Lift/Bar": {"BoxCollider": {"size": [r(w + 0.2), 0.9, 0.3]}},
        "Lift/Bar/Board": {"MeshRenderer": {
            "mesh": f"roundedbox:x={r(w + 0.2)},y=0.9,z=0.3,radius=0.12"}},
        "Relay": {"BoxCollider": {"size": [r(w + 1), 3, 1]}}})


PIECES = {
    "guide_on": lay_guide_on,
    "guide_off": lay_guide_off,
    "lift_gate": lay_lift_gate,
}


# ---- Waypoint volumes -------------------------------------------------------------------------

def _heading(points, i):
    """Yaw in degrees of the line through waypoint i (from its neighbours)."""
    a = points[max(0, i - 1)]
    b = points[min(len(points) - 1, i + 1)]
    dx, dz = b[0] - a[0], b[2] - a[2]
    if abs(dx) < 1e-9 and abs(dz) < 1e-9:
        return 0.0
    return math.degrees(math.atan2(dx, dz)) % 360.0


def waypoint_volumes(c, data):
    """Turns the built course's waypoints (empty markers) into waypoint volumes, in place."""
    root = data["root"]
    node = next(ch for ch in root["children"] if ch.get("name") == "Waypoints")
    points = c.waypoints
    volumes = []
    for i, p in enumerate(points):
        last = i == len(points) - 1
        depth = LAST_WAYPOINT_REACH + WAYPOINT_DEPTH / 3 if last else WAYPOINT_DEPTH
        centre_z = -(depth / 2 - WAYPOINT_DEPTH / 3) if last else 0.0
        volumes.append({
            "prefab": "prefabs/course/waypoint.json", "name": f"W{i:03d}",
            "position": vec(p), "rotation": [0, r(_heading(points, i)), 0],
            "set": {".": {"Index": {"index": i},
                          "BoxCollider": {"center": [0, WAYPOINT_HEIGHT / 2 - 0.5, r(centre_z)],
                                          "size": [r(c.width + 2), WAYPOINT_HEIGHT, r(depth)]}}}})
    node["children"] = volumes
    if any(e.get("prefab") == "prefabs/course/guide_on.json" for e in getattr(c, "elements", [])):
        root["children"].append(_fall_cut(root))
    return data


def _fall_cut(root):
    """A falling ball leaves the ground under the guide line, whose points would then dip to
    the origin: a switch as wide as the fall camera's volume (a little under the track) hides
    the line as the ball drops through it. A guide_on at a checkpoint shows it again after the
    respawn there."""
    camera = next(ch for ch in root["children"] if ch.get("name") == "CameraOnFail")
    return {"prefab": "prefabs/course/guide_off.json", "name": "GuideCut",
            "position": camera["position"],
            "set": {".": {"BoxCollider": {"center": [0, 0, 0],
                                          "size": camera["set"]["."]["BoxCollider"]["size"]}}}}
