#!/usr/bin/env python3
"""Writes the gameplay scene "zelvo_ball" (assets/scenes/zelvo_ball.json) and the prefabs it is
made of (assets/prefabs/gameplay/*.json): the level manager, the player ball with its models,
the follow camera, the sound manager, the start screen, the in-play HUD, the panels and the
cover canvas. The courses are instanced from the course files that exist
(assets/courses/course_01.json ... course_12.json), so the scene is valid with any of them.

Run from anywhere after changing the layout or adding a course:
    python3 scripts/make_gameplay_scene.py [--assets DIR]
--assets writes into another assets folder (a copy used for trying out a course)."""
import argparse
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAX_COURSES = 12

# The shop's balls, in shop order (shop name, colour, look), from assets/shop_balls.json: the
# one list the game builds its ball icons ("ball_0" ... "ball_11") from too. The models are
# named Ball00 ... Ball11 in this order.
with open(os.path.join(ROOT, "assets", "shop_balls.json")) as balls_file:
    BALLS = [(b["name"], b["colour"], b["look"]) for b in json.load(balls_file)["balls"]]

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
DARK = "#14213df2"      # card background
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


def round_button(name, icon, caption, calls, pos, anchor, color=BLUE, size=150):
    """A square icon button with a caption under it (start-screen side buttons)."""
    b = button(name, "", calls, pos, (size, size), color, anchor, icon=icon)
    b["children"].append(text("Caption", caption, (0, -size / 2 - 34), (300, 60), 40))
    return b


