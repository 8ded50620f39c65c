#!/usr/bin/env python3
"""Writes the front-end scenes and the build list: the launch screen (build index 0), the main
menu (index 1, the level manager's Back), the consent gate "Logo", the level selection
"ModeSelection", their prefabs (assets/prefabs/frontend/*.json: the persistent scene loader
with its loading screen, the wallet, the sound manager of the menus, the settings and promo
panels) and the procedural clips they play (assets/videos/*.json).

The build list maps the names "GamePlay" and "Garage", which the menus load, to the gameplay
scene's file, so every way into play is the same scene.

Run from anywhere after changing the layout:
    python3 scripts/make_frontend_scenes.py [--assets DIR]"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_scenery  # noqa: E402  (the courses' scenery scenes join the build list)
from make_gameplay_scene import (  # noqa: E402  (the shared UI helpers)
    BLUE, DARK, DIM, GREEN, GREY, ORANGE, RED, WHITE, Out, button, call, canvas, card, image,
    existing_courses, panel, rect, round_button, show, split_scene_refs, stretch, text)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Build order: index 0 starts the game; index 1 is where the level manager's Back leads.
BUILD = [
    ("Launch", "scenes/launch.json"),
    ("MainMenu", "scenes/main_menu.json"),
    ("Logo", "scenes/logo.json"),
    ("ModeSelection", "scenes/mode_selection.json"),
    ("zelvo_ball", "scenes/zelvo_ball.json"),
    ("GamePlay", "scenes/zelvo_ball.json"),
    ("Garage", "scenes/zelvo_ball.json"),
    ("demo", "scenes/demo.json"),
]

NAVY = "#0d1b2a"
GOLD = "#ffd94d"
PURPLE = "#8a4fd8"
TEAL = "#1fa5a0"

# ---- Clips --------------------------------------------------------------------------------


def clip(title, subtitle, background, shapes, length=6.0, title_color=WHITE):
    return {"length": length, "width": 320, "height": 180, "fps": 30, "title": title,
            "subtitle": subtitle, "background": background, "titleColor": title_color,
            "shapes": shapes}


def shape(kind, color, size, frm, to, start=0.0, end=1.0, ping=False, spin=0.0):
    s = {"kind": kind, "color": color, "size": size, "from": list(frm), "to": list(to),
         "start": start, "end": end}
    if ping:
        s["pingPong"] = True
    if spin:
        s["spin"] = spin
    return s


def intro_clip():
    # The intro runs for the gate's 14 s: a ball rolls in over the title, coins drift past.
    shapes = [
        shape("circle", "#e6383a", 0.18, (-0.2, 0.2), (0.5, 0.2), 0, 4),
        shape("ring", "#ffffff", 0.22, (-0.2, 0.2), (0.5, 0.2), 0, 4, spin=90),
        shape("circle", "#e6383a", 0.18, (0.5, 0.2), (0.5, 0.2), 4, 14),
        shape("ring", "#ffffff", 0.22, (0.5, 0.2), (0.5, 0.2), 4, 14, spin=40),
        shape("circle", GOLD, 0.06, (0.1, 0.88), (0.9, 0.85), 0, 14, ping=True),
        shape("circle", GOLD, 0.05, (0.85, 0.9), (0.2, 0.86), 2, 14, ping=True),
        shape("square", "#59d9ff", 0.07, (0.05, 0.14), (0.3, 0.12), 4, 14, ping=True, spin=45),
        shape("triangle", "#7dff8f", 0.08, (0.95, 0.14), (0.7, 0.12), 6, 14, ping=True,
              spin=-60),
    ]
    return clip("ZELVO BALL", "Swipe. Roll. Reach the finish.", ["#10234f", "#5a2b8f"], shapes,
                length=14.0)


PROMOS = [
    # (file, title shown under the clip, settings key of its store page, clip title, colours)
    ("promo_roll_rush", "ROLL RUSH", "promo.roll_rush", "ROLL RUSH", ["#0f4c5c", "#2fb84f"]),
    ("promo_sky_hop", "SKY HOP", "promo.sky_hop", "SKY HOP", ["#1d2b6b", "#59b4ff"]),
    ("promo_pipe_drop", "PIPE DROP", "promo.pipe_drop", "PIPE DROP", ["#5a1020", "#f28c28"]),
]


def promo_clip(k, title, colours):
    shapes = [
        shape("circle", WHITE, 0.14, (0.1, 0.86), (0.9, 0.86), 0, 5, ping=True),
        shape("ring", GOLD, 0.2, (0.9, 0.14), (0.1, 0.14), 0, 5, ping=True, spin=120),
        shape(["square", "triangle", "circle"][k], "#ffffffb0", 0.1, (0.06, 0.2), (0.94, 0.8),
              0, 5, ping=True, spin=90),
    ]
    return clip(title, "Tap the link to get it", colours, shapes, length=5.0 + k)


# ---- Shared prefabs --------------------------------------------------------------------------


def loading_manager_prefab():
    """The persistent loader and its loading screen (hidden until a change shows it)."""
    bar = rect("Bar", (0.5, 0), (0, 420), (760, 56), comps=[
        {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced", "color": "#ffffff30"},
        {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0, "interactable": False,
         "fillRect": "./FillArea/Fill"}],
        children=[
            rect("FillArea", (0, 0), (0, 0), (-12, -12), anchor_max=(1, 1), children=[
                rect("Fill", (0, 0), (0, 0), (0, 0), anchor_max=(0, 1), comps=[
                    {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced",
                     "color": GREEN}])]),
        ])
    screen = stretch("LoadingCanvas", active=False, comps=[
        {"type": "Canvas", "sortingOrder": 50},
        {"type": "Image", "color": NAVY + "ff", "raycastTarget": True}], children=[
        image("Glow", "glow", "#2f7fe060", (0, 200), (1100, 1100)),
        image("Ball", "ball_0", WHITE, (0, 330), (300, 300),
              extra=[{"type": "Animator", "controller": "anim/menu_ball_spin.json"}]),
        text("Title", "ZELVO BALL", (0, 0), (1000, 180), 130),
        text("Loading", "LOADING...", (0, 520), (800, 100), 60, (0.5, 0)),
        bar,
        text("Percent", "0%", (0, 320), (400, 90), 56, (0.5, 0)),
        text("Tip", "Tip: lift your finger and swipe again to steer", (0, 170), (1000, 80),
             38, (0.5, 0), bold=False, color="#c8d2e8"),
    ])
    return {"name": "LoadingManager", "components": [
        {"type": "LoadingManager", "canvas": "./LoadingCanvas",
         "loadingBar": "./LoadingCanvas/Bar", "progressText": "./LoadingCanvas/Percent"}],
        "children": [screen]}


def ads_manager_prefab():
    """The ad manager with its own canvas (the video wait panel and the blocking no-internet
    panel) and the analytics start-up objects. The launch scene makes it once per process and
    it survives every scene change; a second copy destroys itself, children included."""
    wait = panel("RewardLoadingPanel", [card("Card", (760, 360), [
        image("Icon", "video", WHITE, (0, 80), (120, 120)),
        text("Label", "LOADING VIDEO...", (0, -70), (700, 120), 64),
    ])])
    offline = panel("NoInternetPanelLandscap", [card("Card", (860, 900), [
        image("Icon", "close", RED, (0, 290), (170, 170)),
        text("Title", "NO INTERNET", (0, 140), (780, 130), 96),
        text("Body", "Connect to the internet", (0, 20), (780, 80), 52, bold=False),
        text("Body2", "to keep playing.", (0, -50), (780, 80), 52, bold=False),
        # Relative, so the prefab works wherever it is instanced.
        button("RetryButton", "TRY AGAIN",
               [call("../../../..", "AdmobAdsManager.CloseNoInternetPanel")],
               (0, -260), (640, 170), GREEN, font=64, icon="restart", click=False),
    ])], color="#0b1020e6")
    status = rect("Status", (0, 0), (20, 20), (10, 10), active=False, children=[
        text("Status1", "", (0, 0), (500, 50), 28, bold=False),
        text("Status2", "", (0, -50), (500, 50), 28, bold=False),
    ])
    # Above every scene's canvases (the loading screen is 50), below the SDK overlays.
    canves = canvas("Canves", 60, [wait, offline, status], active=False)
    return {"name": "AdmobAdsManager", "components": [
        {"type": "AdmobAdsManager", "Canves": "./Canves",
         "RewardLoadingPanel": "./Canves/RewardLoadingPanel",
         "NoInternetPanelLandscap": "./Canves/NoInternetPanelLandscap",
         "StatusText": "./Canves/Status/Status1", "StatusText2": "./Canves/Status/Status2"}],
        "children": [
            canves,
            {"name": "AnalyticsHandler", "components": [{"type": "AnalyticsHandler"}]},
            {"name": "SolerEngineHandler", "components": [{"type": "SolerEngineHandler"}]},
            {"name": "InitializeGameServices",
             "components": [{"type": "InitializeGameServices"}]},
        ]}


def sounds_prefab(music):
    def source(name, clip_name, loop=False, play=False, volume=1.0):
        comp = {"type": "AudioSource", "loop": loop, "playOnAwake": play, "volume": volume}
        if clip_name:
            comp["clip"] = clip_name
        return {"name": name, "components": [comp]}

    children = [source("ButtonClick", "click")]
    fields = {"type": "SoundsManager", "buttonClick": "./ButtonClick",
              "GenericSource": "./Generic"}
    if music:
        # The menus' music is background track 1, so the music switch and the panels'
        # music rule govern it.
        children.append(source("BgMusic", "menu_music", loop=True, play=True, volume=0.6))
        fields["bgMusic"] = "./BgMusic"
    children.append({"name": "Generic", "components": [
        {"type": "AudioSource", "playOnAwake": False}]})
    return {"name": "SoundsManager", "components": [fields], "children": children}


def wallet_prefab(active=True):
    """The wallet's counter in the top right corner (the loader hides it on the way to play)."""
    counter = image("Coins", "rounded_rect", "#14213dd0", (-200, -100), (330, 110), (1, 1),
                    sliced=True, children=[
                        image("Icon", "coin", WHITE, (-115, 0), (86, 86)),
                        text("CoinsText", "0", (40, 0), (220, 100), 64, align="MiddleCenter"),
                    ])
    return {"name": "CoinsManager", "components": [
        {"type": "CoinsManager", "canvas": "./WalletCanvas",
         "CoinsText": "./WalletCanvas/Coins/CoinsText"}],
        "children": [dict(canvas("WalletCanvas", 8, [counter], active=active))]}


