#pragma once
// Event delivery of the outside services. Calls never answer inside themselves: what a call
// causes runs as an action on a later pump, and events reach the listener only from pump(),
// which the frame loop calls once per frame. Events raised while the listener runs wait for
// the next pump.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace rt::services {

template <class Event>
class ServicePump {
public:
    using Listener = std::function<void(const Event&)>;

    void setListener(Listener l) { listener_ = std::move(l); }
    // Runs the action on the pump `frames` frames from now (at least the next one).
    void after(int frames, std::function<void()> action) { actions_.push_back({std::max(1, frames), std::move(action)}); }
    // Queues an event for the next delivery.
    void post(Event e) { events_.push_back(std::move(e)); }

    // One frame: runs the actions that are due (they may post events), then delivers the events.
    void pump() {
        std::vector<Pending> due, keep;
        for (auto& a : actions_) (--a.frames <= 0 ? due : keep).push_back(std::move(a));
        actions_ = std::move(keep);
        for (auto& a : due) a.action();
        std::vector<Event> events = std::move(events_);
        events_.clear();
        for (const Event& e : events)
            if (listener_) listener_(e);
    }

    bool quiet() const { return actions_.empty() && events_.empty(); }

private:
    struct Pending {
        int frames;
        std::function<void()> action;
    };
    Listener listener_;
    std::vector<Pending> actions_;
    std::vector<Event> events_;
};

} // namespace rt::services
