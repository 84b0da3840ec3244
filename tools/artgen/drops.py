"""The loot of the battle: the gold coin (four stopped frames: flying and landed, normal and
survive), the diamond, the shine behind an item drop, one picture for each of the 67 items in
item-table order, and the three foods that rain onto the grid. Pieces are drawn centred on
their origin at design size; the game draws an item picture at twice the app scale."""
from .svg import OUT, circle, ellipse, group, path, poly, radial, rect, star_points
from .timeline import key, layer, symbol

# Item pictures in item-table order: (symbol, shape, main colour, accent colour).
ITEMS = [
    ("DropGoblinSword", "sword", "#9aa6b0", "#5a8a3a"),
    ("DropToothNecklace", "necklace", "#f4ecd8", "#8a5a2a"),
    ("DropRubyRing", "ring", "#e0243a", "#ffd24a"),
    ("DropHowlingSword", "sword", "#cfe0ff", "#4a6ab0"),
    ("DropGoldenSword", "sword", "#ffd24a", "#b07a1a"),
    ("DropSwordOfHonor", "sword", "#f0f4ff", "#c02a3a"),
    ("DropConsecratedWand", "wand", "#fff2a0", "#c8a050"),
    ("DropLovelyNecklace", "necklace", "#ff7ab0", "#ffd24a"),
    ("DropWandofHappiness", "wand", "#ffb0e0", "#7ad0ff"),
    ("DropDedicatorsNecklace", "necklace", "#7ad0ff", "#c8c8d8"),
    ("DropDiamondRing", "ring", "#bff4ff", "#d8d8e8"),
    ("DropCrystalNecklace", "necklace", "#a0f0ff", "#7a7aa0"),
    ("DropSeraphicWand", "wand", "#ffffff", "#ffd24a"),
    ("DropGoblinBoneWand", "wand", "#f0e6c8", "#5a8a3a"),
    ("DropWizardMask", "mask", "#6a4ab0", "#ffd24a"),
    ("DropElvesWand", "wand", "#8aff8a", "#3a8a4a"),
    ("DropOldScroll", "scroll", "#e8d4a0", "#a0503a"),
    ("DropMoonstoneWand", "wand", "#d8e0ff", "#6a6ab0"),
    ("DropRingofEternalLight", "ring", "#fff6b0", "#ffb02e"),
    ("DropIcefuryWand", "wand", "#bff4ff", "#3a8ad0"),
    ("DropHuntingBow", "bow", "#a0703a", "#e8e0c8"),
    ("DropSkullsRing", "ring", "#e8e4d8", "#5a5a6a"),
    ("DropElvesBow", "bow", "#6ad06a", "#e8ffe0"),
    ("DropRangerBow", "bow", "#7a5a3a", "#4a8a4a"),
    ("DropEmeraldRing", "ring", "#2ad07a", "#ffd24a"),
    ("DropWindrunnerBow", "bow", "#bfe8ff", "#5a8ad0"),
    ("DropCrown", "crown", "#ffd24a", "#e0243a"),
    ("DropRainbowTotem", "totem", "#ff5a5a", "#5ab4ff"),
    ("DropWizard", "wizardhat", "#3a4ab0", "#ffd24a"),
    ("DropVictoryKey", "key", "#ffd24a", "#b07a1a"),
    ("DropAngelWings", "wings", "#ffffff", "#bfe8ff"),
    ("DropDumbbell", "dumbbell", "#5a5a6a", "#c8c8d8"),
    ("DropBlessedGloves", "glove", "#fff2d0", "#ffd24a"),
    ("DropDragonHeart", "heart", "#c01a2a", "#ff8a3a"),
    ("DropLostBook", "book", "#6a3a8a", "#ffd24a"),
    ("DropLifeCrystal", "crystal", "#ff5a8a", "#ffd0e0"),
    ("DropItemApple", "apple", "#e0243a", "#5ab43a"),
    ("DropItemBanana", "banana", "#ffe04a", "#8a6a2a"),
    ("DropChef", "chefhat", "#ffffff", "#e0e0e8"),
    ("DropTorch", "torch", "#8a5a2a", "#ff8a2e"),
    ("DropReanimatedRing", "ring", "#8aff5a", "#5a5a6a"),
    ("DropNerverWitheringRose", "rose", "#e0243a", "#3a8a3a"),
    ("DropPrincessBless", "star", "#ffb0e0", "#ffffff"),
    ("DropFrogPrince", "frog", "#5ac84a", "#ffd24a"),
    ("DropPhoenixFeather", "feather", "#ff6a2a", "#ffd24a"),
    ("DropCraftedArmor", "armor", "#a0a8b4", "#6a4a2a"),
    ("DropSkullShield", "shield", "#6a6a7a", "#f0ece0"),
    ("DropMysticalStone", "crystal", "#8a5ad0", "#d8c0ff"),
    ("DropWarlordArmor", "armor", "#6a6a7a", "#c02a3a"),
    ("DropDarkCrystalHelm", "helm", "#3a2a5a", "#b06aff"),
    ("DropDragonSkin", "armor", "#3a8a4a", "#ffd24a"),
    ("DropBlessedCoverings", "armor", "#fff2d0", "#7ad0ff"),
    ("DropPrescienceHat", "wizardhat", "#8a3ab0", "#7ad0ff"),
    ("DropEmbraceofLove", "heart", "#ff7ab0", "#ffffff"),
    ("DropSpringTiara", "tiara", "#8aff8a", "#ff7ab0"),
    ("DropAmuletofFlowingLight", "necklace", "#fff6b0", "#5ab4ff"),
    ("DropVoidGorget", "necklace", "#3a2a5a", "#8a5ad0"),
    ("DropChillwindHat", "cap", "#bfe8ff", "#3a8ad0"),
    ("DropFrostweaveTunic", "armor", "#bff4ff", "#3a8ad0"),
    ("DropIcecallerSuit", "armor", "#7ad0ff", "#ffffff"),
    ("DropWillowVest", "armor", "#8ab45a", "#5a3a2a"),
    ("DropElementalistSuit", "armor", "#ff8a3a", "#5ab4ff"),
    ("DropRangerHat", "cap", "#5a8a3a", "#e0243a"),
    ("DropWindchaserWrap", "armor", "#d8f0ff", "#8ac8a0"),
    ("DropRacingGoggles", "goggles", "#5a5a6a", "#7ad0ff"),
    ("DropGreedyCoin", "coin", "#ffd24a", "#b07a1a"),
    ("DropBusinessMan", "tophat", "#2a2a3a", "#c02a3a"),
]


