/*
 * Ties symbol names to the C++ classes that play them, and gives those classes their shared
 * timeline behaviour. One table drives both the list handed to callers and the binding, so the two
 * cannot drift apart. Nothing is bound until bindButtonSymbols runs; building the table only
 * stores the functions that will do it. Once made, a button halts on frame 1 and on its stop
 * frame, while a caption keeps itself on the frame of the current language.
 */
#include "screens/buttons/button_symbols.hpp"

#include <functional>

#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "shell/gm.hpp"

namespace screens {
namespace {
// Pairs a symbol's public facts with the call that binds its class. The class is a template
// argument, fixed at compile time, so a captureless lambda wraps each bind call to let classes of
// different types sit in one table.
struct Entry {
    ButtonSymbolInfo info;
    std::function<void()> bind;
};

// Built on the first call and then shared, so the returned reference stays valid for later
// callers. In each row the class and both texts carry the same name; a new button needs all three,
// since the compiler checks only the class and a mistyped text would bind it under another name.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        {{"AchButton", 5}, [] { rt::Library::bind<AchButton>("AchButton"); }},
        {{"AchPageBtn", 2}, [] { rt::Library::bind<AchPageBtn>("AchPageBtn"); }},
        {{"BackFromSlotBtn", 2}, [] { rt::Library::bind<BackFromSlotBtn>("BackFromSlotBtn"); }},
        {{"BackSurviveBtn", 5}, [] { rt::Library::bind<BackSurviveBtn>("BackSurviveBtn"); }},
        {{"BillingBtn", 5}, [] { rt::Library::bind<BillingBtn>("BillingBtn"); }},
        {{"BillingFreeCoin_Btn", 5}, [] { rt::Library::bind<BillingFreeCoin_Btn>("BillingFreeCoin_Btn"); }},
        {{"BillingFreeDiamonds_Btn", 5}, [] { rt::Library::bind<BillingFreeDiamonds_Btn>("BillingFreeDiamonds_Btn"); }},
        {{"BillingTypeBtnFree", 5}, [] { rt::Library::bind<BillingTypeBtnFree>("BillingTypeBtnFree"); }},
        {{"BuildCardBtn", 5}, [] { rt::Library::bind<BuildCardBtn>("BuildCardBtn"); }},
        {{"BuildPanelRefreshButton", 5}, [] { rt::Library::bind<BuildPanelRefreshButton>("BuildPanelRefreshButton"); }},
        {{"CancelSellBtn", 5}, [] { rt::Library::bind<CancelSellBtn>("CancelSellBtn"); }},
        {{"ChhooseRoomButtonNext", 5}, [] { rt::Library::bind<ChhooseRoomButtonNext>("ChhooseRoomButtonNext"); }},
        {{"ChoiceButton1", 5}, [] { rt::Library::bind<ChoiceButton1>("ChoiceButton1"); }},
        {{"ChoiceButton2", 5}, [] { rt::Library::bind<ChoiceButton2>("ChoiceButton2"); }},
        {{"CloseAchPageBtn", 2}, [] { rt::Library::bind<CloseAchPageBtn>("CloseAchPageBtn"); }},
        {{"CloseOptionsPageBtn", 5}, [] { rt::Library::bind<CloseOptionsPageBtn>("CloseOptionsPageBtn"); }},
        {{"CreditsBtn", 5}, [] { rt::Library::bind<CreditsBtn>("CreditsBtn"); }},
        {{"GameServiceBtn", 5}, [] { rt::Library::bind<GameServiceBtn>("GameServiceBtn"); }},
        {{"GodSkillBtn", 5}, [] { rt::Library::bind<GodSkillBtn>("GodSkillBtn"); }},
        {{"HardSurviveUnlockTipOkBtn", 5}, [] { rt::Library::bind<HardSurviveUnlockTipOkBtn>("HardSurviveUnlockTipOkBtn"); }},
        {{"HeroSkillShopButton", 5}, [] { rt::Library::bind<HeroSkillShopButton>("HeroSkillShopButton"); }},
        {{"InGameLogo", 5}, [] { rt::Library::bind<InGameLogo>("InGameLogo"); }},
        {{"ItemButton", 5}, [] { rt::Library::bind<ItemButton>("ItemButton"); }},
        {{"LanguageBtn", 5}, [] { rt::Library::bind<LanguageBtn>("LanguageBtn"); }},
        {{"LanguageESBtn", 5}, [] { rt::Library::bind<LanguageESBtn>("LanguageESBtn"); }},
        {{"LanguageFlipinoBtn", 5}, [] { rt::Library::bind<LanguageFlipinoBtn>("LanguageFlipinoBtn"); }},
        {{"LanguageFrBtn", 5}, [] { rt::Library::bind<LanguageFrBtn>("LanguageFrBtn"); }},
        {{"LanguageZhBtn", 5}, [] { rt::Library::bind<LanguageZhBtn>("LanguageZhBtn"); }},
        {{"LikeUsBtn", 5}, [] { rt::Library::bind<LikeUsBtn>("LikeUsBtn"); }},
        {{"LoginStartBtn", 5}, [] { rt::Library::bind<LoginStartBtn>("LoginStartBtn"); }},
        {{"OpenTransPanelButton", 5}, [] { rt::Library::bind<OpenTransPanelButton>("OpenTransPanelButton"); }},
        {{"OptionsButton", 5}, [] { rt::Library::bind<OptionsButton>("OptionsButton"); }},
        {{"RecruitHeroBtn", 5}, [] { rt::Library::bind<RecruitHeroBtn>("RecruitHeroBtn"); }},
        {{"ResetSlotDataBtn", 2}, [] { rt::Library::bind<ResetSlotDataBtn>("ResetSlotDataBtn"); }},
        {{"ResultBackBtn", 5}, [] { rt::Library::bind<ResultBackBtn>("ResultBackBtn"); }},
        {{"ResultSubmitBtn", 5}, [] { rt::Library::bind<ResultSubmitBtn>("ResultSubmitBtn"); }},
        {{"SelectLevelBackBtn", 5}, [] { rt::Library::bind<SelectLevelBackBtn>("SelectLevelBackBtn"); }},
        {{"SelectLevelCard", 5}, [] { rt::Library::bind<SelectLevelCard>("SelectLevelCard"); }},
        {{"SelectLevelModeBtn", 5}, [] { rt::Library::bind<SelectLevelModeBtn>("SelectLevelModeBtn"); }},
        {{"SellHeroBtn", 5}, [] { rt::Library::bind<SellHeroBtn>("SellHeroBtn"); }},
        {{"ShopIconSmall", 9}, [] { rt::Library::bind<ShopIconSmall>("ShopIconSmall"); }},
        {{"ShopUpgradeBtn", 5}, [] { rt::Library::bind<ShopUpgradeBtn>("ShopUpgradeBtn"); }},
        {{"SkillBtn", 11}, [] { rt::Library::bind<SkillBtn>("SkillBtn"); }},
        {{"StartBattleBtn", 5}, [] { rt::Library::bind<StartBattleBtn>("StartBattleBtn"); }},
        {{"StartGameBtn", 5}, [] { rt::Library::bind<StartGameBtn>("StartGameBtn"); }},
        {{"StartSurviveBtn", 5}, [] { rt::Library::bind<StartSurviveBtn>("StartSurviveBtn"); }},
        {{"StroyNextButton", 5}, [] { rt::Library::bind<StroyNextButton>("StroyNextButton"); }},
        {{"SurviveBtn", 5}, [] { rt::Library::bind<SurviveBtn>("SurviveBtn"); }},
        {{"TransCard", 3}, [] { rt::Library::bind<TransCard>("TransCard"); }},
        {{"TwitterBtn", 5}, [] { rt::Library::bind<TwitterBtn>("TwitterBtn"); }},
        {{"XpSpeedButton", 5}, [] { rt::Library::bind<XpSpeedButton>("XpSpeedButton"); }},
        {{"JorvexMCBtn", 2}, [] { rt::Library::bind<JorvexMCBtn>("JorvexMCBtn"); }},
        {{"okButton", 5}, [] { rt::Library::bind<okButton>("okButton"); }},
        {{"LumaroMCBtn", 2}, [] { rt::Library::bind<LumaroMCBtn>("LumaroMCBtn"); }},
    };
    return table;
}
} // namespace

