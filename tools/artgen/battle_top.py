"""The battle's top bar and its signals: the bar with the enemy's health, the room, the damage
meter, the armour and attack readouts and the run and options buttons; the result panel in ten
frames (two per language); the rank pop-up, the room and boss progress banners, and the gold
text of a kill. Pieces carry the prefix btop_."""
from . import buttons
from .svg import OUT, circle, linear, path, poly, rect, star_points
from .timeline import blank, key, layer, symbol, text

W, H = 992, 558
BAR_H = 74

LANGS = ["en", "zh", "fr", "es", "fil"]
TITLES = {  # normal and survive titles by language
    "en": ("Battle Results", "Survive Results"),
    "zh": ("战斗结果", "生存结果"),
    "fr": ("Résultats du combat", "Résultats de survie"),
    "es": ("Resultados de la batalla", "Resultados de supervivencia"),
    "fil": ("Resulta ng Labanan", "Resulta ng Kaligtasan"),
}
FOUND = {  # diamonds found, items found, gold earned, enemies slain, new record
    "en": ("Diamonds Found", "Items Found", "Gold Earned", "Enemies Slain", "New Record!"),
    "zh": ("发现钻石", "发现物品", "获得金币", "打败的敌人", "新纪录！"),
    "fr": ("Diamants trouvés", "Objets trouvés", "Or gagné", "Ennemis tués", "Nouveau record\u00a0!"),
    "es": ("Diamantes encontrados", "Objetos encontrados", "Oro ganado", "Enemigos asesinados", "¡Nuevo récord!"),
    "fil": ("Nahanap na Diyamante", "Nahanap na Gamit", "Nakuhang Ginto", "Pinaslang na kaaway", "Bagong Rekord!"),
}
RANKS = [("Snail", "#8a9a5a", "#d8e0a8"), ("Turtle", "#3a8a5a", "#a8e8c0"), ("Rabbit", "#c98a4a", "#ffe0b8"),
         ("Eagle", "#3a6ab8", "#b8d4ff"), ("Thunder", "#d8a020", "#fff0a0")]

GOLD = "#ffe08a"
PLATE = "#1a120c"
EDGE = "#c9a26a"


def t(txt, size, color, w, h, align="center", bold=True):
    return text(txt, size=size, color=color, align=align, box=(w, h), bold=bold)


def readout(arts, name, icon_kind, icon_color):
    """One enemy value: its icon, the value Ntxt, the bar of its weakening (drawn from its left
    edge, 100 units at full) and the raised and lowered markers."""
    icon = f"btop_icon_{icon_kind}"
    if icon_kind == "sword":
        body = [path("M-10 10 L8 -8", "none", OUT, sw=7), path("M-10 10 L8 -8", "none", "#e6eef5", sw=3.5),
                path("M-12 4 L-4 12", "none", "#8a5a06", sw=4.5), circle(10, -10, 3, icon_color, sw=2)]
    else:
        body = [path("M0 -13 L11 -8 L10 3 Q6 11 0 14 Q-6 11 -10 3 L-11 -8 Z", icon_color),
                path("M0 -8 L0 9 M-6 -3 L6 -3", "none", "#fff3c8", sw=2.5)]
    arts.add(icon, (-16, -16, 32, 32), body)
    return symbol(name, 1, [
        layer("plate", [key(1, art="btop_readout_plate")]),
        layer("icon", [key(1, art=icon, x=16, y=18)]),
        layer("value", [key(1, text=t("0", 18, "#fefe00", 70, 24, align="left"), name="Ntxt", x=34, y=6)]),
        layer("track", [key(1, art="btop_data_track", x=6, y=34)]),
        layer("bar", [key(1, art="btop_data_bar", name="dataBar_mc", x=6, y=34)]),
        layer("up", [key(1, art="btop_tip_up", name="dataUpTip", x=102, y=16)]),
        layer("down", [key(1, art="btop_tip_down", name="dataDownTip", x=102, y=16)]),
    ])


