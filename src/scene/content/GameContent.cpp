/*
 * Reads the game's data files into plain records, checks them, and links the names in them into
 * the objects the run uses. Load reads and checks file by file, collecting errors, and goes on to
 * the limits, Link and the rules only while no error has been added. Link builds room templates
 * first, then loot programmes, then sequences, then blocks, because each stage looks up names from
 * the ones before it. The Find methods and DoorsOf then answer from the linked or the raw tables.
 */
#include "scene/content/GameContent.h"

#include <memory>

#include "platform/json/Json.h"
#include "scene/content/ContentChecker.h"

namespace game::content {
namespace {

template <class Record>
bool ReadFile(const std::filesystem::path& dir, std::string_view name, Record& record,
              std::vector<std::string>& errors) {
    // The record is filled in place, and problems come back in the result.
    const platform::JsonReadResult result =
        platform::ReadJsonFile(dir / std::filesystem::path(std::string(name)), record);
    for (const std::string& e : result.Errors())
        errors.push_back(e);
    // The result may count more errors than it lists. With 25 counted and 20 listed, a last line
    // says "5 more errors".
    if (result.ErrorCount() > result.Errors().size())
        errors.push_back(std::string(name) + ": " +
                         std::to_string(result.ErrorCount() - result.Errors().size()) +
                         " more errors");
    return result.Ok();
}

std::string Field(std::string_view file, const std::string& path) {
    return std::string(file) + ": " + path + ": ";
}

}  // namespace

bool GameContent::Load(const std::filesystem::path& dataDir, std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success is judged by whether it grows from
    // here.
    const std::size_t before = errors.size();
    // The error text of a broken file starts with its path; name it by its file name only.
    const auto read = [&](std::string_view name, auto& record) {
        // Errors go to a list of their own first, so that only this file's messages have the path
        // cut off.
        std::vector<std::string> found;
        ReadFile(dataDir, name, record, found);
        const std::string prefix = (dataDir / std::string(name)).string();
        for (std::string& e : found) {
            // A search from the end limited to position 0 is a "starts with" test. For
            // "data/x.json: bad" the prefix "data/x.json" is replaced by "x.json"; other messages
            // pass unchanged.
            if (e.rfind(prefix, 0) == 0)
                e = std::string(name) + e.substr(prefix.size());
            errors.push_back(std::move(e));
        }
    };
    read(kRoomTemplatesFile, rooms);
    read(kProgrammeFile, programme);
    read(kLootFile, loot);
    read(kRunFile, run);
    read(kFurnitureFile, furniture);
    // Runs even if the reading reported errors, so its checks must cope with incomplete records.
    furniture.Validate(errors);
    read(kPickupsFile, pickups);
    const std::filesystem::path animations = dataDir / std::string(kCatAnimationsFile);
    auto doc =
        std::make_shared<platform::JsonDocument>(platform::JsonDocument::ReadFile(animations));
    if (!doc->Ok()) {
        std::string e = doc->Error();
        if (e.rfind(animations.string(), 0) == 0)
            e = std::string(kCatAnimationsFile) + e.substr(animations.string().size());
        errors.push_back(std::move(e));
        // Drops the document of an earlier load, so a failed read leaves none behind.
        catAnimations.reset();
    } else {
        // This pass is only for finding errors: every sprite name is answered with the same blank
        // sprite, and the returned value is dropped. The document itself is kept.
        const platform::SpritePtr blank = std::make_shared<platform::Sprite>();
        CatAnimations::FromDocument(
            *doc, [&blank](std::string_view) { return blank; }, errors);
        catAnimations = std::move(doc);
    }
    // Needs the loot and run records, so it has to come after both are read.
    pickups.Check(loot, run, errors);
    progress.Load(dataDir, errors);
    read(kDressingFile, dressing);
    {
        // The item ids come from the progress data, which must be loaded before the dressing can
        // be checked against them.
        std::vector<std::string> itemIds;
        for (const auto& item : progress.items.items)
            itemIds.push_back(item.id);
        dressing.Check(rooms, itemIds, errors);
    }
    // Nothing is built from numbers out of range; the rules the run relies on come next.
    if (errors.size() == before && ContentChecker::CheckLimits(*this, errors) && Link(errors))
        ContentChecker::CheckRules(*this, errors);
    // If reading or the limits fail, Link does not run and the linked tables keep what an earlier
    // load left there. The content is to be used only when this returns true.
    return errors.size() == before;
}

bool GameContent::Link(std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    // Everything linked is emptied first; names left from an earlier load would otherwise count as
    // duplicates.
    roomTemplates.clear();
    lootSequences.clear();
    sequences.clear();
    counts.clear();
    blocks.clear();
    defaultLoot.reset();

    for (std::size_t i = 0; i < rooms.templates.size(); ++i) {
        const auto& t = rooms.templates[i];
        const std::string at = "templates[" + std::to_string(i) + "]";
        if (t.name.empty()) {
            errors.push_back(Field(kRoomTemplatesFile, at + ".name") + "a template needs a name");
            continue;
        }
        // FindRoom sees only the templates added so far, so the first of two equal names is kept
        // and the later one reported and skipped.
        if (FindRoom(t.name) != nullptr) {
            errors.push_back(Field(kRoomTemplatesFile, at + ".name") + "'" + t.name +
                             "' is named twice");
            continue;
        }
        // A bad kind, layout or decoration does not skip the template. It is still added, so
        // references to its name raise no further errors, while the error already recorded makes
        // Link fail.
        if (t.type < static_cast<int>(RoomType::NONE) ||
            t.type > static_cast<int>(RoomType::MAIN_E))
            errors.push_back(Field(kRoomTemplatesFile, at + ".type") + "no room kind " +
                             std::to_string(t.type));
        if (rooms.FindLayout(t.doorLayout) == nullptr)
            errors.push_back(Field(kRoomTemplatesFile, at + ".doorLayout") + "no door layout '" +
                             t.doorLayout + "'");
        for (std::size_t d = 0; d < t.decor.size(); ++d) {
            bool known = false;
            for (const auto& deco : rooms.decorations)
                known = known || deco.name == t.decor[d];
            if (!known)
                errors.push_back(
                    Field(kRoomTemplatesFile, at + ".decor[" + std::to_string(d) + "]") +
                    "no decoration '" + t.decor[d] + "'");
        }
        // Each template is allocated separately, so its address stays the same as the list grows.
        // The sequences below hold plain pointers to these templates, which are valid until the
        // next Link.
        roomTemplates.push_back(std::make_unique<RoomTemplate>(
            RoomTemplate{t.name, static_cast<RoomType>(t.type), t.enemyDoor}));
    }

    for (std::size_t i = 0; i < loot.sequences.size(); ++i) {
        const auto& s = loot.sequences[i];
        const std::string at = "sequences[" + std::to_string(i) + "]";
        auto seq = std::make_shared<LootSequence>();
        for (std::size_t k = 0; k < s.items.size(); ++k) {
            const auto& item = s.items[k];
            if (item.lootType < 0 || item.lootType > static_cast<int>(LootType::DOG))
                errors.push_back(
                    Field(kLootFile, at + ".items[" + std::to_string(k) + "].lootType") +
                    "no loot kind " + std::to_string(item.lootType));
            seq->items.push_back(
                {static_cast<LootType>(item.lootType), item.amount, item.lootPrefabs});
        }
        seq->KolbasaKorobPrefab = s.KolbasaKorobPrefab;
        seq->FillKorobPrefab = s.FillKorobPrefab;
        seq->BoostKorobPrefabs = s.BoostKorobPrefabs;
        seq->kolbasaKooldown = s.kolbasaKooldown;
        seq->incrementFillBoxes = s.incrementFillBoxes;
        if (!s.fillBoxes.empty()) {
            // Sequences naming the same counter share one value: if two programmes both name
            // "boxes", a change made through one is seen by the other. The lookup inserts an empty
            // entry for a new name, which is filled just below.
            auto& count = counts[s.fillBoxes];
            if (!count) {
                count = std::make_shared<IntValue>();
                // A name absent from the counts list is no error; it gets a counter that is not
                // constant. If the list has the name more than once, the last entry wins.
                count->useConstant = false;
                for (const LootFile::Count& c : loot.counts) {
                    if (c.name == s.fillBoxes) {
                        count->useConstant = c.useConstant;
                        count->ConstantValue = c.ConstantValue;
                    }
                }
            }
            seq->fillBoxes = count;
        }
        // Tested after the items, so their errors are reported even for a programme that is then
        // left out.
        if (s.name.empty() || lootSequences.count(s.name) != 0) {
            errors.push_back(Field(kLootFile, at + ".name") +
                             "a loot programme needs a name of its own");
            continue;
        }
        lootSequences[s.name] = std::move(seq);
    }

    const auto findLoot = [&](const std::string& name, const std::string& at,
                              std::vector<std::string>& errs) -> std::shared_ptr<LootSequence> {
        // An empty name means no loot programme and is no error. An unknown name also gives null,
        // but with an error at the given field.
        if (name.empty())
            return nullptr;
        const auto it = lootSequences.find(name);
        if (it == lootSequences.end()) {
            errs.push_back(Field(kProgrammeFile, at) + "no loot programme '" + name + "'");
            return nullptr;
        }
        return it->second;
    };
    // Keeps the listed order and any repeats; unknown names are reported and left out, so the
    // result can be shorter than the input.
    const auto findRooms = [&](const std::vector<std::string>& names, const std::string& at,
                               std::vector<std::string>& errs) {
        std::vector<const RoomTemplate*> found;
        for (std::size_t r = 0; r < names.size(); ++r) {
            if (const RoomTemplate* t = FindRoom(names[r]))
                found.push_back(t);
            else
                errs.push_back(Field(kProgrammeFile, at + "[" + std::to_string(r) + "]") +
                               "no room template '" + names[r] + "'");
        }
        return found;
    };

    defaultLoot = findLoot(programme.defaultLoot, "defaultLoot", errors);
    for (std::size_t i = 0; i < programme.sequences.size(); ++i) {
        const auto& s = programme.sequences[i];
        const std::string at = "sequences[" + std::to_string(i) + "]";
        auto seq = std::make_shared<RoomsAndDoorsSequence>();
        seq->defaultLootSequence = findLoot(s.defaultLoot, at + ".defaultLoot", errors);
        seq->defaultRoomPrefabs = findRooms(s.defaultRooms, at + ".defaultRooms", errors);
        for (std::size_t k = 0; k < s.steps.size(); ++k) {
            const auto& step = s.steps[k];
            const std::string stepAt = at + ".steps[" + std::to_string(k) + "]";
            if (step.doorType < 0 || step.doorType > static_cast<int>(DoorType::TURN))
                errors.push_back(Field(kProgrammeFile, stepAt + ".doorType") + "no door kind " +
                                 std::to_string(step.doorType));
            // Braced initialisers are evaluated left to right, so a step's loot error comes before
            // its room errors.
            seq->roomsOptions.push_back({step.comment, step.doorWidth,
                                         findLoot(step.loot, stepAt + ".loot", errors),
                                         findRooms(step.rooms, stepAt + ".rooms", errors),
                                         static_cast<DoorType>(step.doorType)});
        }
        // As with loot, a nameless or repeated sequence is dropped only after its steps have been
        // checked.
        if (s.name.empty() || sequences.count(s.name) != 0) {
            errors.push_back(Field(kProgrammeFile, at + ".name") +
                             "a sequence needs a name of its own");
            continue;
        }
        sequences[s.name] = std::move(seq);
    }
    for (std::size_t i = 0; i < programme.blocks.size(); ++i) {
        const auto& b = programme.blocks[i];
        const auto it = sequences.find(b.sequence);
        if (it == sequences.end()) {
            errors.push_back(Field(kProgrammeFile, "blocks[" + std::to_string(i) + "].sequence") +
                             "no sequence '" + b.sequence + "'");
            continue;
        }
        // Blocks share the sequence rather than copy it, so several blocks may repeat the same
        // one.
        blocks.push_back({b.repeatTimes, it->second});
    }
    return errors.size() == before;
}

// Searches the linked templates, so it finds nothing before Link has run; FindTemplateData reads
// the raw records instead and needs no linking.
const RoomTemplate* GameContent::FindRoom(std::string_view name) const {
    for (const auto& t : roomTemplates)
        if (t->name == name)
            return t.get();
    return nullptr;
}

const RoomTemplatesFile::Template* GameContent::FindTemplateData(std::string_view name) const {
    for (const auto& t : rooms.templates)
        if (t.name == name)
            return &t;
    return nullptr;
}

// Returns the slots by value. An unknown layout gives an empty list, which callers can recognise
// by its size, as CheckFits does.
std::vector<DoorSlot> GameContent::DoorsOf(const RoomTemplatesFile::Template& t) const {
    const RoomTemplatesFile::DoorLayout* layout = rooms.FindLayout(t.doorLayout);
    return layout != nullptr ? layout->slots : std::vector<DoorSlot>{};
}

}  // namespace game::content
