/*
 * Turns a pair of GLSL sources into one linked GL program and feeds its uniforms. Build first asks
 * ProgramCache for a binary under a key made from the sources, and otherwise compiles, links and
 * stores the result. Both paths end in Adopt, which swaps the program in. Use must come before
 * Set, because glUniform calls write to whichever program is current.
 */
#include "runtime/render/ShaderProgram.h"

#include "runtime/render/Gl.h"

#include "runtime/render/ProgramCache.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace rt {
namespace {

// Returns 0 on failure, with the shader already deleted and `error` filled; otherwise the caller
// owns the shader.
GLuint Compile(GLenum stage, const char* versionLine, const char* source, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* parts[2] = {versionLine, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so data() is a terminated string even when the driver reports a log
    // length of 0.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(s, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

// A failed build returns before Adopt, so the program held before stays usable.
bool ShaderProgram::Build(const char* versionLine, const char* vertex, const char* fragment,
                          std::string& error) {
  std::string key = ProgramCache::Key(versionLine, vertex, fragment);
  if (GLuint kept = ProgramCache::Load(key)) {
    Adopt(kept, true);
    return true;
  }
  GLuint vs = Compile(GL_VERTEX_SHADER, versionLine, vertex, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, versionLine, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  ProgramCache::PrepareForStore(p);
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(p, length, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return false;
  }
  ProgramCache::Store(key, p);
  Adopt(p, false);
  return true;
}

// Takes ownership of `program`. Cached locations go too, since they hold only for the program they
// were queried from.
void ShaderProgram::Adopt(unsigned program, bool fromCache) {
  if (program_) glDeleteProgram(program_);
  program_ = program;
  fromCache_ = fromCache;
  locations_.clear();
}

void ShaderProgram::Use() const {
  glUseProgram(program_);
}

int ShaderProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(program_, name);
  // A missing uniform's -1 is cached as well, and glUniform calls silently ignore that location.
  locations_[name] = loc;
  return loc;
}

void ShaderProgram::Set(const char* name, int v) {
  glUniform1i(Location(name), v);
}
void ShaderProgram::Set(const char* name, float v) {
  glUniform1f(Location(name), v);
}
void ShaderProgram::Set(const char* name, const glm::vec3& v) {
  glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace rt
