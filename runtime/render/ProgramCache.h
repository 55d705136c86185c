#pragma once
#include <filesystem>
#include <string>

namespace rt {

// Linked GL programs kept on disk as the driver's own binaries, so that a later run loads them instead
// of compiling GLSL again. Compiling is what costs a start: a software driver builds its whole library
// of built-in functions on the first compile and keeps it (about 6 MiB) for as long as the context
// lives, and a phone's driver takes its time over every shader.
//
// A program is found by a key of its sources and the driver that built it (vendor, renderer, version,
// window system, processors), so another driver or another shader text never gets a stale binary. A file that
// is damaged, cut short, written by another driver version or refused by the driver is ignored: the program
// is compiled as if the file were not there, and the file is written again. Nothing is kept where the driver
// offers no binary formats (WebGL) or while no folder is set.
class ProgramCache {
 public:
  // Where binaries go; the folder is made on the first write. An empty path turns the cache off.
  static void SetFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& Folder();

  // The key of a program of these sources on the current context's driver.
  static std::string Key(const char* versionLine, const char* vertex, const char* fragment);
  // A linked program made from the binary kept under `key`, or 0 when there is none the driver takes.
  static unsigned Load(const std::string& key);
  // Keeps linked `program` under `key`; a failure to write only costs the next run a compile.
  static void Store(const std::string& key, unsigned program);
  // The file a key's binary is kept in.
  static std::filesystem::path PathOf(const std::string& key);

  // Asks the driver to keep a program's binary retrievable; call before it is linked.
  static void PrepareForStore(unsigned program);
};

}  // namespace rt