// Sets two halting points on the timeline. With a stop frame of 5, a clip set playing from frame 2
// runs on to frame 5 and stays there until something moves it. A stop frame of 1 would put both
// scripts on the same frame.
ButtonSymbol::ButtonSymbol(int stopFrame) : stopFrame_(stopFrame) {
    addFrameScript(1, [this] {
        stop();
        // Coming back to frame 1 also clears the pressed state; the script on the stop frame
        // leaves it alone.
        onMouseDown = false;
    });
    addFrameScript(stopFrame_, [this] { stop(); });
}

// Passes the same stop frame, 5, that its table row gives; the two are written separately and have
// to be changed together.
GameServiceBtn::GameServiceBtn() : ButtonSymbol(5) {
    addFrameScript(1, [this] {
        stop();
        onMouseDown = false;
        // The logo goes back to its first frame along with the button; the test lets the button
        // work when there is no logo.
        if (auto logo = logo_mc()) logo->gotoAndStop(1);
    });
}

// Copies the facts out of the table once, in table order, leaving the bind functions private to
// this file.
const std::vector<ButtonSymbolInfo>& buttonSymbols() {
    static const std::vector<ButtonSymbolInfo> list = [] {
        std::vector<ButtonSymbolInfo> out;
        for (const Entry& e : entries()) out.push_back(e.info);
        return out;
    }();
    return list;
}

