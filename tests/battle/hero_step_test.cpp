// The battle hero's frame step, its phase rules, the timing of its attacks, the automatic
// attack and the hit of each hero class.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/enemy.hpp"
#include "battle/hero.hpp"
#include "combat/hero_class.hpp"
#include "combat/support/fx_fixture.hpp"
#include "services/game_sound.hpp"
#include "shell/gm.hpp"

namespace {

using battle::Hero;
using services::GameSound;
using shell::GM;

// Runs: idle 1-10, attack 11-20 (hit 4 frames in), break 21-26, level-up 27-30, class skill
// 31-40 (hit 3 in), god skill 41-50 (hit 5 in).
shell::MCLabelsPtr testLabels() {
    // The hit fields are offsets from the first frame of their run, while the other fields are
    // frame numbers. Attack starts at 11 with its hit at 4, so the label is at 15 and the blow
    // lands with frame 16 shown.
    auto l = std::make_shared<shell::MCLabels>();
    l->Fidle = 1, l->FidleEnd = 10;
    l->Fattack = 11, l->FattackHit = 4, l->FattackEnd = 20;
    l->Fbreak = 21, l->FbreakEnd = 26;
    l->FlevelUp = 27, l->FlevelUpEnd = 30;
    l->FskillAttack = 31, l->FskillAttackHit = 3, l->FskillAttackEnd = 40;
    l->Fskill2Attack = 41, l->Fskill2AttackHit = 5, l->Fskill2AttackEnd = 50;
    return l;
}

// A hero that notes each hit it is asked for: the frame shown and the kind.
class Probe : public Hero {
public:
    std::vector<std::pair<int, std::string>> hits;
    // Notes the call first and then passes it on, so the real shots, blows and sounds still
    // happen.
    void attackTriggler(const std::string& kind) override {
        hits.emplace_back(nextF, kind);
        Hero::attackTriggler(kind);
    }
};

class HeroStep : public testing_support::FxFixture {
protected:
    // Unlike a hero in the game he is not run through initBO: no random wait is drawn, so
    // attackInc starts at 0, and he has no bar or label unless the test makes them. With a
    // cooldown of 60 an attack is due when attackInc reaches 61.
    std::shared_ptr<Probe> hero(int id = 2, double x = 300, const std::string& name = "Mage") {
        auto h = unitAt<Probe>(x, 300, name, id);
        h->mcLabels = testLabels();
        h->attackCD = 60;
        h->nextF = 1;
        GM::s.heroSeq.push_back(h);
        return h;
    }
    // Handler, name and kind must all match exactly. Leaving the kind out counts the requests made
    // without one, not those of any kind.
    static int count(const std::string& handler, const std::string& name, const std::string& kind = "") {
        int n = 0;
        for (const auto& r : GameSound::unitSoundRequests)
            if (r.handler == handler && r.name == name && r.kind == kind) ++n;
        return n;
    }
};

TEST_F(HeroStep, TheStepIsHeldThinnedAndDoubled) {
    struct Case {
        const char* name;
        int frozen, slow, speedUp;
        int steps;  // attack timer steps over six frames
    };
    // A slow lets one frame in three through: falling from 9, the counter meets 7 and 4 within six
    // frames, each one more than a multiple of three. Inspired alone doubles every frame to make
    // 12. Together, the two frames let through carry four steps each, which makes 8.
    const Case cases[] = {
        {"plain", 0, -1, 0, 6},
        {"frozen", 100, -1, 0, 0},
        {"slowed on counters 7 and 4", 0, 9, 0, 2},
        {"inspired", 0, -1, 100, 12},
        {"inspired and slowed: four in three", 0, 9, 100, 8},
        {"inspired and frozen", 100, -1, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GM::s.heroSeq.clear();
        auto h = hero();
        h->frozenInc = c.frozen;
        h->slowDownInc = c.slow;
        h->speedUpInc = c.speedUp;
        for (int f = 0; f < 6; ++f) h->enterFrame();
        // With no attack to set it back, the timer serves as a count of the steps taken.
        EXPECT_EQ(h->attackInc, c.steps);
        // This counter goes up once per call, whether the step is held, thinned or doubled.
        EXPECT_EQ(h->spawnInc, 6);
    }
}

TEST_F(HeroStep, ADeadFrozenUnitStillPlaysItsDeathRun) {
    auto h = hero();
    h->died = true;
    h->curHp = 0;
    // Death has no run of its own and plays the break run, so nextF starts at 21.
    h->changeAnimationState("die");
    h->frozenInc = 100;
    h->attackInc = 5;
    h->enterFrame();
    EXPECT_EQ(h->nextF, 22);
    h->enterFrame();
    EXPECT_EQ(h->nextF, 23);
    // The freeze is passed over for the death run, but the attack timer stays where it was.
    EXPECT_EQ(h->attackInc, 5);
}

TEST_F(HeroStep, TheWorldPauseHoldsHeroesOnly) {
    auto h = hero();
    setEnemy(700, 300);
    enemy->mcLabels = testLabels();
    // The pause stops a hero before anything in his step runs, even the fading of a flash, while
    // the enemy's step goes on counting.
    GM::s.duringLevelProgressBar = true;
    h->OnBrightness = 0.5;
    for (int f = 0; f < 3; ++f) {
        h->enterFrame();
        enemy->enterFrame();
    }
    EXPECT_EQ(h->attackInc, 0);
    EXPECT_EQ(h->spawnInc, 0);
    EXPECT_EQ(h->OnBrightness, 0.5);
    EXPECT_EQ(enemy->spawnInc, 3);
}

TEST_F(HeroStep, EveryRowOfThePhaseRules) {
    struct Case {
        const char* from;
        bool dead;
        const char* ask;
        const char* state;  // the phase afterwards
        int attackInc;      // from 33
        bool check;         // from true
        int nextF;          // from 7
    };
    // The start values 33, true and 7 are unlike what a reset gives, so a row that still shows
    // them proves the field was left alone. A dead unit takes just break and die. A class skill
    // gives way to idle, spawn and the god skill, and refuses the rest. Leaving spawn sets the
    // timer to 55 against a cooldown of 60, so the first attack follows soon.
    const Case cases[] = {
        {"idle", true, "break", "break", 33, true, 21},
        {"idle", true, "die", "die", 33, true, 21},
        {"die", true, "idle", "die", 33, true, 7},
        {"die", true, "attack", "die", 33, true, 7},
        {"skillAttack", false, "idle", "idle", 0, false, 1},
        {"skillAttack", false, "spawn", "spawn", 0, false, 1},
        {"skillAttack", false, "skill2Attack", "skill2Attack", 0, true, 41},
        {"skillAttack", false, "break", "skillAttack", 33, true, 7},
        {"skillAttack", false, "attack", "skillAttack", 33, true, 7},
        {"skillAttack", false, "levelUp", "skillAttack", 33, true, 7},
        {"skill2Attack", false, "idle", "idle", 0, false, 1},
        {"skill2Attack", false, "skillAttack", "skill2Attack", 33, true, 7},
        {"skill2Attack", false, "break", "skill2Attack", 33, true, 7},
        {"spawn", false, "idle", "idle", 55, false, 1},
        {"spawn", false, "attack", "spawn", 33, true, 7},
        {"idle", false, "attack", "attack", 0, true, 11},
        {"attack", false, "skillAttack", "skillAttack", 0, true, 31},
        {"break", false, "skill2Attack", "skill2Attack", 0, true, 41},
        {"attack", false, "break", "break", 0, false, 21},
        {"attack", false, "idle", "idle", 33, false, 1},
        {"levelUp", false, "spawn", "spawn", 33, false, 1},
        {"idle", false, "levelUp", "levelUp", 33, true, 7},
        {"idle", false, "idle", "idle", 33, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.dead ? " (dead)" : "") + " asked " + c.ask);
        auto h = hero();
        h->elementState = c.from;
        h->died = c.dead;
        h->attackInc = 33;
        h->attackCheck = true;
        h->nextF = 7;
        // Not zero, so that the reset on entering a break can be seen.
        h->breakAnimationInc = 4;
        h->changeAnimationState(c.ask);
        EXPECT_EQ(h->elementState, c.state);
        EXPECT_EQ(h->attackInc, c.attackInc);
        EXPECT_EQ(h->attackCheck, c.check);
        EXPECT_EQ(h->nextF, c.nextF);
        if (std::string(c.state) == "break" && std::string(c.from) != "break") {
            EXPECT_EQ(h->breakAnimationInc, 0);
        }
    }
}

TEST_F(HeroStep, TheEnemysBreakCriesAHerosDoesNot) {
    auto h = hero();
    setEnemy(700, 300);
    h->changeAnimationState("break");
    enemy->changeAnimationState("break");
    EXPECT_EQ(count("die", "Mage"), 0);
    // The enemy's break asks for its sound under the death handler, so a count of death sounds
    // takes in its breaks too.
    EXPECT_EQ(count("die", "Slime"), 1);
}

TEST_F(HeroStep, TheHitComesOnTheFrameAfterItsLabelOnceAndTheCooldownCountsFromTheEnd) {
    struct Case {
        const char* phase;
        int hitFrame;  // the frame shown when the hit lands
        int end;
        const char* kind;
    };
    // Each hit lands one frame after start plus offset: 11 + 4 is 15, so 16; 31 + 3 is 34, so 35;
    // 41 + 5 is 46, so 47.
    for (const Case& c : {Case{"attack", 16, 20, "normal"}, Case{"skillAttack", 35, 40, "skill"},
                          Case{"skill2Attack", 47, 50, "skill2"}}) {
        SCOPED_TRACE(c.phase);
        auto h = hero();
        h->changeAnimationState(c.phase);
        int frames = 0;
        // The limit on frames turns a phase that never ends into a failed check instead of a hang.
        while (h->elementState == c.phase && frames < 40) {
            h->enterFrame();
            ++frames;
        }
        ASSERT_EQ(h->hits.size(), 1u);
        EXPECT_EQ(h->hits[0].first, c.hitFrame);
        EXPECT_EQ(h->hits[0].second, c.kind);
        EXPECT_EQ(h->elementState, "idle");
        EXPECT_EQ(h->attackInc, 0);
        EXPECT_EQ(h->nextF, 1);
        // The timer was at 0 when the run ended and starts counting on the frame after it, so the
        // length of the run does not eat into the cooldown.
        h->enterFrame();
        EXPECT_EQ(h->attackInc, 1);
    }
}

TEST_F(HeroStep, WarriorsAttackInReachOnlyTheOthersFromAnywhere) {
    struct Case {
        int id;
        double enemyX;
        bool attacks;
    };
    // The hero stands at 300. A warrior reaches an enemy 259 away but not one 261 away, and
    // reaches to both sides, as the enemy 100 to the left shows. The other classes attack from 600
    // away.
    const Case cases[] = {
        {0, 300 + 259, true}, {0, 300 + 261, false}, {4, 300 - 100, true}, {5, 900, false},
        {1, 900, true},       {2, 900, true},       {3, 900, true},       {11, 900, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " with the enemy at " + std::to_string(c.enemyX));
        GameSound::reset();
        auto h = hero(c.id);
        setEnemy(c.enemyX, 300);
        h->attackInc = 60;
        h->enterFrame();  // 61: due
        EXPECT_EQ(h->elementState, c.attacks ? "attack" : "idle");
        if (c.attacks) {
            EXPECT_EQ(h->attackInc, 0);
            EXPECT_EQ(count("attackStart", "Mage"), 1);
        } else {
            // Out of reach: the cooldown starts again, and again.
            EXPECT_EQ(h->attackInc, 0);
            EXPECT_FALSE(h->hasMeleeTarget);
            // Counts the timer from 0 to 61 again. It comes due, finds nobody in reach a second
            // time and falls back to 0.
            for (int f = 0; f < 61; ++f) h->enterFrame();
            EXPECT_EQ(h->elementState, "idle");
            EXPECT_EQ(h->attackInc, 0);
        }
        if (combat::HeroClass::IsWarrior(c.id)) {
            // The same flag holds back a warrior's regeneration, so it has to follow his reach and
            // not just his attacks.
            EXPECT_EQ(h->hasMeleeTarget, c.attacks);
        }
    }
}

TEST_F(HeroStep, NoAttackWithoutALivingEnemyInView) {
    for (const char* enemyState : {"none", "spawn", "dead"}) {
        SCOPED_TRACE(enemyState);
        GM::s.enemy.reset();
        auto h = hero(2);
        if (std::string(enemyState) != "none") {
            setEnemy(700, 300);
            enemy->elementState = enemyState == std::string("spawn") ? "spawn" : "idle";
            enemy->died = enemyState == std::string("dead");
        }
        // Well past the cooldown of 60, so the enemy's state is the one thing left that can hold
        // the attack back.
        h->attackInc = 200;
        h->enterFrame();
        EXPECT_EQ(h->elementState, "idle");
    }
}

TEST_F(HeroStep, ACharmedHeroAttacksOnTheFirstFrameAfterTheCharm) {
    auto h = hero(2);
    setEnemy(700, 300);
    // Already past the cooldown, so the charm alone decides when he attacks.
    h->attackInc = 100;
    h->cannotNormalAttackInc = 2;
    h->enterFrame();
    EXPECT_EQ(h->elementState, "idle");
    EXPECT_EQ(h->attackInc, 101);  // the timer is left as it was, only stepped
    EXPECT_EQ(h->cannotNormalAttackInc, 1);
    // The frame on which the charm falls to 0 still holds him back; the attack comes with the next
    // one.
    h->enterFrame();
    EXPECT_EQ(h->elementState, "idle");
    EXPECT_EQ(h->cannotNormalAttackInc, 0);
    h->enterFrame();
    EXPECT_EQ(h->elementState, "attack");
}

TEST_F(HeroStep, AStoneHitWaitsForTheFormToEndAFrogHitsInMelee) {
    auto stone = hero(2);
    setEnemy(900, 300);
    enemy->maxHp = enemy->curHp = 100000;
    stone->changeAnimationState("attack");
    stone->stoneInc = 5;
    // Five frames take the run from 11 to 16, where the blow would land, while the stone counter
    // falls from 5 to 0. The hit is not lost: attackCheck stays set until a later frame of the
    // same run delivers it.
    for (int f = 0; f < 5; ++f) stone->enterFrame();  // past the hit while stone
    EXPECT_TRUE(stone->attackCheck);
    EXPECT_EQ(count("attack", "Mage", "normal"), 0);
    while (stone->elementState == "attack") stone->enterFrame();
    EXPECT_FALSE(stone->attackCheck);
    EXPECT_EQ(count("attack", "Mage", "normal"), 1);
    EXPECT_EQ(GM::s.bulletLayer->numChildren(), 1);
    // Takes the mage's shot away, so that the last check can show that the frog fires none.
    GM::s.bulletLayer->removeChildren();

    // A frog priest far from the enemy lands a melee blow.
    auto frog = hero(1, 100, "Priest");
    frog->frogInc = 200;
    const int before = enemy->curHp;
    frog->changeAnimationState("skillAttack");
    while (frog->elementState == "skillAttack") frog->enterFrame();
    EXPECT_LT(enemy->curHp, before);
    // In frog form even a skill is asked for as the frog's normal blow, under the frog's name and
    // not the hero's.
    EXPECT_EQ(count("attack", "frog", "normal"), 1);
    EXPECT_EQ(count("attack", "Priest", "skill"), 0);
    EXPECT_EQ(GM::s.bulletLayer->numChildren(), 0);
}

TEST_F(HeroStep, TheClassTable) {
    setEnemy(800, 300);
    enemy->maxHp = enemy->curHp = 1000000;
    // An enemy that is still spawning is not attacked, so it is put into idle for the whole table.
    enemy->elementState = "idle";
    // A wounded hero for the heals, and one far away from the area skills.
    auto wounded = hero(3, 320, "Archer");
    wounded->maxHp = 1000;
    wounded->curHp = 100;
    // He stands 420 away from the attacker, while the wounded hero stands 20 away. A heal must
    // reach the near one and leave this one as he is.
    auto far = hero(3, 320 + 400, "Archer");
    far->maxHp = 1000;
    far->curHp = 500;
    struct Case {
        int id;
        const char* name;
        const char* kind;
        bool hurts;    // the enemy loses health at once (a blow in contact)
        bool shoots;   // a shot flies
        bool taunts;
        int shake;
        bool healsWounded, healsFar, powersUp;
    };
    // The blows in contact hurt although the enemy is 500 away: reach is judged when an attack
    // begins, not again when it lands.
    const Case cases[] = {
        {0, "Warrior", "normal", true, false, false, 0, false, false, false},
        {0, "Warrior", "skill", true, false, true, 0, false, false, false},
        {4, "Tyr", "skill2", false, false, true, 20, false, false, false},
        {5, "Thor", "skill2", false, true, true, 20, false, false, false},
        {1, "Priest", "normal", false, true, false, 0, false, false, false},
        {1, "Priest", "skill", false, false, false, 0, true, false, false},
        {6, "Frigga", "skill2", false, false, false, 0, true, false, false},
        {7, "Freyja", "skill2", false, true, false, 0, false, false, false},
        {2, "Mage", "skill", false, true, false, 0, false, false, false},
        {9, "Ullr", "skill2", false, true, false, 0, false, false, false},
        {3, "Archer", "normal", false, true, false, 0, false, false, false},
        {10, "Nott", "skill2", false, true, false, 0, false, false, false},
        {11, "Vidar", "skill2", false, false, false, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.kind);
        GameSound::reset();
        GM::s.bulletLayer->removeChildren();
        GM::s.shakeScreenInc = 0;
        wounded->curHp = 100;
        wounded->powerUpInc = 0;
        far->curHp = 500;
        // A taunt sets both the target and the flag, so both are cleared to show which row set
        // them.
        enemy->myTarget.reset();
        enemy->hasTarget = false;
        // Read afresh for each row, because the damage of earlier rows adds up on the same enemy.
        const int enemyHp = enemy->curHp;
        auto h = hero(c.id, 300, c.name);
        h->maxHp = h->curHp = 100000;
        // Called directly, without playing a run. No frame passes, so a shot shows as a child of
        // the bullet layer and has not hurt anyone yet.
        h->attackTriggler(c.kind);
        EXPECT_FALSE(h->attackCheck);
        EXPECT_EQ(count("attack", c.name, c.kind), 1);
        EXPECT_EQ(enemy->curHp < enemyHp, c.hurts);
        EXPECT_EQ(GM::s.bulletLayer->numChildren() > 0, c.shoots);
        EXPECT_EQ(enemy->hasTarget, c.taunts);
        if (c.taunts) {
            EXPECT_EQ(enemy->myTarget.lock(), h);
        }
        EXPECT_EQ(GM::s.shakeScreenInc, c.shake);
        EXPECT_EQ(wounded->curHp > 100, c.healsWounded);
        EXPECT_EQ(far->curHp > 500, c.healsFar);
        EXPECT_EQ(wounded->powerUpInc > 0, c.powersUp);
        // Takes this row's hero off the end of the squad again, so the next row finds just the
        // wounded and the far one beside its own.
        GM::s.heroSeq.pop_back();
    }
}

TEST_F(HeroStep, SkillOrdersAndWhatRefusesThem) {
    setEnemy(800, 300);
    auto tyr = hero(4, 300, "Tyr");
    // The class table has no shot at his god skill's hit, because it leaves with the order itself.
    tyr->DoSkill2Attack();  // his shot flies at once
    EXPECT_EQ(tyr->elementState, "skill2Attack");
    EXPECT_EQ(GM::s.bulletLayer->numChildren(), 1);
    tyr->DoSkillAttack();  // lost during the god skill
    EXPECT_EQ(tyr->elementState, "skill2Attack");

    for (int form = 0; form < 3; ++form) {
        auto h = hero(8, 300, "Odin");
        (form == 0 ? h->frogInc : form == 1 ? h->frozenInc : h->stoneInc) = 1;
        h->DoSkill2Attack();
        EXPECT_EQ(h->elementState, "idle");
    }
    auto odin = hero(8, 300, "Odin");
    odin->DoSkillAttack();
    // A repeated order during the class skill changes nothing.
    odin->DoSkillAttack();
    EXPECT_EQ(odin->elementState, "skillAttack");
    odin->DoSkill2Attack();  // the god skill replaces the class skill
    EXPECT_EQ(odin->elementState, "skill2Attack");
    // A hit does not cut a skill attack short.
    odin->setHP(-10);
    EXPECT_EQ(odin->elementState, "skill2Attack");
}

TEST_F(HeroStep, FacingKeepsTheBarAndLabelReadingAndNotTurnHoldsIt) {
    GM::s.appScale = 1;
    auto h = hero(2, 600);
    // hero() builds no bar or label, so the two that faceTo has to turn are made here.
    h->hpBar_mc = rt::make<rt::MovieClip>();
    h->heroLv = rt::make<rt::MovieClip>();
    h->onLeftSide = true;
    h->notTurn = true;
    h->faceTo();
    EXPECT_EQ(h->scaleX, 1);
    h->notTurn = false;
    h->faceTo();
    EXPECT_EQ(h->scaleX, -1);
    // Turning the unit mirrors its children too. A second -1 on the bar and label cancels that
    // out, so they still read from left to right.
    EXPECT_EQ(h->hpBar_mc->scaleX, -1);
    EXPECT_EQ(h->heroLv->scaleX, -1);
    EXPECT_FALSE(h->onLeftSide);
}

TEST_F(HeroStep, ClipsWithoutLabelsPlayOverWhatTheyHave) {
    auto h = hero(2);
    h->mcLabels = std::make_shared<shell::MCLabels>();  // no run labelled at all
    setEnemy(700, 300);
    for (const char* phase : {"attack", "skillAttack", "break", "levelUp"}) {
        SCOPED_TRACE(phase);
        // Set directly, since asking for a phase could be refused by the one before it.
        h->elementState = "idle";
        h->changeAnimationState(phase);
        for (int f = 0; f < 20; ++f) h->enterFrame();
        // Without labels a phase still has to end by itself within 20 frames instead of holding
        // the hero.
        EXPECT_NE(h->elementState, phase);
    }
    h->mcLabels.reset();  // no label record: nothing read out of range
    h->changeAnimationState("attack");
    for (int f = 0; f < 20; ++f) h->enterFrame();
    EXPECT_EQ(h->elementState, "idle");
}

} // namespace
