"""The hazards and power-up pads of the course kit: prefabs (assets/prefabs/course/*.json,
written by make_courses.py) and the turtle steps that lay them.

Hazards break the ball on touch: each carries a trigger tagged "HittedObj", which the ball's
CollissionManager answers with the ball-breaking sequence (a chance lost, the respawn at the
last checkpoint). They read as dangerous from afar: red and black hazard stripes, dark metal,
points and edges. Each covers one side of the track and leaves a lane on the other, so a
player who looks ahead steers past:
  spikes        a bed of steel spikes on one side of the track;
  spinning_bar  a striped bar turning on a post at the track's edge (Rotate), sweeping over
                the near half of the track;
  crusher       a heavy block on a gantry that slams down on one side and rises (Animator).
The power-up pad (trigger tagged "PowerUp") is flush with the track: glowing green chevrons
with sparks rising from them. Rolling over it raises the ball's push (m_MovePower) to 20
until a ball form sets its own (docs/ARCHITECTURE.md, "Power-up pads").

Imported by make_courses.py; standard library only."""
from course_elements import (  # the kit's helpers
    TRIGGER_LAYER, _add, _fwd, _place, _right, mesh, part, particles, r, vec)

HAZARD_TAG = "HittedObj"
POWER_UP_TAG = "PowerUp"

STRIPES = "stripes:count=8,angle=45,a=#e02424,b=#161616"  # red and black hazard stripes
STEEL = "#b8c0cc"
DARK = "#2a2e34"
GLOW = "#6dff4a"  # the power-up's green, apart from the booster's orange and the key's blue

SPIKE_BED = 2.0      # metres: one spike bed is square
SPIKE_ROWS = 4       # spikes a side of a bed
SPIKE_HEIGHT = 0.55
BAR_HEIGHT = 0.55    # the bar's centre over the track: at the ball's centre
BLOCK_HEIGHT = 1.2   # the crusher block's height
CRUSHER_LIFT = 2.4   # the block's bottom over the track when up
GANTRY_HEIGHT = 6.6  # the beam over the track: above the chase camera's path


# ---- Prefabs ----------------------------------------------------------------------------------

def spikes():
    """A square bed of steel spikes on a striped plate; the trigger covers the points."""
    step = SPIKE_BED / SPIKE_ROWS
    points = []
    for i in range(SPIKE_ROWS):
        for j in range(SPIKE_ROWS):
            x = -SPIKE_BED / 2 + step * (i + 0.5)
            z = -SPIKE_BED / 2 + step * (j + 0.5)
            points.append(part(f"Spike{i}{j}", (x, 0.06 + SPIKE_HEIGHT / 2, z),
                               f"cone:radius=0.17,height={SPIKE_HEIGHT},segments=8", STEEL,
                               emission="#202428"))
    plate = part("Plate", (0, 0.03, 0), "box", "#ffffff", STRIPES,
                 scale=(SPIKE_BED, 0.06, SPIKE_BED))
    return {
        "comment": "Spike bed (a hazard, tag HittedObj): breaks the ball that rolls onto it. "
                   "2 x 2 m; a course lays several side by side.",
        "root": {"name": "Spikes", "tag": HAZARD_TAG, "layer": TRIGGER_LAYER, "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.35, 0],
             "size": [SPIKE_BED - 0.2, 0.7, SPIKE_BED - 0.2]}],
            "children": [plate] + points}}


def spinning_bar():
    """A bar turning about a post: the root stands at the post's foot; the bar reaches 3 m
    either side of it (an instance sets its length)."""
    arm = 3.0
    post = {"name": "Post", "children": [
        part("Column", (0, 0.9, 0), "cylinder:radius=0.22,height=1.8,segments=16", "#ffffff",
             STRIPES),
        part("Foot", (0, 0.08, 0), "cylinder:radius=0.5,height=0.16,segments=20", DARK),
        part("Cap", (0, 1.86, 0), "cone:radius=0.26,height=0.3,segments=16", "#e02424")]}
    bar = {"name": "Spinner", "position": [0, BAR_HEIGHT, 0], "components": [
        {"type": "Rotate"},
        # Moves with the turn, so its trigger meets the ball where the bar is drawn.
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False}],
        "children": [
            {"name": "Bar", "tag": HAZARD_TAG, "layer": TRIGGER_LAYER,
             "scale": [0.3, 0.3, 2 * arm], "components": [
                 {"type": "BoxCollider", "isTrigger": True},
                 mesh("roundedbox:x=1,y=1,z=1,radius=0.3", "#ffffff",
                      "stripes:count=12,angle=0,a=#e02424,b=#161616")]},
            part("Hub", (0, 0, 0), "cylinder:radius=0.32,height=0.45,segments=16", DARK),
            part("TipA", (0, 0, arm), "sphere:radius=0.2,segments=12,rings=6", STEEL,
                 emission="#303030"),
            part("TipB", (0, 0, -arm), "sphere:radius=0.2,segments=12,rings=6", STEEL,
                 emission="#303030")]}
    return {
        "comment": "Spinning bar (a hazard, tag HittedObj on the bar): a red and black bar "
                   "turning 100 degrees a second on a post at the track's edge.",
        "root": {"name": "SpinningBar", "children": [post, bar]}}


