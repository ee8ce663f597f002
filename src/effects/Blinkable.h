#pragma once
// Blinks every sprite under its parent object as hit feedback: flashTimes flashes of the
// blink material, each injuryDuration / (2 x flashTimes) seconds on and as long off, on
// real time. A blink started while one runs adds a second set of flashes; Cancel stops the
// set started last and puts every sprite back on the normal material.
//
// Only sprite renderers are collected: particles and other drawn parts under the parent
// (a running effect's petals) have no material to swap and are left alone.
//
// With reduced flashing (GameSettings) a blink is calmer: one flash over the whole
// injuryDuration, half on and half off, in calmBlinkCat (blinkCat when that is not set).

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"

namespace game {

class Blinkable : public platform::Component {
public:
    float injuryDuration = 0.25f;
    int flashTimes = 3;
    platform::MaterialPtr defaultCat;  // null: the plain default
    platform::MaterialPtr blinkCat;
    platform::MaterialPtr calmBlinkCat;  // the softer flash of reduced flashing

    void Blink();
    void Cancel();

    std::size_t RunningFlashes() const;
    std::size_t RendererCount() const { return renderers.size(); }

protected:
    void OnStart() override;

private:
    platform::Routine Flash(platform::Handle<platform::SpriteRenderer> renderer, int times,
                            platform::MaterialPtr flash);
    void CollectRenderers();

    std::vector<platform::Handle<platform::SpriteRenderer>> renderers;
    std::vector<platform::RoutineId> flashRoutines;
    bool collected = false;
};

}  // namespace game
