#!/usr/bin/env python3
"""Writes assets/Levels/1.json .. 100.json from the design table in designs.py.

The level files are the product; this script is how they were drawn. Run it again after
changing a design. The numbers the playtest tunes (the limit, the star scores) are kept from
the files already there unless --fresh is given, so a redraw does not lose a tuning round.

    scripts/levels/make_levels.py [--fresh] [--only N,M,...]
"""
import argparse
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from designs import DESIGNS  # noqa: E402
from shapes import pattern_cells, playable, shape_holes  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS = os.path.join(ROOT, "assets", "Levels")
NS = "Tavrel.Game.Common."
COLOURS = ["Blue", "Green", "Orange", "Purple", "Red", "Yellow"]
CANDY_LETTER = {"b": "Blue", "g": "Green", "o": "Orange", "p": "Purple", "r": "Red", "y": "Yellow"}
BOOSTER_LETTER = {"L": "Lollipop", "B": "Bomb", "S": "Switch", "C": "ColorBomb"}


def colours_for(d):
    """The level's colours: the ones its goals and fixed candies name, then others."""
    want = []
    for g in d["goals"]:
        if g[0] == "candy" and g[1] not in want:
            want.append(g[1])
    for c in d.get("fixed_colours", []):
        if c not in want:
            want.append(c)
    rng = random.Random(1000 + d["id"])
    rest = [c for c in COLOURS if c not in want]
    rng.shuffle(rest)
    chosen = (want + rest)[: d["colours"]]
    return [c for c in COLOURS if c in chosen]


def build(d, keep):
    n = d["id"]
    w, h = d["size"]
    rng = random.Random(n)
    holes = shape_holes(d.get("shape", "rect"), w, h)
    for spec in d.get("holes", []):
        holes |= set(pattern_cells(spec, w, h, holes, rng))
    cells = set(playable(w, h, holes))
    piece = {c: ("candy", "RandomCandy") for c in cells}
    element = {c: "None" for c in cells}
    taken = set()  # cells given a piece other than a random candy

    colours = colours_for(d)

    def place(kind, value, spec):
        for c in pattern_cells(spec, w, h, holes, rng):
            if c in taken:
                continue
            piece[c] = (kind, value)
            taken.add(c)

    # Blocks, fruit, specials and fixed candies, in that order of precedence.
    for block, spec in d.get("blocks", []):
        place("block", block, spec)
    for fruit, spec in d.get("fruit", []):
        place("fruit", fruit, spec)
    for special, spec in d.get("specials", []):
        for c in pattern_cells(spec, w, h, holes, rng):
            if c in taken:
                continue
            if special == "ColorBomb":
                value = "ColorBomb"
            else:
                colour = rng.choice(colours)
                value = colour + "Candy" + {"H": "HorizontalStriped", "V": "VerticalStriped", "W": "Wrapped"}[special]
            piece[c] = ("special", value)
            taken.add(c)
    for letter, spec in d.get("fixed", []):
        place("candy", CANDY_LETTER[letter] + "Candy", spec)
    for spec in d.get("empty", []):
        place("empty", None, spec)
    for spec in d.get("null", []):
        place("null", None, spec)
    for el, spec in d.get("layers", []):
        for c in pattern_cells(spec, w, h, holes, rng):
            if piece[c][0] == "block":
                continue  # layers lie under candies, not under blocks
            if element[c] == "None":
                element[c] = el

    tiles = []
    counts = {"Honey": 0, "Ice": 0, "Syrup1": 0, "Syrup2": 0, "Marshmallow": 0, "Chocolate": 0, "Unbreakable": 0}
    for y in range(h):
        for x in range(w):
            c = (x, y)
            if c in holes:
                tiles.append({"$type": NS + "HoleTile", "elementType": "None"})
                continue
            kind, value = piece[c]
            el = element[c]
            if el != "None":
                counts[el] += 1
            if kind == "candy":
                tiles.append({"$type": NS + "CandyTile", "elementType": el, "type": value})
            elif kind == "special":
                tiles.append({"$type": NS + "SpecialCandyTile", "elementType": el, "type": value})
            elif kind == "block":
                counts[value] += 1
                tiles.append({"$type": NS + "SpecialBlockTile", "elementType": el, "type": value})
            elif kind == "fruit":
                tiles.append({"$type": NS + "CollectableTile", "elementType": el, "type": value})
            elif kind == "empty":
                tiles.append({"elementType": el})  # a plain cell: no piece until the first fall
            elif kind == "null":
                tiles.append(None)
    counts["Syrup1"] += counts["Syrup2"]  # a double layer is a single one once hit

    goals = []
    for g in d["goals"]:
        if g[0] == "score":
            goals.append({"$type": NS + "ReachScoreGoal", "score": g[1]})
        elif g[0] == "candy":
            goals.append({"$type": NS + "CollectCandyGoal", "candyType": g[1], "amount": g[2]})
        elif g[0] == "elem":
            amount = counts[g[1]] if g[2] == "all" else g[2]
            goals.append({"$type": NS + "CollectElementGoal", "elementType": g[1], "amount": amount})
        elif g[0] == "block":
            amount = counts[g[1]] if g[2] == "all" else g[2]
            goals.append({"$type": NS + "CollectSpecialBlockGoal", "specialBlockType": g[1], "amount": amount})
        elif g[0] == "fruit":
            goals.append({"$type": NS + "CollectCollectableGoal", "collectableType": g[1], "amount": g[2]})
        elif g[0] == "choc":
            goals.append({"$type": NS + "DestroyAllChocolateGoal", "completed": False})
        else:
            raise ValueError("level %d: unknown goal %r" % (n, g))

    limit_type, limit = d["limit"]
    stars = d.get("stars") or default_stars(d, goals)
    award_type = d.get("award", "Striped")
    level = {
        "id": n,
        "width": w,
        "height": h,
        "tiles": tiles,
        "limitType": limit_type,
        "limit": limit,
        "goals": goals,
        "availableColors": colours,
        "score1": stars[0],
        "score2": stars[1],
        "score3": stars[2],
        "awardSpecialCandies": award_type is not None,
        "awardedSpecialCandyType": award_type or "Striped",
        "collectableChance": d.get("chance", 0),
        "availableBoosters": {name: (letter in d.get("boosters", "")) for letter, name in
                              (("B", "Bomb"), ("L", "Lollipop"), ("S", "Switch"), ("C", "ColorBomb"))},
    }
    if keep and keep.get("limitType") == limit_type:
        for key in ("limit", "score1", "score2", "score3"):
            if key in keep:
                level[key] = keep[key]
    return level


