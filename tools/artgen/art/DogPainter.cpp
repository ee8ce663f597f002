/*
 * Draws two breeds of dog from above in running, sleeping and waking poses, and registers their
 * sprites and animations with the sink. For each breed DogPainter::Paint calls RunFrame or
 * RestFrame with a phase or a pose, collects the sprite names in playing order and passes that
 * list to AddAnimation. Both frame painters finish with Spots for the coat and Head for the face,
 * so the breeds differ only by their entry in kBreeds. Parts are layered by call order: limbs
 * first, then the body over their joints, then markings and head.
 */
#include "art/DogPainter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/Brush.h"
#include "art/Palette.h"
#include "common/Rng.h"

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Breed {
    // Becomes the prefix of the breed's sprite and animation names, so changing it renames them
    // all.
    const char* name;
    Rgba coat;
    Rgba ears;
    Rgba light;
    Rgba saddle;
    // Chooses scattered spots in the saddle colour over a single saddle patch. It also adds a spot
    // to the head and leaves out the light tail tip.
    bool spots;
};

const std::array<Breed, 2> kBreeds = {{
    {"beagle", Rgba::Hex(0xd39150), Rgba::Hex(0x8f5a35), Rgba::Hex(0xfff4e6), Rgba::Hex(0x5e4032),
     false},
    {"dalmatian", Rgba::Hex(0xfbfaf7), Rgba::Hex(0x3a3440), Rgba::Hex(0xffffff),
     Rgba::Hex(0x3a3440), true},
}};

// Marks the coat around c, with rx and ry as the half size of the region. A spotted breed gets
// twelve circles from a generator seeded by salt, so equal salts repeat the same pattern.
// Otherwise one ellipse is laid slightly below c: with rx = 11 and ry = 17 it has a half size of
// 8.25 x 9.35 and sits 4.25 px lower.
void Spots(Brush& b, const Breed& breed, const Shape& area, Vec2 c, float rx, float ry, int salt) {
    if (breed.spots) {
        Rng rng(40 + static_cast<std::uint64_t>(salt));
        for (int i = 0; i < 12; ++i) {
            b.Marking(Shape::Circle({c.x + rng.Uniform(-rx, rx), c.y + rng.Uniform(-ry, ry)},
                                    rng.Uniform(1.8f, 3.4f)),
                      area, breed.saddle);
        }
    } else {
        b.Marking(Shape::Ellipse({c.x, c.y + ry * 0.25f}, {rx * 0.75f, ry * 0.55f}), area,
                  breed.saddle);
    }
}

// The head at c looking up; open = eyes open; bark = mouth open.
void Head(Brush& b, const Breed& breed, Vec2 c, bool open, bool bark, float earLift) {
    // Ears go on before the head, which covers their roots. Each turns about a point near its
    // upper end, and multiplying by side mirrors the angle, so a larger earLift swings both ears
    // symmetrically.
    for (int side = -1; side <= 1; side += 2) {
        const Shape ear = Shape::Ellipse({0, 0}, {5.5f, 10.0f})
                              .Rotate(side * (0.35f + earLift), {0, -6})
                              .Move({c.x + side * 11.5f, c.y + 3.0f});
        b.Part(ear, breed.ears);
    }
    const Shape head = Shape::Ellipse(c, {12.5f, 12.0f});
    b.Part(head, breed.coat);
    if (breed.spots) {
        b.Marking(Shape::Circle({c.x + 5, c.y + 5}, 3.0f), head, breed.saddle);
    }
    const Shape snout = Shape::Ellipse({c.x, c.y - 11.0f}, {7.0f, 8.0f});
    b.Part(snout, breed.light);
    if (bark) {
        // Painted before the nose, which overlaps the front of the mouth and leaves its rear edge
        // showing.
        b.Flat(Shape::Ellipse({c.x, c.y - 15.0f}, {4.0f, 3.0f}), Rgba::Hex(0xc2405a));
    }
    b.Flat(Shape::Ellipse({c.x, c.y - 17.0f}, {3.8f, 3.0f}), palette::kInk);
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 eye{c.x + side * 5.5f, c.y - 3.0f};
        if (open) {
            b.Fill(Shape::Circle(eye, 2.2f), palette::kInk);
            // The glint is offset the same way in both eyes, not mirrored, as if lit from one
            // side.
            b.Fill(Shape::Circle({eye.x - 0.7f, eye.y - 0.8f}, 0.8f), palette::kWhite);
        } else {
            b.Line({eye.x - 2.6f, eye.y}, {eye.x + 2.6f, eye.y + 0.6f}, 1.2f, palette::kInk);
        }
    }
}

