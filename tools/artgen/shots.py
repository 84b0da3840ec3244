"""The shots of the heroes and enemies that play as clips (not cached), their explosions and
trails, the battle's self-removing hit and debuff clips, the final boss's skill clips, the
confetti ribbon, the chapter and auto-attack banners and the floating text symbols. Shots
point up (the game turns a shot toward its heading, 0 being straight up) and stand centred on
their origin; explosions burst around it."""
import math

from .svg import OUT, circle, ellipse, path, poly, radial, rect, star_points
from .timeline import blank, key, layer, symbol, text

W = 992


def run(art, name, pts, end_blank=None):
    ks = []
    for i, (f, p) in enumerate(pts):
        ks.append(key(f, art=art, name=name, tween=(i < len(pts) - 1), **p))
    if end_blank:
        ks.append(blank(end_blank))
    return ks


# ---------------------------------------------------------------------------------------- looks

def orb(arts, name, c):
    return arts.add(name, (-16, -16, 32, 32), [circle(0, 0, 14, "url(#o)", stroke=None), circle(0, 0, 8, c),
                                              circle(-2.5, -2.5, 3, "#ffffff", stroke=None, opacity=0.8)],
                    defs=radial("o", [(0, "#ffffff", 0.9), (0.5, c, 0.6), (1, c, 0)]))


def arrow(arts, name, c):
    return arts.add(name, (-9, -30, 18, 60), [path("M0 26 L0 -18", "none", OUT, sw=6), path("M0 26 L0 -18", "none", c, sw=3),
                                             poly([(0, -28), (7, -14), (-7, -14)], "#e8e8f0", sw=2),
                                             poly([(0, 18), (6, 28), (0, 24), (-6, 28)], c, sw=2)])


def wave(arts, name, c):
    return arts.add(name, (-30, -24, 60, 44), [
        path("M-26 14 Q-20 -16 0 -20 Q20 -16 26 14 Q12 0 0 2 Q-12 0 -26 14 Z", c, sw=2.5, opacity=0.9),
        path("M-14 6 Q-8 -8 0 -10 Q8 -8 14 6 Q6 0 0 0 Q-6 0 -14 6 Z", "#ffffff", stroke=None, opacity=0.6)])


def star_look(arts, name, c):
    return arts.add(name, (-18, -18, 36, 36), [poly(star_points(0, 0, 15, 6.5, 5), c, sw=2.5),
                                              circle(0, 0, 3.5, "#ffffff", stroke=None, opacity=0.8)])


def heart(arts, name, c):
    return arts.add(name, (-17, -16, 34, 32), [path("M0 13 Q-15 2 -14 -6 Q-12 -14 -5 -13 Q-1 -12 0 -7 Q1 -12 5 -13 "
                                                    "Q12 -14 14 -6 Q15 2 0 13 Z", c, sw=2.5),
                                               circle(-6, -6, 2.5, "#ffffff", stroke=None, opacity=0.8)])


def bomb(arts, name, c):
    return arts.add(name, (-17, -24, 34, 42), [circle(0, 2, 14, c), rect(-5, -16, 10, 6, "#6a6a70", rx=2, sw=2),
                                              path("M0 -16 Q4 -22 8 -20", "none", "#c89a4a", sw=2.5),
                                              circle(9, -20, 3, "#ffd24a", stroke=None), circle(-5, -3, 3.5, "#ffffff", stroke=None, opacity=0.5)])


def pillar(arts, name, c):
    return arts.add(name, (-26, -86, 52, 92), [poly([(0, -82), (14, 0), (-14, 0)], c, sw=2.5),
                                              poly([(-14, -46), (-6, 0), (-22, 0)], c, sw=2.5),
                                              poly([(15, -40), (22, 0), (7, 0)], c, sw=2.5),
                                              ellipse(0, 2, 24, 5, "#5a4a3a", sw=2, opacity=0.7)])


def puddle(arts, name, c):
    return arts.add(name, (-40, -14, 80, 28), [ellipse(0, 0, 36, 10, c, sw=2.5, opacity=0.85),
                                              ellipse(-8, -2, 14, 4, "#ffffff", stroke=None, opacity=0.35),
                                              circle(14, -4, 3, "#ffffff", stroke=None, opacity=0.5)])


