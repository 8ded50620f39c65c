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


COMPLETE = f"{PANELS}/CompletePanel"
GIFT = f"{COMPLETE}/GiftPanel"
QUEST = f"{COMPLETE}/QuestPanel"


def gift_panel(ui):
    """Opens over the complete panel with it: the box fills, then the player declines (or opens
    the gift) and sees the complete panel, or the quests first on every third level."""
    card = f"{GIFT}/Card"
    pop = {"type": "Animator", "controller": "anim/panel_pop.json"}
    reward = ui.card("RewardPanel", (900, 1240), [
        ui.image("Rays", "glow", "#ffd94d90", (0, 200), (640, 640)),
        dict(ui.image("OpenBox", "gift_open", ui.WHITE, (0, 200), (440, 440), extra=[pop]),
             active=False),
        ui.text("Title", "GIFT OPENED!", (0, 520), (860, 130), 96, color="#ffd94d"),
        ui.rect("Amount", pos=(0, -120), size=(600, 150), children=[
            ui.image("Coin", "coin", ui.WHITE, (-150, 0), (120, 120)),
            ui.text("Value", "500", (60, 0), (300, 150), 130, color="#ffd94d",
                    align="MiddleLeft"),
        ]),
        ui.text("Caption", "COINS ARE ON THEIR WAY", (0, -260), (860, 80), 48, bold=False),
        ui.button("ContinueButton", "CONTINUE",
                  [ui.call(GIFT, "GiftFill.NoThanks"), ui.show(GIFT, False)],
                  (0, -480), (560, 150), ui.GREEN, font=64, active=False, click=False),
    ], color="#1b2a5cff")
    reward["active"] = False
    return ui.panel("GiftPanel", [ui.card("Card", (900, 1240), [
        ui.text("Title", "GIFT BOX", (0, 520), (860, 130), 104, color="#ffd94d"),
        ui.text("Caption", "FILLS UP WITH EVERY LEVEL", (0, 420), (860, 70), 44, bold=False),
        ui.image("Glow", "glow", "#ffd94d60", (0, 140), (620, 620)),
        # The box fills from the bottom: a dim box under the coloured one.
        ui.image("Empty", "gift", "#ffffff38", (0, 140), (420, 420)),
        ui.rect("Fill", pos=(0, 140), size=(420, 420), comps=[
            {"type": "Image", "sprite": "gift", "color": ui.WHITE, "imageType": "Filled",
             "fillMethod": "Vertical", "fillOrigin": 0, "fillAmount": 0,
             "raycastTarget": False}]),
        ui.text("Percent", "0%", (0, -120), (400, 120), 96),
        ui.button("AccelButton", "FILL +20%", [ui.call(GIFT, "GiftFill.Refill")],
                  (0, -310), (620, 160), ui.BLUE, font=68, icon="video", active=False,
                  click=False),
        ui.button("GetGiftButton", "OPEN GIFT", [ui.call(GIFT, "GiftFill.OpenGift")],
                  (0, -310), (620, 170), ui.ORANGE, font=72, icon="video", active=False,
                  click=False),
        ui.button("NoThanksButton", "NO THANKS",
                  [ui.call(GIFT, "GiftFill.NoThanks"), ui.show(GIFT, False)],
                  (0, -500), (480, 120), ui.GREY, font=52, active=False, click=False),
        reward,
    ], pos=(0, -60))], color="#0b1020e8", comps=[
        {"type": "GiftFill", "Reward": "/Panels/Reward", "fillImage": f"{card}/Fill",
         "accel": f"{card}/AccelButton", "getGift": f"{card}/GetGiftButton",
         "noThanks": f"{card}/NoThanksButton", "fill": f"{card}/Percent",
         "rewardCoins": f"{card}/RewardPanel/Amount/Value", "rewardPanel": f"{card}/RewardPanel",
         "continueButton": f"{card}/RewardPanel/ContinueButton",
         "giftOpenAnimBox": f"{card}/RewardPanel/OpenBox", "giftraw": f"{card}/RewardPanel/Rays",
         "completePanel": COMPLETE, "questPanel": QUEST, "completeMusic": COMPLETE}],
        active=True)


def complete_panel_overlays(ui):
    """Children of the complete panel, over its content: they open with it."""
    return [gift_panel(ui), quest_panel(ui)]


WELCOME_BONUS = 150


