/*
 * Encodes samples with libvorbis and collects the Ogg pages in a byte vector. Three header packets
 * go first, then the samples pass in chunks through analysis and bitrate management into packets
 * and pages, which append copies to out. A write of zero samples ends the input, and a last flush
 * empties what is left.
 */
#include "tests/audio/OggWriter.h"

#include <algorithm>

#include <vorbis/vorbisenc.h>

namespace rt::test {

std::vector<std::uint8_t> OggBytes(const std::vector<float>& samples, int frequency) {
  std::vector<std::uint8_t> out;
  auto append = [&](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, 1, frequency, 0.4f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);
  ogg_packet header, comments, codes;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codes);
  // Flushing before any audio is fed in closes the header pages, because Vorbis wants audio data
  // to begin on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) append(page);

  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) append(page);
      }
    }
  };
  const std::size_t chunk = 1024;
  // 2500 samples go in as 1024, 1024 and 452.
  for (std::size_t at = 0; at < samples.size(); at += chunk) {
    std::size_t n = std::min(chunk, samples.size() - at);
    float** buffer = vorbis_analysis_buffer(&vd, int(n));
    for (std::size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i];
    vorbis_analysis_wrote(&vd, int(n));
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);  // the end of the stream
  drain();
  while (ogg_stream_flush(&os, &page)) append(page);
  // Torn down in the reverse order of set-up, since vb refers to vd and vd to vi.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace rt::test
