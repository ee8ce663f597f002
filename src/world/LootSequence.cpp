/*
 * Deals out loot steps in a cycle and swaps some box steps for special boxes. NextItem works from
 * the step counter, the box count and the fork flag, which persist between calls until Reset.
 */
#include "world/LootSequence.h"

#include "core/IntValue.h"
#include "platform/random/Random.h"

namespace game {

// The view points into the given vector, so it holds only while those strings stay unchanged.
std::string_view LootSequence::RandomEntry(const std::vector<std::string>& names) {
    if (names.empty())
        return {};
    return names[static_cast<std::size_t>(
        platform::Random::Global().Range(0, static_cast<int>(names.size())))];
}

LootItem LootSequence::NextItem(bool forked) {
    if (items.empty())
        return {};
    const auto n = static_cast<int>(items.size());
    if (!BoxMode()) {
        const LootOptions& step = items[static_cast<std::size_t>(counter % n)];
        ++counter;
        return {RandomEntry(step.lootPrefabs), step.amount};
    }

    bool secondOfPair = false;
    const LootOptions& step = items[static_cast<std::size_t>(counter % n)];
    // The first room of a fork leaves the counter alone so that the second reads the same step.
    if (!forked) {
        ++counter;
    } else if (!forkVisited) {
        forkVisited = true;
    } else {
        ++counter;
        forkVisited = false;
        secondOfPair = true;
    }

    if (step.lootType == LootType::KOROB) {
        if (!secondOfPair)
            ++korobCounter;
        // The first box brings the count to 0, and 0 % 8 is 0 as well; this test keeps it an
        // ordinary box.
        if (korobCounter >= 1) {
            if (korobCounter % 8 == 0)
                return {RandomEntry(BoostKorobPrefabs), 1};
            if (korobCounter % 8 == 4)
                return {KolbasaKorobPrefab, 1};
        }
    }
    // Drawn before the health check, so a withheld pickup still uses up a random number.
    const std::string_view prefab = RandomEntry(step.lootPrefabs);
    if (step.lootType == LootType::KOLBASA && !allowKolbasaSpawn)
        return {};
    return {prefab, step.amount};
}

LootItem LootSequence::GetNextFillItem() {
    if (incrementFillBoxes && fillBoxes)
        fillBoxes->SetValue(fillBoxes->Value() + 1);
    if (!FillKorobPrefab.empty() && fillBoxes)
        return {FillKorobPrefab, fillBoxes->Value()};
    return {};
}

void LootSequence::Reset() {
    counter = 0;
    korobCounter = -1;
    allowKolbasaSpawn = true;
    forkVisited = false;
    if (fillBoxes)
        fillBoxes->SetValue(0);
}

}  // namespace game
