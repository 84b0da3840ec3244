/*
 * Fills the end-of-battle totals from the counters in GM::s. Coming onto the stage raises the
 * shared flag and loads the slain words. initResult then picks the frame for language and mode,
 * writes its texts and queues page requests in GamePageArr, and ClearUp lowers the flag. The words
 * must be loaded before initResult runs, or a non-English slain line outside survive mode shows
 * the bare number.
 */
#include "battle/in_game_panels/battle_result_panel.hpp"

#include <cmath>

#include "combat/game_function.hpp"
#include "runtime/library.hpp"
#include "runtime/text.hpp"
#include "runtime/trace.hpp"
#include "shell/button_mc.hpp"
#include "shell/gm.hpp"

namespace battle {
namespace {

using shell::GM;

// Joined straight onto the number, so words that need a gap carry their own leading space. The
// order follows LanguageIndex.
constexpr std::array<const char*, 5> kSlainWords = {" Enemies Slain", "个敌人被打败", " Ennemis tués",
                                                    " Enemigos asesinados", " Pinaslang na kaaway"};

} // namespace

std::shared_ptr<rt::DisplayObject> BattleResultPanel::make() { return rt::Library::create("BattleResultPanel"); }

BattleResultPanel::BattleResultPanel() {
    // It rests on frame 1 until the results move it.
    for (int f = 1; f <= totalFrames(); ++f) addFrameScript(f, [this] { stop(); });
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "start", [this](rt::Event& e) {
        if (e.target() == this) start();
    });
}

BattleResultPanel::~BattleResultPanel() = default;

void BattleResultPanel::start() {
    battleResultOn = true;
    for (std::size_t i = 0; i < kSlainWords.size(); ++i) enemySlaysTrans[i] = kSlainWords[i];
}

void BattleResultPanel::setText(const char* child, const std::string& text) const {
    if (auto t = childAs<rt::TextField>(child)) t->setText(text);
    else rt::trace(std::string("the result panel has no ") + child + " on frame " + std::to_string(currentFrame()));
}

void BattleResultPanel::initResult() {
    auto& g = GM::s;
    // An index outside 0 to 4 falls back to 0, which keeps both the frame and the lookup in
    // enemySlaysTrans in range.
    const int lang = g.LanguageIndex >= 0 && g.LanguageIndex < 5 ? g.LanguageIndex : 0;
    const bool english = g.Language == "en";
    if (g.GameMode == "survive") {
        // The frame is set before any text, because setText looks its field up on the current
        // frame. Language 2 in a survive run gives 2 * 2 + 2 = frame 6.
        gotoAndStop(frameFor(lang, true));
        // Equalling the old best is no record. A new best is stored here, before the save is
        // queued below.
        const bool best = g.roundEnemyN > g.bestSurviveScore;
        if (best) g.bestSurviveScore = g.roundEnemyN;
        if (auto mark = getChildByName("NewRecord_txt")) mark->visible = best;
        else rt::trace("the result panel has no NewRecord_txt");
        setText("enemySlainTxt", std::to_string(g.roundEnemyN));
        g.GamePageArr.emplace_back("sumbitScore");
    } else {
        gotoAndStop(frameFor(lang, false));
        const std::string n = std::to_string(g.roundEnemyN);
        if (english) setText("enemySlainTxt", n + (g.roundEnemyN > 1 ? " Enemies Slain" : " Enemy Slain"));
        else setText("enemySlainTxt", n + enemySlaysTrans[static_cast<std::size_t>(lang)]);
        setText("goldTxt", combat::GameFunction::NumberToShortString(g.roundGoldN));
    }
    if (english) setText("diamondTitle_txt", g.roundDiamondN > 1 ? "Diamonds Found" : "Diamond Found");
    setText("diamondTxt", std::to_string(g.roundDiamondN));
    if (english) setText("itemsTitle_txt", g.roundItemN > 1 ? "Items Found" : "Item Found");
    setText("itemTxt", std::to_string(g.roundItemN));
    g.GamePageArr.emplace_back("saveGameData");
}

void BattleResultPanel::ClearUp() {
    for (const char* name : {"backToTroopsPageBtn", "highScore_btn"})
        if (auto btn = childAs<shell::ButtonMC>(name)) btn->ClearUp();
    battleResultOn = false;
}

} // namespace battle
