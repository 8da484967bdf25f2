// A read-only window into the running game for the web page's own scripts (the browser test
// and the measurement read the game's state through it while they play with clicks and keys).
// Elsewhere there is no page, and nothing is offered.
#pragma once

#include <functional>
#include <string>

namespace plat {

/// Answers one line from the page with one line.
using PageInspector = std::function<std::string(const std::string& line)>;

/// True where the program runs in a web page, so offering an inspector means something.
bool pageInspectorWanted();
/// Makes `inspector` callable from the page as Module.spinnerInspect(line); the last one
/// offered answers. Does nothing outside a web page.
void offerPageInspector(PageInspector inspector);

}  // namespace plat
