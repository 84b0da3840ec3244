#pragma once
// The battle screen on a headless stage: every layer of the game, the authored layout of the
// screen and its skill bar, a grid of 25 nodes, an enemy standing idle and hurt, and heroes
// placed on nodes on request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game_ui.hpp"
#include "battle/install.hpp"
#include "combat/achievements.hpp"
#include "combat/rewards.hpp"
#include "combat/support/fx_fixture.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"

namespace testing_support {

class BattleUiFixture : public FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        battle::install();
        battle::GameUI::resetClassState();
        battle::GameUI::makers = {};
        battle::SkillPanel::doSkillAttack = nullptr;
        battle::SkillPanel::doSkill2Attack = nullptr;
        battle::SkillPanel::clickSkillSound = nullptr;
        setEnemy(492, 316);
        enemy->elementState = "idle";
        enemy->maxHp = 1000;
        enemy->curHp = 900;
        shell::GameBG::NodeArr.clear();
        for (int n = 0; n < shell::GameBG::kNodeCount; ++n) {
            auto node = rt::make<shell::BGNode>();
            node->NID = n;
            node->x = 100 + 30 * n;
            node->y = 400;
            shell::GameBG::NodeArr.push_back(node);
        }
    }
    void TearDown() override {
        battle::GameUI::makers = {};
        battle::GameUI::resetClassState();
        battle::SkillPanel::doSkillAttack = nullptr;
        battle::SkillPanel::doSkill2Attack = nullptr;
        battle::SkillPanel::clickSkillSound = nullptr;
        combat::Achievements::squad = {};
        combat::Rewards::displays = {};
        shell::GM::setAllSkillCDAlmostReady = nullptr;
        shell::GameBG::resetClassState();
        FxFixture::TearDown();
    }
    // The battle screen from the game's factory, on the interface layer.
    std::shared_ptr<battle::GameUI> addScreen() {
        auto ui = std::dynamic_pointer_cast<battle::GameUI>(shell::GM::makeGameUI());
        EXPECT_TRUE(ui);
        shell::GM::s.uiLayer->addChild(ui);
        return ui;
    }
    // A hero of the type on the node, able and in the squad.
    std::shared_ptr<battle::Hero> heroOn(int node, int type) {
        auto h = unitAt(100 + 30.0 * node, 400, "empty", type);
        h->myNID = node;
        h->elementState = "idle";
        shell::GM::s.heroSeq.push_back(h);
        auto& n = shell::GameBG::NodeArr[static_cast<std::size_t>(node)];
        n->hasHeroOn = true;
        n->myHero = h;
        return h;
    }
    static void unlock(int row, int cooldown = -1) {
        auto& r = shell::GM::s.SkillArr[static_cast<std::size_t>(row)];
        r.available = 1;
        if (cooldown >= 0) r.cooldown = cooldown;
    }
};

} // namespace testing_support
