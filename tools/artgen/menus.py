"""The title screen and its pages: the title, the credits, the save slots and their delete
caution, the five new-game stories, the level select, the four options pages with their own
buttons, and the key list. Art pieces carry the prefix menu_."""
from .svg import OUT, circle, ellipse, group, line, linear, path, poly, rect, star_points
from .timeline import blank, key, layer, symbol, text
from . import buttons as B

W, H = 992, 558
CX = W / 2
LANGS = ["en", "zh", "fr", "es", "fil"]
PAD = 420  # backdrops reach this far past the design surface, so any window shape is covered


def full_dim(arts, name, colour="#000000", opacity=0.55):
    return arts.add(name, (-PAD, -PAD, W + 2 * PAD, H + 2 * PAD),
                    [rect(-PAD, -PAD, W + 2 * PAD, H + 2 * PAD, colour, stroke=None, opacity=opacity)])


def panel(arts, name, w, h, fill="#f5e6c4", edge="#8a5a06"):
    return arts.add(name, (-w / 2 - 6, -h / 2 - 6, w + 12, h + 14), [
        rect(-w / 2, -h / 2 + 5, w, h, "#2b1e16", rx=22, stroke=None, opacity=0.5),
        rect(-w / 2, -h / 2, w, h, fill, rx=22, stroke=OUT, sw=3),
        rect(-w / 2 + 10, -h / 2 + 10, w - 20, h - 20, "none", rx=15, stroke=edge, sw=2.5)])


def backdrop(name, panel_art, y=H / 2, dim="menu_dim"):
    """A page backdrop: the dimmed window and the page's panel centred at (CX, y)."""
    return symbol(name, 1, [layer("dim", [key(1, art=dim)]), layer("panel", [key(1, art=panel_art, x=CX, y=y)])])


def txt(t, size=20, color=OUT, box=(400, 30), align="center", multiline=False, bold=True):
    return text(t, size=size, color=color, box=box, align=align, multiline=multiline, bold=bold)


def at_centre(x, y, box):
    """Position of a text field whose box is centred on (x, y)."""
    return dict(x=x - box[0] / 2, y=y - box[1] / 2)


def lang_clip(name, texts, box, size, color=OUT, multiline=False):
    """One frame per language (frame = language index + 1), a text field centred on the origin."""
    keys = [key(i + 1, text=txt(t, size, color, box, multiline=multiline), name="label_txt", **at_centre(0, 0, box))
            for i, t in enumerate(texts)]
    return symbol(name, len(texts), [layer("text", keys)])


def option_button(arts, name, theme, w, h, label, size=18):
    face = B.face_pill(arts, theme, w, h)
    return B.button(name, 5, [("face", B.A(face)), ("label", B.T(label, "btn_txt", w - 8, h=26, size=size))])


# ------------------------------------------------------------------------------- title screen

def title_art(arts):
    arts.add("menu_title_bg", (-PAD, -PAD, W + 2 * PAD, H + 2 * PAD), [
        rect(-PAD, -PAD, W + 2 * PAD, H + 2 * PAD, "url(#sky)", stroke=None),
        path(f"M{-PAD} 120 Q200 40 480 110 Q760 180 {W + PAD} 70 L{W + PAD} 140 Q760 250 480 180 Q200 110 {-PAD} 200 Z",
             "#7affc8", stroke=None, opacity=0.2),
        path(f"M{-PAD} 140 Q300 80 520 150 Q800 220 {W + PAD} 130 L{W + PAD} 170 Q800 260 520 190 Q300 130 {-PAD} 190 Z",
             "#c08aff", stroke=None, opacity=0.15),
        path(f"M{-PAD} 400 L40 300 L160 360 L300 230 L430 340 L560 250 L700 350 L830 270 L{W + PAD} 380 L{W + PAD} {H + PAD} L{-PAD} {H + PAD} Z",
             "#23304f", stroke=None),
        path("M300 230 L272 268 L312 262 L336 280 Z M560 250 L536 284 L574 278 L596 292 Z M830 270 L810 298 L846 292 Z",
             "#eef4ff", stroke=None, opacity=0.85),
        # the great hall on its hill
        path(f"M{-PAD} 470 Q240 380 500 410 Q760 440 {W + PAD} 400 L{W + PAD} {H + PAD} L{-PAD} {H + PAD} Z", "#16213a", stroke=None),
        group([poly([(420, 408), (500, 352), (580, 408)], "#3b2a1e", stroke="#0e1524", sw=3),
               rect(430, 404, 140, 40, "#4a3322", stroke="#0e1524", sw=3),
               rect(488, 414, 24, 30, "#ffcf6a", stroke="#0e1524", sw=2),
               path("M420 408 L404 392 M580 408 L596 392", "none", "#0e1524", sw=4)], transform="translate(-270 -16)")]
        + [poly(star_points(x, y, 3.2, 1.3, 4), "#fff8d0", stroke=None) for x, y in
           ((70, 50), (180, 26), (300, 70), (420, 30), (640, 40), (760, 80), (880, 30), (950, 120), (120, 140), (700, 150))],
        defs=linear("sky", [(0, "#0a1030", 1), (0.55, "#24356a", 1), (1, "#3d4f84", 1)]))
    # a pair of golden wings around a rune stone
    wing = "M-14 4 Q-44 -40 -88 -30 Q-66 -20 -74 -8 Q-52 -12 -56 2 Q-34 -4 -30 10 Q-22 4 -14 4 Z"
    arts.add("menu_title_emblem", (-92, -50, 184, 100), [
        path(wing, "#e8c46a", sw=2.5), group(path(wing, "#e8c46a", sw=2.5), transform="scale(-1 1)"),
        rect(-14, -22, 28, 40, "#5a6aa0", rx=8, sw=2.5), path("M0 -14 L0 10 M0 -14 L8 -6 M0 -2 L-8 6", "none", "#ffe8a0", sw=3)])
    arts.add("menu_lang_mark", (-76, -34, 152, 74), [
        rect(-70, -28, 140, 56, "none", rx=24, stroke="#ffe46a", sw=4),
        poly([(-9, 30), (9, 30), (0, 40)], "#ffe46a", stroke=OUT, sw=2)])


