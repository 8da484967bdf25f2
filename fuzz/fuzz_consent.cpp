// Fuzzes the consent service's reader: the text of consent.json.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/ConsentService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto answer = plat::ConsentService::parseStored(text, why);
    // Either an answer or a reason, never both and never neither.
    if (answer.has_value() == !why.empty()) __builtin_trap();
    return 0;
}
