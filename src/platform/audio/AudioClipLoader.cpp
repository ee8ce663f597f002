/*
 * Reads sound files whole or maps them, has them decoded into clips, and hands the results back at
 * once or through a queue. A background load travels as one Job: queued in jobs_, read by the
 * worker with the mutex released, parked in finished_, then swapped into delivering_, where the
 * main thread fills in the request and calls its completion. Refused paths skip the worker and go
 * straight to finished_. The mutex guards both queues, the counters and the stop flag; delivering_
 * is used without it because only the delivering thread touches it.
 */
#include "platform/audio/AudioClipLoader.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <memory>
#include <span>
#include <system_error>

#include "platform/audio/AudioAssetPath.h"
#include "platform/audio/MappedFile.h"
#include "platform/audio/WavDecoder.h"
#include "platform/log/Log.h"

namespace platform {
namespace fs = std::filesystem;

AudioClipLoader& AudioClipLoader::Main() {
    static AudioClipLoader loader;
    return loader;
}

AudioClipLoader::AudioClipLoader() = default;

AudioClipLoader::AudioClipLoader(fs::path assetsRoot) : root_(std::move(assetsRoot)) {}

AudioClipLoader::~AudioClipLoader() {
    {
        // The flag is set under the mutex so that the worker cannot test its wait condition, miss
        // the change and then sleep through the notify. The join must come before the members go,
        // since the worker uses them until it returns.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

fs::path AudioClipLoader::Root() const {
    return root_ ? *root_ : AudioAssetPath::AssetsRoot();
}

// Works on its argument alone and touches no loader state, so Work can run it without the mutex
// while LoadFile runs it on the calling thread.
AudioClipLoader::Finished AudioClipLoader::Read(Job job) {
    Finished f{std::move(job), nullptr, {}, {}};
    const fs::path& file = f.job.file;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        f.error = fs::exists(file, ec) ? "cannot read the file" : "no such file";
        return f;
    }
    if (size > kMaxFileBytes) {
        f.error = "file is too large (" + std::to_string(size) + " bytes)";
        return f;
    }
    // From 524288 bytes on, mapping is tried first; if it fails, control falls through to the
    // plain read below, so a failed mapping is not yet an error.
    if (size >= kMapFromBytes) {
        // Music: the clip plays straight from the mapped file.
        if (std::shared_ptr<const MappedFile> mapped = MappedFile::Map(file)) {
            // The span is taken before the mapping's pointer is moved into the decoder call; after
            // the move, mapped could no longer be asked for its bytes.
            const std::span<const std::byte> bytes = mapped->Bytes();
            WavDecodeResult decoded =
                WavDecoder::Decode(bytes, file.stem().string(), std::move(mapped));
            f.clip = std::move(decoded.clip);
            f.error = std::move(decoded.error);
            f.warning = std::move(decoded.warning);
            return f;
        }
    }
    // Not zeroed first: every byte is read over.
    const auto count = static_cast<std::size_t>(size);
    const auto bytes = std::make_unique_for_overwrite<std::byte[]>(count);
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(count));
    // A file that shrank after its size was taken gives fewer bytes than count and ends here, so
    // the unwritten tail of the buffer never reaches the decoder.
    if (!in || in.gcount() != static_cast<std::streamsize>(count)) {
        f.error = "cannot read the file";
        return f;
    }
    WavDecodeResult decoded =
        WavDecoder::Decode(std::span<const std::byte>(bytes.get(), count), file.stem().string());
    f.clip = std::move(decoded.clip);
    f.error = std::move(decoded.error);
    f.warning = std::move(decoded.warning);
    return f;
}

void AudioClipLoader::LogOutcome(const Finished& f) {
    // The file is empty for requests made by FailLater, whose path never resolved, so the line
    // then ends without a location.
    const std::string where = f.job.file.empty() ? "" : " (" + f.job.file.string() + ")";
    if (!f.error.empty())
        Log::Error("Cannot load sound '" + f.job.request->Name() + "': " + f.error + where);
    else if (!f.warning.empty())
        Log::Warning("Sound '" + f.job.request->Name() + "': " + f.warning + where);
}

AudioClipPtr AudioClipLoader::Load(std::string_view resourcePath) {
    std::string whyNot;
    fs::path file = AudioAssetPath::Resolve(Root(), resourcePath, whyNot);
    if (file.empty()) {
        Log::Error("Cannot load sound '" + AudioAssetPath::Printable(resourcePath) +
                   "': " + whyNot);
        return nullptr;
    }
    return LoadFile(file, resourcePath);
}

AudioClipPtr AudioClipLoader::LoadFile(const fs::path& file, std::string_view what) {
    // The request here only carries the name for LogOutcome: it is never marked done, and neither
    // the queue nor inFlight_ is involved.
    Finished f = Read(Job{std::make_shared<AudioLoadRequest>(std::string(what)), file, {}});
    LogOutcome(f);
    return f.clip;
}

std::shared_ptr<const AudioLoadRequest> AudioClipLoader::LoadAsync(std::string_view resourcePath,
                                                                   Completion onDone) {
    std::string whyNot;
    fs::path file = AudioAssetPath::Resolve(Root(), resourcePath, whyNot);
    if (file.empty())
        return FailLater(AudioAssetPath::Printable(resourcePath), std::move(whyNot),
                         std::move(onDone));
    return LoadFileAsync(std::move(file), std::string(resourcePath), std::move(onDone));
}

std::shared_ptr<const AudioLoadRequest> AudioClipLoader::LoadFileAsync(fs::path file,
                                                                       std::string what,
                                                                       Completion onDone) {
    auto request = std::make_shared<AudioLoadRequest>(std::move(what));
    Enqueue(Job{request, std::move(file), std::move(onDone)});
    return request;
}

std::shared_ptr<const AudioLoadRequest> AudioClipLoader::FailLater(std::string what,
                                                                   std::string error,
                                                                   Completion onDone) {
    auto request = std::make_shared<AudioLoadRequest>(std::move(what));
    // Counting the failure in inFlight_ and adding it to finished_ under one lock keeps the two in
    // step for WaitForInFlight and for the subtraction at delivery.
    std::lock_guard lock(mutex_);
    ++inFlight_;
    finished_.push_back(
        Finished{Job{request, {}, std::move(onDone), ++asked_}, nullptr, std::move(error), {}});
    return request;
}

void AudioClipLoader::Enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        ++inFlight_;
        job.order = ++asked_;
        jobs_.push_back(std::move(job));
        // The thread starts with the first queued load, so a loader that only loads directly never
        // has one. It blocks on the mutex until this scope ends, then finds the job already
        // queued.
        if (!worker_.joinable())
            worker_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
}

