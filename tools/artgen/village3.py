"""The village's skill shop, awards panel and item shelf. The layouts are placed in the design
surface of 992 by 558; their buttons (the shop icons, the upgrade button, the page tabs, the
close buttons) come from the button symbols. The 67 shelf pictures are the item pictures of the
loot drops, placed under the shelf's own instance names."""
from . import buttons, drops
from .svg import OUT, circle, linear, path, poly, rect, star_points
from .timeline import blank, key, layer, symbol, text

W, H = 992, 558
TXT = "#2b1e16"
LIGHT = "#fff6dc"
GOLD = "#ffd24a"

AWARDS = ["Awards", "成就", "Succès", "Logros", "Mga Gantimpala"]
CLAIM = ["Claim", "领取", "Réclamer", "Reclamar", "Kunin"]

# The shelf's instance names, row for row beside the drop pictures of the item table (nine of
# them are spelt differently from their drop, e.g. DropWandofHappiness / diWandOfHappiness).
SHELF = [
    "diGoblinSword", "diToothNecklace", "diRubyRing", "diHowlingSword", "diGoldenSword", "diSwordOfHonor",
    "diConsecratedWand", "diLovelyNecklace", "diWandOfHappiness", "diDedicatorsNecklace", "diDiamondRing",
    "diCrystalNecklace", "diSeraphicWand",
    "diGoblinBoneWand", "diWizardMask", "diElvesWand", "diOldScroll", "diMoonstoneWand", "diRingOfEternalLight",
    "diIcefuryWand",
    "diHuntingBow", "diSkullsRing", "diElvesBow", "diRangerBow", "diEmeraldRing", "diWindrunnersBow",
    "diCrown", "diRainbowTotem", "diWizard", "diVictoryKey", "diAngelWings",
    "diDumbbell", "diBlessedGloves", "diDragonHeart", "diLostBook", "diLifeCrystal",
    "diApple", "diBanana", "diChef",
    "diTorch", "diReanimatedRing", "diNerverWitheringRose", "diPrincessBless", "diFrogPrince", "diPhoenixFeather",
    "diCraftedArmor", "diSkullShield", "diMysticalStone", "diWarlordsArmor", "diDarkCrystalHelm", "diDragonSkin",
    "diBlessedCoverings", "diPrescienceHat", "diEmbraceOfLove", "diSpringTiara", "diAmuletOfFlowingLight",
    "diVoidGorget", "diChillwindHat", "diFrostweaveTunic", "diIcecallerSuit",
    "diWillowVest", "diElementalistsSuit", "diRangerHat", "diWindchaserWrap", "diRacingGoggles",
    "diGreedyCoin", "diBusinessMan",
]
assert len(SHELF) == len(drops.ITEMS) == 67


def item_art(drop_name):
    return "drop_item_" + drop_name[4:].lower()


def board(arts, name, w, h, top="#8a5a26", bottom="#4a2c10"):
    return arts.add(name, (-w / 2 - 4, -h / 2 - 4, w + 8, h + 10), [
        rect(-w / 2, -h / 2 + 4, w, h, "#1a0f06", rx=22, stroke=None, opacity=0.6),
        rect(-w / 2, -h / 2, w, h, "url(#b)", rx=22, sw=3),
        rect(-w / 2 + 14, -h / 2 + 14, w - 28, h - 28, "none", rx=14, stroke="#f3d9a0", sw=2, opacity=0.8)],
        defs=linear("b", [(0, top, 1), (1, bottom, 1)]))


def still(name, art, inst=None):
    return symbol(name, 1, [layer("pic", [key(1, art=art, name=inst)])])


def txt(frame, s, name, x, y, w, h, size=18, color=LIGHT, align="center", multiline=False):
    return key(frame, text=text(s, size=size, color=color, box=(w, h), align=align, multiline=multiline), name=name, x=x, y=y)


