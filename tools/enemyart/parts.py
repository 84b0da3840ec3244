"""The drawn parts of an enemy: body (origin at the feet), head (origin at the neck) and
the front arm with what it holds (origin at the shoulder). Every unit faces right (+x).

Each body returns its anchors: where the head and the arm are fixed, where a shot or a
swing leaves it ("tip") and how tall it stands ("top", a negative y).
"""
import math

from svg import dark, light, mix

WHITE = "#fbf8f0"
INK = "#1a1420"


class Look:
    """The colours and options of one enemy, with a few derived tones."""

    def __init__(self, main, accent, opts):
        self.main = main
        self.accent = accent
        self.shade = dark(main, 0.28)
        self.hi = light(main, 0.35)
        self.acc_shade = dark(accent, 0.3)
        self.opts = opts

    def has(self, flag):
        return flag in self.opts


# ---- small features ---------------------------------------------------------------------

def eyes(a, cx, cy, r, look, angry=True, glow=None, one=False):
    """A pair of eyes looking right, centred at (cx, cy); r is the eye size."""
    spots = [(cx, cy)] if one else [(cx - r * 1.05, cy), (cx + r * 1.05, cy)]
    for i, (x, y) in enumerate(spots):
        if glow:
            a.ellipse(x, y, r * 0.85, r * 0.7, glow, stroke=INK, sw=2)
            continue
        a.ellipse(x, y, r, r * 1.1, WHITE, stroke=INK, sw=2)
        a.circle(x + r * 0.35, y + r * 0.1, r * 0.5, INK, stroke="none")
        a.circle(x + r * 0.5, y - r * 0.2, r * 0.15, WHITE, stroke="none")
        if angry:
            side = -1 if (i == 0 and not one) else 1
            if one:
                a.line([(x - r * 1.1, y - r * 1.5), (x + r * 1.1, y - r * 1.0)], INK, 3)
            elif side < 0:
                a.line([(x - r * 0.9, y - r * 1.6), (x + r * 0.8, y - r * 1.05)], INK, 3)
            else:
                a.line([(x - r * 0.8, y - r * 1.05), (x + r * 0.9, y - r * 1.6)], INK, 3)


def mouth(a, cx, cy, w, fangs=False):
    a.path("M %s %s Q %s %s %s %s" % (cx - w, cy, cx, cy + w * 0.5, cx + w, cy - w * 0.15), "none", INK, 2.5)
    if fangs:
        a.poly([(cx - w * 0.5, cy + w * 0.1), (cx - w * 0.3, cy + w * 0.55), (cx - w * 0.1, cy + w * 0.2)], WHITE, INK, 1.5)
        a.poly([(cx + w * 0.3, cy + w * 0.1), (cx + w * 0.5, cy + w * 0.5), (cx + w * 0.7, cy)], WHITE, INK, 1.5)


def spikes(a, cx, cy, r, n, length, color, start=0.0, span=360.0):
    for i in range(n):
        ang = math.radians(start + span * (i + 0.5) / n)
        bx, by = cx + math.sin(ang) * r, cy - math.cos(ang) * r
        tx, ty = cx + math.sin(ang) * (r + length), cy - math.cos(ang) * (r + length)
        w = math.radians(span / n * 0.32)
        l1 = (cx + math.sin(ang - w) * r, cy - math.cos(ang - w) * r)
        l2 = (cx + math.sin(ang + w) * r, cy - math.cos(ang + w) * r)
        a.poly([l1, (tx, ty), l2], color)
        del bx, by


def star_points(cx, cy, r1, r2, n=5, rot=0.0):
    out = []
    for i in range(n * 2):
        ang = math.radians(rot + 180.0 * i / n)
        r = r1 if i % 2 == 0 else r2
        out.append((cx + math.sin(ang) * r, cy - math.cos(ang) * r))
    return out


# ---- bodies (origin at the feet) ----------------------------------------------------------

def body_biped(a, L):
    fat = L.has("fat")
    thin = L.has("bones")
    tw = 30 if fat else (17 if thin else 22)  # half width of the torso at the belly
    top = -88
    if L.has("cape"):
        a.path("M -14 %d Q -40 -40 -34 -4 L 10 -4 Q -2 -50 10 %d Z" % (top + 2, top + 2), dark(L.accent, 0.35))
    if L.has("wings"):
        wing(a, -14, -70, 46, dark(L.main, 0.45))
    if L.has("shell"):
        a.ellipse(-24, -60, 20, 30, L.accent)
        a.path("M -36 -70 L -14 -70 M -38 -54 L -12 -54", "none", L.acc_shade, 2.5)
    if L.has("spikes"):
        spikes(a, -4, -58, 26, 6, 16, L.acc_shade, start=200, span=150)
    if L.has("tail"):
        a.path("M -18 -34 Q -50 -30 -46 -62", "none", a.outline, 9)
        a.path("M -18 -34 Q -50 -30 -46 -62", "none", L.shade, 5)
    # back arm, then legs or robe
    a.ellipse(-tw + 4, -58, 8, 18, L.shade, rot=12)
    if L.has("robe"):
        a.path("M %d %d L %d -4 Q 0 4 %d -4 L %d %d Z" % (-tw + 2, top + 20, -tw - 12, tw + 12, tw - 2, top + 20),
               L.main)
        a.path("M %d -12 Q 0 -4 %d -12" % (-tw - 8, tw + 8), "none", L.accent, 4)
        a.ellipse(-6, -2, 9, 5, L.acc_shade)
        a.ellipse(14, -2, 9, 5, L.acc_shade)
    elif L.has("tailfin"):
        a.path("M %d -48 Q %d -10 -4 -12 Q 16 -14 30 -2 L 34 -18 Q 22 -26 14 -20 Q %d -24 %d -48 Z"
               % (-tw + 2, -tw - 4, tw + 2, tw - 2), L.accent)
    elif thin:
        for x, c in ((-8, L.shade), (8, L.main)):
            a.line([(x, -44), (x + 2, -22), (x, -6)], c, 6)
            a.ellipse(x + 4, -3, 8, 4, c)
    else:
        leg = 9 if fat else 8
        for x, c in ((-tw * 0.45, L.shade), (tw * 0.45, L.main)):
            a.rect(x - leg / 2 - 1, -44, leg + 2, 40, c, r=4)
            a.ellipse(x + 4, -4, leg + 1, 5, dark(L.accent, 0.5) if not L.has("barefoot") else c)
    # torso
    if fat:
        a.ellipse(0, -58, tw + 4, 34, L.main)
        a.ellipse(6, -52, tw - 10, 22, L.hi, stroke="none")
    else:
        a.path("M %d %d Q %d %d %d -40 L %d -40 Q %d %d %d %d Z"
               % (-tw + 6, top, -tw - 2, top + 20, -tw, tw, tw + 2, top + 20, tw - 6, top), L.main)
        if thin:
            for y in (-76, -66, -56):
                a.line([(-tw + 6, y), (tw - 6, y)], INK, 2.5)
        else:
            a.rect(-tw + 1, -48, tw * 2 - 2, 8, L.accent, r=2)
    anchors = {"neck": (2, top + 4), "shoulder": (tw * 0.35, top + 14), "tip": (40, top + 10), "top": top - 50}
    return anchors


