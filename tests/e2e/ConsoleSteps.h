// Commands and readings the end-to-end tests share: a press, stored values set, a page or a
// toast looked for, log lines counted, the kit's loading cover waited out.
//
//   game.send(e2e::setInt("STORECOINS", 900));
//   if (e2e::hasPage(game.state(), "upgradePage")) ...
//   EXPECT_EQ(e2e::logLinesWith(game, "warning", "spinner 40"), 1);
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleSession.h"

namespace e2e {

/// The command that presses the control `name`.
nlohmann::json press(const std::string& name);
/// The commands that store a value under `key`.
nlohmann::json setInt(const std::string& key, int value);
nlohmann::json setText(const std::string& key, const std::string& value);
nlohmann::json setFloat(const std::string& key, double value);

/// Whether the snapshot `state` lists `page` among the open pages.
bool hasPage(const nlohmann::json& state, const std::string& page);
/// The text of the object `name`, or "<no text>".
std::string textOf(ConsoleSession& game, const std::string& name);
/// How many of the toasts shown so far say `text`.
int toastCount(ConsoleSession& game, const std::string& text);
/// How many log lines of `level` contain `fragment`.
int logLinesWith(ConsoleSession& game, const std::string& level, const std::string& fragment);
/// How many log lines, of any level, say exactly `text`.
int logLinesSaying(ConsoleSession& game, const std::string& text);

/// The run's menu advert page comes up a second after the menu page first shows: waits for it
/// (up to 3 s; nothing happens when it does not come) and closes it with its close button once
/// that has grown in, so the menu under it can be pressed.
void closeMenuAdvert(ConsoleSession& game);

/// From the kit's first scene to the shown menu of a returning player (the introduction seen,
/// online, no interstitials, rewarded videos running to their reward), its entrance played and
/// the menu advert closed.
void bootToMenu(ConsoleSession& game);

/// Waits until the kit's fake loading cover has lifted, so nothing under it is pressed; a test
/// failure when it stays up for 10 s.
void waitForLoadingCover(ConsoleSession& game);

}  // namespace e2e
