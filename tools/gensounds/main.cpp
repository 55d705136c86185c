// gensounds: synthesizes the game's sound effects as 16-bit mono WAV files and its music loops as
// Ogg Vorbis files.
//   gensounds content/sounds            writes every sound
//   gensounds content/sounds --only coin --only music_ice
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/gensounds/OggWriter.h"
#include "tools/gensounds/SoundBook.h"
#include "tools/gensounds/WavWriter.h"

using namespace gridblast::tools;

namespace {

// Music is background: a low Vorbis quality keeps each loop small and still sounds clean.
constexpr float kMusicQuality = 0.1f;

// Compares the text of the name, case included, with the recipes of both books.
bool Known(const std::string& name) {
  for (const auto* book : {&SoundBook(), &MusicBook()})
    for (const SoundRecipe& r : *book)
      if (name == r.name) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Synthesizes the game's sound effects (16-bit mono WAV, 44.1 kHz) and music loops (mono Ogg Vorbis) "
      "into a folder."};
  std::string outDir;
  std::vector<std::string> only;
  bool list = false;
  app.add_option("outdir", outDir, "folder to write the .wav and .ogg files into (created if missing)");
  app.add_option("--only", only, "write only the named sounds (without .wav or .ogg); may repeat");
  app.add_flag("--list", list, "print the names of all sounds and exit");
  // On a parse error or --help this macro returns from main, so nothing below runs.
  CLI11_PARSE(app, argc, argv);

  // Comes before the folder check, so --list works without an output folder.
  if (list) {
    for (const auto* book : {&SoundBook(), &MusicBook()})
      for (const SoundRecipe& r : *book) std::printf("%s\n", r.name);
    return 0;
  }
  // The parser does not require the folder, so its absence is caught here. Usage errors exit with
  // 2, file errors with 1.
  if (outDir.empty()) {
    std::fprintf(stderr, "gensounds: no output folder given (try --help)\n");
    return 2;
  }
  // All names are checked before anything is created, so a misspelt one leaves the disk untouched.
  for (const std::string& name : only) {
    if (!Known(name)) {
      std::fprintf(stderr, "gensounds: --only %s: no such sound (see --list)\n", name.c_str());
      return 2;
    }
  }
  std::error_code ec;
  // With an error code this call reports failure without throwing, and a folder that already
  // exists is no error.
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "gensounds: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }

  for (const auto* book : {&SoundBook(), &MusicBook()}) {
    // Compares addresses, so MusicBook must return a reference to the same vector on each call.
    bool music = book == &MusicBook();
    for (const SoundRecipe& r : *book) {
      // An empty list selects everything. Since the loop walks the recipes, a name given twice is
      // still written once, and files come out in book order.
      if (!only.empty() && std::find(only.begin(), only.end(), r.name) == only.end()) continue;
      Sound sound = MakeSound(r);
      std::string file = std::string(r.name) + (music ? ".ogg" : ".wav");
      std::string path = (std::filesystem::path(outDir) / file).string();
      std::string error;
      bool written = music ? WriteOgg(path, sound.Samples(), kSampleRate, kMusicQuality, error)
                           : WriteWav(path, sound.Samples(), kSampleRate, error);
      // The first failure ends the run; files written before it stay in place.
      if (!written) {
        std::fprintf(stderr, "gensounds: cannot write %s: %s\n", path.c_str(), error.c_str());
        return 1;
      }
      std::printf("%-18s %5.2f s  %s\n", r.name, sound.Seconds(), path.c_str());
    }
  }
  return 0;
}
