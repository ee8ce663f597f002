#pragma once
// A bonus box that opens and releases what it holds.

#include <string>

#include "pickups/Consumable.h"

namespace game {

class BoxShell : public Consumable {
public:
    // Payload of MSGBoxOpened (2001).
    struct MSGBoxStruct {
        std::string content;  // name of the object template the opened box releases
    };
};

}  // namespace game
