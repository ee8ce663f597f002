/*
 * Mixes audio as simulated time passes and appends it to a WAV file. Open writes a header with
 * zero sizes first, which reserves the 44 bytes in front of the samples; Advance appends frames
 * and counts them in framesWritten_; the destructor writes the header again from that count. The
 * mixer must outlive the device, because even that last header asks it for the rate.
 */
#include "platform/audio/WavRecorderDevice.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    out.write(b, 4);
}

}  // namespace

std::unique_ptr<WavRecorderDevice> WavRecorderDevice::Open(AudioMixer& mixer,
                                                           const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("Cannot record audio to '" + file.string() + "'");
        return nullptr;
    }
    auto device = std::unique_ptr<WavRecorderDevice>(new WavRecorderDevice(mixer, std::move(out)));
    device->WriteHeader();
    return device;
}

WavRecorderDevice::WavRecorderDevice(AudioMixer& mixer, std::ofstream file)
    : mixer_(mixer), file_(std::move(file)), block_(2 * kBlockFrames) {}

WavRecorderDevice::~WavRecorderDevice() {
    WriteHeader();
    file_.flush();
}

void WavRecorderDevice::WriteHeader() {
    const auto dataBytes = static_cast<std::uint32_t>(framesWritten_ * 4);
    const auto rate = static_cast<std::uint32_t>(mixer_.SampleRate());
    file_.seekp(0);
    file_.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36. kMaxDataBytes is lower by the
    // same 36, so the sum fits 32 bits.
    Put32(file_, 36 + dataBytes);
    file_.write("WAVEfmt ", 8);
    Put32(file_, 16);
    Put16(file_, 1);  // integer PCM
    Put16(file_, 2);
    Put32(file_, rate);
    Put32(file_, rate * 4);
    Put16(file_, 4);
    Put16(file_, 16);
    file_.write("data", 4);
    Put32(file_, dataBytes);
    // Back to the end, so that Advance appends behind the header.
    file_.seekp(0, std::ios::end);
}

void WavRecorderDevice::Advance(double seconds) {
    // A NaN or infinity would stay in owedFrames_ and spoil every later call.
    if (!std::isfinite(seconds) || seconds <= 0.0)
        return;
    // The rounding remainder is carried over so that short steps do not drift. At 44100 Hz, 1/64 s
    // is 689.0625 frames: 689 are mixed and 0.0625 is kept. The remainder can be negative after
    // rounding up.
    owedFrames_ += seconds * mixer_.SampleRate();
    const double whole = std::round(owedFrames_);
    owedFrames_ -= whole;
    auto frames = static_cast<std::uint64_t>(std::max(whole, 0.0));
    while (frames > 0) {
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(frames, kBlockFrames));
        const std::span<float> block(block_.data(), 2 * n);
        mixer_.Mix(block);
        frames -= n;
        // Mixing goes on when the file is full, so the mixer still advances with time.
        if (full_)
            continue;
        // A block that does not fit is dropped whole, and full_ keeps a later, smaller one from
        // being written after the gap.
        if ((framesWritten_ + n) * 4 > kMaxDataBytes) {
            Log::Warning("Audio recording is full (4 GiB); the rest is not written");
            full_ = true;
            continue;
        }
        for (std::size_t i = 0; i < 2 * n; ++i)
            Put16(file_, static_cast<std::uint16_t>(AudioClip::ToPcm16(block[i])));
        framesWritten_ += n;
    }
}

int WavRecorderDevice::SampleRate() const {
    return mixer_.SampleRate();
}

}  // namespace platform
