// The mixer's cost per second of audio while the game is at its busiest: 17 sounds (the
// sound manager's limit) and 2 music tracks, one fading into the other. One iteration mixes
// one second at 48 kHz in 512-frame blocks, as the SDL callback asks for it, so the time
// per iteration is the share of one core: "core_percent" (target: under 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "AllocationCounter.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Scene.h"

namespace {

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::AudioMixer;
using platform::AudioSource;
using platform::MixerGroupId;
using platform::MixerParameter;

constexpr int kMixRate = 48000;
constexpr std::size_t kBlock = 512;

// Noise, so that nothing about the samples is special.
AudioClipPtr NoiseClip(int channels, int rate, double seconds, std::uint32_t seed) {
    std::vector<std::int16_t> data(static_cast<std::size_t>(seconds * rate) *
                                   static_cast<std::size_t>(channels));
    for (auto& s : data) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<std::int16_t>(seed >> 16);
    }
    return AudioClip::FromPcm16("noise", channels, rate, std::move(data));
}

void MixBusyGame(benchmark::State& state, int clipRate) {
    AudioMixer mixer(kMixRate);
    const MixerGroupId music = *mixer.AddGroup("Music");
    const MixerGroupId sounds = *mixer.AddGroup("Sounds");
    mixer.ExposeParameter("MusicVolume", music, MixerParameter::VolumeDb);
    mixer.ExposeParameter("SoundsVolume", sounds, MixerParameter::VolumeDb);
    mixer.ExposeParameter("pitchBend", music, MixerParameter::Pitch);
    mixer.SetFloat("SoundsVolume", 9.8f);
    mixer.SetFloat("MusicVolume", -6.0f);

    platform::Scene scene;
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 17; ++i) {
        auto& s = scene.CreateObject("sound").AddComponent<AudioSource>(mixer);
        s.SetClip(NoiseClip(1, clipRate, 0.5 + 0.1 * i, 7u + static_cast<std::uint32_t>(i)));
        s.SetOutputGroup(sounds);
        s.SetLoop(true);
        s.SetVolume(0.05f);
        s.SetPitch(i % 3 == 0 ? 1.0f : 0.9f + 0.02f * static_cast<float>(i));
        s.Play();
        sources.push_back(&s);
    }
    for (int i = 0; i < 2; ++i) {
        auto& m = scene.CreateObject("music").AddComponent<AudioSource>(mixer);
        m.SetClip(NoiseClip(2, clipRate, 20.0, 99u + static_cast<std::uint32_t>(i)));
        m.SetOutputGroup(music);
        m.SetIgnoreListenerPause(true);
        m.SetLoop(true);
        m.SetVolume(0.3f);
        m.Play();
        sources.push_back(&m);
    }

    std::vector<float> block(2 * kBlock);
    float fade = 0.0f;
    const auto oneSecond = [&] {
        for (std::size_t mixed = 0; mixed < static_cast<std::size_t>(kMixRate); mixed += kBlock) {
            mixer.Mix(block);
            benchmark::DoNotOptimize(block.data());
        }
        // What the sound manager does meanwhile: a fade step on both tracks.
        fade = fade >= 1.0f ? 0.0f : fade + 0.01f;
        sources[17]->SetVolume(0.3f * fade);
        sources[18]->SetVolume(0.3f * (1.0f - fade));
    };
    oneSecond();
    bench::AllocationScope allocations;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        oneSecond();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const auto allocated = static_cast<double>(allocations.Count());
    const auto seconds =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // Time spent per second of audio, as a percentage of one core.
    state.counters["core_percent"] = 100.0 * spent.count() / seconds;
    state.counters["allocs_per_second"] = allocated / seconds;
}

// Clips at 44.1 kHz: every voice is resampled.
void BM_Mix17SoundsAnd2MusicTracks(benchmark::State& state) {
    MixBusyGame(state, 44100);
}
BENCHMARK(BM_Mix17SoundsAnd2MusicTracks)->Unit(benchmark::kMillisecond);

// Clips at the mixer's own rate: only the pitched sounds are resampled.
void BM_Mix17SoundsAnd2MusicTracksAtMixRate(benchmark::State& state) {
    MixBusyGame(state, kMixRate);
}
BENCHMARK(BM_Mix17SoundsAnd2MusicTracksAtMixRate)->Unit(benchmark::kMillisecond);

}  // namespace
