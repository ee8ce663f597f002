#pragma once
// Everything the run is built from, read from the data folder (assets/Data): the room
// templates, the room programme, the loot programmes and the run settings, plus the game
// objects made from them (the templates the programme names, the sequences and blocks).
//
// Reading is lenient (unknown members ignored, missing ones keep their defaults) and
// defensive: every problem is reported as "<file>: <field>: <what>", and a name that does
// not resolve (a room, a loot programme, a door layout) is reported and left out rather
// than followed. Every number and list is range-checked before anything is built from it,
// and the rules the run relies on are checked after (ContentChecker::CheckLimits and
// CheckRules); the content checker goes further and walks the rooms' paths.
//
// The objects it makes refer to each other by pointer: keep the content alive for as long
// as a scene built from it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameController.h"
#include "core/IntValue.h"
#include "platform/json/JsonDocument.h"
#include "scene/content/CatAnimations.h"
#include "scene/content/DressingFile.h"
#include "scene/content/FurnitureFile.h"
#include "scene/content/LootFile.h"
#include "scene/content/PickupsFile.h"
#include "scene/content/RoomProgrammeFile.h"
#include "scene/content/RoomTemplatesFile.h"
#include "scene/content/RunSettingsFile.h"
#include "scene/progress/ProgressContent.h"
#include "world/LootSequence.h"
#include "world/RoomTemplate.h"
#include "world/RoomsAndDoorsSequence.h"

namespace game::content {

class GameContent {
public:
    static constexpr std::string_view kRoomTemplatesFile = "RoomTemplates.json";
    static constexpr std::string_view kProgrammeFile = "RoomProgramme.json";
    static constexpr std::string_view kLootFile = "Loot.json";
    static constexpr std::string_view kRunFile = "Run.json";
    static constexpr std::string_view kCatAnimationsFile = CatAnimations::kFile;
    static constexpr std::string_view kFurnitureFile = FurnitureFile::kFile;
    static constexpr std::string_view kPickupsFile = PickupsFile::kFile;
    static constexpr std::string_view kDressingFile = DressingFile::kFile;

    RoomTemplatesFile rooms;
    RoomProgrammeFile programme;
    LootFile loot;
    RunSettingsFile run;
    FurnitureFile furniture;
    PickupsFile pickups;
    DressingFile dressing;
    // The cat's animations as read; each scene builds its sets from it with its own
    // pictures (CatAnimations). Null when not loaded: the cat is built without animator.
    std::shared_ptr<const platform::JsonDocument> catAnimations;
    // Items, levels, daily tasks and the store's prices.
    ProgressContent progress;

    // Made from the files by Load (or Link, after the files were filled in code).
    std::vector<std::unique_ptr<RoomTemplate>> roomTemplates;
    std::map<std::string, std::shared_ptr<LootSequence>, std::less<>> lootSequences;
    std::map<std::string, std::shared_ptr<RoomsAndDoorsSequence>, std::less<>> sequences;
    std::map<std::string, std::shared_ptr<IntValue>, std::less<>> counts;
    std::vector<GameController::RoomsAndDoorsSequenceBlock> blocks;
    std::shared_ptr<LootSequence> defaultLoot;

    // Reads every content file (the cat's animations checked with blank pictures), checks
    // their limits, links them and checks the run's rules. False when anything was reported:
    // the game refuses such content.
    bool Load(const std::filesystem::path& dataDir, std::vector<std::string>& errors);
    // Builds the game objects from the file records (replacing earlier ones).
    bool Link(std::vector<std::string>& errors);

    const RoomTemplate* FindRoom(std::string_view name) const;
    const RoomTemplatesFile::Template* FindTemplateData(std::string_view name) const;
    // The door slots of a template, empty when its layout is unknown.
    std::vector<DoorSlot> DoorsOf(const RoomTemplatesFile::Template& t) const;
};

}  // namespace game::content
