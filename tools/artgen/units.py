"""The fourteen unit clips: four class heroes, eight god heroes, the frog and the stone form.

Every hero is one rig of flat parts (legs, body, head, weapon arm, off-hand, back piece, and for
the gods a glow), with the feet at the origin. A pose moves the parts around their joints; the
phases are runs of poses between the labels the units play.

Every unit faces right, toward the enemy, as a hero left of the middle line stands unmirrored
(one on the right is mirrored by the game). The parts and poses below are written facing left;
`Mirror` flips each art piece about its origin and `mirror_keys` flips the placements, so the
whole figure turns about the vertical line through its feet and nothing shifts."""
import math

from .svg import OUT, circle, ellipse, group, line, path, poly, radial, rect, star_points
from .timeline import NO_COLOR, blank, key, layer, offset, symbol

SKIN = "#f1c7a0"
SKIN_D = "#c9946b"

# Frame layout shared by every unit clip. Each phase starts on an odd frame, so its first
# frame carries a captured picture; the end label is the first frame after the run.
CLASS_LABELS = [("idle", 1), ("idleEnd", 24), ("attack", 25), ("attackHit", 33), ("attackEnd", 42),
                ("break", 43), ("breakEnd", 50), ("levelUp", 51), ("levelUpEnd", 70),
                ("skillAttack", 71), ("skillAttackHit", 81), ("skillAttackEnd", 94)]
GOD_LABELS = CLASS_LABELS + [("skill2Attack", 95), ("skill2AttackHit", 107), ("skill2AttackEnd", 122)]
CLASS_FRAMES = 94
GOD_FRAMES = 122

# ---------------------------------------------------------------------------------------------
# Looks: one row per unit clip.
LOOKS = {
    "WarriorAnimationA": dict(cls="warrior", god=False, body="armor", legs="boots", head="helm",
                              arm="sword", off="shield_heater", back="none",
                              pal=dict(main="#c8322b", dark="#8a1d18", metal="#bcc6cf", metal_d="#76828d",
                                       trim="#e8d27a", boot="#5a3b25", plume="#d83a2e", blade="#e6eef5")),
    "PriestAnimationA": dict(cls="priest", god=False, body="robe", legs="feet", head="hood",
                             arm="staff_sun", off="none", back="none",
                             pal=dict(main="#f5f1e4", dark="#cbbf9f", trim="#e3b43a", trim_d="#a97d16",
                                      boot="#8a6a3a", gem="#ffe27a")),
    "MageAnimationA": dict(cls="mage", god=False, body="robe", legs="feet", head="pointed_hat",
                           arm="orb", off="none", back="none",
                           pal=dict(main="#3f5bd8", dark="#26368f", trim="#9a58e0", trim_d="#5d2c96",
                                    boot="#3a2a55", gem="#9fe8ff", hat="#3550c4", hat_d="#22307f")),
    "ArcherAnimationA": dict(cls="archer", god=False, body="tunic", legs="boots", head="hood_archer",
                             arm="bow", off="none", back="quiver",
                             pal=dict(main="#8a5a2f", dark="#5e3b1c", hood="#3f9a3a", hood_d="#276524",
                                      trim="#c9a26a", boot="#4a3020", wood="#8a5526", wood_d="#5a3412",
                                      string="#f3ead2")),
    # Gods of the warrior: Tyr (golden sword, winged helm), Thor (horned helm, hammer).
    "GoldenWarriorAnimation": dict(cls="warrior", god=True, body="armor", legs="boots", head="winged_helm",
                                   arm="great_sword", off="shield_round_gold", back="cape",
                                   pal=dict(main="#e8b52e", dark="#9c6f10", metal="#f6d56a", metal_d="#b4860f",
                                            trim="#fff2b0", boot="#6a4216", cape="#b3171c", cape_d="#6e0c10",
                                            blade="#fff6cf", glow="#ffd54a", wing="#ffffff")),
    "VikingWarriorAnimation": dict(cls="warrior", god=True, body="armor", legs="boots", head="horned_helm",
                                   arm="hammer", off="shield_round_wood", back="cape", beard="#d2622a",
                                   pal=dict(main="#4f6f98", dark="#2f4666", metal="#b9c6d4", metal_d="#6c7c8e",
                                            trim="#e0e8f0", boot="#4a3020", cape="#b3261e", cape_d="#6c1510",
                                            glow="#7fe9ff", wood="#8a5526", wood_d="#5a3412", horn="#efe4c6")),
    # Gods of the priest: Frigga (halo, crook with heart), Freyja (feather crown, winged staff).
    "BigHealerAnimation": dict(cls="priest", god=True, body="robe", legs="feet", head="halo_hair",
                               arm="staff_heart", off="none", back="cape",
                               pal=dict(main="#fbf2f4", dark="#d9c2c8", trim="#f1c232", trim_d="#b08612",
                                        boot="#a07a4a", gem="#ff6f9c", cape="#8fc6ef", cape_d="#4f8ec0",
                                        glow="#fff4b8", hair="#f0d58a")),
    "MoneyGirlAnimation": dict(cls="priest", god=True, body="robe", legs="feet", head="feather_crown",
                               arm="staff_wing", off="none", back="cape",
                               pal=dict(main="#f2c14e", dark="#b98a1c", trim="#2f8f5b", trim_d="#1c5e3a",
                                        boot="#7a4a1a", gem="#7ef0b0", cape="#2f8f5b", cape_d="#1c5e3a",
                                        glow="#ffe07a", hair="#c0562b")),
    # Gods of the mage: Odin (wide hat, beard, elemental staff), Ullr (crystal crown, ice orb).
    "ElementalMageAnimation": dict(cls="mage", god=True, body="robe", legs="feet", head="wide_hat",
                                   arm="staff_orb", off="none", back="cape", beard="#f2f2f2",
                                   pal=dict(main="#515d7a", dark="#303851", trim="#e07a2a", trim_d="#8e4412",
                                            boot="#2a2438", gem="#ff8a3a", hat="#5f6980", hat_d="#363e54",
                                            cape="#27305a", cape_d="#151a36", glow="#ffb15a")),
    "FrostMageAnimation": dict(cls="mage", god=True, body="robe", legs="feet", head="crystal_hat",
                               arm="ice_orb", off="none", back="cape",
                               pal=dict(main="#9fd8f2", dark="#5aa2c8", trim="#ffffff", trim_d="#8fc4dc",
                                        boot="#3d6a8a", gem="#e6fbff", hat="#c9f1ff", hat_d="#6fb9dc",
                                        cape="#eaf8ff", cape_d="#9cc9e0", glow="#8ff0ff")),
    # Gods of the archer: Nott (night hood, crescent, dark bow), Vidar (antler crown, longbow).
    "MultiArcherAnimation": dict(cls="archer", god=True, body="tunic", legs="boots", head="hood_night",
                                 arm="dark_bow", off="none", back="cape",
                                 pal=dict(main="#3a2a5c", dark="#22163a", hood="#4e2c7c", hood_d="#2d1747",
                                          trim="#d9dcf0", boot="#1f1830", wood="#2f2a44", wood_d="#17142a",
                                          string="#d6b8ff", cape="#1d1533", cape_d="#0e0a1c", glow="#b58cff")),
    "ForestRangerAnimation": dict(cls="archer", god=True, body="tunic", legs="boots", head="antler_crown",
                                  arm="longbow", off="none", back="cape",
                                  pal=dict(main="#3f7a34", dark="#24501e", hood="#2f6b2f", hood_d="#1d4a1d",
                                           trim="#e0b84a", boot="#4a3020", wood="#b07a2a", wood_d="#6e4812",
                                           string="#fff3c8", cape="#4f8f2f", cape_d="#2d5a18", glow="#d8ff7a",
                                           antler="#c89a5a")),
}