def canvas(name, order, children, active=True):
    o = {"name": name,
         "components": [{"type": "Canvas", "sortingOrder": order}, {"type": "RectTransform"}],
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


def ball_model(index, name, colour, look):
    """One shop ball: a unit sphere (the player's collider is radius 0.5) with its own
    material; bands and rings are extra meshes so the roll shows from every side."""
    renderer = {"type": "MeshRenderer", "mesh": "sphere:radius=0.5,segments=24,rings=16",
                "color": WHITE}
    extra = []
    c = colour
    if look == "plain":
        renderer["color"] = c
    elif look == "band":
        renderer["color"] = c
        extra.append({"name": "Band", "rotation": [90, 0, 0], "components": [
            {"type": "MeshRenderer", "mesh": "torus:radius=0.47,tube=0.075,segments=32,sides=8",
             "color": "#f5f5f5"}]})
    elif look == "bands":
        renderer["texture"] = f"stripes:count=4,angle=90,a={c},b=#fff4d0"
    elif look == "segments":
        renderer["texture"] = f"stripes:count=6,angle=0,a={c},b=#2a1a10"
    elif look == "checker":
        renderer["texture"] = f"checker:cells=6,a={c},b=#e8ffe0"
    elif look == "grid":
        renderer["texture"] = f"grid:cells=6,line=0.12,a={c},b=#ffffff"
    elif look == "marble":
        renderer["texture"] = f"noise:scale=4,octaves=4,seed={index + 3},a={c},b=#ffffff"
    elif look == "rings":
        renderer["color"] = c
        for k, tilt in enumerate((0, 90)):
            extra.append({"name": f"Ring{k}", "rotation": [90, tilt, 0], "components": [
                {"type": "MeshRenderer", "mesh": "torus:radius=0.48,tube=0.05,segments=32,sides=8",
                 "color": "#40444c"}]})
    elif look == "chevron":
        renderer["texture"] = f"chevron:count=4,a={c},b=#7a4a10"
    else:
        raise ValueError(f"unknown ball look {look}")
    o = {"name": f"Ball{index:02d}", "components": [renderer]}
    if extra:
        o["children"] = extra
    if index != 0:
        o["active"] = False
    return o


# ---- Prefabs -----------------------------------------------------------------------------------


def level_manager_prefab(courses, boundary):
    n = len(courses)
    lm = {
        "type": "LevelManager",
        "_Levels": [f"/Courses/{c}" for c in courses],
        "LevelsData": [{"levelIndex": i, "levelReward": level_reward(i), "skyboxIndex": 0}
                       for i in range(max(n, MAX_COURSES))],
        "player": "/Player",
        "Ball_Ref": "/Player",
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
        "BallSwitchTxt": "/GameCanvas/BallSwitchText",
        "settingsSound": "/Panels/SettingsPanel",
    }
    if boundary:
        # The first course's fall boundary; each course's own boundary takes over when that
        # course is activated.
        lm["DropBoundary"] = boundary
    return {"name": "LevelManager", "components": [lm]}


def player_prefab():
    models = [ball_model(i, *b) for i, b in enumerate(BALLS)]
    models += [
        {"name": "Paper", "active": False, "components": [
            {"type": "MeshRenderer", "mesh": "sphere:radius=0.5,segments=12,rings=8",
             "texture": "noise:scale=6,octaves=3,seed=7,a=#fbfbf4,b=#c9c6b8"}]},
        {"name": "Metal", "active": False, "components": [
            {"type": "MeshRenderer", "mesh": "sphere:radius=0.5,segments=24,rings=16",
             "texture": "noise:scale=3,octaves=2,seed=11,a=#d9dde3,b=#7d838c"}]},
    ]
    trails = [
        particles(f"Trail{k + 1}", active=False, looping=True, simulationSpace="World",
                  rateOverTime=0, rateOverDistance=8, startLifetime=0.6, startSpeed=0,
                  startSize=0.35, startSizeMax=0.5, startColor=col, texture="soft",
                  blend="Additive", maxParticles=120,
                  sizeOverLifetime=[1, 0.2], colorOverLifetime=[col, col[:7] + "00"])
        for k, col in enumerate(("#ffd94dff", "#59d9ffff", "#ff6bd5ff"))
    ]
    player = {
        "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0.5, 0],
        "components": [
            {"type": "Rigidbody", "mass": 1.0, "isKinematic": True,
             "collisionDetectionMode": "Continuous"},
            {"type": "SphereCollider", "radius": 0.5},
            {"type": "Ball", "m_Rigidbody": ".", "buc": "."},
            {"type": "BallUserControl", "ball": ".", "rb": ".",
             # The layers course surfaces are on; triggers, pickups and the boundary are not
             # ground, so the landing puff never fires in mid-air.
             "groundLayers": ["Default", "Ground", "Pipe", "Props", "Booster"],
             "rotationSpeed": 1, "t": "/BallPivot", "followFrefab": "/LookAhead",
             "rollingSound": "./RollingSound", "pipeRollingSound": "./PipeSound",
             "groundHitsound": "./HitSound", "groundHitEffect": "/GroundHitEffect",
             "playButton": "/MainCanvas/PlayButton",
             "particlesPrefabs": [f"./Trails/Trail{k + 1}" for k in range(3)],
             "FrameCounter": 0},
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
            {"name": "Models", "children": models},
            {"name": "Trails", "children": trails},
        ],
    }
    return player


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
        round_button("ShopButton", "ball_1", "SHOP", [], (140, 80), (0, 0.5), color=ORANGE),
        round_button("RewardButton", "gift", "REWARD", [], (140, -170), (0, 0.5),
                     color="#8a4fd8"),
        round_button("SettingsButton", "gear", "SETTINGS",
                     [show("/Panels/SettingsPanel", True),
                      call("/LevelManager", "LevelManager.Settings")],
                     (-140, 80), (1, 0.5), color=GREY),
        hint,
        button("PlayButton", "PLAY",
               [call("/Player", "BallUserControl.PlayButton"),
                call("/LevelManager", "LevelManager.Paly"),
                # The shop's selected ball (key SelectedBallIndex) takes the stage.
                call("/Player", "BallUserControl.ReSpawnEvent", {"object": "/Player"})],
               (0, 290), (560, 180), GREEN, (0.5, 0), font=96, icon="play"),
    ])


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


