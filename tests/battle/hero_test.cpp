// The battle unit record: the effect setters and their caps, health changes, death and the
// clear-up it runs, and the revive.
#include "battle/hero.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/float_texts.hpp"
#include "combat/fight_data.hpp"
#include "combat/support/fx_fixture.hpp"
#include "services/game_sound.hpp"
#include "shell/render_cache.hpp"
#include "shell/tables.hpp"

namespace {

using battle::Hero;
using shell::GM;
using shell::Render;

// Tests read effects back as children of the shared GM::s.effectLayer. Nothing here empties that
// layer between the turns of a loop, so a test that counts children over several cases calls
// removeChildren first, or the counts add up.
class HeroTest : public testing_support::FxFixture {
protected:
    // Every child of the effect layer of the class given.
    template <class T>
    std::vector<std::shared_ptr<T>> onEffectLayer() const {
        // The cast decides what is kept, so a class derived from T counts as well, and the result
        // keeps the layer's child order.
        std::vector<std::shared_ptr<T>> out;
        auto& l = GM::s.effectLayer;
        for (int i = 0; i < l->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<T>(l->getChildAt(i))) out.push_back(c);
        return out;
    }
    // The clips on the effect layer made from the symbol.
    std::vector<rt::MovieClipPtr> clips(const std::string& symbol) const {
        // The class name is compared whole. A clip made from another symbol is left out even
        // though it is a MovieClip on the same layer.
        std::vector<rt::MovieClipPtr> out;
        for (auto& c : onEffectLayer<rt::MovieClip>())
            if (c->className() == symbol) out.push_back(c);
        return out;
    }
    // The cached one-shots on the effect layer drawing the pictures given.
    std::vector<shell::BasicObjectPtr> cached(const shell::PictureListPtr& pictures) const {
        // The lists are compared as pointers, not by their pictures, so two lists with equal
        // content do not match. An object is found only when it was given the very list passed in.
        std::vector<shell::BasicObjectPtr> out;
        for (auto& c : onEffectLayer<shell::BasicObject>())
            if (c->bmpDataArr == pictures) out.push_back(c);
        return out;
    }
    // Children of all classes count here, so an expected 0 rules out clips, numbers and cached
    // one-shots at once, where the typed helpers above would miss the other kinds.
    int effectCount() const { return GM::s.effectLayer->numChildren(); }

