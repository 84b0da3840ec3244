// Every text reads whole in its box in the game's own fonts: every authored text field of
// every symbol, on every frame (the frames of a clip in five languages, the tips, the story
// pages), and the texts the game puts into its fields in each of the five languages (level
// labels up to Lv.999, hero names, the key names, the names and descriptions of items, awards
// and skill upgrades). The key names also sit in the middle of their key caps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/asset_loader.hpp"
#include "runtime/library.hpp"
#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "screens/key_names.hpp"
#include "services/translations.hpp"
#include "shell/gm.hpp"
#include "shell/tables.hpp"
#include "support/text_fit.hpp"

namespace {

using shell::GM;
using testing_support::fitProblem;

struct Language {
    const char* code;
    int index;
};
const Language kLanguages[] = {{"en", 0}, {"zh-CN", 1}, {"fr", 2}, {"es", 3}, {"filipino", 4}};

// Every text keyframe of every symbol, with where it was authored.
struct AuthoredText {
    std::string where;  // file, symbol, layer and frame
    std::string instance;
    const rt::TextKey* key;
};

std::vector<AuthoredText> authoredTexts() {
    std::vector<AuthoredText> all;
    auto& lib = rt::Library::instance();
    for (const auto& name : lib.symbolNames()) {
        const rt::SymbolDef* def = lib.symbol(name);
        if (!def || !def->timeline || def->file.find("runtime_test") != std::string::npos) continue;
        for (const auto& layer : def->timeline->layers)
            for (const auto& k : layer.keys)
                if (k.place.kind == rt::Placement::Kind::Text)
                    all.push_back({def->file + ": " + name + " layer " + layer.name + " frame " + std::to_string(k.frame),
                                   k.place.instanceName, &k.place.text});
    }
    return all;
}

class TextFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(rt::loadAssets(rt::defaultAssetDir()).ok());
        services::Translations::loadDefault();
    }
    void SetUp() override { GM::resetState(); }
    void TearDown() override { GM::resetState(); }
    static void language(const Language& l) {
        GM::s.Language = l.code;
        GM::s.LanguageIndex = l.index;
    }
};

TEST_F(TextFit, EveryAuthoredTextOfEverySymbolReadsWholeInItsBox) {
    const auto texts = authoredTexts();
    ASSERT_GT(texts.size(), 500u);
    for (const auto& a : texts) {
        if (a.key->text.empty()) continue;
        auto field = rt::makeTextField(*a.key);
        EXPECT_EQ(fitProblem(*field), "") << a.where << ": \"" << a.key->text << "\"";
    }
}

// The texts the game puts into fields, by the fields' instance names: each is tried in every
// authored field of that name, in each language.
TEST_F(TextFit, TheTextsTheGameFillsInReadWholeInEveryLanguage) {
    using Texts = std::function<std::vector<std::string>()>;
    auto rows = [](std::size_t n, std::function<std::string(int)> text) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < n; ++i) out.push_back(text(static_cast<int>(i)));
        return out;
    };
    // Every name a hero can carry (the recruits' names, the god heroes' own), with a level.
    auto names = [](const std::string& suffix) {
        std::vector<std::string> out;
        for (const auto& list : {shell::heroManNickNames(), shell::heroWomanNickNames(), shell::heroTypeNames()})
            for (const auto& n : list) out.push_back(n + suffix);
        return out;
    };
    const std::map<std::string, Texts> filled = {
        {"heroLvTxt", [] { return std::vector<std::string>{"Lv.999"}; }},
        {"nickName_txt", [&] { return names(""); }},
        {"playerNameTxt", [&] { return names(" Lv.999"); }},
        {"name_txt", [&] { return names(" Lv.999"); }},
        {"keyName_txt", [] {
             std::vector<std::string> names;
             for (const auto& row : shell::initialSkillArr()) names.push_back(screens::stringFromKeyCode(row.keyCode));
             for (const auto& row : screens::StringAndKeyCode)
                 if (row.code >= 0) names.push_back(screens::stringFromKeyCode(row.code));
             return names;
         }},
        {"cardLv_txt", [] {
             std::vector<std::string> labels;
             for (int type = 0; type < 4; ++type) labels.push_back(services::Translations::heroTypeLabel(type, 998));
             return labels;
         }},
        {"itemName_txt", [&] { return rows(GM::s.ItemArr.size(), services::Translations::itemName); }},
        {"itemDes_txt", [&] { return rows(GM::s.ItemArr.size(), services::Translations::itemText); }},
        {"achDesTxt", [&] { return rows(GM::s.AchArr.size(), services::Translations::achDescription); }},
        {"itemDesTxt", [&] { return rows(GM::s.ShopArr.size(), services::Translations::shopText); }},
    };
    const auto texts = authoredTexts();
    std::set<std::string> seen;
    for (const auto& lang : kLanguages) {
        language(lang);
        for (const auto& a : texts) {
            auto f = filled.find(a.instance);
            if (f == filled.end()) continue;
            seen.insert(a.instance);
            auto field = rt::makeTextField(*a.key);
            for (const auto& text : f->second()) {
                field->setText(text);
                EXPECT_EQ(fitProblem(*field), "") << lang.code << ": " << a.where << " " << a.instance << ": \"" << text << "\"";
            }
        }
    }
    for (const auto& [name, texts] : filled) EXPECT_TRUE(seen.count(name)) << "no field " << name;
}

// A key name of capitals and figures sits in the middle of its key cap, across and down.
TEST_F(TextFit, KeyNamesSitInTheMiddleOfTheirCaps) {
    const rt::SymbolDef* row = rt::Library::instance().symbol("KeyStringRowMC");
    ASSERT_TRUE(row);
    const rt::Placement *cap = nullptr, *name = nullptr;
    for (const auto& layer : row->timeline->layers)
        for (const auto& k : layer.keys) {
            if (k.place.ref == "menu_key_cap") cap = &k.place;
            if (k.place.instanceName == "keyName_txt") name = &k.place;
        }
    ASSERT_TRUE(cap && name);
    const auto art = rt::Library::instance().art(cap->ref);
    ASSERT_TRUE(art);
    const double capX = cap->x + art->bounds().x + art->bounds().width / 2;
    const double capY = cap->y + art->bounds().y + art->bounds().height / 2;
    auto field = rt::makeTextField(name->text);
    int tried = 0;
    for (const auto& skill : shell::initialSkillArr()) {
        const std::string key = screens::stringFromKeyCode(skill.keyCode);
        if (key.find_first_not_of("ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789") != std::string::npos) continue;  // Q has a tail
        field->setText(key);
        const rt::Rect ink = field->inkBounds();
        EXPECT_NEAR(name->x + ink.x + ink.width / 2, capX, 1.0) << key;
        EXPECT_NEAR(name->y + ink.y + ink.height / 2, capY, 0.3) << key;
        ++tried;
    }
    EXPECT_GE(tried, 10);
}

} // namespace
