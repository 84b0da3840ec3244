// Floating texts, confetti and the self-removing clips: their styles and colours, the
// picture a text is drawn into, their motion and lifetimes, all also while paused.
#include "battle/float_texts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "combat/create_bullet.hpp"
#include "combat/game_function.hpp"
#include "combat/support/fx_fixture.hpp"
#include "runtime/capture.hpp"
#include "runtime/library.hpp"
#include "shell/numeric.hpp"

namespace {

using battle::CostDamageTxtMC;
using battle::NormalGoUpTxtMC;
using combat::GameFunction;
using shell::GM;

// The tests make texts through GameFunction or build them straight on a bitmap, then drive them
// with step() and compare place, alpha and parent after each stretch. last() fetches whatever was
// placed on the effect layer most recently, so it has to be called before anything else joins that
// layer. The motion tests script the random draws before the object is built, because speed, side
// and tilt are settled in its construction, and they set GameState to "paused" because these
// objects must keep moving regardless.
class FloatTextsTest : public testing_support::FxFixture {
protected:
    // Looks at the top child alone. An empty layer gives null, and so does a top child of another
    // class, so a null result also reveals that the wrong style of text was made.
    template <class T>
    std::shared_ptr<T> last() {
        auto& l = GM::s.effectLayer;
        if (l->numChildren() == 0) return nullptr;
        return std::dynamic_pointer_cast<T>(l->getChildAt(l->numChildren() - 1));
    }
    // Whether some fully opaque pixel of the picture is exactly the colour.
    static bool hasPixel(const rt::BitmapData& b, std::uint32_t rgb) {
        // The alpha byte is part of the comparison, so blended glyph edges do not count even when
        // their colour would match. One match ends the scan.
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                if (b.getPixel32(x, y) == (0xFF000000u | rgb)) return true;
        return false;
    }
    // The width the text's picture must have: the field widened to the text and 10 more.
    static int expectedWidth(const char* symbol, const char* field, const std::string& text) {
        // A fresh copy of the symbol measures the text in the symbol's own font and size, without
        // putting anything on a layer.
        auto s = rt::Library::create(symbol);
        auto f = s->childAs<rt::TextField>(field);
        f->setText(text);
        const double sc = GM::s.appScale;
        // The padded width is scaled, but must not drop below the unscaled text. For a text 40
        // wide, scale 1 gives 50 and a picture of 60; scale 0.5 gives 25, which is under 40, so 45
        // is taken and the picture is 55 wide.
        double w = (f->textWidth() + 10) * sc;
        if (w < f->textWidth()) w = f->textWidth() + 5;
        return shell::toInt(w + 10);
    }
};

TEST_F(FloatTextsTest, StyleAndHolderByKind) {
    auto unit = unitAt(400, 300);
    unit->addChild(rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(40, 80)));
    // The scale 0.5 is there for the fallback in expectedWidth: (t + 10) / 2 is below t for every
    // text wider than 10.
    for (double scale : {1.0, 1.29, 0.5}) {
        GM::s.appScale = scale;
        GameFunction::popOutTxt(*unit, "1.23k", "normal");
        auto rising = last<NormalGoUpTxtMC>();
        ASSERT_TRUE(rising);
        const int w = rising->bitmap->bitmapData->width();
        EXPECT_EQ(w, expectedWidth("NormalPopTxt", "damageTxt", "1.23k")) << scale;
        // The text is centred on the unit's x: a picture 55 wide starts at 400 - 27.5 = 372.5.
        // Dividing by 2.0 keeps the half pixel of an odd width.
        EXPECT_DOUBLE_EQ(rising->x, 400 - w / 2.0);
        EXPECT_DOUBLE_EQ(rising->y, 300 - 40);
        for (const char* kind : {"skill", "skill2"}) {
            GameFunction::popOutTxt(*unit, "Miss", kind);
            auto jumping = last<CostDamageTxtMC>();
            ASSERT_TRUE(jumping) << kind;
            EXPECT_EQ(jumping->bitmap->bitmapData->width(), expectedWidth("SkillDamageTxt", "damageTxt", "Miss"));
        }
    }
}

