"""Button symbols: every pressable control of the screens, with the parts the screens fill.

A button runs "idle" (frame 1), "mouseOver" (frame 2 to its stop frame N, growing and
brightening) and "mouseDown" (N + 1 to the last frame: pressed in, then back out), after which it
wraps to frame 1. Everything on a button moves together around the button's centre."""
from .svg import OUT, circle, ellipse, group, line, linear, path, poly, rect, star_points
from .timeline import blank, key, layer, symbol, text
from . import units

# Face colours: (light, main, dark)
THEMES = {
    "gold": ("#ffe08a", "#f0b429", "#8a5a06"),
    "green": ("#a8ec7a", "#4caf3c", "#1f5e1a"),
    "red": ("#ff9a86", "#d9412e", "#6e160c"),
    "blue": ("#9fd2ff", "#3a86d8", "#163f73"),
    "purple": ("#d6b0ff", "#8a4fd6", "#3e1c6e"),
    "stone": ("#d9d4c7", "#9a9284", "#4a443a"),
    "wood": ("#e9b879", "#b0732f", "#5a3410"),
    "teal": ("#9ff0e0", "#2fb3a0", "#0f5a4e"),
    "night": ("#8f8fc8", "#3b3b78", "#17173a"),
}
TXT_DARK = "#2b1e16"
TXT_LIGHT = "#ffffff"

LANGS = ["en", "zh", "fr", "es", "fil"]


# ------------------------------------------------------------------------------- faces and icons

def face_pill(arts, theme, w, h):
    name = f"btn_face_pill_{theme}_{w}x{h}"
    if name in arts.pieces:
        return name
    lt, mn, dk = THEMES[theme]
    r = min(h / 2, 16)
    arts.add(name, (-w / 2 - 3, -h / 2 - 3, w + 6, h + 8), [
        rect(-w / 2, -h / 2 + 3, w, h, dk, rx=r, stroke=None),
        rect(-w / 2, -h / 2, w, h, "url(#f)", rx=r, stroke=OUT, sw=2.5),
        rect(-w / 2 + 6, -h / 2 + 4, w - 12, h * 0.28, lt, rx=h * 0.14, stroke=None, opacity=0.7)],
        defs=linear("f", [(0, lt, 1), (0.45, mn, 1), (1, dk, 1)]))
    return name


def face_round(arts, theme, r):
    name = f"btn_face_round_{theme}_{r}"
    if name in arts.pieces:
        return name
    lt, mn, dk = THEMES[theme]
    arts.add(name, (-r - 3, -r - 3, 2 * r + 6, 2 * r + 8), [
        circle(0, 3, r, dk, stroke=None), circle(0, 0, r, "url(#f)", sw=2.5),
        ellipse(0, -r * 0.5, r * 0.62, r * 0.3, lt, stroke=None, opacity=0.7)],
        defs=linear("f", [(0, lt, 1), (0.5, mn, 1), (1, dk, 1)]))
    return name


def face_card(arts, theme, w, h):
    name = f"btn_face_card_{theme}_{w}x{h}"
    if name in arts.pieces:
        return name
    lt, mn, dk = THEMES[theme]
    arts.add(name, (-w / 2 - 3, -h / 2 - 3, w + 6, h + 8), [
        rect(-w / 2, -h / 2 + 3, w, h, dk, rx=12, stroke=None),
        rect(-w / 2, -h / 2, w, h, "url(#f)", rx=12, sw=2.5),
        rect(-w / 2 + 7, -h / 2 + 7, w - 14, h - 14, "none", rx=8, stroke=lt, sw=2, opacity=0.8)],
        defs=linear("f", [(0, lt, 1), (0.25, mn, 1), (1, dk, 1)]))
    return name


def face_tab(arts, theme, w, h):
    name = f"btn_face_tab_{theme}_{w}x{h}"
    if name in arts.pieces:
        return name
    lt, mn, dk = THEMES[theme]
    arts.add(name, (-w / 2 - 3, -h / 2 - 3, w + 6, h + 6), [
        path(f"M{-w / 2} {h / 2} L{-w / 2} {-h / 2 + 10} Q{-w / 2} {-h / 2} {-w / 2 + 10} {-h / 2} L{w / 2 - 10} {-h / 2} "
             f"Q{w / 2} {-h / 2} {w / 2} {-h / 2 + 10} L{w / 2} {h / 2} Z", "url(#f)", sw=2.5),
        rect(-w / 2 + 6, -h / 2 + 4, w - 12, h * 0.25, lt, rx=5, stroke=None, opacity=0.6)],
        defs=linear("f", [(0, lt, 1), (0.5, mn, 1), (1, dk, 1)]))
    return name


