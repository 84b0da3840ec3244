"""The caching screen (the game's first screen, which stays behind every later one), its progress
bar and the black transition cover."""
from .svg import OUT, circle, line, linear, path, poly, rect, star_points
from .timeline import blank, key, layer, symbol, text

W, H = 992, 558


def build(arts):
    syms = []
    # backdrop: a night sky over the mountains with a northern light; it reaches past the design
    # surface so taller and wider screens show no edge
    arts.add("ui_caching_bg", (-120, -240, W + 240, H + 480), [
        rect(-120, -240, W + 240, H + 480, "url(#sky)", stroke=None),
        path("M-120 170 Q200 90 420 160 Q640 230 1112 120 L1112 190 Q700 290 420 220 Q200 160 -120 240 Z", "#5affc0", stroke=None, opacity=0.18),
        path("M-120 430 L60 300 L170 380 L330 250 L470 370 L600 270 L760 380 L880 300 L1112 420 L1112 798 L-120 798 Z", "#1c2a44", stroke=None),
        path("M330 250 L300 290 L345 282 L370 300 Z M600 270 L575 305 L615 298 L640 312 Z", "#e8f0ff", stroke=None, opacity=0.8),
        path("M-120 500 L120 430 L300 480 L520 420 L740 490 L960 430 L1112 480 L1112 798 L-120 798 Z", "#101a2e", stroke=None)]
        + [poly(star_points(x, y, 3, 1.2, 4), "#fff8d0", stroke=None) for x, y in
           ((80, 60), (210, 30), (330, 90), (520, 40), (690, 80), (840, 30), (930, 110), (140, 140), (760, 150))],
        defs=linear("sky", [(0, "#0b1230", 1), (0.6, "#1d2f5c", 1), (1, "#2b3f6e", 1)]))
    # the title's logo (its winged rune stone, drawn with the title screen, and the name in the
    # title's size and colour) stands above the bar
    # progress bar: frame N shows N percent
    arts.add("ui_bar_back", (-306, -18, 612, 36), [rect(-302, -14, 604, 28, "#0b1230", rx=14, stroke="#e8c46a", sw=3)])
    arts.add("ui_bar_fill", (0, -10, 592, 20), [rect(0, -9, 592, 18, "url(#b)", rx=9, stroke=None),
                                               rect(6, -7, 580, 5, "#fff6c8", rx=2.5, stroke=None, opacity=0.6)],
             defs=linear("b", [(0, "#ffe08a", 1), (1, "#f0a020", 1)], x2=0, y2=1))
    syms.append(symbol("LoadingBarMC", 100, [
        layer("back", [key(1, art="ui_bar_back")]),
        layer("fill", [key(1, art="ui_bar_fill", name="fill", x=-296, sx=0.01, tween=True),
                       key(100, art="ui_bar_fill", name="fill", x=-296)])]))
    syms.append(symbol("Render", 3, [
        # Frame 3 stays behind every later screen for the whole run, so it draws nothing.
        layer("bg", [key(1, art="ui_caching_bg"), blank(3)]),
        layer("emblem", [key(1, art="menu_title_emblem", x=W / 2, y=150), blank(3)]),
        layer("title", [key(1, text=text("Valdrun", size=72, color="#ffe8a0", box=(560, 90)), name="title_txt", x=W / 2 - 280, y=165), blank(3)]),
        layer("bar", [key(1, symbol="LoadingBarMC", name="LoadingBar_mc", x=W / 2, y=430), blank(3)]),
        layer("caption", [key(1, text=text("Caching 0%", size=22, color="#ffffff", box=(300, 30)), name="caching_txt",
                              x=W / 2 - 150, y=378), blank(3)]),
        layer("logos", [key(1, symbol="LumaroMCBtn", name="lumaro_btn", x=90, y=480), blank(3)]),
        layer("portal", [key(1, symbol="JorvexMCBtn", name="jorvex_btn", x=W - 90, y=480), blank(3)]),
    ], labels=[("caching", 1), ("done", 3)]))

    # the black cover of a screen change: it starts clear, closes to black in two frames, holds,
    # then opens over the new screen; its last frames are clear again
    arts.add("ui_black_cover", (-200, -400, W + 400, H + 800), [rect(-200, -400, W + 400, H + 800, "#000000", stroke=None)])
    syms.append(symbol("BlackTransCover", 16, [
        layer("cover", [key(1, art="ui_black_cover", name="cover", alpha=0, tween=True),
                        key(3, art="ui_black_cover", name="cover", tween=True),
                        key(5, art="ui_black_cover", name="cover", tween=True),
                        key(14, art="ui_black_cover", name="cover", alpha=0), blank(15)])]))
    return syms
