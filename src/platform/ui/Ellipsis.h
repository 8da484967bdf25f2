// Cuts a one-line text to a width with an ellipsis ("Cyclonic Spinn…"), so a long name fits
// its column instead of wrapping over what lies around it. UTF-8 aware: whole characters go.
//
//   std::string shown = plat::fitWithEllipsis(name, 190, [&](const std::string& s) { return widthOf(s); });
#pragma once

#include <functional>
#include <string>

namespace plat {

/// `text` when `measure(text)` is at most `maxWidth`; else the longest start of it that fits
/// with "…" after it (just "…" when nothing else does).
std::string fitWithEllipsis(const std::string& text, float maxWidth,
                            const std::function<float(const std::string&)>& measure);

}  // namespace plat
