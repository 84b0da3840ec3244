// The bullet factory: which kind, look, start point, heading, speed, area and effects each
// shooter's shot gets, at two screen scales, and what happens to a shooter without a row.
#include "combat/create_bullet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>

#include "runtime/trace.hpp"
#include "support/fx_fixture.hpp"

namespace {

using battle::Bullet;
using combat::CreateBullet;
using shell::GM;

// Adds nothing to the fixture and exists to give these tests their own suite name; unitAt,
// setEnemy and useScripted come from the base. The expected positions without a scale factor, such
// as 347 for a priest at 300, hold at an appScale of 1.
class CreateBulletTest : public testing_support::FxFixture {};

// Short labels for the concrete bullet classes, so that a table row can name the class it expects;
// isKind maps each one to its type.
enum class K { Plain, Arrow, ArrowStay, Line, Bird, Drill, EndHit, SlowX };

// Compares the dynamic type exactly, so a derived class does not pass for its base. A plain
// dynamic_cast could accept a subclass and hide a row that builds the wrong kind.
bool isKind(const Bullet& b, K k) {
    const auto& t = typeid(b);
    switch (k) {
    case K::Plain: return t == typeid(battle::Bullet);
    case K::Arrow: return t == typeid(battle::ArrowBullet);
    case K::ArrowStay: return t == typeid(battle::ArrowBulletWithStayBullet);
    case K::Line: return t == typeid(battle::AearLineBullet);
    case K::Bird: return t == typeid(battle::BirdBullet);
    case K::Drill: return t == typeid(battle::TitanDrillBullet);
    case K::EndHit: return t == typeid(battle::AnimationEndHitBullet);
    case K::SlowX: return t == typeid(battle::SlowXBullet);
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler that
    // checks enum switches can point out a label added to K without a case.
    return false;
}

struct StartCase {
    const char* name;
    int id;
    K kind;
    const char* clip;  // none for a cached look
    // Offset from the shooter for onLeftSide true, at scale 1. Heroes then face right and enemies
    // left, which is why the priest has +47 and the slime -17. The other side flips dx and leaves
    // dy alone; a negative dy is above the shooter's point.
    double dx, dy;
    // Checked as it stands at both scales: the factory does not multiply it.
    double speed;
    int range;         // design value
};

// Rows that start in front of the shooter.
const StartCase kStarts[] = {
    {"Priest", 1, K::Plain, "PriestBullet", 47, -52, 13, 0},
    {"Frigga", 6, K::Plain, "PriestBullet", 66, -65, 13, 0},
    {"Freyja", 7, K::Plain, "PriestBullet", 14, -48, 13, 0},
    {"Mage", 2, K::Plain, nullptr, 59, -58, 14, 0},
    {"Odin", 8, K::Plain, nullptr, 61, -69, 14, 0},
    {"Ullr", 9, K::Plain, nullptr, 1, -44, 14, 0},
    {"Archer", 3, K::Arrow, "ArcherBullet", 20, -43, 17, 0},
    {"Nott", 10, K::Arrow, "MultiArcherBullet", 22, -50, 17, 0},
    {"Vidar", 11, K::Arrow, "VidarArcherBullet", 25, -46, 17, 0},
    {"Ball Slime", 100, K::Plain, "BallSlimeBullet", -17, -35, 17, 0},
    {"Pirate Dorran", 130, K::Plain, "CannonBullet", -63, -99, 20, 100},
    {"Siren Witch", 131, K::Plain, "SirenWitchBullet", -160, -120, 8, 0},
    {"Dark Archer", 150, K::Arrow, "DarkArcherBullet", -52, -99, 15, 0},
    {"Shell Kappa", 132, K::ArrowStay, "ShellKappaBullet", -6, -100, 15, 0},
    {"Bogs Archduchess", 133, K::ArrowStay, "BogsArchduchessBullet", -1, -1, 16, 0},
    {"TNT Troll", 160, K::Arrow, "TNTBullet", -13, -65, 17, 100},
    {"Forgotten Rag", 140, K::Line, "ForgottenRagBullet", -66, -5, 10, 40},
    {"Mr Sister", 141, K::Line, "MrSisterBullet", -43, -30, 18, 70},
    {"Evil Girl", 142, K::Line, "WindBullet", -8, -90, 15, 50},
    {"Beetle Ninja", 143, K::Line, "BeetleNinjaBullet", -8, -72, 20, 60},
    {"Camel Knight", 144, K::Line, "CamelKnightBullet", -107, -170, 18, 100},
    {"Eyes Producer", 145, K::Line, "EyesProducerBullet", -12, -93, 18, 30},
    {"Skeleton Queen", 146, K::Line, "WindBullet", -8, -90, 10, 100},
};

TEST_F(CreateBulletTest, NormalShotsStartInFrontOfTheShooterOnBothSidesAndScales) {
    // The second scale is fractional, so products such as 40 x 1.29 = 51.6 tell a cut radius from
    // a rounded one and a scaled offset from an unscaled one.
    for (double scale : {1.0, 1.29}) {
        GM::s.appScale = scale;
        for (bool left : {true, false}) {
            // Mirrors dx for a shooter on the right. Priest at 1.29 on the right: x = 480 - 47 x
            // 1.29 = 419.37, y = 330 - 52 x 1.29 = 262.92.
            const int s = left ? 1 : -1;
            for (const auto& c : kStarts) {
                SCOPED_TRACE(std::string(c.name) + (left ? " left" : " right") + " at " + std::to_string(scale));
                auto shooter = unitAt(480, 330, c.name, c.id, left);
                auto target = unitAt(200, 300);
                auto b = CreateBullet::NormalBullet(*shooter, 200, 300, target.get());
                ASSERT_TRUE(b);
                EXPECT_TRUE(isKind(*b, c.kind));
                EXPECT_DOUBLE_EQ(b->x, 480 + c.dx * scale * s);
                EXPECT_DOUBLE_EQ(b->y, 330 + c.dy * scale);
                EXPECT_DOUBLE_EQ(b->moveSpeed, c.speed);  // scaled by the caller
                // The radius is stored as an int and loses its fraction: Forgotten Rag's 40
                // becomes 51 at 1.29, not 52.
                EXPECT_EQ(b->dRange, static_cast<int>(c.range * scale));
                // A row either plays a library clip, held in myAnimation, or draws a cached look,
                // marked by rended. The ASSERT inside stops the test before a missing clip is
                // dereferenced.
                if (c.clip) {
                    ASSERT_TRUE(b->myAnimation);
                    EXPECT_EQ(b->myAnimation->className(), c.clip);
                    EXPECT_FALSE(b->rended);
                    EXPECT_EQ(b->myName, "empty");  // a clip shot takes its clip's name when it starts
                } else {
                    EXPECT_TRUE(b->rended);
                }
            }
        }
    }
}

// The same rule as the table, with the results written out as numbers, so an error shared by the
// table and its formula would still show: 300 + 47 = 347, 400 - 52 = 348. A null target is
// accepted by these rows.
TEST_F(CreateBulletTest, PriestAndSlimeStartPoints) {
    auto priest = unitAt(300, 400, "Priest", 1, true);
    auto b = CreateBullet::NormalBullet(*priest, 700, 300, nullptr);
    EXPECT_DOUBLE_EQ(b->x, 347);
    EXPECT_DOUBLE_EQ(b->y, 348);
    // The shooter object is reused, so the flag must change before the next call; the factory
    // reads the side when it builds the shot.
    priest->onLeftSide = false;
    b = CreateBullet::NormalBullet(*priest, 100, 300, nullptr);
    EXPECT_DOUBLE_EQ(b->x, 253);
    EXPECT_DOUBLE_EQ(b->y, 348);

    // 492 - 17 = 475 and 316 - 35 = 281. Once the flag flips, only x changes: 492 + 17 = 509.
    auto slime = unitAt(492, 316, "Ball Slime", 101, true);  // target to its left or level
    b = CreateBullet::NormalBullet(*slime, 300, 316, nullptr);
    EXPECT_DOUBLE_EQ(b->x, 475);
    EXPECT_DOUBLE_EQ(b->y, 281);
    slime->onLeftSide = false;  // target to its right
    b = CreateBullet::NormalBullet(*slime, 700, 316, nullptr);
    EXPECT_DOUBLE_EQ(b->x, 509);
}

TEST_F(CreateBulletTest, AreaRadiiAreCutWhenStored) {
    GM::s.appScale = 1.29;
    // Several products have a fraction of a half or more, which rounding would push up: 30 x 1.29
    // = 38.7 gives 38, 50 x 1.29 = 64.5 gives 64.
    const std::pair<const char*, int> cases[] = {{"Eyes Producer", 38}, {"Elfin Mage", 51},  {"Evil Girl", 64},
                                                 {"Beetle Ninja", 77},  {"Mr Sister", 90},   {"Camel Knight", 129},
                                                 {"Monelephant", 154}};
    for (const auto& [name, r] : cases) {
        // All the units get the same id, so the row is found by name here. The temporary shooter
        // is held by this statement alone as far as the test goes; afterwards only values stored
        // in the shot are read.
        auto b = CreateBullet::NormalBullet(*unitAt(600, 300, name, 120), 200, 300, nullptr);
        EXPECT_EQ(b->dRange, r) << name;
    }
}

// Headings are in degrees with 0 straight up, growing clockwise: right is 90, left is -90. The
// comparisons use a small tolerance where trigonometry is involved.
TEST_F(CreateBulletTest, HeadingRules) {
    // arc: half the angle from the shooter; level with it that is 45 degrees.
    auto archer = unitAt(300, 400, "Archer", 3, true);
    // Straight right is 90, halved to 45. The angle is taken from the shooter at (300, 400); taken
    // from the arrow's start point at (320, 357) it would not be exactly 45.
    EXPECT_NEAR(CreateBullet::NormalBullet(*archer, 700, 400, nullptr)->rotation, 45, 1e-9);
    EXPECT_NEAR(CreateBullet::NormalBullet(*archer, 0, 400, nullptr)->rotation, -45, 1e-9);
    // aim: from the start point; same x above or below gives 0.
    auto priest = unitAt(300, 400, "Priest", 1, true);  // starts at (347, 348)
    // Straight down gives 0 as well, not 180: an equal x is a special case that ignores which way
    // y differs.
    EXPECT_DOUBLE_EQ(CreateBullet::NormalBullet(*priest, 347, 500, nullptr)->rotation, 0);
    EXPECT_DOUBLE_EQ(CreateBullet::NormalBullet(*priest, 347, 100, nullptr)->rotation, 0);
    EXPECT_NEAR(CreateBullet::NormalBullet(*priest, 447, 348, nullptr)->rotation, 90, 1e-9);
    EXPECT_NEAR(CreateBullet::NormalBullet(*priest, 447, 248, nullptr)->rotation, 45, 1e-9);
    // 100 to the left and 100 down from (347, 348): -90 for left and another -45 for down.
    EXPECT_NEAR(CreateBullet::NormalBullet(*priest, 247, 448, nullptr)->rotation, -135, 1e-9);
    // rows without a heading stay at 0.
    EXPECT_DOUBLE_EQ(CreateBullet::NormalBullet(*unitAt(600, 300, "Mr Sister", 141), 100, 500, nullptr)->rotation, 0);
    // TNT: the arc aims at the aim point lowered by the target's height.
    auto target = unitAt(200, 300);
    // The bitmap gives the otherwise empty target a height of 87, so the arc is expected to aim at
    // y = 300 + 87 = 387.
    target->addChild(rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(10, 87)));
    auto tnt = unitAt(600, 300, "TNT Troll", 160, true);
    auto b = CreateBullet::NormalBullet(*tnt, 200, 300, target.get());
    EXPECT_NEAR(b->rotation, combat::Geometry::headingTo(200, 387, 600, 300) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(b->sadd, 0.4);
    EXPECT_DOUBLE_EQ(b->dradd, 0.3);
    EXPECT_TRUE(b->ExpRange);
}

// The first pair is the point to face, the second the position, the last the current heading. The
// result is the current heading minus the wanted one, so a point to the right of a heading of 0
// gives 0 - 90 = -90.
TEST_F(CreateBulletTest, GeometryIsGuardedAndSigned) {
    EXPECT_DOUBLE_EQ(combat::Geometry::AngleBetween(10, 10, 10, 10, 0), 0);   // on the position
    // A point directly behind would be a half turn; the function answers 0 instead, the same as
    // for a point directly ahead.
    EXPECT_DOUBLE_EQ(combat::Geometry::AngleBetween(10, 50, 10, 10, 0), 0);   // straight behind
    EXPECT_NEAR(combat::Geometry::AngleBetween(50, 10, 10, 10, 0), -90, 1e-9);  // to the right
    EXPECT_NEAR(combat::Geometry::AngleBetween(50, 10, 10, 10, 90), 0, 1e-6);   // already facing it
}

TEST_F(CreateBulletTest, FiremanFallsFromAboveAtARoundedSpeed) {
    // x draw, y draw, speed draw.
    const std::pair<double, double> speeds[] = {{0.0, 20}, {0.099, 20}, {0.1, 21}, {0.3, 22}, {0.5, 23}, {0.7, 24},
                                                {0.899, 24}, {0.9, 25}, {0.999, 25}};
    // The speeds fit 20 + 5 x draw, rounded: 0.099 gives 20.495 and so 20, 0.1 gives 20.5 and so
    // 21. The end values 20 and 25 therefore cover half as much of the draw's range as those
    // between.
    for (const auto& [r, v] : speeds) {
        useScripted({0.5, 0.5, r});
        auto b = CreateBullet::NormalBullet(*unitAt(600, 300, "Fireman", 170, true), 200, 320, nullptr);
        EXPECT_DOUBLE_EQ(b->moveSpeed, v) << r;
    }
    GM::s.appScale = 1.29;
    // Six draws for two shots, three each in the order x, y, speed. The first shot takes draws
    // near the top of the range, the second takes 0 for its position.
    useScripted({0.999, 0.999, 0.5, 0.0, 0.0, 0.5});
    auto b = CreateBullet::NormalBullet(*unitAt(600, 300, "Fireman", 170, true), 200, 320, nullptr);
    EXPECT_GT(b->x, 195 * 1.29);
    EXPECT_GT(b->y, -200);
    EXPECT_TRUE(b->rended);
    // A cached look has no clip to take a name from, so the factory must set the name itself.
    EXPECT_EQ(b->myName, "FiremanBullet");
    EXPECT_DOUBLE_EQ(b->scaleX, 0.5);
    // The negative scale turns the cached picture upside down. Both factors stay at half size
    // although the screen scale is 1.29.
    EXPECT_DOUBLE_EQ(b->scaleY, -0.5);
    EXPECT_EQ(b->bmpDataArr, shell::Render::FireBall_BDArr);
    ASSERT_TRUE(b->myExplosive);
    EXPECT_DOUBLE_EQ(b->myExplosive->scaleX, 0.8);
    b = CreateBullet::NormalBullet(*unitAt(600, 300, "Fireman", 170, false), 200, 320, nullptr);
    // The horizontal start is scaled, 595 x 1.29 = 767.55, while the height above the screen on
    // the next line stays at -50.
    EXPECT_DOUBLE_EQ(b->x, 595 * 1.29);
    EXPECT_DOUBLE_EQ(b->y, -50);
}

TEST_F(CreateBulletTest, FinalBossVolleyKinds) {
    // A reference to the static that all enemies share, so each assignment below changes what the
    // factory reads on its next call.
    std::string& kind = battle::Enemy::changeAbleAttackType;
    auto loki = unitAt(700, 330, "Evil Loki", 205, true);
    // The kind has not been assigned in this test yet, and the value found here has no shot. The
    // factory answers with a null pointer, as it does for "Thunder", and callers must check for
    // it.
    EXPECT_FALSE(CreateBullet::NormalBullet(*loki, 200, 300, nullptr));
    kind = "Thunder";
    EXPECT_FALSE(CreateBullet::NormalBullet(*loki, 200, 300, nullptr));

    struct VolleyCase {
        const char* kind;
        K k;
        const char* clip;
        double speed;
        int range, slow, frozen, charm;
    };
    // Each kind carries at most one effect, and the zeros matter as much as the numbers: they show
    // that an effect of one kind does not reach the next.
    const VolleyCase cases[] = {{"normal", K::Line, "ElfinMageBullet", 18, 30, 0, 0, 0},
                                {"Slow", K::Plain, "BoneFaceBullet", 16, 0, 300, 0, 0},
                                {"Ice", K::Plain, "SnowHoleBullet", 18, 0, 0, 200, 0},
                                {"Heart", K::Plain, "SirenWitchBullet", 8, 0, 0, 0, 600}};
    for (const auto& c : cases) {
        kind = c.kind;
        auto b = CreateBullet::NormalBullet(*loki, 200, 300, nullptr);
        ASSERT_TRUE(b) << c.kind;
        EXPECT_TRUE(isKind(*b, c.k)) << c.kind;
        EXPECT_EQ(b->myAnimation->className(), c.clip);
        // The start point is the same for all four kinds: 700 - 55 = 645 and 330 - 205 = 125.
        EXPECT_DOUBLE_EQ(b->x, 700 - 55);
        EXPECT_DOUBLE_EQ(b->y, 330 - 205);
        EXPECT_DOUBLE_EQ(b->moveSpeed, c.speed);
        EXPECT_EQ(b->dRange, c.range);
        EXPECT_EQ(b->slowDownInc, c.slow);
        EXPECT_EQ(b->frozenInc, c.frozen);
        EXPECT_EQ(b->cannotNormalAttackInc, c.charm);
    }
    kind = "FireBall";
    auto b = CreateBullet::NormalBullet(*loki, 200, 300, nullptr);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->myName, "FiremanBullet");
}

TEST_F(CreateBulletTest, StandingAndSpecialNormalRows) {
    GM::s.appScale = 1.29;
    // Must be set before the shots are built, since the bird further down copies it into
    // debuffLonger.
    GM::s.debuffIncrease = 45;
    auto titan = CreateBullet::NormalBullet(*unitAt(700, 330, "Titan", 180), 210, 290, nullptr);
    EXPECT_TRUE(isKind(*titan, K::Drill));
    // The drill appears at the aim point itself, and the scale leaves that point alone. Only the
    // clip inside the shot is shifted, by 40 x 1.29 = 51.6, so the shot's own y stays at the
    // target's.
    EXPECT_DOUBLE_EQ(titan->x, 210);
    EXPECT_DOUBLE_EQ(titan->y, 290);
    EXPECT_DOUBLE_EQ(titan->myAnimation->y, 40 * 1.29);
    EXPECT_EQ(titan->lastTime, 55);
    EXPECT_EQ(titan->checkInterval, 15);
    EXPECT_EQ(titan->armorDownInc, 100);
    EXPECT_EQ(titan->dRange, 51);

    auto ice = CreateBullet::NormalBullet(*unitAt(700, 330, "Ice Summoner", 181), 210, 290, nullptr);
    EXPECT_TRUE(isKind(*ice, K::EndHit));
    EXPECT_EQ(ice->HitFrame, 6);
    EXPECT_EQ(ice->frozenInc, 600);

    // The shooter faces right here, yet the offset is not flipped: 700 - 6.45 = 693.55, where a
    // mirrored row would give 706.45.
    auto mon = CreateBullet::NormalBullet(*unitAt(700, 330, "Monelephant", 182, false), 900, 290, nullptr);
    EXPECT_DOUBLE_EQ(mon->x, 700 - 5 * 1.29);  // the same on either side
    EXPECT_DOUBLE_EQ(mon->y, 330 - 164 * 1.29);

    // Both draws are 0.5, so the result does not depend on which is used first. x moves by 40 x
    // 0.5 x 1.29 = 25.8 to 674.2, and y by 185 x 1.29 = 238.65 to 91.35.
    useScripted({0.5, 0.5});
    auto bird = CreateBullet::NormalBullet(*unitAt(700, 330, "Old Robert", 183, true), 200, 290, nullptr);
    EXPECT_TRUE(isKind(*bird, K::Bird));
    EXPECT_DOUBLE_EQ(bird->x, 700 - 40 * 0.5 * 1.29);
    EXPECT_DOUBLE_EQ(bird->y, 330 - (170 + 15) * 1.29);
    EXPECT_EQ(bird->debuffLonger, 45);
    EXPECT_DOUBLE_EQ(bird->rotation, 0);

    // Takes its x from the shooter but its y from the aim point, 290 rather than 330, so it starts
    // level with its target. The flip is on the clip, not on the shot.
    auto treant = CreateBullet::NormalBullet(*unitAt(700, 330, "Corrupted Treant", 184, true), 200, 290, nullptr);
    EXPECT_TRUE(isKind(*treant, K::SlowX));
    EXPECT_DOUBLE_EQ(treant->x, 700 - 57 * 1.29);
    EXPECT_DOUBLE_EQ(treant->y, 290);
    EXPECT_DOUBLE_EQ(treant->myAnimation->scaleX, -1);
    EXPECT_EQ(treant->rootedInc, 1000);

    auto bug = CreateBullet::NormalBullet(*unitAt(700, 330, "Desert Bug", 185), 200, 290, nullptr);
    EXPECT_FALSE(bug->autoReplay);
}

TEST_F(CreateBulletTest, AShooterWithoutARowGetsAnArrowAndATraceLine) {
    // Has to exist before the factory call, or the line that the call writes would not be
    // captured.
    rt::TraceCapture trace;
    auto b = CreateBullet::NormalBullet(*unitAt(700, 330, "Nobody Here", 199, false), 200, 290, nullptr);
    ASSERT_TRUE(b);
    EXPECT_TRUE(isKind(*b, K::Arrow));
    EXPECT_EQ(b->myAnimation->className(), "ArcherBullet");
    // The fallback borrows the archer's clip but not its offset: 700 + 34 and 330 - 55, where the
    // archer's row has 20 and -43.
    EXPECT_DOUBLE_EQ(b->x, 734);
    EXPECT_DOUBLE_EQ(b->y, 275);
    EXPECT_TRUE(trace.contains("no that bulletNobody Here"));
}

TEST_F(CreateBulletTest, SkillShots) {
    // The mark comes from the screen edge behind the archer, mirrored when it faces right.
    auto archer = unitAt(300, 400, "Archer", 3, true);
    auto mark = CreateBullet::SkillBullet(*archer, 700, 300, nullptr);
    // K has no label for the skill classes, so the exact type is compared directly.
    EXPECT_EQ(typeid(*mark), typeid(battle::MarkBullet));
    EXPECT_DOUBLE_EQ(mark->x, -50);
    EXPECT_DOUBLE_EQ(mark->y, 320);
    EXPECT_DOUBLE_EQ(mark->scaleX, -1);
    EXPECT_EQ(mark->myName, "MarkBullet");
    EXPECT_EQ(mark->markedInc, 1);
    archer->x = 700;
    archer->onLeftSide = false;
    mark = CreateBullet::SkillBullet(*archer, 300, 300, nullptr);
    EXPECT_DOUBLE_EQ(mark->x, 1042);
    EXPECT_DOUBLE_EQ(mark->y, 320);
    EXPECT_DOUBLE_EQ(mark->scaleX, 1);

    auto beam = CreateBullet::SkillBullet(*unitAt(300, 400, "Odin", 8, true), 700, 300, nullptr);
    EXPECT_EQ(typeid(*beam), typeid(battle::MagePointBullet));
    // The skill has a start offset of its own, 32 and -119, apart from the 61 and -69 of Odin's
    // normal shot.
    EXPECT_DOUBLE_EQ(beam->x, 332);
    EXPECT_DOUBLE_EQ(beam->y, 281);
    EXPECT_EQ(beam->myName, "MageSkillBullet");

    GM::s.appScale = 1.29;
    // The two ends of the draw bound the drop height: at 1.29 the ball starts from 1032 up to, but
    // not including, 1832 pixels above the top edge, straight over the aim point.
    for (double r : {0.0, 0.999}) {
        useScripted({r});
        auto ball = CreateBullet::SkillBullet(*unitAt(700, 330, "Pirate Dorran", 130), 210, 290, nullptr);
        EXPECT_EQ(typeid(*ball), typeid(battle::DropBullet));
        EXPECT_DOUBLE_EQ(ball->x, 210);
        EXPECT_LE(ball->y, -1.29 * 800);
        EXPECT_GT(ball->y, -2.29 * 800);
    }
    auto thunder = CreateBullet::SkillBullet(*unitAt(700, 330, "Spark Devil", 150), 210, 290, nullptr);
    EXPECT_DOUBLE_EQ(thunder->y, -129);
    EXPECT_EQ(thunder->myAnimation->className(), "SparkDevilThunderBullet");

    // The same shooter as in the normal table, where its shot is an arrow; the skill lays a
    // standing shot on the aim point. The radius is cut as elsewhere: 30 x 1.29 = 38.7 gives 38.
    auto puddle = CreateBullet::SkillBullet(*unitAt(700, 330, "Bogs Archduchess", 133), 210, 290, nullptr);
    EXPECT_EQ(typeid(*puddle), typeid(battle::StayBullet));
    EXPECT_DOUBLE_EQ(puddle->x, 210);
    EXPECT_DOUBLE_EQ(puddle->myAnimation->y, 23 * 1.29);
    EXPECT_EQ(puddle->dRange, 38);
    EXPECT_EQ(puddle->lastTime, 200);
    EXPECT_EQ(puddle->checkInterval, 30);

    auto hat = CreateBullet::SkillBullet(*unitAt(700, 330, "Mr Boss", 120), 210, 290, nullptr);
    EXPECT_EQ(typeid(*hat), typeid(battle::AearLineBullet));
    EXPECT_EQ(hat->dRange, 129);
}

TEST_F(CreateBulletTest, GodSkillShotsAimAtTheEnemy) {
    // The drops below get (0, 0) as aim and no target, so their positions near 640 can come only
    // from the enemy registered here. Without it they would have nothing to aim at.
    setEnemy(640, 320);
    GM::s.UrlFrozenInc = 150;
    GM::s.debuffIncrease = 30;
    // The sideways spread has to stay within 35 pixels of the enemy at every scale tried, and at
    // both ends of the draw.
    for (double scale : {1.0, 1.29, 2.0}) {
        GM::s.appScale = scale;
        for (double r : {0.0, 0.9999}) {
            useScripted({r});
            auto drop = CreateBullet::Skill2Bullet(*unitAt(300, 400, "Odin", 8), 0, 0, nullptr);
            EXPECT_GE(drop->x, 640 - 35);
            EXPECT_LT(drop->x, 640 + 35);
            EXPECT_DOUBLE_EQ(drop->y, 0);
        }
    }
    GM::s.appScale = 1;
    // frozenInc is not a fixed number of the row: it is the UrlFrozenInc of 150 set above, read
    // when the shot is built.
    auto ullr = CreateBullet::Skill2Bullet(*unitAt(300, 400, "Ullr", 9), 0, 0, nullptr);
    EXPECT_EQ(ullr->frozenInc, 150);
    EXPECT_DOUBLE_EQ(ullr->x, 640);
    EXPECT_DOUBLE_EQ(ullr->y, 320);
    EXPECT_EQ(ullr->HitFrame, 6);
    auto tyr = CreateBullet::Skill2Bullet(*unitAt(300, 400, "Tyr", 4), 0, 0, nullptr);
    EXPECT_EQ(tyr->armorDownInc, 300);
    EXPECT_EQ(tyr->HitFrame, 25);
    EXPECT_EQ(tyr->myName, "GoldenSwordBullet");
    EXPECT_DOUBLE_EQ(tyr->y, 0);

    for (double r : {0.0, 0.9999}) {
        useScripted({r});
        auto bird = CreateBullet::Skill2Bullet(*unitAt(300, 400, "Freyja", 7, true), 0, 0, nullptr);
        // The draw covers a speed from 10 up to, but not including, 15; the start point does not
        // depend on it: 300 + 14 and 400 - 40.
        EXPECT_GE(bird->moveSpeed, 10);
        EXPECT_LT(bird->moveSpeed, 15);
        EXPECT_DOUBLE_EQ(bird->x, 314);
        EXPECT_DOUBLE_EQ(bird->y, 360);
        EXPECT_TRUE(bird->createTrackSpot);
        EXPECT_EQ(bird->debuffLonger, 30);
    }
    // Unlike the drops, this row uses the aim it is given: (640, 400) is level with the shooter,
    // so the arc is half of 90.
    auto weak = CreateBullet::Skill2Bullet(*unitAt(300, 400, "Nott", 10, true), 640, 400, nullptr);
    EXPECT_EQ(typeid(*weak), typeid(battle::WeakArrowBullet));
    EXPECT_NEAR(weak->rotation, 45, 1e-9);
    EXPECT_EQ(weak->powerDownInc, 210);
}

TEST_F(CreateBulletTest, ShootersWithoutASkillShotGetNone) {
    rt::TraceCapture trace;
    // Skill shots have no fallback arrow: a missing row gives a null pointer. The trace line ends
    // in the unit's id here, not in its name as for normal shots.
    EXPECT_FALSE(CreateBullet::SkillBullet(*unitAt(300, 400, "Warrior", 0), 600, 300, nullptr));
    EXPECT_TRUE(trace.contains("no that bullet0"));
    EXPECT_FALSE(CreateBullet::SkillBullet(*unitAt(300, 400, "Priest", 1), 600, 300, nullptr));
    EXPECT_FALSE(CreateBullet::Skill2Bullet(*unitAt(300, 400, "Frigga", 6), 600, 300, nullptr));
    EXPECT_FALSE(CreateBullet::Skill2Bullet(*unitAt(300, 400, "Vidar", 11), 600, 300, nullptr));
    EXPECT_TRUE(trace.contains("no that bullet11"));
}

// Every look and explosion the rows name is in the library or is one of the cache's sets.
TEST_F(CreateBulletTest, EveryLookTheTablesNameResolves) {
    // Needed before any skill2 row is built, since some of those take their position from the
    // enemy.
    setEnemy(640, 320);
    std::string& kind = battle::Enemy::changeAbleAttackType;
    // The ASSERT leaves only this lambda, so one missing shot is reported and the loops go on to
    // the remaining rows.
    auto check = [](const battle::BulletPtr& b, const std::string& what) {
        ASSERT_TRUE(b) << what;
        if (b->rended) {
            EXPECT_TRUE(shell::Render::findSet(b->bmpDataArr)) << what;
            EXPECT_NE(b->myName, "empty") << what;
        } else {
            EXPECT_TRUE(b->myAnimation) << what;
        }
        // An explosion is optional and a shot without one passes; where there is one, it must
        // resolve in the same two ways as the shot's look.
        if (const auto& e = b->myExplosive) {
            if (e->rended) {
                EXPECT_TRUE(shell::Render::findSet(e->bmpDataArr)) << what << " explosion";
            } else {
                EXPECT_TRUE(e->myAnimation) << what << " explosion";
            }
        }
    };
    // Captures from here to the end of the test, so that complaints made while the shots are built
    // are collected for the last loop.
    rt::TraceCapture trace;
    // The ids of the nine heroes in the start table, in groups that share a look: clip shots,
    // cached looks, arrows. Crossing them with the names also covers a row whose look depends on
    // the id.
    const int ids[] = {1, 6, 7, 2, 8, 9, 3, 10, 11};
    for (const auto& name : CreateBullet::normalRowNames()) {
        for (const char* k : {"normal", "FireBall", "Slow", "Ice", "Heart"}) {
            kind = k;
            for (int id : ids)
                check(CreateBullet::NormalBullet(*unitAt(300, 400, name, id), 600, 300, nullptr), name + " normal");
            // The kind matters only to Evil Loki, so the other names stop after "normal" instead
            // of repeating the same shots five times.
            if (name != "Evil Loki") break;
        }
    }
    for (const auto& name : CreateBullet::skillRowNames())
        for (int id : ids) check(CreateBullet::SkillBullet(*unitAt(300, 400, name, id), 600, 300, nullptr), name + " skill");
    for (const auto& name : CreateBullet::skill2RowNames())
        check(CreateBullet::Skill2Bullet(*unitAt(300, 400, name, 4), 600, 300, nullptr), name + " skill2");
    // Checking the shots is not enough: a name without a normal row still yields a valid arrow,
    // and only its trace line gives that away. Hence any captured line fails the test.
    for (const auto& line : trace.lines()) ADD_FAILURE() << line;
}

} // namespace