def shape(kind, c, a):
    """The body of one item picture in a 40 by 40 box around the origin."""
    hi = "#ffffff"
    if kind == "sword":
        return [poly([(-2, 10), (-3, -14), (0, -18), (3, -14), (2, 10)], c, sw=2),
                rect(-9, 8, 18, 4, a, rx=2, sw=2), rect(-2, 12, 4, 7, "#6a4a2a", rx=1, sw=2), circle(0, 19, 2, a, sw=1.5)]
    if kind == "necklace":
        return [path("M-13 -14 Q-14 4 0 8 Q14 4 13 -14", "none", OUT, sw=5), path("M-13 -14 Q-14 4 0 8 Q14 4 13 -14", "none", a, sw=2.5),
                poly([(0, 4), (7, 10), (0 + 0, 18), (-7, 10)], c, sw=2), circle(-2, 9, 1.8, hi, stroke=None, opacity=0.8)]
    if kind == "ring":
        return [circle(0, 4, 11, "none", OUT, sw=7), circle(0, 4, 11, "none", a, sw=4),
                poly([(0, -16), (7, -9), (0, -3), (-7, -9)], c, sw=2), circle(-2, -10, 1.8, hi, stroke=None, opacity=0.8)]
    if kind == "wand":
        return [path("M-9 16 L6 -6", "none", OUT, sw=6), path("M-9 16 L6 -6", "none", "#8a5a2a", sw=3),
                poly(star_points(8, -10, 9, 4, 5), c, sw=2), circle(8, -10, 2.5, a, stroke=None)]
    if kind == "bow":
        return [path("M-4 -17 Q14 0 -4 17", "none", OUT, sw=6), path("M-4 -17 Q14 0 -4 17", "none", c, sw=3.5),
                path("M-4 -17 L-4 17", "none", a, sw=1.5), path("M-12 0 L12 0", "none", OUT, sw=2),
                poly([(14, 0), (9, -3), (9, 3)], "#e8e8f0", sw=1.5)]
    if kind == "mask":
        return [path("M-16 -6 Q0 -12 16 -6 Q16 8 6 8 Q0 4 -6 8 Q-16 8 -16 -6 Z", c, sw=2.5),
                ellipse(-7, -1, 4, 3, "#1a1020", stroke=None), ellipse(7, -1, 4, 3, "#1a1020", stroke=None),
                poly(star_points(0, -10, 4, 2, 4), a, sw=1.5)]
    if kind == "scroll":
        return [rect(-12, -12, 24, 24, c, rx=2, sw=2.5), rect(-15, -15, 30, 5, a, rx=2.5, sw=2), rect(-15, 10, 30, 5, a, rx=2.5, sw=2),
                path("M-7 -4 L7 -4 M-7 1 L5 1 M-7 6 L6 6", "none", "#6a4a2a", sw=1.5)]
    if kind == "crown":
        return [poly([(-15, 10), (-15, -8), (-7, 0), (0, -12), (7, 0), (15, -8), (15, 10)], c, sw=2.5),
                circle(0, 3, 3, a, sw=1.5), circle(-9, 5, 2, a, sw=1.2), circle(9, 5, 2, a, sw=1.2)]
    if kind == "totem":
        return [rect(-7, -16, 14, 32, c, rx=3, sw=2.5), rect(-7, -6, 14, 10, "#ffe04a", sw=2), rect(-7, 4, 14, 12, a, rx=3, sw=2),
                circle(-3, -11, 1.8, OUT, stroke=None), circle(3, -11, 1.8, OUT, stroke=None)]
    if kind == "wizardhat":
        return [poly([(0, -18), (12, 8), (-12, 8)], c, sw=2.5), ellipse(0, 9, 17, 5, c, sw=2.5),
                poly(star_points(1, -3, 5, 2.2, 5), a, sw=1.2)]
    if kind == "key":
        return [circle(-7, -7, 7, "none", OUT, sw=6), circle(-7, -7, 7, "none", c, sw=3.5),
                path("M-2 -2 L13 13 M7 7 L4 10 M11 11 L8 14", "none", OUT, sw=6), path("M-2 -2 L13 13 M7 7 L4 10 M11 11 L8 14", "none", c, sw=3)]
    if kind == "wings":
        w = "M0 6 Q-6 -14 -18 -10 Q-14 -4 -16 0 Q-10 2 -13 6 Q-6 8 0 6 Z"
        return [path(w, c, sw=2), group(path(w, c, sw=2), transform="scale(-1 1)"), circle(0, 4, 3, a, sw=1.5)]
    if kind == "dumbbell":
        return [rect(-10, -2, 20, 4, a, sw=2), rect(-17, -9, 7, 18, c, rx=2, sw=2), rect(10, -9, 7, 18, c, rx=2, sw=2)]
    if kind == "glove":
        return [path("M-9 16 L-9 -4 Q-9 -8 -6 -8 L-6 -14 Q-3 -17 -1 -14 L-1 -16 Q2 -19 4 -16 L4 -13 Q7 -15 9 -12 L9 4 "
                     "Q13 0 15 3 Q10 12 4 16 Z", c, sw=2.5), rect(-10, 12, 15, 5, a, rx=2, sw=2)]
    if kind == "heart":
        return [path("M0 14 Q-17 2 -15 -7 Q-13 -15 -5 -14 Q-1 -13 0 -8 Q1 -13 5 -14 Q13 -15 15 -7 Q17 2 0 14 Z", c, sw=2.5),
                path("M-8 -6 Q-7 -10 -3 -10", "none", a, sw=2.5)]
    if kind == "book":
        return [rect(-12, -15, 24, 30, c, rx=2, sw=2.5), rect(-8, -15, 3, 30, a, stroke=None), poly(star_points(3, 0, 6, 2.5, 4), a, sw=1.5)]
    if kind == "crystal":
        return [poly([(0, -18), (10, -4), (6, 16), (-6, 16), (-10, -4)], c, sw=2.5), path("M0 -18 L-2 16 M-10 -4 L10 -4", "none", a, sw=1.5),
                circle(-4, -6, 2, "#ffffff", stroke=None, opacity=0.8)]
    if kind == "apple":
        return apple_body(c, a)
    if kind == "banana":
        return banana_body(c, a)
    if kind == "chefhat":
        return [circle(-8, -6, 7, c, sw=2.5), circle(8, -6, 7, c, sw=2.5), circle(0, -10, 8, c, sw=2.5),
                rect(-9, -4, 18, 16, c, stroke=None), rect(-10, 4, 20, 10, a, rx=2, sw=2.5), path("M-9 -4 L-9 4 M9 -4 L9 4", "none", OUT, sw=2.5)]
    if kind == "torch":
        return [poly([(-4, -2), (4, -2), (2, 18), (-2, 18)], c, sw=2),
                path("M0 -2 Q-9 -4 -7 -11 Q-5 -16 0 -20 Q5 -16 7 -11 Q9 -4 0 -2 Z", a, sw=2),
                path("M0 -4 Q-4 -6 -3 -10 Q-1 -13 0 -14 Q2 -12 3 -10 Q4 -6 0 -4 Z", "#ffe04a", stroke=None)]
    if kind == "rose":
        return [path("M0 0 Q-2 10 0 18", "none", OUT, sw=4.5), path("M0 0 Q-2 10 0 18", "none", a, sw=2.5),
                ellipse(-5, 10, 5, 2.5, a, sw=1.5), circle(0, -6, 9, c, sw=2.5), path("M-4 -6 Q0 -12 4 -6 Q0 -2 -4 -6", "none", OUT, sw=1.5)]
    if kind == "star":
        return [poly(star_points(0, 0, 17, 7.5, 5), c, sw=2.5), circle(0, 0, 4, a, stroke=None)]
    if kind == "frog":
        return [ellipse(0, 6, 15, 10, c, sw=2.5), circle(-7, -4, 5, c, sw=2), circle(7, -4, 5, c, sw=2),
                circle(-7, -4, 2, OUT, stroke=None), circle(7, -4, 2, OUT, stroke=None),
                poly([(-6, -10), (-6, -17), (-3, -13), (0, -18), (3, -13), (6, -17), (6, -10)], a, sw=1.8),
                path("M-6 9 Q0 13 6 9", "none", OUT, sw=2)]
    if kind == "feather":
        return [path("M-12 16 Q-10 -4 10 -18 Q12 -2 -12 16 Z", c, sw=2.5), path("M-12 16 Q0 0 8 -14", "none", a, sw=2)]
    if kind == "armor":
        return [path("M-16 -10 L-7 -15 Q0 -11 7 -15 L16 -10 L13 -2 L10 -3 L10 15 L-10 15 L-10 -3 L-13 -2 Z", c, sw=2.5),
                path("M0 -11 L0 15 M-10 4 L10 4", "none", a, sw=2)]
    if kind == "shield":
        return [path("M0 -17 L14 -12 Q14 8 0 17 Q-14 8 -14 -12 Z", c, sw=2.5), circle(0, -2, 6, a, sw=2),
                circle(-2, -3, 1.5, OUT, stroke=None), circle(2, -3, 1.5, OUT, stroke=None), rect(-3, 3, 6, 3, a, sw=1.5)]
    if kind == "helm":
        return [path("M-14 10 L-14 -2 Q-14 -16 0 -16 Q14 -16 14 -2 L14 10 L6 10 L6 0 L-6 0 L-6 10 Z", c, sw=2.5),
                poly([(0, -16), (4, -22), (0, -20), (-4, -22)], a, sw=1.5), rect(-6, -5, 12, 3, a, sw=1.2)]
    if kind == "tiara":
        return [path("M-16 8 Q0 0 16 8", "none", OUT, sw=5), path("M-16 8 Q0 0 16 8", "none", c, sw=3),
                poly([(-9, 5), (-6, -4), (-3, 3), (0, -10), (3, 3), (6, -4), (9, 5)], c, sw=2), circle(0, -3, 3, a, sw=1.5)]
    if kind == "cap":
        return [path("M-14 6 Q-14 -14 0 -14 Q14 -14 14 6 Z", c, sw=2.5), path("M-18 6 L18 6", "none", OUT, sw=6),
                path("M-18 6 L18 6", "none", a, sw=3), path("M8 -10 Q14 -20 18 -14", "none", a, sw=2.5)]
    if kind == "goggles":
        return [path("M-18 0 L18 0", "none", OUT, sw=5), path("M-18 0 L18 0", "none", c, sw=2.5),
                circle(-7, 0, 7, a, sw=2.5), circle(7, 0, 7, a, sw=2.5), circle(-9, -2, 2, "#ffffff", stroke=None, opacity=0.8),
                circle(5, -2, 2, "#ffffff", stroke=None, opacity=0.8)]
    if kind == "coin":
        return [circle(0, 0, 15, c, sw=2.5), circle(0, 0, 10, "none", a, sw=2), path("M-3 -6 L3 -6 L3 6 L-3 6 Z", a, stroke=None)]
    if kind == "tophat":
        return [rect(-10, -16, 20, 22, c, rx=1, sw=2.5), rect(-10, 0, 20, 4, a, stroke=None), ellipse(0, 8, 17, 5, c, sw=2.5)]
    raise ValueError("no item shape " + kind)


