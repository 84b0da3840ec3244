#include "battle/game_ui.hpp"

#include <exception>

#include "battle/enemy.hpp"
#include "battle/in_game_panels/battle_panel.hpp"
#include "combat/battle_units.hpp"
#include "combat/fight_data.hpp"
#include "combat/game_function.hpp"
#include "runtime/library.hpp"
#include "runtime/trace.hpp"
#include "services/game_sound.hpp"
#include "shell/game_bg.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace battle {
namespace {

using services::GameSound;
using shell::GM;

BattlePanel* asPanel(const std::shared_ptr<rt::DisplayObject>& o) { return dynamic_cast<BattlePanel*>(o.get()); }
shell::Screen* asScreen(const std::shared_ptr<rt::DisplayObject>& o) { return dynamic_cast<shell::Screen*>(o.get()); }

void initPanel(const std::shared_ptr<rt::DisplayObject>& o) {
    if (auto* p = asPanel(o)) p->initData();
}

// A panel's own clear-up, or off its parent when it has none.
void clearPanel(const std::shared_ptr<rt::DisplayObject>& o) {
    if (!o) return;
    if (auto* s = asScreen(o)) s->ClearUp();
    else o->removeFromParent();
}

// Panels lie lowered by half the height left below the design surface.
double loweredY() { return GM::s.tallerY / (2 * GM::s.appScale); }

// The food rows: item row, test period, clip, pieces and heal share.
struct FoodRow {
    std::size_t item;
    int period;
    const char* clip;
    int pieces;
    double healShare;
};
constexpr FoodRow kFoodRows[] = {
    {36, 540, "DropApple", 10, 0.5},
    {37, 600, "DropBanana", 7, 0.5},
    {38, 800, "DropPizza", 5, 1},
};

// Runs one step of the clear-up; a failure is traced and the clear-up goes on.
template <class F>
void guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        rt::trace(std::string("a error when clear up the battle screen's ") + what + ": " + e.what());
    } catch (...) {
        rt::trace(std::string("a error when clear up the battle screen's ") + what);
    }
}

} // namespace

void GameUI::resetClassState() {
    curPanel = "empty";
    nextPanelArr.clear();
}

GameUI::GameUI() {
    skillPanel = childAs<SkillPanel>("skillPanel");
    addFrameScript(1, [this] { stop(); });
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "setUp", [this](rt::Event& e) {
        if (e.target() == this) setUp();
    });
}

GameUI::~GameUI() = default;

void GameUI::setUp() {
    if (setUp_) return;
    setUp_ = true;
    if (!skillPanel) rt::trace("the battle screen has no skillPanel");
    // 1. The top bar at the screen's origin: it scales with the screen.
    if (makers.topPanel) topPanel = makers.topPanel();
    if (topPanel) {
        addChild(topPanel);
        topPanel->x = 0;
        topPanel->y = 0;
    }
    // 2. The skill bar against the bottom edge of the device; what it holds beside the field
    // keeps its place.
    if (skillPanel) {
        const double down = GM::s.tallerY / GM::s.appScale;
        skillPanel->y += down;
        skillPanel->keepFieldPieces(down);
    }
    // 3. Shop levels and owned items become the battle's values.
    combat::FightData::initShopData();
    combat::FightData::initCardItemFightData();
    // 4. The training point of a survive run, on node 24.
    if (GM::s.GameMode == "survive" && makers.rainbowPointPanel) rainbowPointPanel = makers.rainbowPointPanel();
    if (rainbowPointPanel && GM::s.bgLayer) {
        GM::s.bgLayer->addChild(rainbowPointPanel);
        rainbowPointPanel->scaleX = rainbowPointPanel->scaleY = 0.8 * GM::s.appScale;
        const auto& nodes = shell::GameBG::NodeArr;
        if (nodes.size() > shell::GameBG::kRainbowPoint && nodes[shell::GameBG::kRainbowPoint]) {
            rainbowPointPanel->x = nodes[shell::GameBG::kRainbowPoint]->x * GM::s.appScale;
            rainbowPointPanel->y = nodes[shell::GameBG::kRainbowPoint]->y * GM::s.appScale;
        }
        initPanel(rainbowPointPanel);
    }
    // 5. The frame step.
    addEventListener(rt::EventType::ENTER_FRAME, this, "GameUIHandler", [this](rt::Event&) { GameUIHandler(); });
    // 6. The auto-attack tip until a room beyond the first has been reached.
    if (GM::s.maxRN == 0) combat::GameFunction::AddEffect("autoAttackTip");
}

