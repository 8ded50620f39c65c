"""The pickups of the course kit: coins along every course line and keys at the hard spots
(prefabs in assets/prefabs/course/, written by make_courses.py), and the steps that place them
on a laid course.

A course is dressed after the turtle of make_courses.py has laid it: `place(c)` chooses where
the pickups go from the course's line and the pieces it stands on, and `dress(c, data)` adds
them to the built course file. Placement needs no course-by-course table: coins come in short
rows every stretch of solid track, on the line or out towards an edge (the risky line), and
keys sit at the outside of the sharpest turns.

Imported by make_courses.py; standard library only."""
import math

from course_elements import TRIGGER_LAYER, mesh, part, r, vec  # the kit's shared helpers

COIN_GOLD = "#ffc83a"
KEY_BLUE = "#46c8ff"


# ---- Prefabs ----------------------------------------------------------------------------------

def coin():
    """A spinning gold coin standing on its rim, with a raised rim and a star-like boss."""
    face = {"name": "Face", "rotation": [90, 0, 0], "children": [
        part("Disc", (0, 0, 0), "cylinder:radius=0.36,height=0.09,segments=28", COIN_GOLD,
             emission="#5a3c00"),
        part("Rim", (0, 0, 0), "torus:radius=0.34,tube=0.045,segments=28,sides=6", "#ffe27a",
             emission="#604800"),
        part("Boss", (0, 0, 0), "cylinder:radius=0.16,height=0.13,segments=5", "#fff0a8",
             emission="#806010")]}
    return {
        "comment": "Coin (CollectCoin): pays 10 coins to the ball that rolls through it.",
        "root": {"name": "Coin", "layer": TRIGGER_LAYER, "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.8},
            {"type": "CollectCoin", "tags": ["Player"], "ontriggerEnterDelay": 0}],
            "children": [{"name": "Spin", "components": [{"type": "Rotate"}],
                          "children": [face]}]}}


def key():
    """A floating key: a ring bow, a shaft with two teeth, over a glowing halo."""
    shape = {"name": "Shape", "rotation": [0, 0, 90], "position": [0, 0, 0], "children": [
        part("Bow", (0, 0.32, 0), "torus:radius=0.2,tube=0.06,segments=24,sides=8", KEY_BLUE,
             rotation=(90, 0, 0), emission="#0c4060"),
        part("Shaft", (0, -0.08, 0), "box", KEY_BLUE, scale=(0.09, 0.6, 0.09),
             emission="#0c4060"),
        part("Tooth1", (0.09, -0.3, 0), "box", KEY_BLUE, scale=(0.14, 0.07, 0.08),
             emission="#0c4060"),
        part("Tooth2", (0.07, -0.17, 0), "box", KEY_BLUE, scale=(0.1, 0.07, 0.08),
             emission="#0c4060")]}
    halo = part("Halo", (0, -0.55, 0), "torus:radius=0.45,tube=0.04,segments=32,sides=6",
                "#a8ecff", emission="#a8ecff", unlit=True)
    return {
        "comment": "Key (CollectKey): placed at hard spots; pays 10 coins like a coin.",
        "root": {"name": "Key", "layer": TRIGGER_LAYER, "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.85},
            {"type": "CollectKey", "tags": ["Player"], "ontriggerEnterDelay": 0}],
            "children": [{"name": "Spin", "components": [{"type": "Rotate"}],
                          "children": [shape]}, halo]}}


KIT = {
    "coin": coin(),
    "key": key(),
}


# ---- Geometry of a laid course ------------------------------------------------------------------

def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _local(p, origin, yaw):
    """p in the frame of a piece at `origin` heading `yaw` (x right, z forward)."""
    d = _sub(p, origin)
    a = math.radians(yaw)
    return (d[0] * math.cos(a) - d[2] * math.sin(a), d[1], d[0] * math.sin(a) + d[2] * math.cos(a))


def _params(desc):
    kind, _, rest = desc.partition(":")
    out = {}
    for item in rest.split(","):
        if "=" in item:
            k, v = item.split("=")
            out[k] = float(v)
    return kind, out


def _on_piece(p, piece, margin):
    """Whether point p (on or above the track top) lies over `piece` with `margin` metres to
    its edges."""
    prefab = piece["prefab"].rsplit("/", 1)[-1][:-5]
    pos = piece["position"]
    yaw = piece["rotation"][1]
    if prefab in ("straight", "slope", "beam", "booster"):
        w, _, length = piece["scale"]
        x, y, z = _local(p, pos, yaw)
        if prefab == "slope":
            length *= math.cos(math.radians(piece["rotation"][0]))
        return abs(x) <= w / 2 - margin and abs(z) <= length / 2 and -1.0 < y < 3.0
    if prefab == "curve":
        kind, a = _params(piece["set"]["."]["MeshRenderer"]["mesh"])
        radius, width, angle = a["radius"], a["width"], a["angle"]
        s = 1.0 if angle > 0 else -1.0
        x, y, z = _local(p, pos, yaw)
        cx = s * radius
        dist = math.hypot(x - cx, z)
        th = math.degrees(math.atan2(z, s * (cx - x)))
        return (abs(dist - radius) <= width / 2 - margin and 0.0 <= th <= abs(angle)
                and -1.0 < y < 3.0)
    return False


