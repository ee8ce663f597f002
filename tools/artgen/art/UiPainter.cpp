/*
 * Paints the panels, buttons, tabs, bars, frames and small controls of the interface and adds them
 * to the sink under "UI". Paint picks the colours and sizes, a helper returns the canvas, and
 * Sliced attaches a border to the pieces that need one; one-off pieces are painted directly in
 * Paint. The border numbers in Paint and the corner sizes in the helpers belong together, so a
 * larger corner needs a matching look at its border. Shadows and lips are painted before the body
 * that covers them.
 */
#include "art/UiPainter.h"

#include <array>
#include <cmath>
#include <string>

#include "art/Brush.h"
#include "art/Palette.h"

namespace artgen {

namespace {

Shape Box(float x, float y, float w, float h, float corner = 0.0f) {
    return Shape::Rect({x + w * 0.5f, y + h * 0.5f}, {w * 0.5f, h * 0.5f}, corner);
}

// Only the border is set, in the order l, b, r, t; the other fields of SpriteInfo keep their
// defaults.
SpriteInfo Sliced(int l, int b, int r, int t) {
    SpriteInfo info;
    info.border = std::array<int, 4>{l, b, r, t};
    return info;
}

// The lip is a darker copy of the body shifted down, so it shows as a rim below it. The body gives
// up that height: with h = 96 and a lip of 6 it spans y 3 to 85 and the lip ends at 91, still on
// the canvas. A lip of 0 skips the copy, which the two translucent panels use so that no darker
// shape lies behind their fill.
Canvas Panel(int w, int h, Rgba fill, float corner, float lip) {
    Canvas c(w, h);
    Brush b(c, 3.0f);
    const Shape body = Box(4, 3, w - 8.0f, h - 8.0f - lip, corner);
    c.FillSoft(body.Move({0, lip + 2.0f}), palette::kShadow.WithAlpha(0.35f), 4.0f);
    if (lip > 0.0f) {
        b.Flat(body.Move({0, lip}), fill.Darker(0.28f));
    }
    b.Flat(body, fill);
    c.Fill(Box(10, 8, w - 20.0f, 5.0f, 2.5f), fill.Lighter(0.35f).WithAlpha(0.8f));
    return c;
}

enum class State { Normal, Pressed, Disabled };

// Paints a button with its face, lip and shine. A disabled button ignores `colour`, so the
// disabled pictures of one shape are alike for all colours.
Canvas Button(int w, int h, Rgba colour, State state, bool round) {
    Canvas c(w, h);
    Brush b(c, 3.0f);
    const Rgba face = state == State::Disabled ? Rgba::Hex(0xb7b0bb) : colour;
    // Lip and drop add up to 7 in every state. At h = 80 the face spans y 4 to 70 and the lip ends
    // at 77; when pressed the face spans 9 to 75 and the lip still ends at 77. The base stays put
    // and only the face sinks.
    const float lip = state == State::Pressed ? 2.0f : 7.0f;
    const float drop = state == State::Pressed ? 5.0f : 0.0f;
    const float faceH = h - 14.0f;
    // A round button takes its diameter from the height, so w must be at least h - 14: 96 x 104
    // gives a 90 px circle with 3 px free on each side. For the long button the corner is 66 *
    // 0.42 = 27.7 px, which with the 4 px inset fits in its border of 34.
    const Shape body = round ? Shape::Circle({w * 0.5f, 4.0f + faceH * 0.5f + drop}, faceH * 0.5f)
                             : Box(4, 4 + drop, w - 8.0f, faceH, faceH * 0.42f);
    c.FillSoft(body.Move({0, lip + 2.0f}), palette::kShadow.WithAlpha(0.3f), 4.0f);
    b.Flat(body.Move({0, lip}), face.Darker(0.3f));
    b.Flat(body, face);
    const Shape shine = round ? Shape::Ellipse({w * 0.5f, 4.0f + faceH * 0.28f + drop},
                                               {faceH * 0.3f, faceH * 0.12f})
                              : Box(14, 9 + drop, w - 28.0f, faceH * 0.22f, faceH * 0.11f);
    c.Fill(shine, palette::kWhite.WithAlpha(state == State::Disabled ? 0.25f : 0.45f));
    return c;
}

Canvas Tab(bool active) {
    const int w = 120;
    const int h = 64;
    Canvas c(w, h);
    Brush b(c, 3.0f);
    const float top = active ? 4.0f : 12.0f;
    const Rgba fill = active ? palette::kCream : Rgba::Hex(0xd8c6b4);
    const Shape body =
        Box(4, top, w - 8.0f, h + 20.0f - top, 18.0f) & Box(0, 0, static_cast<float>(w), h - 0.0f);
    b.Flat(body, fill);
    c.Fill(Box(14, top + 6, w - 28.0f, 4, 2), fill.Lighter(0.4f).WithAlpha(0.8f));
    return c;
}

Canvas Pill(int w, int h, Rgba fill, bool shine, bool stripes) {
    Canvas c(w, h);
    Brush b(c, 2.5f);
    // A corner of half the body's height makes both ends full half circles.
    const Shape body = Box(3, 3, w - 6.0f, h - 6.0f, (h - 6.0f) * 0.5f);
    b.Flat(body, fill);
    if (stripes) {
        // Slanted bands 6 px wide, one every 12 px, each leaning right by 0.6 of the height.
        // Counting from -1 lets a band that starts left of the canvas lean into it, and the clip
        // keeps all of them inside the pill.
        for (int i = -1; i < w / 12 + 1; ++i) {
            const float x = i * 12.0f;
            const Vec2 q[4] = {{x, static_cast<float>(h)},
                               {x + 6, static_cast<float>(h)},
                               {x + 6 + h * 0.6f, 0},
                               {x + h * 0.6f, 0}};
            c.FillClipped(Shape::Polygon(q), body, fill.Lighter(0.15f));
        }
    }
    if (shine) {
        c.FillClipped(Box(8, 6, w - 16.0f, (h - 6.0f) * 0.3f, 3), body,
                      palette::kWhite.WithAlpha(0.45f));
    }
    return c;
}

Canvas Frame(int size, Rgba fill, Rgba border, float width, bool glow) {
    Canvas c(size, size);
    Brush b(c, 2.5f);
    const Shape body = Box(6, 6, size - 12.0f, size - 12.0f, 16.0f);
    if (glow) {
        c.FillSoft(body.Grow(3.0f), palette::kYellow.WithAlpha(0.8f), 8.0f);
    }
    b.Flat(body, fill);
    // Shrinking the body by half the width first, 2.5 px for a 5 px border, moves the ring inwards
    // from the body's edge.
    c.Fill(body.Grow(-width * 0.5f).Shell(width), border);
    return c;
}

Canvas Toggle(bool on) {
    Canvas c(88, 48);
    Brush b(c, 3.0f);
    const Shape track = Box(4, 6, 80, 36, 18);
    b.Flat(track, on ? palette::kGreen : Rgba::Hex(0xb7b0bb));
    // The track runs from x 4 to 84 with an 18 px corner, so its ends are centred on 22 and 66.
    // The knob sits on those centres and leaves 3 px of track around it.
    const Shape knob = Shape::Circle({on ? 66.0f : 22.0f, 24}, 15);
    c.FillSoft(knob.Move({0, 2}), palette::kShadow, 3.0f);
    b.Part(knob, palette::kWhite);
    return c;
}

Canvas Arrow(bool left) {
    Canvas c(64, 64);
    Brush b(c, 3.0f);
    const float s = left ? -1.0f : 1.0f;
    // The sign of s mirrors the chevron: its tip is at x 42 for right and 22 for left. Joining the
    // two strokes into one shape first lets them be painted as a single piece, without a seam at
    // the tip.
    const Shape chevron = Shape::Capsule({32 - s * 10, 14}, {32 + s * 10, 32}, 6) |
                          Shape::Capsule({32 + s * 10, 32}, {32 - s * 10, 50}, 6);
    b.Flat(chevron, palette::kWhite.WithAlpha(0.95f));
    return c;
}

}  // namespace

void UiPainter::Paint(SpriteSink& sink) {
    const std::string g = "UI";
    sink.Add(g, "panel", Panel(96, 96, palette::kCream, 26.0f, 6.0f), Sliced(36, 40, 36, 34));
    sink.Add(g, "panel_dark", Panel(96, 96, Rgba::Hex(0x4a3a52, 0.88f), 26.0f, 0.0f),
             Sliced(34, 34, 34, 34));
    sink.Add(g, "panel_header", Panel(128, 56, palette::kOrange, 20.0f, 5.0f),
             Sliced(30, 26, 30, 24));
    sink.Add(g, "popup_banner", Panel(128, 64, Rgba::Hex(0x3d2b3d, 0.9f), 24.0f, 0.0f),
             Sliced(30, 30, 30, 30));
    Canvas field(96, 56);
    {
        Brush b(field, 2.5f);
        const Shape body = Box(3, 3, 90, 50, 14);
        b.Flat(body, palette::kWhite);
        // The darker strip along the top makes the field look sunken. It is clipped because its
        // square corners would stick out past the round ones.
        field.FillClipped(Box(3, 3, 90, 8), body, Rgba::Hex(0xe6dde6));
    }
    sink.Add(g, "input_field", field, Sliced(22, 22, 22, 22));
    Canvas shade(8, 8);
    shade.Fill(Box(0, 0, 8, 8), Rgba::Hex(0x1c1420, 0.6f));
    sink.Add(g, "shade", shade, Sliced(0, 0, 0, 0));
    Canvas divider(64, 6);
    divider.Fill(Box(0, 1, 64, 4, 2), Rgba::Hex(0xd8c6b4));
    sink.Add(g, "divider", divider, SpriteInfo{{0.5f, 0.5f}, std::nullopt, "", {"tileable-x"}, {}});

    struct Colour {
        const char* name;
        Rgba rgb;
    };
    const std::array<Colour, 4> colours = {{{"green", palette::kGreen},
                                            {"orange", palette::kOrange},
                                            {"blue", palette::kBlue},
                                            {"red", palette::kRed}}};
    const std::array<std::pair<const char*, State>, 3> states = {
        {{"normal", State::Normal}, {"pressed", State::Pressed}, {"disabled", State::Disabled}}};
    for (const Colour& col : colours) {
        for (const auto& [sname, state] : states) {
            sink.Add(g, std::string("btn_") + col.name + "_" + sname,
                     Button(160, 80, col.rgb, state, false), Sliced(34, 34, 34, 34));
        }
    }
    // These are positions in `colours`, orange and blue, so reordering that array changes which
    // round buttons are made. They are added without a border, unlike the long ones.
    for (int i : {1, 2}) {
        for (const auto& [sname, state] : states) {
            sink.Add(
                g,
                std::string("btn_round_") + colours[static_cast<std::size_t>(i)].name + "_" + sname,
                Button(96, 104, colours[static_cast<std::size_t>(i)].rgb, state, true));
        }
    }
    sink.Add(g, "tab_active", Tab(true), Sliced(26, 8, 26, 28));
    sink.Add(g, "tab_inactive", Tab(false), Sliced(26, 8, 26, 34));

    // A pill's border is its 3 px inset plus its end radius: 3 + 11 = 14 at height 28, 3 + 17 = 20
    // at 40 and 3 + 7 = 10 at 20. Two borders take up the whole height, so the part between them
    // lies along the length only, here 64 - 28 = 36 px.
    sink.Add(g, "gauge_bg", Pill(64, 28, Rgba::Hex(0x4a3a52), false, false),
             Sliced(14, 14, 14, 14));
    sink.Add(g, "gauge_fill_green", Pill(64, 28, palette::kGreen, true, false),
             Sliced(14, 14, 14, 14));
    sink.Add(g, "gauge_fill_gold", Pill(64, 28, palette::kGold, true, false),
             Sliced(14, 14, 14, 14));
    sink.Add(g, "gauge_fill_red", Pill(64, 28, palette::kRed, true, false), Sliced(14, 14, 14, 14));
    Canvas gaugeFrame(64, 28);
    gaugeFrame.Fill(Box(3, 3, 58, 22, 11).Shell(3.0f), palette::kInk);
    sink.Add(g, "gauge_frame", gaugeFrame, Sliced(14, 14, 14, 14));
    sink.Add(g, "level_bar_bg", Pill(128, 40, Rgba::Hex(0x4a3a52), false, false),
             Sliced(20, 20, 20, 20));
    sink.Add(g, "level_bar_fill", Pill(128, 40, palette::kGold, true, true),
             Sliced(20, 20, 20, 20));
    Canvas badge(80, 80);
    {
        Brush b(badge, 3.0f);
        const Shape star =
            Shape::Star({40, 42}, 36, 24, 8, 0.2f).Blend(Shape::Circle({40, 42}, 25), 6.0f);
        badge.FillSoft(star.Move({0, 3}), palette::kShadow, 4.0f);
        b.Part(star, palette::kGold);
        // The disc and its ring come after the star, which would otherwise cover them. All three
        // share the centre (40, 42).
        badge.Fill(Shape::Circle({40, 42}, 21), palette::kOrange);
        badge.Fill(Shape::Circle({40, 42}, 21).Shell(2.5f), Brush::InkFor(palette::kGold));
    }
    sink.Add(g, "level_badge", badge);

    sink.Add(g, "frame_item", Frame(96, palette::kCream, Rgba::Hex(0xd8c6b4), 5.0f, false),
             Sliced(26, 26, 26, 26));
    // The glow spreads beyond the body, so this frame has a wider border, 28 instead of 26.
    sink.Add(g, "frame_item_selected", Frame(96, palette::kCream, palette::kGold, 7.0f, true),
             Sliced(28, 28, 28, 28));
    sink.Add(g, "frame_item_locked",
             Frame(96, Rgba::Hex(0xcfc7d2), Rgba::Hex(0xa89eae), 5.0f, false),
             Sliced(26, 26, 26, 26));
    Canvas avatar(112, 112);
    {
        Brush b(avatar, 3.0f);
        b.Flat(Shape::Circle({56, 56}, 50).Shell(10.0f), palette::kGold);
        avatar.Fill(Shape::Circle({56, 56}, 45), palette::kCream.WithAlpha(0.6f));
    }
    sink.Add(g, "frame_avatar", avatar);
    sink.Add(g, "toggle_on", Toggle(true));
    sink.Add(g, "toggle_off", Toggle(false));
    sink.Add(g, "slider_track", Pill(64, 20, Rgba::Hex(0xd8c6b4), false, false),
             Sliced(10, 10, 10, 10));
    sink.Add(g, "slider_fill", Pill(64, 20, palette::kOrange, true, false), Sliced(10, 10, 10, 10));
    Canvas knob(40, 40);
    {
        Brush b(knob, 2.5f);
        // The shadow sits 3 px below the knob and is painted first, so only its lower edge shows.
        knob.FillSoft(Shape::Circle({20, 22}, 15), palette::kShadow, 3.0f);
        b.Part(Shape::Circle({20, 19}, 15), palette::kWhite);
    }
    sink.Add(g, "slider_knob", knob);
    sink.Add(g, "arrow_left", Arrow(true));
    sink.Add(g, "arrow_right", Arrow(false));
}

}  // namespace artgen
