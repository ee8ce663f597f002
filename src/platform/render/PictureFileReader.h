#pragma once
// Reads picture files once each on a thread of its own at the lowest priority, so they sit
// in the system's file cache: a picture left for its first draw is then read from memory,
// not after a wait on the disk, without the game keeping the bytes of pictures it may
// never show. On a busy or single core the thread only runs while the game's thread waits
// (for the next frame, on the display), so it never delays a frame.
//
// Nothing here logs; a file that cannot be read is skipped (its first draw logs why).
// Destroying the reader stops it after the file it is reading.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <thread>
#include <vector>

namespace platform {

class PictureFileReader {
public:
    // Starts reading the files in order; each is skipped past `maxBytes`.
    PictureFileReader(std::vector<std::filesystem::path> files, std::uintmax_t maxBytes);
    ~PictureFileReader();
    PictureFileReader(const PictureFileReader&) = delete;
    PictureFileReader& operator=(const PictureFileReader&) = delete;

    // Files read whole so far (tests, the log).
    std::size_t ReadCount() const { return read_.load(); }
    // Blocks until every file has been read or skipped (tests).
    void Wait();

private:
    void Work();

    std::vector<std::filesystem::path> files_;
    std::uintmax_t maxBytes_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> read_{0};
    std::thread worker_;  // last: starts once everything above is made
};

}  // namespace platform
