#!/usr/bin/env python3
"""Moves each level's limit until the playtest bot's win rate lands in the level's band.

    scripts/levels/tune_levels.py [--exe build/match3] [--plays 120] [--rounds 6] [--only N,M]

Each round plays the levels still out of band and changes their move or second limit, by
interpolating between the limits tried so far when they straddle the band's middle, else by
a step sized to the miss. The level files are edited in place; run scripts/playtest_levels.py
afterwards for the full table.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import playtest as pt  # noqa: E402

POINTS_PER_MOVE = 7.0     # about what one move more or less changes a win rate, in %
SECONDS_PER_MOVE = 3.0


def cut_from_left(rate, target, left):
    """Too easy: how much to take off so that about target% still win, read from the moves or
    seconds the wins had left (a win with k left survives a cut of k)."""
    if not left or left.get("p10") is None or rate <= 0:
        return None
    keep = max(0.05, min(1.0, target / rate))  # the share of today's wins that must survive
    points = [(1.0, 0.0), (0.9, left["p10"]), (0.5, left["p50"]), (0.1, left["p90"])]
    for (q1, k1), (q2, k2) in zip(points, points[1:]):
        if q2 <= keep <= q1:
            return k1 + (k2 - k1) * (q1 - keep) / (q1 - q2)
    return left["p90"]


BOUNDS = {"Moves": (10, 40), "Time": (40, 150)}


def next_limit(limit, limit_type, rate, target, history, left=None):
    lo, hi = BOUNDS[limit_type]
    return max(lo, min(hi, raw_next_limit(limit, limit_type, rate, target, history, left)))


def raw_next_limit(limit, limit_type, rate, target, history, left=None):
    lo_limit = 1
    # Two tries on both sides of the target: interpolate.
    below = [(l, r) for l, r in history if r < target]
    above = [(l, r) for l, r in history if r >= target]
    if below and above:
        l1, r1 = max(below, key=lambda p: p[0])
        l2, r2 = min(above, key=lambda p: p[0])
        if l2 > l1 and r2 > r1:
            guess = l1 + (target - r1) * (l2 - l1) / (r2 - r1)
            new = int(round(guess))
            if new in (l1, l2):
                new = l1 + 1 if new == l1 and l1 + 1 < l2 else new
            return max(lo_limit, new)
    unit = 1.0 if limit_type == "Moves" else SECONDS_PER_MOVE
    cut = cut_from_left(rate, target, left) if rate > target else None
    if cut is not None and cut >= unit:
        return max(lo_limit, int(round(limit - cut)))
    if rate <= 0.5:
        step = max(2 * unit, limit * 0.35)
    elif rate >= 99.5 and target < rate:
        step = -max(2 * unit, limit * 0.2)
    else:
        step = (target - rate) / POINTS_PER_MOVE * unit
        step = max(-limit / 3.0, min(limit / 3.0, step))
        if abs(step) < unit:
            step = unit if step > 0 else -unit
    return max(lo_limit, int(round(limit + step)))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(pt.ROOT, "build", "match3"))
    ap.add_argument("--plays", type=int, default=120)
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--jobs", type=int, default=None)
    ap.add_argument("--only", default="")
    ap.add_argument("--workers", type=int, default=4, help="levels played at once, one process each")
    ap.add_argument("--timeout", type=int, default=240, help="seconds a level may take")
    args = ap.parse_args()
    todo = sorted(int(v) for v in args.only.split(",") if v) or sorted(pt.KIND)
    history = {n: [] for n in todo}
    stuck = []
    for round_no in range(1, args.rounds + 1):
        entries = pt.run_bot_each(args.exe, todo, args.plays, args.seed + round_no, workers=args.workers,
                                  jobs=args.jobs or 2, timeout=args.timeout)
        entries = {n: e for n, e in entries.items() if e is not None}
        still = []
        for n in todo:
            if n not in entries:
                still.append(n)
                continue
            level = pt.read_level(n)
            rate = pt.win_rate(entries.get(n, {}))
            lo, hi = pt.band(n)
            # Aim inside the band, away from its edges: a play count this small is noisy.
            target = (lo + hi) / 2.0
            history[n].append((level["limit"], rate))
            top = hi if hi >= 100 else hi - 2
            if lo + 2 <= rate <= top or (lo <= rate <= hi and round_no == args.rounds):
                continue
            new = next_limit(level["limit"], level["limitType"], rate, target, history[n],
                             entries.get(n, {}).get("leftAtWin"))
            if new != level["limit"]:
                pt.set_numbers(n, limit=new)
                still.append(n)
            else:
                stuck.append(n)  # the limit is at its bound: the level itself has to change
            print("round %d level %d: %s %d -> %d (win %.0f%%, band %d-%d)" % (
                round_no, n, level["limitType"], level["limit"], new, rate, lo, hi), flush=True)
        todo = still
        if not todo:
            break
    print("still out of band:", todo or "none")
    print("at a limit bound, to redesign:", sorted(set(stuck)) or "none")


if __name__ == "__main__":
    main()
