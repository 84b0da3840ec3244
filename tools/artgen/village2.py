"""The village panels of training and ascension: the training point on the rainbow node, the
ascension panel with its wait cover, the sell panel and the survive start panel. Texts that a
player reads come in the five languages (English, Chinese, French, Spanish, Filipino), one
frame per language; the code shows frame language index + 1."""
from .svg import OUT, circle, ellipse, path, poly, rect, linear, star_points
from .timeline import blank, key, layer, symbol, text

W, H = 992, 558
TXT = "#2b1e16"
LIGHT = "#fff6dc"
GOLD = "#ffd24a"

ASCEND_TITLE = ["Ascension", "神化", "Ascension", "Ascensión", "Pag-akyat"]
ASCEND_NOTE = ["Choose the god your hero becomes", "选择你的英雄将成为的神", "Choisissez le dieu que devient votre héros",
               "Elige el dios en que se convierte tu héroe", "Piliin ang diyos na magiging bayani mo"]
WAIT = ["The god awakens...", "神明正在苏醒……", "Le dieu s'éveille...", "El dios despierta...", "Nagigising ang diyos..."]
SELL_TITLE = ["Sell this hero?", "出售这名英雄？", "Vendre ce héros\u00a0?", "¿Vender este héroe?", "Ibenta ang bayaning ito?"]
SELL_NOTE = ["The hero leaves your squad for good.", "英雄将永远离开你的队伍。", "Le héros quitte votre escouade pour de bon.",
             "El héroe deja tu escuadrón para siempre.", "Aalis na nang tuluyan ang bayani sa pangkat mo."]
SURVIVE_TITLE = ["Survive", "生存模式", "Survie", "Supervivencia", "Survive"]
SURVIVE_NOTE = ["Eight heroes, 1000 survive gold, rooms without end. How far can you go?",
                "八名英雄，1000 生存金币，无尽的房间。你能走多远？",
                "Huit héros, 1000 pièces de survie, des salles sans fin. Jusqu'où irez-vous\u00a0?",
                "Ocho héroes, 1000 de oro de supervivencia, salas sin fin. ¿Hasta dónde llegarás?",
                "Walong bayani, 1000 survive gold, walang katapusang silid. Hanggang saan ka aabot?"]
SURVIVE_LOCK = ["Win the normal run to open Survive", "通关普通模式后开启生存模式", "Gagnez la partie normale pour ouvrir la Survie",
                "Gana la partida normal para abrir Supervivencia", "Tapusin ang normal na laro para sa Survive"]


