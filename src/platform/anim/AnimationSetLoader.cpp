/*
 * Turns content JSON into animation sets and override sets. The text and file entry points parse a
 * document and pass its root through FromDocument to SetFromNode or OverridesFromNode, which first
 * read it into plain record structs. For a set, ToDefinition resolves sprites and the words for
 * types and modes, and AnimationSet::Create checks the result; for an override set, the
 * replacements are checked and added one by one. Problems puts the caller's prefix before the
 * messages, and loading goes on past faulty members, so one run can report several of them.
 */
#include "platform/anim/AnimationSetLoader.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/anim/AnimationSetDefinition.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonRecordReader.h"

namespace platform {
namespace {

// The content form, read leniently by the record reader; turned into the definition below.
struct EventRecord {
    int frame = 0;
    std::string function;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("frame", self.frame);
        v("function", self.function);
        v("int", self.intParameter);
        v("float", self.floatParameter);
        v("string", self.stringParameter);
    }
};

struct ParameterRecord {
    std::string name;
    std::string type = "int";  // "default" depends on the type and is read by hand

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("name", self.name);
        v("type", self.type);
    }
};

struct ClipRecord {
    std::string name;
    std::vector<std::string> frames;
    float fps = 12.0f;
    bool loop = true;
    std::vector<EventRecord> events;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("name", self.name);
        v("frames", self.frames);
        v("fps", self.fps);
        v("loop", self.loop);
        v("events", self.events);
    }
};

struct StateRecord {
    std::string name;
    std::optional<std::string> clip;  // absent: the clip named like the state
    float speed = 1.0f;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("name", self.name);
        v("clip", self.clip);
        v("speed", self.speed);
    }
};

struct ConditionRecord {
    std::string parameter;
    std::string mode = "trigger";
    int value = 0;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("parameter", self.parameter);
        v("mode", self.mode);
        v("value", self.value);
    }
};

struct TransitionRecord {
    std::string from;
    std::string to;
    std::vector<ConditionRecord> conditions;
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("from", self.from);
        v("to", self.to);
        v("conditions", self.conditions);
        v("exitTime", self.exitTime);
        v("canTransitionToSelf", self.canTransitionToSelf);
    }
};

struct SetRecord {
    std::string defaultState;
    std::vector<ParameterRecord> parameters;
    std::vector<ClipRecord> clips;
    std::vector<StateRecord> states;
    std::vector<TransitionRecord> transitions;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("defaultState", self.defaultState);
        v("parameters", self.parameters);
        v("clips", self.clips);
        v("states", self.states);
        v("transitions", self.transitions);
    }
};

// The optionals keep an absent member apart from a written one: without "fps" the replacement's
// rate stays unset, while "events": [] counts as present and hands over an empty list.
struct ReplacementRecord {
    std::string name;
    std::vector<std::string> frames;
    std::optional<float> fps;
    std::optional<bool> loop;
    std::optional<std::vector<EventRecord>> events;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("name", self.name);
        v("frames", self.frames);
        v("fps", self.fps);
        v("loop", self.loop);
        v("events", self.events);
    }
};

struct OverrideRecord {
    std::string name;
    std::vector<ReplacementRecord> clips;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("name", self.name);
        v("clips", self.clips);
    }
};

// Errors of one load, each starting with the same prefix (a file's path).
class Problems {
public:
    Problems(JsonReadResult& out, std::string_view prefix) : out_(out), prefix_(prefix) {}
    void Add(std::string_view text) { out_.AddError(prefix_ + std::string(text)); }
    // Errors gathered without the prefix (by AnimationSet::Create and the like).
    void AddAll(const JsonReadResult& other) {
        for (const std::string& e : other.Errors())
            Add(e);
        // A result can count more errors than it keeps. With 5 counted and 3 kept, two filler
        // lines are added, so the count is not lost on the way to out_.
        for (std::size_t i = other.Errors().size(); i < other.ErrorCount(); ++i)
            Add("(more errors not kept)");
    }
    const std::string& Prefix() const { return prefix_; }

private:
    JsonReadResult& out_;
    std::string prefix_;
};

