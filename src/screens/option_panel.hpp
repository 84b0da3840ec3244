#pragma once
// The options page, one class for the title screen, the village and the battle. It sets the
// display quality and switches sounds and music; it closes back to the screen that opened it
// and, from the village and the battle, leads to the title screen or to the key list.
//
// How an opener uses it:
//   1. makeOptionPanel(state) with "mainMenu", "troops" or "battle": sets OnState and
//      OptionPanelOpened and makes the page of the current language;
//   2. the opener adds it (the title and battle screens as their own child, the village on
//      the interface layer at the device scale), calls initData() and lowers it to
//      y = tallerY / (2 * appScale);
//   3. while OptionPanelOpened is set the opener hands every released button name to
//      ClickBtn(); the page closes itself on its close, resume and key-list buttons;
//   4. the opener calls ClearUp() when it is cleared itself; on a page that is already
//      closed that does nothing.
// The village and the battle give the page their panel slot through troopsHost and
// battleHost (freeing the slot, queueing the key list).
#include <functional>
#include <memory>
#include <string>

#include "battle/in_game_panels/battle_panel.hpp"
#include "runtime/movie_clip.hpp"
#include "screens/troops_panels/troops_panel.hpp"

namespace screens {

// What a screen with a panel queue lends its panels.
struct PanelHost {
    // Marks the screen's panel slot free ("empty").
    std::function<void()> freePanel;
    // Appends a panel name to the screen's panel queue.
    std::function<void(const std::string&)> queuePanel;
};

// A panel of the battle's queue and of the village's: each fills, forwards to and clears it as
// it does its own panels.
class OptionPanel : public rt::Sprite, public battle::BattlePanel, public TroopsPanel {
public:
    // The screen that opened the page: "mainMenu", "troops" or "battle".
    static inline std::string OnState = "mainMenu";
    // An options page is open; only ClearUp clears it.
    static inline bool OptionPanelOpened = false;
    // The village's and the battle's panel slots. The village's freePanel empties
    // GM::s.ctPanel unless it is replaced.
    static PanelHost troopsHost;
    static inline PanelHost battleHost;
    // Back to the state at program start (tests).
    static void resetClassState();

    OptionPanel();
    ~OptionPanel() override;

    // Goes to the page frame of the screen state, makes the markers ignore the pointer and
    // shows the settings.
    void initData() override;
    // Puts each marker on the button of its setting, with its word.
    void updateData() override;
    // A released button of the page; then the markers follow.
    void ClickBtn(const std::string& name) override;
    // Closes the page (once): off its parent, buttons and page released, the settings saved.
    void ClearUp() override;

    // The page of the language: OptionPanelEn, Zh, Fr or Es (Filipino and others: En).
    rt::MovieClipPtr optionPage;
    // The page symbol for a language index.
    static const char* pageFor(int languageIndex);
    // The page frame for a screen state: 4 in the village, else 1.
    static int frameFor(const std::string& gameState);

private:
    void close();
    void backToTitle();
    void keyList();
    rt::MovieClipPtr child(const char* name) const;
    bool cleared_ = false;
};

// An options page for the opener's state, with OnState and OptionPanelOpened set; the
// opener adds it and calls initData().
std::shared_ptr<OptionPanel> makeOptionPanel(const std::string& onState);

} // namespace screens