GOD_SCALE = 1.2


class Mirror:
    """Adds art pieces flipped left to right about their origin (the viewBox flips with them)."""

    def __init__(self, arts):
        self.arts = arts

    def add(self, name, box, body, defs=""):
        x, y, w, h = box
        return self.arts.add(name, (-x - w, y, w, h), group(body, transform="scale(-1 1)"), defs=defs)


def mirror_keys(sym):
    """Flips every placement of a symbol about its origin: x and the turn change sign."""
    for lay in sym["layers"]:
        for k in lay["keys"]:
            for field in ("x", "rotation"):
                if field in k:
                    k[field] = -k[field]
    return sym


def rot(v, deg):
    a = math.radians(deg)
    x, y = v
    return (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


# ---------------------------------------------------------------------------------------------
# Parts. Each part is drawn in its own units around its joint: legs and body around the hip,
# the head around the neck, the arm, off-hand and back piece around the shoulder.

def draw_legs(kind, p):
    if kind == "feet":  # under a robe only the shoes show
        return [ellipse(-6, 24, 6, 3.6, p["boot"]), ellipse(5, 24, 5.5, 3.4, p["boot"])]
    leg = p.get("dark", "#444")
    return [rect(-9, -2, 7, 22, leg, rx=2), rect(2, -2, 7, 22, leg, rx=2),
            path("M-13 26 L-13 19 Q-13 16 -9 16 L-2 16 L-2 26 Z", p["boot"]),
            path("M2 26 L2 16 L8 16 Q10 16 10 19 L10 26 Z", p["boot"])]


def draw_body(kind, p, god):
    out = []
    if kind == "armor":  # broad chest, shoulder plates, belt
        out.append(path("M-15 -30 L15 -30 L13 -4 L11 2 L-11 2 L-13 -4 Z", p["main"]))
        out.append(path("M-10 -26 L10 -26 L8 -8 L-8 -8 Z", p["metal"], sw=2))
        out.append(line(0, -25, 0, -10, p["metal_d"], sw=2))
        out.append(rect(-13, -6, 26, 6, p["boot"], rx=1.5, sw=2))
        out.append(rect(-3, -6, 6, 6, p["trim"], rx=1, sw=2))
        out.append(ellipse(-13, -28, 7, 5, p["metal"], sw=2))
        out.append(ellipse(13, -28, 7, 5, p["metal_d"], sw=2))
        if god:
            out.append(path("M-6 -22 L0 -14 L6 -22", "none", p["trim"], sw=2.5))
    elif kind == "robe":  # long robe to the feet
        out.append(path("M-11 -30 L11 -30 Q14 -8 19 22 Q0 27 -19 22 Q-14 -8 -11 -30 Z", p["main"]))
        out.append(path("M-17 17 Q0 22 17 17 L19 22 Q0 27 -19 22 Z", p["trim"], sw=2))
        out.append(path("M-3 -30 L-3 20 M3 -30 L3 20", "none", p["trim"], sw=2))
        out.append(rect(-11, -10, 22, 4, p["trim"], rx=1.5, sw=2))
        out.append(path("M-8 -30 L0 -20 L8 -30", "none", p["dark"], sw=2))
        if god:
            out.append(circle(0, -20, 3.2, p["gem"], sw=2))
    else:  # tunic: slim body, belt, skirt flaps
        out.append(path("M-11 -30 L11 -30 L12 -2 L14 8 L-14 8 L-12 -2 Z", p["main"]))
        out.append(path("M-12 -2 L12 -2 L14 8 L-14 8 Z", p["dark"], sw=2))
        out.append(rect(-12, -8, 24, 4.5, p["trim"], rx=1.5, sw=2))
        out.append(path("M-11 -30 L8 -6", "none", p["trim"], sw=2.5))
        if god:
            out.append(circle(-2, -20, 3, p["glow"], sw=2))
    return out


def face(p, beard=None, female=False):
    out = [circle(0, -10, 10.5, SKIN)]
    out.append(circle(-5.5, -11, 1.6, OUT, stroke=None))                 # eye, facing left
    out.append(path("M-10 -7 Q-8 -5 -6 -6", "none", SKIN_D, sw=2))        # mouth
    if beard:
        out.append(path("M-10 -8 Q-11 4 -2 6 Q6 5 7 -5 Q2 -2 -3 -4 Z", beard))
    return out


def draw_head(kind, p, beard=None):
    out = []
    if kind == "helm":  # steel helm with a nose guard and a red plume
        out += face(p)
        out.append(path("M-11 -11 Q-11 -23 0 -23 Q11 -23 11 -11 L11 -6 L6 -6 L6 -11 L-6 -11 L-6 -4 L-9 -4 L-11 -11 Z",
                        p["metal"]))
        out.append(path("M2 -22 Q12 -30 18 -20 Q12 -23 8 -18 Z", p["plume"]))
        out.append(line(-2, -23, -2, -12, p["metal_d"], sw=2))
    elif kind == "winged_helm":
        out += face(p)
        out.append(path("M-11 -11 Q-11 -24 0 -24 Q11 -24 11 -11 L11 -6 L6 -6 L6 -11 L-6 -11 L-6 -4 L-9 -4 L-11 -11 Z",
                        p["metal"]))
        out.append(path("M6 -17 Q14 -32 24 -30 Q20 -24 22 -20 Q16 -20 10 -13 Z", p["wing"]))
        out.append(path("M-4 -21 Q-8 -33 -2 -36 Q0 -30 4 -24 Z", p["wing"]))
        out.append(poly(star_points(0, -19, 3.5, 1.6, 4), p["trim"], sw=1.5))
    elif kind == "horned_helm":
        out += face(p, beard)
        out.append(path("M-11 -12 Q-11 -24 0 -24 Q11 -24 11 -12 Z", p["metal"]))
        out.append(rect(-12, -14, 24, 4, p["metal_d"], rx=1.5, sw=2))
        out.append(path("M-9 -20 Q-20 -22 -20 -34 Q-14 -27 -6 -24 Z", p["horn"]))
        out.append(path("M9 -20 Q20 -22 20 -34 Q14 -27 6 -24 Z", p["horn"]))
        out.append(path("M-1 -24 L-4 -30 L1 -28 L0 -33", "none", p["glow"], sw=2))
    elif kind == "hood":  # priest: white hood with a gold circlet
        out.append(path("M-13 -4 Q-15 -26 0 -25 Q14 -25 13 -4 Q12 2 8 4 L8 -10 L-8 -10 L-9 4 Q-13 2 -13 -4 Z",
                        p["main"]))
        out += face(p)
        out.append(path("M-11 -15 Q0 -20 11 -15", "none", p["trim"], sw=3))
        out.append(circle(-1, -17.5, 2.2, p["gem"], sw=1.5))
        out.append(path("M-11 -14 Q-14 -26 0 -25 Q14 -26 11 -14 Q6 -21 0 -21 Q-6 -21 -11 -14 Z", p["main"]))
    elif kind == "halo_hair":  # Frigga: a great halo and braided hair
        out.append(circle(0, -16, 17, "none", p["trim"], sw=3.5))
        out.append(circle(0, -16, 17, "none", p["glow"], sw=1.5, opacity=0.8))
        out.append(path("M-2 -22 Q14 -22 13 -4 Q13 8 17 14 L9 14 Q6 6 6 -6 Z", p["hair"]))
        out += face(p)
        out.append(path("M-11 -12 Q-10 -23 2 -22 Q10 -21 11 -12 Q4 -18 -2 -17 Q-8 -16 -11 -12 Z", p["hair"]))
        out.append(poly(star_points(-1, -22, 4, 1.8, 5), p["trim"], sw=1.5))
    elif kind == "feather_crown":  # Freyja: falcon feathers in a gold crown, long red hair
        out.append(path("M-2 -20 Q14 -22 14 -2 Q14 10 18 18 L9 18 Q6 8 6 -6 Z", p["hair"]))
        out += face(p)
        out.append(path("M-11 -12 Q-10 -22 2 -21 Q10 -20 11 -12 Q4 -17 -2 -16 Q-8 -15 -11 -12 Z", p["hair"]))
        out.append(path("M-10 -17 L-8 -24 L-4 -19 L0 -27 L4 -19 L8 -24 L10 -17 Z", p["main"]))
        out.append(path("M2 -22 Q10 -38 20 -36 Q14 -30 8 -20 Z", "#ffffff"))
        out.append(path("M-2 -22 Q-2 -36 6 -40 Q4 -32 2 -22 Z", "#f7e7c0"))
        out.append(circle(0, -21, 2, p["gem"], sw=1.5))
    elif kind == "pointed_hat":  # mage: tall pointed hat with a brim and a star
        out += face(p)
        out.append(ellipse(0, -15, 17, 4.5, p["hat_d"]))
        out.append(path("M-10 -16 Q-4 -32 6 -42 Q12 -34 10 -16 Z", p["hat"]))
        out.append(path("M-9.5 -19 Q0 -16 10 -19 L10 -16 Q0 -13 -10 -16 Z", p["trim"], sw=2))
        out.append(poly(star_points(1, -28, 4, 1.8, 5), "#ffe46a", sw=1.5))
    elif kind == "wide_hat":  # Odin: broad brim, long beard, eye patch
        out += face(p, beard)
        out.append(path("M-10 -3 Q-12 12 -4 20 Q2 12 6 -4 Z", beard))
        out.append(line(-10, -14, 4, -8, OUT, sw=2))
        out.append(circle(-5.5, -11, 2.4, OUT, stroke=None))
        out.append(ellipse(0, -16, 22, 5, p["hat_d"]))
        out.append(path("M-9 -17 Q-5 -32 4 -40 Q8 -30 10 -17 Z", p["hat"]))
        out.append(path("M-9 -20 Q0 -17 10 -20 L10 -17 Q0 -14 -9 -17 Z", p["trim"], sw=2))
    elif kind == "crystal_hat":  # Ullr: crown of ice crystals
        out += face(p)
        out.append(path("M-11 -12 Q-10 -20 0 -20 Q10 -20 11 -12 Z", p["hat_d"]))
        for x, h in ((-9, 10), (-3, 18), (3, 22), (9, 14)):
            out.append(poly([(x - 3.5, -17), (x, -17 - h), (x + 3.5, -17)], p["hat"], sw=2))
        out.append(path("M-12 -14 L12 -14", "none", "#ffffff", sw=2.5))
    elif kind == "hood_archer":  # green hood with a point at the back
        out.append(path("M-12 -2 Q-15 -24 0 -24 Q12 -24 16 -12 L22 -2 L12 -4 L12 4 L-10 4 Z", p["hood"]))
        out += face(p)
        out.append(path("M-11 -11 Q-12 -23 0 -23 Q11 -23 12 -10 Q4 -18 -3 -17 Q-8 -16 -11 -11 Z", p["hood"]))
        out.append(path("M-12 -11 Q-5 -18 4 -16", "none", p["hood_d"], sw=2))
    elif kind == "hood_night":  # Nott: deep violet hood, silver crescent and stars
        out.append(path("M-13 -2 Q-16 -27 0 -27 Q14 -27 18 -12 L26 2 L12 -2 L12 4 L-10 4 Z", p["hood"]))
        out += face(p)
        out.append(path("M-11 -11 Q-12 -25 0 -25 Q12 -25 13 -10 Q4 -19 -3 -18 Q-8 -17 -11 -11 Z", p["hood"]))
        out.append(path("M-2 -29 A7 7 0 1 0 6 -20 A5 5 0 1 1 -2 -29 Z", p["trim"], sw=1.8))
        out.append(poly(star_points(9, -30, 3, 1.3, 4), p["glow"], sw=1.2))
    elif kind == "antler_crown":  # Vidar: leaf crown with antlers
        out.append(path("M-12 -2 Q-15 -23 0 -23 Q12 -23 16 -10 L21 0 L12 -2 L12 4 L-10 4 Z", p["hood"]))
        out += face(p)
        out.append(path("M-11 -11 Q-12 -22 0 -22 Q11 -22 12 -10 Q4 -17 -3 -16 Q-8 -15 -11 -11 Z", p["hood"]))
        out.append(path("M-5 -20 L-8 -30 L-12 -33 M-8 -30 L-6 -36 M5 -20 L9 -31 L14 -34 M9 -31 L8 -38",
                        "none", p["antler"], sw=3))
        for x in (-8, -3, 2, 7):
            out.append(ellipse(x, -20, 3, 2, p["trim"], sw=1.5))
    return out


def draw_arm(kind, p):
    """The weapon arm in its resting pose, joint at the shoulder (0, 0)."""
    sleeve = p.get("main")
    arm = [path("M0 0 L-7 14", "none", OUT, sw=8.5), path("M0 0 L-7 14", "none", sleeve, sw=5)]
    hand = circle(-8, 16, 3.6, SKIN, sw=2)
    out = []
    if kind == "sword":
        out += arm
        out.append(path("M-8 16 L-30 -10", "none", OUT, sw=8))
        out.append(path("M-8 16 L-30 -10", "none", p["blade"], sw=4.5))
        out.append(path("M-13 22 L-3 12", "none", p["trim"], sw=4))
        out.append(hand)
    elif kind == "great_sword":
        out.append(path("M-8 16 L-36 -20", "none", p["glow"], sw=12, opacity=0.45))
        out += arm
        out.append(path("M-8 16 L-36 -20", "none", OUT, sw=9))
        out.append(path("M-8 16 L-36 -20", "none", p["blade"], sw=5.5))
        out.append(path("M-14 24 L-2 11", "none", p["metal_d"], sw=5))
        out.append(circle(-8, 16, 3.2, p["trim"], sw=2))
        out.append(hand)
    elif kind == "hammer":
        out += arm
        out.append(path("M-8 18 L-22 -8", "none", OUT, sw=6.5))
        out.append(path("M-8 18 L-22 -8", "none", p["wood"], sw=3.5))
        out.append(group(rect(-11, -6, 22, 14, p["metal"], rx=2), transform="translate(-23 -10) rotate(28)"))
        out.append(group(path("M-6 -2 L0 2 L-3 3 L3 7", "none", p["glow"], sw=2),
                         transform="translate(-23 -10) rotate(28)"))
        out.append(hand)
    elif kind in ("staff_sun", "staff_heart", "staff_wing", "staff_orb"):
        top = {"staff_sun": -34, "staff_heart": -38, "staff_wing": -38, "staff_orb": -44}[kind]
        out.append(path(f"M-9 30 L-9 {top + 6}", "none", OUT, sw=6))
        out.append(path(f"M-9 30 L-9 {top + 6}", "none", p.get("trim", "#c9a26a"), sw=3))
        if kind == "staff_sun":
            out.append(poly(star_points(-9, top, 9, 5, 8), p["trim"], sw=2))
            out.append(circle(-9, top, 4, p["gem"], sw=2))
        elif kind == "staff_heart":
            out.append(path(f"M-9 {top + 6} Q-24 {top + 4} -20 {top - 10} Q-12 {top - 16} -9 {top - 2}", "none",
                            p["trim"], sw=4))
            out.append(path(f"M-9 {top + 4} L-15 {top - 2} Q-18 {top - 7} -13 {top - 8} Q-10 {top - 8} -9 {top - 5} "
                            f"Q-8 {top - 8} -5 {top - 8} Q0 {top - 7} -3 {top - 2} Z", p["gem"], sw=2))
        elif kind == "staff_wing":
            out.append(path(f"M-9 {top} Q-26 {top - 10} -30 {top - 2} Q-22 {top} -9 {top + 6} Z", "#ffffff", sw=2))
            out.append(path(f"M-9 {top} Q8 {top - 10} 12 {top - 2} Q4 {top} -9 {top + 6} Z", "#fff3c8", sw=2))
            out.append(circle(-9, top + 1, 4.5, p["gem"], sw=2))
        else:  # Odin's tall staff with an elemental orb
            out.append(path(f"M-9 {top + 6} Q-16 {top} -13 {top - 8} M-9 {top + 6} Q-2 {top} -5 {top - 8}",
                            "none", p["trim_d"], sw=3))
            out.append(circle(-9, top - 1, 8, p["glow"], stroke=None, opacity=0.5))
            out.append(circle(-9, top - 1, 5.5, p["gem"], sw=2))
        out += [path("M0 0 L-8 12", "none", OUT, sw=8.5), path("M0 0 L-8 12", "none", sleeve, sw=5)]
        out.append(circle(-9, 14, 3.6, SKIN, sw=2))
    elif kind in ("orb", "ice_orb"):
        out += [path("M0 0 L-12 10", "none", OUT, sw=8.5), path("M0 0 L-12 10", "none", sleeve, sw=5)]
        glow = p.get("glow", p["gem"])
        out.append(circle(-19, 8, 10, glow if kind == "ice_orb" else "#b98cff", stroke=None, opacity=0.45))
        out.append(circle(-19, 8, 6.5, p["gem"], sw=2))
        out.append(circle(-21, 6, 2, "#ffffff", stroke=None))
        if kind == "ice_orb":
            for a in (0, 60, 120, 180, 240, 300):
                x, y = rot((0, -11), a)
                out.append(poly([(-19 + x * 0.6, 8 + y * 0.6), (-19 + x, 8 + y), (-19 + x * 0.6 + 1.5, 8 + y * 0.6)],
                                "#e6fbff", sw=1.5))
        out.append(circle(-13, 11, 3.6, SKIN, sw=2))
    elif kind in ("bow", "dark_bow", "longbow"):
        h = {"bow": 24, "dark_bow": 26, "longbow": 32}[kind]
        out += [path("M0 0 L-16 2", "none", OUT, sw=8.5), path("M0 0 L-16 2", "none", sleeve, sw=5)]
        out.append(path(f"M-14 {2 - h} Q-34 2 -14 {2 + h}", "none", OUT, sw=7))
        out.append(path(f"M-14 {2 - h} Q-34 2 -14 {2 + h}", "none", p["wood"], sw=4))
        out.append(line(-14, 2 - h, -14, 2 + h, p["string"], sw=2))
        if kind == "dark_bow":
            out.append(path(f"M-14 {2 - h} Q-34 2 -14 {2 + h}", "none", p["glow"], sw=1.5, opacity=0.9))
        if kind == "longbow":
            out.append(circle(-24, 2, 3, p["trim"], sw=1.5))
        out.append(path("M-2 2 L-30 2", "none", OUT, sw=4.5))
        out.append(path("M-2 2 L-30 2", "none", p["trim"], sw=2))
        out.append(poly([(-36, 2), (-29, -2), (-29, 6)], "#d8dde2", sw=1.8))
        out.append(circle(-17, 2, 3.6, SKIN, sw=2))
    return out


def draw_off(kind, p):
    if kind == "shield_heater":
        return [path("M-22 -4 L2 -4 Q2 16 -10 26 Q-22 16 -22 -4 Z", p["metal"]),
                path("M-18 0 L-2 0 Q-2 13 -10 21 Q-18 13 -18 0 Z", p["main"], sw=2),
                path("M-10 2 L-10 18 M-15 8 L-5 8", "none", p["trim"], sw=2.5)]
    if kind == "shield_round_gold":
        return [circle(-12, 10, 15, p["metal"]), circle(-12, 10, 10, p["main"], sw=2),
                poly(star_points(-12, 10, 7, 3, 6), p["trim"], sw=1.5)]
    if kind == "shield_round_wood":
        return [circle(-12, 10, 15, p["wood"]), path("M-26 10 L2 10 M-12 -4 L-12 24", "none", p["wood_d"], sw=2),
                circle(-12, 10, 15, "none", p["metal"], sw=3), circle(-12, 10, 4.5, p["metal"], sw=2)]
    return []


def draw_back(kind, p):
    if kind == "cape":
        return [path("M-10 0 Q16 2 22 30 Q24 44 18 54 Q4 50 -4 54 Q-2 30 -10 0 Z", p["cape"]),
                path("M4 10 Q12 30 12 50", "none", p["cape_d"], sw=2.5)]
    if kind == "quiver":
        return [group([rect(-4, -6, 10, 28, p["wood"], rx=2), path("M-1 -6 L-4 -16 M3 -6 L3 -17 M6 -5 L9 -14", "none",
                                                                    "#e8e2d0", sw=2.5)],
                      transform="rotate(25)")]
    return []


def draw_glow(p):
    return [ellipse(0, -40, 34, 46, "url(#g)", stroke=None)]


# ---------------------------------------------------------------------------------------------
# Poses: joint angles and hip offset per key. Angles are degrees, clockwise; since the hero faces
# left, a positive arm angle swings the weapon forward and up.

REST = dict(bx=0, by=0, lean=0, head=0, arm=0, off=0, back=0)


def pose(**kw):
    p = dict(REST)
    p.update(kw)
    return p


def phase_keys(cls, god):
    """The pose track: [(frame, pose, colour or None)]. Every key tweens to the next."""
    k = []
    # idle: a slow breath
    k += [(1, pose(), None), (12, pose(by=1.2, lean=-1.5, head=2, arm=-4, off=-2, back=3), None), (23, pose(), None)]
    # attack
    if cls == "warrior":
        k += [(25, pose(), None), (31, pose(lean=7, arm=150, off=-10, head=-4, bx=2), None),
              (34, pose(lean=-12, arm=-25, off=18, bx=-6, head=6), None), (38, pose(lean=-6, arm=-10, bx=-3), None),
              (41, pose(), None)]
    elif cls == "archer":
        k += [(25, pose(), None), (31, pose(lean=6, arm=12, bx=2, head=-3), None),
              (34, pose(lean=-4, arm=8, bx=-1), None), (41, pose(), None)]
    else:  # priest and mage cast with the staff or orb held forward
        k += [(25, pose(), None), (31, pose(lean=6, arm=-35, head=-5, bx=1), None),
              (34, pose(lean=-8, arm=70, bx=-3, head=4), None), (38, pose(lean=-4, arm=40), None),
              (41, pose(), None)]
    # break: knocked back, flashing
    k += [(43, pose(lean=16, bx=4, head=14, arm=-25, off=-15, back=-8), offset(150, 70, 50)),
          (46, pose(lean=10, bx=3, head=8, arm=-15), offset(60, 20, 10)),
          (49, pose(lean=2, bx=1), NO_COLOR)]
    # level up: two hops with the weapon raised
    k += [(51, pose(by=1.5), None), (55, pose(by=-14, arm=150, head=-6, lean=-3, back=10), offset(40, 40, 10)),
          (59, pose(by=1.5, arm=60), NO_COLOR), (63, pose(by=-10, arm=160, head=-6, back=8), offset(40, 40, 10)),
          (67, pose(by=1, arm=30), NO_COLOR), (69, pose(), None)]
    # class skill
    if cls == "warrior":
        k += [(71, pose(), None), (77, pose(by=-12, lean=10, arm=200, off=-20, bx=4), offset(30, 30, 30)),
              (81, pose(by=0, lean=-18, arm=-35, off=25, bx=-8, head=8), offset(70, 60, 40)),
              (86, pose(lean=-10, arm=-20, bx=-5), NO_COLOR), (93, pose(), None)]
    elif cls == "priest":
        k += [(71, pose(), None), (77, pose(by=-4, lean=4, arm=140, head=-8), offset(40, 40, 20)),
              (81, pose(by=-6, lean=0, arm=170, head=-10), offset(80, 80, 40)),
              (88, pose(by=-2, arm=90), offset(20, 20, 10)), (93, pose(), NO_COLOR)]
    elif cls == "mage":
        k += [(71, pose(), None), (77, pose(lean=8, arm=-40, bx=2, head=-6), offset(20, 20, 60)),
              (81, pose(lean=-12, arm=95, bx=-5, head=6), offset(40, 60, 110)),
              (88, pose(lean=-6, arm=60, bx=-2), offset(10, 10, 30)), (93, pose(), NO_COLOR)]
    else:
        k += [(71, pose(), None), (77, pose(lean=8, arm=35, bx=3, head=-8), offset(50, 10, 10)),
              (81, pose(lean=-2, arm=30, bx=-2, head=-6), offset(90, 20, 20)),
              (88, pose(lean=-2, arm=15), NO_COLOR), (93, pose(), None)]
    if god:
        if cls == "warrior":
            k += [(95, pose(), None), (101, pose(by=-16, lean=8, arm=185, off=-20, back=14), offset(60, 50, 10)),
                  (107, pose(by=0, lean=-16, arm=-30, off=25, bx=-8, head=8), offset(110, 90, 30)),
                  (113, pose(lean=-8, arm=-15, bx=-4), offset(30, 20, 0)), (121, pose(), NO_COLOR)]
        elif cls == "archer":
            k += [(95, pose(), None), (101, pose(by=-8, lean=6, arm=40, bx=2, head=-10, back=10), offset(40, 40, 60)),
                  (107, pose(by=-8, lean=-4, arm=35, bx=-2, head=-8, back=6), offset(90, 80, 110)),
                  (113, pose(by=-2, arm=15), offset(20, 20, 30)), (121, pose(), NO_COLOR)]
        else:
            k += [(95, pose(), None), (101, pose(by=-12, lean=4, arm=150, head=-10, back=12), offset(50, 50, 40)),
                  (107, pose(by=-16, lean=-6, arm=175, head=-12, back=16), offset(110, 110, 70)),
                  (113, pose(by=-8, arm=100, back=8), offset(40, 40, 20)), (121, pose(), NO_COLOR)]
    return k


def rig_place(pz, scale):
    """Positions and angles of every part for one pose."""
    hip = (pz["bx"], -26 + pz["by"])
    L = pz["lean"]
    neck = add(hip, rot((0, -30), L))
    shoulder = add(hip, rot((-3, -26), L))
    offp = add(hip, rot((-5, -22), L))
    backp = add(hip, rot((2, -28), L))
    s = scale
    sc = lambda pt: (pt[0] * s, pt[1] * s)
    return {
        "legs": (sc(hip), 0),
        "body": (sc(hip), L),
        "back": (sc(backp), L + pz["back"]),
        "head": (sc(neck), L + pz["head"]),
        "arm": (sc(shoulder), L + pz["arm"]),
        "off": (sc(offp), L + pz["off"]),
    }


# ---------------------------------------------------------------------------------------------
# Effect layers of the phases: slashes, casting flashes, sparkles, the god bursts.

def fx_art(arts):
    """Shared pieces drawn on top of the heroes at the phases' big moments."""
    arts.add("unit_fx_slash", (-44, -44, 88, 88), [
        path("M-36 -20 Q-8 -40 30 -22 Q6 -30 -30 -8 Z", "#ffffff", "#b9d7ff", sw=2, opacity=0.95),
        path("M-30 -14 Q-4 -30 24 -18", "none", "#8fc4ff", sw=2)])
    arts.add("unit_fx_flash", (-20, -20, 40, 40), [
        poly(star_points(0, 0, 16, 5, 4), "#ffffff", "#ffe27a", sw=2), circle(0, 0, 5, "#fff7c2", stroke=None)])
    arts.add("unit_fx_sparkle", (-10, -10, 20, 20), [poly(star_points(0, 0, 8, 3, 4), "#fff3a0", "#c99a12", sw=1.5)])
    arts.add("unit_fx_ring", (-50, -16, 100, 32), [
        ellipse(0, 0, 44, 11, "none", "#fff1b0", sw=4), ellipse(0, 0, 44, 11, "none", "#ffb52e", sw=2)])


def hero_art(arts, name, look):
    p = look["pal"]
    base = "unit_" + name.replace("Animation", "").lower()
    parts = {}
    parts["legs"] = arts.add(base + "_legs", (-16, -6, 32, 36), draw_legs(look["legs"], p))
    parts["body"] = arts.add(base + "_body", (-24, -36, 48, 66), draw_body(look["body"], p, look["god"]))
    parts["head"] = arts.add(base + "_head", (-30, -46, 60, 72), draw_head(look["head"], p, look.get("beard")))
    parts["arm"] = arts.add(base + "_arm", (-44, -56, 64, 96), draw_arm(look["arm"], p))
    off = draw_off(look["off"], p)
    if off:
        parts["off"] = arts.add(base + "_off", (-32, -10, 40, 42), off)
    back = draw_back(look["back"], p)
    if back:
        parts["back"] = arts.add(base + "_back", (-16, -22, 44, 80), back)
    burst = look["pal"].get("glow") or {"priest": "#ffd84a", "mage": "#7fd0ff", "archer": "#ff5a4a",
                                         "warrior": "#ffd84a"}[look["cls"]]
    parts["burst"] = arts.add(base + "_burst", (-46, -46, 92, 92), [
        poly(star_points(0, 0, 42, 18, 8), burst, OUT, sw=2.5, opacity=0.85),
        poly(star_points(0, 0, 26, 12, 8), "#ffffff", stroke=None, opacity=0.8),
        circle(0, 0, 10, "#ffffff", stroke=None)])
    if look["god"]:
        parts["glow"] = arts.add(base + "_glow", (-40, -90, 80, 100), draw_glow(p),
                                 defs=radial("g", [(0, p["glow"], 0.55), (0.6, p["glow"], 0.25), (1, p["glow"], 0)]))
    return parts


def hero_symbol(name, look, parts):
    god = look["god"]
    cls = look["cls"]
    s = GOD_SCALE if god else 1.0
    frames = GOD_FRAMES if god else CLASS_FRAMES
    track = phase_keys(cls, god)
    layers = [layer("shadow", [key(1, art="unit_shadow", sx=s, sy=s, alpha=0.35)])]
    if god:  # a slow glow behind the god; it flares with the god skill
        g = [(1, dict(alpha=0.7)), (12, dict(alpha=1.0)), (23, dict(alpha=0.7)), (95, dict(alpha=0.7)),
             (107, dict(alpha=1.0, sx=1.35, sy=1.25)), (121, dict(alpha=0.7))]
        layers.append(layer("glow", [key(f, art=parts["glow"], name="glow", sx=s * q.get("sx", 1), sy=s * q.get("sy", 1),
                                         alpha=q["alpha"], tween=(i < len(g) - 1)) for i, (f, q) in enumerate(g)]))
    if god:  # god skill: a great burst of the god's colour behind the whole figure
        b = parts["burst"]
        layers.append(layer("fx_god", [blank(1),
                                       key(103, art=b, name="burst", x=0, y=-50 * s, sx=0.3, sy=0.3, tween=True),
                                       key(108, art=b, name="burst", x=0, y=-50 * s, sx=1.5, sy=1.5, rot=40, tween=True),
                                       key(116, art=b, name="burst", x=0, y=-50 * s, sx=1.8, sy=1.8, rot=80, alpha=0),
                                       blank(117)]))
    order = ["back", "legs", "body", "head", "arm", "off"]
    for part in order:
        if part not in parts:
            continue
        keys = []
        for i, (f, pz, col) in enumerate(track):
            (x, y), r = rig_place(pz, s)[part]
            keys.append(key(f, art=parts[part], name=part, x=x, y=y, rot=r, sx=s, sy=s, color=col,
                            tween=(i < len(track) - 1)))
        layers.append(layer(part, keys))
    layers += fx_layers(cls, god, s, parts["burst"])
    labels = GOD_LABELS if god else CLASS_LABELS
    return symbol(name, frames, layers, labels)


def tip(cls, s):
    """Where the weapon strikes or the spell leaves, in the clip's units."""
    return {"warrior": (-34 * s, -44 * s), "priest": (-26 * s, -84 * s), "mage": (-40 * s, -52 * s),
            "archer": (-46 * s, -52 * s)}[cls]


def fx_layers(cls, god, s, burst):
    out = []
    tx, ty = tip(cls, s)
    # normal attack: a slash for the warriors, a flash at the weapon for the others
    if cls == "warrior":
        out.append(layer("fx_attack", [key(33, art="unit_fx_slash", name="slash", x=-30 * s, y=-40 * s, rot=-30,
                                           sx=0.8 * s, sy=0.8 * s, alpha=0.9, tween=True),
                                       key(37, art="unit_fx_slash", name="slash", x=-36 * s, y=-30 * s, rot=-70,
                                           sx=s, sy=s, alpha=0), blank(38)]))
    else:
        out.append(layer("fx_attack", [key(33, art="unit_fx_flash", name="flash", x=tx, y=ty, sx=0.6, sy=0.6, tween=True),
                                       key(37, art="unit_fx_flash", name="flash", x=tx, y=ty, sx=1.1, sy=1.1, rot=45,
                                           alpha=0), blank(38)]))
    # level up: sparkles rising around the hero
    sp = []
    for i, (x0, f0) in enumerate(((-18, 51), (16, 55), (-4, 59), (20, 63))):
        sp.append(layer(f"fx_level{i}", [key(f0, art="unit_fx_sparkle", name="spark", x=x0 * s, y=-30 * s, tween=True),
                                         key(f0 + 7, art="unit_fx_sparkle", name="spark", x=x0 * s, y=-80 * s, rot=90,
                                             alpha=0), blank(f0 + 8)]))
    out += sp
    # class skill: ground ring for the warriors, a burst at the weapon for the others
    if cls == "warrior":
        out.append(layer("fx_skill", [key(81, art="unit_fx_ring", name="ring", x=-24 * s, y=0, sx=0.3, sy=0.3, tween=True),
                                      key(89, art="unit_fx_ring", name="ring", x=-24 * s, y=0, sx=1.3 * s, sy=1.3 * s,
                                          alpha=0), blank(90)]))
        out.append(layer("fx_skill2", [key(81, art="unit_fx_slash", name="slash", x=-30 * s, y=-34 * s, rot=-60,
                                            sx=1.2 * s, sy=1.2 * s, tween=True),
                                        key(86, art="unit_fx_slash", name="slash", x=-40 * s, y=-20 * s, rot=-100,
                                            sx=1.3 * s, sy=1.3 * s, alpha=0), blank(87)]))
    else:
        out.append(layer("fx_skill", [key(79, art=burst, name="burst", x=tx, y=ty, sx=0.2, sy=0.2, tween=True),
                                      key(83, art=burst, name="burst", x=tx, y=ty, sx=0.8, sy=0.8, rot=30, tween=True),
                                      key(87, art=burst, name="burst", x=tx, y=ty, sx=0.9, sy=0.9, rot=50,
                                          alpha=0), blank(88)]))
    if god:  # god skill: a ring on the ground (the great burst stands behind the god)
        out.append(layer("fx_god_ring", [key(107, art="unit_fx_ring", name="ring", x=0, y=0, sx=0.4, sy=0.4, tween=True),
                                         key(117, art="unit_fx_ring", name="ring", x=0, y=0, sx=1.8, sy=1.8, alpha=0),
                                         blank(118)]))
    return out


# ---------------------------------------------------------------------------------------------
# Frog and stone forms: one body each, moved as a whole.

def frog_art(arts):
    arts.add("unit_frog_body", (-30, -46, 60, 50), [
        path("M-22 -2 Q-26 -20 -12 -28 Q0 -34 14 -28 Q26 -20 22 -2 Z", "#5fbf3f"),
        path("M-16 -4 Q0 -16 16 -4 Z", "#c8ee8a", sw=2),
        circle(-12, -30, 7, "#5fbf3f"), circle(8, -31, 7, "#5fbf3f"),
        circle(-13, -31, 4, "#ffffff", sw=1.5), circle(7, -32, 4, "#ffffff", sw=1.5),
        circle(-14, -31, 2, OUT, stroke=None), circle(6, -32, 2, OUT, stroke=None),
        path("M-18 -18 Q-10 -12 -2 -18", "none", OUT, sw=2),
        path("M-26 0 Q-30 -8 -20 -8 L-14 -2 Z", "#4c9e31", sw=2), path("M26 0 Q30 -8 20 -8 L14 -2 Z", "#4c9e31", sw=2),
        circle(4, -22, 1.8, "#3f8a28", stroke=None), circle(12, -18, 2.2, "#3f8a28", stroke=None)])


def stone_art(arts):
    arts.add("unit_stone_body", (-26, -84, 52, 88), [
        path("M-18 0 L-20 -30 Q-22 -52 -12 -56 L-10 -60 Q-14 -78 0 -80 Q14 -78 10 -60 L12 -56 Q22 -52 20 -30 L18 0 Z",
             "#9a9a94"),
        path("M-14 -4 L-15 -30 Q-16 -48 -8 -52 L8 -52 Q16 -48 15 -30 L14 -4 Z", "#b3b3ac", stroke=None),
        path("M-6 -76 Q4 -74 6 -64", "none", "#c9c9c2", sw=2.5),
        path("M-2 -48 L2 -38 L-3 -30 L1 -20", "none", "#5d5d58", sw=2),
        path("M10 -44 L6 -36", "none", "#5d5d58", sw=2),
        path("M-22 2 L22 2 L20 -4 L-20 -4 Z", "#7d7d77", sw=2)])
    arts.add("unit_stone_crack", (-14, -40, 28, 40), [path("M-8 -36 L-2 -24 L-8 -14 L0 -4 M-2 -24 L8 -20", "none", "#f4f4ee", sw=2.5)])


def form_symbol(name, art, kind):
    """Frog or stone: every label of the god clips, so any phase a changed hero is in has a run."""
    track = []
    if kind == "frog":
        track += [(1, dict()), (12, dict(sy=0.92, sx=1.05)), (23, dict())]
        track += [(25, dict()), (29, dict(sy=0.85, sx=1.1)), (33, dict(y=-14, x=-8, sy=1.1, sx=0.92)),
                  (37, dict(y=0, x=-4)), (41, dict())]
        track += [(43, dict(rot=12, x=3, color=offset(150, 60, 40))), (49, dict(color=NO_COLOR))]
        track += [(51, dict()), (55, dict(y=-18)), (59, dict()), (63, dict(y=-14)), (69, dict())]
        track += [(71, dict()), (77, dict(sy=0.8, sx=1.15)), (81, dict(y=-20, x=-10)), (86, dict()), (93, dict())]
        track += [(95, dict()), (101, dict(sy=0.8, sx=1.15)), (107, dict(y=-20, x=-10)), (112, dict()), (121, dict())]
    else:
        track += [(1, dict()), (23, dict())]
        track += [(25, dict()), (31, dict(rot=-3)), (34, dict(rot=2)), (41, dict())]
        track += [(43, dict(x=3, rot=4, color=offset(120, 60, 40))), (46, dict(x=-2, rot=-3)), (49, dict(color=NO_COLOR))]
        track += [(51, dict()), (56, dict(y=-4)), (61, dict()), (66, dict(y=-3)), (69, dict())]
        track += [(71, dict()), (81, dict(rot=-4, color=offset(40, 40, 40))), (93, dict(color=NO_COLOR))]
        track += [(95, dict()), (107, dict(rot=4, color=offset(40, 40, 40))), (121, dict(color=NO_COLOR))]
    keys = []
    for i, (f, q) in enumerate(track):
        keys.append(key(f, art=art, name="form", x=q.get("x", 0), y=q.get("y", 0), rot=q.get("rot", 0),
                        sx=q.get("sx", 1), sy=q.get("sy", 1), color=q.get("color"), tween=(i < len(track) - 1)))
    layers = [layer("shadow", [key(1, art="unit_shadow", alpha=0.35)]), layer("form", keys)]
    if kind == "stone":
        layers.append(layer("crack", [blank(1), key(43, art="unit_stone_crack", name="crack", x=-2, y=-28, tween=True),
                                      key(49, art="unit_stone_crack", name="crack", x=-2, y=-28, alpha=0), blank(50)]))
    return symbol(name, GOD_FRAMES, layers, GOD_LABELS)


def build(arts):
    arts.add("unit_shadow", (-30, -8, 60, 16), [ellipse(0, 0, 26, 6, "#000000", stroke=None)])
    right = Mirror(arts)  # everything drawn facing left below comes out facing right
    fx_art(right)
    frog_art(right)
    stone_art(right)
    syms = []
    for name, look in LOOKS.items():
        parts = hero_art(right, name, look)
        syms.append(hero_symbol(name, look, parts))
    syms.append(form_symbol("HeroFrogAnimation", "unit_frog_body", "frog"))
    syms.append(form_symbol("HeroStoneAnimation", "unit_stone_body", "stone"))
    return [mirror_keys(s) for s in syms]
