// The consent flow that must finish before the advert SDK starts: wait a frame, and when no
// consent is stored ask the consent service (refresh, then its form when required); once done
// the advertiser starts one second later. With use_AdsFlowControl off the advertiser also
// starts three seconds after start without waiting; it is started once either way.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace services {

enum class FirstLoadOption { GDPR = 0, ATT = 1 };

class GDPRAndATT : public plat::Component {
public:
    PLAT_COMPONENT(GDPRAndATT)

    bool use_AdsFlowControl = true;
    FirstLoadOption firstLoadOption = FirstLoadOption::GDPR;

    void start() override;

    /// Starts the wait for consent with `completeMethod` as its completion.
    void InitializeGDPR(std::function<void()> completeMethod);
    /// Timed routine: one frame, then `Complete` when consent is stored, else the consent popup.
    plat::Routine WaitForGDPRConsent(std::function<void()> Complete);
    /// True when "GDPRConsent" reads 1.
    bool CheckGDPRConsent() const;
    /// Asks the consent service for fresh information, then for its form.
    void ShowGDPRConsentPopup();
    void OnGDPRConsentInfoUpdated(const std::string& consentError);
    /// Stores "GDPRConsent" (1 when accepted), then OnGDPRConsentGiven.
    void SetGDPRConsent(bool accept);
    void OnGDPRConsentGiven();
    /// Not used on this platform.
    void InitializeATT(std::function<void()> completeMethod);
    void RequestATTTrackingAuthorization(std::function<void()> completeMethod);
    void OnATTConsentGiven();
    /// Timed routine: waits, then starts the advertiser unless already started.
    plat::Routine DelayCall(float timeToDelay);
    void InitializeAdvertiser();
    bool initializationDone() const { return isInitializationDone; }

private:
    bool isInitializationDone = false;
};

}  // namespace services
