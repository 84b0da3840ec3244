"""The village screen's own layout (its buttons, the hero data panel), the recruit panel and the
village tips. Texts that a player reads come in the five languages as one frame per language
(English, Chinese, French, Spanish, Filipino); the code shows frame language index + 1."""
from .svg import OUT, circle, path, poly, rect, linear
from .timeline import blank, key, layer, symbol, text

W, H = 992, 558
TXT = "#2b1e16"
LIGHT = "#fff6dc"

# The texts of the tips, by language.
HIRE_MAGE = ["Tap Recruit and hire a Mage!", "点击招募，雇佣一名法师！", "Touchez Recruter et engagez un Mage\u00a0!",
             "¡Toca Reclutar y contrata a un Mago!", "Pindutin ang Recruit at kumuha ng Mage!"]
NEW_HERO = ["A new class joins the recruits!", "新的职业加入了招募！", "Une nouvelle classe rejoint les recrues\u00a0!",
            "¡Una nueva clase se une a los reclutas!", "May bagong klase sa mga recruit!"]
START_BATTLE = ["Your squad is ready: to battle!", "队伍已就绪：出战！", "Votre escouade est prête\u00a0: au combat\u00a0!",
                "Tu escuadrón está listo: ¡a la batalla!", "Handa na ang pangkat mo: lumaban na!"]
DRAG_HERO = ["Drag a hero onto the rainbow to train it", "把英雄拖到彩虹上进行训练",
             "Glissez un héros sur l'arc-en-ciel pour l'entraîner", "Arrastra un héroe al arcoíris para entrenarlo",
             "I-drag ang bayani sa bahaghari para sanayin"]
FULL_SQUAD = ["Your squad is full: 12 heroes at most", "队伍已满：最多12名英雄", "Escouade complète\u00a0: 12 héros au plus",
              "Escuadrón completo: 12 héroes como máximo", "Puno na ang pangkat: hanggang 12 bayani lang"]
MODES_TITLE = ["New modes!", "新模式开启！", "Nouveaux modes\u00a0!", "¡Nuevos modos!", "Mga bagong mode!"]
MODES_BODY = ["You beat the final boss! The hard rooms and the Survive mode are open now.",
              "你击败了最终首领！困难关卡和生存模式现已开启。",
              "Vous avez vaincu le boss final\u00a0! Les salles difficiles et le mode Survie sont ouverts.",
              "¡Venciste al jefe final! Ya están abiertas las salas difíciles y el modo Supervivencia.",
              "Tinalo mo ang huling boss! Bukas na ang mahihirap na silid at ang Survive mode."]
RECRUIT_TITLE = ["Recruit Heroes", "招募英雄", "Recruter des héros", "Reclutar héroes", "Kumuha ng Bayani"]


def lang_clip(name, texts, w, h, size, color=TXT, multiline=False, field="tip_txt"):
    keys = [key(i + 1, text=text(t, size=size, color=color, box=(w, h), multiline=multiline), name=field,
                x=-w / 2, y=-h / 2) for i, t in enumerate(texts)]
    return symbol(name, len(texts), [layer("label", keys)])


