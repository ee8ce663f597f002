/*
 * Turns a Replay into bytes and back, and moves those bytes to and from disk. Encode and Decode
 * must agree field by field on order and width, so a change to one needs the same change in the
 * other and a new kVersion. Encode checks nothing, while Decode holds every count and value to the
 * limits before using it and stops at the first one that breaks a rule. Save wraps Encode, and
 * Load wraps Decode with a size check in front.
 */
#include "scene/main/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace game::scene {
namespace {

// Eight separate characters with no closing zero, so exactly eight bytes open the file.
constexpr char kMagic[8] = {'C', 'A', 'T', 'R', 'U', 'N', 'R', 'P'};

// Collects the output byte by byte. Wider values are split by shifts, lowest byte first, so the
// file is the same whatever the byte order of the machine.
class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Seven bits a byte, lowest group first, with the top bit set while more follow. 300 becomes
    // AC 02: the low seven bits 2C with the top bit added, then the remaining 2.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<std::uint8_t>(v));
    }
    std::vector<std::uint8_t> bytes;
};

// Reads what Writer wrote. Each read returns false once the bytes run out, and the value may then
// be half filled, so callers must drop it. It keeps a reference to the vector, which has to
// outlive it.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& b) : bytes(b) {}
    bool U8(std::uint8_t& v) {
        if (at >= bytes.size())
            return false;
        v = bytes[at++];
        return true;
    }
    bool U32(std::uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!U8(b))
                return false;
            v |= static_cast<std::uint32_t>(b) << (8 * i);
        }
        return true;
    }
    bool U64(std::uint64_t& v) {
        v = 0;
        for (int i = 0; i < 8; ++i) {
            std::uint8_t b = 0;
            if (!U8(b))
                return false;
            v |= static_cast<std::uint64_t>(b) << (8 * i);
        }
        return true;
    }
    // At most 5 bytes: every varint of the file fits 32 bits.
    bool Varint(std::uint32_t& v) {
        v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            std::uint8_t b = 0;
            if (!U8(b))
                return false;
            // Widened to 64 bits so that bits above the 32nd are seen and refused rather than
            // lost. In the fifth byte, at shift 28, only values up to 15 fit.
            const std::uint64_t part = static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (part > 0xffffffffull)
                return false;
            v |= static_cast<std::uint32_t>(part);
            if ((b & 0x80) == 0)
                return true;
        }
        // The fifth byte still announced another one.
        return false;
    }
    bool Done() const { return at == bytes.size(); }

private:
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

// Steering takes the two low bits and the taps the next three, so a steering value of 1 with start
// and pause gives 1 + 4 + 8 = 13. Decode takes the byte apart with the same masks.
std::uint8_t Flags(const ReplayFrame& f) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(f.steering) | (f.start ? 4 : 0) |
                                     (f.pause ? 8 : 0) | (f.resume ? 16 : 0));
}

// Plain ASCII ranges instead of the library's character tests, so the answer does not depend on
// the locale.
bool KeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// The caller has to stay within what Decode accepts: at least one frame, keys of 1 to
// kMaxKeyLength characters, finite floats. The key length is stored in a single byte.
std::vector<std::uint8_t> Replay::Encode() const {
    Writer w;
    for (const char c : kMagic)
        w.U8(static_cast<std::uint8_t>(c));
    w.U32(kVersion);
    w.U64(fingerprint);
    w.U64(seed);
    w.U64(endHash);
    w.U32(static_cast<std::uint32_t>(frames.size()));
    w.U32(static_cast<std::uint32_t>(settings.size()));
    w.U8(static_cast<std::uint8_t>(catDirection));
    for (const ReplaySetting& s : settings) {
        w.U8(static_cast<std::uint8_t>(s.key.size()));
        for (const char c : s.key)
            w.U8(static_cast<std::uint8_t>(c));
        w.U8(s.isFloat ? 1 : 0);
        // A float is stored by its bit pattern, so it comes back exactly, without rounding through
        // text.
        w.U32(s.isFloat ? std::bit_cast<std::uint32_t>(s.floatValue)
                        : static_cast<std::uint32_t>(s.intValue));
    }
    // Equal neighbours become one record of count, flags and time. Three frames of 16667 us with
    // flags 0 take five bytes: 03 00 9B 82 01. A tap or a change of steering or time ends the run,
    // since frames are compared whole.
    for (std::size_t i = 0; i < frames.size();) {
        std::size_t run = 1;
        while (i + run < frames.size() && frames[i + run] == frames[i])
            ++run;
        w.Varint(run);
        w.U8(Flags(frames[i]));
        w.Varint(frames[i].deltaMicros);
        i += run;
    }
    return std::move(w.bytes);
}