// A dog running up the screen in a 72 x 120 frame.
Canvas RunFrame(const Breed& breed, float phase, int salt) {
    Canvas c(72, 120);
    Brush b(c, 1.5f);
    const float cx = 36.0f;
    // The hips move between y = 83 and y = 77 once per stride, and the rear legs, tail and rump
    // are all placed from hipY, so they move together.
    const float hipY = 80.0f + 3.0f * std::cos(phase);
    // Wagging tail.
    std::vector<Vec2> tail;
    Vec2 p{cx, hipY + 13.0f};
    float a = kPi / 2.0f;
    // Doubling the phase wags the tail twice per stride and still closes the loop at the end of
    // the cycle.
    const float wag = 0.5f * std::sin(phase * 2.0f);
    for (int i = 0; i < 5; ++i) {
        tail.push_back(p);
        // The turn accumulates, so the tail bends into a curve, not a stiff swing. It starts
        // inside the rump, pointing down the screen, and takes five 4 px steps; the last point is
        // added after the loop.
        a += wag * 0.3f;
        p = Vec2::Polar(p, 4.0f, a);
    }
    tail.push_back(p);
    const Shape tailShape = Shape::Path(tail, 3.0f);
    b.Part(tailShape, breed.coat);
    if (!breed.spots) {
        b.Marking(Shape::Circle(tail.back(), 3.5f), tailShape, breed.light);
    }
    struct Leg {
        float side;
        float y;
        float offset;
    };
    // Front and rear legs are half a cycle apart, and the right leg of each pair runs 0.8 radians
    // ahead of the left. At phase 0 the left paws are level with their hips, while the front right
    // reaches about 5.7 px forward and the rear right as far back.
    const std::array<Leg, 4> legs = {
        {{-1, 46, 0.0f}, {1, 46, 0.8f}, {-1, hipY + 2, kPi}, {1, hipY + 2, kPi + 0.8f}}};
    for (const Leg& leg : legs) {
        const float reach = 8.0f * std::sin(phase + leg.offset);
        const Vec2 hip{cx + leg.side * 8.0f, leg.y};
        const Vec2 paw{cx + leg.side * 17.0f, leg.y - reach};
        b.Part(Shape::Capsule(hip, paw, 4.2f), breed.coat);
        b.Part(Shape::Ellipse(paw, {4.2f, 4.8f}), breed.light);
    }
    const Shape body = Shape::Ellipse({cx, 50.0f}, {13.0f, 15.0f})
                           .Blend(Shape::Ellipse({cx, hipY}, {12.0f, 15.0f}), 10.0f);
    b.Part(body, breed.coat);
    // The centre follows the hips and the salt stays the same through the run, so the spots move
    // with the body and do not flicker from frame to frame.
    Spots(b, breed, body, {cx, (50.0f + hipY) * 0.5f}, 11.0f, 17.0f, salt);
    Head(b, breed, {cx, 30.0f}, true, false, 0.15f * std::sin(phase));
    return c;
}

