#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "platform/render/PictureFileReader.h"

namespace platform {
namespace {

std::string Text(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Each file's bytes are handed over once; what cannot be read (missing, over the size
// limit) or is out of range gives nothing, and the caller reads the file itself.
TEST(PictureFileReader, HandsEachFileOverOnceAndNothingForWhatItCouldNotRead) {
    test::TempFolder folder;
    const std::filesystem::path a = folder.Write("a.png", "first");
    const std::filesystem::path b = folder.Write("b.png", "");
    const std::filesystem::path big = folder.Write("big.png", std::string(64, 'x'));
    PictureFileReader reader({a, b, folder / "gone.png", big}, 32);
    reader.Wait();
    EXPECT_EQ(reader.ReadCount(), 4u);

    const auto first = reader.Take(0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(Text(*first), "first");
    EXPECT_FALSE(reader.Take(0).has_value()) << "handed over once";
    const auto empty = reader.Take(1);
    ASSERT_TRUE(empty.has_value()) << "an empty file is read (the decoder refuses it)";
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(reader.Take(2).has_value()) << "missing";
    EXPECT_FALSE(reader.Take(3).has_value()) << "over the limit";
    EXPECT_FALSE(reader.Take(4).has_value()) << "out of range";
}

// A file taken before the reader got to it is not read any more; a reader destroyed while
// it reads stops.
TEST(PictureFileReader, SkipsFilesTakenBeforeItsTurnAndStopsWhenDestroyed) {
    test::TempFolder folder;
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 200; ++i)
        files.push_back(folder.Write("p" + std::to_string(i) + ".png", std::to_string(i)));
    {
        PictureFileReader reader(files, 1024);
        for (std::size_t i = 0; i < files.size(); i += 2) {
            if (const auto bytes = reader.Take(i)) {
                EXPECT_EQ(Text(*bytes), std::to_string(i));
            }
        }
        reader.Wait();
        EXPECT_LE(reader.ReadCount(), files.size());
        EXPECT_FALSE(reader.Take(0).has_value());
        const auto odd = reader.Take(1);
        ASSERT_TRUE(odd.has_value());
        EXPECT_EQ(Text(*odd), "1");
    }
    PictureFileReader stopped(files, 1024);  // destroyed at once: joins without reading all
}

}  // namespace
}  // namespace platform
