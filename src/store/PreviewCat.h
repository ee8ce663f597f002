#pragma once
// The store's preview cat: it runs and zigzags on its own (a change of direction every 0.5
// seconds of real time, from the middle of its lane) and shows one effect at a time, as the
// store's effect tabs ask. The zigzag starts each time the preview is shown (a routine ends
// while its object is hidden).

#include <functional>

#include "cat/CatController.h"
#include "cat/Footsteps.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/routine/Routine.h"

namespace game {

class PreviewCat : public platform::Component {
public:
    static constexpr float kZigZagPeriod = 0.5f;

    platform::Handle<CatController> catCtrl;  // its own cat controller when unset
    platform::Handle<Footsteps> steps;        // the footsteps in its children when unset
    // Shows or hides the rainbow trail of the preview; empty while there is no trail.
    std::function<void(bool)> rainbow;

    // Running, no rainbow, no prints.
    void Clear();
    void PreviewSteps();
    void PreviewRainbow();
    void PreviewBirds();
    void PreviewBoom();
    platform::Routine ZigZag();

protected:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace game
