#include "services/RewardedVideo.h"

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/services/AdNetwork.h"
#include "services/AD_Wrapper.h"

namespace services {

namespace {

// The answer of one request, shared by the wrapper's action and the watcher.
struct Request {
    std::function<void(bool)> done;
    /// Runs the answer the first time only.
    void answer(bool earned) {
        auto run = std::move(done);
        done = nullptr;
        if (run) run(earned);
    }
    bool answered() const { return !done; }
};

bool rewardedCardUp() {
    plat::AdNetwork* net = plat::AdNetwork::instance();
    return net && net->showing() == plat::AdKind::Rewarded;
}

// Watches the advert card each frame; once it is gone without a reward, answers false and
// removes itself.
class RewardedVideoWatch : public plat::Component {
public:
    PLAT_COMPONENT(RewardedVideoWatch)
    std::shared_ptr<Request> request;

    void update() override {
        if (!request->answered() && rewardedCardUp()) return;
        request->answer(false);
        engine().destroy(&object());
    }
};

}  // namespace

void showRewardedVideo(std::function<void(bool earned)> done) {
    auto request = std::make_shared<Request>();
    request->done = std::move(done);
    // A card that is already up belongs to someone else: the wrapper will refuse.
    if (!AD_Wrapper::instance || rewardedCardUp()) {
        request->answer(false);
        return;
    }
    AD_Wrapper::instance->ShowRewarded([request] { request->answer(true); });
    if (request->answered()) return;
    if (!rewardedCardUp()) {
        request->answer(false);
        return;
    }
    plat::Engine* engine = plat::Engine::current();
    if (!engine) return;
    plat::SceneObject* watcher = engine->createObject("rewardedVideoWatch");
    watcher->add<RewardedVideoWatch>()->request = request;
}

}  // namespace services
