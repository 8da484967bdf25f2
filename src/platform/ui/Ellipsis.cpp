#include "platform/ui/Ellipsis.h"

namespace plat {
namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

// The byte where the character before `end` starts.
std::size_t previousCharacter(const std::string& s, std::size_t end) {
    std::size_t i = end;
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    return i;
}

}  // namespace

std::string fitWithEllipsis(const std::string& text, float maxWidth,
                            const std::function<float(const std::string&)>& measure) {
    if (measure(text) <= maxWidth) return text;
    // Drop one character at a time from the end, and the spaces before the cut.
    std::size_t end = text.size();
    while (end > 0) {
        end = previousCharacter(text, end);
        std::size_t keep = end;
        while (keep > 0 && text[keep - 1] == ' ') --keep;
        std::string candidate = text.substr(0, keep) + kEllipsis;
        if (keep > 0 && measure(candidate) <= maxWidth) return candidate;
    }
    return kEllipsis;
}

}  // namespace plat