    // A hero with a body of 40 x 80 and the four cached overlays, all showing.
    std::shared_ptr<Hero> heroWithOverlays(int id = 0) {
        // The overlays start showing so that a later hide can be seen. The loop below takes the
        // addresses of the members; working on copies of the pointers would leave the hero's own
        // overlays null.
        auto h = unitAt(300, 240, "empty", id);
        h->addChild(rt::make<rt::Bitmap>(std::make_shared<rt::BitmapData>(40, 80)));
        for (auto* o : {&h->immuneEffect, &h->powerUpEffect, &h->speedUpEffect, &h->drinkBloodEffect}) {
            *o = rt::make<shell::BasicObject>();
            Hero::showOverlay(*o);
        }
        return h;
    }
    // Every counter dieClearData sets to 0, raised.
    static void raiseClearedCounters(Hero& h) {
        // The 7 only has to differ from 0: expectCleared can then tell a reset counter from one
        // that was never touched.
        for (auto* c : clearedCounters(h)) *c = 7;
        h.returnDMGP = 0.3;
    }
    // This one list serves both raising and checking, so a counter added here is covered on both
    // sides. speedUpInc and bloodDrinkInc are left out on purpose, because they outlast death and
    // revive. The pointers reach into the hero and are good only while it lives.
    static std::vector<std::int32_t*> clearedCounters(Hero& h) {
        return {&h.markedInc,   &h.powerUpInc, &h.immuneInc, &h.armorDownInc, &h.armorUpInc,
                &h.powerDownInc, &h.slowDownInc, &h.frozenInc, &h.frogInc,     &h.stoneInc,
                &h.rootedInc,   &h.cannotNormalAttackInc};
    }
    // The hero needs all four overlays: a null one fails the ASSERT, which leaves this helper but
    // lets the calling test go on. The overlays for speed and blood are checked as hidden too,
    // although their counters are not cleared.
    static void expectCleared(Hero& h) {
        for (auto* c : clearedCounters(h)) EXPECT_EQ(*c, 0);
        EXPECT_EQ(h.returnDMGP, 0);
        for (auto* o : {&h.immuneEffect, &h.powerUpEffect, &h.speedUpEffect, &h.drinkBloodEffect}) {
            ASSERT_TRUE(*o);
            EXPECT_FALSE((*o)->visible);
            EXPECT_TRUE((*o)->notShowing);
        }
    }
};

// One of the five setters and the counter it raises.
struct Setter {
    // Used only in failure messages, to tell which setter broke inside the loops.
    const char* name;
    // Pointers to members, so that one loop can call each setter on a fresh hero and then read the
    // counter that belongs to it.
    void (Hero::*set)(int);
    std::int32_t Hero::*counter;
};
// A row added here runs through both the cap test and the refusal test. Setter and counter must
// belong together, or the checks read a counter the call never moved.
const Setter kSetters[] = {
    {"armorDown", &Hero::setArmorDown, &Hero::armorDownInc},
    {"slowDown", &Hero::setSlowDown, &Hero::slowDownInc},
    {"powerDown", &Hero::setPowerDown, &Hero::powerDownInc},
    {"charm", &Hero::setcannotNormalAttackInc, &Hero::cannotNormalAttackInc},
    {"freeze", &Hero::setFrozenInc, &Hero::frozenInc},
};

// A gain is added to the running counter instead of replacing it, and the sum is held at 1000: 300
// + 200 gives 500, while 900 + 200 would be 1100 and ends at 1000.
TEST_F(HeroTest, SettersAddFramesUpToTheCap) {
    struct Case {
        std::int32_t start;
        int n;
        std::int32_t after;
    };
    // The row with INT_MAX needs a setter that limits the gain before adding it. 999 + INT_MAX
    // does not fit in 32 signed bits, and such an overflow is undefined in C++.
    const Case cases[] = {
        {0, 90, 90},  {-1, 100, 99},  // a fresh slow or weakening counts from -1
        {300, 200, 500}, {900, 200, 1000}, {1000, 1, 1000}, {0, 1000, 1000}, {0, 5000, 1000},
        {999, INT_MAX, 1000},  // no overflow on the way to the cap
        {1200, 5, 1000},       // a counter set above the cap directly is cut by the next gain
    };
    for (const Setter& s : kSetters) {
        for (const Case& c : cases) {
            // A new hero for each case keeps counters from one setter or row out of the next. The
            // start value is written straight into the counter, past the setter, which is how 1200
            // can stand above the cap.
            auto h = unitAt(300, 240, "empty", 0);
            (*h).*s.counter = c.start;
            ((*h).*s.set)(c.n);
            EXPECT_EQ((*h).*s.counter, c.after) << s.name << " " << c.start << " + " << c.n;
        }
    }
}

// Three things turn a gain away: the died flag, any immuneInc above 0 (1 works as well as 500),
// and an n of 0 or less. Each row sets just one of them, so a failure names the check that is
// gone.
TEST_F(HeroTest, SettersRefuseDeadImmuneAndNonPositive) {
    struct Case {
        const char* why;
        bool died;
        std::int32_t immune;
        int n;
    };
    const Case cases[] = {{"dead", true, 0, 100}, {"immune", false, 1, 100}, {"long immune", false, 500, 100},
                          {"zero", false, 0, 0},   {"negative", false, 0, -50}, {"lowest", false, 0, INT_MIN}};
    for (const Setter& s : kSetters) {
        for (const Case& c : cases) {
            auto h = unitAt(300, 240, "empty", 0);
            h->died = c.died;
            h->immuneInc = c.immune;
            // Armor down and weakness end these two gains when they land. Both must still read 40
            // after a refusal, so the setter has to refuse before it touches the opposite effect.
            h->armorUpInc = 40;
            h->powerUpInc = 40;
            (*h).*s.counter = 20;
            ((*h).*s.set)(c.n);
            EXPECT_EQ((*h).*s.counter, 20) << s.name << " " << c.why;
            EXPECT_EQ(h->armorUpInc, 40) << s.name << " " << c.why;
            EXPECT_EQ(h->powerUpInc, 40) << s.name << " " << c.why;
        }
    }
    EXPECT_EQ(effectCount(), 0);  // a refused effect pops nothing
}

TEST_F(HeroTest, AnEffectGivenWhileImmuneIsLostNotPostponed) {
    auto h = unitAt(300, 240, "empty", 0);
    h->immuneInc = 1;
    h->setSlowDown(100);
    h->setFrozenInc(100);
    h->immuneInc = 0;  // the immunity runs out
    // A new hero's slowDownInc rests at -1 and its frozenInc at 0, so these are the untouched
    // values. The later slow of 100 therefore ends at 99.
    EXPECT_EQ(h->slowDownInc, -1);
    EXPECT_EQ(h->frozenInc, 0);
    h->setSlowDown(100);
    EXPECT_EQ(h->slowDownInc, 99);
}

TEST_F(HeroTest, ArmorDownEndsArmorUpAndWeaknessEndsPowerUp) {
    auto h = unitAt(300, 240, "empty", 0);
    h->armorUpInc = 300;
    h->powerUpInc = 300;
    // The three setters without an opposite go first, while both gains still run at 300. Called
    // after the other two, they would find a gain already at 0 and prove nothing.
    h->setSlowDown(10);
    h->setcannotNormalAttackInc(10);
    h->setFrozenInc(10);
    EXPECT_EQ(h->armorUpInc, 300);
    EXPECT_EQ(h->powerUpInc, 300);
    h->setArmorDown(10);
    EXPECT_EQ(h->armorUpInc, 0);
    // Armor down ends only its own opposite. The power gain has to last until the weakness is set,
    // which shows that the two pairs do not touch each other.
    EXPECT_EQ(h->powerUpInc, 300);
    h->setPowerDown(10);
    EXPECT_EQ(h->powerUpInc, 0);
}

TEST_F(HeroTest, ThreeSettersPopAboveTheUnitCharmAndFreezeDoNot) {
    struct Case {
        void (Hero::*set)(int);
        const char* symbol;
    };
    const Case cases[] = {{&Hero::setArmorDown, "ArmorDownPop"},
                          {&Hero::setSlowDown, "SpeedDownPop"},
                          {&Hero::setPowerDown, "PowerDownPop"}};
    for (const Case& c : cases) {
        // Without this the pops of the setter before would still lie on the layer, and the count
        // of exactly one would fail from the second row on.
        GM::s.effectLayer->removeChildren();
        auto h = unitAt(300, 240, "empty", 0);
        (h.get()->*c.set)(50);
        ASSERT_EQ(effectCount(), 1) << c.symbol;
        const auto pops = clips(c.symbol);
        ASSERT_EQ(pops.size(), 1u) << c.symbol;
        // The pop takes the unit's x and sits 60 above its y: 240 - 60 = 180 for the hero, and 310
        // - 60 = 250 for the enemy further down.
        EXPECT_DOUBLE_EQ(pops[0]->x, 300);
        EXPECT_DOUBLE_EQ(pops[0]->y, 180);
        // At the cap the counter stays, and the pop still comes.
        h->armorDownInc = h->slowDownInc = h->powerDownInc = 1000;
        (h.get()->*c.set)(50);
        // The layer was not emptied since the first call, so two clips mean that the call at the
        // cap added one of its own.
        EXPECT_EQ(clips(c.symbol).size(), 2u) << c.symbol;
    }
    // The enemy pops the same way.
    GM::s.effectLayer->removeChildren();
    auto e = unitAt<battle::Enemy>(620, 310, "Slime", 100, false);
    e->setArmorDown(50);
    ASSERT_EQ(clips("ArmorDownPop").size(), 1u);
    EXPECT_DOUBLE_EQ(clips("ArmorDownPop")[0]->y, 250);

    // The enemy's pop is taken away first, so the 0 at the end speaks for the charm and the freeze
    // alone.
    GM::s.effectLayer->removeChildren();
    auto h = unitAt(300, 240, "empty", 0);
    h->setcannotNormalAttackInc(50);
    h->setFrozenInc(50);
    EXPECT_EQ(h->cannotNormalAttackInc, 50);
    EXPECT_EQ(h->frozenInc, 50);
    EXPECT_EQ(effectCount(), 0);
}

// A unit that counts its death runs.
template <class Base>
class Counted : public Base {
public:
    int deaths = 0;
    // setHP is expected to reach this override through the virtual call. The count rises before
    // the base runs, so it also takes in a call that the base turns away because the unit is
    // already dead.
    void setHeroDied() override {
        ++deaths;
        Base::setHeroDied();
    }
};

TEST_F(HeroTest, HealthIsIgnoredAtZeroOrBelow) {
    for (int hp : {0, -5}) {
        auto h = std::make_shared<Counted<Hero>>();
        h->myID = 0;
        h->curHp = hp;
        // The died flag is still false here, so health alone has to stop both signs. A heal of 50
        // does not lift -5 to 45, and a hit of 50 does not start a death run.
        for (int n : {50, -50}) h->setHP(n);
        EXPECT_EQ(h->curHp, hp);
        EXPECT_EQ(h->deaths, 0);
        EXPECT_FALSE(h->died);
        EXPECT_EQ(h->elementState, "idle");
    }
    EXPECT_EQ(effectCount(), 0);  // no heal number either
}

TEST_F(HeroTest, AHitBreaksAHeroButNotTheEnemyAndEitherShowsItsHeal) {
    auto h = unitAt(300, 240, "empty", 3);
    h->setHP(-30);
    // The fixture's units start at 200 health, so 200 - 30 leaves 170. The hit changes the hero's
    // state but puts nothing on the effect layer.
    EXPECT_EQ(h->curHp, 170);
    EXPECT_EQ(h->elementState, "break");
    EXPECT_EQ(effectCount(), 0);

    auto e = unitAt<battle::Enemy>(620, 310, "Slime", 100, false);
    e->setHP(-30);
    EXPECT_EQ(e->curHp, 170);
    EXPECT_EQ(e->elementState, "idle");
    EXPECT_EQ(effectCount(), 0);
    // The enemy's own heals (the healers, the drain) show their number as a hero's do.
    e->setHP(20);
    EXPECT_EQ(e->curHp, 190);
    // The hit before this added nothing to the layer, so the single number belongs to the heal
    // from 170 to 190.
    EXPECT_EQ(onEffectLayer<battle::NormalGoUpTxtMC>().size(), 1u);
    EXPECT_EQ(e->elementState, "idle");
}

TEST_F(HeroTest, AHealShowsItsNumberEvenAtFullHealthAndIsCapped) {
    struct Case {
        int cur, n, after;
    };
    // Health is capped at the unit's maximum of 200: 150 + 100 stops there, and 200 + 50 does not
    // move. The number and the glow are expected all the same, so they must not depend on health
    // having risen.
    for (const Case& c : {Case{200, 50, 200}, Case{150, 100, 200}, Case{100, 30, 130}, Case{1, 1, 2}}) {
        GM::s.effectLayer->removeChildren();
        auto h = heroWithOverlays(1);
        h->curHp = c.cur;
        h->setHP(c.n);
        EXPECT_EQ(h->curHp, c.after) << c.cur << " + " << c.n;
        EXPECT_EQ(onEffectLayer<battle::NormalGoUpTxtMC>().size(), 1u) << c.cur << " + " << c.n;
        EXPECT_EQ(cached(Render::AddHpEffect_BDArr).size(), 1u);  // the heal glow
        EXPECT_EQ(h->elementState, "idle");
    }
    // A change of 0 neither breaks nor heals.
    GM::s.effectLayer->removeChildren();
    auto h = unitAt(300, 240, "empty", 0);
    h->setHP(0);
    EXPECT_EQ(h->curHp, 200);
    EXPECT_EQ(h->elementState, "idle");
    EXPECT_EQ(effectCount(), 0);
}

TEST_F(HeroTest, DeathAtZeroRunsOnceAndClearsTheEffects) {
    // An exact kill, an overkill and nearly the lowest int must all end at 0 health. INT_MIN + 1
    // is the lowest value whose sign can be turned without overflow.
    for (int hit : {-200, -5000, INT_MIN + 1}) {
        GM::s.effectLayer->removeChildren();
        auto h = std::make_shared<Counted<Hero>>();
        h->myID = 4;
        h->x = 300;
        h->y = 240;
        for (auto* o : {&h->immuneEffect, &h->powerUpEffect, &h->speedUpEffect, &h->drinkBloodEffect}) {
            *o = rt::make<shell::BasicObject>();
            Hero::showOverlay(*o);
        }
        h->bitmap = rt::make<rt::Bitmap>();
        // The tomb starts hidden, because death has to swap the two pictures: the tomb comes up
        // and the hero's bitmap goes.
        h->playerDieTomb = rt::make<shell::BasicObject>();
        Hero::hideOverlay(h->playerDieTomb);
        raiseClearedCounters(*h);
        // Death leaves these two counters alone, in contrast to the raised ones. Their values
        // differ from each other and from 7, so a mix-up would show.
        h->speedUpInc = 50;
        h->bloodDrinkInc = 60;
        h->breakAnimationInc = 9;

        h->setHP(hit);
        EXPECT_EQ(h->curHp, 0) << hit;
        EXPECT_TRUE(h->died);
        EXPECT_EQ(h->deaths, 1);
        EXPECT_EQ(h->elementState, "die");
        EXPECT_EQ(h->breakAnimationInc, 0);
        EXPECT_TRUE(h->playerDieTomb->visible);
        EXPECT_FALSE(h->playerDieTomb->notShowing);
        EXPECT_FALSE(h->bitmap->visible);
        const auto fx = cached(Render::PlayerDieEffect_BDArr);
        ASSERT_EQ(fx.size(), 1u);
        EXPECT_DOUBLE_EQ(fx[0]->x, 300);
        EXPECT_DOUBLE_EQ(fx[0]->y, 240);
        expectCleared(*h);
        EXPECT_EQ(h->speedUpInc, 50);
        EXPECT_EQ(h->bloodDrinkInc, 60);

        // Dead: no damage, heal or effect lands, and a second death run does nothing.
        h->setHP(-10);
        h->setHP(10);
        h->setSlowDown(100);
        EXPECT_EQ(h->curHp, 0);
        // The counter stands at 0 and not at the -1 of a new hero, because the clear-up at death
        // wrote 0 and the slow after it was refused.
        EXPECT_EQ(h->slowDownInc, 0);
        // These two values are traps for a repeated death run: a second clear-up would put the
        // mark back to 0, and a second start would turn dieHold back into die.
        h->markedInc = 3;
        h->elementState = "dieHold";
        h->setHeroDied();
        // The counter sits in front of the base, so the direct call is counted as the second. The
        // lines below show that it changed nothing.
        EXPECT_EQ(h->deaths, 2);
        EXPECT_EQ(h->markedInc, 3);
        EXPECT_EQ(h->elementState, "dieHold");
        EXPECT_EQ(cached(Render::PlayerDieEffect_BDArr).size(), 1u);
    }
}

TEST_F(HeroTest, TheEnemysDeathFreesTheSquadAHerosDoesNot) {
    auto& g = GM::s;
    std::vector<battle::HeroPtr> squad;
    for (int id : {0, 1, 2}) {
        auto h = unitAt(100.0 + 100 * id, 300, "empty", id);
        // Charm, freeze and root are what the enemy's death must lift; slow and armor down are
        // there to show that nothing more is lifted. Each has its own value, so a swapped counter
        // is noticed.
        h->cannotNormalAttackInc = 300;
        h->frozenInc = 200;
        h->rootedInc = 100;
        h->slowDownInc = 50;
        h->armorDownInc = 40;
        squad.push_back(h);
    }
    g.heroSeq = squad;
    g.heroSeq.push_back(nullptr);  // an empty place is passed over

    // A hero's death frees nobody else.
    squad[0]->setHP(-1000);
    EXPECT_TRUE(squad[0]->died);
    // The dead hero is left out of this loop because its own death has already cleared its
    // counters. Only the two living ones can show whether the clearing spread.
    for (int i : {1, 2}) {
        EXPECT_EQ(squad[static_cast<std::size_t>(i)]->cannotNormalAttackInc, 300);
        EXPECT_EQ(squad[static_cast<std::size_t>(i)]->frozenInc, 200);
        EXPECT_EQ(squad[static_cast<std::size_t>(i)]->rootedInc, 100);
    }

    setEnemy(700, 300);
    enemy->frozenInc = 30;
    enemy->setHP(-enemy->maxHp);
    EXPECT_TRUE(enemy->died);
    EXPECT_EQ(enemy->curHp, 0);
    EXPECT_EQ(enemy->frozenInc, 0);
    EXPECT_EQ(enemy->elementState, "die");  // the enemy's kill plays its death run
    EXPECT_EQ(cached(Render::PlayerDieEffect_BDArr).size(), 1u);  // only the hero's
    for (const auto& h : squad) {
        EXPECT_EQ(h->cannotNormalAttackInc, 0);
        EXPECT_EQ(h->frozenInc, 0);
        EXPECT_EQ(h->rootedInc, 0);
    }
    // The other effects of the living heroes stay.
    EXPECT_EQ(squad[1]->slowDownInc, 50);
    EXPECT_EQ(squad[2]->armorDownInc, 40);
}

class RespawnTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        GM::s.heroName = shell::heroTypeNames();
        // The index is the hero type. Each type gets list objects of its own, so comparing
        // pointers tells the forms apart, and an idle start of 10 + i names the type in nextF.
        // Entries are appended, so index and type agree only if the arrays start out empty.
        for (int i = 0; i < 12; ++i) {
            Render::HeroBMPDArr.push_back(std::make_shared<shell::PictureList>());
            Render::HeroPSArr.push_back(std::make_shared<shell::PlacementList>());
            auto labels = std::make_shared<shell::MCLabels>();
            labels->Fidle = 10 + i;
            labels->FidleEnd = 20 + i;
            Render::LabelsArr.push_back(labels);
        }
    }
    // A hero of the type at level 3 with its stats, standing at (300, 240) in the frog's look.
    std::shared_ptr<Hero> frogHero(int id) {
        auto h = heroWithOverlays(id);
        // The level is set before the stats are worked out, and the health is copied after them,
        // so the hero starts full against the maxHp they give.
        h->myLv = 3;
        combat::FightData::initUnitFightData(*h);
        h->curHp = h->maxHp;
        h->bitmap = rt::make<rt::Bitmap>();
        h->playerDieTomb = rt::make<shell::BasicObject>();
        // The frog's pictures, placements and labels are different objects from the entries filled
        // in SetUp, so a revive that forgets to restore one of the three is caught.
        h->bmpDataArr = Render::HeroFrog_BDArr;
        h->posiSizeArr = Render::HeroFrog_PSArr;
        h->mcLabels = Render::HeroFrog_Labels;
        return h;
    }
};