def apple_body(c, a):
    return [path("M0 -8 Q-8 -14 -14 -6 Q-18 4 -10 14 Q-5 18 0 14 Q5 18 10 14 Q18 4 14 -6 Q8 -14 0 -8 Z", c, sw=2.5),
            path("M0 -8 Q1 -14 4 -17", "none", "#6a4a2a", sw=2.5), path("M2 -12 Q9 -18 12 -12 Q6 -9 2 -12 Z", a, sw=1.8),
            ellipse(-7, -3, 3, 5, "#ffffff", stroke=None, opacity=0.5)]


def banana_body(c, a):
    return [path("M-15 -12 Q-14 10 10 14 Q16 14 16 10 Q-4 8 -9 -13 Z", c, sw=2.5), path("M-15 -12 L-12 -16 L-9 -13", a, sw=2),
            path("M-9 -8 Q-6 6 10 11", "none", "#d8b02a", sw=1.5)]


def pizza_body():
    return [poly([(0, 16), (-15, -12), (15, -12)], "#ffd070", sw=2.5), path("M-16 -12 Q0 -20 16 -12 L15 -9 Q0 -16 -15 -9 Z", "#c8843a", sw=2),
            circle(-4, -4, 3, "#d83a2a", sw=1.5), circle(4, -2, 3, "#d83a2a", sw=1.5), circle(0, 6, 2.5, "#d83a2a", sw=1.5),
            circle(-6, -8, 1.3, "#3a8a3a", stroke=None), circle(6, -7, 1.3, "#3a8a3a", stroke=None)]


