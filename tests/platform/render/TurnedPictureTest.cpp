// Turned pictures drawn into the window's picture are sampled by our own loop; in a target
// SDL turns a copy. Whole quarter turns show the picture's own pixels; other turns stay
// within a small bound of SDL's.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/assets/AssetLoader.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TransformCache.h"
#include "platform/render/TurnedPicture.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// A picture whose every pixel differs from its neighbours, in ARGB8888 words.
std::vector<std::uint32_t> Words(int width, int height) {
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * height);
    // Red grows only with x and green only with y, so a word tells which pixel it came from and a
    // wrong sample can be traced. Pixel (2, 1) is 0xFF130D02: 2 * 9 + 1 = 19, 1 * 11 + 2 = 13, 2 *
    // 1 = 2. The bytes are not masked, so the formula holds only for small pictures: red spills
    // over from x = 29, green from y = 24.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            words[static_cast<std::size_t>(y) * width + x] =
                0xFF000000u | static_cast<std::uint32_t>(x * 9 + 1) << 16 |
                static_cast<std::uint32_t>(y * 11 + 2) << 8 | static_cast<std::uint32_t>(x * y);
    }
    return words;
}

// SampleRow is called directly on a word buffer, with no renderer. Each box pixel is mapped back
// to its picture pixel by hand and must match exactly, and the border around the picture must come
// out as zero.
TEST(TurnedPictureTest, WholeQuarterTurnsAndMirrorsShowThePicturesOwnPixels) {
    // The sides differ so that a turn which forgets to swap width and height cannot pass.
    constexpr int w = 7, h = 4;
    const std::vector<std::uint32_t> words = Words(w, h);
    // A row takes w * 4 bytes, since each pixel is one 32-bit word.
    const TurnedPicture::Source source{reinterpret_cast<const std::uint8_t*>(words.data()), w * 4,
                                       w, h};
    struct Case {
        // Counted in quarters of a degree: 360 is a 90 degree turn, 720 half a turn, 1080 three
        // quarters.
        int quarterDegrees;
        bool flipX, flipY;
    };
    for (const Case c : {Case{360, false, false}, Case{720, false, false}, Case{1080, false, false},
                         Case{360, true, false}, Case{720, false, true}, Case{1080, true, true}}) {
        const TurnedPicture::Turn turn{w, h, c.quarterDegrees, c.flipX, c.flipY};
        const TextureSize box = TurnedPicture::Box(turn);
        const bool sideways = c.quarterDegrees != 720;
        // The box has one empty pixel on each side. Half a turn of the 7 by 4 picture gives 9 by
        // 6, the sideways turns give 6 by 9. The check is fatal because the loops below are sized
        // by the box.
        ASSERT_EQ(box, sideways ? (TextureSize{h + 2, w + 2}) : (TextureSize{w + 2, h + 2}));
        std::vector<std::uint32_t> row(static_cast<std::size_t>(box.width));
        for (int y = 0; y < box.height; ++y) {
            const TurnedPicture::Span span =
                TurnedPicture::SampleRow(source, turn, y, 0, box.width, row.data());
            for (int x = 0; x < box.width; ++x) {
                // The box pixel's picture pixel, turned back counter-clockwise as seen.
                const int bx = x - 1, by = y - 1;
                // With a turn of 360, box pixel (1, 1) has bx = 0 and by = 0, which gives px = 6
                // and py = 0.
                int px = bx, py = by;
                if (c.quarterDegrees == 360)
                    px = w - 1 - by, py = bx;
                else if (c.quarterDegrees == 720)
                    px = w - 1 - bx, py = h - 1 - by;
                else if (c.quarterDegrees == 1080)
                    px = by, py = h - 1 - bx;
                const bool inside = px >= 0 && px < w && py >= 0 && py < h;
                // The mirror is applied after turning back, so it acts along the picture's own
                // axes and not the box's. It maps 0..w-1 and 0..h-1 onto themselves, so the inside
                // test above holds for the mirrored pixel too.
                if (c.flipX)
                    px = w - 1 - px;
                if (c.flipY)
                    py = h - 1 - py;
                // Outside the picture px or py can be negative, so the word is looked up only when
                // inside is true.
                const std::uint32_t want =
                    inside ? words[static_cast<std::size_t>(py) * w + px] : 0u;
                EXPECT_EQ(row[static_cast<std::size_t>(x)], want)
                    << c.quarterDegrees << (c.flipX ? " x" : "") << (c.flipY ? " y" : "") << " at "
                    << x << ", " << y;
            }
            // The first and last rows are all border. They report an empty span with both ends at
            // the box width, while picture rows run from 1 up to, but not including, width - 1.
            const bool inRows = y >= 1 && y <= box.height - 2;
            EXPECT_EQ(span.begin, inRows ? 1 : box.width);
            EXPECT_EQ(span.end, inRows ? box.width - 1 : box.width);
        }
    }
}

