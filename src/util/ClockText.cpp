/*
 * Negative times are clamped, then minutes and remaining seconds are floored and padded
 * separately; there is no hours field, so 3725 seconds reads "62:05".
 */
#include "util/ClockText.h"

#include <cmath>
#include <cstdio>

namespace util {

std::string twoDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    return buf;
}

std::string clockText(float seconds) {
    const float t = seconds < 0 ? 0.0f : seconds;
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    return twoDigits(minutes) + ":" + twoDigits(rest);
}

}  // namespace util
