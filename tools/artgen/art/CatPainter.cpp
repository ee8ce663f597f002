#include "art/CatPainter.h"

#include <algorithm>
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
constexpr int kBodyW = 64;
constexpr int kBodyH = 96;
constexpr Vec2 kBodyPivot{32.0f, 46.0f};
constexpr int kHeadSize = 40;
constexpr Vec2 kHeadPivot{20.0f, 28.0f};

enum class Pattern { Tabby, Solid, Tuxedo, Calico, Points };

struct Skin {
    const char* name;
    Rgba coat;
    Rgba marking;  // stripes, patches or points
    Rgba light;    // muzzle, chest, paws
    Rgba nose;
    Pattern pattern;
    Rgba patch;  // second patch colour of calico coats
};

const std::array<Skin, 6> kSkins = {{
    {"ginger", Rgba::Hex(0xf5a04e), Rgba::Hex(0xd8722a), Rgba::Hex(0xffe2bd), Rgba::Hex(0xff8fa0),
     Pattern::Tabby, Rgba::Hex(0xd8722a)},
    {"grey", Rgba::Hex(0xa3acb8), Rgba::Hex(0x77818f), Rgba::Hex(0xe4e8ee), Rgba::Hex(0xf28aa0),
     Pattern::Tabby, Rgba::Hex(0x77818f)},
    {"black", Rgba::Hex(0x3f3c4c), Rgba::Hex(0x2c2a36), Rgba::Hex(0x5b5770), Rgba::Hex(0x8a6b7a),
     Pattern::Solid, Rgba::Hex(0x2c2a36)},
    {"white", Rgba::Hex(0xfbf8f3), Rgba::Hex(0xe7e0d8), Rgba::Hex(0xffffff), Rgba::Hex(0xffa0b4),
     Pattern::Solid, Rgba::Hex(0xe7e0d8)},
    {"calico", Rgba::Hex(0xfbf6ee), Rgba::Hex(0xf0953f), Rgba::Hex(0xffffff), Rgba::Hex(0xff9fb0),
     Pattern::Calico, Rgba::Hex(0x4d3d3a)},
    {"siamese", Rgba::Hex(0xf2e4cc), Rgba::Hex(0x6e5040), Rgba::Hex(0xfff6e6), Rgba::Hex(0x7a5a50),
     Pattern::Points, Rgba::Hex(0x6e5040)},
}};

struct EyeStyle {
    const char* name;
    Rgba iris;
    bool heart;
};

const std::array<EyeStyle, 5> kEyes = {{
    {"green", Rgba::Hex(0x7fd35a), false},
    {"blue", Rgba::Hex(0x5ab4ff), false},
    {"amber", Rgba::Hex(0xffb938), false},
    {"violet", Rgba::Hex(0xb48cff), false},
    {"hearts", Rgba::Hex(0xff6f91), true},
}};

// Stripes or patches clipped to `area`, placed in a frame centred on `c` with size `s`.
void Markings(Brush& b, const Skin& skin, const Shape& area, Vec2 c, float s, int salt) {
    switch (skin.pattern) {
        case Pattern::Tabby:
            for (int i = -2; i <= 2; ++i) {
                const float y = c.y + static_cast<float>(i) * s * 0.36f;
                b.Marking(
                    Shape::Capsule({c.x - s, y + s * 0.1f}, {c.x + s, y - s * 0.1f}, s * 0.07f),
                    area, skin.marking);
            }
            break;
        case Pattern::Calico: {
            Rng rng(15 + static_cast<std::uint64_t>(salt));
            for (int i = 0; i < 4; ++i) {
                const Vec2 at{c.x + rng.Uniform(-0.8f, 0.8f) * s, c.y + rng.Uniform(-1.f, 1.f) * s};
                const Rgba col = (i % 2 == 0) ? skin.marking : skin.patch;
                b.Marking(Shape::Ellipse(
                              at, {s * rng.Uniform(0.35f, 0.55f), s * rng.Uniform(0.3f, 0.5f)}),
                          area, col);
            }
            break;
        }
        case Pattern::Tuxedo:
        case Pattern::Solid:
        case Pattern::Points:
            break;
    }
}

// The head centred at c (scale 1 = 40 px frame); `earsBack` 0..1 flattens the ears.
Shape HeadShape(Vec2 c, float k) {
    return Shape::Ellipse(c, {11.5f * k, 10.5f * k});
}

