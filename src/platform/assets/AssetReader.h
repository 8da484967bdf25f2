// The game's read-only files (scene settings, name lists) by their path inside the asset tree,
// "config/InGame.json" for example. Nothing in the program names the folder they live in; the
// reader finds it when first asked, looking in this order and taking the first folder that holds
// the probe file (config/Boot.json):
//
//   1. the folder named by the environment variable SPINNER_ASSETS: when it is set, it is the
//      only place looked at, so a wrong value is reported rather than quietly passed over;
//   2. "assets" beside the program: a build tree, where the build copies the assets;
//   3. the install prefix's data folder, share/spinner-arena beside the program's bin folder,
//      as `cmake --install` lays it out.
//
//   std::string text, why;
//   if (!plat::assets::read("names/online.txt", text, why)) plat::log::error(why);
//
// Files in a folder are read only when they are regular files (or links to them), never waiting
// on one and never past kMaxAssetBytes: a pipe, a device or a link to one in an asset's place is
// refused like a missing file. A Reader rooted at "" reads through SDL's file streams instead:
// on Android those open a relative path inside the app's packed assets, so an Android build
// installs such a reader (the archive's asset folder) before the first read instead of
// searching folders; every caller stays the same.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace plat::assets {

/// Where assets are read from.
class Reader {
public:
    virtual ~Reader() = default;
    /// Reads a whole file; false with `why` (naming the file) when it cannot be read.
    virtual bool read(const std::string& path, std::string& out, std::string& why) const = 0;
    /// The place read from, for messages.
    virtual std::string where() const = 0;
};

/// Reads the files under a folder ("" reads relative paths as SDL opens them).
class FolderReader : public Reader {
public:
    explicit FolderReader(std::string root) : root_(std::move(root)) {}
    bool read(const std::string& path, std::string& out, std::string& why) const override;
    std::string where() const override { return root_; }

private:
    std::string root_;
};

/// A folder to look in and how it was chosen ("SPINNER_ASSETS", "beside the program", ...).
struct Candidate {
    std::string folder;
    std::string how;
};

/// The folders to look in, in order, for a program in `programFolder` and the given value of
/// SPINNER_ASSETS (null: not set).
std::vector<Candidate> searchOrder(const char* environmentFolder, const std::string& programFolder);
/// The file whose presence marks an asset folder.
inline constexpr const char* kProbe = "config/Boot.json";
/// The largest asset read; the largest shipped one is a few kilobytes.
inline constexpr std::size_t kMaxAssetBytes = 4 * 1024 * 1024;

/// Finds the asset folder among `candidates` and installs a reader over it. False, with `why`
/// saying where it looked, when none holds the probe file; the reader is left as it was.
bool locate(const std::vector<Candidate>& candidates, std::string& why);
/// The same over the usual search order (this program's folder and environment).
bool locate(std::string& why);

/// Reads assets from now on through `reader` (null: search again at the next read).
void install(std::unique_ptr<Reader> reader);
/// Reads a file through the installed reader, locating the asset folder first if need be.
bool read(const std::string& path, std::string& out, std::string& why);
/// Reads each listed file once; false with a sentence naming the first that cannot be read.
bool check(const std::vector<std::string>& paths, std::string& why);

}  // namespace plat::assets
