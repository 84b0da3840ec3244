#pragma once
// A battle field for the shot and drop tests: the authored clips, every layer on a headless
// stage, an enemy and heroes standing on the hero layer (so shots find them in the battle),
// and a random source that gives one chosen value at every draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/bullets/bullet.hpp"
#include "combat/support/fx_fixture.hpp"
#include "runtime/random.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"

namespace testing_support {

// Every draw gives `value` (change it at any time).
class FixedRandom : public rt::Random {
public:
    explicit FixedRandom(double v) : value(v) {}
    double next() override { return value; }
    double value;
};

class ShotFixture : public FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        draws(0.25);
        battle::Bullet::changeToFrog = [this](battle::Hero&) { ++frogTurns; };
        battle::Bullet::changeToStone = [this](battle::Hero&) { ++stoneTurns; };
    }
    void TearDown() override {
        battle::Bullet::changeToFrog = nullptr;
        battle::Bullet::changeToStone = nullptr;
        FxFixture::TearDown();
    }
    // From now on every random draw gives v.
    void draws(double v) {
        random = std::make_unique<FixedRandom>(v);
        setRandom();
    }
    void scale(double s) { shell::GM::s.appScale = s; }

    // A living hero on the field, in heroSeq.
    std::shared_ptr<battle::Hero> hero(double x, double y, int id = 1) {
        auto h = unitAt(x, y, "Priest", id);
        h->maxHp = h->curHp = 100000;
        shell::GM::s.heroLayer->addChild(h);
        shell::GM::s.heroSeq.push_back(h);
        return h;
    }
    // The enemy on the field.
    battle::Enemy& foe(double x = 700, double y = 300) {
        setEnemy(x, y);
        enemy->maxHp = enemy->curHp = 10000000;
        shell::GM::s.heroLayer->addChild(enemy);
        return *enemy;
    }
    // A shot of the kind at (x, y), aimed at (tx, ty) on the target, from the shooter, already
    // fired: on the bullet layer and started. `set` fills the factory's values first.
    template <class Kind = battle::Bullet, class Set = void (*)(Kind&)>
    std::shared_ptr<Kind> fire(double x, double y, int tx, int ty, const std::shared_ptr<battle::Hero>& target,
                               Set set = [](Kind&) {}, const std::shared_ptr<battle::Hero>& from = nullptr) {
        auto b = rt::make<Kind>();
        b->x = x;
        b->y = y;
        b->tox = tx;
        b->toy = ty;
        b->to = target;
        b->from = from;
        b->damageN = 100;
        b->attackType = "normal";
        b->toHitEnemy = target && !target->isHero();
        b->myName = "TestShot";
        set(*b);
        shell::GM::s.bulletLayer->addChild(b);
        b->initBO();
        return b;
    }
    static shell::BasicObjectPtr explosion() {
        auto e = rt::make<shell::BasicObject>();
        e->myAnimation = rt::Library::create("ArcherBulletExplosion");
        if (e->myAnimation) e->addChild(e->myAnimation);
        return e;
    }
    static long sounds(const std::string& name = "TestShot") {
        const auto& r = services::GameSound::soundRequests;
        return std::count(r.begin(), r.end(), name);
    }
    template <class T>
    static int countOn(const std::shared_ptr<rt::Sprite>& layer) {
        int n = 0;
        for (int i = 0; i < layer->numChildren(); ++i)
            if (std::dynamic_pointer_cast<T>(layer->getChildAt(i))) ++n;
        return n;
    }
    static int lost(const battle::Hero& h) { return h.maxHp - h.curHp; }

    int frogTurns = 0;
    int stoneTurns = 0;
};

} // namespace testing_support
