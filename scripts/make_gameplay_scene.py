#!/usr/bin/env python3
"""Writes the gameplay scene "zelvo_ball" (assets/scenes/zelvo_ball.json) and the prefabs it is
made of (assets/prefabs/gameplay/*.json): the level manager, the player ball with its models,
the follow camera, the sound manager, the start screen, the in-play HUD, the panels and the
cover canvas. The courses are instanced from the course files that exist
(assets/courses/course_01.json, course_02.json, ...: as many as scripts/make_courses.py made),
so the scene lists every course and is valid with any number of them.

Run from anywhere after changing the layout or adding a course:
    python3 scripts/make_gameplay_scene.py [--assets DIR]
--assets writes into another assets folder (a copy used for trying out a course)."""
import argparse
import json
import os
import sys

import reward_panels as reward_ui
import gameplay_pickups as pickups  # pickup animations, progress bar, guide line
import scene_level_reward as reward_scene  # complete panel, coin piles, piggy bank

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The shop's balls, in shop order (shop name, price in coins, colour, look), from
# assets/shop_balls.json: the one list the game builds its ball icons ("ball_0" ... "ball_11")
# from too. The models are named Ball00 ... Ball11 in this order. Prices rise so that a
# player who finishes courses (25 coins and up each, plus pickups) can buy a new ball every
# two or three courses.
with open(os.path.join(ROOT, "assets", "shop_balls.json")) as balls_file:
    BALLS = [(b["name"], b["price"], b["colour"], b["look"])
             for b in json.load(balls_file)["balls"]]

# The trails a ball can wear, option 1 ... 6 (option 0 is no trail), with their prices; the
# level manager's `balls` records carry the prices (entry k for option k).
TRAILS = [
    # (name, price, colour, kind)
    ("Sparks", 80, "#ffd94d", "sparks"),
    ("Smoke", 120, "#d8dde6", "smoke"),
    ("Stars", 180, "#ff8ad8", "stars"),
    ("Ribbon", 250, "#4de1ff", "ribbon"),
    ("Fire", 350, "#ff7a1a", "fire"),
    ("Bubbles", 500, "#9be7ff", "bubbles"),
]

# The skies of the courses, in the engine's preset order, with the two colours of their
# swatches in the skybox panel (zenith and horizon).
SKIES = [
    ("Day", "#3878e0", "#b8dcf8"),
    ("Sunset", "#2e337a", "#ff9457"),
    ("Night", "#050a1f", "#1f2e57"),
    ("Candy", "#9970f0", "#ffc2e0"),
    ("Mint", "#29a3b3", "#ccf8e6"),
    ("Desert", "#6699db", "#fadba8"),
    ("Storm", "#4d5766", "#9ea8b3"),
]

# The normal ball's drags while it rolls: enough linear drag that it slows when the finger
# rests and a sideways drift dies out, so a player steers with short strokes (the courses are
# tuned for it with the casual autopilot).
BALL_DRAG = 0.7
BALL_ANGULAR_DRAG = 0.05

# The ball forms' physical values (BallStats on each form model; the normal form is every shop
# model). Chosen and measured with bench_ball_feel; docs/ARCHITECTURE.md gives the figures.
# The normal ball keeps the values the courses were tuned with; paper is light, slows fast and
# flies far off a jump pad or in a wind; metal is small, heavy, hardly moved by impulses and
# wind, and breaks props. The powers leave a power-up pad (push 20) something to add where it
# can: metal's 8 is under its grip limit, the normal and paper powers are at theirs
# (docs/ARCHITECTURE.md, "Power-up pads and the forms' push").
FORMS = {
    "normal": {"BallSize": 1.0, "BallMass": 1.0, "Drag": BALL_DRAG,
               "AngularDrag": BALL_ANGULAR_DRAG,
               "BallPower": 5.0, "Pro_OrthoSize": 0.61, "CanBreakProps": False},
    "paper": {"BallSize": 1.0, "BallMass": 0.55, "Drag": BALL_DRAG + 0.45, "AngularDrag": 0.35,
              "BallPower": 2.4, "Pro_OrthoSize": 0.64, "CanBreakProps": False},
    "metal": {"BallSize": 0.9, "BallMass": 3.0, "Drag": 0.5 * BALL_DRAG, "AngularDrag": 0.02,
              "BallPower": 8.0, "Pro_OrthoSize": 0.55, "CanBreakProps": True},
}


def ball_stats(form):
    c = {"type": "BallStats", "Ball": "/Player", "BallRig": "/Player",
         "Projector": "/BallPivot/Shadow"}
    c.update(FORMS[form])
    return c


# Reward of each course, rising with the level.
def level_reward(i):
    return 25 + 5 * i


# ---- Writing ------------------------------------------------------------------------------


class Out:
    def __init__(self, assets):
        self.assets = assets

    def write(self, rel, data):
        path = os.path.join(self.assets, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


# ---- UI helpers (canvas units: the 1080 x 1920 reference layout, y up) --------------------

WHITE = "#ffffff"
DARK = "#14213dff"      # card background: opaque, so nothing behind a panel shows through
DIM = "#0b1020b8"       # full-screen dimmer of the panels
GREEN = "#2fb84f"
ORANGE = "#f28c28"
BLUE = "#2f7fe0"
RED = "#d9413a"
GREY = "#5a6275"


def rect(name, anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), comps=(), children=(),
         active=True, anchor_max=None):
    rt = {"type": "RectTransform", "anchorMin": list(anchor),
          "anchorMax": list(anchor_max if anchor_max else anchor),
          "anchoredPosition": list(pos), "sizeDelta": list(size)}
    o = {"name": name, "components": [rt] + list(comps)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def stretch(name, comps=(), children=(), active=True):
    return rect(name, (0, 0), (0, 0), (0, 0), comps, children, active, anchor_max=(1, 1))


def text(name, value, pos=(0, 0), size=(800, 120), font=64, anchor=(0.5, 0.5), bold=True,
         color=WHITE, align="MiddleCenter", active=True, outline=True):
    t = {"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": align,
         "fontStyle": "Bold" if bold else "Normal", "horizontalOverflow": "Overflow"}
    if outline:
        t.update({"effect": "Shadow", "effectColor": "#00000099", "effectDistance": [3, -4]})
    return rect(name, anchor, pos, size, [t], active=active)


def image(name, sprite="", color=WHITE, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5),
          raycast=False, active=True, sliced=False, children=(), extra=()):
    img = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    if sliced:
        img["imageType"] = "Sliced"
    return rect(name, anchor, pos, size, [img] + list(extra), children, active)


def button(name, label, calls, pos=(0, 0), size=(600, 170), color=GREEN, anchor=(0.5, 0.5),
           font=72, icon=None, active=True, click=True):
    """A rounded button with a label and/or an icon. `calls` is its onClick list; the click
    sound goes first so that every button sounds like one."""
    on_click = ([{"target": "/SoundsManager", "call": "SoundsManager.ButtonClickPlay"}]
                if click else []) + list(calls)
    children = []
    w, h = size
    if icon and label:
        # Icon on the left, the label centred in the room right of it.
        children.append(image("Icon", icon, WHITE, (-w / 2 + h * 0.55, 0), (h * 0.5, h * 0.5)))
        children.append(text("Label", label, (h * 0.4, 0), (w - h * 0.8, h), font))
    elif icon:
        children.append(image("Icon", icon, WHITE, (0, 0), (h * 0.6, h * 0.6)))
    else:
        children.append(text("Label", label, (0, 0), (w, h), font))
    return rect(name, anchor, pos, size,
                [{"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced",
                  "color": color},
                 {"type": "Button", "onClick": on_click}],
                children, active)


def round_button(name, icon, caption, calls, pos, anchor, color=BLUE, size=150, click=True):
    """A square icon button with a caption under it (start-screen side buttons)."""
    b = button(name, "", calls, pos, (size, size), color, anchor, icon=icon, click=click)
    b["children"].append(text("Caption", caption, (0, -size / 2 - 34), (300, 60), 40))
    return b


def canvas(name, order, children, active=True):
    o = {"name": name,
         # Expand: the whole portrait layout fits a landscape or square window too (a blend of
         # width and height squeezed it, and the level card covered the title).
         "components": [{"type": "Canvas", "sortingOrder": order, "screenMatchMode": "Expand"},
                        {"type": "RectTransform"}],
         "children": children}
    if not active:
        o["active"] = False
    return o


def panel(name, children, color=DIM, comps=(), active=False):
    return stretch(name, [{"type": "Image", "color": color, "raycastTarget": True}] + list(comps),
                   children, active)


def card(name, size, children, pos=(0, 0), color=DARK):
    return image(name, "rounded_rect", color, pos, size, sliced=True, raycast=True,
                 children=children)


def call(target, op, arg=None):
    c = {"target": target, "call": op}
    if arg is not None:
        c["arg"] = arg
    return c


def show(target, on):
    return {"target": target, "call": "SetActive", "arg": on}


# ---- 3D helpers -----------------------------------------------------------------------------


def particles(name, active=True, **fields):
    ps = {"type": "ParticleSystem"}
    ps.update(fields)
    o = {"name": name, "components": [ps]}
    if not active:
        o["active"] = False
    return o


def rail_hit_fx():
    """Under the ball's pivot, so it bursts where the ball is: a few bright sparks that fly
    off and drop, left in the world as the ball rolls on."""
    return particles("RailHit", playOnAwake=False, looping=False, duration=0.3,
                     startLifetime=0.2, startLifetimeMax=0.4, startSpeed=2.0, startSpeedMax=4.0,
                     startSize=0.08, startSizeMax=0.16, startColor="#fff2c0ff",
                     gravityModifier=0.8, bursts=[{"time": 0, "count": 10}], shape="Sphere",
                     shapeRadius=0.45, texture="spark", blend="Additive", maxParticles=30,
                     simulationSpace="World",
                     colorOverLifetime=["#ffffffff", "#ffb04000"])


def paper_model():
    """The paper form: a crumpled, faceted ball of ruled notebook paper."""
    return {"name": "Paper", "active": False, "scale": [1.06, 1.06, 1.06], "components": [
        {"type": "MeshRenderer", "mesh": "sphere:radius=0.5,segments=9,rings=6",
         "texture": "grid:cells=5,line=0.05,a=#fbfaf2,b=#7fb2e0"},
        ball_stats("paper")],
        "children": [
            # A fold sticking out of the crumple, so the roll shows.
            {"name": "Fold", "position": [0, 0, 0.36], "rotation": [20, 35, 10],
             "scale": [0.5, 0.5, 0.3], "components": [
                 {"type": "MeshRenderer", "mesh": "sphere:radius=0.5,segments=5,rings=3",
                  "color": "#f4f1e4"}]}]}


