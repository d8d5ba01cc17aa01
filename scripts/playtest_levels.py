#!/usr/bin/env python3
"""Plays every shipped level with the playtest bot, sets each level's star scores from the
bot's winning scores, and writes the table to assets/Levels/PLAYTEST.md.

    scripts/playtest_levels.py [--exe build/match3] [--plays 300] [--seed 1] [--jobs N]
                               [--no-stars]

Stars: one star for any win (score1 sits below the lowest winning score the bot made, and
never above a level's score goal), two above the median winning score, three above the
80th percentile. The thresholds do not change how a level plays, so a second run with the
same seed replays the same games and gives the star spread the new thresholds make.
"""
import argparse
import datetime
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))

import playtest as pt  # noqa: E402


def round_down(v, step=50):
    return int(v) // step * step


def round_near(v, step=50):
    return int(round(float(v) / step)) * step


def star_scores(level, entry):
    """score1, score2, score3 from the bot's winning scores, or None without wins."""
    ws = entry.get("winScore")
    if not ws or ws.get("p50") is None:
        return None
    low, mid, high = ws["min"], ws["p50"], ws["p80"]
    s1 = round_down(low * 0.8)
    goals = [g["score"] for g in level["goals"] if g.get("$type", "").endswith("ReachScoreGoal")]
    if goals:
        s1 = min(s1, max(goals))  # a win always reaches the score goal: it always earns a star
    s1 = max(s1, 50)
    s2 = max(round_near(mid), s1 + 50)
    s3 = max(round_near(high), s2 + 50)
    return s1, s2, s3


def short_goals(level):
    parts = []
    for g in level["goals"]:
        kind = g["$type"].split(".")[-1]
        if kind == "ReachScoreGoal":
            parts.append("score %d" % g["score"])
        elif kind == "CollectCandyGoal":
            parts.append("%d %s" % (g["amount"], g["candyType"].lower()))
        elif kind == "CollectElementGoal":
            parts.append("%d %s" % (g["amount"], g["elementType"].lower()))
        elif kind == "CollectSpecialBlockGoal":
            parts.append("%d %s" % (g["amount"], g["specialBlockType"].lower()))
        elif kind == "CollectCollectableGoal":
            parts.append("%d %s" % (g["amount"], g["collectableType"].lower()))
        elif kind == "DestroyAllChocolateGoal":
            parts.append("all chocolate")
    return ", ".join(parts)