// The colour depends on the enemy's breakTimes, not on the unit the text pops out of, which here
// is a hero. At 1 the text keeps its look; from 2 on "normal" turns yellow and both skill kinds
// turn red.
TEST_F(FloatTextsTest, BrokenEnemyColoursEveryText) {
    setEnemy(700, 300, 100, 1);
    auto hero = unitAt(300, 300, "Warrior", 0);
    struct Case {
        int breakTimes;
        const char* kind;
        std::uint32_t colour;
        bool expected;
    };
    // The last case asks for white at breakTimes 2 and expects none, so the yellow must replace
    // the symbol's white instead of being mixed in beside it.
    const Case cases[] = {{1, "normal", 0xFFFF00, false}, {1, "skill", 0xFF0000, false}, {2, "normal", 0xFFFF00, true},
                          {2, "skill", 0xFF0000, true},    {3, "skill2", 0xFF0000, true}, {2, "normal", 0xFFFFFF, false}};
    for (const auto& c : cases) {
        enemy->breakTimes = c.breakTimes;
        GameFunction::popOutTxt(*hero, "888", c.kind);
        // The kinds produce two different classes, so the text is taken as a plain container,
        // whose child 0 is the bitmap the text was drawn into.
        auto txt = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
            GM::s.effectLayer->getChildAt(GM::s.effectLayer->numChildren() - 1));
        auto bmp = std::dynamic_pointer_cast<rt::Bitmap>(txt->getChildAt(0));
        EXPECT_EQ(hasPixel(*bmp->bitmapData, c.colour), c.expected) << c.kind << " " << c.breakTimes;
    }
    // A plain number keeps the symbol's own white.
    enemy->breakTimes = 1;
    // breakTimes has to be set back to 1 first, since the last case of the loop left it at 2.
    GameFunction::popOutTxt(*hero, "888", "normal");
    EXPECT_TRUE(hasPixel(*last<NormalGoUpTxtMC>()->bitmap->bitmapData, 0xFFFFFF));
    // Heal numbers never change colour.
    enemy->breakTimes = 2;
    GameFunction::healPopOut(*hero, 50);
    // The heal number is the second child from the top, because healPopOut puts one more object
    // above it; last() would find that one instead.
    auto heal = std::dynamic_pointer_cast<NormalGoUpTxtMC>(GM::s.effectLayer->getChildAt(GM::s.effectLayer->numChildren() - 2));
    ASSERT_TRUE(heal);
    EXPECT_FALSE(hasPixel(*heal->bitmap->bitmapData, 0xFFFF00));
}

TEST_F(FloatTextsTest, RisingTextMovesEvenlyFadesAndLeavesWhilePaused) {
    GM::s.GameState = "paused";
    // The pairs pin the edges of the speed draw. They agree with 2 + 2r rounded to the nearest
    // whole number: 0.74 gives 3.48 and so 3, while 0.75 gives 3.5 and so 4.
    for (const auto& [r, dy] : {std::pair{0.0, 2.0}, {0.3, 3.0}, {0.74, 3.0}, {0.75, 4.0}, {0.999, 4.0}}) {
        useScripted({r});
        auto t = rt::make<NormalGoUpTxtMC>(std::make_shared<rt::BitmapData>(10, 10));
        GM::s.effectLayer->addChild(t);
        EXPECT_DOUBLE_EQ(t->dy, dy);
        for (int i = 1; i <= 30; ++i) {
            step();
            EXPECT_DOUBLE_EQ(t->y, -dy * i);
            // Full alpha holds through step 25, then 0.2 goes at each step: 0.8 after step 26 and
            // 0 after step 30. The tolerance absorbs the rounding of repeated subtraction.
            EXPECT_NEAR(t->alpha, i <= 25 ? 1.0 : 1.0 - 0.2 * (i - 25), 1e-9);
            ASSERT_TRUE(t->parent()) << i;
        }
        // At step 30 the text is invisible but still on the layer; only step 31 takes it off.
        step();
        EXPECT_FALSE(t->parent());
    }
}

TEST_F(FloatTextsTest, JumpingTextLeapsDriftsAndLeavesAfterSixtySteps) {
    GM::s.GameState = "paused";
    useScripted({0.5, 0.2});  // drift 1.5 per step, to the left
    auto t = rt::make<CostDamageTxtMC>(std::make_shared<rt::BitmapData>(10, 10));
    GM::s.effectLayer->addChild(t);
    EXPECT_EQ(t->left, -1);
    double top = 0;
    int turn = 0;
    for (int i = 1; i <= 60; ++i) {
        step();
        EXPECT_NEAR(t->x, -1.5 * i, 1e-9);
        if (t->y < top) top = t->y;
        // Notes the first step after which DropY points downwards, which is where the leap turns
        // into a fall.
        if (turn == 0 && t->DropY > 0) turn = i;
        ASSERT_TRUE(t->parent());
    }
    EXPECT_EQ(turn, 15);
    // Step k moves the text by -22 + 1.5k. Steps 1 to 14 go up, the last by -1, and add up to -308
    // + 157.5 = -150.5; step 15 moves by +0.5, hence the turn at 15.
    EXPECT_NEAR(top, -22 * 14 + 1.5 * 105, 1e-9);  // about 150 pixels up
    EXPECT_LE(t->alpha, 0);
    step();
    EXPECT_FALSE(t->parent());
}

