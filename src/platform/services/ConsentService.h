// The simulated user-consent service, behind the calls a consent SDK offers: refresh what it
// knows about the user, then load and show its consent form when one is required. When it is
// configured as required and no answer is stored yet, our own dialog asks the player to accept
// or decline; the answer is stored (consent.json in the data folder, or in memory when there is
// none) and the form is not shown again. ServiceAnswers can answer the dialog at once. A
// consent.json that cannot be used (not a regular file, too large, not an answer) is moved aside
// as consent.json.broken-<unix time> and the player is asked again.
//
//   auto* consent = plat::ConsentService::instance();
//   consent->requestInfoUpdate({"TEST-DEVICE-HASHED-ID"}, [consent](const std::string& err) {
//       if (err.empty()) consent->loadAndShowFormIfRequired([](const std::string& err) { ... });
//   });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LiveInstance.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/services/HandOff.h"

namespace plat {

class ConsentService : public Component, public LiveInstance<ConsentService> {
public:
    PLAT_COMPONENT(ConsentService)
    using Done = std::function<void(const std::string& error)>;

    /// Whether the user must be asked (set from the settings).
    bool required = false;
    /// Where the dialog is drawn (the kit's canvas); null: the services' own canvas.
    Ref<SceneObject> canvas;

    void awake() override;
    void update() override;
    void onDestroy() override;

    /// Refreshes the consent information; `done` gets an empty error on success, or the error's
    /// message (for example without a connection). `testDevices` are accepted and logged.
    void requestInfoUpdate(const std::vector<std::string>& testDevices, Done done);
    /// When a form is required and not answered, shows the dialog and runs `done` once it is
    /// answered; otherwise `done` runs on the next update. Fails when the information was never
    /// refreshed.
    void loadAndShowFormIfRequired(Done done);
    /// The dialog's buttons.
    void answer(bool accept);
    bool formShown() const { return bool(dialog_); }
    /// The stored answer: true accepted, false declined, empty when never answered.
    std::optional<bool> storedAnswer() const { return stored_; }
    /// The answer in the text of consent.json ({"accepted": true}); empty with `why` filled when
    /// the text holds none.
    static std::optional<bool> parseStored(std::string_view text, std::string& why);

private:
    void readStored();
    void writeStored();
    void drawDialog();
    std::string storePath() const;

    HandOff handOff_;
    bool infoUpdated_ = false;
    std::optional<bool> stored_;
    Ref<SceneObject> dialog_;
    Done formDone_;
};

}  // namespace plat
