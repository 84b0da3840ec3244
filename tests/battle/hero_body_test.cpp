// The battle hero's body: how it is put together, the per-frame fall of the effect counters
// with their overlays and tint, the brightness flash, the health bar, regeneration, the end of
// a death and the frog and stone forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/hero.hpp"
#include "combat/achievements.hpp"
#include "combat/support/fx_fixture.hpp"
#include "runtime/filters.hpp"
#include "runtime/library.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"

namespace {

using battle::Hero;
using shell::GM;
using shell::Render;

class HeroBody : public testing_support::FxFixture {
protected:
    // One test stores a lambda in the static squad record that refers to that test's own locals.
    // Emptying the record after each test keeps a later one from calling into a stack frame that
    // is gone.
    void TearDown() override {
        combat::Achievements::squad = {};
        FxFixture::TearDown();
    }
    // A battle hero made as the game makes one, with a picture of its own.
    std::shared_ptr<Hero> made(int id = 2, double x = 300) {
        auto h = unitAt(x, 300, "Mage", id);
        h->rended = true;
        // A single opaque 40 by 80 picture. Its placement of -20, -80 centres it across the unit's
        // origin and stands it on that point. Pictures, places and labels are all set before
        // initBO puts the unit together.
        h->bmpDataArr = std::make_shared<shell::PictureList>(
            shell::PictureList{std::make_shared<rt::BitmapData>(40, 80, 0xFF8080FF)});
        h->posiSizeArr = std::make_shared<shell::PlacementList>(shell::PlacementList{{-20, -80, 40, 80}});
        h->mcLabels = std::make_shared<shell::MCLabels>();
        h->mcLabels->Fidle = 1, h->mcLabels->FidleEnd = 2;
        h->mcLabels->Fbreak = 3, h->mcLabels->FbreakEnd = 4;  // a short run: held
        h->initBO();
        GM::s.heroLayer->addChild(h);
        // Nothing here takes the hero out again, so a test that calls made() in a loop gathers a
        // growing squad.
        GM::s.heroSeq.push_back(h);
        return h;
    }
    // Matches by the identity of the shared picture list, not by its contents, so it does not
    // matter which frames the set holds. Children that are not BasicObjects are passed over.
    int cachedOnEffectLayer(const shell::PictureListPtr& pictures) const {
        int n = 0;
        auto& l = GM::s.effectLayer;
        for (int i = 0; i < l->numChildren(); ++i)
            if (auto b = std::dynamic_pointer_cast<shell::BasicObject>(l->getChildAt(i)); b && b->bmpDataArr == pictures)
                ++n;
        return n;
    }
};

TEST_F(HeroBody, IsPutTogetherInLayers) {
    // With a scale other than 1, a size or offset that was left unscaled shows up in the
    // expectations below.
    GM::s.appScale = 1.5;
    // The two types lie on either side of the split at id 4 in the bar's height: type 2 has it at
    // -80 * 1.5 = -120, type 8 at -95 * 1.5 = -142.5.
    for (int id : {2, 8}) {
        SCOPED_TRACE(id);
        auto h = made(id, 200);
        // Behind everything the tomb, then the power-up, inspire and life-steal overlays, the
        // picture, the bar and label; the immunity overlay and the four authored ones on top.
        const std::vector<rt::DisplayObject*> order = {
            h->playerDieTomb.get(), h->powerUpEffect.get(), h->speedUpEffect.get(), h->drinkBloodEffect.get(),
            h->container.get(),     h->hpBar_mc.get(),      h->heroLv.get(),        h->immuneEffect.get(),
            h->charmEffect.get(),   h->markedEffect.get(),  h->frozenEffect.get(),  h->rootedEffect.get()};
        // A fatal check, because the loop below asks for children by index and must not run past
        // the end.
        ASSERT_EQ(h->numChildren(), static_cast<int>(order.size()));
        for (std::size_t i = 0; i < order.size(); ++i) {
            ASSERT_TRUE(order[i]) << i;
            EXPECT_EQ(h->getChildAt(static_cast<int>(i)).get(), order[i]) << i;
            // Index 4 is the container with the picture and 6 the level label. Everything else
            // starts hidden, the health bar at index 5 included; the bar appears with the first
            // enterFrame further down.
            if (i != 4 && i != 6) {
                EXPECT_FALSE(order[i]->visible) << i;
            }
        }
        EXPECT_EQ(h->hpBar_mc->y, -(id < 4 ? 80 : 95) * 1.5);
        EXPECT_EQ(h->hpBar_mc->scaleY, 1.5);
        EXPECT_EQ(h->hpBarWidth, 60);
        EXPECT_EQ(h->heroLv->scaleY, 1.5);
        EXPECT_EQ(h->charmEffect->scaleX, 1.5);
        EXPECT_EQ(h->markedEffect->y, -30);
        EXPECT_EQ(h->frozenEffect->className(), "FrozenEffect");
        EXPECT_TRUE(h->playerDieTomb->notShowing);
        EXPECT_EQ(h->curHp, h->maxHp);
        // The start value is drawn at random, so just its range is checked here; the next test
        // fixes the draw and checks exact values.
        EXPECT_GE(h->attackInc, -60);
        EXPECT_LE(h->attackInc, 0);
        h->enterFrame();
        EXPECT_TRUE(h->hpBar_mc->visible);
        h->showMyLevel();
    }
    // AddEffects on an enemy builds a freeze clip of another class than the hero's, so code that
    // handles frozenEffect must not count on one class name.
    auto e = unitAt<battle::Enemy>(700, 300, "Slime", 100);
    e->AddEffects();
    EXPECT_EQ(e->frozenEffect->className(), "EnemyFrozenEffect");
}

TEST_F(HeroBody, TheFirstAttackWaitsUpToSixtyFramesLonger) {
    // The start is minus the draw times 60, brought to a whole number without cutting the fraction
    // off: 0.999 * 60 = 59.94 gives -60 and 0.01 * 60 = 0.6 gives -1, where plain truncation would
    // give -59 and 0.
    for (auto [draw, start] : {std::pair{0.0, 0}, std::pair{0.5, -30}, std::pair{0.999, -60}, std::pair{0.01, -1}}) {
        // The scripted draw must be in place before initBO, which takes the start value from it.
        useScripted({draw});
        auto h = unitAt(300, 300, "Mage", 2);
        h->initBO();
        EXPECT_EQ(h->attackInc, start) << draw;
    }
}

TEST_F(HeroBody, EachCounterFallsWithItsOverlay) {
    auto h = made();
    // The counter and the overlays are pointers to members, so one loop can drive every row on the
    // same hero. A row names at most one overlay, cached or authored; with neither, just the
    // counter is checked.
    struct Case {
        const char* name;
        std::int32_t Hero::*counter;
        int from, to;
        shell::BasicObjectPtr Hero::*cached;
        rt::MovieClipPtr Hero::*authored;
        bool shown;  // the overlay after the update
    };
    // Weakening and slowing rest at -1, so their 0 still falls by one; the other falling counters
    // stop at 0. An authored overlay is judged by the value before the fall: a charm going from 1
    // to 0 is still shown, and the update after that hides it. A freeze above 450 is cut to 450,
    // and that frame takes nothing more off.
    const Case cases[] = {
        {"weakened", &Hero::powerDownInc, 0, -1, nullptr, nullptr, false},
        {"weakened rests", &Hero::powerDownInc, -1, -1, nullptr, nullptr, false},
        {"slowed", &Hero::slowDownInc, 5, 4, nullptr, nullptr, false},
        {"slowed rests", &Hero::slowDownInc, -1, -1, nullptr, nullptr, false},
        {"immune", &Hero::immuneInc, 3, 2, &Hero::immuneEffect, nullptr, true},
        {"immune over", &Hero::immuneInc, 0, 0, &Hero::immuneEffect, nullptr, false},
        {"power-up over", &Hero::powerUpInc, 0, 0, &Hero::powerUpEffect, nullptr, false},
        {"armor down", &Hero::armorDownInc, 1, 0, nullptr, nullptr, false},
        {"armor up", &Hero::armorUpInc, 9, 8, nullptr, nullptr, false},
        {"inspire over", &Hero::speedUpInc, 0, 0, &Hero::speedUpEffect, nullptr, false},
        {"life steal over", &Hero::bloodDrinkInc, 0, 0, &Hero::drinkBloodEffect, nullptr, false},
        {"charmed to its last frame", &Hero::cannotNormalAttackInc, 1, 0, nullptr, &Hero::charmEffect, true},
        {"charm over", &Hero::cannotNormalAttackInc, 0, 0, nullptr, &Hero::charmEffect, false},
        {"marked: no decay", &Hero::markedInc, 2, 2, nullptr, &Hero::markedEffect, true},
        {"unmarked", &Hero::markedInc, 0, 0, nullptr, &Hero::markedEffect, false},
        {"frozen long: cut", &Hero::frozenInc, 1000, 450, nullptr, &Hero::frozenEffect, true},
        {"frozen", &Hero::frozenInc, 10, 9, nullptr, &Hero::frozenEffect, true},
        {"rooted to its last frame", &Hero::rootedInc, 1, 0, nullptr, &Hero::rootedEffect, true},
        {"not rooted", &Hero::rootedInc, 0, 0, nullptr, &Hero::rootedEffect, false},
        {"frog", &Hero::frogInc, 5, 4, nullptr, nullptr, false},
        {"stone", &Hero::stoneInc, 5, 4, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*h).*c.counter = c.from;
        // The update keeps or hides a cached overlay according to its counter, so it is switched
        // on first; otherwise a row that expects it hidden would pass without testing anything.
        if (c.cached) Hero::showOverlay((*h).*c.cached);
        // An authored clip starts in the opposite state, so the expected one can come from the
        // update alone.
        if (c.authored) ((*h).*c.authored)->visible = !c.shown;
        h->updateFightData();
        EXPECT_EQ((*h).*c.counter, c.to);
        if (c.cached) {
            EXPECT_EQ(((*h).*c.cached)->visible, c.shown);
        }
        if (c.authored) {
            EXPECT_EQ(((*h).*c.authored)->visible, c.shown);
        }
        (*h).*c.counter = 0;
        // One more update at 0 lets the row's counter and overlay settle before the next row uses
        // the same hero.
        h->updateFightData();
    }
    // The largest weakening and armor-down seen are kept for the top bar.
    h->powerDownInc = 200;
    // Both values are far above those in the table, so the rows before cannot have left a larger
    // maximum. The maxima are taken after the frame's fall, hence 199 and 89.
    h->armorDownInc = 90;
    h->updateFightData();
    EXPECT_EQ(h->powerDownMaxInc, 199);
    EXPECT_EQ(h->armorDownMaxInc, 89);
}

TEST_F(HeroBody, AFreezeCracksAtItsNaturalEndOnly) {
    auto h = made();
    setEnemy(700, 300);
    h->setFrozenInc(1000);
    int frames = 0;
    while (h->frozenInc > 0) {
        h->updateFightData();
        ++frames;
    }
    // One frame cuts 1000 down to 450 and 450 more count it down to 0, which makes 451.
    EXPECT_EQ(frames, 451);
    EXPECT_EQ(cachedOnEffectLayer(Render::FrozenCrackEffect_BDArr), 1);
    EXPECT_FALSE(h->frozenEffect->visible);

    // The crack from the first freeze is still on the effect layer. From here on the count has to
    // stay at 1; a second crack would make it 2.
    h->setFrozenInc(100);
    h->updateFightData();
    EXPECT_TRUE(h->frozenEffect->visible);
    // A freeze ended from outside hides the ice at the next update but leaves no crack, unlike one
    // that runs out by itself.
    enemy->dieClearData();  // the enemy's death frees the squad
    h->updateFightData();
    EXPECT_FALSE(h->frozenEffect->visible);
    EXPECT_EQ(cachedOnEffectLayer(Render::FrozenCrackEffect_BDArr), 1);
}

TEST_F(HeroBody, AFirstSlowOnAFreshRecordIsOneFrameShorter) {
    auto fresh = made();
    auto revived = made();
    // Called on a living hero, just to put his record into the state that follows a revive. The
    // two heroes then differ in nothing but that call.
    revived->respawnData();
    for (auto* h : {fresh.get(), revived.get()}) h->setSlowDown(10);
    EXPECT_EQ(fresh->slowDownInc, 9);
    EXPECT_EQ(revived->slowDownInc, 10);
    // Eleven updates take the revived hero from 10 through 0 to his resting -1. The fresh one gets
    // there after ten and stays for the last, so both end alike.
    for (int f = 0; f < 11; ++f)
        for (auto* h : {fresh.get(), revived.get()}) h->updateFightData();
    EXPECT_EQ(fresh->slowDownInc, -1);
    EXPECT_EQ(revived->slowDownInc, -1);
}

TEST_F(HeroBody, TheThreeTintsAloneAndMixed) {
    auto h = made();
    struct Case {
        bool armor, power, slow;
        std::uint32_t tint;
    };
    // The mixes work out as whole-number sums, not as a blend by channel: each further tint adds
    // its value plus one, and the low 24 bits are kept. Armor and power give 0x990000 + 0xFF3EFF +
    // 1 = 0x1983F00, so 0x983F00; adding slow gives 0x983F00 + 0x00FFFF + 1 = 0x993F00.
    const Case cases[] = {
        {true, false, false, 0x990000}, {false, true, false, 0xFF3EFF}, {false, false, true, 0x00FFFF},
        {true, true, false, 0x983F00},  {true, false, true, 0x9A0000},  {true, true, true, 0x993F00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tint);
        h->armorDownInc = c.armor ? 5 : 0;
        // Off is -1 for power and slow but 0 for armor, following where each counter comes to
        // rest.
        h->powerDownInc = c.power ? 5 : -1;
        h->slowDownInc = c.slow ? 5 : -1;
        h->updateFightData();
        // The tint goes on the container, which holds the picture, so the bar, label and overlays
        // beside it keep their colours.
        EXPECT_EQ(h->container->colorTransform, rt::tintTransform(c.tint, 0.35));
    }
    h->armorDownInc = 0;
    h->powerDownInc = h->slowDownInc = -1;
    h->updateFightData();
    EXPECT_TRUE(h->container->colorTransform.isIdentity());
    // The unit's own transform is left to the brightness flash, so a tint and a flash do not
    // overwrite each other.
    EXPECT_TRUE(h->colorTransform.isIdentity());
}

TEST_F(HeroBody, ABrightnessFlashFadesOverTheWholeUnit) {
    auto h = made();
    h->OnBrightness = 0.5;
    std::vector<double> seen;
    for (int f = 0; f < 7; ++f) {
        // Each call takes 0.1 off. In floating point five steps down from 0.5 leave a tiny
        // positive rest instead of 0, so the fifth value is checked against a bound and exact zero
        // is asked of the seventh.
        h->BrightNess();
        seen.push_back(h->OnBrightness);
        if (h->OnBrightness > 0) {
            EXPECT_EQ(h->colorTransform, rt::brightnessTransform(h->OnBrightness));
        }
    }
    EXPECT_NEAR(seen[0], 0.4, 1e-12);
    EXPECT_NEAR(seen[3], 0.1, 1e-12);
    EXPECT_LT(seen[4], 1e-9);  // invisible from the fifth frame
    EXPECT_EQ(seen[6], 0);
    EXPECT_TRUE(h->colorTransform.isIdentity());
}

TEST_F(HeroBody, TheBarFillsByTheShareOfHealth) {
    auto h = made();
    h->maxHp = 700;
    // The fill is curHp * 60 / maxHp with the fraction dropped: 699 gives 59.9 and so 59, 11 gives
    // 0.94 and so 0, 12 gives 1.03 and so 1. A living hero with an empty fill still shows his bar.
    for (auto [hp, width] : {std::pair{700, 60}, std::pair{699, 59}, std::pair{350, 30}, std::pair{11, 0},
                             std::pair{12, 1}, std::pair{900, 60}}) {
        h->curHp = hp;
        h->ShowMyHpBar();
        EXPECT_EQ(h->hpFillWidth, width) << hp;
        EXPECT_NEAR(h->hpBar_mc->getChildByName("currentHp_mc")->width(), width, 1e-9) << hp;
        EXPECT_TRUE(h->hpBar_mc->visible);
    }
    EXPECT_EQ(h->curHp, 700);  // cut to the limit
    h->maxHp = 0;  // a record without a health limit: an empty bar, no division by zero
    h->ShowMyHpBar();
    EXPECT_EQ(h->hpFillWidth, 0);
    h->maxHp = h->curHp = 700;
    // setHP takes a change, not a new value: 700 - 700 leaves 0, and a hero without health has his
    // bar hidden.
    h->setHP(-700);
    h->ShowMyHpBar();
    EXPECT_FALSE(h->hpBar_mc->visible);
}

TEST_F(HeroBody, RegenerationEveryNinetyOneFrames) {
    struct Case {
        const char* name;
        int id;
        bool contact;
        double item;
        int hpStart;
        std::vector<int> healFrames;  // frames (from 1) on which health rose or a number showed
        int hpEnd;
    };
    // A warrior out of contact gets 5% of his limit by himself and the item's share on top: 50 +
    // 100 = 150 a time, so 500 becomes 800 after two heals. The mage gets the item's 100 alone. At
    // full health nothing can rise, but the warrior's number still shows, so the frames are noted
    // all the same.
    const Case cases[] = {
        {"warrior out of contact, full health", 0, false, 0, 1000, {91, 182}, 1000},
        {"warrior out of contact", 0, false, 0.1, 500, {91, 182}, 800},
        {"warrior in contact", 0, true, 0.1, 500, {}, 500},
        {"mage with the item", 2, false, 0.1, 500, {91, 182}, 700},
        {"mage without", 2, false, 0, 500, {}, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GM::s.itemHpRecover = c.item;
        // Heal numbers from the case before would otherwise count in this one's checks of the
        // layer.
        GM::s.effectLayer->removeChildren();
        auto h = made(c.id);
        h->maxHp = 1000;
        h->curHp = c.hpStart;
        h->hasMeleeTarget = c.contact;
        std::vector<int> frames;
        // 200 frames hold two beats of 91; the third would come on frame 273.
        for (int f = 1; f <= 200; ++f) {
            const int before = h->curHp;
            const int texts = GM::s.effectLayer->numChildren();
            h->autoRecover();
            if (h->curHp != before || GM::s.effectLayer->numChildren() != texts) frames.push_back(f);
        }
        EXPECT_EQ(frames, c.healFrames);
        EXPECT_EQ(h->curHp, c.hpEnd);
        // A heal number only for the warriors.
        if (c.id == 2) {
            EXPECT_EQ(GM::s.effectLayer->numChildren(), 0);
        }
    }
    // A frozen warrior does not regenerate; once thawed, at once.
    GM::s.itemHpRecover = 0;
    auto w = made(0);
    w->maxHp = 1000;
    w->curHp = 100;
    w->frozenInc = 200;
    // Only autoRecover runs here, so the freeze does not wear off by itself. The 120 calls carry
    // the wait past 91 while the heal is refused, and so the first call after the thaw heals 5% of
    // 1000.
    for (int f = 0; f < 120; ++f) w->autoRecover();
    EXPECT_EQ(w->curHp, 100);
    w->frozenInc = 0;
    w->autoRecover();
    EXPECT_EQ(w->curHp, 150);
}

TEST_F(HeroBody, AWipedSquadAsksForTheResultAfterTheRunHoldAndWaitThenAgain) {
    std::vector<int> asked;
    int frame = 0;
    // The lambda reads frame by reference, and the loops below use that same variable as their
    // counter, so each request is stored with the frame it came on. The panel's name is compared
    // letter for letter and has to stay as the game spells it.
    combat::Achievements::squad.queueBattlePanel = [&](const std::string& name) {
        if (name == "battleResutlPanel") asked.push_back(frame);
    };
    auto a = made(0);
    auto b = made(2);
    // Far more than any health he has, so a single call brings him down.
    b->setHP(-100000);
    EXPECT_TRUE(b->died);
    EXPECT_TRUE(b->playerDieTomb->visible);
    EXPECT_FALSE(b->playerDieTomb->notShowing);
    EXPECT_FALSE(b->bitmap->visible);
    EXPECT_EQ(b->elementState, "die");
    // A second call on a dead hero must not ask for the death sound again.
    b->setHeroDied();  // once only
    int dies = 0;
    for (const auto& r : services::GameSound::unitSoundRequests) dies += r.handler == "die";
    EXPECT_EQ(dies, 1);
    for (frame = 1; frame <= 100; ++frame) b->enterFrame();
    EXPECT_TRUE(asked.empty());  // one hero still stands
    a->setHP(-100000);
    // Drops anything the fall itself may have asked for, so that the list starts with the frames
    // counted below.
    asked.clear();
    for (frame = 1; frame <= 2200; ++frame) {
        a->enterFrame();
        b->enterFrame();
    }
    // The short break run held for 9 frames, then 31 more: the last hero asks on frame 39 and
    // again every 1,031 frames; the one that fell 100 frames earlier asks on its own beat.
    EXPECT_EQ(asked, (std::vector<int>{39, 1070 - 100, 1070, 2101 - 100, 2101}));
    EXPECT_EQ(a->elementState, "die");
}

TEST_F(HeroBody, TheTombPlaysOnAndOnWhileTheHeroLiesDead) {
    // Filled before the hero is made, so that his tomb has real frames to run through.
    fillCachedSet("PlayerDieTomb", Render::PlayerDieTomb_BDArr, Render::PlayerDieTomb_PSArr);
    auto b = made(2);
    b->setHP(-100000);
    auto& tomb = *b->playerDieTomb;
    ASSERT_TRUE(tomb.visible);
    const int total = tomb.TotalFrameN;
    ASSERT_GT(total, 2);
    int wraps = 0, last = tomb.nextF;
    for (int f = 0; f < 3 * total; ++f) {
        tomb.enterFrame();
        // A fall of nextF means the clip went back to its start. Three lengths of stepping must
        // show at least two such falls, which leaves room for where the tomb stood when the count
        // began.
        wraps += tomb.nextF < last;
        last = tomb.nextF;
    }
    EXPECT_GE(wraps, 2);  // back at its first frame each time round
}

TEST_F(HeroBody, FrogAndStoneFormsComeAndGo) {
    // Gives every hero type entries of its own, so that a form has something to turn back to. The
    // lists may be empty, since the checks below compare pointers, not frames.
    for (int t = 0; t < 14; ++t) {
        if (t < 12) Render::HeroBMPDArr.push_back(std::make_shared<shell::PictureList>());
        if (t < 12) Render::HeroPSArr.push_back(std::make_shared<shell::PlacementList>());
        Render::LabelsArr.push_back(std::make_shared<shell::MCLabels>());
    }
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "frog" : "stone");
        GM::s.effectLayer->removeChildren();
        auto h = made(2);
        // Set by hand to show that a change of form breaks off even a skill attack and returns the
        // hero to idle.
        h->elementState = "skillAttack";
        form == 0 ? h->changeToFrog() : h->changeToStone();
        // A reference into the hero, so the same lines can read and set whichever counter belongs
        // to the form.
        std::int32_t& counter = form == 0 ? h->frogInc : h->stoneInc;
        EXPECT_EQ(counter, 30);
        EXPECT_EQ(h->bmpDataArr, form == 0 ? Render::HeroFrog_BDArr : Render::HeroStone_BDArr);
        EXPECT_EQ(h->mcLabels, form == 0 ? Render::HeroFrog_Labels : Render::HeroStone_Labels);
        EXPECT_EQ(h->elementState, "idle");
        EXPECT_EQ(cachedOnEffectLayer(Render::PlayerRespawnEffect_BDArr), 1);
        counter = 2000;
        form == 0 ? h->changeToFrog() : h->changeToStone();
        // Changing again while the counter stands too high cuts it to the limit of 1000.
        EXPECT_EQ(counter, 1000);
        // It ends when its counter falls from 1.
        counter = 2;
        h->updateFightData();
        EXPECT_EQ(h->bmpDataArr, form == 0 ? Render::HeroFrog_BDArr : Render::HeroStone_BDArr);
        h->updateFightData();
        EXPECT_EQ(counter, 0);
        EXPECT_EQ(h->bmpDataArr, Render::HeroBMPDArr[2]);
        EXPECT_EQ(h->mcLabels, Render::LabelsArr[2]);
        // A revive ends it too, with full health and no effects.
        form == 0 ? h->changeToFrog() : h->changeToStone();
        // He dies while still in the form, so respawnData has to undo both the death and the form.
        h->setHP(-100000);
        h->respawnData();
        EXPECT_EQ(counter, 0);
        EXPECT_FALSE(h->died);
        EXPECT_EQ(h->curHp, h->maxHp);
        EXPECT_EQ(h->bmpDataArr, Render::HeroBMPDArr[2]);
        EXPECT_FALSE(h->playerDieTomb->visible);
        EXPECT_TRUE(h->bitmap->visible);
        EXPECT_EQ(h->elementState, "idle");
    }
}

