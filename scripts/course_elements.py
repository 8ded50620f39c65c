"""The moving and force elements of the course kit, and the ball-form pieces: prefabs
(assets/prefabs/course/*.json, written by make_courses.py) and the turtle steps that lay them
on a course. Each element reads as what it is: fans with turning blades and visible wind, jump
pads with a coil and an up arrow, a ferry platform between two docks with striped end stops,
switch gates in the colours of the form they give with that form spinning above, and wooden
crates that a metal ball smashes.

Imported by make_courses.py; standard library only."""
import json
import math
import os

TRIGGER_LAYER = "Ignore Raycast"

# The shop balls' colours, in shop order, for the normal gate's preview models.
with open(os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets",
                       "shop_balls.json")) as _balls:
    SHOP_COLOURS = [b["colour"] for b in json.load(_balls)["balls"]]

FORM_TYPES = {"normal": "Origional", "metal": "MetalBall", "paper": "PaperBall"}
# Frame, trim and glow of each gate.
GATE_COLOURS = {"normal": ("#3fbf6a", "#e8fff0", "#80ffb0"),
                "metal": ("#4a5058", "#ff9a1a", "#ffb040"),
                "paper": ("#f4f2e8", "#4f9be0", "#9fd0ff")}


def r(v, n=4):
    out = round(v, n)
    return 0.0 if out == 0 else out


def vec(v):
    return [r(c) for c in v]


def mesh(desc, color, texture=None, **extra):
    c = {"type": "MeshRenderer", "mesh": desc, "color": color}
    if texture:
        c["texture"] = texture
    c.update(extra)
    return c


def part(name, position, desc, color, texture=None, rotation=None, scale=None, **extra):
    o = {"name": name, "position": vec(position), "components": [mesh(desc, color, texture, **extra)]}
    if rotation:
        o["rotation"] = vec(rotation)
    if scale:
        o["scale"] = vec(scale)
    return o


def particles(name, position, rotation=None, active=True, **fields):
    ps = {"type": "ParticleSystem"}
    ps.update(fields)
    o = {"name": name, "position": vec(position), "components": [ps]}
    if rotation:
        o["rotation"] = vec(rotation)
    if not active:
        o["active"] = False
    return o


# ---- Prefabs ----------------------------------------------------------------------------------

def fan_blades():
    """Four blades round a hub; the Rotate turns them about the housing's axis."""
    blades = [part(f"Blade{k}", (0, 0, 0), "box", "#e8eef4", rotation=(0, 45 + 90 * k, 12),
                   scale=(0.22, 0.06, 1.25)) for k in range(4)]
    for k, b in enumerate(blades):
        a = math.radians(45 + 90 * k)
        b["position"] = vec((math.sin(a) * 0.6, 0, math.cos(a) * 0.6))
    hub = part("Hub", (0, 0, 0), "cylinder:radius=0.22,height=0.3,segments=16", "#ff5a36")
    return {"name": "Blades", "components": [{"type": "Rotate"}], "children": [hub] + blades}


