// The game's clips, synthesized at start by our own code and cached: the second call of
// each list returns the same clips. Clip names are stable; the automation console reports them.
//
//   auto clips = sound::matchClips();
//   players.playEffect(clips[9], 1.0f);   // the coin chime
#pragma once

#include <vector>

#include "platform/audio/AudioPlayers.h"

namespace sound {

/// The menu scene's clip list, in this order: 0 BG (background music, a cheerful loop of 8–16 s that loops seamlessly),
/// 1 Button (short click/pop), 2 Loading, 3 LoadingIn, 4 LoadingOut (whooshes), 5 MenuIntro (short jingle),
/// 6 CharacterSound (a sparkly "new spinner" sound), 7 VSSound (a punchy hit).
/// Names: menu_bg, button, loading, loading_in, loading_out, menu_intro, character, vs.
std::vector<plat::ClipRef> menuClips();

/// The match scene's clip list by number: 0 match music (an energetic loop of 8–16 s, seamless), 1 button,
/// 2 destruction (an explosion/blast), 3 booster whoosh, 4 eat and contact (a soft short "pop/munch"),
/// 5 level complete jingle, 6 merge (a rising "bloop"), 7 level fail (descending),
/// 8 split (a quick "zip"), 9 coin (a bright two-note chime).
/// Names: match_bg, button, blast, booster, eat, level_complete, merge, level_fail, split, coin.
std::vector<plat::ClipRef> matchClips();

}  // namespace sound