def title_symbols(arts):
    syms = []
    title_art(arts)
    syms.append(symbol("MainMenuBgMC", 1, [layer("bg", [key(1, art="menu_title_bg")])]))
    syms.append(symbol("MainMenuLangMarkMC", 1, [layer("mark", [key(1, art="menu_lang_mark")])]))
    lang_x = [CX + (i - 2) * 150 for i in range(5)]
    lang_y = 500
    tb = (560, 90)
    layers = [
        layer("bg", [key(1, symbol="MainMenuBgMC", name="mainMenuBg", alpha=0, tween=True),
                     key(16, symbol="MainMenuBgMC", name="mainMenuBg")]),
        layer("emblem", [key(1, art="menu_title_emblem", x=CX, y=40, alpha=0, tween=True),
                         key(30, art="menu_title_emblem", x=CX, y=70)]),
        layer("title", [key(1, text=txt("Valdrun", 72, "#ffe8a0", tb), name="title_txt", **at_centre(CX, 90, tb), alpha=0, tween=True),
                        key(30, text=txt("Valdrun", 72, "#ffe8a0", tb), name="title_txt", **at_centre(CX, 130, tb))]),
        layer("marker", [blank(1), key(40, symbol="MainMenuLangMarkMC", name="LangSelected", x=lang_x[0], y=lang_y)]),
    ]
    # the buttons come in one after another and rest from frame 59
    def btn(sym, inst, x, y, f):
        return layer(inst, [blank(1), key(f, symbol=sym, name=inst, x=x, y=y + 30, alpha=0, tween=True),
                            key(f + 12, symbol=sym, name=inst, x=x, y=y)])
    layers += [
        btn("StartGameBtn", "newGame_btn", CX, 270, 26),
        btn("CreditsBtn", "creditsBtn", CX, 350, 30),
    ]
    for i, (sym, inst) in enumerate((("LanguageBtn", "languageEn_btn"), ("LanguageZhBtn", "languageZh_btn"),
                                     ("LanguageFrBtn", "languageFr_btn"), ("LanguageESBtn", "languageEs_btn"),
                                     ("LanguageFlipinoBtn", "languageFilipino_btn"))):
        # every flag is in before the marker comes in on the flag of the language in force
        layers.append(btn(sym, inst, lang_x[i], lang_y, 34 + i))
    layers += [
        btn("GameServiceBtn", "gameServiceBtn", W - 120, 50, 40),
        btn("OptionsButton", "option_btn", W - 50, 50, 42),
        btn("InGameLogo", "logoBtn", 70, 390, 44),
        btn("JorvexMCBtn", "jorvex_btn", W - 70, 390, 44),
    ]
    syms.append(symbol("MainMenu", 59, layers, labels=[("intro", 1), ("rest", 59)]))
    return syms


CREDITS_TITLE = ["Credits", "制作人员", "Crédits", "Créditos", "Mga Kredito"]
CREDITS_BODY = [
    "Made by the Valdrun team.\nAll art and sound are our own.\nThank you for playing!",
    "由 Valdrun 团队制作。\n所有美术和声音均为原创。\n感谢你的游玩！",
    "Créé par l'équipe Valdrun.\nToutes les images et tous les sons sont les nôtres.\nMerci d'avoir joué\u00a0!",
    "Hecho por el equipo de Valdrun.\nTodo el arte y el sonido son nuestros.\n¡Gracias por jugar!",
    "Gawa ng koponan ng Valdrun.\nAmin ang lahat ng sining at tunog.\nSalamat sa paglalaro!",
]