def wing(a, x, y, size, color):
    a.path("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z"
           % (x, y, x - size * 0.6, y - size * 1.0, x - size * 1.2, y - size * 0.7,
              x - size * 0.9, y - size * 0.3, x - size * 1.0, y + size * 0.1,
              x - size * 0.5, y + size * 0.2, x, y + size * 0.3), color)


def body_blob(a, L):
    a.path("M -42 -2 Q -46 -46 -6 -56 Q 36 -60 42 -16 Q 46 -2 30 -2 Z", L.main)
    a.path("M -30 -30 Q -26 -46 -10 -48", "none", L.hi, 5)
    a.ellipse(20, -12, 14, 5, L.shade, stroke="none")
    return {"neck": (4, -30), "shoulder": None, "tip": (44, -26), "top": -58, "face": True}


def body_ball(a, L):
    hover = 24 if L.has("float") else 0
    cy = -36 - hover
    r = 34
    if L.has("spikes"):
        spikes(a, 0, cy, r - 2, 14, 16, L.acc_shade)
    if L.has("wings"):
        wing(a, -16, cy - 10, 34, light(L.accent, 0.3))
    a.circle(0, cy, r, L.main)
    if L.has("bun"):
        a.path("M -20 %s Q 0 %s 20 %s" % (cy - 22, cy - 44, cy - 22), L.hi)
        a.line([(-8, cy - 30), (0, cy - 38), (8, cy - 30)], L.shade, 2.5)
    a.path("M -22 %s Q -20 %s -6 %s" % (cy - 4, cy - 24, cy - 28), "none", L.hi, 5)
    if L.has("manyeyes"):
        for (ex, ey, er) in ((-16, cy - 14, 6), (14, cy - 20, 5), (-4, cy + 12, 5), (22, cy + 6, 4)):
            a.circle(ex, ey, er, WHITE, stroke=INK, sw=2)
            a.circle(ex + er * 0.3, ey, er * 0.5, "#c02a2a", stroke="none")
    return {"neck": (6, cy + 8), "shoulder": None, "tip": (r + 6, cy), "top": cy - r - 16, "face": True}


def body_ghost(a, L):
    a.path("M -30 -50 Q -30 -100 4 -100 Q 38 -100 36 -50 L 34 -26 Q 24 -34 18 -20 Q 10 -32 2 -14 Q -6 -30 -14 -18 "
           "Q -22 -34 -34 -24 Z", L.main)
    if L.has("patches"):
        a.rect(-20, -70, 14, 12, L.accent, r=2)
        a.line([(-18, -68), (-8, -60)], INK, 2)
        a.rect(10, -46, 12, 10, dark(L.accent, 0.2), r=2)
    a.path("M -20 -78 Q -18 -92 -4 -94", "none", L.hi, 5)
    return {"neck": (6, -66), "shoulder": (22, -56) if L.has("arms") else None, "tip": (44, -70), "top": -104, "face": True}


def body_plant(a, L):
    kind = L.opts.get("plant", "stalk")
    if kind == "carrot":
        a.path("M -24 -80 Q 0 -92 24 -80 Q 18 -30 2 -6 Q -14 -30 -24 -80 Z", L.main)
        for y in (-62, -44, -28):
            a.line([(-14 + (y + 80) * 0.2, y), (-4 + (y + 80) * 0.15, y + 2)], L.shade, 2.5)
        a.line([(-8, -8), (-14, 0)], INK, 3)
        a.line([(10, -8), (16, 0)], INK, 3)
        return {"neck": (0, -56), "shoulder": (14, -56), "tip": (30, -60), "top": -110, "face": True}
    if kind == "cactus":
        a.rect(-20, -100, 40, 98, L.main, r=18)
        a.path("M -20 -50 L -34 -50 Q -40 -50 -40 -60 L -40 -74", "none", a.outline, 14)
        a.path("M -20 -50 L -34 -50 Q -40 -50 -40 -60 L -40 -74", "none", L.main, 8)
        for x in (-8, 8):
            a.line([(x, -92), (x, -8)], L.shade, 2.5)
        for (x, y) in ((-20, -80), (20, -70), (-20, -30), (20, -40), (0, -96)):
            a.line([(x, y), (x + (6 if x >= 0 else -6), y - 4)], INK, 2)
        return {"neck": (2, -60), "shoulder": None, "tip": (30, -70), "top": -120, "face": True}
    if kind == "tree":
        a.path("M -26 -2 L -16 -60 L 16 -60 L 26 -2 Q 10 -10 0 -2 Q -10 -10 -26 -2 Z", L.main)
        for x in (-8, 6):
            a.line([(x, -56), (x - 2, -10)], L.shade, 2.5)
        crown = L.accent
        for (cx, cy, r) in ((-30, -90, 26), (28, -92, 26), (0, -116, 30), (-4, -78, 26)):
            a.circle(cx, cy, r, crown)
        a.circle(-12, -104, 12, light(crown, 0.25), stroke="none")
        a.path("M -16 -60 Q -40 -50 -46 -30", "none", a.outline, 9)
        a.path("M -16 -60 Q -40 -50 -46 -30", "none", L.main, 5)
        return {"neck": (2, -30), "shoulder": (16, -54), "tip": (40, -50), "top": -150, "face": True}
    # a stalk in a root clump, with a bulb head
    a.path("M -26 -2 Q -20 -14 -4 -14 Q 14 -14 26 -2 Z", L.shade)
    a.path("M -4 -14 Q -14 -40 0 -62 Q 10 -40 6 -14 Z", L.main)
    a.path("M 0 -34 Q -26 -44 -34 -30 Q -20 -22 0 -30", L.accent)
    a.path("M 2 -44 Q 26 -56 34 -42 Q 20 -34 2 -40", L.accent)
    return {"neck": (2, -58), "shoulder": None, "tip": (50, -80), "top": -120}


def body_worm(a, L):
    segs = [(-34, -14, 14), (-14, -20, 16), (8, -28, 17)]
    glow = L.accent
    a.circle(-50, -14, 14, glow)
    a.circle(-50, -14, 7, light(glow, 0.5), stroke="none")
    for (x, y, r) in segs:
        a.circle(x, y, r, L.main)
        a.path("M %s %s q 4 -6 10 -6" % (x - 8, y - 2), "none", L.hi, 3)
        a.line([(x - 4, y + r - 2), (x - 6, y + r + 6)], INK, 3)
    return {"neck": (22, -36), "shoulder": None, "tip": (44, -50), "top": -86}


