#include "runtime/render/ProgramCache.h"

#include <unistd.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include <cstdint>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include "runtime/render/Gl.h"

#include "runtime/core/Log.h"
#include "runtime/render/Window.h"

namespace rt {
namespace {

// A kept program: this header, then the driver's binary.
constexpr char kMagic[8] = {'G', 'B', 'P', 'R', 'O', 'G', '1', '\n'};
struct Header {
  char magic[8];
  std::uint64_t keyCheck;  // a second hash of the whole key, against a clash of file names
  std::uint32_t keyLength;
  std::uint32_t format;  // the driver's binary format
  std::uint32_t length;  // bytes of binary that follow
  std::uint32_t unused;
};
static_assert(sizeof(Header) == 32, "the kept files' header has no padding");
// No driver's program comes near this; a larger length is a damaged file.
constexpr std::uint32_t kMostBinaryBytes = 64u << 20;

std::filesystem::path& FolderSetting() {
  static std::filesystem::path folder;
  return folder;
}

// FNV-1a, 64 bits, from `basis`: stable across builds and platforms, as file names must be.
std::uint64_t Hash(const std::string& text, std::uint64_t basis) {
  std::uint64_t h = basis;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}
std::uint64_t NameHash(const std::string& key) {
  return Hash(key, 0xcbf29ce484222325ull);
}
std::uint64_t CheckHash(const std::string& key) {
  return Hash(key, 0x84222325cbf29ce4ull);
}

#ifdef __EMSCRIPTEN__
// WebGL hands out no program binaries.
bool DriverHasBinaries() {
  return false;
}
void RetrievableHint(GLuint) {}
void GiveBinary(GLuint, GLenum, const std::vector<char>&) {}
GLsizei TakeBinary(GLuint, std::vector<char>&, GLenum&) {
  return 0;
}
#else
bool DriverHasBinaries() {
  if (!glProgramBinary || !glGetProgramBinary || !glProgramParameteri) return false;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}
void RetrievableHint(GLuint program) {
  glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}
void GiveBinary(GLuint program, GLenum format, const std::vector<char>& binary) {
  glProgramBinary(program, format, binary.data(), GLsizei(binary.size()));
}
GLsizei TakeBinary(GLuint program, std::vector<char>& binary, GLenum& format) {
  GLsizei written = 0;
  glGetProgramBinary(program, GLsizei(binary.size()), &written, &format, binary.data());
  return written;
}
#endif

// The processors this process may run on (its affinity), as a driver counts them.
unsigned UsableProcessors() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
#endif
  return std::thread::hardware_concurrency();
}

std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : "";
}

// The kept file's binary when its header matches `key`; false for anything else.
bool ReadKept(const std::filesystem::path& path, const std::string& key, Header& header,
              std::vector<char>& binary) {
  std::ifstream in(path, std::ios::binary);
  if (!in || !in.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.keyCheck != CheckHash(key) ||
      header.keyLength != key.size() || header.length == 0 || header.length > kMostBinaryBytes)
    return false;
  binary.resize(header.length);
  if (!in.read(binary.data(), std::streamsize(header.length))) return false;
  return in.peek() == std::char_traits<char>::eof();  // nothing after: not a different file's tail
}

}  // namespace

void ProgramCache::SetFolder(const std::filesystem::path& folder) {
  FolderSetting() = folder;
}

const std::filesystem::path& ProgramCache::Folder() {
  return FolderSetting();
}

std::string ProgramCache::Key(const char* versionLine, const char* vertex, const char* fragment) {
  // The window system and the processors the process may use are part of it: the same driver does
  // not always take a binary made in other circumstances (Mesa refuses one made under GLX in an EGL
  // context, and its software renderer one made for another number of processors). Lengths go in
  // front of each part, so that no two different sets of parts make the same text.
  const Window* window = Window::Main();
  std::string key;
  for (const std::string& part : {GlString(GL_VENDOR), GlString(GL_RENDERER), GlString(GL_VERSION),
                                  window ? window->VideoDriver() : "", std::to_string(UsableProcessors()),
                                  std::string(versionLine), std::string(vertex), std::string(fragment)})
    key += fmt::format("{}:{}\n", part.size(), part);
  return key;
}

std::filesystem::path ProgramCache::PathOf(const std::string& key) {
  return Folder() / fmt::format("{:016x}.program", NameHash(key));
}

void ProgramCache::PrepareForStore(unsigned program) {
  if (Folder().empty() || !DriverHasBinaries()) return;
  RetrievableHint(program);
}

unsigned ProgramCache::Load(const std::string& key) {
  if (Folder().empty() || !DriverHasBinaries()) return 0;
  Header header{};
  std::vector<char> binary;
  std::filesystem::path path = PathOf(key);
  if (!ReadKept(path, key, header, binary)) return 0;
  GLuint program = glCreateProgram();
  GiveBinary(program, header.format, binary);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  // A format the driver no longer knows is an error of this call, not of the frame after it.
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  if (!linked) {
    log::Debug("shaders: the driver refused the kept program {}; compiling it", path.string());
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void ProgramCache::Store(const std::string& key, unsigned program) {
  if (Folder().empty() || !DriverHasBinaries()) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || std::uint32_t(length) > kMostBinaryBytes) return;
  std::vector<char> binary(static_cast<std::size_t>(length));
  GLenum format = 0;
  GLsizei written = TakeBinary(program, binary, format);
  if (written <= 0) return;
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.keyCheck = CheckHash(key);
  header.keyLength = std::uint32_t(key.size());
  header.format = format;
  header.length = std::uint32_t(written);
  // Written beside the final name and renamed over it, so that a reader never sees half a file.
  std::error_code ec;
  std::filesystem::create_directories(Folder(), ec);
  std::filesystem::path path = PathOf(key);
  std::filesystem::path part = path;
  part += fmt::format(".{}.part", getpid());
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(binary.data(), written);
    out.close();
    if (!out) {
      log::Debug("shaders: cannot keep a compiled program in {}", Folder().string());
      std::filesystem::remove(part, ec);
      return;
    }
  }
  std::filesystem::rename(part, path, ec);
  if (ec) {
    log::Debug("shaders: cannot keep a compiled program as {}: {}", path.string(), ec.message());
    std::filesystem::remove(part, ec);
  }
}

}  // namespace rt