def icon(arts, kind, size=40):
    """Small flat icons centred on the origin, about `size` units across."""
    name = f"btn_icon_{kind}"
    if name in arts.pieces:
        return name
    s = size / 40.0
    g = []
    if kind == "swords":
        for sg in (1, -1):
            g += [path(f"M{-14 * sg} 14 L{12 * sg} -14", "none", OUT, sw=7), path(f"M{-14 * sg} 14 L{12 * sg} -14", "none", "#e6eef5", sw=3.5),
                  path(f"M{-16 * sg} 8 L{-8 * sg} 16", "none", "#8a5a06", sw=4.5)]
    elif kind == "trophy":
        g += [path("M-12 -14 L12 -14 L10 0 Q0 8 -10 0 Z", "#ffd24a"), path("M-12 -10 Q-20 -10 -16 -2 Q-13 2 -9 0", "none", OUT, sw=3),
              path("M12 -10 Q20 -10 16 -2 Q13 2 9 0", "none", OUT, sw=3), rect(-3, 4, 6, 6, "#e0a020", sw=2),
              rect(-9, 10, 18, 5, "#8a5a06", rx=1.5, sw=2)]
    elif kind == "gear":
        pts = star_points(0, 0, 16, 11, 8)
        g += [poly(pts, "#c9d2da"), circle(0, 0, 10, "#c9d2da", sw=2), circle(0, 0, 4.5, "#5a6570", sw=2)]
    elif kind == "gift":
        g += [rect(-13, -4, 26, 18, "#e0483a"), rect(-15, -10, 30, 7, "#ff6a52", rx=1.5),
              rect(-3, -10, 6, 24, "#ffd24a", sw=2), path("M0 -10 Q-12 -22 -8 -10 M0 -10 Q12 -22 8 -10", "none", OUT, sw=2.5)]
    elif kind == "coin":
        g += [circle(0, 0, 14, "#ffd24a"), circle(0, 0, 9, "#f0b429", sw=2), path("M-2 -5 L3 -5 M0 -5 L0 5 M-3 5 L3 5", "none", "#8a5a06", sw=2.5)]
    elif kind == "diamond":
        g += [poly([(-14, -4), (-7, -13), (7, -13), (14, -4), (0, 14)], "#7fe3ff"),
              path("M-14 -4 L14 -4 M-7 -13 L-4 -4 L0 14 L4 -4 L7 -13", "none", "#2a8fb8", sw=1.8)]
    elif kind in ("arrow_right", "arrow_left"):
        sg = 1 if kind == "arrow_right" else -1
        g += [poly([(-12 * sg, -7), (2 * sg, -7), (2 * sg, -15), (16 * sg, 0), (2 * sg, 15), (2 * sg, 7), (-12 * sg, 7)], "#ffffff")]
    elif kind == "cross":
        g += [path("M-10 -10 L10 10 M10 -10 L-10 10", "none", OUT, sw=9), path("M-10 -10 L10 10 M10 -10 L-10 10", "none", "#ffffff", sw=4.5)]
    elif kind == "check":
        g += [path("M-12 0 L-4 9 L13 -10", "none", OUT, sw=9), path("M-12 0 L-4 9 L13 -10", "none", "#ffffff", sw=4.5)]
    elif kind == "refresh":
        g += [path("M12 -4 A12 12 0 1 0 9 9", "none", OUT, sw=8), path("M12 -4 A12 12 0 1 0 9 9", "none", "#ffffff", sw=4),
              poly([(6, -10), (17, -11), (14, 0)], "#ffffff", sw=2)]
    elif kind == "trash":
        g += [rect(-10, -8, 20, 22, "#c9d2da", rx=2), rect(-13, -13, 26, 5, "#e6eef5", rx=1.5, sw=2), rect(-4, -17, 8, 5, "#e6eef5", sw=2),
              path("M-4 -3 L-4 10 M4 -3 L4 10", "none", "#5a6570", sw=2.5)]
    elif kind == "book":
        g += [path("M-15 -11 Q-7 -15 0 -10 Q7 -15 15 -11 L15 12 Q7 8 0 13 Q-7 8 -15 12 Z", "#f5ecd2"),
              line(0, -10, 0, 12, OUT, sw=2), path("M-11 -5 L-4 -5 M-11 0 L-4 0 M4 -5 L11 -5 M4 0 L11 0", "none", "#8a7a5a", sw=2)]
    elif kind == "star":
        g += [poly(star_points(0, 0, 16, 7, 5), "#ffe04a")]
    elif kind == "thumb":
        g += [path("M-12 -2 L-4 -2 L2 -14 Q6 -16 6 -10 L4 -3 L13 -3 Q17 -2 15 3 L12 13 Q11 15 8 15 L-4 15 Z", "#ffffff"),
              rect(-16, -3, 6, 18, "#cfe3ff", rx=1.5, sw=2)]
    elif kind == "bubble":
        g += [path("M-15 -12 Q-15 -15 -12 -15 L12 -15 Q15 -15 15 -12 L15 4 Q15 7 12 7 L-2 7 L-9 14 L-8 7 L-12 7 Q-15 7 -15 4 Z", "#ffffff"),
              path("M-8 -7 L8 -7 M-8 -1 L4 -1", "none", "#3a86d8", sw=2.5)]
    elif kind == "bars":
        g += [rect(-14, 0, 8, 14, "#ffd24a", sw=2), rect(-4, -12, 8, 26, "#ffffff", sw=2), rect(6, -5, 8, 19, "#ffb15a", sw=2)]
    elif kind == "pad":
        g += [path("M-16 -6 Q-16 -10 -10 -10 L10 -10 Q16 -10 16 -6 L18 8 Q18 14 12 12 L6 6 L-6 6 L-12 12 Q-18 14 -18 8 Z", "#7ed957"),
              path("M-10 -5 L-10 3 M-14 -1 L-6 -1", "none", OUT, sw=2.5), circle(9, -3, 2.2, OUT, stroke=None), circle(13, 1, 2.2, OUT, stroke=None)]
    elif kind == "potion":
        g += [path("M-4 -15 L4 -15 L4 -6 Q14 -2 12 8 Q9 15 0 15 Q-9 15 -12 8 Q-14 -2 -4 -6 Z", "#b07cff"),
              path("M-10 4 Q0 8 10 4 Q9 13 0 13 Q-9 13 -10 4 Z", "#e06aff", stroke=None), rect(-5, -18, 10, 4, "#a07040", sw=2)]
    elif kind == "chest":
        g += [rect(-15, -4, 30, 17, "#b0732f"), path("M-15 -4 Q-15 -14 0 -14 Q15 -14 15 -4 Z", "#d08a3a"),
              rect(-3, -6, 6, 8, "#ffd24a", sw=2), path("M-15 4 L15 4", "none", "#5a3410", sw=2)]
    elif kind == "helm":
        g += [path("M-13 8 Q-14 -14 0 -14 Q14 -14 13 8 L6 8 L6 -2 L-6 -2 L-6 10 L-10 10 Z", "#c9d2da"),
              path("M2 -13 Q12 -20 16 -10 Q10 -12 7 -8 Z", "#e0483a", sw=2), path("M-16 14 L16 14", "none", "#ffd24a", sw=3)]
    elif kind == "skull":
        g += [path("M-12 2 Q-13 -14 0 -14 Q13 -14 12 2 L8 6 L8 12 L-8 12 L-8 6 Z", "#f0ece0"), circle(-5, -3, 3.5, OUT, stroke=None),
              circle(5, -3, 3.5, OUT, stroke=None), path("M-3 8 L-3 12 M3 8 L3 12", "none", OUT, sw=2)]
    elif kind == "lock":
        g += [path("M-7 -2 L-7 -8 Q-7 -15 0 -15 Q7 -15 7 -8 L7 -2", "none", OUT, sw=7), path("M-7 -2 L-7 -8 Q-7 -15 0 -15 Q7 -15 7 -8 L7 -2", "none", "#c9d2da", sw=3.5),
              rect(-11, -3, 22, 17, "#ffd24a", rx=2), circle(0, 4, 2.5, OUT, stroke=None), rect(-1, 5, 2, 5, OUT, stroke=None)]
    elif kind == "play":
        g += [poly([(-9, -13), (13, 0), (-9, 13)], "#ffffff")]
    elif kind == "wing":
        g += [path("M-14 10 Q-16 -8 2 -14 Q0 -6 6 -6 Q2 0 10 2 Q4 6 8 10 Z", "#ffffff"), path("M-12 8 Q-8 -2 0 -8", "none", "#ffd24a", sw=2)]
    elif kind == "ascend":
        g += [poly([(0, -16), (12, -2), (5, -2), (5, 14), (-5, 14), (-5, -2), (-12, -2)], "#ffe04a")]
    elif kind == "quill":  # the maker's mark: a quill in a ring
        g += [circle(0, 0, 17, "#2b3a67"), path("M-8 12 Q-4 -2 12 -14 Q8 0 -4 8 Z", "#ffffff", sw=2), line(-10, 14, -4, 6, "#ffd24a", sw=2.5)]
    elif kind == "jorvex":  # the sponsor portal's mark: a diamond J
        g += [poly([(0, -18), (17, 0), (0, 18), (-17, 0)], "#ff7a2e"), path("M5 -9 L5 4 Q5 10 -1 10 Q-6 10 -7 5", "none", "#ffffff", sw=4)]
    elif kind == "lumaro":  # a round moon-and-star mark
        g += [circle(0, 0, 17, "#4b2f7a"), path("M4 -12 A12 12 0 1 0 10 8 A9 9 0 1 1 4 -12 Z", "#ffe8a0", sw=2),
              poly(star_points(7, -4, 4, 1.8, 5), "#ffffff", sw=1.2)]
    elif kind == "speed":
        g += [poly([(-14, -10), (-2, 0), (-14, 10)], "#ffffff", sw=2), poly([(-2, -10), (10, 0), (-2, 10)], "#ffffff", sw=2)]
    elif kind == "survive":
        g += [path("M-14 0 Q-14 -9 -7 -9 Q0 -9 0 0 Q0 9 7 9 Q14 9 14 0 Q14 -9 7 -9 Q0 -9 0 0 Q0 9 -7 9 Q-14 9 -14 0 Z", "none", OUT, sw=7),
              path("M-14 0 Q-14 -9 -7 -9 Q0 -9 0 0 Q0 9 7 9 Q14 9 14 0 Q14 -9 7 -9 Q0 -9 0 0 Q0 9 -7 9 Q-14 9 -14 0 Z", "none", "#ff7a5a", sw=3.5)]
    elif kind == "flame":
        g += [path("M0 15 Q-12 13 -11 2 Q-10 -6 -3 -14 Q-2 -6 3 -4 Q5 -10 4 -15 Q13 -6 11 4 Q10 13 0 15 Z", "#ff7a2e"),
              path("M0 13 Q-6 11 -5 5 Q-3 0 0 -3 Q3 2 5 5 Q6 11 0 13 Z", "#ffe04a", stroke=None)]
    else:
        raise ValueError("no icon " + kind)
    arts.add(name, (-21 * s, -21 * s, 42 * s, 42 * s), group(g, transform=f"scale({s:.3f})") if s != 1 else g)
    return name


