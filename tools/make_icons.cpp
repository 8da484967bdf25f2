// Build-time tool: draws the application's icon with the game's own art code and writes it as
// PNG files in the usual sizes, one folder per size as icon themes lay them out:
//   make_icons OUTDIR    ->  OUTDIR/16x16/spinner-arena.png ... OUTDIR/256x256/spinner-arena.png
#include <filesystem>
#include <iostream>
#include <string>

#include "app/art/AppIcon.h"
#include "platform/assets/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icons OUTDIR\n";
        return 2;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string why;
        if (ec || !plat::writePng(art::drawAppIcon(size), (folder / "spinner-arena.png").string(), why)) {
            std::cerr << "make_icons: cannot write " << folder.string() << ": " << (ec ? ec.message() : why) << "\n";
            return 1;
        }
    }
    return 0;
}