def metal_model():
    """The metal form: a brushed-steel ball with two dark riveted bands."""
    bands = [{"name": f"Band{k}", "rotation": [90, tilt, 0], "components": [
        {"type": "MeshRenderer", "mesh": "torus:radius=0.49,tube=0.045,segments=32,sides=8",
         "color": "#2c3036", "emission": "#101418"}]} for k, tilt in enumerate((0, 90))]
    return {"name": "Metal", "active": False, "components": [
        {"type": "MeshRenderer", "mesh": "sphere:radius=0.5,segments=28,rings=18",
         "texture": "stripes:count=28,angle=0,a=#dfe3e8,b=#9aa1aa",
         "emission": "#202428"},
        ball_stats("metal")], "children": bands}


def debris_piece(k, size, color, texture=None, flat=False):
    """One chunk of a broken ball: the eight octants, overlapping a little so the physics
    pushes them apart as the copy appears."""
    sx = 1 if k & 1 else -1
    sy = 1 if k & 2 else -1
    sz = 1 if k & 4 else -1
    off = 0.16
    scale = [size, size * (0.25 if flat else 1.0), size]
    renderer = {"type": "MeshRenderer", "mesh": "roundedbox:radius=0.05", "color": color}
    if texture:
        renderer["texture"] = texture
    return {"name": f"Piece{k}", "layer": "Props", "position": [sx * off, 0.3 + sy * off, sz * off],
            "rotation": [k * 37 % 90, k * 53 % 90, k * 71 % 90], "scale": scale,
            "components": [{"type": "Rigidbody", "mass": 0.1, "drag": 0.3},
                           {"type": "BoxCollider"}, renderer]}


def debris(name, color, texture=None, flat=False):
    """A broken ball: eight chunks that burst, fall and are gone after 5 s (BallForceSc)."""
    return {"name": name, "active": False, "components": [{"type": "BallForceSc"}],
            "children": [debris_piece(k, 0.42, color, texture, flat) for k in range(8)]}


def debris_models():
    shop = [debris(f"Br{i:02d}", colour) for i, (_, _, colour, _) in enumerate(BALLS)]
    return {"name": "BallDebris", "children": [
        debris("PaperBr", "#f7f5ea", "grid:cells=2,line=0.08,a=#fbfaf2,b=#7fb2e0", flat=True),
        debris("MetalBr", "#aab0b8", "stripes:count=6,angle=0,a=#dfe3e8,b=#8a919a"),
    ] + shop}


def ball_model(index, name, price, colour, look):
    """One shop ball: a unit sphere (the player's collider is radius 0.5) with its own
    material; bands, rings and discs are extra meshes so the roll shows from every side."""
    sphere = "sphere:radius=0.5,segments=24,rings=16"
    renderer = {"type": "MeshRenderer", "mesh": sphere, "color": WHITE}
    extra = []
    c = colour

    def part(name, mesh, colour, position=(0, 0, 0), rotation=(0, 0, 0), scale=None, **more):
        o = {"name": name, "position": list(position), "rotation": list(rotation),
             "components": [dict({"type": "MeshRenderer", "mesh": mesh, "color": colour},
                                 **more)]}
        if scale:
            o["scale"] = list(scale)
        return o

    if look == "plain":
        renderer["color"] = c
    elif look == "band":
        renderer["color"] = c
        # Round the equator, as the picture shows it; it tumbles when the ball rolls.
        extra.append(part("Band", "torus:radius=0.47,tube=0.075,segments=32,sides=8",
                          "#f5f5f5"))
    elif look == "bands":
        # A beach ball: six coloured gores from pole to pole, white caps.
        renderer["texture"] = f"stripes:count=6,angle=0,a={c},b=#ffffff"
        for k, y in enumerate((0.47, -0.47)):
            extra.append(part(f"Cap{k}", "sphere:radius=0.5,segments=16,rings=8", "#ffffff",
                              (0, y, 0), scale=(0.34, 0.12, 0.34)))
    elif look == "segments":
        renderer["texture"] = f"stripes:count=6,angle=0,a={c},b=#2a1a10"
    elif look == "checker":
        renderer["texture"] = f"checker:cells=6,a={c},b=#e8ffe0"
    elif look == "grid":
        renderer["texture"] = f"grid:cells=6,line=0.12,a={c},b=#ffffff"
    elif look == "marble":
        renderer["texture"] = f"noise:scale=4,octaves=4,seed={index + 3},a={c},b=#ffffff"
    elif look == "planet":
        # Banded gas giant with a tilted ring.
        renderer["texture"] = f"noise:scale=2,octaves=3,seed=21,a={c},b=#f0c9ff"
        extra.append(part("Ring", "torus:radius=0.72,tube=0.05,segments=40,sides=6", "#e9d7ff",
                          rotation=(20, 0, 15), scale=(1, 0.25, 1), emission="#302040"))
        extra.append(part("Ring2", "torus:radius=0.6,tube=0.035,segments=40,sides=6",
                          "#b48ae0", rotation=(20, 0, 15), scale=(1, 0.25, 1)))
    elif look == "gem":
        # Few facets, a cool glow and bright edges: a cut crystal.
        renderer["mesh"] = "sphere:radius=0.5,segments=8,rings=6"
        renderer["texture"] = f"grid:cells=4,line=0.06,a={c},b=#e8ffff"
        renderer["emission"] = "#0d4a52"
    elif look == "pearl":
        renderer["texture"] = f"noise:scale=3,octaves=4,seed={index + 3},a=#fff7f0,b=#d9e6ff"
        renderer["emission"] = "#2a2624"
    elif look == "eight":
        # Black with a white disc carrying the eight on two sides.
        renderer["color"] = c
        for k, (z, yaw) in enumerate(((0.47, 0), (-0.47, 180))):
            disc = part(f"Disc{k}", "sphere:radius=0.5,segments=20,rings=10", "#ffffff",
                        (0, 0, z), (0, yaw, 0), (0.46, 0.46, 0.1))
            disc["children"] = [
                part("Eight", "torus:radius=0.3,tube=0.12,segments=20,sides=6", "#18181c",
                     (0, y, -0.45), (90, 0, 0), (0.55, 1, 0.5)) for y in (0.24, -0.22)]
            extra.append(disc)
    elif look == "rings":
        renderer["texture"] = f"noise:scale=3,octaves=2,seed=11,a={c},b=#6d737c"
        for k, tilt in enumerate((0, 90)):
            extra.append(part(f"Ring{k}", "torus:radius=0.48,tube=0.05,segments=32,sides=8",
                              "#40444c", rotation=(90, tilt, 0)))
    elif look == "gold":
        renderer["texture"] = f"noise:scale=2,octaves=3,seed=5,a={c},b=#8a5a10"
        renderer["emission"] = "#3a2806"
        extra.append(part("Band", "torus:radius=0.475,tube=0.045,segments=32,sides=8",
                          "#fff0b0", emission="#403010"))
    elif look == "chevron":
        renderer["texture"] = f"chevron:count=4,a={c},b=#ffffff"
    else:
        raise ValueError(f"unknown ball look {look}")
    o = {"name": f"Ball{index:02d}", "components": [renderer, ball_stats("normal")]}
    if extra:
        o["children"] = extra
    if index != 0:
        o["active"] = False
    return o


def trail_fields(colour, kind, preview=False):
    """The particle system of a trail. On the ball it emits by distance (nothing while the
    ball stands still); the shop's previews circle the stand, so the same fields serve."""
    fade = colour + "00"
    base = {"looping": True, "simulationSpace": "World", "rateOverTime": 0,
            "startSpeed": 0, "maxParticles": 160, "shape": "Sphere", "shapeRadius": 0.12}
    kinds = {
        "sparks": {"rateOverDistance": 10, "startLifetime": 0.35, "startLifetimeMax": 0.6,
                   "startSpeed": 0.6, "startSpeedMax": 1.8, "startSize": 0.18,
                   "startSizeMax": 0.32, "startColor": colour + "ff", "texture": "spark",
                   "blend": "Additive", "gravityModifier": 0.4, "shape": "Sphere",
                   "shapeRadius": 0.25, "randomRotation": True,
                   "sizeOverLifetime": [1, 0.1], "colorOverLifetime": ["#ffffffff", fade]},
        "smoke": {"rateOverDistance": 6, "startLifetime": 0.9, "startLifetimeMax": 1.3,
                  "startSize": 0.35, "startSizeMax": 0.55, "startColor": colour + "a0",
                  "texture": "soft", "blend": "Transparent", "gravityModifier": -0.05,
                  "sizeOverLifetime": [0.8, 2.2], "colorOverLifetime": [colour + "a0", fade]},
        "stars": {"rateOverDistance": 5, "startLifetime": 0.7, "startLifetimeMax": 1.0,
                  "startSpeed": 0.2, "startSpeedMax": 0.6, "startSize": 0.3,
                  "startSizeMax": 0.45, "startColor": colour + "ff", "texture": "spark",
                  "blend": "Additive", "randomRotation": True, "shape": "Sphere",
                  "shapeRadius": 0.35, "sizeOverLifetime": [0.4, 1, 0],
                  "colorOverLifetime": ["#ffffffff", colour + "ff", fade]},
        "ribbon": {"rateOverDistance": 30, "startLifetime": 0.5, "startSize": 0.42,
                   "shapeRadius": 0.01,
                   "startColor": colour + "d0", "texture": "soft", "blend": "Additive",
                   "maxParticles": 240, "sizeOverLifetime": [1, 0.15],
                   "colorOverLifetime": [colour + "d0", fade]},
        "fire": {"rateOverDistance": 14, "startLifetime": 0.35, "startLifetimeMax": 0.55,
                 "startSpeed": 0.3, "startSpeedMax": 0.9, "startSize": 0.4, "startSizeMax": 0.6,
                 "startColor": "#ffd060ff", "texture": "soft", "blend": "Additive",
                 "gravityModifier": -0.3, "shape": "Sphere", "shapeRadius": 0.2,
                 "sizeOverLifetime": [1, 0.2],
                 "colorOverLifetime": ["#fff0a0ff", colour + "ff", "#a01a0000"]},
        "bubbles": {"rateOverDistance": 4, "startLifetime": 0.9, "startLifetimeMax": 1.4,
                    "startSpeed": 0.2, "startSpeedMax": 0.5, "startSize": 0.2,
                    "startSizeMax": 0.4, "startColor": colour + "ff", "texture": "ring",
                    "blend": "Additive", "gravityModifier": -0.15, "shape": "Sphere",
                    "shapeRadius": 0.35, "sizeOverLifetime": [0.6, 1.2],
                    "colorOverLifetime": [colour + "ff", fade]},
    }
    fields = dict(base, **kinds[kind])
    if preview:
        # A preview circles in 2 s, about 4.4 m a second: the same look as a ball at speed.
        fields["playOnAwake"] = True
    return fields


