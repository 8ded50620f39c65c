"""The timed piece of the course kit: its prefab (assets/prefabs/course/timed_gate.json,
written by make_courses.py) and the turtle step that lays it.

- "timed_gate": an energy gate across the track that opens and closes on a cycle. Two phase
  objects switch each other on and off (OnEnableDelay); an ObjectOnOff on each shows that
  phase's picture: open = bars off and green lamps, closed = red bars and red lamps, and amber
  lamps for the last 1.2 s of the open phase, so a player can time the run.

Imported by make_courses.py; standard library only."""
from course_elements import _place, mesh, part, r

GATE_HEIGHT = 3.4   # of the bars, above the track
WARNING = 1.2       # seconds of amber before the gate closes
BAR_GAP = 0.55      # metres between bars: far less than the ball, so closed reads as closed
PILLAR = "#3a3f4a"
TRIM = "#ffcc30"
LAMPS = {"Red": ("#ff3030", "#ff2020"), "Green": ("#40ff70", "#20e050"),
         "Amber": ("#ffb020", "#ff9000")}


def _lamps(colour, width):
    body, glow = LAMPS[colour]
    # The amber lamps enclose the green ones, so the warning reads as the lamp changing colour.
    k = 1.12 if colour == "Amber" else 1.0
    lamps = []
    for side in (-1, 1):
        x = side * (width / 2 + 0.35)
        lamps.append(part(f"Lamp{'L' if side < 0 else 'R'}", (x, GATE_HEIGHT + 0.75, 0),
                          f"sphere:radius={r(0.28 * k)},segments=12,rings=8", body, emission=glow,
                          unlit=True))
        # A strip on the inner face of each pillar, lit with the lamp, readable from behind.
        lamps.append(part(f"Strip{'L' if side < 0 else 'R'}", (x - side * 0.27, 1.6, -0.26),
                          "box", body, scale=(r(0.06 * k), 2.6, r(0.06 * k)), emission=glow,
                          unlit=True))
    # A band on the track before the gate, lit with the lamps: the chase camera looks down, so
    # this is what a player sees of the gate's state while rolling up to it.
    lamps.append(part("Floor", (0, 0.02 + (0.005 if colour == "Amber" else 0.0), -1.8),
                      "plane:x=1,z=1", body, scale=(r(width), 1, 0.6), emission=glow,
                      unlit=True))
    return {"name": f"Lamps{colour}", "active": False, "children": lamps}


