/*
 * Loads a list of promoted games in stages: settle the document link, fetch and parse the
 * document, then fetch two pictures for each game. Each stage starts the next from its download
 * callback, while update polls the downloader every frame. Callbacks find their game by its index
 * in Games, so the list must keep its order once pictures are requested. The panel opens only when
 * both picture counters match the number of games; any failure on the way leaves the button on the
 * fallback page.
 */
#include "services/XmlLoader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/services/LinkCheck.h"
#include "platform/services/PictureDecoder.h"
#include "platform/services/XmlDocument.h"
#include "services/RemoteConfigHandler.h"
#include "services/WebViewController.h"

namespace services {

namespace {
// A game element's children, read by position.
constexpr std::size_t kGameFields = 5;
constexpr const char* kGamesPath = "//root/game";
constexpr const char* kRemoteKey = "moreGamesXmlUrl";
}  // namespace

// --- reading the document ------------------------------------------------------------------

std::optional<float> XmlLoader::showStars(std::string_view count) {
    while (!count.empty() && std::isspace(static_cast<unsigned char>(count.front()))) count.remove_prefix(1);
    while (!count.empty() && std::isspace(static_cast<unsigned char>(count.back()))) count.remove_suffix(1);
    double rating = 0;
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), rating);
    // The whole trimmed text must be one finite number. "4.5/5" stops at the slash and is refused,
    // and so are "nan" and "inf", which from_chars itself accepts.
    if (count.empty() || ec != std::errc() || end != count.data() + count.size() || !std::isfinite(rating)) {
        plat::log::warning(fmt::format("------ MoreGames: the rating \"{}\" is not a number; no stars", count));
        return std::nullopt;
    }
    plat::log::info(fmt::format("{}", rating));
    // Five stars fill the bar: 4.5 gives 0.9, while 7 gives 1.4 and is held at 1, and a negative
    // rating gives 0.
    return static_cast<float>(std::clamp(rating * 0.2, 0.0, 1.0));
}

// A well-formed document without matching elements gives an empty list, not nullopt; `why` matters
// only for nullopt.
std::optional<std::vector<XmlLoader::Game>> XmlLoader::readGames(std::string_view text, std::string& why) {
    std::optional<plat::XmlDocument> doc = plat::XmlDocument::parse(text, why);
    if (!doc) return std::nullopt;
    std::vector<Game> games;
    int position = 0;
    for (const plat::XmlElement& element : doc->select(kGamesPath)) {
        // Counts skipped elements too, so the log names the place in the document. If the second
        // of three is skipped, the third is logged as 3 but sits at index 1 in the list.
        ++position;
        const auto& c = element.children;
        // Children beyond the fifth are ignored, so a longer element is still accepted.
        if (c.size() < kGameFields) {
            plat::log::error(fmt::format("------ MoreGames: game {} has {} child elements, {} needed; skipped", position,
                                         c.size(), kGameFields));
            continue;
        }
        Game g;
        g.GameName = c[0].text;
        g.starsFill = showStars(c[1].text).value_or(0.0f);
        g.iconLink = c[2].text;
        g.featureLink = c[3].text;
        g.GameLink = c[4].text;
        games.push_back(std::move(g));
    }
    return games;
}

// --- life cycle ------------------------------------------------------------------------------

void XmlLoader::start() {
    allImagesLoaded_ = false;
    Games.clear();
    downloader_ = plat::makeDownloader();
    // A remote link wins over the configured one, so the document waits for the remote start-up.
    RemoteConfigHandler* remote = RemoteConfigHandler::Instance;
    // `fetchEnded` is raised only once, so a listener connected after `fetchDone` would wait
    // forever; in that case the document is loaded directly.
    if (!remote || remote->fetchDone) return loadDocument();
    plat::Ref<XmlLoader> self(this);
    remoteListener_ = remote->fetchEnded.connect([self] {
        if (self && !self->requested_) self->loadDocument();
    });
}

void XmlLoader::update() {
    if (downloader_) downloader_->poll();
}

void XmlLoader::onDestroy() {
    // The remote handler may already be gone, so it is looked up again here. An id of 0 means no
    // listener was connected.
    if (remoteListener_ && RemoteConfigHandler::Instance) RemoteConfigHandler::Instance->fetchEnded.disconnect(remoteListener_);
    remoteListener_ = 0;
    downloader_.reset();  // running downloads are dropped; their callbacks never run
}