TEST_F(FloatTextsTest, RibbonStopsItsDriftFadesAndEnds) {
    GM::s.GameState = "paused";
    // DropY, dy, left, rotation, DropX, dx: left, rotation 180 -> -180 (which reads 180),
    // push -(10 + 1.4) = -11.4, slow-down 1.5
    useScripted({0.0, 0.5, 0.2, 0.5, 0.1, 0.5});
    auto r = rt::make<battle::ColorRibbon>();
    GM::s.topLayer->addChild(r);
    EXPECT_EQ(r->left, -1);
    EXPECT_DOUBLE_EQ(r->rotation, 180);
    EXPECT_NEAR(r->DropX, -11.4, 1e-9);
    // -11.4 +1.5 each step: -9.9 ... -0.9 after 7 steps, 0 on the next, and 0 from then on.
    for (int i = 1; i <= 7; ++i) step();
    EXPECT_NEAR(r->DropX, -0.9, 1e-9);
    // Another 1.5 would carry -0.9 to +0.6. The drift has to stop at exactly 0 instead of
    // reversing, so the comparison is exact.
    step();
    EXPECT_EQ(r->DropX, 0);
    const double x = r->x;
    step(3);
    EXPECT_EQ(r->x, x);
    EXPECT_DOUBLE_EQ(r->DropY, 5);  // the fall is capped
    // Eleven steps have run by now, each taking one degree off: 180 - 11 = 169.
    EXPECT_DOUBLE_EQ(r->rotation, 169);
    // The fade starts once the drift has stopped after step 8, so steps 9 to 11 have taken 3/32.
    // At step 40 all 32 parts are gone, and step 41 removes the ribbon.
    EXPECT_DOUBLE_EQ(r->alpha, 29.0 / 32);
    step(29);  // inc 40
    EXPECT_TRUE(r->parent());
    step();
    EXPECT_FALSE(r->parent());
}