TEST_F(RespawnTest, ADeadHeroComesBackWholeInItsOwnForm) {
    // The first, a middle and the last of the twelve types, so an index that is off by one lands
    // on a wrong entry or past the end.
    for (int id : {0, 6, 11}) {
        GM::s.effectLayer->removeChildren();
        services::GameSound::soundRequests.clear();
        auto h = frogHero(id);
        // Kept from before the death, so the revive is measured against a value that it cannot
        // have changed itself.
        const int fullHp = h->maxHp;
        h->frogInc = 300;
        h->setHP(-fullHp);
        ASSERT_TRUE(h->died);
        // What the dead hero gathered before the revive.
        raiseClearedCounters(*h);
        h->speedUpInc = 50;
        h->bloodDrinkInc = 60;
        h->attackInc = 33;
        h->diedInc = 400;
        h->spawnInc = 12;
        h->hasTarget = h->hasMeleeTarget = true;
        h->alpha = 0.4;
        Hero::showOverlay(h->immuneEffect);
        // Stats that changed on the way are worked out again.
        h->attackPower = 1;
        h->armor = 0;

        h->respawnData();
        EXPECT_FALSE(h->died) << id;
        EXPECT_EQ(h->curHp, fullHp);
        EXPECT_EQ(h->maxHp, fullHp);
        expectCleared(*h);
        // Both counters were raised after the death and keep their values: the revive clears the
        // same set as death does and spares the same two.
        EXPECT_EQ(h->speedUpInc, 50);
        EXPECT_EQ(h->bloodDrinkInc, 60);
        EXPECT_EQ(h->attackInc, 0);
        EXPECT_EQ(h->diedInc, 0);
        EXPECT_EQ(h->spawnInc, 0);
        EXPECT_FALSE(h->hasTarget);
        EXPECT_FALSE(h->hasMeleeTarget);
        EXPECT_DOUBLE_EQ(h->alpha, 1);
        EXPECT_TRUE(h->bitmap->visible);
        EXPECT_FALSE(h->playerDieTomb->visible);
        EXPECT_TRUE(h->playerDieTomb->notShowing);
        const auto i = static_cast<std::size_t>(id);
        EXPECT_EQ(h->bmpDataArr, Render::HeroBMPDArr[i]);
        EXPECT_EQ(h->posiSizeArr, Render::HeroPSArr[i]);
        EXPECT_EQ(h->mcLabels, Render::LabelsArr[i]);
        EXPECT_EQ(h->elementState, "idle");
        EXPECT_EQ(h->nextF, 10 + id);  // the start of its own idle run
        EXPECT_EQ(h->attackPower, combat::FightData::InitAttackPower(*h));
        // The line above would also hold if InitAttackPower gave 1, the value planted before the
        // revive. This one makes sure that the power was really worked out anew.
        EXPECT_GT(h->attackPower, 1);
        EXPECT_GT(h->armor, 0);
        EXPECT_EQ(h->myName, GM::s.heroName[i]);
        const auto fx = cached(Render::PlayerTransferEffect_BDArr);
        ASSERT_EQ(fx.size(), 1u);
        EXPECT_DOUBLE_EQ(fx[0]->x, 300);
        EXPECT_DOUBLE_EQ(fx[0]->y, 240);

        // Back from the dead the counters start at 0: a slow of n lasts the full n.
        h->setSlowDown(100);
        EXPECT_EQ(h->slowDownInc, 100);
    }
}

