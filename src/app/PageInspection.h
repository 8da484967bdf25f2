// The web page's read-only look at the game: the automation console's reading commands
// ("state", "prefs", "find", "object", "log"), answered between frames. The page's test and its
// measurement read the game through it while they play with clicks and keys; nothing it
// accepts changes the game.
#pragma once

#include <functional>
#include <string>

namespace plat { class Engine; }

namespace app {

/// Offers the reading commands to the page where the game runs in one; does nothing elsewhere.
void offerPageInspection(plat::Engine& engine);
/// The answer to one line, or a refusal for any command that is not a reading one (tested
/// on the desktop too).
std::string answerPageLine(const std::string& line, const std::function<std::string(const std::string&)>& console);

}  // namespace app