def switch_row(base, name, label, y, op, key):
    on = button("On", "ON", [call("/Menu", op, 1), show(f"{base}/{name}/Off", True),
                            show(f"{base}/{name}/On", False)],
                (220, 0), (240, 120), GREEN, font=60)
    off = button("Off", "OFF", [call("/Menu", op, 0), show(f"{base}/{name}/On", True),
                               show(f"{base}/{name}/Off", False)],
                 (220, 0), (240, 120), GREY, font=60, active=False)
    return rect(name, pos=(0, y), size=(760, 130),
                comps=[{"type": "SwitchView", "key": key, "On": "./On", "Off": "./Off"}],
                children=[text("Label", label, (-160, 0), (420, 120), 64, align="MiddleLeft"),
                          on, off])


def settings_panel():
    base = "/Panels/SettingsPanel/Card"
    return panel("SettingsPanel", [card("Card", (900, 1240), [
        text("Title", "SETTINGS", (0, 500), (800, 140), 100),
        button("CloseButton", "", [show("/Panels/SettingsPanel", False)], (380, 550),
               (130, 130), RED, icon="close"),
        switch_row(base, "MusicToggle", "MUSIC", 300, "MenuSettings.Music", "music"),
        switch_row(base, "SfxToggle", "SOUND", 130, "MenuSettings.SFX", "sfx"),
        switch_row(base, "HapticsToggle", "VIBRATION", -40, "MenuSettings.Haptics", "haptics"),
        button("PrivacyButton", "PRIVACY POLICY", [call("/Menu", "MenuSettings.PrivacyPolicy")],
               (0, -250), (680, 140), BLUE, font=56, click=False),
        button("MoreGamesButton", "MORE GAMES", [call("/Menu", "MenuSettings.MoreGames")],
               (0, -430), (680, 140), BLUE, font=56, click=False),
    ])], comps=[
        {"type": "AudioSource", "clip": "menu_music", "loop": True, "playOnAwake": False},
        {"type": "PanelMusic", "music": "."}])