def top_bar(arts, syms):
    arts.add("btop_strip", (-2, -2, W + 4, BAR_H + 6), [
        rect(0, -4, W, BAR_H + 4, "url(#s)", stroke=None),
        path(f"M0 {BAR_H} L{W} {BAR_H}", "none", EDGE, sw=3)],
        defs=linear("s", [(0, "#2b1e16", 0.95), (1, "#120c08", 0.85)]))
    arts.add("btop_readout_plate", (-2, -2, 118, 50), [rect(0, 0, 114, 46, PLATE, rx=8, stroke=EDGE, sw=2)])
    arts.add("btop_data_track", (-2, -2, 104, 10), [rect(0, 0, 100, 6, "#3a2a20", rx=3, stroke=None)])
    arts.add("btop_data_bar", (0, 0, 100, 6), [rect(0, 0, 100, 6, "#9fd2ff", stroke=None)])
    arts.add("btop_tip_up", (-8, -8, 16, 16), [poly([(0, -7), (7, 5), (-7, 5)], "#00fe00", sw=2)])
    arts.add("btop_tip_down", (-8, -8, 16, 16), [poly([(0, 7), (7, -5), (-7, -5)], "#f90c0c", sw=2)])
    syms.append(readout(arts, "TopAttackReadout", "sword", "#f0b429"))
    syms.append(readout(arts, "TopArmorReadout", "shield", "#7a8a9a"))
    # the health bar: a frame, the fill from its left edge (300 units at full) and the text
    arts.add("btop_hp_frame", (-4, -4, 308, 40), [rect(-2, -2, 304, 36, "#3a1010", rx=8, stroke=EDGE, sw=2.5)])
    arts.add("btop_hp_fill", (0, 0, 300, 32), [rect(0, 0, 300, 32, "url(#h)", stroke=None),
                                               rect(0, 3, 300, 8, "#ff9a86", stroke=None, opacity=0.5)],
             defs=linear("h", [(0, "#e8402a", 1), (1, "#8a1a10", 1)]))
    syms.append(symbol("TopEnemyHpFill", 1, [layer("fill", [key(1, art="btop_hp_fill")])]))
    syms.append(symbol("TopEnemyHpBar", 1, [
        layer("frame", [key(1, art="btop_hp_frame")]),
        layer("fill", [key(1, symbol="TopEnemyHpFill", name="enemyHpBar_mc")]),
        layer("text", [key(1, text=t("HP 0/0", 18, "#ffffff", 300, 26), name="enemyHp_txt", y=4)]),
    ]))
    # the two buttons, with the look of the game's other buttons
    face_run = buttons.face_pill(arts, "red", 160, 52)
    syms.append(buttons.button("TopRunBtn", 5, [
        ("face", buttons.A(face_run)),
        ("icon", buttons.A(buttons.icon(arts, "arrow_left"), x=-54, s=0.8)),
        ("caption", buttons.S("RunLangCaptionMC", "caption_mc", x=14))]))
    syms.append(buttons.button("TopOptionsBtn", 5, [
        ("face", buttons.A(buttons.face_round(arts, "stone", 30))),
        ("icon", buttons.A(buttons.icon(arts, "gear"), s=1.1))]))
    syms.append(symbol("TopPanelMobile", 1, [
        layer("strip", [key(1, art="btop_strip")]),
        layer("run", [key(1, symbol="TopRunBtn", name="runBtn", x=88, y=37)]),
        layer("level", [key(1, text=t("Level 1", 22, GOLD, 150, 28, align="left"), name="Level_txt", x=180, y=6)]),
        layer("dps", [key(1, text=t("DPS: 0", 18, "#fefe00", 160, 24, align="left"), name="DPS_txt", x=180, y=40)]),
        layer("hp", [key(1, symbol="TopEnemyHpBar", name="enemyHpBar", x=346, y=20)]),
        layer("attack", [key(1, symbol="TopAttackReadout", name="attackDamage_mc", x=664, y=14)]),
        layer("armor", [key(1, symbol="TopArmorReadout", name="armor_mc", x=786, y=14)]),
        layer("options", [key(1, symbol="TopOptionsBtn", name="openOptions_btn", x=950, y=37)]),
    ]))


