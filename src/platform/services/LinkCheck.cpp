/*
 * Decides from the text alone whether a link may be downloaded or opened; nothing is looked up.
 * isWebLink() accepts http and https, and isOpenable() adds store links whose id passes
 * isPackageName().
 */
#include "platform/services/LinkCheck.h"

#include <cctype>

namespace plat::links {
namespace {

// Only `s` is folded, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool printable(std::string_view s) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        // Refuses spaces and control characters; bytes from 0x80 up pass.
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool letterDigitOrUnderscore(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

bool isPackageName(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = id.find('.', start);
        const std::string_view part = id.substr(start, dot == std::string_view::npos ? id.size() - start : dot - start);
        // An empty part catches "com..game" and a dot at either end.
        if (part.empty() || !letter(part[0])) return false;
        for (const char c : part)
            if (!letterDigitOrUnderscore(c)) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // "com.spinnerarena.game" has three parts and passes; "game" has one and fails.
    return parts >= 2;
}

bool isWebLink(std::string_view link) {
    if (!printable(link)) return false;
    std::size_t rest = 0;
    if (startsWithNoCase(link, "http://")) rest = 7;
    else if (startsWithNoCase(link, "https://")) rest = 8;
    else return false;
    const std::string_view afterScheme = link.substr(rest);
    const std::size_t hostEnd = afterScheme.find_first_of("/?#");
    const std::string_view host = afterScheme.substr(0, hostEnd);
    return !host.empty();
}

bool isOpenable(std::string_view link) {
    if (isWebLink(link)) return true;
    constexpr std::string_view kStoreDetails = "market://details?id=";
    if (!printable(link) || !startsWithNoCase(link, kStoreDetails)) return false;
    const std::string_view query = link.substr(kStoreDetails.size());
    // Only the id is checked as a name: "id=com.a.b&x=1" tests "com.a.b".
    return isPackageName(query.substr(0, query.find('&')));
}

}  // namespace plat::links