void PaintHead(Brush& b, const Skin& skin, Vec2 c, float k, float earsBack) {
    const float lift = 0.35f * earsBack;
    for (int side = -1; side <= 1; side += 2) {
        const float mid = -kPi / 2.0f + side * (0.62f + lift);
        const Vec2 base1 = Vec2::Polar(c, 8.5f * k, mid - 0.42f);
        const Vec2 base2 = Vec2::Polar(c, 8.5f * k, mid + 0.42f);
        const Vec2 tip = Vec2::Polar(c, (17.5f - 4.0f * earsBack) * k, mid);
        const Vec2 ear[3] = {base1, tip, base2};
        const Rgba earCol = skin.pattern == Pattern::Points ? skin.marking : skin.coat;
        b.Flat(Shape::Polygon(ear).Grow(0.8f * k), earCol);
        const Vec2 inner[3] = {Vec2::Polar(c, 9.5f * k, mid - 0.25f),
                               Vec2::Polar(c, (15.0f - 3.5f * earsBack) * k, mid),
                               Vec2::Polar(c, 9.5f * k, mid + 0.25f)};
        b.Fill(Shape::Polygon(inner), skin.nose.Lighter(0.25f));
    }
    const Shape head = HeadShape(c, k);
    b.Part(head, skin.coat);
    switch (skin.pattern) {
        case Pattern::Tabby:
            for (int i = -1; i <= 1; ++i) {
                const float x = c.x + static_cast<float>(i) * 3.2f * k;
                b.Marking(Shape::Capsule({x, c.y + 2.0f * k},
                                         {x * 0.9f + c.x * 0.1f, c.y + 8.0f * k}, 0.9f * k),
                          head, skin.marking);
            }
            break;
        case Pattern::Calico:
            b.Marking(Shape::Circle({c.x - 7.0f * k, c.y + 3.0f * k}, 6.0f * k), head,
                      skin.marking);
            b.Marking(Shape::Circle({c.x + 8.0f * k, c.y + 6.0f * k}, 5.0f * k), head, skin.patch);
            break;
        case Pattern::Points:
            b.Marking(Shape::Ellipse({c.x, c.y - 6.0f * k}, {6.0f * k, 5.0f * k}), head,
                      skin.marking.Lighter(0.15f));
            break;
        case Pattern::Solid:
        case Pattern::Tuxedo:
            break;
    }
}

void PaintFace(Brush& b, const Skin& skin, Vec2 c, float k) {
    const Rgba muzzle = skin.pattern == Pattern::Points ? skin.marking.Lighter(0.3f) : skin.light;
    b.Fill(Shape::Ellipse({c.x - 2.4f * k, c.y - 6.2f * k}, {2.8f * k, 2.2f * k}) |
               Shape::Ellipse({c.x + 2.4f * k, c.y - 6.2f * k}, {2.8f * k, 2.2f * k}),
           muzzle);
    const Vec2 nose[3] = {
        {c.x - 1.6f * k, c.y - 8.6f * k}, {c.x + 1.6f * k, c.y - 8.6f * k}, {c.x, c.y - 6.9f * k}};
    b.Flat(Shape::Polygon(nose), skin.nose);
    const Rgba whisker = skin.pattern == Pattern::Solid && skin.coat.Luma() < 0.4f
                             ? Rgba::Hex(0xd9d4e6, 0.9f)
                             : Brush::InkFor(skin.coat).WithAlpha(0.75f);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 2; ++i) {
            const Vec2 from{c.x + side * 3.5f * k, c.y - (6.8f - i * 1.4f) * k};
            const Vec2 to{c.x + side * 15.5f * k, c.y - (9.5f - i * 3.4f) * k};
            b.Line(from, to, 0.7f * k, whisker);
        }
    }
}

void PaintEyes(Brush& b, const EyeStyle& e, Vec2 c, float k) {
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 at{c.x + side * 4.6f * k, c.y - 2.2f * k};
        if (e.heart) {
            b.Flat(Shape::Heart(at, 2.4f * k), e.iris);
            b.Fill(Shape::Circle({at.x - 0.9f * k, at.y - 0.9f * k}, 0.7f * k), palette::kWhite);
            continue;
        }
        const Shape eye = Shape::Ellipse(at, {3.0f * k, 3.3f * k});
        b.Flat(eye, e.iris);
        b.Fill(Shape::Ellipse(at, {0.9f * k, 2.5f * k}), palette::kInk);
        b.Fill(Shape::Circle({at.x - 1.1f * k, at.y - 1.3f * k}, 0.9f * k), palette::kWhite);
    }
}