TEST_F(HeroBody, ATypeWithoutCachedFramesKeepsItsLastPicture) {
    auto h = made(2);
    h->enterFrame();
    const auto shown = h->bitmap->bitmapData;
    // Without this the check at the end could pass by comparing two null pictures.
    ASSERT_TRUE(shown);
    h->bmpDataArr = std::make_shared<shell::PictureList>();  // the form's frames were never captured
    h->posiSizeArr = std::make_shared<shell::PlacementList>();
    // Five frames go round the two-frame idle run more than once, so each of its frames is asked
    // of the empty list.
    for (int f = 0; f < 5; ++f) h->enterFrame();
    EXPECT_EQ(h->bitmap->bitmapData, shown);
}

TEST_F(HeroBody, ClearUpTakesTheUnitAndItsCachedPartsAway) {
    auto h = made(2);
    // A second owner keeps the tomb alive after the hero lets go of it, so that its stepping can
    // still be checked.
    auto tomb = h->playerDieTomb;
    h->ClearUp();
    EXPECT_FALSE(h->parent());
    EXPECT_FALSE(h->stepping());
    EXPECT_FALSE(h->immuneEffect);
    EXPECT_FALSE(h->playerDieTomb);
    EXPECT_FALSE(tomb->stepping());
    h->ClearUp();  // twice: nothing
}

} // namespace

