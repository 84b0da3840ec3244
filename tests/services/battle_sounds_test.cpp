// Battle sounds: skill voices, shot hits, attack cries, attack sounds and deaths by their
// tables, with the one draw per call scripted at each bound.
#include <memory>
#include <string>
#include <vector>

#include "battle/enemy.hpp"
#include "combat/enemy_list.hpp"
#include "support/sound_fixture.hpp"

namespace {

using services::GameSound;
using shell::GM;
using Names = std::vector<std::string>;

// One attack: who, which kind, the draw, and the sounds it starts.
struct AttackCase {
    // The name and the attack kind are handed to attackSoundHandler as they stand, so a row must
    // spell both exactly as the game does.
    std::string unit, kind;
    // The value the scripted random source gives out for this attack. Rows for the same unit sit
    // on both sides of a bound: Octopus Fencer expects nothing at 0.6 and a sound at 0.61, so its
    // bound is strict.
    double r;
    // In the order they start, since the comparison is by whole list; an empty list means the
    // attack must stay silent.
    Names sounds;
};

// Adds a table runner to the sound fixture, so the hero and enemy tests differ only in their rows
// and in the state of the current enemy.
class BattleSounds : public testing_support::SoundFixture {
protected:
    // Each attack draws once and starts its sounds; the handle keeps the last one.
    void expectAttacks(const std::vector<AttackCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.unit + " " + c.kind + " " + std::to_string(c.r));
            fresh();
            draws({c.r});
            GameSound::attackSoundHandler(c.unit, c.kind);
            EXPECT_EQ(started(), c.sounds);
            // Holds for silent rows as well: Freyja's skill2 starts nothing but still has to take
            // its 0.9. A handler that drew only when it needed the value would leave one behind
            // and fail here.
            EXPECT_EQ(random.left(), 0u);
            // A silent attack has no start of its own to compare the handle with, so the check is
            // skipped for it.
            if (!c.sounds.empty()) {
                // With two sounds the handle must belong to the second: for Evil Eye that is
                // SNieHengHen, not SYetiPunchAttack. A later death can therefore stop only that
                // one through the handle.
                EXPECT_EQ(GameSound::attackSound.id(), lastStart().id);
            }
        }
    }
};

TEST_F(BattleSounds, SkillVoicesByRowWithRowsFiveAndFourteenSilent) {
    // The position in this list is the row number given to the handler. The empty entries at 5 and
    // 14 hold their places; taking one out would shift the rows after it.
    const std::vector<Names> rows = {
        {"SHuuuWaaa"}, {"SIam"}, {"SMageHuYaa2"}, {"SNuoluo"}, {"STheHaveansShallTremble"}, {},
        {"SBigHealerHeal", "SHealHp"}, {"SGeLeiLianang"}, {"SHuYaaMan", "SStoneGirlFlash"}, {"SHoHoHo"},
        {"SGhostHpHavior"}, {"SVidarSkill2"}, {"SItisTimeToAttack"}, {"SFlee_or_die"}, {}, {"SLetTheSunShine"},
        {"SStandStrong2"},
    };
    // The bound has to equal the length of the table above, which is indexed without a check.
    for (int row = 0; row < 17; ++row) {
        SCOPED_TRACE(row);
        fresh();
        GameSound::ClickSkillSoundHandler(row);
        EXPECT_EQ(started(), rows[static_cast<std::size_t>(row)]);
        if (!started().empty()) { EXPECT_EQ(GameSound::chanVoice.id(), lastStart().id); } // keeps the second
    }
    // Row 16 has just started a sound; without clearing it the final check would fail. The two
    // calls lie one past the last row and one before the first, and must leave no trace at all,
    // not even a stop.
    sound.clearCalls();
    GameSound::ClickSkillSoundHandler(17);
    GameSound::ClickSkillSoundHandler(-1);
    EXPECT_TRUE(sound.calls().empty());
}