void PaintKnockedEyes(Brush& b, Vec2 c, float k) {
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 at{c.x + side * 4.6f * k, c.y - 2.2f * k};
        const float r = 2.6f * k;
        b.Line({at.x - r, at.y - r}, {at.x + r, at.y + r}, 1.4f * k, palette::kInk);
        b.Line({at.x - r, at.y + r}, {at.x + r, at.y - r}, 1.4f * k, palette::kInk);
    }
}

void PaintClosedEyes(Brush& b, Vec2 c, float k, float open) {
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 at{c.x + side * 4.6f * k, c.y - 2.2f * k};
        if (open > 0.5f) {
            b.Flat(Shape::Ellipse(at, {2.6f * k, 1.4f * k}), Rgba::Hex(0x9bd36a));
            b.Fill(Shape::Ellipse(at, {0.7f * k, 1.3f * k}), palette::kInk);
        } else {
            b.Line({at.x - 2.4f * k, at.y}, {at.x + 2.4f * k, at.y + 0.4f * k}, 1.1f * k,
                   palette::kInk);
        }
    }
}

// One frame of the body. phase: run cycle angle; squash: hit pose amount (0 = none).
Canvas BodyFrame(const Skin& skin, float phase, float squash) {
    Canvas c(kBodyW, kBodyH);
    Brush b(c, 1.2f);
    const float cx = 32.0f;
    const float wide = 1.0f + 0.3f * squash;
    const float stride = squash > 0.0f ? 0.0f : 6.5f;
    const float chestY = 34.0f + 3.0f * squash;
    const float hipY = 54.0f + 3.0f * std::cos(phase) - 4.0f * squash;
    // Tail: sways opposite to the hips.
    std::vector<Vec2> tail;
    const Vec2 tailBase{cx, hipY + 11.0f};
    const float sway = squash > 0.0f ? 0.9f * squash : 0.45f * std::sin(phase + 1.2f);
    Vec2 p = tailBase;
    float angle = kPi / 2.0f;
    for (int i = 0; i < 6; ++i) {
        tail.push_back(p);
        angle += sway * 0.35f;
        p = Vec2::Polar(p, 4.6f, angle);
    }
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
    const std::array<Leg, 4> legs = {{{-1.0f, chestY - 2.0f, 0.0f},
                                      {1.0f, chestY - 2.0f, 0.7f},
                                      {-1.0f, hipY + 3.0f, kPi},
                                      {1.0f, hipY + 3.0f, kPi + 0.7f}}};
    for (const Leg& leg : legs) {
        const float reach = stride * std::sin(phase + leg.offset);
        const float spread = squash > 0.0f ? 6.0f * squash : 0.0f;
        const Vec2 hip{cx + leg.side * 6.0f * wide, leg.y};
        const Vec2 paw{cx + leg.side * (12.5f * wide + spread), leg.y - reach - spread * 0.5f};
        b.Part(Shape::Capsule(hip, paw, 3.4f), skin.coat);
        b.Part(Shape::Ellipse(paw, {3.2f, 3.6f}), pawCol);
    }
    // Torso.
    const Shape body = Shape::Ellipse({cx, chestY}, {9.5f * wide, 12.0f})
                           .Blend(Shape::Ellipse({cx, hipY}, {10.5f * wide, 13.0f}), 9.0f);
    b.Part(body, skin.coat);
    Markings(b, skin, body, {cx, (chestY + hipY) * 0.5f}, 14.0f, 0);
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
    const float sway = std::sin(static_cast<float>(frame) * kPi / 2.0f);
    // Tail curled round the haunches, its tip twitching.
    std::vector<Vec2> tail;
    float angle = 0.15f;
    for (int i = 0; i < 8; ++i) {
        tail.push_back(Vec2::Polar({cx, 52.0f}, 15.5f, angle));
        angle += 0.33f + (i >= 5 ? 0.12f * sway : 0.0f);
    }
    const Shape tailShape = Shape::Path(tail, 3.0f);
    b.Part(tailShape, skin.pattern == Pattern::Points ? skin.marking : skin.coat);
    const Shape haunch = Shape::Ellipse({cx, 52.0f}, {14.5f, 13.0f})
                             .Blend(Shape::Ellipse({cx, 40.0f}, {10.5f, 9.0f}), 6.0f);
    b.Part(haunch, skin.coat);
    Markings(b, skin, haunch, {cx, 48.0f}, 13.0f, 1);
    const Rgba pawCol = skin.pattern == Pattern::Points ? skin.marking : skin.light;
    b.Part(Shape::Ellipse({cx - 4.5f, 35.0f}, {3.2f, 3.8f}), pawCol);
    b.Part(Shape::Ellipse({cx + 4.5f, 35.0f}, {3.2f, 3.8f}), pawCol);
    const Vec2 head{cx, 29.0f - 0.6f * std::fabs(sway)};
    PaintHead(b, skin, head, 1.0f, 0.0f);
    PaintFace(b, skin, head, 1.0f);
    PaintClosedEyes(b, head, 1.0f, frame == 1 ? 1.0f : 0.0f);
    return c;
}

