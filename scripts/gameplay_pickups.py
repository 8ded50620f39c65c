"""The gameplay scene's share of the course pickups and guides: the pickup animations at the
ball (a burst of gold or blue sparks with its sound, a rising "+10" on the HUD), which the ball
control's pools (`_coinanimPrefab`, `_coinsTextPrefab`, `keyAnimPrefab`) show and which hide
themselves again.

Imported by make_gameplay_scene.py; standard library only."""

POOL = 6  # pickups in flight at once: a row of coins is taken within half a second
COIN_GOLD = "#ffc83a"


def _burst(name, colour, sound, count):
    return {"name": name, "active": False, "components": [
        {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.4,
         "startLifetime": 0.35, "startLifetimeMax": 0.6, "startSpeed": 2.5, "startSpeedMax": 5,
         "startSize": 0.16, "startSizeMax": 0.32, "startColor": colour,
         "gravityModifier": -0.2, "bursts": [{"time": 0, "count": count}], "shape": "Sphere",
         "shapeRadius": 0.3, "texture": "spark", "blend": "Additive", "maxParticles": 40,
         "simulationSpace": "World", "colorOverLifetime": ["#ffffffff", "#ffffff00"],
         "sizeOverLifetime": [1.0, 0.3]},
        {"type": "AudioSource", "clip": sound, "playOnAwake": True, "volume": 0.8},
        {"type": "HideObject", "HideTime": 0.7}]}


def pickup_fx():
    """Under the ball's pivot, so the bursts start at the ball: one per pool entry, and the
    key's."""
    return {"name": "PickupFx", "position": [0, 0.1, 0], "children":
            [_burst(f"Coin{k}", "#ffa810ff", "coin", 18) for k in range(POOL)] +
            [_burst("Key", "#46c8ffff", "pop", 30)]}


def pickup_texts(text):
    """The "+10" of each pickup on the HUD: it rises from just over the ball's place on
    screen and fades."""
    def one(k):
        t = text(f"Plus{k}", "+10", (0, 80), (300, 110), 76, color="#ffd94d", active=False)
        t["components"] += [{"type": "Animator", "controller": "anim/pickup_rise.json"},
                            {"type": "HideObject", "HideTime": 0.8}]
        return t
    return {"name": "PickupTexts", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [400, 400]}],
        "children": [one(k) for k in range(POOL)]}


def player_fields():
    """The ball control's pickup pools."""
    return {"_coinanimPrefab": [f"/BallPivot/PickupFx/Coin{k}" for k in range(POOL)],
            "_coinsTextPrefab": [f"/GameCanvas/PickupTexts/Plus{k}" for k in range(POOL)],
            "keyAnimPrefab": "/BallPivot/PickupFx/Key"}


# The "+10" rising and fading (anim/pickup_rise.json).
PICKUP_RISE = {
    "length": 0.8,
    "tracks": [
        {"property": "anchoredPosition", "interp": "smooth",
         "keys": [[0, [0, 80]], [0.8, [0, 280]]]},
        {"property": "localScale", "interp": "smooth", "keys": [[0, 0.6], [0.15, 1.15], [0.3, 1]]},
        {"property": "alpha", "keys": [[0, 1], [0.5, 1], [0.8, 0]]},
    ],
}