def chance_slot(i):
    x = -240 + i * 120
    balls = [image(f"Ball{k:02d}", f"ball_{k}", WHITE, size=(84, 84), active=(k == 0))
             for k in range(len(BALLS))]
    return rect(f"Slot{i}", (0.5, 0.5), (x, 0), (100, 100), children=[
        image("Empty", "circle", "#ffffff38", size=(84, 84)),
        rect("Balls", size=(84, 84), children=balls,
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
    chances = rect("Chances", (0.5, 1), (0, -430), (700, 110), active=False, children=[
        image("Back", "rounded_rect", "#14213dc0", (0, 0), (640, 116), sliced=True)] +
        [chance_slot(i) for i in range(5)] + [
        image("BallIcon", "ball_0", WHITE, (360, 0), (70, 70)),
        text("PlusOne", "+1", (380, 0), (120, 90), 64, color="#ffd94d", active=False),
    ])
    return canvas("GameCanvas", 2, [
        top,
        pause,
        skip,
        chances,
        # Status line of the ball switch gates; empty until a gate writes to it.
        text("BallSwitchText", "", (0, 200), (900, 60), 36, (0.5, 0), bold=False),
    ])


def pause_panel():
    return panel("PausePanel", [card("Card", (820, 860), [
        text("Title", "PAUSED", (0, 280), (760, 150), 110)]),
        button("ContinueButton", "CONTINUE", [call("/LevelManager", "LevelManager.Continue")],
               (0, 40), (640, 180), GREEN, font=72, icon="play"),
        button("RestartButton", "RESTART", [call("/LevelManager", "LevelManager.Restart")],
               (0, -200), (640, 180), ORANGE, font=72, icon="restart"),
    ])


def complete_panel():
    content = rect("Content", (0, 0), (0, 0), anchor_max=(1, 1), children=[
        card("Card", (860, 900), [
            image("Star", "star", "#ffd94d", (0, 330), (200, 200)),
            text("Caption", "LEVEL", (0, 170), (760, 110), 80),
            text("LevelNumber", "1", (0, 40), (760, 160), 140),
            text("Complete", "COMPLETE!", (0, -90), (760, 120), 96, color="#7dff8f"),
            button("NextButton", "NEXT",
                   [call("/Panels/CompletePanel", "LevelCompleteActivation.OnClickNextPanelActive"),
                    show("/Panels/CompletePanel/Content/Card/NextButton", False)],
                   (0, -290), (600, 180), GREEN, font=88, icon="arrow_right"),
        ])])
    # Shown at the end of the complete sequence (where the piggy-bank game will open).
    cont = button("ContinueButton", "CONTINUE",
                  [call("/LevelManager", "LevelManager.LoadLevel"),
                   show("/Panels/CompletePanel/ContinueButton", False)],
                  (0, 0), (640, 190), GREEN, font=88, icon="arrow_right", active=False)
    return panel("CompletePanel", [content, cont], color="#0b1a40c8", comps=[
        {"type": "LevelCompleteActivation", "completePanel": "./Content",
         "PingPongPanel": "./ContinueButton", "Audio": "."},
        {"type": "AudioSource", "clip": "coin", "playOnAwake": True},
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
    welcome = panel("WelcomebackPanel", [card("Card", (820, 700), [
        image("Gift", "gift", WHITE, (0, 210), (180, 180)),
        text("Title", "WELCOME", (0, 60), (760, 120), 96),
        text("Title2", "BACK!", (0, -50), (760, 120), 96),
        button("ClaimButton", "PLAY ON", [show("/Panels/WelcomebackPanel", False)],
               (0, -220), (560, 170), GREEN, font=80),
    ])])
    skip = panel("SkipLevelAD", [text("Label", "SKIPPING LEVEL...", (0, 0), (900, 140), 80)])
    wait = panel("Reward", [card("Card", (760, 360), [
        image("Icon", "video", WHITE, (0, 80), (120, 120)),
        text("Label", "PLEASE WAIT...", (0, -70), (700, 120), 72),
    ])])
    return [welcome, skip, wait]


def panels_canvas():
    return canvas("Panels", 5, [pause_panel(), complete_panel(), failed_panel(), chance_panel(),
                                settings_panel()] + small_panels())


def back_canvas():
    # The cover: opaque at the first frame, held while the course appears, then faded out.
    return canvas("BackCanvas", 10, [stretch("BackScreen", [
        {"type": "Image", "color": "#0d1b2aff", "raycastTarget": True}])])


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
    found = []
    for i in range(1, MAX_COURSES + 1):
        if os.path.exists(os.path.join(assets, "courses", f"course_{i:02d}.json")):
            found.append(i)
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
        {"name": "BallPivot", "position": [0, 0.5, 0], "children": [shadow]},
        {"name": "LookAhead", "position": [0, 0.5, 10]},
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
        {"name": "Courses", "children": [
            {"prefab": f"courses/course_{i:02d}.json", "name": n, "active": False}
            for i, n in zip(course_numbers, names)]},
    ]
    return {"comment": "The gameplay scene (written by scripts/make_gameplay_scene.py): start "
                       "screen, HUD, panels, the player ball and every course, inactive.",
            "objects": objects}, names


def update_build_list(out):
    path = os.path.join(out.assets, "build.json")
    with open(path) as f:
        build = json.load(f)
    scenes = [s for s in build.get("scenes", []) if s.get("name") != "zelvo_ball"]
    build["scenes"] = [{"name": "zelvo_ball", "path": "scenes/zelvo_ball.json"}] + scenes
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
    update_build_list(out)
    print(f"zelvo_ball: {len(names)} course(s): {', '.join(names) or 'none yet'}")


if __name__ == "__main__":
    main()
