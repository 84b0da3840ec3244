/*
 * Builds the bullet for a unit's attack: its class, look, explosion, start point, heading, speed
 * and effects. Each of the three public factories compares the shooter's name with its special
 * cases first; the normal and skill ones then look in a table of rows, which fromRow turns into a
 * bullet. Start offsets are written in design pixels and scaled here, while speeds stay unscaled
 * because Attacks::Shoot multiplies them later. The rended flag set with the look tells Shoot
 * whether the shot still needs scaling. A null result means that nothing is fired.
 */
#include "combat/create_bullet.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <string_view>

#include "battle/enemy.hpp"
#include "combat/battle_units.hpp"
#include "battle/float_texts.hpp"
#include "combat/effects.hpp"
#include "combat/geometry.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "shell/gm.hpp"
#include "shell/numeric.hpp"
#include "shell/platform.hpp"
#include "shell/render_cache.hpp"

namespace combat {
namespace {

using battle::Bullet;
using battle::BulletPtr;
using battle::TroopsHero;
using shell::GM;
using shell::Render;

// Read from GM on each use. The static tables below are built once, so they hold design numbers
// and the scale is applied only when a shot is made.
double S() { return GM::s.appScale; }

// Selects the class that makeKind creates; effects and area come from the other fields of the row.
enum class Kind { Plain, Arrow, ArrowStay, Line };
// None leaves the rotation untouched, Aim points from the shot's start straight at the aim point,
// and Arc starts at half the angle seen from the shooter.
enum class Heading { None, Aim, Arc };

// A row that needs nothing but the common fields: a clip look, a clip explosion (or none),
// a start in front of the shooter, a heading rule, a speed, an area and a few effects.
struct Row {
    Kind kind = Kind::Plain;
    // Every row must set it, because fromRow hands it to the library without a null test.
    const char* clip = nullptr;
    // Null leaves the shot's myExplosive as its class made it.
    const char* explosion = nullptr;
    double dx = 0, dy = 0;
    Heading heading = Heading::Aim;
    // Design pixels per step; do not scale it here, or the factor in Attacks::Shoot would count
    // twice.
    double speed = 7;
    // Design pixels; zero leaves the dRange of the shot's class unchanged.
    double range = 0;
    bool expRange = false;
    bool mirror = false;   // the clip mirrored left to right while facing right
    bool hold = false;     // the clip holds its last frame
    double clipY = 0;      // the clip placed lower inside the shot, design pixels
    // Copied to the shot even when zero, so a row that leaves them out clears these effects.
    int frog = 0, charm = 0, armorDown = 0, frozen = 0, stone = 0, powerDown = 0, slow = 0;
};

// Units whose normal shot needs only the common fields. NormalBullet tests its special cases
// first, so a row added here under one of those names would never be reached. The map is built on
// the first call and then shared, so references into it stay valid.
const std::map<std::string, Row, std::less<>>& normalRows() {
    using enum Kind;
    using enum Heading;
    // Designated initializers must follow the order of the fields in Row, and a field left out
    // takes its default: "Ball Slime" names no heading and therefore gets Aim.
    static const std::map<std::string, Row, std::less<>> rows = {
        {"Ball Slime", {.clip = "BallSlimeBullet", .explosion = "BallSlimeBulletExplosion", .dx = -17, .dy = -35, .speed = 17}},
        {"Long Nose", {.clip = "LongNoseBullet", .explosion = "LongNoseBulletExplosion", .dx = -53, .dy = -62, .speed = 20}},
        {"Mr Boss", {.clip = "MrBossBullet", .explosion = "MrBossBulletExplosion", .dx = -20, .dy = -90, .speed = 20}},
        {"Snow Hole", {.clip = "SnowHoleBullet", .explosion = "SnowHoleBulletExplosion", .dx = -12, .dy = -40, .speed = 18}},
        {"Lost Carrot", {.clip = "LostCarrotBullet", .explosion = "LostCarrotBulletExplosion", .dx = -50, .dy = -70, .speed = 15}},
        {"Siren Witch", {.clip = "SirenWitchBullet", .dx = -160, .dy = -120, .speed = 8, .frog = 600}},
        {"Pirate Bikini", {.clip = "SirenWitchBullet", .dx = -142, .dy = -93, .speed = 8, .charm = 600}},
        {"Pirate Dorran", {.clip = "CannonBullet", .explosion = "CannonBulletExplosion", .dx = -63, .dy = -99, .speed = 20,
                           .range = 100, .expRange = true}},
        {"Halfman", {.clip = "SirenWitchBullet", .dx = -82, .dy = -126, .speed = 10, .charm = 600}},
        {"Vampire Baron", {.clip = "VampireBaronBullet", .explosion = "VampireBaronBulletExplosion", .dx = -30, .dy = -56,
                           .speed = 10, .mirror = true}},
        {"Goblin Archer", {.kind = Arrow, .clip = "GoblinArcherBullet", .explosion = "ArcherBulletExplosion", .dx = -30,
                           .dy = -55, .heading = Arc, .speed = 15}},
        {"Pumpkin Sir", {.kind = Arrow, .clip = "PumpkinSirBullet", .explosion = "PumpkinSirBulletExplosion", .dx = -50,
                         .dy = -50, .heading = Arc, .speed = 15}},
        {"Dark Archer", {.kind = Arrow, .clip = "DarkArcherBullet", .explosion = "ArcherBulletExplosion", .dx = -52, .dy = -99,
                         .heading = Arc, .speed = 15, .armorDown = 150}},
        {"Snow Bear", {.kind = Arrow, .clip = "SnowBearBullet", .explosion = "SnowBearBulletExplosion", .dx = -14, .dy = -58,
                       .heading = Arc, .speed = 15}},
        {"Frost Archer", {.kind = Arrow, .clip = "FrostArcherBullet", .explosion = "ArcherBulletExplosion", .dx = -14,
                          .dy = -58, .heading = Arc, .speed = 15, .frozen = 150}},
        {"Stone Curser", {.kind = Arrow, .clip = "StoneCurserBullet", .explosion = "StoneCurserBulletExplosion", .dx = -14,
                          .dy = -58, .heading = Arc, .speed = 15, .stone = 450}},
        {"Shell Kappa", {.kind = ArrowStay, .clip = "ShellKappaBullet", .explosion = "ShellKappaBulletExplosion", .dx = -6,
                         .dy = -100, .heading = Arc, .speed = 15}},
        {"Bogs Archduchess", {.kind = ArrowStay, .clip = "BogsArchduchessBullet", .explosion = "BogsArchduchessBulletExplosion",
                              .dx = -1, .dy = -1, .heading = Arc, .speed = 16}},
        {"Forgotten Rag", {.kind = Line, .clip = "ForgottenRagBullet", .dx = -66, .dy = -5, .speed = 10, .range = 40,
                           .mirror = true, .powerDown = 300}},
        {"Elfin Mage", {.kind = Line, .clip = "ElfinMageBullet", .dx = -80, .dy = -80, .speed = 18, .range = 40}},
        {"Bone Face", {.kind = Line, .clip = "BoneFaceBullet", .dx = -110, .dy = -53, .speed = 16, .range = 40}},
        {"Decent Bone Face", {.kind = Line, .clip = "BoneFaceBullet", .dx = -120, .dy = -63, .speed = 16, .range = 40}},
        {"Mr Sister", {.kind = Line, .clip = "MrSisterBullet", .dx = -43, .dy = -30, .heading = None, .speed = 18, .range = 70}},
        {"Evil Girl", {.kind = Line, .clip = "WindBullet", .dx = -8, .dy = -90, .heading = None, .speed = 15, .range = 50,
                       .frozen = 200}},
        {"Starfish Mage", {.kind = Line, .clip = "StarfishMageBullet", .dx = -6, .dy = -120, .heading = None, .speed = 12,
                           .range = 50}},
        {"Beetle Ninja", {.kind = Line, .clip = "BeetleNinjaBullet", .dx = -8, .dy = -72, .heading = None, .speed = 20,
                          .range = 60}},
        {"Bunny Girl", {.kind = Line, .clip = "BunnyGirlBullet", .dx = -80, .dy = -105, .heading = None, .speed = 14,
                        .range = 70}},
        {"Panda Attacker", {.kind = Line, .clip = "PandaAttackerBullet", .dx = -19, .dy = -52, .heading = None, .speed = 16,
                            .range = 40}},
        {"Camel Knight", {.kind = Line, .clip = "CamelKnightBullet", .dx = -107, .dy = -170, .heading = None, .speed = 18,
                          .range = 100}},
        {"Desert Bug", {.kind = Line, .clip = "ElfinMageBullet", .dx = -96, .dy = -131, .speed = 15, .range = 40, .hold = true}},
        {"Spark Devil", {.kind = Line, .clip = "SparkDevilBullet", .dx = -69, .dy = -100, .speed = 18, .range = 40}},
        {"Eyes Producer", {.kind = Line, .clip = "EyesProducerBullet", .dx = -12, .dy = -93, .speed = 18, .range = 30}},
        {"Evil Tentacle", {.kind = Line, .clip = "EvilTentacleBullet", .dx = -5, .dy = -89, .speed = 15, .range = 40,
                           .hold = true}},
        {"Skeleton Queen", {.kind = Line, .clip = "WindBullet", .dx = -8, .dy = -90, .heading = None, .speed = 10,
                            .range = 100, .clipY = 20}},
    };
    return rows;
}

// The final boss's volley kinds (besides "FireBall", which is the Fireman's shot).
const std::map<std::string, Row, std::less<>>& lokiRows() {
    using enum Kind;
    // Keyed by volley kind, not by unit name. The rows share one start offset because the same
    // boss fires them all.
    static const std::map<std::string, Row, std::less<>> rows = {
        {"normal", {.kind = Line, .clip = "ElfinMageBullet", .dx = -55, .dy = -205, .speed = 18, .range = 30}},
        {"Slow", {.clip = "BoneFaceBullet", .explosion = "BoneFaceBulletExplosion", .dx = -55, .dy = -205, .speed = 16,
                  .slow = 300}},
        {"Ice", {.clip = "SnowHoleBullet", .explosion = "SnowHoleBulletExplosion", .dx = -55, .dy = -205, .speed = 18,
                 .frozen = 200}},
        {"Heart", {.clip = "SirenWitchBullet", .dx = -55, .dy = -205, .speed = 8, .charm = 600}},
    };
    return rows;
}

// Used by NormalBullet for a name found nowhere, so an unknown unit still shoots an arrow instead
// of doing nothing.
const Row& fallbackRow() {
    static const Row row{.kind = Kind::Arrow, .clip = "ArcherBullet", .explosion = "ArcherBulletExplosion", .dx = -34,
                         .dy = -55, .heading = Heading::Arc, .speed = 15};
    return row;
}

// Skill shots simple enough for a row. These names must also be written into skillRowNames, which
// does not read this table.
const std::map<std::string, Row, std::less<>>& skillRows() {
    using enum Kind;
    using enum Heading;
    static const std::map<std::string, Row, std::less<>> rows = {
        {"Mr Boss", {.kind = Line, .clip = "MrBossHatBullet", .dx = -57, .dy = -57, .heading = None, .speed = 18, .range = 100}},
        {"Pirate Toad", {.kind = Line, .clip = "ShellKappaBullet", .dx = -100, .dy = -95, .heading = None, .speed = 18,
                         .range = 60}},
    };
    return rows;
}

// ---- Pieces of a shot

void clipLook(Bullet& b, const char* clip, double lower = 0, bool mirrored = false) {
    // Leaves the scaling to Attacks::Shoot, which applies appScale to looks that are not cached.
    b.rended = false;
    b.myAnimation = rt::Library::create(clip);
    // A clip the library cannot make leaves a shot without a picture, but the shot is still
    // returned and goes through the remaining steps.
    if (!b.myAnimation) return;
    b.myAnimation->y = lower;
    // The mirror sits on the inner clip, so the scale and rotation of the shot itself stay free
    // for Shoot and for the heading.
    if (mirrored) b.myAnimation->scaleX = -1;
    b.addChild(b.myAnimation);
}

void cachedLook(Bullet& b, const shell::PictureListPtr& pictures, const shell::PlacementListPtr& placements,
                const char* name) {
    // Keeps Shoot from scaling the shot. A scale the caller sets afterwards is therefore final, as
    // with the 0.5 and -0.5 of the fire ball.
    b.rended = true;
    b.bmpDataArr = pictures;
    b.posiSizeArr = placements;
    b.myName = name;
}

// Gives an object even when the clip is missing, so callers can store the result or set its scale
// without a null test.
shell::BasicObjectPtr clipExplosion(const char* clip) {
    auto e = rt::make<shell::BasicObject>();
    e->myAnimation = rt::Library::create(clip);
    if (e->myAnimation) e->addChild(e->myAnimation);
    return e;
}

shell::BasicObjectPtr cachedExplosion(const shell::PictureListPtr& pictures, const shell::PlacementListPtr& placements) {
    auto e = rt::make<shell::BasicObject>();
    // Shoot tests this flag on the explosion separately from the shot, so a cached explosion may
    // belong to a live clip.
    e->rended = true;
    e->bmpDataArr = pictures;
    e->posiSizeArr = placements;
    return e;
}

// In front of the shooter: dx toward the way it faces, dy down, design pixels.
void inFront(Bullet& b, const TroopsHero& shooter, double dx, double dy) {
    // The side factor turns dx around but not dy. With S = 2, a factor of 1 and a shooter at x =
    // 300, a dx of 47 starts the shot at 394 and a dx of -17 at 266.
    b.x = shooter.x + dx * S() * CreateBullet::onLeftSide(shooter.onLeftSide);
    b.y = shooter.y + dy * S();
}

// Measures from the shot's own position, so b.x and b.y must be set first; otherwise the heading
// starts from the wrong place.
void aimAt(Bullet& b, int aimX, int aimY) { b.rotation = Geometry::headingTo(aimX, aimY, b.x, b.y); }
void arcAt(Bullet& b, const TroopsHero& shooter, double aimX, double aimY) {
    // Measured from the shooter, not from the shot, then halved: a heading of -40 starts the arrow
    // at -20. The shot may be placed before or after this call.
    b.rotation = Geometry::headingTo(aimX, aimY, shooter.x, shooter.y) / 2;
}
// Cut to whole pixels: 40 with S = 0.33 is 13.2 and gives 13.
void area(Bullet& b, double range) { b.dRange = shell::toInt(range * S()); }

BulletPtr makeKind(Kind kind) {
    switch (kind) {
    case Kind::Arrow: return rt::make<battle::ArrowBullet>();
    case Kind::ArrowStay: return rt::make<battle::ArrowBulletWithStayBullet>();
    case Kind::Line: return rt::make<battle::AearLineBullet>();
    // Leaves the switch for the plain bullet below, which also serves any value that has no case.
    case Kind::Plain: break;
    }
    return rt::make<Bullet>();
}

// Turns a table row into a finished shot. The steps follow their dependencies: the look first,
// then the start point, then the heading, since Aim reads the start point. Target, damage and
// layer are left for Attacks::Shoot.
BulletPtr fromRow(const Row& r, const TroopsHero& shooter, int aimX, int aimY) {
    BulletPtr b = makeKind(r.kind);
    const int s = CreateBullet::onLeftSide(shooter.onLeftSide);
    // Even a row that asks for mirroring is mirrored only when the side factor is 1; otherwise the
    // clip is shown as drawn.
    clipLook(*b, r.clip, r.clipY * S(), r.mirror && s == 1);
    if (r.hold) b->autoReplay = false;
    if (r.explosion) b->myExplosive = clipExplosion(r.explosion);
    inFront(*b, shooter, r.dx, r.dy);
    if (r.heading == Heading::Aim) aimAt(*b, aimX, aimY);
    if (r.heading == Heading::Arc) arcAt(*b, shooter, aimX, aimY);
    b->moveSpeed = r.speed;
    // Skipped at zero so that the class keeps its own dRange instead of having it overwritten.
    if (r.range > 0) area(*b, r.range);
    b->ExpRange = r.expRange;
    b->frogInc = r.frog;
    b->cannotNormalAttackInc = r.charm;
    b->armorDownInc = r.armorDown;
    b->frozenInc = r.frozen;
    b->stoneInc = r.stone;
    b->powerDownInc = r.powerDown;
    b->slowDownInc = r.slow;
    return b;
}

// The Fireman's falling fire ball (also one of the final boss's volley kinds).
BulletPtr fireBall(const TroopsHero& shooter, int aimX, int aimY) {
    // Ignores the shooter's position: only its side matters, and the ball starts above the field.
    // This lets the final boss reuse it unchanged.
    auto b = rt::make<Bullet>();
    cachedLook(*b, Render::FireBall_BDArr, Render::FireBall_PSArr, "FiremanBullet");
    b->scaleX = 0.5;
    // The negative value turns the cached picture upside down at half size.
    b->scaleY = -0.5;
    b->myExplosive = cachedExplosion(Render::FireBallExplosion_BDArr, Render::FireBallExplosion_PSArr);
    b->myExplosive->scaleX = b->myExplosive->scaleY = 0.8;
    // The start is drawn from a band 200 design pixels wide on one side. With S = 1 and a draw of
    // 0.5 it is 295 for a side factor of 1, otherwise 695.
    if (CreateBullet::onLeftSide(shooter.onLeftSide) == 1) {
        b->x = S() * (395 - 200 * shell::random());
    } else {
        b->x = S() * (595 + 200 * shell::random());
    }
    b->y = -50 - 150 * shell::random();
    // Must follow both random coordinates, because the heading is taken from where the ball really
    // starts.
    aimAt(*b, aimX, aimY);
    // A draw of 0.5 gives 22.5 before rounding; Shoot scales the rounded value.
    b->moveSpeed = shell::rounded(20 + 5 * shell::random());
    return b;
}

// Design offsets of a hero class row by type; the first entry serves a type outside the row.
struct TypeOffset {
    // Compared with the shooter's myID, while the branch itself was chosen by name.
    int type;
    double dx, dy;
};
// Returns a copy, because callers pass a braced list that is destroyed at the end of the
// statement; a reference into it would dangle. The list must not be empty, as front() is the
// fallback.
TypeOffset offsetOf(const std::vector<TypeOffset>& rows, int type) {
    for (const auto& r : rows)
        if (r.type == type) return r;
    return rows.front();
}

// Compares whole names with upper and lower case distinct, so "Priest" does not match a longer
// name that contains it.
bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (n == name) return true;
    return false;
}

} // namespace

