/*
 * Shows save slots 3 to 5 and the caution for deleting one. Joining the stage and the owner's
 * updateData calls both end in refresh, which rewrites the slots from the shared arrays, so the
 * panel keeps no slot state of its own.
 */
#include "screens/login_panels.hpp"

#include <algorithm>
#include <string>

#include "screens/buttons/button_symbols.hpp"
#include "shell/gm.hpp"

namespace screens {
namespace {

using shell::GM;

// Stops a clip on the frame of the current language once its first frame shows.
void stayOnLanguageFrame(rt::MovieClip& clip, int offset) {
    // The language index counts from 0 and frames from 1, so offset 1 puts index 0 on frame 1 and
    // offset 2 puts it on frame 2.
    const int frame = GM::s.LanguageIndex + offset;
    clip.stop();
    if (clip.currentFrame() != frame) clip.gotoAndStop(frame);
}

// Rounds down, also below zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // C++ division drops the fraction towards zero: -100 / 180 gives 0 with a remainder, and the
    // differing signs then lower it to -1.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

} // namespace

const char* LoginPanelMobile::newGameCaption(int languageIndex) {
    switch (languageIndex) {
        case 1: return "新存档";
        case 2: return "Nouveau jeu";
        case 3: return "Nuevo juego";
        case 4: return "Bagong Laro";
        default: return "New Game";
    }
}

std::string LoginPanelMobile::slotCaption(bool empty, std::int64_t m, int languageIndex) {
    if (empty) return newGameCaption(languageIndex);
    // Survive runs carry the furthest room past the last hard room: the share stops at 100 %.
    auto share = [](std::int64_t rooms) { return std::min<std::int64_t>(100, 1 + floorDiv(100 * rooms, 180)); };
    // Room 0 gives 1%, room 90 gives 1 + 50 = 51% and room 179 gives 1 + 99 = 100%.
    if (m < 180) return "Normal " + std::to_string(share(m)) + "%";
    // Counting starts over at room 180, which is "Hard 1%"; room 360 would give 101 and is held at
    // 100.
    return "Hard " + std::to_string(share(m - 180)) + "%";
}

LoginPanelMobile::LoginPanelMobile() {
    addFrameScript(1, [this] { stayOnLanguageFrame(*this, 1); });
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "initLoginPanel", [this](rt::Event& e) {
        if (e.target() == this) initData();
    });
}

void LoginPanelMobile::initData() { refresh(); }
void LoginPanelMobile::updateData() { refresh(); }

void LoginPanelMobile::refresh() {
    for (int n = 3; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        auto slot = childAs<shell::ButtonMC>("gameSlot" + k + "_btn");
        auto reset = childAs<shell::ButtonMC>("resetData" + k + "_btn");
        // The slot number is the array index itself, so both shared arrays need at least six
        // entries.
        const bool empty = GM::s.NoSavedDataArr[static_cast<std::size_t>(n)];
        if (slot) {
            if (auto detail = slot->slotBtnDetail())
                if (auto txt = detail->childAs<rt::TextField>("slot_txt"))
                    txt->setText(slotCaption(empty, GM::s.maxRNArr[static_cast<std::size_t>(n)], GM::s.LanguageIndex));
            if (auto cover = slot->slotGrayCover_mc()) cover->visible = false;
        }
        if (reset) reset->visible = !empty;
    }
}

void LoginPanelMobile::ClearUp() {
    for (const char* name : {"resetData3_btn", "resetData4_btn", "resetData5_btn", "gameSlot3_btn", "gameSlot4_btn",
                             "gameSlot5_btn", "closeSlot_btn"})
        if (auto b = childAs<shell::ButtonMC>(name)) b->ClearUp();
}

LoginPanelOverrideCaution::LoginPanelOverrideCaution() {
    addFrameScript(1, [this] {
        stop();
        // The detail clip's language frames start at frame 2, hence the offset of 2.
        if (auto detail = childAs<rt::MovieClip>("detail_mc")) stayOnLanguageFrame(*detail, 2);
    });
}

} // namespace screens