def credits_symbols(arts):
    full_dim(arts, "menu_dim")
    panel(arts, "menu_panel_credits", 640, 420)
    syms = [backdrop("CreditsBgMC", "menu_panel_credits")]
    # Dark plates under the two logos, whose white names would not read on the cream panel.
    arts.add("menu_credits_logo_plate", (-70, -50, 140, 100), [rect(-66, -46, 132, 92, "#2b3a5a", rx=14, stroke="#6e3a06", sw=3)])
    tb, bb = (500, 50), (600, 150)
    tkeys, bkeys = [], []
    for i in range(5):
        tkeys.append(key(i + 1, text=txt(CREDITS_TITLE[i], 36, "#6e3a06", tb), name="title_txt", **at_centre(CX, 120, tb)))
        bkeys.append(key(i + 1, text=txt(CREDITS_BODY[i], 20, OUT, bb, multiline=True), name="body_txt", **at_centre(CX, 230, bb)))
    syms.append(symbol("CreditsPage", 5, [
        layer("bg", [key(1, symbol="CreditsBgMC", name="bg_mc")]),
        layer("title", tkeys), layer("body", bkeys),
        layer("plate_l", [key(1, art="menu_credits_logo_plate", x=CX - 170, y=358)]),
        layer("plate_r", [key(1, art="menu_credits_logo_plate", x=CX + 170, y=358)]),
        layer("logo", [key(1, symbol="InGameLogo", name="myLogoBtn", x=CX - 170, y=350)]),
        layer("portal", [key(1, symbol="JorvexMCBtn", name="jorvex_btn", x=CX + 170, y=350)]),
        layer("like", [key(1, symbol="LikeUsBtn", name="faceBook_btn", x=CX - 95, y=445)]),
        layer("follow", [key(1, symbol="TwitterBtn", name="twitter_btn", x=CX + 95, y=445)]),
        layer("close", [key(1, symbol="CloseAchPageBtn", name="closeCreditBtn", x=CX + 290, y=90)]),
    ]))
    return syms


SLOT_TITLE = ["Choose a save slot", "选择存档", "Choisissez un emplacement", "Elige una ranura", "Pumili ng save slot"]
CAUTION = ["Delete this save?\nIts game will be lost for good.",
           "删除这个存档吗？\n游戏进度将永远丢失。",
           "Supprimer cette sauvegarde\u00a0?\nSa partie sera perdue pour de bon.",
           "¿Borrar esta partida?\nSe perderá para siempre.",
           "Burahin ang save na ito?\nMawawala nang tuluyan ang laro nito."]


def slot_symbols(arts):
    panel(arts, "menu_panel_slots", 520, 380)
    panel(arts, "menu_panel_caution", 520, 260, fill="#fbe3d6", edge="#b33a26")
    syms = [backdrop("LoginPanelBgMC", "menu_panel_slots", y=250)]
    tb = (380, 40)
    tkeys = [key(i + 1, text=txt(SLOT_TITLE[i], 24, "#6e3a06", tb), name="title_txt", **at_centre(CX, 105, tb)) for i in range(5)]
    layers = [layer("bg", [key(1, symbol="LoginPanelBgMC", name="bg_mc")]), layer("title", tkeys)]
    for k, n in enumerate((3, 4, 5)):
        y = 175 + 82 * k
        layers.append(layer(f"slot{n}", [key(1, symbol="LoginStartBtn", name=f"gameSlot{n}_btn", x=CX - 20, y=y)]))
        layers.append(layer(f"reset{n}", [key(1, symbol="ResetSlotDataBtn", name=f"resetData{n}_btn", x=CX + 160, y=y)]))
    layers.append(layer("close", [key(1, symbol="BackFromSlotBtn", name="closeSlot_btn", x=CX - 225, y=105)]))
    syms.append(symbol("LoginPanelMobile", 5, layers))
    # the caution: its detail goes to frame language index + 2; frame 1 is never shown
    cb = (440, 80)
    ckeys = [key(1, text=txt(" ", 22, OUT, cb), name="detail_txt", **at_centre(0, -50, cb))]
    ckeys += [key(i + 2, text=txt(CAUTION[i], 22, OUT, cb, multiline=True), name="detail_txt", **at_centre(0, -50, cb))
              for i in range(5)]
    dl = [layer("panel", [key(1, art="menu_panel_caution", x=0, y=0)]), layer("text", ckeys)]
    for nm, sym, x in (("deleteSlotData_btn", "HardSurviveUnlockTipOkBtn", -90), ("closeOverrideTipBtn", "CloseOptionsPageBtn", 90)):
        dl.append(layer(nm, [key(1, symbol=sym, name=nm, x=x, y=60)]))
    syms.append(symbol("CautionDetailMC", 6, dl))
    syms.append(symbol("LoginPanelOverrideCaution", 1, [
        layer("dim", [key(1, art="menu_dim")]),
        layer("detail", [key(1, symbol="CautionDetailMC", name="detail_mc", x=CX, y=260)])]))
    return syms


