#pragma once
// A battle without pictures for the rule tests: a fresh GM, a scripted random source, an
// enemy and a squad of battle units in GM, each unit logging the health changes it is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/hero.hpp"
#include "combat/fight_data.hpp"
#include "combat/game_function.hpp"
#include "runtime/random.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace testing_support {

// One health change given to a unit.
struct HpChange {
    const battle::TroopsHero* unit;
    int amount;
};
// Every health change of the logged units, in order.
inline std::vector<HpChange> hpLog;

// A battle unit that logs each setHP before taking it as usual.
template <class Base>
class Logged : public Base {
public:
    void setHP(int n) override {
        hpLog.push_back({this, n});
        Base::setHP(n);
    }
};

class LoggedHero : public Logged<battle::Hero> {
public:
    int respawned = 0;
    void respawnData() override {
        ++respawned;
        Logged<battle::Hero>::respawnData();
    }
};

class LoggedEnemy : public Logged<battle::Enemy> {
public:
    int changedBack = 0;
    void animationChangeBack() override {
        ++changedBack;
        Logged<battle::Enemy>::animationChangeBack();
    }
};

class RulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        shell::GM::resetState();
        services::GameSound::reset();
        hpLog.clear();
        script({});
        enemy = std::make_shared<LoggedEnemy>();
        enemy->myID = 100;
        enemy->myName = "Slime";
        enemy->x = 700;
        enemy->y = 300;
        placeUnits();
    }
    void TearDown() override {
        combat::Achievements::squad = {};
        combat::Rewards::displays = {};
        shell::setPlatform({});
        shell::GM::resetState();
        services::GameSound::reset();
        hpLog.clear();
    }
    // Puts the fixture's enemy and squad into GM (again after a reset of GM).
    void placeUnits() {
        shell::GM::s.enemy = enemy;
        shell::GM::s.heroSeq.assign(heroes.begin(), heroes.end());
    }
    // The random source hands out exactly these values.
    void script(std::vector<double> values) {
        random = std::make_unique<rt::ScriptedRandom>(std::move(values));
        shell::Platform p;
        p.random = random.get();
        shell::setPlatform(p);
    }
    LoggedHero& addHero(int id, bool died = false) {
        auto h = std::make_shared<LoggedHero>();
        h->myID = id;
        h->died = died;
        if (died) h->curHp = 0;
        heroes.push_back(h);
        shell::GM::s.heroSeq.push_back(h);
        return *h;
    }
    void setGauge(double inc, int times, int maxT, double factor = 1) {
        enemy->breakInc = inc;
        enemy->breakTimes = times;
        enemy->breakMaxT = maxT;
        enemy->BreakControlN = factor;
    }
    rt::ScriptedRandom& scripted() { return static_cast<rt::ScriptedRandom&>(*random); }

    std::unique_ptr<rt::Random> random;
    std::shared_ptr<LoggedEnemy> enemy;
    std::vector<std::shared_ptr<LoggedHero>> heroes;
};

} // namespace testing_support