# ---- Prefabs -----------------------------------------------------------------------------------


def level_manager_prefab(courses, boundary):
    n = len(courses)
    lm = {
        "type": "LevelManager",
        "_Levels": [f"/Courses/{c}" for c in courses],
        "LevelsData": [{"levelIndex": i, "levelReward": level_reward(i), "skyboxIndex": 0}
                       for i in range(n)],
        "player": "/Player",
        "Ball_Ref": "/Player",
        # The normal form's drags, until a form's BallStats sets its own.
        "CurDrag": BALL_DRAG, "CurAngDrag": BALL_ANGULAR_DRAG,
        "displayBalls": "/GameCanvas/Chances",
        "FollowCamera": "/Main Camera",
        "BackScreen": "/BackCanvas/BackScreen",
        "BackCanvas": "/BackCanvas",
        "mainCanvas": "/MainCanvas",
        "gameCanvas": "/GameCanvas",
        "LevelNumber": "/MainCanvas/LevelNumAnim/LevelNumber",
        "LevelNumber2": "/GameCanvas/TopBar/LevelNumber2",
        "OnCompleteLevelNumber": "/Panels/CompletePanel/Content/Card/LevelNumber",
        "LevelNumAnim": "/MainCanvas/LevelNumAnim",
        "levelsSequence": [f"/GameCanvas/TopBar/Sequence/Dot{i}" for i in range(4)],
        "pausePanel": "/Panels/PausePanel",
        "completePanel": "/Panels/CompletePanel",
        "WelcomebackPanel": "/Panels/WelcomebackPanel",
        "skiplvlAD": "/Panels/SkipLevelAD",
        "Reward": "/Panels/Reward",
        "coinsAnim": "/Panels/CompletePanel/CoinsAnim",
        "chanceImages": [f"/GameCanvas/Chances/Slot{i}/Empty" for i in range(5)],
        "rotatingBalls": [f"/GameCanvas/Chances/Slot{i}/Balls" for i in range(5)],
        "ballIcon": "/GameCanvas/Chances/BallIcon",
        "plusOneCoin": "/GameCanvas/Chances/PlusOne",
        "failedPanel": "/Panels/FailedPanel",
        "chancePanel": "/Panels/ChancePanel",
        "WaterSplash": "/WaterSplash",
        "playerBalls": [f"/Player/Models/Ball{i:02d}" for i in range(len(BALLS))],
        "PaperBall": "/Player/Models/Paper",
        "MetalBall": "/Player/Models/Metal",
        "PaperBallBr": "/BallDebris/PaperBr",
        "MetalBallBr": "/BallDebris/MetalBr",
        "BreakAbleBalls": [f"/BallDebris/Br{i:02d}" for i in range(len(BALLS))],
        "BallSwitchTxt": "/GameCanvas/BallSwitchText",
        "settingsSound": "/Panels/SettingsPanel",
        # Shop panels.
        "playerBall": "/Player",
        "balls": [{"ballsPrice": b[1],
                   "particlesPrice": 0 if i == 0 else (TRAILS[i - 1][1] if i <= len(TRAILS)
                                                       else 0),
                   "skyboxPrice": 0} for i, b in enumerate(BALLS)],
        "blobShadow": "/BallPivot/Shadow",
        "ballSelectionSound": f"{BALL_PANEL}",
        "mainPanel": "/MainCanvas",
        "PauseButtonsGamePlay": "/GameCanvas/PauseButton",
        "SkipButton": "/GameCanvas/SkipButton",
        "ChanceButtonsGamePlay": "/GameCanvas/Chances",
        "particlesBuyPrice": f"{TRAIL_PANEL}/Card/BuyButton/Price/Value",
        "particlesSelection": TRAIL_PANEL,
        "particlesSelectionSound": TRAIL_PANEL,
        "particlesEffects": [f"/BallPivot/TrailPreviews/Preview{k + 1}"
                             for k in range(len(TRAILS))],
        "ParticlePrice": [f"{TRAIL_PANEL}/Card/Option{k}/Price" for k in range(len(TRAILS) + 1)],
        "particlesBuyButton": f"{TRAIL_PANEL}/Card/BuyButton",
        "ParticlesSelectButton": f"{TRAIL_PANEL}/Card/SelectButton",
        "buyButton": f"{TRAIL_PANEL}/Card/BuyButton",
        "selectButton": f"{TRAIL_PANEL}/Card/SelectButton",
        "notEnoughCoins": f"{TRAIL_PANEL}/NotEnoughCoins",
        "selectSkyboxPanel": SKY_PANEL,
        "WorldPrice": [f"{SKY_PANEL}/Card/Sky{c}/Price" for c in range(len(SKIES))],
    }
    if boundary:
        # The first course's fall boundary; each course's own boundary takes over when that
        # course is activated.
        lm["DropBoundary"] = boundary
    return {"name": "LevelManager", "components": [lm]}


def player_prefab():
    models = [ball_model(i, *b) for i, b in enumerate(BALLS)]
    models += [paper_model(), metal_model()]
    trails = [particles(f"Trail{k + 1}", active=False, **trail_fields(col, kind))
              for k, (_, _, col, kind) in enumerate(TRAILS)]
    player = {
        "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0.5, 0],
        "components": [
            {"type": "Rigidbody", "mass": 1.0, "isKinematic": True,
             "collisionDetectionMode": "Continuous"},
            {"type": "SphereCollider", "radius": 0.5},
            # Torque on the ground, on purpose: see "The ball's feel" in docs/ARCHITECTURE.md.
            {"type": "Ball", "m_Rigidbody": ".", "buc": ".", "m_UseTorque": True},
            {"type": "BallUserControl", "ball": ".", "rb": ".",
             # The layers course surfaces are on; triggers, pickups and the boundary are not
             # ground, so the landing puff never fires in mid-air.
             "groundLayers": ["Default", "Ground", "Pipe", "Props", "Booster"],
             "rotationSpeed": 1, "t": "/BallPivot", "followFrefab": "/LookAhead",
             "rollingSound": "./RollingSound", "pipeRollingSound": "./PipeSound",
             "groundHitsound": "./HitSound", "groundHitEffect": "/GroundHitEffect",
             "playButton": "/MainCanvas/PlayButton",
             "particlesPrefabs": [f"./Trails/Trail{k + 1}" for k in range(len(TRAILS))],
             "FrameCounter": 0, **pickups.player_fields()},
            # The ball's contact handler: rail hits, pipes, power-up pads and hazards
            # (docs/ARCHITECTURE.md, "Contact reactions"). The level manager and its follow
            # camera it finds as the scene's singletons.
            {"type": "CollissionManager", "bUC": ".",
             "boundaryCollision": "/BallPivot/RailHit", "boundaryCollisionSound": "./RailHitSound"},
        ],
        "children": [
            {"name": "RollingSound", "components": [
                {"type": "AudioSource", "clip": "roll", "loop": True, "playOnAwake": False,
                 "volume": 0.2}]},
            {"name": "PipeSound", "components": [
                {"type": "AudioSource", "clip": "pipe_roll", "loop": True,
                 "playOnAwake": False, "volume": 0.2}]},
            {"name": "HitSound", "components": [
                {"type": "AudioSource", "clip": "land", "playOnAwake": False}]},
            # Soft and short: it comes again at each new touch of a rail.
            {"name": "RailHitSound", "components": [
                {"type": "AudioSource", "clip": "rail_hit", "playOnAwake": False,
                 "volume": 0.35}]},
            # The visual ball: copies the body's turn, spins while a switch gate carries it.
            {"name": "Models", "children": models, "components": [
                {"type": "BallRotation", "RotaionCopyBall": "/Player",
                 "Parent": "/Player/Models", "DummyPos": "/Player/Aim"}]},
            {"name": "Aim"},
            {"name": "Trails", "children": trails},
        ],
    }
    # Every part of the ball is on the ball's layer, which its blob shadow ignores: the shadow
    # never darkens the ball itself (a falling ball drops below the shadow's centre and looked
    # like a hollow bowl).
    for child in player["children"]:
        on_layer(child, "Player")
    return player


def on_layer(obj, layer):
    obj["layer"] = layer
    for child in obj.get("children", []):
        on_layer(child, layer)


def camera_prefab():
    play = {"HeightSub": 4.2, "RotatonAngle": 0, "Distance": 7.5, "ReachDamping": 5,
            "HeightDamping": 2}
    cam = {
        "name": "Main Camera", "tag": "MainCamera", "layer": "Camera", "position": [0, 4.7, -7.5],
        "rotation": [25, 0, 0],
        "components": [
            {"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.2, "farClipPlane": 600,
             "clearFlags": "Skybox"},
            {"type": "AudioListener"},
            {"type": "SmoothFollow", "target": "/BallPivot", "GamePlayTarget": "/BallPivot",
             "bsllSelectionTarget": "/BallPivot", "ParticleSelectionTarget": "/BallPivot",
             "Ball_Ref": "/Player", "rotationDamping": 3, "heightDamping": 2,
             "reachDamping": 5, "distance": play["Distance"], "height": play["HeightSub"],
             "GamePlayCamera": play,
             "BallSelection_S": {"HeightSub": 2, "RotatonAngle": 20, "Distance": 4,
                                 "ReachDamping": 5, "HeightDamping": 2},
             "ParitcleSelection_S": {"HeightSub": 2.5, "RotatonAngle": 25, "Distance": 5,
                                     "ReachDamping": 5, "HeightDamping": 2},
             "WorldSelection_S": {"HeightSub": 6, "RotatonAngle": 10, "Distance": 14,
                                  "ReachDamping": 5, "HeightDamping": 2}},
        ],
    }
    return cam