def result_panel(arts, syms):
    px, py, pw, ph = 276, 64, 440, 420
    arts.add("btop_result_dim", (0, 0, W, H), [rect(0, 0, W, H, "#000000", stroke=None, opacity=0.55)])
    arts.add("btop_result_plate", (-4, -4, pw + 8, ph + 10), [
        rect(0, 4, pw, ph, "#0c0806", rx=22, stroke=None),
        rect(0, 0, pw, ph, "url(#p)", rx=22, stroke=OUT, sw=3),
        rect(10, 10, pw - 20, ph - 20, "none", rx=16, stroke=EDGE, sw=2.5),
        rect(40, 12, pw - 80, 50, "#5a3410", rx=14, stroke=EDGE, sw=2.5)],
        defs=linear("p", [(0, "#4a3424", 1), (1, "#241810", 1)]))
    arts.add("btop_row_plate", (-2, -2, pw - 56, 48), [rect(0, 0, pw - 60, 44, "#1a120c", rx=10, stroke="#6a4a2a", sw=2)])
    coin = buttons.icon(arts, "coin")
    gem = buttons.icon(arts, "diamond")
    chest = buttons.icon(arts, "chest")
    skull = buttons.icon(arts, "skull")
    cx = px + pw / 2
    rows_y = [py + 84, py + 144, py + 204, py + 264]
    lay = {n: [] for n in ("title", "slain_icon", "slain", "slain_title", "gold_icon", "gold", "gold_title", "record",
                           "dia_icon", "dia_title", "dia", "item_icon", "item_title", "item", "score")}
    for li, lang in enumerate(LANGS):
        dia_t, item_t, gold_t, slain_t, record_t = FOUND[lang]
        for si in range(2):
            f = 2 * li + 1 + si
            survive = si == 1
            lay["title"].append(key(f, text=t(TITLES[lang][si], 24, GOLD, pw - 90, 32), name="title_txt", x=px + 45, y=py + 20))
            lay["slain_icon"].append(key(f, art=skull, x=px + 62, y=rows_y[0] + 22, sx=0.8, sy=0.8))
            if survive:
                lay["slain_title"].append(key(f, text=t(slain_t, 16, "#f4efe0", 206, 24, align="left"),
                                              name="slainTitle_txt", x=px + 86, y=rows_y[0] + 10))
                lay["slain"].append(key(f, text=t("0", 22, "#ffffff", 90, 28, align="right"), name="enemySlainTxt",
                                        x=px + pw - 130, y=rows_y[0] + 8))
                # wide enough for the longest mark on one line ("Nouveau record !")
                lay["record"].append(key(f, text=t(record_t, 18, "#ff9a4a", 184, 24), name="NewRecord_txt",
                                         x=px + pw - 203, y=rows_y[0] - 22))
                lay["gold_icon"].append(blank(f))
                lay["gold"].append(blank(f))
                lay["gold_title"].append(blank(f))
                lay["score"].append(key(f, symbol="ResultSubmitBtn", name="highScore_btn", x=cx - 110, y=py + ph - 58))
            else:
                lay["slain_title"].append(blank(f))
                lay["slain"].append(key(f, text=t("0 Enemy Slain", 20, "#ffffff", pw - 130, 28, align="left"),
                                        name="enemySlainTxt", x=px + 86, y=rows_y[0] + 8))
                lay["record"].append(blank(f))
                lay["gold_icon"].append(key(f, art=coin, x=px + 62, y=rows_y[1] + 22, sx=0.8, sy=0.8))
                lay["gold_title"].append(key(f, text=t(gold_t, 16, "#f4efe0", 206, 24, align="left"),
                                             name="goldTitle_txt", x=px + 86, y=rows_y[1] + 10))
                lay["gold"].append(key(f, text=t("0", 22, GOLD, 90, 28, align="right"), name="goldTxt",
                                       x=px + pw - 130, y=rows_y[1] + 8))
                lay["score"].append(blank(f))
            r_dia, r_item = (rows_y[1], rows_y[2]) if survive else (rows_y[2], rows_y[3])
            lay["dia_icon"].append(key(f, art=gem, x=px + 62, y=r_dia + 22, sx=0.8, sy=0.8))
            lay["dia_title"].append(key(f, text=t(dia_t, 16, "#f4efe0", 226, 24, align="left"), name="diamondTitle_txt",
                                        x=px + 86, y=r_dia + 10))
            lay["dia"].append(key(f, text=t("0", 22, "#9fd2ff", 70, 28, align="right"), name="diamondTxt",
                                  x=px + pw - 110, y=r_dia + 8))
            lay["item_icon"].append(key(f, art=chest, x=px + 62, y=r_item + 22, sx=0.8, sy=0.8))
            lay["item_title"].append(key(f, text=t(item_t, 16, "#f4efe0", 226, 24, align="left"), name="itemsTitle_txt",
                                         x=px + 86, y=r_item + 10))
            lay["item"].append(key(f, text=t("0", 22, "#d6b0ff", 70, 28, align="right"), name="itemTxt",
                                   x=px + pw - 110, y=r_item + 8))
    # the rows' plates: four on normal frames, three on survive frames
    plates = []
    for i, ry in enumerate(rows_y):
        keys = []
        for f in range(1, 11):
            survive = f % 2 == 0
            keys.append(blank(f) if survive and i == 3 else key(f, art="btop_row_plate", x=px + 30, y=ry))
        plates.append(layer("row%d" % i, keys))
    # the back button keeps one place per kind of frame: centred on normal frames, right of the
    # scores button on survive frames
    back = [key(f, symbol="ResultBackBtn", name="backToTroopsPageBtn", x=cx + (110 if f % 2 == 0 else 0),
                y=py + ph - 58) for f in range(1, 11)]
    layers = [layer("dim", [key(1, art="btop_result_dim")]), layer("plate", [key(1, art="btop_result_plate", x=px, y=py)])]
    layers += plates
    layers += [layer(n, ks) for n, ks in lay.items()]
    layers.append(layer("back", back))
    syms.append(symbol("BattleResultPanel", 10, layers))


