#pragma once
// The game's limited palette: every painter takes its colours from here, so the pictures
// share one look (warm, light, soft dark-plum outlines).

#include "paint/Rgba.h"

namespace artgen::palette {

inline constexpr Rgba kInk = Rgba::Hex(0x3d2b3d);
inline constexpr Rgba kCream = Rgba::Hex(0xfff4e0);
inline constexpr Rgba kWhite = Rgba::Hex(0xffffff);
inline constexpr Rgba kShadow = Rgba::Hex(0x2a1c2a, 0.28f);

inline constexpr Rgba kRed = Rgba::Hex(0xe8615a);
inline constexpr Rgba kOrange = Rgba::Hex(0xff9f43);
inline constexpr Rgba kGold = Rgba::Hex(0xffc83d);
inline constexpr Rgba kYellow = Rgba::Hex(0xffe066);
inline constexpr Rgba kGreen = Rgba::Hex(0x5cc46a);
inline constexpr Rgba kMint = Rgba::Hex(0x8fd9c4);
inline constexpr Rgba kTeal = Rgba::Hex(0x2fb3a6);
inline constexpr Rgba kBlue = Rgba::Hex(0x4da3ff);
inline constexpr Rgba kNavy = Rgba::Hex(0x34528f);
inline constexpr Rgba kPurple = Rgba::Hex(0x9b7fd1);
inline constexpr Rgba kPink = Rgba::Hex(0xff8fb1);
inline constexpr Rgba kBrown = Rgba::Hex(0x9a6543);
inline constexpr Rgba kWood = Rgba::Hex(0xc98f5c);
inline constexpr Rgba kGrey = Rgba::Hex(0x9aa3ad);
inline constexpr Rgba kSteel = Rgba::Hex(0xc9d3dc);
inline constexpr Rgba kDark = Rgba::Hex(0x4a3f4f);

// The light neutral in which recolourable furniture is painted (tint multiplies it).
inline constexpr Rgba kNeutral = Rgba::Hex(0xf1eeea);

}  // namespace artgen::palette
