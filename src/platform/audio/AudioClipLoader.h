#pragma once
// Loads WAV clips by resource path, at once or on a background thread.
//
// Background loads are read and decoded on the loader's own thread, which touches nothing
// but the file and the decoder. Their results wait until the main thread calls
// DeliverCompleted (once per frame, from the frame driver's queued phase): only then is the
// request marked done, its failure logged and its completion called. A completion is never
// called from inside the LoadAsync call that asked for it, nor on any other thread.
//
// Every failure is an error line naming what was asked for and the file
// ("Cannot load sound 'Sounds/x': no such file (…/Sounds/x.wav)"); a damaged file that
// still gave a clip is a warning. Files over kMaxFileBytes are refused unread.
// Main thread only, except for the loader's own worker.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLoadRequest.h"

namespace platform {

class AudioClipLoader {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;
    // Files from this size on (music) are mapped, not read: a 16-bit PCM clip then plays
    // from the file's pages, and only those played are resident.
    static constexpr std::uintmax_t kMapFromBytes = 512u << 10;

    using Completion = std::function<void(const AudioLoadRequest&)>;

    // The game's loader, reading from AudioAssetPath::AssetsRoot() (the asset loader's folder).
    static AudioClipLoader& Main();

    // Resolves resource paths under AudioAssetPath::AssetsRoot() at each load.
    AudioClipLoader();
    // Resolves resource paths under the given folder (tests, tools).
    explicit AudioClipLoader(std::filesystem::path assetsRoot);
    // Stops the worker after the file it is reading; loads not yet delivered are dropped and
    // their completions never called.
    ~AudioClipLoader();
    AudioClipLoader(const AudioClipLoader&) = delete;
    AudioClipLoader& operator=(const AudioClipLoader&) = delete;

    // Loads now. The clip is named after the file ("Sounds/click" -> "click"); null, with the
    // error logged, when the path is refused or the file is missing or broken.
    AudioClipPtr Load(std::string_view resourcePath);
    // The same for a file named directly; what names it in log lines.
    AudioClipPtr LoadFile(const std::filesystem::path& file, std::string_view what);

    // Starts a background load; the request is done after a later DeliverCompleted. A
    // refused path still completes that way (with its error), never inside this call.
    std::shared_ptr<const AudioLoadRequest> LoadAsync(std::string_view resourcePath,
                                                      Completion onDone = {});
    std::shared_ptr<const AudioLoadRequest> LoadFileAsync(std::filesystem::path file,
                                                          std::string what, Completion onDone = {});

    // A request that fails with the given error at the next delivery (for callers that can
    // tell before reading anything, like a bundle asked for a clip it does not have).
    std::shared_ptr<const AudioLoadRequest> FailLater(std::string what, std::string error,
                                                      Completion onDone = {});

    // Main thread: marks finished requests done, logs their failures and calls their
    // completions, in the order the loads finished. Costs one lock when nothing finished.
    void DeliverCompleted();
    // Background loads started and not yet delivered.
    std::size_t InFlight() const;
    // Blocks until every background load started has been read, and puts them in the order
    // they were asked for: the next DeliverCompleted then hands out the same loads in the
    // same order whatever the worker's pace (the headless runner, whose sound must follow
    // the simulated frames alone).
    void WaitForInFlight();

private:
    struct Job {
        std::shared_ptr<AudioLoadRequest> request;
        std::filesystem::path file;
        Completion onDone;
        std::uint64_t order = 0;  // when it was asked for
    };
    struct Finished {
        Job job;
        AudioClipPtr clip;
        std::string error;
        std::string warning;
    };

    std::filesystem::path Root() const;
    // Reads and decodes; the texts come back unlogged so that either thread can use it.
    static Finished Read(Job job);
    static void LogOutcome(const Finished& f);
    void Enqueue(Job job);
    void Work();

    std::optional<std::filesystem::path> root_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable read_;  // a background load has been read
    std::deque<Job> jobs_;
    std::vector<Finished> finished_;
    std::vector<Finished> delivering_;  // kept between frames so delivery does not allocate
    std::size_t inFlight_ = 0;
    std::uint64_t asked_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