def default_stars(d, goals):
    """Stand-in star scores until the playtest sets them from the bot's wins."""
    base = max([g["score"] for g in goals if "score" in g] + [0])
    limit = d["limit"][1]
    one = base or limit * 120
    return [one, one + limit * 60, one + limit * 130]


def tile_line(t):
    return "    " + json.dumps(t, separators=(", ", ": "))


def write(level, path):
    body = dict(level)
    tiles = body.pop("tiles")
    head = json.dumps({k: body[k] for k in ("id", "width", "height")}, indent=2)[:-2]
    out = [head + ",", '  "tiles": [']
    out.append(",\n".join(tile_line(t) for t in tiles))
    out.append("  ],")
    rest = {k: v for k, v in body.items() if k not in ("id", "width", "height")}
    lines = []
    for k, v in rest.items():
        if k == "goals":
            lines.append('  "goals": [\n' + ",\n".join("    " + json.dumps(g, separators=(", ", ": ")) for g in v) + "\n  ]")
        else:
            lines.append("  " + json.dumps(k) + ": " + json.dumps(v, separators=(", ", ": ")))
    out.append(",\n".join(lines))
    out.append("}")
    text = "\n".join(out) + "\n"
    json.loads(text)  # the file must stay valid JSON
    with open(path, "w") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--fresh", action="store_true", help="ignore the tuned limits and star scores in the files")
    ap.add_argument("--only", default="", help="comma-separated level numbers to write")
    args = ap.parse_args()
    only = {int(v) for v in args.only.split(",") if v}
    ids = [d["id"] for d in DESIGNS]
    assert ids == list(range(1, len(DESIGNS) + 1)), "designs must be numbered 1..N in order"
    for d in DESIGNS:
        if only and d["id"] not in only:
            continue
        path = os.path.join(LEVELS, "%d.json" % d["id"])
        keep = None
        if not args.fresh and os.path.exists(path):
            with open(path) as f:
                keep = json.load(f)
        write(build(d, keep), path)
    print("wrote %d levels to %s" % (len(only) or len(DESIGNS), LEVELS))


if __name__ == "__main__":
    main()
