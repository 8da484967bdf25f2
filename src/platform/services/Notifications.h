// The simulated local-notification service: the schedule of reminders is kept in
// notifications.json in the data folder (in memory when there is none), so it outlives the
// run as a device's schedule would. Cancelling all empties it. A bad entry in the file is
// skipped and the rest kept; a file that cannot be used at all is moved aside as
// notifications.json.broken-<unix time>. A schedule that cannot be saved is logged once.
//
//   plat::LocalNotification n;
//   n.id = 7; n.delaySeconds = 3 * 3600; n.title = "Spinner Arena"; n.message = " Come back!";
//   plat::Notifications::instance()->schedule(n);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace plat {

struct LocalNotification {
    int id = 0;
    double delaySeconds = 0;
    long long fireUnixTime = 0;   // set when scheduled: now plus the delay
    std::string title;
    std::string message;
    std::string ticker = "Ticker";
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon;
    Color smallIconColor{0, 0.5f, 0, 1};
    std::string largeIcon;
};

class Notifications : public Component, public LiveInstance<Notifications> {
public:
    PLAT_COMPONENT(Notifications)

    void awake() override;
    void onDestroy() override;

    /// Removes every scheduled notification.
    void cancelAll();
    /// Adds one notification; its fire time is now plus its delay.
    void schedule(LocalNotification notification);
    /// Replaces the whole schedule with `notifications`, in their order, each firing its delay
    /// from now: what cancelAll() and a schedule() of each would leave, saved in one write.
    void replaceAll(std::vector<LocalNotification> notifications);
    /// The schedule, in the order the notifications were added.
    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
    /// The file of the schedule ("" when there is no data folder).
    std::string filePath() const;

    /// Longest delay a notification may have: about 31 years.
    static constexpr double kMaxDelaySeconds = 1e9;
    /// The schedule in the text of notifications.json: a JSON array of entries. A bad entry
    /// (not an object, a field of the wrong kind or out of range) is skipped and counted in
    /// `skipped`, the others are kept. Empty with `why` filled when the text as a whole is not
    /// such an array; otherwise `why` names the first bad entry's fault.
    static std::optional<std::vector<LocalNotification>> parseSchedule(std::string_view text, int& skipped,
                                                                       std::string& why);

private:
    void read();
    void write();
    /// Adds one notification to the schedule in memory, its delay kept in range.
    void add(LocalNotification notification);

    std::vector<LocalNotification> scheduled_;
    log::FailureSpell writeSpell_;  // the failing writes, told once a spell
};

}  // namespace plat