namespace {

// A picture of battle heroes for a look by eye, written to docs/battle-heroes.png's place (the
// folder of VALDRUN_PICTURE_DIR, else a temporary one): heroes of several types with bars and
// labels, every overlay, the three tints alone and mixed, a tomb, a frog and a stone.
class HeroPicture : public HeroBody {};

TEST_F(HeroPicture, BattleHeroes) {
    struct Set {
        const char* clip;
        // Pointers to the static entries, not copies, so that filling a set through this table
        // reaches the entries the game reads.
        shell::PictureListPtr* pictures;
        shell::PlacementListPtr* places;
        shell::MCLabelsPtr* labels;
    };
    // The order matters: place() below picks a row by number. The last two rows are not placed
    // directly but supply the frames for changeToFrog and changeToStone.
    const Set sets[] = {
        {"WarriorAnimationA", &Render::WarriorA_BDArr, &Render::WarriorA_PSArr, &Render::WarriorA_Labels},
        {"PriestAnimationA", &Render::PriestA_BDArr, &Render::PriestA_PSArr, &Render::PriestA_Labels},
        {"MageAnimationA", &Render::MageA_BDArr, &Render::MageA_PSArr, &Render::MageA_Labels},
        {"ArcherAnimationA", &Render::ArcherA_BDArr, &Render::ArcherA_PSArr, &Render::ArcherA_Labels},
        {"GoldenWarriorAnimation", &Render::GoldenWarrior_BDArr, &Render::GoldenWarrior_PSArr, &Render::GoldenWarrior_Labels},
        {"MoneyGirlAnimation", &Render::MoneyGirl_BDArr, &Render::MoneyGirl_PSArr, &Render::MoneyGirl_Labels},
        {"ElementalMageAnimation", &Render::ElementalMage_BDArr, &Render::ElementalMage_PSArr, &Render::ElementalMage_Labels},
        {"ForestRangerAnimation", &Render::ForestRanger_BDArr, &Render::ForestRanger_PSArr, &Render::ForestRanger_Labels},
        {"HeroFrogAnimation", &Render::HeroFrog_BDArr, &Render::HeroFrog_PSArr, &Render::HeroFrog_Labels},
        {"HeroStoneAnimation", &Render::HeroStone_BDArr, &Render::HeroStone_PSArr, &Render::HeroStone_Labels},
    };
    for (const Set& s : sets) {
        fillCachedSet(s.clip, *s.pictures, *s.places);
        // The labels are read from a clip of the same name, because the cached set holds just
        // pictures and places.
        auto clip = rt::Library::create(s.clip);
        ASSERT_TRUE(clip);
        (*s.labels)->setLabelFNumber(*clip);
    }
    fillCachedSet("PlayerDieTomb", Render::PlayerDieTomb_BDArr, Render::PlayerDieTomb_PSArr);
    fillCachedSet("ImmuneEffect", Render::ImmuneEffect_BDArr, Render::ImmuneEffect_PSArr);
    fillCachedSet("PowerUpEffect", Render::PowerUpEffect_BDArr, Render::PowerUpEffect_PSArr);
    fillCachedSet("SpeedUpEffect", Render::SpeedUpEffect_BDArr, Render::SpeedUpEffect_PSArr);
    fillCachedSet("DrinkBloodEffect", Render::DrinkBloodEffect_BDArr, Render::DrinkBloodEffect_PSArr);

    auto ground = rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(992, 558, 0xFF6f9a4a));
    GM::s.bgLayer->addChild(ground);
    const int ids[] = {0, 1, 2, 3, 4, 7, 8, 11};
    auto place = [&](int type, double x, double y, int lv) {
        auto h = unitAt(x, y, "Hero", type);
        h->rended = true;
        // Types 0 to 3 use the row of the same number; 4, 7, 8 and 11 use rows 4 to 7. A new type
        // in ids needs its own branch here, or it gets the last of these rows.
        const Set& s = sets[type < 4 ? type : type == 4 ? 4 : type == 7 ? 5 : type == 8 ? 6 : 7];
        h->bmpDataArr = *s.pictures;
        h->posiSizeArr = *s.places;
        h->mcLabels = *s.labels;
        h->myLv = lv;
        h->initBO();
        GM::s.heroLayer->addChild(h);
        return h;
    };
    // Row 1: eight types, at different health.
    for (int i = 0; i < 8; ++i) {
        auto h = place(ids[i], 90 + 115 * i, 175, i * 3);
        // Multiplying before dividing keeps the share exact in whole numbers: the first hero is
        // full and the last has one eighth.
        h->curHp = h->maxHp * (8 - i) / 8;
    }
    // Row 2: each overlay on a mage.
    const auto showing = [](const shell::BasicObjectPtr& o) { Hero::showOverlay(o); };
    for (int i = 0; i < 8; ++i) {
        auto h = place(2, 90 + 115 * i, 355, 0);
        switch (i) {
            // The four cached overlays must be switched on as well as counted, because the update
            // just keeps or hides them. The authored ones in the later cases follow their counter
            // by themselves.
            case 0: h->immuneInc = 500, showing(h->immuneEffect); break;
            case 1: h->powerUpInc = 500, showing(h->powerUpEffect); break;
            case 2: h->speedUpInc = 500, showing(h->speedUpEffect); break;
            case 3: h->bloodDrinkInc = 500, showing(h->drinkBloodEffect); break;
            case 4: h->cannotNormalAttackInc = 500; break;
            case 5: h->markedInc = 3; break;
            case 6: h->frozenInc = 400; break;
            default: h->rootedInc = 500; break;
        }
    }
    // Row 3: the tints alone and mixed, a tomb, a frog and a stone.
    for (int i = 0; i < 8; ++i) {
        auto h = place(1, 90 + 115 * i, 535, 0);
        if (i == 0 || i == 3) h->armorDownInc = 500;
        if (i == 1 || i == 3) h->powerDownInc = 500;
        if (i == 2 || i == 3) h->slowDownInc = 500;
        if (i == 4) h->setHP(-100000);
        // The change sets a counter of its own, so the long one has to be written after it.
        if (i == 5) h->changeToFrog(), h->frogInc = 500;
        if (i == 6) h->changeToStone(), h->stoneInc = 500;
        if (i == 7) h->OnBrightness = 1;  // a flash fading
    }
    // Each change of form leaves a respawn effect on this layer, which would cover the figures in
    // the third row.
    GM::s.effectLayer->removeChildren();
    step(6);
    EXPECT_GT(writePicture("battle-heroes.png"), 50u);
}

} // namespace