def body_crab(a, L):
    for i, x in enumerate((-34, -22, 22, 34)):
        d = -1 if x < 0 else 1
        a.line([(x * 0.7, -22), (x + d * 6, -14), (x + d * 8, 0)], L.shade, 5)
    a.ellipse(0, -30, 40, 20, L.main)
    a.path("M -28 -36 Q 0 -50 28 -36", "none", L.hi, 4)
    # big claws, the front one held high
    a.ellipse(-42, -46, 12, 16, L.shade, rot=-20)
    a.path("M 28 -36 L 40 -56", "none", a.outline, 8)
    a.path("M 28 -36 L 40 -56", "none", L.main, 4)
    a.path("M 36 -58 Q 44 -84 62 -70 L 48 -64 L 62 -58 Q 48 -44 36 -58 Z", L.main)
    for x in (-8, 8):
        a.line([(x, -46), (x, -58)], INK, 3)
    return {"neck": (0, -52), "shoulder": None, "tip": (62, -64), "top": -80, "eyes_on_stalks": True}


def body_star(a, L):
    a.poly(star_points(0, -46, 44, 18, 5, rot=8), L.main)
    a.poly(star_points(0, -46, 24, 10, 5, rot=8), L.hi, stroke="none")
    for ang in (8 + 36 * k for k in range(0, 10, 2)):
        r = math.radians(ang)
        a.circle(math.sin(r) * 30, -46 - math.cos(r) * 30, 2.5, L.accent, stroke="none")
    return {"neck": (2, -36), "shoulder": (20, -44), "tip": (44, -60), "top": -96, "face": True}


def body_octopus(a, L):
    for i in range(5):
        x = -28 + i * 14
        a.path("M %d -30 Q %d -10 %d -2 Q %d 2 %d -6" % (x, x - 8, x + 2, x + 8, x + 10), "none", a.outline, 9)
        a.path("M %d -30 Q %d -10 %d -2 Q %d 2 %d -6" % (x, x - 8, x + 2, x + 8, x + 10), "none", L.shade, 5)
    a.path("M -32 -26 Q -40 -96 2 -98 Q 42 -96 34 -26 Q 0 -18 -32 -26 Z", L.main)
    for (x, y) in ((-18, -80), (-24, -56), (20, -84)):
        a.circle(x, y, 4, L.accent, stroke="none")
    return {"neck": (4, -44), "shoulder": (24, -36), "tip": (44, -50), "top": -100, "face": True}


def body_spirit(a, L):
    # a haunted umbrella on one leg
    a.rect(-3, -40, 6, 40, L.acc_shade, r=2)
    a.ellipse(4, -2, 10, 5, L.acc_shade)
    a.path("M -46 -44 Q -40 -112 0 -116 Q 40 -112 46 -44 Q 34 -52 23 -44 Q 12 -52 0 -44 Q -12 -52 -23 -44 "
           "Q -34 -52 -46 -44 Z", L.main)
    for x in (-22, 0, 22):
        a.line([(x * 0.2, -114), (x, -46)], L.shade, 2.5)
    a.path("M -30 -70 Q -26 -98 -6 -106", "none", L.hi, 5)
    a.path("M 10 -54 q 4 18 14 8", L.accent, INK, 2)
    return {"neck": (-4, -66), "shoulder": None, "tip": (50, -70), "top": -124, "face": True}


def body_shell(a, L):
    a.ellipse(-36, -10, 10, 8, L.shade)
    a.ellipse(28, -10, 10, 8, L.shade)
    a.path("M -48 -16 Q -44 -80 0 -82 Q 44 -80 48 -16 Z", L.accent)
    for (cx, cy) in ((-20, -40), (12, -42), (-4, -64), (28, -30), (-34, -28)):
        a.poly([(cx + 10 * math.cos(math.radians(k * 60)), cy + 10 * math.sin(math.radians(k * 60))) for k in range(6)],
               L.acc_shade, INK, 2)
    a.path("M -52 -16 L 52 -16 Q 48 -6 0 -6 Q -48 -6 -52 -16 Z", L.main)
    return {"neck": (44, -24), "shoulder": None, "tip": (66, -40), "top": -90, "turtle": True}


def body_slab(a, L):
    a.path("M -36 -110 L 36 -110 L 36 -40 Q 36 -8 0 2 Q -36 -8 -36 -40 Z", L.main)
    a.path("M -26 -100 L 26 -100 L 26 -44 Q 26 -18 0 -10 Q -26 -18 -26 -44 Z", L.hi, stroke=L.shade, sw=2.5)
    a.line([(-16, -92), (-4, -98)], WHITE, 4)
    a.poly([(0, -36), (8, -24), (0, -14), (-8, -24)], L.accent, INK, 2)
    return {"neck": (0, -50), "shoulder": None, "tip": (44, -70), "top": -116, "face": True}


def body_mound(a, L):
    a.path("M -56 -2 Q -50 -50 -10 -60 Q 40 -64 56 -2 Z", L.main)
    a.path("M -40 -22 Q -36 -44 -12 -50", "none", L.hi, 5)
    a.ellipse(4, -24, 22, 14, L.accent)
    a.ellipse(6, -22, 16, 9, INK, stroke="none")
    return {"neck": (6, -20), "shoulder": None, "tip": (30, -40), "top": -70, "hole": True}


def body_quad(a, L):
    kind = L.opts.get("quad", "wolf")
    hump = kind == "camel"
    big = kind == "elephant"
    h = 40 if big else 34
    for x, c in ((-30, L.shade), (-18, L.main), (20, L.shade), (30, L.main)):
        a.rect(x - 6, -h, 12 if not big else 16, h - 2, c, r=4)
    if kind == "wolf":
        a.path("M -40 -44 Q -62 -56 -70 -40 Q -56 -48 -42 -36 Z", L.hi)
    if kind == "bug":
        a.path("M -36 -40 Q -70 -60 -58 -96 Q -50 -104 -44 -92", "none", a.outline, 10)
        a.path("M -36 -40 Q -70 -60 -58 -96 Q -50 -104 -44 -92", "none", L.main, 6)
        a.poly([(-48, -96), (-36, -104), (-40, -88)], L.accent)
    rx = 52 if big else 42
    a.ellipse(-2, -h - 14, rx, 24 if not big else 32, L.main)
    if hump:
        a.ellipse(-8, -h - 34, 20, 16, L.main)
    if kind == "bug":
        for x in (-20, 0, 20):
            a.line([(x, -h - 34), (x + 4, -h + 6)], L.shade, 2.5)
    a.path("M -30 %d Q -4 %d 24 %d" % (-h - 24, -h - 36, -h - 24), "none", L.hi, 4)
    if L.has("saddle"):
        a.rect(-20, -h - 40, 26, 12, L.accent, r=4)
    return {"neck": (rx - 8, -h - 20), "shoulder": None, "tip": (rx + 34, -h - 30), "top": -h - 70}


def body_golem(a, L):
    a.rect(-30, -40, 22, 38, L.shade, r=6)
    a.rect(6, -40, 22, 38, L.main, r=6)
    a.ellipse(-38, -86, 16, 22, L.shade)
    a.path("M -40 -118 L 38 -122 L 46 -60 L 30 -36 L -34 -36 L -46 -64 Z", L.main)
    a.path("M -28 -106 L 4 -110 L -2 -92 Z", L.hi, stroke="none")
    for (x1, y1, x2, y2) in ((-20, -60, 0, -76), (10, -52, 24, -70), (-10, -96, 12, -88)):
        a.line([(x1, y1), (x2, y2)], L.accent, 3.5)
    return {"neck": (2, -116), "shoulder": (30, -100), "tip": (60, -100), "top": -170}


