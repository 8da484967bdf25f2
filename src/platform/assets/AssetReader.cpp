#include "platform/assets/AssetReader.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/store/DataFile.h"

namespace plat::assets {
namespace {

// The install rules put the data folder here, relative to the program's folder; the build
// passes the same relative path it gives the rules.
#ifndef SPINNER_DATA_FROM_PROGRAM
#define SPINNER_DATA_FROM_PROGRAM "../share/spinner-arena"
#endif

std::unique_ptr<Reader>& installed() {
    static std::unique_ptr<Reader> reader;
    return reader;
}

std::string joined(const std::string& folder, const std::string& path) {
    if (folder.empty()) return path;
    if (folder.back() == '/' || folder.back() == '\\') return folder + path;
    return folder + "/" + path;
}

/// The folder of the running program, with a trailing separator, or "" when the system does
/// not say (SDL asks /proc/self/exe on Linux; Android has no such folder).
std::string programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string folder(base);
    SDL_free(base);
    return folder;
}

bool holdsProbe(const std::string& folder) {
    // Only looked at, never opened: a pipe in its place must not hold up the search; the check
    // at start then names it.
    if (!folder.empty()) return datafile::kindOf(joined(folder, kProbe)) != datafile::Kind::None;
    SDL_RWops* f = SDL_RWFromFile(kProbe, "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

// Reads through SDL's streams (an archive's packed assets), at most kMaxAssetBytes.
bool readStream(const std::string& path, std::string& out, std::string& why) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) {
        why = "the asset " + path + " is missing or cannot be opened";
        return false;
    }
    out.clear();
    char buffer[8192];
    SDL_ClearError();
    for (;;) {
        const size_t n = SDL_RWread(f, buffer, 1, sizeof buffer);
        out.append(buffer, n);
        if (n < sizeof buffer || out.size() > kMaxAssetBytes) break;  // the end, an error or too much
    }
    const Sint64 size = SDL_RWsize(f);
    const bool failed = *SDL_GetError() != '\0' || (size >= 0 && static_cast<Sint64>(out.size()) < size) ||
                        out.size() > kMaxAssetBytes;
    SDL_RWclose(f);
    if (failed) why = "the asset " + path + " could not be read";
    return !failed;
}

}  // namespace

bool FolderReader::read(const std::string& path, std::string& out, std::string& why) const {
    if (root_.empty()) return readStream(path, out, why);
    // Only a regular file (or a link to one) is read, never waiting on it, and only up to the
    // limit: a pipe, a device or an endless file in an asset's place is refused like a missing one.
    const std::string full = joined(root_, path);
    datafile::Read file = datafile::read(full, kMaxAssetBytes);
    switch (file.status) {
        case datafile::Status::Ok: out = std::move(file.bytes); return true;
        case datafile::Status::Missing:
            why = "the asset " + path + " is missing or cannot be opened (looked for " + full + ")";
            return false;
        case datafile::Status::Unusable:
            why = "the asset " + path + " cannot be read at " + full + ": " + file.why;
            return false;
    }
    return false;
}

std::vector<Candidate> searchOrder(const char* environmentFolder, const std::string& programFolder) {
    if (environmentFolder && *environmentFolder) return {{environmentFolder, "named by SPINNER_ASSETS"}};
    if (programFolder.empty()) return {};
    return {{joined(programFolder, "assets"), "beside the program"},
            {joined(programFolder, SPINNER_DATA_FROM_PROGRAM), "the install prefix's data folder"}};
}

bool locate(const std::vector<Candidate>& candidates, std::string& why) {
    for (const Candidate& c : candidates) {
        if (!holdsProbe(c.folder)) continue;
        install(std::make_unique<FolderReader>(c.folder));
        return true;
    }
    why = "the game's assets were not found: no ";
    why += kProbe;
    if (candidates.empty()) why += " (the program's folder is unknown and SPINNER_ASSETS is not set)";
    for (std::size_t i = 0; i < candidates.size(); ++i)
        why += (i == 0 ? " in " : ", nor in ") + candidates[i].folder + " (" + candidates[i].how + ")";
    return false;
}

bool locate(std::string& why) { return locate(searchOrder(std::getenv("SPINNER_ASSETS"), programFolder()), why); }

void install(std::unique_ptr<Reader> reader) { installed() = std::move(reader); }

bool read(const std::string& path, std::string& out, std::string& why) {
    if (!installed() && !locate(why)) return false;
    return installed()->read(path, out, why);
}

bool check(const std::vector<std::string>& paths, std::string& why) {
    std::string ignored;
    for (const std::string& path : paths)
        if (!read(path, ignored, why)) return false;
    return true;
}

}  // namespace plat::assets
