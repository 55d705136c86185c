/*
 * Gives the fuzz targets a quiet log, a scratch folder made on first use and whole-file writes; a
 * failure to make the folder or write a file ends the process through Broken, so callers get no
 * result to check.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <spdlog/spdlog.h>

#include "runtime/core/Log.h"

namespace fuzz {

void QuietLog() {
  if (std::getenv("GB_FUZZ_LOG")) return;
  // The first call creates the game's console logger; then it is switched off entirely.
  rt::log::SetConsoleLevel(rt::log::Level::Error);
  if (auto logger = spdlog::get("gridblast")) logger->set_level(spdlog::level::off);
}

namespace {
struct Scratch {
  std::filesystem::path dir;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Broken("cannot make a scratch folder under " + pattern);
    dir = pattern;
  }
  ~Scratch() {
    // The error_code form keeps a failed removal from throwing out of a destructor, which would
    // terminate the process.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
}  // namespace

const std::filesystem::path& ScratchDir() {
  static Scratch scratch;
  return scratch.dir;
}

void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so the test below also catches a write that fails only at that
  // point.
  out.close();
  if (!out) Broken("cannot write " + file.string());
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  WriteFile(file, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void Broken(const std::string& what) {
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
