/*
 * Mirrors the controller's block number and iteration into a text on the same object. OnStart
 * looks the text up once, and OnUpdate compares the controller's two numbers with the pair last
 * shown.
 */
#include "world/SequenceDebug.h"

#include <string>

#include "core/GameController.h"
#include "platform/i18n/Localization.h"
#include "platform/object/GameObject.h"

namespace game {

void SequenceDebug::OnStart() {
    _txt = gameObject().GetComponent<platform::Text>();
}

void SequenceDebug::OnUpdate() {
    const GameController* controller = game.Get();
    platform::Text* text = _txt.Get();
    if (controller == nullptr || text == nullptr)
        return;
    // Written only when it changes: formatting the label every frame would allocate.
    if (controller->currentSequenceBlockNum == shownBlock &&
        controller->currentSequenceBlockIteration == shownIteration)
        return;
    // Both start at -1, so a first pair such as 0 and 0 counts as a change.
    shownBlock = controller->currentSequenceBlockNum;
    shownIteration = controller->currentSequenceBlockIteration;
    text->SetText(platform::Localization::FormatText("Sequence {0}\nIteration {1}\r\n        ",
                                                     shownBlock, shownIteration));
}

}  // namespace game
