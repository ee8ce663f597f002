#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImagePass.h"
#include "platform/render/ScreenOverlay.h"

namespace platform {

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer) {}

SceneRenderer::~SceneRenderer() {
    for (TextureId t : targets_) {
        if (t != kNoTexture)
            renderer_.ReleaseTexture(t);
    }
}

Camera* SceneRenderer::MainCameraOf(const Scene& scene) {
    Camera* camera = Camera::Main();
    return camera != nullptr && &camera->scene() == &scene ? camera : nullptr;
}

bool SceneRenderer::EnsureTargets(int count) {
    const ScreenSize size = renderer_.LogicalSize();
    for (int i = 0; i < count; ++i) {
        if (targets_[i] == kNoTexture)
            targets_[i] = renderer_.CreateRenderTarget(size.width, size.height);
        if (targets_[i] == kNoTexture)
            return false;
    }
    targetsUsed_ = frames_;
    return true;
}

void SceneRenderer::ReleaseIdleTargets() {
    // Drawn straight into the window's picture, the full-size targets (2 MB each at
    // 540 x 960) wait only for a filter: they go once none has run for a while.
    if (frames_ - targetsUsed_ < kTargetIdleFrames)
        return;
    for (TextureId& t : targets_) {
        if (t != kNoTexture)
            renderer_.ReleaseTexture(t);
        t = kNoTexture;
    }
}

void SceneRenderer::RenderFrame(const Scene& scene) {
    stats_ = {};
    ++frames_;
    Camera* camera = MainCameraOf(scene);
    // With no pass to run, straight into the window's picture where the renderer has one.
    const TextureId screen =
        camera == nullptr || !AnyPassActive(*camera) ? renderer_.ScreenTarget() : kNoTexture;
    if (screen != kNoTexture)
        ReleaseIdleTargets();
    else if (!EnsureTargets(1))
        return;  // the renderer logged why
    TextureId picture = screen != kNoTexture ? screen : targets_[0];
    renderer_.SetTarget(picture);
    if (camera != nullptr) {
        DrawScene(scene, *camera);
        picture = RunPasses(*camera, picture);
    } else {
        renderer_.Clear(Color::Black());
        stats_.backgroundFills = 1;
    }
    DrawOverlays();
    renderer_.Present(picture);
    lastImage_ = picture;
}

void SceneRenderer::DrawScene(const Scene& scene, Camera& camera) {
    list_.Build(scene, CameraProjection::Of(camera, renderer_.LogicalSize()));
    stats_.culled = list_.Culled();
    ClearUncovered(camera.BackgroundColor());
    const std::span<const SceneDrawItem> items = list_.Items();
    std::size_t next = 0;  // the next covering quad, in drawing order
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SceneDrawItem& item = items[i];
        if (item.kind == SceneDrawItem::Kind::Sprite) {
            if (next < coveringItems_.size() && coveringItems_[next] == i)
                DrawOccluded(item.quad, ++next);
            else
                renderer_.DrawQuad(item.quad);
            ++stats_.sprites;
        } else {
            renderer_.DrawText(item.text);
            ++stats_.texts;
        }
    }
}

void SceneRenderer::ClearUncovered(Color background) {
    // Large opaque, unturned quads at full alpha (floors, walls): what they cover needs no
    // clear, since they are drawn over it whatever their order. Each is taken in by two
    // pixels, for the renderer's rounding of where a quad lands.
    const ScreenSize size = renderer_.LogicalSize();
    const float minArea = static_cast<float>(size.width) * static_cast<float>(size.height) / 64.0f;
    constexpr float kInset = 2.0f;
    covering_.clear();
    coveringItems_.clear();
    const std::span<const SceneDrawItem> items = list_.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SceneDrawItem& item = items[i];
        const QuadDraw& q = item.quad;
        if (item.kind != SceneDrawItem::Kind::Sprite || q.rotation != 0.0f || q.color.a < 1.0f ||
            (q.blend != BlendMode::Alpha && q.blend != BlendMode::None) ||
            q.rect.width * q.rect.height < minArea ||
            (q.texture != kNoTexture && !renderer_.IsOpaque(q.texture)))
            continue;
        covering_.push_back({q.rect.x + kInset, q.rect.y + kInset, q.rect.width - 2 * kInset,
                             q.rect.height - 2 * kInset});
        coveringItems_.push_back(i);
    }
    if (covering_.empty()) {
        renderer_.Clear(background);
        stats_.backgroundFills = 1;
        return;
    }
    QuadDraw fill;
    fill.color = background;
    fill.blend = BlendMode::None;  // the background as it is, alpha included, as a clear
    for (const Rect& r : uncovered_.Compute(covering_, size)) {
        fill.rect = Widened(r, size.width);
        renderer_.DrawQuad(fill);
        ++stats_.backgroundFills;
    }
}