TEST_F(BattleSounds, HitSoundsByShotNameWithADefault) {
    // Names match by their exact letters, including the lower-case start of fireBallHit.
    // CannonBullet, FiremanBullet, TNTBullet and OldRobertBullet share one sound, and ArrowBullet
    // expects the default.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"ArcherBullet", "SArrowHit"},         {"MageBullet", "SSlowHit"},
        {"MrBossBullet", "SFrozenHit"},        {"MageSkillBullet", "SFrozenHit"},
        {"ElfinMageBullet", "STitanBulletShoot"}, {"PriestBullet", "SSlowHit2"},
        {"GoldenBirdBullet", "SHolyBirdHit"},  {"IceDropBullet", "SIceManDropHit"},
        {"UrlIceBullet", "SIceManDie"},        {"fireBallHit", "SFireBallHit"},
        {"CannonBullet", "SCannonHit"},        {"FiremanBullet", "SCannonHit"},
        {"TNTBullet", "SCannonHit"},           {"OldRobertBullet", "SCannonHit"},
        {"MrBossHatBullet", "SYetiPunchAttack"}, {"SirenWitchBullet", "SHeartBeating"},
        {"MonelephantBullet", "SMonelephantExplosion"}, {"SparkDevilThunderBullet", "SSparkDevilHit"},
        {"BoneFaceBullet", "SSlimeAttack"},    {"WeakBullet", "SRageArrowHit"},
        {"ArrowBullet", "SBoneFaceBulletHit"}, {"", "SBoneFaceBulletHit"},
    };
    for (const auto& [shot, asset] : rows) {
        SCOPED_TRACE(shot);
        fresh();
        GameSound::battleSoundHandler(shot);
        // The whole list is compared, so a hit that started a second sound would fail as well.
        EXPECT_EQ(started(), Names{asset});
        EXPECT_EQ(GameSound::battleSound.id(), lastStart().id);
    }
}

TEST_F(BattleSounds, AttackCriesDrawOnceAndPlayStrictlyAboveTheirBounds) {
    // The loop writes the attack style through this pointer, so an enemy has to stand there before
    // the first case.
    GM::s.enemy = std::make_shared<battle::Enemy>();
    struct Case {
        std::string unit;
        double r;
        std::string style;
        Names sounds;
    };
    // The bounds are strict: Siren Witch is silent at exactly 0.4 and cries at 0.41, Monelephant
    // likewise at 0.6 and 0.61. Mr Boss cries even at 0.0, and Tricky Tanuki goes by its style
    // instead of the draw.
    const std::vector<Case> cases = {
        {"Siren Witch", 0.4, "", {}},
        {"Siren Witch", 0.41, "", {"SStoneGirlSpwanBera"}},
        {"Monelephant", 0.6, "", {}},
        {"Monelephant", 0.61, "", {"SMonelephantAttack"}},
        {"Lost Carrot", 0.5, "", {}},
        {"Stone Curser", 0.51, "", {"SHeiHeiHeiHei"}},
        {"Mr Boss", 0.0, "", {"SMrBossWaWooWaWoo"}},
        {"Tricky Tanuki", 0.9, "melee", {}},
        {"Tricky Tanuki", 0.9, "turnToHero", {"STrickyChange"}},
        {"Warrior", 0.9, "", {}},
        {"Slime", 0.9, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit + " " + std::to_string(c.r));
        fresh();
        // One enemy serves all the cases, so the style is written each time; otherwise turnToHero
        // from the Tanuki's row would still be set for Warrior.
        GM::s.enemy->attackStyle = c.style;
        draws({c.r});
        GameSound::attackStartSoundHandler(c.unit);
        EXPECT_EQ(started(), c.sounds);
        // Warrior and Slime have no cry, yet their draw must be gone too: the handler draws
        // whatever the name is.
        EXPECT_EQ(random.left(), 0u);
    }
}