def _track_pieces(c):
    return [p for p in c.pieces if p.get("prefab", "").rsplit("/", 1)[-1][:-5] in
            ("straight", "slope", "beam", "booster", "curve")]


def _solid(c, p, margin):
    return any(_on_piece(p, piece, margin) for piece in _track_pieces(c))


def _line(c):
    """The course line as (point, heading unit vector, distance along) samples every metre."""
    pts = c.waypoints
    out = []
    along = 0.0
    for a, b in zip(pts, pts[1:]):
        seg = math.dist(a, b)
        if seg < 1e-6:
            continue
        d = ((b[0] - a[0]) / seg, (b[1] - a[1]) / seg, (b[2] - a[2]) / seg)
        n = max(1, int(seg))
        for i in range(n):
            t = seg * i / n
            out.append(((a[0] + d[0] * t, a[1] + d[1] * t, a[2] + d[2] * t), d, along + t))
        along += seg
    return out


def _right_of(d):
    flat = math.hypot(d[0], d[2]) or 1.0
    return (d[2] / flat, 0.0, -d[0] / flat)


def _turn_at(samples, i, span=6):
    """Signed heading change (degrees, right positive) over `span` samples around sample i."""
    a = samples[max(0, i - span)][1]
    b = samples[min(len(samples) - 1, i + span)][1]
    ya = math.degrees(math.atan2(a[0], a[2]))
    yb = math.degrees(math.atan2(b[0], b[2]))
    return (yb - ya + 540.0) % 360.0 - 180.0


def _busy(c):
    """Points the pickups keep away from: checkpoints, the moving and force elements."""
    spots = [tuple(cp["position"]) for cp in c.checkpoints]
    spots += [tuple(e["position"]) for e in getattr(c, "elements", [])]
    return spots


# ---- Placement ------------------------------------------------------------------------------------

COIN_ROW = 3          # coins in a row
COIN_STEP = 2.5       # metres between the coins of a row
ROW_EVERY = 75.0      # metres of line between the starts of two rows
COIN_HEIGHT = 0.6     # above the track top: the ball's centre rides at 0.5
CLEAR_OF_BUSY = 5.0   # metres from a checkpoint or an element


def place(c):
    """Chooses the course's coins and keys; keeps them on c.pickups (objects for the course
    file) and their positions on c.pickup_spots (what the tests and the bot read)."""
    samples = _line(c)
    busy = _busy(c)
    c.pickups, c.pickup_spots = [], []
    total = samples[-1][2] if samples else 0.0

    def free(p, margin):
        return (_solid(c, p, margin)
                and all(math.dist(p, b) >= CLEAR_OF_BUSY for b in busy)
                and all(math.dist(p, q) >= 1.5 for q, _ in c.pickup_spots))

    def add(kind, p):
        name = f"{kind.capitalize()}{sum(1 for _, k in c.pickup_spots if k == kind) + 1:02d}"
        pos = (p[0], p[1] + COIN_HEIGHT, p[2])
        c.pickups.append({"prefab": f"prefabs/course/{kind}.json", "name": name,
                          "position": vec(pos)})
        c.pickup_spots.append((pos, kind))

    # Rows of coins: every ROW_EVERY metres, alternately on the line and out towards an edge
    # (the inside of a turn, or the left and right in turn on straights), where the track under
    # the whole row is solid.
    side_sign = 1
    row = 0
    along = 15.0
    by_along = [s[2] for s in samples]
    while along < total - 15.0:
        i = min(range(len(samples)), key=lambda k: abs(by_along[k] - along))
        turn = _turn_at(samples, i)
        if row % 2 == 0:
            offset = 0.0
        else:
            sign = (1 if turn > 0 else -1) if abs(turn) > 10 else side_sign
            side_sign = -side_sign
            offset = sign * max(0.0, c.width / 2 - 1.1)
        spots = []
        for k in range(COIN_ROW):
            j = min(len(samples) - 1, i + int(round(k * COIN_STEP)))
            p, d, _ = samples[j]
            spots.append(tuple(p[n] + _right_of(d)[n] * offset for n in range(3)))
        if all(free(p, 0.55) for p in spots):
            for p in spots:
                add("coin", p)
            row += 1
            along += ROW_EVERY
        else:
            along += 5.0

    # Keys: at the outside of the sharpest turns (one per 250 m of line, at least one), where a
    # ball on the safe line would not pass.
    turns = sorted(((abs(_turn_at(samples, i)), i) for i in range(len(samples))), reverse=True)
    keys = max(1, int(total // 250))
    chosen = []
    for strength, i in turns:
        if len(chosen) >= keys or strength < 20:
            break
        if any(abs(samples[i][2] - samples[j][2]) < 60 for j in chosen):
            continue
        p, d, _ = samples[i]
        sign = -1 if _turn_at(samples, i) > 0 else 1  # the outside of the turn
        spot = tuple(p[n] + _right_of(d)[n] * sign * max(0.0, c.width / 2 - 0.9) for n in range(3))
        if free(spot, 0.5):
            add("key", spot)
            chosen.append(i)


def dress(c, data):
    """Adds the placed pickups to the built course file `data`."""
    root = data["root"]
    if getattr(c, "pickups", None):
        root["children"].append({"name": "Pickups", "children": c.pickups})
    return data
