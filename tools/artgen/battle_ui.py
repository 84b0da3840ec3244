"""The battle screen's layout: the screen with its skill bar, the bar's 17 skill buttons, the
enemy's break gauge with its needle, the hint of a newly unlocked class skill, and the tip that
points at the way out of a battle that goes badly. Pieces carry the prefix bui_."""
from . import buttons
from .svg import circle, path, poly, rect
from .timeline import key, layer, symbol, text

W, H = 992, 558
BAR_Y = 363          # the bar's origin on the screen, in design units
BTN_Y = 156          # the row of the hero skills on the bar: 519 on the screen
BTN_SCALE = 0.9      # the 66-unit button symbol
BTN_STEP = 62
GROUP_GAP = 8        # between the class and the god skills
COLUMN_X = 34        # the squad skills stand in a column at the left edge, clear of the grid
COLUMN_TOP = 220     # on the screen

BUTTONS = ["strikeSkillBtn", "healSkillBtn", "mageSkillBtn", "archerSkillBtn", "holyStrikeSkillBtn",
           "thunderStrikeSkillBtn", "bigHealSkillBtn", "birdSkillBtn", "iceDropSkillBtn", "iceBreakSkillBtn",
           "weakSkillBtn", "powerUpSkillBtn", "inspireSkillBtn", "immuneSkillBtn", "punishSkillBtn",
           "reviveSkillBtn", "bloodDrinkSkillBtn"]
# The texts of the two tips in English, Chinese, French, Spanish and Filipino; the class skills
# are named as the skill shop names them.
NEW_SKILL = [["New skill: Strike", "新技能：打击", "Nouvelle compétence\u00a0: Frappe", "Nueva habilidad: Golpe",
              "Bagong kasanayan: Strike"],
             ["New skill: Heal", "新技能：治疗", "Nouvelle compétence\u00a0: Soin", "Nueva habilidad: Curar",
              "Bagong kasanayan: Heal"],
             ["New skill: Chill", "新技能：寒冰", "Nouvelle compétence\u00a0: Froid", "Nueva habilidad: Helada",
              "Bagong kasanayan: Chill"],
             ["New skill: Mark", "新技能：标记", "Nouvelle compétence\u00a0: Marque", "Nueva habilidad: Marca",
              "Bagong kasanayan: Mark"]]
NEW_SKILL_SIZES = [20, 20, 16, 20, 18]
TAP_SKILL = ["Tap its button below", "点击下方的技能按钮", "Touchez son bouton ci-dessous", "Toca su botón abajo",
             "Pindutin ang button nito sa ibaba"]
LEAVE_TIP = ["Too tough? Tap Run, train your heroes in the village and come back stronger!",
             "太难了？点击撤退，在村庄训练英雄，变强后再回来！",
             "Trop dur\u00a0? Touchez Fuir, entraînez vos héros au village et revenez plus forts\u00a0!",
             "¿Demasiado difícil? Toca Huir, entrena a tus héroes en la aldea y ¡vuelve con más fuerza!",
             "Masyadong mahirap? Pindutin ang Tumakas, sanayin ang mga bayani sa nayon at bumalik nang mas malakas!"]
CLASS_SKILLS = [("Strike", "btn_skill_swords"), ("Heal", "btn_skill_cross_heal"), ("Chill", "btn_skill_snow"),
                ("Mark", "btn_skill_target")]


def button_pos(row):
    """Where the button of the row stands on the bar. The twelve hero skills make a row along
    the bottom edge, right of the rainbow point of node 24; the five squad skills a column at
    the left edge."""
    if row >= 12:
        return COLUMN_X, COLUMN_TOP - BAR_Y + (row - 12) * BTN_STEP
    last = W - 34
    first = last - 11 * BTN_STEP - GROUP_GAP
    return first + row * BTN_STEP + GROUP_GAP * (row >= 4), BTN_Y