void GameUI::GameUIHandler() {
    changePanelControl();
    if (GM::s.GameState != "play") return;
    if (skillPanel) skillPanel->updateData();
    if (auto* p = asPanel(topPanel)) p->updateData();
    if (auto* p = asPanel(rainbowPointPanel); p && GM::s.GameMode == "survive") p->updateData();
    interval = interval < 6000 ? interval + 1 : 0;
    CheckDropFood();
    leaveTipControl();
}

void GameUI::changePanelControl() {
    if (nextPanelArr.empty() || curPanel != "empty") return;
    // On the way out of the battle nothing opens any more.
    if (leaving_) return;
    const std::string head = nextPanelArr.front();
    // The results show once: a later request (another hero falling, a run after the squad
    // fell) is dropped.
    if (head == "battleResutlPanel" && resultPanelOpened_) {
        rt::trace("the result panel is already open: battleResutlPanel dropped");
        nextPanelArr.erase(nextPanelArr.begin());
        return;
    }
    const bool known = head == "keySettingsPanel" || head == "optionPanel" || head == "battleResutlPanel" ||
                       head == "transferPanel";
    if (known) {
        // A panel whose part of the game is not there yet: reported and dropped; the battle
        // goes on.
        const bool canMake = (head == "keySettingsPanel" && makers.keySettingPanel) ||
                             (head == "optionPanel" && makers.optionPanel) ||
                             (head == "battleResutlPanel" && makers.battleResultPanel) ||
                             (head == "transferPanel" && makers.transferPanel);
        if (!canMake) {
            rt::trace("!!!! no that panel" + head);
            nextPanelArr.erase(nextPanelArr.begin());
            return;
        }
    }
    GM::s.GameState = "paused";
    curPanel = head;
    if (head == "keySettingsPanel") {
        keySettingPanel = makers.keySettingPanel();
        if (keySettingPanel) {
            addChild(keySettingPanel);
            initPanel(keySettingPanel);
        }
    } else if (head == "optionPanel") {
        optionPanel = makers.optionPanel();
        if (optionPanel) {
            addChild(optionPanel);
            optionPanelOpened_ = true;
            initPanel(optionPanel);
            optionPanel->y = loweredY();
        }
    } else if (head == "battleResutlPanel") {
        if (leaveBattleTip && leaveBattleTip->parent() == GM::s.uiLayer.get()) leaveBattleTip->removeFromParent();
        resultPanelOpened_ = true;
        battleResultPanel = makers.battleResultPanel();
        if (battleResultPanel) {
            addChild(battleResultPanel);
            initPanel(battleResultPanel);
            battleResultPanel->y = loweredY();
        }
        GameSound::gameSoundHandler("reslutPanel");
        GameSound::gameMusicHandler("musicOff");
    } else if (head == "transferPanel") {
        transferPanel = makers.transferPanel(needTransferHero);
        if (transferPanel && GM::s.uiLayer) {
            GM::s.uiLayer->addChild(transferPanel);
            transferPanel->scaleX = transferPanel->scaleY = GM::s.appScale;
            transferPanel->y = loweredY();
            initPanel(transferPanel);
        }
    } else {
        rt::trace("!!!! no that panel" + head);
    }
    if (!nextPanelArr.empty()) nextPanelArr.erase(nextPanelArr.begin());
}

void GameUI::CheckDropFood() {
    if (GM::s.duringLevelProgressBar) return;
    const double r = shell::random();
    for (const FoodRow& f : kFoodRows) {
        if (f.item >= GM::s.ItemArr.size()) continue;
        const auto& item = GM::s.ItemArr[f.item];
        if (item.state <= 0 || interval % f.period != f.period - 1 || !(r < item.value)) continue;
        if (!makers.dropFood) continue;
        for (int i = 0; i < f.pieces; ++i) makers.dropFood(f.clip, f.healShare);
    }
}

