#pragma once
// Something drawn over the camera's picture after the image passes, in logical pixels:
// UI canvases, the developer panel's counters. Overlays register themselves (typically in
// OnEnable) and unregister (OnDisable; the destructor does it too); the scene renderer
// draws the registered ones in ascending OverlayOrder(), equal orders in the order they
// registered. Main thread only.

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Renderer;

class ScreenOverlay {
public:
    virtual ~ScreenOverlay() { UnregisterOverlay(); }

    // Draws onto the renderer's current target. The clip rectangle is cleared afterwards.
    virtual void DrawOverlay(Renderer& renderer) = 0;

    int OverlayOrder() const { return overlayOrder_; }
    void SetOverlayOrder(int order) { overlayOrder_ = order; }

    // Registering twice is harmless.
    void RegisterOverlay();
    void UnregisterOverlay();
    bool OverlayRegistered() const { return registration_ != 0; }

    // Registered overlays in drawing order, written into `out` (cleared first; its memory
    // is reused).
    static void CollectInOrder(std::vector<ScreenOverlay*>& out);

private:
    static std::vector<ScreenOverlay*>& Registered();
    static inline std::uint64_t nextRegistration_ = 0;

    int overlayOrder_ = 0;
    std::uint64_t registration_ = 0;  // 0: not registered
};

}  // namespace platform