// Path("clips", 2) gives "clips[2]". Nested calls build longer paths: Path(Path("transitions", 1)
// + ".conditions", 0) gives "transitions[1].conditions[0]".
std::string Path(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// False (with an error) unless the node is an object; reads the record from it.
template <class Record>
bool ReadRecord(JsonNode node, Record& record, JsonReadResult& out, Problems& problems) {
    if (!node.Is(JsonType::Object)) {
        problems.Add("expected an object, got " + std::string(DescribeJsonType(node.Type())));
        return false;
    }
    // The reader writes its errors straight to out, so it needs the prefix itself. A member of the
    // wrong kind does not make this function return false: the record keeps that default and the
    // load goes on.
    JsonRecordReader(out, problems.Prefix()).Read(node, record);
    return true;
}

// Gives one frame for each name, in order, even when a sprite is missing. Leaving a missing one
// out would shift the later frames, and the events' frame numbers would then point at other
// pictures.
std::vector<SpritePtr> ResolveFrames(const std::vector<std::string>& names, std::string_view path,
                                     const SpriteLookup& sprites, Problems& problems) {
    std::vector<SpritePtr> frames;
    frames.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SpritePtr sprite;
        // An empty name is a blank frame on purpose and adds no error. A name that finds nothing
        // gives the same null sprite but is reported, for example "clips[0].frames[2]: no sprite
        // 'cat/run_2'".
        if (!names[i].empty()) {
            if (sprites)
                sprite = sprites(names[i]);
            if (!sprite)
                problems.Add(Path(std::string(path) + ".frames", i) + ": no sprite '" + names[i] +
                             "'");
        }
        frames.push_back(std::move(sprite));
    }
    return frames;
}

// Moves the strings out of the records, so they must not be read again afterwards. Frame numbers
// are passed on unchecked.
std::vector<AnimationEvent> ToEvents(std::vector<EventRecord>& records) {
    std::vector<AnimationEvent> events;
    events.reserve(records.size());
    for (EventRecord& r : records) {
        events.push_back({r.frame, std::move(r.function), r.intParameter, r.floatParameter,
                          std::move(r.stringParameter)});
    }
    return events;
}

std::optional<AnimatorParameterType> ParseType(std::string_view type) {
    if (type == "int")
        return AnimatorParameterType::Int;
    if (type == "bool")
        return AnimatorParameterType::Bool;
    if (type == "trigger")
        return AnimatorParameterType::Trigger;
    return std::nullopt;
}

std::optional<AnimatorConditionMode> ParseMode(std::string_view mode) {
    using M = AnimatorConditionMode;
    static constexpr std::pair<std::string_view, M> kModes[] = {
        {"equals", M::Equals},   {"notEquals", M::NotEquals}, {"greater", M::Greater},
        {"less", M::Less},       {"true", M::True},           {"false", M::False},
        {"trigger", M::Trigger},
    };
    for (const auto& [name, value] : kModes) {
        if (name == mode)
            return value;
    }
    return std::nullopt;
}