# ------------------------------------------------------------------------------- the button runs

def runs(n):
    """Frame count and labels of a button whose hover run stops at frame n."""
    frames = n + 4
    return frames, [("idle", 1), ("mouseOver", 2), ("mouseDown", n + 1)]


def button(name, n, items):
    """items: list of (layer name, dict(kind=art|symbol|text, ref, name, x, y, s, alpha)).
    The whole button grows on hover and sinks on press around its centre."""
    frames, labels = runs(n)
    hov = {"multiply": [1, 1, 1, 1], "offset": [30, 30, 30, 0]}
    down = {"multiply": [0.78, 0.78, 0.78, 1], "offset": [0, 0, 0, 0]}
    if n == 2:
        states = [(1, 1.0, None, False), (2, 1.06, hov, False)]
    else:
        states = [(1, 1.0, None, False), (2, 1.0, None, True), (n, 1.06, hov, False)]
    states += [(n + 1, 0.92, down, True), (frames, 1.0, None, False)]
    layers = []
    for lname, it in items:
        keys = []
        for f, sc, col, tw in states:
            x, y = it.get("x", 0) * sc, it.get("y", 0) * sc
            s0 = it.get("s", 1)
            kw = dict(name=it.get("name"), x=x, y=y, sx=s0 * sc, sy=s0 * sc, alpha=it.get("alpha", 1),
                      color=col, tween=tw, rot=it.get("rot", 0))
            if it["kind"] == "art":
                keys.append(key(f, art=it["ref"], **kw))
            elif it["kind"] == "symbol":
                keys.append(key(f, symbol=it["ref"], **kw))
            else:
                keys.append(key(f, text=it["text"], **kw))
        layers.append(layer(lname, keys))
    return symbol(name, frames, layers, labels)


def A(ref, **kw):
    d = dict(kind="art", ref=ref)
    d.update(kw)
    return d


def S(ref, name, **kw):
    d = dict(kind="symbol", ref=ref, name=name)
    d.update(kw)
    return d


def T(txt, name, w, h=26, size=18, color=TXT_LIGHT, x=None, y=None, align="center", bold=True, multiline=False):
    """A text field centred at (x, y) (the field's box is w by h)."""
    cx = 0 if x is None else x
    cy = 0 if y is None else y
    return dict(kind="text", name=name, text=text(txt, size=size, color=color, align=align, box=(w, h), bold=bold,
                                                  multiline=multiline), x=cx - w / 2, y=cy - h / 2)


# ------------------------------------------------------------------------------- the parts

def simple(name, frames, layers, labels=None):
    return symbol(name, frames, layers, labels)


def lang_text_clip(name, texts, w, h, size, color=TXT_LIGHT, align="center", multiline=False):
    """A clip with one frame per text (one frame per language, or per language and state), its box
    centred on the origin. The size is one for every frame or a list of one size per frame, for the
    languages whose words are long."""
    keys = []
    for i, t in enumerate(texts):
        sz = size[i] if isinstance(size, (list, tuple)) else size
        keys.append(key(i + 1, text=text(t, size=sz, color=color, box=(w, h), align=align, multiline=multiline),
                        name="label_txt", x=-w / 2, y=-h / 2))
    return symbol(name, len(texts), [layer("label", keys)])


# The captions of the buttons, one frame per language (English, Chinese, French, Spanish,
# Filipino): symbol name -> (texts, box width, box height, size or one size per language).
# The class names of the story's choices are the game's own (Warrior, Priest, Mage, Archer in
# the language's words; Filipino keeps the English names).
CAPTIONS = {
    "RecruitLangCaptionMC": (["Recruit", "招募", "Recruter", "Reclutar", "Recruit"], 92, 24, 18),
    "SkillsLangCaptionMC": (["Skills", "技能", "Compétences", "Habilidades", "Kasanayan"], 96, 24, [18, 18, 14, 15, 17]),
    "GodsLangCaptionMC": (["Gods", "神明", "Dieux", "Dioses", "Diyos"], 92, 24, 18),
    "ItemsLangCaptionMC": (["Items", "物品", "Objets", "Objetos", "Gamit"], 92, 24, 18),
    "AwardsLangCaptionMC": (["Awards", "成就", "Succès", "Logros", "Gantimpala"], 92, 24, [18, 18, 18, 18, 15]),
    "FreeLangCaptionMC": (["Free", "免费", "Gratuit", "Gratis", "Libre"], 92, 24, 18),
    "SurviveLangCaptionMC": (["Survive", "生存", "Survie", "Supervivencia", "Survive"], 126, 24, [18, 18, 18, 16, 18]),
    "BattleLangCaptionMC": (["Battle", "战斗", "Combat", "Batalla", "Laban"], 120, 34, 26),
    "NextLangCaptionMC": (["Next", "下一页", "Suivant", "Siguiente", "Susunod"], 94, 26, 18),
    "ChoiceMageLangCaptionMC": (["Warrior + Mage", "战士 + 法师", "Guerrier + Mage", "Guerrero + Mago", "Warrior + Mage"],
                                190, 26, 18),
    "ChoiceArcherLangCaptionMC": (["Warrior + Archer", "战士 + 弓箭手", "Guerrier + Archer", "Guerrero + Arquero",
                                   "Warrior + Archer"], 190, 26, 18),
    "VillageLangCaptionMC": (["Village", "村庄", "Village", "Aldea", "Nayon"], 134, 26, 18),
    "ScoresLangCaptionMC": (["Scores", "排行榜", "Scores", "Récords", "Iskor"], 114, 26, 18),
    "UpgradeLangCaptionMC": (["Upgrade", "升级", "Améliorer", "Mejorar", "I-upgrade"], 110, 26, [20, 20, 18, 20, 20]),
    "SellLangCaptionMC": (["Sell", "出售", "Vendre", "Vender", "Ibenta"], 104, 26, 18),
    "CancelLangCaptionMC": (["Cancel", "取消", "Annuler", "Cancelar", "Kanselahin"], 104, 26, [18, 18, 18, 18, 16]),
    "StartLangCaptionMC": (["Start", "开始", "Commencer", "Empezar", "Simulan"], 134, 26, 18),
    "BackLangCaptionMC": (["Back", "返回", "Retour", "Volver", "Bumalik"], 94, 26, 18),
    "OkLangCaptionMC": (["OK", "确定", "OK", "Aceptar", "OK"], 84, 26, 18),
    "RunLangCaptionMC": (["Run", "撤退", "Fuir", "Huir", "Tumakas"], 104, 28, 22),
}


