// The effect factory: placement, mirroring, sounds, ribbons, the chapter hint, the final
// boss's clips, cached one-shots and unknown names.
#include "combat/effects.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/game_function.hpp"
#include "runtime/trace.hpp"
#include "support/fx_fixture.hpp"

namespace {

using combat::GameFunction;
using shell::GM;

// Runs AddEffect on the fixture's stage and inspects what lands on the layers of GM::s.
class EffectsTest : public testing_support::FxFixture {
protected:
    // Returns the topmost child, which is the newest when effects are added on top. The result is
    // null for an empty layer and also when that child is not a MovieClip, so callers check it
    // before use.
    static std::shared_ptr<rt::MovieClip> lastClip(const std::shared_ptr<rt::Sprite>& layer) {
        if (layer->numChildren() == 0) return nullptr;
        return std::dynamic_pointer_cast<rt::MovieClip>(layer->getChildAt(layer->numChildren() - 1));
    }
    // Sums four layers, so a zero shows that an effect landed on none of them.
    int onLayers() const {
        auto& g = GM::s;
        return g.effectLayer->numChildren() + g.heroLayer->numChildren() + g.topLayer->numChildren() +
               g.uiLayer->numChildren();
    }
};

TEST_F(EffectsTest, AnUnknownNameShowsNothingAndIsTraced) {
    // The capture has to exist before the call, or the trace line would be missed.
    rt::TraceCapture trace;
    GameFunction::AddEffect("fireworks", 100, 100);
    EXPECT_EQ(onLayers(), 0);
    // The name is joined to the message without a blank between them.
    EXPECT_TRUE(trace.contains("no that effectfireworks"));
}

// The limit is strict: 500 keeps the direction and 501 flips it.
TEST_F(EffectsTest, ColumnAndRowEffectsMirrorPastX500) {
    struct Case {
        const char* name;
        double scale;
        int x;
        bool mirrored;
    };
    // The limit applies to x as given and does not grow with the scale: at scale 2 an x of 740 is
    // mirrored, which a limit of 1000 would not do.
    const Case cases[] = {{"x1y3Effect", 1, 480, false}, {"x1y3Effect", 1, 500, false}, {"x1y3Effect", 1, 501, true},
                          {"x4y1Effect", 2, 370, false}, {"x4y1Effect", 2, 740, true}};
    for (const auto& c : cases) {
        GM::s.appScale = c.scale;
        GameFunction::AddEffect(c.name, c.x, 192);
        auto clip = lastClip(GM::s.effectLayer);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_DOUBLE_EQ(clip->scaleX, c.mirrored ? -c.scale : c.scale) << c.name << " " << c.x;
        // Mirroring changes the sign of scaleX alone; a negative scaleY would turn the clip upside
        // down.
        EXPECT_DOUBLE_EQ(clip->scaleY, c.scale);
        EXPECT_DOUBLE_EQ(clip->x, c.x);
    }
}

TEST_F(EffectsTest, HitsAtTheEnemyAndScaledPops) {
    setEnemy(600, 300, 100);
    // Fixed draws make the random offset and rotation of the hits predictable. The order matters,
    // since each effect takes the next values from the list.
    useScripted({0.5, 0.25, 0.5, 0.5});
    GameFunction::AddEffect("warriorNormalHit", 1, 1);  // the position given is not used
    auto hit = lastClip(GM::s.effectLayer);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->className(), "WarriorNormarlHitEffect");
    EXPECT_DOUBLE_EQ(hit->x, 600);
    // 300 - 10 - 35 = 255: the hit sits above the enemy's y by a fixed 10 plus a random part of
    // 0.7 times the 100 given to setEnemy.
    EXPECT_DOUBLE_EQ(hit->y, 300 - 10 - 0.7 * 100 * 0.5);
    EXPECT_DOUBLE_EQ(hit->rotation, 90);
    EXPECT_DOUBLE_EQ(hit->scaleX, 1);

    // Called without a position, as this effect also finds its own place.
    GameFunction::AddEffect("warriorSkillHit");
    auto skill = std::dynamic_pointer_cast<shell::BasicObject>(GM::s.effectLayer->getChildAt(1));
    ASSERT_TRUE(skill);
    // Compares the picture set itself, so the effect must use the shared cached set and not a
    // copy.
    EXPECT_EQ(skill->bmpDataArr, shell::Render::WarriorSkillHitEffect_BDArr);
    EXPECT_DOUBLE_EQ(skill->rotation, 90);  // floor(180 * 0.5)

    GM::s.appScale = 1.5;
    for (const char* name : {"armorDownPop", "speedDownPop", "powerDownPop"}) {
        GameFunction::AddEffect(name, 300, 240);
        auto pop = lastClip(GM::s.effectLayer);
        EXPECT_DOUBLE_EQ(pop->scaleX, 1.5) << name;
        // The scale enlarges the pop but does not move it: y stays 240 and does not become 360.
        EXPECT_DOUBLE_EQ(pop->y, 240);
    }
}