void AudioClipLoader::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // The lock is dropped for the slow part, so the main thread can go on queueing and
        // delivering while a file is read.
        lock.unlock();
        Finished f = Read(std::move(job));
        lock.lock();
        finished_.push_back(std::move(f));
        read_.notify_all();
    }
}

void AudioClipLoader::DeliverCompleted() {
    // A completion that asks for delivery again would walk the list being delivered.
    if (delivering_.size() > 0)
        return;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty())
            return;
        // The swap hands finished_ the emptied vector with its capacity, and completions then run
        // without the lock. A completion may start new loads: they land in jobs_ or finished_, not
        // in the list being walked.
        delivering_.swap(finished_);
        inFlight_ -= delivering_.size();
    }
    for (Finished& f : delivering_) {
        LogOutcome(f);
        AudioLoadRequest& request = *f.job.request;
        request.clip_ = std::move(f.clip);
        request.error_ = std::move(f.error);
        request.done_ = true;
        if (!f.job.onDone)
            continue;
        // An exception that escaped would skip the rest of the batch and leave delivering_ filled,
        // and the check at the top would then turn away every later delivery.
        try {
            f.job.onDone(request);
        } catch (const std::exception& e) {
            Log::Error("Sound load completion for '" + request.Name() + "' threw: " + e.what());
        } catch (...) {
            Log::Error("Sound load completion for '" + request.Name() + "' threw");
        }
    }
    delivering_.clear();
}

void AudioClipLoader::WaitForInFlight() {
    std::unique_lock lock(mutex_);
    // Every load not yet delivered is either queued, being read, or in finished_.
    read_.wait(lock, [this] { return stopping_ || finished_.size() >= inFlight_; });
    // A refused path can overtake earlier loads: if load 1 is still being read when load 2 is
    // refused, finished_ holds 2, 1 until this sort restores 1, 2.
    std::sort(finished_.begin(), finished_.end(),
              [](const Finished& a, const Finished& b) { return a.job.order < b.job.order; });
}

std::size_t AudioClipLoader::InFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

}  // namespace platform