def sounds_prefab():
    def source(name, clip, loop=False, play=False, volume=1.0):
        return {"name": name, "components": [
            {"type": "AudioSource", "clip": clip, "loop": loop, "playOnAwake": play,
             "volume": volume}]}

    return {
                "name": "SoundsManager",
                "components": [{"type": "SoundsManager", "buttonClick": "./ButtonClick",
                                "bgMusic": "./BgMusic", "bgMusic2": "./BgMusic2",
                                "bgMusic3": "./BgMusic3", "ballLost": "./BallLost",
                                "GenericSource": "./Generic", "WheelSound": "wheel_tick",
                                "BallSwapSound": "pop"}],
                "children": [
                    source("ButtonClick", "click"),
                    # Track 1 starts with the scene; the switches apply 2 s later.
                    source("BgMusic", "music_1", loop=True, play=True, volume=0.6),
                    source("BgMusic2", "music_2", loop=True),
                    source("BgMusic3", "music_3", loop=True),
                    source("BallLost", "splash"),
                    {"name": "Generic", "components": [
                        {"type": "AudioSource", "playOnAwake": False}]},
                ],
            }


# ---- Canvases --------------------------------------------------------------------------------


def main_canvas():
    banner = image("LevelNumAnim", "rounded_rect", "#14213db0", (0, 330), (640, 330),
                   sliced=True, extra=[{"type": "Animator", "controller": "anim/panel_pop.json"}],
                   children=[
                       text("Caption", "LEVEL", (0, 95), (600, 110), 80),
                       text("LevelNumber", "1", (0, -45), (600, 180), 160),
                   ])
    hint = rect("SwipeHint", (0.5, 0), (0, 560), (600, 260),
                [{"type": "Animator", "controller": "anim/swipe_hint.json"}],
                children=[image("Arrow", "arrow_up", WHITE, (0, 60), (130, 130)),
                          text("Label", "SWIPE UP", (0, -60), (600, 100), 72)])
    return canvas("MainCanvas", 3, [
        banner,
        round_button("ShopButton", "ball_1", "SHOP", open_ball_shop(), (140, 80), (0, 0.5),
                     color=ORANGE),
    ] + reward_ui.start_screen_buttons(UI) + [
        round_button("SettingsButton", "gear", "SETTINGS",
                     [show("/Panels/SettingsPanel", True),
                      call("/LevelManager", "LevelManager.Settings")],
                     (-140, 80), (1, 0.5), color=GREY),
        # Back up to the main menu, through the loader.
        round_button("MenuButton", "home", "MENU", [call("/UiManager", "UiManager.MainMenu")],
                     (-140, -170), (1, 0.5), color=BLUE),
        hint,
        play_button(),
    ])


def play_button():
    b = button("PlayButton", "PLAY",
               [call("/Player", "BallUserControl.PlayButton"),
                call("/LevelManager", "LevelManager.Paly"),
                # The shop's selected ball (key SelectedBallIndex) takes the stage.
                call("/Player", "BallUserControl.ReSpawnEvent", {"object": "/Player"})],
               (0, 290), (560, 180), GREEN, (0.5, 0), font=96, icon="play")
    # The swipe hint points up from the button: a swipe that starts on it steers too (and so
    # starts play), while a tap on it is still a press.
    b["components"].append({"type": "TouchPad"})
    return b


def sequence_dot(i):
    x = -225 + i * 150
    # A light rim around every dot keeps the row readable on dark skies too.
    return image(f"Dot{i}", "circle", "#ffffffb0", (x, 0), (112, 112), children=[
        image("Ahead", "circle", "#3b4560", size=(96, 96), active=False),
        image("Current", "circle", "#ffb020", size=(108, 108), active=False,
              children=[image("Ring", "ring", WHITE, size=(128, 128))]),
        text("Label", "", (0, 0), (108, 108), 52),
        image("Done", "circle", GREEN, size=(96, 96), active=False,
              children=[image("Tick", "tick", WHITE, size=(60, 60))]),
    ])


CHANCE_STEP = 66


def chance_slot(i):
    x = CHANCE_LEFT + i * CHANCE_STEP
    balls = [image(f"Ball{k:02d}", f"ball_{k}", WHITE, size=(58, 58), active=(k == 0))
             for k in range(len(BALLS))]
    return rect(f"Slot{i}", (0.5, 0.5), (x, 0), (64, 64), children=[
        image("Empty", "circle", "#ffffff38", size=(58, 58)),
        rect("Balls", size=(58, 58), children=balls,
             comps=[{"type": "Animator", "controller": "anim/slot_ball_spin.json"}]),
    ])


def game_canvas():
    top = rect("TopBar", (0, 1), (0, -230), (0, 460), anchor_max=(1, 1), children=[
        text("Caption", "LEVEL", (-140, -110), (280, 110), 60, (0.5, 1), align="MiddleRight"),
        text("LevelNumber2", "1", (130, -110), (220, 110), 84, (0.5, 1), align="MiddleLeft"),
        rect("Sequence", (0.5, 1), (0, -270), (600, 120), children=[
            image("Line", "", "#ffffffb0", (0, 0), (460, 10))] +
            [sequence_dot(i) for i in range(4)]),
    ])
    pause = button("PauseButton", "", [call("/LevelManager", "LevelManager.Pause")],
                   (115, -115), (150, 150), BLUE, (0, 1), icon="pause")
    skip = button("SkipButton", "", [call("/LevelManager", "LevelManager.SkipLevel", 0)],
                  (-115, -115), (150, 150), ORANGE, (1, 1), icon="skip")
    # The chance slots and the progress bar share one slim row just under the level dots:
    # the track ahead runs up the screen to the horizon, and the HUD must not hide what is
    # coming (two stacked rows covered the next 30 m of the course).
    back_w = 4 * CHANCE_STEP + 84
    # A light rim keeps the dark plates readable on the night skies too, as for the dots.
    chances = rect("Chances", (0.5, 1), (0, -405), (1000, 84), active=False, children=[
        image("Rim", "rounded_rect", PLATE_RIM, (CHANCE_LEFT + 2 * CHANCE_STEP, 0),
              (back_w + 8, 88), sliced=True),
        image("Back", "rounded_rect", "#14213da0", (CHANCE_LEFT + 2 * CHANCE_STEP, 0),
              (back_w, 80), sliced=True)] +
        [chance_slot(i) for i in range(5)] + [
        image("BallIcon", "ball_0", WHITE, (CHANCE_LEFT + 5 * CHANCE_STEP, 0), (50, 50)),
        text("PlusOne", "+1", (CHANCE_LEFT + 2 * CHANCE_STEP, 70), (120, 80), 56,
             color="#ffd94d", active=False),
        # The progress bar comes and goes with the chance slots: on the start screen its
        # flag would peek out beside the level card.
        progress_bar(),
    ])
    return canvas("GameCanvas", 2, [
        top,
        pause,
        skip,
        chances,
        pickups.pickup_texts(text),
        # Status line of the ball switch gates: the gates write their steps into it; a
        # developer's readout, so it stays hidden in play.
        text("BallSwitchText", "", (0, 200), (900, 60), 36, (0.5, 0), bold=False, active=False),
    ])


PROGRESS_FILL = "#ffc43a"
PLATE_RIM = "#ffffff50"
# The row's two halves, in the Chances rect's units (centre at 0): slots left, bar right.
CHANCE_LEFT = -440
PROGRESS_X = 150


def progress_bar():
    """The course progress bar (PathCalculator's `fill`): a rounded track beside the chance
    slots, a gold fill with the ball riding at its end and the finish flag at the right."""
    width, height = 500, 30
    bar = rect("Progress", (0.5, 0.5), (PROGRESS_X, 0), (width, height), comps=[
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False,
         "fillRect": "./FillArea/Fill", "handleRect": "./HandleArea/Handle"}],
        children=[
            image("Rim", "rounded_rect", PLATE_RIM, (0, 0), (width + 24, height + 24),
                  sliced=True),
            image("Back", "rounded_rect", "#14213dc0", (0, 0), (width + 16, height + 16),
                  sliced=True),
            # The fill reaches half its height past its anchors on each side, so at 0 it is a
            # round dot under the ball rather than a sliver.
            rect("FillArea", (0, 0), (0, 0), (-height, -10), anchor_max=(1, 1), children=[
                rect("Fill", (0, 0), (0, 0), (height - 10, 0), anchor_max=(0, 1), comps=[
                    {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced",
                     "color": PROGRESS_FILL}],
                    children=[image("Shine", "rounded_rect", "#ffffff50", (0, 6), (-14, 8),
                                    sliced=True)])]),
            rect("HandleArea", (0, 0), (0, 0), (-height, 0), anchor_max=(1, 1), children=[
                rect("Handle", (0, 0.5), (0, 0), (66, 66), children=[
                    image("Ring", "circle", "#14213d", size=(66, 66)),
                    image("Ball", "ball_0", WHITE, size=(56, 56))])]),
            image("Flag", "flag", WHITE, (width / 2 + 40, 22), (78, 78)),
        ])
    # The shine spans the fill's width; stretch it.
    shine = next(c for c in bar["children"] if c["name"] == "FillArea")["children"][0]["children"][0]
    shine["components"][0].update({"anchorMin": [0, 0.5], "anchorMax": [1, 0.5]})
    return bar


def path_guide():
    """The progress bar's follower: it chases the ball (ReachDestination, fast enough to keep
    up at any speed) through the courses' waypoint volumes, so PathCalculator can tell how far
    along the course the ball is. It carries the guide line (from the ball to "/GuideTip", on
    the course line ahead), hidden until a course's switch shows it; the finish line destroys
    both."""
    guide = {"name": "GuideLine", "active": False, "components": [
        {"type": "LineRenderer", "texture": "band", "blend": "Transparent",
         "depthOffset": 0.08, "startColor": [0.45, 0.95, 1.0, 1.0],
         "endColor": [0.3, 0.8, 1.0, 0.2]},
        {"type": "NavDrawLine", "startPoint": "/Player", "endPoint": "/GuideTip",
         "curveResolution": 10, "lineWidth": 1.0, "navMeshLayerMask": ["Ground", "Booster"]}]}
    return {"name": "PathGuide", "layer": "Ignore Raycast", "position": [0, 0.5, 0],
            "components": [
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
                {"type": "ReachDestination", "TargetObj": "/Player", "speed": 60, "rb": "."},
                {"type": "PathCalculator", "fill": "/GameCanvas/Chances/Progress"}],
            "children": [guide]}