def build(arts):
    syms = []
    # a dark strip behind the buttons, so they read over any background
    row_w = 11 * BTN_STEP + GROUP_GAP + 72
    arts.add("bui_bar_strip", (-4, -34, row_w + 8, 68), [
        rect(0, -30, row_w, 60, "#1a120c", rx=12, stroke="#c9a26a", sw=2.5)])
    # each squad skill of the column on a plate of its own, shown with its button; one step
    # high, so that the plates of neighbouring buttons meet without overlapping
    arts.add("bui_column_plate", (-38, -34, 76, 68), [
        rect(-34, -BTN_STEP / 2 + 1, 68, BTN_STEP - 2, "#1a120c", rx=12, stroke="#c9a26a", sw=2.5)])
    syms.append(symbol("SquadSkillPlateMC", 1, [layer("plate", [key(1, art="bui_column_plate")])]))
    # the gauge's caption on a dark plate, so that it reads over the sky
    arts.add("bui_gauge_caption_plate", (-46, -2, 92, 26), [rect(-44, 0, 88, 22, "#1a120c", rx=8, stroke="#c9a26a", sw=1.5)])
    arts.add("bui_gauge_caption_plate_broken", (-52, -2, 104, 28), [rect(-50, 0, 100, 24, "#4a0f08", rx=8, stroke="#ffe08a", sw=1.5)])
    # the gauge: a half dial from empty (left) to full (right), and its needle pointing right
    arts.add("bui_gauge_dial", (-62, -62, 124, 74), [
        path("M-54 0 A54 54 0 0 1 54 0 Z", "#2b1e16", sw=3),
        path("M-46 0 A46 46 0 0 1 -23 -39.8 L0 0 Z", "#4f7a3a", stroke=None),
        path("M-23 -39.8 A46 46 0 0 1 23 -39.8 L0 0 Z", "#c9a23a", stroke=None),
        path("M23 -39.8 A46 46 0 0 1 46 0 L0 0 Z", "#b8452a", stroke=None),
        path("M-54 0 A54 54 0 0 1 54 0", "none", "#e8c46a", sw=3),
        rect(-58, 0, 116, 8, "#2b1e16", rx=3, stroke="#e8c46a", sw=2)])
    arts.add("bui_gauge_dial_broken", (-66, -66, 132, 78), [
        path("M-62 0 A62 62 0 0 1 62 0 Z", "#ff9a6a", stroke=None),
        path("M-54 0 A54 54 0 0 1 54 0 Z", "#4a0f08", sw=3),
        path("M-46 0 A46 46 0 0 1 46 0 L0 0 Z", "#e8402a", stroke=None),
        path("M-30 -8 L-12 -30 L-4 -14 L10 -36 L16 -16 L32 -26 L22 -4 Z", "#ffe08a", stroke=None),
        path("M-54 0 A54 54 0 0 1 54 0", "none", "#ffe08a", sw=3),
        rect(-58, 0, 116, 8, "#4a0f08", rx=3, stroke="#ffe08a", sw=2)])
    arts.add("bui_gauge_needle", (-8, -8, 58, 16), [
        poly([(0, -4), (46, 0), (0, 4)], "#f4efe0", sw=2), circle(0, 0, 6, "#e8c46a", sw=2)])
    syms.append(symbol("BreakNeedleMC", 1, [layer("needle", [key(1, art="bui_gauge_needle")])]))
    syms.append(symbol("BreakBarMC", 2, [
        layer("dial", [key(1, art="bui_gauge_dial"), key(2, art="bui_gauge_dial_broken")]),
        layer("needle", [key(1, symbol="BreakNeedleMC", name="breakColor_mc", rot=-180)]),
        layer("plate", [key(1, art="bui_gauge_caption_plate", y=9), key(2, art="bui_gauge_caption_plate_broken", y=8)]),
        layer("caption", [key(1, text=text("Break", size=14, color="#ffe8a0", box=(80, 18)), name="break_txt", x=-40, y=10),
                          key(2, text=text("BREAK!", size=16, color="#ffe08a", box=(90, 20)), name="break_txt", x=-45, y=10)]),
    ]))
    # the unlock hint: one frame per class skill, the skill's icon and its name
    arts.add("bui_hint_plate", (-160, -34, 320, 68), [
        rect(-156, -30, 312, 60, "#2b1e16", rx=14, stroke="#e8c46a", sw=3)])
    # its texts in the player's language (one clip per skill, one frame per language)
    for f, words in enumerate(NEW_SKILL):
        syms.append(buttons.lang_text_clip(f"NewSkill{f + 1}LangCaptionMC", words, 240, 26, NEW_SKILL_SIZES,
                                           color="#ffe8a0", align="left"))
    syms.append(buttons.lang_text_clip("TapSkillLangCaptionMC", TAP_SKILL, 240, 20, 15, color="#f4efe0", align="left"))
    hint_layers = [layer("plate", [key(1, art="bui_hint_plate")]),
                   layer("icon", [key(f + 1, art=icon, x=-122, sx=0.75, sy=0.75) for f, (_, icon) in enumerate(CLASS_SKILLS)]),
                   layer("title", [key(f + 1, symbol=f"NewSkill{f + 1}LangCaptionMC", name="caption_mc", x=28, y=-11)
                                   for f in range(len(CLASS_SKILLS))]),
                   layer("sub", [key(1, symbol="TapSkillLangCaptionMC", name="sub_mc", x=28, y=12)])]
    syms.append(symbol("UnlockSkillHintMC", 4, hint_layers))
    # the bar: the strip, 17 buttons by instance name, the gauge and the hint
    bar_layers = [layer("strip", [key(1, art="bui_bar_strip", x=button_pos(0)[0] - 36, y=BTN_Y)])]
    for row in range(12, len(BUTTONS)):
        bx, by = button_pos(row)
        bar_layers.append(layer("plate%d" % row, [key(1, symbol="SquadSkillPlateMC", name=BUTTONS[row] + "Plate", x=bx, y=by)]))
    for row, nm in enumerate(BUTTONS):
        bx, by = button_pos(row)
        bar_layers.append(layer("btn%d" % row, [key(1, symbol="SkillBtn", name=nm, x=bx, y=by,
                                                    sx=BTN_SCALE, sy=BTN_SCALE)]))
    bar_layers.append(layer("gauge", [key(1, symbol="BreakBarMC", name="breakBar", x=W / 2, y=112 - BAR_Y)]))
    bar_layers.append(layer("hint", [key(1, symbol="UnlockSkillHintMC", name="unlockSkillHint", x=790, y=112 - BAR_Y)]))
    syms.append(symbol("SkillPanel", 1, bar_layers))
    # the screen: the bar at its design height
    syms.append(symbol("GameUI", 1, [layer("skills", [key(1, symbol="SkillPanel", name="skillPanel", y=BAR_Y)])]))
    # the leave-battle tip: it points up at the top bar's run button
    arts.add("bui_tip_box", (-4, -28, 372, 120), [
        path("M28 -24 L44 0 L14 0 Z", "#fff3c8", sw=2.5),
        rect(0, 0, 364, 88, "#fff3c8", rx=14, sw=2.5)])
    syms.append(buttons.lang_text_clip("LeaveTipLangCaptionMC", LEAVE_TIP, 336, 74, 17, color="#2b1e16", multiline=True))
    syms.append(symbol("LeaveBattleTip", 1, [
        layer("box", [key(1, art="bui_tip_box", x=20, y=76)]),
        layer("text", [key(1, symbol="LeaveTipLangCaptionMC", name="tip_mc", x=34 + 168, y=84 + 37)]),
    ]))
    return syms