void SceneRenderer::DrawOccluded(const QuadDraw& quad, std::size_t coveredFrom) {
    // Floors drawn over a room's background hide most of it: only what shows through is
    // copied. The quad's box in whole pixels, and what the covering quads drawn after it
    // (taken in, as for the clear) leave of it.
    const Rect& r = quad.rect;
    const float x0 = std::floor(r.x), y0 = std::floor(r.y);
    const float x1 = std::ceil(r.x + r.width), y1 = std::ceil(r.y + r.height);
    constexpr float kMaxSide = 1 << 20;  // keeps the box's size an int
    local_.clear();
    for (std::size_t k = coveredFrom; k < covering_.size(); ++k) {
        const Rect& c = covering_[k];
        if (c.x < x1 && c.x + c.width > x0 && c.y < y1 && c.y + c.height > y0)
            local_.push_back({c.x - x0, c.y - y0, c.width, c.height});
    }
    if (local_.empty() || !(x1 - x0 < kMaxSide && y1 - y0 < kMaxSide)) {
        renderer_.DrawQuad(quad);
        return;
    }
    const ScreenSize box{static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    const std::span<const Rect> showing = occluded_.Compute(local_, box);
    if (showing.empty()) {
        ++stats_.hidden;
        return;
    }
    if (showing.size() == 1 && showing[0].width == static_cast<float>(box.width) &&
        showing[0].height == static_cast<float>(box.height)) {
        renderer_.DrawQuad(quad);
        return;
    }
    parts_.clear();
    for (const Rect& p : showing)
        parts_.push_back({p.x + x0, p.y + y0, p.width, p.height});
    renderer_.DrawQuadParts(quad, parts_);
    ++stats_.partlyHidden;
}

Rect SceneRenderer::Widened(const Rect& r, int width) {
    // Every pixel is either filled here or covered by an opaque quad drawn after, so a fill
    // may reach into the covered part. Rows of whole 64-byte steps, starting on 16 bytes,
    // are filled by the renderer's vector loop alone: narrow strips otherwise spend most of
    // their time on the pixels at each row's ends.
    constexpr int kStart = 4, kStep = 16;  // pixels of 4 bytes
    int x0 = std::max(0, static_cast<int>(std::floor(r.x))) / kStart * kStart;
    const int x1 = std::min(width, static_cast<int>(std::ceil(r.x + r.width)));
    int w = std::min((std::max(0, x1 - x0) + kStep - 1) / kStep * kStep, width);
    if (x0 + w > width) {
        // At the right edge: the steps end there, and the rectangle reaches it.
        x0 = std::max(0, (width - w) / kStart * kStart);
        w = width - x0;
    }
    return {static_cast<float>(x0), r.y, static_cast<float>(w), r.height};
}

namespace {

// The picture's pixels for a run of passes: read back on the first ask, written back into
// the same target once the run ends (Finish) or a pass needs the texture. Pointwise passes
// leave their work here, and it is done in one walk over the picture, a band of rows
// through every such pass at a time, before a pass needs the whole picture or the run ends.
class PixelRun final : public PictureAccess {
public:
    PixelRun(Renderer& renderer, Image& pixels, std::size_t& readBacks)
        : renderer_(renderer), pixels_(pixels), readBacks_(readBacks) {}

    void Begin(TextureId picture) { picture_ = picture; }

    Image* Pixels() override {
        Image* pixels = PendingPixels();
        Flush(false);
        return pixels;
    }

    Image* PendingPixels() override {
        if (!loaded_ && !failed_) {
            const ScreenSize size = renderer_.LogicalSize();
            // In the target's order: turned into RGBA band by band as the passes walk it.
            loaded_ = renderer_.ReadTargetPixels(picture_, pixels_, order_) &&
                      pixels_.Width() == size.width && pixels_.Height() == size.height;
            failed_ = !loaded_;
            rgba_ = order_.IsRgba();
            readBacks_ += loaded_ ? 1 : 0;
        }
        return loaded_ ? &pixels_ : nullptr;
    }

    bool Defer(Rows& rows) override {
        if (!loaded_)
            return false;
        if (pending_.size() == count_)
            Flush(false);
        pending_[count_++] = &rows;
        return true;
    }

    // Puts the pixels back into the picture's target, if a pass has them.
    void Finish() {
        if (loaded_)
            Flush(true);
        if (loaded_ && !renderer_.WriteTargetPixels(picture_, pixels_))
            failed_ = true;  // logged; later passes draw
        loaded_ = false;
    }

    TextureId Texture() const override { return picture_; }
    bool Failed() const { return failed_; }

private:
    // Does the pending work, leaving the pixels in the target's order or in RGBA.
    void Flush(bool toTarget) {
        // Bands of rows: small enough that a band and the passes' own screen-sized
        // tables for it stay in cache from the first pass to the last.
        constexpr int kBandRows = 32;
        const bool turn = loaded_ && rgba_ == toTarget && !order_.IsRgba();
        if (count_ == 0 && !turn)
            return;
        const int height = pixels_.Height();
        for (int y = 0; y < height; y += kBandRows) {
            const int end = std::min(y + kBandRows, height);
            if (!rgba_)
                order_.ToRgba(pixels_, y, end);
            for (std::size_t i = 0; i < count_; ++i)
                pending_[i]->ProcessRows(pixels_, y, end);
            if (toTarget)
                order_.ToTarget(pixels_, y, end);
        }
        rgba_ = !toTarget || order_.IsRgba();
        count_ = 0;
    }

    Renderer& renderer_;
    Image& pixels_;
    std::size_t& readBacks_;
    TextureId picture_ = kNoTexture;
    bool loaded_ = false;
    bool failed_ = false;
    PixelOrder order_;
    bool rgba_ = true;  // whether pixels_ holds RGBA bytes now, or the target's words
    std::array<Rows*, 8> pending_{};
    std::size_t count_ = 0;
};

}  // namespace

bool SceneRenderer::AnyPassActive(const Camera& camera) {
    for (const ImagePass* pass : camera.ImagePasses()) {
        if (pass->ImagePassActive())
            return true;
    }
    return false;
}

TextureId SceneRenderer::RunPasses(Camera& camera, TextureId picture) {
    PixelRun pixels(renderer_, pixels_, stats_.readBacks);
    const bool cheap = renderer_.CheapReadBack();
    // A pass may remove itself (or another) while it runs: walk by index over the live list.
    for (std::size_t i = 0; i < camera.ImagePasses().size(); ++i) {
        ImagePass* pass = camera.ImagePasses()[i];
        if (!pass->ImagePassActive())
            continue;
        if (cheap && !pixels.Failed()) {
            pixels.Begin(picture);
            if (pass->ProcessImage(renderer_, pixels)) {
                ++stats_.passes;
                continue;
            }
            pixels.Finish();
        }
        if (!EnsureTargets(2))
            break;  // the renderer logged why
        const TextureId destination = picture == targets_[0] ? targets_[1] : targets_[0];
        renderer_.SetTarget(destination);
        renderer_.Clear(Color::Clear());
        pass->RenderImage(renderer_, picture, destination);
        picture = destination;
        ++stats_.passes;
    }
    pixels.Finish();
    renderer_.SetTarget(picture);
    return picture;
}

void SceneRenderer::DrawOverlays() {
    ScreenOverlay::CollectInOrder(overlays_);
    for (ScreenOverlay* overlay : overlays_) {
        overlay->DrawOverlay(renderer_);
        renderer_.SetClipRect(nullptr);
        ++stats_.overlays;
    }
}

}  // namespace platform
