#pragma once
// The door to the survive run: the best survive score and, once the normal run has been won,
// the start of a survive run (a purse of 1000 survive gold, rooms counted from 0). Before that
// the start button is greyed and does nothing. The score button opens the leaderboard. While
// the panel shows, the world stands still.
#include <array>
#include <memory>
#include <string>

#include "runtime/movie_clip.hpp"
#include "runtime/text.hpp"
#include "screens/troops_panels/troops_panel.hpp"
#include "shell/button_mc.hpp"

namespace screens {

class SurviveStartPanel : public rt::MovieClip, public TroopsPanel {
public:
    SurviveStartPanel();
    ~SurviveStartPanel() override;
    static std::shared_ptr<SurviveStartPanel> create();

    // The best-score caption by language index.
    static constexpr std::array<const char*, 5> kBestScoreCaption = {
        "Your Best Score: ", "你的最好成绩: ", "Votre meilleur score: ", "Tu major puntaje: ", "Iyong Best Score: "};

    // Authored children.
    std::shared_ptr<shell::ButtonMC> startSurviveBtn, highScoreBtn, closeBtn;
    std::shared_ptr<rt::TextField> score_txt;
    rt::MovieClipPtr mobileUnlockHint_mc;

    void initData() override;
    void ClickBtn(const std::string& name) override;
    void ClearUp() override;
    bool closed() const { return closed_; }

private:
    bool closed_ = false;
};

} // namespace screens
