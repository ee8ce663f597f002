#pragma once
// What the run reads and writes of the player profile. The controller reaches the profile
// only through GameController::RunProfile(); the profile itself (coins, health, level, owned
// and chosen items, all kept in the preferences store) comes with the player data and
// implements this. While no profile is plugged in the run reads nothing from it and writes
// nothing to it.

#include <string>
#include <string_view>

namespace game {

class IntValue;

class IRunProfile {
public:
    virtual ~IRunProfile() = default;

    // Health a run starts with and its maximum (each 1..9 when stored through the profile).
    virtual int HP() const = 0;
    virtual int MaxHP() const = 0;
    // The coin balance, shared with the HUD.
    virtual IntValue& Coins() = 0;
    virtual int Level() const = 0;
    virtual int NextLevelProgress() const = 0;
    // Saves level and progress after a run.
    virtual void SaveProfileServerData() = 0;
    // The chosen cosmetics as the JSON text the backend stores with the high score.
    virtual std::string ActiveSkinsText() const = 0;
    virtual bool GetSkinActive(std::string_view type, std::string_view name) const = 0;
    virtual void SetSkinActive(std::string_view type, std::string_view name) = 0;
};

}  // namespace game
