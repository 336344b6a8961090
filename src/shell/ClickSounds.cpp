#include "shell/ClickSounds.h"

#include <algorithm>

#include "engine/Errors.h"

namespace shell {

std::vector<engine::audio::ClipId> LoadClickSounds(engine::audio::AudioBackend& audio,
                                                   const std::filesystem::path& assetDir) {
    const auto folder = assetDir / "sounds" / "clicks";
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    if (files.empty())
        throw engine::ArgumentError("The click sounds folder \"" + folder.string() + "\" has no .wav files");
    std::sort(files.begin(), files.end());
    std::vector<engine::audio::ClipId> clips;
    for (const auto& file : files) clips.push_back(audio.LoadClip(file));
    return clips;
}

}  // namespace shell
