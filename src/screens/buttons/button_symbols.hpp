#pragma once
// The button symbols: every pressable control of the screens is an authored clip whose class
// extends the button base. A symbol adds two frame scripts: frame 1 stops and clears the
// pressed flag, and the last frame of its hover run stops. The hover run ends at the symbol's
// stop frame; the press run plays on through the last frame back into frame 1.
#include <string_view>
#include <vector>

#include "shell/button_mc.hpp"

namespace screens {

class ButtonSymbol : public shell::ButtonMC {
public:
    // stopFrame: the last frame of the hover run.
    explicit ButtonSymbol(int stopFrame);
    int stopFrame() const { return stopFrame_; }

private:
    int stopFrame_;
};

class AchButton : public ButtonSymbol {
public:
    AchButton() : ButtonSymbol(5) {}
};

class AchPageBtn : public ButtonSymbol {
public:
    AchPageBtn() : ButtonSymbol(2) {}
};

class BackFromSlotBtn : public ButtonSymbol {
public:
    BackFromSlotBtn() : ButtonSymbol(2) {}
};

class BackSurviveBtn : public ButtonSymbol {
public:
    BackSurviveBtn() : ButtonSymbol(5) {}
};

class BillingBtn : public ButtonSymbol {
public:
    BillingBtn() : ButtonSymbol(5) {}
};

class BillingFreeCoin_Btn : public ButtonSymbol {
public:
    BillingFreeCoin_Btn() : ButtonSymbol(5) {}
};

class BillingFreeDiamonds_Btn : public ButtonSymbol {
public:
    BillingFreeDiamonds_Btn() : ButtonSymbol(5) {}
};

class BillingTypeBtnFree : public ButtonSymbol {
public:
    BillingTypeBtnFree() : ButtonSymbol(5) {}
};

class BuildCardBtn : public ButtonSymbol {
public:
    BuildCardBtn() : ButtonSymbol(5) {}
};

class BuildPanelRefreshButton : public ButtonSymbol {
public:
    BuildPanelRefreshButton() : ButtonSymbol(5) {}
};

class CancelSellBtn : public ButtonSymbol {
public:
    CancelSellBtn() : ButtonSymbol(5) {}
};

class ChhooseRoomButtonNext : public ButtonSymbol {
public:
    ChhooseRoomButtonNext() : ButtonSymbol(5) {}
};

class ChoiceButton1 : public ButtonSymbol {
public:
    ChoiceButton1() : ButtonSymbol(5) {}
};

class ChoiceButton2 : public ButtonSymbol {
public:
    ChoiceButton2() : ButtonSymbol(5) {}
};

class CloseAchPageBtn : public ButtonSymbol {
public:
    CloseAchPageBtn() : ButtonSymbol(2) {}
};

class CloseOptionsPageBtn : public ButtonSymbol {
public:
    CloseOptionsPageBtn() : ButtonSymbol(5) {}
};

class CreditsBtn : public ButtonSymbol {
public:
    CreditsBtn() : ButtonSymbol(5) {}
};

// Frame 1 also shows the platform game services' logo on its child logo_mc.
class GameServiceBtn : public ButtonSymbol {
public:
    GameServiceBtn();
};

class GodSkillBtn : public ButtonSymbol {
public:
    GodSkillBtn() : ButtonSymbol(5) {}
};

class HardSurviveUnlockTipOkBtn : public ButtonSymbol {
public:
    HardSurviveUnlockTipOkBtn() : ButtonSymbol(5) {}
};

class HeroSkillShopButton : public ButtonSymbol {
public:
    HeroSkillShopButton() : ButtonSymbol(5) {}
};

class InGameLogo : public ButtonSymbol {
public:
    InGameLogo() : ButtonSymbol(5) {}
};

class ItemButton : public ButtonSymbol {
public:
    ItemButton() : ButtonSymbol(5) {}
};

class LanguageBtn : public ButtonSymbol {
public:
    LanguageBtn() : ButtonSymbol(5) {}
};

class LanguageESBtn : public ButtonSymbol {
public:
    LanguageESBtn() : ButtonSymbol(5) {}
};

class LanguageFlipinoBtn : public ButtonSymbol {
public:
    LanguageFlipinoBtn() : ButtonSymbol(5) {}
};

class LanguageFrBtn : public ButtonSymbol {
public:
    LanguageFrBtn() : ButtonSymbol(5) {}
};

class LanguageZhBtn : public ButtonSymbol {
public:
    LanguageZhBtn() : ButtonSymbol(5) {}
};

class LikeUsBtn : public ButtonSymbol {
public:
    LikeUsBtn() : ButtonSymbol(5) {}
};

class LoginStartBtn : public ButtonSymbol {
public:
    LoginStartBtn() : ButtonSymbol(5) {}
};

class OpenTransPanelButton : public ButtonSymbol {
public:
    OpenTransPanelButton() : ButtonSymbol(5) {}
};

class OptionsButton : public ButtonSymbol {
public:
    OptionsButton() : ButtonSymbol(5) {}
};

class RecruitHeroBtn : public ButtonSymbol {
public:
    RecruitHeroBtn() : ButtonSymbol(5) {}
};

class ResetSlotDataBtn : public ButtonSymbol {
public:
    ResetSlotDataBtn() : ButtonSymbol(2) {}
};

class ResultBackBtn : public ButtonSymbol {
public:
    ResultBackBtn() : ButtonSymbol(5) {}
};

class ResultSubmitBtn : public ButtonSymbol {
public:
    ResultSubmitBtn() : ButtonSymbol(5) {}
};

class SelectLevelBackBtn : public ButtonSymbol {
public:
    SelectLevelBackBtn() : ButtonSymbol(5) {}
};

class SelectLevelCard : public ButtonSymbol {
public:
    SelectLevelCard() : ButtonSymbol(5) {}
};

class SelectLevelModeBtn : public ButtonSymbol {
public:
    SelectLevelModeBtn() : ButtonSymbol(5) {}
};

class SellHeroBtn : public ButtonSymbol {
public:
    SellHeroBtn() : ButtonSymbol(5) {}
};

class ShopIconSmall : public ButtonSymbol {
public:
    ShopIconSmall() : ButtonSymbol(9) {}
};

class ShopUpgradeBtn : public ButtonSymbol {
public:
    ShopUpgradeBtn() : ButtonSymbol(5) {}
};

class SkillBtn : public ButtonSymbol {
public:
    SkillBtn() : ButtonSymbol(11) {}
};

class StartBattleBtn : public ButtonSymbol {
public:
    StartBattleBtn() : ButtonSymbol(5) {}
};

class StartGameBtn : public ButtonSymbol {
public:
    StartGameBtn() : ButtonSymbol(5) {}
};

class StartSurviveBtn : public ButtonSymbol {
public:
    StartSurviveBtn() : ButtonSymbol(5) {}
};

class StroyNextButton : public ButtonSymbol {
public:
    StroyNextButton() : ButtonSymbol(5) {}
};

class SurviveBtn : public ButtonSymbol {
public:
    SurviveBtn() : ButtonSymbol(5) {}
};

class TransCard : public ButtonSymbol {
public:
    TransCard() : ButtonSymbol(3) {}
};

class TwitterBtn : public ButtonSymbol {
public:
    TwitterBtn() : ButtonSymbol(5) {}
};

class XpSpeedButton : public ButtonSymbol {
public:
    XpSpeedButton() : ButtonSymbol(5) {}
};

class JorvexMCBtn : public ButtonSymbol {
public:
    JorvexMCBtn() : ButtonSymbol(2) {}
};

class okButton : public ButtonSymbol {
public:
    okButton() : ButtonSymbol(5) {}
};

// The maker's logo link of the caching screen.
class LumaroMCBtn : public ButtonSymbol {
public:
    LumaroMCBtn() : ButtonSymbol(2) {}
};

struct ButtonSymbolInfo {
    std::string_view name;  // symbol and class name
    int stopFrame;          // last frame of the hover run
};
// Every button symbol with its stop frame.
const std::vector<ButtonSymbolInfo>& buttonSymbols();

// A button's caption in the player's language: one frame per language, held on frame
// LanguageIndex + 1 from the moment it comes in.
class LanguageCaption : public rt::MovieClip {
public:
    LanguageCaption();
};

// The caption clips that buttons carry (bound to LanguageCaption).
const std::vector<std::string_view>& languageCaptions();

// Binds every button symbol's class to its name in the library, so layouts that place the
// symbol and code that creates it get the button, and every caption clip to LanguageCaption.
// Safe to call again.
void bindButtonSymbols();

} // namespace screens