def pieces(arts):
    board(arts, "vil3_board", 940, 530)
    arts.add("vil3_bottom", (-454, -24, 908, 48), [rect(-450, -20, 900, 40, "#5a3410", rx=12, sw=2.5),
                                                   rect(-440, -15, 880, 8, "#b0732f", rx=4, stroke=None)])
    arts.add("vil3_plate", (-164, -26, 328, 52), [rect(-160, -22, 320, 44, "#3a2410", rx=18, stroke="#f0b429", sw=2.5)])
    arts.add("vil3_parchment", (-184, -74, 368, 148), [rect(-180, -70, 360, 140, "#f5ecd2", rx=12, stroke="#c9a26a", sw=2.5)])
    arts.add("vil3_gem_box", (-84, -22, 168, 44), [rect(-80, -18, 160, 36, "#3a2410", rx=16, stroke="#7ae8ff", sw=2.5)])
    arts.add("vil3_gem_flash", (-84, -22, 168, 44), [rect(-80, -18, 160, 36, "#dff8ff", rx=16, stroke=None, opacity=0.6)])
    # the shop: the frame of the large picture, the level bar, the max mark, the level-up ring
    arts.add("vil3_big_frame", (-64, -64, 128, 128), [rect(-60, -60, 120, 120, "#3a2410", rx=16, stroke="#f0b429", sw=3)])
    for n in range(6):
        body = [rect(-124, -14, 248, 28, "#2b1608", rx=12, sw=2.5)]
        for i in range(5):
            body.append(rect(-118 + i * 48, -9, 44, 18, GOLD if i < n else "#5a4a3a", rx=6, stroke=None))
        arts.add(f"vil3_bar_{n}", (-128, -18, 256, 36), body)
    arts.add("vil3_max", (-50, -22, 100, 44), [poly(star_points(-34, 0, 16, 7, 5), GOLD, sw=2),
                                               rect(-16, -16, 62, 32, "#b3171c", rx=12, sw=2.5)])
    arts.add("vil3_ring", (-140, -30, 280, 60), [rect(-134, -24, 268, 48, "none", rx=20, stroke="#fff6b0", sw=5)])
    arts.add("vil3_marker", (-46, -50, 92, 100), [rect(-42, -46, 84, 92, "none", rx=12, stroke="#7cff5a", sw=4)])
    # the awards: a box, a tab marker and the medal behind each icon
    arts.add("vil3_ach_box", (-214, -52, 428, 104), [rect(-210, -48, 420, 96, "#f5ecd2", rx=14, stroke="#8a5a26", sw=3)])
    arts.add("vil3_tab_mark", (-34, -26, 68, 52), [rect(-30, -22, 60, 44, GOLD, rx=10, stroke=OUT, sw=3)])
    arts.add("vil3_medal", (-30, -30, 60, 60), [circle(0, 0, 26, "#ffd24a", sw=2.5), circle(0, 0, 19, "none", "#b07a1a", sw=2)])
    arts.add("vil3_claim_face", (-60, -24, 120, 48), [rect(-56, -20, 112, 40, "#3aa84a", rx=16, sw=2.5)])
    arts.add("vil3_claim_done", (-60, -24, 120, 48), [rect(-56, -20, 112, 40, "#6a5a4a", rx=16, sw=2.5),
                                                      path("M-14 0 L-4 10 L16 -10", "none", "#7cff5a", sw=5)])
    arts.add("vil3_claim_flash", (-60, -24, 120, 48), [rect(-56, -20, 112, 40, "#fff6b0", rx=16, stroke=None, opacity=0.7)])
    # the shelf: wooden boards and the description box
    arts.add("vil3_shelf", (-430, -210, 860, 410), [rect(-426, -206, 852, 402, "#6a4018", rx=14, sw=3)] + [
        rect(-420, -150 + r * 66, 840, 10, "#3a2208", rx=4, stroke=None) for r in range(6)])
    arts.add("vil3_des_box", (-234, -94, 468, 188), [rect(-230, -90, 460, 180, "#f5ecd2", rx=16, stroke="#8a5a26", sw=3),
                                                     rect(-214, -60, 110, 110, "#e9d3a4", rx=12, stroke="#c9a26a", sw=2)])


def gem_box(name, field):
    """A diamond total: a box, a diamond, the number and a change run from frame 2."""
    return symbol(name, 8, [
        layer("box", [key(1, art="vil3_gem_box")]),
        layer("gem", [key(1, symbol="DiamondIconMC", x=-58)]),
        layer("flash", [blank(1), key(2, art="vil3_gem_flash", name="flash", tween=True),
                        key(7, art="vil3_gem_flash", name="flash", alpha=0), blank(8)]),
        layer("text", [txt(1, "0", field, -36, -13, 110, 26, size=20)]),
    ])


