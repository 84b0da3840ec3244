"""What a battle unit carries on its body: the level label, the health bar and the authored
effect overlays (charm, mark, freeze of a hero and of the enemy, roots). Every piece stands on
the unit's feet at the origin; the health bar and the label are centred on x = 0, so that a
unit mirrored with them keeps reading left to right."""
import math

from .svg import OUT, circle, ellipse, path, poly, radial, rect, star_points
from .timeline import key, layer, symbol, text

# The health bar's size in its own units: the fill is exactly as wide as the bar.
HP_W = 60
HP_H = 8


def run(art, name, pts):
    return [key(f, art=art, name=name, tween=(i < len(pts) - 1), **p) for i, (f, p) in enumerate(pts)]


def heart(arts, name, colour, r):
    d = (f"M0 {r * 0.9} C{-r * 1.4} {-r * 0.1} {-r * 0.7} {-r * 1.2} 0 {-r * 0.45} "
         f"C{r * 0.7} {-r * 1.2} {r * 1.4} {-r * 0.1} 0 {r * 0.9} Z")
    return arts.add(name, (-r * 1.5, -r * 1.3, r * 3, r * 2.5), [path(d, colour, OUT, sw=2)])


def build(arts):
    syms = []

    # ---- level label: a dark plate with the text field heroLvTxt, beside the health bar
    # (between the heights of the class heroes' bar and the god heroes'), where the heroes
    # standing in front do not hide it
    arts.add("bu_lv_plate", (-1, -1, 40, 18), [rect(0, 0, 38, 16, "#2b1e16", rx=6, stroke="#f3d27a", sw=1.5,
                                                    opacity=0.9)])
    syms.append(symbol("HeroLv", 1, [
        layer("plate", [key(1, art="bu_lv_plate", x=-71, y=-96)]),
        layer("text", [key(1, name="heroLvTxt", x=-71, y=-95,
                           text=text("Lv.1", size=11, color="#ffffff", align="center", box=(38, 15)))]),
    ]))

    # ---- health bar: a dark back and the green fill currentHp_mc, both HP_W wide, left edges
    # at -HP_W / 2 so that the fill shrinks toward the left end.
    arts.add("bu_hp_back", (0, 0, HP_W, HP_H), [rect(0, 0, HP_W, HP_H, "#3a1010", stroke=None),
                                                 rect(0, HP_H - 2, HP_W, 2, "#1c0808", stroke=None)])
    arts.add("bu_hp_fill", (0, 0, HP_W, HP_H), [rect(0, 0, HP_W, HP_H, "#3fd34a", stroke=None),
                                                 rect(0, 0, HP_W, 2.5, "#a8f59e", stroke=None),
                                                 rect(0, HP_H - 2, HP_W, 2, "#1f8a2a", stroke=None)])
    syms.append(symbol("HPBarFill", 1, [layer("fill", [key(1, art="bu_hp_fill")])]))
    syms.append(symbol("HPBar", 1, [
        layer("back", [key(1, art="bu_hp_back", x=-HP_W / 2, y=-HP_H / 2)]),
        layer("fill", [key(1, symbol="HPBarFill", name="currentHp_mc", x=-HP_W / 2, y=-HP_H / 2)]),
    ]))

    # ---- charm: three pink hearts circling over the head
    heart(arts, "bu_charm_heart", "#ff5fa8", 8)
    layers = []
    for i in range(3):
        pts = []
        for j, f in enumerate((1, 7, 13, 19, 24)):
            a = math.radians(i * 120 + j * 90)
            pts.append((f, dict(x=math.sin(a) * 22, y=-92 + math.cos(a) * 6, sx=0.8 + 0.2 * math.cos(a),
                                sy=0.8 + 0.2 * math.cos(a))))
        layers.append(layer(f"heart{i}", run("bu_charm_heart", "h", pts)))
    syms.append(symbol("CharmEffect", 24, layers))

    # ---- mark: a red target sign over the head, pulsing
    arts.add("bu_mark", (-18, -18, 36, 36), [
        circle(0, 0, 14, "none", OUT, sw=6), circle(0, 0, 14, "none", "#ff3030", sw=3.5),
        circle(0, 0, 5, "#ff3030", OUT, sw=2),
        path("M0 -17 V-9 M0 17 V9 M-17 0 H-9 M17 0 H9", "none", "#ff3030", sw=3)])
    syms.append(symbol("MarkedEffect", 16, [
        layer("sign", run("bu_mark", "m", [(1, dict(y=-80)), (8, dict(y=-80, sx=1.2, sy=1.2, rot=45)),
                                            (16, dict(y=-80, rot=90))]))]))

    # ---- freeze: an ice block over the body (a hero's and the larger one of the enemy)
    def ice(name, w, h):
        shine = radial("i", [(0, "#ffffff", 0.55), (0.6, "#9fe8ff", 0.45), (1, "#4aa8e0", 0.55)])
        pts = [(-w / 2, 0), (-w / 2 - 4, -h * 0.55), (-w * 0.3, -h), (w * 0.25, -h - 6), (w / 2 + 4, -h * 0.6),
               (w / 2, 0)]
        return arts.add(name, (-w / 2 - 8, -h - 10, w + 16, h + 14), [
            poly(pts, "url(#i)", "#2a6d9a", sw=3),
            path(f"M{-w * 0.3} {-h * 0.8} L{-w * 0.1} {-h * 0.5} M{w * 0.2} {-h * 0.9} L{w * 0.3} {-h * 0.6}",
                 "none", "#ffffff", sw=3, opacity=0.9)], defs=shine)
    ice("bu_ice_hero", 64, 88)
    ice("bu_ice_enemy", 150, 190)
    arts.add("bu_ice_glint", (-8, -8, 16, 16), [poly(star_points(0, 0, 7, 2.5, 4), "#ffffff", stroke=None)])
    for sym, art, w, h in (("FrozenEffect", "bu_ice_hero", 64, 88), ("EnemyFrozenEffect", "bu_ice_enemy", 150, 190)):
        syms.append(symbol(sym, 20, [
            layer("ice", [key(1, art=art, alpha=0.9)]),
            layer("glint", run("bu_ice_glint", "g", [(1, dict(x=-w * 0.25, y=-h * 0.75, sx=0.3, sy=0.3)),
                                                      (10, dict(x=-w * 0.25, y=-h * 0.75, sx=1.3, sy=1.3, rot=45)),
                                                      (20, dict(x=-w * 0.25, y=-h * 0.75, sx=0.3, sy=0.3, rot=90))])),
        ]))

    # ---- roots: green vines wrapped round the feet
    arts.add("bu_roots", (-40, -40, 80, 48), [
        ellipse(0, 0, 34, 7, "#4a3018", OUT, sw=2),
        path("M-30 2 C-34 -20 -14 -18 -18 -36", "none", OUT, sw=7),
        path("M-30 2 C-34 -20 -14 -18 -18 -36", "none", "#4f9a2e", sw=4),
        path("M28 2 C36 -18 12 -22 18 -38", "none", OUT, sw=7),
        path("M28 2 C36 -18 12 -22 18 -38", "none", "#4f9a2e", sw=4),
        path("M-8 4 C-14 -12 8 -14 2 -28", "none", OUT, sw=6),
        path("M-8 4 C-14 -12 8 -14 2 -28", "none", "#6cc23e", sw=3),
        ellipse(-18, -36, 5, 3, "#8ee05a", OUT, sw=1.5), ellipse(18, -38, 5, 3, "#8ee05a", OUT, sw=1.5)])
    syms.append(symbol("RootedEffect", 12, [
        layer("roots", run("bu_roots", "r", [(1, dict(sy=0.95)), (6, dict(sy=1.05)), (12, dict(sy=0.95))]))]))
    return syms
