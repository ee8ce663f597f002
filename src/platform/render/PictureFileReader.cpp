#include "platform/render/PictureFileReader.h"

#include <array>
#include <fstream>
#include <system_error>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace platform {
namespace {

// The reading thread runs only when nothing else wants the core.
void LowerPriority() {
#if defined(__linux__)
    sched_param none{};
    none.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
#endif
}

// Reads the whole file through one small buffer; whether it was read to its end.
bool ReadThrough(const std::filesystem::path& file, std::uintmax_t maxBytes,
                 std::array<char, 16384>& buffer) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > maxBytes)
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::uintmax_t got = 0;
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0)
        got += static_cast<std::uintmax_t>(in.gcount());
    return got == size;
}

}  // namespace

PictureFileReader::PictureFileReader(std::vector<std::filesystem::path> files,
                                     std::uintmax_t maxBytes)
    : files_(std::move(files)), maxBytes_(maxBytes), worker_([this] { Work(); }) {}

PictureFileReader::~PictureFileReader() {
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

void PictureFileReader::Work() {
    LowerPriority();
    std::array<char, 16384> buffer;  // on the thread's stack: nothing kept on the heap
    for (std::size_t i = 0; i < files_.size() && !stop_; ++i) {
        if (ReadThrough(files_[i], maxBytes_, buffer))
            ++read_;
    }
}

void PictureFileReader::Wait() {
    if (worker_.joinable())
        worker_.join();
}

}  // namespace platform
