#pragma once
// Shows the world sprites under a root (the store's preview cat, its prints) in the UI, in
// front of the window they belong to: after every frame each of its images takes one of
// those sprites (back to front by sorting order), with its picture, colour, size, turn, flips
// and place relative to the root at pixelsPerUnit; images left over are hidden, and with more
// sprites than images the ones furthest back are left out. Sprites faded out are not shown. The
// root lies outside the camera's view, so the world never shows it itself.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"

namespace platform {
class GameObject;
}

namespace game {

class PreviewMirror : public platform::Component {
public:
    platform::Handle<platform::GameObject> source;
    float pixelsPerUnit = 350.0f;
    std::vector<platform::Handle<platform::UiImage>> images;  // back to front

    std::size_t Shown() const { return shown; }

protected:
    void OnLateUpdate() override;

private:
    std::vector<platform::SpriteRenderer*> scratch;
    std::size_t shown = 0;
};

}  // namespace game
