#pragma once
#include <map>
#include <string>

#include <glm/glm.hpp>

namespace rt {

// A linked GLSL program; needs a current GL context.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles both stages with `versionLine` put in front; false with the compiler's log in `error`.
  // A program kept by an earlier run (ProgramCache) is loaded instead when the driver takes it.
  bool Build(const char* versionLine, const char* vertex, const char* fragment, std::string& error);
  void Use() const;
  unsigned Id() const { return program_; }
  // Whether the last Build loaded a kept binary instead of compiling.
  bool FromCache() const { return fromCache_; }

  int Location(const char* name);
  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const glm::vec3& v);
  void Set(const char* name, const glm::mat4& m);

 private:
  void Adopt(unsigned program, bool fromCache);

  unsigned program_ = 0;
  bool fromCache_ = false;
  std::map<std::string, int> locations_;
};

}  // namespace rt