// Tries the hero classes, then units with their own code, then the volley of "Evil Loki", and last
// the row table with its fallback arrow. Only "Evil Loki" can give null; any other name gets a
// shot. The target is read only by "TNT Troll", for its height, and may be null.
BulletPtr CreateBullet::NormalBullet(const TroopsHero& shooter, int aimX, int aimY, const TroopsHero* target) {
    battle::FloatTexts::bindClips();  // the trails of the shots remove themselves
    const std::string& name = shooter.myName;
    const int s = onLeftSide(shooter.onLeftSide);
    // Three names share one shot and differ only in the start point, which is picked by myID: 6
    // gives 66 and -65, while an id outside the list gets the entry for 1.
    if (oneOf(name, {"Priest", "Frigga", "Freyja"})) {
        auto b = rt::make<Bullet>();
        clipLook(*b, "PriestBullet");
        b->myExplosive = cachedExplosion(Render::PriestBulletExplosion_BDArr, Render::PriestBulletExplosion_PSArr);
        const auto o = offsetOf({{1, 47, -52}, {6, 66, -65}, {7, 14, -48}}, shooter.myID);
        inFront(*b, shooter, o.dx, o.dy);
        aimAt(*b, aimX, aimY);
        b->moveSpeed = 13;
        return b;
    }
    if (oneOf(name, {"Mage", "Odin", "Ullr"})) {
        auto b = rt::make<Bullet>();
        // The reverse of the priest's mix: the shot is cached and the explosion is a live clip, so
        // Shoot scales just the explosion.
        cachedLook(*b, Render::MageBullet_BDArr, Render::MageBullet_PSArr, "MageBullet");
        b->myExplosive = clipExplosion("MageBulletExplosion");
        const auto o = offsetOf({{2, 59, -58}, {8, 61, -69}, {9, 1, -44}}, shooter.myID);
        inFront(*b, shooter, o.dx, o.dy);
        aimAt(*b, aimX, aimY);
        b->moveSpeed = 14;
        return b;
    }
    if (oneOf(name, {"Archer", "Nott", "Vidar"})) {
        auto b = rt::make<battle::ArrowBullet>();
        // The clip depends on myID like the offset, so name and id have to agree for the picture
        // and start point to fit the unit.
        const char* clip = shooter.myID == 10 ? "MultiArcherBullet" : (shooter.myID == 11 ? "VidarArcherBullet" : "ArcherBullet");
        clipLook(*b, clip);
        b->myExplosive = clipExplosion("ArcherBulletExplosion");
        const auto o = offsetOf({{3, 20, -43}, {10, 22, -50}, {11, 25, -46}}, shooter.myID);
        inFront(*b, shooter, o.dx, o.dy);
        arcAt(*b, shooter, aimX, aimY);
        b->moveSpeed = 17;
        return b;
    }
    if (name == "Monelephant") {
        auto b = rt::make<Bullet>();
        clipLook(*b, "MonelephantBullet");
        b->myExplosive = clipExplosion("MonelephantBulletExplosion");
        // Written without the side factor, so the shot starts 5 design pixels left of the shooter
        // whichever way it is turned.
        b->x = shooter.x - 5 * S();
        b->y = shooter.y - 164 * S();
        aimAt(*b, aimX, aimY);
        b->moveSpeed = 15;
        area(*b, 120);
        b->ExpRange = true;
        return b;
    }
    if (name == "Fireman") return fireBall(shooter, aimX, aimY);
    if (name == "TNT Troll") {
        auto b = rt::make<battle::ArrowBullet>();
        clipLook(*b, "TNTBullet");
        b->myExplosive = clipExplosion("TNTBulletExplosion");
        // Without a target the added height is zero, and the arc starts toward the aim point
        // itself.
        inFront(*b, shooter, -13, -65);
        // The arc is started toward the target's feet; the flight homes in on the aim point.
        arcAt(*b, shooter, aimX, aimY + (target ? target->height() : 0));
        b->moveSpeed = 17;
        area(*b, 100);
        b->ExpRange = true;
        b->sadd = 0.4;
        b->dradd = 0.3;
        return b;
    }
    if (name == "Old Robert") {
        auto b = rt::make<battle::BirdBullet>();
        clipLook(*b, "OldRobertBullet");
        b->myExplosive = clipExplosion("OldRobertBulletExplosion");
        // Each bird starts at a random spot near the shooter. With S = 1, a side factor of 1 and
        // both draws 0.5, it is 20 to the left and 185 above. No heading is set here.
        b->x = shooter.x - 40 * shell::random() * S() * s;
        b->y = shooter.y - (170 + 30 * shell::random()) * S();
        b->moveSpeed = 10;
        // Taken at the moment of firing, so a later change of debuffIncrease does not alter this
        // bird.
        b->debuffLonger = GM::s.debuffIncrease;
        return b;
    }
    if (name == "Titan") {
        auto b = rt::make<battle::TitanDrillBullet>();
        clipLook(*b, "TitanDrillUpBullet", 40 * S());
        // Appears on the aim point instead of flying there, so it needs neither a heading nor a
        // speed of its own. The point already includes the shift made in Shoot.
        b->x = aimX;
        b->y = aimY;
        area(*b, 40);
        b->armorDownInc = 100;
        b->lastTime = 55;
        b->checkInterval = 15;
        return b;
    }
    if (name == "Ice Summoner") {
        auto b = rt::make<battle::AnimationEndHitBullet>();
        clipLook(*b, "IceSummonerBullet", 20 * S());
        // Stands on the aim point from the start, like the Titan's drill, and sets no explosion.
        b->x = aimX;
        b->y = aimY;
        b->HitFrame = 6;
        b->frozenInc = 600;
        return b;
    }
    if (name == "Forest Blame" || name == "Corrupted Treant") {
        auto b = rt::make<battle::SlowXBullet>();
        clipLook(*b, "CorruptedTreantBullet", 12 * S(), s == 1);
        // x comes from the shooter but y from the aim point, so the shot starts beside the shooter
        // on the target's row and needs no heading.
        b->x = shooter.x - 57 * S() * s;
        b->y = aimY;
        b->moveSpeed = 8;
        area(*b, 40);
        b->rootedInc = 1000;
        return b;
    }
    if (name == "Evil Loki") {
        // The volley kind takes the place of the unit name as the key, so one boss can fire
        // several different shots.
        const std::string kind = BattleUnits::volleyKind();
        if (kind == "FireBall") return fireBall(shooter, aimX, aimY);
        const auto& rows = lokiRows();
        auto it = rows.find(kind);
        // Covers kinds without a row, such as the "empty" held before the first draw. Shoot then
        // fires nothing and computes no damage.
        if (it == rows.end()) return nullptr;
        return fromRow(it->second, shooter, aimX, aimY);
    }
    const auto& rows = normalRows();
    if (auto it = rows.find(name); it != rows.end()) return fromRow(it->second, shooter, aimX, aimY);
    // The trace only reports the name; the shot is still made, from the fallback row.
    rt::trace("no that bullet" + name);
    return fromRow(fallbackRow(), shooter, aimX, aimY);
}