def promo_panel():
    """The promo videos: the frame (title, skip, link, close) shows a second after opening."""
    frame = stretch("Frame", active=False, children=[
        text("Header", "MORE GAMES", (0, 620), (900, 130), 96),
        text("GameName", "", (0, -330), (900, 120), 84, color=GOLD),
        button("LinkButton", "GET IT", [call("/Panels/PromoPanel", "VideoHandler.OnpenVideoLink")],
               (-200, -520), (360, 160), GREEN, font=64, click=False),
        button("SkipButton", "SKIP", [call("/Panels/PromoPanel", "VideoHandler.OnClickSkipBtn")],
               (200, -520), (360, 160), BLUE, font=64, icon="skip"),
        button("CloseButton", "", [call("/Panels/PromoPanel", "VideoHandler.StopVideoPlay")],
               (400, 780), (130, 130), RED, icon="close"),
    ])
    screen = image("Screen", "", "#000000ff", (0, 140), (960, 540), children=[
        rect("Video", (0, 0), (0, 0), (0, 0), anchor_max=(1, 1), comps=[
            {"type": "RawImage", "color": WHITE}]),
        # The fade between two videos: shown by the panel, hidden again by its own clip.
        stretch("Fade", active=False, comps=[
            {"type": "Image", "color": "#000000ff"},
            {"type": "Animator", "controller": "anim/promo_fade.json"}]),
    ])
    clips = [{"_VideoClip": f"videos/{f}.json", "URL": key, "GameName": name}
             for f, name, key, _, _ in PROMOS]
    return panel("PromoPanel", [screen, frame], color="#05070ef0", comps=[
        {"type": "VideoPlayer", "target": "./Screen/Video", "playOnAwake": False},
        {"type": "VideoHandler", "VideoScreenSize": "./Screen/Video", "UIFrameObj": "./Frame",
         "FadeImage": "./Screen/Fade", "videoPlayer": ".", "video_Clips": clips,
         "GameNametext": "./Frame/GameName"},
        {"type": "AudioSource", "clip": "music_2", "loop": True, "playOnAwake": False},
        {"type": "PanelMusic", "music": "."}])


