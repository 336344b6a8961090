#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "engine/Errors.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine::audio {
namespace {

using Action = PlayRecord::Action;

TEST(NullAudioBackendTest, RecordsEveryPlayAndStop) {
    testing_support::SoundFolder folder("null-records");
    NullAudioBackend audio;
    const ClipId click = audio.LoadClip(folder.Write("click.wav", testing_support::Wav()));
    const ClipId engine = audio.LoadClip(folder.Write("engine.ogg", "OggS and the rest"));
    EXPECT_EQ(audio.LoadClip(folder.path() / "click.wav"), click) << "loaded once";
    EXPECT_EQ(audio.ClipName(engine), "engine");

    const ChannelId first = audio.Play(click, 0.5f, false);
    const ChannelId loop = audio.Play(engine, 2.0f, true);
    EXPECT_NE(first, loop);
    EXPECT_FALSE(audio.IsPlaying(first)) << "a one-shot is over at once";
    EXPECT_TRUE(audio.IsPlaying(loop));
    audio.SetVolume(loop, 0.25f);
    audio.SetPaused(true);
    EXPECT_TRUE(audio.paused());
    audio.Stop(loop);
    audio.Stop(loop);
    audio.Stop(12345);
    EXPECT_FALSE(audio.IsPlaying(loop));

    const std::vector<PlayRecord> expected = {
        {Action::Play, "click", 0.5f, false, first},
        {Action::Play, "engine", 1.0f, true, loop},
        {Action::Stop, "engine", 0.25f, true, loop},
    };
    EXPECT_EQ(std::vector<PlayRecord>(audio.history().begin(), audio.history().end()), expected);
    EXPECT_EQ(audio.Plays().size(), 2u);
    EXPECT_THROW(audio.Play(99, 1, false), ArgumentError);
}

TEST(NullAudioBackendTest, MissingAndBadFilesAreNamed) {
    testing_support::SoundFolder folder("null-errors");
    NullAudioBackend audio;
    const auto missing = folder.path() / "missing.wav";
    const auto text = folder.Write("notes.wav", "just some text");
    try {
        audio.LoadClip(missing);
        FAIL();
    } catch (const FileNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
    try {
        audio.LoadClip(text);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find(text.string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine::audio
