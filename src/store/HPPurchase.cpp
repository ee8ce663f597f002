/*
 * Sells one point of health for coins from a button on the same object. OnCreate finds the
 * controller and binds the click, OnStart sets the button's first state, and OnClick checks, pays,
 * raises the health and refreshes the button.
 */
#include "store/HPPurchase.h"

#include <string>

#include "core/GameController.h"
#include "data/SaveBatch.h"
#include "data/ServiceDataManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

void HPPurchase::OnCreate() {
    if (platform::GameObject* o = gameObject().scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    // Only the first direct child with a Text shows the price.
    for (platform::Transform* child : gameObject().transform().Children()) {
        if (auto* text = child->gameObject().GetComponent<platform::Text>()) {
            text->SetText(std::to_string(cost));
            break;
        }
    }
    if (auto* button = gameObject().GetComponent<platform::Button>()) {
        // The handler holds a handle, so a click after this component is gone does nothing.
        const platform::Handle<HPPurchase> self(this);
        button->onClick.Bind("HPPurchase.OnClick", [self] {
            if (HPPurchase* p = self.Get())
                p->OnClick();
        });
    }
}

void HPPurchase::OnStart() {
    Refresh();
}

void HPPurchase::Refresh() {
    GameController* controller = gc.Get();
    if (auto* button = gameObject().GetComponent<platform::Button>(); button && controller)
        button->SetInteractable(controller->Profile().HP() < CatProfile::MaxHPLimit);
}

void HPPurchase::OnClick() {
    GameController* controller = gc.Get();
    if (controller == nullptr)
        return;
    CatProfile& profile = controller->Profile();
    const int next = profile.HP() + 1;
    // Refresh looks at health alone, so the coins are checked here; exactly the cost is enough.
    if (profile.Coins()->Value() < cost || next < CatProfile::MinHP ||
        next > CatProfile::MaxHPLimit)
        return;
    SaveBatch batch;  // the coins and the health reach the disk together
    // Paying comes first: if it fails, the health is left unchanged.
    if (!ServiceDataManager::AddCoins(-cost)) {
        platform::Log::Error("HPPurchase: no data provider, nothing bought");
        return;
    }
    profile.SetHP(next);
    Refresh();
}

}  // namespace game