def body_spider(a, L):
    for i in range(4):
        for d in (-1, 1):
            x0 = d * (6 + i * 4)
            a.line([(x0, -34), (d * (26 + i * 10), -52 + i * 4), (d * (34 + i * 12), 0)], L.shade if d < 0 else L.main, 5)
    a.ellipse(-18, -46, 26, 22, L.main)
    a.path("M -30 -54 L -18 -44 L -6 -54 L -18 -62 Z", L.accent)
    a.ellipse(14, -40, 16, 14, L.shade)
    return {"neck": (20, -34), "shoulder": None, "tip": (44, -40), "top": -90, "face": True}


def body_tentacle(a, L):
    for (x, h, c) in ((-30, 70, L.shade), (26, 80, L.shade), (-4, 120, L.main)):
        d = "M %d 0 Q %d %d %d %d Q %d %d %d %d" % (x - 12, x - 20, -h * 0.5, x + 2, -h, x + 18, -h * 0.6, x + 12, 0)
        a.path(d + " Z", c)
        for k in range(3):
            a.circle(x + 4, -h * (0.25 + 0.22 * k), 3.5, L.accent, stroke="none")
    a.path("M -44 -2 Q 0 -16 44 -2 Z", dark(L.main, 0.5))
    return {"neck": (0, -96), "shoulder": None, "tip": (30, -110), "top": -130, "face": True}


BODIES = {
    "biped": body_biped, "blob": body_blob, "ball": body_ball, "ghost": body_ghost, "plant": body_plant,
    "worm": body_worm, "crab": body_crab, "star": body_star, "octopus": body_octopus, "spirit": body_spirit,
    "shell": body_shell, "slab": body_slab, "mound": body_mound, "quad": body_quad, "golem": body_golem,
    "spider": body_spider, "tentacle": body_tentacle,
}


# ---- heads (origin at the neck; the head stands above it) --------------------------------