// A ribbon starts anywhere in (-360, 360) and straightens the short way: from every start its
// tilt shrinks by a degree a frame until it is within 5 degrees of upright, and stays there.
TEST_F(FloatTextsTest, RibbonsStraightenFromEveryStart) {
    GM::s.GameState = "paused";
    // Scripted starts through the ribbon's own draw: right 300 and left 300 (-300).
    for (auto [side, want] : {std::pair{0.9, -60.0}, std::pair{0.1, 60.0}}) {
        // The third draw picks the side and the fourth, times 360, the tilt. A rotation reads back
        // within 180 degrees of upright, so 300 becomes -60 and -300 becomes 60.
        useScripted({0.0, 0.5, side, 300.0 / 360, 0.1, 0.5});
        auto r = rt::make<battle::ColorRibbon>();
        EXPECT_DOUBLE_EQ(r->rotation, want) << side;
        r->step();
        EXPECT_DOUBLE_EQ(std::abs(r->rotation), 59) << side;
    }
    useScripted({0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
    auto r = rt::make<battle::ColorRibbon>();
    // One ribbon serves all 719 starts. It is on no layer and is stepped directly, so
    // straightening must go on working long after the 41 steps a ribbon normally lasts.
    for (int start = -359; start <= 359; ++start) {
        r->rotation = start;
        double tilt = std::abs(r->rotation);
        // The worst start, a tilt of 180, needs 175 steps to come down to 5; the remaining ones
        // check that it then stays put.
        for (int i = 0; i < 180; ++i) {
            r->step();
            const double now = std::abs(r->rotation);
            ASSERT_EQ(now, tilt > 5 ? tilt - 1 : tilt) << "start " << start << ", step " << i;
            tilt = now;
        }
        EXPECT_LE(tilt, 5) << start;
    }
}

TEST_F(FloatTextsTest, EveryHitClipEndsAtItsFrameAlsoWhilePaused) {
    // The clips are bound before the loop creates them by name, since each must come out of the
    // library as a OneShotClip.
    battle::FloatTexts::bindClips();
    GM::s.GameState = "paused";
    for (const auto& [name, end] : battle::FloatTexts::oneShotClips()) {
        auto clip = rt::Library::create(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_TRUE(std::dynamic_pointer_cast<battle::OneShotClip>(clip)) << name;
        // A clip shorter than its end frame could never reach the point where it removes itself.
        EXPECT_GE(clip->totalFrames(), end) << name;
        GM::s.effectLayer->addChild(clip);
        step(end - 1);
        EXPECT_TRUE(clip->parent()) << name;
        step();
        EXPECT_FALSE(clip->parent()) << name;
        // The test still holds the clip after its removal, so it can check that the playhead
        // stopped at the end frame.
        EXPECT_EQ(clip->currentFrame(), end);
    }
}

// A scene of a few shots, effects and numbers, written as a picture (to the folder named by
// VALDRUN_PICTURE_DIR, else a temporary one) for a look by eye.
TEST_F(FloatTextsTest, ScenePicture) {
    using shell::Render;
    fillCachedSet("MageBullet", Render::MageBullet_BDArr, Render::MageBullet_PSArr);
    fillCachedSet("FireBallAnimation", Render::FireBall_BDArr, Render::FireBall_PSArr);
    fillCachedSet("WarriorSkillHitEffect", Render::WarriorSkillHitEffect_BDArr, Render::WarriorSkillHitEffect_PSArr);
    fillCachedSet("AddHpEffect", Render::AddHpEffect_BDArr, Render::AddHpEffect_PSArr);
    fillCachedSet("PlayerLevelUpEffect", Render::PlayerLevelUpEffect_BDArr, Render::PlayerLevelUpEffect_PSArr);
    stage->backgroundColor = 0x2a3a4a;
    auto ground = rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(992, 220, 0xFF4a6a3a));
    ground->y = 338;
    GM::s.bgLayer->addChild(ground);
    auto sky = rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(992, 338, 0xFF3a5a7a));
    GM::s.bgLayer->addChild(sky);
    setEnemy(760, 360, 140, 2);
    GM::s.heroLayer->addChild(enemy);

    // A shooter may yield no bullet, hence the null check. Bullets not marked rended take the app
    // scale here, before initBO and before they join the layer.
    auto add = [](const battle::BulletPtr& b) {
        if (!b) return;
        if (!b->rended) b->scaleX *= GM::s.appScale, b->scaleY *= GM::s.appScale;
        b->initBO();
        GM::s.bulletLayer->addChild(b);
    };
    const char* shooters[] = {"Priest", "Mage", "Archer", "Snow Hole", "Pirate Dorran", "Bunny Girl", "TNT Troll", "Fireman"};
    int i = 0;
    for (const char* name : shooters) {
        // The first three names are heroes with ids 1 to 3 shooting right at x 760; the others get
        // ids from 123 up and shoot left at x 200.
        const bool hero = i < 3;
        const int id = hero ? i + 1 : 120 + i;
        auto shooter = unitAt(hero ? 150 + 60 * i : 700 - 40 * i, hero ? 360 - 30 * i : 300, name, id, hero);
        add(combat::CreateBullet::NormalBullet(*shooter, hero ? 760 : 200, hero ? 300 : 330, nullptr));
        ++i;
    }
    add(combat::CreateBullet::SkillBullet(*unitAt(700, 330, "Mr Boss", 120, false), 200, 330, nullptr));
    auto hero = unitAt(220, 380, "Priest", 1);
    GameFunction::AddEffect("warriorSkillHit");
    GameFunction::AddEffect("playerLevelUpEffect", 120, 420);
    GameFunction::AddEffect("x1y3Effect", 420, 192);
    GameFunction::AddEffect("armorDownPop", 300, 260);
    GameFunction::AddEffect("popColorRibbon", 496, 200);
    GameFunction::popOutTxt(*enemy, "12.3k", "normal");
    GameFunction::popOutTxt(*enemy, "45.6k", "skill");
    GameFunction::popOutTxt(*hero, "Miss", "skill");
    GameFunction::healPopOut(*hero, 250);
    // A few steps let shots, effects and numbers move off their starting places before the picture
    // is written.
    step(3);
    // Something of every layer shows: not a plain background.
    EXPECT_GT(writePicture("battle-effects.png"), 50u);
}

} // namespace
