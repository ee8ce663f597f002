#pragma once
// Reads the bytes of picture files on a thread of its own at the lowest priority, so the
// pictures left for their first draw are decoded from memory then, not after a wait on
// the disk. On a busy or single core the thread only runs while the game's thread waits
// (for the next frame, on the display), so it never delays a frame.
//
// Take() hands one file's bytes to the caller once read; a file not read yet (or whose
// read failed) gives nothing, and the caller reads it itself. Nothing here logs.
// Destroying the reader stops it after the file it is reading.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

class PictureFileReader {
public:
    // Starts reading the files in order; each is refused unread past `maxBytes`.
    PictureFileReader(std::vector<std::filesystem::path> files, std::uintmax_t maxBytes);
    ~PictureFileReader();
    PictureFileReader(const PictureFileReader&) = delete;
    PictureFileReader& operator=(const PictureFileReader&) = delete;

    // The bytes of file `index` (as given to the constructor), once: later calls for it
    // give nothing. Nothing for a file not read yet, unreadable or out of range; the
    // reader skips a file taken before it got to it.
    std::optional<std::vector<std::byte>> Take(std::size_t index);
    // Files read so far (tests, the log).
    std::size_t ReadCount() const { return read_.load(); }
    // Blocks until every file has been read or refused (tests).
    void Wait();

private:
    enum class State : unsigned char { Waiting, Read, Failed, Taken };

    void Work();

    std::vector<std::filesystem::path> files_;
    std::uintmax_t maxBytes_;
    std::mutex mutex_;
    std::vector<State> states_;                  // under mutex_
    std::vector<std::vector<std::byte>> bytes_;  // under mutex_
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> read_{0};
    std::thread worker_;  // last: starts once everything above is made
};

}  // namespace platform
