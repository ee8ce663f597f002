/*
 * Paints the cat as layers that are put together later: bodies for running, sitting and being hit,
 * heads, faces, eyes, dizzy stars and a shadow, plus icons. Each frame gets its own canvas and
 * goes to the sink under a name built from skin, part and frame number, and the same names then
 * form the animation. Head layers share one canvas size and pivot, so they line up when stacked.
 * Eyes are separate from the skins, so any style fits any coat.
 */
#include "art/CatPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/Brush.h"
#include "art/CatLooks.h"
#include "art/Palette.h"

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kBodyW = 64;
constexpr int kBodyH = 96;
constexpr Vec2 kBodyPivot{32.0f, 46.0f};
constexpr int kHeadSize = 40;
// Lies 8 px below the head's centre at (20, 20). The nose points up, so this is at the back of the
// head, where it meets the body.
constexpr Vec2 kHeadPivot{20.0f, 28.0f};

using Skin = CatLooks::Skin;
using Pattern = CatLooks::Pattern;
using EyeStyle = CatLooks::EyeStyle;

// One frame of the body. phase: run cycle angle; squash: hit pose amount (0 = none).
Canvas BodyFrame(const Skin& skin, float phase, float squash) {
    // Painted from back to front: tail, legs, then the torso, which covers the tail's root and the
    // tops of the legs. The head is left out, as it has its own frames.
    Canvas c(kBodyW, kBodyH);
    Brush b(c, 1.2f);
    const float cx = 32.0f;
    const float wide = 1.0f + 0.3f * squash;
    const float stride = squash > 0.0f ? 0.0f : 6.5f;
    const float chestY = 34.0f + 3.0f * squash;
    // A hit pushes chest and hips together. At phase 0 they are 23 px apart without squash (34 and
    // 57) and 16 px at full squash (37 and 53), while `wide` grows to 1.3.
    const float hipY = 54.0f + 3.0f * std::cos(phase) - 4.0f * squash;
    // Tail: sways opposite to the hips.
    std::vector<Vec2> tail;
    const Vec2 tailBase{cx, hipY + 11.0f};
    const float sway = squash > 0.0f ? 0.9f * squash : 0.45f * std::sin(phase + 1.2f);
    Vec2 p = tailBase;
    float angle = kPi / 2.0f;
    for (int i = 0; i < 6; ++i) {
        tail.push_back(p);
        // The angle starts pointing straight down and turns a little more at each of six steps, so
        // the bend builds up towards the tip. A sway of 0.45 turns it 0.1575 rad a step, 0.945 rad
        // in all.
        angle += sway * 0.35f;
        p = Vec2::Polar(p, 4.6f, angle);
    }
    // The loop stores each point before stepping on, so the tip is added here as the seventh.
    tail.push_back(p);
    const Shape tailShape = Shape::Path(tail, 3.0f);
    b.Part(tailShape, skin.pattern == Pattern::Points ? skin.marking : skin.coat);
    if (skin.pattern == Pattern::Tabby) {
        for (std::size_t i = 2; i < tail.size(); i += 2) {
            b.Marking(Shape::Circle(tail[i], 1.8f), tailShape, skin.marking);
        }
    }
    // Legs and paws.
    const Rgba pawCol = skin.pattern == Pattern::Points ? skin.marking : skin.light;
    struct Leg {
        float side;
        float y;
        float offset;
    };
    // The hind legs run half a cycle behind the front ones, so one pair reaches forward while the
    // other pushes back. The extra 0.7 keeps left and right from moving exactly together.
    const std::array<Leg, 4> legs = {{{-1.0f, chestY - 2.0f, 0.0f},
                                      {1.0f, chestY - 2.0f, 0.7f},
                                      {-1.0f, hipY + 3.0f, kPi},
                                      {1.0f, hipY + 3.0f, kPi + 0.7f}}};
    for (const Leg& leg : legs) {
        const float reach = stride * std::sin(phase + leg.offset);
        const float spread = squash > 0.0f ? 6.0f * squash : 0.0f;
        const Vec2 hip{cx + leg.side * 6.0f * wide, leg.y};
        // A positive reach lowers y and so moves the paw towards the nose. In a hit the stride is
        // 0 and the paws are thrown outwards instead.
        const Vec2 paw{cx + leg.side * (12.5f * wide + spread), leg.y - reach - spread * 0.5f};
        b.Part(Shape::Capsule(hip, paw, 3.4f), skin.coat);
        b.Part(Shape::Ellipse(paw, {3.2f, 3.6f}), pawCol);
    }
    // Torso.
    const Shape body = Shape::Ellipse({cx, chestY}, {9.5f * wide, 12.0f})
                           .Blend(Shape::Ellipse({cx, hipY}, {10.5f * wide, 13.0f}), 9.0f);
    b.Part(body, skin.coat);
    // Centred midway between chest and hips, so the markings move with the body. The fixed salt
    // keeps calico patches the same in every run and hit frame.
    CatLooks::Markings(b, skin, body, {cx, (chestY + hipY) * 0.5f}, 14.0f, 0);
    if (skin.pattern == Pattern::Points) {
        b.Marking(Shape::Ellipse({cx, hipY + 8.0f}, {9.0f, 6.0f}), body,
                  skin.marking.Lighter(0.35f));
    }
    // Spine highlight keeps the top-down read.
    b.Marking(Shape::Capsule({cx, chestY - 6.0f}, {cx, hipY + 4.0f}, 1.4f), body,
              skin.coat.Lighter(0.18f).WithAlpha(0.8f));
    return c;
}

