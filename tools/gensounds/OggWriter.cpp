/*
 * Turns a mono sample buffer into a complete Ogg Vorbis stream in memory, then writes it out in
 * one go. Samples enter libvorbis in chunks and come back as packets, which libogg gathers into
 * pages that are appended to a byte vector. The three header packets must enter the stream before
 * any audio. A failed encoder setup returns before the output is opened, so an existing file at
 * that path stays untouched.
 */
#include "tools/gensounds/OggWriter.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include <vorbis/vorbisenc.h>

namespace gridblast::tools {
namespace {

// libvorbis's encoder state, set up and torn down together.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  bool ready = false;

  Encoder(int sampleRate, float quality) {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    // A fixed serial number: the same samples always give the same file.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0) return;
    vorbis_comment_add_tag(&comment, "ENCODER", "gridblast gensounds");
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 1);
    ready = true;
  }
  ~Encoder() {
    // Info and comment are initialised even when setup fails, so they are cleared regardless; the
    // other three exist only once `ready` is set.
    if (ready) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // The libvorbis structs point at one another, so a copied Encoder would refer to the original's
  // members and free the same memory twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<float>& samples, int sampleRate, float quality,
              std::string& error) {
  Encoder enc(sampleRate, quality);
  if (!enc.ready) {
    error = "the Vorbis encoder refused the sample rate or quality";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  ogg_page page;
  auto append = [&] {
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&enc.stream, &header);
  ogg_stream_packetin(&enc.stream, &comments);
  ogg_stream_packetin(&enc.stream, &codebooks);
  // The audio starts on a page of its own, as decoders expect.
  while (ogg_stream_flush(&enc.stream, &page)) append();

  auto drain = [&] {
    // One submitted chunk may yield no block or several, so each level loops until its source is
    // empty.
    while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
      vorbis_analysis(&enc.block, nullptr);
      vorbis_bitrate_addblock(&enc.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
        ogg_stream_packetin(&enc.stream, &packet);
        while (ogg_stream_pageout(&enc.stream, &page)) append();
      }
    }
  };
  constexpr std::size_t kChunk = 4096;
  for (std::size_t at = 0; at < samples.size(); at += kChunk) {
    std::size_t n = std::min(kChunk, samples.size() - at);
    float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
    vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
    drain();
  }
  // Zero samples mark the end and let the encoder release its buffered tail, which the next drain
  // collects.
  vorbis_analysis_wrote(&enc.dsp, 0);  // the end of the stream
  drain();
  while (ogg_stream_flush(&enc.stream, &page)) append();

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = "cannot write the file";
    return false;
  }
  return true;
}

}  // namespace gridblast::tools