def pieces(arts):
    # the training point: a stone ring under the hero, normal (rainbow) and survive (ember)
    for name, a, b in (("vil2_rp_ring", "#7be0ff", "#c77dff"), ("vil2_rp_ring_survive", "#ff9a3c", "#d8322a")):
        arts.add(name, (-66, -26, 132, 52), [
            ellipse(0, 0, 62, 22, "#3b3f48", sw=2.5),
            ellipse(0, -2, 52, 16, "url(#g)", stroke=None, opacity=0.85),
            ellipse(0, -2, 36, 10, "none", stroke=LIGHT, sw=1.5, opacity=0.7)],
            defs=linear("g", [(0, a, 1), (1, b, 1)], x2=1, y2=0))
    arts.add("vil2_rp_banner", (-16, -92, 32, 96), [
        rect(-3, -88, 6, 92, "#6b4220", rx=2, sw=2),
        poly([(3, -86), (28 - 14, -78), (3, -68)], "#e24a3a", sw=1.5)])
    arts.add("vil2_xp_box", (-62, -14, 124, 28), [rect(-58, -10, 116, 20, "#1f1a2c", rx=9, stroke=OUT, sw=2.5)])
    arts.add("vil2_xp_bar", (0, -6, 104, 12), [rect(0, -6, 104, 12, "url(#x)", rx=5, stroke=None)],
             defs=linear("x", [(0, "#7be0ff", 1), (1, "#c77dff", 1)], x2=1, y2=0))
    arts.add("vil2_coin_box", (-62, -16, 124, 32), [rect(-58, -12, 116, 24, "#3a2410", rx=11, stroke="#f0b429", sw=2.5)])
    arts.add("vil2_coin_gold", (-11, -11, 22, 22), [circle(0, 0, 9, GOLD, sw=2), circle(0, 0, 5, "#f0b429", sw=1.2)])
    arts.add("vil2_coin_survive", (-11, -11, 22, 22), [circle(0, 0, 9, "#ff7a4a", sw=2), poly(star_points(0, 0, 6, 2.6), LIGHT, sw=1)])
    # the ascension panel: the board, the bottom board, the diamond box and the wait cover
    arts.add("vil2_trans_board", (-314, -214, 628, 428), [
        rect(-310, -207, 620, 416, "#14081e", rx=22, stroke=None, opacity=0.6),
        rect(-310, -210, 620, 416, "url(#t)", rx=22, sw=3),
        rect(-296, -196, 592, 388, "none", rx=14, stroke="#e9c8ff", sw=2, opacity=0.7)],
        defs=linear("t", [(0, "#5b3a8a", 1), (1, "#24123c", 1)]))
    arts.add("vil2_trans_bottom", (-284, -20, 568, 40), [rect(-280, -16, 560, 32, "#2b1846", rx=10, sw=2.5),
                                                         rect(-272, -12, 544, 7, "#7f5bb8", rx=3, stroke=None)])
    arts.add("vil2_title_plate", (-134, -24, 268, 48), [rect(-130, -20, 260, 40, "#2a1642", rx=18, stroke=GOLD, sw=2.5)])
    arts.add("vil2_diamond_box", (-74, -20, 148, 40), [rect(-70, -16, 140, 32, "#1a2438", rx=14, stroke="#7be0ff", sw=2.5),
                                                       poly([(-52, -9), (-42, -9), (-36, -2), (-47, 10), (-58, -2)], "#7be0ff", sw=1.5)])
    arts.add("vil2_wait_veil", (0, 0, W, H), [rect(0, 0, W, H, "#0b0614", stroke=None)])
    arts.add("vil2_wait_rune", (-40, -40, 80, 80), [
        circle(0, 0, 32, "none", stroke="#c77dff", sw=4, opacity=0.9),
        poly(star_points(0, 0, 26, 10, 6), "#ffe9a0", sw=2)])
    # the sell and survive boards
    arts.add("vil2_sell_board", (-224, -144, 448, 288), [
        rect(-220, -137, 440, 276, "#2b1608", rx=20, stroke=None, opacity=0.6),
        rect(-220, -140, 440, 276, "url(#s)", rx=20, sw=3),
        rect(-208, -128, 416, 252, "none", rx=12, stroke="#c9a26a", sw=2)],
        defs=linear("s", [(0, "#fff6dc", 1), (1, "#e9d3a4", 1)]))
    arts.add("vil2_survive_board", (-284, -194, 568, 388), [
        rect(-280, -187, 560, 376, "#1a0606", rx=22, stroke=None, opacity=0.6),
        rect(-280, -190, 560, 376, "url(#v)", rx=22, sw=3),
        rect(-266, -176, 532, 348, "none", rx=14, stroke="#ffb07a", sw=2, opacity=0.8)],
        defs=linear("v", [(0, "#7a2418", 1), (1, "#2e0c08", 1)]))
    arts.add("vil2_score_plate", (-194, -22, 388, 44), [rect(-190, -18, 380, 36, "#2e0c08", rx=16, stroke=GOLD, sw=2.5)])
    arts.add("vil2_lock_note", (-204, -20, 408, 40), [rect(-200, -16, 400, 32, "#2a1410", rx=14, stroke="#9a9a9a", sw=2)])


def lang_keys(texts, w, h, size, color, field, multiline=False, dx=0, dy=0):
    return [key(i + 1, text=text(t, size=size, color=color, box=(w, h), multiline=multiline), name=field,
                x=dx - w / 2, y=dy - h / 2) for i, t in enumerate(texts)]


def lang_clip(name, texts, w, h, size, color=TXT, multiline=False, field="label_txt"):
    return symbol(name, len(texts), [layer("label", lang_keys(texts, w, h, size, color, field, multiline))])


def clip(name, art):
    return symbol(name, 1, [layer("art", [key(1, art=art)])])


