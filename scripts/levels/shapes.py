"""Board shapes and cell patterns for the level designs.

A shape is a set of hole cells for a w x h board; a pattern picks cells of the playable part
(the board minus its holes). Cells are (x, y) with y = 0 at the top.
"""


def _all(w, h):
    return {(x, y) for y in range(h) for x in range(w)}


def shape_holes(name, w, h):
    """The hole cells of a named board shape."""
    holes = set()
    cx, cy = (w - 1) / 2.0, (h - 1) / 2.0
    if name == "rect":
        pass
    elif name == "corners":  # one cell off each corner
        holes = {(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)}
    elif name == "bevel":  # triangles of three cells off each corner
        for (x0, y0, dx, dy) in ((0, 0, 1, 1), (w - 1, 0, -1, 1), (0, h - 1, 1, -1), (w - 1, h - 1, -1, -1)):
            holes |= {(x0, y0), (x0 + dx, y0), (x0, y0 + dy)}
    elif name == "diamond":
        r = max(cx, cy) + 0.75
        holes = {(x, y) for (x, y) in _all(w, h) if abs(x - cx) / (cx + 0.75) + abs(y - cy) / (cy + 0.75) > 1.08}
        del r
    elif name == "plus":  # 2x2 blocks off each corner
        for x in (0, 1, w - 2, w - 1):
            for y in (0, 1, h - 2, h - 1):
                holes.add((x, y))
    elif name == "donut":  # a hole in the middle
        mx, my = int(cx), int(cy)
        holes = {(mx, my)} if w % 2 else {(mx, my), (mx + 1, my)}
        if h % 2 == 0:
            holes |= {(x, my + 1) for (x, _) in list(holes)}
    elif name == "ring":  # a bigger hole in the middle
        holes = {(x, y) for x in range(w) for y in range(h) if abs(x - cx) <= 1 and abs(y - cy) <= 1 and not (abs(x - cx) == 1 and abs(y - cy) == 1)}
    elif name == "hourglass":  # the sides pinch in at the middle rows
        for y in range(h):
            d = abs(y - cy)
            cut = 2 if d < 1 else (1 if d < 2 else 0)
            for k in range(cut):
                holes |= {(k, y), (w - 1 - k, y)}
    elif name == "split":  # a gap down the middle, joined at the top and bottom rows
        mx = w // 2
        holes = {(mx, y) for y in range(2, h - 2)}
    elif name == "arch":  # a notch cut from the bottom middle
        mx = w // 2
        holes = {(x, y) for x in range(mx - 1, mx + 2) for y in range(h - 2, h)}
    elif name == "cup":  # a notch cut from the top middle
        mx = w // 2
        holes = {(x, y) for x in range(mx - 1, mx + 2) for y in range(0, 2)}
    elif name == "heart":
        mx = w // 2
        holes = {(mx, 0), (0, 0), (w - 1, 0)}
        for y in range(h - 3, h):
            k = y - (h - 4)
            for i in range(k):
                holes |= {(i, y), (w - 1 - i, y)}
    elif name == "funnel":  # wide at the top, narrowing to the bottom
        for y in range(h):
            cut = max(0, y - (h - 4))
            for i in range(cut):
                holes |= {(i, y), (w - 1 - i, y)}
    elif name == "tower":  # tall and narrow: shoulders cut off the top corners
        holes = {(0, 0), (w - 1, 0), (0, 1), (w - 1, 1)}
    elif name == "comb":  # teeth at the bottom: every other column stops a row early
        holes = {(x, h - 1) for x in range(1, w, 2)}
    elif name == "stairs":
        for x in range(w):
            for y in range(max(0, 3 - x)):
                holes.add((x, y))
            for y in range(h - max(0, x - (w - 4)), h):
                holes.add((x, y))
    elif name == "xshape":  # notches in the middle of each side
        mx, my = w // 2, h // 2
        holes = {(mx, 0), (mx, h - 1), (0, my), (w - 1, my)}
        if w % 2 == 0:
            holes |= {(mx - 1, 0), (mx - 1, h - 1)}
        if h % 2 == 0:
            holes |= {(0, my - 1), (w - 1, my - 1)}
    elif name == "twin":  # two towers joined by a bridge in the middle rows
        mx = w // 2
        holes = {(mx, y) for y in range(h) if y < h // 2 - 1 or y > h // 2 + 1}
    elif name == "pillars":  # two short hole pillars stand in the board
        holes = {(2, y) for y in range(h // 2 - 1, h // 2 + 1)} | {(w - 3, y) for y in range(h // 2 - 1, h // 2 + 1)}
    elif name == "chalice":  # a cup on a stem: fruit slides down the middle columns
        mx = w // 2
        for y in range(h - 3, h):
            for x in range(w):
                if abs(x - mx) > 1:
                    holes.add((x, y))
    elif name == "chutes":  # bottom rows open only in three columns
        open_cols = {1, w // 2, w - 2}
        holes = {(x, y) for x in range(w) for y in range(h - 2, h) if x not in open_cols}
    elif name == "wave":  # top and bottom edges go up and down
        for x in range(w):
            if x % 4 == 1:
                holes.add((x, 0))
            if x % 4 == 3:
                holes.add((x, h - 1))
    else:
        raise ValueError("unknown shape " + name)
    return holes


def playable(w, h, holes):
    return sorted((c for c in _all(w, h) if c not in holes), key=lambda c: (c[1], c[0]))


def pattern_cells(spec, w, h, holes, rng):
    """The playable cells a pattern names, in row order."""
    cells = set(playable(w, h, holes))
    name, _, arg = spec.partition(":")
    cx, cy = (w - 1) / 2.0, (h - 1) / 2.0
    if name == "rows":
        a, _, b = arg.partition("-")
        a = int(a) % h
        b = int(b) % h if b else a
        pick = {(x, y) for (x, y) in cells if a <= y <= b}
    elif name == "cols":
        a, _, b = arg.partition("-")
        a = int(a) % w
        b = int(b) % w if b else a
        pick = {(x, y) for (x, y) in cells if a <= x <= b}
    elif name == "top":
        pick = {(x, y) for (x, y) in cells if y < int(arg)}
    elif name == "bottom":
        pick = {(x, y) for (x, y) in cells if y >= h - int(arg)}
    elif name == "border":
        pick = {(x, y) for (x, y) in cells if any((x + dx, y + dy) not in cells for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))}
    elif name == "inner":
        pick = {(x, y) for (x, y) in cells if all((x + dx, y + dy) in cells for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))}
    elif name == "center":
        k = int(arg)
        x0, y0 = (w - k) // 2, (h - k) // 2
        pick = {(x, y) for (x, y) in cells if x0 <= x < x0 + k and y0 <= y < y0 + k}
    elif name == "box":  # x0,y0,x1,y1 inclusive
        x0, y0, x1, y1 = (int(v) for v in arg.split(","))
        pick = {(x, y) for (x, y) in cells if x0 <= x <= x1 and y0 <= y <= y1}
    elif name == "checker":
        par = int(arg or 0)
        pick = {(x, y) for (x, y) in cells if (x + y) % 2 == par}
    elif name == "diag":
        pick = {(x, y) for (x, y) in cells if abs((x - cx) - (y - cy)) < 0.6 or abs((x - cx) + (y - cy)) < 0.6}
    elif name == "cross":
        pick = {(x, y) for (x, y) in cells if abs(x - cx) < 0.6 or abs(y - cy) < 0.6}
    elif name == "band":  # the middle rows, arg of them
        k = int(arg)
        y0 = (h - k) // 2
        pick = {(x, y) for (x, y) in cells if y0 <= y < y0 + k}
    elif name == "corners":
        k = int(arg)
        pick = {(x, y) for (x, y) in cells if (x < k or x >= w - k) and (y < k or y >= h - k)}
    elif name == "frame":  # a ring k cells in from the edge
        k = int(arg)
        pick = {(x, y) for (x, y) in cells if (min(x, w - 1 - x) == k and k <= y <= h - 1 - k) or (min(y, h - 1 - y) == k and k <= x <= w - 1 - k)}
    elif name == "stripes":  # every other column
        pick = {(x, y) for (x, y) in cells if x % 2 == int(arg or 0)}
    elif name == "hstripes":
        pick = {(x, y) for (x, y) in cells if y % 2 == int(arg or 0)}
    elif name == "random":
        n = int(arg)
        pick = set(rng.sample(sorted(cells), min(n, len(cells))))
    elif name == "floor":  # the lowest playable cell of each listed column (all when empty)
        cols = [int(v) % w for v in arg.split(",")] if arg else range(w)
        pick = set()
        for x in cols:
            ys = [y for (xx, y) in cells if xx == x]
            if ys:
                pick.add((x, max(ys)))
    elif name == "ceil":  # the highest playable cell of each listed column
        cols = [int(v) % w for v in arg.split(",")] if arg else range(w)
        pick = set()
        for x in cols:
            ys = [y for (xx, y) in cells if xx == x]
            if ys:
                pick.add((x, min(ys)))
    elif name == "at":  # x,y;x,y
        pick = set()
        for part in arg.split(";"):
            x, y = (int(v) for v in part.split(","))
            pick.add((x % w, y % h))
        pick &= cells
    else:
        raise ValueError("unknown pattern " + spec)
    return sorted(pick, key=lambda c: (c[1], c[0]))
