// Loads every content file and proves the limits the run relies on; names the file and
// field of each violation and exits non-zero when there is one.
//
//   catrun_check_content [DATA_DIR]

#include <iostream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "scene/content/ContentChecker.h"
#include "scene/content/GameContent.h"
#include "scene/main/HeadlessRun.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: catrun_check_content [DATA_DIR]\n";
        return 2;
    }
    const std::filesystem::path dir =
        argc == 2 ? std::filesystem::path(argv[1]) : game::scene::DefaultAssetFolder() / "Data";
    platform::Log::SetConsoleEnabled(false);
    game::content::GameContent content;
    std::vector<std::string> problems;
    // Loading checks every limit and rule the game checks at start; the walk comes after
    // them, since it relies on them.
    std::size_t laid = 0;
    if (content.Load(dir, problems))
        laid = game::content::ContentChecker::CheckRoomPaths(content, true, problems);
    for (const std::string& p : problems)
        std::cout << p << '\n';
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s) in the content\n";
        return 1;
    }
    std::cout << "content ok: " << content.rooms.templates.size() << " room templates, "
              << content.sequences.size() << " room sequences in " << content.blocks.size()
              << " blocks, " << content.lootSequences.size() << " loot programmes; " << laid
              << " room layouts walked\n";
    return 0;
}
