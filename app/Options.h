#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gridblast {

// The longest run --frames allows: about nineteen days at 60 frames a second.
inline constexpr long kMaxFrames = 100'000'000;

// Everything the command line can ask for.
struct Options {
  int verbosity = 0;       // -1 with -q (warnings and errors only), 1 with -v (debug lines too)
  std::string contentDir;  // --content: play this content folder instead of the one found beside the binary
  bool headless = false;
  long frames = 0;  // 0: until closed (or, headless, until the round ends when asked to)
  std::string level;
  std::string scene;
  std::optional<std::uint64_t> seed;
  std::string dataDir;
  bool autoplay = false;
  std::string input;
  std::string record;
  std::string report;
  std::string trace;
  std::string traceObjects;  // glob on object names; "" traces every root object
  std::string rounds;        // one JSON line per finished round is appended here
  std::string screenshot;
  int width = 540;
  int height = 960;
  std::vector<float> safeInsets;  // top, right, bottom, left in pixels; empty: none
  bool fullscreen = false;
  bool untilRoundEnd = false;
  bool untilCampaignEnd = false;
  bool tuning = false;
  bool stats = false;  // print frame rate, frame times and peak memory at exit
  bool checkContent = false;
  std::string checkContentDir;
};

// Parses the command line into `out`. Returns an exit code when the program should stop at once:
// 0 after --help, 2 after a bad option or value (with one line saying why).
std::optional<int> ParseOptions(int argc, char** argv, Options& out);
// The same, with what would be printed handed back instead: `output` for stdout (--help, --version),
// `error` for stderr (one line ending in a newline).
std::optional<int> ParseOptions(int argc, char** argv, Options& out, std::string& output, std::string& error);

}  // namespace gridblast
