"""The gameplay scene's level reward and piggy bank (used by scripts/make_gameplay_scene.py):
the level-complete panel with its level circles, reward, multiplier needle and video offers,
the reward counter's coin and skip piles on the wallet canvas, and the piggy-bank mini-game
(its 3D board, carrier, slots, pig and hammer, and its panel).

The flow: the finish opens /Panels/CompletePanel (the level manager's `completePanel`). A
panel that must come before the reward (the gift box, the quests) is opened there instead,
and its way on shows /Panels/CompletePanel. NEXT pays the reward (the coins fly to the
counter), 2.5 s later the piggy bank opens (/PiggyBank and /Panels/PiggyPanel), and each of
its ways out reloads the scene 3.2 s later for the next course."""
import math
import sys


class _Generator:
    """The UI helpers of the running scene generator (make_gameplay_scene.py, run as a
    script or imported), looked up when first used so that it is never loaded twice."""

    def __getattr__(self, name):
        for module_name in ("__main__", "make_gameplay_scene"):
            module = sys.modules.get(module_name)
            if module is not None and hasattr(module, "panels_canvas"):
                return getattr(module, name)
        raise AttributeError(name)


g = _Generator()

COMPLETE = "/Panels/CompletePanel"
CARD = f"{COMPLETE}/Content/Card"
PIGGY = "/PiggyBank"
PIGGY_PANEL = "/Panels/PiggyPanel"
GOLD = "#ffd94d"
PINK = "#f59ab5"
PINK_DARK = "#d9708f"

# The needle's segments: multiplier and angle (degrees, + to the left), in sweep order.
SEGMENTS = [(2, 48, "#2f7fe0"), (3, 24, "#2fb84f"), (5, 0, "#f28c28"), (3, -24, "#2fb84f"),
            (2, -48, "#2f7fe0")]
ARC_RADIUS = 250

# ---- Complete panel ------------------------------------------------------------------------


def level_circle(i):
    x = -255 + i * 170
    return g.image(f"Circle{i}", "ring", "#ffffffb0", (x, 0), (120, 120), children=[
        g.image("Fill", "circle", GOLD, size=(104, 104), active=False),
        g.text("Label", str(i + 1), (0, 0), (110, 110), 56),
    ])


