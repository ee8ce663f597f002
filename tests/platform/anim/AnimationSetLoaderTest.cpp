/*
 * Checks how animation sets and override sets are read from JSON, and how faults in them are
 * reported. A load returns a value together with a list of errors, and the two are independent: a
 * set with a faulty part still comes back with that part dropped or repaired, and the value is
 * null only when nothing usable is left. Most tests go through LoadSet, which resolves sprite
 * names against the fixture's bank, and look for parts of messages with HasError. The last two
 * cover the path prefix on file errors and the merging of replacement clips into original ones.
 */
#include "platform/anim/AnimationSetLoader.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "AnimatorTestKit.h"

namespace platform::test {
namespace {

// A fresh folder of this test's own, removed afterwards.
class ScratchFolder {
public:
    // path_ is set only when the folder was really created, so an empty path means failure. The
    // test that uses it checks for that first.
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "catrun-anim-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        // Without a folder of its own there is nothing to remove. The error code overload keeps
        // the destructor from throwing.
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path Write(std::string_view name, std::string_view text) const {
        const auto file = path_ / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to the loader.
        std::ofstream(file) << text;
        return file;
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class AnimationSetLoaderTest : public ::testing::Test {
protected:
    // Loads from text, so messages carry no file path in front. The bank is a member and outlives
    // the load, which keeps the sprite pointers in the returned set valid for the test.
    AnimationLoad<AnimationSet> LoadSet(std::string_view json) {
        return AnimationSetLoader::SetFromText(json, bank.Lookup());
    }
    // Matches a part of any one message, so a test can name the words that matter without fixing
    // the whole text or the order of errors.
    static bool HasError(const JsonReadResult& r, std::string_view part) {
        for (const std::string& e : r.Errors()) {
            if (e.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    SpriteBank bank;
};

TEST_F(AnimationSetLoaderTest, ReadsEveryPartOfASet) {
    const auto load = LoadSet(kCatSet);
    ASSERT_TRUE(load.Ok()) << load.errors.Summary();
    const AnimationSet& set = *load.value;

    ASSERT_EQ(set.States().size(), 5u);
    // States, clips and their links are held as indices into the set's lists, with kNone for no
    // link, so an index has to be checked or known good before it is cast to an unsigned one.
    EXPECT_EQ(set.States()[static_cast<std::size_t>(set.DefaultState())].name, "catIdle");
    EXPECT_EQ(set.States()[4].clip, AnimationSet::kNone) << "\"clip\": \"\" plays none";
    EXPECT_EQ(set.States()[1].clip, set.FindClip("catRun")) << "absent: the same name";

    ASSERT_EQ(set.Parameters().size(), 3u);
    EXPECT_EQ(set.Parameters()[2].type, AnimatorParameterType::Trigger);

    const AnimationClip& run = set.Clips()[static_cast<std::size_t>(set.FindClip("catRun"))];
    EXPECT_EQ(run.FrameCount(), 4u);
    EXPECT_EQ(run.frames[2], bank.Get("run2")) << "sprites come from the lookup";
    ASSERT_EQ(run.events.size(), 2u);
    EXPECT_EQ(run.events[0].function, "Left") << "events are sorted by frame";
    const AnimationClip& hit = set.Clips()[static_cast<std::size_t>(set.FindClip("catHit"))];
    EXPECT_FALSE(hit.loop);

    ASSERT_EQ(set.Transitions().size(), 6u);
    const AnimationSet::Transition& toHit = set.Transitions()[0];
    // A transition whose source is unknown is dropped, so kNone in one that was kept does not mean
    // a failed lookup: it marks a transition open from any state.
    EXPECT_EQ(toHit.from, AnimationSet::kNone);
    EXPECT_EQ(toHit.to, set.FindState("catHit"));
    ASSERT_EQ(toHit.conditions.size(), 1u);
    EXPECT_EQ(toHit.conditions[0].mode, AnimatorConditionMode::Equals);
    EXPECT_EQ(toHit.conditions[0].threshold, 2);
    EXPECT_EQ(set.Transitions()[4].exitTime, 1.0f);
}

TEST_F(AnimationSetLoaderTest, ParameterDefaultsFollowTheirType) {
    const auto load = LoadSet(R"({
      "parameters": [{"name": "lives", "type": "int", "default": 3},
                     {"name": "Alert", "type": "bool", "default": true},
                     {"name": "go", "type": "trigger", "default": true}],
      "clips": [{"name": "a", "frames": ["a"]}], "states": [{"name": "a"}]
    })");
    ASSERT_TRUE(load.Ok()) << load.errors.Summary();
    // Defaults of every type are stored as numbers: the int stays 3 and the bool true becomes 1.
    // The trigger's true is ignored without an error, as the load is still Ok.
    EXPECT_EQ(load.value->Parameters()[0].defaultValue, 3);
    EXPECT_EQ(load.value->Parameters()[1].defaultValue, 1);
    EXPECT_EQ(load.value->Parameters()[2].defaultValue, 0) << "triggers start cleared";
}

// One slip in a content file: the error names it, and the rest of the set still loads.
TEST_F(AnimationSetLoaderTest, EachFaultIsNamedAndCostsOnlyItsOwnPart) {
    // The four middle members are JSON arrays as text, pasted into one set. The error member is
    // only a part of the expected message.
    struct Case {
        const char* what;
        const char* parameters;
        const char* clips;
        const char* states;
        const char* transitions;
        const char* error;
    };
    // These four are the faultless parts. Each case replaces exactly one of them, so the reported
    // error can only come from the replaced part. State b borrows clip a, which gives the
    // transition cases a valid second state without a second clip.
    const char* p = R"([{"name": "n", "type": "int"}, {"name": "f", "type": "bool"}])";
    const char* c = R"([{"name": "a", "frames": ["a0"]}])";
    const char* s = R"([{"name": "a"}, {"name": "b", "clip": "a"}])";
    const char* t = "[]";
    // Event frames run from 0 to the frame count inclusive, the last value being the end of the
    // clip. For a clip with one frame 0 and 1 are therefore allowed, and the event at frame 2 is
    // the first one outside.
    const Case cases[] = {
        {"wrong kind", p, R"([{"name": "a", "frames": ["a0"], "fps": "fast"}])", s, t,
         "clips[0].fps: expected a number, got a string"},
        {"bad fps", p, R"([{"name": "a", "frames": ["a0"], "fps": 0}])", s, t,
         "clip 'a': frame rate must be above 0"},
        {"missing sprite", p, R"([{"name": "a", "frames": ["a0", "missingX"]}])", s, t,
         "clips[0].frames[1]: no sprite 'missingX'"},
        {"event frame", p,
         R"([{"name": "a", "frames": ["a0"], "events": [{"frame": 2, "function": "F"}]}])", s, t,
         "clip 'a': event 'F' at frame 2 is outside frames 0..1"},
        {"nameless event", p, R"([{"name": "a", "frames": ["a0"], "events": [{"frame": 0}]}])", s,
         t, "an event at frame 0 names no function"},
        {"clip without frames", p,
         R"([{"name": "a", "frames": ["a0"]}, {"name": "z", "frames": []}])", s, t,
         "clip 'z': has no frames"},
        {"unknown clip", p, c, R"([{"name": "a"}, {"name": "b", "clip": "zz"}])", t,
         "state 'b': no clip 'zz'"},
        {"twin state", p, c, R"([{"name": "a"}, {"name": "a"}, {"name": "b", "clip": "a"}])", t,
         "state 'a': declared twice"},
        {"any as a name", p, c,
         R"([{"name": "a"}, {"name": "*", "clip": "a"}, {"name": "b", "clip": "a"}])", t,
         "the name stands for any state"},
        {"unknown type", R"([{"name": "n", "type": "float"}, {"name": "f", "type": "bool"}])", c, s,
         t, "parameters[0].type: unknown type 'float'"},
        {"default kind",
         R"([{"name": "n", "type": "int"}, {"name": "f", "type": "bool", "default": 1}])", c, s, t,
         "parameters[1].default: expected a boolean, got a number"},
        {"to unknown", p, c, s, R"([{"from": "a", "to": "c", "exitTime": 1}])",
         "transition 'a' -> 'c': no state 'c'"},
        {"from unknown", p, c, s, R"([{"from": "", "to": "b", "exitTime": 1}])",
         "transition '' -> 'b': no state ''"},
        {"unknown parameter", p, c, s,
         R"([{"from": "a", "to": "b", "conditions": [{"parameter": "m", "mode": "true"}]}])",
         "transition 'a' -> 'b': no parameter 'm'"},
        {"unknown mode", p, c, s,
         R"([{"from": "a", "to": "b", "conditions": [{"parameter": "n", "mode": "bigger"}]}])",
         "transitions[0].conditions[0].mode: unknown mode 'bigger'"},
        {"mode for another type", p, c, s,
         R"([{"from": "a", "to": "b", "conditions": [{"parameter": "n", "mode": "true"}]}])",
         "does not suit the type of parameter 'n'"},
        {"trigger mode on a bool", p, c, s,
         R"([{"from": "a", "to": "b", "conditions": [{"parameter": "f"}]}])",
         "does not suit the type of parameter 'f'"},
        {"always true", p, c, s, R"([{"from": "a", "to": "b"}])",
         "transition 'a' -> 'b': needs a condition or an exit time"},
        {"negative exit", p, c, s, R"([{"from": "a", "to": "b", "exitTime": -1}])",
         "exit time must be 0 or more"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The keys are fixed here and only the arrays vary, so the text is always valid JSON and
        // the faults tested are ones of content.
        const std::string json = std::string(R"({"parameters": )") + k.parameters +
                                 R"(, "clips": )" + k.clips + R"(, "states": )" + k.states +
                                 R"(, "transitions": )" + k.transitions + "}";
        const auto load = LoadSet(json);
        EXPECT_TRUE(HasError(load.errors, k.error)) << load.errors.Summary();
        // ASSERT leaves the whole test, not just this round of the loop, which protects the
        // dereferences below; cases after a null set are not run.
        ASSERT_NE(load.value, nullptr);
        // State a is declared in all the cases, so finding it shows that the fault did not take
        // the rest of the set with it.
        EXPECT_NE(load.value->FindState("a"), AnimationSet::kNone);
        EXPECT_TRUE(load.value->Transitions().empty()) << "faulty transitions are dropped";
    }
}

TEST_F(AnimationSetLoaderTest, RepairsKeepFaultyClipsPlayable) {
    const auto load = LoadSet(R"({
      "clips": [{"name": "a", "frames": ["a0", "missing", ""], "fps": -3}],
      "states": [{"name": "a", "speed": -1}],
      "defaultState": "nope"
    })");
    ASSERT_NE(load.value, nullptr);
    // The four are the unknown sprite, the frame rate of -3, the speed of -1 and the unknown
    // default state. The empty frame name is not among them: it is a permitted way to write a
    // blank frame.
    EXPECT_EQ(load.errors.ErrorCount(), 4u) << load.errors.Summary();
    const AnimationClip& a = load.value->Clips()[0];
    EXPECT_EQ(a.fps, 12.0f);
    // Keeping the blank frames preserves the clip's length and the numbering of its frames, so
    // event frames still mean the same places.
    EXPECT_EQ(a.FrameCount(), 3u) << "unknown and empty names stay as blank frames";
    EXPECT_EQ(a.frames[1], nullptr);
    EXPECT_EQ(a.frames[2], nullptr);
    EXPECT_EQ(load.value->States()[0].speed, 1.0f);
    // The fallback is the first state in the list.
    EXPECT_EQ(load.value->DefaultState(), 0);
    EXPECT_TRUE(HasError(load.errors, "no default state 'nope', starting in 'a'"));
}

// Here no state remains to start in, or the text is not an object at all, so the value is null. A
// single nameless state counts as little as an empty list.
TEST_F(AnimationSetLoaderTest, UnusableTextGivesNoSet) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"{\"states\": [", "not valid JSON"},
        {"[1, 2]", "expected an object, got an array"},
        {R"({"states": []})", "the animation set has no states"},
        {R"({"states": [{"name": ""}]})", "a state has no name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto load = LoadSet(c.json);
        EXPECT_EQ(load.value, nullptr);
        EXPECT_TRUE(HasError(load.errors, c.error)) << load.errors.Summary();
    }
}

TEST_F(AnimationSetLoaderTest, FileErrorsStartWithThePath) {
    ScratchFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const auto missing = folder.Path() / "nothing.json";
    const auto none = AnimationSetLoader::SetFromFile(missing, bank.Lookup());
    EXPECT_EQ(none.value, nullptr);
    ASSERT_EQ(none.errors.ErrorCount(), 1u);
    // The message is compared whole, since the path must come first and be followed by a colon and
    // a space.
    EXPECT_EQ(none.errors.Errors()[0], missing.string() + ": file not found");

    // The number 1 is not taken for true. The wrong kind costs only that field, so the set still
    // loads and exactly one error is listed.
    const auto file = folder.Write(
        "cat.json",
        R"({"clips": [{"name": "a", "frames": ["a0"], "loop": 1}], "states": [{"name": "a"}]})");
    const auto load = AnimationSetLoader::SetFromFile(file, bank.Lookup());
    ASSERT_NE(load.value, nullptr);
    ASSERT_EQ(load.errors.ErrorCount(), 1u);
    EXPECT_EQ(load.errors.Errors()[0],
              file.string() + ": clips[0].loop: expected a boolean, got a number");
}

TEST_F(AnimationSetLoaderTest, OverrideSetsKeepWhatTheyDoNotReplace) {
    // Two of the four entries survive: the first catRun and catHit. The empty catIdle is refused,
    // and so is the second catRun. In catHit the event at frame 1 is kept as the end of its single
    // frame, while the one at frame 4 is dropped.
    const auto load = AnimationSetLoader::OverridesFromText(R"({
      "name": "ginger",
      "clips": [
        {"name": "catRun", "frames": ["g0", "g1"]},
        {"name": "catHit", "frames": ["h0"], "fps": 5, "loop": true,
         "events": [{"frame": 1, "function": "AnimationEnded"}, {"frame": 4, "function": "Late"}]},
        {"name": "catIdle", "frames": []},
        {"name": "catRun", "frames": ["g2"]}
      ]
    })",
                                                            bank.Lookup());
    ASSERT_NE(load.value, nullptr);
    EXPECT_EQ(load.value->Name(), "ginger");
    EXPECT_TRUE(HasError(load.errors, "event 'Late' at frame 4 is outside frames 0..1"));
    EXPECT_TRUE(HasError(load.errors, "the replacement of clip 'catIdle' has no frames"));
    EXPECT_TRUE(HasError(load.errors, "clip 'catRun' is replaced twice"));
    ASSERT_EQ(load.value->Replacements().size(), 2u);