# skill icons by skill row: the 17 skills, then Rend and Strong, then five spare rows
SKILL_ICONS = [("swords", "gold"), ("cross_heal", "green"), ("snow", "blue"), ("target", "red"), ("sword_gold", "gold"),
        ("bolt", "blue"), ("heal_ring", "green"), ("wing", "gold"), ("ice_block", "blue"), ("ice_spike", "teal"),
        ("moon", "purple"), ("flame", "red"), ("speed", "teal"), ("shield", "gold"), ("fireball", "red"),
        ("ascend", "green"), ("drop", "red"), ("claw", "stone"), ("fist", "wood"),
        ("blank", "stone"), ("blank", "stone"), ("blank", "stone"), ("blank", "stone"), ("blank", "stone")]

HERO_ORDER = list(units.LOOKS.keys())  # hero types 0-11 in order


def parts(arts):
    syms = []
    # hero heads by hero type (frame = type + 1): the class icon of the recruit cards, the sell
    # panel, the ascension cards
    keys = []
    for t, nm in enumerate(HERO_ORDER):
        base = "unit_" + nm.replace("Animation", "").lower()
        keys.append(key(t + 1, art=base + "_head", y=14, sx=1.5, sy=1.5))
    syms.append(symbol("HeroIconMC", 12, [layer("bg", [key(1, art=icon_plate(arts))]), layer("head", keys)]))

    # skill icons (frame = skill row + 1): the 17 skills, then Rend and Strong, then five spare rows
    rows = SKILL_ICONS
    keys = []
    for i, (k, th) in enumerate(rows):
        keys.append(key(i + 1, art=skill_icon(arts, k, th)))
    syms.append(symbol("SkillIconMC", len(rows), [layer("icon", keys)]))

    # cooldown cover: shrinks from full (frame 1) to nothing (frame 121 on)
    arts.add("btn_cd_cover", (-30, -60, 60, 60), [rect(-28, -56, 56, 56, "#000000", rx=8, stroke=None, opacity=0.6)])
    syms.append(symbol("SkillCDBarMC", 122, [layer("cover", [key(1, art="btn_cd_cover", name="cover", y=28, tween=True),
                                                             key(120, art="btn_cd_cover", name="cover", y=28, sy=1 / 120),
                                                             blank(121)])]))
    arts.add("btn_ncd_fill", (0, -4, 54, 8), [rect(0, -3, 52, 6, "#7fe3ff", rx=3, sw=2)])
    arts.add("btn_ncd_back", (-29, -5, 58, 10), [rect(-27, -4, 54, 8, "#17173a", rx=4, sw=2)])
    syms.append(symbol("SkillNCDBarMC", 122, [layer("back", [key(1, art="btn_ncd_back")]),
                                              layer("fill", [key(1, art="btn_ncd_fill", name="fill", x=-26, sx=0.01, tween=True),
                                                             key(121, art="btn_ncd_fill", name="fill", x=-26)])]))
    arts.add("btn_grey_cover", (-30, -30, 60, 60), [rect(-28, -28, 56, 56, "#3a3a3a", rx=8, stroke=None, opacity=0.65)])
    syms.append(symbol("SkillNotReadyMC", 1, [layer("cover", [key(1, art="btn_grey_cover")])]))
    arts.add("btn_key_plate", (-12, -12, 24, 24), [rect(-10, -10, 20, 20, "#f5ecd2", rx=4, sw=2)])
    syms.append(symbol("ShortKeyMC", 1, [layer("plate", [key(1, art="btn_key_plate")]),
                                         layer("key", [key(1, text=text("A", size=14, color=TXT_DARK, box=(20, 18)),
                                                           name="key_txt", x=-10, y=-9)])]))

    # hints: a pulsing badge
    arts.add("btn_hint_badge", (-13, -13, 26, 26), [circle(0, 0, 10, "#ff3b2e"), rect(-1.6, -6, 3.2, 7, "#ffffff", stroke=None),
                                                    circle(0, 4.5, 1.8, "#ffffff", stroke=None)])
    pulse = [key(1, art="btn_hint_badge", name="badge", tween=True), key(8, art="btn_hint_badge", name="badge", sx=1.25, sy=1.25, tween=True),
             key(16, art="btn_hint_badge", name="badge")]
    syms.append(symbol("ReadyHintMC", 16, [layer("badge", pulse)]))
    arts.add("btn_hint_arrow", (-10, -14, 20, 28), [poly([(0, -12), (9, 0), (3, 0), (3, 11), (-3, 11), (-3, 0), (-9, 0)], "#7cff5a", sw=2)])
    syms.append(symbol("ShopSkillHintMC", 16, [layer("arrow", [key(1, art="btn_hint_arrow", name="arrow", tween=True),
                                                              key(8, art="btn_hint_arrow", name="arrow", y=-5, tween=True),
                                                              key(16, art="btn_hint_arrow", name="arrow")])]))
    # covers, locks and small plates
    for nm, w, h in (("SlotGrayCoverMC", 250, 58), ("GrayCoverMC", 170, 52)):
        a = arts.add(f"btn_cover_{w}x{h}", (-w / 2 - 2, -h / 2 - 2, w + 4, h + 4),
                     [rect(-w / 2, -h / 2, w, h, "#2a2a2a", rx=min(16, h / 2), stroke=None, opacity=0.55)])
        syms.append(symbol(nm, 1, [layer("cover", [key(1, art=a)])]))
    syms.append(symbol("ItemLockMC", 1, [layer("lock", [key(1, art=icon(arts, "lock"))])]))
    syms.append(symbol("UnlockHintMC", 1, [layer("lock", [key(1, art=icon(arts, "lock"), sx=0.8, sy=0.8)])]))
    # the dim cover of a locked card, and a plate under the lock that hides the room number whole
    arts.add("btn_card_lock", (-64, -84, 128, 168), [rect(-62, -82, 124, 164, "#1a1a1a", rx=12, stroke=None, opacity=0.6),
                                                     rect(-48, -40, 96, 76, "#2a2622", rx=18, stroke=None, opacity=0.94)])
    syms.append(symbol("SelectLevelLockMC", 1, [layer("cover", [key(1, art="btn_card_lock")]),
                                                layer("lock", [key(1, art=icon(arts, "lock"), sx=1.6, sy=1.6)])]))
    arts.add("btn_hard_badge", (-24, -14, 48, 28), [rect(-22, -12, 44, 24, "#b3171c", rx=8, sw=2)])
    syms.append(symbol("HardMarkMC", 1, [layer("badge", [key(1, art="btn_hard_badge")]),
                                         layer("skull", [key(1, art=icon(arts, "skull"), x=0, sx=0.5, sy=0.5)])]))
    arts.add("btn_lv_tip", (-62, -16, 124, 32), [rect(-60, -14, 120, 28, "#3b3b78", rx=10, sw=2)])
    syms.append(symbol("LvTipMC", 1, [layer("plate", [key(1, art="btn_lv_tip")]),
                                      layer("lock", [key(1, art=icon(arts, "lock"), x=-46, sx=0.55, sy=0.55)]),
                                      layer("tip", [key(1, text=text("Lv. 25", size=16, box=(80, 22)), name="tip_txt", x=-32, y=-11)])]))
    syms.append(symbol("DiamondIconMC", 1, [layer("icon", [key(1, art=icon(arts, "diamond"), sx=0.6, sy=0.6)])]))
    syms.append(symbol("CoinIconMC", 1, [layer("icon", [key(1, art=icon(arts, "coin"), sx=0.6, sy=0.6)])]))
    arts.add("btn_price_plate", (-52, -16, 104, 32), [rect(-50, -14, 100, 28, "#3a2410", rx=12, sw=2)])
    syms.append(symbol("PriceDetailMC", 1, [layer("plate", [key(1, art="btn_price_plate")]),
                                            layer("icon", [key(1, symbol="DiamondIconMC", x=-34)]),
                                            layer("price", [key(1, text=text("0", size=18, box=(70, 24)), name="priceTxt", x=-22, y=-12)])]))
    syms.append(symbol("TransferPlateMC", 1, [layer("detail", [key(1, symbol="PriceDetailMC", name="btnDetail")])]))
    syms.append(symbol("BuildPricePlateMC", 1, [layer("plate", [key(1, art="btn_price_plate")]),
                                                layer("icon", [key(1, symbol="CoinIconMC", x=-34)]),
                                                layer("price", [key(1, text=text("0", size=18, box=(70, 24)), name="priceTxt", x=-22, y=-12)])]))
    syms.append(symbol("UpgradeCostMC", 1, [layer("icon", [key(1, symbol="DiamondIconMC", name="diamond_mc", x=-30)]),
                                            layer("price", [key(1, text=text("0", size=18, box=(60, 24)), name="upgradeCostTxt", x=-18, y=-12)])]))
    arts.add("btn_slot_plate", (-110, -18, 220, 36), [rect(-108, -16, 216, 32, "#3a2410", rx=14, stroke=None, opacity=0.35)])
    syms.append(symbol("SlotBtnDetailMC", 1, [layer("plate", [key(1, art="btn_slot_plate")]),
                                              layer("caption", [key(1, text=text("New Game", size=20, box=(210, 28)), name="slot_txt", x=-105, y=-14)])]))
    # ascension button detail: dim look, ready look
    a1 = arts.add("btn_trans_dim", (-20, -20, 40, 40), [circle(0, 0, 16, "#6a6a6a"), group(poly([(0, -11), (9, 0), (4, 0), (4, 10), (-4, 10), (-4, 0), (-9, 0)], "#bbbbbb", sw=2))])
    a2 = arts.add("btn_trans_ready", (-20, -20, 40, 40), [circle(0, 0, 16, "#f0b429"), poly([(0, -11), (9, 0), (4, 0), (4, 10), (-4, 10), (-4, 0), (-9, 0)], "#ffffff", sw=2)])
    syms.append(symbol("TransferDetailMC", 2, [layer("icon", [key(1, art=a1), key(2, art=a2)])]))
    # training speed detail: speeds 4, 2, 0 (slow to fastest)
    sp = []
    for i, nn in enumerate((1, 2, 3)):
        a = arts.add(f"btn_speed_{nn}", (-26, -14, 52, 28), [poly([(-22 + 14 * j, -10), (-10 + 14 * j, 0), (-22 + 14 * j, 10)], "#ffffff", sw=2) for j in range(nn)])
        # the arrows span -22 .. -10 + 14 (nn - 1): centred on the button's middle
        sp.append(key(i + 1, art=a, x=16 - 7 * (nn - 1)))
    syms.append(symbol("XpSpeedDetailMC", 3, [layer("arrows", sp)]))
    # the game services logo (frame 1) and a spare look
    syms.append(symbol("GameServiceLogoMC", 2, [layer("logo", [key(1, art=icon(arts, "pad")), key(2, art=icon(arts, "trophy"))])]))
    # language clips
    syms.append(lang_text_clip("StartLabelMC", ["Play", "开始游戏", "Jouer", "Jugar", "Maglaro"], 150, 30, 22))
    syms.append(lang_text_clip("CreditsLabelMC", ["Credits", "制作人员", "Crédits", "Créditos", "Mga Kredito"], 140, 26, 18))
    vt = []
    for yes, no in zip(["Watch Video", "观看视频", "Voir la vidéo", "Ver vídeo", "Manood ng Video"],
                       ["Not Ready", "暂不可用", "Pas prête", "No disponible", "Hindi pa handa"]):
        vt += [yes, no]
    syms.append(lang_text_clip("VideoTxtMC", vt, 170, 24, 18))
    md = []
    for nrm, hrd in zip(["Normal", "普通", "Normal", "Normal", "Normal"], ["Hard", "困难", "Difficile", "Difícil", "Mahirap"]):
        md += [nrm, hrd]
    syms.append(lang_text_clip("ModeLabelMC", md, 130, 26, 20))
    for nm, (texts, w, h, size) in CAPTIONS.items():
        syms.append(lang_text_clip(nm, texts, w, h, size))
    syms.append(lang_text_clip("HeroDesMC", [d for lang in GOD_TEXTS for d in lang], 230, 66, 14))
    # level card background: one frame per room group of a mode (18), with the mode mark out_mc
    keys = []
    for g in range(18):
        ch = g // 3
        a = card_bg(arts, ch, g % 3)
        keys.append(key(g + 1, art=a))
    arts.add("btn_card_out_normal", (-64, -84, 128, 168), [rect(-60, -80, 120, 160, "none", rx=12, stroke="#ffe08a", sw=4)])
    arts.add("btn_card_out_hard", (-64, -84, 128, 168), [rect(-60, -80, 120, 160, "none", rx=12, stroke="#ff4a3a", sw=5)])
    syms.append(symbol("CardOutMC", 2, [layer("frame", [key(1, art="btn_card_out_normal"), key(2, art="btn_card_out_hard")])]))
    syms.append(symbol("CardBgMC", 18, [layer("bg", keys), layer("out", [key(1, symbol="CardOutMC", name="out_mc")])]))
    # faces that the game filters on their own (video buttons)
    syms.append(symbol("VideoCoinFaceMC", 1, [layer("face", [key(1, art=face_pill(arts, "green", 200, 64))]),
                                              layer("icon", [key(1, art=icon(arts, "play"), x=-78, sx=0.8, sy=0.8)])]))
    syms.append(symbol("VideoDiamondFaceMC", 1, [layer("face", [key(1, art=face_pill(arts, "blue", 200, 64))]),
                                                 layer("icon", [key(1, art=icon(arts, "play"), x=-78, sx=0.8, sy=0.8)])]))
    return syms