// The "default" member of a parameter, whose kind follows the parameter's type.
int ReadDefault(JsonNode node, AnimatorParameterType type, std::string_view path,
                Problems& problems) {
    // Triggers start unset, so a default written for one is ignored without an error. An absent
    // default is 0, which also reads as false.
    if (!node.Exists() || type == AnimatorParameterType::Trigger)
        return 0;
    if (type == AnimatorParameterType::Bool) {
        if (const auto b = node.GetBool())
            return *b ? 1 : 0;
        problems.Add(std::string(path) + ".default: expected a boolean, got " +
                     std::string(DescribeJsonType(node.Type())));
        return 0;
    }
    const auto i = node.GetInt64();
    // The range is tested on the 64-bit value before the cast: 3000000000 fits an int64 but not a
    // 32-bit int, and casting it first would hide the overflow. A value that fails leaves the
    // parameter in place with 0.
    if (i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
        return static_cast<int>(*i);
    problems.Add(std::string(path) + ".default: expected a whole number that fits an int");
    return 0;
}

// Moves strings out of the record as it goes, so the record is spent afterwards. The JSON root is
// needed next to it because parameter defaults are not part of the record.
AnimationSetDefinition ToDefinition(SetRecord& record, JsonNode root, const SpriteLookup& sprites,
                                    Problems& problems) {
    AnimationSetDefinition def;
    def.defaultState = std::move(record.defaultState);
    const JsonNode parameterNodes = root.Find("parameters");
    for (std::size_t i = 0; i < record.parameters.size(); ++i) {
        ParameterRecord& p = record.parameters[i];
        const std::string path = Path("parameters", i);
        const auto type = ParseType(p.type);
        if (!type) {
            problems.Add(path + ".type: unknown type '" + p.type +
                         "' (int, bool or trigger); parameter dropped");
            continue;
        }
        // Record i is paired with array element i, so the record list must hold one entry per
        // element in the same order. The index counts content entries, not kept parameters, so
        // error paths still match the file after an earlier parameter was dropped.
        const int value = ReadDefault(parameterNodes.At(i).Find("default"), *type, path, problems);
        def.parameters.push_back({std::move(p.name), *type, value});
    }
    for (std::size_t i = 0; i < record.clips.size(); ++i) {
        ClipRecord& c = record.clips[i];
        AnimationClip clip;
        clip.frames = ResolveFrames(c.frames, Path("clips", i), sprites, problems);
        clip.name = std::move(c.name);
        clip.fps = c.fps;
        clip.loop = c.loop;
        clip.events = ToEvents(c.events);
        def.clips.push_back(std::move(clip));
    }
    for (StateRecord& s : record.states) {
        // Must come before the next statement moves s.name away. {"name": "catRun"} gives the clip
        // "catRun"; {"name": "empty", "clip": ""} keeps the empty name, which means no clip.
        std::string clip = s.clip ? std::move(*s.clip) : s.name;
        def.states.push_back({std::move(s.name), std::move(clip), s.speed});
    }
    for (std::size_t i = 0; i < record.transitions.size(); ++i) {
        TransitionRecord& t = record.transitions[i];
        AnimatorTransition transition{
            std::move(t.from), std::move(t.to), {}, t.exitTime, t.canTransitionToSelf};
        // One unknown mode drops the transition rather than the condition. With "state equals 2"
        // and a misspelled second mode, keeping the first condition alone would let the transition
        // fire more often than the content asks.
        bool usable = true;
        for (std::size_t k = 0; k < t.conditions.size() && usable; ++k) {
            ConditionRecord& c = t.conditions[k];
            const auto mode = ParseMode(c.mode);
            if (!mode) {
                problems.Add(Path(Path("transitions", i) + ".conditions", k) +
                             ".mode: unknown mode '" + c.mode + "'; transition dropped");
                usable = false;
                break;
            }
            transition.conditions.push_back({std::move(c.parameter), *mode, c.value});
        }
        if (usable)
            def.transitions.push_back(std::move(transition));
    }
    return def;
}

template <class Build>
auto FromDocument(const JsonDocument& doc, Build build) -> decltype(build(JsonNode{})) {
    if (!doc.Ok()) {
        decltype(build(JsonNode{})) load;
        load.errors.AddError(doc.Error());
        return load;
    }
    // Nodes refer into the document, which the callers pass as a temporary. It lives until build
    // has returned, so the result must not keep a node.
    return build(doc.Root());
}

}  // namespace