def pieces(arts):
    # the hero data panel: a wooden board with a parchment inset
    arts.add("vil_data_board", (-4, -4, 322, 150), [
        rect(0, 3, 314, 140, "#3a2410", rx=14, stroke=None),
        rect(0, 0, 314, 140, "url(#w)", rx=14, sw=2.5),
        rect(8, 8, 298, 124, "#f5ecd2", rx=9, stroke="#c9a26a", sw=2)],
        defs=linear("w", [(0, "#e9b879", 1), (1, "#8a5a26", 1)]))
    arts.add("vil_heart", (-12, -12, 24, 24), [path("M0 9 Q-11 1 -9 -4 Q-6 -10 0 -5 Q6 -10 9 -4 Q11 1 0 9 Z", "#e0483a", sw=2)])
    arts.add("vil_sword", (-12, -12, 24, 24), [path("M-7 7 L7 -7", "none", OUT, sw=6), path("M-7 7 L7 -7", "none", "#e6eef5", sw=3),
                                               path("M-8 2 L-2 8", "none", "#8a5a06", sw=3.5)])
    arts.add("vil_shield", (-12, -12, 24, 24), [path("M-8 -8 L8 -8 Q8 4 0 10 Q-8 4 -8 -8 Z", "#3a86d8", sw=2),
                                                path("M0 -5 L0 7", "none", "#ffd24a", sw=2.5)])
    arts.add("vil_bolt", (-12, -12, 24, 24), [poly([(3, -10), (-6, 1), (0, 1), (-3, 10), (7, -2), (1, -2)], "#ffd24a", sw=2)])
    # the recruit panel: its board (the backdrop that closes it), the shelf under the cards, the gold box
    arts.add("vil_build_board", (-334, -204, 668, 412), [
        rect(-330, -197, 660, 400, "#2b1608", rx=22, stroke=None, opacity=0.6),
        rect(-330, -200, 660, 400, "url(#b)", rx=22, sw=3),
        rect(-316, -186, 632, 372, "none", rx=14, stroke="#f3d9a0", sw=2, opacity=0.8)],
        defs=linear("b", [(0, "#8a5a26", 1), (1, "#4a2c10", 1)]))
    arts.add("vil_build_shelf", (-312, -24, 624, 48), [rect(-308, -18, 616, 36, "#5a3410", rx=10, sw=2.5),
                                                       rect(-300, -14, 600, 8, "#b0732f", rx=4, stroke=None)])
    arts.add("vil_title_plate", (-134, -24, 268, 48), [rect(-130, -20, 260, 40, "#3a2410", rx=18, stroke="#f0b429", sw=2.5)])
    arts.add("vil_gold_box", (-94, -22, 188, 44), [rect(-90, -18, 180, 36, "#3a2410", rx=16, stroke="#f0b429", sw=2.5),
                                                   circle(-68, 0, 12, "#ffd24a"), circle(-68, 0, 7, "#f0b429", sw=1.5)])
    arts.add("vil_gold_flash", (-94, -22, 188, 44), [rect(-90, -18, 180, 36, "#fff3a0", rx=16, stroke=None, opacity=0.55)])
    # tips: a speech bubble, an arrow and the announcement board
    arts.add("vil_bubble", (-164, -34, 328, 74), [
        rect(-160, -30, 320, 56, "#fff6dc", rx=12, sw=2.5)])
    arts.add("vil_arrow", (-18, -30, 36, 60), [poly([(0, 26), (15, 6), (6, 6), (6, -26), (-6, -26), (-6, 6), (-15, 6)], "#ffd24a", sw=2.5)])
    arts.add("vil_notice", (-244, -154, 488, 308), [
        rect(-240, -147, 480, 300, "#1a0f06", rx=22, stroke=None, opacity=0.6),
        rect(-240, -150, 480, 300, "url(#n)", rx=22, sw=3),
        rect(-226, -136, 452, 272, "none", rx=14, stroke="#c9a26a", sw=2)],
        defs=linear("n", [(0, "#fff6dc", 1), (1, "#e9d3a4", 1)]))
    arts.add("vil_banner", (-234, -26, 468, 52), [rect(-230, -22, 460, 44, "#b3171c", rx=20, stroke=OUT, sw=2.5)])