TEST_F(BattleSounds, HeroAttackSoundsByNameAndKind) {
    // Frigga's normal attack adds SMoneyGirlAttack below 0.3: at 0.29 both sounds start, at 0.3
    // only the first. Archer and Nott show arrow sounds chosen by the draw, at 0.49, 0.5 and 0.0,
    // while Vidar's three rows share the draw 0.1 and differ by kind.
    expectAttacks({
        {"Warrior", "normal", 0.9, {"SWarriorAttack"}},
        {"Tyr", "skill", 0.9, {"SThorSkillAttack"}},
        {"Tyr", "skill2", 0.9, {"STyrSkill2Attack"}},
        {"Thor", "normal", 0.9, {"SThorNormalHit"}},
        {"Thor", "skill2", 0.9, {"SThorStompAttack"}},
        {"Priest", "skill", 0.9, {"SHealHp"}},
        {"Freyja", "skill2", 0.9, {}},
        {"Frigga", "skill2", 0.9, {"SHealHp"}},
        {"Frigga", "normal", 0.3, {"SPirestAttack"}},
        {"Frigga", "normal", 0.29, {"SPirestAttack", "SMoneyGirlAttack"}},
        {"Mage", "skill", 0.9, {"SIceMageShoot2"}},
        {"Odin", "skill2", 0.9, {}},
        {"Ullr", "skill2", 0.9, {"SAeraFrozenAttack"}},
        {"Archer", "normal", 0.49, {"SShootArrow"}},
        {"Archer", "skill", 0.5, {"SShootArrow2"}},
        {"Nott", "skill2", 0.0, {"SShootArrow"}},
        {"Vidar", "normal", 0.1, {"SShootArrow2"}},
        {"Vidar", "skill", 0.1, {"SShootArrow"}},
        {"Vidar", "skill2", 0.1, {"SShootArrow3"}},
        {"frog", "normal", 0.9, {"SBoneFaceShoot"}},
    });
}

TEST_F(BattleSounds, EnemyAttackSoundsWithTheirChancesKindsAndStates) {
    // The Tanuki's part at the end of this test sets the style of this enemy, so it must exist by
    // then.
    GM::s.enemy = std::make_shared<battle::Enemy>();
    // Chances run in both directions: Elfin Assassin adds SHeinHein below 0.5, Cat Fighter adds
    // SMiaoo above 0.4. The place of the extra sound matters too. It comes before the sword for
    // these two but after SLokiSpawnSkeleton for Old Robert, and so decides which sound the handle
    // ends up with.
    expectAttacks({
        {"Goblin", "skill2", 0.9, {"SGoblinAttack"}},
        {"LokiLight", "normal", 0.9, {"SLokiSpawnSkeleton"}},
        {"LokiExplosion", "normal", 0.9, {"STitanShakeAttack"}},
        {"Zombie Nurse", "skill", 0.9, {"SZombieGirlAttack"}},
        {"Evil Eye", "normal", 0.9, {"SYetiPunchAttack", "SNieHengHen"}},
        {"Octopus Fencer", "normal", 0.6, {}},
        {"Octopus Fencer", "normal", 0.61, {"SBaGaHoooo"}},
        {"Elfin Mage", "skill", 0.61, {"SEnAhhh"}},
        {"Elfin Assassin", "normal", 0.49, {"SHeinHein", "SSwordAttack2"}},
        {"Elfin Assassin", "normal", 0.5, {"SSwordAttack2"}},
        {"Cat Fighter", "normal", 0.4, {"SSwordAttack4"}},
        {"Cat Fighter", "normal", 0.41, {"SMiaoo", "SSwordAttack4"}},
        {"Old Robert", "normal", 0.6, {"SLokiSpawnSkeleton"}},
        {"Old Robert", "normal", 0.61, {"SLokiSpawnSkeleton", "SDeadlyWeapon"}},
        {"Spark Devil", "skill", 0.9, {"SSparkDevilAttack"}},
        {"Spark Devil", "skill2", 0.9, {"SGoblinAttack"}},
        {"Mr Boss", "normal", 0.9, {}},
        {"Mr Boss", "skill", 0.9, {"SMrBossHeiHei"}},
        {"Pirate Toad", "normal", 0.9, {"SSwordAttack3"}},
        {"Pirate Toad", "skill", 0.9, {"SShootArrow2"}},
        {"Pirate Toad", "skill2", 0.9, {}},
        {"Pirate Dorran", "skill", 0.9, {"SGunShotThree", "SBaHaHaHaHaHa"}},
        {"Pirate Dorran", "normal", 0.9, {"SCannonShoot"}},
        {"Evil Girl", "skill", 0.9, {"SAeraFrozenAttack", "SDieDieaiai"}},
        {"Evil Girl", "normal", 0.9, {"SStoneGirlWindAttack", "SSkeletonQueenWindAttack"}},
        {"Golem", "normal", 0.9, {"SRedTrollAttack"}},
        {"Titan", "skill2", 0.9, {"STitanDrillAttack"}},
        {"Skeleton Lord", "skill", 0.9, {"SSkeletonLordSkill"}},
        {"Halfman", "skill", 0.9, {"SMiananan", "SKissAttack"}},
        {"Halfman", "skill2", 0.9, {"SKissAttack"}},
        {"Turtle", "normal", 0.9, {"SBugbearAttack"}},
        {"Treasure Chest Big", "normal", 0.9, {"SBugbearAttack"}},
    });
    // The Tanuki's own attack only while it keeps its own look.
    GM::s.enemy->attackStyle = "melee";
    // One draw for each of the two Tanuki attacks that follow.
    draws({0.9, 0.9});
    GameSound::attackSoundHandler("Tricky Tanuki", "normal");
    // Only the last start is looked at, because the sounds of the final table row have not been
    // cleared before this call.
    EXPECT_EQ(started().back(), "SSwordAttack");
    // Makes the list empty again, so that the silence expected for turnToHero can be told from the
    // sound just checked.
    sound.clearCalls();
    GM::s.enemy->attackStyle = "turnToHero";
    GameSound::attackSoundHandler("Tricky Tanuki", "normal");
    EXPECT_TRUE(started().empty());
}