def still(name, art, frames=1):
    return symbol(name, frames, [layer("pic", [key(1, art=art, name="pic")])])


def build(arts):
    S = []

    # ---- the coin: flying (round, face on) and landed (lying, seen from the side), gold and survive silver-violet
    def coin(piece, face, rim, landed):
        if landed:
            body = [ellipse(0, 2, 13, 6, rim, sw=2.5), ellipse(0, 0, 13, 6, face, sw=2.5), ellipse(0, 0, 7, 3, "none", rim, sw=1.5)]
        else:
            body = [circle(0, 0, 13, face, sw=2.5), circle(0, 0, 8.5, "none", rim, sw=2),
                    path("M-2 -5 L2 -5 L2 5 L-2 5 Z", rim, stroke=None), circle(-5, -5, 2.5, "#ffffff", stroke=None, opacity=0.7)]
        return arts.add(piece, (-16, -16, 32, 32), body)

    frames = [coin("drop_coin_fly", "#ffd24a", "#b07a1a", False), coin("drop_coin_land", "#ffd24a", "#b07a1a", True),
              coin("drop_coin_survive_fly", "#d8c8ff", "#7a5ad0", False), coin("drop_coin_survive_land", "#d8c8ff", "#7a5ad0", True)]
    S.append(symbol("GoldCoinMC", 4, [layer("coin", [key(i + 1, art=a, name="coin") for i, a in enumerate(frames)])],
                    labels=[("fly", 1), ("land", 2), ("surviveFly", 3), ("surviveLand", 4)]))

    diamond = arts.add("drop_diamond", (-15, -15, 30, 30), [
        poly([(-11, -5), (-6, -11), (6, -11), (11, -5), (0, 12)], "#7ae8ff", sw=2.5),
        path("M-11 -5 L11 -5 M-6 -11 L-3 -5 L0 12 L3 -5 L6 -11", "none", "#2a8ab0", sw=1.5),
        poly([(-6, -11), (-3, -5), (-9, -5)], "#ffffff", stroke=None, opacity=0.7)])
    S.append(still("DiamondMC", diamond))

    # ---- the shine behind an item: soft glow and slowly turning rays, looping
    rays = []
    for i in range(8):
        rays.append(group(poly([(0, 0), (-6, -44), (6, -44)], "#fff6b0", stroke=None, opacity=0.55), transform=f"rotate({i * 45})"))
    shine = arts.add("drop_item_shine", (-48, -48, 96, 96), [circle(0, 0, 30, "url(#g)", stroke=None)] + rays,
                     defs=radial("g", [(0, "#ffffff", 0.9), (0.5, "#ffe88a", 0.5), (1, "#ffe88a", 0)]))
    S.append(symbol("DropItemShine", 24, [layer("rays", [key(1, art=shine, name="rays", tween=True), key(24, art=shine, name="rays", rot=42)])]))

    # ---- the 67 item pictures
    for name, kind, c, a in ITEMS:
        art = arts.add("drop_item_" + name[4:].lower(), (-20, -22, 40, 44), shape(kind, c, a))
        S.append(still(name, art))

    # ---- food on the grid
    S.append(still("DropApple", arts.add("drop_food_apple", (-20, -22, 40, 44), apple_body("#e0243a", "#5ab43a"))))
    S.append(still("DropBanana", arts.add("drop_food_banana", (-20, -22, 40, 44), banana_body("#ffe04a", "#8a6a2a"))))
    S.append(still("DropPizza", arts.add("drop_food_pizza", (-20, -22, 40, 44), pizza_body())))
    return S