Canvas IdleFrame(const Skin& skin, int frame) {
    Canvas c(kBodyW, kBodyH);
    Brush b(c, 1.2f);
    const float cx = 32.0f;
    // Gives 0, 1, 0, -1 for frames 0 to 3, up to rounding, so the tail swings both ways and the
    // loop closes.
    const float sway = std::sin(static_cast<float>(frame) * kPi / 2.0f);
    // Tail curled round the haunches, its tip twitching.
    std::vector<Vec2> tail;
    float angle = 0.15f;
    for (int i = 0; i < 8; ++i) {
        tail.push_back(Vec2::Polar({cx, 52.0f}, 15.5f, angle));
        // Points lie on an arc around the haunches, 0.33 rad apart. Only the steps from i = 5 on
        // add the sway, so just the last two points move and the rest of the tail stays still.
        angle += 0.33f + (i >= 5 ? 0.12f * sway : 0.0f);
    }
    const Shape tailShape = Shape::Path(tail, 3.0f);
    b.Part(tailShape, skin.pattern == Pattern::Points ? skin.marking : skin.coat);
    const Shape haunch = Shape::Ellipse({cx, 52.0f}, {14.5f, 13.0f})
                             .Blend(Shape::Ellipse({cx, 40.0f}, {10.5f, 9.0f}), 6.0f);
    b.Part(haunch, skin.coat);
    CatLooks::Markings(b, skin, haunch, {cx, 48.0f}, 13.0f, 1);
    const Rgba pawCol = skin.pattern == Pattern::Points ? skin.marking : skin.light;
    b.Part(Shape::Ellipse({cx - 4.5f, 35.0f}, {3.2f, 3.8f}), pawCol);
    b.Part(Shape::Ellipse({cx + 4.5f, 35.0f}, {3.2f, 3.8f}), pawCol);
    // The absolute value lifts the head by 0.6 px in both frames 1 and 3, two small breaths per
    // loop.
    const Vec2 head{cx, 29.0f - 0.6f * std::fabs(sway)};
    // Unlike the running body, the sitting one includes head, face and eyes, so it is complete
    // without the head layers.
    CatLooks::Head(b, skin, head, 1.0f, 0.0f);
    CatLooks::Face(b, skin, head, 1.0f);
    CatLooks::ClosedEyes(b, head, 1.0f, frame == 1 ? 1.0f : 0.0f);
    return c;
}