void XmlLoader::loadDocument() {
    // Set before the link is checked, so an empty or refused link also counts as requested and the
    // remote listener will not try again.
    requested_ = true;
    // The configured link is passed as the default, so it survives when the remote values hold no
    // text under the key.
    if (RemoteConfigHandler* remote = RemoteConfigHandler::Instance)
        moreGamesXmlUrl = remote->LoadStringValue(moreGamesXmlUrl, kRemoteKey);
    if (moreGamesXmlUrl.empty()) {
        plat::log::info("------ MoreGames: no document is configured; the more-games button opens " + moreGamesUrl);
        return;
    }
    if (!plat::links::isWebLink(moreGamesXmlUrl)) {
        plat::log::error("------ MoreGames: refused the document link \"" + moreGamesXmlUrl + "\": only http and https");
        return;
    }
    plat::Ref<XmlLoader> self(this);
    downloader_->fetch(moreGamesXmlUrl, {downloadSeconds, documentBytes}, [self](const plat::DownloadResult& r) {
        if (self) self->onDocument(r);
    });
}

void XmlLoader::onDocument(const plat::DownloadResult& result) {
    if (!result.ok) {
        plat::log::error("------ MoreGames: the document " + result.url + " did not load: " + result.error);
        return;
    }
    std::string why;
    std::optional<std::vector<Game>> games = readGames(result.body, why);
    if (!games) {
        plat::log::error("------ MoreGames: the document " + result.url + " is not usable: " + why);
        return;
    }
    // The list and its count are in place before the first picture request, because onPicture
    // checks its index against the list and compares its counters with the count.
    Games = std::move(*games);
    nodeCount_ = static_cast<int>(Games.size());
    plat::log::info(fmt::format("Total Games {}", nodeCount_));
    // Raised before any picture is requested, so listeners can build their tiles before the first
    // `pictureLoaded`.
    gamesRead.emit();
    for (currentNode_ = 0; currentNode_ < nodeCount_; ++currentNode_) {
        loadPicture(currentNode_, Picture::Icon);
        loadPicture(currentNode_, Picture::Feature);
    }
}

// A refused link is not counted as loaded. With three games and one refused icon, the icon counter
// can reach only 2 of 3 and the panel stays closed.
void XmlLoader::loadPicture(int index, Picture which) {
    const Game& g = Games[static_cast<std::size_t>(index)];
    const std::string& link = which == Picture::Icon ? g.iconLink : g.featureLink;
    if (!plat::links::isWebLink(link)) {
        plat::log::error("------ MoreGames: refused the picture link \"" + link + "\": only http and https");
        return;
    }
    plat::Ref<XmlLoader> self(this);
    downloader_->fetch(link, {downloadSeconds, pictureBytes}, [self, index, which](const plat::DownloadResult& r) {
        if (self) self->onPicture(index, which, r);
    });
}

void XmlLoader::onPicture(int index, Picture which, const plat::DownloadResult& result) {
    if (index < 0 || index >= static_cast<int>(Games.size())) return;
    // Starts with the download's error; when the download succeeded, decodePicture supplies the
    // reason instead.
    std::string why = result.error;
    std::optional<plat::Image> image;
    if (result.ok) image = plat::decodePicture(result.body, why);
    if (!image) {
        plat::log::error("------ MoreGames: the picture " + result.url + " did not load: " + why);
        return;
    }
    Game& g = Games[static_cast<std::size_t>(index)];
    if (which == Picture::Icon) {
        g.Icon = std::move(image);
        plat::log::info(fmt::format("Total Icons loaded {}", ++numberOfIconLoaded_));
    } else {
        g.featureGraphic = std::move(image);
        plat::log::info(fmt::format("Total FeatureImages loaded {}", ++numberOfFeatureImagesLoaded_));
    }
    // Updated before the signal, so a listener that asks allImagesLoaded() on the last picture
    // already gets true.
    allImagesLoaded_ = CheckForAllElementsLoaded();
    pictureLoaded.emit(index, which);
}

// Without the test for more than zero games, an empty list would count as complete, since 0 equals
// 0.
bool XmlLoader::CheckForAllElementsLoaded() const {
    return numberOfIconLoaded_ == nodeCount_ && numberOfFeatureImagesLoaded_ == nodeCount_ && nodeCount_ > 0;
}

// --- presses ---------------------------------------------------------------------------------

void XmlLoader::OnMoreButtonClick() {
    // Also the path taken when no document is configured or it failed to load, as the flag then
    // stays false.
    if (!allImagesLoaded_) {
        WebViewController::OpenURL(moreGamesUrl);
        return;
    }
    if (MoreGamePanel) MoreGamePanel->setActive(true);
    if (MoreGameButton) MoreGameButton->setActive(false);
    if (BackButton) BackButton->setActive(true);
}

void XmlLoader::OnBackButtonClick() {
    // Only visibility changes; the games and pictures are kept, so the next press opens the panel
    // again without a download.
    if (MoreGamePanel) MoreGamePanel->setActive(false);
    if (MoreGameButton) MoreGameButton->setActive(true);
    if (BackButton) BackButton->setActive(false);
}

// `index` is the position in games(), which leaves out skipped elements; one outside the list does
// nothing.
void XmlLoader::OnGameClick(int index) {
    if (index < 0 || index >= static_cast<int>(Games.size())) return;
    WebViewController::OpenURL(Games[static_cast<std::size_t>(index)].GameLink);
}

}  // namespace services