def crusher():
    """A gantry across the track with a heavy block hanging over one side of it. The root is
    the track centre; the instance moves the block over its side and the pillars out to the
    edges."""
    # The ram is animated in its own frame (the clip writes its whole local position); the
    # block node puts it over its side of the track.
    ram = {"name": "Ram", "position": [0, CRUSHER_LIFT + BLOCK_HEIGHT / 2, 0], "components": [
        # anim/crusher.json: up 1.5 s, down in 0.22 s, rests 0.58 s, up again in 0.9 s; its
        # keys put the ram's bottom CRUSHER_LIFT m over the track when up, on it when down.
        {"type": "Animator", "controller": "anim/crusher.json"},
        # Moves with the clip, so its trigger meets the ball where the block is drawn.
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False}],
        "children": [
            {"name": "Crush", "tag": HAZARD_TAG, "layer": TRIGGER_LAYER, "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, -0.05, 0],
                 "size": [2.4, BLOCK_HEIGHT + 0.1, 2.2]}]},
            part("Body", (0, 0.1, 0), "roundedbox:x=2.4,y=1.0,z=2.2,radius=0.08", DARK,
                 emission="#101214"),
            part("Edge", (0, -0.5, 0), "box", "#ffffff", STRIPES, scale=(2.45, 0.2, 2.25)),
            # Long enough to reach the beam with the ram down; with the ram up its top is
            # inside the sleeve on the beam.
            part("Rod", (0, 3.3, 0), "cylinder:radius=0.18,height=6.0,segments=12", STEEL,
                 emission="#202020")]}
    sleeve = part("Sleeve", (0, GANTRY_HEIGHT + 1.6, 0), "cylinder:radius=0.32,height=2.8,segments=16",
                  DARK, emission="#101214")
    block = {"name": "Block", "position": [1.2, 0, 0], "children": [ram, sleeve]}
    pillars = [part(f"Pillar{'L' if s < 0 else 'R'}", (s * 2.8, GANTRY_HEIGHT / 2, 0), "box",
                    "#ffffff", "stripes:count=14,angle=45,a=#e02424,b=#161616",
                    scale=(0.45, GANTRY_HEIGHT, 0.6)) for s in (-1, 1)]
    beam = part("Beam", (0, GANTRY_HEIGHT + 0.2, 0), "box", DARK, scale=(6.0, 0.5, 0.8))
    return {
        "comment": "Crusher (a hazard, tag HittedObj on the block): a dark block with a "
                   "striped edge slamming down on one side of the track every 3.2 s.",
        "root": {"name": "Crusher", "children": [pillars[0], pillars[1], beam, block]}}


def power_up():
    """A flush pad of glowing green chevrons pointing along the track, sparks rising."""
    plate = part("Plate", (0, 0.015, 0), "plane:x=1,z=1", "#ffffff",
                 f"chevron:count=3,a=#1c5a22,b={GLOW}", scale=(3.0, 1, 3.0), emission="#2a8a2a")
    frame = [part(f"Frame{'L' if s < 0 else 'R'}", (s * 1.55, 0.04, 0), "box", DARK,
                  scale=(0.1, 0.08, 3.1)) for s in (-1, 1)]
    sparks = particles(
        "Sparks", (0, 0.05, 0), looping=True, startLifetime=0.6, startLifetimeMax=0.9,
        startSpeed=1.2, startSpeedMax=2.4, startSize=0.08, startSizeMax=0.16,
        startColor=GLOW + "e0", rateOverTime=30, shape="Box", shapeBoxSize=[2.6, 0.05, 2.6],
        texture="spark", blend="Additive", maxParticles=60,
        colorOverLifetime=["#ffffffff", GLOW + "00"])
    return {
        "comment": "Power-up pad (tag PowerUp): the ball that rolls over it pushes with "
                   "m_MovePower 20 until a ball form sets its own.",
        "root": {"name": "PowerUp", "tag": POWER_UP_TAG, "layer": TRIGGER_LAYER,
                 "components": [
                     {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.6, 0],
                      "size": [3.0, 1.2, 3.0]}],
                 "children": [plate] + frame + [sparks]}}