def panel_frame(S, prefix, bottom_name, bottom_y, title_sym, title_y):
    """The board, the bottom board and the title plate of a panel; returns its first layers."""
    S.append(still(prefix + "BoardMC", "vil3_board"))
    S.append(still(prefix + "BottomMC", "vil3_bottom"))
    return [layer("bg", [key(1, symbol=prefix + "BoardMC", name="bg_mc", x=W / 2, y=H / 2)]),
            layer("bottom", [key(1, symbol=prefix + "BottomMC", name=bottom_name, x=W / 2, y=bottom_y)]),
            layer("plate", [key(1, art="vil3_plate", x=W / 2, y=title_y)]),
            layer("title", [key(1, symbol=title_sym, name="title_mc", x=W / 2, y=title_y)])]


def shop(arts):
    S = []
    big = [key(i + 1, art=buttons.skill_icon(arts, k, th), sx=2, sy=2) for i, (k, th) in enumerate(buttons.SKILL_ICONS)]
    S.append(symbol("ShopBigIconMC", len(big), [layer("frame", [key(1, art="vil3_big_frame")]), layer("icon", big)]))
    S.append(symbol("ShopLevelBarMC", 6, [layer("bar", [key(n + 1, art=f"vil3_bar_{n}") for n in range(6)])]))
    S.append(symbol("ShopMaxLevelMC", 1, [layer("mark", [key(1, art="vil3_max")]),
                                          layer("txt", [txt(1, "MAX", "max_txt", -14, -12, 56, 24, size=18)])]))
    S.append(symbol("ShopLevelUpEffectMC", 14, [layer("ring", [blank(1), key(2, art="vil3_ring", name="ring", tween=True),
                                                               key(13, art="vil3_ring", name="ring", sx=1.15, sy=1.4, alpha=0),
                                                               blank(14)])]))
    S.append(gem_box("ShopDiamondBoxMC", "diamondTxt"))
    S.append(symbol("ShopTitleHeroMC", 2, [layer("t", [txt(1, "Hero Skills", "title_txt", -150, -16, 300, 32, size=24),
                                                        txt(2, "英雄技能", "title_txt", -150, -16, 300, 32, size=24)])]))
    S.append(symbol("ShopTitleGodMC", 2, [layer("t", [txt(1, "God Skills", "title_txt", -150, -16, 300, 32, size=24),
                                                       txt(2, "神之技能", "title_txt", -150, -16, 300, 32, size=24)])]))
    S.append(still("ShopSelectIconMC", "vil3_marker"))
    layers = panel_frame(S, "Shop", "boardBottom_mc", 500, "ShopTitleHeroMC", 48)
    layers[-1] = layer("titleHero", [key(1, symbol="ShopTitleHeroMC", name="titleHero_mc", x=W / 2, y=48)])
    layers.append(layer("titleGod", [key(1, symbol="ShopTitleGodMC", name="titleGod_mc", x=W / 2, y=48)]))
    for i in range(12):
        x, y = 130 + (i % 4) * 92, 150 + (i // 4) * 104
        layers.append(layer(f"icon{i}", [key(1, symbol="ShopIconSmall", name=f"smallIcon{i}", x=x, y=y)]))
    layers += [
        layer("select", [key(1, symbol="ShopSelectIconMC", name="selectIcon", x=130, y=150)]),
        layer("big", [key(1, symbol="ShopBigIconMC", name="shopIconMC", x=560, y=160)]),
        layer("bar", [key(1, symbol="ShopLevelBarMC", name="levelBar_mc", x=770, y=140)]),
        layer("effect", [key(1, symbol="ShopLevelUpEffectMC", name="barLevelUpeffect", x=770, y=140)]),
        layer("max", [key(1, symbol="ShopMaxLevelMC", name="maxLevel_mc", x=770, y=186)]),
        layer("parch", [key(1, art="vil3_parchment", x=700, y=300)]),
        layer("des", [txt(1, "", "itemDesTxt", 536, 240, 328, 120, size=17, color=TXT, align="left", multiline=True)]),
        layer("upgrade", [key(1, symbol="ShopUpgradeBtn", name="shopUpgradeBtn", x=700, y=420)]),
        layer("locked", [txt(1, "", "lockedTxt", 520, 406, 360, 30, size=20, color="#ffb0a0")]),
        layer("gems", [key(1, symbol="ShopDiamondBoxMC", name="allDiamond", x=200, y=470)]),
        layer("close", [key(1, symbol="CloseAchPageBtn", name="closeShopBtn", x=930, y=48)]),
    ]
    S.append(symbol("ShopPanel", 1, layers))
    return S


def awards(arts):
    S = []
    glyphs = ["swords", "skull", "coin", "star", "trophy", "gift"]
    colours = ["#ffd24a", "#e0e8f0", "#ffb07a", "#b0f0a0", "#a0d8ff", "#f0b0ff",
               "#ffe08a", "#d8c0a0", "#ff9a9a", "#9affd8", "#c8c8ff", "#ffd0e8"]
    keys_m, keys_g = [], []
    for row in range(69):
        hexc = colours[(row // 6) % 12]
        mul = [int(hexc[1:3], 16) / 255, int(hexc[3:5], 16) / 255, int(hexc[5:7], 16) / 255, 1]
        keys_m.append(key(row + 1, art="vil3_medal", color={"multiply": [round(m, 2) for m in mul], "offset": [0, 0, 0, 0]}))
        keys_g.append(key(row + 1, art=buttons.icon(arts, glyphs[row % 6]), sx=0.7, sy=0.7))
    S.append(symbol("AchIconMC", 69, [layer("medal", keys_m), layer("glyph", keys_g)]))
    # the reward of a claim button: the word in five language frames, the diamonds beside it
    S.append(symbol("AchRewardMC", 5, [
        layer("word", [txt(i + 1, w, "claim_txt", -54, -20, 108, 20, size=15) for i, w in enumerate(CLAIM)]),
        layer("gem", [key(1, symbol="DiamondIconMC", x=-16, y=9)]),
        layer("reward", [txt(1, "0", "reward_txt", -6, -2, 50, 22, size=17, align="left")]),
    ]))
    # the claim button: idle 1, hover 2-5, the claim run 6-14, claimed 15
    S.append(symbol("AchBoxButton", 15, [
        layer("face", [key(1, art="vil3_claim_face", name="face"), key(2, art="vil3_claim_face", name="face", tween=True),
                       key(5, art="vil3_claim_face", name="face", sx=1.06, sy=1.06,
                           color={"multiply": [1, 1, 1, 1], "offset": [30, 30, 30, 0]}),
                       key(6, art="vil3_claim_face", name="face", sx=0.92, sy=0.92, tween=True),
                       key(13, art="vil3_claim_face", name="face"),
                       key(14, art="vil3_claim_done", name="face"), key(15, art="vil3_claim_done", name="face")]),
        layer("detail", [key(1, symbol="AchRewardMC", name="claimBtnDetail_mc"), blank(15)]),
        layer("flash", [blank(1), key(6, art="vil3_claim_flash", name="flash", tween=True),
                        key(13, art="vil3_claim_flash", name="flash", sx=1.2, sy=1.2, alpha=0), blank(14)]),
    ], labels=[("idle", 1), ("mouseOver", 2), ("mouseDown", 6), ("end", 15)]))
    S.append(symbol("AchBoxMC", 1, [
        layer("box", [key(1, art="vil3_ach_box")]),
        layer("icon", [key(1, symbol="AchIconMC", name="achIconMC", x=-164)]),
        layer("des", [txt(1, "", "achDesTxt", -126, -40, 200, 80, size=15, color=TXT, align="left", multiline=True)]),
        layer("claim", [key(1, symbol="AchBoxButton", name="achClaimBtn", x=140)]),
    ]))
    S.append(symbol("AchTitleTxtMC", 1, [layer("shadow", [txt(1, "0/69", "awards2_txt", -38, -11, 80, 24, size=18, color="#1a0f06")]),
                                         layer("count", [txt(1, "0/69", "awards_txt", -40, -13, 80, 24, size=18)])]))
    S.append(symbol("AchTitleMC", 5, [
        layer("word", [txt(i + 1, w, "title_txt", -150, -16, 200, 32, size=24) for i, w in enumerate(AWARDS)]),
        layer("count", [key(1, symbol="AchTitleTxtMC", name="titleTxt_mc", x=104)]),
    ]))
    S.append(symbol("AchSelectPageMC", 1, [layer("mark", [key(1, art="vil3_tab_mark")]),
                                           layer("n", [txt(1, "1", "pageN_txt", -25, -13, 50, 26, size=20, color=TXT)])]))
    S.append(gem_box("AchDiamondBoxMC", "diamend_txt"))
    layers = panel_frame(S, "Ach", "achBottomBoard_mc", 510, "AchTitleMC", 46)
    for p in range(12):
        layers.append(layer(f"page{p}", [key(1, symbol="AchPageBtn", name=f"gem{(p + 1) * 10}Btn", x=150 + p * 63, y=108)]))
    layers.append(layer("select", [key(1, symbol="AchSelectPageMC", name="selectAchDec", x=150, y=108)]))
    for p in range(12):
        layers.append(layer(f"hint{p}", [key(1, symbol="ReadyHintMC", name=f"pageHint{p}", x=174 + p * 63, y=90)]))
    for b in range(6):
        x, y = 276 + (b % 2) * 440, 190 + (b // 2) * 106
        layers.append(layer(f"box{b}", [key(1, symbol="AchBoxMC", name=f"achBox{b}", x=x, y=y)]))
    layers += [layer("gems", [key(1, symbol="AchDiamondBoxMC", name="achAllDiamond", x=170, y=510)]),
               layer("close", [key(1, symbol="CloseAchPageBtn", name="closeAchBtn", x=930, y=46)])]
    S.append(symbol("AchievementPanel", 1, layers))
    return S


def shelf(arts):
    S = []
    S.append(symbol("ItemIconMC", 67, [layer("pic", [key(i + 1, art=item_art(n), sx=2, sy=2)
                                                      for i, (n, *_rest) in enumerate(drops.ITEMS)])]))
    S.append(symbol("ItemDesMC", 1, [
        layer("box", [key(1, art="vil3_des_box")]),
        layer("icon", [key(1, symbol="ItemIconMC", name="itemIcon_mc", x=-159, y=-5)]),
        layer("name", [txt(1, "", "itemName_txt", -94, -76, 310, 28, size=20, color="#8a1a10", align="left")]),
        layer("des", [txt(1, "", "itemDes_txt", -94, -42, 310, 120, size=16, color=TXT, align="left", multiline=True)]),
    ]))
    S.append(symbol("ItemTitleTxtMC", 1, [layer("shadow", [txt(1, "0/67", "collectN2_txt", -38, -11, 80, 24, size=18, color="#1a0f06")]),
                                          layer("count", [txt(1, "0/67", "collectN_txt", -40, -13, 80, 24, size=18)])]))
    S.append(symbol("ItemTitleMC", 2, [
        layer("word", [txt(1, "Collection", "title_txt", -150, -16, 200, 32, size=24),
                       txt(2, "收藏", "title_txt", -150, -16, 200, 32, size=24)]),
        layer("count", [key(1, symbol="ItemTitleTxtMC", name="txt_mc", x=104)]),
    ]))
    S.append(still("ItemShelfMC", "vil3_shelf"))
    layers = panel_frame(S, "Item", "shelfBottom_mc", 510, "ItemTitleMC", 46)
    layers.insert(1, layer("shelf", [key(1, symbol="ItemShelfMC", name="shelf_mc", x=W / 2, y=288)]))
    for i, ((drop, *_rest), inst) in enumerate(zip(drops.ITEMS, SHELF)):
        x, y = 140 + (i % 12) * 65, 112 + (i // 12) * 66
        layers.append(layer(inst, [key(1, symbol=drop, name=inst, x=x, y=y, sx=1.2, sy=1.2)]))
    layers += [layer("des", [key(1, symbol="ItemDesMC", name="itemDes_mc", x=W / 2, y=290)]),
               layer("close", [key(1, symbol="CloseAchPageBtn", name="closeItemRoomBtn", x=930, y=46)])]
    S.append(symbol("ItemRoomPanel", 1, layers))
    return S


def build(arts):
    pieces(arts)
    return shop(arts) + awards(arts) + shelf(arts)