def build(arts):
    pieces(arts)
    syms = []
    # ---- the training point, placed at node 24: the ring under the hero, the experience box
    # over its head, the gold box at its feet, the two buttons in a column left of the grid
    # floor (which takes the presses over the field); frame 1 normal, frame 2 survive
    syms.append(clip("RainbowXpBarMC", "vil2_xp_bar"))
    syms.append(symbol("RainbowXpBoxMC", 1, [
        layer("box", [key(1, art="vil2_xp_box")]),
        layer("bar", [key(1, symbol="RainbowXpBarMC", name="xpBar", x=-52)]),
    ]))
    syms.append(symbol("RainbowCoinIconMC", 2, [layer("coin", [key(1, art="vil2_coin_gold"), key(2, art="vil2_coin_survive")])]))
    syms.append(symbol("RainbowCoinBoxMC", 1, [
        layer("box", [key(1, art="vil2_coin_box")]),
        layer("coin", [key(1, symbol="RainbowCoinIconMC", name="coin_mc", x=-42)]),
        layer("text", [key(1, text=text("0", size=16, color=LIGHT, box=(84, 22)), name="coinTxt", x=-28, y=-11)]),
    ]))
    syms.append(clip("RainbowDecorMC", "vil2_rp_banner"))
    syms.append(symbol("RainbowPointPanel", 2, [
        layer("ring", [key(1, art="vil2_rp_ring"), key(2, art="vil2_rp_ring_survive")]),
        layer("decor", [key(1, symbol="RainbowDecorMC", name="barrack_mc", x=-60, y=-4)]),
        layer("xp", [key(1, symbol="RainbowXpBoxMC", name="HeroXp_mc", y=-134)]),
        # in a survive battle the skill bar covers the right of the ring: the box goes left of it
        layer("coin", [key(1, symbol="RainbowCoinBoxMC", name="bgCoin_mc", x=118, y=8),
                       key(2, symbol="RainbowCoinBoxMC", name="bgCoin_mc", x=-124, y=8)]),
        layer("speed", [key(1, symbol="XpSpeedButton", name="xpSpeed_btn", x=-88, y=-84, sx=0.8, sy=0.8)]),
        layer("transfer", [key(1, symbol="OpenTransPanelButton", name="openTransferPanelBtn", x=-88, y=-134, sx=0.8, sy=0.8)]),
    ]))

    # ---- the ascension panel
    cx, cy = W / 2, 262
    syms.append(clip("TransferPanelBgMC", "vil2_trans_board"))
    syms.append(clip("TransferBoardBottomMC", "vil2_trans_bottom"))
    syms.append(symbol("TransferDiamondBoxMC", 1, [
        layer("box", [key(1, art="vil2_diamond_box")]),
        layer("text", [key(1, text=text("0", size=18, color=LIGHT, box=(90, 24)), name="diamondTxt", x=-30, y=-12)]),
    ]))
    syms.append(lang_clip("TransferTitleMC", ASCEND_TITLE, 250, 32, 22, color=GOLD))
    syms.append(lang_clip("TransferNoteMC", ASCEND_NOTE, 420, 24, 15, color="#e9c8ff"))
    syms.append(symbol("TransferPanel", 1, [
        layer("bg", [key(1, symbol="TransferPanelBgMC", name="bg_mc", x=cx, y=cy)]),
        layer("bottom", [key(1, symbol="TransferBoardBottomMC", name="boardBottom_mc", x=cx, y=cy + 176)]),
        layer("title", [key(1, art="vil2_title_plate", x=cx, y=cy - 206)]),
        layer("titleTxt", [key(1, symbol="TransferTitleMC", name="title_mc", x=cx, y=cy - 206)]),
        layer("note", [key(1, symbol="TransferNoteMC", name="note_mc", x=cx, y=cy - 172)]),
        layer("cardA", [key(1, symbol="TransCard", name="transCardA", x=cx - 140, y=cy + 4, sx=0.96, sy=0.96)]),
        layer("cardB", [key(1, symbol="TransCard", name="transCardB", x=cx + 140, y=cy + 4, sx=0.96, sy=0.96)]),
        layer("diamonds", [key(1, symbol="TransferDiamondBoxMC", name="totalDiamondBar", x=cx, y=cy + 176)]),
        layer("close", [key(1, symbol="CloseAchPageBtn", name="closeTransferPanelBtn", x=cx + 296, y=cy - 196)]),
    ]))
    # the wait cover: a veil over the screen and a turning rune with the line of the language
    syms.append(lang_clip("RendingWaitTxtMC", WAIT, 400, 30, 22, color=LIGHT))
    syms.append(symbol("RendingWaitCover", 24, [
        layer("veil", [key(1, art="vil2_wait_veil", alpha=0.72)]),
        layer("rune", [key(1, art="vil2_wait_rune", name="rune", x=W / 2, y=H / 2 - 24, tween=True),
                       key(24, art="vil2_wait_rune", name="rune", x=W / 2, y=H / 2 - 24, rot=345)]),
        layer("text", [key(1, symbol="RendingWaitTxtMC", name="wait_mc", x=W / 2, y=H / 2 + 40)]),
    ]))

    # ---- the sell panel: one frame per language
    cx, cy = W / 2, H / 2
    syms.append(clip("SellHeroPanelBgMC", "vil2_sell_board"))
    syms.append(symbol("SellHeroPanel", 5, [
        layer("bg", [key(1, symbol="SellHeroPanelBgMC", name="bg_mc", x=cx, y=cy)]),
        layer("title", lang_keys(SELL_TITLE, 400, 34, 24, "#8a1a10", "title_txt", dx=cx, dy=cy - 104)),
        layer("icon", [key(1, symbol="HeroIconMC", name="icon_mc", x=cx - 130, y=cy - 26)]),
        layer("name", [key(1, text=text("Hero Lv.1", size=22, color=TXT, box=(240, 30), align="left"), name="name_txt",
                           x=cx - 84, y=cy - 56)]),
        layer("coin", [key(1, symbol="CoinIconMC", x=cx - 70, y=cy - 7)]),
        layer("cost", [key(1, text=text("For 1", size=22, color="#8a5a06", box=(220, 30), align="left"), name="cost_txt",
                           x=cx - 54, y=cy - 22)]),
        layer("note", lang_keys(SELL_NOTE, 380, 24, 15, "#5a4030", "note_txt", dx=cx, dy=cy + 28)),
        layer("sell", [key(1, symbol="SellHeroBtn", name="sellHeroBtn", x=cx - 96, y=cy + 86)]),
        layer("cancel", [key(1, symbol="CancelSellBtn", name="cancelSellBtn", x=cx + 96, y=cy + 86)]),
    ]))

    # ---- the survive start panel: one frame per language
    cy = 262
    syms.append(lang_clip("SurviveLockNoteMC", SURVIVE_LOCK, 390, 26, 16, color=LIGHT))
    syms.append(symbol("SurviveUnlockHintMC", 1, [
        layer("plate", [key(1, art="vil2_lock_note")]),
        layer("text", [key(1, symbol="SurviveLockNoteMC", name="note_mc")]),
    ]))
    syms.append(symbol("SurviveStartPanel", 5, [
        layer("bg", [key(1, art="vil2_survive_board", x=cx, y=cy)]),
        layer("title", [key(1, art="vil2_title_plate", x=cx, y=cy - 186)]),
        layer("titleTxt", lang_keys(SURVIVE_TITLE, 250, 32, 22, GOLD, "title_txt", dx=cx, dy=cy - 186)),
        layer("note", lang_keys(SURVIVE_NOTE, 460, 64, 18, LIGHT, "note_txt", multiline=True, dx=cx, dy=cy - 110)),
        layer("scorePlate", [key(1, art="vil2_score_plate", x=cx, y=cy - 34)]),
        layer("score", [key(1, text=text("Your Best Score: 0", size=20, color=GOLD, box=(370, 28)), name="score_txt",
                            x=cx - 185, y=cy - 48)]),
        layer("hint", [key(1, symbol="SurviveUnlockHintMC", name="mobileUnlockHint_mc", x=cx, y=cy + 26)]),
        layer("start", [key(1, symbol="StartSurviveBtn", name="startSurviveBtn", x=cx, y=cy + 100)]),
        layer("score_btn", [key(1, symbol="ResultSubmitBtn", name="highScoreBtn", x=cx + 180, y=cy + 100, sx=0.85, sy=0.85)]),
        layer("close", [key(1, symbol="BackSurviveBtn", name="closeBtn", x=cx - 180, y=cy + 100, sx=0.8, sy=0.8)]),
    ]))
    return syms
