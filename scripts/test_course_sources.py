#!/usr/bin/env python3
"""Checks the course generator on a copy of assets/ (run by scripts/check-generated.sh):
a course added as a source reaches every list that follows the sources (the course files,
the gameplay scene, LevelsData, the level selection), a course whose source goes is dropped,
and each kind of fault in a source stops the run with a message naming the file, the step and
the key, before anything is written. Every piece has its row in docs/courses.md.

Usage: python3 scripts/test_course_sources.py"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(SCRIPTS), "assets")
DOCS = os.path.join(os.path.dirname(SCRIPTS), "docs", "courses.md")
sys.path.insert(0, SCRIPTS)
import make_courses  # noqa: E402


def run(script, assets):
    return subprocess.run([sys.executable, os.path.join(SCRIPTS, f"{script}.py"),
                           "--assets", assets], capture_output=True, text=True)


def load(path):
    with open(path) as f:
        return json.load(f)


def save(path, data):
    with open(path, "w") as f:
        json.dump(data, f)


class CourseSources(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="course-sources-")
        self.assets = os.path.join(self.tmp, "assets")
        shutil.copytree(ASSETS, self.assets)
        self.sources = os.path.join(self.assets, "course_sources")
        self.count = len([f for f in os.listdir(self.sources) if f.startswith("course_")])

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def generate(self):
        for script in ("make_courses", "make_gameplay_scene", "make_frontend_scenes"):
            done = run(script, self.assets)
            self.assertEqual(done.returncode, 0, f"{script}: {done.stderr}")

    def lists(self):
        """The length of every list that must follow the number of sources."""
        scene = load(os.path.join(self.assets, "scenes", "zelvo_ball.json"))
        courses = next(o for o in scene["objects"] if o.get("name") == "Courses")
        lm = load(os.path.join(self.assets, "prefabs", "gameplay", "level_manager.json"))
        lm = next(c for c in lm["root"]["components"] if c["type"] == "LevelManager")
        levels = scene["objects"][0]["set"]["."]["LevelManager"]["_Levels"]
        menu = load(os.path.join(self.assets, "scenes", "mode_selection.json"))
        selection = next(c for o in menu["objects"] for c in o.get("components", [])
                         if c["type"] == "LevelSelection" and "levelButtons" in c)
        files = [f for f in os.listdir(os.path.join(self.assets, "courses"))
                 if f.startswith("course_")]
        return {"course files": len(files), "scene courses": len(courses["children"]),
                "_Levels": len(levels), "LevelsData": len(lm["LevelsData"]),
                "level buttons": len(selection["levelButtons"])}

    def test_every_list_follows_the_sources(self):
        n = self.count + 1
        shutil.copy(os.path.join(self.sources, f"course_{self.count:02d}.json"),
                    os.path.join(self.sources, f"course_{n:02d}.json"))
        self.generate()
        self.assertEqual(self.lists(), dict.fromkeys(self.lists(), n))
        course = load(os.path.join(self.assets, "courses", f"course_{n:02d}.json"))
        self.assertEqual(course["root"]["name"], f"Course{n:02d}")

        os.remove(os.path.join(self.sources, f"course_{n:02d}.json"))
        self.generate()
        self.assertEqual(self.lists(), dict.fromkeys(self.lists(), n - 1),
                         "a course without a source is dropped")

    def test_faults_in_a_source_name_file_step_and_key(self):
        first = os.path.join(self.sources, "course_01.json")
        good = load(first)
        # The faults are made on the first straight (the course may open with a switch).
        k = next(i for i, st in enumerate(good["steps"]) if st["piece"] == "straight")

        def step(i, **change):
            def edit(src):
                src["steps"][i].update(change)
                for k in [k for k, v in change.items() if v is None]:
                    del src["steps"][i][k]
            return edit

        cases = [
            # (what, edit of course_01, words the message must hold)
            ("unknown piece", step(3, piece="strait"),
             ["course_sources/course_01.json: steps[3]", 'unknown piece "strait"']),
            ("unknown parameter", step(k, lenght=5),
             [f"course_01.json: steps[{k}] (straight)", 'unknown parameter "lenght"', "length"]),
            ("missing parameter", step(k, length=None),
             [f"steps[{k}] (straight)", 'parameter "length" is missing']),
            ("wrong kind of value", step(k, rails="yes"),
             [f"steps[{k}] (straight)", '"rails" must be true or false']),
            ("value the piece refuses", step(k, piece="gate", form="gold", rails=None,
                                             length=None),
             [f"steps[{k}] (gate)", 'form "gold"']),
            ("missing finish", lambda s: s["steps"].pop(),
             ["course_01.json", "the last step must be", "finish"]),
            ("finish before the end", lambda s: s["steps"].insert(2, {"piece": "finish"}),
             ["steps[2] (finish)", "must be the last step"]),
            ("bad world", lambda s: s.update(world=9), ["course_01.json", '"world"', "1..6"]),
            ("no world", lambda s: s.pop("world"), ["course_01.json", '"world"']),
            ("unknown key", lambda s: s.update(widht=5), ['unknown key "widht"']),
        ]
        before = os.path.getmtime(os.path.join(self.assets, "courses", "course_01.json"))
        for what, edit, words in cases:
            with self.subTest(what):
                src = json.loads(json.dumps(good))
                edit(src)
                save(first, src)
                done = run("make_courses", self.assets)
                self.assertNotEqual(done.returncode, 0)
                for w in words:
                    self.assertIn(w, done.stderr)
        save(first, good)
        self.assertEqual(before, os.path.getmtime(os.path.join(self.assets, "courses",
                                                                "course_01.json")),
                         "a faulty source writes nothing")

        for what, name, text, words in [
                ("not JSON", "course_01.json", "{\n  \"world\": 1,\n", ["course_01.json",
                                                                       "not valid JSON"]),
                ("misnamed source", "course_1.json", "{}", ["course_1.json", "course_NN.json"]),
                ("gap in the numbers", f"course_{self.count + 2:02d}.json", "{}",
                 [f"expected course_{self.count + 1:02d}.json next"])]:
            with self.subTest(what):
                path = os.path.join(self.sources, name)
                with open(path, "w") as f:
                    f.write(text)
                done = run("make_courses", self.assets)
                self.assertNotEqual(done.returncode, 0)
                for w in words:
                    self.assertIn(w, done.stderr)
                if name == "course_01.json":
                    save(path, good)
                else:
                    os.remove(path)


class PieceDocs(unittest.TestCase):
    def test_every_piece_has_its_row(self):
        pieces, _ = make_courses.merge_pieces(make_courses.piece_modules())
        with open(DOCS) as f:
            rows = set(re.findall(r"^\| `([a-z_0-9]+)` \|", f.read(), re.M))
        missing = sorted(set(pieces) - rows)
        self.assertEqual(missing, [], "docs/courses.md has no table row "
                         "(| `name` | parameters | what it lays |) for these pieces")


if __name__ == "__main__":
    unittest.main(verbosity=1)