void GameUI::leaveTipControl() {
    auto& tips = GM::s.tipsArr;
    const Enemy* e = combat::BattleUnits::enemy();
    if (tips.size() > 6 && tips[6] == "LeaveBattleTip" && e && GM::s.RankTimeCheck.size() > 2 &&
        GM::s.EInc > GM::s.RankTimeCheck[2].frames && e->curHp > e->maxHp / 2.0 && GM::s.roomN > 6) {
        tips[6] = "LeaveBattleTipAdded";
        leaveBattleTip = rt::Library::create("LeaveBattleTip");
        if (!leaveBattleTip) leaveBattleTip = rt::make<rt::MovieClip>();
        leaveBattleTip->mouseEnabled = false;
        if (auto* c = leaveBattleTip->asContainer()) c->mouseChildren = false;
        if (GM::s.uiLayer) GM::s.uiLayer->addChild(leaveBattleTip);
        leaveBattleTip->scaleX = leaveBattleTip->scaleY = GM::s.appScale;
        leaveTipInc = 1;
    }
    if (leaveTipInc > 0) {
        leaveTipInc += 1;
        if (leaveTipInc > 150) {
            leaveTipInc = -1;
            if (leaveBattleTip && leaveBattleTip->parent()) leaveBattleTip->removeFromParent();
        }
    }
}

void GameUI::ClickBtn(const std::string& name) {
    // 1. The options panel takes every name while it is open.
    if (curPanel == "optionPanel") {
        if (auto* p = asScreen(optionPanel)) p->ClickBtn(name);
        return;
    }
    // 2. So does the ascension panel.
    if (curPanel == "transferPanel" && transferPanel) {
        if (auto* p = asScreen(transferPanel)) p->ClickBtn(name);
        return;
    }
    // 3. By name.
    for (const char* skill : shell::kSkillButtonNames)
        if (name == skill) {
            if (skillPanel) skillPanel->ClickSkillN(name);
            return;
        }
    if (name == "runBtn") {
        if (!GM::s.enemyDied) nextPanelArr.emplace_back("battleResutlPanel");
    } else if (name == "openOptions_btn") {
        if (!GM::s.enemyDied) {
            GameSound::gameSoundHandler("openDoor");
            nextPanelArr.emplace_back("optionPanel");
        }
    } else if (name == "backToTroopsPageBtn") {
        curPanel = "empty";
        leaving_ = true;
        GM::s.GamePageArr.emplace_back("leaveBattle");
    } else if (name == "highScore_btn") {
        GM::s.GamePageArr.emplace_back("listScorePanel");
    } else if (name == "closeKeyBoradBtn" || name == "keySettingsDone_btn") {
        curPanel = "empty";
        GM::s.GameState = "play";
        if (keySettingPanel) {
            clearPanel(keySettingPanel);
            keySettingPanel->removeFromParent();
            keySettingPanel.reset();
        }
        if (makers.stopWaitingKeyBoard) makers.stopWaitingKeyBoard();
    } else if (name == "openTransferPanelBtn") {
        const auto& nodes = shell::GameBG::NodeArr;
        needTransferHero = nodes.size() > shell::GameBG::kRainbowPoint && nodes[shell::GameBG::kRainbowPoint]
                               ? nodes[shell::GameBG::kRainbowPoint]->myHero
                               : nullptr;
        nextPanelArr.emplace_back("transferPanel");
    } else if (name == "xpSpeed_btn") {
        // The training point changes its speed on its own button's name.
        if (auto* p = asScreen(rainbowPointPanel)) p->ClickBtn(name);
    }
}

void GameUI::ClearUp() {
    // 1. Nothing queued reaches a later battle.
    nextPanelArr = {};
    // 2. No more frame steps.
    removeEventListener(rt::EventType::ENTER_FRAME, this, "GameUIHandler");
    // 3. Every part on its own.
    if (optionPanelOpened_) guarded("options panel", [this] { clearPanel(optionPanel); });
    guarded("skill bar", [this] {
        if (skillPanel) skillPanel->ClearUp();
    });
    guarded("top bar", [this] { clearPanel(topPanel); });
    guarded("training point", [this] { clearPanel(rainbowPointPanel); });
    guarded("result panel", [this] {
        if (!battleResultPanel) return;
        auto panel = battleResultPanel;
        battleResultPanel.reset();
        clearPanel(panel);
        panel->removeFromParent();
    });
    guarded("leave-battle tip", [this] {
        if (leaveBattleTip && leaveBattleTip->parent()) leaveBattleTip->removeFromParent();
    });
    // 4. Last, the screen leaves its layer, whatever failed before.
    removeFromParent();
}

} // namespace battle
