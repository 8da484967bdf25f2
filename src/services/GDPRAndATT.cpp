/*
 * Runs the consent steps as a chain of routines and service callbacks that ends in DelayCall,
 * which starts the advertiser. Stored consent goes straight to OnGDPRConsentGiven; otherwise the
 * information update, the form and SetGDPRConsent lead there. An error at either service step is
 * logged and ends the chain. Several delays may be running at once, and isInitializationDone lets
 * only the first to finish start the advertiser.
 */
#include "services/GDPRAndATT.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/services/ConsentService.h"
#include "services/AD_Wrapper.h"
#include "settings/SavedKeys.h"

namespace SavedKeys = settings::SavedKeys;

namespace services {

void GDPRAndATT::start() {
    if (firstLoadOption == FirstLoadOption::ATT)
        plat::log::error("Select GDPR option as you are on android (ATT is for IOS only)");
    else
        startRoutine(WaitForGDPRConsent([this] { OnGDPRConsentGiven(); }));
    // This timer does not depend on the consent chain, so it also runs with the ATT option, where
    // no chain is started.
    if (!use_AdsFlowControl) startRoutine(DelayCall(3));
}

void GDPRAndATT::InitializeGDPR(std::function<void()> completeMethod) {
    startRoutine(WaitForGDPRConsent(std::move(completeMethod)));
}

plat::Routine GDPRAndATT::WaitForGDPRConsent(std::function<void()> Complete) {
    co_await plat::nextFrame();
    if (CheckGDPRConsent()) {
        if (Complete) Complete();
    } else {
        // Complete is not passed on here: the popup path ends in OnGDPRConsentGiven, so a
        // completion given to InitializeGDPR runs only when consent is already stored.
        ShowGDPRConsentPopup();
    }
}

bool GDPRAndATT::CheckGDPRConsent() const { return SavedKeys::gdprConsent() == 1; }

void GDPRAndATT::ShowGDPRConsentPopup() {
    plat::ConsentService* consent = plat::ConsentService::instance();
    if (!consent) {
        plat::log::error("Consent service is not available");
        return;
    }
    // The answer may arrive after this component is gone; the Ref then tests false and the answer
    // is dropped, where a captured this would dangle.
    plat::Ref<GDPRAndATT> self(this);
    consent->requestInfoUpdate({"TEST-DEVICE-HASHED-ID"}, [self](const std::string& error) {
        if (self) self->OnGDPRConsentInfoUpdated(error);
    });
}

void GDPRAndATT::OnGDPRConsentInfoUpdated(const std::string& consentError) {
    if (!consentError.empty()) {
        plat::log::error(consentError);
        return;
    }
    plat::ConsentService* consent = plat::ConsentService::instance();
    if (!consent) return;
    plat::Ref<GDPRAndATT> self(this);
    consent->loadAndShowFormIfRequired([self](const std::string& formError) {
        if (!self) return;
        if (!formError.empty()) {
            plat::log::error(formError);
            return;
        }
        // Storing 1 makes later calls of CheckGDPRConsent succeed, so the service is not asked
        // again.
        self->SetGDPRConsent(true);
    });
}

void GDPRAndATT::SetGDPRConsent(bool accept) {
    SavedKeys::setGdprConsent(accept ? 1 : 0);
    OnGDPRConsentGiven();
}

void GDPRAndATT::OnGDPRConsentGiven() {
    plat::log::info("GDPR Consent Provided");
    if (firstLoadOption == FirstLoadOption::ATT) plat::log::info("Done Consent");
    startRoutine(DelayCall(1));
}

void GDPRAndATT::InitializeATT(std::function<void()> /*completeMethod*/) {}

void GDPRAndATT::RequestATTTrackingAuthorization(std::function<void()> /*completeMethod*/) {}

void GDPRAndATT::OnATTConsentGiven() {
    plat::log::info("Done Consent");
    startRoutine(DelayCall(1));
}

plat::Routine GDPRAndATT::DelayCall(float timeToDelay) {
    co_await plat::seconds(timeToDelay);
    // Tested after the wait, not before it. With stored consent and use_AdsFlowControl off, the
    // one-second delay starts the advertiser and the three-second one finds the flag set.
    if (!isInitializationDone) {
        isInitializationDone = true;
        InitializeAdvertiser();
    }
}

void GDPRAndATT::InitializeAdvertiser() {
    plat::log::info("Initializing Advertiser...");
    if (AD_Wrapper::instance) AD_Wrapper::instance->InitializeADS();
}

}  // namespace services
