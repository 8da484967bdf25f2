/*
 * Keeps the player's answer about consent and asks for it when it is needed. The answer is read
 * from disk on awake; after that requestInfoUpdate must succeed once before
 * loadAndShowFormIfRequired will ask. The question is settled in answer, whether by a button of
 * the dialog or by a forced answer, which stores the result and then runs the waiting callback.
 * Other callbacks go through the queue that update empties.
 */
#include "platform/services/ConsentService.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Network.h"
#include "platform/services/ServiceAnswers.h"
#include "platform/services/ServiceCards.h"
#include "platform/store/DataFile.h"

namespace plat {

void ConsentService::awake() {
    publish();
    readStored();
}

void ConsentService::onDestroy() {
    withdraw();
}

void ConsentService::update() { handOff_.runDue(); }

std::string ConsentService::storePath() const {
    return datafile::pathIn(engine().config().dataDir, "consent.json");
}

std::optional<bool> ConsentService::parseStored(std::string_view text, std::string& why) {
    const std::optional<nlohmann::json> j = datafile::parseJson(text, why);
    if (!j) return std::nullopt;
    // end() stands for "no such member" here, so text that is valid JSON but not an object fails
    // the same test.
    const auto accepted = j->is_object() ? j->find("accepted") : j->end();
    // {"accepted": false} is a valid answer, while {"accepted": 1}, {} and [true] are refused. The
    // type check comes last because it needs a member to look at.
    if (!j->is_object() || accepted == j->end() || !accepted->is_boolean()) {
        why = "it holds no answer (an object with a boolean \"accepted\")";
        return std::nullopt;
    }
    return accepted->get<bool>();
}

void ConsentService::readStored() {
    const std::string path = storePath();
    std::string why;
    stored_ = datafile::readParsed(path, why, parseStored);
    // Tests whether an answer exists, not what it is: a stored decline counts as answered. An
    // empty reason means there is nothing to complain about.
    if (stored_ || why.empty()) return;
    // The file is the game's own: one that cannot be used is kept for a look and the player is
    // asked again, as if no answer had been given.
    log::warning("ConsentService: ignoring " + path + ": " + why + "; " + datafile::setAside(path));
}

void ConsentService::writeStored() {
    const std::string path = storePath();
    if (path.empty() || !stored_) return;
    std::string why;
    // The inner pair becomes one object member, giving {"accepted":true}, the form parseStored
    // reads. If the write fails, the answer still holds for this run.
    if (!datafile::replace(path, nlohmann::json{{"accepted", *stored_}}.dump() + "\n", why))
        log::error("ConsentService: could not save the answer: " + why);
}

void ConsentService::requestInfoUpdate(const std::vector<std::string>& testDevices, Done done) {
    for (const std::string& id : testDevices) log::info("ConsentService: test device " + id);
    // The connection is sampled at the call, not when the callback runs. A later failed refresh
    // does not take back an earlier success.
    const bool online = Network::isReachable();
    handOff_.after(0, [this, online, done = std::move(done)] {
        if (online) infoUpdated_ = true;
        if (done) done(online ? std::string() : std::string("Consent information could not be updated: no connection."));
    });
}

void ConsentService::loadAndShowFormIfRequired(Done done) {
    if (!infoUpdated_) {
        handOff_.after(0, [done = std::move(done)] { if (done) done("Consent information was not updated."); });
        return;
    }
    // Nothing to ask is a success with an empty error, and a declined answer is not asked again.
    if (!required || stored_ || formShown()) {
        handOff_.after(0, [done = std::move(done)] { if (done) done({}); });
        return;
    }
    // Also marks the question as open: answer() ignores calls while it is empty. It must be set
    // before either path below can lead there.
    formDone_ = std::move(done);
    switch (ServiceAnswers::current().consent) {
        case ConsentAnswer::Accept: handOff_.after(0, [this] { answer(true); }); return;
        case ConsentAnswer::Decline: handOff_.after(0, [this] { answer(false); }); return;
        case ConsentAnswer::Player: drawDialog(); return;
    }
}

void ConsentService::drawDialog() {
    Engine& e = engine();
    SceneObject* card = cards::fullScreen(e, cards::layer(e, canvas), "ConsentDialog", cards::kDialogColor);
    dialog_ = card;
    cards::cardCaption(e, card, "ConsentTitle", {0, 180, 0}, "Your privacy", 52, cards::kTextDark);
    cards::cardCaption(e, card, "ConsentBody", {0, 60, 0},
                   "We show adverts to keep Spinner Arena free. May our advert partners use data to choose them?",
                   28, cards::kTextDark);
    cards::action(e, card, "ConsentAcceptBtn", {180, -160, 0}, {300, 96}, "Accept", [this] { answer(true); });
    cards::action(e, card, "ConsentDeclineBtn", {-180, -160, 0}, {300, 96}, "Decline", [this] { answer(false); },
                  cards::kCloseColor);
}

void ConsentService::answer(bool accept) {
    // A second press, or a call with no question open, changes nothing.
    if (!formDone_) return;
    stored_ = accept;
    writeStored();
    log::info(std::string("ConsentService: consent ") + (accept ? "accepted" : "declined"));
    if (dialog_) engine().destroy(dialog_.get());
    dialog_.reset();
    // Cleared before the call, so the callback finds the question closed and the answer already
    // stored, and may call this service again.
    Done done = std::move(formDone_);
    formDone_ = nullptr;
    done({});
}

}  // namespace plat
