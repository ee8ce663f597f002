#pragma once
// A file's bytes mapped read-only into memory. Music is megabytes a track: mapped, it costs
// no read or copy at start-up, and only the pages the mixer has played are resident.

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

private:
    MappedFile(const std::byte* data, std::size_t size) : data_(data), size_(size) {}

    const std::byte* data_;
    std::size_t size_;
};

}  // namespace platform
