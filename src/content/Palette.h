#pragma once
// The app's colours and the corner radius of its cards. Every template takes its colours from here.
#include "engine/Math.h"

namespace content::palette {

inline const engine::Color kBackground = engine::Color::FromRgb(0x1B2A3A);
// Cards, headers and pop-ups.
inline const engine::Color kSurface = engine::Color::FromRgb(0x24384D);
inline const engine::Color kPrimary = engine::Color::FromRgb(0x4CAF50);
inline const engine::Color kAccent = engine::Color::FromRgb(0xFFB300);
inline const engine::Color kText = engine::Color::FromRgb(0xF2F5F8);
inline const engine::Color kTextMuted = engine::Color::FromRgb(0xA9B7C6);
inline const engine::Color kButton = engine::Color::FromRgb(0x2E7D32);
inline const engine::Color kSecondaryButton = engine::Color::FromRgb(0x35506B);
// The empty part of a loading bar.
inline const engine::Color kTrack = engine::Color::FromRgb(0x122030);
inline const engine::Color kError = engine::Color::FromRgb(0xE53935);
// A switch in its off position.
inline const engine::Color kSwitchOff = engine::Color::FromRgb(0x52657A);

inline constexpr int kCornerRadius = 40;

}  // namespace content::palette
