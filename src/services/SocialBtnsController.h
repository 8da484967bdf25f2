// The social slot: one place that offers, in turn, the social networks the player has not used
// yet (Facebook, YouTube, Twitter, Instagram), each with a coin reward. "ScocialBtnType" keeps
// the network to try first between runs; a network is used once its button was pressed (the ad
// manager opens its page, marks it used and credits the coins 2 s later), so each pays once.
// The buttons and coin texts are scene objects the layout sets; this component shows and hides
// them and writes the texts.
//
//   auto* slot = object->add<services::SocialBtnsController>();
//   slot->FacebookBtn = fbButton; ...; slot->FBRewardCoins = 100;
//   slot->FacebookBtnClick();        // the Facebook button's press
#pragma once

#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "services/KitPopups.h"

namespace services {

class AdManager;

class SocialBtnsController : public plat::Component, public SocialButtons {
public:
    PLAT_COMPONENT(SocialBtnsController)

    /// The networks in slot order; their index is what "ScocialBtnType" stores.
    enum Network { Facebook = 0, Youtube = 1, Twitter = 2, Instagram = 3 };
    static constexpr int kNetworks = 4;
    /// The networks' names as tools report them.
    static constexpr std::array<const char*, kNetworks> kNetworkNames{"Facebook", "YouTube", "Twitter", "Instagram"};

    static inline SocialBtnsController* instance = nullptr;

    plat::Ref<plat::SceneObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
    plat::Ref<plat::SceneObject> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
    int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;

    void awake() override;
    void onEnable() override { Open(); }
    void onDestroy() override;

    /// Shows the slot with its coin texts and the next unused network.
    void Open() override;
    /// Hides the slot.
    void Close() override;
    /// Shows exactly one unused network's button, the first unused one from "ScocialBtnType"
    /// on, and stores the one after it; shows none when all four are used.
    void GetBtnDisplay();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();

    /// The next network the slot tries.
    int btnType() const { return BtnType; }
    /// The network whose button is shown now, or none.
    std::optional<Network> shown() const;

private:
    plat::SceneObject* button(int network) const;
    // A network button's press: the ad manager's action for it, then the next network.
    void press(void (AdManager::*action)(int), int coins);
    void hideAll();

    int BtnType = 0;
    bool IsFoundPossibility = false;
};

}  // namespace services
