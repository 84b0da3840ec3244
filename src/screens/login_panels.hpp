#pragma once
// The save slot panel of the title screen and the caution shown before a slot is deleted.
// The title screen creates both, refreshes the slot panel every frame and carries out the
// slot actions on their released buttons.
#include <cstdint>
#include <string>

#include "runtime/movie_clip.hpp"

namespace screens {

class LoginPanelMobile : public rt::MovieClip {
public:
    LoginPanelMobile();
    // Both show each slot: its caption, and its delete button only for a used slot.
    void initData();
    void updateData();
    // Releases the seven buttons; the owner removes the panel.
    void ClearUp();

    // The caption of a slot: the new-game words of the language for an empty slot, else how
    // far its game came ("Normal 1%" .. "Hard 100%", the same in every language).
    static std::string slotCaption(bool empty, std::int64_t maxRoom, int languageIndex);
    // The new-game words by language index (English for an unknown index).
    static const char* newGameCaption(int languageIndex);

private:
    void refresh();
};

class LoginPanelOverrideCaution : public rt::MovieClip {
public:
    LoginPanelOverrideCaution();
};

} // namespace screens