def roller(arts, name, c):
    return arts.add(name, (-24, -44, 48, 48), [circle(0, -20, 20, c), path("M-14 -20 L14 -20 M0 -34 L0 -6", "none", "#3a2a1a", sw=3),
                                              circle(0, -20, 6, "#9a7a4a", sw=2)])


def bolt(arts, name, c):
    d = "M0 -90 L-10 -50 L6 -40 L-8 0"
    return arts.add(name, (-20, -96, 40, 100), [path(d, "none", c, sw=12, opacity=0.4), path(d, "none", OUT, sw=7),
                                               path(d, "none", "#ffffff", sw=3.5)])


def drop(arts, name, c):
    return arts.add(name, (-16, -40, 32, 56), [path("M0 14 Q-13 4 -12 -8 Q-10 -22 0 -36 Q10 -22 12 -8 Q13 4 0 14 Z", c, sw=2.5),
                                              path("M-4 -4 Q-5 -14 0 -24", "none", "#ffffff", sw=2.5, opacity=0.7)])


STYLES = {"orb": orb, "arrow": arrow, "wave": wave, "star": star_look, "heart": heart, "bomb": bomb, "pillar": pillar,
          "puddle": puddle, "roller": roller, "bolt": bolt, "drop": drop}

# Shot clips: name, look, colour.
SHOTS = [
    ("PriestBullet", "orb", "#fff2a0"), ("ArcherBullet", "arrow", "#c9a06a"), ("MultiArcherBullet", "arrow", "#7ad0ff"),
    ("VidarArcherBullet", "arrow", "#7cff8a"), ("BallSlimeBullet", "orb", "#6adf6a"), ("LongNoseBullet", "orb", "#b07a3a"),
    ("MrBossBullet", "star", "#ffcf4a"), ("SnowHoleBullet", "orb", "#bfefff"), ("LostCarrotBullet", "drop", "#ff8a2a"),
    ("SirenWitchBullet", "heart", "#ff6ab0"), ("CannonBullet", "bomb", "#3a3a44"), ("MonelephantBullet", "orb", "#9a7ad0"),
    ("VampireBaronBullet", "wave", "#a0203a"), ("GoblinArcherBullet", "arrow", "#8a6a3a"), ("PumpkinSirBullet", "orb", "#ff9a1a"),
    ("DarkArcherBullet", "arrow", "#6a4a9a"), ("SnowBearBullet", "orb", "#e0f6ff"), ("FrostArcherBullet", "arrow", "#9ff0ff"),
    ("StoneCurserBullet", "arrow", "#9a948a"), ("ShellKappaBullet", "orb", "#4ab0a0"), ("BogsArchduchessBullet", "orb", "#7a9a3a"),
    ("TNTBullet", "bomb", "#c0302a"), ("OldRobertBullet", "star", "#ffd24a"), ("ForgottenRagBullet", "wave", "#9a8a7a"),
    ("ElfinMageBullet", "wave", "#7affd0"), ("BoneFaceBullet", "wave", "#e8e0c8"), ("MrSisterBullet", "wave", "#ff7ad0"),
    ("WindBullet", "wave", "#c8f4ff"), ("StarfishMageBullet", "star", "#ff8a6a"), ("BeetleNinjaBullet", "star", "#7a7a96"),
    ("BunnyGirlBullet", "heart", "#ffb0d0"), ("PandaAttackerBullet", "orb", "#f0f0f0"), ("CamelKnightBullet", "wave", "#e0c080"),
    ("SparkDevilBullet", "wave", "#ffe04a"), ("EyesProducerBullet", "orb", "#d04ad0"), ("EvilTentacleBullet", "wave", "#7a3aa0"),
    ("TitanDrillUpBullet", "pillar", "#8a8070"), ("IceSummonerBullet", "pillar", "#bfefff"),
    ("CorruptedTreantBullet", "roller", "#6a4a2a"), ("MrBossHatBullet", "star", "#5a4a3a"),
    ("ShellKappaStayBullet", "puddle", "#4ab0a0"), ("SparkDevilThunderBullet", "bolt", "#ffe04a"), ("IceDropBullet", "drop", "#bfefff"),
]

