// The single-network buttons for pages, each a component on its button that wires the press to
// BuyClicked before its first frame: share, like, subscribe and follow (each with its coin
// reward, paid 2 s later through the ad manager), and the leaderboard and achievements buttons,
// which only log (the games service is not part of this game). They are eight one-line
// components, so they share this file and the base that wires the press.
//
//   button->add<services::YoutubeSubscribeHandler>()->RewardCoins = 100;
#pragma once

#include "platform/core/Component.h"

namespace services {

/// Wires its object's button to BuyClicked before the first frame.
class NetworkButton : public plat::Component {
public:
    void start() override;
    /// The network's action.
    virtual void BuyClicked() = 0;
};

/// A network button that pays `RewardCoins` (0: none).
class RewardedNetworkButton : public NetworkButton {
public:
    int RewardCoins = 0;
};

class FBShareHandler : public RewardedNetworkButton {
public:
    PLAT_COMPONENT(FBShareHandler)
    /// Shares through the plug-in.
    void BuyClicked() override;
};

class FBLikeHandler : public RewardedNetworkButton {
public:
    PLAT_COMPONENT(FBLikeHandler)
    void BuyClicked() override;
};

class YoutubeSubscribeHandler : public RewardedNetworkButton {
public:
    PLAT_COMPONENT(YoutubeSubscribeHandler)
    void BuyClicked() override;
};

class TwitterFollowHandler : public RewardedNetworkButton {
public:
    PLAT_COMPONENT(TwitterFollowHandler)
    void BuyClicked() override;
};

class InstagramFollowHandler : public RewardedNetworkButton {
public:
    PLAT_COMPONENT(InstagramFollowHandler)
    void BuyClicked() override;
};

class ShowLBHandler : public NetworkButton {
public:
    PLAT_COMPONENT(ShowLBHandler)
    /// Logs "--- Show Leaderboards click".
    void BuyClicked() override;
};

class ShowAchHandler : public NetworkButton {
public:
    PLAT_COMPONENT(ShowAchHandler)
    /// Logs "--- Show Achievements click".
    void BuyClicked() override;
};

/// A like button that shares without a reward.
class FBLikeNewHandler : public plat::Component {
public:
    PLAT_COMPONENT(FBLikeNewHandler)
    void LikeBtnClick();
};

}  // namespace services