// A soft round picture with a sharp pattern inside: the worst case for sampling.
Image Ball(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Measured from the pixel's centre as a share of each side, so a picture with unequal
            // sides gets an ellipse. The distance d is 1 where it touches the edges.
            const float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy) * 2.0f;
            // Opaque up to d = 0.75, then fading evenly to nothing at d = 1; d = 0.875 gives 0.5 *
            // 255, cut to 127. Corners have d above 1, and the clamp keeps that negative value
            // from reaching the cast to an unsigned byte.
            const auto a =
                static_cast<std::uint8_t>(std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f) * 255);
            // Blue flips between 20 and 220 in squares of four pixels, which gives the sharp
            // edges, while red and green are smooth ramps.
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 255 / width),
                       static_cast<std::uint8_t>(y * 255 / height),
                       static_cast<std::uint8_t>(((x / 4 + y / 4) % 2) * 200 + 20), a});
        }
    }
    return image;
}

// Sets up two places to draw, the window's own picture and a render target. Both are 540 by 960,
// so the images read back from them can be compared pixel by pixel.
class TurnedOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL looks at this variable when its video starts, so it has to be set before the window
        // is opened.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowSettings settings;
        settings.hidden = true;
        settings.width = 540;
        settings.height = 960;
        window = Window::Open(settings);
        ASSERT_NE(window, nullptr);
        renderer = SdlRenderer::CreateForWindow(*window, RendererRequest::Software, assets);
        ASSERT_NE(renderer, nullptr);
        screen = renderer->ScreenTarget();
        ASSERT_NE(screen, kNoTexture);
        target = renderer->CreateRenderTarget(540, 960);
    }
    void TearDown() override {
        // The switch is static and outlives the fixture, so it is put back here for the next test.
        TurnedPicture::UseOwnTurns(true);
        // The renderer was created for the window and goes before it.
        renderer.reset();
        window.reset();
        Application::ResetForTesting();
        Time::Reset();
    }

    // The quad drawn over a plain background into `into`, read back.
    Image Drawn(TextureId into, const QuadDraw& q) {
        renderer->SetTarget(into);
        renderer->Clear({0.2f, 0.5f, 0.3f, 1});
        renderer->DrawQuad(q);
        Image out;
        // An ASSERT cannot be used in a function that returns a value. If the read fails, the test
        // is marked as failed and goes on with whatever is in the image.
        EXPECT_TRUE(renderer->ReadPixels(into, out));
        // Presented only after the read, because SDL does not promise what the back buffer holds
        // after a present.
        renderer->Present(into);
        return out;
    }

    AssetLoader assets{AssetLoader::FindRoot()};
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlRenderer> renderer;
    TextureId screen = kNoTexture;
    TextureId target = kNoTexture;
};

struct Difference {
    int largest = 0;  // of any byte
    double mean = 0;  // over the bytes of the pixels that differ at all
    int pixels = 0;   // that differ
    int drawn = 0;    // pixels the quad changed, in the reference
};

