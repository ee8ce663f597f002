#pragma once
// The rainbow trail behind the running cat, a cosmetic running effect: every sprite under
// this object is part of the trail and shows or hides as one. It is hidden until the run
// asks for it (the running state calls SetVisibleIfActive), then follows its item: on when
// the item is switched on, off when it is switched off.
//
// It follows the first of its items; with none it stays hidden and says so once.

#include <vector>

#include "core/IRainbow.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "store/PurchasableItemsListener.h"

namespace game {

class Rainbow : public PurchasableItemsListener, public IRainbow {
public:
    // Enables or disables every trail sprite (the store's preview cat uses it too).
    void SetVisible(bool visible);
    // Visible exactly when the first followed item is owned and switched on.
    void SetVisibleIfActive() override;
    void OnActiveStatusEventRaised(bool active, const PurchasableItem& item) override;

    std::size_t TrailSize() const { return trail.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    std::vector<platform::Handle<platform::SpriteRenderer>> trail;
    bool reportedNoItem = false;
};

}  // namespace game