# ------------------------------------------------------------------------------- the story

STORY = {
    "en": ["Long ago the Nine Realms lived in peace,\nwatched over by the gods of Asgard.",
           "Then the trickster broke his chains.\nHis monsters swept over Midgard\nand the villages burned.",
           "You wake among the ashes of your village.\nThe gods have chosen you to lead their heroes.",
           "Choose your first companions.",
           "Your journey begins!"],
    "zh": ["很久以前，九界在阿斯加德众神的守护下安享太平。",
           "后来，诡计之神挣脱了锁链。\n他的怪物涌入米德加德，村庄陷入火海。",
           "你在村庄的废墟中醒来。\n众神选中了你来率领他们的英雄。",
           "选择你的第一批伙伴。",
           "你的旅程开始了！"],
    "fr": ["Il y a longtemps, les Neuf Royaumes vivaient en paix\nsous le regard des dieux d'Asgard.",
           "Puis le fourbe brisa ses chaînes.\nSes monstres envahirent Midgard\net les villages brûlèrent.",
           "Vous vous réveillez dans les cendres de votre village.\nLes dieux vous ont choisi\npour mener leurs héros.",
           "Choisissez vos premiers compagnons.",
           "Votre aventure commence\u00a0!"],
    "es": ["Hace mucho tiempo, los Nueve Reinos vivían en paz\nbajo la mirada de los dioses de Asgard.",
           "Entonces el embaucador rompió sus cadenas.\nSus monstruos invadieron Midgard\ny las aldeas ardieron.",
           "Despiertas entre las cenizas de tu aldea.\nLos dioses te han elegido para guiar a sus héroes.",
           "Elige a tus primeros compañeros.",
           "¡Tu viaje comienza!"],
    "fil": ["Noong unang panahon, payapa ang Siyam na Daigdig\nsa ilalim ng mga diyos ng Asgard.",
            "Ngunit nakawala ang manlilinlang.\nSinalakay ng kanyang mga halimaw ang Midgard\nat nasunog ang mga nayon.",
            "Nagising ka sa abo ng iyong nayon.\nPinili ka ng mga diyos upang pamunuan\nang kanilang mga bayani.",
            "Piliin ang iyong mga unang kasama.",
            "Nagsisimula na ang iyong paglalakbay!"],
}
STORY_CLIPS = [("en", "StartStoryEn"), ("zh", "StartStoryZh"), ("fr", "StartStoryFr"), ("es", "StartStoryEs"),
               ("fil", "StartStoryFilipino")]
# page starts and stops: the clip waits on the stop frames; "close" starts the closing part
PAGES = [(1, 80), (81, 132), (133, 182), (183, 217), (218, 243)]