EXPLOSIONS = [
    ("MageBulletExplosion", "#8ad0ff"), ("ArcherBulletExplosion", "#ffe0a0"), ("BallSlimeBulletExplosion", "#6adf6a"),
    ("LongNoseBulletExplosion", "#c08a4a"), ("MrBossBulletExplosion", "#ffcf4a"), ("SnowHoleBulletExplosion", "#bfefff"),
    ("LostCarrotBulletExplosion", "#ff8a2a"), ("CannonBulletExplosion", "#ff7a2e"), ("MonelephantBulletExplosion", "#9a7ad0"),
    ("VampireBaronBulletExplosion", "#d0304a"), ("PumpkinSirBulletExplosion", "#ff9a1a"), ("SnowBearBulletExplosion", "#e0f6ff"),
    ("StoneCurserBulletExplosion", "#b0aaa0"), ("ShellKappaBulletExplosion", "#4ab0a0"),
    ("BogsArchduchessBulletExplosion", "#7a9a3a"), ("TNTBulletExplosion", "#ff5a1a"), ("OldRobertBulletExplosion", "#ffd24a"),
    ("BoneFaceBulletExplosion", "#e8e0c8"),
]


def slug(name):
    out = ""
    for ch in name:
        out += ("_" + ch.lower()) if ch.isupper() and out else ch.lower()
    return out


