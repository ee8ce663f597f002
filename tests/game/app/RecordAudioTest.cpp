// catrun_headless --record-audio as a user runs it: a minute of a run, written as a WAV and
// measured the way a person would listen to it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/WavDecoder.h"

namespace {

namespace fs = std::filesystem;

// Gives a test a scratch folder and a way to start the program. The folder exists only between
// SetUp and TearDown, so recordings must be read before the test ends.
class RecordAudioTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // Returns the exit code, or -1 when the shell did not exit normally. The arguments go to the
    // shell as they are, so callers quote their paths. Output lands in out.txt, which the next
    // call overwrites.
    int Run(const std::string& args) const {
        const std::string command = "CATRUN_ASSETS_DIR='" CATRUN_ASSETS_SOURCE_DIR "' '" +
                                    std::string(CATRUN_APP_DIR) + "/catrun_headless' " + args +
                                    " > '" + (folder / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("catrun-record-" + std::to_string(getpid()));
};

TEST_F(RecordAudioTest, AMinuteOfARunHasMusicThroughTrackBoundariesAndNeverClips) {
    const fs::path wav = folder / "run.wav";
    ASSERT_EQ(Run("--seed 7 --minutes 1 --record-audio '" + wav.string() + "'"), 0);
    std::ifstream in(wav, std::ios::binary);
    const std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::byte> bytes(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        bytes[i] = static_cast<std::byte>(raw[i]);
    const auto decoded = platform::WavDecoder::Decode(bytes, "run");
    ASSERT_TRUE(decoded.clip) << decoded.error;
    ASSERT_TRUE(decoded.warning.empty()) << decoded.warning;
    const auto& clip = *decoded.clip;
    EXPECT_EQ(clip.Channels(), 2);
    ASSERT_EQ(clip.Frames(), 60u * static_cast<std::size_t>(clip.Frequency()));

    const auto data = clip.Data();
    const std::size_t rate = static_cast<std::size_t>(clip.Frequency());
    std::size_t clipped = 0;
    // A sample at either end of the 16-bit range counts as clipped.
    for (const std::int16_t s : data)
        clipped += s == INT16_MAX || s == INT16_MIN;
    EXPECT_EQ(clipped, 0u);
    // The first track starts 3.5 s in; from then on the music never stops: the longest
    // silence is the few samples each track fades at its ends, far below a millisecond.
    std::size_t run = 0, longest = 0;
    double energy = 0;
    // Starting at 4 s leaves out the silence before the first track. Samples are interleaved, so
    // frame f has its left value at 2f and its right one at 2f + 1.
    for (std::size_t f = 4 * rate; f < clip.Frames(); ++f) {
        const bool silent = data[2 * f] == 0 && data[2 * f + 1] == 0;
        run = silent ? run + 1 : 0;
        longest = std::max(longest, run);
        energy += static_cast<double>(data[2 * f]) * data[2 * f];
    }
    // At 48000 Hz, for example, this allows fewer than 48 silent frames in a row.
    EXPECT_LT(longest, rate / 1000) << "a gap in the music";
    // Dividing by 32768 gives a share of full scale; -40 dB is 0.01 of it, a level of about 328.
    const double rms = std::sqrt(energy / static_cast<double>(clip.Frames() - 4 * rate)) / 32768;
    EXPECT_GT(20 * std::log10(rms), -40.0) << "the music is there";
}

TEST_F(RecordAudioTest, TwoRecordingsOfOneSeedAreTheSameToTheByte) {
    // Run side by side, so the background loads of the two race each other differently.
    const auto read = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), {});
    };
    const fs::path a = folder / "a.wav", b = folder / "b.wav";
    // The first program goes to the background, the second runs in front, and wait holds the shell
    // until both files are complete. The status is that of wait, so the checks on the files tell
    // whether they were recorded.
    const std::string both =
        "(" + std::string("CATRUN_ASSETS_DIR='" CATRUN_ASSETS_SOURCE_DIR "' '") + CATRUN_APP_DIR +
        "/catrun_headless' --seed 5 --minutes 0.2 " + "--record-audio '" + a.string() +
        "' > /dev/null 2>&1 & " + "CATRUN_ASSETS_DIR='" CATRUN_ASSETS_SOURCE_DIR "' '" +
        CATRUN_APP_DIR + "/catrun_headless' --seed 5 --minutes 0.2 --record-audio '" + b.string() +
        "' > /dev/null 2>&1; wait)";
    ASSERT_EQ(std::system(both.c_str()), 0);
    const std::vector<char> first = read(a), second = read(b);
    // Two empty files would also be equal, so the size is checked before the comparison.
    ASSERT_GT(first.size(), 44u * 1000) << "a recording was written";
    EXPECT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second) << "the same seed played the sound differently";
}

TEST_F(RecordAudioTest, AFileThatCannotBeWrittenIsRefused) {
    // The scratch folder exists but "no/such/dir" does not, so the file cannot be opened. Exit
    // code 2 marks the refusal, and 0.01 minutes keeps the run to 0.6 s.
    EXPECT_EQ(
        Run("--minutes 0.01 --record-audio '" + (folder / "no/such/dir/x.wav").string() + "'"), 2);
}

}  // namespace
