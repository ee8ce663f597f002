#pragma once
// Draws frames of a scene on a renderer: the scene through its main camera into a render
// target of the logical size (or the window's own picture, when no pass runs and the
// renderer has one: Renderer::ScreenTarget), then the camera's image passes (each into
// the other of two targets), then the screen overlays on the result, then presents it. Where the
// renderer reads back cheaply, a run of passes that work on pixels (ImagePass::ProcessImage) shares
// one read-back and one write of the picture instead of a read, an upload and a copy each. The
// window loop, the screenshot mode and the headless runner all draw through it.
//
// Without a main camera in the scene the picture is black (overlays still draw). A steady
// scene renders without allocating.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/UncoveredArea.h"

namespace platform {

class Scene;
class Camera;
class ScreenOverlay;

struct SceneFrameStats {
    std::size_t sprites = 0;
    std::size_t texts = 0;
    std::size_t culled = 0;
    std::size_t passes = 0;
    std::size_t readBacks = 0;  // pictures read back for passes that work on pixels
    std::size_t overlays = 0;
    // Rectangles filled with the camera's background: 1 for a whole clear, 0 when opaque
    // sprites cover the picture, more where they cover some of it.
    std::size_t backgroundFills = 0;
    // Opaque sprites drawn only where later opaque ones leave them showing, and those
    // left out entirely.
    std::size_t partlyHidden = 0;
    std::size_t hidden = 0;
};

class SceneRenderer {
public:
    // Keeps a reference to the renderer, which must outlive this.
    explicit SceneRenderer(Renderer& renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Frames drawn straight into the window's picture after which the targets go.
    static constexpr std::uint64_t kTargetIdleFrames = 120;

    // Draws and presents one frame.
    void RenderFrame(const Scene& scene);

    // The render target presented last (kNoTexture before the first frame): read it back
    // for a screenshot.
    TextureId LastImage() const { return lastImage_; }
    const SceneFrameStats& LastFrame() const { return stats_; }
    const SceneDrawList& DrawList() const { return list_; }
    Renderer& GetRenderer() { return renderer_; }

    // The scene's main camera: Camera::Main() when it belongs to this scene.
    static Camera* MainCameraOf(const Scene& scene);

private:
    // The first `count` full-size targets, made when missing; false when refused.
    bool EnsureTargets(int count);
    void ReleaseIdleTargets();
    void DrawScene(const Scene& scene, Camera& camera);
    void ClearUncovered(Color background);
    // Draws an opaque sprite only where the covering quads drawn after it leave it showing.
    void DrawOccluded(const QuadDraw& quad, std::size_t coveredFrom);
    // An uncovered rectangle widened to the renderer's fast fill (inside a target `width`
    // pixels wide).
    static Rect Widened(const Rect& r, int width);
    static bool AnyPassActive(const Camera& camera);
    TextureId RunPasses(Camera& camera, TextureId picture);
    void DrawOverlays();

    Renderer& renderer_;
    TextureId targets_[2] = {kNoTexture, kNoTexture};
    TextureId lastImage_ = kNoTexture;
    std::uint64_t frames_ = 0;
    std::uint64_t targetsUsed_ = 0;  // the frame that last needed a target
    SceneDrawList list_;
    std::vector<ScreenOverlay*> overlays_;
    Image pixels_;  // the picture while passes work on its pixels
    std::vector<Rect> covering_;
    std::vector<std::size_t> coveringItems_;  // the draw list's index of each covering quad
    UncoveredArea uncovered_;
    UncoveredArea occluded_;   // what of one opaque quad the covering quads leave showing
    std::vector<Rect> local_;  // the covering quads in that quad's box
    std::vector<Rect> parts_;
    SceneFrameStats stats_;
};

}  // namespace platform