// Works like NormalBullet but has no fallback arrow: a name without a skill shot gives null, and
// Shoot then fires nothing.
BulletPtr CreateBullet::SkillBullet(const TroopsHero& shooter, int aimX, int aimY, const TroopsHero* target) {
    battle::FloatTexts::bindClips();  // the trails of the shots remove themselves
    (void)target;
    const std::string& name = shooter.myName;
    const int s = onLeftSide(shooter.onLeftSide);
    if (oneOf(name, {"Mage", "Odin", "Ullr"})) {
        // The beam turns itself toward the aim point when it starts.
        auto b = rt::make<battle::MagePointBullet>();
        cachedLook(*b, Render::MageSkillBullet_BDArr, Render::MageSkillBullet_PSArr, "MageSkillBullet");
        const auto o = offsetOf({{2, 22, -70}, {8, 32, -119}, {9, 2, -60}}, shooter.myID);
        inFront(*b, shooter, o.dx, o.dy);
        return b;
    }
    if (oneOf(name, {"Archer", "Nott", "Vidar"})) {
        auto b = rt::make<battle::MarkBullet>();
        cachedLook(*b, Render::MarkBullet_BDArr, Render::MarkBullet_PSArr, "MarkBullet");
        // The whole shot is mirrored here because a cached look has no inner clip. Shoot does not
        // touch the scale of cached shots, so the value stays -1.
        if (s == 1) b->scaleX = -1;
        b->myExplosive = cachedExplosion(Render::MarkBulletExplosion_BDArr, Render::MarkBulletExplosion_PSArr);
        // From the screen edge behind the archer.
        b->x = s == 1 ? -50 * S() : 1042 * S();
        b->y = shooter.y - 80 * S();
        // Comes after the start at the screen edge, so the heading fits the long way across the
        // field and not the archer's own position.
        aimAt(*b, aimX, aimY);
        b->moveSpeed = 14;
        b->markedInc = 1;
        return b;
    }
    if (name == "Pirate Dorran") {
        auto b = rt::make<battle::DropBullet>();
        clipLook(*b, "CannonBullet");
        b->myExplosive = clipExplosion("CannonBulletExplosion");
        b->x = aimX;
        // Starts far above the aim point at a random height: with S = 1 and a draw of 0.5, y is
        // -1200.
        b->y = -800 * S() - 800 * shell::random();
        return b;
    }
    if (name == "Shell Kappa" || name == "Bogs Archduchess") {
        // The class decides the layer: Shoot recognises a StayBullet and puts it on the ground
        // layer. Both names share the same clip.
        auto b = rt::make<battle::StayBullet>();
        clipLook(*b, "ShellKappaStayBullet", 23 * S());
        b->x = aimX;
        b->y = aimY;
        area(*b, 30);
        b->lastTime = 200;
        b->checkInterval = 30;
        return b;
    }
    if (name == "Spark Devil") {
        auto b = rt::make<battle::DropBullet>();
        clipLook(*b, "SparkDevilThunderBullet");
        // Placed straight above the aim point and given no explosion, unlike the cannon ball of
        // "Pirate Dorran".
        b->x = aimX;
        b->y = -100 * S();
        return b;
    }
    const auto& rows = skillRows();
    if (auto it = rows.find(name); it != rows.end()) return fromRow(it->second, shooter, aimX, aimY);
    rt::trace("no that bullet" + std::to_string(shooter.myID));
    // Reached by any name without a branch or a row; the trace gives the id, not the name.
    return nullptr;
}