LanguageCaption::LanguageCaption() {
    // On the language's frame as soon as it stands on the stage (before its first tick, so no
    // frame shows the English caption), and back on it whenever its timeline would reach frame 1.
    const auto hold = [this] {
        stop();
        // Language indexes count from 0 and frames from 1, so index 0 gives frame 1 and index 3
        // gives frame 4. The index is read on every run, so a caption put on the stage again takes
        // up a language chosen since.
        const int frame = shell::GM::s.LanguageIndex + 1;
        // With index 0 the clip is already on frame 1 when that frame's script runs, so it is not
        // sent to the frame it stands on.
        if (frame != currentFrame()) gotoAndStop(frame);
    };
    addFrameScript(1, hold);
    // The listener keeps its own copy of hold, because the local one ends with the constructor.
    // The target test ignores events that belong to another object, such as a child.
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "holdLanguage", [this, hold](rt::Event& e) {
        if (e.target() == this) hold();
    });
}

// The views point at string literals, which live as long as the program, so they can be kept by
// callers. A name added here is bound to LanguageCaption with no class of its own.
const std::vector<std::string_view>& languageCaptions() {
    static const std::vector<std::string_view> names = {
        "RecruitLangCaptionMC", "SkillsLangCaptionMC", "GodsLangCaptionMC", "ItemsLangCaptionMC", "AwardsLangCaptionMC",
        "FreeLangCaptionMC", "SurviveLangCaptionMC", "BattleLangCaptionMC", "NextLangCaptionMC", "ChoiceMageLangCaptionMC",
        "ChoiceArcherLangCaptionMC", "VillageLangCaptionMC", "ScoresLangCaptionMC", "UpgradeLangCaptionMC", "SellLangCaptionMC",
        "CancelLangCaptionMC", "StartLangCaptionMC", "BackLangCaptionMC", "OkLangCaptionMC", "RunLangCaptionMC",
        "NewSkill1LangCaptionMC", "NewSkill2LangCaptionMC", "NewSkill3LangCaptionMC", "NewSkill4LangCaptionMC",
        "TapSkillLangCaptionMC", "LeaveTipLangCaptionMC"};
    return names;
}

// Buttons are bound first, each to its own class, then every caption name to the one shared class,
// which works because a caption's behaviour depends on the language index and not on its name.
void bindButtonSymbols() {
    for (const Entry& e : entries()) e.bind();
    for (std::string_view name : languageCaptions()) rt::Library::bind<LanguageCaption>(std::string(name));
}

} // namespace screens