def pop_rank(arts, syms):
    # the box leaves room for the longest rank word between its two stars
    for i, (nm, dark, light) in enumerate(RANKS):
        arts.add(f"btop_rank_box{i + 1}", (-126, -50, 252, 100), [
            rect(-120, -44, 240, 88, "url(#r)", rx=20, stroke=OUT, sw=3),
            rect(-112, -36, 224, 72, "none", rx=14, stroke=light, sw=2.5),
            poly(star_points(-90, 0, 18, 8), light, sw=2), poly(star_points(90, 0, 18, 8), light, sw=2)],
            defs=linear("r", [(0, light, 1), (0.5, dark, 1), (1, "#1a120c", 1)]))
    syms.append(symbol("RankBoxMC", 5, [layer("box", [key(i + 1, art=f"btop_rank_box{i + 1}") for i in range(5)])]))
    syms.append(symbol("RankTxtMC", 5, [layer("txt", [
        key(i + 1, text=t(nm, 26, "#ffffff", 150, 34), name="rank_txt", x=-75, y=-17) for i, (nm, _, _) in enumerate(RANKS)])]))
    # the caption on a dark plate, so that it reads over the sky
    arts.add("btop_rank_caption_plate", (-112, -18, 224, 36), [rect(-108, -14, 216, 28, PLATE, rx=12, stroke=EDGE, sw=2)])
    syms.append(symbol("RankCaptionMC", 1, [layer("plate", [key(1, art="btop_rank_caption_plate")]),
                                            layer("txt", [key(1, text=t("Room cleared!", 18, GOLD, 200, 24), x=-100, y=-12)])]))
    # below the break gauge and its caption, which end at 142 on the screen
    cx, cy = W / 2, 230
    grow = [(1, dict(x=cx, y=cy, sx=0.3, sy=0.3, alpha=0.2)), (6, dict(x=cx, y=cy, sx=1.12, sy=1.12)),
            (10, dict(x=cx, y=cy)), (40, dict(x=cx, y=cy)), (50, dict(x=cx, y=cy - 30, alpha=0))]

    def run(sym, name, dy=0):
        ks = []
        for i, (f, p) in enumerate(grow):
            q = dict(p)
            q["y"] = q["y"] + dy * q.get("sy", 1)
            ks.append(key(f, symbol=sym, name=name, tween=i < len(grow) - 1, **q))
        return ks
    syms.append(symbol("PopRank", 50, [
        layer("box", run("RankBoxMC", "rankBox_mc")),
        layer("txt", run("RankTxtMC", "rankTxt_mc")),
        layer("caption", run("RankCaptionMC", "caption_mc", dy=-62)),
    ]))


