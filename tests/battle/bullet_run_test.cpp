// Shots fired as the battle fires them (the bullet factory through Shoot) and stepped by the
// frame loop until they are gone: every hero class's shots reach the enemy, and the enemy's
// shots of every kind reach the heroes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/support/shot_fixture.hpp"
#include "combat/attacks.hpp"
#include "shell/render_cache.hpp"
#include "shell/tables.hpp"

namespace {

using shell::GM;
using shell::Render;
using testing_support::ShotFixture;

// Unlike tests that build a shot by hand, these go through combat::Attacks::Shoot, which picks the
// shot from the shooter and the kind. SetUp fills the picture lists such shots draw from, and
// flyOut then runs the frame loop until the field is clear.
class BulletRunTest : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        // The rows refer to the lists in Render itself, so filling a row fills what the shots will
        // read. A clip's name need not match its list: MarkBulletAnimation fills MarkBullet and
        // FireBallAnimation fills FireBall. A new kind of shot with cached pictures needs a row
        // here.
        const struct {
            const char* clip;
            const shell::PictureListPtr& pictures;
            const shell::PlacementListPtr& places;
        } sets[] = {
            {"MageBullet", Render::MageBullet_BDArr, Render::MageBullet_PSArr},
            {"MageSkillBullet", Render::MageSkillBullet_BDArr, Render::MageSkillBullet_PSArr},
            {"MarkBulletAnimation", Render::MarkBullet_BDArr, Render::MarkBullet_PSArr},
            {"MarkBulletExplosion", Render::MarkBulletExplosion_BDArr, Render::MarkBulletExplosion_PSArr},
            {"PriestBulletExplosion", Render::PriestBulletExplosion_BDArr, Render::PriestBulletExplosion_PSArr},
            {"GoldenBirdBullet", Render::GoldenBirdBullet_BDArr, Render::GoldenBirdBullet_PSArr},
            {"GoldenBirdBulletExplosion", Render::GoldenBirdBulletExplosion_BDArr, Render::GoldenBirdBulletExplosion_PSArr},
            {"IceDropBulletExplosion", Render::IceDropBulletExplosion_BDArr, Render::IceDropBulletExplosion_PSArr},
            {"UrlIceBullet", Render::UrlIceBullet_BDArr, Render::UrlIceBullet_PSArr},
            {"WeakBullet", Render::WeakBullet_BDArr, Render::WeakBullet_PSArr},
            {"WeakBulletExplosion", Render::WeakBulletExplosion_BDArr, Render::WeakBulletExplosion_PSArr},
            {"GoldenSwordAttackEffect", Render::GoldenSwordAttackEffect_BDArr, Render::GoldenSwordAttackEffect_PSArr},
            {"ThorThunderAttackEffect", Render::ThorThunderAttackEffect_BDArr, Render::ThorThunderAttackEffect_PSArr},
            {"FireBallAnimation", Render::FireBall_BDArr, Render::FireBall_PSArr},
            {"FireBallExplosion", Render::FireBallExplosion_BDArr, Render::FireBallExplosion_PSArr},
        };
        for (const auto& s : sets) fillCachedSet(s.clip, s.pictures, s.places);
        // A fixed seed makes the random draws the same on every run, so a shot cannot reach its
        // target in one run and miss in the next.
        useSeeded(12);
    }
    // Steps until no shot is left on the field (at most `limit` frames); the frames it took.
    int flyOut(int limit = 400) {
        // Shots may lie on three layers. The two bullet layers must be quite empty, but the hero
        // layer also holds the fighters, so only bullets are counted there. A puddle left on the
        // ground keeps the wait going, so the limit has to outlast its life.
        for (int i = 1; i <= limit; ++i) {
            step();
            const auto& g = GM::s;
            if (g.bulletLayer->numChildren() == 0 && g.groundBulletLayer->numChildren() == 0 &&
                countOn<battle::Bullet>(g.heroLayer) == 0)
                return i;
        }
        return 0;
    }
};