def timed_gate(width=6.0, open_time=3.5, closed_time=2.5):
    """The gate for a track `width` wide: the root carries no behaviour, the phases do."""
    n = max(2, int(width / BAR_GAP))
    bars = []
    for i in range(n):
        x = -width / 2 + (i + 0.5) * width / n
        bars.append(part(f"Bar{i:02d}", (x, GATE_HEIGHT / 2, 0),
                         f"cylinder:radius=0.05,height={GATE_HEIGHT},segments=8",
                         "#ff4040", emission="#ff2a2a", unlit=True))
    barrier = {"name": "Barrier", "components": [
        # Solid while closed: the ball stops against it and rolls on when it opens.
        {"type": "BoxCollider", "center": [0, GATE_HEIGHT / 2, 0],
         "size": [r(width), GATE_HEIGHT, 0.3]}],
        "children": bars + [
            {"name": "Haze", "position": [0, GATE_HEIGHT / 2, 0], "components": [
                mesh(f"quad:x={r(width)},y={GATE_HEIGHT}", "#ff303038",
                     "stripes:count=12,angle=0,a=#ffffff,b=#ff9090", blend="Transparent",
                     unlit=True, doubleSided=True),
                {"type": "MaterialOffsetMover", "speed": [0, 0.6]}]},
            part("Emitter", (0, 0.06, 0), "box", "#ff5050", scale=(width, 0.12, 0.22),
                 emission="#c01818")]}
    frame = []
    for side in (-1, 1):
        x = side * (width / 2 + 0.35)
        frame.append(part(f"Pillar{'L' if side < 0 else 'R'}", (x, (GATE_HEIGHT + 0.4) / 2, 0),
                          "roundedbox:x=0.5,y=1,z=0.5,radius=0.08", PILLAR,
                          scale=(1, GATE_HEIGHT + 0.4, 1)))
        frame.append(part(f"Cap{'L' if side < 0 else 'R'}", (x, GATE_HEIGHT + 0.45, 0),
                          "box", TRIM, scale=(0.6, 0.12, 0.6)))
    frame.append(part("Lintel", (0, GATE_HEIGHT + 0.25, 0), "box", PILLAR,
                      scale=(width + 1.2, 0.3, 0.4)))
    frame.append(part("Stripe", (0, GATE_HEIGHT + 0.25, -0.21), "quad", "#ffffff",
                      "stripes:count=10,angle=45,a=#ffcc30,b=#202020",
                      scale=(width + 1.2, 0.3, 1)))

    def phase(name, active, time, other, shows, warn=None):
        comps = [{"type": "ObjectOnOff", "JustOn": True, "On": [f"../{shows}"], "OnDelay": 0,
                  "JustOff": name == "Open", "Off": ["../Barrier"] if name == "Open" else [],
                  "OffDelay": 0}]
        comps.append({"type": "OnEnableDelay", "delay": r(time), "OnEnableInstant": [],
                      "EnableDelay": [{"target": f"../{other}", "call": "SetActive", "arg": True},
                                      {"target": ".", "call": "SetActive", "arg": False}],
                      "DisableEvent": []})
        o = {"name": name, "components": comps}
        if warn is not None:
            # A child, so it ends with its phase: amber for the last seconds of the open one.
            o["children"] = [{"name": "Warning", "components": [
                {"type": "ObjectOnOff", "JustOn": True, "On": ["../../LampsAmber"],
                 "OnDelay": r(warn)}]}]
        if not active:
            o["active"] = False
        return o

    return {
        "comment": "Timed energy gate (ObjectOnOff + OnEnableDelay): open, amber warning, "
                   "closed, in a cycle; the course sets the width and the times.",
        "root": {"name": "TimedGate", "children": frame + [
            barrier, _lamps("Red", width), _lamps("Green", width), _lamps("Amber", width),
            phase("Open", True, open_time, "Closed", "LampsGreen", open_time - WARNING),
            phase("Closed", False, closed_time, "Open", "LampsRed")]}}


KIT = {
    "timed_gate": timed_gate(),
}


def lay_timed_gate(c, open_time=3.5, closed_time=2.5, run_in=8.0, run_out=12.0):
    """A railed straight with a timed gate across it: closed, the ball waits against the bars
    (nothing to fall from); open, it rolls through."""
    if open_time <= WARNING or closed_time <= 0:
        raise ValueError(f"open_time must be over {WARNING} s (its last {WARNING} s are the "
                         f"warning) and closed_time over 0, got {open_time} and {closed_time}")
    c.straight(run_in, rails=True)
    w = c.width
    k = w / 6.0  # the prefab is laid for a 6 m track
    sets = {"Barrier": {"GameObject": {"scale": [r(k), 1, 1]}},
            "Lintel": {"GameObject": {"scale": [r(w + 1.2), 0.3, 0.4]}},
            "Stripe": {"GameObject": {"scale": [r(w + 1.2), 0.3, 1]}},
            "Open": {"OnEnableDelay": {"delay": r(open_time)}},
            "Closed": {"OnEnableDelay": {"delay": r(closed_time)}}}
    sets["Open/Warning"] = {"ObjectOnOff": {"OnDelay": r(open_time - WARNING)}}
    for side, tag in ((-1, "L"), (1, "R")):
        x = side * (w / 2 + 0.35)
        sets[f"Pillar{tag}"] = {"GameObject": {"position": [r(x), (GATE_HEIGHT + 0.4) / 2, 0]}}
        sets[f"Cap{tag}"] = {"GameObject": {"position": [r(x), GATE_HEIGHT + 0.45, 0]}}
        for colour in LAMPS:
            sets[f"Lamps{colour}/Lamp{tag}"] = {
                "GameObject": {"position": [r(x), GATE_HEIGHT + 0.75, 0]}}
            sets[f"Lamps{colour}/Strip{tag}"] = {
                "GameObject": {"position": [r(x - side * 0.27), 1.6, -0.26]}}
    for colour in LAMPS:
        sets[f"Lamps{colour}/Floor"] = {"GameObject": {"scale": [r(w), 1, 0.6]}}
    _place(c, "timed_gate", c.name("TimedGate"), c.p, (0, c.yaw, 0), None, sets)
    c.straight(run_out, rails=True)


PIECES = {
    "timed_gate": lay_timed_gate,
}