def side_fan():
    """A fan beside the track blowing across it (along the root's +X). The root is the track
    centre; the wind volume covers the track; the instance sets its size and the fan's side."""
    housing = {"name": "Housing", "position": [-3.4, 1.5, 0], "rotation": [0, 0, -90],
               "children": [
                   part("Ring", (0, 0, 0), "torus:radius=1.45,tube=0.12,segments=32,sides=8",
                        "#38404a"),
                   part("Guard", (0, 0.2, 0), "torus:radius=0.8,tube=0.04,segments=24,sides=6",
                        "#9aa4b0"),
                   fan_blades()]}
    # The blades spin about the housing's local Y, which the rotation lays along the wind.
    stand = part("Stand", (-3.4, 0.0, 0), "box", "#38404a", scale=(0.35, 1.6, 0.35))
    foot = part("Foot", (-3.4, -0.8, 0), "box", "#ff5a36", scale=(1.4, 0.2, 1.4))
    wind = particles(
        # A box emits along its local up: turned so that up is the wind.
        "Wind", (-2.6, 1.2, 0), rotation=(0, 0, -90), looping=True, startLifetime=0.9,
        startLifetimeMax=1.2, startSpeed=7, startSpeedMax=9, startSize=0.12, startSizeMax=0.2,
        startColor="#eaf6ffb0", rateOverTime=70, shape="Box", shapeBoxSize=[2.2, 0.2, 5.0],
        texture="streak", lengthScale=0.8, blend="Additive", maxParticles=140,
        colorOverLifetime=["#ffffff00", "#ffffffc0", "#ffffff00"])
    direction = {"name": "Direction", "rotation": [0, 90, 0]}
    return {
        "comment": "Side fan: blows the ball across the track while it is in the wind volume "
                   "(FanBlow); constant, or switching every BlowBreakTime seconds.",
        "root": {"name": "SideFan", "layer": TRIGGER_LAYER, "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [6, 3, 6]},
            {"type": "FanBlow", "BlowConstant": True, "UpWardForce": False, "ForceValue": 3.0,
             "BlowBreakTime": 2.0, "FanSc": "./Housing/Blades:Rotate", "FanCollider": ".:BoxCollider",
             "WindEffect": "./Wind", "ForceDirection": "./Direction"}],
            "children": [housing, stand, foot, wind, direction]}}


def lift_fan():
    """A fan in the floor of a gap blowing up: its lift holds the ball over the gap."""
    grille = part("Grille", (0, 0, 0), "plane:x=1,z=1", "#ffffff",
                  "grid:cells=6,line=0.18,a=#2a3038,b=#8a96a4", scale=(3.6, 1, 3.6))
    housing = {"name": "Housing", "position": [0, -0.6, 0], "children": [
        part("Ring", (0, 0.1, 0), "torus:radius=1.7,tube=0.14,segments=32,sides=8", "#38404a"),
        dict(fan_blades(), position=[0, 0.25, 0])]}
    frame = part("Frame", (0, -0.2, 0), "box", "#ff5a36", scale=(4.0, 0.2, 4.0))
    wind = particles(
        "Wind", (0, -0.2, 0), looping=True, startLifetime=0.5,
        startLifetimeMax=0.75, startSpeed=6, startSpeedMax=8, startSize=0.12, startSizeMax=0.2,
        startColor="#eaf6ffb0", rateOverTime=45, shape="Box", shapeBoxSize=[3.0, 0.2, 3.0],
        texture="streak", lengthScale=0.8, blend="Additive", maxParticles=90,
        colorOverLifetime=["#ffffff00", "#ffffffc0", "#ffffff00"])
    return {
        "comment": "Lift fan: an updraft over a gap; a positive CustomGravityForce lifts the ball.",
        "root": {"name": "LiftFan", "layer": TRIGGER_LAYER, "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 2.0, 0], "size": [4, 5, 4]},
            {"type": "FanBlow", "BlowConstant": True, "UpWardForce": True,
             "CustomGravityForce": 1.0, "FanSc": "./Housing/Blades:Rotate",
             "FanCollider": ".:BoxCollider", "WindEffect": "./Wind", "ForceDirection": "."}],
            "children": [frame, housing, grille, wind]}}


def jump_pad():
    """A pad flush with the track: a bright launch plate with an up arrow over a coil."""
    coil = [part(f"Coil{k}", (0, -0.12 - 0.1 * k, 0), "torus:radius=0.9,tube=0.06,segments=24,sides=6",
                 "#ffe14a") for k in range(2)]
    return {
        "comment": "Jump pad (JumpPower): 0.1 s after the ball rolls on, an upward impulse if it "
                   "is still on the ground.",
        "root": {"name": "JumpPad", "layer": TRIGGER_LAYER, "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.6, 0], "size": [3, 1.2, 2]},
            {"type": "JumpPower", "jumpPower": 7.0}],
            "children": [
                {"name": "Plate", "layer": "Ground", "position": [0, -0.25, 0],
                 "scale": [3, 0.5, 2], "components": [
                     {"type": "BoxCollider"},
                     mesh("box", "#ff3fa0", "chevron:count=2,a=#ffffff,b=#ff3fa0",
                          emission="#401028")]},
                part("Rim", (0, 0.01, 0), "torus:radius=1.0,tube=0.07,segments=32,sides=6",
                     "#ffffff", emission="#505050"),
                ] + coil}}