def spread(d, keys=("p10", "p50", "p90")):
    if not d:
        return "-"
    return "/".join("-" if d.get(k) is None else str(d[k]) for k in keys)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--exe", default=os.path.join(pt.ROOT, "build", "match3"))
    ap.add_argument("--plays", type=int, default=300)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--workers", type=int, default=5, help="levels played at once, one bot process each")
    ap.add_argument("--jobs", type=int, default=2, help="threads of each bot process")
    ap.add_argument("--no-stars", action="store_true", help="leave the star scores as they are")
    ap.add_argument("--only", default="", help="replay these levels (comma-separated) and keep the others' "
                    "results from the last run (build/playtest-results.json)")
    args = ap.parse_args()

    ids = sorted(pt.KIND)
    def play(which):
        found = pt.run_bot_each(args.exe, which, args.plays, args.seed, workers=args.workers, jobs=args.jobs,
                                timeout=1800)
        return {n: e for n, e in found.items() if e is not None}

    cache = os.path.join(pt.ROOT, "build", "playtest-results.json")
    only = sorted(int(v) for v in args.only.split(",") if v)
    if only:
        with open(cache) as f:
            entries = {int(k): v for k, v in json.load(f).items()}
        entries.update(play(only))
    else:
        entries = play(ids)
    replayed = only or ids
    if not args.no_stars:
        changed = []
        for n in replayed:
            level = pt.read_level(n)
            stars = star_scores(level, entries.get(n, {}))
            if stars and stars != (level["score1"], level["score2"], level["score3"]):
                pt.set_numbers(n, score1=stars[0], score2=stars[1], score3=stars[2])
                changed.append(n)
        if changed:  # the same games again, for the star spread the new thresholds give
            entries.update(play(changed))

    os.makedirs(os.path.dirname(cache), exist_ok=True)
    with open(cache, "w") as f:
        json.dump({str(k): v for k, v in entries.items()}, f)

    rows, misses, faults = [], [], []
    rates = {n: pt.win_rate(entries.get(n, {})) for n in ids}
    for n in ids:
        level = pt.read_level(n)
        e = entries.get(n, {})
        lo, hi = pt.band(n)
        rate = rates[n]
        kind = pt.KIND[n]
        notes = []
        ok = lo <= rate <= hi
        if kind == "b":
            neighbours = [rates[m] for m in (n - 1, n + 1) if m in rates]
            # Strictly above; a breather every game wins ties only with neighbours that lose some.
            above = all(rate > r or (rate == 100.0 and r < 100.0) for r in neighbours)
            notes.append("above both neighbours" if above else "NOT above its neighbours")
            ok = ok and above
        if not e:
            notes.append("NOT PLAYED")
            faults.append("level %d: the bot did not finish it in time" % n)
        if e.get("wins", 0) == 0:
            notes.append("NO WIN")
            faults.append("level %d: the bot never won" % n)
        if e.get("winMovesMin") == 0:
            notes.append("WON WITHOUT A MOVE")
            faults.append("level %d: won without a move" % n)
        unfinished = sum(u["games"] for u in e.get("unfinished", []))
        if unfinished:
            what = ", ".join("%d %s" % (u["games"], u["problem"]) for u in e["unfinished"])
            notes.append("unfinished: " + what)
            faults.append("level %d: %s" % (n, what))
        if not ok:
            misses.append(n)
        limit = "%d %s" % (level["limit"], "moves" if level["limitType"] == "Moves" else "s")
        st = e.get("stars") or [0, 0, 0, 0]
        rows.append("| %d | %s | %s | %s | %d-%d%% | **%.0f%%** | %s | %s | %s | %s | %d/%d/%d | %s | %d | %s |" % (
            n, pt.KIND_NAME[kind], short_goals(level), limit, lo, hi, rate, "yes" if ok else "**no**",
            "/".join(str(s) for s in st), spread(e.get("leftAtWin")), spread(e.get("winScore"), ("min", "p50", "p80")),
            level["score1"], level["score2"], level["score3"], spread(e.get("moves"), ("p50",)),
            e.get("reshuffles", 0), "; ".join(notes)))

    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    out = []
    out.append("# Playtest of the shipped levels\n")
    out.append("Written by `scripts/playtest_levels.py` (%s): `match3 playtest assets/Levels/N.json --strategy goals "
               "--plays %d --seed %d` for every level N (one bot process per level, the same games as one run "
               "over the folder), then the star scores set from the bot's wins and the same games played again "
               "for the star spread.\n" % (now, args.plays, args.seed))
    out.append("Band: the win rate each level is meant to have. Normal levels fall from about 95% on level 1 "
               "toward about 58% on level 100 (band -12/+10 around that line); the harder level closing each "
               "ten sits well below (76% on level 10 down to 40% on level 100, band +-10); a breather sits "
               "about 12 points above the line (band -10/+8) and must beat both its neighbours. Stars: one "
               "for any win (score1 below the bot's lowest winning score and never above a score goal), two "
               "from the median winning score, three from the 80th percentile.\n")
    out.append("**%d of %d levels in their band.**%s\n" % (len(ids) - len(misses), len(ids),
               (" Out of band: " + ", ".join(str(m) for m in misses) + ".") if misses else ""))
    if faults:
        out.append("Faults: " + "; ".join(faults) + ".\n")
    else:
        out.append("Every level was won by the bot, none without a move, and every game finished (no board "
                   "the reshuffle could not mend).\n")
    out.append("| Level | Kind | Goals | Limit | Band | Win | In band | Stars 0/1/2/3 | Left at win p10/50/90 | "
               "Winning score min/p50/p80 | score1/2/3 | Moves p50 | Reshuffles | Notes |")
    out.append("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    out.extend(rows)
    with open(os.path.join(pt.LEVELS, "PLAYTEST.md"), "w") as f:
        f.write("\n".join(out) + "\n")
    print("%d of %d levels in band; faults: %d" % (len(ids) - len(misses), len(ids), len(faults)))
    return 0 if not misses and not faults else 1


if __name__ == "__main__":
    sys.exit(main())
