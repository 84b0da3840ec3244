// The captions of the buttons in the player's language: every caption clip holds the
// language's frame inside its button, through the button's hover and press runs, and each of
// its five texts reads whole in its box; the survive start panel's lock note too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "runtime/library.hpp"
#include "runtime/text.hpp"
#include "screens/buttons/button_symbols.hpp"
#include "screens/install.hpp"
#include "shell/support/shell_fixture.hpp"

namespace {

using shell::GM;

class Captions : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        screens::install();
        stage = rt::make<rt::Stage>(992, 558);
    }
    static void language(int index) {
        static const char* codes[] = {"en", "zh-CN", "fr", "es", "filipino"};
        GM::s.Language = codes[index];
        GM::s.LanguageIndex = index;
    }
    // The text of the caption clip that a button or a tip holds by instance name.
    static std::string textIn(const rt::MovieClip& holder, const char* clip) {
        auto c = holder.childAs<rt::MovieClip>(clip);
        auto t = c ? c->childAs<rt::TextField>("label_txt") : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    // Every text of the clip, frame by frame, is shown whole: no glyph missing, no wider or
    // taller than its box (a phrase too wide for a one-line box would break onto a cut-off line).
    static void expectFits(const char* symbol, std::string_view field) {
        auto clip = rt::Library::create(symbol);
        ASSERT_TRUE(clip) << symbol;
        ASSERT_EQ(clip->totalFrames(), 5) << symbol;
        for (int f = 1; f <= 5; ++f) {
            clip->gotoAndStop(f);
            auto t = clip->childAs<rt::TextField>(field);
            ASSERT_TRUE(t) << symbol << " frame " << f;
            EXPECT_EQ(t->unknownGlyphs(), 0) << symbol << ": " << t->text();
            EXPECT_LE(t->textWidth(), t->boxWidth()) << symbol << " frame " << f << ": " << t->text();
            EXPECT_LE(t->textHeight(), t->boxHeight()) << symbol << " frame " << f << ": " << t->text();
        }
    }
};

TEST_F(Captions, EveryCaptionFitsItsBoxInFiveLanguages) {
    for (std::string_view name : screens::languageCaptions()) expectFits(std::string(name).c_str(), "label_txt");
    expectFits("SurviveLockNoteMC", "label_txt");
}

// A caption clip of the library that the game does not hold on its language would run
// through the five languages.
TEST_F(Captions, EveryCaptionClipOfTheLibraryIsHeldOnTheLanguage) {
    const auto& bound = screens::languageCaptions();
    int found = 0;
    for (const std::string& name : rt::Library::instance().symbolNames()) {
        constexpr std::string_view kSuffix = "LangCaptionMC";
        if (name.size() < kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        ++found;
        EXPECT_NE(std::find(bound.begin(), bound.end(), name), bound.end()) << name;
    }
    EXPECT_EQ(found, static_cast<int>(bound.size()));
}

TEST_F(Captions, AButtonShowsItsCaptionInTheLanguageThroughItsHoverAndPress) {
    struct Case {
        const char* button;
        int lang;
        const char* caption;
    };
    const Case cases[] = {
        {"RecruitHeroBtn", 2, "Recruter"},       {"StartBattleBtn", 1, "战斗"},       {"SurviveBtn", 3, "Supervivencia"},
        {"StroyNextButton", 3, "Siguiente"},     {"ChoiceButton1", 2, "Guerrier + Mage"},
        {"ChoiceButton2", 3, "Guerrero + Arquero"}, {"ResultBackBtn", 4, "Nayon"},  {"ShopUpgradeBtn", 2, "Améliorer"},
        {"SellHeroBtn", 1, "出售"},               {"CancelSellBtn", 4, "Kanselahin"}, {"StartSurviveBtn", 2, "Commencer"},
        {"BackSurviveBtn", 0, "Back"},
    };
    for (const Case& c : cases) {
        language(c.lang);
        auto button = rt::Library::createAs<shell::ButtonMC>(c.button);
        ASSERT_TRUE(button) << c.button;
        stage->addChild(button);
        const auto caption = [&] { return textIn(*button, "caption_mc"); };
        stage->runFrame();
        EXPECT_EQ(caption(), c.caption) << c.button;
        // The hover run and the press run play the button's frames; the caption stays.
        button->gotoAndPlay("mouseOver");
        for (int i = 0; i < 12; ++i) {
            stage->runFrame();
            EXPECT_EQ(caption(), c.caption) << c.button << " hover frame " << button->currentFrame();
        }
        button->gotoAndPlay("mouseDown");
        for (int i = 0; i < 12; ++i) {
            stage->runFrame();
            EXPECT_EQ(caption(), c.caption) << c.button << " press frame " << button->currentFrame();
        }
        button->removeFromParent();
    }
}

// The battle's two tips: the unlock hint changes its caption clip with its frame (one per class
// skill), and each new clip comes in on the language.
TEST_F(Captions, TheBattleTipsReadInTheLanguage) {
    language(3);
    auto hint = rt::Library::create("UnlockSkillHintMC");
    ASSERT_TRUE(hint);
    stage->addChild(hint);
    const char* titles[] = {"Nueva habilidad: Golpe", "Nueva habilidad: Curar", "Nueva habilidad: Helada",
                            "Nueva habilidad: Marca"};
    for (int f : {1, 3, 2, 4}) {
        hint->gotoAndStop(f);
        EXPECT_EQ(textIn(*hint, "caption_mc"), titles[f - 1]) << f;
        stage->runFrame();
        EXPECT_EQ(textIn(*hint, "caption_mc"), titles[f - 1]) << f;
        EXPECT_EQ(textIn(*hint, "sub_mc"), "Toca su botón abajo");
    }
    language(2);
    auto tip = rt::Library::create("LeaveBattleTip");
    ASSERT_TRUE(tip);
    stage->addChild(tip);
    stage->runFrame();
    EXPECT_EQ(textIn(*tip, "tip_mc").rfind("Trop dur", 0), 0u) << textIn(*tip, "tip_mc");
}

} // namespace
