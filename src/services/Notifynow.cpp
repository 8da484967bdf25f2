/*
 * Builds local notifications from paired lists of texts and delays and hands them to the
 * platform's notification service. The identifier generator is set up before scheduling, because
 * reminder() draws from it. reminder() also reads the current text and delay from members, so the
 * loop sets those first; they keep the last reminder's values afterwards, and
 * CheckNotificationsnow schedules from them.
 */
#include "services/Notifynow.h"

#include <climits>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/Notifications.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

void Notifynow::awake() {
    Instance = this;
    ids_ = plat::Random::fork();
    scheduleSeries();
}

void Notifynow::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Notifynow::scheduleSeries() {
    // Returning here leaves replaceAll uncalled, so this start does not touch an existing
    // schedule.
    if (SavedKeys::stopNotification() == 1) return;
    plat::Notifications* service = plat::Notifications::instance();
    if (!service) {
        plat::log::error("Notifynow: there is no notification service");
        return;
    }
    // The reader keeps the index from 0 up, so a negative one starts at the first reminder.
    const int first = SavedKeys::notificationTimerIndex();
    const auto texts = static_cast<long long>(Allnotificaiontexts.size());
    const auto delays = static_cast<long long>(AllTimervalueinhrs.size());
    // The whole series is saved in one write: the start does not wait on a file per reminder.
    std::vector<plat::LocalNotification> series;
    for (long long i = 0; i < texts; ++i) {
        // The index does not wrap: with nine texts and a start at 2 it runs from 2 to 10, and 9
        // and 10 are skipped, leaving seven reminders.
        const long long index = first + i;
        if (index >= texts || index >= delays) continue;
        Notificationindexvalue = static_cast<int>(index);
        Timervalueinhrs = AllTimervalueinhrs[static_cast<std::size_t>(index)];
        content = Allnotificaiontexts[static_cast<std::size_t>(index)];
        series.push_back(reminder());
    }
    service->replaceAll(std::move(series));
}

void Notifynow::CheckNotificationsnow() {
    plat::Notifications* service = plat::Notifications::instance();
    if (!service) return;
    service->schedule(reminder());
}

plat::LocalNotification Notifynow::reminder() {
    plat::LocalNotification n;
    n.id = std::uniform_int_distribution<int>(0, INT_MAX - 1)(ids_);
    // Hours become seconds: a delay of 3 gives 10800.
    n.delaySeconds = Timervalueinhrs * 3600.0;
    n.title = productName;
    n.message = " " + content;
    n.ticker = "Ticker";
    n.sound = n.vibrate = n.lights = true;
    n.smallIcon = "icon_heart";
    n.smallIconColor = plat::Color{0, 0.5f, 0, 1};
    n.largeIcon = "app_icon";
    return n;
}

}  // namespace services