# ---- Scenes ----------------------------------------------------------------------------------


def menu_backdrop():
    """A 3D backdrop for the menus: sky, a slowly turning ball on a platform."""
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.2, -7.5],
         "rotation": [4, 0, 0], "components": [
             {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.2, "farClipPlane": 300,
              "clearFlags": "Skybox"},
             {"type": "AudioListener"}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [
            {"type": "Light", "intensity": 1.0}]},
        {"name": "Environment", "components": [
            {"type": "RenderSettings", "skybox": "Day", "fog": True, "fogDensity": 0.01}]},
        {"name": "Stage", "position": [0, -0.2, 0], "children": [
            {"name": "Platform", "scale": [2.4, 0.3, 2.4], "components": [
                {"type": "MeshRenderer", "mesh": "cylinder", "color": "#3b4a6b"}]},
            {"name": "Ball", "position": [0, 1.15, 0], "components": [
                {"type": "MeshRenderer", "mesh": "sphere:radius=1,segments=32,rings=20",
                 "texture": "stripes:count=4,angle=90,a=#e6383a,b=#fff4d0"},
                {"type": "Animator", "controller": "anim/menu_ball_spin.json"}]},
        ]},
    ]


def common(music):
    return [{"prefab": "prefabs/frontend/loading_manager.json"},
            {"prefab": "prefabs/frontend/sounds_manager.json" if music
             else "prefabs/frontend/sounds_click.json"}]


