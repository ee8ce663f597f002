/*
 * Builds the player's progress in steps that share one ProgressParts. PrepareProgress makes the
 * coin and level values, the items and the level rules and hands them to the game controller.
 * BuildProgressParts then adds the scene objects that load and keep the data, hold the rewards and
 * run the daily tasks, and LoadPlayerData starts the load through the loader made there. DressCat
 * and DressBoom need only the items from the first step, which they turn into looks for the cat
 * and the boom.
 */
#include "scene/main/ProgressParts.h"

#include <algorithm>
#include <string>

#include "cat/BoomController.h"
#include "cat/CatController.h"
#include "core/GameController.h"
#include "data/GetPlayerDataStateLogic.h"
#include "data/ServiceDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonReadResult.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "progression/CoinHPReward.h"
#include "progression/CosmeticReward.h"
#include "progression/DailyTaskManager.h"
#include "progression/ItemReward.h"
#include "progression/MenuRewards.h"
#include "progression/ProgressKeeper.h"
#include "progression/ProgressionController.h"
#include "scene/SpriteLookup.h"
#include "scene/progress/ProgressContent.h"
#include "store/PurchasableSkin.h"
#include "store/Reskin.h"

namespace game::scene {
namespace {

using content::ProgressContent;

// Each call makes a separate value. The pointer is shared on purpose: the profile and the data
// manager are given the same coin object, not two copies of a number.
std::shared_ptr<IntValue> Variable() {
    auto v = std::make_shared<IntValue>();
    v->useConstant = false;
    return v;
}

// The first item with this id wins, and an unknown id gives null, which callers have to expect.
PurchasableItemPtr FindItem(const ProgressParts& parts, std::string_view id) {
    for (const auto& item : parts.items) {
        if (item->prefName == id)
            return item;
    }
    return nullptr;
}

// A reward object under `holder`; null for "no reward".
BaseReward* MakeReward(platform::GameObject& holder, const ProgressContent::Reward& r,
                       const ProgressParts& parts) {
    if (r.kind.empty())
        return nullptr;
    platform::GameObject& o = holder.scene().CreateObject(r.kind + " reward", &holder);
    BaseReward* reward = nullptr;
    if (r.kind == "coins" || r.kind == "hp") {
        // One component serves both kinds, and only Type tells coins from health.
        auto& c = o.AddComponent<CoinHPReward>();
        c.Type = r.kind == "coins" ? ContOrHPType::Coins : ContOrHPType::HP;
        c.Value = r.value;
        reward = &c;
    } else if (r.kind == "item") {
        auto& c = o.AddComponent<ItemReward>();
        c.ItemID = r.item;
        c.faceItem = r.faceItem;
        reward = &c;
    } else if (r.kind == "cosmetic") {
        auto& c = o.AddComponent<CosmeticReward>();
        // Depends on PrepareProgress having filled the item list before any reward is made. An
        // unknown id leaves the reward's item null.
        c.item = FindItem(parts, r.item);
        reward = &c;
    } else {
        return nullptr;  // refused by the content check already
    }
    reward->Icon = FindSprite(r.icon);
    reward->Prefix = r.prefix;
    reward->CaptionCode = r.caption;
    reward->MessageCode = r.message;
    return reward;
}

// The clips of one cat part ("body", "head") with every frame whose name starts with `from`
// drawn from the picture that starts with `to` instead.
std::shared_ptr<const platform::AnimationOverrideSet> Redrawn(const platform::JsonDocument& doc,
                                                              std::string_view part,
                                                              const std::string& from,
                                                              const std::string& to) {
    auto set = std::make_shared<platform::AnimationOverrideSet>(to);
    const platform::JsonNode clips = doc.Root().Find(part).Find("clips");
    platform::JsonReadResult errors;
    for (std::size_t i = 0; i < clips.Size(); ++i) {
        const platform::JsonNode clip = clips.At(i);
        const auto name = clip.Find("name").GetString();
        const platform::JsonNode frames = clip.Find("frames");
        // A clip without a name or without frames gets no replacement.
        if (!name || frames.Size() == 0)
            continue;
        platform::AnimationOverrideSet::Replacement r;
        r.clip = std::string(*name);
        for (std::size_t f = 0; f < frames.Size(); ++f) {
            std::string frame(frames.At(f).GetString().value_or(""));
            // rfind from position 0 matches only at the start of the name. From
            // "Effects/boom_classic" to "Effects/boom_fire", the frame "Effects/boom_classic_3"
            // becomes "Effects/boom_fire_3", and a frame with another start keeps its name. An
            // empty `from` has to be ruled out, because it would match every name and put `to` in
            // front of it.
            if (!from.empty() && frame.rfind(from, 0) == 0)
                frame = to + frame.substr(from.size());
            r.frames.push_back(FindSprite(frame));
        }
        set->Add(std::move(r), errors);
    }
    // Problems are gathered over all clips and logged together; the set is returned regardless.
    for (const std::string& e : errors.Errors())
        platform::Log::Error("Skin " + to + ": " + e);
    return set;
}

// Any text not listed here counts as a long run, so a misspelt kind does not show up as an error
// at this point.
DailyTaskKind KindOf(const std::string& kind) {
    if (kind == "collect")
        return DailyTaskKind::CollectConsumables;
    if (kind == "boxes")
        return DailyTaskKind::OpenBoxes;
    if (kind == "closeToEnemy")
        return DailyTaskKind::RunCloseToEnemy;
    return DailyTaskKind::LongRun;
}

}  // namespace

ProgressParts PrepareProgress(const ProgressContent& content,
                              const platform::JsonDocument* catAnimations, GameController& gc) {
    ProgressParts parts;
    parts.coins = Variable();
    parts.level = Variable();
    gc.Profile().UseAssets(parts.coins, parts.level);
    // The coin and level values are already with the profile, so they work without content. Items
    // stay empty and `progression` stays null, which is why BuildProgressParts tests it.
    if (!content.loaded) {
        platform::Log::Warning("No progress content: no items, levels or daily tasks");
        return parts;
    }
    // The default skin's art is what the cat's clips are drawn in.
    std::vector<std::string> defaultArt;
    // The first skin that is owned from the start and has art wins. Its entry 0 names the body art
    // and entry 1 the head art.
    for (const auto& i : content.items.items) {
        if (i.type == "skin" && i.prePurchased && !i.animOverrides.empty()) {
            defaultArt = i.animOverrides;
            break;
        }
    }
    for (const auto& i : content.items.items) {
        PurchasableItemPtr item;
        // Without art, or without readable cat clips to redraw, a skin becomes a plain item that
        // still carries its id, price and level.
        if (i.type == "skin" && !i.animOverrides.empty() && catAnimations != nullptr &&
            catAnimations->Ok()) {
            auto skin = std::make_shared<PurchasableSkin>();
            // Hides the outer `parts` until this block ends. The order must match the art list,
            // body first and then head; further art entries are ignored.
            const char* parts[] = {"body", "head"};
            for (std::size_t p = 0; p < i.animOverrides.size() && p < 2; ++p) {
                // If the default skin has no art for this part, `from` is empty and the frames
                // keep their names. For the default skin itself `from` equals the new art, so its
                // frames come out unchanged.
                const std::string from = p < defaultArt.size() ? defaultArt[p] : std::string();
                skin->animOverrides.push_back(
                    Redrawn(*catAnimations, parts[p], from, i.animOverrides[p]));
            }
            item = std::move(skin);
        } else {
            item = std::make_shared<PurchasableItem>();
        }
        item->prefName = i.id;
        item->prefType = i.type;
        item->icon = FindSprite(i.icon);
        item->price = i.price;
        item->requirelevel = i.level;
        item->prePurchased = i.prePurchased;
        parts.items.push_back(std::move(item));
    }
    // A second pass, because an item may exclude one that comes later in the list. The loop above
    // added exactly one item per content entry in the same order, so `n` indexes both lists.
    for (std::size_t n = 0; n < parts.items.size(); ++n) {
        const auto& i = content.items.items[n];
        PurchasableItem& item = *parts.items[n];
        for (const auto& other : parts.items) {
            // With an exclusion list only the named items are excluded; without one, all others of
            // the same type are, so three skins without lists each exclude the other two. The link
            // goes one way: naming B under A adds nothing to B.
            const bool named = std::find(i.exclusions.begin(), i.exclusions.end(),
                                         other->prefName) != i.exclusions.end();
            if (other.get() != &item &&
                (i.exclusions.empty() ? other->prefType == item.prefType : named))
                item.mutuallyExlusiveWith.push_back(other);
        }
    }
    gc.purchasableItems = parts.items;
    // The check captures its own copy of the list, so it keeps the items alive and still works
    // after `parts` has been returned. Type and name must both match the same item.
    const std::vector<PurchasableItemPtr> known = parts.items;
    gc.Profile().IsKnownItem = [known](std::string_view type, std::string_view name) {
        return std::any_of(known.begin(), known.end(), [&](const PurchasableItemPtr& item) {
            return item->prefType == type && item->prefName == name;
        });
    };
    parts.progression = std::make_shared<ProgressionController>();
    parts.progression->MaxLevel = content.progression.MaxLevel;
    parts.progression->BaseNextLevelValue = content.progression.BaseNextLevelValue;
    parts.progression->NextLevelMultiplier = content.progression.NextLevelMultiplier;
    // The controller gets a plain pointer without ownership, so `parts.progression` has to be kept
    // for as long as the controller uses it.
    gc.ProgressController = parts.progression.get();
    parts.healthPrice = content.store.healthPrice;
    return parts;
}

void BuildProgressParts(platform::Scene& scene, const ProgressContent& content, GameController& gc,
                        platform::GameObject& pauseState, ProgressParts& parts) {
    platform::GameObject& dataObject = scene.CreateObject("DataProvider");
    dataObject.SetTag(std::string(ServiceDataManager::Tag));
    parts.data = &dataObject.AddComponent<ServiceDataManager>();
    parts.data->CoinsValue = parts.coins;
    parts.loader = &dataObject.AddComponent<GetPlayerDataStateLogic>();
    dataObject.AddComponent<ProgressKeeper>();
    dataObject.AddComponent<MenuRewards>();  // the level panel comes with the menu's screens
    pauseState.AddComponent<ProgressKeeper>().keepOnEnable = true;

    platform::GameObject& rewards = scene.CreateObject("Rewards");
    if (parts.progression) {
        // A null from MakeReward is added too, so positions in the sequence keep matching the
        // content's list when a level has no reward.
        for (const auto& r : content.progression.rewards)
            parts.progression->RewardSequence.emplace_back(MakeReward(rewards, r, parts));
    }

    platform::GameObject& tasksObject = scene.CreateObject("DailyTaskManager");
    auto& tasks = tasksObject.AddComponent<DailyTaskManager>();
    tasks.gameController = &gc;
    // Without content the manager is still created and stored in `parts.tasks`, just with no
    // templates or daily reward from here.
    if (content.loaded) {
        for (const auto& t : content.tasks.templates) {
            DailyTaskTemplate d;
            d.kind = KindOf(t.kind);
            d.TaskName = t.name;
            d.Icon = FindSprite(t.icon);
            d.MaxProgress = t.max;
            d.TaskDisplayName = t.title;
            d.Description = t.description;
            d.Reward = MakeReward(rewards, t.reward, parts);
            d.Modifiers.ResetProgressOnHit = t.resetOnHit;
            d.Modifiers.ResetProgressOnNewGame = t.resetOnNewGame;
            d.consumableType = t.consumableType;
            d.EnemyName = t.enemyName;
            tasks.TasksToGenerate.push_back(std::move(d));
        }
        if (content.tasks.dailyReward)
            tasks.DailyReward = MakeReward(rewards, *content.tasks.dailyReward, parts);
    }
    parts.tasks = &tasks;
}

// Only items that carry clip overrides count as skins here. If there are none, the cat is left as
// it is.
void DressCat(CatController& cat, const ProgressParts& parts) {
    std::vector<PurchasableItemPtr> skins;
    for (const auto& item : parts.items) {
        if (item->AnimOverrides() != nullptr)
            skins.push_back(item);
    }
    if (skins.empty())
        return;
    const std::pair<platform::SpriteRenderer*, AnimCatPart> dressed[] = {
        {cat.body.Get(), AnimCatPart::BODY}, {cat.head.Get(), AnimCatPart::HEAD}};
    for (const auto& [renderer, part] : dressed) {
        // Body and head are checked separately, so a part without a renderer or an animator is
        // passed over while the other is still dressed.
        if (renderer == nullptr ||
            renderer->gameObject().GetComponent<platform::Animator>() == nullptr)
            continue;
        // Its settings are in place before its creation step runs.
        platform::GameObject& o =
            renderer->gameObject().scene().CreateObject("skin", &renderer->gameObject());
        o.SetActive(false);
        auto& reskin = o.AddComponent<Reskin>();
        reskin.part = part;
        reskin.purchasableItems = skins;
        reskin.target = renderer->gameObject().GetComponent<platform::Animator>();
        o.SetActive(true);
    }
}

void DressBoom(BoomController& boom, const ProgressParts& parts,
               const platform::JsonDocument* catAnimations) {
    constexpr std::string_view kDrawnIn = "Effects/boom_classic";
    // Emptied first, so a second call does not list the items twice.
    boom.purchasableItems.clear();
    for (const auto& item : parts.items) {
        if (item->prefType != "boom")
            continue;
        boom.purchasableItems.push_back(item);
        const std::string icon = item->icon ? item->icon->name : std::string();
        // The art name is the icon's name without its frame number: for "Effects/boom_fire_12" the
        // last character that is not a digit is the underscore at 17, and the first 17 characters
        // give "Effects/boom_fire". An item whose icon has no such ending stays in the list but
        // gets no look of its own.
        const std::size_t cut = icon.find_last_not_of("0123456789");
        if (catAnimations == nullptr || cut == std::string::npos || icon[cut] != '_')
            continue;
        const std::string art = icon.substr(0, cut);
        // The clips are already drawn in the classic art, so that item needs no replacement set.
        if (art != kDrawnIn)
            boom.looks[item->prefName] =
                Redrawn(*catAnimations, "boom", std::string(kDrawnIn), art);
    }
}

void LoadPlayerData(ProgressParts& parts) {
    // The loader is made by BuildProgressParts; a call before that ends here with a logged error
    // and loads nothing.
    if (parts.loader == nullptr) {
        platform::Log::Error("LoadPlayerData: no data provider in the scene");
        return;
    }
    // The top-level machine starts in "Menu" once it is made, right after this.
    parts.loader->Load(nullptr);
}

}  // namespace game::scene