Canvas HeadFrame(const Skin& skin, float earsBack, float bob) {
    Canvas c(kHeadSize, kHeadSize);
    Brush b(c, 1.2f);
    PaintHead(b, skin, {20.0f, 20.0f + bob}, 1.0f, earsBack);
    return c;
}

SpriteInfo BodyInfo(const Canvas& c, float hipShift) {
    SpriteInfo info;
    info.pivot = PivotAt(c, kBodyPivot);
    info.anchors = {{"neck", {32.0f, 25.0f}},
                    {"pawLeft", {19.5f, 32.0f}},
                    {"pawRight", {44.5f, 32.0f}},
                    {"tail", {32.0f, 65.0f + hipShift}}};
    return info;
}

// The face seen from the front, for icons and portraits (scale 1: head 23 px wide).
void PaintFront(Canvas& canvas, const Skin& skin, const EyeStyle& eyes, Vec2 c, float k) {
    Brush b(canvas, std::max(1.0f, 1.15f * k));
    const Rgba earCol = skin.pattern == Pattern::Points ? skin.marking : skin.coat;
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 ear[3] = {{c.x + side * 3.0f * k, c.y - 8.5f * k},
                             {c.x + side * 10.5f * k, c.y - 15.5f * k},
                             {c.x + side * 11.0f * k, c.y - 3.0f * k}};
        b.Flat(Shape::Polygon(ear).Grow(0.9f * k), earCol);
        const Vec2 inner[3] = {{c.x + side * 5.0f * k, c.y - 8.0f * k},
                               {c.x + side * 9.8f * k, c.y - 12.8f * k},
                               {c.x + side * 9.8f * k, c.y - 5.0f * k}};
        b.Fill(Shape::Polygon(inner), skin.nose.Lighter(0.25f));
    }
    const Shape head = Shape::Ellipse(c, {11.5f * k, 10.0f * k});
    b.Part(head, skin.coat);
    switch (skin.pattern) {
        case Pattern::Tabby:
            for (int i = -1; i <= 1; ++i) {
                const float x = c.x + static_cast<float>(i) * 2.6f * k;
                b.Marking(Shape::Capsule({x, c.y - 10.0f * k}, {x, c.y - 5.5f * k}, 0.8f * k), head,
                          skin.marking);
            }
            for (int side = -1; side <= 1; side += 2) {
                b.Marking(Shape::Capsule({c.x + side * 12.0f * k, c.y + 0.5f * k},
                                         {c.x + side * 8.5f * k, c.y + 1.5f * k}, 0.7f * k),
                          head, skin.marking);
            }
            break;
        case Pattern::Calico:
            b.Marking(Shape::Circle({c.x - 7.0f * k, c.y - 6.0f * k}, 5.5f * k), head,
                      skin.marking);
            b.Marking(Shape::Circle({c.x + 8.0f * k, c.y - 5.0f * k}, 4.5f * k), head, skin.patch);
            break;
        case Pattern::Points:
            b.Marking(Shape::Ellipse({c.x, c.y + 3.0f * k}, {6.5f * k, 6.0f * k}), head,
                      skin.marking.Lighter(0.15f));
            break;
        case Pattern::Solid:
        case Pattern::Tuxedo:
            break;
    }
    const Rgba muzzle = skin.pattern == Pattern::Points ? skin.marking.Lighter(0.3f) : skin.light;
    b.Fill(Shape::Ellipse({c.x - 2.3f * k, c.y + 4.6f * k}, {2.8f * k, 2.2f * k}) |
               Shape::Ellipse({c.x + 2.3f * k, c.y + 4.6f * k}, {2.8f * k, 2.2f * k}),
           muzzle);
    PaintEyes(b, eyes, {c.x, c.y + 1.2f * k}, k * 0.9f);
    const Vec2 nose[3] = {
        {c.x - 1.5f * k, c.y + 2.6f * k}, {c.x + 1.5f * k, c.y + 2.6f * k}, {c.x, c.y + 4.0f * k}};
    b.Flat(Shape::Polygon(nose), skin.nose);
    const Rgba line = Brush::InkFor(skin.coat).WithAlpha(0.85f);
    b.Line({c.x, c.y + 4.0f * k}, {c.x - 1.6f * k, c.y + 5.6f * k}, 0.6f * k, line);
    b.Line({c.x, c.y + 4.0f * k}, {c.x + 1.6f * k, c.y + 5.6f * k}, 0.6f * k, line);
    const Rgba whisker = skin.coat.Luma() < 0.4f ? Rgba::Hex(0xd9d4e6, 0.9f) : line;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 2; ++i) {
            b.Line({c.x + side * 4.5f * k, c.y + (4.2f + i * 1.3f) * k},
                   {c.x + side * 15.0f * k, c.y + (3.0f + i * 3.0f) * k}, 0.55f * k, whisker);
        }
    }
}

}  // namespace