TEST_F(EffectsTest, CachedOneShotsSoundsAndTheirEnd) {
    // The cached set is filled first, because the effect takes its pictures from it and its length
    // decides how long the effect runs.
    fillCachedSet("PlayerTransferEffect", shell::Render::PlayerTransferEffect_BDArr, shell::Render::PlayerTransferEffect_PSArr);
    GameFunction::AddEffect("playerTransferEffect", 120, 340);
    GameFunction::AddEffect("spawnHeroRainBowLight", 200, 340);
    // Each of the two effects asks for one sound, in the order of the calls.
    EXPECT_EQ(services::GameSound::soundRequests, (std::vector<std::string>{"achClaim", "spwanPlayerUnit"}));
    auto fx = std::dynamic_pointer_cast<shell::BasicObject>(GM::s.effectLayer->getChildAt(0));
    ASSERT_TRUE(fx);
    EXPECT_DOUBLE_EQ(fx->x, 120);
    EXPECT_DOUBLE_EQ(fx->scaleX, 1);  // the pictures are already at the device scale
    EXPECT_TRUE(fx->endToRemove);
    // Still while paused; then it plays through and removes itself.
    GM::s.GameState = "paused";
    step(100);
    EXPECT_EQ(fx->parent(), GM::s.effectLayer.get());
    GM::s.GameState = "play";
    // One step for each picture and one more in which the effect takes itself off the layer.
    step(static_cast<int>(shell::Render::PlayerTransferEffect_BDArr->size()) + 1);
    EXPECT_EQ(fx->parent(), nullptr);
}

TEST_F(EffectsTest, ChapterHintNamesTheNextGroupOfRooms) {
    GM::s.appScale = 1.29;
    // Rooms count from 0 but the hint counts from 1, so room 10 opens the group shown as 11-20.
    GM::s.roomN = 10;  // after the chest room 9
    GameFunction::AddEffect("chapterChangeHint");
    auto hint = lastClip(GM::s.uiLayer);
    ASSERT_TRUE(hint);
    EXPECT_DOUBLE_EQ(hint->scaleX, 1.29);
    EXPECT_DOUBLE_EQ(hint->x, 0);
    auto txt = hint->childAs<rt::MovieClip>("LevelIntro_mc")->childAs<rt::TextField>("LevelTxt");
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->text(), "Level 11-20");
    // It plays on while the battle is paused and leaves at its frame 54.
    GM::s.GameState = "paused";
    // One step short of the end, so that the next single step pins the exact moment of removal.
    step(53);
    EXPECT_TRUE(hint->parent());
    step(1);
    EXPECT_FALSE(hint->parent());
}

// Eight clips come from each side, with the right-hand ones mirrored. All bounds are multiplied by
// the scale, so the second pass at 1.29 fails if any part of the placement stays unscaled.
TEST_F(EffectsTest, EvilLokiSpreadsSixteenClipsAndAsksForOneDepthSort) {
    for (double scale : {1.0, 1.29}) {
        GM::s.appScale = scale;
        // Layer and request list are emptied, or the second pass would count the clips and the
        // sort request of the first.
        GM::s.heroLayer->removeChildren();
        GM::s.GamePageArr.clear();
        GameFunction::AddEffect("Evil Loki", 500, 300);
        ASSERT_EQ(GM::s.heroLayer->numChildren(), 16);
        int left = 0, right = 0;
        for (int i = 0; i < 16; ++i) {
            auto c = std::dynamic_pointer_cast<rt::MovieClip>(GM::s.heroLayer->getChildAt(i));
            ASSERT_TRUE(c);
            EXPECT_TRUE(c->className().starts_with("LokiBullet"));
            EXPECT_DOUBLE_EQ(std::abs(c->scaleX), scale);
            EXPECT_GE(c->y, 200 * scale);
            EXPECT_LT(c->y, 360 * scale);
            if (c->scaleX < 0) {
                ++right;
                // The tiny slack absorbs rounding when 667 and 50 are multiplied by 1.29
                // separately.
                EXPECT_GT(c->x, 667 * scale - 50 * scale - 1e-9);
            } else {
                ++left;
                EXPECT_LT(c->x, 320 * scale + 50 * scale);
            }
        }
        EXPECT_EQ(left, 8);
        EXPECT_EQ(right, 8);
        // The sort is requested once for the whole spread, not once for each of the 16 clips.
        EXPECT_EQ(std::count(GM::s.GamePageArr.begin(), GM::s.GamePageArr.end(), "heroSetForward"), 1);
    }
}

// Ribbons start within 30 to either side and less than 50 above the point. The bounds are open on
// one side because a random draw can be 0 but not 1.
TEST_F(EffectsTest, ConfettiRibbonsBurstAroundThePoint) {
    GameFunction::AddEffect("popColorRibbon", 500, 300);
    ASSERT_EQ(GM::s.topLayer->numChildren(), 30);
    for (int i = 0; i < 30; ++i) {
        auto r = std::dynamic_pointer_cast<battle::ColorRibbon>(GM::s.topLayer->getChildAt(i));
        ASSERT_TRUE(r);
        EXPECT_GE(r->x, 470);
        EXPECT_LT(r->x, 530);
        EXPECT_GT(r->y, 250);
        EXPECT_LE(r->y, 300);
        // The ribbons lie on the top layer, so they must not catch the mouse.
        EXPECT_FALSE(r->mouseEnabled);
        EXPECT_FALSE(r->isPlaying());
    }
}

TEST_F(EffectsTest, HealTextAndGlowAtWholePixels) {
    auto unit = unitAt(100.7, 200.9);
    GameFunction::healPopOut(*unit, 1234);
    ASSERT_EQ(GM::s.effectLayer->numChildren(), 2);
    auto glow = std::dynamic_pointer_cast<shell::BasicObject>(GM::s.effectLayer->getChildAt(1));
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->bmpDataArr, shell::Render::AddHpEffect_BDArr);
    EXPECT_DOUBLE_EQ(glow->x, 100);
    // 200.9 becomes 200 with its fraction dropped, and the glow sits 30 above that. The text was
    // added first, so the glow is drawn over it.
    EXPECT_DOUBLE_EQ(glow->y, 170);
    EXPECT_TRUE(std::dynamic_pointer_cast<battle::NormalGoUpTxtMC>(GM::s.effectLayer->getChildAt(0)));
}

} // namespace
