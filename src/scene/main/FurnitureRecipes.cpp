/*
 * Turns the furniture file into pool templates and gives each room the names, shapes and anchors
 * it needs to place them. ForEachTemplate supplies registration, warming and the shape table with
 * the same names, so a name chosen for a room leads to both its template and its shape. The
 * builders hold pointers into the content, which therefore has to outlive the registered
 * templates. Registration must come before WarmFurniture, which requests copies by name.
 */
#include "scene/main/FurnitureRecipes.h"
#include "scene/main/PoolWarmup.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/SpriteLookup.h"
#include "scene/content/GameContent.h"
#include "scene/main/DressingParts.h"
#include "world/Obstacle.h"
#include "world/ObstacleSpawner.h"
#include "world/Room.h"

namespace game::scene {
namespace {

using content::FurnitureFile;
using platform::GameObject;
using platform::Vec2;

constexpr float kTile = 0.3f;

Vec2 Pair(const std::vector<float>& v, Vec2 fallback) {
    return v.size() >= 2 ? Vec2{v[0], v[1]} : fallback;
}

// With fewer than two size numbers the shape keeps its default size. The snap number is cast
// directly, so the file's values must match those of Snap.
ObstacleShape ShapeOf(const FurnitureFile::Piece& p) {
    ObstacleShape s;
    if (p.size.size() >= 2)
        s.size = {p.size[0], p.size[1]};
    s.snap = static_cast<Snap>(p.snap);
    s.positions = p.positions;
    return s;
}

void BuildPiece(GameObject& root, const FurnitureFile::Piece& p, const std::string& sprite) {
    GameObject& picture = root.scene().CreateObject("picture", &root);
    auto& sr = picture.AddComponent<platform::SpriteRenderer>();
    sr.SetSprite(FindSprite(sprite));
    sr.SetSize(Pair(p.drawSize, {0.27f, 0.27f}));

    // The collider is a sibling of the picture, and only the picture is the shake target below, so
    // shaking it leaves the trigger where it is.
    GameObject& body = root.scene().CreateObject("collider", &root);
    body.SetTag("Obstacle");
    const Vec2 offset = Pair(p.collider.offset, {});
    // Only the exact word "circle" gives a circle. Any other text gives a box, 0.24 by 0.24 when
    // the file has no full size.
    if (p.collider.shape == "circle") {
        body.AddComponent<platform::CircleCollider>(p.collider.radius, offset).SetTrigger(true);
    } else {
        body.AddComponent<platform::BoxCollider>(Pair(p.collider.size, {0.24f, 0.24f}), offset)
            .SetTrigger(true);
    }

    auto& o = root.AddComponent<Obstacle>();
    o.shape = ShapeOf(p);
    o._shakeTarget = &picture;
    o._shakeIntensity = p.shakeIntensity;
    o._injuryDuration = p.injuryDuration;
    o.innerColliderScale = p.innerColliderScale;
}

void BuildPathTile(GameObject& root) {
    auto& sr = root.AddComponent<platform::SpriteRenderer>();
    sr.SetSprite(FindSprite("Rooms/door_mat_0"));
    sr.SetSize({kTile * 0.9f, kTile * 0.9f});
    sr.SetColor({0.3f, 1.0f, 0.4f, 0.35f});
    // Has to follow SetColor: it moves the tint just set into the material colour and leaves the
    // renderer's own colour white.
    KeepTintUnderFog(sr);
}

// Calls f once for each piece and scheme of a kind, so two pieces in three schemes make six calls.
// The piece passed is a reference into the file, not a copy.
template <class F>
void ForEachTemplate(const FurnitureFile& file, F&& f) {
    for (const auto& kind : file.kinds)
        for (const auto& piece : kind.pieces)
            for (const std::string& scheme : kind.schemes)
                f(piece, FurnitureFile::TemplateName(piece, scheme),
                  FurnitureFile::SpriteName(piece, scheme));
}

}  // namespace

void RegisterFurnitureTemplates(platform::ObjectPool& pool, const content::GameContent& content) {
    const FurnitureFile& file = content.furniture;
    const content::DressingFile* dressing = &content.dressing;
    ForEachTemplate(file, [&pool, dressing](const FurnitureFile::Piece& piece,
                                            const std::string& name, const std::string& sprite) {
        // The address stays good after the loop because the piece lives in the content. The sprite
        // name is copied into the builder instead.
        const FurnitureFile::Piece* data = &piece;
        pool.RegisterTemplate(name, [data, sprite, dressing](GameObject& root) {
            BuildPiece(root, *data, sprite);
            DressFurniture(root, *dressing);
        });
    });
    // Filler boxes have no schemes: each is registered under its own name with its own sprite, and
    // does not get the furniture fade.
    for (const auto& box : file.fillerBoxes) {
        const FurnitureFile::Piece* data = &box;
        pool.RegisterTemplate(box.name,
                              [data](GameObject& root) { BuildPiece(root, *data, data->sprite); });
    }
    // An empty name means there is no path tile, so no template is registered for it.
    if (!file.pathTile.empty())
        pool.RegisterTemplate(file.pathTile, [](GameObject& root) { BuildPathTile(root); });
}

void AddObstacleSpawner(GameObject& roomObject, Room& room, const content::GameContent& content) {
    const FurnitureFile& file = content.furniture;
    // A room that already lists obstacles keeps its list. Otherwise the list comes from the
    // catalogue for the room's type, and stays empty if there is none.
    if (room.obstacles.empty()) {
        if (const FurnitureFile::Catalogue* catalogue =
                file.FindCatalogue(static_cast<int>(room.type))) {
            for (const std::string& kindName : catalogue->kinds) {
                const FurnitureFile::Kind* kind = file.FindKind(kindName);
                if (kind == nullptr)
                    continue;  // reported when the file was read
                // One entry per kind, holding one colour entry per scheme, each with one name per
                // piece: two schemes and three pieces give two colour entries of three names.
                Room::typeData data;
                for (const std::string& scheme : kind->schemes) {
                    Room::colorData colors;
                    for (const auto& piece : kind->pieces)
                        colors.items.push_back(FurnitureFile::TemplateName(piece, scheme));
                    data.colors.push_back(std::move(colors));
                }
                room.obstacles.push_back(std::move(data));
            }
        }
    }

    // The map is shared so that it outlives this function inside the lookup below, and std::less<>
    // lets that lookup search by string_view without building a string.
    auto shapes = std::make_shared<std::map<std::string, ObstacleShape, std::less<>>>();
    ForEachTemplate(file, [&shapes](const FurnitureFile::Piece& piece, const std::string& name,
                                    const std::string&) {
        // The margins are listed now, while the room is built, not in the middle of a run
        // the first time this room tries a piece.
        (*shapes)[name] = ShapeOf(piece);
        (*shapes)[name].Area();
    });

    auto& spawner = roomObject.AddComponent<ObstacleSpawner>();
    for (int c = 0; c < Room::kColumns; ++c) {
        GameObject& anchor =
            roomObject.scene().CreateObject("spawn_" + std::to_string(c), &roomObject);
        // Column 2 sits on the room's middle: column 0 lands at (0 - 2) * 0.3 = -0.6 and column 3
        // at 0.3.
        anchor.transform().SetLocalPosition({(static_cast<float>(c) - 2.0f) * kTile, 0, 0});
        spawner.spawnPositions[static_cast<std::size_t>(c)] = &anchor;
    }
    // Every cell of the longest room may hold a piece, a path tile and a pickup.
    roomObject.transform().ReserveChildren(
        roomObject.transform().ChildCount() +
        3 * static_cast<std::size_t>(Room::kColumns) *
            static_cast<std::size_t>(std::max(room.maxLength, 1)));
    // The one-tile shape gets its Area() call now for the same reason as the shapes in the table.
    spawner.basicObstacle.size = {1, 1};
    spawner.basicObstacle.Area();
    spawner.pathTile = file.pathTile;
    spawner.catRadius = content.run.cat.healthRadius;
    // The pointer leads into the shared map, which the lambda keeps alive. Names not in the table
    // give null, and filler boxes are not entered in it.
    spawner.furnitureShapes = [shapes](std::string_view name) -> const ObstacleShape* {
        const auto it = shapes->find(name);
        return it != shapes->end() ? &it->second : nullptr;
    };
    room.spawner = &spawner;
}

// Uses the same walk as registration, so each name warmed is one that was registered. Filler boxes
// have their own count, and the path tile is not warmed here.
void WarmFurniture(platform::ObjectPool& pool, const content::GameContent& content) {
    ForEachTemplate(content.furniture,
                    [&pool](const FurnitureFile::Piece&, const std::string& name,
                            const std::string&) { WarmCopies(pool, name, kPrewarmedFurniture); });
    for (const auto& box : content.furniture.fillerBoxes)
        WarmCopies(pool, box.name, kPrewarmedFillerBoxes);
}

}  // namespace game::scene