def bob(name, art, x, y, frames=20, rot=0):
    """An arrow that bobs along its own axis."""
    return [key(1, art=art, name=name, x=x, y=y, rot=rot, tween=True),
            key(frames // 2, art=art, name=name, x=x, y=y + 10, rot=rot, tween=True),
            key(frames, art=art, name=name, x=x, y=y, rot=rot)]


def bubble_tip(name, texts, bx, by, ax, ay, frames=20, rot=0):
    """A tip: a bubble with its language text at (bx, by) and an arrow at (ax, ay)."""
    return symbol(name, frames, [
        layer("arrow", bob("arrow_mc", "vil_arrow", ax, ay, frames, rot)),
        layer("bubble", [key(1, art="vil_bubble", x=bx, y=by)]),
        layer("text", [key(1, symbol=name + "TxtMC", name="tipTxt_mc", x=bx, y=by - 2)]),
    ])


def build(arts):
    pieces(arts)
    syms = []
    # ---- the hero data panel
    syms.append(symbol("HeroDataPanelMC", 1, [
        layer("board", [key(1, art="vil_data_board")]),
        layer("icon", [key(1, symbol="HeroIconMC", name="playerIcon_mc", x=46, y=52, sx=0.9, sy=0.9)]),
        layer("name", [key(1, text=text("Name Lv.1", size=18, color=TXT, box=(200, 24), align="left"), name="playerNameTxt", x=84, y=14)]),
        layer("icons", [key(1, art="vil_heart", x=96, y=52)]),
        layer("icons2", [key(1, art="vil_sword", x=96, y=76)]),
        layer("icons3", [key(1, art="vil_shield", x=96, y=100)]),
        layer("icons4", [key(1, art="vil_bolt", x=20, y=118)]),
        layer("hp", [key(1, text=text("0", size=16, color=TXT, box=(90, 22), align="left"), name="hpTxt", x=110, y=41)]),
        layer("damage", [key(1, text=text("0", size=16, color=TXT, box=(90, 22), align="left"), name="damageTxt", x=110, y=65)]),
        layer("armor", [key(1, text=text("0", size=16, color=TXT, box=(90, 22), align="left"), name="armorTxt", x=110, y=89)]),
        layer("dps", [key(1, text=text("DPS 0", size=16, color="#8a3a1a", box=(150, 22), align="left"), name="dps_txt", x=34, y=107)]),
        layer("transfer", [key(1, symbol="OpenTransPanelButton", name="openTransfer_btn", x=258, y=56, sx=0.8, sy=0.8)]),
        layer("sell", [key(1, symbol="SellHeroBtn", name="openSellPanelBtn", x=234, y=108, sx=0.8, sy=0.8)]),
    ]))
    # ---- the village screen: the panel buttons along the top, the battle button between the
    # two halves of the grid (narrowed to the gap, 418 to 572, between their node tiles), the
    # survive button under it
    top = [("recruitBtn", "RecruitHeroBtn", 372), ("shopPanelBtn", "HeroSkillShopButton", 474),
           ("godSkillPanelBtn", "GodSkillBtn", 576), ("itemBtn", "ItemButton", 678), ("achBtn", "AchButton", 780),
           ("billingPanelBtn", "BillingBtn", 878)]
    layers = [layer("data", [key(1, symbol="HeroDataPanelMC", name="heroDataPanel_mc", x=8, y=8)])]
    for inst, sym, x in top:
        layers.append(layer(inst, [key(1, symbol=sym, name=inst, x=x, y=56)]))
    layers += [
        layer("option_btn", [key(1, symbol="OptionsButton", name="option_btn", x=958, y=40)]),
        layer("showGoogleAch_btn", [key(1, symbol="GameServiceBtn", name="showGoogleAch_btn", x=958, y=112)]),
        layer("toBattleBtn", [key(1, symbol="StartBattleBtn", name="toBattleBtn", x=495, y=421, sx=0.7, sy=0.7)]),
        layer("surviveBtn", [key(1, symbol="SurviveBtn", name="surviveBtn", x=495, y=496)]),
    ]
    syms.append(symbol("TroopsPage", 1, layers))

    # ---- the recruit panel
    syms.append(lang_clip("BuildTitleMC", RECRUIT_TITLE, 250, 32, 22, color=LIGHT, field="title_txt"))
    gold = [key(1, art="vil_gold_box")]
    syms.append(symbol("BuildCoinBoxMC", 8, [
        layer("box", gold),
        layer("flash", [blank(1), key(2, art="vil_gold_flash", name="flash", tween=True), key(7, art="vil_gold_flash", name="flash", alpha=0), blank(8)]),
        layer("text", [key(1, text=text("0", size=20, color=LIGHT, box=(120, 26)), name="totalGoldCoinTxt", x=-46, y=-13)]),
    ]))
    # the backdrop and the shelf are clips, so a release on the backdrop has a target of its own
    syms.append(symbol("BuildPanelBgMC", 1, [layer("board", [key(1, art="vil_build_board")])]))
    syms.append(symbol("BuildPanelShelfMC", 1, [layer("shelf", [key(1, art="vil_build_shelf")])]))
    cx, cy = W / 2, 270
    syms.append(symbol("BuildPanel", 1, [
        layer("bg", [key(1, symbol="BuildPanelBgMC", name="bg_mc", x=cx, y=cy)]),
        layer("shelf", [key(1, symbol="BuildPanelShelfMC", name="bottomBoard_mc", x=cx, y=cy + 118)]),
        layer("title", [key(1, art="vil_title_plate", x=cx, y=cy - 168)]),
        layer("titleTxt", [key(1, symbol="BuildTitleMC", name="title_mc", x=cx, y=cy - 168)]),
        layer("cardA", [key(1, symbol="BuildCardBtn", name="cardA_mc", x=cx - 190, y=cy + 4)]),
        layer("cardB", [key(1, symbol="BuildCardBtn", name="cardB_mc", x=cx, y=cy + 4)]),
        layer("cardC", [key(1, symbol="BuildCardBtn", name="cardC_mc", x=cx + 190, y=cy + 4)]),
        layer("gold", [key(1, symbol="BuildCoinBoxMC", name="totalCoin_mc", x=cx - 200, y=cy + 168)]),
        layer("refresh", [key(1, symbol="BuildPanelRefreshButton", name="buildPanelRefreshBtn", x=cx + 250, y=cy + 160)]),
        layer("close", [key(1, symbol="CloseAchPageBtn", name="closedBuildPanelBtn", x=cx + 310, y=cy - 180)]),
    ]))

    # ---- the tips
    syms.append(lang_clip("HireHeroTipTxtMC", HIRE_MAGE, 300, 44, 17, multiline=True))
    syms.append(bubble_tip("HireHeroTip", HIRE_MAGE, 372, 184, 372, 134, rot=180))
    syms.append(lang_clip("NewHeroTipTxtMC", NEW_HERO, 300, 44, 17, multiline=True))
    syms.append(bubble_tip("NewHeroTip", NEW_HERO, 372, 184, 372, 134, rot=180))
    syms.append(lang_clip("StartBattleTipTxtMC", START_BATTLE, 300, 44, 17, multiline=True))
    syms.append(bubble_tip("StartBattleTip", START_BATTLE, 495, 226, 495, 360))
    syms.append(lang_clip("DragHeroTipTxtMC", DRAG_HERO, 300, 44, 17, multiline=True))
    syms.append(bubble_tip("DragHeroTip", DRAG_HERO, 230, 258, 155, 470))
    # the full-squad tip fades in, holds and fades out; at frame 82 it removes itself
    syms.append(lang_clip("FullHeroTipTxtMC", FULL_SQUAD, 440, 30, 18, color=LIGHT))
    syms.append(symbol("FullHeroTip", 82, [
        layer("banner", [key(1, art="vil_banner", name="banner", x=496, y=150, alpha=0, tween=True),
                         key(8, art="vil_banner", name="banner", x=496, y=150, tween=True),
                         key(70, art="vil_banner", name="banner", x=496, y=150, tween=True),
                         key(82, art="vil_banner", name="banner", x=496, y=150, alpha=0)]),
        layer("text", [key(1, symbol="FullHeroTipTxtMC", name="tipTxt_mc", x=496, y=150, alpha=0, tween=True),
                       key(8, symbol="FullHeroTipTxtMC", name="tipTxt_mc", x=496, y=150, tween=True),
                       key(70, symbol="FullHeroTipTxtMC", name="tipTxt_mc", x=496, y=150, tween=True),
                       key(82, symbol="FullHeroTipTxtMC", name="tipTxt_mc", x=496, y=150, alpha=0)]),
    ]))
    # the announcement: a notice board whose detail clip holds one frame per language and the OK button
    dkeys_t, dkeys_b = [], []
    for i in range(5):
        dkeys_t.append(key(i + 1, text=text(MODES_TITLE[i], size=28, color="#8a1a10", box=(420, 38)), name="title_txt", x=-210, y=-118))
        dkeys_b.append(key(i + 1, text=text(MODES_BODY[i], size=20, color=TXT, box=(400, 110), multiline=True), name="tip_txt",
                           x=-200, y=-64))
    syms.append(symbol("HardSurviveUnlockTipDetailMC", 5, [
        layer("title", dkeys_t), layer("body", dkeys_b),
        layer("ok", [key(1, symbol="HardSurviveUnlockTipOkBtn", name="closeModeTipBtn", y=94)]),
    ]))
    syms.append(symbol("HardSurviveUnlockTip", 1, [
        layer("board", [key(1, art="vil_notice", x=W / 2, y=H / 2)]),
        layer("detail", [key(1, symbol="HardSurviveUnlockTipDetailMC", name="tipDetail_mc", x=W / 2, y=H / 2)]),
    ]))
    return syms
