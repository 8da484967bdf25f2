/*
 * Maps each page type to a fixed string literal, so the result needs no freeing and stays valid
 * for the whole run.
 */
#include "services/AdTypes.h"

namespace services {

const char* pageTypeName(PageType page) {
    switch (page) {
        case PageType::Menu: return "Menu";
        case PageType::LvlSelection: return "LvlSelection";
        case PageType::Upgrade: return "Upgrade";
        case PageType::InGame: return "InGame";
        case PageType::LC: return "LC";
        case PageType::LF: return "LF";
        case PageType::PreLF: return "PreLF";
        case PageType::PLFToLF: return "PLFToLF";
        case PageType::PLFToGame: return "PLFToGame";
        case PageType::PauseReset: return "PauseReset";
        case PageType::LCPage: return "LCPage";
        case PageType::LFPage: return "LFPage";
    }
    // Reached when a whole number cast to PageType matches no case, for example 12.
    return "";
}

}  // namespace services