GOD_TEXTS = [
    ["Tyr - Holy Strike: a golden sword falls on the enemy and lowers its armor.",
     "Thor - Thunderbolt: calls lightning from the sky onto the enemy.",
     "Frigga - Binding Heal: heals every ally close to her.",
     "Freyja - Golden Bird: a golden bird strikes and makes the enemy's debuffs last longer.",
     "Odin - Glacial Tomb: ancient ice crashes down for huge damage.",
     "Ullr - Frostbite: ice spikes chill the enemy and freeze it.",
     "Nott - Exhaust: a night arrow weakens the enemy's attacks.",
     "Vidar - Blood Boil: Vidar and nearby allies deal more damage for a while."],
    ["提尔 - 神圣打击：金色巨剑从天而降，降低敌人护甲。",
     "索尔 - 雷霆一击：召唤天雷轰击敌人。",
     "弗丽嘉 - 群体治疗：治疗身边所有队友。",
     "芙蕾雅 - 金鸟：金色神鸟攻击敌人，延长其负面效果。",
     "奥丁 - 冰川之墓：召唤远古寒冰造成巨大伤害。",
     "乌勒尔 - 霜冻：冰刺冻结敌人。",
     "诺特 - 衰竭：夜之箭削弱敌人的攻击。",
     "维达 - 热血沸腾：维达与附近队友一段时间内伤害提高。"],
    ["Tyr - Frappe sacrée\u00a0: une épée d'or tombe sur l'ennemi et réduit son armure.",
     "Thor - Foudre\u00a0: fait tomber la foudre du ciel sur l'ennemi.",
     "Frigga - Soin collectif\u00a0: soigne tous les alliés proches.",
     "Freyja - Oiseau d'or\u00a0: un oiseau d'or frappe et prolonge les malus de l'ennemi.",
     "Odin - Tombe glaciaire\u00a0: une glace ancienne s'abat et inflige d'énormes dégâts.",
     "Ullr - Gelure\u00a0: des pics de glace gèlent l'ennemi.",
     "Nott - Épuisement\u00a0: une flèche de nuit affaiblit les attaques ennemies.",
     "Vidar - Sang bouillant\u00a0: Vidar et ses alliés proches frappent plus fort un moment."],
    ["Tyr - Golpe sagrado: una espada dorada cae sobre el enemigo y reduce su armadura.",
     "Thor - Rayo: invoca un rayo del cielo sobre el enemigo.",
     "Frigga - Curación unida: cura a todos los aliados cercanos.",
     "Freyja - Pájaro dorado: un ave dorada golpea y alarga las penalizaciones del enemigo.",
     "Odin - Tumba glacial: hielo antiguo cae y causa un daño enorme.",
     "Ullr - Congelación: púas de hielo congelan al enemigo.",
     "Nott - Agotamiento: una flecha nocturna debilita los ataques del enemigo.",
     "Vidar - Sangre hirviente: Vidar y sus aliados cercanos causan más daño un tiempo."],
    ["Tyr - Banal na Hampas: babagsak ang gintong espada at hihina ang baluti ng kaaway.",
     "Thor - Kidlat: tumatawag ng kidlat mula sa langit laban sa kaaway.",
     "Frigga - Sabayang Lunas: ginagamot ang lahat ng kakampi sa malapit.",
     "Freyja - Gintong Ibon: tatamaan ng gintong ibon ang kaaway at hahaba ang pampahina nito.",
     "Odin - Libingang Yelo: babagsak ang sinaunang yelo para sa malaking pinsala.",
     "Ullr - Kagat ng Lamig: pinalalamig at pinatitigas ng yelo ang kaaway.",
     "Nott - Pagod: pinahihina ng palaso ng gabi ang atake ng kaaway.",
     "Vidar - Kumukulong Dugo: mas malakas ang atake ni Vidar at ng kakampi nang ilang saglit."],
]


