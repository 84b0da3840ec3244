#pragma once
// The analytics service: records screen views by name on a tracker made with the build's
// tracking id.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/services/service_ids.hpp"

namespace rt {
class Clock;
class SqliteStorage;
} // namespace rt

namespace rt::services {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual bool supported() const = 0;
    virtual std::string version() const = 0;
    // Creates the default tracker; screen views before it are dropped.
    virtual void createTracker(const std::string& trackingId) = 0;
    virtual void screenView(const std::string& name) = 0;
};

// The test double: lists the trackers made and the views recorded.
class ScriptedAnalytics : public Analytics {
public:
    bool isSupported = true;
    std::vector<std::string> trackers;
    std::vector<std::string> views;

    bool supported() const override { return isSupported; }
    std::string version() const override { return "scripted 1.0"; }
    void createTracker(const std::string& trackingId) override { trackers.push_back(trackingId); }
    void screenView(const std::string& name) override {
        if (isSupported && !trackers.empty()) views.push_back(name);
    }
};

// The local stand-in: appends every screen view to a table of the game's own database.
class LocalAnalytics : public Analytics {
public:
    LocalAnalytics(SqliteStorage& storage, const Clock& clock, ServiceIds ids = ServiceIds::fromBuild());

    bool supported() const override { return ids_.hasAnalyticsIds(); }
    std::string version() const override { return "local 1.0"; }
    void createTracker(const std::string& trackingId) override;
    void screenView(const std::string& name) override;

    // The views kept, oldest first.
    struct View {
        std::int64_t atMs;
        std::string name;
    };
    std::vector<View> views();

private:
    SqliteStorage& storage_;
    const Clock& clock_;
    ServiceIds ids_;
    std::string tracker_;
    bool table_ = false;
};

} // namespace rt::services
