#pragma once
// The free rewards page: a village panel where the player watches a reward video for free gold
// or for one diamond. It offers its two videos only while the video service has one ready and
// more than a minute has passed since the last reward video, hands the request to the video
// bridge and to analytics, and shows the new totals when the bridge reports a reward. Paying
// is the bridge's work.
#include <memory>
#include <string>

#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "screens/troops_panels/billing_queue.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/button_mc.hpp"

namespace screens {

class BillingPanel : public rt::MovieClip, public TroopsPanel, public BillingQueue {
public:
    // The page's kind, set by the village before it queues the page ("free": frame 4).
    static inline std::string billingType = "free";

    BillingPanel();
    static std::shared_ptr<BillingPanel> create();
    static void bindSymbols();

    void initData() override;
    void ClickBtn(const std::string& name) override;
    void ClearUp() override;
    // The page's per-frame handler.
    void billPanelHandler();
    // Turns both video buttons on or off by the gap since the last video and readiness.
    void FreePageControl();

    // The frame counter of the availability check.
    int timeInter = 0;
    std::shared_ptr<shell::ButtonMC> TypeFree_btn, bfc_btn, bfd_btn, closeBillingBtn;
    rt::MovieClipPtr Type_btn, totalCoin_mc, totalDiamond_mc;

private:
    void onStage();
    void setVideoButtons(bool on);
    std::shared_ptr<rt::TextField> text(const rt::DisplayObjectPtr& holder, const char* name) const;
    bool closed_ = false;
};

} // namespace screens
