/*
 * Recognises WAV and Ogg Vorbis data by its leading bytes, reads length, rate and channel count
 * from it, and keeps the encoded bytes in the clip. Load and FromSamples both end in FromBytes,
 * one with a file's contents and the other with a WAV image built in memory by WavBytes. Ogg data
 * is read through callbacks over MemoryFile, WAV data through SDL; neither path opens a sound
 * device.
 */
#include "runtime/audio/AudioClip.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <vorbis/vorbisfile.h>

#include "runtime/content/Reflect.h"

namespace rt {

RT_ASSET(AudioClip) {}
// Both loaders share Load, which goes by content, so an Ogg stream named .wav still loads.
RT_ASSET_LOADER(AudioClip, ".wav") {
  return AudioClip::Load(fullPath, error);
}
RT_ASSET_LOADER(AudioClip, ".ogg") {
  return AudioClip::Load(fullPath, error);
}

namespace {

// Starts at 1 and is atomic, so clips built on different threads still get distinct serials.
std::atomic<std::uint64_t> nextSerial{1};

// A read cursor over bytes it does not own; `at` stays within 0..size, which keeps the subtraction
// in ReadMemory from wrapping.
struct MemoryFile {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

// Works like fread: near the end it copies what is left and returns the whole items read. With 10
// bytes, at = 8 and a request for 4 items of size 1, it copies 2 bytes and returns 2.
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto* m = static_cast<MemoryFile*>(source);
  std::size_t want = size * count;
  std::size_t left = m->bytes->size() - m->at;
  std::size_t n = want < left ? want : left;
  std::memcpy(out, m->bytes->data() + m->at, n);
  m->at += n;
  return size ? n / size : 0;
}

// Follows fseek: 0 on success, -1 for a target outside the data, with the position unchanged. The
// end itself is allowed.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<MemoryFile*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? ogg_int64_t(m->at)
                                          : ogg_int64_t(m->bytes->size());
  ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(m->bytes->size())) return -1;
  m->at = std::size_t(to);
  return 0;
}

long TellMemory(void* source) {
  return long(static_cast<MemoryFile*>(source)->at);
}

bool OggInfo(const std::vector<std::uint8_t>& bytes, float& length, int& frequency, int& channels) {
  MemoryFile file{&bytes};
  // No close callback, because the bytes belong to the caller.
  ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File vf;
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return false;
  vorbis_info* info = ov_info(&vf, -1);
  double total = ov_time_total(&vf, -1);
  bool ok = info && total >= 0;
  if (ok) {
    length = float(total);
    frequency = int(info->rate);
    channels = info->channels;
  }
  ov_clear(&vf);
  return ok;
}

bool WavInfo(const std::vector<std::uint8_t>& bytes, float& length, int& frequency, int& channels,
             std::string& why) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 size = 0;
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &spec, &buffer, &size)) {
    why = SDL_GetError();
    return false;
  }
  SDL_FreeWAV(buffer);
  int frameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  frequency = spec.freq;
  channels = spec.channels;
  // 176400 bytes of 16-bit stereo at 44100 Hz are 4 bytes a frame, so 44100 frames or 1 second. A
  // zero frame size or rate gives 0 instead of a division by zero.
  length = frameBytes > 0 && spec.freq > 0 ? float(double(size) / frameBytes / spec.freq) : 0.0f;
  return true;
}

}  // namespace

AudioClip::AudioClip() : serial_(nextSerial++) {}

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot open the sound file", path);
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(std::move(bytes), path, error);
}

std::unique_ptr<AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, const std::string& name,
                                                std::string& error) {
  auto clip = std::make_unique<AudioClip>();
  // The size checks come first so that memcmp never reads past the end of a short file.
  bool isOgg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
  bool isWav = bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
               std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
  if (isOgg) {
    if (!OggInfo(bytes, clip->length_, clip->frequency_, clip->channels_)) {
      error = fmt::format("{}: not a readable Ogg Vorbis sound", name);
      return nullptr;
    }
  } else if (isWav) {
    std::string why;
    if (!WavInfo(bytes, clip->length_, clip->frequency_, clip->channels_, why)) {
      error = fmt::format("{}: not a readable WAV sound ({})", name, why);
      return nullptr;
    }
  } else {
    error = fmt::format("{}: not a WAV or OGG sound", name);
    return nullptr;
  }
  clip->bytes_ = std::move(bytes);
  clip->SetPath(name);
  return clip;
}

std::vector<std::uint8_t> AudioClip::WavBytes(const std::vector<std::int16_t>& samples, int frequency,
                                              int channels) {
  std::uint32_t dataSize = std::uint32_t(samples.size() * 2);
  std::vector<std::uint8_t> w(44 + dataSize);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) w[at + i] = std::uint8_t(v >> (8 * i));
  };
  auto put16 = [&](std::size_t at, std::uint16_t v) {
    w[at] = std::uint8_t(v);
    w[at + 1] = std::uint8_t(v >> 8);
  };
  std::memcpy(&w[0], "RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: two samples make 4 data bytes, so 40 here and
  // 48 bytes in all.
  put32(4, 36 + dataSize);
  std::memcpy(&w[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, std::uint16_t(channels));
  put32(24, std::uint32_t(frequency));
  put32(28, std::uint32_t(frequency * channels * 2));
  put16(32, std::uint16_t(channels * 2));
  put16(34, 16);
  std::memcpy(&w[36], "data", 4);
  put32(40, dataSize);
  for (std::size_t i = 0; i < samples.size(); ++i) put16(44 + 2 * i, std::uint16_t(samples[i]));
  return w;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(const std::vector<std::int16_t>& samples, int frequency,
                                                  int channels) {
  std::string error;
  auto clip = FromBytes(WavBytes(samples, frequency, channels), "generated.wav", error);
  // The name only served error messages; a generated clip has no file path.
  if (clip) clip->SetPath("");
  return clip;
}

}  // namespace rt