// Skill shots of single heroes. Those of "Tyr", "Thor", "Odin" and "Ullr" are placed by the
// enemy's real position, so the shift Shoot gave the aim point does not move them while an enemy
// exists. There is no fallback shot.
BulletPtr CreateBullet::Skill2Bullet(const TroopsHero& shooter, int aimX, int aimY, const TroopsHero* target) {
    battle::FloatTexts::bindClips();  // the trails of the shots remove themselves
    (void)target;
    const std::string& name = shooter.myName;
    // May be null. It is read only for the two coordinates below and never stored in the shot.
    const TroopsHero* enemy = BattleUnits::enemy();
    // Without an enemy on the field the aim point stands in for it.
    const double ex = enemy ? enemy->x : aimX;
    const double ey = enemy ? enemy->y : aimY;
    if (name == "Tyr") {
        auto b = rt::make<battle::AnimationEndHitBullet>();
        cachedLook(*b, Render::GoldenSwordAttackEffect_BDArr, Render::GoldenSwordAttackEffect_PSArr, "GoldenSwordBullet");
        // Only the enemy's x is followed; y is fixed at 0, so the effect keeps its height wherever
        // the enemy stands.
        b->x = ex;
        b->y = 0;
        b->HitFrame = 25;
        b->armorDownInc = 300;
        return b;
    }
    if (name == "Thor") {
        auto b = rt::make<battle::AnimationEndHitBullet>();
        cachedLook(*b, Render::ThorThunderAttackEffect_BDArr, Render::ThorThunderAttackEffect_PSArr, "ThorThunderBullet");
        // Placed by the same rule as the sword of "Tyr", but with an earlier HitFrame and no
        // armor-down.
        b->x = ex;
        b->y = 0;
        b->HitFrame = 5;
        return b;
    }
    if (name == "Freyja") {
        auto b = rt::make<battle::BirdBullet>();
        cachedLook(*b, Render::GoldenBirdBullet_BDArr, Render::GoldenBirdBullet_PSArr, "GoldenBirdBullet");
        b->createTrackSpot = true;
        b->myExplosive = cachedExplosion(Render::GoldenBirdBulletExplosion_BDArr, Render::GoldenBirdBulletExplosion_PSArr);
        inFront(*b, shooter, 14, -40);
        // Drawn for each bird, so several birds differ in speed: a draw of 0.5 gives 12.5, which
        // is kept unrounded.
        b->moveSpeed = 10 + 5 * shell::random();
        b->debuffLonger = GM::s.debuffIncrease;
        return b;
    }
    if (name == "Odin") {
        auto b = rt::make<battle::DropBullet>();
        clipLook(*b, "IceDropBullet");
        b->myExplosive = cachedExplosion(Render::IceDropBulletExplosion_BDArr, Render::IceDropBulletExplosion_PSArr);
        // Spreads the drops evenly around the enemy, up to 35 pixels to either side; a draw of 0.5
        // lands exactly on ex.
        b->x = ex - 35 + 70 * shell::random();
        b->y = 0;
        return b;
    }
    if (name == "Ullr") {
        auto b = rt::make<battle::AnimationEndHitBullet>();
        cachedLook(*b, Render::UrlIceBullet_BDArr, Render::UrlIceBullet_PSArr, "UrlIceBullet");
        // Both coordinates follow the enemy here, since this effect appears on it and does not
        // come down from the top.
        b->x = ex;
        b->y = ey;
        b->HitFrame = 6;
        // Read when the shot is made, so a change to UrlFrozenInc counts from the next shot on.
        b->frozenInc = GM::s.UrlFrozenInc;
        return b;
    }
    if (name == "Nott") {
        auto b = rt::make<battle::WeakArrowBullet>();
        cachedLook(*b, Render::WeakBullet_BDArr, Render::WeakBullet_PSArr, "WeakBullet");
        b->createTrackSpot = true;
        b->myExplosive = cachedExplosion(Render::WeakBulletExplosion_BDArr, Render::WeakBulletExplosion_PSArr);
        inFront(*b, shooter, 22, -50);
        // The only shot in this method that always uses the passed aim point, including the shift
        // from Shoot.
        arcAt(*b, shooter, aimX, aimY);
        b->moveSpeed = 15;
        b->powerDownInc = 210;
        return b;
    }
    rt::trace("no that bullet" + std::to_string(shooter.myID));
    return nullptr;
}