TEST_F(RespawnTest, ALivingHeroIsRestoredWithoutTheTransferEffect) {
    auto h = frogHero(2);
    h->frogInc = 200;
    // Low health, a running frog counter and the attack state all have to be undone although the
    // died flag was never set, so the restoring cannot hang on that flag; the transfer effect can.
    h->curHp = 5;
    h->elementState = "attack";
    h->respawnData();
    EXPECT_FALSE(h->died);
    EXPECT_EQ(h->curHp, h->maxHp);
    EXPECT_EQ(h->frogInc, 0);
    EXPECT_EQ(h->bmpDataArr, Render::HeroBMPDArr[2]);
    EXPECT_EQ(h->elementState, "idle");
    EXPECT_TRUE(cached(Render::PlayerTransferEffect_BDArr).empty());
}

TEST_F(HeroTest, OverlaysShowRunningAndHideStill) {
    auto o = rt::make<shell::BasicObject>();
    Hero::showOverlay(o);
    // The two flags are kept as opposites. Code that changes visible alone leaves notShowing
    // saying the contrary, so go through these two helpers.
    EXPECT_TRUE(o->visible);
    EXPECT_FALSE(o->notShowing);
    Hero::hideOverlay(o);
    EXPECT_FALSE(o->visible);
    EXPECT_TRUE(o->notShowing);
    Hero::showOverlay(nullptr);  // a unit without the overlay
    Hero::hideOverlay(nullptr);
}

} // namespace
