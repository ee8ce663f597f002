#pragma once
// The interface icons, 64 x 64 each, group "UI": icon_<name> for coin, heart, heart_empty,
// clock, settings, sound_on, sound_off, music_on, music_off, trophy, tasks, store, profile,
// play, pause, close, back, lock, star, plus, check, gift, leaderboard, speed_up,
// speed_down, loot_boost. The app icon (group "AppIcon", icon_<size> for 512, 192, 144, 96,
// 72 and 48 px for Android, 256, 128, 64, 32 and 16 px for the desktop) is painted here too.

#include <string_view>

#include "paint/Canvas.h"
#include "paint/SpriteSink.h"

namespace artgen {

class IconPainter {
public:
    static void Paint(SpriteSink& sink);
    // Paints the named icon centred on `centre`, `size` pixels across. Unknown names paint
    // nothing and return false.
    static bool PaintIcon(Canvas& canvas, std::string_view name, Vec2 centre, float size);
};

}  // namespace artgen