def welcome_back_panel(ui):
    """Opened by the level manager at the first start of an app run, from the second run on."""
    base = f"{PANELS}/WelcomebackPanel"
    return ui.panel("WelcomebackPanel", [ui.card("Card", (820, 900), [
        ui.image("Glow", "glow", "#ffd94d70", (0, 250), (420, 420)),
        ui.image("Gift", "gift", ui.WHITE, (0, 250), (220, 220)),
        ui.text("Title", "WELCOME", (0, 90), (760, 120), 96),
        ui.text("Title2", "BACK!", (0, -10), (760, 120), 96),
        ui.rect("Bonus", pos=(0, -140), size=(500, 120), children=[
            ui.image("Coin", "coin", ui.WHITE, (-135, 0), (100, 100)),
            ui.text("Value", f"+{WELCOME_BONUS}", (50, 0), (260, 120), 96, color="#ffd94d",
                    align="MiddleLeft"),
        ]),
        ui.button("ClaimButton", "CLAIM", [ui.call(base, "WelComeBack.OnClaimBtnClick")],
                  (0, -320), (560, 170), ui.GREEN, font=80),
    ])], comps=[{"type": "WelComeBack", "WelcomeBonus": WELCOME_BONUS,
                 "ClaimBtn": f"{base}/Card/ClaimButton"}])


def start_screen_buttons(ui):
    """The reward side buttons of the start screen."""
    return [
        ui.round_button("RewardButton", "wheel_icon", "SPIN",
                        [ui.call("/LevelManager", "LevelManager.Spin"), ui.show(SPIN, True)],
                        (140, -170), (0, 0.5), color="#8a4fd8", click=False),
        free_coins_button(ui),
        ui.round_button("DailyButton", "calendar", "DAILY", [ui.show(DAILY, True)],
                        (140, -420), (0, 0.5), color=ui.ORANGE),
    ]


def free_coins_button(ui):
    # Its own component pays; the click is part of the offer.
    b = ui.round_button("FreeCoinsButton", "video", "FREE COINS",
                        [ui.call("/MainCanvas/FreeCoinsButton", "FreeCoinsReward.Get_Coins")],
                        (-140, -420), (1, 0.5), color=ui.GREEN, click=False)
    b["components"].append({"type": "FreeCoinsReward", "CoinsRewardValue": 500})
    b["children"].append(ui.image("Coin", "coin", ui.WHITE, (48, 48), (64, 64)))
    return b


def panels(ui):
    """Panels of the panels canvas, in drawing order."""
    return [spin_panel(ui), daily_panel(ui)]


def back_key_panels():
    """Close buttons the back key presses first, topmost first."""
    return [f"{SPIN}/Card/CloseButton", f"{DAILY}/Card/CloseButton",
            f"{QUEST}/Card/ContinueButton", f"{QUEST}/Card/NoThanksButton",
            f"{GIFT}/Card/NoThanksButton"]


DAILY = f"{PANELS}/DailyPanel"
DAILY_PRIZES = 7


def day_tile(ui, i):
    x = [-300, -100, 100, 300][i % 4] if i < 4 else [-200, 0, 200][i - 4]
    y = 170 if i < 4 else -60
    return ui.image(f"Day{i + 1}", "rounded_rect", "#24346a", (x, y), (180, 210), sliced=True,
                    children=[
                        ui.image("Today", "rounded_rect_outline", "#ffd94d", (0, 0), (196, 226),
                                 sliced=True, active=False),
                        ui.text("Label", f"DAY {i + 1}", (0, 70), (180, 50), 36, bold=False),
                        ui.image("Star", "star", "#ffd94d", (0, 5), (70, 70)),
                        ui.text("Prize", "0", (0, -62), (180, 60), 48),
                        ui.image("Done", "rounded_rect", "#0b1020b0", (0, 0), (180, 210),
                                 sliced=True, active=False,
                                 children=[ui.image("Tick", "tick", ui.GREEN, (0, 0), (110, 110))]),
                    ])


def daily_panel(ui):
    """The daily-rewards component's calendar and claim, and the game's countdown under it."""
    card = f"{DAILY}/Card"
    countdown = ui.text("Countdown", "", (0, -50), (860, 80), 40, bold=False)
    countdown["components"].append({"type": "DailyRewardManager", "remainingTime": "."})
    wait = ui.rect("Wait", pos=(0, -300), size=(860, 200), active=False, children=[
        ui.image("Clock", "calendar", ui.WHITE, (0, 50), (90, 90)),
        countdown,
    ])
    return ui.panel("DailyPanel", [ui.card("Card", (960, 1100), [
        ui.text("Title", "DAILY REWARD", (-20, 460), (700, 130), 78, color="#ffd94d"),
        ui.button("CloseButton", "", [ui.show(DAILY, False)], (400, 470), (120, 120), ui.RED,
                  icon="close"),
        ui.text("Caption", "A NEW PRIZE EVERY FEW HOURS", (0, 360), (860, 70), 42, bold=False),
        ui.rect("Days", size=(900, 500), children=[day_tile(ui, i) for i in range(DAILY_PRIZES)]),
        ui.button("ClaimButton", "CLAIM", [ui.call(DAILY, "DailyRewardsPanel.Claim")],
                  (0, -300), (560, 170), ui.GREEN, font=88),
        wait,
    ], pos=(0, -60))], color="#0b1020e0", comps=[
        {"type": "DailyRewardsPanel",
         "days": [f"{card}/Days/Day{i + 1}" for i in range(DAILY_PRIZES)],
         "claimButton": f"{card}/ClaimButton", "waitGroup": f"{card}/Wait"},
        {"type": "IntegrationDailyRewards"}])


