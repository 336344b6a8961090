#pragma once
// Where the click player's clips come from: every WAV file of the asset folder's sounds/clicks/,
// in name order. They have a folder of their own because the sounds folder holds other sounds
// too (the driving scene's engine hum), which must never play as a click.
#include <filesystem>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace shell {

// ArgumentError naming the folder when it holds no WAV file.
std::vector<engine::audio::ClipId> LoadClickSounds(engine::audio::AudioBackend& audio,
                                                   const std::filesystem::path& assetDir);

}  // namespace shell
