#pragma once
// A battle without pictures for the rule tests: a fresh GM, a scripted random source, an
// enemy record and a squad of hero records reached through the rule hooks, and every hook
// put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/troops_hero.hpp"
#include "combat/fight_data.hpp"
#include "combat/game_function.hpp"
#include "runtime/random.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace testing_support {

class RulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        shell::GM::resetState();
        services::GameSound::reset();
        script({});
        enemy = std::make_shared<battle::TroopsHero>();
        enemy->myID = 100;
        enemy->myName = "Slime";
        enemy->x = 700;
        enemy->y = 300;
        combat::BattleEnemy::unit = [this] { return enemy.get(); };
        combat::BattleEnemy::breakTimes = [this] { return gauge.breakTimes; };
        combat::FightData::units.enemy = [this] { return enemy.get(); };
        combat::FightData::units.heroSeq = [this] {
            std::vector<battle::TroopsHero*> out;
            for (auto& h : heroes) out.push_back(h.get());
            return out;
        };
    }
    void TearDown() override {
        combat::BattleEnemy::unit = nullptr;
        combat::BattleEnemy::breakTimes = nullptr;
        combat::FightData::units = {};
        combat::Achievements::squad = {};
        combat::Rewards::displays = {};
        combat::DamageSink::hooks = {};
        shell::setPlatform({});
        shell::GM::resetState();
        services::GameSound::reset();
    }
    // The random source hands out exactly these values.
    void script(std::vector<double> values) {
        random = std::make_unique<rt::ScriptedRandom>(std::move(values));
        shell::Platform p;
        p.random = random.get();
        shell::setPlatform(p);
    }
    battle::TroopsHero& addHero(int id, bool died = false) {
        auto h = std::make_shared<battle::TroopsHero>();
        h->myID = id;
        h->died = died;
        heroes.push_back(h);
        return *h;
    }
    rt::ScriptedRandom& scripted() { return static_cast<rt::ScriptedRandom&>(*random); }

    std::unique_ptr<rt::Random> random;
    std::shared_ptr<battle::TroopsHero> enemy;
    std::vector<std::shared_ptr<battle::TroopsHero>> heroes;
    combat::BreakGauge gauge;
};

} // namespace testing_support
