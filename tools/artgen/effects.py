"""Effect and shot clips that the frame cache captures: one-shot effects (they play once and are
removed), looping overlays of heroes, the village figures, and the looks of the shots. Shots
point up (a shot is turned toward its heading, 0 being straight up); effects on a unit stand on
its feet at the origin."""
import math

from .svg import OUT, circle, ellipse, group, line, path, poly, radial, rect, star_points
from .timeline import blank, key, layer, symbol


def run(art, name, pts, end_blank=None):
    """Keys of one thing along (frame, props) points, tweened between them."""
    ks = []
    for i, (f, p) in enumerate(pts):
        ks.append(key(f, art=art, name=name, tween=(i < len(pts) - 1), **p))
    if end_blank:
        ks.append(blank(end_blank))
    return ks


def glow_disc(arts, name, colour, r):
    return arts.add(name, (-r, -r, 2 * r, 2 * r), [circle(0, 0, r, "url(#g)", stroke=None)],
                    defs=radial("g", [(0, "#ffffff", 0.95), (0.35, colour, 0.75), (1, colour, 0)]))


def ring(arts, name, colour, rx, ry, sw=4):
    return arts.add(name, (-rx - sw, -ry - sw, 2 * (rx + sw), 2 * (ry + sw)),
                    [ellipse(0, 0, rx, ry, "none", OUT, sw=sw + 2.5), ellipse(0, 0, rx, ry, "none", colour, sw=sw)])


def star(arts, name, colour, r, n=5, inner=0.42):
    return arts.add(name, (-r - 3, -r - 3, 2 * r + 6, 2 * r + 6), [poly(star_points(0, 0, r, r * inner, n), colour, sw=2)])


def burst(arts, name, colour, r, n=8):
    return arts.add(name, (-r - 3, -r - 3, 2 * r + 6, 2 * r + 6), [
        poly(star_points(0, 0, r, r * 0.45, n), colour, sw=2.5),
        poly(star_points(0, 0, r * 0.6, r * 0.3, n, rot=180 / n / 2), "#ffffff", stroke=None, opacity=0.85)])


def sparks(prefix, art, count, frames, radius, y0=0, rise=0, f0=1, scale=1.0):
    """Layers of sparks flying out from (0, y0) over `frames` frames."""
    out = []
    for i in range(count):
        a = math.radians(i * 360.0 / count + 17)
        dx, dy = math.sin(a) * radius, -math.cos(a) * radius * 0.8 - rise
        out.append(layer(f"{prefix}{i}", run(art, "spark", [
            (f0, dict(x=dx * 0.15, y=y0 + dy * 0.15, sx=0.4 * scale, sy=0.4 * scale)),
            (f0 + frames - 1, dict(x=dx, y=y0 + dy, sx=scale, sy=scale, rot=120, alpha=0))], end_blank=f0 + frames)))
    return out


def one(arts, syms, name, frames, layers):
    syms.append(symbol(name, frames, layers))


