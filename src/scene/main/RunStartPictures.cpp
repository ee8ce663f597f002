#include "scene/main/RunStartPictures.h"

#include <algorithm>

#include "platform/render/SpriteLibrary.h"
#include "scene/content/GameContent.h"

namespace game::scene {

RunStartPictures::RunStartPictures(const content::GameContent& content) {
    const auto& programme = content.programme;
    if (programme.blocks.empty())
        return;
    const auto sequence =
        std::find_if(programme.sequences.begin(), programme.sequences.end(),
                     [&](const auto& s) { return s.name == programme.blocks.front().sequence; });
    if (sequence == programme.sequences.end())
        return;
    const std::vector<std::string>& rooms =
        !sequence->steps.empty() && !sequence->steps.front().rooms.empty()
            ? sequence->steps.front().rooms
            : sequence->defaultRooms;
    const auto add = [this](const std::string& name) {
        if (!name.empty() && std::find(names_.begin(), names_.end(), name) == names_.end())
            names_.push_back(name);
    };
    for (const std::string& room : rooms) {
        const auto* t = content.FindTemplateData(room);
        if (t == nullptr)
            continue;
        const auto& s = t->sprites;
        for (const std::string* name :
             {&s.room, &s.sideWall, &s.wall, &s.joint, &s.door, &s.patch, &s.predoor, &s.doorway})
            add(*name);
        if (t->carpet)
            add(s.carpet);
        for (const auto* looks : {&t->floorTiles, &t->wallpapers, &t->carpetColors}) {
            for (const std::string& name : *looks)
                add(name);
        }
    }
}

void RunStartPictures::OnFrame(platform::SpriteLibrary& atlas, bool menuShown) {
    if (!menuShown) {
        if (menuFrames_ == 0)
            return;
        // The menu's own large pictures go before the run's first frame decodes its own,
        // so that the two are never held at once; the first room's are kept for it.
        if (++sinceMenu_ == 1)
            atlas.DropUnshown(0, names_);
        if (sinceMenu_ == kUnusedFrames) {
            atlas.DropUnshown(kUnusedFrames);
            menuFrames_ = 0;  // done until the menu shows again
            sinceMenu_ = 0;
        }
        return;
    }
    if (sinceMenu_ != 0 || menuFrames_ == 0) {
        next_ = 0;  // the menu again: those dropped meanwhile are decoded again
        sinceMenu_ = 0;
    }
    if (++menuFrames_ <= kSettleFrames)
        return;
    // One decoded picture a frame; the rest are kept as shown while the menu stays.
    while (next_ < names_.size() && !atlas.Prepare(names_[next_]))
        ++next_;
    if (next_ < names_.size()) {
        ++next_;
        return;
    }
    if (menuFrames_ % 30 == 0) {
        for (const std::string& name : names_)
            atlas.Prepare(name);
    }
}

}  // namespace game::scene
