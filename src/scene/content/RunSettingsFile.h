/*
 * Keeps the run's tunable numbers and sprite names as plain structs whose initial values are the
 * defaults. Each struct lists its fields in a static Fields template that hands key and member to
 * a visitor one at a time, so the visitor decides what is done with them. kLimits names the same
 * fields by path, with a range for a number's value or a list's length. A new field needs its
 * member, its line in Fields and, if it is a number or a list, its entry in kLimits.
 */
#pragma once
// The run settings file (Data/Run.json): the speed-up curve, the camera, the cat's sizes
// and sprites, the camera pan's ease and the result window.

#include <string>
#include <vector>

#include "scene/content/FieldLimit.h"
namespace game::content {

struct RunSettingsFile {
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
        // Self is deduced, so the one list works on a const object as well as on a mutable one.
        // The visitor is taken by reference and can gather state from call to call.
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("time", self.time);
            v("value", self.value);
            v("inTangent", self.inTangent);
            v("outTangent", self.outTangent);
        }
    };
    struct Camera {
        float orthographicSize = 1.78f;
        // The limits admit 0 to 4 entries, so a list shorter than this default is still in range:
        // check the size before indexing.
        std::vector<float> background{0.1f, 0.1f, 0.12f, 1.0f};
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("orthographicSize", self.orthographicSize);
            v("background", self.background);
        }
    };
    struct Cat {
        float screenY = 0.25f;  // viewport height the cat runs at
        int depthShift = 0;
        float trailKeepDistance = 2.0f;
        // The limits allow up to two entries here, and also one or none. An entry that is present
        // has to be at least 0.001, which rules out zero and negative sizes.
        std::vector<float> bodySize{0.18f, 0.26f};
        std::vector<float> headSize{0.16f, 0.14f};
        std::vector<float> shadowSize{0.2f, 0.1f};
        float doorTriggerRadius = 0.05f;
        float healthRadius = 0.11f;
        float hitRadius = 0.05f;
        std::string bodySprite;
        std::string headSprite;
        std::string shadowSprite;
        std::string eyesSprite;
        std::string faceAddSprite;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("screenY", self.screenY);
            v("depthShift", self.depthShift);
            v("trailKeepDistance", self.trailKeepDistance);
            v("bodySize", self.bodySize);
            v("headSize", self.headSize);
            v("shadowSize", self.shadowSize);
            v("doorTriggerRadius", self.doorTriggerRadius);
            v("healthRadius", self.healthRadius);
            v("hitRadius", self.hitRadius);
            v("bodySprite", self.bodySprite);
            v("headSprite", self.headSprite);
            v("shadowSprite", self.shadowSprite);
            v("eyesSprite", self.eyesSprite);
            v("faceAddSprite", self.faceAddSprite);
        }
    };

    // An empty curve is within the limits. They bound each key by itself, so nothing here demands
    // that times rise from one key to the next.
    std::vector<Key> speedup;
    std::vector<Key> cameraDamp;
    Camera camera;
    Cat cat;
    std::vector<float> fogOfWarLerpStart{0.0f, 2.5f, 0.0f};
    std::vector<float> gameOverWindow{440.0f, 520.0f};

    // What the game relies on (see ContentLimits.h). Sizes and radii are in world units (the
    // room is 1.5 wide), times in seconds.
    static constexpr FieldLimit kLimits[] = {
        {"speedup", 0, 64},
        {"speedup[].time", 0, 1000000},
        {"speedup[].value", -100, 100},
        {"speedup[].inTangent", -100, 100},
        {"speedup[].outTangent", -100, 100},
        {"cameraDamp", 0, 64},
        {"cameraDamp[].time", 0, 1000},
        {"cameraDamp[].value", -100, 100},
        {"cameraDamp[].inTangent", -100, 100},
        {"cameraDamp[].outTangent", -100, 100},
        {"camera.orthographicSize", 0.1, 100},
        {"camera.background", 0, 4},
        {"camera.background[]", 0, 1},
        {"cat.screenY", 0, 1},
        {"cat.depthShift", -1000, 1000},
        {"cat.trailKeepDistance", 0, 100},
        {"cat.bodySize", 0, 2},
        {"cat.bodySize[]", 0.001, 10},
        {"cat.headSize", 0, 2},
        {"cat.headSize[]", 0.001, 10},
        {"cat.shadowSize", 0, 2},
        {"cat.shadowSize[]", 0.001, 10},
        {"cat.doorTriggerRadius", 0.001, 10},
        {"cat.healthRadius", 0.001, 10},
        {"cat.hitRadius", 0.001, 10},
        {"fogOfWarLerpStart", 0, 3},
        {"fogOfWarLerpStart[]", -100, 100},
        {"gameOverWindow", 0, 2},
        {"gameOverWindow[]", 1, 10000},
    };

    // Nested structs are handed over whole, so the visitor must go into their own Fields to reach
    // the single values. The limit path cat.bodySize[] is built that way: cat from this list,
    // bodySize from Cat, [] for an entry. A key renamed here must be renamed in kLimits too.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("speedup", self.speedup);
        v("cameraDamp", self.cameraDamp);
        v("camera", self.camera);
        v("cat", self.cat);
        v("fogOfWarLerpStart", self.fogOfWarLerpStart);
        v("gameOverWindow", self.gameOverWindow);
    }
};

}  // namespace game::content