def ferry():
    """A platform that carries the ball over a gap between two docks (RampMove): it waits at
    the near dock until the ball rolls on, then shuttles. Left is the near dock."""
    stops = []
    for end, z in (("Near", -1), ("Far", 1)):
        for side in (-1, 1):
            stops.append(part(f"{end}Stop{'L' if side < 0 else 'R'}", (side * 2.6, 0.5, 0),
                              "cylinder:radius=0.22,height=1.4,segments=12", "#ffffff",
                              "stripes:count=6,angle=90,a=#ffffff,b=#e03030"))
    deck = {"name": "Deck", "layer": "Ground", "components": [
        # Kinematic until its first leg, so nothing nudges it off the dock before.
        {"type": "Rigidbody", "mass": 500, "useGravity": False, "isKinematic": True,
         "constraints": 116},
        {"type": "BoxCollider", "center": [0, -0.2, 0], "size": [4, 0.4, 6]}],
        "children": [
            part("Planks", (0, -0.2, 0), "box", "#ffffff",
                 "stripes:count=10,a=#d9a066,b=#a8703c", scale=(4, 0.4, 6)),
            {"name": "Catcher", "layer": TRIGGER_LAYER, "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0],
                 "size": [3.6, 1.2, 5.0]},
                {"type": "MakeChild"}]},
            part("EdgeL", (-2.05, 0.05, 0), "box", "#ffcc30", scale=(0.1, 0.1, 6)),
            part("EdgeR", (2.05, 0.05, 0), "box", "#ffcc30", scale=(0.1, 0.1, 6))]}
    return {
        "comment": "Ferry platform (RampMove + MakeChild) between two docks with striped end "
                   "stops; the course sets the ends and the dock posts.",
        "root": {"name": "Ferry", "components": [
            {"type": "RampMove", "RampPos": "./Deck:Rigidbody", "LeftPos": "./NearEnd",
             "RightPos": "./FarEnd", "speed": 0.4, "MoveSpeed": 3.0,
             "Ball": "./Deck/Catcher:MakeChild"}],
            "children": [deck, {"name": "NearEnd"}, {"name": "FarEnd"},
                         {"name": "NearDock", "children": [s for s in stops if s["name"].startswith("Near")]},
                         {"name": "FarDock", "children": [s for s in stops if s["name"].startswith("Far")]}]}}


GATE_HEIGHT = 6.2
PREVIEW_HEIGHT = 2.3


