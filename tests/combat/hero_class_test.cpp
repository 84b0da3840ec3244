/*
 * Checks the hero type rules: which class a type number belongs to, what training and ascension
 * cost, and how a new nickname is picked. The class and training price tests call static functions
 * with plain numbers. The others use a fixture that supplies three shared inputs: the state in
 * GM::s, the random source in the platform, and the gridHeroes callback that reads the fixture's
 * own list. A test fills the grid and pushes its draws first, then asks for a price or a name.
 */
#include "combat/hero_class.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/troops_hero.hpp"
#include "runtime/random.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"
#include "shell/tables.hpp"

namespace {

using combat::HeroClass;

// A fresh game state, a scripted random source and a grid of given heroes.
class HeroClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::GM::resetState();
        shell::Platform p;
        p.random = &random;
        shell::setPlatform(p);
        // The callback reads grid when it is called, so heroes added later by stand() are seen. It
        // hands out raw pointers, which stay valid only while grid keeps its shared pointers.
        HeroClass::gridHeroes = [this] {
            std::vector<const battle::TroopsHero*> out;
            for (const std::shared_ptr<battle::TroopsHero>& h : grid) out.push_back(h.get());
            return out;
        };
    }
    void TearDown() override {
        // The callback captures this fixture and the platform points at its random member, so both
        // have to go before the fixture is destroyed; otherwise later code could reach into a dead
        // object.
        HeroClass::gridHeroes = nullptr;
        shell::setPlatform({});
        shell::GM::resetState();
    }
    void stand(int type, const std::string& nickName = "empty") {
        auto h = std::make_shared<battle::TroopsHero>();
        h->myID = type;
        h->myNickName = nickName;
        grid.push_back(h);
    }

    rt::ScriptedRandom random{{}};
    std::vector<std::shared_ptr<battle::TroopsHero>> grid;
};

TEST(HeroClasses, ByType) {
    // W P M A for every number from -1 to 12, and an enemy number.
    const std::pair<int, const char*> cases[] = {
        {-1, "...."}, {0, "W..."}, {1, ".P.."}, {2, "..M."}, {3, "...A"}, {4, "W..."},  {5, "W..."}, {6, ".P.."},
        {7, ".P.."},  {8, "..M."}, {9, "..M."}, {10, "...A"}, {11, "...A"}, {12, "...."}, {100, "...."},
    };
    // Each type is spelled as four marks, so a type claimed by two classes shows up as well as one
    // claimed by none: 4 must give exactly W..., and 12 or 100 only dots.
    for (const auto& [type, expected] : cases) {
        const std::string got = std::string(HeroClass::IsWarrior(type) ? "W" : ".") +
                                (HeroClass::IsPriest(type) ? "P" : ".") + (HeroClass::IsMage(type) ? "M" : ".") +
                                (HeroClass::IsArcher(type) ? "A" : ".");
        EXPECT_EQ(got, expected) << "type " << type;
    }
}

TEST(HeroPrices, TrainingStep) {
    struct Case {
        int n, type;
        double cost;
    };
    // In these rows types 4 and up pay one and a half times the base price, with halves rounded
    // up: 3 x 1.5 = 4.5 gives 5, and 451 x 1.5 = 676.5 gives 677.
    const Case cases[] = {
        {1, 0, 3},    {1, 4, 5},    {2, 0, 11},        {2, 11, 17},        {3, 0, 26},        {3, 7, 39},
        {5, 3, 82},   {5, 9, 123},  {10, 0, 451},      {10, 5, 677},       {114, 0, 396379},  {115, 0, 282250},
        {116, 0, 284560}, {115, 4, 423375},
    };
    for (const Case& c : cases) EXPECT_EQ(HeroClass::getHeroPcost(c.n, c.type), c.cost) << c.n << " " << c.type;
    // The two pieces do not meet: the step gets cheaper at 115 and rises again from there.
    EXPECT_LT(HeroClass::getHeroPcost(115, 0), HeroClass::getHeroPcost(114, 0));
    EXPECT_LT(HeroClass::getHeroPcost(115, 0), HeroClass::getHeroPcost(116, 0));
}

TEST(HeroPrices, HeroValue) {
    EXPECT_EQ(HeroClass::getHeroCost(0), 1);
    EXPECT_EQ(HeroClass::getHeroCost(1), 61);
    EXPECT_EQ(HeroClass::getHeroCost(2), 281);
    // 20 x (3 + 11 + 26 + 49 + 82 + 127 + 185 + 257 + 345 + 451) + 1, whatever the type.
    EXPECT_EQ(HeroClass::getHeroCost(10), 30721);
}