    // Merge takes the original clip and its replacement. The original's rate, loop flag and events
    // are given here because the catRun replacement sets none of them.
    const AnimationClip original{
        "catRun", {bank.Get("run0")}, 10.0f, true, {{1, "Left", 0, 0.0f, {}}}};
    // The list is shared by the three merges below and only grows, so the check that it is Ok
    // belongs right after the first.
    JsonReadResult problems;
    const AnimationClip run =
        AnimationOverrideSet::Merge(original, *load.value->Find("catRun"), problems);
    // Two frames also show that the first catRun entry was kept, since the refused one had a
    // single frame.
    EXPECT_EQ(run.FrameCount(), 2u);
    EXPECT_EQ(run.fps, 10.0f);
    EXPECT_TRUE(run.loop);
    ASSERT_EQ(run.events.size(), 1u) << "the original's events";
    EXPECT_TRUE(problems.Ok());

    // This replacement sets everything, so nothing of the original's rate, loop flag or events
    // remains. Had the events been added together there would be two, at frames 1 and 3. The
    // original's frames may be null because the replacement supplies the frames.
    const AnimationClip hit = AnimationOverrideSet::Merge(
        {"catHit", {nullptr, nullptr, nullptr}, 10.0f, false, {{3, "AnimationEnded", 0, 0.0f, {}}}},
        *load.value->Find("catHit"), problems);
    EXPECT_EQ(hit.fps, 5.0f);
    EXPECT_TRUE(hit.loop);
    ASSERT_EQ(hit.events.size(), 1u);
    EXPECT_EQ(hit.events[0].frame, 1) << "its own events";

    // An original event past the replacement's frames cannot fire: dropped with a warning.
    const AnimationClip shortRun = AnimationOverrideSet::Merge(
        {"catRun", {nullptr, nullptr, nullptr, nullptr}, 10.0f, true, {{3, "Right", 0, 0.0f, {}}}},
        *load.value->Find("catRun"), problems);
    EXPECT_TRUE(shortRun.events.empty());
    // The replacement has two frames, so 0 to 2 are valid and the original's event at 3, inside
    // its own four frames, no longer fits.
    EXPECT_TRUE(HasError(problems, "event 'Right' at frame 3 is outside frames 0..2"));
}

}  // namespace
}  // namespace platform::test
