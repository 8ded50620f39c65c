"""The gameplay scene's reward panels (spin wheel, gift box, free coins, welcome-back, daily
reward, quests), built with the UI helpers of make_gameplay_scene.py, which calls these
builders and passes itself as `ui`. Canvas units: the 1080 x 1920 reference layout, y up."""
import math

PANELS = "/Panels"
SPIN = f"{PANELS}/SpinPanel"
WHEEL = f"{SPIN}/Card/Wheel"

# Coins by wheel segment 1 to 8 (the wheel's prize table).
WHEEL_PRIZES = [100, 180, 150, 80, 400, 300, 200, 50]
WHEEL_COLOURS = ["#e5394f", "#f28c28", "#d9a20f", "#2fb84f", "#13a39d", "#2f7fe0",
                 "#7a4fd8", "#d6479a"]
WHEEL_SIZE = 760


def segment(ui, k):
    """Wedge of segment k (1 to 8). The wheel's angle z at rest in [45(k-1), 45k) puts wedge k
    under the pointer at the top: the wedge covers the wheel's own angles from 90 - 45k to
    135 - 45k (a 45-degree pie from its right edge, turned by 90 - 45k)."""
    size = WHEEL_SIZE - 40
    radius = size / 2
    mid = math.radians(22.5)

    def along(r):
        return [round(r * math.cos(mid), 1), round(r * math.sin(mid), 1)]

    wedge = ui.rect(f"Segment{k}", size=(size, size), comps=[
        {"type": "Image", "sprite": "circle", "color": WHEEL_COLOURS[k - 1],
         "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 1,
         "fillClockwise": False, "fillAmount": 0.125, "raycastTarget": False}],
        children=[
            # Read from the rim towards the hub: upright when the wedge is at the top.
            dict(ui.text("Prize", str(WHEEL_PRIZES[k - 1]), along(radius * 0.66), (200, 90), 62),
                 rotation=[0, 0, -67.5]),
            dict(ui.image("Coin", "coin", ui.WHITE, along(radius * 0.36), (64, 64)),
                 rotation=[0, 0, -67.5]),
        ])
    wedge["rotation"] = [0, 0, 90 - 45 * k]
    return wedge


def bulbs(ui):
    r = WHEEL_SIZE / 2 - 18
    out = []
    for k in range(16):
        a = math.radians(22.5 * k)
        out.append(ui.image(f"Bulb{k}", "circle", "#fff6c8" if k % 2 == 0 else "#ffd94d",
                            (round(r * math.cos(a), 1), round(r * math.sin(a), 1)), (26, 26)))
    return out


def spin_panel(ui):
    # The level manager's closing plays the click.
    close = [ui.call("/LevelManager", "LevelManager.SpinOff"), ui.show(SPIN, False)]
    wheel = ui.rect("Wheel", pos=(0, 40), size=(WHEEL_SIZE, WHEEL_SIZE), comps=[
        {"type": "WheelManager", "text": f"{SPIN}/Card/LastPrize/Value",
         "go": f"{SPIN}/Card/SpinButton", "RVSpinButton": f"{SPIN}/Card/RVSpinButton",
         "closeButton": f"{SPIN}/Card/CloseButton"}],
        children=[ui.image("Rim", "circle", "#7a4a12", size=(WHEEL_SIZE, WHEEL_SIZE)),
                  ui.image("RimLight", "ring", "#ffd94d", size=(WHEEL_SIZE - 8, WHEEL_SIZE - 8))] +
        [segment(ui, k) for k in range(1, 9)] + bulbs(ui) +
        [ui.image("Hub", "wheel_hub", ui.WHITE, size=(170, 170))])
    # The card starts below the wallet's balances at the top of the screen.
    return ui.panel("SpinPanel", [ui.card("Card", (960, 1320), [
        ui.text("Title", "SPIN & WIN", (0, 575), (760, 130), 100, color="#ffd94d"),
        ui.button("CloseButton", "", close, (400, 575), (120, 120), ui.RED, icon="close"),
        ui.image("Glow", "glow", "#ffd94d50", (0, 40), (WHEEL_SIZE + 160, WHEEL_SIZE + 160)),
        wheel,
        # The pointer stays put over the top of the wheel, its tip on the rim.
        ui.image("Pointer", "wheel_pointer", ui.WHITE, (0, 40 + WHEEL_SIZE / 2 + 10), (130, 150)),
        ui.rect("LastPrize", pos=(0, -395), size=(600, 90), children=[
            ui.text("Caption", "LAST PRIZE", (-190, 0), (360, 90), 52, bold=False,
                    align="MiddleRight"),
            ui.image("Coin", "coin", ui.WHITE, (40, 0), (64, 64)),
            ui.text("Value", "300", (185, 0), (200, 90), 60, align="MiddleLeft",
                    color="#ffd94d"),
        ]),
        ui.button("SpinButton", "SPIN", [ui.call(WHEEL, "WheelManager.Spin")],
                  (0, -540), (560, 170), ui.GREEN, font=96),
        # Over the spin button once the free spin is used and the button is pressed again.
        ui.button("RVSpinButton", "SPIN AGAIN", [ui.call(WHEEL, "WheelManager.SPinRv")],
                  (0, -540), (620, 170), ui.BLUE, font=72, icon="video", active=False,
                  click=False),
    ], pos=(0, -60))], color="#0b1020e0")


def start_screen_buttons(ui):
    """The reward side buttons of the start screen."""
    return [
        ui.round_button("RewardButton", "wheel_icon", "SPIN",
                        [ui.call("/LevelManager", "LevelManager.Spin"), ui.show(SPIN, True)],
                        (140, -170), (0, 0.5), color="#8a4fd8", click=False),
    ]


def panels(ui):
    """Panels of the panels canvas, in drawing order."""
    return [spin_panel(ui)]


def back_key_panels():
    """Close buttons the back key presses first, topmost first."""
    return [f"{SPIN}/Card/CloseButton"]