// Walks the size of the first image and reads the second at the same places, so both must be
// equally large. The background must be the exact bytes of an untouched pixel, or the drawn count
// is wrong.
Difference Compare(const Image& want, const Image& got, Rgba8 background) {
    Difference d;
    long total = 0;
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x) {
            const Rgba8 a = want.At(x, y), b = got.At(x, y);
            // Counted before equal pixels are skipped, so it covers the whole quad and not just
            // the differing part.
            d.drawn += a == background ? 0 : 1;
            if (a == b)
                continue;
            ++d.pixels;
            for (const auto& [p, q] :
                 {std::pair{a.r, b.r}, std::pair{a.g, b.g}, std::pair{a.b, b.b}}) {
                d.largest = std::max(d.largest, std::abs(int{p} - int{q}));
                total += std::abs(int{p} - int{q});
            }
        }
    }
    d.mean = d.pixels > 0 ? static_cast<double>(total) / (3.0 * d.pixels) : 0.0;
    return d;
}

// The reference is drawn into the target with our own turns off. The same quad is then drawn with
// them on, into the window's picture and into the target, and both results are held to the same
// bounds.
TEST_F(TurnedOnScreenTest, TurnedPicturesLandAsSdlTurnsThemInATarget) {
    // Whole quarter turns land exactly; other turns within a step or two of the rounding
    // of SDL's steps (its turned copy's soft edges, a tint multiplied in before the turn).
    const TextureId ball = renderer->CreateTexture(Ball(40, 40), "ball");
    const TextureId cat = renderer->CreateTexture(Ball(64, 96), "cat");
    struct Case {
        const char* what;
        TextureId texture;
        Rect rect;
        float rotation;
        bool flipX, flipY;
        Color color;
        int largest;
    };
    const Color white{1, 1, 1, 1};
    for (const Case& c : {
             Case{"a quarter turn", ball, {100, 100, 40, 40}, 90, false, false, white, 0},
             Case{"half a turn", ball, {100, 100, 40, 40}, 180, false, false, white, 0},
             Case{"three quarters", ball, {100, 100, 40, 40}, 270, false, false, white, 0},
             Case{"a small lean", ball, {100, 100, 40, 40}, 1.5f, false, false, white, 1},
             Case{"odd", ball, {100.4f, 100.7f, 40, 40}, 37.25f, false, false, white, 1},
             Case{"mirrored", ball, {100, 100, 40, 40}, 200.25f, true, false, white, 1},
             Case{"upside down", ball, {100, 100, 40, 40}, -13, true, true, white, 1},
             Case{"shrunk", ball, {100, 100, 32, 32}, 2.25f, false, false, white, 1},
             Case{"the cat", cat, {200, 300, 49, 70}, 1.25f, false, false, white, 1},
             Case{"grown", cat, {200, 300, 90, 130}, -5, true, false, white, 2},
             Case{"tinted", ball, {100, 100, 40, 40}, 20, false, false, {0.9f, 0.6f, 0.3f, 1}, 2},
             Case{"fading", ball, {100, 100, 40, 40}, 20, false, false, {1, 1, 1, 0.5f}, 2},
             Case{"past the left", ball, {-20, 100, 40, 40}, 10, false, false, white, 1},
             Case{"past the corner", cat, {510, 920, 49, 70}, 3, false, false, white, 1},
         }) {
        QuadDraw q;
        q.texture = c.texture;
        q.rect = c.rect;
        q.pivot = {c.rect.width * 0.5f, c.rect.height * 0.5f};
        q.rotation = c.rotation;
        q.flipX = c.flipX;
        q.flipY = c.flipY;
        q.color = c.color;
        // The switch affects later draws, so the reference must be finished before it is turned on
        // again.
        TurnedPicture::UseOwnTurns(false);
        const Image want = Drawn(target, q);
        TurnedPicture::UseOwnTurns(true);
        // Drawn on the window's pixels, and a turned copy made for a target.
        for (const TextureId into : {screen, target}) {
            const Image got = Drawn(into, q);
            // The corner pixel supplies the background as rounded bytes. This works as long as no
            // case covers (0, 0) of the image.
            const Difference d = Compare(want, got, want.At(0, 0));
            EXPECT_LE(d.largest, c.largest) << c.what;
            // Untinted, only some edge pixels round otherwise; tinted or faded, about half.
            const bool tinted = c.color.r < 1.0f || c.color.a < 1.0f;
            EXPECT_LE(d.pixels, tinted ? d.drawn * 2 / 3 : d.drawn / 8) << c.what;
            // Without this a quad that was never drawn would pass, as two plain backgrounds do not
            // differ.
            EXPECT_GT(d.drawn, 300) << c.what;
        }
    }
}