def story_art(arts):
    sky = linear("s", [(0, "#0a1030", 1), (1, "#2d3f74", 1)])
    ground = f"M{-PAD} 430 Q300 380 500 410 Q760 440 {W + PAD} 400 L{W + PAD} {H + PAD} L{-PAD} {H + PAD} Z"
    base = [rect(-PAD, -PAD, W + 2 * PAD, H + 2 * PAD, "url(#s)", stroke=None)]
    # 1: the golden hall of the gods above the clouds
    arts.add("menu_story_1", (-PAD, -PAD, W + 2 * PAD, H + 2 * PAD), base + [
        circle(CX, 150, 70, "#ffe8a0", stroke=None, opacity=0.35),
        poly([(CX - 110, 220), (CX, 130), (CX + 110, 220)], "#f0b429", sw=3),
        rect(CX - 95, 216, 190, 70, "#e8c46a", sw=3), rect(CX - 20, 236, 40, 50, "#8a5a06", sw=2.5),
        path(f"M{-PAD} 330 Q200 280 380 320 Q560 290 760 330 Q900 300 {W + PAD} 320 L{W + PAD} {H + PAD} L{-PAD} {H + PAD} Z",
             "#e6ecff", stroke=None, opacity=0.9)] + [poly(star_points(x, y, 3, 1.2, 4), "#fff8d0", stroke=None)
                                                      for x, y in ((90, 60), (240, 110), (760, 70), (900, 130), (640, 40))],
        defs=sky)
    # 2: the burning villages and the monsters' shadows
    arts.add("menu_story_2", (-PAD, -PAD, W + 2 * PAD, H + 2 * PAD), [
        rect(-PAD, -PAD, W + 2 * PAD, H + 2 * PAD, "url(#s)", stroke=None),
        circle(CX, 420, 300, "#ff6a2e", stroke=None, opacity=0.25),
        path(ground, "#20140e", stroke=None)]
        + [path(f"M{x} 410 Q{x - 18} 370 {x} 330 Q{x + 8} 360 {x + 14} 340 Q{x + 24} 380 {x} 410 Z", "#ff9a2e", sw=2)
           for x in (220, 470, 720)]
        + [poly([(x - 40, 420), (x - 40, 390), (x, 360), (x + 40, 390), (x + 40, 420)], "#3a2418", sw=2.5) for x in (260, 520, 760)]
        + [ellipse(x, 300, 34, 44, "#0e0a14", stroke=None) for x in (120, 880)]
        + [circle(x + dx, 290, 5, "#ff4a4a", stroke=None) for x in (120, 880) for dx in (-10, 10)],
        defs=linear("s", [(0, "#2a0a14", 1), (1, "#7a2a1a", 1)]))
    # 3: dawn over the ruins, a lone figure
    arts.add("menu_story_3", (-PAD, -PAD, W + 2 * PAD, H + 2 * PAD), [
        rect(-PAD, -PAD, W + 2 * PAD, H + 2 * PAD, "url(#s)", stroke=None),
        circle(CX, 400, 120, "#ffd27a", stroke=None, opacity=0.8),
        path(ground, "#2e2a30", stroke=None),
        path("M300 410 L300 370 L330 350 L350 372 L350 410 Z M640 410 L640 380 L660 364 L690 384 L690 410 Z", "#1a1618", sw=2.5),
        circle(CX, 338, 12, "#1a1618", stroke=None), path(f"M{CX} 350 L{CX} 392 M{CX - 16} 368 L{CX + 16} 368 M{CX} 392 L{CX - 10} 414 M{CX} 392 L{CX + 10} 414",
                                                          "none", "#1a1618", sw=6),
        path(f"M{CX + 16} 368 L{CX + 30} 330", "none", "#1a1618", sw=4)],
        defs=linear("s", [(0, "#3a2a5a", 1), (0.7, "#d07a5a", 1), (1, "#f0b07a", 1)]))
    # 4: the camp fire where the companions gather
    arts.add("menu_story_4", (-PAD, -PAD, W + 2 * PAD, H + 2 * PAD), base + [
        path(ground, "#1c2438", stroke=None),
        circle(CX, 470, 160, "#ffb02e", stroke=None, opacity=0.18),
        path(f"M{CX - 30} 500 L{CX + 30} 484 M{CX + 30} 500 L{CX - 30} 484", "none", "#5a3410", sw=8),
        path(f"M{CX} 488 Q{CX - 22} 460 {CX - 4} 430 Q{CX + 2} 452 {CX + 10} 444 Q{CX + 24} 468 {CX} 488 Z", "#ffb02e", sw=2)],
        defs=sky)
    arts.add("menu_story_tv", (-PAD, -PAD, W + 2 * PAD, H + 2 * PAD),
             [rect(-PAD, y, W + 2 * PAD, 2, "#000000", stroke=None, opacity=0.12) for y in range(-PAD, H + PAD, 6)])
    arts.add("menu_story_caption", (0, 0, 760, 120), [rect(10, 8, 740, 104, "#0b1230", rx=16, stroke="#e8c46a", sw=3, opacity=0.85)])


