// An audio output that plays nothing: used headless, in tests, and whenever no sound device
// opens. It keeps every operation of AudioOutput as it stands, each doing nothing; the players
// above it still record every request.
#pragma once

#include "platform/audio/AudioPlayers.h"

namespace plat {

class SilentAudioOutput final : public AudioOutput {};

}  // namespace plat
