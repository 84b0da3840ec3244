"""The enemy's own effect clips: the smoke puff at a death and at a new room (SmokeSplash) and the
final boss's death light (EvilLokiDieLight, 113 frames; its frame scripts are code). Art pieces
carry the prefix efx_."""
import math

from .svg import circle, ellipse, path, poly
from .timeline import blank, layer, symbol, tweened

SMOKE_FRAMES = 16
LIGHT_FRAMES = 113


def _art(arts):
    arts.add("efx_smoke_puff", (-40, -40, 80, 80), [
        circle(-14, 6, 18, "#d9d4cc", sw=2.5),
        circle(12, 4, 20, "#e8e4dc", sw=2.5),
        circle(0, -12, 19, "#f4f1ea", sw=2.5),
        ellipse(-4, -14, 8, 5, "#ffffff", stroke=None, opacity=0.8),
    ])
    # One ray of the death light: a long pale wedge from the origin upward.
    arts.add("efx_light_ray", (-40, -620, 80, 624), [
        poly([(-6, 0), (6, 0), (34, -610), (-34, -610)], "#fff6c8", stroke="#f1c84a", sw=3, opacity=0.85),
        poly([(-2, 0), (2, 0), (12, -600), (-12, -600)], "#ffffff", stroke=None),
    ])
    arts.add("efx_light_core", (-80, -80, 160, 160), [
        circle(0, 0, 60, "#fff2a8", stroke="#f1c84a", sw=3),
        circle(0, 0, 36, "#fffbe6", stroke=None),
    ])
    pts = []
    for i in range(16):
        r = 120 if i % 2 == 0 else 60
        a = math.pi * 2 * i / 16
        pts.append((r * math.sin(a), -r * math.cos(a)))
    arts.add("efx_light_burst", (-126, -126, 252, 252), [
        poly(pts, "#ffe27a", stroke="#e49a2a", sw=3),
        circle(0, 0, 44, "#ffffff", stroke=None),
    ])
    arts.add("efx_white_flash", (0, 0, 992, 558), [
        path("M0 0 H992 V558 H0 Z", fill="#fffdf2", stroke=None),
    ])


def _smoke():
    layers = []
    for i, (dx, dy, s0) in enumerate([(-30, -20, 0.6), (28, -26, 0.5), (0, -50, 0.7), (-8, -6, 0.8)]):
        keys = tweened([
            (1, {"x": dx * 0.3, "y": dy * 0.3, "sx": s0, "sy": s0, "alpha": 1}),
            (SMOKE_FRAMES, {"x": dx * 1.6, "y": dy * 1.8 - 20, "sx": s0 * 2.2, "sy": s0 * 2.2, "alpha": 0}),
        ], art="efx_smoke_puff")
        layers.append(layer(f"puff{i}", keys))
    # A last, empty frame: the puff ends invisible and holds there.
    layers.append(layer("end", [blank(1)]))
    return symbol("SmokeSplash", SMOKE_FRAMES + 1, layers)


def _light():
    layers = []
    # The screen whitens toward the explosion and fades before the film.
    layers.append(layer("flash", [blank(1)] + tweened([
        (60, {"alpha": 0}), (72, {"alpha": 0.95}), (100, {"alpha": 0.95}), (LIGHT_FRAMES, {"alpha": 0.3}),
    ], art="efx_white_flash")))
    # Four rays break out of the boss at frames 5, 18, 26 and 36 and stay until the explosion.
    for i, (f, rot) in enumerate([(5, -32), (18, 24), (26, -8), (36, 44)]):
        keys = [blank(1)] + tweened([
            (f, {"x": 492, "y": 300, "sx": 0.2, "sy": 0.1, "rot": rot, "alpha": 0.3}),
            (f + 6, {"x": 492, "y": 300, "sx": 1, "sy": 1, "rot": rot, "alpha": 1}),
            (72, {"x": 492, "y": 300, "sx": 1.4, "sy": 1.1, "rot": rot * 1.2, "alpha": 1}),
        ], art="efx_light_ray", end_blank=73)
        layers.append(layer(f"ray{i}", keys))
    layers.append(layer("core", [blank(1)] + tweened([
        (5, {"x": 492, "y": 280, "sx": 0.2, "sy": 0.2, "alpha": 0.5}),
        (40, {"x": 492, "y": 280, "sx": 1, "sy": 1}),
        (72, {"x": 492, "y": 280, "sx": 1.6, "sy": 1.6}),
    ], art="efx_light_core", end_blank=73)))
    layers.append(layer("burst", [blank(1)] + tweened([
        (72, {"x": 492, "y": 280, "sx": 0.5, "sy": 0.5}),
        (84, {"x": 492, "y": 280, "sx": 4, "sy": 4, "rot": 40, "alpha": 0.9}),
        (96, {"x": 492, "y": 280, "sx": 6, "sy": 6, "rot": 70, "alpha": 0}),
    ], art="efx_light_burst", end_blank=97)))
    return symbol("EvilLokiDieLight", LIGHT_FRAMES, layers)


def build(arts):
    _art(arts)
    return [_smoke(), _light()]
