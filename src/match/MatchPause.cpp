// The pause: its button stops time and opens the dialog while the match is played; the dialog
// leaves for the menu or goes on where the match stood.
#include "match/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "services/AD_Wrapper.h"

using services::AD_Wrapper;

namespace match {

void GameManager::pauseClick() {
    if (!canPause()) return;
    plat::Time::setTimeScale(0);
    if (pausePop) pausePop->setActive(true);
    pausedByFocus_ = false;
}

std::optional<std::string> GameManager::pausedBy() const {
    if (!pausePop || !pausePop->activeSelf() || plat::Time::timeScale() != 0) return std::nullopt;
    return pausedByFocus_ ? kPausedByFocus : kPausedByDialog;
}

void GameManager::refreshPauseButton() {
    if (!pauseButton) return;
    if (auto* button = pauseButton->get<plat::UIButton>()) button->interactable = canPause();
}

void GameManager::closePauseForEndPage() {
    if (!pausePop || !pausePop->activeSelf()) return;
    pausePop->setActive(false);
    plat::Time::setTimeScale(1);
}

void GameManager::pauseYesClick() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowFakeLoading(false);
    IsPauseYesClicked = true;
    plat::Time::setTimeScale(1);
    if (pausePop) pausePop->setActive(false);
    engine().loadScene("Menu");
}

void GameManager::pauseNoClick() {
    IsPauseYesClicked = false;
    if (pausePop) pausePop->setActive(false);
    plat::Time::setTimeScale(1);
}

}  // namespace match
