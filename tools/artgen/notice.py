"""The save notice: a small plate over a dim veil that tells the player their progress is not
being kept. It is drawn on the 992x558 design surface; the game fills its texts in the language
in force and takes it off at the next press."""
from .svg import circle, linear, path, rect
from .timeline import key, layer, symbol, text

W, H = 992, 558
# the plate, centred on the design surface
PX, PY, PW, PH = 166, 179, 660, 200


def build(arts):
    # the veil reaches past the design surface, so taller and wider screens are dimmed too
    arts.add("ui_notice_veil", (-200, -400, W + 400, H + 800), [
        rect(-200, -400, W + 400, H + 800, "#050a18", stroke=None, opacity=0.55)])
    arts.add("ui_notice_plate", (PX - 6, PY - 6, PW + 12, PH + 12), [
        rect(PX, PY, PW, PH, "url(#np)", rx=22, sw=4),
        rect(PX + 8, PY + 8, PW - 16, PH - 16, "none", rx=16, stroke="#e8c46a", sw=2.5),
        rect(PX + 24, PY + PH - 50, PW - 48, 2, "#e8c46a", stroke=None, opacity=0.45)],
        defs=linear("np", [(0, "#24386a", 1), (1, "#141f3e", 1)]))
    # a scroll whose writing is struck out: what was written is not kept
    arts.add("ui_notice_icon", (-44, -44, 88, 88), [
        path("M-26 -30 L22 -30 Q30 -30 30 -22 L30 26 Q30 32 24 32 L-22 32 Q-30 32 -30 24 L-30 -26 Q-30 -30 -26 -30 Z",
             "#f3e2b8", sw=3),
        path("M-30 -22 Q-38 -22 -38 -14 Q-38 -6 -30 -6", "#e0c890", sw=3),
        path("M-18 -16 L18 -16 M-18 -4 L18 -4 M-18 8 L8 8", "none", "#9c8458", sw=3),
        circle(20, 22, 17, "#c8382c", sw=3),
        path("M12 14 L28 30 M28 14 L12 30", "none", "#ffffff", sw=4.5)])
    return [symbol("SaveNotice", 1, [
        layer("veil", [key(1, art="ui_notice_veil", name="veil_mc")]),
        layer("plate", [key(1, art="ui_notice_plate", name="plate_mc")]),
        layer("icon", [key(1, art="ui_notice_icon", name="icon_mc", x=PX + 66, y=PY + 68)]),
        layer("title", [key(1, text=text("Progress cannot be saved", size=24, color="#ffe08a", align="left",
                                         box=(530, 36)), name="title_txt", x=PX + 116, y=PY + 26)]),
        layer("body", [key(1, text=text("The game's data folder cannot be written.", size=18, color="#fff4d6", align="left", box=(530, 84), bold=False,
                                        multiline=True), name="body_txt", x=PX + 116, y=PY + 68)]),
        layer("close", [key(1, text=text("Tap to close", size=17, color="#c8d2e6", box=(PW - 48, 28)),
                              name="close_txt", x=PX + 24, y=PY + PH - 42)]),
    ])]