Canvas HeadFrame(const Skin& skin, float earsBack, float bob) {
    Canvas c(kHeadSize, kHeadSize);
    Brush b(c, 1.2f);
    CatLooks::Head(b, skin, {20.0f, 20.0f + bob}, 1.0f, earsBack);
    return c;
}

// Anchors are pixels in the body canvas. `hipShift` moves the tail anchor with the hips: a run
// frame passes 3 cos(phase), the same term as in BodyFrame, so 65 + hipShift equals the 54 + 3
// cos(phase) + 11 where the tail starts.
SpriteInfo BodyInfo(const Canvas& c, float hipShift) {
    SpriteInfo info;
    info.pivot = PivotAt(c, kBodyPivot);
    info.anchors = {{"neck", {32.0f, 25.0f}},
                    {"pawLeft", {19.5f, 32.0f}},
                    {"pawRight", {44.5f, 32.0f}},
                    {"tail", {32.0f, 65.0f + hipShift}}};
    return info;
}

}  // namespace

// An index outside the table is clamped to the nearest end: -1 gives ginger and 99 gives siamese.
// The eyes are the first style, green.
void CatPainter::PaintPortrait(Canvas& canvas, Vec2 centre, float scale, int skin) {
    const Skin& s = CatLooks::Skins()[static_cast<std::size_t>(
        std::clamp(skin, 0, static_cast<int>(CatLooks::Skins().size()) - 1))];
    CatLooks::Front(canvas, s, CatLooks::EyeStyles()[0], centre, scale);
}

