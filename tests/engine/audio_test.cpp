/*
 * Follows an audio source through playing, looping, volume and mute. Most tests judge by elapsed
 * time alone; one has SDL write its output to a file and reads the level there.
 */
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace {

using namespace std::string_literals;

/// One second at a steady level: 8,000 samples of 8 bits on one channel.
Ref<AudioClip> OneSecond() {
  // 0x1f40 is 8000, the rate and the data size alike, hence one second. The s suffix keeps the
  // zero bytes, at which a plain literal would end.
  const std::string header =
      "RIFF\x64\x1f\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\x40\x1f\0\0"s;
  return MakeRef<AudioClip>("second", header + std::string(8000, '\xc0'));
}

class AudioTest : public EngineTest {
 protected:
  Handle<AudioSource> source = Node::Create("speaker")->AddComponent<AudioSource>();
};

TEST_F(AudioTest, PlaysForTheLengthOfItsClipWithoutADevice) {
  source->SetClip(OneSecond());
  EXPECT_NEAR(source->Clip()->Length(), 1, 0.01f);
  source->Play();
  // Dropping the samples in mid-play must not change when the clip ends.
  source->Clip()->UnloadAudioData();
  RunFor(900ms);
  EXPECT_TRUE(source->IsPlaying());
  RunFor(200ms);
  EXPECT_FALSE(source->IsPlaying());
  source->SetLoop(true);
  EXPECT_FALSE(source->IsPlaying()) << "a clip that has ended does not come back";
}

TEST_F(AudioTest, ALoopEndsWithItsRoundOrItsNode) {
  source->SetClip(OneSecond());
  source->SetLoop(true);
  source->Play();
  // This stops halfway through the third round, which still plays out to 3000 ms: 2900 is before
  // its end, 3100 after.
  RunFor(2500ms);
  source->SetLoop(false);
  RunFor(400ms);
  EXPECT_TRUE(source->IsPlaying());
  RunFor(200ms);
  EXPECT_FALSE(source->IsPlaying());

  source->Play();
  source->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ReachesTheDeviceAtItsVolume) {
  // This driver writes what a loudspeaker would get to a file.
  const Files::Path recording = Folders::Data() / "recording";
  ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  // SDL reads the driver's name when its audio starts, so an open mixer has to close first.
  Mixer::Close();
  const auto settlesAt = [&](int level) {
    // Polls for about ten seconds at most, since the device writes on its own time.
    for (int tries = 0; tries < 500; ++tries, std::this_thread::sleep_for(20ms)) {
      const std::string samples = Files::TryRead(recording).value_or("");
      if (!samples.empty() && std::abs(samples.back() - level) <= 1) return true;  // The last sample's high byte.
    }
    return false;
  };

  source->SetClip(OneSecond());
  source->SetLoop(true);
  source->Play();
  // 0xc0 is 192, which is 64 above the middle of unsigned 8-bit sound, 128; half the volume gives
  // 32.
  EXPECT_TRUE(settlesAt(64));
  source->SetVolume(0.5f);
  EXPECT_TRUE(settlesAt(32));
  source->SetMute(true);
  EXPECT_TRUE(settlesAt(0));
  ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioTest, ADamagedClipIsReportedAndStaysSilent) {
  ExpectError("noise cannot be decoded");
  source->SetClip(MakeRef<AudioClip>("noise", "not a sound"));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
