/*
 * Plain structs that name their members in a static Fields template, which passes each name and
 * member to a visitor. Self is deduced, so one list serves a const record being written and a
 * mutable one being filled. The names become the JSON keys and the order of the calls becomes
 * their order in the text. The tests spell out the default values in their expected strings, so a
 * change to a default, a name or the order must be made there too.
 */
#pragma once
// Records shaped like the game's own, shared by the JSON record tests.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform::test {

struct SkinSet {
    std::string skin = "default_skin";
    std::string eyes = "default_eyes";
    std::string run = "default_run";
    std::string boom = "default_boom";

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("skin", self.skin);
        v("eyes", self.eyes);
        v("run", self.run);
        v("boom", self.boom);
    }
};

struct Item {
    std::string prefName;
    int count = 0;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("prefName", self.prefName);
        v("count", self.count);
    }
};

struct Inventory {
    std::vector<Item> Items;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("Items", self.Items);
    }
};

// The gap between 0 and 2 shows whether the value or the position is written; Lane adds a negative
// value in a signed byte.
enum class Mood : std::uint8_t { Calm = 0, Angry = 2 };
enum class Lane : std::int8_t { Left = -1, Middle = 0, Right = 1 };

// One field of every supported kind.
struct Everything {
    bool flag = true;
    std::int32_t small = -7;
    std::int64_t big = std::numeric_limits<std::int64_t>::min();
    // 2^64 - 1 does not fit a double exactly, so a detour through one would change the digits.
    std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    std::uint8_t tiny = 255;
    float ratio = 0.25f;
    double precise = 0.1;
    std::string text = "a\"b";
    Mood mood = Mood::Angry;
    Lane lane = Lane::Left;
    std::optional<int> absent;
    std::optional<int> present = 3;
    std::vector<std::vector<int>> grid = {{1, 2}, {}, {3}};
    std::vector<std::optional<int>> holes = {1, std::nullopt, 2};
    // std::vector<bool> hands out proxy objects instead of bool references, so code that visits
    // elements by reference cannot treat it like the other vectors.
    std::vector<bool> bits = {true, false};
    std::optional<Item> bonus = Item{"fish", 2};

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("flag", self.flag);
        v("small", self.small);
        v("big", self.big);
        v("huge", self.huge);
        v("tiny", self.tiny);
        v("ratio", self.ratio);
        v("precise", self.precise);
        v("text", self.text);
        v("mood", self.mood);
        v("lane", self.lane);
        v("absent", self.absent);
        v("present", self.present);
        v("grid", self.grid);
        v("holes", self.holes);
        v("bits", self.bits);
        v("bonus", self.bonus);
    }
};

}  // namespace platform::test
