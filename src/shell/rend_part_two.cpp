/*
 * Queues the pictures of the owned god heroes once, on reaching the stage, and then waits frame by
 * frame for Render to report its work list done. After that it leaves the stage and asks for the
 * troops page.
 */
#include "shell/rend_part_two.hpp"

#include "runtime/events.hpp"
#include "shell/gm.hpp"
#include "shell/render_cache.hpp"

namespace shell {

RendPartTwo::RendPartTwo() {
    mouseEnabled = false;
    mouseChildren = false;
    addEventListener(rt::EventType::ADDED_TO_STAGE, this, "startRendPartTwo", [this](rt::Event& e) {
        if (e.target() == this) start();
    });
}

RendPartTwo::~RendPartTwo() = default;

void RendPartTwo::start() {
    if (started_) return;
    started_ = true;
    for (int t = 0; t < 12; ++t)
        if (static_cast<std::size_t>(t) < Render::heroRendedArr.size() && Render::heroRendedArr[static_cast<std::size_t>(t)])
            Render::AddRendPart(Render::BMPDArr, Render::PSArr, t);
    // Also covers a list with no marked type: Render finds nothing left and sets the flag again.
    Render::AllRendDone = false;
    addEventListener(rt::EventType::ENTER_FRAME, this, "RendPartTwoStep", [this](rt::Event&) { step(); });
    waiting_ = true;
}

void RendPartTwo::step() {
    if (!Render::AllRendDone) return;
    removeEventListener(rt::EventType::ENTER_FRAME, this, "RendPartTwoStep");
    waiting_ = false;
    removeFromParent();
    GM::s.GamePageArr.emplace_back("addTroopsPage");
}

} // namespace shell
