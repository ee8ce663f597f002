#pragma once
// Tells when the cat ran close past an enemy without being hit.

#include <cstdint>

#include "platform/object/Component.h"

namespace game {

class EnemyProximitySensor : public platform::Component {
public:
    static constexpr std::int32_t MSGEnemyIsClose = 11000;
};

}  // namespace game