def head(a, kind, L, r):
    """Draws the head and its hat; returns the y of the top of the head."""
    cy = -r
    if kind == "face":
        # features only: the body itself is the face
        if L.has("cyclops"):
            eyes(a, 6, -6, r * 0.45, L, one=True)
        else:
            eyes(a, 4, -8, r * 0.3, L)
        mouth(a, 8, 6, r * 0.35, fangs=L.has("fangs"))
        return -r
    if kind == "stalks":
        for x in (-8, 10):
            a.line([(x, 0), (x + 2, -r)], L.shade, 4)
            a.circle(x + 2, -r - 5, 6, WHITE, stroke=INK, sw=2)
            a.circle(x + 4, -r - 5, 3, INK, stroke="none")
        return -r - 10
    if kind == "hole":
        a.ellipse(-2, -4, 4, 3, L.accent, stroke="none")
        a.ellipse(10, -4, 4, 3, L.accent, stroke="none")
        return -10
    if kind == "turtle":
        a.ellipse(10, -8, r * 1.1, r * 0.8, L.main)
        a.circle(14, -12, 3.5, INK, stroke="none")
        a.line([(10, -2), (22, -4)], INK, 2)
        return -r
    if kind == "eye":
        a.circle(0, -r, r, WHITE)
        a.circle(r * 0.35, -r, r * 0.55, L.accent, stroke=INK, sw=2)
        a.circle(r * 0.45, -r, r * 0.25, INK, stroke="none")
        for ang in (-40, 0, 40):
            rad = math.radians(ang)
            a.line([(math.sin(rad) * r * -0.9 - r * 0.2, -r - math.cos(rad) * r * 0.9),
                    (math.sin(rad) * r * -0.6 - r * 0.1, -r - math.cos(rad) * r * 0.6)], "#c03030", 2)
        return -2 * r
    skin = L.opts.get("skin", L.hi if kind not in ("skull", "halfface") else "#ece6d4")
    if kind == "skull":
        a.path("M %s %s Q %s %s %s %s Q %s %s %s %s L %s %s L %s %s Z"
               % (-r, cy, -r, cy - r * 1.1, r * 0.2, cy - r, r * 1.2, cy - r * 0.9, r * 1.05, cy + r * 0.2,
                  r * 0.7, cy + r * 0.9, -r * 0.4, cy + r * 0.8), skin)
        glow = L.opts.get("glow", "#ff5a3a")
        a.ellipse(r * 0.05, cy - r * 0.05, r * 0.3, r * 0.34, INK, stroke="none")
        a.ellipse(r * 0.65, cy - r * 0.05, r * 0.26, r * 0.32, INK, stroke="none")
        a.circle(r * 0.1, cy, r * 0.12, glow, stroke="none")
        a.circle(r * 0.68, cy, r * 0.1, glow, stroke="none")
        for k in range(3):
            a.line([(r * (0.15 + 0.22 * k), cy + r * 0.55), (r * (0.15 + 0.22 * k), cy + r * 0.8)], INK, 2)
    elif kind == "pumpkin":
        for dx in (-r * 0.55, r * 0.55, 0):
            a.ellipse(dx, cy, r * 0.7, r * 0.9, L.main if dx else L.hi)
        a.rect(-3, cy - r * 1.15, 6, r * 0.4, "#4e7d2b", r=2)
        a.poly([(-r * 0.3, cy - r * 0.25), (-r * 0.05, cy - r * 0.05), (-r * 0.4, cy + r * 0.05)], INK)
        a.poly([(r * 0.35, cy - r * 0.25), (r * 0.6, cy - r * 0.05), (r * 0.25, cy + r * 0.05)], INK)
        a.path("M %s %s L %s %s L %s %s L %s %s L %s %s Z"
               % (-r * 0.4, cy + r * 0.3, -r * 0.1, cy + r * 0.45, 0.1 * r, cy + r * 0.3, r * 0.35, cy + r * 0.45,
                  r * 0.6, cy + r * 0.25), "#ffd24a", INK, 2)
        return cy - r * 1.1
    elif kind == "flame":
        a.path("M %s 0 Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s 0 Z"
               % (-r, -r * 1.3, -r, -r * 0.5, -r * 2.4, -r * 0.1, -r * 1.6, r * 0.3, -r * 2.8, r * 0.8, -r * 1.7,
                  r * 1.4, -r * 0.8, r * 1.3, -r * 0.2, r), L.accent)
        a.path("M %s 0 Q %s %s %s %s Q %s %s %s 0 Z" % (-r * 0.5, -r * 0.6, -r, r * 0.3, -r * 1.8, r, -r, r * 0.5),
               "#ffe27a", stroke="none")
        eyes(a, r * 0.2, cy, r * 0.2, L, glow=INK)
        return -r * 2.6
    elif kind == "trunk":
        a.ellipse(-r * 0.5, cy, r * 0.8, r * 0.95, L.shade)
        a.circle(0, cy, r, L.main)
        a.path("M %s %s Q %s %s %s %s" % (r * 0.7, cy + r * 0.1, r * 1.6, cy + r * 0.6, r * 1.3, cy + r * 1.5),
               "none", a.outline, 11)
        a.path("M %s %s Q %s %s %s %s" % (r * 0.7, cy + r * 0.1, r * 1.6, cy + r * 0.6, r * 1.3, cy + r * 1.5),
               "none", L.main, 7)
        a.poly([(r * 0.5, cy + r * 0.5), (r * 0.9, cy + r * 0.9), (r * 0.6, cy + r * 0.8)], WHITE, INK, 1.5)
        a.circle(r * 0.35, cy - r * 0.25, r * 0.14, INK, stroke="none")
        return cy - r
    else:
        # round-based heads: round, beast, troll, toad, bug, beak, cyclops, hood, helmet, halfface
        if kind in ("toad",):
            a.ellipse(0, cy + r * 0.2, r * 1.25, r * 0.85, L.main)
            for x in (-r * 0.3, r * 0.6):
                a.circle(x, cy - r * 0.5, r * 0.38, L.main)
                a.circle(x + 2, cy - r * 0.5, r * 0.22, "#f3e08a", stroke=INK, sw=1.5)
                a.rect(x + 1, cy - r * 0.62, 3, r * 0.25, INK, stroke="none")
            a.path("M %s %s Q %s %s %s %s" % (-r * 0.6, cy + r * 0.3, r * 0.3, cy + r * 0.75, r * 1.2, cy + r * 0.1),
                   "none", INK, 3)
        else:
            if L.has("hair"):
                a.path("M %s %s Q %s %s %s %s L %s %s Z" % (r * 0.4, cy - r * 0.9, -r * 1.6, cy - r * 0.6, -r * 1.2,
                                                           cy + r * 1.6, -r * 0.2, cy + r * 0.4), L.opts.get("haircol", L.accent))
            if kind == "beast" or kind == "troll":
                pass
            face = L.opts.get("skin", skin if kind != "bug" else L.main)
            if kind == "halfface":
                a.circle(0, cy, r, "#ece6d4")
                a.path("M 0 %s A %s %s 0 0 1 0 %s Z" % (cy - r, r, r, cy + r), L.hi)
            elif kind == "bug":
                a.ellipse(0, cy, r * 1.05, r * 0.9, L.main)
            else:
                a.circle(0, cy, r, face)
            if kind in ("round", "beast", "troll", "beak", "halfface") and not L.has("mask"):
                eyes(a, r * 0.35, cy - r * 0.15, r * 0.22, L, angry=not L.has("calm"))
            if kind == "cyclops":
                eyes(a, r * 0.3, cy - r * 0.15, r * 0.42, L, one=True)
                mouth(a, r * 0.35, cy + r * 0.5, r * 0.35, fangs=True)
            if kind == "bug":
                a.ellipse(r * 0.55, cy - r * 0.2, r * 0.35, r * 0.4, L.accent, stroke=INK, sw=2)
                a.circle(r * 0.65, cy - r * 0.3, r * 0.1, WHITE, stroke="none")
                a.path("M %s %s q %s %s %s %s" % (r * 0.8, cy + r * 0.5, r * 0.5, r * 0.1, r * 0.3, r * 0.6), "none", INK, 3)
            if kind == "beast":
                a.ellipse(r * 0.85, cy + r * 0.3, r * 0.5, r * 0.38, L.opts.get("snout", light(face, 0.3)))
                a.ellipse(r * 1.2, cy + r * 0.15, r * 0.14, r * 0.11, INK, stroke="none")
                mouth(a, r * 0.8, cy + r * 0.58, r * 0.28, fangs=L.has("fangs"))
            if kind == "troll":
                a.ellipse(r * 0.9, cy + r * 0.15, r * 0.35, r * 0.28, dark(face, 0.15))
                mouth(a, r * 0.45, cy + r * 0.6, r * 0.35)
                a.poly([(r * 0.2, cy + r * 0.62), (r * 0.3, cy + r * 0.2), (r * 0.42, cy + r * 0.62)], WHITE, INK, 1.5)
                a.poly([(r * 0.6, cy + r * 0.6), (r * 0.72, cy + r * 0.18), (r * 0.82, cy + r * 0.58)], WHITE, INK, 1.5)
            if kind == "beak":
                a.poly([(r * 0.8, cy + r * 0.05), (r * 1.5, cy + r * 0.3), (r * 0.8, cy + r * 0.55)], "#e8b040")
            if kind in ("round", "halfface") and not L.has("mask"):
                mouth(a, r * 0.4, cy + r * 0.5, r * 0.3, fangs=L.has("fangs"))
            if kind == "halfface":
                a.ellipse(-r * 0.3, cy - r * 0.1, r * 0.22, r * 0.26, INK, stroke="none")
                a.circle(-r * 0.28, cy - r * 0.08, r * 0.09, "#ff4a4a", stroke="none")
            if L.has("mask"):
                a.path("M %s %s Q %s %s %s %s L %s %s Q %s %s %s %s Z"
                       % (-r * 0.3, cy - r * 0.45, r * 0.5, cy - r * 0.7, r * 1.05, cy - r * 0.35, r * 1.0, cy + r * 0.1,
                          r * 0.4, cy + r * 0.25, -r * 0.3, cy + r * 0.05), L.opts.get("maskcol", WHITE))
                a.ellipse(r * 0.25, cy - r * 0.15, r * 0.16, r * 0.1, INK, stroke="none")
                a.ellipse(r * 0.75, cy - r * 0.15, r * 0.14, r * 0.1, INK, stroke="none")
                a.path("M %s %s Q %s %s %s %s" % (r * 0.15, cy + r * 0.55, r * 0.5, cy + r * 0.75, r * 0.85, cy + r * 0.45),
                       "none", INK, 2.5)
            if kind == "hood":
                a.path("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z"
                       % (-r * 1.15, cy + r * 1.0, -r * 1.4, cy - r * 1.2, -r * 0.2, cy - r * 1.7, r * 1.0, cy - r * 1.2,
                          r * 1.25, cy + r * 0.1, -r * 0.3, cy + r * 0.3, -r * 1.15, cy + r * 1.0), L.opts.get("hoodcol", L.accent))
                a.ellipse(r * 0.45, cy + r * 0.05, r * 0.62, r * 0.62, dark(L.opts.get("hoodcol", L.accent), 0.6), stroke="none")
                eyes(a, r * 0.5, cy - r * 0.05, r * 0.18, L, glow=L.opts.get("glow", "#ffe45a"))
            if kind == "helmet":
                hc = L.opts.get("helmcol", "#9aa4b0")
                a.path("M %s %s Q %s %s %s %s L %s %s L %s %s L %s %s Z"
                       % (-r * 1.05, cy + r * 0.4, -r * 1.1, cy - r * 1.15, r * 0.1, cy - r * 1.1, r * 1.1, cy - r * 0.9,
                          r * 1.1, cy + r * 0.5, -r * 1.05, cy + r * 0.4), hc)
                a.rect(r * 0.05, cy - r * 0.25, r * 1.0, r * 0.22, INK, r=2, stroke="none")
                a.circle(r * 0.4, cy - r * 0.14, r * 0.08, L.opts.get("glow", "#ff3a3a"), stroke="none")
                a.circle(r * 0.8, cy - r * 0.14, r * 0.08, L.opts.get("glow", "#ff3a3a"), stroke="none")
            if L.has("bandage"):
                for k in range(3):
                    y = cy - r * 0.55 + k * r * 0.5
                    a.line([(-r * 0.9, y + 3), (r * 0.9, y - 3)], dark(skin, 0.2), 2.5)
            if L.has("beard"):
                a.path("M %s %s Q %s %s %s %s Q %s %s %s %s Z"
                       % (-r * 0.3, cy + r * 0.4, r * 0.3, cy + r * 1.9, r * 1.0, cy + r * 0.3, r * 0.5, cy + r * 0.7,
                          -r * 0.3, cy + r * 0.4), L.opts.get("beardcol", "#e8e8e8"))
            if L.has("twohead"):
                pass
    return cy - r


