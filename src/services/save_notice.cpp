/*
 * Watches the storage for signs that progress is not being kept and puts up one translated plate
 * at a time to say so. Each frame update() turns the storage's state into causes, ask() queues
 * those not met before in this run, and show() raises the oldest once the game is past its loading
 * states and no press is under way. close() only clears the plate, so a second queued cause goes
 * up on a later update().
 */
#include "services/save_notice.hpp"

#include <algorithm>

#include "runtime/events.hpp"
#include "runtime/library.hpp"
#include "runtime/stage.hpp"
#include "runtime/storage.hpp"
#include "runtime/text.hpp"
#include "runtime/trace.hpp"
#include "services/translations.hpp"
#include "shell/gm.hpp"
#include "shell/platform.hpp"

namespace services {
namespace {

Translations::NoticeRow rowOf(SaveNotice::Cause cause) {
    switch (cause) {
    case SaveNotice::Cause::CannotWrite: return Translations::NoticeCannotWrite;
    case SaveNotice::Cause::DiskFull: return Translations::NoticeDiskFull;
    case SaveNotice::Cause::Refused: return Translations::NoticeRefused;
    }
    return Translations::NoticeRefused;
}

const char* wordOf(SaveNotice::Cause cause) {
    switch (cause) {
    case SaveNotice::Cause::CannotWrite: return "the data folder or the database cannot be written";
    case SaveNotice::Cause::DiskFull: return "a save was refused: the disk is full";
    case SaveNotice::Cause::Refused: return "a save was refused";
    }
    return "";
}

// A plate that lacks the named field is passed over silently, so its other texts are still filled.
void setText(const rt::MovieClip& plate, const char* field, const std::string& text) {
    if (auto t = plate.childAs<rt::TextField>(field)) t->setText(text);
}

} // namespace

void fillSaveNotice(rt::MovieClip& plate, SaveNotice::Cause cause) {
    setText(plate, "title_txt", Translations::noticeText(Translations::NoticeTitle));
    setText(plate, "body_txt", Translations::noticeText(rowOf(cause)));
    setText(plate, "close_txt", Translations::noticeText(Translations::NoticeClose));
}

SaveNotice::SaveNotice() {
    name = "saveNotice";
    visible = false;
    mouseChildren = false;
    // This listener stays on while the notice is hidden, since update() is what makes it visible.
    addEventListener(rt::EventType::ENTER_FRAME, this, "saveNotice", [this](rt::Event&) { update(); });
    // Every press while the notice shows lands on its veil; its release closes it.
    addEventListener(rt::EventType::MOUSE_UP, this, "closeSaveNotice", [this](rt::Event&) { close(); });
}

void SaveNotice::ask(Cause cause) {
    // Causes are never taken out of asked_, so a refusal counter that stays above zero does not
    // queue its cause again on every frame.
    if (std::find(asked_.begin(), asked_.end(), cause) != asked_.end()) return;
    asked_.push_back(cause);
    waiting_.push_back(cause);
}

void SaveNotice::update() {
    const rt::Storage* storage = shell::platform().storage;
    if (!storage) return;
    if (!started_) {
        // Whether the storage could be written is judged as it was opened.
        started_ = true;
        startWritable_ = storage->writable();
        if (!startWritable_) ask(Cause::CannotWrite);
    }
    // After a start that could not write, the counters are not read for the rest of the run. If
    // both counters are raised in one frame, the full disk is queued first.
    if (startWritable_) {
        const rt::Refusals& refused = storage->refusals();
        if (refused.diskFull > 0) ask(Cause::DiskFull);
        if (refused.other > 0) ask(Cause::Refused);
    }
    if (showing_ || waiting_.empty()) return;
    // The caching screen runs first; a press under way ends as the game expects.
    const std::string& state = shell::GM::s.GameState;
    if (state == "loading" || state == "render") return;
    // Put up in the middle of a press, the notice could receive that press's release and close at
    // once.
    if (const rt::Stage* root = stage(); !root || root->pointerDown()) return;
    const Cause next = waiting_.front();
    // The cause leaves the queue before show() runs, so a plate that cannot be created is not
    // tried again.
    waiting_.erase(waiting_.begin());
    show(next);
}

void SaveNotice::show(Cause cause) {
    rt::trace(std::string("notice: progress cannot be saved: ") + wordOf(cause));
    clip_ = rt::Library::create("SaveNotice");
    if (!clip_) return;  // the trace line is all that can be told
    const auto& s = shell::GM::s;
    clip_->scaleX = clip_->scaleY = s.appScale > 0 ? s.appScale : 1;
    clip_->y = s.tallerY / 2;
    clip_->stop();
    fillSaveNotice(*clip_, cause);
    addChild(clip_);
    // Set only once the plate is attached; from here until close(), update() puts up no other
    // notice.
    showing_ = cause;
    ++shownCount_;
    visible = true;
    mouseChildren = true;
}

void SaveNotice::close() {
    if (!showing_) return;
    rt::trace("notice: closed");
    showing_.reset();
    if (clip_) removeChild(clip_.get());
    clip_.reset();
    visible = false;
    mouseChildren = false;
}

} // namespace services