def multiplier():
    pivot_y = -ARC_RADIUS + 40
    segments = []
    for value, angle, colour in SEGMENTS:
        a = math.radians(angle)
        pos = (-ARC_RADIUS * math.sin(a), pivot_y + ARC_RADIUS * math.cos(a))
        seg = g.image(str(value), "rounded_rect", colour, pos, (100, 84), sliced=True,
                      children=[g.text("Label", f"x{value}", (0, 0), (100, 84), 44)])
        seg["tag"] = "rewardNo"
        seg["rotation"] = [0, 0, angle]
        segments.append(seg)
    needle = g.rect("Needle", pos=(0, pivot_y), size=(16, ARC_RADIUS + 6), comps=[
        {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced", "color": WHITE_SOFT}])
    needle["components"][0]["pivot"] = [0.5, 0]
    hub = g.image("Hub", "circle", "#ffffff", (0, pivot_y), (54, 54))
    return g.rect("Multiplier", pos=(0, -40), size=(640, 300), children=segments + [needle, hub],
                  comps=[{"type": "Animator", "controller": "anim/reward_multiplier.json"},
                         {"type": "RewardAnimationEvent", "Reward": "/Panels/Reward",
                          "RewardAnim": ".:Animator", "t": f"{CARD}/ClaimButton/Amount",
                          "LevelRewardText": f"{CARD}/RewardRow/Amount",
                          "TextScal": [f"{CARD}/ClaimButton/Amount"],
                          "popSound": f"{COMPLETE}/PopSound"}])


WHITE_SOFT = "#fff6d8"


def complete_panel(overlays=()):
    """`overlays`: panels that open over the complete panel (the gift box)."""
    claim = g.button("ClaimButton", "", [call_multiplier("RewardButton"),
                                         g.show(f"{CARD}/ClaimButton", False)],
                     (0, -330), (620, 160), g.BLUE)
    claim["children"] = [
        g.image("Video", "video", g.WHITE, (-220, 0), (80, 80)),
        g.text("Claim", "CLAIM", (-60, 0), (240, 140), 64),
        g.text("Amount", "", (110, 0), (160, 140), 64, color=GOLD, align="MiddleRight"),
        g.image("Coin", "coin", g.WHITE, (240, 0), (76, 76)),
    ]
    offer = g.button("Get500Button", "", [call_lm("Get500Coins"),
                                          g.show(f"{CARD}/Get500Button", False)],
                     (-200, -510), (380, 140), g.ORANGE)
    offer["children"] = [g.image("Video", "video", g.WHITE, (-130, 0), (64, 64)),
                         g.text("Amount", "500", (10, 0), (180, 120), 60),
                         g.image("Coin", "coin", g.WHITE, (130, 0), (64, 64))]
    nxt = g.button("NextButton", "NEXT",
                   [g.call(COMPLETE, "LevelCompleteActivation.OnClickNextPanelActive"),
                    g.show(f"{CARD}/NextButton", False), g.show(f"{CARD}/ClaimButton", False),
                    g.show(f"{CARD}/Get500Button", False)],
                   (200, -510), (380, 140), g.GREEN, font=64, icon="arrow_right")
    reward_row = g.rect("RewardRow", pos=(0, 160), size=(500, 120),
                        comps=[{"type": "SetLevelReward", "coinsText": "./Amount"}],
                        children=[g.image("Coin", "coin", g.WHITE, (-90, 0), (100, 100)),
                                  g.text("Amount", "0", (50, 0), (220, 120), 96, color=GOLD,
                                         align="MiddleLeft")])
    circles = g.rect("Circles", pos=(0, 300), size=(700, 130),
                     children=[g.image("Line", "", "#ffffff80", (0, 0), (520, 8))] +
                     [level_circle(i) for i in range(4)],
                     comps=[dict({"type": "LevelsNumberUpdateComplete", "check": "tick"},
                                 **{f"{n}CircleText": f"./Circle{i}/Label"
                                    for i, n in enumerate(("first", "second", "third", "fourth"))},
                                 **{f"{n}CircleImage": f"./Circle{i}/Fill"
                                    for i, n in enumerate(("first", "second", "third", "fourth"))})])
    card = g.card("Card", (900, 1240), [
        g.text("Caption", "LEVEL", (-110, 530), (300, 110), 76, align="MiddleRight"),
        g.text("LevelNumber", "1", (170, 530), (200, 120), 96, align="MiddleLeft"),
        g.text("Complete", "COMPLETE!", (0, 425), (760, 120), 92, color="#7dff8f"),
        circles, reward_row, multiplier(), claim, offer, nxt,
    ], pos=(0, -60))
    # The dimmer belongs to the content: it goes with the card when the piggy bank opens, so
    # the board behind is seen clearly.
    content = g.stretch("Content", [{"type": "Image", "color": "#0b1a40c8",
                                     "raycastTarget": True}], [card])
    # Shown for the moment between a double-reward video and the reload.
    coins_anim = g.image("CoinsAnim", "glow", "#ffd94dc0", (0, 0), (700, 700), active=False,
                         children=[g.image("Coin", "coin", g.WHITE, (0, 40), (260, 260)),
                                   g.text("Label", "x2", (0, -160), (400, 160), 120)])
    return g.panel("CompletePanel", [content, coins_anim] + list(overlays) + [
                                     {"name": "PopSound", "components": [
                                         {"type": "AudioSource", "clip": "pop",
                                          "playOnAwake": False}]}],
                   color="#00000000", comps=[
        {"type": "LevelCompleteActivation", "completePanel": "./Content",
         "PingPongPanel": PIGGY_PANEL, "PingPongGameObj": PIGGY, "Audio": "."},
        {"type": "AudioSource", "clip": "coin", "playOnAwake": True},
    ])


def call_multiplier(op):
    return g.call(f"{CARD}/Multiplier", f"RewardAnimationEvent.{op}")


def call_lm(op):
    return g.call("/LevelManager", f"LevelManager.{op}")


def wait_close_button():
    """The wait overlay's own way out: a video that never comes leaves nobody stuck."""
    return g.button("CloseButton", "", [g.show("/Panels/Reward", False)], (300, 140),
                    (110, 110), g.RED, icon="close")


# ---- Coin and skip piles (on the wallet canvas) ----------------------------------------------

PILE_ITEMS = 10


def pile(name, icon, anchor, pos):
    items = [g.image(f"Item{i}", icon, g.WHITE, (0, 0), (90, 90)) for i in range(PILE_ITEMS)]
    for item in items:
        item["scale"] = [0, 0, 0]
    return g.rect(name, anchor, pos, (90, 90), children=items, active=False)


def pile_starts(name, centre):
    """Where the pile items pop up: a loose ring around the reward on the complete panel."""
    points = []
    for i in range(PILE_ITEMS):
        a = i * 2.4
        r = 70 + 14 * (i % 4)
        points.append(g.rect(f"P{i}", pos=(centre[0] + r * math.cos(a), centre[1] + r * math.sin(a))))
    return g.rect(name, size=(0, 0), children=points)


def wallet_parts():
    """Children and component of the wallet canvas for the reward counter. The counters'
    labels sit under the balance pills; their parents' first child (the pill's icon) pulses
    as the pile arrives."""
    component = {"type": "CoinReward", "pileOfCoins": "./CoinPile",
                 "counter": "./Coins/Gain", "initialPos": [f"./CoinStarts/P{i}"
                                                           for i in range(PILE_ITEMS)],
                 "coinsAmount": PILE_ITEMS, "pileOfSkips": "./SkipPile",
                 "SkipsCounter": "./Skips/Gain",
                 "SkipsInitialPos": [f"./SkipStarts/P{i}" for i in range(PILE_ITEMS)],
                 "coinsSound": "./CoinSound"}
    children = [pile_starts("CoinStarts", (0, 40)), pile_starts("SkipStarts", (0, 40)),
                pile("CoinPile", "coin", (1, 1), (-194, -285)),
                pile("SkipPile", "skip", (0, 1), (54, -285)),
                {"name": "CoinSound", "components": [
                    {"type": "AudioSource", "clip": "coin", "playOnAwake": False}]}]
    return component, children


def gain_label():
    return g.text("Gain", "", (0, -70), (200, 60), 44, color=GOLD)


# ---- Piggy bank: the 3D board ----------------------------------------------------------------

ORIGIN = [400, 0, 0]       # far from every course
CAMERA = (0, 3.6, -14.0)   # local to the board, looking straight along +z
FOV = 60
SLOT_X = [-2.2, -1.1, 0, 1.1, 2.2]
SLOT_Y = 0.0
CARRIER_Y = 6.2


def mesh(name, kind, colour, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, active=True, **more):
    o = {"name": name, "position": list(pos), "rotation": list(rot),
         "components": [dict({"type": "MeshRenderer", "mesh": kind, "color": colour}, **more)]}
    if scale is not None:
        o["scale"] = list(scale) if isinstance(scale, (list, tuple)) else [scale] * 3
    if not active:
        o["active"] = False
    return o


def solid(obj, collider, tag=None):
    obj["components"].append(collider)
    if tag:
        obj["tag"] = tag
    return obj


def board():
    parts = [
        # The back wall and the frame.
        mesh("Back", "roundedbox:x=6.4,y=7.8,z=0.3,radius=0.15", "#2a3f7a", (0, 3.2, 0.55)),
        solid(mesh("Left", "roundedbox:x=0.3,y=7.8,z=1,radius=0.1", "#ffb020", (-3.05, 3.2, 0)),
              {"type": "BoxCollider", "size": [0.3, 7.8, 1]}),
        solid(mesh("Right", "roundedbox:x=0.3,y=7.8,z=1,radius=0.1", "#ffb020", (3.05, 3.2, 0)),
              {"type": "BoxCollider", "size": [0.3, 7.8, 1]}),
        solid(mesh("Floor", "roundedbox:x=6.4,y=0.3,z=1,radius=0.1", "#ffb020", (0, -0.75, 0)),
              {"type": "BoxCollider", "size": [6.4, 0.3, 1]}),
        # A glass front keeps the ball in the board's plane.
        solid({"name": "Glass", "position": [0, 3.2, -0.5], "components": []},
              {"type": "BoxCollider", "size": [6.4, 7.8, 0.1]}),
        solid({"name": "BackStop", "position": [0, 3.2, 0.45], "components": []},
              {"type": "BoxCollider", "size": [6.4, 7.8, 0.1]}),
    ]
    # Pegs: rows offset by half a gap, so the ball zigzags down.
    k = 0
    for row, y in enumerate((4.6, 3.7, 2.8, 1.9)):
        xs = [-2.2, -1.1, 0, 1.1, 2.2] if row % 2 == 0 else [-1.65, -0.55, 0.55, 1.65]
        for x in xs:
            peg = mesh(f"Peg{k}", "cylinder:radius=0.13,height=0.8", "#e8f0ff", (x, y, 0),
                       (90, 0, 0), emission="#202838")
            parts.append(solid(peg, {"type": "CapsuleCollider", "radius": 0.13, "height": 0.8,
                                     "direction": 1}, tag="Star"))
            k += 1
    # Slot walls between the five slots.
    for i, x in enumerate((-2.75, -1.65, -0.55, 0.55, 1.65, 2.75)):
        # A round top: nothing can come to rest on a wall.
        wall = solid(mesh(f"Wall{i}", "roundedbox:x=0.14,y=1.3,z=0.9,radius=0.05",
                          "#ffffff", (x, 0.05, 0)),
                     {"type": "BoxCollider", "size": [0.14, 1.2, 0.9], "center": [0, -0.05, 0]})
        wall["children"] = [solid({"name": "Cap", "position": [0, 0.58, 0], "rotation": [90, 0, 0],
                                   "components": []},
                                  {"type": "CapsuleCollider", "radius": 0.07, "height": 0.9,
                                   "direction": 1})]
        parts.append(wall)
    colours = ["#2f7fe0", "#2fb84f", "#f28c28", "#2fb84f", "#2f7fe0"]
    for i, x in enumerate(SLOT_X):
        slot = {"name": f"Slot{i}", "position": [x, -0.25, 0], "children": [
            mesh("Cup", "box:x=0.96,y=0.7,z=0.1", colours[i], (0, 0, 0.3)),
            {"name": "Trigger", "position": [0, -0.1, 0], "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [0.9, 0.5, 0.8]},
                {"type": "BallStoper", "pingpog": PIGGY, "BoxID": i}]},
            # The payout: a coin that pops up when the ball lands here.
            mesh("Payout", "cylinder:radius=0.32,height=0.08", GOLD, (0, 1.2, -0.2), (90, 0, 0),
                 active=False, emission="#5a4000",
                 ),
        ]}
        parts.append(slot)
    return {"name": "Board", "children": parts}


def carrier():
    ball = {"name": "DropBall", "tag": "Player", "position": [0, 0, 0], "components": [
        {"type": "MeshRenderer", "mesh": "sphere:radius=0.28,segments=24,rings=14",
         "color": "#ff4d6d", "emission": "#301018"},
        {"type": "Rigidbody", "mass": 1, "isKinematic": True, "constraints": 8,
         "collisionDetectionMode": "Continuous"},
        {"type": "SphereCollider", "radius": 0.28,
         # No rolling resistance: the ball never stays balanced on a peg.
         "material": {"bounciness": 0.35, "dynamicFriction": 0.2, "rollingFriction": 0}},
        {"type": "DropBall", "AudioSound": "./Sound", "Box01": "pop", "Box02": "click"},
    ], "children": [{"name": "Sound", "components": [
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.6}]}]}
    claw = {"name": "Claw", "position": [0, 0.55, 0], "children": [
        mesh("Body", "roundedbox:x=1.0,y=0.4,z=0.6,radius=0.12", "#9aa6bf", (0, 0.1, 0)),
        mesh("LeftFinger", "box:x=0.1,y=0.4,z=0.3", "#5a6275", (-0.32, -0.25, 0), (0, 0, -15)),
        mesh("RightFinger", "box:x=0.1,y=0.4,z=0.3", "#5a6275", (0.32, -0.25, 0), (0, 0, 15)),
        mesh("Light", "sphere:radius=0.08", "#7dff8f", (0, 0.1, -0.31), emission="#3a8040"),
    ]}
    return {"name": "Carrier", "position": [0, CARRIER_Y, 0], "children": [
        mesh("Rail", "cylinder:radius=0.06,height=6", "#c8d0e0", (0, 0.9, 0.2), (0, 0, 90)),
        {"name": "Mover", "components": [
            {"type": "Animator", "controller": "anim/piggy_ball_mover.json"}],
         "children": [claw, {"name": "BallSeat", "position": [0, 0, 0], "children": [ball]}]},
    ]}


def pig_model(name="Pig", active=True):
    parts = [
        mesh("Body", "sphere:radius=0.5,segments=28,rings=18", PINK, (0, 0, 0),
             scale=(1.5, 1.15, 1.15)),
        mesh("Snout", "cylinder:radius=0.2,height=0.14", PINK_DARK, (0, -0.05, -0.6),
             (90, 0, 0)),
        mesh("NostrilL", "sphere:radius=0.04", "#7a3046", (-0.07, -0.05, -0.68)),
        mesh("NostrilR", "sphere:radius=0.04", "#7a3046", (0.07, -0.05, -0.68)),
        mesh("EyeL", "sphere:radius=0.06", "#1a1a24", (-0.25, 0.2, -0.5)),
        mesh("EyeR", "sphere:radius=0.06", "#1a1a24", (0.25, 0.2, -0.5)),
        mesh("EarL", "wedge:x=0.22,y=0.24,z=0.08", PINK_DARK, (-0.3, 0.58, -0.2), (0, 0, 20)),
        mesh("EarR", "wedge:x=0.22,y=0.24,z=0.08", PINK_DARK, (0.3, 0.58, -0.2), (0, 0, -20)),
        mesh("Slot", "box:x=0.4,y=0.05,z=0.12", "#5a2438", (0, 0.57, 0.05)),
        mesh("Tail", "torus:radius=0.1,tube=0.03", PINK_DARK, (0.78, 0.1, 0), (0, 90, 0)),
    ]
    for i, (x, z) in enumerate(((-0.4, -0.25), (0.4, -0.25), (-0.4, 0.25), (0.4, 0.25))):
        parts.append(mesh(f"Leg{i}", "cylinder:radius=0.11,height=0.3", PINK_DARK,
                          (x, -0.6, z)))
    pig = {"name": name, "children": parts}
    if not active:
        pig["active"] = False
    return pig


def broken_pig():
    shards = []
    for i in range(10):
        a = i * 0.63
        shards.append(mesh(f"Shard{i}", "roundedbox:x=0.32,y=0.26,z=0.2,radius=0.04",
                           PINK if i % 2 else PINK_DARK,
                           (0.8 * math.cos(a), -0.45 + 0.1 * (i % 3), 0.5 * math.sin(a) - 0.1),
                           (20 * i, 35 * i, 15 * i)))
    coins = [mesh(f"Coin{i}", "cylinder:radius=0.16,height=0.05", GOLD,
                  (-0.6 + 0.3 * i, -0.55 + 0.09 * (i % 2), -0.3), (80, 0, 10 * i),
                  emission="#5a4000") for i in range(5)]
    return {"name": "BreakablePig", "active": False, "children": shards + coins}


def hammer():
    return {"name": "Hammer", "position": [1.25, 0.2, -0.2], "components": [
        {"type": "Animator", "controller": "anim/hammer.json"}], "children": [
        # The grip turns about here: the head hangs to the pig's side.
        mesh("Handle", "cylinder:radius=0.07,height=1.5", "#8a5a2b", (0, 0.75, 0)),
        mesh("Head", "roundedbox:x=0.9,y=0.42,z=0.42,radius=0.08", "#6d7891", (-0.2, 1.55, 0)),
        mesh("Band", "box:x=0.12,y=0.46,z=0.46", "#ffb020", (0.1, 1.55, 0)),
    ]}


def piggy_bank():
    """The mini-game's 3D objects (the manager's object, shown by the complete sequence)."""
    # Top left, above the carrier's rail; its fill gauge on the panel stands beside it.
    pig_at = [-2.0, 8.2, 0]
    manager = {"type": "PingpogManager", "MovingObject": "./Carrier/Mover:Animator",
               "Hammer": "./PigStage/PigPlatform/Hammer:Animator",
               "PigAnim": "./PigStage/Pig:Animator",
               "Ball_Rigit": "./Carrier/Mover/BallSeat/DropBall",
               "FillBar": f"{PIGGY_PANEL}/Bar/Fill", "PercentageText": f"{PIGGY_PANEL}/Bar/Value",
               "Coins": [f"./Board/Slot{i}/Payout" for i in range(5)],
               "LoadingScreen": f"{PIGGY_PANEL}/LoadingScreen",
               "NothanksButton": f"{PIGGY_PANEL}/OutOfDrops",
               "BreakableBtn": f"{PIGGY_PANEL}/BreakButton",
               "TabToBreakBtn": f"{PIGGY_PANEL}/TapToBreak",
               "DropBtn": f"{PIGGY_PANEL}/DropButton",
               "Pigobj": "./PigStage/Pig", "BreakablePig": "./PigStage/BreakablePig",
               "PigPlatform": "./PigStage/PigPlatform", "GamePlatForm": "./Board",
               "RewardPanel": f"{PIGGY_PANEL}/RewardPanel", "CrossBtn": f"{PIGGY_PANEL}/LeaveButton",
               "audio": ".", "HammerMoveSound": "hammer", "BreakPigSound": "pig_break"}
    pig = pig_model()
    pig["components"] = [{"type": "Animator", "controller": "anim/pig_wobble.json"}]
    stage = {"name": "PigStage", "position": pig_at, "scale": [0.9, 0.9, 0.9], "children": [
        pig, broken_pig(),
        {"name": "PigPlatform", "children": [
            mesh("Stand", "roundedbox:x=3.2,y=0.2,z=1.4,radius=0.08", "#ffb020", (0, -0.85, 0)),
            hammer()]},
    ]}
    cam_rot = [0, 0, 0]
    return {"name": "PiggyBank", "active": False, "position": ORIGIN, "components": [
        manager, {"type": "AudioSource", "playOnAwake": False}], "children": [
        {"name": "Camera", "position": list(CAMERA), "rotation": cam_rot, "components": [
            {"type": "Camera", "fieldOfView": FOV, "nearClipPlane": 0.3, "farClipPlane": 60,
             "clearFlags": "SolidColor", "backgroundColor": "#16224a", "depth": 2}]},
        {"name": "Light", "rotation": [35, -20, 0], "components": [
            {"type": "Light", "intensity": 0.9}]},
        board(), carrier(), stage,
    ]}


# ---- Piggy bank: the panel -------------------------------------------------------------------


def world_to_canvas(x, y):
    """Canvas position (1080 x 1920 reference, centre origin) of a board point (local x, y at
    z = 0) as the piggy bank's camera sees it."""
    half_h = math.tan(math.radians(FOV / 2)) * -CAMERA[2]
    return (x / (half_h * 1080 / 1920) * 540, (y - CAMERA[1]) / half_h * 960)


def piggy_panel():
    payouts = [10, 50, 100, 50, 10]
    labels = []
    for i, x in enumerate(SLOT_X):
        cx, cy = world_to_canvas(x, SLOT_Y - 0.25)
        labels.append(g.text(f"Slot{i}", str(payouts[i]), (cx, cy), (170, 80), 46))
    bar = g.image("Bar", "rounded_rect", "#0b1430e0", (140, -420), (640, 100), (0.5, 1),
                  sliced=True, children=[
                      g.rect("Fill", size=(460, 50), pos=(-60, 0), comps=[
                          {"type": "Image", "sprite": "rounded_rect", "color": PINK,
                           "imageType": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0,
                           "fillAmount": 0, "raycastTarget": False}]),
                      g.image("Track", "rounded_rect_outline", "#ffffff80", (-60, 0), (468, 58),
                              sliced=True),
                      g.text("Value", "0", (230, 0), (110, 90), 50, align="MiddleRight"),
                      g.text("Percent", "%", (310, 0), (60, 90), 40, align="MiddleLeft"),
                  ])
    hint = g.text("Hint", "FILL IT UP, THEN SMASH THE PIGGY!", (140, -505), (640, 60), 32,
                  (0.5, 1), bold=False)
    leave = lambda path: [g.call(PIGGY, "PingpogManager.OnClickLoadNextLevel"),
                          g.show(path, False)]
    drop = g.button("DropButton", "DROP", [g.call(PIGGY, "PingpogManager.OnStart")],
                    (0, 230), (560, 170), g.GREEN, (0.5, 0), font=88, icon="arrow_down")
    out_of_drops = g.rect("OutOfDrops", (0.5, 0), (0, 280), (900, 360), active=False, children=[
        g.button("MoreDrops", "3 MORE DROPS",
                 [g.call(PIGGY, "PingpogManager.OnClickRewardThreeTimeDropVideo")],
                 (0, 70), (680, 160), g.BLUE, font=60, icon="video"),
        g.button("NoThanks", "NO THANKS", leave(f"{PIGGY_PANEL}/OutOfDrops"),
                 (0, -110), (460, 120), g.GREY, font=54),
    ])
    brk = g.button("BreakButton", "SMASH IT!",
                   [g.call(PIGGY, "PingpogManager.OnClickRewardDropHitVideo")],
                   (0, 300), (640, 170), g.ORANGE, (0.5, 0), font=72, icon="video", active=False)
    tap = g.button("TapToBreak", "TAP TO SMASH", [g.call(PIGGY, "PingpogManager.OnClickHitHammer"),
                                                  g.show(f"{PIGGY_PANEL}/LeaveButton", False)],
                   (0, 300), (640, 170), g.RED, (0.5, 0), font=72, active=False)
    cross = g.button("LeaveButton", "LEAVE", leave(f"{PIGGY_PANEL}/LeaveButton"),
                     (0, 120), (420, 120), g.GREY, (0.5, 0), font=54, active=False)
    reward = g.panel("RewardPanel", [g.card("Card", (760, 560), [
        g.image("Glow", "glow", "#ffd94d90", (0, 90), (420, 420)),
        g.image("Coin", "coin", g.WHITE, (0, 90), (200, 200)),
        g.text("Amount", "+3000", (0, -110), (700, 150), 120, color=GOLD),
    ])], color="#00000060")
    loading = g.panel("LoadingScreen", [g.text("Label", "NEXT LEVEL...", (0, 0), (900, 140), 84)],
                      color="#0b1020e8")
    return g.rect("PiggyPanel", (0, 0), (0, 0), anchor_max=(1, 1), active=False,
                  children=[bar, hint] + labels +
                  [drop, out_of_drops, brk, tap, cross, reward, loading])
