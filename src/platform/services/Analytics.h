// The simulated analytics service: each event is appended as one JSON line to analytics.jsonl
// in the data folder (kept in memory only when there is no data folder). Events of this run are
// also kept for inspection. A write the disk refuses (full, not a regular file in the way) is
// logged once for each spell of failures.
//
//   plat::Analytics::instance()->logEvent("App_First_Install");
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"

namespace plat {

class Analytics : public Component, public LiveInstance<Analytics> {
public:
    PLAT_COMPONENT(Analytics)

    void awake() override;
    void onDestroy() override;

    /// Starts the service (events may be logged before; they are kept all the same). Having
    /// the name and form of the life-cycle call, it is also the component's start: the engine
    /// calls it before the service's first frame.
    void start() override { started_ = true; }
    bool isStarted() const { return started_; }
    /// Records an event with optional parameters.
    void logEvent(const std::string& name, const nlohmann::json& parameters = nlohmann::json::object());
    /// The events logged in this run, oldest first, as written.
    const std::vector<nlohmann::json>& events() const { return events_; }
    /// The file events go to ("" when there is no data folder).
    std::string filePath() const;

private:
    bool started_ = false;
    log::FailureSpell writeSpell_;  // the failing writes, told once a spell
    std::vector<nlohmann::json> events_;
};

}  // namespace plat