def launch_scene():
    # The bar and its label stay hidden: with ABCD set the launch screen only waits 3 s for
    # the consent gate and never fills them, and a bar stuck at 0% reads as a hang.
    bar = rect("Bar", (0.5, 0), (0, 300), (760, 56), active=False, comps=[
        {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced", "color": "#ffffff30"},
        {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0, "interactable": False,
         "fillRect": "./FillArea/Fill",
         "onValueChanged": [call("/Splash", "Splash.ChangeValueOFSlider")]}],
        children=[
            rect("FillArea", (0, 0), (0, 0), (-12, -12), anchor_max=(1, 1), children=[
                rect("Fill", (0, 0), (0, 0), (0, 0), anchor_max=(0, 1), comps=[
                    {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced",
                     "color": GOLD}])]),
        ])
    ui = canvas("Canvas", 1, [
        stretch("Background", comps=[{"type": "Image", "color": "#10234fff"}]),
        image("Glow", "glow", "#8a4fd880", (0, 300), (1300, 1300)),
        image("Ball", "ball_0", WHITE, (0, 420), (380, 380),
              extra=[{"type": "Animator", "controller": "anim/menu_ball_spin.json"}]),
        text("Title", "ZELVO BALL", (0, 60), (1040, 200), 150),
        text("Subtitle", "Swipe. Roll. Reach the finish.", (0, -70), (1000, 90), 52,
             bold=False, color="#c8d2e8"),
        bar,
        text("Percent", "0%", (0, 200), (400, 90), 56, (0.5, 0), active=False),
        button("PrivacyButton", "Privacy policy", [call("/Splash", "Splash.PP")],
               (0, 90), (420, 90), "#ffffff20", (0.5, 0), font=40),
    ])
    objects = [
        # First, so the SDK start-up begins before anything else wakes. On a first launch its
        # consent step waits for the consent gate's answer (the scene "Logo").
        {"prefab": "prefabs/frontend/ads_manager.json",
         "set": {".": {"AdmobAdsManager": {"ConsentGate": True}}}},
    ] + common(False) + [
        {"name": "Splash", "components": [
            {"type": "Splash", "ABCD": True, "loadingBar": "/Canvas/Bar",
             "progressText": "/Canvas/Percent"}]},
        ui,
    ]
    return {"comment": "The launch screen (written by scripts/make_frontend_scenes.py): first "
                       "start, the launch flag, the title (the preparation bar hidden: it only "
                       "fills when ABCD is clear); on to the consent gate \"Logo\".", "objects": objects}


def logo_scene():
    # Opaque: the intro's screen waits behind it, blank until the player agrees.
    consent = panel("ConsentPanel", [image("Glow", "glow", "#8a4fd860", (0, 0), (1400, 1400)),
                                     card("Card", (900, 1120), [
        image("Icon", "lock", GOLD, (0, 410), (150, 150)),
        text("Title", "YOUR PRIVACY", (0, 270), (820, 130), 90),
        text("Body1", "We show videos from partners to", (0, 130), (820, 70), 44, bold=False),
        text("Body2", "keep Zelvo Ball free. They may use", (0, 70), (820, 70), 44, bold=False),
        text("Body3", "data about this device to choose", (0, 10), (820, 70), 44, bold=False),
        text("Body4", "what to show you.", (0, -50), (820, 70), 44, bold=False),
        button("AgreeButton", "AGREE", [call("/Gate", "StartImagecontroller.On_AgreeButton")],
               (0, -230), (600, 170), GREEN, font=80, icon="tick"),
        button("PrivacyButton", "READ THE PRIVACY POLICY",
               [call("/Gate", "StartImagecontroller.On_PrivacyButton")],
               (0, -420), (700, 120), BLUE, font=44),
    ])], color="#10234fff")
    video = stretch("Video", comps=[{"type": "Image", "color": "#10234fff"}], children=[
        image("Glow", "glow", "#5a2b8f90", (0, 0), (1500, 1500)),
        text("Bottom", "Get ready to roll", (0, 300), (1000, 80), 48, (0.5, 0), bold=False,
             color="#c8d2e8"),
        rect("Screen", (0.5, 0.5), (0, 0), (1080, 608), comps=[
            {"type": "RawImage", "color": WHITE},
            {"type": "VideoPlayer", "clip": "videos/intro.json", "target": ".",
             "playOnAwake": False}]),
    ])
    logo = stretch("Logo", active=False, comps=[{"type": "Image", "color": "#10234fff"}],
                   children=[
                       image("Glow", "glow", "#2f7fe080", (0, 200), (1200, 1200)),
                       image("Ball", "ball_0", WHITE, (0, 330), (340, 340)),
                       text("Title", "ZELVO BALL", (0, 0), (1040, 200), 150),
                       text("Studio", "a Zelvo game", (0, -120), (800, 80), 52, bold=False,
                            color="#c8d2e8")])
    loading = text("Loading", "GET READY...", (0, 300), (800, 100), 60, (0.5, 0), active=False)
    ui = canvas("Canvas", 1, [video, logo, loading, consent])
    objects = common(False) + [
        {"prefab": "prefabs/frontend/wallet.json", "set": {
            "WalletCanvas": {"GameObject": {"active": False}}}},
        {"name": "Gate", "components": [
            {"type": "StartImagecontroller", "myLoad": "/Canvas/Loading",
             "PrivacyObj": "/Canvas/ConsentPanel", "logo": "/Canvas/Logo",
             "video": "/Canvas/Video", "vp": "/Canvas/Video/Screen"}]},
        ui,
    ]
    return {"comment": "The consent gate (written by scripts/make_frontend_scenes.py): consent "
                       "once, the intro video, the logo, then the main menu.",
            "objects": objects}


def menu_scene():
    ui = canvas("MenuCanvas", 3, [
        image("TitleBack", "rounded_rect", "#14213db0", (0, -420), (900, 260), (0.5, 1),
              sliced=True, children=[
                  text("Title", "ZELVO BALL", (0, 20), (860, 170), 130),
                  text("Level", "", (0, -85), (860, 70), 48, bold=False, color=GOLD)]),
        button("PlayButton", "PLAY", [call("/Menu", "LevelSelection.LoadLevelButton")],
               (0, 560), (640, 190), GREEN, (0.5, 0), font=100, icon="play"),
        button("LevelsButton", "LEVELS", [call("/Menu", "LevelSelection.MainMenu")],
               (0, 350), (640, 160), BLUE, (0.5, 0), font=72, icon="star", click=False),
        round_button("ShopButton", "ball_1", "SHOP",
                     [call("/Menu", "MenuNavigation.Shop")], (150, 260), (0, 0), color=ORANGE),
        round_button("VideosButton", "video", "VIDEOS", [show("/Panels/PromoPanel", True)],
                     (-150, 260), (1, 0), color=PURPLE),
        round_button("SettingsButton", "gear", "SETTINGS",
                     [show("/Panels/SettingsPanel", True)], (130, -120), (0, 1), color=GREY,
                     size=130),
    ])
    # Above the wallet's counter (8), so a panel's close button is never under it.
    panels = canvas("Panels", 9, [{"prefab": "prefabs/frontend/settings_panel.json"},
                                  {"prefab": "prefabs/frontend/promo_panel.json"}])
    objects = common(True) + [{"prefab": "prefabs/frontend/wallet.json"}] + menu_backdrop() + [
        {"name": "Menu", "components": [
            {"type": "LevelSelection", "uI": "/MenuCanvas", "playButton": "/MenuCanvas/PlayButton"},
            {"type": "MenuSettings", "panelMusic": "/Panels/SettingsPanel"},
            {"type": "MenuNavigation", "levelLabel": "/MenuCanvas/TitleBack/Level"},
            {"type": "BackKey", "closeFirst": [
                "/Panels/SettingsPanel/Card/CloseButton", "/Panels/PromoPanel/Frame/CloseButton"]},
        ]},
        ui, panels,
    ]
    return {"comment": "The main menu (written by scripts/make_frontend_scenes.py): play, "
                       "levels, shop, videos, settings and the wallet.", "objects": objects}


LEVEL_SIZE = 164      # a level button's side, canvas units
LEVEL_STEP = 186      # from one button's centre to the next in a world's row
PER_ROW = 5
WORLD_WIDTH = 1000    # a world's card
WORLD_HEAD = 120      # its heading band
WORLD_GAP = 34        # between two cards
LIST_HEIGHT = 1180    # the visible part of the list, between the title and CONTINUE


def level_button(i, pos):
    """Children by role: 0 lock, 1 passed, 2 current, 3 number, 4 shine, 5 video marker."""
    k = LEVEL_SIZE / 240  # the markers keep their proportions to the button
    size = (LEVEL_SIZE, LEVEL_SIZE)
    children = [
        image("Lock", "lock", "#c8d2e8", (0, 0), (110 * k, 110 * k), active=False),
        image("Passed", "circle", GREEN, (88 * k, -88 * k), (74 * k, 74 * k), active=False,
              children=[image("Tick", "tick", WHITE, size=(48 * k, 48 * k))]),
        image("Current", "ring", GOLD, (0, 0), (236 * k, 236 * k), active=False),
        rect("Number", size=size, children=[text("Text", str(i + 1), (0, 0), size, 72)]),
        image("Shine", "glow", "#ffffff18", (0, 0), size),
        image("Video", "video", WHITE, (0, 0), (110 * k, 110 * k), active=False),
    ]
    return rect(f"Level{i + 1:02d}", (0.5, 0.5), pos, size, comps=[
        {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced", "color": BLUE},
        {"type": "Button"}], children=children)


def course_worlds(assets, courses):
    """The worlds in order, each with the 0-based indices of its courses, from the course
    sources' world numbers and assets/course_sources/worlds.json."""
    sources = os.path.join(assets, "course_sources")
    with open(os.path.join(sources, "worlds.json")) as f:
        worlds = [dict(w, number=n + 1, levels=[])
                  for n, w in enumerate(json.load(f)["worlds"])]
    for i in range(courses):
        path = os.path.join(sources, f"course_{i + 1:02d}.json")
        with open(path) as f:
            number = json.load(f)["world"]
        if not 1 <= number <= len(worlds):
            raise SystemExit(f"{path}: world {number} is not one of the {len(worlds)} worlds "
                             "of worlds.json")
        worlds[number - 1]["levels"].append(i)
    return [w for w in worlds if w["levels"]]


def world_height(world):
    rows = (len(world["levels"]) + PER_ROW - 1) // PER_ROW
    return WORLD_HEAD + rows * LEVEL_STEP + 24


def world_card(world, top):
    """A world's card in the list: its number and name over its row of levels, tinted in its
    track colour with an edge in its accent."""
    h = world_height(world)
    buttons = []
    for k, i in enumerate(world["levels"]):
        col, row = k % PER_ROW, k // PER_ROW
        x = (col - (PER_ROW - 1) / 2) * LEVEL_STEP
        y = h / 2 - WORLD_HEAD - LEVEL_STEP / 2 - row * LEVEL_STEP + 6
        buttons.append(level_button(i, (x, y)))
    first, last = world["levels"][0] + 1, world["levels"][-1] + 1
    span = (f"{first}-{last}" if last - first + 1 == len(world["levels"])
            else f"{len(world['levels'])} LEVELS")  # a world's courses need not run on
    head_y = h / 2 - WORLD_HEAD / 2 - 4
    left = -WORLD_WIDTH / 2 + 62  # where the heading's words start
    return rect(f"World{world['number']}", (0.5, 1), (0, -top - h / 2), (WORLD_WIDTH, h), comps=[
        {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced",
         "color": world["track"] + "66"}], children=[
        image("Edge", "rounded_rect_outline", world["accent"] + "b0", (0, 0), (WORLD_WIDTH, h),
              sliced=True),
        image("Band", "rounded_rect", world["accent"], (-WORLD_WIDTH / 2 + 34, head_y),
              (14, 64), sliced=True),
        text("Number", f"WORLD {world['number']}", (left + 200, head_y + 24), (400, 44), 34,
             align="MiddleLeft", color=GOLD),
        text("Name", world["name"].upper(), (left + 350, head_y - 18), (700, 66), 52,
             align="MiddleLeft"),
        text("Levels", span, (WORLD_WIDTH / 2 - 44 - 120, head_y), (240, 66), 42,
             bold=False, align="MiddleRight", color="#dfe6f5"),
    ] + buttons)


def mode_selection_scene(assets, courses):
    """One level button per course of the gameplay scene (`courses` of them), by world, in a
    list that scrolls."""
    worlds = course_worlds(assets, courses)
    cards, top = [], 0
    for w in worlds:
        cards.append(world_card(w, top))
        top += world_height(w) + WORLD_GAP
    content_h = top - WORLD_GAP + 20
    levels = {i: f"/Canvas/List/Content/World{w['number']}/Level{i + 1:02d}"
              for w in worlds for i in w["levels"]}
    grid = rect("List", (0.5, 0.5), (0, -50), (WORLD_WIDTH + 40, LIST_HEIGHT), comps=[
        {"type": "RectMask2D"},
        # Catches a drag that starts between the cards.
        {"type": "Image", "color": "#00000001", "raycastTarget": True},
        {"type": "ScrollRect", "content": "./Content", "vertical": True, "horizontal": False}],
        children=[rect("Content", (0.5, 1), (0, -content_h / 2), (WORLD_WIDTH, content_h),
                       children=cards)])
    ui = canvas("Canvas", 3, [
        stretch("Dim", comps=[{"type": "Image", "color": "#0b1020d0"}]),
        text("Title", "SELECT LEVEL", (0, -320), (1000, 150), 110, (0.5, 1)),
        grid,
        button("BackButton", "", [call("/Levels", "UiManager.MainMenu")], (120, -130),
               (150, 150), GREY, (0, 1), icon="arrow_left", click=False),
        button("ContinueButton", "CONTINUE", [call("/Levels", "LevelSelection.LoadLevelButton")],
               (0, 190), (720, 170), GREEN, (0.5, 0), font=76, icon="play"),
    ])
    objects = common(True) + [{"prefab": "prefabs/frontend/wallet.json"}] + menu_backdrop() + [
        {"name": "Levels", "components": [
            {"type": "LevelSelection", "uI": "/Canvas",
             "levelButtons": [levels[i] for i in range(courses)]},
            {"type": "UiManager"},
            {"type": "BackKey", "onBack": [call("/Levels", "UiManager.MainMenu")]},
        ]},
        ui,
    ]
    return {"comment": "The level selection (written by scripts/make_frontend_scenes.py): one "
                       "button per course, styled by the player's progress.", "objects": objects}


# ---- Animations ------------------------------------------------------------------------------


def animations(out):
    out.write("anim/menu_ball_spin.json", {
        "length": 8, "loop": True, "tracks": [
            {"path": "", "property": "localEulerAngles",
             "keys": [[0, [0, 0, 0]], [8, [0, 0, -360]]]}]})
    out.write("anim/promo_fade.json", {
        "length": 2.2, "tracks": [
            {"path": "", "property": "alpha", "keys": [[0, 0], [0.4, 1], [1.6, 1], [2.2, 0]]},
            {"path": "", "property": "active", "keys": [[0, True], [2.2, False]]}]})


def build_list(out):
    """BUILD, then the courses' scenery scenes (loaded on top of the gameplay scene)."""
    return BUILD + make_scenery.scenes(os.path.join(out.assets, "course_sources"))


def write_build_list(out):
    lines = ",\n".join("    " + json.dumps({"name": n, "path": p}) for n, p in build_list(out))
    path = os.path.join(out.assets, "build.json")
    with open(path, "w") as f:
        f.write('{\n  "scenes": [\n' + lines + "\n  ]\n}\n")


def write_prefab(out, name, comment, root):
    overrides = split_scene_refs(root)
    if overrides:
        raise ValueError(f"prefab {name} refers outside itself: {overrides}")
    out.write(f"prefabs/frontend/{name}.json", {"comment": comment, "root": root})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"),
                        help="assets folder to write into (default: the project's)")
    args = parser.parse_args()
    out = Out(os.path.abspath(args.assets))

    out.write("videos/intro.json", intro_clip())
    for k, (f, _, _, title, colours) in enumerate(PROMOS):
        out.write(f"videos/{f}.json", promo_clip(k, title, colours))
    animations(out)

    write_prefab(out, "loading_manager", "The persistent scene loader and its loading screen.",
                 loading_manager_prefab())
    write_prefab(out, "sounds_manager", "The menus' sounds: click and the menu music.",
                 sounds_prefab(True))
    write_prefab(out, "sounds_click", "The click of the start-up scenes.", sounds_prefab(False))
    write_prefab(out, "wallet", "The wallet's coin counter.", wallet_prefab())
    write_prefab(out, "ads_manager", "The ad manager (kept for the whole process), its wait "
                 "and no-internet panels, and the analytics start-up.", ads_manager_prefab())
    for name, comment, root in [
            ("settings_panel", "The menus' settings panel.", settings_panel()),
            ("promo_panel", "The promo video panel.", promo_panel())]:
        # Panels point at the menu's objects: those references go into the scene instance.
        overrides = split_scene_refs(root)
        out.write(f"prefabs/frontend/{name}.json", {"comment": comment, "root": root})
        PANEL_SETS[name] = overrides

    scenes = {"launch": launch_scene(), "logo": logo_scene(), "main_menu": menu_scene(),
              "mode_selection": mode_selection_scene(out.assets, len(existing_courses(out.assets)))}
    for name, data in scenes.items():
        for obj in walk_objects(data["objects"]):
            prefab = obj.get("prefab", "")
            key = os.path.splitext(os.path.basename(prefab))[0]
            if key in PANEL_SETS and PANEL_SETS[key]:
                obj["set"] = PANEL_SETS[key]
        out.write(f"scenes/{name}.json", data)
    write_build_list(out)
    print("front end: " + ", ".join(n for n, _ in BUILD[:4]) + "; build list of "
          f"{len(build_list(out))} names")


PANEL_SETS = {}


def walk_objects(objects):
    for o in objects:
        yield o
        yield from walk_objects(o.get("children", []))


if __name__ == "__main__":
    main()
