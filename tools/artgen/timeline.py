"""Builders for symbols in the asset format: layers of keyframes, text fields and labels."""


def r2(v):
    return round(float(v), 2) + 0.0


def key(frame, art=None, symbol=None, name=None, x=0, y=0, sx=1, sy=1, rot=0, alpha=1, color=None,
        tween=False, text=None, first=None, loop=None):
    k = {"frame": frame}
    if art:
        k["art"] = art
    if symbol:
        k["symbol"] = symbol
    if text is not None:
        k["text"] = text
    if name:
        k["name"] = name
    if x:
        k["x"] = r2(x)
    if y:
        k["y"] = r2(y)
    if sx != 1:
        k["scaleX"] = r2(sx) if abs(sx) >= 0.01 else (0.01 if sx >= 0 else -0.01)
    if sy != 1:
        k["scaleY"] = r2(sy) if abs(sy) >= 0.01 else (0.01 if sy >= 0 else -0.01)
    if rot:
        k["rotation"] = r2(rot)
    if alpha != 1:
        k["alpha"] = max(0.0, min(1.0, r2(alpha)))
    if color:
        k["color"] = color
    if tween:
        k["tween"] = True
    if first is not None:
        k["firstFrame"] = first
    if loop:
        k["loop"] = loop
    return k


def blank(frame):
    return {"frame": frame}


def text(txt, size=18, color="#ffffff", align="center", box=(140, 26), bold=True, multiline=False):
    t = {"text": txt, "size": size, "color": color, "align": align, "box": [box[0], box[1]], "bold": bold}
    if multiline:
        t["multiline"] = True
    return t


def offset(r, g, b, a=0):
    return {"multiply": [1, 1, 1, 1], "offset": [int(r), int(g), int(b), int(a)]}


def tint(mr, mg, mb, r=0, g=0, b=0):
    return {"multiply": [r2(mr), r2(mg), r2(mb), 1], "offset": [int(r), int(g), int(b), 0]}


NO_COLOR = {"multiply": [1, 1, 1, 1], "offset": [0, 0, 0, 0]}


def layer(name, keys):
    return {"name": name, "keys": keys}


def symbol(name, frames, layers, labels=None, kind=None):
    s = {"name": name}
    if kind:
        s["kind"] = kind
    s["frames"] = frames
    if labels:
        s["labels"] = [[n, f] for n, f in labels]
    s["layers"] = layers
    return s


def tweened(frames_and_props, art=None, symbol_=None, name=None, end_blank=None):
    """A run of keyframes of one thing: [(frame, {x, y, sx, sy, rot, alpha, color}), ...]; every
    key but the last tweens to the next. end_blank adds a blank key after the run."""
    keys = []
    n = len(frames_and_props)
    for i, (f, p) in enumerate(frames_and_props):
        keys.append(key(f, art=art, symbol=symbol_, name=name, tween=(i < n - 1), **p))
    if end_blank:
        keys.append(blank(end_blank))
    return keys