void CatPainter::PaintPortrait(Canvas& canvas, Vec2 centre, float scale, int skin) {
    const Skin& s =
        kSkins[static_cast<std::size_t>(std::clamp(skin, 0, static_cast<int>(kSkins.size()) - 1))];
    PaintFront(canvas, s, kEyes[0], centre, scale);
}

void CatPainter::Paint(SpriteSink& sink) {
    const std::string g = "Cat";
    for (const Skin& skin : kSkins) {
        const std::string n = skin.name;
        std::vector<std::string> run;
        for (int i = 0; i < 8; ++i) {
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
        PaintFace(fb, skin, {20.0f, 20.0f}, 1.0f);
        sink.Add(g, n + "_face", face, headInfo);

        Canvas icon(96, 96);
        icon.FillSoft(Shape::Ellipse({48.0f, 86.0f}, {26.0f, 6.0f}), palette::kShadow, 6.0f);
        PaintFront(icon, skin, kEyes[0], {48.0f, 54.0f}, 3.0f);
        sink.Add(g, n + "_icon", icon);
    }

    SpriteInfo headInfo;
    for (const EyeStyle& e : kEyes) {
        Canvas eyes(kHeadSize, kHeadSize);
        Brush b(eyes, 0.9f);
        PaintEyes(b, e, {20.0f, 20.0f}, 1.0f);
        headInfo.pivot = PivotAt(eyes, kHeadPivot);
        sink.Add(g, std::string("eyes_") + e.name, eyes, headInfo);

        Canvas icon(96, 96);
        PaintFront(icon, kSkins[1], e, {48.0f, 54.0f}, 3.0f);
        sink.Add(g, std::string("eyes_") + e.name + "_icon", icon);
    }
    Canvas knocked(kHeadSize, kHeadSize);
    Brush kb(knocked, 0.9f);
    PaintKnockedEyes(kb, {20.0f, 20.0f}, 1.0f);
    sink.Add(g, "eyes_knocked", knocked, headInfo);

    std::vector<std::string> stars;
    for (int i = 0; i < 4; ++i) {
        Canvas c(kHeadSize, kHeadSize);
        Brush b(c, 0.8f);
        for (int s = 0; s < 3; ++s) {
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
    shadow.FillSoft(Shape::Ellipse({33.0f, 47.0f}, {15.0f, 24.0f}), palette::kShadow, 8.0f);
    SpriteInfo shadowInfo;
    shadowInfo.pivot = PivotAt(shadow, kBodyPivot);
    sink.Add(g, "shadow", shadow, shadowInfo);
}

}  // namespace artgen
