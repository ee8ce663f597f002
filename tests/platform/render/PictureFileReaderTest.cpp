#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "platform/render/PictureFileReader.h"

namespace platform {
namespace {

// Every readable file is read through once; a missing one or one over the size limit is
// skipped.
TEST(PictureFileReader, ReadsEveryFileItMayAndSkipsTheRest) {
    test::TempFolder folder;
    const std::filesystem::path big = folder.Write("big.png", std::string(64 * 1024, 'x'));
    std::vector<std::filesystem::path> files{folder.Write("a.png", "first"),
                                             folder.Write("empty.png", ""), folder / "gone.png",
                                             big, folder.Write("b.png", std::string(40000, 'y'))};
    PictureFileReader reader(files, 48 * 1024);
    reader.Wait();
    EXPECT_EQ(reader.ReadCount(), 3u) << "a, empty and b: not the missing or the big one";
}

}  // namespace
}  // namespace platform