TEST_F(BulletRunTest, EveryHeroClassesShotsReachTheEnemy) {
    foe(800, 330);
    const auto names = shell::heroTypeNames();
    // The types below index this list up to 11, so a shorter one must stop the test here.
    ASSERT_EQ(names.size(), 12u);
    struct Fired {
        int type;
        const char* kind;
    };
    std::vector<Fired> shots;
    // Each type is listed only with the kinds tried for it: type 0 has none, 4 and 5 only skill2,
    // 1 and 6 only normal. That makes 21 shots.
    for (int t : {1, 2, 3, 6, 7, 8, 9, 10, 11}) shots.push_back({t, "normal"});
    for (int t : {2, 3, 8, 9, 10, 11}) shots.push_back({t, "skill"});
    for (int t : {4, 5, 7, 8, 9, 10}) shots.push_back({t, "skill2"});
    for (const Fired& f : shots) {
        GM::s.heroSeq.clear();
        // The place depends on the type, x from 170 to 370 and y from 300 to 330, so the shots
        // come at the enemy from different distances and angles.
        auto h = hero(150 + 20 * f.type, 300 + 10 * (f.type % 4), f.type);
        h->myName = names[static_cast<std::size_t>(f.type)];
        h->skillMulti = h->skill2Multi = 10;  // a god skill of multiplier 1 may round to nothing
        // One enemy takes all the shots in turn and its health is not restored, so each shot is
        // measured against the health just before it.
        const int before = enemy->curHp;
        auto shot = combat::Attacks::Shoot(*h, f.kind, 800, 330, *enemy);
        ASSERT_TRUE(shot) << h->myName << " " << f.kind;
        const int frames = flyOut();
        EXPECT_GT(frames, 0) << h->myName << " " << f.kind << ": still flying";
        EXPECT_LT(enemy->curHp, before) << h->myName << " " << f.kind << " after " << frames << " frames";
    }
}

TEST_F(BulletRunTest, TheEnemysShotsOfEveryKindReachTheHeroes) {
    struct Fired {
        const char* shooter;
        const char* kind;
        const char* volley;  // the final boss's volley kind
    };
    // The volley matters for the last three rows, where the same shooter and kind give different
    // shots; the other rows leave it empty.
    const Fired shots[] = {
        {"Goblin Archer", "normal", ""}, {"Frost Archer", "normal", ""},   {"TNT Troll", "normal", ""},
        {"Shell Kappa", "normal", ""},   {"Shell Kappa", "skill", ""},     {"Bunny Girl", "normal", ""},
        {"Eyes Producer", "normal", ""}, {"Titan", "normal", ""},          {"Ice Summoner", "normal", ""},
        {"Forest Blame", "normal", ""},  {"Pirate Dorran", "normal", ""},  {"Pirate Dorran", "skill", ""},
        {"Spark Devil", "skill", ""},    {"Old Robert", "normal", ""},     {"Monelephant", "normal", ""},
        {"Fireman", "normal", ""},       {"Mr Boss", "skill", ""},         {"Ball Slime", "normal", ""},
        {"Evil Loki", "normal", "normal"}, {"Evil Loki", "normal", "Ice"}, {"Evil Loki", "normal", "FireBall"},
    };
    for (const Fired& f : shots) {
        GM::s.heroSeq.clear();
        // The last round's fighters are cleared away before foe and hero put up the new pair; done
        // later, this would take the new ones off the layer too.
        GM::s.heroLayer->removeChildren();
        foe(800, 330);
        enemy->myName = f.shooter;
        // This is a static member shared by all enemies, so it is set for every row, or a volley
        // kind would carry over into the next one.
        battle::Enemy::changeAbleAttackType = f.volley;
        auto h = hero(300, 330);
        const int before = h->curHp;
        auto shot = combat::Attacks::Shoot(*enemy, f.kind, static_cast<int>(h->x), static_cast<int>(h->y), *h);
        ASSERT_TRUE(shot) << f.shooter << " " << f.kind;
        const int frames = flyOut();
        EXPECT_GT(frames, 0) << f.shooter << " " << f.kind << ": still flying";
        EXPECT_LT(h->curHp, before) << f.shooter << " " << f.kind << " " << f.volley << " after " << frames;
    }
    // The static value outlives this test, so it is put back for the tests that run after it.
    battle::Enemy::changeAbleAttackType = "empty";
}

} // namespace