def banner_plate(arts):
    arts.add("btop_banner_plate", (-254, -60, 508, 120), [
        path("M-250 -40 L250 -40 L232 0 L250 40 L-250 40 L-232 0 Z", "url(#b)", sw=3),
        path("M-236 -32 L236 -32 M-236 32 L236 32", "none", EDGE, sw=2)],
        defs=linear("b", [(0, "#4a3424", 1), (1, "#1a120c", 1)]))
    arts.add("btop_boss_plate", (-274, -70, 548, 140), [
        path("M-270 -48 L270 -48 L248 0 L270 48 L-270 48 L-248 0 Z", "url(#b)", sw=3),
        path("M-256 -40 L256 -40 M-256 40 L256 40", "none", "#ff9a86", sw=2)],
        defs=linear("b", [(0, "#6e160c", 1), (1, "#1a0604", 1)]))


def progress_track(arts, boss=False):
    """The group's ten rooms as pips on a track 360 units long, from x -180; room 8 the boss, 9 the chest."""
    name = "btop_track_boss" if boss else "btop_track"
    body = [rect(-184, -8, 368, 16, "#1a120c", rx=8, stroke=EDGE, sw=2)]
    for i in range(10):
        x = -180 + 40 * i
        col = "#d9412e" if i == 8 else ("#f0b429" if i == 9 else "#9a9284")
        body.append(circle(x, 0, 9 if i >= 8 else 6, col, sw=2))
    arts.add(name, (-194, -14, 388, 28), body)
    return name


def level_banner(arts, syms):
    banner_plate(arts)
    track = progress_track(arts)
    arts.add("btop_track_fill", (0, -5, 360, 10), [rect(0, -5, 360, 10, "#4caf3c", rx=5, stroke=None)])
    arts.add("btop_marker", (-14, -30, 28, 34), [path("M0 0 L-10 -14 A12 12 0 1 1 10 -14 Z", "#ffe08a", sw=2.5),
                                                 circle(0, -19, 4, "#2b1e16", stroke=None)])
    # the bar: seven steps of 35 frames; step k moves the fill and marker from room k to room k + 1
    fill, marker = [], []
    for k in range(7):
        f0, f1 = 35 * k + 1, 35 * k + 22
        fill += [key(f0, art="btop_track_fill", x=-180, sx=max(0.01, k / 9), tween=True),
                 key(f1, art="btop_track_fill", x=-180, sx=(k + 1) / 9)]
        marker += [key(f0, art="btop_marker", x=-180 + 40 * k, y=-6, tween=True),
                   key(f1, art="btop_marker", x=-180 + 40 * (k + 1), y=-6)]
    syms.append(symbol("LevelProgressBar", 245, [layer("track", [key(1, art=track)]), layer("fill", fill),
                                                  layer("marker", marker)]))
    syms.append(symbol("LevelTextMC", 1, [layer("txt", [key(1, text=t("Level 2", 26, GOLD, 240, 34), name="level_txt",
                                                           x=-120, y=-17)])]))
    cx, cy = W / 2, 150
    ks = lambda sym, name, dy: [key(1, symbol=sym, name=name, x=cx, y=cy + dy - 20, alpha=0, tween=True),
                                key(5, symbol=sym, name=name, x=cx, y=cy + dy, tween=True),
                                key(30, symbol=sym, name=name, x=cx, y=cy + dy, tween=True),
                                key(35, symbol=sym, name=name, x=cx, y=cy + dy - 10, alpha=0)]
    arts_keys = [key(1, art="btop_banner_plate", x=cx, y=cy - 20, alpha=0, tween=True), key(5, art="btop_banner_plate", x=cx, y=cy, tween=True),
                 key(30, art="btop_banner_plate", x=cx, y=cy, tween=True), key(35, art="btop_banner_plate", x=cx, y=cy - 10, alpha=0)]
    syms.append(symbol("LevelProgressAnimation", 35, [layer("plate", arts_keys),
                                                        layer("text", ks("LevelTextMC", "level_mc", -18)),
                                                        layer("bar", ks("LevelProgressBar", "progrssBar_mc", 22))]))