def switch_gate(form):
    """A ball switch gate that gives `form`: its own floor (BaseCol, open while the ball sinks
    through), two pillars and an arch in the form's colours, the form's ball spinning above and
    a glowing ring (the animator's "Ring")."""
    frame, trim, glow = GATE_COLOURS[form]
    previews = [
        {"name": "Paper", "active": False, "scale": [0.9, 0.9, 0.9], "components": [
            mesh("sphere:radius=0.5,segments=9,rings=6", "#ffffff",
                 "grid:cells=5,line=0.05,a=#fbfaf2,b=#7fb2e0")]},
        {"name": "Metal", "active": False, "scale": [0.8, 0.8, 0.8], "components": [
            mesh("sphere:radius=0.5,segments=24,rings=16", "#ffffff",
                 "stripes:count=28,angle=0,a=#dfe3e8,b=#9aa1aa", emission="#202428")]}]
    previews += [{"name": f"Ball{i:02d}", "active": False, "scale": [0.85, 0.85, 0.85],
                  "components": [mesh("sphere:radius=0.5,segments=20,rings=12", col)]}
                 for i, col in enumerate(SHOP_COLOURS)]
    # Tall enough that the chase camera (about 4.7 m over the track, lower while the ball sinks
    # through the floor) passes under the arch instead of through it. The form's ball turns on
    # an arm of the left pillar, in view on the way in and clear of the camera's path.
    pillars = [part(f"Pillar{'L' if s < 0 else 'R'}", (s * 2.6, GATE_HEIGHT / 2, 0), "box", frame,
                    f"stripes:count=10,angle=90,a={frame},b={trim}",
                    scale=(0.45, GATE_HEIGHT, 0.6))
               for s in (-1, 1)]
    arch = part("Arch", (0, GATE_HEIGHT + 0.15, 0), "box", frame,
                f"stripes:count=10,angle=90,a={frame},b={trim}", scale=(5.7, 0.45, 0.6))
    base = {"name": "Base", "layer": "Ground", "position": [0, -0.25, 0], "components": [
        {"type": "BoxCollider", "size": [5.0, 0.5, 3.0]}],
        "children": [part("Floor", (0, 0, 0), "box", trim,
                          f"grid:cells=3,line=0.08,a={trim},b={frame}", scale=(5.0, 0.5, 3.0))]}
    ring_holder = {"name": "RingHolder", "position": [0, 0.15, 0], "components": [
        {"type": "Animator", "controller": "anim/checkpoint_gate.json"}],
        "children": [part("Ring", (0, 0, 0), "torus:radius=1.2,tube=0.07,segments=32,sides=6",
                          glow, emission=glow, unlit=True)]}
    sparkles = particles(
        "Sparkles", (0, 0.2, 0), looping=True, startLifetime=1.2, startLifetimeMax=1.8,
        startSpeed=0.8, startSpeedMax=1.6, startSize=0.12, startSizeMax=0.25,
        startColor=glow + "d0", rateOverTime=14, shape="Circle", shapeRadius=1.2,
        texture="spark", blend="Additive", maxParticles=40,
        colorOverLifetime=["#ffffffff", "#ffffff00"])
    burst = particles(
        "SpawnBurst", (0, 0.6, 0), active=False, looping=False, playOnAwake=False,
        duration=0.6, startLifetime=0.5, startLifetimeMax=0.9, startSpeed=3, startSpeedMax=6,
        startSize=0.2, startSizeMax=0.4, startColor=glow + "ff", bursts=[{"time": 0, "count": 36}],
        shape="Sphere", shapeRadius=0.4, texture="spark", blend="Additive", maxParticles=60,
        colorOverLifetime=["#ffffffff", "#ffffff00"])
    return {
        "comment": f"Ball switch gate giving the {form} form (BallSwitcher): captures the ball, "
                   "carries it up and down through its floor, switches the form, lifts it back.",
        "root": {"name": "SwitchGate", "layer": TRIGGER_LAYER, "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0], "size": [4.6, 1.6, 1.0]},
            {"type": "BallSwitcher", "CurrentType": FORM_TYPES[form],
             "PaperBall": "./Preview/Paper", "MetalBall": "./Preview/Metal",
             "PlayerBalls": [f"./Preview/Ball{i:02d}" for i in range(len(SHOP_COLOURS))],
             "Target": "./Top", "DownTarget": "./Bottom",
             "CheckPointAnim": "./RingHolder:Animator", "OffUp": "./Sparkles:ParticleSystem",
             "BallSpawnParticles": "./SpawnBurst:ParticleSystem", "speed": 1, "MoveSpeed": 4,
             "BaseCol": "./Base:BoxCollider", "OnUpEvent": []}],
            "children": [base, pillars[0], pillars[1], arch,
                         part("Arm", (-2.1, PREVIEW_HEIGHT - 0.7, 0), "box", frame,
                              scale=(1.0, 0.18, 0.18)),
                         {"name": "Preview", "position": [-1.6, PREVIEW_HEIGHT, 0],
                          "scale": [1.3, 1.3, 1.3],
                          "components": [{"type": "Rotate"}], "children": previews},
                         {"name": "Top", "position": [0, 0.5, 0]},
                         {"name": "Bottom", "position": [0, -1.6, 0]},
                         ring_holder, sparkles, burst]}}