def build(arts):
    syms = []
    S = syms

    # ------------------------------------------------------------------ shared pieces
    gold_star = star(arts, "fx_star_gold", "#ffe04a", 8)
    white_star = star(arts, "fx_star_white", "#ffffff", 7, 4)
    green_plus = arts.add("fx_plus_green", (-10, -10, 20, 20), [path("M0 -7 L0 7 M-7 0 L7 0", "none", OUT, sw=8),
                                                               path("M0 -7 L0 7 M-7 0 L7 0", "none", "#7cff5a", sw=4.5)])
    ice_shard = arts.add("fx_ice_shard", (-6, -16, 12, 20), [poly([(0, -14), (4.5, 2), (0, 4), (-4.5, 2)], "#dff8ff", sw=2)])
    smoke = arts.add("fx_smoke", (-16, -16, 32, 32), [circle(-4, 2, 10, "#e9e4f0", sw=2), circle(6, -3, 8, "#f6f2fa", sw=2),
                                                     circle(2, 6, 7, "#d6cfe0", sw=2)])
    purple_smoke = arts.add("fx_smoke_purple", (-16, -16, 32, 32), [circle(-4, 2, 10, "#7a4ab0", sw=2), circle(6, -3, 8, "#9a6ad0", sw=2),
                                                                   circle(2, 6, 7, "#5a2f8a", sw=2)])
    flame = arts.add("fx_flame", (-12, -24, 24, 30), [path("M0 4 Q-10 2 -9 -6 Q-8 -14 0 -22 Q8 -14 9 -6 Q10 2 0 4 Z", "#ff7a2e", sw=2),
                                                     path("M0 2 Q-5 0 -4 -5 Q-3 -10 0 -13 Q3 -10 4 -5 Q5 0 0 2 Z", "#ffe04a", stroke=None)])
    drop = arts.add("fx_blood_drop", (-7, -10, 14, 18), [path("M0 -8 Q6 0 5 3 Q4 7 0 7 Q-4 7 -5 3 Q-6 0 0 -8 Z", "#e0182a", sw=2)])

    # ------------------------------------------------------------------ hero placement and level effects
    # rainbow light where a hero is placed
    arts.add("fx_rainbow_beam", (-24, -150, 48, 154), [
        rect(-20, -146, 40, 148, "url(#r)", rx=18, stroke=None)],
        defs='<linearGradient id="r" x1="0" y1="0" x2="1" y2="0">'
             '<stop offset="0" stop-color="#ff5a5a" stop-opacity="0"/><stop offset="0.2" stop-color="#ffb347" stop-opacity="0.8"/>'
             '<stop offset="0.4" stop-color="#fff35a" stop-opacity="0.9"/><stop offset="0.6" stop-color="#6aff7a" stop-opacity="0.9"/>'
             '<stop offset="0.8" stop-color="#5ab4ff" stop-opacity="0.8"/><stop offset="1" stop-color="#b45aff" stop-opacity="0"/>'
             '</linearGradient>')
    rb_ring = ring(arts, "fx_ring_rainbow", "#fff35a", 34, 10)
    one(arts, S, "CallPlayerEffect", 20, [
        layer("beam", run("fx_rainbow_beam", "beam", [(1, dict(sx=0.2, alpha=0.2)), (5, dict(sx=1.0)), (14, dict(sx=0.8)),
                                                       (19, dict(sx=0.1, alpha=0))], end_blank=20)),
        layer("ring", run(rb_ring, "ring", [(1, dict(sx=0.3, sy=0.3)), (12, dict(sx=1.3, sy=1.3, alpha=0))], end_blank=13)),
    ] + sparks("spark", white_star, 6, 14, 40, y0=-40, rise=30, f0=3))

    # level up: golden arrows and stars rising
    up_arrow = arts.add("fx_up_arrow", (-14, -18, 28, 36), [poly([(0, -16), (12, -2), (5, -2), (5, 16), (-5, 16), (-5, -2), (-12, -2)],
                                                                 "#ffe04a", sw=2.5)])
    lv_ring = ring(arts, "fx_ring_gold", "#ffd24a", 34, 10)
    one(arts, S, "PlayerLevelUpEffect", 24, [
        layer("ring", run(lv_ring, "ring", [(1, dict(sx=0.4, sy=0.4)), (16, dict(sx=1.4, sy=1.4, alpha=0))], end_blank=17)),
        layer("arrow1", run(up_arrow, "a", [(1, dict(x=-22, y=-10, alpha=0.2)), (6, dict(x=-22, y=-40)),
                                            (16, dict(x=-22, y=-90, alpha=0))], end_blank=17)),
        layer("arrow2", run(up_arrow, "a", [(4, dict(x=20, y=-10, alpha=0.2)), (9, dict(x=20, y=-46)),
                                            (20, dict(x=20, y=-100, alpha=0))], end_blank=21)),
        layer("arrow3", run(up_arrow, "a", [(7, dict(y=-30, sx=1.3, sy=1.3, alpha=0.2)), (12, dict(y=-70, sx=1.3, sy=1.3)),
                                            (23, dict(y=-120, sx=1.3, sy=1.3, alpha=0))], end_blank=24)),
    ] + sparks("spark", gold_star, 5, 16, 46, y0=-50, rise=20, f0=5))

    # ascension / revive: a golden pillar with a burst
    arts.add("fx_gold_pillar", (-30, -170, 60, 174), [rect(-26, -166, 52, 168, "url(#p)", rx=24, stroke=None)],
             defs='<linearGradient id="p" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff2a0" stop-opacity="0"/>'
                  '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.95"/><stop offset="1" stop-color="#fff2a0" stop-opacity="0"/>'
                  '</linearGradient>')
    gold_burst = burst(arts, "fx_burst_gold", "#ffd24a", 40)
    one(arts, S, "PlayerTransferEffect", 30, [
        layer("pillar", run("fx_gold_pillar", "p", [(1, dict(sx=0.1)), (6, dict(sx=1.2)), (20, dict(sx=1.0)), (29, dict(sx=0.1, alpha=0))],
                            end_blank=30)),
        layer("burst", run(gold_burst, "b", [(6, dict(y=-40, sx=0.2, sy=0.2)), (14, dict(y=-40, sx=1.4, sy=1.4, rot=45)),
                                             (24, dict(y=-40, sx=1.8, sy=1.8, rot=90, alpha=0))], end_blank=25)),
        layer("ring", run(lv_ring, "ring", [(1, dict(sx=0.5, sy=0.5)), (20, dict(sx=1.8, sy=1.8, alpha=0))], end_blank=21)),
    ] + sparks("spark", gold_star, 8, 18, 60, y0=-60, rise=10, f0=8))

    # glow of the training point (loops)
    arts.add("fx_rainbow_pool", (-48, -16, 96, 32), [ellipse(0, 0, 44, 12, "url(#q)", stroke=None)],
             defs=radial("q", [(0, "#ffffff", 0.9), (0.5, "#8affc8", 0.6), (1, "#b45aff", 0)]))
    mote = star(arts, "fx_mote", "#fff8c0", 5, 4)
    motes = []
    for i, (x, f0) in enumerate(((-24, 1), (18, 6), (-6, 11), (28, 16))):
        pts = [(f0, dict(x=x, y=-4, alpha=0.2)), (f0 + 6, dict(x=x, y=-40)), (f0 + 11, dict(x=x, y=-70, alpha=0))]
        pts = [(((f - 1) % 20) + 1, p) for f, p in pts]
        if pts[-1][0] < pts[0][0]:   # wrap: keep it simple, start later
            pts = [(f0 - 10, p) for _, p in [(0, pts[0][1]), (0, pts[1][1]), (0, pts[2][1])]]
            pts = [(pts[0][0], pts[0][1]), (pts[0][0] + 6, pts[1][1]), (pts[0][0] + 11, pts[2][1])]
        motes.append(layer(f"mote{i}", [blank(1)] + run(mote, "m", pts, end_blank=pts[-1][0] + 1) if pts[0][0] > 1 else
                           run(mote, "m", pts, end_blank=pts[-1][0] + 1)))
    one(arts, S, "RainbowStandEffect", 20, [
        layer("pool", run("fx_rainbow_pool", "pool", [(1, dict(alpha=0.7)), (10, dict(alpha=1, sx=1.1, sy=1.1)), (20, dict(alpha=0.7))])),
    ] + motes)

    # tombstone of a fallen hero (loops: a soft pulse)
    arts.add("fx_tomb", (-24, -58, 48, 62), [
        path("M-16 0 L-16 -36 Q-16 -54 0 -54 Q16 -54 16 -36 L16 0 Z", "#8f8a9a"),
        path("M-3 -44 L3 -44 L3 -34 L10 -34 L10 -28 L3 -28 L3 -12 L-3 -12 L-3 -28 L-10 -28 L-10 -34 L-3 -34 Z", "#cfc9dc", sw=2),
        path("M-22 2 L22 2 L19 -5 L-19 -5 Z", "#5a7a3a", sw=2)])
    one(arts, S, "PlayerDieTomb", 20, [
        layer("tomb", run("fx_tomb", "tomb", [(1, dict()), (10, dict(sy=1.03, color={"multiply": [1, 1, 1, 1], "offset": [20, 20, 30, 0]})),
                                              (20, dict())])),
    ])

    # a hero falls: its soul rises
    arts.add("fx_soul", (-18, -30, 36, 44), [path("M0 -26 Q14 -26 14 -10 L14 8 L8 4 L3 10 L-3 4 L-8 10 L-14 4 L-14 -10 Q-14 -26 0 -26 Z",
                                                  "#e6f0ff", sw=2), circle(-5, -12, 2.5, OUT, stroke=None), circle(5, -12, 2.5, OUT, stroke=None)])
    one(arts, S, "PlayerDieEffect", 24, [
        layer("smoke1", run(smoke, "s", [(1, dict(x=-10, y=-10, sx=0.5, sy=0.5)), (12, dict(x=-20, y=-20, sx=1.2, sy=1.2, alpha=0))], end_blank=13)),
        layer("smoke2", run(smoke, "s", [(1, dict(x=12, y=-14, sx=0.5, sy=0.5)), (12, dict(x=22, y=-24, sx=1.1, sy=1.1, alpha=0))], end_blank=13)),
        layer("soul", run("fx_soul", "soul", [(3, dict(y=-30, alpha=0.3)), (10, dict(y=-60, x=-4)), (23, dict(y=-110, x=6, alpha=0))], end_blank=24)),
    ])

    # a hero changes form: a puff of smoke
    one(arts, S, "PlayerRespawnEffect", 16, [
        layer(f"puff{i}", run(smoke, "s", [(1, dict(x=x * 0.2, y=-30 + y * 0.2, sx=0.5, sy=0.5)),
                                            (15, dict(x=x, y=-30 + y, sx=1.5, sy=1.5, alpha=0))], end_blank=16))
        for i, (x, y) in enumerate(((-26, -6), (24, -10), (0, -30), (-14, 20), (16, 18)))
    ] + sparks("spark", white_star, 5, 12, 40, y0=-30))

    # a warrior's strike lands: a cross of slashes
    arts.add("fx_slash_cross", (-44, -44, 88, 88), [
        path("M-38 -34 Q0 -6 38 34 Q4 -2 -38 -34 Z", "#ffffff", "#ffcf4a", sw=2.5),
        path("M38 -34 Q0 -6 -38 34 Q-4 -2 38 -34 Z", "#ffffff", "#ffcf4a", sw=2.5)])
    hit_burst = burst(arts, "fx_burst_hit", "#ff9a3a", 30)
    one(arts, S, "WarriorSkillHitEffect", 14, [
        layer("burst", run(hit_burst, "b", [(1, dict(sx=0.3, sy=0.3)), (6, dict(sx=1.1, sy=1.1, rot=30)), (13, dict(sx=1.3, sy=1.3, rot=60, alpha=0))],
                           end_blank=14)),
        layer("cross", run("fx_slash_cross", "c", [(1, dict(sx=0.5, sy=0.5)), (5, dict(sx=1.1, sy=1.1)), (12, dict(sx=1.2, sy=1.2, alpha=0))],
                           end_blank=13)),
    ] + sparks("spark", gold_star, 6, 10, 50))

    # healing: green crosses rising in a glow
    green_glow = glow_disc(arts, "fx_glow_green", "#6aff7a", 34)
    one(arts, S, "AddHpEffect", 16, [
        layer("glow", run(green_glow, "g", [(1, dict(y=-20, sx=0.4, sy=0.4)), (6, dict(y=-20)), (15, dict(y=-20, sx=1.2, sy=1.2, alpha=0))], end_blank=16)),
    ] + [layer(f"plus{i}", run(green_plus, "p", [(f0, dict(x=x, y=-10)), (f0 + 10, dict(x=x, y=-60, alpha=0))], end_blank=f0 + 11))
         for i, (x, f0) in enumerate(((-16, 1), (14, 3), (0, 5)))])

    # ------------------------------------------------------------------ hero overlays (loop)
    shield_bubble = arts.add("fx_immune_bubble", (-40, -90, 80, 96), [
        ellipse(0, -42, 34, 44, "url(#b)", stroke="#fff2a0", sw=2.5)],
        defs=radial("b", [(0, "#ffffff", 0), (0.75, "#ffe680", 0.15), (1, "#fff6c0", 0.6)]))
    one(arts, S, "ImmuneEffect", 16, [
        layer("bubble", run(shield_bubble, "b", [(1, dict(alpha=0.85)), (8, dict(alpha=1, sx=1.04, sy=1.04)), (16, dict(alpha=0.85))])),
        layer("glint", run(white_star, "g", [(1, dict(x=-20, y=-70, sx=0.6, sy=0.6)), (8, dict(x=-20, y=-70, sx=1.2, sy=1.2, rot=45)),
                                             (16, dict(x=-20, y=-70, sx=0.6, sy=0.6, rot=90))])),
    ])
    drops = []
    for i in range(4):
        a0 = i * 90
        pts = []
        for j, f in enumerate((1, 6, 11, 16)):
            a = math.radians(a0 + j * 90)
            pts.append((f, dict(x=math.sin(a) * 26, y=-40 + math.cos(a) * 10, alpha=0.95)))
        drops.append(layer(f"drop{i}", run(drop, "d", pts)))
    red_glow = glow_disc(arts, "fx_glow_red", "#ff2a3a", 36)
    one(arts, S, "DrinkBloodEffect", 16, [
        layer("glow", run(red_glow, "g", [(1, dict(y=-38, alpha=0.5)), (8, dict(y=-38, alpha=0.8)), (16, dict(y=-38, alpha=0.5))]))] + drops)
    flames = []
    for i, (x, f0) in enumerate(((-18, 1), (14, 5), (-4, 9), (20, 13))):
        pts = [(f0, dict(x=x, y=0, sx=0.6, sy=0.6)), (f0 + 7, dict(x=x, y=-40, sx=1.0, sy=1.0, alpha=0))]
        ks = ([blank(1)] if f0 > 1 else []) + run(flame, "f", pts, end_blank=f0 + 8 if f0 + 8 <= 20 else None)
        flames.append(layer(f"flame{i}", ks))
    orange_glow = glow_disc(arts, "fx_glow_orange", "#ff8a2a", 40)
    one(arts, S, "PowerUpEffect", 20, [
        layer("glow", run(orange_glow, "g", [(1, dict(y=-36, alpha=0.55)), (10, dict(y=-36, alpha=0.85, sx=1.1, sy=1.1)), (20, dict(y=-36, alpha=0.55))]))
    ] + flames)
    arts.add("fx_wind_arc", (-40, -14, 80, 28), [path("M-34 6 Q0 -14 34 6", "none", OUT, sw=6), path("M-34 6 Q0 -14 34 6", "none", "#9ff0ff", sw=3)])
    winds = []
    for i, (y, f0) in enumerate(((-16, 1), (-40, 4), (-64, 7))):
        winds.append(layer(f"wind{i}", ([blank(1)] if f0 > 1 else []) + run("fx_wind_arc", "w", [
            (f0, dict(y=y, sx=0.6, sy=0.6, alpha=0.2)), (f0 + 5, dict(y=y - 6, sx=1.1, sy=1.1)),
            (f0 + 9, dict(y=y - 12, sx=1.2, sy=1.2, alpha=0))], end_blank=f0 + 10 if f0 + 10 <= 16 else None)))
    one(arts, S, "SpeedUpEffect", 16, winds)

    # power-up pop: a red-orange burst
    red_burst = burst(arts, "fx_burst_red", "#ff5a2a", 36)
    one(arts, S, "PowerUpPopEffect", 14, [
        layer("burst", run(red_burst, "b", [(1, dict(y=-40, sx=0.3, sy=0.3)), (6, dict(y=-40, sx=1.2, sy=1.2, rot=30)),
                                            (13, dict(y=-40, sx=1.5, sy=1.5, rot=60, alpha=0))], end_blank=14)),
    ] + sparks("flame", flame, 6, 12, 44, y0=-40))

    # a unit thaws: ice shards burst outward
    one(arts, S, "FrozenCrackEffect", 14, [
        layer("flash", run(glow_disc(arts, "fx_glow_ice", "#8ff0ff", 36), "g", [(1, dict(y=-36)), (10, dict(y=-36, sx=1.4, sy=1.4, alpha=0))], end_blank=11)),
    ] + sparks("shard", ice_shard, 8, 13, 50, y0=-36, scale=1.3))

    # ------------------------------------------------------------------ skill button effects (interface)
    btn_ring = ring(arts, "fx_ring_white", "#ffffff", 30, 30, sw=4)
    one(arts, S, "SkillBtnClickEffect", 10, [
        layer("ring", run(btn_ring, "r", [(1, dict(sx=0.8, sy=0.8)), (9, dict(sx=1.5, sy=1.5, alpha=0))], end_blank=10)),
        layer("flash", run(glow_disc(arts, "fx_glow_white", "#ffffff", 30), "g", [(1, dict(alpha=0.9)), (7, dict(sx=1.3, sy=1.3, alpha=0))], end_blank=8)),
    ])
    ready_ring = ring(arts, "fx_ring_ready", "#ffe04a", 32, 32, sw=4)
    one(arts, S, "SkillBtnReadyEffect", 16, [
        layer("ring", run(ready_ring, "r", [(1, dict(sx=1.0, sy=1.0)), (8, dict(sx=1.25, sy=1.25, alpha=0.6)), (15, dict(sx=1.5, sy=1.5, alpha=0))], end_blank=16)),
    ] + sparks("spark", gold_star, 6, 14, 44))

    # ------------------------------------------------------------------ village figures (loop)
    # the skill witch stirring her cauldron
    arts.add("fx_witch_body", (-34, -96, 68, 100), [
        path("M-14 -50 L14 -50 Q20 -20 24 0 L-24 0 Q-20 -20 -14 -50 Z", "#5a2f8a"),
        circle(0, -60, 11, "#b8e0a0"), circle(-5, -61, 1.8, OUT, stroke=None), path("M-11 -58 L-16 -55 L-10 -54", "#a8d090", sw=2),
        ellipse(0, -68, 22, 5, "#2b1e3a"), path("M-12 -70 Q-2 -80 10 -96 Q14 -82 12 -70 Z", "#2b1e3a"),
        path("M-12 -72 L12 -72", "none", "#ffb02e", sw=3)])
    arts.add("fx_witch_arm", (-34, -6, 40, 40), [path("M0 0 L-14 12", "none", OUT, sw=8.5), path("M0 0 L-14 12", "none", "#5a2f8a", sw=5),
                                                 path("M-14 12 L-26 30", "none", "#8a5526", sw=4), circle(-14, 12, 3.5, "#b8e0a0", sw=2)])
    arts.add("fx_cauldron", (-30, -26, 60, 30), [path("M-24 -18 L24 -18 Q24 2 0 2 Q-24 2 -24 -18 Z", "#3a3a44"),
                                                 ellipse(0, -18, 24, 5, "#7cff5a", sw=2)])
    bubble = arts.add("fx_bubble", (-6, -6, 12, 12), [circle(0, 0, 4, "#b8ff9a", sw=1.5)])
    one(arts, S, "HeroSkillWitchAnimation", 24, [
        layer("body", run("fx_witch_body", "body", [(1, dict(x=22)), (12, dict(x=22, y=1, rot=-2)), (24, dict(x=22))])),
        layer("arm", run("fx_witch_arm", "arm", [(1, dict(x=14, y=-46)), (7, dict(x=14, y=-46, rot=25)), (13, dict(x=14, y=-46)),
                                                 (19, dict(x=14, y=-46, rot=-20)), (24, dict(x=14, y=-46))])),
        layer("cauldron", [key(1, art="fx_cauldron", x=-18)]),
        layer("bubble1", run(bubble, "b", [(1, dict(x=-24, y=-22)), (12, dict(x=-28, y=-50, alpha=0))], end_blank=13)),
        layer("bubble2", [blank(1)] + run(bubble, "b", [(9, dict(x=-12, y=-22)), (21, dict(x=-8, y=-54, alpha=0))], end_blank=22)),
    ])
    # the recruiter waving his banner
    arts.add("fx_guy_body", (-24, -82, 48, 86), [
        rect(-9, -24, 7, 24, "#4a3020", rx=2), rect(2, -24, 7, 24, "#4a3020", rx=2),
        path("M-13 -54 L13 -54 L12 -20 L-12 -20 Z", "#c8322b"), rect(-12, -30, 24, 5, "#e0b84a", rx=1.5, sw=2),
        circle(0, -64, 10.5, "#f1c7a0"), circle(-5, -65, 1.6, OUT, stroke=None),
        path("M-10 -60 Q-9 -50 0 -50 Q8 -50 9 -60 Q4 -56 0 -57 Q-5 -56 -10 -60 Z", "#8a5526"),
        path("M-11 -66 Q-12 -78 0 -78 Q12 -78 11 -66 Q4 -72 -11 -66 Z", "#5a3410")])
    arts.add("fx_guy_banner", (-8, -70, 50, 76), [line(0, 4, 0, -66, "#8a5526", sw=4),
                                                 path("M0 -64 L40 -60 L34 -48 L40 -36 L0 -40 Z", "#3a86d8"),
                                                 poly(star_points(18, -50, 6, 2.6, 5), "#ffe04a", sw=1.5)])
    one(arts, S, "HireHeroGuyAnmation", 24, [
        layer("banner", run("fx_guy_banner", "banner", [(1, dict(x=14, y=-40, rot=-6)), (12, dict(x=14, y=-40, rot=8)), (24, dict(x=14, y=-40, rot=-6))])),
        layer("body", run("fx_guy_body", "body", [(1, dict()), (12, dict(y=1)), (24, dict())])),
    ])

    # ------------------------------------------------------------------ shots (pointing up)
    arts.add("shot_mage_orb", (-14, -16, 28, 44), [
        path("M-8 0 Q0 26 8 0 Z", "#7a5cff", stroke=None, opacity=0.6), circle(0, 0, 11, "url(#o)", stroke=None),
        circle(0, 0, 6.5, "#c9b8ff", sw=2), circle(-2, -2, 2.2, "#ffffff", stroke=None)],
        defs=radial("o", [(0, "#ffffff", 0.9), (0.5, "#9f7aff", 0.6), (1, "#6a3aff", 0)]))
    one(arts, S, "MageBullet", 6, [layer("orb", run("shot_mage_orb", "orb", [(1, dict()), (3, dict(sx=1.12, sy=0.92)), (6, dict())]))])

    # the chill beam: 194 units long, from the origin upward
    arts.add("shot_chill_beam", (-16, -196, 32, 198), [
        rect(-12, -194, 24, 194, "url(#c)", rx=12, stroke=None), rect(-4, -190, 8, 186, "#ffffff", rx=4, stroke=None, opacity=0.85)],
        defs='<linearGradient id="c" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#5ad0ff" stop-opacity="0"/>'
             '<stop offset="0.5" stop-color="#bff0ff" stop-opacity="0.95"/><stop offset="1" stop-color="#5ad0ff" stop-opacity="0"/></linearGradient>')
    tip_star = star(arts, "shot_chill_tip", "#e6fbff", 12, 6)
    one(arts, S, "MageSkillBullet", 16, [
        layer("beam", run("shot_chill_beam", "beam", [(1, dict(sx=0.2, alpha=0.5)), (4, dict(sx=1.0)), (10, dict(sx=0.9)),
                                                       (15, dict(sx=0.2, alpha=0))], end_blank=16)),
        layer("tip", run(tip_star, "tip", [(3, dict(y=-194, sx=0.5, sy=0.5)), (8, dict(y=-194, sx=1.3, sy=1.3, rot=60)),
                                            (14, dict(y=-194, sx=0.6, sy=0.6, rot=120, alpha=0))], end_blank=15)),
    ])

    # the mark: a red comet with a target head
    arts.add("shot_mark", (-14, -16, 28, 46), [path("M-6 0 Q0 30 6 0 Z", "#ff5a4a", stroke=None, opacity=0.6),
                                               circle(0, 0, 10, "#ff3b2e", sw=2.5), circle(0, 0, 5, "#ffffff", sw=2), circle(0, 0, 1.8, "#ff3b2e", stroke=None)])
    one(arts, S, "MarkBulletAnimation", 6, [layer("mark", run("shot_mark", "m", [(1, dict()), (3, dict(rot=60, sx=1.1, sy=1.1)), (6, dict(rot=120))]))])
    arts.add("fx_target", (-32, -32, 64, 64), [circle(0, 0, 26, "none", OUT, sw=7), circle(0, 0, 26, "none", "#ff3b2e", sw=4),
                                              path("M0 -30 L0 -16 M0 16 L0 30 M-30 0 L-16 0 M16 0 L30 0", "none", "#ffffff", sw=3)])
    one(arts, S, "MarkBulletExplosion", 14, [
        layer("target", run("fx_target", "t", [(1, dict(sx=1.6, sy=1.6, alpha=0.3)), (6, dict(sx=1.0, sy=1.0, rot=45)),
                                               (13, dict(sx=0.8, sy=0.8, rot=90, alpha=0))], end_blank=14)),
        layer("burst", run(burst(arts, "fx_burst_mark", "#ff5a4a", 26), "b", [(4, dict(sx=0.3, sy=0.3)), (8, dict(sx=1.0, sy=1.0)),
                                                                               (12, dict(sx=1.2, sy=1.2, alpha=0))], end_blank=13)),
    ])

    # the priest's holy explosion
    one(arts, S, "PriestBulletExplosion", 12, [
        layer("glow", run(glow_disc(arts, "fx_glow_holy", "#ffe680", 34), "g", [(1, dict(sx=0.4, sy=0.4)), (5, dict(sx=1.1, sy=1.1)),
                                                                                 (11, dict(sx=1.3, sy=1.3, alpha=0))], end_blank=12)),
        layer("burst", run(gold_burst, "b", [(1, dict(sx=0.3, sy=0.3)), (5, dict(sx=0.9, sy=0.9, rot=30)), (11, dict(sx=1.1, sy=1.1, rot=60, alpha=0))],
                           end_blank=12)),
    ])

    # Freyja's golden bird (flapping, pointing up) and its explosion
    arts.add("shot_bird_up", (-26, -20, 52, 40), [path("M0 -16 Q6 -8 5 6 L0 14 L-5 6 Q-6 -8 0 -16 Z", "#ffd24a"),
                                                  path("M-3 -4 Q-16 -18 -24 -10 Q-16 -6 -4 4 Z", "#fff3b0", sw=2),
                                                  path("M3 -4 Q16 -18 24 -10 Q16 -6 4 4 Z", "#fff3b0", sw=2), circle(0, -10, 1.6, OUT, stroke=None)])
    arts.add("shot_bird_down", (-26, -20, 52, 40), [path("M0 -16 Q6 -8 5 6 L0 14 L-5 6 Q-6 -8 0 -16 Z", "#ffd24a"),
                                                    path("M-3 -4 Q-16 4 -22 14 Q-12 8 -4 4 Z", "#fff3b0", sw=2),
                                                    path("M3 -4 Q16 4 22 14 Q12 8 4 4 Z", "#fff3b0", sw=2), circle(0, -10, 1.6, OUT, stroke=None)])
    one(arts, S, "GoldenBirdBullet", 6, [
        layer("glow", [key(1, art=glow_disc(arts, "fx_glow_bird", "#ffd24a", 22))]),
        layer("bird", [key(1, art="shot_bird_up"), key(3, art="shot_bird_down"), key(5, art="shot_bird_up")])])
    feather = arts.add("fx_feather", (-6, -12, 12, 24), [path("M0 -10 Q6 0 0 10 Q-6 0 0 -10 Z", "#fff3b0", sw=2), line(0, -8, 0, 10, "#c99a12", sw=2)])
    one(arts, S, "GoldenBirdBulletExplosion", 14, [
        layer("burst", run(gold_burst, "b", [(1, dict(sx=0.3, sy=0.3)), (6, dict(sx=1.0, sy=1.0, rot=30)), (13, dict(sx=1.2, sy=1.2, rot=60, alpha=0))],
                           end_blank=14)),
    ] + sparks("feather", feather, 7, 13, 44))

    # Odin's glacial tomb strikes
    ice_block = arts.add("fx_ice_block", (-34, -70, 68, 74), [poly([(-28, 0), (-22, -44), (-6, -66), (14, -58), (28, -30), (24, 0)], "#cdf4ff"),
                                                              path("M-22 -44 L0 -30 L14 -58 M0 -30 L6 0", "none", "#7fc8e8", sw=2),
                                                              path("M-14 -40 L-8 -54", "none", "#ffffff", sw=3)])
    one(arts, S, "IceDropBulletExplosion", 16, [
        layer("block", run(ice_block, "blk", [(1, dict(sy=0.3, alpha=0.6)), (4, dict(sy=1.1)), (10, dict(sy=1.0)), (15, dict(sy=1.0, alpha=0))],
                           end_blank=16)),
        layer("ring", run(ring(arts, "fx_ring_ice", "#bff0ff", 40, 11), "r", [(1, dict(sx=0.4, sy=0.4)), (12, dict(sx=1.5, sy=1.5, alpha=0))], end_blank=13)),
    ] + sparks("shard", ice_shard, 8, 14, 56, y0=-30, scale=1.2, f0=2))

    # Ullr's frostbite: ice spikes burst up around the enemy; the hit comes on frame 6
    spike = arts.add("fx_ice_spike", (-12, -64, 24, 66), [poly([(-9, 0), (0, -60), (9, 0)], "#dff8ff"), line(0, -54, 0, -4, "#8fd0ec", sw=2)])
    spikes = []
    for i, (x, h, f0) in enumerate(((-40, 0.7, 1), (-18, 1.0, 2), (6, 1.25, 3), (30, 0.9, 2), (50, 0.65, 4))):
        spikes.append(layer(f"spike{i}", ([blank(1)] if f0 > 1 else []) + run(spike, "s", [
            (f0, dict(x=x, sy=0.1 * h, sx=h)), (f0 + 4, dict(x=x, sy=h, sx=h)), (14, dict(x=x, sy=h, sx=h)),
            (19, dict(x=x, sy=h, sx=h, alpha=0))], end_blank=20)))
    one(arts, S, "UrlIceBullet", 20, [
        layer("frost", run(glow_disc(arts, "fx_glow_frost", "#8ff0ff", 50), "g", [(1, dict(y=-10, sy=0.4, sx=0.5)), (6, dict(y=-10, sx=1.3, sy=0.6)),
                                                                                   (19, dict(y=-10, sx=1.5, sy=0.6, alpha=0))], end_blank=20))] + spikes)

    # Nott's weakening arrow and its explosion
    arts.add("shot_weak_arrow", (-10, -24, 20, 50), [path("M0 -2 Q0 24 0 22", "none", "#b58cff", sw=6, opacity=0.5),
                                                     line(0, 20, 0, -12, OUT, sw=5), line(0, 20, 0, -12, "#d6b8ff", sw=2.5),
                                                     poly([(0, -22), (6, -10), (-6, -10)], "#8a4fd6", sw=2),
                                                     path("M0 14 L-6 22 M0 14 L6 22", "none", "#b58cff", sw=3)])
    one(arts, S, "WeakBullet", 4, [layer("glow", run(glow_disc(arts, "fx_glow_weak", "#9a5aff", 16), "g",
                                                     [(1, dict(y=-6, alpha=0.6)), (3, dict(y=-6, alpha=1)), (4, dict(y=-6, alpha=0.6))])),
                                   layer("arrow", [key(1, art="shot_weak_arrow")])])
    one(arts, S, "WeakBulletExplosion", 14, [
        layer(f"puff{i}", run(purple_smoke, "s", [(1, dict(x=x * 0.2, y=y * 0.2, sx=0.5, sy=0.5)), (13, dict(x=x, y=y, sx=1.4, sy=1.4, alpha=0))],
                              end_blank=14)) for i, (x, y) in enumerate(((-20, -8), (18, -12), (0, -26), (-8, 16), (14, 14)))
    ])

    # the fire ball falls head first (head at the origin, flames trailing up)
    arts.add("shot_fireball", (-26, -70, 52, 96), [
        path("M-18 0 Q-22 -30 -8 -62 Q-6 -36 0 -28 Q4 -50 12 -66 Q18 -36 18 0 Z", "#ff7a2e", sw=2.5),
        path("M-10 0 Q-12 -20 -4 -40 Q0 -24 4 -20 Q8 -34 10 -42 Q12 -20 10 0 Z", "#ffd24a", stroke=None),
        circle(0, 2, 20, "#ff5a1a"), circle(-3, 0, 13, "#ffb02e", stroke=None), circle(-5, -3, 6, "#fff3b0", stroke=None)])
    one(arts, S, "FireBallAnimation", 6, [layer("ball", run("shot_fireball", "f", [(1, dict()), (3, dict(sx=1.06, sy=0.96)), (6, dict())]))])
    one(arts, S, "FireBallExplosion", 16, [
        layer("glow", run(orange_glow, "g", [(1, dict(sx=0.5, sy=0.5)), (5, dict(sx=1.6, sy=1.6)), (15, dict(sx=1.8, sy=1.8, alpha=0))], end_blank=16)),
        layer("burst", run(burst(arts, "fx_burst_fire", "#ff6a1a", 44), "b", [(1, dict(sx=0.3, sy=0.3)), (6, dict(sx=1.2, sy=1.2, rot=25)),
                                                                               (14, dict(sx=1.4, sy=1.4, rot=50, alpha=0))], end_blank=15)),
    ] + [layer(f"smoke{i}", run(smoke, "s", [(5, dict(x=x * 0.3, y=y * 0.3, sx=0.5, sy=0.5, color={"multiply": [0.5, 0.45, 0.4, 1], "offset": [0, 0, 0, 0]})),
                                             (15, dict(x=x, y=y - 20, sx=1.5, sy=1.5, alpha=0, color={"multiply": [0.5, 0.45, 0.4, 1], "offset": [0, 0, 0, 0]}))],
                                 end_blank=16)) for i, (x, y) in enumerate(((-30, -10), (28, -16), (0, -34)))]
        + sparks("flame", flame, 6, 12, 56, f0=2))

    # ------------------------------------------------------------------ god skills from the sky
    # Tyr: a great golden sword falls from the top of the screen (origin) onto the enemy; it
    # strikes on frame 25
    arts.add("fx_giant_sword", (-30, -250, 60, 256), [
        path("M0 0 L-12 -20 L-12 -190 L12 -190 L12 -20 Z", "#fff6cf"), path("M0 -6 L0 -186", "none", "#e0b84a", sw=3),
        rect(-34, -204, 68, 14, "#e0a020", rx=5), rect(-7, -240, 14, 36, "#8a5a06", rx=3), circle(0, -244, 9, "#ffd24a")])
    sword_glow = glow_disc(arts, "fx_glow_sword", "#ffd24a", 60)
    one(arts, S, "GoldenSwordAttackEffect", 36, [
        layer("glow", run(sword_glow, "g", [(1, dict(y=60, alpha=0)), (18, dict(y=200, alpha=0.8)), (25, dict(y=290, sx=1.8, sy=1.2)),
                                            (35, dict(y=290, sx=2.2, sy=1.4, alpha=0))], end_blank=36)),
        layer("sword", run("fx_giant_sword", "s", [(1, dict(y=40, alpha=0.2)), (10, dict(y=60)), (24, dict(y=270)), (25, dict(y=300)),
                                                   (30, dict(y=300)), (35, dict(y=300, alpha=0))], end_blank=36)),
        layer("burst", [blank(1)] + run(gold_burst, "b", [(25, dict(y=290, sx=0.4, sy=0.4)), (30, dict(y=290, sx=1.8, sy=1.8, rot=40)),
                                                           (35, dict(y=290, sx=2.2, sy=2.2, rot=80, alpha=0))], end_blank=36)),
    ])
    # Thor: lightning from the sky onto the enemy; it strikes on frame 5
    bolt_pts = [(0, 0), (-14, 50), (10, 96), (-16, 150), (8, 200), (-8, 250), (0, 290)]
    d = "M" + " L".join(f"{x} {y}" for x, y in bolt_pts)
    arts.add("fx_bolt", (-30, -6, 60, 300), [path(d, "none", "#5ad0ff", sw=14, opacity=0.45), path(d, "none", OUT, sw=8),
                                            path(d, "none", "#ffffff", sw=4.5)])
    arts.add("fx_bolt2", (-30, -6, 60, 300), [path("M0 0 L12 44 L-10 100 L14 148 L-6 204 L10 246 L0 290", "none", "#5ad0ff", sw=14, opacity=0.45),
                                             path("M0 0 L12 44 L-10 100 L14 148 L-6 204 L10 246 L0 290", "none", OUT, sw=8),
                                             path("M0 0 L12 44 L-10 100 L14 148 L-6 204 L10 246 L0 290", "none", "#fffbd0", sw=4.5)])
    one(arts, S, "ThorThunderAttackEffect", 20, [
        layer("bolt", [key(1, art="fx_bolt", y=20, alpha=0.4), key(3, art="fx_bolt2", y=20), key(5, art="fx_bolt", y=20),
                       key(7, art="fx_bolt2", y=20), key(9, art="fx_bolt", name="b", y=20, tween=True),
                       key(15, art="fx_bolt", name="b", y=20, alpha=0), blank(16)]),
        layer("flash", [blank(1)] + run(glow_disc(arts, "fx_glow_thunder", "#9ff0ff", 60), "g",
                                        [(5, dict(y=300, sx=0.5, sy=0.5)), (8, dict(y=300, sx=1.6, sy=1.0)),
                                         (19, dict(y=300, sx=2.0, sy=1.2, alpha=0))], end_blank=20)),
    ] + sparks("spark", white_star, 6, 12, 60, y0=300, f0=5))
    return syms
