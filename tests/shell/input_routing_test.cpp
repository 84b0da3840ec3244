// The release routing of the game manager: the pause page first, then the swallowing of
// level-select drags, then the buttons.
#include <gtest/gtest.h>

#include "shell/ending_animation.hpp"
#include "support/shell_fixture.hpp"

using shell::GM;
using testing_support::ShellFixture;

namespace {
// Where the ending film's skip button stands on a 992 x 558 device.
constexpr double kSkipX = 900, kSkipY = 468;
} // namespace

class Routing : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        start(992, 558);
        step();
        run("AddBattle");
        run("AddEnding");
        film = std::dynamic_pointer_cast<shell::EndingAnimation>(gm().endingAnimation);
        ASSERT_TRUE(film);
        step(5);
    }
    void run(const char* word) {
        GM::s.GamePageArr.emplace_back(word);
        step();
    }
    void tap(double x, double y, int moves = 0, double dx = 0) {
        stage->queuePointer(rt::PointerAction::Press, x, y);
        for (int i = 1; i <= moves; ++i) stage->queuePointer(rt::PointerAction::Move, x + i * dx, y);
        stage->queuePointer(rt::PointerAction::Release, x + moves * dx, y);
        step();
    }
    bool skipped() const { return film->currentFrame() >= shell::EndingAnimation::kLastFrame - 1 || !film->parent(); }
    std::shared_ptr<shell::EndingAnimation> film;
};

TEST_F(Routing, AReleasedButtonReachesItsRoute) {
    tap(kSkipX, kSkipY);
    EXPECT_TRUE(skipped());
}

TEST_F(Routing, AReleaseWhileThePausePageShowsOnlyResumes) {
    stage->queueActivation(false);
    step();
    stage->queueActivation(true);
    step();
    ASSERT_TRUE(gm().autoPausePageOn);
    tap(kSkipX, kSkipY);
    EXPECT_FALSE(gm().autoPausePageOn);
    EXPECT_EQ(GM::s.GameState, "ending");
    EXPECT_FALSE(skipped());  // the button under the finger did nothing
    tap(kSkipX, kSkipY);
    EXPECT_TRUE(skipped());
}

TEST_F(Routing, LevelSelectDragsAreNoClicks) {
    struct Case {
        int moves;
        double dx;
        bool canDrag;
        bool click;
    };
    const Case cases[] = {
        {16, 0, true, false},   // more than 15 move events
        {15, 0, true, true},    // a tap with a little jitter
        {3, 10, true, false},   // 0 + 10 + 20 pixels summed: more than 20
        {2, 10, true, true},    // 0 + 10
        {16, 0, false, true},   // the hard-mode hint blocks dragging: nothing is swallowed
    };
    for (const Case& c : cases) {
        step(3);  // a film skipped by the previous case ends and hands over first
        GM::s.GamePageArr.clear();
        run("AddBattle");
        run("AddEnding");
        film = std::dynamic_pointer_cast<shell::EndingAnimation>(gm().endingAnimation);
        ASSERT_TRUE(film);
        step(2);
        GM::s.selectLevelOpened = true;
        GM::s.canDragLvCard = c.canDrag;
        GM::s.onMovePanX = 0;
        tap(kSkipX, kSkipY, c.moves, c.dx);
        EXPECT_EQ(skipped(), c.click) << c.moves << " moves of " << c.dx;
        EXPECT_FALSE(GM::s.onDragMove);
        if (!c.click) {
            EXPECT_EQ(gm().onMoveCheckInc, 0);
            EXPECT_EQ(gm().onMoveCheckDis, 0);
        }
    }
}
