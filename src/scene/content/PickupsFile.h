#pragma once
// The pickups file (Data/Pickups.json): every pickup template the loot programmes name
// (coins, the sausage, speed and loot boosts, bonus boxes and what they hold, the sleeping
// dog), the cat's pickup trigger, the crossing dogs' row and the laser pointer. Pictures are
// sprite names, sounds clip names.
//
// Check() proves the limits the recipes rely on and reports each problem as
// "Pickups.json: <field>: <what>".

#include <string>
#include <string_view>
#include <vector>

#include "scene/content/FieldLimit.h"

namespace game::content {

struct LootFile;
struct RunSettingsFile;

struct PickupsFile {
    static constexpr std::string_view kFile = "Pickups.json";
    static constexpr std::size_t kMaxPickups = 64;
    static constexpr std::size_t kMaxClips = 8;
    static constexpr std::size_t kMaxTrail = 16;
    // Strength of an effect: coins, health points, tenths of speed, coin factor.
    static constexpr int kMaxAmount = 100;
    static constexpr float kMaxDuration = 600.0f;
    static constexpr float kMaxSize = 2.0f;

    struct Pickup {
        std::string name;
        std::string kind;  // "coin", "health", "speed", "loot", "box", "dog"
        int amount = 1;
        float duration = 10.0f;
        std::string sprite;               // its picture (a box: the closed one)
        std::vector<std::string> frames;  // optional: the picture spinning
        std::vector<float> size{0.12f, 0.12f};
        std::vector<float> collider{0.14f, 0.14f};
        std::vector<std::string> numbers;  // a coin: the single and the doubled "+N"
        std::vector<float> numberSize{0.14f, 0.11f};
        std::string icon;  // shown in the boost image while it runs
        std::vector<std::string> clips;
        float bounce = 0.0f;  // height of the bob; 0: none
        float bouncePeriod = 0.6f;
        std::string content;  // a box: the pickup it releases
        std::string opened;   // a box: its opened picture
        std::string breed;    // the dog: "beagle" or "dalmatian"
        float chaseDistance = 1.0f;
        float wakeRadius = 0.3f;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("name", self.name);
            v("kind", self.kind);
            v("amount", self.amount);
            v("duration", self.duration);
            v("sprite", self.sprite);
            v("frames", self.frames);
            v("size", self.size);
            v("collider", self.collider);
            v("numbers", self.numbers);
            v("numberSize", self.numberSize);
            v("icon", self.icon);
            v("clips", self.clips);
            v("bounce", self.bounce);
            v("bouncePeriod", self.bouncePeriod);
            v("content", self.content);
            v("opened", self.opened);
            v("breed", self.breed);
            v("chaseDistance", self.chaseDistance);
            v("wakeRadius", self.wakeRadius);
        }
    };
    struct Crossing {
        float start = -1.25f;  // local x of the two sides, from the room's middle
        float end = 1.25f;
        std::vector<float> slots{0.0f, 0.26f, 0.52f};  // local x of the three dogs
        std::vector<std::string> breeds{"beagle", "dalmatian"};
        std::vector<float> dogSize{0.3f, 0.18f};
        std::vector<float> collider{0.22f, 0.12f};
        float fps = 12.0f;
        std::string movingSound = "dog_run";
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("start", self.start);
            v("end", self.end);
            v("slots", self.slots);
            v("breeds", self.breeds);
            v("dogSize", self.dogSize);
            v("collider", self.collider);
            v("fps", self.fps);
            v("movingSound", self.movingSound);
        }
    };
    struct Laser {
        float distance = 0.5f;  // ahead of the cat
        float roomWallOffset = 0.05f;
        float dotSize = 0.06f;
        int trail = 5;
        float trailAcceleration = 18.0f;
        float trailSize = 0.05f;
        std::vector<float> curve{0.3f, 1.0f, 1.4f};  // swing factor at 0, 1 and 2
        float bodyAngle = 8.0f;
        float headAngle = 12.0f;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("distance", self.distance);
            v("roomWallOffset", self.roomWallOffset);
            v("dotSize", self.dotSize);
            v("trail", self.trail);
            v("trailAcceleration", self.trailAcceleration);
            v("trailSize", self.trailSize);
            v("curve", self.curve);
            v("bodyAngle", self.bodyAngle);
            v("headAngle", self.headAngle);
        }
    };

    float collectorRadius = 0.1f;
    std::vector<Pickup> pickups;
    Crossing crossing;
    Laser laser;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("collectorRadius", self.collectorRadius);
        v("pickups", self.pickups);
        v("crossing", self.crossing);
        v("laser", self.laser);
    }

    // What the game relies on (see ContentLimits.h); Check adds what ties fields together
    // (an amount by kind, a dog that stays in view, the pickups the programmes name).
    static constexpr FieldLimit kLimits[] = {
        {"collectorRadius", 0.01, 1},
        {"pickups", 0, 64},
        {"pickups[].amount", -100, 100},
        {"pickups[].duration", 0, 600},
        {"pickups[].frames", 0, 64},
        {"pickups[].size", 0, 2},
        {"pickups[].size[]", 0.001, 2},
        {"pickups[].collider", 0, 2},
        {"pickups[].collider[]", 0.001, 2},
        {"pickups[].numbers", 0, 8},
        {"pickups[].numberSize", 0, 2},
        {"pickups[].numberSize[]", 0.001, 2},
        {"pickups[].clips", 0, 8},
        {"pickups[].bounce", 0, 0.5},
        {"pickups[].bouncePeriod", 0.05, 10},
        {"pickups[].chaseDistance", 0.1, 10},
        {"pickups[].wakeRadius", 0.01, 1},
        {"crossing.start", -3, 3},
        {"crossing.end", -3, 3},
        {"crossing.slots", 0, 3},
        {"crossing.slots[]", -1, 1},
        {"crossing.breeds", 0, 8},
        {"crossing.dogSize", 0, 2},
        {"crossing.dogSize[]", 0.001, 2},
        {"crossing.collider", 0, 2},
        {"crossing.collider[]", 0.001, 2},
        {"crossing.fps", 1, 60},
        {"laser.distance", 0.05, 2},
        {"laser.roomWallOffset", 0, 1},
        {"laser.dotSize", 0.01, 1},
        {"laser.trail", 0, 16},
        {"laser.trailAcceleration", 0.1, 200},
        {"laser.trailSize", 0.01, 1},
        {"laser.curve", 0, 8},
        {"laser.curve[]", 0, 10},
        {"laser.bodyAngle", 0, 100},
        {"laser.headAngle", 0, 100},
    };

    const Pickup* Find(std::string_view name) const;
    // Every limit the recipes rely on, every pickup the loot programmes name (the filler boxes
    // excepted: they are furniture), and a chasing dog that stays in view behind the cat (one
    // that drops back out of view is given back to the pool before its chase starts).
    void Check(const LootFile& loot, const RunSettingsFile& run,
               std::vector<std::string>& errors) const;
};

}  // namespace game::content