def guide_switch_wiring(assets, number):
    """The guide-line switches of a course, wired to the scene's guide line: the course file
    (a prefab that loads alone) cannot name a scene object, so its instance here does."""
    with open(os.path.join(assets, "courses", f"course_{number:02d}.json")) as f:
        root = json.load(f)["root"]
    kits = {"prefabs/course/guide_on.json": True, "prefabs/course/guide_off.json": False}
    sets = {}

    def walk(obj, path):
        for child in obj.get("children", []):
            name = child.get("name", "")
            inner = name if path == "" else f"{path}/{name}"
            if child.get("prefab") in kits:
                sets[inner] = {"TriggerEvent": {"OnTriggerEnterEventInstant": [
                    {"target": "/PathGuide/GuideLine", "call": "SetActive",
                     "arg": kits[child["prefab"]]}]}}
            walk(child, inner)

    walk(root, "")
    return sets


def pause_panel():
    return panel("PausePanel", [card("Card", (820, 1100), [
        text("Title", "PAUSED", (0, 280), (760, 150), 110)]),
        button("ContinueButton", "CONTINUE", [call("/LevelManager", "LevelManager.Continue")],
               (0, 40), (640, 180), GREEN, font=72, icon="play"),
        button("RestartButton", "RESTART", [call("/LevelManager", "LevelManager.Restart")],
               (0, -200), (640, 180), ORANGE, font=72, icon="restart"),
        button("MenuButton", "MENU", [call("/UiManager", "UiManager.MainMenu")],
               (0, -420), (640, 160), GREY, font=64, icon="home", click=False),
    ])


def failed_panel():
    return panel("FailedPanel", [card("Card", (860, 1000), [
        image("Heart", "heart", RED, (0, 360), (170, 170)),
        text("Title", "OUT OF", (0, 210), (760, 120), 96),
        text("Title2", "CHANCES", (0, 100), (760, 120), 96),
        rect("Timer", pos=(0, -40), size=(150, 150), children=[
            image("Back", "circle", "#ffffff30", size=(150, 150)),
            rect("Ring", size=(150, 150), comps=[
                {"type": "Image", "sprite": "ring", "color": "#ffd94d", "imageType": "Filled",
                 "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0,
                 "raycastTarget": False}]),
            text("Counter", "3", (0, 0), (150, 150), 72),
        ])]),
        button("RefillButton", "REVIVE", [call("/LevelManager", "LevelManager.Refill")],
               (0, -210), (620, 170), BLUE, font=80, icon="video"),
        button("RestartButton", "RESTART", [call("/LevelManager", "LevelManager.Restart")],
               (0, -400), (620, 170), ORANGE, font=80, icon="restart"),
    ], color="#3a0b10c0", comps=[
        {"type": "TimerRVOnBallLose", "textCounter": "./Card/Timer/Counter",
         "imageFill": "./Card/Timer/Ring"}])


def chance_panel():
    return panel("ChancePanel", [card("Card", (860, 900), [
        text("Title", "ONE MORE", (0, 320), (760, 120), 96),
        text("Title2", "CHANCE?", (0, 210), (760, 120), 96),
        rect("Timer", pos=(0, 40), size=(200, 200), children=[
            image("Back", "circle", "#ffffff30", size=(200, 200)),
            rect("Ring", size=(200, 200), comps=[
                {"type": "Image", "sprite": "ring", "color": "#ffd94d", "imageType": "Filled",
                 "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0,
                 "raycastTarget": False}]),
            text("Counter", "3", (0, 0), (200, 200), 96),
        ]),
        button("GiveChanceButton", "+1 CHANCE",
               [call("/Panels/ChancePanel", "ChancePanelManager.GiveChance")],
               (0, -170), (680, 170), BLUE, font=64, icon="video"),
        button("NoThanks", "NO THANKS",
               [call("/Panels/ChancePanel", "ChancePanelManager.NoThanks")],
               (0, -350), (520, 130), GREY, font=56, active=False),
    ])], comps=[
        {"type": "ChancePanelManager", "Reward": "/Panels/Reward",
         "imageFill": "./Card/Timer/Ring", "counter": "./Card/Timer/Counter",
         "noThanks": "./Card/NoThanks", "fillTime": 3}])


def switch_row(name, label, y, op, key):
    """A settings switch: two buttons in one place, ON (the switch is on) and OFF; a tap
    stores the other state through the level manager (0 on, 1 off) and swaps them, and the
    row shows the stored state (key `key`) each time the panel opens."""
    base = f"/Panels/SettingsPanel/Card/{name}"
    on = button("On", "ON", [call("/LevelManager", op, 1), show(f"{base}/Off", True),
                            show(f"{base}/On", False)],
                (220, 0), (240, 120), GREEN, font=60)
    off = button("Off", "OFF", [call("/LevelManager", op, 0), show(f"{base}/On", True),
                               show(f"{base}/Off", False)],
                 (220, 0), (240, 120), GREY, font=60, active=False)
    view = {"type": "SwitchView", "key": key, "On": "./On", "Off": "./Off"}
    return rect(name, pos=(0, y), size=(760, 130), comps=[view], children=[
        text("Label", label, (-160, 0), (420, 120), 64, align="MiddleLeft"),
        on, off])


def settings_panel():
    close_calls = [call("/LevelManager", "LevelManager.SettingsContinue"),
                   show("/Panels/SettingsPanel", False)]
    return panel("SettingsPanel", [card("Card", (900, 1240), [
        text("Title", "SETTINGS", (0, 500), (800, 140), 100),
        button("CloseButton", "", close_calls, (380, 550), (130, 130), RED, icon="close"),
        switch_row("MusicToggle", "MUSIC", 300, "LevelManager.Music", "music"),
        switch_row("SfxToggle", "SOUND", 130, "LevelManager.SFX", "sfx"),
        switch_row("HapticsToggle", "VIBRATION", -40, "LevelManager.Haptics", "haptics"),
        button("PrivacyButton", "PRIVACY POLICY",
               [call("/LevelManager", "LevelManager.PrivacyPolicy")],
               (0, -250), (680, 140), BLUE, font=56, click=False),
        button("MoreGamesButton", "MORE GAMES",
               [call("/LevelManager", "LevelManager.MoreGames")],
               (0, -430), (680, 140), BLUE, font=56, click=False),
    ])], comps=[
        # The panel's own music: it plays while the panel is open.
        {"type": "AudioSource", "clip": "menu_music", "loop": True, "playOnAwake": True}])


def small_panels():
    welcome = reward_ui.welcome_back_panel(UI)
    skip = panel("SkipLevelAD", [text("Label", "SKIPPING LEVEL...", (0, 0), (900, 140), 80)])
    wait = panel("Reward", [card("Card", (760, 360), [
        image("Icon", "video", WHITE, (0, 80), (120, 120)),
        text("Label", "PLEASE WAIT...", (0, -70), (700, 120), 72),
        reward_scene.wait_close_button(),
    ])])
    return [welcome, skip, wait]


def reward_panels_of_the_game():
    return reward_ui.panels(UI)


def notice():
    # A short message over everything (a link no browser could open), gone after 2.5 s; it
    # takes no taps.
    box = image("Box", "rounded_rect", "#14213df0", (0, 200), (900, 140), (0.5, 0), sliced=True,
                active=False, children=[text("Label", "", (0, 0), (860, 120), 48)])
    return rect("Notice", (0, 0), size=(0, 0), anchor_max=(1, 1), children=[box], comps=[
        {"type": "ScreenNotice", "box": "./Box", "label": "./Box/Label", "seconds": 2.5}])


def panels_canvas():
    return canvas("Panels", 5, [pause_panel(),
                                reward_scene.complete_panel(reward_ui.complete_panel_overlays(UI)),
                                reward_scene.piggy_panel(), failed_panel(), chance_panel(),
                                settings_panel()] + reward_panels_of_the_game() +
                  small_panels() + reward_panels() + [notice()])


def back_canvas():
    # The cover: opaque at the first frame, held while the course appears, then faded out.
    return canvas("BackCanvas", 10, [stretch("BackScreen", [
        {"type": "Image", "color": "#0d1b2aff", "raycastTarget": True}])])


# ---- Wallet --------------------------------------------------------------------------------------


def wallet_pill(name, icon, anchor, pos, value_path_note=""):
    # The icon comes first: the reward counter pulses its counter's parent's first child.
    return image(name, "rounded_rect", "#0b1430d0", pos, (214, 86), anchor, sliced=True,
                 children=[image("Icon", icon, WHITE, (-70, 0), (66, 66)),
                           text("Value", "0", (26, 0), (140, 80), 52, align="MiddleCenter"),
                           reward_scene.gain_label()])


def wallet_canvas():
    """The balance on screen: coins top right, skips top left, under the corner buttons. It
    sits above the panels so the start screen, the shop and the complete panel all show it,
    and the wallet redraws it after every payment and purchase. The reward counter's coin and
    skip piles fly to these pills."""
    counter, piles = reward_scene.wallet_parts()
    return {"name": "WalletCanvas",
            "components": [{"type": "Canvas", "sortingOrder": 6}, {"type": "RectTransform"},
                           {"type": "CoinsManager", "canvas": ".",
                            "CoinsText": "./Coins/Value", "skipsText": "./Skips/Value",
                            "getCoinsPanel": "/Panels/GetCoinsPanel",
                            "getCoinsText": "/Panels/GetCoinsPanel/Card/Amount",
                            "getSkipsPanel": "/Panels/GetSkipsPanel",
                            "getSkipsText": "/Panels/GetSkipsPanel/Card/Amount"},
                           counter],
            "children": [wallet_pill("Coins", "coin", (1, 1), (-124, -285)),
                         wallet_pill("Skips", "skip", (0, 1), (124, -285))] + piles}


def reward_panels():
    def one(name, icon, title, caption, pay):
        # The reward counter collects from here (it pays the stored "reward").
        return panel(name, [card("Card", (820, 760), [
            image("Glow", "glow", "#ffd94d80", (0, 170), (420, 420)),
            image("Icon", icon, WHITE, (0, 170), (200, 200)),
            text("Title", title, (0, 300), (760, 110), 80),
            text("Amount", "0", (0, -20), (760, 150), 120, color="#ffd94d"),
            text("Caption", caption, (0, -110), (760, 70), 44, bold=False),
            # The counter hides the panel as it pays, 2 s after the pile starts.
            button("CollectButton", "COLLECT",
                   [call("/WalletCanvas", f"CoinReward.{pay}", 0)],
                   (0, -250), (560, 160), GREEN, font=76),
        ])])
    return [one("GetCoinsPanel", "coin", "YOU GOT", "COINS", "CountCoins"),
            one("GetSkipsPanel", "skip", "YOU GOT", "SKIPS", "CountSkips")]