// The switch for our own turns is not touched here, so both passes run under the same setting and
// have to agree in every pixel.
TEST_F(TurnedOnScreenTest, AClippedTurnIsDrawnAsInATarget) {
    const TextureId ball = renderer->CreateTexture(Ball(40, 40), "ball");
    Image want, got;
    for (const TextureId into : {target, screen}) {
        renderer->SetTarget(into);
        renderer->Clear({0.2f, 0.5f, 0.3f, 1});
        // Covers columns 110 to 129, which makes 109 and 130 the nearest ones outside.
        const Rect clip{110, 110, 20, 60};
        renderer->SetClipRect(&clip);
        QuadDraw q;
        q.texture = ball;
        q.rect = {100, 100, 40, 40};
        q.pivot = {20, 20};
        q.rotation = 33;
        renderer->DrawQuad(q);
        renderer->SetClipRect(nullptr);
        ASSERT_TRUE(renderer->ReadPixels(into, into == target ? want : got));
        renderer->Present(into);
    }
    const Difference d = Compare(want, got, want.At(0, 0));
    EXPECT_EQ(d.pixels, 0);
    EXPECT_GT(d.drawn, 300);
    for (int y = 0; y < want.Height(); ++y) {
        for (const int x : {109, 130})  // nothing beside the clip
            EXPECT_EQ(got.At(x, y), want.At(0, 0)) << x << ", " << y;
    }
}

// Counts the copies held by the renderer while one picture is drawn for 60 frames, then checks
// that they are dropped once it is no longer drawn.
TEST_F(TurnedOnScreenTest, APictureTurningEveryFrameMakesNoCopiesAndASteadyOneKeepsOne) {
    // The cat's lean: a new angle each frame, scaled or not; only its scaled copy is kept.
    // A tilted chair: one turned copy, made in its second frame and kept.
    const TextureId cat = renderer->CreateTexture(Ball(64, 96), "cat");
    struct Case {
        const char* what;
        Rect rect;
        float turnPerFrame;
        std::size_t copies;  // held from the third frame on
    };
    for (const Case& c : {Case{"turning", {200, 300, 64, 96}, 0.25f, 0},
                          Case{"turning, scaled", {200, 300, 49, 70}, 0.25f, 1},
                          Case{"steady", {200, 300, 64, 96}, 0.0f, 1}}) {
        for (int frame = 0; frame < 60; ++frame) {
            renderer->SetTarget(screen);
            renderer->Clear({0.2f, 0.5f, 0.3f, 1});
            QuadDraw q;
            q.texture = cat;
            q.rect = c.rect;
            q.pivot = {q.rect.width * 0.5f, 0};
            // The turning cases go from 3.5 to 3.5 + 0.25 * 59 = 18.25 degrees and never repeat an
            // angle. The steady case stays at 3.5.
            q.rotation = 3.5f + c.turnPerFrame * static_cast<float>(frame);
            renderer->DrawQuad(q);
            renderer->Present(screen);
            // The first two frames are left out, since a steady picture gets its copy only in the
            // second.
            if (frame >= 2) {
                EXPECT_EQ(renderer->TransformedCopyCount(), c.copies) << c.what << ", " << frame;
            }
        }
        // Away long enough for every copy to go.
        for (std::uint64_t frame = 0; frame <= TransformCache::kSteadyIdleFrames; ++frame)
            renderer->Present(screen);
        // The loop presents one frame more than the idle limit. An empty cache here also means
        // that the next case starts with no copies from this one.
        EXPECT_EQ(renderer->TransformedCopyCount(), 0u) << c.what;
    }
}

}  // namespace
}  // namespace platform