TEST_F(HeroClassTest, AscensionPriceCountsGodHeroesOnTheGrid) {
    stand(0);
    stand(3);
    EXPECT_EQ(HeroClass::getTransferPrice(), 15);
    // Each god adds 15 to the base of 15 until the price stops at 60: one god gives 30, three give
    // 60, and a fourth changes nothing. Types 0 and 3 do not count.
    const int expected[] = {30, 45, 60, 60};
    for (int i = 0; i < 4; ++i) {
        stand(4 + i);
        EXPECT_EQ(HeroClass::getTransferPrice(), expected[i]) << i + 1 << " gods";
    }
    // Without the callback the price falls back to that of no gods, though four still stand in
    // grid.
    HeroClass::gridHeroes = nullptr;
    EXPECT_EQ(HeroClass::getTransferPrice(), 15);
}

TEST_F(HeroClassTest, NickNames) {
    auto& s = shell::GM::s;
    s.heroManNickName = {"Arn", "Bjorn", "Cnut"};
    s.heroWomanNickName = {"Dagny", "Eir"};
    struct Case {
        const char* state;
        std::vector<std::string> onGrid;
        int type;
        double draw;
        const char* name;
    };
    const Case cases[] = {
        {"troops", {}, 0, 0.5, "Bjorn"},                            // the draw, floor(3 x 0.5)
        {"troops", {}, 0, 0.99, "Cnut"},
        {"troops", {"Bjorn"}, 2, 0.5, "Arn"},                       // taken: the first free name
        {"troops", {"Arn", "Bjorn"}, 8, 0.5, "Cnut"},
        {"troops", {"Arn", "Bjorn", "Cnut"}, 5, 0.1, "Evil"},       // every name taken
        {"troops", {"Dagny"}, 1, 0.1, "Eir"},                       // priests take the women's list
        {"troops", {}, 11, 0.6, "Eir"},
        {"troops", {"Dagny", "Eir"}, 6, 0.6, "Evil"},
        {"play", {"Arn", "Bjorn", "Cnut"}, 0, 0.1, "Arn"},          // outside the village no name is in use
        {"openStroy", {"Bjorn"}, 9, 0.5, "Bjorn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.type) + " " + c.name);
        s.GameState = c.state;
        // Names from the case before would otherwise still count as taken.
        grid.clear();
        for (const std::string& n : c.onGrid) stand(0, n);
        random.push(c.draw);
        EXPECT_EQ(HeroClass::getNewNickName(c.type), c.name);
    }
    EXPECT_EQ(random.left(), 0u);
}

TEST_F(HeroClassTest, NameInUseOnlyOnTheVillageGrid) {
    auto& s = shell::GM::s;
    stand(1, "Eir");
    s.GameState = "troops";
    EXPECT_TRUE(HeroClass::checkHasNickNameSame("Eir"));
    // The match is exact: neither a change of case nor a trailing space counts as the same name.
    EXPECT_FALSE(HeroClass::checkHasNickNameSame("eir"));
    EXPECT_FALSE(HeroClass::checkHasNickNameSame("Eir "));
    for (const char* state : {"play", "paused", "loading", "mainMenu"}) {
        s.GameState = state;
        EXPECT_FALSE(HeroClass::checkHasNickNameSame("Eir")) << state;
    }
}

TEST_F(HeroClassTest, FullNameListsAllTakenGivesEvil) {
    auto& s = shell::GM::s;
    s.heroManNickName = shell::heroManNickNames();
    s.heroWomanNickName = shell::heroWomanNickNames();
    s.GameState = "troops";
    for (const std::string& n : s.heroManNickName) stand(0, n);
    random.push(0.3);
    EXPECT_EQ(HeroClass::getNewNickName(0), "Evil");
    // One free name left: found whatever the draw.
    grid.pop_back();
    // Removing the last hero freed only the last name. The draw 0.0 points at the first name,
    // which is taken, so the search has to run to the end of the list.
    random.push(0.0);
    EXPECT_EQ(HeroClass::getNewNickName(4), s.heroManNickName.back());
    // An empty list draws nothing.
    s.heroWomanNickName.clear();
    EXPECT_EQ(HeroClass::getNewNickName(1), "Evil");
    EXPECT_EQ(random.left(), 0u);
}

} // namespace
