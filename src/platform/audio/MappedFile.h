#pragma once
// A file's bytes mapped read-only into memory. Music is megabytes a track: mapped, it costs
// no read or copy at start-up, and only the pages the mixer has played are resident, until
// ForgetReadPages lets them go.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>

namespace platform {

class MappedFile {
public:
    // The whole file, or null when it cannot be opened or mapped (or is empty); the caller
    // then reads it the usual way.
    static std::shared_ptr<const MappedFile> Map(const std::filesystem::path& file);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::byte> Bytes() const { return {data_, size_}; }

    // Every live mapping's pages leave the process's memory; they stay in the system's file
    // cache, and reading them again maps them back (no disk, no copy). A track played for a
    // minute would otherwise keep each page it played resident. Any thread; a reader on
    // another thread meanwhile reads the same bytes.
    static void ForgetReadPages();

private:
    MappedFile(const std::byte* data, std::size_t size);

    const std::byte* data_;
    std::size_t size_;
};

}  // namespace platform
