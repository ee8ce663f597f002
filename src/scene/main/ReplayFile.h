#pragma once
// A recorded run: the build and content it was recorded with (a fingerprint), the run's
// seed, the settings it started with, every frame from its start to the result screen (the
// frame's time, the steering the running state read, and the taps that started, paused or
// resumed it) and the state hash it ended with.
//
// The file is small and binary (little-endian): "CATRUNRP", a version, the fingerprint, the
// seed, the end hash, frame count, setting count and the cat's direction, the settings, then
// the frames run-length coded (a long
// run at a steady frame rate holding one side costs a few bytes). It comes from outside
// (a player sends it): Load checks every count, key and value against the limits below and
// refuses a broken, truncated or foreign file with the reason.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/SteeringInput.h"

namespace game::scene {

struct ReplayFrame {
    std::uint32_t deltaMicros = 0;  // the frame's real time, microseconds
    Steering steering = Steering::None;
    bool start = false;   // the tap that started the running state was in this frame
    bool pause = false;   // the run was paused in this frame
    bool resume = false;  // and resumed in this one

    bool operator==(const ReplayFrame&) const = default;
};

struct ReplaySetting {
    std::string key;
    bool isFloat = false;
    std::int32_t intValue = 0;
    float floatValue = 0;

    bool operator==(const ReplaySetting&) const = default;
};

struct Replay {
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kMaxFrames = 4'000'000;  // over 18 hours at 60 Hz
    static constexpr std::size_t kMaxSettings = 32;
    static constexpr std::size_t kMaxKeyLength = 40;
    static constexpr std::uint32_t kMaxDeltaMicros = 1'000'000;
    static constexpr std::uintmax_t kMaxFileBytes = 64ull << 20;

    std::uint64_t fingerprint = 0;
    std::uint64_t seed = 0;
    std::uint64_t endHash = 0;
    // The cat keeps its direction from the run before (a run's reset does not change it),
    // and it moves that way until first steered.
    std::int8_t catDirection = 0;  // -1 left, 0 straight, 1 right
    std::vector<ReplaySetting> settings;
    std::vector<ReplayFrame> frames;

    std::vector<std::uint8_t> Encode() const;
    // Nothing, with the reason in `error`, when the bytes are not a whole replay.
    static std::optional<Replay> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);

    // Writes through a temporary file renamed into place, so a crash never leaves half a file.
    bool Save(const std::filesystem::path& path, std::string& error) const;
    static std::optional<Replay> Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace game::scene
