#pragma once
// A scene object's way to sound: plays clips on the scene's audio backend. One-shots never stop
// what is already playing, so quick sounds overlap.
//
// Threading:
// 1. Main thread only, like the backend.
#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"

namespace engine::audio {

class AudioSource final : public Component {
public:
    // Set when the scene is composed; without one the source is silent.
    AudioBackend* backend = nullptr;
    float volume = 1;

    // The channel it plays on, or kNoChannel when nothing could play it.
    ChannelId PlayOneShot(ClipId clip) { return backend ? backend->Play(clip, volume, false) : kNoChannel; }
};

}  // namespace engine::audio
