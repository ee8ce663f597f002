#include "scene/ScriptedWindowInput.h"

namespace game {

void ScriptedWindowInput::Poll() {
    window_.Poll();  // the window's notices (close, focus) arrive through its handler
    script_.Poll();
}

}  // namespace game
