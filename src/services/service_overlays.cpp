#include "services/service_overlays.hpp"

#include <array>
#include <cstdio>
#include <ctime>
#include <map>
#include <string_view>

#include "runtime/events.hpp"
#include "runtime/services/game_services.hpp"
#include "runtime/services/rewarded_video.hpp"
#include "runtime/shape.hpp"
#include "runtime/text.hpp"
#include "services/translations.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace services {
namespace {

using Texts = std::array<std::string, 5>;

// The five columns follow LanguageIndex from 0 to 4. Each "counting" text is used as a printf
// format, so it must keep exactly one %d. The table is static because overlayText hands out
// references into it.
const std::map<std::string_view, Texts>& texts() {
    static const std::map<std::string_view, Texts> t = {
        {"videoTitle", {"Free reward", "免费奖励", "Récompense gratuite", "Recompensa gratis", "Libreng gantimpala"}},
        {"offer",
         {"Watch a short video to earn your reward.", "观看一段短视频即可获得奖励。",
          "Regardez une courte vidéo pour gagner votre récompense.", "Mira un vídeo corto para ganar tu recompensa.",
          "Manood ng maikling video para makuha ang gantimpala."}},
        {"counting",
         {"Your reward comes in %d s", "%d 秒后获得奖励", "Votre récompense dans %d s", "Tu recompensa en %d s",
          "Darating ang gantimpala sa %d s"}},
        {"watch", {"Watch", "观看", "Regarder", "Ver", "Panoorin"}},
        {"skip", {"Skip", "跳过", "Passer", "Omitir", "Laktawan"}},
        {"leaderboard",
         {"Survive: best scores", "生存模式：最高分", "Survie\u00a0: meilleurs scores", "Supervivencia: mejores puntuaciones",
          "Survive: pinakamataas na iskor"}},
        {"noScore", {"No score yet", "暂无分数", "Aucun score pour l'instant", "Aún no hay puntuaciones", "Wala pang iskor"}},
        {"achievements", {"Achievements", "成就", "Succès", "Logros", "Mga Nakamit"}},
        {"unlocked", {"Unlocked", "已解锁", "Débloqué", "Desbloqueado", "Bukas na"}},
        {"locked", {"Locked", "未解锁", "Verrouillé", "Bloqueado", "Nakasara"}},
        {"close", {"Close", "关闭", "Fermer", "Cerrar", "Isara"}},
    };
    return t;
}

// Null when the platform has no video service or a different implementation of it, in which case
// no video panel appears. localGames works the same way.
rt::services::LocalVideo* localVideo() { return dynamic_cast<rt::services::LocalVideo*>(shell::platform().video); }
rt::services::LocalGameServices* localGames() {
    return dynamic_cast<rt::services::LocalGameServices*>(shell::platform().gameServices);
}

// Gives the day in UTC and drops the part of a second: 86400000 ms becomes 86400 s, which prints
// as 1970-01-02.
std::string dateOf(std::int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return out;
}

// Panel coordinates are laid out on this area and then scaled as a whole by the panel sprite.
constexpr double kDesignW = 992, kDesignH = 558;

} // namespace

// An unknown key gives an empty string, and a language index outside 0 to 4 falls back to the
// first column.
const std::string& overlayText(const char* key) {
    static const std::string none;
    const auto it = texts().find(key);
    if (it == texts().end()) return none;
    int lang = shell::GM::s.LanguageIndex;
    if (lang < 0 || lang > 4) lang = 0;
    return it->second[static_cast<std::size_t>(lang)];
}

ServiceOverlays::ServiceOverlays() {
    visible = false;
    addEventListener(rt::EventType::ENTER_FRAME, this, "serviceOverlays", [this](rt::Event&) { update(); });
}

void ServiceOverlays::update() {
    std::string key;
    // The video comes first: while its overlay is visible, an open list is not looked at, and it
    // returns once the video is gone if its view is still set.
    if (auto* v = localVideo(); v && v->overlay().visible()) {
        // The seconds are part of the key, so going from "counting 5" to "counting 4" forces the
        // redraw that updates the number.
        key = v->overlay().state() == rt::services::VideoOverlay::State::Offer
                  ? "offer"
                  : "counting " + std::to_string(v->overlay().secondsLeft());
    } else if (auto* g = localGames()) {
        const auto kind = g->view().kind;
        if (kind == rt::services::ServiceView::Kind::Leaderboard) key = "leaderboard";
        if (kind == rt::services::ServiceView::Kind::Achievements) key = "achievements";
    }
    // Without this test the children, buttons included, would be replaced on every frame.
    if (key == key_) return;
    key_ = key;
    build();
}

