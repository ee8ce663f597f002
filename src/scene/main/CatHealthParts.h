#pragma once
// The cat's health and hits as the main scene wires them: the health (CatHP, with its shake
// and blink) on the cat's "health" circle, the fatal hit (CatHitEffect) on its "hit"
// circle, the explosion, the footprints on the body, and the pool templates of the hit
// marks and footprints. The explosion and hit marks take their animation sets ("boom",
// "hitMark") from the cat's animation file. The hit flash writes to the retro TV filter
// of the main camera, which AddHitFlashFilter puts there.

namespace platform {
class Camera;
class GameObject;
class ObjectPool;
}  // namespace platform

namespace game {
class CatController;
class GameController;
}  // namespace game

namespace game::content {
class GameContent;
}

namespace game::scene {

inline constexpr const char* kHitMarkTemplate = "hit_mark";
inline constexpr const char* kFootprintTemplate = "footprint";

// The screen filter the hit flash writes to, on the camera's object; all its settings 0,
// so it draws nothing until a hit.
void AddHitFlashFilter(platform::GameObject& cameraObject);

// Registers (and warms) the hit mark and footprint templates.
void RegisterCatHealthTemplates(platform::ObjectPool& pool, const content::GameContent& content);

// Wires the parts on the cat built by the main scene (its "health" and "hit" circles, its
// body and turning part must exist). The cat's object is still inactive.
void AddCatHealthParts(platform::GameObject& catObject, CatController& cat,
                       GameController& controller, platform::Camera& camera,
                       const content::GameContent& content);

}  // namespace game::scene
