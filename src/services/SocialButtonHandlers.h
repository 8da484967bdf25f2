// The single-network buttons for pages, each a component on its button that wires the press to
// BuyClicked before its first frame, after whatever the layout already wired to it: share,
// like, subscribe and follow (each with its coin reward, paid 2 s later through the ad manager
// with the coins-claim popup; a failed share is logged and pays nothing), and the leaderboard
// and achievements buttons, which only log (the games service is not part of this game). They
// are eight one-line components, so they share this file and the base that wires the press.
// The main menu's leaderboard button carries ShowLBHandler next to its panel.
//
//   button->add<services::YoutubeSubscribeHandler>()->RewardCoins = 100;
#pragma once

#include "platform/core/Component.h"

namespace services {

/// Wires its object's button to BuyClicked before the first frame; a press the button already
/// had runs first.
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
    /// Shares through the plug-in; a failed share is logged and pays nothing.
    void BuyClicked() override;
};

class FBLikeHandler : public RewardedNetworkButton {
public:
    PLAT_COMPONENT(FBLikeHandler)
    /// Opens the maker's Facebook page and marks it used ("FacebookUsed").
    void BuyClicked() override;
};

class YoutubeSubscribeHandler : public RewardedNetworkButton {
public:
    PLAT_COMPONENT(YoutubeSubscribeHandler)
    /// Opens the maker's YouTube channel and marks it used ("YoutubeUsed").
    void BuyClicked() override;
};

class TwitterFollowHandler : public RewardedNetworkButton {
public:
    PLAT_COMPONENT(TwitterFollowHandler)
    /// Opens the maker's Twitter page and marks it used ("TwitterUsed").
    void BuyClicked() override;
};

class InstagramFollowHandler : public RewardedNetworkButton {
public:
    PLAT_COMPONENT(InstagramFollowHandler)
    /// Opens the maker's Instagram page and marks it used ("InstagramUsed").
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

/// A like button that shares without a reward; the layout wires its press to LikeBtnClick.
class FBLikeNewHandler : public plat::Component {
public:
    PLAT_COMPONENT(FBLikeNewHandler)
    /// Shares through the plug-in, no coins; a failed share is logged.
    void LikeBtnClick();
};

}  // namespace services