void CatPainter::Paint(SpriteSink& sink) {
    const std::string g = "Cat";
    for (const Skin& skin : CatLooks::Skins()) {
        const std::string n = skin.name;
        std::vector<std::string> run;
        for (int i = 0; i < 8; ++i) {
            // Eight steps of 45 degrees make one full turn, so frame 7 leads back into frame 0.
            const float phase = static_cast<float>(i) * kPi / 4.0f;
            Canvas frame = BodyFrame(skin, phase, 0.0f);
            run.push_back(n + "_body_run_" + std::to_string(i));
            sink.Add(g, run.back(), frame, BodyInfo(frame, 3.0f * std::cos(phase)));
        }
        sink.AddAnimation(g, n + "_body_run", run, 14.0f, true);
        std::vector<std::string> idle;
        for (int i = 0; i < 4; ++i) {
            Canvas frame = IdleFrame(skin, i);
            idle.push_back(n + "_body_idle_" + std::to_string(i));
            sink.Add(g, idle.back(), frame, BodyInfo(frame, 0.0f));
        }
        sink.AddAnimation(g, n + "_body_idle", idle, 4.0f, true);
        std::vector<std::string> hit;
        for (int i = 0; i < 2; ++i) {
            Canvas frame = BodyFrame(skin, 0.0f, i == 0 ? 0.6f : 1.0f);
            hit.push_back(n + "_body_hit_" + std::to_string(i));
            sink.Add(g, hit.back(), frame, BodyInfo(frame, -4.0f));
        }
        sink.AddAnimation(g, n + "_body_hit", hit, 8.0f, false);

        SpriteInfo headInfo;
        std::vector<std::string> headRun;
        std::vector<std::string> headHit;
        for (int i = 0; i < 2; ++i) {
            Canvas head = HeadFrame(skin, 0.0f, i == 0 ? 0.0f : -0.8f);
            // The pivot set here is used again for the hurt heads and the face below, which works
            // because all of them are the same size.
            headInfo.pivot = PivotAt(head, kHeadPivot);
            headRun.push_back(n + "_head_run_" + std::to_string(i));
            sink.Add(g, headRun.back(), head, headInfo);
            Canvas hurt = HeadFrame(skin, i == 0 ? 0.6f : 1.0f, 0.0f);
            headHit.push_back(n + "_head_hit_" + std::to_string(i));
            sink.Add(g, headHit.back(), hurt, headInfo);
        }
        sink.AddAnimation(g, n + "_head_run", headRun, 7.0f, true);
        sink.AddAnimation(g, n + "_head_hit", headHit, 8.0f, false);

        Canvas face(kHeadSize, kHeadSize);
        Brush fb(face, 1.0f);
        // Painted alone on a clear canvas, as the head frames hold only the head and ears.
        CatLooks::Face(fb, skin, {20.0f, 20.0f}, 1.0f);
        sink.Add(g, n + "_face", face, headInfo);

        Canvas icon(96, 96);
        icon.FillSoft(Shape::Ellipse({48.0f, 86.0f}, {26.0f, 6.0f}), palette::kShadow, 6.0f);
        // At scale 3 the whiskers reach 45 px to each side of x = 48, from 3 to 93, which just
        // fits the 96 px icon.
        CatLooks::Front(icon, skin, CatLooks::EyeStyles()[0], {48.0f, 54.0f}, 3.0f);
        sink.Add(g, n + "_icon", icon);
    }

    // Keeps the pivot set in the eye loop for the knocked eyes and the stars, so that loop has to
    // run before them.
    SpriteInfo headInfo;
    for (const EyeStyle& e : CatLooks::EyeStyles()) {
        Canvas eyes(kHeadSize, kHeadSize);
        Brush b(eyes, 0.9f);
        CatLooks::Eyes(b, e, {20.0f, 20.0f}, 1.0f);
        headInfo.pivot = PivotAt(eyes, kHeadPivot);
        sink.Add(g, std::string("eyes_") + e.name, eyes, headInfo);

        Canvas icon(96, 96);
        // Each eye icon uses the grey cat, so only the eyes differ between them.
        CatLooks::Front(icon, CatLooks::Skins()[1], e, {48.0f, 54.0f}, 3.0f);
        sink.Add(g, std::string("eyes_") + e.name + "_icon", icon);
    }
    Canvas knocked(kHeadSize, kHeadSize);
    Brush kb(knocked, 0.9f);
    CatLooks::KnockedEyes(kb, {20.0f, 20.0f}, 1.0f);
    sink.Add(g, "eyes_knocked", knocked, headInfo);

    std::vector<std::string> stars;
    for (int i = 0; i < 4; ++i) {
        Canvas c(kHeadSize, kHeadSize);
        Brush b(c, 0.8f);
        for (int s = 0; s < 3; ++s) {
            // Three stars sit 120 degrees apart and move 30 degrees a frame. After four frames
            // each has reached the next one's place and tilt, so the loop has no jump though no
            // star makes a full round. Radii of 13 and 6 flatten the circle into a ring seen at a
            // slant.
            const float a =
                static_cast<float>(i) * kPi / 6.0f + static_cast<float>(s) * 2.0f * kPi / 3.0f;
            const Vec2 at{20.0f + 13.0f * std::cos(a), 18.0f + 6.0f * std::sin(a)};
            b.Flat(Shape::Star(at, 3.6f, 1.6f, 5, a), palette::kYellow);
        }
        stars.push_back("dizzy_stars_" + std::to_string(i));
        sink.Add(g, stars.back(), c, headInfo);
    }
    sink.AddAnimation(g, "dizzy_stars", stars, 10.0f, true);

    Canvas shadow(kBodyW, kBodyH);
    // Centred 1 px right of and below the body pivot, away from the light at the top left.
    shadow.FillSoft(Shape::Ellipse({33.0f, 47.0f}, {15.0f, 24.0f}), palette::kShadow, 8.0f);
    SpriteInfo shadowInfo;
    shadowInfo.pivot = PivotAt(shadow, kBodyPivot);
    sink.Add(g, "shadow", shadow, shadowInfo);
}

}  // namespace artgen
