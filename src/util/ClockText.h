// Times as the game shows them: numbers padded to two digits and "MM:SS" clocks.
//
//   util::twoDigits(7);        // "07"
//   util::clockText(75.4f);    // "01:15"
#pragma once

#include <string>

namespace util {

/// `value` written with at least two digits ("07", "15", "120").
std::string twoDigits(int value);

/// "MM:SS" of a time in seconds: whole minutes and whole seconds, two digits each; a negative
/// time reads "00:00".
std::string clockText(float seconds);

}  // namespace util