std::optional<Replay> Replay::Decode(const std::vector<std::uint8_t>& bytes, std::string& error) {
    Reader r(bytes);
    const auto fail = [&error](const std::string& why) -> std::optional<Replay> {
        error = why;
        return std::nullopt;
    };
    for (const char c : kMagic) {
        std::uint8_t b = 0;
        if (!r.U8(b) || b != static_cast<std::uint8_t>(c))
            return fail("not a replay file");
    }
    Replay replay;
    std::uint32_t version = 0, frameCount = 0, settingCount = 0;
    if (!r.U32(version))
        return fail("cut short in its header");
    // Checked before any later field is read, because another version may lay them out
    // differently.
    if (version != kVersion)
        return fail("replay format " + std::to_string(version) + ", this build reads " +
                    std::to_string(kVersion));
    if (!r.U64(replay.fingerprint) || !r.U64(replay.seed) || !r.U64(replay.endHash) ||
        !r.U32(frameCount) || !r.U32(settingCount))
        return fail("cut short in its header");
    std::uint8_t direction = 0;
    if (!r.U8(direction))
        return fail("cut short in its header");
    // The byte is taken as signed, so 255 reads as -1. After the check only 255, 0 and 1 have
    // passed.
    replay.catDirection = static_cast<std::int8_t>(direction);
    if (replay.catDirection < -1 || replay.catDirection > 1)
        return fail("no cat direction " + std::to_string(replay.catDirection));
    // Bounded here because the count is later used to reserve memory and to end the frame loop.
    if (frameCount == 0 || frameCount > kMaxFrames)
        return fail("frame count " + std::to_string(frameCount) + " outside 1.." +
                    std::to_string(kMaxFrames));
    if (settingCount > kMaxSettings)
        return fail("setting count " + std::to_string(settingCount) + " above " +
                    std::to_string(kMaxSettings));
    for (std::uint32_t i = 0; i < settingCount; ++i) {
        ReplaySetting s;
        std::uint8_t length = 0, kind = 0;
        if (!r.U8(length))
            return fail("cut short in setting " + std::to_string(i));
        if (length == 0 || length > kMaxKeyLength)
            return fail("setting " + std::to_string(i) + " has a key of length " +
                        std::to_string(length));
        for (std::uint8_t k = 0; k < length; ++k) {
            std::uint8_t c = 0;
            if (!r.U8(c))
                return fail("cut short in setting " + std::to_string(i));
            if (!KeyCharacter(static_cast<char>(c)))
                return fail("setting " + std::to_string(i) + " has a key with a bad character");
            s.key += static_cast<char>(c);
        }
        std::uint32_t bits = 0;
        if (!r.U8(kind) || !r.U32(bits))
            return fail("cut short in setting " + std::to_string(i));
        // The kind byte is 0 for an integer and 1 for a float; the four bytes after it mean
        // nothing until it is known.
        if (kind > 1)
            return fail("setting '" + s.key + "' has no kind " + std::to_string(kind));
        s.isFloat = kind == 1;
        if (s.isFloat) {
            s.floatValue = std::bit_cast<float>(bits);
            // Infinity and NaN are refused. A NaN would also make the setting unequal to itself.
            if (!std::isfinite(s.floatValue))
                return fail("setting '" + s.key + "' is not a finite number");
        } else {
            s.intValue = static_cast<std::int32_t>(bits);
        }
        replay.settings.push_back(std::move(s));
    }
    replay.frames.reserve(frameCount);
    while (replay.frames.size() < frameCount) {
        std::uint32_t run = 0, delta = 0;
        std::uint8_t flags = 0;
        if (!r.Varint(run) || !r.U8(flags) || !r.Varint(delta))
            return fail("cut short at frame " + std::to_string(replay.frames.size()));
        // A run of zero would keep the loop from advancing. The subtraction cannot wrap, as the
        // loop only runs while frames are missing: with 90 of 100 read, a run of 10 ends the loop
        // and one of 11 is refused.
        if (run == 0 || run > frameCount - replay.frames.size())
            return fail("a run of " + std::to_string(run) + " frames at frame " +
                        std::to_string(replay.frames.size()) + " overruns the count");
        // Both steering bits at once name no steering, and bits from 32 up are unused.
        if ((flags & 3) == 3 || flags > 31)
            return fail("bad frame flags " + std::to_string(flags) + " at frame " +
                        std::to_string(replay.frames.size()));
        if (delta > kMaxDeltaMicros)
            return fail("a frame of " + std::to_string(delta) + " us at frame " +
                        std::to_string(replay.frames.size()));
        const ReplayFrame f{delta, static_cast<Steering>(flags & 3), (flags & 4) != 0,
                            (flags & 8) != 0, (flags & 16) != 0};
        replay.frames.insert(replay.frames.end(), run, f);
    }
    // The frames must end exactly where the bytes do, so a file with anything appended is refused.
    if (!r.Done())
        return fail("bytes after the last frame");
    return replay;
}

bool Replay::Save(const std::filesystem::path& path, std::string& error) const {
    const std::vector<std::uint8_t> bytes = Encode();
    std::filesystem::path temporary = path;
    // The suffix goes onto the whole name, which keeps the temporary file in the target's own
    // directory and the rename within one file system.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that did not open, since writing to such a stream leaves it failed.
        // The enclosing block closes the stream before the rename, which Windows needs.
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot move the replay into " + path.string() + ": " + ec.message();
        // This call overwrites ec, so the message had to be built first.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return std::nullopt;
    }
    // The size is tested before reading, so an oversized file is never loaded into memory.
    if (size > kMaxFileBytes) {
        error = path.string() + " is " + std::to_string(size) + " bytes, more than a replay";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A file that did not open gives no bytes; without this test it would be reported as "not a
    // replay file".
    if (!in.eof() && in.fail()) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::optional<Replay> replay = Decode(bytes, error);
    if (!replay)
        error = path.string() + ": " + error;
    return replay;
}

}  // namespace game::scene