def crate():
    """A wooden crate (BreakAbleBall): whole, or in planks that fall apart."""
    whole = {"name": "Whole", "children": [
        part("Box", (0, 0, 0), "box", "#ffffff", "grid:cells=3,line=0.1,a=#c98a4a,b=#7a4a22",
             scale=(1.2, 1.2, 1.2)),
        part("CrossA", (0, 0, -0.61), "box", "#6a3c18", rotation=(0, 0, 45), scale=(0.14, 1.5, 0.04)),
        part("CrossB", (0, 0, 0.61), "box", "#6a3c18", rotation=(0, 0, -45), scale=(0.14, 1.5, 0.04)),
    ]}
    pieces = []
    k = 0
    for y in (-0.4, 0.0, 0.4):
        for x in (-0.35, 0.35):
            pieces.append({"name": f"Plank{k}", "layer": "Props",
                           "position": vec((x, y, (k % 3 - 1) * 0.3)),
                           "rotation": [k * 23 % 40, k * 47 % 90, k * 31 % 50],
                           "scale": [0.6, 0.14, 1.1], "components": [
                               {"type": "Rigidbody", "mass": 0.2},
                               {"type": "BoxCollider"},
                               mesh("box", "#ffffff", "stripes:count=3,a=#c98a4a,b=#a8703c")]})
            k += 1
    return {
        "comment": "Breakable crate (BreakAbleBall): a metal ball smashes it; others bump into it.",
        "root": {"name": "Crate", "layer": "Props", "components": [
            {"type": "BoxCollider", "size": [1.2, 1.2, 1.2]},
            {"type": "BreakAbleBall", "OnObject": "./Broken", "OffObject": "./Whole",
             "Col": ".:BoxCollider"}],
            "children": [whole, {"name": "Broken", "active": False, "children": pieces}]}}


def shuttle():
    """A sliding bumper block (NewMoveRamp) between two end points of its own."""
    return {
        "comment": "Shuttle (NewMoveRamp): a striped block tweened between its Left and Right "
                   "points; an instance moves the points.",
        "root": {"name": "Shuttle", "children": [
            {"name": "Left", "position": [-2, 0, 0]},
            {"name": "Right", "position": [2, 0, 0]},
            {"name": "Block", "layer": "Ground", "position": [-2, 0, 0], "components": [
                {"type": "NewMoveRamp", "Leftpoint": "../Left", "Rightpoint": "../Right"},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "BoxCollider", "size": [1.6, 1.0, 1.6]},
                mesh("roundedbox:x=1.6,y=1.0,z=1.6,radius=0.15", "#ffffff",
                     "stripes:count=6,angle=45,a=#ffd020,b=#202020")]}]}}


KIT = {
    "side_fan": side_fan(),
    "lift_fan": lift_fan(),
    "jump_pad": jump_pad(),
    "ferry": ferry(),
    "gate_normal": switch_gate("normal"),
    "gate_metal": switch_gate("metal"),
    "gate_paper": switch_gate("paper"),
    "crate": crate(),
    "shuttle": shuttle(),
}


# ---- Laying the elements on a course ------------------------------------------------------------
# Each function takes the course turtle of make_courses.py and leaves it at the end of what it
# laid, as the turtle's own pieces do.

def _fwd(yaw):
    a = math.radians(yaw)
    return (math.sin(a), 0.0, math.cos(a))


def _right(yaw):
    a = math.radians(yaw)
    return (math.cos(a), 0.0, -math.sin(a))


def _add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s, a[2] + b[2] * s)


def _place(c, *args):
    """Lays an element: an instance like the turtle's pieces, but kept under the course's
    "Elements" node, apart from the solid track ("Track") it stands on."""
    o = c.instance(*args)
    c.pieces.remove(o)
    if not hasattr(c, "elements"):
        c.elements = []
    c.elements.append(o)
    return o


def lay_jump_pad(c, gap=8.0, landing=25.0):
    """A jump pad across the track, then a gap the jump clears, then the landing straight."""
    w = c.width
    centre = _add(c.p, _fwd(c.yaw), 1.0)
    _place(c, "jump_pad", c.name("JumpPad"), centre, (0, c.yaw, 0), None,
               {".": {"BoxCollider": {"size": [r(w), 1.2, 2]}},
                "Plate": {"GameObject": {"scale": [r(w), 0.5, 2]},
                          "MeshRenderer": {"textureScale": [1, 1]}}})
    start = c.p
    c.p = _add(start, _fwd(c.yaw), 2.0)
    c.waypoint(c.p)
    c.points.append(c.p)
    mid = _add(c.p, _fwd(c.yaw), gap / 2)
    c.waypoint((mid[0], mid[1] + 1.0, mid[2]))
    c.p = _add(c.p, _fwd(c.yaw), gap)
    c.waypoint(c.p)
    c.straight(landing)


