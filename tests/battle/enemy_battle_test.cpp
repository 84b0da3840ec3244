// The enemy through the real frame loop: a battle of twelve heroes against a room's enemy,
// captured, grown in, attacking and killed; the next room typed and saved; and the last
// room of the normal run with its saved win, the light, the film and the village.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/enemy.hpp"
#include "battle/hero.hpp"
#include "battle/install.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/hero_save_data.hpp"
#include "shell/render_cache.hpp"
#include "shell/support/save_fixture.hpp"

namespace {

using shell::GM;
using shell::Render;

class EnemyBattleTest : public testing_support::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        savedHero = GM::makeBattleHero;
        savedAppend = GM::appendHeroSeq;
        battle::install();
        // Plain battle units for the squad where the battle gives none of its own.
        if (!GM::makeBattleHero) GM::makeBattleHero = [] { return rt::make<battle::Hero>(); };
        if (!GM::appendHeroSeq)
            GM::appendHeroSeq = [](const std::shared_ptr<battle::TroopsHero>& h) {
                if (auto hero = std::dynamic_pointer_cast<battle::Hero>(h)) GM::s.heroSeq.push_back(hero);
            };
        startInSlot(3);
        // The caching screen's first pass, then the title screen's word.
        for (int i = 0; i < 60 && !Render::AllRendDone; ++i) step();
        ASSERT_TRUE(Render::AllRendDone);
        step(2);
        auto& g = GM::s;
        g.heroDataArr.clear();
        for (int i = 0; i < 12; ++i)
            g.heroDataArr.push_back(std::make_shared<shell::AHeroSaveData>(i % 4, 100 + i, 20, 0, i, i, "Hero"));
    }
    void TearDown() override {
        GM::makeBattleHero = savedHero;
        GM::appendHeroSeq = savedAppend;
        SaveFixture::TearDown();
    }
    void startBattle(int room) {
        GM::s.roomN = room;
        GM::s.GamePageArr.push_back("AddBattle");
        step();
    }
    // Steps until the condition holds; false after `limit` frames.
    template <class F>
    bool stepUntil(F done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    battle::Enemy& enemy() { return *GM::s.enemy; }
    double storedNumber(const char* key) {
        auto rec = stored("vdn1004_slot0");
        const rt::Value* v = rec.find(key);
        return v ? v->number(-1) : -1;
    }
    bool storedFlag(const char* key) {
        auto rec = stored("vdn1004_slot0");
        const rt::Value* v = rec.find(key);
        return v && v->flag();
    }

    decltype(GM::makeBattleHero) savedHero;
    decltype(GM::appendHeroSeq) savedAppend;
};

TEST_F(EnemyBattleTest, ARoomsEnemyIsCapturedGrowsInAttacksDiesAndTheNextRoomIsTypedAndSaved) {
    startBattle(24);
    auto& g = GM::s;
    ASSERT_TRUE(g.enemy);
    EXPECT_EQ(g.enemy, std::dynamic_pointer_cast<battle::Enemy>(gm().enemyObject));
    EXPECT_EQ(g.roomN, 20);
    EXPECT_EQ(g.curLvN, 0);
    // It waits for the squad and its capture, then grows in.
    ASSERT_TRUE(stepUntil([&] { return g.heroSeq.size() == 12 && g.createHeroIDArr.empty(); }));
    EXPECT_EQ(enemy().elementState, "spawn");
    ASSERT_TRUE(stepUntil([&] { return enemy().elementState == "idle"; }));
    EXPECT_FALSE(Render::Enemy_BDArr->empty());
    EXPECT_FALSE(Render::enemyIsRending);
    // It picks a hero and attacks.
    ASSERT_TRUE(stepUntil([&] { return enemy().elementState == "attack"; }));
    EXPECT_TRUE(enemy().hasTarget);
    // The grid marks the hero it attacks.
    ASSERT_TRUE(shell::GameBG::enemyTarget);
    EXPECT_EQ(shell::GameBG::enemyTarget(), enemy().target());
    ASSERT_TRUE(stepUntil([&] { return enemy().elementState == "idle"; }));

    // Killed: booked, cheered, and the next room asked for after the death run.
    const double gold = g.GoldCoin;
    enemy().setHP(-enemy().maxHp);
    EXPECT_EQ(g.roundEnemyN, 1);
    EXPECT_GT(g.GoldCoin, gold);
    EXPECT_NE(g.RoomTimeArr[20].rank, "empty");
    EXPECT_TRUE(std::any_of(g.heroSeq.begin(), g.heroSeq.end(), [](const auto& h) { return h->elementState == "levelUp"; }));
    ASSERT_TRUE(stepUntil([&] { return g.roomN == 21; }, 120));
    EXPECT_EQ(g.maxRN, 21);
    step(2);
    EXPECT_EQ(g.curLvN, 1);
    EXPECT_EQ(enemy().elementState, "spawn");
    EXPECT_FALSE(enemy().died);
    EXPECT_FALSE(g.enemyDied);
    EXPECT_EQ(storedNumber("roomN"), 21);
    EXPECT_EQ(storedNumber("maxRN"), 21);
    // The same enemy object serves the next room.
    EXPECT_EQ(g.enemy, std::dynamic_pointer_cast<battle::Enemy>(gm().enemyObject));
}

TEST_F(EnemyBattleTest, TheLastNormalRoomSavesTheWinThenTheLightTheFilmAndTheVillage) {
    auto& g = GM::s;
    startBattle(170);
    ASSERT_TRUE(stepUntil([&] { return g.createHeroIDArr.empty() && enemy().elementState == "idle"; }));
    // Straight to the room of the final boss.
    g.roomN = 178;
    g.GamePageArr.push_back("refreshRoom");
    ASSERT_TRUE(stepUntil([&] { return enemy().myName == "Evil Loki" && enemy().elementState == "idle"; }));
    ASSERT_FALSE(storedFlag("normalPass"));
    enemy().setHP(-enemy().maxHp);
    ASSERT_TRUE(stepUntil([&] { return g.GameState == "paused"; }, 120));
    EXPECT_TRUE(g.normalPass);
    EXPECT_EQ(g.roomN, 178);
    // The won run reaches the slot before the film is asked for.
    step(2);
    EXPECT_TRUE(storedFlag("normalPass"));
    EXPECT_EQ(std::count(g.GamePageArr.begin(), g.GamePageArr.end(), "AddEnding"), 0);
    EXPECT_EQ(g.topLayer->numChildren() > 0, true);
    // The light calls for the film, which clears the battle.
    ASSERT_TRUE(stepUntil([&] { return g.GameState == "ending"; }, 130));
    EXPECT_FALSE(g.enemy);
    EXPECT_FALSE(gm().enemyObject);
    EXPECT_TRUE(g.heroSeq.empty());
    EXPECT_EQ(shell::GameBG::enemyTarget(), nullptr);
    // The film ends in the village.
    ASSERT_TRUE(stepUntil([&] { return g.GameState == "troops"; }, 1200));
}

} // namespace
