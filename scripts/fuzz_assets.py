#!/usr/bin/env python3
"""Mutation run over the game's data files: every mutated asset tree must either load or
stop the program with exit code 2 and a message -- never a signal, a sanitizer report, a hang,
or an exit 0 with a broken start scene.

Each case copies assets/, damages one to three scene, prefab, course, animation or settings
files (truncation, wrong types, huge and non-finite numbers, deep nesting, unknown
components, missing references, long strings), then runs `--check-assets` and a short
headless run on it. Cases are numbered and drawn from --seed, so a failure repeats with
`--seed S --first N --cases 1 --keep DIR`.

./test.sh runs a few cases on the sanitizer build. For a longer run:
    scripts/fuzz_assets.py --binary build/asan/src/app/zelvo-ball --cases 2000 --seed 7
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "UndefinedBehaviorSanitizer")
KINDS = {
    "scene": "scenes", "prefab": "prefabs", "course": "courses", "anim": "anim",
}


def data_files(assets):
    files = []
    for kind, folder in KINDS.items():
        for dirpath, _, names in os.walk(os.path.join(assets, folder)):
            for n in sorted(names):
                if n.endswith(".json"):
                    files.append((kind, os.path.relpath(os.path.join(dirpath, n), assets)))
    files.append(("settings", "settings.toml"))
    return sorted(files)


# ---- JSON mutations (on the parsed tree; each returns a description) ----

def nodes(tree, path=""):
    """Every (container, key, value, pointer) in the tree."""
    out = []
    if isinstance(tree, dict):
        for k, v in tree.items():
            out.append((tree, k, v, path + "/" + str(k)))
            out.extend(nodes(v, path + "/" + str(k)))
    elif isinstance(tree, list):
        for i, v in enumerate(tree):
            out.append((tree, i, v, path + "/" + str(i)))
            out.extend(nodes(v, path + "/" + str(i)))
    return out


HUGE = "__HUGE__"  # placeholder for numbers Python's json cannot write (1e999)


def wrong_type(rng, tree):
    parent, key, value, where = rng.choice(nodes(tree))
    other = rng.choice(["loud", 7, -1, True, None, [], {}, [1, 2], {"object": 3}])
    parent[key] = other
    return "wrong type at %s: %r" % (where, other)


def bad_number(rng, tree):
    numbers = [n for n in nodes(tree) if isinstance(n[2], (int, float)) and not isinstance(n[2], bool)]
    if not numbers:
        return wrong_type(rng, tree)
    parent, key, _, where = rng.choice(numbers)
    value = rng.choice([1e308, -1e308, HUGE, 3e9, -5, 1e18, -2147483649, 0.0])
    parent[key] = value
    return "number at %s: %s" % (where, "1e999" if value == HUGE else value)


DEEP = "__DEEP__"  # placeholder for a nested chain, written as text (too deep for json)


def deep_text(depth, objects):
    if objects:
        return '{"name":"deep","children":[' * depth + '{"name":"deep"}' + "]}" * depth
    return "[" * depth + "0" + "]" * depth


def deep_nesting(rng, tree):
    depth = rng.choice([300, 2000, 20000, 100000])
    objects = [n for n in nodes(tree) if isinstance(n[2], dict) and
               ("name" in n[2] or "components" in n[2])]
    if objects:
        _, _, target, where = rng.choice(objects)
        target["children"] = [DEEP]
        return "child chain of depth %d under %s" % (depth, where), deep_text(depth, True)
    parent, key, _, where = rng.choice(nodes(tree)) if nodes(tree) else (tree, "x", None, "/x")
    parent[key] = DEEP
    return "arrays nested %d deep at %s" % (depth, where), deep_text(depth, False)


def unknown_component(rng, tree):
    lists = [n for n in nodes(tree) if n[1] == "components" and isinstance(n[2], list)]
    if not lists:
        return wrong_type(rng, tree)
    _, _, comps, where = rng.choice(lists)
    comps.append({"type": rng.choice(["NoSuchThing", "", "Transform", "ball"])})
    return "unknown component in %s" % where


def missing_reference(rng, tree):
    refs = [n for n in nodes(tree) if isinstance(n[2], str) and
            (n[2].startswith("/") or n[2].startswith("./") or n[2].startswith("..") or n[2].endswith(".json"))]
    if not refs:
        return wrong_type(rng, tree)
    parent, key, value, where = rng.choice(refs)
    parent[key] = rng.choice(["/Nowhere/Missing", "./Gone", "prefabs/missing.json", "../../..",
                              "\u0000/x", "/" + "x" * 5000])
    return "reference at %s was %r" % (where, value)


def long_string(rng, tree):
    strings = [n for n in nodes(tree) if isinstance(n[2], str)]
    if not strings:
        return wrong_type(rng, tree)
    parent, key, _, where = rng.choice(strings)
    parent[key] = rng.choice(["x" * 200000, "\u00e9" * 50000, "%s%n%x" * 1000])
    return "long string at %s" % where


JSON_MUTATIONS = [wrong_type, bad_number, deep_nesting, unknown_component, missing_reference,
                  long_string]


def truncate(rng, text):
    cut = rng.randrange(0, max(1, len(text)))
    return text[:cut], "truncated to %d bytes" % cut


def mutate_json(rng, text):
    if rng.random() < 0.25:
        return truncate(rng, text)
    try:
        tree = json.loads(text)
    except ValueError:
        return truncate(rng, text)
    what = rng.choice(JSON_MUTATIONS)(rng, tree)
    deep = None
    if isinstance(what, tuple):
        what, deep = what
    out = json.dumps(tree).replace('"%s"' % HUGE, "1e999")
    if deep:
        out = out.replace('"%s"' % DEEP, deep, 1)
    return out, what


def mutate_toml(rng, text):
    choice = rng.randrange(5)
    if choice == 0:
        return truncate(rng, text)
    if choice == 1:
        return re.sub(r'= "[^"]*"', "= 5", text, count=1), "a string setting became 5"
    if choice == 2:
        return text + "\n[unknown]\nkey = nan\n", "unknown section with nan"
    if choice == 3:
        return text + "\n[links\n", "unclosed table header"
    return text + "\nlong = \"" + "y" * 200000 + "\"\n", "long string value"


# ---- runs ----

def run(binary, args, timeout):
    env = dict(os.environ)
    try:
        p = subprocess.run([binary] + args, stdin=subprocess.DEVNULL, capture_output=True,
                           timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return None, "", ""
    return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")


def judge(kind, code, out, err):
    """The fault, or None when the run behaved."""
    if code is None:
        return "hang (timed out)"
    if code < 0:
        return "killed by signal %d" % -code
    for mark in SANITIZER_MARKS:
        if mark in err:
            return "sanitizer report: " + err[err.index(mark):][:400]
    if code not in (0, 2):
        return "exit code %d" % code
    if kind == "check":
        if code == 2 and "problem(s)" not in out:
            return "exit 2 without the problem count"
        return None
    if code == 2:
        if not any(line.startswith("zelvo-ball: ") for line in err.splitlines()):
            return "exit 2 without a one-line reason"
        return None
    try:
        dump = json.loads(out)
    except ValueError:
        return "exit 0 but the scene dump is not JSON"
    if not dump.get("objects"):
        return "exit 0 with an empty start scene"
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/asan/src/app/zelvo-ball"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--first", type=int, default=0, help="number of the first case")
    ap.add_argument("--cases", type=int, default=8)
    ap.add_argument("--timeout", type=float, default=120.0, help="seconds per run")
    ap.add_argument("--keep", help="keep each failing tree in this folder")
    a = ap.parse_args()

    files = data_files(a.assets)
    failures = 0
    started = time.time()
    for case in range(a.first, a.first + a.cases):
        rng = random.Random("%d/%d" % (a.seed, case))
        work = tempfile.mkdtemp(prefix="zelvo_fuzz_")
        tree = os.path.join(work, "assets")
        shutil.copytree(a.assets, tree)
        notes = []
        for kind, rel in rng.sample(files, rng.randint(1, 3)):
            path = os.path.join(tree, rel)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            text, what = (mutate_toml if kind == "settings" else mutate_json)(rng, text)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            notes.append("%s: %s" % (rel, what))
        common = ["--assets", tree, "--prefs", ":memory:"]
        results = [("check", run(a.binary, ["--check-assets"] + common, a.timeout)),
                   ("run", run(a.binary, ["--headless", "--seconds", "1", "--dump-scene"] + common,
                               a.timeout))]
        faults = [(k, judge(k, *r)) for k, r in results]
        faults = [(k, f) for k, f in faults if f]
        label = "case %d (seed %d)" % (case, a.seed)
        if faults:
            failures += 1
            print("FAIL %s: %s" % (label, "; ".join(notes)))
            for k, f in faults:
                print("  %s: %s" % (k, f))
            print("  repeat: %s --seed %d --first %d --cases 1 --keep DIR" % (sys.argv[0], a.seed, case))
            if a.keep:
                dest = os.path.join(a.keep, "case_%d" % case)
                shutil.rmtree(dest, ignore_errors=True)
                shutil.copytree(tree, dest)
        else:
            codes = "/".join(str(r[0]) for _, r in results)
            print("ok   %s exit %s: %s" % (label, codes, "; ".join(n[:100] for n in notes)))
        shutil.rmtree(work, ignore_errors=True)
    print("fuzz: %d case(s), %d failure(s), %.0f s" % (a.cases, failures, time.time() - started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