// Names that NormalBullet knows without its fallback arrow. The first part is written by hand, so
// a new branch there must be added here too; table rows are appended by themselves. The list is
// built once, on the first call.
const std::vector<std::string>& CreateBullet::normalRowNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"Priest", "Frigga", "Freyja", "Mage", "Odin", "Ullr", "Archer", "Nott", "Vidar",
                                      "Monelephant", "Fireman", "TNT Troll", "Old Robert", "Titan", "Ice Summoner",
                                      "Forest Blame", "Corrupted Treant", "Evil Loki"};
        // The map is ordered, so these names follow the handwritten ones in alphabetical order.
        for (const auto& [name, row] : normalRows()) n.push_back(name);
        return n;
    }();
    return names;
}

// Written entirely by hand, including the two names from skillRows: a new branch in SkillBullet or
// a new row there has to be added here as well.
const std::vector<std::string>& CreateBullet::skillRowNames() {
    static const std::vector<std::string> names = {"Mage", "Odin", "Ullr", "Archer", "Nott", "Vidar", "Mr Boss",
                                                   "Pirate Toad", "Pirate Dorran", "Shell Kappa", "Bogs Archduchess",
                                                   "Spark Devil"};
    return names;
}

// Must match the branches of Skill2Bullet, which has no table; nothing checks that the two agree.
const std::vector<std::string>& CreateBullet::skill2RowNames() {
    static const std::vector<std::string> names = {"Tyr", "Thor", "Freyja", "Odin", "Ullr", "Nott"};
    return names;
}

} // namespace combat