def hat(a, kind, L, r, top, boss):
    """Headgear on a head of radius r whose top is at y=top. A boss wears its crown above it."""
    if kind in ("ears_cat", "ears_pointy_top"):
        for x in (-r * 0.6, r * 0.35):
            a.poly([(x - r * 0.3, top + r * 0.35), (x + r * 0.05, top - r * 0.5), (x + r * 0.35, top + r * 0.3)], L.main)
            a.poly([(x - r * 0.15, top + r * 0.3), (x + r * 0.05, top - r * 0.2), (x + r * 0.2, top + r * 0.3)], "#f0a0b0", stroke="none")
    elif kind == "ears_bunny":
        for x, rot in ((-r * 0.4, -12), (r * 0.2, 8)):
            a.ellipse(x, top - r * 0.7, r * 0.28, r * 0.85, L.opts.get("earcol", WHITE), rot=rot)
            a.ellipse(x, top - r * 0.7, r * 0.12, r * 0.6, "#f4a0b8", stroke="none", rot=rot)
    elif kind == "ears_round":
        for x in (-r * 0.7, r * 0.45):
            a.circle(x, top + r * 0.25, r * 0.35, L.opts.get("earcol", L.shade))
    elif kind == "ears_goblin":
        a.poly([(-r * 0.7, top + r * 0.8), (-r * 2.0, top + r * 0.2), (-r * 0.8, top + r * 1.2)], L.opts.get("skin", L.hi))
        a.poly([(r * 0.6, top + r * 0.6), (r * 1.3, top - r * 0.3), (r * 0.9, top + r * 0.9)], L.opts.get("skin", L.hi))
    elif kind == "ears_pointy":
        a.poly([(-r * 0.8, top + r * 0.9), (-r * 1.8, top + r * 0.3), (-r * 0.9, top + r * 1.3)], L.opts.get("skin", L.hi))
    elif kind == "tophat":
        a.rect(-r * 0.9, top + r * 0.05, r * 1.9, r * 0.25, INK)
        a.rect(-r * 0.55, top - r * 1.0, r * 1.15, r * 1.1, L.opts.get("hatcol", INK), r=2)
        a.rect(-r * 0.55, top - r * 0.2, r * 1.15, r * 0.22, L.accent, stroke="none")
    elif kind == "witch":
        hc = L.opts.get("hatcol", L.accent)
        a.ellipse(0, top + r * 0.15, r * 1.3, r * 0.25, hc)
        a.path("M %s %s Q %s %s %s %s Q %s %s %s %s Z"
               % (-r * 0.7, top + r * 0.1, -r * 0.2, top - r * 1.3, -r * 0.9, top - r * 1.9, r * 0.2, top - r * 1.1,
                  r * 0.7, top + r * 0.1), hc)
        a.poly(star_points(r * 0.05, top - r * 0.35, r * 0.22, r * 0.1), "#ffe45a", INK, 1.5)
    elif kind == "jester":
        for pts_, c in (([(-r * 0.9, top + r * 0.3), (-r * 1.6, top - r * 0.7), (0, top - r * 0.1)], L.main),
                        ([(0, top - r * 0.1), (r * 0.8, top - r * 1.1), (r * 0.9, top + r * 0.3)], L.accent)):
            a.poly(pts_, c)
        a.circle(-r * 1.6, top - r * 0.75, r * 0.18, "#ffe45a")
        a.circle(r * 0.8, top - r * 1.15, r * 0.18, "#ffe45a")
    elif kind == "bandana":
        a.path("M %s %s Q 0 %s %s %s L %s %s Q 0 %s %s %s Z"
               % (-r * 1.0, top + r * 0.6, top - r * 0.3, r * 1.0, top + r * 0.6, r * 0.95, top + r * 0.75,
                  top + r * 0.2, -r * 1.0, top + r * 0.85), L.opts.get("hatcol", "#c83a3a"))
        a.poly([(-r * 1.0, top + r * 0.6), (-r * 1.6, top + r * 0.9), (-r * 1.2, top + r * 1.1)], L.opts.get("hatcol", "#c83a3a"))
    elif kind == "tricorn":
        hc = L.opts.get("hatcol", "#2a2430")
        a.path("M %s %s Q %s %s 0 %s Q %s %s %s %s Q 0 %s %s %s Z"
               % (-r * 1.4, top + r * 0.2, -r * 1.0, top - r * 0.9, top - r * 0.8, r * 1.0, top - r * 0.9, r * 1.4,
                  top + r * 0.2, top - r * 0.1, -r * 1.4, top + r * 0.2), hc)
        a.path("M %s %s Q 0 %s %s %s" % (-r * 1.2, top + r * 0.05, top - r * 0.3, r * 1.2, top + r * 0.05), "none", "#e8c040", 2.5)
        a.circle(0, top - r * 0.4, r * 0.16, WHITE, stroke=INK, sw=1.5)
    elif kind == "leaf":
        a.path("M 0 %s Q %s %s %s %s Q %s %s 0 %s Z" % (top + 2, -r * 0.2, top - r * 0.9, r * 0.7, top - r * 1.0,
                                                        r * 0.6, top - r * 0.2, top + 2), L.opts.get("leafcol", "#5aa83a"))
        a.line([(0, top + 2), (r * 0.5, top - r * 0.7)], dark(L.opts.get("leafcol", "#5aa83a"), 0.4), 2)
    elif kind == "flower":
        for k in range(5):
            ang = math.radians(k * 72)
            a.circle(math.sin(ang) * r * 0.3, top - r * 0.2 - math.cos(ang) * r * 0.3, r * 0.22, "#f07aa0")
        a.circle(0, top - r * 0.2, r * 0.16, "#ffe45a", stroke="none")
    elif kind == "beanie":
        hc = L.opts.get("hatcol", L.accent)
        a.path("M %s %s Q 0 %s %s %s Z" % (-r * 1.0, top + r * 0.7, top - r * 0.9, r * 1.0, top + r * 0.7), hc)
        a.rect(-r * 1.05, top + r * 0.45, r * 2.1, r * 0.35, light(hc, 0.4), r=3)
        a.circle(0, top - r * 0.35, r * 0.25, WHITE)
    elif kind in ("horns", "viking"):
        hc = L.opts.get("horncol", "#f0e6c8")
        if kind == "viking":
            a.path("M %s %s Q 0 %s %s %s Z" % (-r * 1.05, top + r * 0.75, top - r * 0.5, r * 1.05, top + r * 0.75),
                   L.opts.get("helmcol", "#8a8f98"))
            a.rect(-r * 1.1, top + r * 0.55, r * 2.2, r * 0.3, "#c8a040", r=2)
        a.path("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (-r * 0.7, top + r * 0.4, -r * 1.5, top, -r * 1.3, top - r * 0.9,
                                                          -r * 1.1, top - r * 0.2, -r * 0.4, top + r * 0.2), hc)
        a.path("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (r * 0.5, top + r * 0.3, r * 1.3, top - r * 0.1, r * 1.1, top - r * 1.0,
                                                          r * 0.9, top - r * 0.3, r * 0.2, top + r * 0.2), hc)
    elif kind == "antenna":
        for x in (-r * 0.3, r * 0.4):
            a.path("M %s %s Q %s %s %s %s" % (x, top + r * 0.2, x - r * 0.2, top - r * 0.6, x + r * 0.3, top - r * 0.9),
                   "none", INK, 2.5)
            a.circle(x + r * 0.3, top - r * 0.9, r * 0.15, L.accent)
    elif kind == "bow":
        hc = L.opts.get("hatcol", "#e84a7a")
        a.poly([(0, top + r * 0.2), (-r * 0.7, top - r * 0.3), (-r * 0.7, top + r * 0.6)], hc)
        a.poly([(0, top + r * 0.2), (r * 0.7, top - r * 0.3), (r * 0.7, top + r * 0.6)], hc)
        a.circle(0, top + r * 0.2, r * 0.18, light(hc, 0.3))
    elif kind == "mohawk":
        for k in range(5):
            x = -r * 0.6 + k * r * 0.3
            a.poly([(x - r * 0.15, top + r * 0.3), (x, top - r * 0.6), (x + r * 0.15, top + r * 0.3)], L.accent)
    elif kind == "feather":
        for x, c in ((-r * 0.5, "#e84a3a"), (0, "#f0c040"), (r * 0.5, "#3a8ae8")):
            a.ellipse(x, top - r * 0.5, r * 0.18, r * 0.7, c, rot=x * 0.6)
        a.rect(-r * 0.9, top + r * 0.1, r * 1.8, r * 0.35, "#c8a040", r=2)
    elif kind == "nursecap":
        a.path("M %s %s L %s %s L %s %s L %s %s Z" % (-r * 0.8, top + r * 0.4, -r * 0.6, top - r * 0.4, r * 0.6,
                                                     top - r * 0.4, r * 0.8, top + r * 0.4), WHITE)
        a.rect(-r * 0.12, top - r * 0.3, r * 0.24, r * 0.5, "#e04a4a", stroke="none")
        a.rect(-r * 0.25, top - r * 0.17, r * 0.5, r * 0.24, "#e04a4a", stroke="none")
    elif kind == "veil":
        a.path("M %s %s Q 0 %s %s %s L %s %s Q %s %s %s %s Z" % (-r * 1.1, top + r * 0.6, top - r * 0.4, r * 1.1,
                                                                top + r * 0.6, r * 0.2, top + r * 0.9, -r * 1.6,
                                                                top + r * 1.8, -r * 1.3, top + r * 2.4), L.accent)
    elif kind == "turban":
        a.ellipse(0, top + r * 0.1, r * 1.1, r * 0.6, L.opts.get("hatcol", WHITE))
        a.path("M %s %s Q 0 %s %s %s" % (-r * 0.9, top + r * 0.2, top - r * 0.4, r * 0.9, top), "none", L.acc_shade, 2.5)
        a.circle(r * 0.2, top - r * 0.1, r * 0.15, "#e83a5a")
    if boss:
        c = "#ffd23a"
        y = top + (r * 0.15 if kind in ("none", "ears_goblin", "ears_pointy") else -r * 0.55 if kind in ("horns", "antenna") else -r * 0.2)
        if kind in ("tophat", "witch", "tricorn", "viking", "horns", "jester", "beanie", "mohawk", "leaf", "feather", "turban"):
            y = top - r * (1.0 if kind in ("tophat", "tricorn", "jester", "viking", "feather") else 0.9 if kind != "witch" else 1.6)
        w = r * 0.9
        a.poly([(-w, y), (-w * 1.05, y - r * 0.8), (-w * 0.5, y - r * 0.35), (0, y - r * 1.0), (w * 0.5, y - r * 0.35),
                (w * 1.05, y - r * 0.8), (w, y)], c, "#5a3a08", 3)
        a.rect(-w, y - r * 0.2, w * 2, r * 0.28, "#e8a820", stroke="#5a3a08", sw=2)
        for x, g in ((-w * 0.55, "#e83a3a"), (0, "#3a8ae8"), (w * 0.55, "#3ae86a")):
            a.circle(x, y - r * 0.06, r * 0.1, g, stroke="none")
        a.circle(0, y - r * 1.0, r * 0.12, WHITE, stroke="#5a3a08", sw=1.5)