def icon_plate(arts):
    name = "btn_icon_plate"
    if name not in arts.pieces:
        arts.add(name, (-34, -34, 68, 68), [circle(0, 0, 31, "#f5ecd2"), circle(0, 0, 25, "none", "#c9a26a", sw=2)])
    return name


def skill_icon(arts, kind, theme):
    name = f"btn_skill_{kind}"
    if name in arts.pieces:
        return name
    lt, mn, dk = THEMES[theme]
    g = [rect(-26, -26, 52, 52, "url(#f)", rx=8, sw=2.5)]
    W = "#ffffff"
    if kind == "swords":
        g += [path("M-14 14 L12 -14 M14 14 L-12 -14", "none", OUT, sw=6), path("M-14 14 L12 -14 M14 14 L-12 -14", "none", W, sw=3)]
    elif kind == "cross_heal":
        g += [path("M0 -14 L0 14 M-14 0 L14 0", "none", OUT, sw=10), path("M0 -14 L0 14 M-14 0 L14 0", "none", W, sw=6)]
    elif kind == "snow":
        for a in (0, 60, 120):
            g.append(group(path("M0 -16 L0 16 M-5 -12 L0 -7 L5 -12 M-5 12 L0 7 L5 12", "none", W, sw=3), transform=f"rotate({a})"))
    elif kind == "target":
        g += [circle(0, 0, 15, "none", W, sw=3.5), circle(0, 0, 8, "none", W, sw=3.5), circle(0, 0, 2.5, W, stroke=None)]
    elif kind == "sword_gold":
        g += [path("M0 16 L0 -16", "none", OUT, sw=7), path("M0 14 L0 -16", "none", W, sw=3.5), path("M-8 8 L8 8", "none", OUT, sw=4),
              poly(star_points(0, -16, 5, 2, 4), "#fff3a0", sw=1.5)]
    elif kind == "bolt":
        g += [poly([(4, -18), (-10, 2), (-1, 2), (-5, 18), (10, -4), (1, -4)], "#fff36a", sw=2)]
    elif kind == "heal_ring":
        g += [circle(0, 0, 15, "none", W, sw=3), path("M0 -7 L0 7 M-7 0 L7 0", "none", W, sw=4)]
    elif kind == "wing":
        g += [path("M-14 10 Q-16 -8 2 -14 Q0 -6 6 -6 Q2 0 10 2 Q4 6 8 10 Z", W, sw=2)]
    elif kind == "ice_block":
        g += [poly([(0, -16), (14, -6), (10, 14), (-10, 14), (-14, -6)], "#dff8ff", sw=2), path("M0 -16 L-2 14 M-14 -6 L10 14", "none", "#7fc8e8", sw=1.8)]
    elif kind == "ice_spike":
        g += [poly([(-14, 14), (-8, -10), (-3, 14)], "#dff8ff", sw=2), poly([(-4, 14), (2, -16), (8, 14)], "#ffffff", sw=2),
              poly([(6, 14), (11, -6), (15, 14)], "#dff8ff", sw=2)]
    elif kind == "moon":
        g += [path("M4 -14 A14 14 0 1 0 12 8 A10 10 0 1 1 4 -14 Z", "#e8e0ff", sw=2)]
    elif kind == "flame":
        g += [path("M0 15 Q-12 13 -11 2 Q-10 -6 -3 -14 Q-2 -6 3 -4 Q5 -10 4 -15 Q13 -6 11 4 Q10 13 0 15 Z", "#ffb02e", sw=2)]
    elif kind == "speed":
        g += [poly([(-14, -10), (-2, 0), (-14, 10)], W, sw=2), poly([(-2, -10), (10, 0), (-2, 10)], W, sw=2)]
    elif kind == "shield":
        g += [path("M-12 -12 L12 -12 Q12 6 0 15 Q-12 6 -12 -12 Z", W, sw=2), path("M0 -8 L0 10", "none", "#f0b429", sw=3)]
    elif kind == "fireball":
        g += [path("M-12 -14 Q-2 -4 -2 4", "none", "#ffe04a", sw=4), circle(4, 6, 9, "#ff7a2e", sw=2), circle(2, 4, 3.5, "#ffe04a", stroke=None)]
    elif kind == "ascend":
        g += [poly([(0, -16), (12, -2), (5, -2), (5, 14), (-5, 14), (-5, -2), (-12, -2)], W, sw=2)]
    elif kind == "drop":
        g += [path("M0 -16 Q12 2 10 8 Q7 16 0 16 Q-7 16 -10 8 Q-12 2 0 -16 Z", "#ff4a4a", sw=2)]
    elif kind == "claw":
        g += [path("M-10 -14 Q-2 0 -10 14 M0 -14 Q8 0 0 14 M10 -14 Q18 0 10 14", "none", W, sw=3.5)]
    elif kind == "fist":
        g += [rect(-11, -8, 22, 18, "#f1c7a0", rx=5, sw=2), path("M-5 -8 L-5 0 M1 -8 L1 0 M7 -8 L7 0", "none", OUT, sw=2)]
    arts.add(name, (-29, -29, 58, 58), g, defs=linear("f", [(0, lt, 1), (0.5, mn, 1), (1, dk, 1)]))
    return name


