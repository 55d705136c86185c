// gentextures: draws the game's textures as PNG files and writes palette.md beside them.
//   gentextures content/textures            writes everything
//   gentextures content/textures --only coin --only heart
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/gentextures/Palette.h"
#include "tools/gentextures/TextureBook.h"

using namespace gridblast::tools;

// Parses the command line, checks the request, then draws each selected recipe from TextureBook()
// and saves it as a PNG before moving to the next. The palette is written last, and only on a full
// run. Usage errors return 2 and file errors return 1; a failure midway leaves the files already
// saved in place.
int main(int argc, char** argv) {
  CLI::App app{"Draws the game's textures (PNG) and their palette (palette.md) into a folder."};
  std::string outDir;
  std::vector<std::string> only;
  bool list = false;
  app.add_option("outdir", outDir, "folder to write the .png files and palette.md into (created if missing)");
  app.add_option("--only", only,
                 "write only the named textures (without .png); may repeat; skips palette.md");
  app.add_flag("--list", list, "print the names of all textures and exit");
  CLI11_PARSE(app, argc, argv);

  // Handled before the folder check so that --list works without an outdir, which is why outdir
  // isn't marked required.
  if (list) {
    for (const TextureRecipe& r : TextureBook()) std::printf("%s\n", r.name);
    return 0;
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "gentextures: no output folder given (try --help)\n");
    return 2;
  }
  // Checking all names before touching the disk means a typo creates no folder and writes no
  // files.
  for (const std::string& name : only) {
    // The iterators come from separate calls, so TextureBook() must return the same container each
    // time.
    auto known = std::find_if(TextureBook().begin(), TextureBook().end(),
                              [&](const TextureRecipe& r) { return name == r.name; });
    if (known == TextureBook().end()) {
      std::fprintf(stderr, "gentextures: --only %s: no such texture (see --list)\n", name.c_str());
      return 2;
    }
  }
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::fprintf(stderr, "gentextures: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
    return 1;
  }

  for (const TextureRecipe& r : TextureBook()) {
    // Output follows book order, and a name repeated in --only is still written once.
    if (!only.empty() && std::find(only.begin(), only.end(), r.name) == only.end()) continue;
    Image image = MakeTexture(r);
    std::string path = (std::filesystem::path(outDir) / (std::string(r.name) + ".png")).string();
    std::string error;
    if (!image.SavePng(path, error)) {
      std::fprintf(stderr, "gentextures: cannot write %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    std::printf("%-12s %3dx%-3d  %s\n", r.name, image.Width(), image.Height(), path.c_str());
  }
  if (only.empty()) {
    std::string path = (std::filesystem::path(outDir) / "palette.md").string();
    std::ofstream md(path, std::ios::trunc);
    md << Palette::Markdown();
    // A failed open also leaves the stream in a failed state, so this test covers it.
    if (!md) {
      std::fprintf(stderr, "gentextures: cannot write %s\n", path.c_str());
      return 1;
    }
    // Ten spaces stand in for the size column (1 + 7 + 2), lining up the paths.
    std::printf("%-12s          %s\n", "palette", path.c_str());
  }
  return 0;
}