AnimationLoad<AnimationSet> AnimationSetLoader::SetFromNode(JsonNode node,
                                                            const SpriteLookup& sprites,
                                                            std::string_view errorPrefix) {
    AnimationLoad<AnimationSet> load;
    Problems problems(load.errors, errorPrefix);
    if (!sprites)
        problems.Add("no sprite lookup given; every frame is blank");
    SetRecord record;
    if (!ReadRecord(node, record, load.errors, problems))
        return load;
    AnimationSetDefinition def = ToDefinition(record, node, sprites, problems);
    // Create's messages carry no prefix, so they are gathered apart and passed on through AddAll.
    // Written into load.errors directly, they would lack the file's path.
    JsonReadResult built;
    load.value = AnimationSet::Create(std::move(def), built);
    problems.AddAll(built);
    return load;
}

AnimationLoad<AnimationSet> AnimationSetLoader::SetFromText(std::string_view json,
                                                            const SpriteLookup& sprites) {
    return FromDocument(JsonDocument::Parse(json),
                        [&](JsonNode root) { return SetFromNode(root, sprites); });
}

AnimationLoad<AnimationSet> AnimationSetLoader::SetFromFile(const std::filesystem::path& file,
                                                            const SpriteLookup& sprites) {
    return FromDocument(JsonDocument::ReadFile(file), [&](JsonNode root) {
        // For cat.json a message then reads "cat.json: clips[0].fps: ...". Problems copies the
        // prefix, so this temporary string need only last for the call.
        return SetFromNode(root, sprites, file.string() + ": ");
    });
}

AnimationLoad<AnimationOverrideSet> AnimationSetLoader::OverridesFromNode(
    JsonNode node, const SpriteLookup& sprites, std::string_view errorPrefix) {
    AnimationLoad<AnimationOverrideSet> load;
    Problems problems(load.errors, errorPrefix);
    if (!sprites)
        problems.Add("no sprite lookup given; every frame is blank");
    OverrideRecord record;
    if (!ReadRecord(node, record, load.errors, problems))
        return load;
    auto overrides = std::make_shared<AnimationOverrideSet>(std::move(record.name));
    JsonReadResult added;
    for (std::size_t i = 0; i < record.clips.size(); ++i) {
        ReplacementRecord& r = record.clips[i];
        AnimationOverrideSet::Replacement replacement;
        replacement.frames = ResolveFrames(r.frames, Path("clips", i), sprites, problems);
        replacement.clip = std::move(r.name);
        replacement.loop = r.loop;
        // Checked here as a clip of its own, so that bad events and frame rates are reported
        // with the file rather than as warnings when a skin is put on.
        AnimationClip check;
        check.name = replacement.clip;
        check.frames = replacement.frames;
        // Without "fps", 12 keeps the check from seeing an invalid rate. It does not reach the
        // replacement, because the rate is copied back below just when the content gave one.
        check.fps = r.fps.value_or(12.0f);
        if (r.events)
            check.events = ToEvents(*r.events);
        if (!check.frames.empty())
            check.Check(added);
        // Copied after Check, so a rate it changed is the one that is kept. Were 12 copied for an
        // absent "fps", the skin would override the clip's own rate, say 8, instead of keeping it.
        if (r.fps)
            replacement.fps = check.fps;
        // Tests r.events and not the list's length: a written empty list is handed over as one,
        // while an absent list leaves the replacement's events unset.
        if (r.events)
            replacement.events = std::move(check.events);
        overrides->Add(std::move(replacement), added);
    }
    problems.AddAll(added);
    // Set even if replacements were refused or there were none, unlike an animation set, which is
    // null when no state is left.
    load.value = std::move(overrides);
    return load;
}

AnimationLoad<AnimationOverrideSet> AnimationSetLoader::OverridesFromText(
    std::string_view json, const SpriteLookup& sprites) {
    return FromDocument(JsonDocument::Parse(json),
                        [&](JsonNode root) { return OverridesFromNode(root, sprites); });
}

AnimationLoad<AnimationOverrideSet> AnimationSetLoader::OverridesFromFile(
    const std::filesystem::path& file, const SpriteLookup& sprites) {
    return FromDocument(JsonDocument::ReadFile(file), [&](JsonNode root) {
        return OverridesFromNode(root, sprites, file.string() + ": ");
    });
}

}  // namespace platform
