#pragma once
// Blinks every sprite under its parent object as hit feedback: flashTimes flashes of the
// blink material, each injuryDuration / (2 x flashTimes) seconds on and as long off, on
// real time. A blink started while one runs adds a second set of flashes; Cancel stops the
// set started last and puts every sprite back on the normal material.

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

    void Blink();
    void Cancel();

    std::size_t RunningFlashes() const;

protected:
    void OnStart() override;

private:
    platform::Routine Flash(platform::Handle<platform::SpriteRenderer> renderer);
    void CollectRenderers();

    std::vector<platform::Handle<platform::SpriteRenderer>> renderers;
    std::vector<platform::RoutineId> flashRoutines;
    bool collected = false;
};

}  // namespace game