def boss_banner(arts, syms):
    track = progress_track(arts, boss=True)
    arts.add("btop_boss_fill", (0, -5, 360, 10), [rect(0, -5, 360, 10, "#d9412e", rx=5, stroke=None)])
    arts.add("btop_boss_glow", (-30, -30, 60, 60), [circle(0, 0, 26, "#ff6a4a", stroke=None, opacity=0.6),
                                                     circle(0, 0, 16, "#ffe08a", stroke=None, opacity=0.8)])
    syms.append(symbol("BossTextMC", 1, [layer("txt", [key(1, text=t("Boss!", 30, "#ffe0d0", 300, 38), name="Boss_txt",
                                                          x=-150, y=-19)])]))
    skull = buttons.icon(arts, "skull")
    syms.append(symbol("BossProgressBar", 60, [
        layer("track", [key(1, art=track, y=22)]),
        layer("fill", [key(1, art="btop_boss_fill", x=-180, y=22, sx=7 / 9, tween=True),
                       key(24, art="btop_boss_fill", x=-180, y=22, sx=8 / 9)]),
        layer("glow", [blank(1), key(24, art="btop_boss_glow", x=140, y=22, sx=0.4, sy=0.4, tween=True),
                       key(34, art="btop_boss_glow", x=140, y=22, sx=1.4, sy=1.4, tween=True),
                       key(44, art="btop_boss_glow", x=140, y=22, sx=1, sy=1)]),
        layer("skull", [key(1, art=skull, x=140, y=-4, sx=0.7, sy=0.7, tween=True),
                        key(29, art=skull, x=140, y=-4, sx=1.2, sy=1.2, tween=True),
                        key(36, art=skull, x=140, y=-4, sx=0.9, sy=0.9)]),
        layer("text", [key(1, symbol="BossTextMC", name="bossText_mc", x=-30, y=-18)]),
    ]))
    cx, cy = W / 2, 150
    syms.append(symbol("BossProgressAnimation", 60, [
        layer("plate", [key(1, art="btop_boss_plate", x=cx, y=cy - 20, alpha=0, tween=True),
                        key(5, art="btop_boss_plate", x=cx, y=cy, tween=True),
                        key(55, art="btop_boss_plate", x=cx, y=cy, tween=True),
                        key(60, art="btop_boss_plate", x=cx, y=cy - 10, alpha=0)]),
        layer("bar", [key(1, symbol="BossProgressBar", name="progrssBar_mc", x=cx, y=cy - 20, alpha=0, tween=True),
                      key(5, symbol="BossProgressBar", name="progrssBar_mc", x=cx, y=cy, tween=True),
                      key(55, symbol="BossProgressBar", name="progrssBar_mc", x=cx, y=cy, tween=True),
                      key(60, symbol="BossProgressBar", name="progrssBar_mc", x=cx, y=cy - 10, alpha=0)]),
    ]))


def gold_text(arts, syms):
    coin = buttons.icon(arts, "coin")
    syms.append(symbol("GoldCoinTxtMC", 1, [
        layer("coin", [key(1, art=coin, x=-66, y=0, sx=0.6, sy=0.6)]),
        layer("txt", [key(1, text=t("+ 0 G", 22, "#ffe040", 120, 28, align="left"), name="gtxt", x=-52, y=-14)])]))
    # it rises and fades: fully clear from frame 40, so the last frame (48) shows nothing
    syms.append(symbol("GoldCoinTxt", 48, [layer("text", [
        key(1, symbol="GoldCoinTxtMC", name="gcMc", y=-40, sx=0.6, sy=0.6, tween=True),
        key(6, symbol="GoldCoinTxtMC", name="gcMc", y=-70, sx=1.1, sy=1.1, tween=True),
        key(12, symbol="GoldCoinTxtMC", name="gcMc", y=-80, tween=True),
        key(28, symbol="GoldCoinTxtMC", name="gcMc", y=-96, tween=True),
        key(40, symbol="GoldCoinTxtMC", name="gcMc", y=-110, alpha=0, tween=True),
        key(48, symbol="GoldCoinTxtMC", name="gcMc", y=-114, alpha=0)])]))


def build(arts):
    syms = []
    top_bar(arts, syms)
    result_panel(arts, syms)
    pop_rank(arts, syms)
    level_banner(arts, syms)
    boss_banner(arts, syms)
    gold_text(arts, syms)
    return syms
