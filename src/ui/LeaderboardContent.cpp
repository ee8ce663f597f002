/*
 * Makes and clears the list's rows, with one counter serving as both the next row's index and the
 * limit check.
 */
#include "ui/LeaderboardContent.h"

#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/object/Transform.h"

namespace game {

void LeaderboardContent::ClearContent() {
    rows = 0;
    // Collected first, so that the child list is not being walked while its members are destroyed.
    std::vector<platform::GameObject*> children;
    for (platform::Transform* child : gameObject().transform().Children())
        children.push_back(&child->gameObject());
    for (platform::GameObject* child : children) {
        if (child->IsDestroying())
            continue;
        child->SetActive(false);
        scene().Destroy(*child);
    }
}

ILeaderBoardRow* LeaderboardContent::NewRow() {
    if (!LeaderBoardRowPrefab || rows >= MaxRows)
        return nullptr;
    ILeaderBoardRow* row = LeaderBoardRowPrefab(gameObject(), rows);
    // A failed template call leaves the count alone, so the next try gets the same index.
    if (row != nullptr)
        ++rows;
    return row;
}

}  // namespace game
