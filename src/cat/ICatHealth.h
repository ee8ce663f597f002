#pragma once
// The cat's health and the coins of the present run, as the cat, the pickups and the run
// screens use them. The health component (its hits, shakes and blinks) implements this; a
// cat without one has no health to reset and the result screen has no coins to count.

namespace game {

class IOneShotPlayer;

class ICatHealth {
public:
    virtual ~ICatHealth() = default;
    // Start of a run: no coins, no flashing.
    virtual void Reset() = 0;
    virtual void CancelFlashingAndShaking() = 0;
    // Takes the profile's values at the start of a run: the maximum as it is, the health
    // through its clamping setter.
    virtual void LoadFromProfile(int maxHP, int hp) = 0;
    virtual int HP() const = 0;
    // Clamped to [-1, MaxHP()].
    virtual void SetHP(int value) = 0;
    virtual int MaxHP() const = 0;
    // Coins picked up in this run.
    virtual int Coins() const = 0;
    virtual void SetCoins(int value) = 0;
    // Factor applied to coin pickups: 1, or the loot boost's amount while one runs.
    virtual int CoinsMultiplier() const = 0;
    virtual void SetCoinsMultiplier(int value) = 0;
    // The source that plays hit and pickup sounds; null when the cat has none.
    virtual IOneShotPlayer* AudioSrc() const = 0;
};

}  // namespace game
