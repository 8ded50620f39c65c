#!/usr/bin/env python3
"""Plays every course once with the skilled and once with the casual autopilot (seeded), and
writes the table of their times and falls into docs/courses.md, between the lines
"<!-- course-times:begin -->" and "<!-- course-times:end -->".

The runs are the game's own headless bot runs (`--headless --bot`), one course each, so the
table shows what a reader gets by trying a course the way docs/courses.md says.

Usage: python3 scripts/course_times.py [--game PATH] [--seed S] [--jobs N] [--print]
--print writes the table to stdout instead of into the document."""
import argparse
import concurrent.futures
import glob
import json
import os
import re
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOC = os.path.join(ROOT, "docs", "courses.md")
BEGIN, END = "<!-- course-times:begin -->", "<!-- course-times:end -->"
LINE = re.compile(r"bot: course (\d+) (completed|failed) time (\d+\.\d) s falls (\d+) coins (\d+)")
# Game seconds a run may take: the casual player is slower and may fall several times.
LIMIT = {"skilled": 150, "casual": 300}


def play(game, level, mode, seed):
    """One bot run of the course with stored index `level`: (completed, seconds, falls)."""
    args = [game, "--headless", "--prefs", ":memory:", "--set-pref", f"CurrentLevel=int:{level}",
            "--seconds", str(LIMIT[mode])]
    args += ["--bot"] if mode == "skilled" else ["--bot-skill", "casual", "--seed", str(seed)]
    run = subprocess.run(args, capture_output=True, text=True)
    for text in (run.stdout + run.stderr).splitlines():
        m = LINE.search(text)
        if m:
            if int(m[1]) != level:
                raise SystemExit(f"course_times: asked for course index {level}, "
                                 f"the bot played {m[1]}")
            return m[2] == "completed", float(m[3]), int(m[4])
    if run.returncode != 0:
        raise SystemExit(f"course_times: course index {level} ({mode}): the game failed "
                         f"(exit {run.returncode}):\n{run.stderr[-2000:]}")
    return None  # no result within the time limit


def worlds():
    """Course number -> world number, from the course sources where they exist."""
    out = {}
    for path in glob.glob(os.path.join(ROOT, "assets", "course_sources", "course_*.json")):
        m = re.search(r"course_(\d+)\.json$", path)
        with open(path) as f:
            out[int(m[1])] = json.load(f).get("world")
    return out


def cell(result):
    if result is None:
        return "no result", "-"
    completed, seconds, falls = result
    return (f"{seconds:.1f} s" if completed else f"failed ({seconds:.1f} s)"), str(falls)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "src", "app",
                                                   "zelvo-ball"))
    ap.add_argument("--seed", type=int, default=1, help="the casual player's seed")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--print", action="store_true", help="print the table, leave the doc alone")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        raise SystemExit(f"course_times: no game binary at {args.game} (build it first)")
    count = len(glob.glob(os.path.join(ROOT, "assets", "courses", "course_*.json")))
    if count == 0:
        raise SystemExit("course_times: no courses in assets/courses/")
    runs = [(level, mode) for level in range(count) for mode in ("skilled", "casual")]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = dict(zip(runs, pool.map(lambda r: play(args.game, r[0], r[1], args.seed),
                                          runs)))
    world_of = worlds()
    rows = [f"Skilled: `--bot`; casual: `--bot-skill casual --seed {args.seed}`; one run each "
            "(written by scripts/course_times.py).", "",
            "| Course | World | Skilled time | Skilled falls | Casual time | Casual falls |",
            "|---:|---:|---:|---:|---:|---:|"]
    for level in range(count):
        st, sf = cell(results[(level, "skilled")])
        ct, cf = cell(results[(level, "casual")])
        world = world_of.get(level + 1, "")
        rows.append(f"| {level + 1} | {world} | {st} | {sf} | {ct} | {cf} |")
    table = "\n".join(rows)
    if args.print:
        print(table)
        return
    with open(DOC) as f:
        text = f.read()
    if BEGIN not in text or END not in text or text.index(BEGIN) > text.index(END):
        raise SystemExit(f"course_times: {os.path.relpath(DOC, ROOT)} has no "
                         f"'{BEGIN}' ... '{END}' section for the table")
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(DOC, "w") as f:
        f.write(f"{head}{BEGIN}\n{table}\n{END}{tail}")
    print(f"course_times: {count} courses written to {os.path.relpath(DOC, ROOT)}")


if __name__ == "__main__":
    main()
