#pragma once
// The interface's frames and controls, group "UI". Pictures that stretch carry nine-slice
// borders (left, bottom, right, top) in the manifest:
// - panel, panel_dark, panel_header, popup_banner, input_field, shade, divider;
// - btn_<colour>_<state> (green, orange, blue, red x normal, pressed, disabled) and
//   btn_round_<colour>_<state> (orange, blue);
// - tab_active, tab_inactive;
// - gauge_bg, gauge_fill_green, gauge_fill_gold, gauge_fill_red, gauge_frame,
//   level_bar_bg, level_bar_fill, level_badge;
// - frame_item, frame_item_selected, frame_item_locked, frame_avatar;
// - toggle_on, toggle_off, slider_track, slider_fill, slider_knob, arrow_left, arrow_right.

#include "paint/SpriteSink.h"

namespace artgen {

class UiPainter {
public:
    static void Paint(SpriteSink& sink);
};

}  // namespace artgen
