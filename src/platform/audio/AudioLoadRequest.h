#pragma once
// The state of one background clip load, as the main thread sees it. Only the loader's
// delivery (AudioClipLoader::DeliverCompleted, on the main thread) changes it, so a routine
// can poll IsDone() frame by frame without any locking.

#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioLoadRequest {
public:
    explicit AudioLoadRequest(std::string name) : name_(std::move(name)) {}

    // What was asked for: the resource path, or "<bundle>/<clip>".
    const std::string& Name() const { return name_; }
    bool IsDone() const { return done_; }
    // The clip once done; null while loading and when the load failed.
    const AudioClipPtr& Clip() const { return clip_; }
    // Why the load failed (empty while loading and on success).
    const std::string& Error() const { return error_; }

private:
    friend class AudioClipLoader;

    std::string name_;
    bool done_ = false;
    AudioClipPtr clip_;
    std::string error_;
};

}  // namespace platform