def lay_side_fan(c, length=12.0, side=1, constant=True, force=3.0, period=2.0):
    """A straight with a fan beside it blowing across the track towards `side` (1: to the
    turtle's right, -1: to its left)."""
    w = c.width
    start = c.p
    c.straight(length)
    centre = _add(start, _fwd(c.yaw), length / 2)
    yaw = c.yaw if side > 0 else c.yaw + 180.0
    x = -(w / 2 + 1.3)
    sets = {".": {"BoxCollider": {"size": [r(w + 1.0), 3, r(length - 1.0)]},
                  "FanBlow": {"BlowConstant": constant, "ForceValue": force,
                              "BlowBreakTime": period}},
            "Housing": {"GameObject": {"position": [r(x), 1.5, 0]}},
            "Stand": {"GameObject": {"position": [r(x), 0.0, 0]}},
            "Foot": {"GameObject": {"position": [r(x), -0.8, 0]}},
            "Wind": {"GameObject": {"position": [r(x + 0.8), 1.2, 0]},
                     "ParticleSystem": {"shapeBoxSize": [2.2, 0.2, r(length - 2.0)]}}}
    if not constant:
        # Off until its first switch turns it on.
        sets["."]["BoxCollider"]["enabled"] = False
        sets["Wind"]["GameObject"]["active"] = False
        sets["Housing/Blades"] = {"Rotate": {"enabled": False}}
    _place(c, "side_fan", c.name("SideFan"), (centre[0], centre[1], centre[2]), (0, yaw % 360, 0),
               None, sets)


def lay_lift_fan(c, gap=7.0, landing=20.0):
    """A gap with an updraft under it that holds the ball up while it rolls across."""
    w = c.width
    centre = _add(c.p, _fwd(c.yaw), gap / 2)
    _place(c, "lift_fan", c.name("LiftFan"), (centre[0], centre[1] - 1.4, centre[2]),
               (0, c.yaw, 0), None,
               {".": {"BoxCollider": {"center": [0, 3.6, 0], "size": [r(w + 1), 5, r(gap + 1.0)]},
                      "FanBlow": {"CustomGravityForce": 1.15}},
                "Frame": {"GameObject": {"scale": [r(w + 0.5), 0.2, r(gap - 0.6)]}}})
    mid = _add(c.p, _fwd(c.yaw), gap / 2)
    c.waypoint((mid[0], mid[1] + 0.3, mid[2]))
    c.p = _add(c.p, _fwd(c.yaw), gap)
    c.waypoint(c.p)
    c.straight(landing)


FERRY_DECK = 9.8  # 0.1 m short of each dock at its ends, so it never rubs the track
FERRY_BERTH = 10.0


def lay_ferry(c, gap=14.0, landing=20.0):
    """A gap crossed on a ferry platform that waits at the near dock for the ball, carries it
    to the far dock and shuttles on from then on."""
    w = c.width
    deck_w = w - 0.3
    start = c.p
    near = FERRY_BERTH / 2
    far = gap - FERRY_BERTH / 2
    sets = {"Deck": {"GameObject": {"position": [0, 0, r(near)]},
                     "BoxCollider": {"size": [r(deck_w), 0.4, FERRY_DECK]}},
            "Deck/Planks": {"GameObject": {"scale": [r(deck_w), 0.4, FERRY_DECK]},
                            "MeshRenderer": {"textureScale": [1, 3]}},
            "Deck/Catcher": {"BoxCollider": {"size": [r(deck_w - 0.4), 1.2, FERRY_DECK - 1.0]}},
            "Deck/EdgeL": {"GameObject": {"position": [r(-deck_w / 2), 0.05, 0],
                                          "scale": [0.1, 0.1, FERRY_DECK]}},
            "Deck/EdgeR": {"GameObject": {"position": [r(deck_w / 2), 0.05, 0],
                                          "scale": [0.1, 0.1, FERRY_DECK]}},
            # The carrying force acts along the near end's forward axis, reversed on the way
            # out: the near end faces back, so the ball is helped towards the far dock.
            "NearEnd": {"GameObject": {"position": [0, 0, r(near)], "rotation": [0, 180, 0]}},
            "FarEnd": {"GameObject": {"position": [0, 0, r(far)]}},
            "NearDock": {"GameObject": {"position": [0, 0, 0]}},
            "FarDock": {"GameObject": {"position": [0, 0, r(gap)]}}}
    for dock in ("NearDock", "FarDock"):
        for side, sx in (("L", -1), ("R", 1)):
            name = f"{'Near' if dock == 'NearDock' else 'Far'}Stop{side}"
            sets[f"{dock}/{name}"] = {"GameObject": {"position": [r(sx * (w / 2 + 0.3)), 0.5, 0]}}
    _place(c, "ferry", c.name("Ferry"), start, (0, c.yaw, 0), None, sets)
    for d in (near, gap / 2, far):
        c.waypoint(_add(start, _fwd(c.yaw), d))
    c.p = _add(start, _fwd(c.yaw), gap)
    c.waypoint(c.p)
    c.straight(landing)