# ---- Shop ----------------------------------------------------------------------------------------

SHOP = "/ShopCanvas"
RIG = "/BallPivot/ShopRig"
BALL_SHOP = f"{SHOP}/BallShop"
TRAIL_PANEL = f"{SHOP}/TrailPanel"
SKY_PANEL = f"{SHOP}/SkyboxPanel"
BALL_PANEL = f"{SHOP}/BallPanel"
CARD = "#16224af2"
ENTRY = "#24346a"
GOLD = "#ffd94d"


def look_euler(pos, target):
    """Euler angles (x down-pitch, y yaw) of a camera at `pos` looking at `target`."""
    import math
    dx, dy, dz = (t - p for p, t in zip(pos, target))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def shop_rig():
    """The ball shop's stage camera and its two poses, around the ball's pivot: the list view
    puts the ball in the upper part of the screen above the list, the close-up fills it."""
    # Behind the ball and a little to the side, so the sun lights the side we see and the
    # course runs away behind it.
    default_pos, reward_pos = (-1.9, 1.3, -5.0), (-1.9, 1.5, -6.9)
    sparkles = particles("Sparkles", looping=True, rateOverTime=7, startLifetime=0.9,
                         startLifetimeMax=1.4, startSpeed=0.1, startSpeedMax=0.3,
                         startSize=0.12, startSizeMax=0.24, startColor="#fff2b0ff",
                         texture="spark", blend="Additive", shape="Sphere", shapeRadius=0.85,
                         randomRotation=True, maxParticles=30, sizeOverLifetime=[0, 1, 0],
                         colorOverLifetime=["#ffffffff", "#ffd94d00"])
    return {"name": "ShopRig", "active": False, "children": [
        {"name": "ShopCamera", "position": list(default_pos),
         "rotation": look_euler(default_pos, (0, -0.9, 0)),
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1,
                         "farClipPlane": 600, "clearFlags": "Skybox", "depth": 1}]},
        {"name": "DefaultView", "position": list(default_pos),
         "rotation": look_euler(default_pos, (0, -0.9, 0))},
        {"name": "RewardView", "position": list(reward_pos),
         "rotation": look_euler(reward_pos, (0, -0.6, 0))},
        sparkles,
    ]}


def trail_previews():
    """The trail panel's previews: each circles the ball's stand once every 2 s, so its trail
    draws the same streak as on a rolling ball."""
    previews = []
    for k, (name, _, col, kind) in enumerate(TRAILS):
        comet = {"name": "Comet", "position": [1.1, 0.1, 0], "components": [
            {"type": "MeshRenderer", "mesh": "sphere:radius=0.5,segments=16,rings=10",
             "color": "#ffffff", "emission": "#404040"},
            dict({"type": "ParticleSystem"}, **trail_fields(col, kind, preview=True))],
            "scale": [0.45, 0.45, 0.45]}
        previews.append({"name": f"Preview{k + 1}", "active": False,
                         "components": [{"type": "Animator", "controller": "anim/shop_orbit.json"}],
                         "children": [comet]})
    # Above the pivot, so the circle shows above the panel's card.
    return {"name": "TrailPreviews", "position": [0, 0.9, 0], "children": previews}


def close_button(calls):
    return button("CloseButton", "", calls, (115, -115), (140, 140), RED, (0, 1), icon="close")


def shop_header(title, current, tab_calls, close_calls):
    """Title, close button and the three tabs every shop screen shares."""
    tabs = []
    for k, (name, label) in enumerate((("Balls", "BALLS"), ("Trails", "TRAILS"),
                                       ("Skies", "SKIES"))):
        x = -330 + k * 330
        if name == current:
            tabs.append(image(f"{name}Tab", "rounded_rect", ORANGE, (x, -430), (310, 110),
                              (0.5, 1), sliced=True, raycast=True,
                              children=[text("Label", label, size=(300, 100), font=56)]))
        else:
            tabs.append(button(f"{name}Tab", label, tab_calls[name], (x, -430), (310, 110),
                               "#33437a", (0.5, 1), font=56))
    return [
        rect("TopBar", (0, 1), (0, -240), (0, 480), anchor_max=(1, 1),
             comps=[{"type": "Image", "color": "#0b1430c0", "raycastTarget": True}]),
        text("Title", title, (0, -115), (600, 130), 88, (0.5, 1)),
        close_button(close_calls),
    ] + tabs


def coin_price(name, value_name, pos, size, font=48):
    w, h = size
    return rect(name, (0.5, 0.5), pos, size, children=[
        image("Coin", "coin", WHITE, (-w / 2 + h * 0.45, 0), (h * 0.7, h * 0.7)),
        text(value_name, "0", (h * 0.3, 0), (w - h * 0.9, h), font)])