def story_symbols(arts):
    story_art(arts)
    syms = [symbol("StoryOldTVMC", 2, [layer("lines", [key(1, art="menu_story_tv"), key(2, art="menu_story_tv", y=3)])])]
    for nm, heads, label in (("StoryAddMageMC", ("unit_warriora_head", "unit_magea_head"), "Warrior + Mage"),
                             ("StoryAddWarriorMC", ("unit_warriora_head", "unit_archera_head"), "Warrior + Archer")):
        syms.append(symbol(nm, 1, [
            layer("plate1", [key(1, art="btn_icon_plate", x=-70, sx=1.6, sy=1.6)]),
            layer("head1", [key(1, art=heads[0], x=-70, y=14, sx=2.4, sy=2.4)]),
            layer("plate2", [key(1, art="btn_icon_plate", x=70, sx=1.6, sy=1.6)]),
            layer("head2", [key(1, art=heads[1], x=70, y=14, sx=2.4, sy=2.4)]),
            layer("caption", [key(1, text=txt(label, 24, "#ffe8a0", (300, 34)), name="label_txt", **at_centre(0, 80, (300, 34)))])]))
    box = (740, 96)
    for lang, clip in STORY_CLIPS:
        pages = STORY[lang]
        bg, tx = [], []
        for i, (a, b) in enumerate(PAGES):
            art = f"menu_story_{min(i, 3) + 1}"
            if i < 4:
                bg += [key(a, art=art, name=f"page{i + 1}_mc", alpha=0.2, tween=True), key(a + 12, art=art, name=f"page{i + 1}_mc")]
            t = txt(pages[i], 22, "#ffffff", box, multiline=True)
            y = 95 if i < 4 else 110
            tx += [key(a, text=t, name="story_txt", **at_centre(CX, y, box), alpha=0, tween=True),
                   key(a + 18, text=t, name="story_txt", **at_centre(CX, y, box))]
        cap = [key(1, art="menu_story_caption", x=CX - 380, y=35), key(218, art="menu_story_caption", x=CX - 380, y=50)]
        nxt = []
        for a, b in PAGES[:3]:
            nxt += [key(b, symbol="StroyNextButton", name="storyNextBtn", x=W - 130, y=490), blank(b + 1)]
        nxt = [blank(1)] + nxt
        layers = [
            layer("bg", bg),
            layer("caption", cap),
            layer("text", tx),
            layer("next", nxt),
            layer("choice1", [blank(1), key(196, symbol="ChoiceButton1", name="chooseBtn1", x=CX - 150, y=330), blank(218)]),
            layer("choice2", [blank(1), key(196, symbol="ChoiceButton2", name="chooseBtn2", x=CX + 150, y=330), blank(218)]),
            layer("mage", [blank(1), key(218, symbol="StoryAddMageMC", name="addMage_mc", x=CX, y=300)]),
            layer("warrior", [blank(1), key(218, symbol="StoryAddWarriorMC", name="addWarrior_mc", x=CX, y=300)]),
            layer("fade", [blank(1), key(228, art="ui_black_cover", alpha=0, tween=True), key(243, art="ui_black_cover")]),
            # the code takes the overlay off at once; nothing places it again
            layer("tv", [key(1, symbol="StoryOldTVMC", name="OldTVEffect_mc"), blank(2)]),
        ]
        syms.append(symbol(clip, 243, layers, labels=[("close", 218)]))
    return syms


# ------------------------------------------------------------------------------- level select

LEVEL_TITLE = ["Choose where to fight", "选择关卡", "Choisissez un niveau", "Elige un nivel", "Pumili ng antas"]
HARD_HINT = ["Win the normal rooms first\nto open the hard rooms.",
             "通关普通模式后\n才能开启困难模式。",
             "Terminez d'abord le mode normal\npour ouvrir les salles difficiles.",
             "Gana primero el modo normal\npara abrir las salas difíciles.",
             "Tapusin muna ang normal na laro\npara mabuksan ang mahihirap na silid."]


def level_symbols(arts):
    arts.add("menu_level_bg", (-PAD, -PAD, W + 2 * PAD, H + 2 * PAD), [
        rect(-PAD, -PAD, W + 2 * PAD, H + 2 * PAD, "url(#s)", stroke=None),
        path(f"M{-PAD} 420 L100 340 L260 400 L420 320 L600 410 L780 330 L{W + PAD} 420 L{W + PAD} {H + PAD} L{-PAD} {H + PAD} Z",
             "#1a2440", stroke=None),
        rect(-PAD, 170, W + 2 * PAD, 200, "#000000", stroke=None, opacity=0.18)],
        defs=linear("s", [(0, "#1b2550", 1), (1, "#3a4a7a", 1)]))
    panel(arts, "menu_panel_hint", 560, 130, fill="#fbe3d6", edge="#b33a26")
    syms = [symbol("SelectLevelBgMC", 1, [layer("bg", [key(1, art="menu_level_bg")])])]
    syms.append(lang_clip("SelectLevelTitleMC", LEVEL_TITLE, (600, 44), 30, color="#ffe8a0"))
    hb = (520, 80)
    syms.append(symbol("HardModeHintMC", 5, [layer("panel", [key(1, art="menu_panel_hint")]),
                                             layer("text", [key(i + 1, text=txt(HARD_HINT[i], 22, OUT, hb, multiline=True),
                                                                name="hint_txt", **at_centre(0, 0, hb)) for i in range(5)])]))
    syms.append(symbol("SelectLevelCardStrip", 1, [
        layer(f"card{i}", [key(1, symbol="SelectLevelCard", name=f"ch_{i}", x=176 * i)]) for i in range(6)]))
    syms.append(symbol("SelectLevelPage", 1, [
        layer("bg", [key(1, symbol="SelectLevelBgMC", name="bg_mc")]),
        layer("title", [key(1, symbol="SelectLevelTitleMC", name="title_mc", x=CX, y=60)]),
        layer("cards", [key(1, symbol="SelectLevelCardStrip", name="cards_mc", x=CX - 440, y=270)]),
        layer("prev", [key(1, symbol="ChhooseRoomButtonNext", name="preRoomBtn", x=60, y=410, sx=-1)]),
        layer("next", [key(1, symbol="ChhooseRoomButtonNext", name="nextRoomBtn", x=W - 60, y=410)]),
        layer("back", [key(1, symbol="SelectLevelBackBtn", name="selectLevelBack_btn", x=110, y=500)]),
        layer("mode", [key(1, symbol="SelectLevelModeBtn", name="mode_btn", x=W - 120, y=500)]),
        layer("hint", [key(1, symbol="HardModeHintMC", name="hardModeHint_mc", x=CX, y=270)]),
    ]))
    return syms


