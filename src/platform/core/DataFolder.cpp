#include "platform/core/DataFolder.h"

#include <filesystem>

#include <SDL.h>

namespace plat {

std::string userDataFolder() {
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's persistent storage at /persist before the game starts
    // (web/storage.js); everything the game keeps lives below it.
    return "/persist/SpinnerArena";
#endif
    // SDL may be asked for this before it is initialised.
    char* path = SDL_GetPrefPath("Spinner", "SpinnerArena");
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

bool ensureFolder(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    if (fs::exists(path, ec)) {
        why = "it exists and is not a folder";
        return false;
    }
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path)) {
        why = ec ? ec.message() : "it could not be created";
        return false;
    }
    return true;
}

}  // namespace plat