# ---- the front arm and what it holds (origin at the shoulder) ------------------------------
# The arm hangs straight down to the hand at (0, ARM). A "swing" weapon points forward from
# the hand, an "aim" weapon continues along the arm, a bow lies across it.

ARM = 24
GRIP = {
    "sword": "swing", "club": "swing", "axe": "swing", "hammer": "swing", "claws": "swing", "dagger": "swing",
    "scythe": "swing", "umbrella": "swing", "shield": "swing", "rockfist": "swing",
    "staff": "staff", "wand": "staff", "gun": "aim", "fork": "aim", "snowball": "aim", "bomb": "aim", "star": "aim",
    "bow": "bow", "bottle": "aim",
}


def arm(a, weapon, L, thick=8):
    hand = (0, ARM)
    sleeve = L.opts.get("sleeve", L.main)
    if weapon == "rockfist":
        a.rect(-9, -4, 18, ARM, L.main, r=6)
        a.rect(-13, ARM - 6, 26, 22, L.shade, r=6)
        a.line([(-6, ARM + 2), (6, ARM + 8)], L.accent, 3)
        return (14, ARM + 6)
    w = weapon
    if w == "sword":
        a.rect(-3, ARM - 4, 8, 8, "#8a5a2a", r=2)
        a.poly([(4, ARM - 2), (52, ARM - 6), (60, ARM), (52, ARM + 6), (4, ARM + 2)], L.opts.get("blade", "#dfe6ee"))
        a.rect(2, ARM - 10, 5, 20, "#e8c040", r=2)
        tip = (58, ARM)
    elif w == "dagger":
        a.poly([(4, ARM - 2), (30, ARM - 4), (36, ARM), (4, ARM + 3)], L.opts.get("blade", "#dfe6ee"))
        a.rect(1, ARM - 7, 4, 14, "#6a4a2a", r=1)
        tip = (34, ARM)
    elif w == "club":
        a.path("M 0 %s L 40 %s" % (ARM, ARM - 2), "none", a.outline, 10)
        a.ellipse(38, ARM - 2, 16, 10, L.opts.get("clubcol", "#9a6a3a"))
        a.path("M 0 %s L 26 %s" % (ARM, ARM - 1), "none", L.opts.get("clubcol", "#9a6a3a"), 6)
        tip = (52, ARM - 2)
    elif w == "axe":
        a.path("M -4 %s L 44 %s" % (ARM, ARM), "none", "#6a4a2a", 6)
        a.path("M 30 %s Q 40 %s 48 %s Q 56 %s 48 %s Q 40 %s 30 %s Z"
               % (ARM - 2, ARM - 20, ARM - 22, ARM, ARM + 22, ARM + 20, ARM + 2), L.opts.get("blade", "#c8d0d8"))
        tip = (54, ARM)
    elif w == "hammer":
        a.path("M -4 %s L 40 %s" % (ARM, ARM), "none", "#6a4a2a", 6)
        a.rect(32, ARM - 16, 18, 32, L.opts.get("blade", "#8a8f98"), r=3)
        tip = (50, ARM)
    elif w == "scythe":
        a.path("M -10 %s L 48 %s" % (ARM, ARM), "none", "#4a3a2a", 5)
        a.path("M 46 %s Q 52 %s 20 %s Q 40 %s 44 %s Z" % (ARM, ARM + 34, ARM + 46, ARM + 30, ARM), L.opts.get("blade", "#c8d0e0"))
        tip = (30, ARM + 40)
    elif w == "umbrella":
        a.path("M -4 %s L 44 %s" % (ARM, ARM), "none", INK, 4)
        a.path("M 40 %s Q 92 %s 40 %s Q 28 %s 40 %s Z" % (ARM - 44, ARM, ARM + 44, ARM, ARM - 44), L.accent)
        a.line([(40, ARM - 42), (66, ARM), (40, ARM + 42)], dark(L.accent, 0.3), 2.5)
        a.line([(46, ARM - 30), (76, ARM)], dark(L.accent, 0.3), 2)
        tip = (80, ARM)
    elif w == "shield":
        a.path("M 4 %s L 30 %s L 30 %s Q 30 %s 17 %s Q 4 %s 4 %s Z"
               % (ARM - 22, ARM - 22, ARM + 4, ARM + 18, ARM + 26, ARM + 18, ARM + 4), L.opts.get("shieldcol", L.accent))
        a.poly([(17, ARM - 14), (23, ARM), (17, ARM + 14), (11, ARM)], "#e8c040", INK, 2)
        tip = (34, ARM)
    elif w == "claws":
        tip = (18, ARM + 8)
    elif w == "staff":
        # held upright, leaning forward, the orb on top
        top = (18, ARM - 52)
        a.path("M -8 %s L %s %s" % (ARM + 22, top[0], top[1]), "none", a.outline, 8)
        a.path("M -8 %s L %s %s" % (ARM + 22, top[0], top[1]), "none", L.opts.get("staffcol", "#8a5a2a"), 4)
        orb = L.opts.get("orb", L.accent)
        a.circle(top[0] + 3, top[1] - 7, 10, orb)
        a.circle(top[0], top[1] - 10, 3.5, WHITE, stroke="none")
        tip = (top[0] + 5, top[1] - 12)
    elif w == "wand":
        top = (10, ARM - 26)
        a.path("M -2 %s L %s %s" % (ARM + 4, top[0], top[1]), "none", INK, 4)
        a.poly(star_points(top[0] + 2, top[1] - 5, 10, 4, 5, rot=20), L.opts.get("orb", "#ffe45a"))
        tip = (top[0] + 3, top[1] - 10)
    elif w == "gun":
        a.rect(-5, ARM - 6, 10, 14, "#6a4a2a", r=2)
        a.rect(-4, ARM + 4, 8, 26, "#5a5f6a", r=2)
        a.rect(-6, ARM + 28, 12, 5, "#e8c040", r=1)
        tip = (0, ARM + 34)
    elif w == "fork":
        a.path("M 0 %s L 0 %s" % (ARM - 30, ARM + 40), "none", "#7a5a3a", 5)
        a.path("M -12 %s L -12 %s Q -12 %s 0 %s Q 12 %s 12 %s L 12 %s M 0 %s L 0 %s"
               % (ARM + 58, ARM + 44, ARM + 36, ARM + 36, ARM + 36, ARM + 44, ARM + 58, ARM + 36, ARM + 62),
               "none", L.opts.get("blade", "#e8c040"), 4)
        tip = (0, ARM + 62)
    elif w == "snowball":
        a.circle(0, ARM + 10, 11, WHITE)
        a.circle(-3, ARM + 7, 3, "#d8ecf8", stroke="none")
        tip = (0, ARM + 22)
    elif w == "bomb":
        a.circle(0, ARM + 12, 12, "#2a2a34")
        a.rect(-4, ARM - 2, 8, 6, "#8a8f98", r=1)
        a.line([(0, ARM - 2), (6, ARM - 10)], "#c89a5a", 2.5)
        a.poly(star_points(7, ARM - 12, 6, 2.5, 5), "#ffb020", stroke="none")
        a.rect(-7, ARM + 6, 14, 8, "#e04030", r=1, stroke="none")
        tip = (0, ARM + 26)
    elif w == "star":
        a.poly(star_points(0, ARM + 10, 12, 4, 4), "#c8d0d8")
        a.circle(0, ARM + 10, 3, INK, stroke="none")
        tip = (0, ARM + 22)
    elif w == "bottle":
        a.rect(-7, ARM, 14, 18, L.opts.get("orb", "#7ae84a"), r=5)
        a.rect(-3, ARM - 4, 6, 6, "#c89a5a", r=1)
        tip = (0, ARM + 22)
    elif w == "bow":
        a.path("M -30 %s Q 0 %s 30 %s" % (ARM + 6, ARM - 16, ARM + 6), "none", a.outline, 8)
        a.path("M -30 %s Q 0 %s 30 %s" % (ARM + 6, ARM - 16, ARM + 6), "none", L.opts.get("bowcol", "#9a6a3a"), 4)
        a.line([(-30, ARM + 6), (0, ARM + 14), (30, ARM + 6)], "#e8e0d0", 1.5)
        a.line([(0, ARM + 14), (0, ARM - 18)], INK, 2.5)
        a.poly([(-4, ARM - 16), (0, ARM - 26), (4, ARM - 16)], L.opts.get("blade", "#c8d0d8"), INK, 1.5)
        tip = (0, ARM - 26)
    else:
        tip = (0, ARM + 8)
    # the arm itself over the grip, and the hand
    a.path("M 0 0 L 0 %s" % ARM, "none", a.outline, thick + 5)
    a.path("M 0 0 L 0 %s" % ARM, "none", sleeve, thick)
    if w == "claws":
        for k in (-1, 0, 1):
            a.poly([(4, ARM + k * 5 - 2), (20, ARM + k * 7 + 4), (6, ARM + k * 5 + 3)], WHITE, INK, 1.5)
    a.circle(0, ARM, thick * 0.75, L.opts.get("handcol", L.opts.get("skin", L.hi)))
    return tip
