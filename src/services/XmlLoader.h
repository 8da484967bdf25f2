// The more-games panel's data: before its first frame it downloads the XML document at
// `moreGamesXmlUrl` (the remote configuration's "moreGamesXmlUrl" when it has one), reads every
// element on the path "//root/game" into a game (name, star rating, icon link, feature picture
// link, store link, read by position) and downloads each game's icon and feature picture. The
// panel's tiles are drawn from games() by the interface, which listens to `gamesRead` and
// `pictureLoaded`. Until every picture has arrived, the more-games button opens the fallback
// page `moreGamesUrl` instead of the panel.
//
// The document is outside input: a game element with fewer than five child elements is
// skipped and logged (the others are kept), a rating that is not a number shows no stars,
// picture links other than http and https are refused, and every link opened goes through the
// device's link check. Downloads run off the main thread with a time limit and a size limit (1
// MB for the document, 8 MB for a picture); anything but a whole 200 answer, or a picture that
// cannot be decoded, is not loaded.
//
//   auto* xml = services::find<services::XmlLoader>();
//   xml->gamesRead.connect([xml] { for (const auto& g : xml->games()) addTile(g); });
//   xml->OnMoreButtonClick();
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Signal.h"
#include "platform/render/Image.h"
#include "platform/services/Downloader.h"

namespace services {

class XmlLoader : public plat::Component {
public:
    PLAT_COMPONENT(XmlLoader)

    /// One promoted game as the document gives it.
    struct Game {
        std::string GameName;
        /// The stars' fill amount: rating × 0.2 within [0, 1]; 0 when the rating is no number.
        float starsFill = 0;
        std::string iconLink;
        std::string featureLink;
        std::string GameLink;
        /// The decoded pictures, once they have arrived.
        std::optional<plat::Image> Icon;
        std::optional<plat::Image> featureGraphic;
    };
    /// Which picture of a game.
    enum class Picture { Icon, Feature };

    // --- settings (scene values) ------------------------------------------------------------
    /// The document's link (configuration; the remote configuration may replace it).
    std::string moreGamesXmlUrl;
    /// The web page opened while the panel is not ready.
    std::string moreGamesUrl;
    /// Time limit of each download in seconds (at most plat::kMaxDownloadSeconds).
    double downloadSeconds = plat::kMaxDownloadSeconds;
    std::size_t documentBytes = std::size_t{1} << 20;
    std::size_t pictureBytes = std::size_t{8} << 20;
    /// The panel, the button that opens it and the panel's back button (may be unset).
    plat::Ref<plat::SceneObject> MoreGamePanel;
    plat::Ref<plat::SceneObject> MoreGameButton;
    plat::Ref<plat::SceneObject> BackButton;

    // --- news for the interface -------------------------------------------------------------
    /// The document has been read: games() holds every game, pictures still to come.
    plat::Signal<> gamesRead;
    /// A game's picture has arrived (index into games()).
    plat::Signal<int, Picture> pictureLoaded;

    void start() override;
    void update() override;
    void onDestroy() override;

    /// Shows the panel when every picture has arrived, otherwise opens `moreGamesUrl`.
    void OnMoreButtonClick();
    /// Hides the panel and brings the more-games button back.
    void OnBackButtonClick();
    /// Opens the store link of game `index` (a tile's press).
    void OnGameClick(int index);
    /// True once both picture counters have reached nodeCount.
    bool CheckForAllElementsLoaded() const;

    const std::vector<Game>& games() const { return Games; }
    int nodeCount() const { return nodeCount_; }
    int numberOfIconLoaded() const { return numberOfIconLoaded_; }
    int numberOfFeatureImagesLoaded() const { return numberOfFeatureImagesLoaded_; }
    bool allImagesLoaded() const { return allImagesLoaded_; }
    /// The document has been asked for (false while waiting for the remote configuration).
    bool documentRequested() const { return requested_; }
    /// Downloads started and not yet finished.
    std::size_t downloadsPending() const { return downloader_ ? downloader_->pending() : 0; }

    /// The games of the document `text` on "//root/game"; a game element with fewer than five
    /// child elements is left out and logged. Nothing, with `why`, when the text is not XML.
    static std::optional<std::vector<Game>> readGames(std::string_view text, std::string& why);
    /// The stars' fill for a rating text: rating × 0.2 within [0, 1], nothing when the text is
    /// not a decimal number.
    static std::optional<float> showStars(std::string_view count);

private:
    void loadDocument();
    void onDocument(const plat::DownloadResult& result);
    void loadPicture(int index, Picture which);
    void onPicture(int index, Picture which, const plat::DownloadResult& result);

    std::vector<Game> Games;
    int nodeCount_ = 0;
    int currentNode_ = 0;
    int numberOfIconLoaded_ = 0;
    int numberOfFeatureImagesLoaded_ = 0;
    bool allImagesLoaded_ = false;
    bool requested_ = false;
    int remoteListener_ = 0;
    std::unique_ptr<plat::Downloader> downloader_;
};

}  // namespace services
