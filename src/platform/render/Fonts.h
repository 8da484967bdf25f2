// Where the game's font is found. Text is drawn in one font (its bold face beside it), looked
// for in the usual font folders, or only in the folder named by SPINNER_FONT_DIR when that is
// set. The game does not start without it, as without any asset.
//
//   if (const std::string why = plat::missingFontWhy(); !why.empty()) { report(why); exit(4); }
#pragma once

#include <string>

namespace plat {

/// The font every text is drawn in (its bold face beside it).
inline constexpr const char* kFontFile = "DejaVuSans.ttf";

/// The first readable path of a font file among the usual font folders (only in the folder
/// named by SPINNER_FONT_DIR when that is set), or "".
std::string findFontFile(const std::string& fileName);
/// Why the game's font cannot be found (naming it and where it was looked for), or "" when it
/// can.
std::string missingFontWhy();

}  // namespace plat
