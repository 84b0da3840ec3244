/*
 * Keeps a shared list of log lines, cut back in batches, and builds the empty text area once the
 * sprite has a stage to take the width from.
 */
#include "shell/mobile_log.hpp"

#include "runtime/stage.hpp"
#include "runtime/text.hpp"

namespace shell {

MobileLog::MobileLog() {
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "stageReady", [this](rt::Event&) { onStage(); });
}

void MobileLog::append(std::string line) {
    // The 1001st line sets off the trim: the oldest 501 go and 500 stay.
    logString.push_back(std::move(line));
    // Trimmed in batches, so appending stays cheap.
    if (logString.size() > 2 * kKeepLines)
        logString.erase(logString.begin(), logString.end() - static_cast<std::ptrdiff_t>(kKeepLines));
}

void MobileLog::onStage() {
    // Removed first, so being added again does not build a second area.
    removeEventListener(rt::EventType::ADDED_TO_STAGE, this, "stageReady");
    auto area = rt::make<rt::TextField>();
    rt::TextFormat f;
    f.font = "Arial";
    f.size = 20;
    f.color = 16777215;
    area->setFormat(f);
    area->setBox(stage()->stageWidth(), 500);
    area->setMultiline(true);
    area->setWordWrap(true);
    area->mouseEnabled = false;
    addChild(area);
}

} // namespace shell
