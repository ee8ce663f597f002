#pragma once
// Base of the pickups. The pickups' behaviour comes with the consumables; the message range
// they own is fixed here because the whole game relies on it.

#include <cstdint>

#include "platform/object/Component.h"

namespace game {

class Consumable : public platform::Component {
public:
    static constexpr std::int32_t ConsumableMSG = 2000;  // names the range, never published
    static constexpr std::int32_t MSGBoxOpened = 2001;
    static constexpr std::int32_t MSGItemConsumed = 2002;
};

}  // namespace game
