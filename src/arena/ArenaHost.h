// What the arena's spinners and camera need from the match they are played in. The arena owns
// this interface and the match driver implements it, so news travels up without the arena
// knowing the match: a spinner asks its host, the host decides what follows.
//
//   if (ArenaHost* host = ArenaHost::current(); host && host->isPlayStarted()) ...
//
// Outside a match (unit tests of the arena alone) there is no host: spinners then use the
// arena's default settings and report to nobody.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arena/ArenaSettings.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"

namespace arena {

class ArenaHost {
public:
    virtual ~ArenaHost() = default;

    /// The live host (the match driver of the loaded match), or null.
    static ArenaHost* current() { return current_; }
    /// The live host's settings, or the defaults when there is none.
    static const ArenaSettings& settings();

    virtual const ArenaSettings& arenaSettings() const = 0;
    /// Whether play has started (after a challenge's introduction).
    virtual bool isPlayStarted() const = 0;
    /// Whether the match's target was reached: the player's pieces stop.
    virtual bool isPlayOver() const = 0;

    /// The player's pieces, first piece first.
    virtual std::vector<plat::Ref<plat::SceneObject>>& playerPieces() = 0;
    /// The heading arrow of the leading piece (the first piece's sets it when none is).
    virtual plat::Ref<plat::SceneObject>& mainArrow() = 0;
    /// Whether the match's first piece starts big; true only once.
    virtual bool takeBigStart() = 0;
    /// The spinner designs the arena draws (spinner pictures and head pictures alike).
    virtual const std::vector<plat::Sprite>& spinnerDesigns() const = 0;
    virtual const std::vector<plat::Sprite>& headDesigns() const = 0;

    /// A spinner came into play or left it (the leaderboard lists them).
    virtual void spinnerJoined(plat::SceneObject& spinner) = 0;
    virtual void spinnerLeft(plat::SceneObject& spinner) = 0;
    /// A spinner was eaten where it stands: food scatters from there.
    virtual void scatterFoodAt(plat::SceneObject& spinner) = 0;
    /// One of the player's pieces ate an opponent.
    virtual void opponentEaten() = 0;
    /// One of the player's pieces collected a coin worth `coins`.
    virtual void coinCollected(int coins) = 0;
    /// The player's last piece was eaten.
    virtual void lastPieceLost(plat::SceneObject& piece) = 0;
    /// The piece the camera follows has vanished.
    virtual void followedPieceVanished() = 0;
    /// The next ghost of the ring that shows an eaten food item flying into its eater, or null.
    virtual plat::SceneObject* nextFoodGhost() = 0;
    /// The name an opponent comes back with (none: it keeps its name), and how far it then
    /// looks out.
    virtual std::optional<std::string> nextOpponentName() = 0;
    virtual float nextOpponentLookout() = 0;

protected:
    /// The match driver publishes itself while it lives.
    static void publish(ArenaHost* host) { current_ = host; }
    static void withdraw(ArenaHost* host) {
        if (current_ == host) current_ = nullptr;
    }

private:
    static inline ArenaHost* current_ = nullptr;
};

}  // namespace arena
