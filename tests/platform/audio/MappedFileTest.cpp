// A mapped track's played pages can leave the process's memory and read back the same.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "../TempFolder.h"
#include "platform/audio/MappedFile.h"

namespace platform {
namespace {

// Resident kilobytes of the mapping that starts at `start`, from the kernel's own account.
long ResidentKiB(const void* start) {
    // smaps gives each mapping a header line that begins with its address range in hex, followed
    // by field lines such as "Rss: 1024 kB".
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    char head[32];
    std::snprintf(head, sizeof head, "%lx-", reinterpret_cast<unsigned long>(start));
    bool inside = false;
    while (std::getline(maps, line)) {
        // In a header the first colon comes after the first space, in the device number. In a
        // field line the colon ends the name, before any space.
        if (line.find('-') != std::string::npos && line.find(':') > line.find(' '))
            inside = line.rfind(head, 0) == 0;
        else if (inside && line.rfind("Rss:", 0) == 0)
            return std::stol(line.substr(4));
    }
    // No mapping starts at this address. -1 fails both checks below, so a failed lookup can't pass
    // for zero resident pages.
    return -1;
}

TEST(MappedFile, ForgottenPagesLeaveTheProcessAndReadBackTheSame) {
    test::TempFolder folder;
    const auto file = folder.Path() / "track.bin";
    constexpr std::size_t kBytes = 1 << 20;
    {
        std::ofstream out(file, std::ios::binary);
        for (std::size_t i = 0; i < kBytes; ++i)
            out.put(static_cast<char>(i * 31 + 7));
    }
    const auto mapped = MappedFile::Map(file);
    ASSERT_NE(mapped, nullptr);
    const auto bytes = mapped->Bytes();
    ASSERT_EQ(bytes.size(), kBytes);
    std::uint64_t sum = 0;
    // One read per 4096 bytes touches every 4 KiB page, which should bring the whole 1024 KiB into
    // memory.
    for (std::size_t i = 0; i < kBytes; i += 4096)
        sum += static_cast<std::uint8_t>(bytes[i]);
    EXPECT_GE(ResidentKiB(bytes.data()), 1000) << "every page read";

    MappedFile::ForgetReadPages();
    EXPECT_EQ(ResidentKiB(bytes.data()), 0);
    std::uint64_t again = 0;
    for (std::size_t i = 0; i < kBytes; i += 4096)
        again += static_cast<std::uint8_t>(bytes[i]);
    EXPECT_EQ(again, sum);
    // The pattern repeats every 256 bytes, so each page begins with 7. A stride of 4099 moves
    // three bytes further into each page and compares differing values.
    for (std::size_t i = 0; i < kBytes; i += 4099)
        ASSERT_EQ(bytes[i], static_cast<std::byte>(i * 31 + 7)) << i;
    EXPECT_FALSE(MappedFile::Map(folder.Path() / "missing.bin"));
}

}  // namespace
}  // namespace platform
