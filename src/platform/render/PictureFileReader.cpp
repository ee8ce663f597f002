#include "platform/render/PictureFileReader.h"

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

std::optional<std::vector<std::byte>> ReadFile(const std::filesystem::path& file,
                                               std::uintmax_t maxBytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > maxBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        return std::nullopt;
    return bytes;
}

}  // namespace

PictureFileReader::PictureFileReader(std::vector<std::filesystem::path> files,
                                     std::uintmax_t maxBytes)
    : files_(std::move(files)),
      maxBytes_(maxBytes),
      states_(files_.size(), State::Waiting),
      bytes_(files_.size()),
      worker_([this] { Work(); }) {}

PictureFileReader::~PictureFileReader() {
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

void PictureFileReader::Work() {
    LowerPriority();
    for (std::size_t i = 0; i < files_.size() && !stop_; ++i) {
        {
            const std::lock_guard lock(mutex_);
            if (states_[i] != State::Waiting)
                continue;
        }
        auto bytes = ReadFile(files_[i], maxBytes_);
        const std::lock_guard lock(mutex_);
        if (states_[i] == State::Waiting) {
            states_[i] = bytes ? State::Read : State::Failed;
            if (bytes)
                bytes_[i] = std::move(*bytes);
        }
        ++read_;
    }
}

std::optional<std::vector<std::byte>> PictureFileReader::Take(std::size_t index) {
    const std::lock_guard lock(mutex_);
    if (index >= states_.size())
        return std::nullopt;
    const State was = std::exchange(states_[index], State::Taken);
    if (was != State::Read)
        return std::nullopt;
    return std::exchange(bytes_[index], {});
}

void PictureFileReader::Wait() {
    if (worker_.joinable())
        worker_.join();
}

}  // namespace platform
