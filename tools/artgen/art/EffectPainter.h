#pragma once
// Feedback effects. Group "Effects":
// - hit_obstacle_<i>, hit_enemy_<i>: the marks of a bump and of a bite (4 frames each);
// - boom_<style>_<i>: the hit-effect explosions (classic, confetti, hearts; 8 frames);
// - sparkle_<i>: a pickup being consumed (6 frames);
// - footprint_left, footprint_right; rainbow_segment (tiles up and down), rainbow_tail,
//   rainbow_glints (tiles up and down);
// - laser_dot_<i> (3 pulsing frames), laser_line (tiles up and down);
// - petal_<i> (flowers running effect), bird_<i> (flapping, 4 frames), zzz_<i>, dust_<i>.

#include "paint/SpriteSink.h"

namespace artgen {

class EffectPainter {
public:
    static void Paint(SpriteSink& sink);
};

}  // namespace artgen