def ball_entry(j, name, price):
    x = (j % 3 - 1) * 320
    y = -175 - (j // 3) * 345
    base = f"{BALL_SHOP}/Card/Viewport/Content/Entry{j:02d}"
    look = [call(SHOP, "BallSelectionHandler.OnClickSelectBall", j)]
    get = button("Get", "", look, (0, -125), (250, 70), ORANGE, click=False)
    get["children"] = [coin_price("Price", "Value", (0, 0), (240, 70), 44)]
    get["children"][0]["children"][1]["components"][1]["text"] = str(price)
    use = button("Use", "USE", look, (0, -125), (250, 70), GREEN, font=44, click=False,
                 active=False)
    entry = image(f"Entry{j:02d}", "rounded_rect", ENTRY, (x, y), (300, 330), (0.5, 1),
                  sliced=True, raycast=True,
                  extra=[{"type": "Button", "onClick": look},
                         {"type": "SelectionPulse", "highlight": "./Highlight",
                          "enabled": False, "amplitude": 0.03}],
                  children=[
                      image("Highlight", "rounded_rect_outline", "#5dff8a", size=(318, 348),
                            sliced=True, active=False),
                      image("Shine", "glow", "#ffffff30", (0, 40), (230, 230)),
                      image("Icon", f"ball_{j}", WHITE, (0, 40), (170, 170)),
                      text("Name", name.upper(), (0, -58), (290, 60), 40),
                      rect("Lock", pos=(0, 40), size=(180, 180), children=[
                          image("Veil", "circle", "#0b143090", size=(172, 172)),
                          image("LockIcon", "lock", WHITE, (0, 0), (76, 76))]),
                      get, use])
    return entry, base


def ball_shop():
    entries, bases = zip(*[ball_entry(j, b[0], b[1]) for j, b in enumerate(BALLS)])
    rows = (len(BALLS) + 2) // 3
    content_h = rows * 345 + 20
    viewport = rect("Viewport", (0.5, 1), (0, -470), (1000, 700), comps=[
        {"type": "RectMask2D"},
        {"type": "Image", "color": "#00000001", "raycastTarget": True},
        {"type": "ScrollRect", "content": "./Content", "vertical": True, "horizontal": False}],
        children=[rect("Content", (0.5, 1), (0, -content_h / 2), (1000, content_h),
                       children=list(entries))])
    card_ = image("Card", "rounded_rect", CARD, (0, 445), (1050, 850), (0.5, 0), sliced=True,
                  raycast=True, children=[
                      text("Title", "CHOOSE YOUR BALL", (0, -65), (900, 80), 52, (0.5, 1)),
                      viewport])
    buy = button("GetThisBtn", "", [call(SHOP, "BallSelectionHandler.OnCickBuyBallWithCoins")],
                 (-200, 960), (380, 140), GREEN, (0.5, 0), active=False, click=False)
    buy["children"] = [text("Caption", "BUY", (0, 40), (360, 60), 40),
                       coin_price("Price", "PriceText", (0, -22), (300, 80), 64)]
    video = button("TrythisBtn", "", [call(SHOP, "BallSelectionHandler.OnCickRewardVideoUnlockBall")],
                   (200, 960), (380, 140), BLUE, (0.5, 0), active=False, click=False)
    video["children"] = [text("Caption", "WATCH", (0, 40), (360, 60), 40),
                         image("Icon", "video", WHITE, (-90, -22), (80, 80)),
                         text("Free", "FREE", (40, -22), (220, 80), 64)]
    try_on = button("TryOnTrack", "TRY ON TRACK",
                    [show(BALL_SHOP, False), show(RIG, False),
                     call("/LevelManager", "LevelManager.BallSelection", True),
                     call("/Main Camera", "SmoothFollow.BallSelection"),
                     show(BALL_PANEL, True)],
                    (-150, -560), (260, 80), "#33437a", (1, 1), font=34, click=False)
    not_enough = panel("NotEnoughCoins", [card("Card", (820, 640), [
        image("Coin", "coin", WHITE, (0, 170), (170, 170)),
        text("Title", "NOT ENOUGH COINS", (0, 20), (780, 100), 64),
        text("Caption", "Finish courses to earn more.", (0, -70), (780, 70), 44, bold=False),
        button("OkButton", "OK", [show(f"{BALL_SHOP}/NotEnoughCoins", False)],
               (0, -210), (420, 140), GREEN, font=70)])])
    stars = [image(f"Star{k}", "star", col, (x, y), (sz, sz), (0.5, 1))
             for k, (x, y, sz, col) in enumerate(((-330, -520, 90, GOLD), (340, -600, 70, WHITE),
                                                 (-260, -860, 60, WHITE), (300, -900, 100, GOLD),
                                                 (0, -470, 50, GOLD)))]
    celebration = stretch("Celebration", [{"type": "Image", "color": "#0b143030",
                                           "raycastTarget": True}], stars + [
        text("Title", "NEW BALL!", (0, -1060), (900, 140), 110, (0.5, 1), color=GOLD),
    ], active=False)
    congrats = rect("Congratulation", (0, 0), (0, 0), (0, 0), anchor_max=(1, 1), active=False,
                    children=[card("Card", (860, 560), [
                        image("Glow", "glow", "#ffd94d60", (0, 110), (360, 360)),
                        rect("BallIcon", pos=(0, 110), size=(200, 200), comps=[
                            {"type": "Image", "sprite": "ball_0", "color": WHITE}]),
                        text("Caption", "IT'S YOURS!", (0, -50), (800, 100), 70),
                        button("AwesomeButton", "AWESOME",
                               [show(f"{BALL_SHOP}/Congratulation", False)],
                               (0, -180), (460, 130), GREEN, font=64)],
                        pos=(0, -480))])
    close = [call("/LevelManager", "LevelManager.SetPlayerCurrentBall"),
             show(f"{BALL_SHOP}/Congratulation", False), show(f"{BALL_SHOP}/NotEnoughCoins", False),
             show(BALL_SHOP, False), show(RIG, False), show("/MainCanvas", True),
             show("/GameCanvas", True)]
    leave = [call("/LevelManager", "LevelManager.SetPlayerCurrentBall"),
             show(f"{BALL_SHOP}/Congratulation", False), show(BALL_SHOP, False), show(RIG, False)]
    tabs = {"Trails": leave + open_trails(), "Skies": leave + open_skies()}
    root = panel("BallShop", shop_header("SHOP", "Balls", tabs, close) +
                 [try_on, buy, video, card_, celebration, congrats, not_enough],
                 color="#00000001")
    return root, list(bases)


def open_trails():
    return [call("/LevelManager", "LevelManager.ParticlesSelection"),
            call("/Main Camera", "SmoothFollow.ParticlesSelection")]


def open_skies():
    return [call("/LevelManager", "LevelManager.SkyboxSelection"),
            call("/Main Camera", "SmoothFollow.WorldSelection")]


def open_ball_shop():
    return [show("/MainCanvas", False), show("/GameCanvas", False), show(RIG, True),
            show(BALL_SHOP, True), call(SHOP, "BallSelectionHandler.CheckUnlockBall")]


def trail_chip(k, name, colour):
    x = (k % 4 - 1.5) * 245
    y = 130 if k < 4 else -90
    icon = (image("Dot", "circle", colour, (0, 30), (90, 90),
                  children=[image("Spark", "star", WHITE, size=(50, 50))]) if k
            else image("Dot", "circle", "#3b4560", (0, 30), (90, 90),
                       children=[image("None", "close", "#aab4cc", size=(44, 44))]))
    b = button(f"Option{k}", "", [call("/LevelManager", "LevelManager.ParticlesSelectionBtn", k)],
               (x, y), (230, 200), ENTRY)
    b["children"] = [icon, text("Name", name.upper(), (0, -40), (220, 50), 34),
                     text("Price", "0", (0, -78), (220, 46), 34, color=GOLD)]
    return b


def trail_panel():
    chips = [trail_chip(0, "None", "")] + [trail_chip(k + 1, t[0], t[2])
                                           for k, t in enumerate(TRAILS)]
    buy = button("BuyButton", "", [call("/LevelManager", "LevelManager.ParticlesBuy")],
                 (0, -330), (520, 140), GREEN, click=False)
    buy["children"] = [text("Caption", "BUY", (-150, 0), (160, 100), 56),
                       coin_price("Price", "Value", (70, 0), (280, 100), 64)]
    use = button("SelectButton", "USE TRAIL",
                 [call("/LevelManager", "LevelManager.SelectTrail"), show("/GameCanvas", True),
                  call("/SoundsManager", "SoundsManager.PlayBGMusic")],
                 (0, -330), (520, 140), BLUE, font=60, click=False, active=False)
    card_ = image("Card", "rounded_rect", CARD, (0, 420), (1050, 820), (0.5, 0), sliced=True,
                  raycast=True, children=[
                      text("Title", "PICK A TRAIL", (0, 330), (900, 90), 58)] + chips +
                  [buy, use])
    arrows = [button("Left", "", [call("/LevelManager", "LevelManager.ParticlesSelectionLeft")],
                     (110, 1120), (130, 130), "#33437a", (0, 0), icon="chevron_left",
                     click=False),
              button("Right", "", [call("/LevelManager", "LevelManager.ParticlesSelectionRight")],
                     (-110, 1120), (130, 130), "#33437a", (1, 0), icon="chevron_right",
                     click=False)]
    not_enough = panel("NotEnoughCoins", [card("Card", (820, 640), [
        image("Coin", "coin", WHITE, (0, 170), (170, 170)),
        text("Title", "NOT ENOUGH COINS", (0, 20), (780, 100), 64),
        text("Caption", "Finish courses to earn more.", (0, -70), (780, 70), 44, bold=False),
        button("OkButton", "OK", [show(f"{TRAIL_PANEL}/NotEnoughCoins", False)],
               (0, -210), (420, 140), GREEN, font=70)])])
    back = [call("/LevelManager", "LevelManager.particlesBackButton"),
            show(f"{TRAIL_PANEL}/NotEnoughCoins", False)]
    tabs = {"Balls": back + [call("/SoundsManager", "SoundsManager.PlayBGMusic")] +
            open_ball_shop(),
            "Skies": back + [show("/MainCanvas", False)] + open_skies()}
    close = back + [show("/GameCanvas", True), call("/SoundsManager", "SoundsManager.PlayBGMusic")]
    return panel("TrailPanel", shop_header("SHOP", "Trails", tabs, close) + arrows +
                 [card_, not_enough], color="#00000001",
                 comps=[{"type": "AudioSource", "clip": "menu_music", "loop": True,
                         "playOnAwake": True}])


def sky_tile(c, name, top, bottom):
    x = (c % 4 - 1.5) * 245
    y = 140 if c < 4 else -140
    return image(f"Sky{c}", "rounded_rect", ENTRY, (x, y), (230, 260), sliced=True,
                 children=[
                     image("Top", "rounded_rect", top, (0, 60), (200, 110), sliced=True),
                     image("Bottom", "rounded_rect", bottom, (0, 0), (200, 80), sliced=True),
                     image("Sun", "circle", "#fff6d0" if c != 2 else "#e6ecff", (55, 70),
                           (40, 40)),
                     text("Name", name.upper(), (0, -70), (220, 50), 36),
                     text("Price", "0", (0, -105), (220, 46), 34, color=GOLD)])


def skybox_panel():
    tiles = [sky_tile(c, *sky) for c, sky in enumerate(SKIES)]
    leave = [show(SKY_PANEL, False), show("/MainCanvas/LevelNumAnim/LevelNumber", True),
             show("/GameCanvas/SkipButton", True),
             call("/Main Camera", "SmoothFollow.InGamplayCam")]
    tabs = {"Balls": leave + [call("/SoundsManager", "SoundsManager.PlayBGMusic")] +
            open_ball_shop(),
            "Trails": leave + open_trails()}
    close = leave + [show("/MainCanvas", True), show("/GameCanvas", True),
                     call("/SoundsManager", "SoundsManager.PlayBGMusic")]
    card_ = image("Card", "rounded_rect", CARD, (0, 400), (1050, 780), (0.5, 0), sliced=True,
                  raycast=True, children=[
                      text("Title", "SKIES", (0, 330), (900, 80), 52)] + tiles + [
                      text("Note", "Every course brings its own sky.", (0, -320), (960, 60),
                           40, bold=False, color="#c8d2f0")])
    return panel("SkyboxPanel", shop_header("SHOP", "Skies", tabs, close) + [card_],
                 color="#00000001",
                 comps=[{"type": "AudioSource", "clip": "menu_music", "loop": True,
                         "playOnAwake": True}])


def ball_panel():
    """The level manager's ball panel: flip through the models on the track and roll one."""
    chips = []
    for i in range(len(BALLS)):
        x = (i % 6 - 2.5) * 160
        y = 60 if i < 6 else -110
        chips.append(button(f"Ball{i:02d}", "",
                            [call("/LevelManager", "LevelManager.BallSelectionBtn", i)],
                            (x, y), (150, 150), ENTRY, icon=f"ball_{i}"))
    roll = button("SelectButton", "ROLL THIS BALL",
                  [call("/LevelManager", "LevelManager.Select"), show(BALL_PANEL, False),
                   show("/GameCanvas", True), call("/Main Camera", "SmoothFollow.GamePlay")],
                  (160, -270), (560, 140), GREEN, font=52, click=False)
    back = button("BackButton", "BACK",
                  [call("/LevelManager", "LevelManager.BackButtonSelection"),
                   call("/LevelManager", "LevelManager.SetPlayerCurrentBall"),
                   show(BALL_PANEL, False), show("/MainCanvas", False),
                   call("/SoundsManager", "SoundsManager.PlayBGMusic")] + open_ball_shop()[1:],
                  (-300, -270), (300, 140), GREY, font=52, click=False)
    card_ = image("Card", "rounded_rect", CARD, (0, 330), (1050, 640), (0.5, 0), sliced=True,
                  raycast=True, children=[
                      text("Title", "TRY ON TRACK", (0, 250), (900, 90), 58)] + chips +
                  [roll, back])
    return panel("BallPanel", [card_], color="#00000001",
                 comps=[{"type": "AudioSource", "clip": "menu_music", "loop": True,
                         "playOnAwake": True}])


def shop_canvas():
    shop, bases = ball_shop()
    handler = {
        "type": "BallSelectionHandler",
        "ballDatas": [{"Ball_ID": i, "Ball": f"/Player/Models/Ball{i:02d}",
                       "SelectedBtn": f"{bases[i]}:SelectionPulse",
                       "UnlockImage": f"{bases[i]}/Lock", "BallIcon": f"ball_{i}",
                       "Ball_Price": b[1]} for i, b in enumerate(BALLS)],
        "SelectButtons": [f"{b}/Use" for b in bases],
        "GetButtons": [f"{b}/Get" for b in bases],
        "TrythisBtn": f"{BALL_SHOP}/TrythisBtn",
        "GetThisBtn": f"{BALL_SHOP}/GetThisBtn",
        "PriceText": f"{BALL_SHOP}/GetThisBtn/Price/PriceText",
        "CongratulationPanel": f"{BALL_SHOP}/Congratulation",
        "ConBgScreen": f"{BALL_SHOP}/Celebration",
        "Cong_BallIcon": f"{BALL_SHOP}/Congratulation/Card/BallIcon",
        "NotEnoughCoinPanel": f"{BALL_SHOP}/NotEnoughCoins",
        "SelectionScrollPanel": f"{BALL_SHOP}/Card",
        "BallParticleObj": f"{RIG}/Sparkles",
        "BallCamera": f"{RIG}/ShopCamera",
        "DefaultValue": f"{RIG}/DefaultView",
        "RewardValue": f"{RIG}/RewardView",
    }
    return {"name": "ShopCanvas",
            "components": [{"type": "Canvas", "sortingOrder": 4}, {"type": "RectTransform"},
                           handler],
            "children": [shop, trail_panel(), skybox_panel(), ball_panel()]}


# ---- Scene ---------------------------------------------------------------------------------------


def find_component(assets, obj, type_name, path):
    """Scene path of the first object under `obj` (a course file's object, prefab instances
    followed) that carries a component of `type_name`, or None."""
    if "prefab" in obj:
        with open(os.path.join(assets, obj["prefab"])) as f:
            base = json.load(f)["root"]
        merged = dict(base)
        merged["name"] = obj.get("name", base.get("name"))
        merged["components"] = base.get("components", []) + obj.get("components", [])
        merged["children"] = base.get("children", []) + obj.get("children", [])
        obj = merged
    if any(c.get("type") == type_name for c in obj.get("components", [])):
        return path
    for child in obj.get("children", []):
        found = find_component(assets, child, type_name, f"{path}/{child.get('name', '')}")
        if found:
            return found
    return None


def course_boundary(assets, number, name):
    with open(os.path.join(assets, "courses", f"course_{number:02d}.json")) as f:
        root = json.load(f)["root"]
    return find_component(assets, {**root, "name": name}, "DropBoundary", f"/Courses/{name}")


def existing_courses(assets):
    """The numbers of the course files, 1, 2, ... up to the first one missing (a course's
    number is its place in the level order, so the list has no gap)."""
    found = []
    while os.path.exists(os.path.join(assets, "courses", f"course_{len(found) + 1:02d}.json")):
        found.append(len(found) + 1)
    return found


def has_scene_path(value):
    if isinstance(value, str):
        return value.startswith("/")
    if isinstance(value, list):
        return any(has_scene_path(v) for v in value)
    if isinstance(value, dict):
        return any(has_scene_path(v) for v in value.values())
    return False


def split_scene_refs(root):
    """A prefab file must load on its own, so references that leave it (absolute scene paths)
    move out of it into the scene instance's "set", keyed by the path inside the instance."""
    overrides = {}

    def walk(obj, path):
        for comp in obj.get("components", []):
            for key in [k for k in comp if k != "type" and has_scene_path(comp[k])]:
                overrides.setdefault(path, {}).setdefault(comp["type"], {})[key] = comp.pop(key)
        for child in obj.get("children", []):
            name = child["name"]
            walk(child, name if path == "." else f"{path}/{name}")

    walk(root, ".")
    return overrides


def scene(out, course_numbers, boundary):
    names = [f"Course{i:02d}" for i in course_numbers]
    prefabs = [
        ("level_manager", "The gameplay scene's level manager (its references are set by the "
                          "scene).", level_manager_prefab(names, boundary)),
        ("camera", "The follow camera with its play framing and the three shop framings.",
         camera_prefab()),
        ("player_ball", "The player ball: body, collider, motor, control, sounds, the shop's "
                        "ball models (in shop order), the paper and metal forms and the trails.",
         player_prefab()),
        ("sounds_manager", "The scene's shared sounds: click, three music tracks, ball lost, "
                           "one-off player.", sounds_prefab()),
        ("main_canvas", "Start screen: level banner, play button, swipe hint, side buttons.",
         main_canvas()),
        ("game_canvas", "In-play HUD: level number, four-dot sequence, chance slots, pause and "
                        "skip.", game_canvas()),
        ("panels", "Pause, complete, failed, chance, settings, welcome-back, skip and wait "
                   "panels.", panels_canvas()),
        ("back_canvas", "The cover faded in and out at the first frame.", back_canvas()),
        ("shop_canvas", "The shop: ball shop, trail panel, skybox panel and the on-track ball "
                        "panel.", shop_canvas()),
        ("wallet_canvas", "The wallet: coin and skip balances over every screen.",
         wallet_canvas()),
    ]
    instances = {}
    for name, comment, root in prefabs:
        overrides = split_scene_refs(root)
        rel = f"prefabs/gameplay/{name}.json"
        out.write(rel, {"comment": comment, "root": root})
        instances[name] = {"prefab": rel}
        if overrides:
            instances[name]["set"] = overrides

    shadow = {"name": "Shadow", "components": [
        {"type": "ShadowProjector", "orthographicSize": 0.61, "farClipPlane": 8,
         "opacity": 0.55, "ignoreLayers": ["Player"]}]}
    objects = [
        instances["level_manager"],
        instances["camera"],
        {"name": "Sun", "rotation": [50, 30, 0], "components": [
            {"type": "Light", "intensity": 1.0}]},
        # The sky before a course's theme takes over.
        {"name": "Environment", "components": [
            {"type": "RenderSettings", "skybox": "Day", "fog": True, "fogDensity": 0.004}]},
        instances["player_ball"],
        # Heading marker (the camera's pivot) and the look-ahead point of the ball control.
        {"name": "BallPivot", "position": [0, 0.5, 0],
         "children": [shadow, shop_rig(), trail_previews(), pickups.pickup_fx(), rail_hit_fx()]},
        {"name": "LookAhead", "position": [0, 0.5, 10]},
        path_guide(),
        # Where the guide line ends: on the course line a little ahead of the ball (kept apart
        # from the follower, whose moves would shake it).
        {"name": "GuideTip", "components": [{"type": "CourseLookAhead", "distanceAhead": 12}]},
        debris_models(),
        particles("GroundHitEffect", active=False, playOnAwake=False, looping=False,
                  duration=0.5, startLifetime=0.35, startLifetimeMax=0.6, startSpeed=1.5,
                  startSpeedMax=3, startSize=0.25, startSizeMax=0.5, startColor="#e8e0d0c0",
                  gravityModifier=0.3, bursts=[{"time": 0, "count": 14}], shape="Hemisphere",
                  shapeRadius=0.4, texture="soft", maxParticles=40,
                  sizeOverLifetime=[0.6, 1.4], colorOverLifetime=["#ffffffc0", "#ffffff00"]),
        particles("WaterSplash", active=False, playOnAwake=False, looping=False,
                  duration=0.8, startLifetime=0.6, startLifetimeMax=1.1, startSpeed=4,
                  startSpeedMax=8, startSize=0.3, startSizeMax=0.7, startColor="#bfe8ffe0",
                  gravityModifier=1.2, bursts=[{"time": 0, "count": 40}], shape="Cone",
                  shapeAngle=25, shapeRadius=0.5, texture="soft", maxParticles=80,
                  colorOverLifetime=["#ffffffff", "#ffffff00"]),
        instances["sounds_manager"],
        instances["main_canvas"],
        instances["game_canvas"],
        instances["panels"],
        instances["back_canvas"],
        instances["shop_canvas"],
        instances["wallet_canvas"],
        # The persistent scene loader (written by scripts/make_frontend_scenes.py): the one
        # made at launch stays, this copy removes itself; opened alone the scene still has one.
        {"prefab": "prefabs/frontend/loading_manager.json"},
        # The level flow's scene changes (menu, restart, next) and the back key: it closes the
        # settings panel first, then leads up to the main menu.
        {"name": "UiManager", "components": [
            {"type": "UiManager"},
            # Topmost open panel first; during play the key pauses (and closes the pause
            # panel again), as a player expects of Escape or the phone's back button.
            {"type": "BackKey",
             "closeFirst": reward_ui.back_key_panels() + [
                            "/Panels/WelcomebackPanel/Card/ClaimButton",
                            # The shop: its notices over its screens, the try-on panel, then
                            # the screens themselves.
                            f"{BALL_SHOP}/NotEnoughCoins/Card/OkButton",
                            f"{BALL_SHOP}/Congratulation/Card/AwesomeButton",
                            f"{TRAIL_PANEL}/NotEnoughCoins/Card/OkButton",
                            f"{BALL_PANEL}/Card/BackButton",
                            f"{TRAIL_PANEL}/CloseButton",
                            f"{SKY_PANEL}/CloseButton",
                            f"{BALL_SHOP}/CloseButton",
                            "/Panels/SettingsPanel/Card/CloseButton",
                            "/Panels/PausePanel/ContinueButton"],
             "inPlay": "/GameCanvas/PauseButton",
             "onBack": [call("/UiManager", "UiManager.MainMenu")]}]},
        # Idle watchdog of the level.
        {"name": "IdleWatchdog", "components": [{"type": "dnt_Touch_AD"}]},
        reward_scene.piggy_bank(),
        {"name": "Courses", "children": [
            course_instance(out.assets, i, n) for i, n in zip(course_numbers, names)]},
    ]
    return {"comment": "The gameplay scene (written by scripts/make_gameplay_scene.py): start "
                       "screen, HUD, panels, the player ball and every course, inactive.",
            "objects": objects}, names


def course_instance(assets, number, name):
    o = {"prefab": f"courses/course_{number:02d}.json", "name": name, "active": False}
    wiring = guide_switch_wiring(assets, number)
    if wiring:
        o["set"] = wiring
    return o


def update_build_list(out):
    path = os.path.join(out.assets, "build.json")
    with open(path) as f:
        build = json.load(f)
    # The order belongs to scripts/make_frontend_scenes.py (the launch scene is index 0);
    # here the gameplay scene is only made sure of.
    scenes = build.get("scenes", [])
    if not any(s.get("name") == "zelvo_ball" for s in scenes):
        scenes.append({"name": "zelvo_ball", "path": "scenes/zelvo_ball.json"})
    build["scenes"] = scenes
    lines = ",\n".join("    " + json.dumps(s) for s in build["scenes"])
    with open(path, "w") as f:
        f.write('{\n  "scenes": [\n' + lines + "\n  ]\n}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"),
                        help="assets folder to write into (default: the project's)")
    args = parser.parse_args()
    out = Out(os.path.abspath(args.assets))
    numbers = existing_courses(out.assets)
    boundary = (course_boundary(out.assets, numbers[0], f"Course{numbers[0]:02d}")
                if numbers else None)
    data, names = scene(out, numbers, boundary)
    out.write("scenes/zelvo_ball.json", data)
    out.write("anim/pickup_rise.json", pickups.PICKUP_RISE)
    update_build_list(out)
    print(f"zelvo_ball: {len(names)} course(s): {', '.join(names) or 'none yet'}")


UI = sys.modules[__name__]

if __name__ == "__main__":
    main()