KIT = {
    "spikes": spikes(),
    "spinning_bar": spinning_bar(),
    "crusher": crusher(),
    "power_up": power_up(),
}


# ---- Laying them on a course -------------------------------------------------------------------
# Each step takes the course turtle of make_courses.py and leaves it at the end of the straight
# it laid, as the turtle's own pieces do. `side` is 1 for the turtle's right, -1 for its left.

def _side(side):
    if side not in (-1, 1):
        raise ValueError(f"side must be 1 (right) or -1 (left), not {side!r}")
    return side


def lay_spikes(c, length=12.0, side=1, beds=2, rails=False):
    """A straight with `beds` spike beds in a row along one side of it, in its middle."""
    side = _side(side)
    start = c.p
    c.straight(length, rails=rails)
    x = side * (c.width / 2 - SPIKE_BED / 2 - 0.1)
    first = length / 2 - SPIKE_BED * (beds - 1) / 2
    for k in range(beds):
        p = _add(_add(start, _fwd(c.yaw), first + SPIKE_BED * k), _right(c.yaw), x)
        _place(c, "spikes", c.name("Spikes"), p, (0, c.yaw, 0))


def lay_spinning_bar(c, length=14.0, side=-1, rails=False):
    """A straight with a spinning bar on a post just off one edge, in its middle: the bar
    sweeps over that half of the track."""
    side = _side(side)
    start = c.p
    c.straight(length, rails=rails)
    post = side * (c.width / 2 + 0.45)
    arm = r(c.width / 2 + 0.15)  # reaches to 0.3 m short of the track's centre line
    p = _add(_add(start, _fwd(c.yaw), length / 2), _right(c.yaw), post)
    _place(c, "spinning_bar", c.name("SpinningBar"), p, (0, c.yaw, 0), None,
           {"Spinner/Bar": {"GameObject": {"scale": [0.3, 0.3, r(2 * arm)]}},
            "Spinner/TipA": {"GameObject": {"position": [0, 0, arm]}},
            "Spinner/TipB": {"GameObject": {"position": [0, 0, -arm]}}})


def lay_crusher(c, length=14.0, side=1, rails=False):
    """A straight under a crusher gantry: the block slams down on one side of the track."""
    side = _side(side)
    start = c.p
    c.straight(length, rails=rails)
    w = c.width
    block_w = r(w / 2)
    bx = r(side * w / 4)
    p = _add(start, _fwd(c.yaw), length / 2)
    _place(c, "crusher", c.name("Crusher"), p, (0, c.yaw, 0), None,
           {"PillarL": {"GameObject": {"position": [r(-w / 2 - 0.5), GANTRY_HEIGHT / 2, 0]}},
            "PillarR": {"GameObject": {"position": [r(w / 2 + 0.5), GANTRY_HEIGHT / 2, 0]}},
            "Beam": {"GameObject": {"scale": [r(w + 1.4), 0.5, 0.8]}},
            "Block": {"GameObject": {"position": [bx, 0, 0]}},
            "Block/Ram/Crush": {"BoxCollider": {"size": [block_w, BLOCK_HEIGHT + 0.1, 2.2]}},
            "Block/Ram/Body": {"MeshRenderer": {
                "mesh": f"roundedbox:x={r(block_w - 0.05)},y=1.0,z=2.2,radius=0.08"}},
            "Block/Ram/Edge": {"GameObject": {"scale": [block_w, 0.2, 2.25]}}})


def lay_power_up(c, length=10.0, rails=False):
    """A straight with a power-up pad across its start."""
    start = c.p
    c.straight(length, rails=rails)
    p = _add(start, _fwd(c.yaw), 2.5)
    w = r(c.width - 0.4)
    _place(c, "power_up", c.name("PowerUp"), p, (0, c.yaw, 0), None,
           {".": {"BoxCollider": {"size": [w, 1.2, 3.0]}},
            "Plate": {"GameObject": {"scale": [w, 1, 3.0]},
                      "MeshRenderer": {"textureScale": [r(max(1.0, w / 3)), 1]}},
            "FrameL": {"GameObject": {"position": [r(-w / 2 - 0.05), 0.04, 0]}},
            "FrameR": {"GameObject": {"position": [r(w / 2 + 0.05), 0.04, 0]}},
            "Sparks": {"ParticleSystem": {"shapeBoxSize": [r(w - 0.4), 0.05, 2.6]}}})


PIECES = {
    "spikes": lay_spikes,
    "spinning_bar": lay_spinning_bar,
    "crusher": lay_crusher,
    "power_up": lay_power_up,
}
