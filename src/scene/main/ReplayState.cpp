/*
 * Reduces a run to numbers that a recording and its playback can compare, and carries the stored
 * settings a run starts from. One small byte hash serves both the content fingerprint and the
 * end-of-run state, so the order in which values are fed in is part of the result: adding,
 * dropping or moving one changes the hash that earlier recordings hold. Settings leave Preferences
 * as a list and return through a key check that reads the same two tables.
 */
#include "scene/main/ReplayState.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>
#include <system_error>

#include "cat/CatController.h"
#include "core/GameController.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "scene/main/MainScene.h"
#include "world/Room.h"

namespace game::scene {
namespace {

// Changes whenever the recorded input or its playback changes meaning.
constexpr std::string_view kReplayRules = "catrun replay rules 1";
// Bounds on the fingerprint's work: at most 256 files are taken, and one above 16 MiB counts by
// its name alone.
constexpr std::size_t kMaxContentFiles = 256;
constexpr std::uintmax_t kMaxContentBytes = 16ull << 20;

// Capture and the check on playback both read these tables, so a new run setting needs an entry
// under the type it is stored as.
constexpr std::string_view kFloatKeys[] = {"scrollSpeed", "horizontalSpeeded", "angleDelta",
                                           "rotationNominalSpeed", "enemyDuration"};
constexpr std::string_view kIntKeys[] = {"hp", "maxhp", "easyMode", "tutorial"};

// 64-bit FNV-1a: a byte is XORed in before the multiplication, which makes the result depend on
// byte order.
class Fnv {
public:
    void Byte(std::uint8_t b) {
        hash_ ^= b;
        hash_ *= 1099511628211ull;
    }
    // Shifts out the low byte first, so the result does not depend on the machine's endianness.
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Hashes the bit pattern, not the value: a last-bit difference counts, and 0.0 and -0.0
    // differ.
    void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
    // The length goes in first to keep neighbouring texts apart: "ab" then "c" feeds other bytes
    // than "a" then "bc".
    void Add(std::string_view text) {
        Add(static_cast<std::uint64_t>(text.size()));
        for (const char c : text)
            Byte(static_cast<std::uint8_t>(c));
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t BuildFingerprint(const std::filesystem::path& dataFolder) {
    Fnv hash;
    hash.Add(kReplayRules);
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dataFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec) && files.size() < kMaxContentFiles)
            files.push_back(it->path());
    }
    // Directory iteration has no specified order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        hash.Add(file.filename().string());
        if (std::filesystem::file_size(file, ec) > kMaxContentBytes || ec)
            continue;
        std::ifstream in(file, std::ios::binary);
        for (std::istreambuf_iterator<char> c(in), end; c != end; ++c)
            hash.Byte(static_cast<std::uint8_t>(*c));
    }
    return hash.Value();
}

std::vector<ReplaySetting> CaptureRunSettings() {
    std::vector<ReplaySetting> out;
    for (const std::string_view key : kFloatKeys) {
        if (platform::Preferences::HasKey(key))
            out.push_back({std::string(key), true, 0, platform::Preferences::GetFloat(key)});
    }
    for (const std::string_view key : kIntKeys) {
        if (platform::Preferences::HasKey(key))
            out.push_back({std::string(key), false, platform::Preferences::GetInt(key), 0.0f});
    }
    return out;
}

// The setting's type picks the table, so "hp" marked as a float is refused although the integer
// table holds it.
bool IsRunSetting(const ReplaySetting& setting) {
    const auto& keys = setting.isFloat ? std::span<const std::string_view>(kFloatKeys)
                                       : std::span<const std::string_view>(kIntKeys);
    return std::find(keys.begin(), keys.end(), setting.key) != keys.end();
}

void ApplyRunSettings(const std::vector<ReplaySetting>& settings) {
    for (const ReplaySetting& s : settings) {
        if (!IsRunSetting(s)) {
            platform::Log::Warning("Replay: '" + s.key + "' is not a run setting, left alone");
            continue;
        }
        if (s.isFloat)
            platform::Preferences::SetFloat(s.key, s.floatValue);
        else
            platform::Preferences::SetInt(s.key, s.intValue);
    }
}

std::uint64_t RunStateHash(const MainScene& main) {
    Fnv hash;
    // Without these objects the result is the hash's starting value, the same for every incomplete
    // scene.
    if (main.controller == nullptr || main.cat == nullptr || main.camera == nullptr)
        return hash.Value();
    hash.Add(main.controller->TimeRunning());
    hash.Add(static_cast<std::uint64_t>(main.controller->Score()));
    hash.Add(main.cat->transform().Position().x);
    hash.Add(main.cat->transform().Rotation());
    hash.Add(static_cast<std::uint64_t>(main.cat->catDirection));
    hash.Add(static_cast<std::uint64_t>(main.cat->Trail().Size()));
    hash.Add(main.camera->transform().Position().x);
    hash.Add(main.camera->transform().Position().y);
    // Summed, so the order the rooms were enabled in (which copies the pool handed out in
    // the runs before) does not count.
    std::uint64_t rooms = 0;
    // Each room gets its own hash, which keeps its position, length and exit tied together;
    // unsigned overflow in the sum simply wraps.
    for (const Room* r : Room::Enabled()) {
        Fnv room;
        room.Add(r->transform().Position().x);
        room.Add(r->transform().Position().y);
        room.Add(static_cast<std::uint64_t>(r->InstanceLength()));
        room.Add(static_cast<std::uint64_t>(r->RoomExitPos() + 1));
        rooms += room.Value();
    }
    hash.Add(rooms);
    hash.Add(static_cast<std::uint64_t>(Room::Enabled().size()));
    // Where the generator stands, read from a copy so nothing is drawn.
    platform::Random next = platform::Random::Global();
    hash.Add(static_cast<std::uint64_t>(next.NextUInt32()));
    return hash.Value();
}

}  // namespace game::scene
