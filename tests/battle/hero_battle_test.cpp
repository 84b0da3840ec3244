// Battle heroes in a battle started as the game starts one, stepped by the real frame loop:
// the squad placed at the spawn pace with bars and labels, attacking an idle enemy on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "battle/battle_start.hpp"
#include "battle/enemy.hpp"
#include "battle/hero.hpp"
#include "battle/install.hpp"
#include "runtime/text.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"
#include "shell/support/shell_fixture.hpp"

namespace {

using shell::GM;

class HeroBattle : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        shell::GameBG::resetClassState();
        services::GameSound::reset();
        battle::install();
        start(992, 558);
        step(40);  // through the caching screen
        GM::s.GamePageArr.clear();
    }
    void TearDown() override {
        GM::makeBattleHero = nullptr;
        GM::appendHeroSeq = nullptr;
        GM::setAllSkillCDAlmostReady = nullptr;
        shell::GameBG::resetClassState();
        shell::Render::resetCache();
        services::GameSound::reset();
        ShellFixture::TearDown();
    }
    static std::string label(const battle::Hero& h) {
        auto* lv = dynamic_cast<rt::DisplayObjectContainer*>(h.heroLv.get());
        if (!lv) return "none";
        auto field = std::dynamic_pointer_cast<rt::TextField>(lv->getChildByName("heroLvTxt"));
        return field ? field->text() : "no field";
    }
};

TEST_F(HeroBattle, TheSquadIsPlacedAtTheSpawnPaceAndFightsAnIdleEnemy) {
    battle::BattleStart start;
    for (int t = 0; t < 12; ++t) start.squad.push_back({t, t + 1});
    start.room = 17;
    battle::startBattle(start);
    step();  // the battle is built
    EXPECT_EQ(GM::s.GameState, "play");
    EXPECT_EQ(GM::s.roomN, 10);
    EXPECT_FALSE(GM::s.useLocalSave);
    std::vector<int> placed;
    for (int f = 1; f <= 30; ++f) {
        const std::size_t before = GM::s.heroSeq.size();
        step();
        if (GM::s.heroSeq.size() > before) placed.push_back(f);
    }
    EXPECT_EQ(placed, (std::vector<int>{6, 10, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
    ASSERT_EQ(GM::s.heroSeq.size(), 12u);
    for (int t = 0; t < 12; ++t) {
        const auto& h = GM::s.heroSeq[static_cast<std::size_t>(t)];
        SCOPED_TRACE(t);
        EXPECT_EQ(h->myID, t);
        EXPECT_EQ(h->parent(), GM::s.heroLayer.get());
        ASSERT_TRUE(h->hpBar_mc);
        EXPECT_TRUE(h->hpBar_mc->visible);
        EXPECT_EQ(label(*h), "Lv." + std::to_string(t + 1));
    }

    // An idle enemy in the middle of the field.
    auto enemy = rt::make<battle::Enemy>();
    enemy->myID = 100;
    enemy->myName = "Slime";
    enemy->x = 492 * GM::s.appScale;
    enemy->y = 316 * GM::s.appScale;
    enemy->maxHp = enemy->curHp = 100000000;
    GM::s.enemy = enemy;
    auto& squad = GM::s.heroSeq;
    // Odin frozen, Ullr slowed, Frigga wounded; the priest casts its heal.
    squad[8]->frozenInc = 300;
    squad[9]->slowDownInc = 400;
    squad[6]->curHp = squad[6]->maxHp / 10;
    const int friggaHp = squad[6]->curHp;
    const int frozenTimer = squad[8]->attackInc;
    const int slowTimer = squad[9]->attackInc;
    squad[1]->DoSkillAttack();
    for (int f = 0; f < 240; ++f) step();

    std::set<std::string> cried;
    for (const auto& r : services::GameSound::unitSoundRequests)
        if (r.handler == "attackStart") cried.insert(r.name);
    for (int t = 0; t < 12; ++t) {
        if (t == 8) continue;
        EXPECT_TRUE(cried.count(squad[static_cast<std::size_t>(t)]->myName)) << squad[static_cast<std::size_t>(t)]->myName;
    }
    EXPECT_FALSE(cried.count("Odin"));
    EXPECT_EQ(squad[8]->attackInc, frozenTimer);
    EXPECT_TRUE(squad[8]->frozenEffect->visible);
    // The slowed hero stepped on one frame in three: 80 steps in 240 frames, less the restarts of
    // its attacks.
    EXPECT_GT(squad[9]->spawnInc, 240);
    EXPECT_LT(squad[9]->attackInc - slowTimer, 81);
    EXPECT_GT(squad[6]->curHp, friggaHp);
    EXPECT_GT(GM::s.enemy->maxHp, GM::s.enemy->curHp);  // the warriors' blows landed
}

} // namespace