# ------------------------------------------------------------------------------- options

OPTION_PAGES = [("en", "OptionPanelEn"), ("zh", "OptionPanelZh"), ("fr", "OptionPanelFr"), ("es", "OptionPanelEs")]
OPTION_WORDS = {
    "en": ("Options", "Quality", "Sound", "Music", "Resume", "Main menu", "Keys"),
    "zh": ("选项", "画质", "音效", "音乐", "继续", "主菜单", "按键"),
    "fr": ("Options", "Qualité", "Sons", "Musique", "Reprendre", "Menu principal", "Touches"),
    "es": ("Opciones", "Calidad", "Sonido", "Música", "Continuar", "Menú principal", "Teclas"),
}
# the option page's own buttons: symbol name, theme, width, label
OPTION_BUTTONS = [("OptionHighBtn", "teal", 100, "HIGH"), ("OptionMidBtn", "teal", 100, "MID"),
                  ("OptionLowBtn", "teal", 100, "LOW"), ("OptionOnBtn", "green", 100, "ON"),
                  ("OptionOffBtn", "red", 100, "OFF")]


def option_symbols(arts):
    syms = []
    panel(arts, "menu_panel_options", 600, 440)
    arts.add("menu_option_mark", (-62, -28, 124, 56), [rect(-58, -24, 116, 48, "#ffe46a", rx=20, stroke=OUT, sw=3)])
    for nm, theme, w, label in OPTION_BUTTONS:
        syms.append(option_button(arts, nm, theme, w, 40, label))
    for lang, _ in OPTION_PAGES:
        words = OPTION_WORDS[lang]
        syms.append(option_button(arts, f"OptionResumeBtn_{lang}", "gold", 170, 48, words[4], 20))
        syms.append(option_button(arts, f"OptionTitleBtn_{lang}", "stone", 170, 48, words[5], 18))
        syms.append(option_button(arts, f"OptionKeysBtn_{lang}", "blue", 170, 48, words[6], 20))
    syms.append(symbol("OptionMarkerMC", 1, [layer("mark", [key(1, art="menu_option_mark")]),
                                             layer("word", [key(1, text=txt("ON", 20, OUT, (110, 28)), name="state_txt",
                                                                **at_centre(0, 0, (110, 28)))])]))
    syms.append(backdrop("OptionBgMC", "menu_panel_options"))
    rows = {"video": 170, "sound": 250, "music": 330}
    # the three columns keep the selected button's marker inside the panel's border
    cols3 = [CX - 30, CX + 90, CX + 210]
    for lang, page in OPTION_PAGES:
        words = OPTION_WORDS[lang]
        lb = (200, 34)
        layers = [layer("bg", [key(1, symbol="OptionBgMC", name="bg_mc")]),
                  layer("title", [key(1, text=txt(words[0], 34, "#6e3a06", (400, 46)), name="title_txt", **at_centre(CX, 105, (400, 46)))])]
        for (rk, y), w in zip(rows.items(), words[1:4]):
            layers.append(layer("label_" + rk, [key(1, text=txt(w, 24, OUT, lb, align="right"), name=rk + "_txt",
                                                    x=CX - 300, y=y - lb[1] / 2)]))
        for inst, sym, x, y in (("high_btn", "OptionHighBtn", cols3[0], rows["video"]), ("mid_btn", "OptionMidBtn", cols3[1], rows["video"]),
                                ("low_btn", "OptionLowBtn", cols3[2], rows["video"]),
                                ("soundFxOn_btn", "OptionOnBtn", cols3[0], rows["sound"]), ("soundFxOff_btn", "OptionOffBtn", cols3[1], rows["sound"]),
                                ("musicOn_btn", "OptionOnBtn", cols3[0], rows["music"]), ("musicOff_btn", "OptionOffBtn", cols3[1], rows["music"]),
                                ("closeOtpions_btn", "CloseOptionsPageBtn", CX + 270, 88),
                                ("resume_btn", f"OptionResumeBtn_{lang}", CX, 420)):
            layers.append(layer(inst, [key(1, symbol=sym, name=inst, x=x, y=y)]))
        # the title-screen and key-list buttons stand on frames 1 and 4 (title, battle, village)
        for inst, sym, x in (("backToMainMenu_btn", f"OptionTitleBtn_{lang}", CX - 190), ("keySettings_btn", f"OptionKeysBtn_{lang}", CX + 190)):
            layers.append(layer(inst, [key(1, symbol=sym, name=inst, x=x, y=420), blank(2),
                                       key(4, symbol=sym, name=inst, x=x, y=420)]))
        for inst, x, y in (("videoSelected", cols3[0], rows["video"]), ("soundSelected", cols3[0], rows["sound"]),
                           ("musicSelected", cols3[0], rows["music"])):
            layers.append(layer(inst, [key(1, symbol="OptionMarkerMC", name=inst, x=x, y=y)]))
        syms.append(symbol(page, 4, layers, labels=[("menu", 1), ("village", 4)]))
    return syms


