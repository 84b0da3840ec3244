#pragma once
// The level select: a strip of six cards, each a group of ten rooms, paged by the arrows or
// by dragging with a fling; the groups not yet reached are locked, each card counts its best
// ranks, and a toggle switches between the normal and the hard part of the strip. Its drag
// flags (selectLevelOpened, canDragLvCard, onDragMove) live in GM::s, where the input routing
// and the buttons read them.
#include <array>
#include <memory>
#include <string>

#include "runtime/movie_clip.hpp"
#include "shell/button_mc.hpp"
#include "shell/screen.hpp"

namespace screens {

class SelectLevelPage : public rt::MovieClip, public shell::Screen {
public:
    // 0 normal, 1 hard: where the mode toggle jumps and the first page.
    static inline int curMode = 0;
    static constexpr int kFirstPage = 2;
    static constexpr int kLastPage = 34;

    SelectLevelPage();
    ~SelectLevelPage() override;

    // Chooses the first page when none is chosen yet, then shows the cards.
    void initData();
    void ClickBtn(const std::string& name) override;
    void ClearUp() override;
    // The per-frame step: the drag, the fling and the paging by position.
    void step();
    // Moves the six cards by d device pixels, unless the end of the strip refuses it.
    void moveCards(int d);
    void showCards();

    // The first room of card i on page p.
    static int firstRoom(int page, int i) { return 10 * (page + i - 3); }
    // The first page for the room and mode.
    static int firstPage(int roomN, int mode);

    int ctPageN = -1;
    int tooFastInc = 0;
    std::array<shell::ButtonMCPtr, 6> ch{};

private:
    void setUp();
    void toggleMode();
    void startBattle(int card);
    shell::ButtonMCPtr button(const char* name) const;
    bool stepping_ = false;
};

} // namespace screens
