// The event hook: reports an event reference by opening the reporting link (`EventURL`
// followed by the reference) in the browser. The link goes through the device's link check,
// so a base or reference that makes anything but an http or https link is refused and logged.
//
//   services::PhpEventHandler::Instance->PassEvent("level_3");
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace services {

class PhpEventHandler : public plat::Component {
public:
    PLAT_COMPONENT(PhpEventHandler)

    static inline PhpEventHandler* Instance = nullptr;

    /// The reporting endpoint's base link (configuration).
    std::string EventURL;

    void awake() override { Instance = this; }
    void onDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    /// Opens EventURL followed by `Reference`; false when the link was refused.
    bool PassEvent(const std::string& Reference);
};

}  // namespace services
