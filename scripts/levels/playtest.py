"""What the playtest scripts share: running the bot, each level's intended band, and editing
the numbers of a level file in place (the rest of the file keeps its layout)."""
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from designs import DESIGNS  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "Levels")
KIND = {d["id"]: d["kind"] for d in DESIGNS}
KIND_NAME = {"n": "normal", "b": "breather", "h": "harder"}


def normal_centre(n):
    """Win rate (%) a normal level aims at: about 95 on level 1 down to about 58 on level 100."""
    return 95.0 - 37.0 * (n - 1) / 99.0


def band(n):
    """The (low, high) win rate in % that level n is meant to land in."""
    kind = KIND.get(n, "n")
    if kind == "h":
        c = 80.0 - 40.0 * n / 100.0  # 76 on level 10, 40 on level 100
        return (round(c - 10), round(c + 10))
    if kind == "b":
        c = min(97.0, normal_centre(n) + 12.0)
        return (round(c - 10), min(100, round(c + 8)))
    c = normal_centre(n)
    return (round(c - 12), min(100, round(c + 10)))


def level_path(n):
    return os.path.join(LEVELS, "%d.json" % n)


def read_level(n):
    with open(level_path(n)) as f:
        return json.load(f)


def set_numbers(n, **values):
    """Rewrites top-level integer fields of level n ("limit", "score1", ...) in place."""
    path = level_path(n)
    with open(path) as f:
        text = f.read()
    for key, value in values.items():
        text, count = re.subn(r'(\n  "%s": )-?\d+' % re.escape(key), r"\g<1>%d" % int(value), text)
        if count != 1:
            raise RuntimeError("%s: cannot find the field %s" % (path, key))
    json.loads(text)
    with open(path, "w") as f:
        f.write(text)


def run_bot(exe, paths, plays, seed=1, jobs=None, strategy="goals"):
    """Runs the playtest bot on level files and returns its report, level by level, by id."""
    cmd = [exe, "playtest"] + list(paths) + ["--strategy", strategy, "--plays", str(plays), "--seed", str(seed), "--json"]
    if jobs:
        cmd += ["--jobs", str(jobs)]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE, env=env, cwd=ROOT).stdout
    report = json.loads(out)
    return report, {l["id"]: l for l in report["levels"]}


def run_bot_each(exe, ids, plays, seed=1, workers=4, jobs=2, timeout=300, strategy="goals"):
    """The bot on one level per process, a few at a time: a level that takes too long is
    reported (None) instead of holding up the others."""
    from concurrent.futures import ThreadPoolExecutor

    def one(n):
        try:
            _, entries = run_bot_timed(exe, [level_path(n)], plays, seed, jobs, strategy, timeout)
            return n, entries.get(n)
        except subprocess.TimeoutExpired:
            print("level %d: the bot took more than %d s" % (n, timeout), file=sys.stderr, flush=True)
            return n, None

    with ThreadPoolExecutor(max_workers=workers) as pool:
        return dict(pool.map(one, ids))


def run_bot_timed(exe, paths, plays, seed, jobs, strategy, timeout):
    cmd = [exe, "playtest"] + list(paths) + ["--strategy", strategy, "--plays", str(plays), "--seed", str(seed), "--json"]
    if jobs:
        cmd += ["--jobs", str(jobs)]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    out = subprocess.run(cmd, check=True, stdout=subprocess.PIPE, env=env, cwd=ROOT, timeout=timeout).stdout
    report = json.loads(out)
    return report, {l["id"]: l for l in report["levels"]}


def win_rate(entry):
    """Wins over all plays, in %: a game the bot could not finish counts as lost."""
    plays = entry.get("plays") or 0
    return 100.0 * entry.get("wins", 0) / plays if plays else 0.0