TEST_F(BattleSounds, LokisNormalAttackFollowsTheKindOfTheVolleyBefore) {
    // The key is the word left in Enemy::changeAbleAttackType. Both the word empty and a word
    // outside the known kinds must give silence, not a default sound.
    const std::vector<std::pair<std::string, Names>> volleys = {
        {"empty", {}},
        {"normal", {"STitanBulletShoot"}},
        {"FireBall", {"SLokiSpawnSkeleton"}},
        {"Slow", {"SSummonerSpwanAttack"}},
        {"Ice", {"SEvilLokiPoisionAttack"}},
        {"Heart", {"SSkeletonLordAttack"}},
        {"Other", {}},
    };
    for (const auto& [volley, sounds] : volleys) {
        SCOPED_TRACE(volley);
        fresh();
        battle::Enemy::changeAbleAttackType = volley;
        // Three draws for the three attacks of this pass: the normal one here, then skill and
        // skill2 after the second fresh().
        draws({0.5, 0.5, 0.5});
        GameSound::attackSoundHandler("Evil Loki", "normal");
        EXPECT_EQ(started(), sounds);
        fresh();
        GameSound::attackSoundHandler("Evil Loki", "skill");
        GameSound::attackSoundHandler("Evil Loki", "skill2");
        // Two attacks but one sound: one of the two kinds is silent, and the volley has no
        // influence on either, as the same result is expected for each word.
        EXPECT_EQ(started(), Names{"STitanShakeAttack"});
    }
}

