/*
 * Checks that sound clips are built from samples, bytes or a file without opening an audio device,
 * and that bad input gives a null clip and an error text that starts with the file's name. Inputs
 * are made in memory, so no sound files are needed beside the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "runtime/audio/AudioClip.h"
#include "tests/audio/OggWriter.h"

namespace rt {
namespace {

TEST(AudioClip, WavLengthComesFromItsHeader) {
  struct Case {
    int frequency, channels, frames;
    float seconds;
  };
  // Length is frames over frequency, whatever the channels: 4410 / 44100 = 0.1 s. A sound with no
  // frames is still a valid clip, of length 0.
  for (Case c : {Case{44100, 2, 4410, 0.1f}, Case{22050, 1, 11025, 0.5f}, Case{48000, 2, 0, 0.0f}}) {
    auto clip = AudioClip::FromSamples(std::vector<std::int16_t>(std::size_t(c.frames * c.channels), 100),
                                       c.frequency, c.channels);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), c.seconds, 1e-6f);
    EXPECT_EQ(clip->Frequency(), c.frequency);
    EXPECT_EQ(clip->Channels(), c.channels);
  }
}

TEST(AudioClip, OggLengthIsKnownWithoutADevice) {
  std::vector<float> tone(33075);  // 0.75 s at 44.1 kHz
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(float(i) * 0.05f);
  std::string error;
  auto clip = AudioClip::FromBytes(test::OggBytes(tone, 44100), "tone.ogg", error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_NEAR(clip->Length(), 0.75f, 1e-4f);
  EXPECT_EQ(clip->Channels(), 1);
}

TEST(AudioClip, BadFilesGiveOneErrorNamingTheFile) {
  auto wav = AudioClip::WavBytes(std::vector<std::int16_t>(100, 1), 44100, 1);
  // Twenty bytes keep the RIFF and WAVE marks, so the data is still taken for a WAV, but end
  // before the format fields.
  std::vector<std::uint8_t> truncatedWav(wav.begin(), wav.begin() + 20);
  std::vector<std::uint8_t> brokenOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0};
  std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string start;
  };
  // The name says .wav in all three cases while the messages differ: the kind is told from the
  // bytes, not from the extension.
  for (const Case& c : {Case{truncatedWav, "x.wav: not a readable WAV sound ("},
                        Case{brokenOgg, "x.wav: not a readable Ogg Vorbis sound"},
                        Case{text, "x.wav: not a WAV or OGG sound"}}) {
    std::string error;
    EXPECT_EQ(AudioClip::FromBytes(c.bytes, "x.wav", error), nullptr);
    EXPECT_EQ(error.rfind(c.start, 0), 0u) << error;
  }
  std::string error;
  EXPECT_EQ(AudioClip::Load("/nonexistent/boom.wav", error), nullptr);
  EXPECT_EQ(error, "/nonexistent/boom.wav: cannot open the sound file");
}

TEST(AudioClip, LoadsAFileFromDisk) {
  auto path = std::filesystem::temp_directory_path() / "gridblast-clip-test.wav";
  {
    auto bytes = AudioClip::WavBytes(std::vector<std::int16_t>(8820, 5), 44100, 1);
    // The unnamed stream closes at the end of this statement, so the file is complete before Load
    // reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::string error;
  auto clip = AudioClip::Load(path.string(), error);
  // Removed before the checks, so a failing one leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_NEAR(clip->Length(), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace rt