void ServiceOverlays::build() {
    // The old servicePanel must go first, because the add helpers look the panel up by name.
    removeChildren();
    visible = !key_.empty();
    if (!visible) return;
    const auto& s = shell::GM::s;
    // The dim cover over the whole device takes every press meant for the game below.
    auto cover = rt::make<rt::DrawnSprite>();
    cover->graphics().beginFill(0x000000, 0.6);
    // The cover is a child of the overlay, not of the scaled panel, so it is measured in device
    // units; the design size serves when the device size is not set.
    cover->graphics().drawRect(0, 0, s.deviceWidth > 0 ? s.deviceWidth : kDesignW, s.deviceHeight > 0 ? s.deviceHeight : kDesignH);
    addChild(cover);

    const double scale = s.appScale > 0 ? s.appScale : 1;
    auto panel = rt::make<rt::Sprite>();
    panel->scaleX = panel->scaleY = scale;
    panel->y = s.tallerY / 2;
    panel->name = "servicePanel";
    // The panel has to be named and attached before any addPanel, addText or addButton call, since
    // they find it through getChildByName.
    addChild(panel);

    // rfind with position 0 tests only for the prefix, so any "counting N" key matches.
    if (key_ == "offer" || key_.rfind("counting", 0) == 0) {
        addPanel(520, 260);
        addText(overlayText("videoTitle"), 236, 160, 520, 30, 0xFFE27A, true);
        if (key_ == "offer") {
            addText(overlayText("offer"), 256, 215, 480, 20, 0xFFFFFF, false);
            addButton("watchVideoBtn", overlayText("watch"), 316, 300, [] {
                if (auto* v = localVideo()) v->press(rt::services::VideoOverlay::Button::Watch);
            });
        } else {
            char line[128];
            // The video service is not tested for null here: a "counting" key arises only when
            // update() has just found it, and build() runs straight from there.
            std::snprintf(line, sizeof line, overlayText("counting").c_str(), localVideo()->overlay().secondsLeft());
            addText(line, 256, 215, 480, 22, 0xFFFFFF, false);
        }
        // Beside Watch, which spans 316 to 476, Skip starts at 516, so the pair is centred on 496.
        // Alone it starts at 416, which is (992 - 160) / 2.
        addButton("skipVideoBtn", overlayText("skip"), key_ == "offer" ? 516 : 416, 300, [] {
            if (auto* v = localVideo()) v->press(rt::services::VideoOverlay::Button::Skip);
        });
        return;
    }
    // Only the two list keys reach this point, and update() sets them only when the local game
    // service exists.
    auto* games = localGames();
    addPanel(600, 440);
    if (key_ == "leaderboard") {
        addText(overlayText("leaderboard"), 196, 84, 600, 28, 0xFFE27A, true);
        const auto rows = games->bestScores(rt::services::LocalGameServices::kLeaderboardRows);
        if (rows.empty()) addText(overlayText("noScore"), 196, 250, 600, 20, 0xFFFFFF, false);
        double y = 134;
        int place = 1;
        for (const auto& r : rows) {
            addText(std::to_string(place++) + ".", 246, y, 60, 18, 0xFFFFFF, true);
            addText(std::to_string(r.score), 306, y, 220, 18, 0xFFFFFF, false);
            addText(dateOf(r.atMs), 546, y, 200, 18, 0xC8D2E6, false);
            y += 28;
        }
    } else {
        addText(overlayText("achievements"), 196, 84, 600, 28, 0xFFE27A, true);
        double y = 128;
        for (const auto& r : games->view().rows) {
            addText(Translations::achDescription(r.awardRow), 226, y, 400, 16, 0xFFFFFF, false);
            addText(overlayText(r.unlocked ? "unlocked" : "locked"), 626, y, 150, 16, r.unlocked ? 0x8EE68E : 0xB0B0B0,
                    true);
            y += 26;
        }
    }
    // The panel is not removed here; it goes when update() next works out a different key.
    addButton("closeServiceViewBtn", overlayText("close"), 416, 436, [] {
        if (auto* g = localGames()) g->dismissView();
    });
}

// Centres the box on the design area: 520 by 260 puts its corner at (236, 149). Call it before the
// texts and buttons, as later children are drawn over earlier ones.
void ServiceOverlays::addPanel(double w, double h) {
    auto panel = std::dynamic_pointer_cast<rt::Sprite>(getChildByName("servicePanel"));
    auto box = rt::make<rt::DrawnSprite>();
    box->graphics().lineStyle(3, 0xC9A34A);
    box->graphics().beginFill(0x1E2A44);
    box->graphics().drawRoundRect((kDesignW - w) / 2, (kDesignH - h) / 2, w, h, 24);
    panel->addChild(box);
}

void ServiceOverlays::addText(const std::string& text, double x, double y, double w, double size, std::uint32_t color,
                              bool bold) {
    auto panel = std::dynamic_pointer_cast<rt::Sprite>(getChildByName("servicePanel"));
    auto t = rt::make<rt::TextField>();
    rt::TextFormat f;
    f.size = size;
    f.color = color;
    f.bold = bold;
    f.align = rt::TextAlign::Center;
    t->setFormat(f);
    t->setBox(w, size * 1.6);
    t->setText(text);
    t->x = x;
    t->y = y;
    t->mouseEnabled = false;
    panel->addChild(t);
}

// The action is a plain function pointer, so the lambdas passed in can capture nothing; they look
// the service up again when pressed and do nothing if it is absent.
void ServiceOverlays::addButton(const std::string& name, const std::string& label, double x, double y,
                                void (*action)()) {
    auto panel = std::dynamic_pointer_cast<rt::Sprite>(getChildByName("servicePanel"));
    auto b = rt::make<rt::DrawnSprite>();
    b->name = name;
    b->graphics().lineStyle(2, 0xF5E6B8);
    b->graphics().beginFill(0x3C7A3C);
    b->graphics().drawRoundRect(0, 0, 160, 50, 20);
    b->x = x;
    b->y = y;
    auto t = rt::make<rt::TextField>();
    rt::TextFormat f;
    f.size = 22;
    f.color = 0xFFFFFF;
    f.bold = true;
    f.align = rt::TextAlign::Center;
    t->setFormat(f);
    t->setBox(160, 34);
    t->y = 10;
    t->setText(label);
    // The label takes no mouse events, so a press on the words counts as one on the button
    // beneath.
    t->mouseEnabled = false;
    b->addChild(t);
    b->addEventListener(rt::EventType::MOUSE_UP, b.get(), "press", [action](rt::Event&) { action(); });
    panel->addChild(b);
}

} // namespace services
