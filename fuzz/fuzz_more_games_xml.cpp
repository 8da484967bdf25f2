// Fuzzes the more-games document's reader: the text of the downloaded XML document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/XmlLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto games = services::XmlLoader::readGames(text, why);
    if (!games && why.empty()) __builtin_trap();  // a refusal always says why
    if (games)
        for (const auto& g : *games)
            if (!(g.starsFill >= 0.0f && g.starsFill <= 1.0f)) __builtin_trap();
    return 0;
}
