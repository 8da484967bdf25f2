// The reminders: at every start the kit replaces the device's scheduled notifications with a
// fixed series inviting the player back (by default nine, after 3 hours up to 30 days), one per
// text of Allnotificaiontexts, unless "Stopnotification" is 1. Scheduling starts at the
// reminder "Notificationtimerindex" (a negative index starts at the first); only reminders
// that have both a text and a delay are scheduled.
//
//   auto* n = object->add<services::Notifynow>();   // schedules when created
//   n->Allnotificaiontexts = {...};                  // set before, by the scene layout
#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/Notifications.h"

namespace services {

class Notifynow : public plat::Component {
public:
    PLAT_COMPONENT(Notifynow)

    static inline Notifynow* Instance = nullptr;

    /// The reminder messages, one per reminder (configuration).
    std::vector<std::string> Allnotificaiontexts;
    /// The notifications' title: the application's product name.
    std::string productName = "Spinner Arena";

    /// Replaces the schedule with the series (when created, as on a phone's start).
    void awake() override;
    void onDestroy() override;

    /// Schedules one notification with `content` after `Timervalueinhrs` hours.
    void CheckNotificationsnow();
    /// The delay of each reminder in hours.
    const std::vector<int>& delays() const { return AllTimervalueinhrs; }

private:
    void scheduleSeries();
    /// The notification of the current reminder (`content` after `Timervalueinhrs` hours),
    /// with the next identifier.
    plat::LocalNotification reminder();

    std::string content = "Open now and play game!";
    std::vector<int> AllTimervalueinhrs{3, 24, 48, 72, 120, 168, 360, 528, 720};
    int Timervalueinhrs = 10;
    int Notificationindexvalue = 0;
    // The notifications' identifiers come from a copy of the game's seeded generator, so the
    // game's own random draws (where the arena puts things) stay as they were.
    std::mt19937_64 ids_;
};

}  // namespace services
