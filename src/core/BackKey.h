#pragma once
// The back key (Escape; a phone's back button arrives as the same key) closes the topmost
// open window or dialog first. Each window takes part through a BackKeyTarget on the object
// that is shown while it is open; only a press that no window took reaches the screen under
// them (the run's pause toggle, through PressedForScreen).
//
// The topmost window is the one drawn last: the canvas with the higher sorting order, then
// the later object in hierarchy order (two canvases of the same order: the window opened
// last). A press is routed once a frame, by whichever component asks first, so the order
// in which components run does not change what the key does.

#include <cstdint>
#include <vector>

namespace game {

class BackKeyTarget;

class BackKey {
public:
    // Routes this frame's press, once: the topmost open window is closed. Does nothing in a
    // frame without a press.
    static void Route();
    // The key went down this frame and no window took it.
    static bool PressedForScreen();
    // The open window the key would close now, or null.
    static BackKeyTarget* Topmost();

    // Targets enter while enabled (their window is open) and leave when disabled.
    static void Add(BackKeyTarget& target);
    static void Remove(BackKeyTarget& target);

    // Forgets the press routed so far (a test's fresh clock counts frames from 0 again).
    static void ResetForTesting();

private:
    static inline std::vector<BackKeyTarget*> open_;  // in the order they were opened
    static inline std::uint64_t routedFrame_ = 0;
    static inline bool routed_ = false;
    static inline bool taken_ = false;
};

}  // namespace game
