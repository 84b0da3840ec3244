// Every enemy type of the table has its clip in the asset library, with the labels that its
// phases play: the idle loop and the break (which the death plays too) for all of them, the
// normal attack for every type that attacks, the skill attack for the ten that have one.
// A clip that lacks a label would leave the enemy playing the previous type's frames.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/enemy_list.hpp"
#include "runtime/asset_loader.hpp"
#include "runtime/capture.hpp"
#include "runtime/library.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/trace.hpp"

namespace {

using combat::AnEnemyType;
using combat::EnemyList;

class EnemyClipsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { report = new rt::AssetReport(rt::loadAssets(rt::defaultAssetDir())); }
    static void TearDownTestSuite() {
        delete report;
        report = nullptr;
    }
    static rt::AssetReport* report;
};
rt::AssetReport* EnemyClipsTest::report = nullptr;

// The labels the unit label record knows; any other name is traced when the clip is cached.
const std::set<std::string> kKnownLabels = {
    "idle", "idleEnd", "attack", "attackHit", "attackEnd", "break", "breakEnd", "levelUp", "levelUpEnd",
    "skillAttack", "skillAttackHit", "skillAttackEnd", "skill2Attack", "skill2AttackHit", "skill2AttackEnd"};

struct PhaseRun {
    std::string start, hit, end;  // hit empty for runs without a hit
};

// The runs an enemy of this type plays.
std::vector<PhaseRun> runsOf(const AnEnemyType& t) {
    std::vector<PhaseRun> runs = {{"idle", "", "idleEnd"}, {"break", "", "breakEnd"}};
    if (t.attackStyle != "none" && t.attackStyle != "return") runs.push_back({"attack", "attackHit", "attackEnd"});
    if (t.SkillAttack[0] > 0) runs.push_back({"skillAttack", "skillAttackHit", "skillAttackEnd"});
    return runs;
}

// Checks one clip against the runs it must hold; returns the faults found.
std::vector<std::string> faultsOf(const rt::MovieClip& clip, const std::vector<PhaseRun>& runs) {
    std::vector<std::string> faults;
    std::map<std::string, int> at;
    for (const rt::FrameLabel& l : clip.currentLabels()) {
        if (!kKnownLabels.count(l.name)) faults.push_back("unknown label \"" + l.name + "\"");
        at[l.name] = l.frame;
    }
    std::vector<std::pair<int, int>> spans;
    for (const PhaseRun& r : runs) {
        const int s = at.count(r.start) ? at[r.start] : 0;
        const int e = at.count(r.end) ? at[r.end] : 0;
        if (!s || !e) {
            faults.push_back("no " + (s ? r.end : r.start) + " label");
            continue;
        }
        if (e <= s) faults.push_back(r.end + " does not follow " + r.start);
        if (!r.hit.empty()) {
            const int h = at.count(r.hit) ? at[r.hit] : 0;
            // The hit offset is read as (hit frame - start frame), so the hit must come after
            // the start, and before the run ends or it never fires.
            if (!h)
                faults.push_back("no " + r.hit + " label");
            else if (h <= s || h > e)
                faults.push_back(r.hit + " outside its run");
        }
        for (const auto& [os, oe] : spans)
            if (s <= oe && os <= e) faults.push_back(r.start + " run overlaps another run");
        spans.emplace_back(s, e);
    }
    if (at.count("idle") && at["idle"] != 1) faults.push_back("the idle loop does not start on frame 1");
    return faults;
}

TEST_F(EnemyClipsTest, TheEnemyArtLoadsWithoutComplaint) {
    for (const std::string& e : report->errors)
        if (e.find("enemies.json") != std::string::npos || e.find("enemy_") != std::string::npos) ADD_FAILURE() << e;
}

TEST_F(EnemyClipsTest, EveryTypeHasItsClipWithTheLabelsItsPhasesPlay) {
    EnemyList::initEnemyList();
    std::set<std::string> clipNames;
    for (const AnEnemyType* t : EnemyList::allTypes()) {
        SCOPED_TRACE(t->myName);
        const auto symbol = EnemyList::knownEnemyAnimationName(t->myName);
        ASSERT_TRUE(symbol.has_value());
        EXPECT_TRUE(rt::Library::instance().hasSymbol(*symbol)) << *symbol << " is not in the library";
        clipNames.insert(*symbol);

        rt::MovieClipPtr clip = EnemyList::GetEnemyAnimation(t->myName);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->totalFrames(), 1);
        for (const std::string& f : faultsOf(*clip, runsOf(*t))) ADD_FAILURE() << *symbol << ": " << f;

        // Frame 1 is the pose the enemy grows in with; it must show the enemy standing on
        // its origin (its feet), not an empty frame.
        clip->showGraphicFrame(1);
        const rt::CapturedFrame cf = rt::captureFrame(*clip, 1.0);
        EXPECT_GT(cf.width, 40) << *symbol;
        EXPECT_GT(cf.height, 40) << *symbol;
        EXPECT_LT(cf.y, -40) << *symbol << " should stand above its origin";
        EXPECT_GE(cf.y + cf.height, -2) << *symbol << " should reach down to its origin";
    }
    // Each type draws with a clip of its own.
    EXPECT_EQ(clipNames.size(), EnemyList::kTypeCount);
}

TEST_F(EnemyClipsTest, ANameOutsideTheTableFallsBackToAClipThatPlaysEveryCommonRun) {
    rt::TraceCapture traces;
    rt::MovieClipPtr clip = EnemyList::GetEnemyAnimation("AUnit");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(rt::Library::instance().hasSymbol(EnemyList::kFallbackAnimation));
    // The fallback stands in for any type, so it carries the idle, attack and break runs.
    const std::vector<PhaseRun> runs = {
        {"idle", "", "idleEnd"}, {"attack", "attackHit", "attackEnd"}, {"break", "", "breakEnd"}};
    for (const std::string& f : faultsOf(*clip, runs)) ADD_FAILURE() << EnemyList::kFallbackAnimation << ": " << f;
}

} // namespace