TEST_F(BattleSounds, DeathsStopTheLatestAttackThenDrawTheirSound) {
    struct Case {
        std::string unit;
        double r;
        Names sounds;
    };
    // Warrior, Tyr and Thor split in three, with 0.5 and 0.7 belonging to the upper part: 0.49
    // gives SPlayerManDie5, 0.5 and 0.69 give SPlayerManDie4, 0.7 gives SPlayerManDie6. Mage and
    // Ullr are tried on both sides of 0.5. Priest at 0.32 and Nott at 0.33 fall on two sides of a
    // bound, and Vidar at 0.7 gets a third voice.
    const std::vector<Case> cases = {
        {"Warrior", 0.49, {"SPlayerManDie5"}}, {"Tyr", 0.5, {"SPlayerManDie4"}},
        {"Thor", 0.69, {"SPlayerManDie4"}},    {"Thor", 0.7, {"SPlayerManDie6"}},
        {"Mage", 0.49, {"SPlayerManDie"}},     {"Ullr", 0.5, {"SPlayerManDie3"}},
        {"Priest", 0.32, {"SPlayerWomanDie"}}, {"Nott", 0.33, {"SPlayerWomanDie2"}},
        {"Vidar", 0.7, {"SPlayerWomanDie3"}},  {"Slime", 0.9, {"SSlimeDie"}},
        {"Zombie Nurse", 0.9, {"SSeketonQueenDie"}},
        {"Halfman", 0.9, {"SBunnyGirlDie", "SForkKnightDie"}},
        {"Treasure Chest Normal", 0.9, {"SGetCoin", "SShopBuy"}},
        {"Nobody", 0.9, {"SBugbearDie"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit + " " + std::to_string(c.r));
        fresh();
        // The first draw goes to the Goblin's attack, the second to the death under test; swapped,
        // the death would be tested at 0.9 in each case.
        draws({0.9, c.r});
        GameSound::attackSoundHandler("Goblin", "normal");
        // Drops the record of the attack's start but leaves its handle, so the stop becomes the
        // first call and started() holds the death sounds alone.
        sound.clearCalls();
        GameSound::dieSoundHandler(c.unit);
        // Ends the test here if nothing was recorded, since the next lines read the first call.
        ASSERT_FALSE(sound.calls().empty());
        EXPECT_EQ(sound.calls()[0].kind, Kind::Stop);
        // The stopped sound is the Goblin's, so the death reached for the latest attack whoever
        // made it; the unit that dies is another one.
        EXPECT_EQ(sound.calls()[0].sound, "SGoblinAttack");
        EXPECT_EQ(started(), c.sounds);
        // Where a death has two sounds the handle keeps the second, SForkKnightDie for Halfman.
        EXPECT_EQ(GameSound::dieSound.id(), lastStart().id);
    }
}

TEST_F(BattleSounds, TwoDeathsInAFrameStopTheAttackOnce) {
    // One draw for the attack and one for each death.
    draws({0.9, 0.9, 0.9});
    GameSound::attackSoundHandler("Warrior", "normal");
    GameSound::dieSoundHandler("Warrior");
    GameSound::dieSoundHandler("Slime");
    // The first death stops SWarriorAttack; the second finds no attack left to stop and must not
    // send another stop.
    EXPECT_EQ(calls(Kind::Stop).size(), 1u);
    // Nothing was cleared, so the attack heads the list. The Warrior's 0.9 lies above 0.7 and
    // picks SPlayerManDie6.
    EXPECT_EQ(started(), (Names{"SWarriorAttack", "SPlayerManDie6", "SSlimeDie"}));
}

TEST_F(BattleSounds, WithSoundOffNoHandlerDrawsStopsOrPlays) {
    // The attack below uses up this single draw while sound is still on, which leaves a playing
    // handle and an empty random source.
    draws({0.9});
    GameSound::attackSoundHandler("Warrior", "normal");
    GM::s.soundOn = false;
    sound.clearCalls();
    // The random source is empty: a draw would throw.
    GameSound::attackStartSoundHandler("Mr Boss");
    GameSound::attackSoundHandler("Frigga", "normal");
    GameSound::dieSoundHandler("Warrior");
    GameSound::battleSoundHandler("ArcherBullet");
    GameSound::ClickSkillSoundHandler(0);
    // Covers stops as well as starts: the Warrior's death would otherwise have stopped the attack
    // begun above.
    EXPECT_TRUE(sound.calls().empty());
    // The switch only keeps the handlers from acting; an attack already sounding goes on.
    EXPECT_TRUE(GameSound::attackSound.playing());
}

TEST_F(BattleSounds, EveryHeroAndEnemyTypeHasItsOwnDeathSound) {
    // The names the table gives the default sound on purpose.
    const std::vector<std::string> bugbear = {"BurBear", "Ice Turtle", "Turtle", "Camel Knight", "Vampire Baron"};
    // The heroes are listed by hand, while the enemy names come from the game's own table, so a
    // new enemy type enters this test by itself.
    std::vector<std::string> names = {"Warrior", "Priest", "Mage", "Archer", "Tyr", "Thor",
                                      "Frigga", "Freyja", "Odin", "Ullr", "Nott", "Vidar"};
    for (const auto* type : combat::EnemyList::allTypes()) names.push_back(type->myName);
    // Fails as soon as a hero or enemy type is added or removed, as a reminder to look at the
    // death table and to correct the count.
    ASSERT_EQ(names.size(), 12u + 106u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        fresh();
        draws({0.5});
        GameSound::dieSoundHandler(name);
        ASSERT_FALSE(started().empty());
        const bool isDefault = started() == Names{"SBugbearDie"};
        // Works both ways: a type without a row of its own falls to the default and fails, and a
        // name from the list above that gets its own sound fails too, until it is taken off the
        // list.
        EXPECT_EQ(isDefault, std::find(bugbear.begin(), bugbear.end(), name) != bugbear.end());
    }
}

} // namespace
