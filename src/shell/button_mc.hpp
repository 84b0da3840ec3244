#pragma once
// The base of every button symbol. It gives a button its own feedback: the hover run and sound
// when the pointer enters, the press run and click sound on a press, and for the few link
// buttons the outside page at the moment of the press. What a button does on its screen comes
// on release, when the game manager hands the button's instance name to the current screen.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"

namespace shell {

class ButtonMC : public rt::MovieClip {
public:
    ButtonMC();
    ~ButtonMC() override;

    // The press run is playing; the symbol's frame 1 clears it.
    bool onMouseDown = false;

    // Run once when the button is added to the display, before it arms itself.
    virtual void initButton();
    // The press feedback and the outside links, given the pressed object's instance name.
    virtual void ClickBtn(const std::string& name);
    // Disarms the button and takes it off its parent.
    virtual void ClearUp();

    // Parts that some symbols carry, found by instance name (none when this symbol lacks it).
    std::shared_ptr<rt::TextField> btn_txt() const { return text("btn_txt"); }
    std::shared_ptr<rt::TextField> cardLv_txt() const { return text("cardLv_txt"); }
    std::shared_ptr<rt::TextField> hard_mc() const { return text("hard_mc"); }
    std::shared_ptr<rt::TextField> level_txt() const { return text("level_txt"); }
    std::shared_ptr<rt::TextField> n_txt() const { return text("n_txt"); }
    std::shared_ptr<rt::TextField> nickName_txt() const { return text("nickName_txt"); }
    std::shared_ptr<rt::TextField> price_txt() const { return text("price_txt"); }
    std::shared_ptr<rt::TextField> rank_txt() const { return text("rank_txt"); }
    std::shared_ptr<rt::TextField> reward_txt() const { return text("reward_txt"); }
    std::shared_ptr<rt::TextField> skillLv_txt() const { return text("skillLv_txt"); }
    std::shared_ptr<rt::TextField> skillNumberTxt() const { return text("skillNumberTxt"); }
    rt::MovieClipPtr LvTip() const { return clip("LvTip"); }
    rt::MovieClipPtr VideoTxt_mc() const { return clip("VideoTxt_mc"); }
    rt::MovieClipPtr btn() const { return clip("btn"); }
    rt::MovieClipPtr btnDec() const { return clip("btnDec"); }
    rt::MovieClipPtr btnDetail() const { return clip("btnDetail"); }
    rt::MovieClipPtr btnDetail_mc() const { return clip("btnDetail_mc"); }
    rt::MovieClipPtr buildBtn() const { return clip("buildBtn"); }
    rt::MovieClipPtr cardBg_mc() const { return clip("cardBg_mc"); }
    rt::MovieClipPtr crediteMc() const { return clip("crediteMc"); }
    rt::MovieClipPtr grayCover_mc() const { return clip("grayCover_mc"); }
    rt::MovieClipPtr heroDes_mc() const { return clip("heroDes_mc"); }
    rt::MovieClipPtr heroIcon_mc() const { return clip("heroIcon_mc"); }
    rt::MovieClipPtr icon_mc() const { return clip("icon_mc"); }
    rt::MovieClipPtr itemLock() const { return clip("itemLock"); }
    rt::MovieClipPtr loginBtnDetail() const { return clip("loginBtnDetail"); }
    rt::MovieClipPtr logo_mc() const { return clip("logo_mc"); }
    rt::MovieClipPtr readyHint() const { return clip("readyHint"); }
    rt::MovieClipPtr selectLevelLock() const { return clip("selectLevelLock"); }
    rt::MovieClipPtr shopSkillBtnHint() const { return clip("shopSkillBtnHint"); }
    rt::MovieClipPtr shortKey_mc() const { return clip("shortKey_mc"); }
    rt::MovieClipPtr skillCDBar_mc() const { return clip("skillCDBar_mc"); }
    rt::MovieClipPtr skillIcon_mc() const { return clip("skillIcon_mc"); }
    rt::MovieClipPtr skillNCDBar_mc() const { return clip("skillNCDBar_mc"); }
    rt::MovieClipPtr skillNotReady_mc() const { return clip("skillNotReady_mc"); }
    rt::MovieClipPtr slotBtnDetail() const { return clip("slotBtnDetail"); }
    rt::MovieClipPtr slotGrayCover_mc() const { return clip("slotGrayCover_mc"); }
    rt::MovieClipPtr subd_mc() const { return clip("subd_mc"); }
    rt::MovieClipPtr transfer_btn() const { return clip("transfer_btn"); }
    rt::MovieClipPtr unlockHint_mc() const { return clip("unlockHint_mc"); }

    // The page a link button opens, or empty for every other instance name.
    static std::string linkFor(std::string_view instanceName);

private:
    void arm();
    void onEnter();
    void onLeave();
    void onPress(rt::Event& e);
    void listenEnter();
    std::shared_ptr<rt::TextField> text(std::string_view part) const;
    rt::MovieClipPtr clip(std::string_view part) const;
    bool initialised_ = false;
};

using ButtonMCPtr = std::shared_ptr<ButtonMC>;

} // namespace shell