// Sleeping, waking and standing poses in a 112 x 112 frame (head up).
Canvas RestFrame(const Breed& breed, int pose, float breath) {
    // The breath factor matters only for pose 0; the other poses ignore it.
    Canvas c(112, 112);
    Brush b(c, 1.5f);
    if (pose == 0) {  // curled up asleep
        std::vector<Vec2> tail;
        for (int i = 0; i < 7; ++i) {
            // The tail is an arc of radius 30 from 0.3 to 1.98 radians, curling round the lower
            // right. The body is painted over it and leaves its outer rim visible.
            tail.push_back(Vec2::Polar({56, 62}, 30.0f, 0.3f + i * 0.28f));
        }
        // Only the body swells with the breath; at 1.04 it grows from 31 x 26 to about 32.2 x
        // 27.0, while head and paws stay still.
        const Shape body = Shape::Ellipse({58, 62}, {31.0f * breath, 26.0f * breath});
        b.Part(Shape::Path(tail, 4.0f), breed.coat);
        b.Part(body, breed.coat);
        Spots(b, breed, body, {62, 62}, 22.0f, 16.0f, 3);
        b.Part(Shape::Ellipse({80, 70}, {13, 15}), breed.coat.Darker(0.05f));
        b.Part(Shape::Ellipse({30, 44}, {5, 4}), breed.light);
        b.Part(Shape::Ellipse({42, 40}, {5, 4}), breed.light);
        Head(b, breed, {38, 56}, false, false, 0.4f);
        return c;
    }
    // Waking: sitting up (1), standing (2), barking (3).
    const float cx = 56.0f;
    // Poses 2 and 3 share this stance and differ only in the head, where 3 opens the mouth and
    // turns the ears the other way.
    const Shape body =
        pose == 1
            ? Shape::Ellipse({cx, 66}, {24, 22})
            : Shape::Ellipse({cx, 58}, {14, 17}).Blend(Shape::Ellipse({cx, 84}, {13, 14}), 10.0f);
    if (pose > 1) {
        for (int side = -1; side <= 1; side += 2) {
            b.Part(Shape::Capsule({cx + side * 8, 56}, {cx + side * 17, 50}, 4.2f), breed.coat);
            b.Part(Shape::Ellipse({cx + side * 17, 50}, {4.2f, 4.8f}), breed.light);
            b.Part(Shape::Capsule({cx + side * 8, 86}, {cx + side * 17, 90}, 4.2f), breed.coat);
            b.Part(Shape::Ellipse({cx + side * 17, 90}, {4.2f, 4.8f}), breed.light);
        }
        b.Part(Shape::Capsule({cx, 98}, {cx + 6, 106}, 3.0f), breed.coat);
    } else {
        b.Part(Shape::Ellipse({cx - 8, 44}, {5, 4}), breed.light);
        b.Part(Shape::Ellipse({cx + 8, 44}, {5, 4}), breed.light);
    }
    b.Part(body, breed.coat);
    Spots(b, breed, body, {cx, 68}, 14.0f, 16.0f, 4);
    Head(b, breed, {cx, pose == 1 ? 38.0f : 36.0f}, true, pose == 3, pose == 3 ? -0.2f : 0.1f);
    return c;
}

}  // namespace

void DogPainter::Paint(SpriteSink& sink) {
    const std::string g = "Dogs";
    for (const Breed& breed : kBreeds) {
        const std::string n = breed.name;
        std::vector<std::string> cross;
        std::vector<std::string> chase;
        for (int i = 0; i < 6; ++i) {
            // Six steps of 60 degrees stop short of the full turn, which would repeat frame 0 and
            // make the loop stutter.
            const float phase = static_cast<float>(i) * 2.0f * kPi / 6.0f;
            const Canvas up = RunFrame(breed, phase, 0);
            chase.push_back(n + "_chase_" + std::to_string(i));
            sink.Add(g, chase.back(), up);
            cross.push_back(n + "_cross_" + std::to_string(i));
            // The crossing dog is the same drawing turned by a quarter, so both runs stay in step
            // and the 72 x 120 frame becomes 120 x 72.
            sink.Add(g, cross.back(), up.Rotated90());
        }
        sink.AddAnimation(g, n + "_cross", cross, 12.0f, true);
        sink.AddAnimation(g, n + "_chase", chase, 12.0f, true);
        std::vector<std::string> sleep;
        for (int i = 0; i < 2; ++i) {
            sleep.push_back(n + "_sleep_" + std::to_string(i));
            sink.Add(g, sleep.back(), RestFrame(breed, 0, i == 0 ? 1.0f : 1.04f));
        }
        sink.AddAnimation(g, n + "_sleep", sleep, 1.5f, true);
        std::vector<std::string> wake;
        for (int i = 0; i < 3; ++i) {
            wake.push_back(n + "_wake_" + std::to_string(i));
            // Pose 0 is the sleeping one, so the waking frames begin at pose 1.
            sink.Add(g, wake.back(), RestFrame(breed, i + 1, 1.0f));
        }
        // Waking plays once, unlike the other three animations, which loop.
        sink.AddAnimation(g, n + "_wake", wake, 6.0f, false);
    }
}

}  // namespace artgen