QUEST_TILES = 9


def quest_tile(ui, i):
    x, y = [-260, 0, 260][i % 3], [200, -60, -320][i // 3]
    ring = {"type": "Image", "sprite": "ring", "imageType": "Filled", "fillMethod": "Radial360",
            "fillOrigin": 2, "fillAmount": 1, "raycastTarget": False}
    b = ui.button(f"Tile{i}", "", [ui.call(QUEST, "QuestManager.OnQuestButton", i)], (x, y),
                  (230, 230), "#2f4aa0", click=False)
    b["children"] = [
        ui.image("Skip", "skip", ui.WHITE, (0, 0), (130, 130), active=False),
        ui.image("Coin", "coin", ui.WHITE, (0, 0), (140, 140), active=False),
        ui.rect("LockReference", size=(10, 10)),
        ui.rect("LockGroup", size=(180, 180), children=[
            ui.rect("Ring", size=(180, 180), comps=[dict(ring, color="#ffd94d")]),
            ui.rect("Ring2", size=(140, 140), comps=[dict(ring, color="#ffffff80")]),
            ui.image("Lock", "lock", ui.WHITE, (0, 0), (100, 100)),
        ]),
    ]
    return b


def quest_slots(ui):
    slots = []
    for k in range(3):
        slots.append(ui.image(f"CoinSlot{k}", "circle", "#ffffff20", (-330 + k * 110, 0), (96, 96),
                              children=[ui.image("Coin", "coin", ui.WHITE, (0, 0), (86, 86),
                                                 active=False)]))
        slots.append(ui.image(f"SkipSlot{k}", "circle", "#ffffff20", (110 + k * 110, 0), (96, 96),
                              children=[ui.image("Skip", "skip", ui.WHITE, (0, 0), (64, 64),
                                                 active=False)]))
    return slots


def quest_panel(ui):
    card = f"{QUEST}/Card"
    slots = f"{card}/Slots"
    tiles = [f"{card}/Tiles/Tile{i}" for i in range(QUEST_TILES)]
    panel = ui.panel("QuestPanel", [ui.card("Card", (960, 1320), [
        ui.text("Title", "PICK 3!", (0, 575), (760, 130), 104, color="#ffd94d"),
        ui.text("Caption", "3 COINS WIN 100 COINS  -  3 SKIPS WIN 10 SKIPS", (0, 485), (900, 60),
                36, bold=False),
        ui.rect("Slots", pos=(0, 385), size=(900, 110), children=[
            ui.text("And", "OR", (0, 0), (100, 80), 40, bold=False)] + quest_slots(ui)),
        ui.rect("Tiles", pos=(0, -10), size=(900, 800),
                children=[quest_tile(ui, i) for i in range(QUEST_TILES)]),
        ui.text("CoinsText", "YOU WON 100 COINS!", (0, -470), (900, 90), 64, color="#ffd94d",
                active=False),
        ui.button("NoThanksButton", "NO THANKS", [ui.call(QUEST, "QuestManager.NoThanksAction")],
                  (0, -570), (440, 110), ui.GREY, font=48, click=False),
        # Over the decline once three tiles are open.
        ui.button("ContinueButton", "CONTINUE", [ui.call(QUEST, "QuestManager.NoThanksAction")],
                  (0, -570), (560, 150), ui.GREEN, font=72, icon="arrow_right", active=False,
                  click=False),
    ], pos=(0, -60))], color="#0b1020f0", comps=[
        {"type": "QuestManager", "Reward": "/Panels/Reward", "quest": ".", "rewardButtons": tiles,
         "continueButton": f"{card}/ContinueButton",
         "skips": [f"{slots}/SkipSlot{k}/Skip" for k in range(3)],
         "coins": [f"{slots}/CoinSlot{k}/Coin" for k in range(3)],
         "coinsText": f"{card}/CoinsText", "complete": COMPLETE,
         "lockSound": "./LockSound", "getCoinSound": "./CoinSound", "completeSound": "."},
        {"type": "AudioSource", "clip": "pop"}], active=False)
    # The lock and arrival sounds.
    panel["children"] += [{"name": "LockSound", "components": [{"type": "AudioSource",
                                                                "clip": "whoosh"}]},
                          {"name": "CoinSound", "components": [{"type": "AudioSource",
                                                                "clip": "coin"}]}]
    return panel
