// artgen: paints the game's pictures and synthesises its sounds into an assets folder, and
// checks an assets folder against its manifests.
//   artgen pictures ASSETS   pictures into ASSETS/Sprites (+ atlas.json)
//   artgen sounds ASSETS     effects into ASSETS/Sounds and music into ASSETS/Music
//   artgen check ASSETS      every manifest entry exists and matches; sounds are sane
// Exit code 0 on success, 1 on any failure (each named on stderr).

#include <cstdio>
#include <string>
#include <string_view>

#include "art/ArtBook.h"
#include "check/AssetCheck.h"
#include "sound/SoundBook.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen pictures|sounds|check ASSETS_DIR\n");
        return 1;
    }
    const std::string_view mode = argv[1];
    const std::string root = argv[2];
    std::vector<std::string> problems;
    if (mode == "pictures") {
        problems = artgen::ArtBook::PaintAll(root + "/Sprites");
    } else if (mode == "sounds") {
        problems = artgen::SoundBook::MakeAll(root);
    } else if (mode == "check") {
        problems = artgen::AssetCheck::Run(root).problems;
    } else {
        std::fprintf(stderr, "unknown mode: %.*s\n", static_cast<int>(mode.size()), mode.data());
        return 1;
    }
    for (const std::string& p : problems) {
        std::fprintf(stderr, "%s\n", p.c_str());
    }
    return problems.empty() ? 0 : 1;
}
