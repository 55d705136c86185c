// Input files as --input reads them. A file that loads must replay as recorded: every entry, written
// back as a recording writes it, reads back as the same event on the same frame. Seeds: a recording of
// a bot run and a few hand-written lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "runtime/input/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = fuzz::ScratchDir() / "input.jsonl";
  fuzz::WriteFile(file, data, size);
  rt::InputScript script;
  std::string error;
  if (!script.Load(file.string(), error)) {
    if (error.empty() || error.find('\n') != std::string::npos)
      fuzz::Broken("bad error line: '" + error + "'");
    if (!script.Entries().empty()) fuzz::Broken("a refused file left entries behind");
    return 0;
  }
  for (auto& entry : script.Entries()) {
    const rt::InputEvent& e = entry.event;
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y) || !std::isfinite(e.value))
      fuzz::Broken("line " + std::to_string(entry.line) + " loaded a number that is not finite");
    std::string written = rt::InputScript::FormatLine(entry.frame, e);
    rt::InputScript::Entry again;
    if (!rt::InputScript::ParseLine(written, again, error))
      fuzz::Broken("the recording line '" + written + "' does not read back: " + error);
    if (again.frame != entry.frame || !(again.event == e))
      fuzz::Broken("the recording line '" + written + "' reads back as another event");
  }
  return 0;
}