def lay_gate(c, form, run_in=6.0, run_out=10.0):
    """A switch gate on its own floor in the track."""
    if form not in FORM_TYPES:
        raise ValueError(f"form \"{form}\" is not one of {', '.join(FORM_TYPES)}")
    c.straight(run_in)
    centre = _add(c.p, _fwd(c.yaw), 1.5)
    w = c.width
    _place(c, f"gate_{form}", c.name("Gate"), centre, (0, c.yaw, 0), None,
               {".": {"BoxCollider": {"size": [r(w + 0.2), 1.6, 1.0]}},
                "Base": {"BoxCollider": {"size": [r(w), 0.5, 3.0]}},
                "Base/Floor": {"GameObject": {"scale": [r(w), 0.5, 3.0]}},
                "PillarL": {"GameObject": {"position": [r(-w / 2 - 0.35), GATE_HEIGHT / 2, 0]}},
                "PillarR": {"GameObject": {"position": [r(w / 2 + 0.35), GATE_HEIGHT / 2, 0]}},
                "Arm": {"GameObject": {"position": [r(-w / 2 + 0.3), PREVIEW_HEIGHT - 0.7, 0]}},
                "Preview": {"GameObject": {"position": [r(-w / 2 + 0.9), PREVIEW_HEIGHT, 0]}},
                "Arch": {"GameObject": {"scale": [r(w + 1.2), 0.45, 0.6]}}})
    c.p = _add(c.p, _fwd(c.yaw), 3.0)
    c.waypoint(c.p)
    c.straight(run_out)


def lay_crates(c, length=16.0, wall=False, rows=((4.0, -1), (9.0, 1), (13.0, -1))):
    """A straight with crates on it: a wall across the whole track (only a metal ball gets
    through), or crates at the sides that the line passes between."""
    w = c.width
    start = c.p
    c.straight(length)
    if wall:
        n = max(2, int(w // 1.25))
        for i in range(n):
            x = -w / 2 + (i + 0.5) * w / n
            p = _add(_add(start, _fwd(c.yaw), length * 0.5), _right(c.yaw), x)
            _place(c, "crate", c.name("Crate"), (p[0], p[1] + 0.6, p[2]), (0, c.yaw, 0))
            p2 = _add(p, _fwd(c.yaw), 1.3)
            _place(c, "crate", c.name("Crate"), (p2[0], p2[1] + 0.6, p2[2]), (0, c.yaw + 90, 0))
        return
    for along, side in rows:
        x = side * (w / 2 - 0.6)
        p = _add(_add(start, _fwd(c.yaw), along), _right(c.yaw), x)
        _place(c, "crate", c.name("Crate"), (p[0], p[1] + 0.6, p[2]), (0, c.yaw + along * 7, 0))


# The pieces a course source can name (scripts/make_courses.py merges them with the others).
PIECES = {
    "jump_pad": lay_jump_pad,
    "side_fan": lay_side_fan,
    "lift_fan": lay_lift_fan,
    "ferry": lay_ferry,
    "gate": lay_gate,
    "crates": lay_crates,
}
