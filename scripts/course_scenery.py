"""The scenery step of the course kit: a course that takes it gets a scenery scene of its own
(assets/scenes/course_NN_scenery.json, written by scripts/make_scenery.py in the step's look)
that its AditiveSceLoader loads on top of the gameplay scene when the course is shown and
that unloads with the gameplay scene. The prefab is the loader; LOOKS are the looks a source
may name.

Imported by make_courses.py and make_scenery.py; standard library only."""
from course_elements import _place

# look -> colours of the islands, trees, clouds and balloons.
LOOKS = {
    "meadow": {"grass": "#6cc25a", "grass_edge": "#4f9e44", "earth": "#9a6b43",
               "rock": "#b08a62", "rock_dark": "#8a6a4e",
               "leaf": ["#3f9a4a", "#58b552", "#7cc95a"], "cloud": "#ffffff",
               "balloons": ["#ff6b5a", "#ffd04d", "#5aa0ff"]},
}


def scene_name(number):
    return f"course_{number:02d}_scenery"


KIT = {
    "scenery": {
        "comment": "Loads the course's scenery scene on top of the gameplay scene when the "
                   "course is shown; the course sets the scene name.",
        "root": {"name": "Scenery", "components": [
            {"type": "AditiveSceLoader", "sceneName": "", "wayPoints": []}]}},
}


def lay_scenery(c, look="meadow", seed=1):
    """The course's scenery scene, in `look` (drawn from `seed`); lays nothing on the track
    and leaves the turtle where it is."""
    if look not in LOOKS:
        raise ValueError(f"unknown look \"{look}\" (looks: {', '.join(sorted(LOOKS))})")
    if getattr(c, "scenery", None):
        raise ValueError("a course has one scenery step")
    c.scenery = (look, seed)
    _place(c, "scenery", "Scenery", (0, 0, 0), (0, 0, 0), None,
           {".": {"AditiveSceLoader": {"sceneName": scene_name(c.number)}}})


PIECES = {
    "scenery": lay_scenery,
}
