#pragma once
// What a coin-or-health reward gives.

namespace game {

enum class ContOrHPType : int { HP = 0, Coins = 1 };

}  // namespace game
