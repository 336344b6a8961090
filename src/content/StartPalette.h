#pragma once
// The colours the start pages and the installer add to the app's palette.
#include "engine/Math.h"

namespace content::start_palette {

inline const engine::Color kSecondaryButton = engine::Color::FromRgb(0x35506B);
inline const engine::Color kTrack = engine::Color::FromRgb(0x122030);
inline const engine::Color kError = engine::Color::FromRgb(0xE53935);
inline const engine::Color kCard = engine::Color::FromRgb(0x24384D);
inline constexpr int kCornerRadius = 40;

}  // namespace content::start_palette