def build(arts):
    S = []

    # ---- shots: a gentle pulse, looping
    for name, style, c in SHOTS:
        art = STYLES[style](arts, "shot_" + slug(name), c)
        if name == "IceSummonerBullet":
            # A timed strike in place: it strikes on its step 6 and ends on its second-to-last
            # frame, so its run must be longer than that: the ice rises, holds and melts away.
            S.append(symbol(name, 14, [layer("shot", run(art, "s", [(1, dict(sy=0.1, alpha=0.5)), (6, dict(sy=1.1)),
                                                                     (10, dict()), (14, dict(alpha=0))]))]))
            continue
        S.append(symbol(name, 6, [layer("shot", run(art, "s", [(1, dict()), (3, dict(sx=1.08, sy=0.94)), (6, dict())]))]))

    # ---- explosions: a ring and a burst, once
    for name, c in EXPLOSIONS:
        base = slug(name)
        burst = arts.add("fx_" + base + "_burst", (-30, -30, 60, 60), [poly(star_points(0, 0, 26, 11, 8), c, sw=2.5),
                                                                      circle(0, 0, 8, "#ffffff", stroke=None, opacity=0.8)])
        ring = arts.add("fx_" + base + "_ring", (-30, -30, 60, 60), [circle(0, 0, 24, "none", OUT, sw=5),
                                                                    circle(0, 0, 24, "none", c, sw=3)])
        S.append(symbol(name, 10, [
            layer("ring", run(ring, "r", [(1, dict(sx=0.3, sy=0.3)), (9, dict(sx=1.5, sy=1.5, alpha=0))], end_blank=10)),
            layer("burst", run(burst, "b", [(1, dict(sx=0.4, sy=0.4)), (4, dict(sx=1.1, sy=1.1, rot=20)),
                                            (9, dict(sx=1.2, sy=1.2, rot=40, alpha=0))], end_blank=10)),
        ]))

    # ---- trails: a spark that shrinks and fades where the shot passed
    for name, frames, c in (("GoldenBirdTrackSpot", 15, "#ffe04a"), ("GoldenBirdTrackSpotB", 30, "#fff3b0"),
                            ("GoldenBirdTrackSpotC", 23, "#ffb02e"), ("WeakBulletTrackSpot", 15, "#b06aff")):
        art = arts.add("fx_" + slug(name), (-8, -8, 16, 16), [poly(star_points(0, 0, 7, 3, 4), c, sw=2)])
        S.append(symbol(name, frames, [layer("spot", run(art, "s", [(1, dict()), (frames, dict(sx=0.2, sy=0.2, rot=90, alpha=0))]))]))

    # ---- hit clips of the battle
    slash = arts.add("fx_normal_slash", (-36, -36, 72, 72), [path("M-30 -26 Q0 -4 30 26 Q2 -2 -30 -26 Z", "#ffffff", "#ffcf4a", sw=2.5)])
    S.append(symbol("WarriorNormarlHitEffect", 5, [layer("slash", run(slash, "s", [(1, dict(sx=0.5, sy=0.5)), (3, dict(sx=1.1, sy=1.1)),
                                                                                  (5, dict(sx=1.2, sy=1.2, alpha=0.2))]))]))
    column = arts.add("fx_column_strike", (-40, -10, 80, 340), [rect(-34, -4, 68, 330, "url(#c)", rx=20, stroke=None)],
                      defs='<linearGradient id="c" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ff5a2a" stop-opacity="0"/>'
                           '<stop offset="0.5" stop-color="#fff2c0" stop-opacity="0.95"/><stop offset="1" stop-color="#ff5a2a" stop-opacity="0"/>'
                           '</linearGradient>')
    S.append(symbol("X1Y3Effect", 5, [layer("column", run(column, "c", [(1, dict(sx=0.3)), (3, dict(sx=1.1)), (5, dict(sx=0.6, alpha=0.2))]))]))
    row = arts.add("fx_row_sweep", (-20, -34, 300, 68), [path("M0 0 Q130 -40 280 0 Q130 40 0 0 Z", "#ffe0a0", "#ff7a2e", sw=3, opacity=0.9)])
    S.append(symbol("X4Y1Effect", 7, [layer("sweep", run(row, "r", [(1, dict(x=-60, sx=0.3)), (4, dict(sx=1.0)), (7, dict(x=40, alpha=0.2))]))]))

    # ---- debuff pops above a unit: an emblem with a falling arrow
    down = arts.add("fx_down_arrow", (-12, -16, 24, 32), [poly([(0, 14), (10, 0), (4, 0), (4, -14), (-4, -14), (-4, 0), (-10, 0)],
                                                               "#ff4a4a", sw=2.5)])
    emblems = {
        "ArmorDownPop": arts.add("fx_emblem_shield", (-18, -22, 36, 44), [path("M0 20 Q-16 10 -15 -12 L0 -18 L15 -12 Q16 10 0 20 Z", "#9ab0c8")]),
        "PowerDownPop": arts.add("fx_emblem_sword", (-14, -26, 28, 52), [poly([(0, -24), (5, -16), (5, 10), (-5, 10), (-5, -16)], "#e8e8f0"),
                                                                         rect(-12, 10, 24, 6, "#c08a2a", rx=2), rect(-3, 16, 6, 9, "#7a5a2a", rx=1)]),
        "SpeedDownPop": arts.add("fx_emblem_boot", (-18, -20, 36, 40), [path("M-8 -18 L6 -18 L6 4 L16 8 L16 16 L-8 16 Z", "#b08a5a")]),
    }
    for name, frames in (("ArmorDownPop", 27), ("PowerDownPop", 30), ("SpeedDownPop", 30)):
        S.append(symbol(name, frames, [
            layer("emblem", run(emblems[name], "e", [(1, dict(y=0, sx=0.4, sy=0.4, alpha=0.3)), (6, dict(y=-10, sx=1.1, sy=1.1)),
                                                     (frames, dict(y=-30, alpha=0))])),
            layer("arrow", run(down, "a", [(1, dict(x=20, y=-20, alpha=0)), (8, dict(x=20, y=-10)), (frames, dict(x=20, y=6, alpha=0))])),
        ]))

    # ---- the final boss's skill clips: three kinds of trickster flame rising from the ground
    for i, (c1, c2) in enumerate((("#7a3ad0", "#d0a0ff"), ("#3a9a5a", "#a0ffc0"), ("#c03a7a", "#ffa0d0")), start=1):
        art = arts.add(f"fx_loki_flame{i}", (-24, -70, 48, 76), [
            path("M0 4 Q-20 0 -18 -20 Q-14 -40 -2 -66 Q2 -44 8 -40 Q14 -54 16 -60 Q22 -30 18 -12 Q14 4 0 4 Z", c1, sw=2.5),
            path("M0 0 Q-9 -2 -8 -12 Q-6 -24 0 -36 Q6 -24 8 -12 Q9 -2 0 0 Z", c2, stroke=None),
            ellipse(0, 4, 20, 5, "#2b1e16", stroke=None, opacity=0.3)])
        S.append(symbol(f"LokiBullet{i}", 23, [layer("flame", run(art, "f", [
            (1, dict(sx=0.2, sy=0.2)), (6, dict(sx=1.1, sy=1.1)), (14, dict(sx=0.95, sy=1.15)), (23, dict(sx=0.6, sy=1.3, alpha=0))]))]))

    # ---- confetti: one ribbon, a colour per frame
    colours = ["#ff5a5a", "#ffb347", "#fff35a", "#6aff7a", "#5ab4ff", "#b45aff", "#ff7ad0", "#ffffff"]
    ribbon_keys = []
    for f, c in enumerate(colours, start=1):
        art = arts.add(f"fx_ribbon_{f}", (-5, -10, 10, 20), [path("M-3 -8 Q3 -4 -2 0 Q4 4 -1 8 L3 8 Q8 4 2 0 Q7 -4 1 -8 Z", c, sw=2)])
        ribbon_keys.append(key(f, art=art))
    S.append(symbol("ColorRibbon", len(colours), [layer("ribbon", ribbon_keys)]))

    # ---- banners
    plate = arts.add("ui_level_intro_plate", (-190, -34, 380, 68), [
        path("M-180 0 L-160 -28 L160 -28 L180 0 L160 28 L-160 28 Z", "#3a2a5a", "#ffd24a", sw=3),
        path("M-150 -20 L150 -20", "none", "#ffd24a", sw=2, opacity=0.6), path("M-150 20 L150 20", "none", "#ffd24a", sw=2, opacity=0.6)])
    S.append(symbol("ChapterLevelIntro", 1, [
        layer("plate", [key(1, art=plate)]),
        layer("text", [key(1, text=text("Level 1-10", size=30, color="#fff3c0", box=(320, 40)), name="LevelTxt", x=-160, y=-20)]),
    ]))
    S.append(symbol("ChapterChangeHint", 54, [
        layer("intro", [key(1, symbol="ChapterLevelIntro", name="LevelIntro_mc", x=W / 2, y=180, sx=0.3, sy=0.3, alpha=0, tween=True),
                        key(8, symbol="ChapterLevelIntro", name="LevelIntro_mc", x=W / 2, y=180, tween=True),
                        key(44, symbol="ChapterLevelIntro", name="LevelIntro_mc", x=W / 2, y=180, tween=True),
                        key(54, symbol="ChapterLevelIntro", name="LevelIntro_mc", x=W / 2, y=160, alpha=0)]),
    ]))
    # the first battle's tip: left of the break gauge, under the top bar, clear of the gauge,
    # of the room banner (which stands below it) and of the unlock hint (right of the gauge)
    tip = arts.add("ui_auto_attack_plate", (-210, -40, 420, 80), [
        rect(-200, -32, 400, 64, "#2b3a5a", rx=18, stroke="#9ff0ff", sw=3),
        poly(star_points(-182, 0, 13, 6, 5), "#ffe04a", sw=2), poly(star_points(182, 0, 13, 6, 5), "#ffe04a", sw=2)])
    tx, ty = 218, 112
    tip_text = text("Your heroes attack on their own", size=19, color="#ffffff", box=(330, 28))
    S.append(symbol("AutoAttackIntro", 115, [
        layer("plate", run(tip, "p", [(1, dict(x=tx, y=ty, alpha=0)), (10, dict(x=tx, y=ty)), (100, dict(x=tx, y=ty)),
                                       (115, dict(x=tx, y=ty - 10, alpha=0))])),
        layer("text", [key(1, text=tip_text, name="tip_txt", x=tx - 165, y=ty - 14, alpha=0, tween=True),
                       key(10, text=tip_text, name="tip_txt", x=tx - 165, y=ty - 14, tween=True),
                       key(100, text=tip_text, name="tip_txt", x=tx - 165, y=ty - 14, tween=True),
                       key(115, text=tip_text, name="tip_txt", x=tx - 165, y=ty - 24, alpha=0)]),
    ]))

    # ---- floating text symbols: one field each, drawn into a picture by the game
    S.append(symbol("NormalPopTxt", 1, [layer("text", [key(1, text=text("0", size=20, color="#ffffff", align="left", box=(120, 26)),
                                                           name="damageTxt")])]))
    S.append(symbol("SkillDamageTxt", 1, [layer("text", [key(1, text=text("0", size=26, color="#ffb02e", align="left", box=(140, 32)),
                                                             name="damageTxt")])]))
    S.append(symbol("HealPopTxt", 1, [layer("text", [key(1, text=text("0", size=20, color="#7cff5a", align="left", box=(120, 26)),
                                                         name="healTxt")])]))
    return S