CHAPTER_COLOURS = [("#7dc86a", "#3c7a30"), ("#e8c27a", "#9a6a2a"), ("#8fd0f0", "#3a7aa8"),
                   ("#b99ae0", "#5a3a8a"), ("#f09a6a", "#8a3a1a"), ("#8a8a9a", "#3a3a4a")]


def card_bg(arts, ch, part):
    name = f"btn_cardbg_{ch}_{part}"
    lt, dk = CHAPTER_COLOURS[ch]
    g = [rect(-60, -80, 120, 160, "url(#f)", rx=12, sw=2.5)]
    # a little landscape: hills and a banner per part of the chapter
    g.append(path("M-58 40 Q-30 10 0 34 Q30 8 58 36 L58 68 Q58 78 48 78 L-48 78 Q-58 78 -58 68 Z", dk, stroke=None, opacity=0.8))
    for i in range(part + 1):
        g.append(poly(star_points(-16 + 16 * i, -50, 7, 3, 5), "#ffe46a", sw=1.5))
    arts.add(name, (-63, -83, 126, 166), g, defs=linear("f", [(0, lt, 1), (1, dk, 1)]))
    return name


# ------------------------------------------------------------------------------- the table

def build(arts):
    syms = parts(arts)
    F = dict(pill=face_pill, round=face_round, card=face_card, tab=face_tab)

    def face(kind, theme, *dims):
        return ("face", A(F[kind](arts, theme, *dims)))

    def ic(kind, x=0, y=0, s=1.0):
        return ("icon", A(icon(arts, kind), x=x, y=y, s=s))

    def cap(txt, w, y=0, x=None, size=18, color=TXT_LIGHT, name="btn_txt", h=26):
        return ("caption", T(txt, name, w, h=h, size=size, color=color, x=x, y=y))

    B = []

    def add(name, n, *items):
        B.append(button(name, n, list(items)))

    def lcap(clip, x=0, y=0):
        # a caption in the player's language (its clip shows the language's frame)
        return ("caption", S(clip, "caption_mc", x=x, y=y))

    def nav(name, n, theme, w, h, clip, icon_kind=None, extra=()):
        items = [face("pill", theme, w, h)]
        if icon_kind:
            items.append(ic(icon_kind, x=-w / 2 + 26, s=0.8))
            items.append(lcap(clip, x=14))
        else:
            items.append(lcap(clip))
        add(name, n, *(items + list(extra)))

    def village(name, theme, icon_kind, clip, hint=False, plate=96):
        # round village button with its icon and a caption plate below
        items = [face("round", theme, 38), ic(icon_kind, y=-4, s=1.2),
                 ("plate", A(face_pill(arts, "wood", plate, 26), y=36)), lcap(clip, y=36)]
        if hint:
            items.append(("hint", S("ReadyHintMC", "readyHint", x=28, y=-28)))
        add(name, 5, *items)

    # village screen
    village("AchButton", "gold", "trophy", "AwardsLangCaptionMC", hint=True)
    village("BillingBtn", "red", "gift", "FreeLangCaptionMC", hint=False)
    village("GodSkillBtn", "purple", "star", "GodsLangCaptionMC", hint=True)
    village("HeroSkillShopButton", "blue", "potion", "SkillsLangCaptionMC", hint=True, plate=100)
    village("ItemButton", "wood", "chest", "ItemsLangCaptionMC", hint=True)
    village("RecruitHeroBtn", "green", "helm", "RecruitLangCaptionMC")
    village("SurviveBtn", "night", "survive", "SurviveLangCaptionMC", plate=130)
    add("StartBattleBtn", 5, face("pill", "red", 200, 70), ic("swords", x=-64, s=1.1), lcap("BattleLangCaptionMC", x=22))
    add("OptionsButton", 5, face("round", "stone", 30), ic("gear", s=1.1))
    add("GameServiceBtn", 5, face("round", "green", 30), ("logo", S("GameServiceLogoMC", "logo_mc")))
    # awards, shop, items, rewards, recruit, ascension, sell, survive panels
    add("AchPageBtn", 2, face("tab", "wood", 56, 40), cap("1", 50, name="n_txt", size=20))
    add("CloseAchPageBtn", 2, face("round", "red", 24), ic("cross", s=0.9))
    add("CloseOptionsPageBtn", 5, face("round", "red", 24), ic("cross", s=0.9))
    add("BillingTypeBtnFree", 5, face("tab", "gold", 150, 46), cap("Free", 140, size=20, color=TXT_DARK))
    add("BillingFreeCoin_Btn", 5, ("face", S("VideoCoinFaceMC", "btnDec")), ("coin", A(icon(arts, "coin"), x=30, y=-14, s=0.8)),
        ("reward", T("800", "reward_txt", 90, h=26, size=20, x=-4, y=-14)),
        ("caption", S("VideoTxtMC", "VideoTxt_mc", x=8, y=12)))
    add("BillingFreeDiamonds_Btn", 5, ("face", S("VideoDiamondFaceMC", "btnDec")), ("gem", A(icon(arts, "diamond"), x=30, y=-14, s=0.8)),
        ("amount", T("+1", "amount_txt", 60, h=26, size=20, x=-4, y=-14)),
        ("caption", S("VideoTxtMC", "VideoTxt_mc", x=8, y=12)))
    add("BuildCardBtn", 5, face("card", "wood", 150, 210), ("icon", S("HeroIconMC", "icon_mc", y=-42, s=1.0)),
        ("name", T("Name", "nickName_txt", 136, h=24, size=18, y=14)),
        ("class", T("Warrior Lv. 1", "cardLv_txt", 136, h=22, size=15, y=38, color="#ffe8b0")),
        ("price", S("BuildPricePlateMC", "buildBtn", y=76)))
    add("BuildPanelRefreshButton", 5, face("round", "blue", 30), ic("refresh", s=1.0))
    nav("SellHeroBtn", 5, "red", 160, 52, "SellLangCaptionMC", "coin")
    nav("CancelSellBtn", 5, "stone", 160, 52, "CancelLangCaptionMC", "cross")
    add("OpenTransPanelButton", 5, face("round", "purple", 30), ("detail", S("TransferDetailMC", "btnDetail", s=1.1)))
    add("XpSpeedButton", 5, face("round", "teal", 30), ("detail", S("XpSpeedDetailMC", "btnDetail", s=0.9)))
    add("TransCard", 3, face("card", "purple", 250, 300), ("hero", S("HeroIconMC", "heroIcon_mc", x=-60, y=-92)),
        ("skill", S("SkillIconMC", "skillIcon_mc", x=60, y=-92)),
        ("des", S("HeroDesMC", "heroDes_mc", y=10)),
        ("tip", S("LvTipMC", "LvTip", y=100)),
        ("plate", S("TransferPlateMC", "transfer_btn", y=100)))
    add("ShopIconSmall", 9, face("tab", "wood", 74, 84), ("icon", S("SkillIconMC", "icon_mc", y=-10, s=1.0)),
        ("label", T("Lv.1", "skillLv_txt", 70, h=20, size=14, y=28)),
        ("lock", S("ItemLockMC", "itemLock", y=-10)),
        ("hint", S("ShopSkillHintMC", "shopSkillBtnHint", x=26, y=-30)))
    add("ShopUpgradeBtn", 5, face("pill", "green", 190, 60), lcap("UpgradeLangCaptionMC", x=-36),
        ("cost", S("UpgradeCostMC", "subd_mc", x=58)))
    nav("StartSurviveBtn", 5, "red", 190, 60, "StartLangCaptionMC", "survive",
        extra=[("cover", S("GrayCoverMC", "grayCover_mc", s=1.1)), ("hint", S("UnlockHintMC", "unlockHint_mc", x=80, y=-24))])
    nav("BackSurviveBtn", 5, "stone", 150, 52, "BackLangCaptionMC", "arrow_left")
    nav("ResultSubmitBtn", 5, "blue", 170, 54, "ScoresLangCaptionMC", "bars")
    nav("ResultBackBtn", 5, "green", 190, 54, "VillageLangCaptionMC", "arrow_left")
    nav("HardSurviveUnlockTipOkBtn", 5, "green", 140, 52, "OkLangCaptionMC", "check")
    nav("okButton", 5, "green", 140, 52, "OkLangCaptionMC", "check")
    # title screen, slots, credits, story
    add("StartGameBtn", 5, face("pill", "gold", 220, 66), ic("play", x=-78, s=0.9), ("label", S("StartLabelMC", "btn", x=14)))
    add("CreditsBtn", 5, face("pill", "blue", 170, 50), ic("book", x=-58, s=0.8), ("label", S("CreditsLabelMC", "crediteMc", x=14)))
    for nm, lbl in (("LanguageBtn", "English"), ("LanguageZhBtn", "中文"), ("LanguageFrBtn", "Français"),
                    ("LanguageESBtn", "Español"), ("LanguageFlipinoBtn", "Filipino")):
        add(nm, 5, face("pill", "teal", 120, 40), cap(lbl, 112, size=18))
    add("LoginStartBtn", 5, face("pill", "gold", 250, 58), ("detail", S("SlotBtnDetailMC", "slotBtnDetail")),
        ("cover", S("SlotGrayCoverMC", "slotGrayCover_mc")))
    add("ResetSlotDataBtn", 2, face("round", "red", 24), ic("trash", s=0.9))
    add("BackFromSlotBtn", 2, face("round", "stone", 26), ic("arrow_left", s=0.9))
    add("InGameLogo", 5, ("face", A(icon(arts, "quill"), s=1.6)), cap("QUILLORY", 120, y=40, size=18))
    add("LikeUsBtn", 5, face("pill", "blue", 160, 50), ic("thumb", x=-54, s=0.8), cap("Like us", 100, x=16))
    add("TwitterBtn", 5, face("pill", "teal", 160, 50), ic("bubble", x=-54, s=0.8), cap("Follow", 100, x=16))
    add("JorvexMCBtn", 2, ("face", A(icon(arts, "jorvex"), s=1.6)), cap("JORVEX", 110, y=40, size=18))
    nav("StroyNextButton", 5, "gold", 150, 52, "NextLangCaptionMC", "arrow_right")
    # the two heroes of each choice, drawn from their head art (a fixed picture, no frame to pick)
    add("ChoiceButton1", 5, face("card", "blue", 200, 120), ("plate1", A(icon_plate(arts), x=-44, y=-14, s=0.8)),
        ("icon1", A("unit_warriora_head", x=-44, y=-3, s=1.2)), ("plate2", A(icon_plate(arts), x=44, y=-14, s=0.8)),
        ("icon2", A("unit_magea_head", x=44, y=-3, s=1.2)), ("plus", A(icon(arts, "cross"), y=-14, s=0.5, rot=45)),
        lcap("ChoiceMageLangCaptionMC", y=38))
    add("ChoiceButton2", 5, face("card", "green", 200, 120), ("plate1", A(icon_plate(arts), x=-44, y=-14, s=0.8)),
        ("icon1", A("unit_warriora_head", x=-44, y=-3, s=1.2)), ("plate2", A(icon_plate(arts), x=44, y=-14, s=0.8)),
        ("icon2", A("unit_archera_head", x=44, y=-3, s=1.2)), ("plus", A(icon(arts, "cross"), y=-14, s=0.5, rot=45)),
        lcap("ChoiceArcherLangCaptionMC", y=38))
    # level select
    add("SelectLevelCard", 5, ("bg", S("CardBgMC", "cardBg_mc")), ("level", T("1-1", "level_txt", 110, h=34, size=28, y=-14)),
        ("rank", T("0/10", "rank_txt", 100, h=24, size=18, y=50)), ("hard", S("HardMarkMC", "hard_mc", x=36, y=-62)),
        ("lock", S("SelectLevelLockMC", "selectLevelLock")))
    add("ChhooseRoomButtonNext", 5, face("round", "gold", 28), ic("arrow_right", s=1.0))
    add("SelectLevelModeBtn", 5, face("pill", "red", 160, 50), ic("skull", x=-56, s=0.7), ("label", S("ModeLabelMC", "btnDetail_mc", x=14)))
    nav("SelectLevelBackBtn", 5, "stone", 150, 50, "BackLangCaptionMC", "arrow_left")
    # battle skill bar
    add("SkillBtn", 11, ("frame", A(skill_frame(arts))), ("icon", S("SkillIconMC", "skillIcon_mc")),
        ("notReady", S("SkillNotReadyMC", "skillNotReady_mc")), ("cd", S("SkillCDBarMC", "skillCDBar_mc")),
        ("ncd", S("SkillNCDBarMC", "skillNCDBar_mc", y=34)),
        ("count", T("-", "skillNumberTxt", 56, h=20, size=14, y=18)), ("key", S("ShortKeyMC", "shortKey_mc", x=-22, y=-22)))
    # logo link of the caching screen
    add("LumaroMCBtn", 2, ("face", A(icon(arts, "lumaro"), s=1.6)), cap("LUMARO", 110, y=40, size=18))
    return syms + B


def skill_frame(arts):
    name = "btn_skill_frame"
    if name not in arts.pieces:
        arts.add(name, (-33, -33, 66, 66), [rect(-30, -30, 60, 60, "#2b1e16", rx=10, stroke="#c9a26a", sw=3)])
    return name