# ------------------------------------------------------------------------------- key list

KEY_TITLE = ["Skill keys", "技能按键", "Touches des compétences", "Teclas de habilidades", "Mga key ng kakayahan"]


def key_symbols(arts):
    syms = []
    panel(arts, "menu_panel_keys", 760, 500)
    arts.add("menu_key_plate", (-94, -26, 188, 52), [rect(-90, -22, 180, 44, "#fff6e0", rx=12, stroke=OUT, sw=2.5)])
    # the sheen stays above the key name, which sits in the middle of the cap
    arts.add("menu_key_cap", (-40, -20, 80, 40), [rect(-36, -17, 72, 34, "#3b3b78", rx=8, stroke=OUT, sw=2.5),
                                                  rect(-30, -14, 60, 5, "#8f8fc8", rx=2.5, stroke=None, opacity=0.6)])
    syms.append(symbol("KeyStringRowMC", 2, [
        layer("plate", [key(1, art="menu_key_plate"), key(2, art="menu_key_plate", color={"multiply": [1, 1, 1, 1], "offset": [0, 40, 60, 0]})]),
        layer("icon", [key(1, symbol="SkillIconMC", name="skillIcon_mc", x=-56, sx=0.7, sy=0.7)]),
        layer("cap", [key(1, art="menu_key_cap", x=36)]),
        layer("key", [key(1, text=txt("Q", 18, "#ffffff", (70, 26)), name="keyName_txt", **at_centre(36, 0.5, (70, 26)))])]))
    # the village shows the key list unscaled and not lowered: its backdrop reaches far past
    # the design surface, so a window of any size is covered (a translucent fill, not a
    # translucent element: the renderer would draw the element whole into a layer of its own,
    # 300 MiB at this size, to fade it)
    huge = 4000
    arts.add("menu_dim_keys", (-huge, -huge, W + 2 * huge, H + 2 * huge),
             [rect(-huge, -huge, W + 2 * huge, H + 2 * huge, "#000000", stroke=None, fill_opacity=0.55)])
    syms.append(backdrop("KeyListBgMC", "menu_panel_keys", dim="menu_dim_keys"))
    syms.append(lang_clip("KeyListTitleMC", KEY_TITLE, (500, 44), 30, color="#6e3a06"))
    layers = [layer("bg", [key(1, symbol="KeyListBgMC", name="bg_mc")]),
              layer("title", [key(1, symbol="KeyListTitleMC", name="title_mc", x=CX, y=68)])]
    for k in range(17):
        col, row = k // 6, k % 6
        layers.append(layer(f"row{k}", [key(1, symbol="KeyStringRowMC", name=f"keyString{k:02d}_mc",
                                             x=CX - 230 + 230 * col, y=130 + 56 * row)]))
    layers.append(layer("close", [key(1, symbol="CloseAchPageBtn", name="closeKeyBoradBtn", x=CX + 350, y=58)]))
    layers.append(layer("done", [key(1, symbol="okButton", name="keySettingsDone_btn", x=CX, y=490)]))
    syms.append(symbol("KeySettingPanel", 1, layers))
    return syms


def build(arts):
    syms = []
    syms += title_symbols(arts)
    syms += credits_symbols(arts)
    syms += slot_symbols(arts)
    syms += story_symbols(arts)
    syms += level_symbols(arts)
    syms += option_symbols(arts)
    syms += key_symbols(arts)
    return syms
