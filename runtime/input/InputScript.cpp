/*
 * Turns input lines of JSON into events by frame, and events back into such lines. Text from disk
 * or a caller goes through Parse, which hands each line that isn't blank to ParseLine and sorts
 * the results into two stores: events in a list in file order, frame times in a map by frame.
 * TakeUpTo then walks the list with a cursor that only moves forward, so it has to be called with
 * rising frames, while FrameTime can be asked about a frame at any time and as often as needed.
 * The two Format functions write the same fields that ParseLine accepts, so a change to one side
 * needs the matching change on the other.
 */
#include "runtime/input/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/input/KeyNames.h"

namespace rt {
namespace {

using nlohmann::json;

// These words must match the ones ParseLine compares against, or recorded pointer lines would not
// load again.
const char* PhaseName(PointerPhase p) {
  switch (p) {
    case PointerPhase::Down:
      return "down";
    case PointerPhase::Move:
      return "move";
    case PointerPhase::Up:
      return "up";
  }
  return "down";
}

// Pointer positions far outside any screen: the drag maths must stay finite, which a float near its
// largest value (or a double such as 1e308, infinite as a float) would not.
constexpr double kMaxCoordinate = 1e6;

// A number in -limit..limit, checked before it becomes a float.
bool Number(const json& j, const char* field, double limit, float& out, std::string& error) {
  // A missing field and one of the wrong type get different messages, so a script's author can
  // tell a forgotten field from a quoted number such as "540".
  auto it = j.find(field);
  if (it == j.end()) {
    error = fmt::format("missing \"{}\"", field);
    return false;
  }
  if (!it->is_number()) {
    error = fmt::format("\"{}\" must be a number", field);
    return false;
  }
  double v = it->get<double>();
  // Written as a negated <= so that a NaN, for which every comparison is false, fails too. The
  // limit itself passes: with limit 1, both -1 and 1 are in range.
  if (!(std::fabs(v) <= limit)) {
    error = fmt::format("\"{}\" must be in -{}..{}", field, limit, limit);
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

// A missing field and a wrong type share one message here. There is no default: 0, 1 or "true" in
// quotes are refused.
bool Bool(const json& j, const char* field, bool& out, std::string& error) {
  auto it = j.find(field);
  if (it == j.end() || !it->is_boolean()) {
    error = fmt::format("\"{}\" must be true or false", field);
    return false;
  }
  out = it->get<bool>();
  return true;
}

// Refuses fields that the line's kind does not use, so a misspelt "fingr" is reported instead of
// quietly leaving the finger at its default.
bool OnlyFields(const json& j, std::initializer_list<const char*> allowed, std::string& error) {
  for (auto& [key, value] : j.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || key == a;
    if (!ok) {
      error = fmt::format("unknown field {}", json(key).dump());  // escaped: the error stays one line
      return false;
    }
  }
  return true;
}

json Coordinate(float v) {
  // Whole values print without a fraction: 540 gives 540, while 540.5 stays 540.5. The size bound
  // keeps the cast within the range of long long, outside which it would be undefined.
  if (v == std::floor(v) && std::fabs(v) < 1e9f) return static_cast<long long>(v);
  return static_cast<double>(v);
}

}  // namespace

// Checks run from general to specific: valid JSON, an object, a frame, exactly one kind, then the
// fields of that kind. `out` may be partly filled when this returns false, so callers must not use
// it then.
bool InputScript::ParseLine(const std::string& line, Entry& out, std::string& error) {
  // The false turns off exceptions: bad JSON comes back as a discarded value, tested next.
  json j = json::parse(line, nullptr, false);
  if (j.is_discarded()) {
    error = "not a JSON object";
    return false;
  }
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  auto frame = j.find("frame");
  if (frame == j.end()) {
    error = "missing \"frame\"";
    return false;
  }
  // A fraction such as 12.0 is not an integer to the JSON library and is refused. A number too
  // large for 64 signed bits turns negative in the conversion, so the second test catches it.
  if (!frame->is_number_integer() || frame->get<std::int64_t>() < 0) {
    error = "\"frame\" must be a whole number from 0 up";
    return false;
  }
  out.frame = frame->get<std::int64_t>();

  // Counts which kinds are present: {"frame": 1, "key": "a", "text": "b"} gives 2 and a bare
  // {"frame": 1} gives 0, both refused. The branches below rely on there being exactly one, so
  // their order does not matter.
  int kinds = int(j.contains("pointer")) + int(j.contains("key")) + int(j.contains("button")) +
              int(j.contains("axis")) + int(j.contains("text")) + int(j.contains("focus")) +
              int(j.contains("dt"));
  if (kinds != 1) {
    error = "needs exactly one of \"pointer\", \"key\", \"button\", \"axis\", \"text\", \"focus\" or \"dt\"";
    return false;
  }
  InputEvent& e = out.event;
  // Clears what an earlier call left in `out`, so fields that this line leaves out have their
  // defaults.
  e = InputEvent{};
  out.frameTime.reset();

  if (j.contains("dt")) {
    if (!OnlyFields(j, {"frame", "dt"}, error)) return false;
    float dt = 0;
    if (!Number(j, "dt", 1e30, dt, error)) return false;  // the range is checked below, in its own words
    // A "dt" of 5000 passes Number's wide limit and is refused here; 0 and kLongestFrameTime are
    // both accepted.
    if (dt < 0 || dt > kLongestFrameTime) {
      error = fmt::format("\"dt\" must be from 0 to {} seconds", kLongestFrameTime);
      return false;
    }
    out.frameTime = dt;
    return true;
  }

  if (auto p = j.find("pointer"); p != j.end()) {
    if (!OnlyFields(j, {"frame", "pointer", "x", "y", "finger"}, error)) return false;
    // A value that is not a string matches none of the phases and ends in the same error as an
    // unknown word.
    std::string phase = p->is_string() ? p->get<std::string>() : "";
    if (phase == "down")
      e.phase = PointerPhase::Down;
    else if (phase == "move")
      e.phase = PointerPhase::Move;
    else if (phase == "up")
      e.phase = PointerPhase::Up;
    else {
      error = "\"pointer\" must be \"down\", \"move\" or \"up\"";
      return false;
    }
    e.kind = InputEvent::Kind::Pointer;
    if (!Number(j, "x", kMaxCoordinate, e.position.x, error) ||
        !Number(j, "y", kMaxCoordinate, e.position.y, error))
      return false;
    // Left out, the finger keeps the default set by the reset above. The library stores whole
    // numbers from 0 up as unsigned, so -1 and 2.0 both fail the type test. The upper bound 9 goes
    // with InputSystem::kMaxFingers, which is 10.
    if (auto f = j.find("finger"); f != j.end()) {
      // Read at full width: a number past the int range must not wrap into a valid finger.
      if (!f->is_number_unsigned() || f->get<std::uint64_t>() > 9) {
        error = "\"finger\" must be a whole number from 0 to 9";
        return false;
      }
      e.finger = f->get<int>();
    }
    return true;
  }

  // Keys and buttons have the same shape and differ only in field name and name table, so one
  // branch serves both.
  if (j.contains("key") || j.contains("button")) {
    bool isKey = j.contains("key");
    const char* field = isKey ? "key" : "button";
    if (!OnlyFields(j, {"frame", field, "down"}, error)) return false;
    // The field is known to exist here, so this lookup cannot insert a null into j.
    const json& n = j[field];
    auto name = n.is_string()
                    ? (isKey ? KeyNames::Key(n.get<std::string>()) : KeyNames::Button(n.get<std::string>()))
                    : std::nullopt;
    if (!name) {
      // dump() quotes and escapes the value, so a name holding a line break still gives an error
      // of one line.
      error = fmt::format("\"{}\": unknown {} {}", field, isKey ? "key" : "gamepad button", n.dump());
      return false;
    }
    e.kind = isKey ? InputEvent::Kind::Key : InputEvent::Kind::Button;
    // The canonical spelling is stored, not the one in the script, so "SPACE" and "space" become
    // the same key.
    e.name = *name;
    return Bool(j, "down", e.down, error);
  }

  if (auto a = j.find("axis"); a != j.end()) {
    if (!OnlyFields(j, {"frame", "axis", "value"}, error)) return false;
    auto name = a->is_string() ? KeyNames::Axis(a->get<std::string>()) : std::nullopt;
    if (!name) {
      error = fmt::format("\"axis\": unknown gamepad axis {}", a->dump());
      return false;
    }
    e.kind = InputEvent::Kind::Axis;
    e.name = *name;
    // The limit of 1 is the same full deflection that AxisValue in the input pump produces, so
    // recorded device values fit.
    return Number(j, "value", 1, e.value, error);
  }

  if (j.contains("focus")) {
    if (!OnlyFields(j, {"frame", "focus"}, error)) return false;
    e.kind = InputEvent::Kind::Focus;
    return Bool(j, "focus", e.focused, error);
  }

  // The other six kinds have returned by now and exactly one kind is present, so this line must
  // have "text".
  if (!OnlyFields(j, {"frame", "text"}, error)) return false;
  const json& t = j["text"];
  if (!t.is_string()) {
    error = "\"text\" must be a string";
    return false;
  }
  e.kind = InputEvent::Kind::Text;
  e.text = t.get<std::string>();
  return true;
}

// Names and text go through the JSON library for quoting and escaping; the rest is fixed words and
// numbers. A press at (540, 1200.5) in frame 12 gives {"frame": 12, "pointer": "down", "x": 540,
// "y": 1200.5, "finger": 0}.
std::string InputScript::FormatLine(std::int64_t frame, const InputEvent& e) {
  // Written field by field so that every line reads in the documented order.
  json frameValue = frame;
  std::string head = "{\"frame\": " + frameValue.dump();
  switch (e.kind) {
    case InputEvent::Kind::Pointer:
      return head + ", \"pointer\": \"" + PhaseName(e.phase) +
             "\", \"x\": " + Coordinate(e.position.x).dump() + ", \"y\": " + Coordinate(e.position.y).dump() +
             ", \"finger\": " + std::to_string(e.finger) + "}";
    case InputEvent::Kind::Key:
      return head + ", \"key\": " + json(e.name).dump() + ", \"down\": " + (e.down ? "true" : "false") + "}";
    case InputEvent::Kind::Button:
      return head + ", \"button\": " + json(e.name).dump() + ", \"down\": " + (e.down ? "true" : "false") +
             "}";
    case InputEvent::Kind::Axis:
      return head + ", \"axis\": " + json(e.name).dump() + ", \"value\": " + json(double(e.value)).dump() +
             "}";
    case InputEvent::Kind::Text:
      return head + ", \"text\": " + json(e.text).dump() + "}";
    case InputEvent::Kind::Focus:
      return head + ", \"focus\": " + (e.focused ? "true" : "false") + "}";
  }
  return head + "}";
}

// Nothing is checked here: ParseLine takes the line back only when `seconds` is from 0 to
// kLongestFrameTime.
std::string InputScript::FormatFrameTime(std::int64_t frame, float seconds) {
  // A double holding the float prints in the fewest digits that read back as the same float.
  return "{\"frame\": " + json(frame).dump() + ", \"dt\": " + json(double(seconds)).dump() + "}";
}

// Independent of TakeUpTo's cursor. An empty result means the script has no time for the frame,
// which differs from a stored time of 0.
std::optional<float> InputScript::FrameTime(std::int64_t frame) const {
  auto it = frameTimes_.find(frame);
  if (it == frameTimes_.end()) return std::nullopt;
  return it->second;
}

bool InputScript::Load(const std::string& path, std::string& error) {
  entries_.clear();
  next_ = 0;
  std::string text;
  return ReadFile(path, text, error) && Parse(text, path, error);
}

bool InputScript::ReadFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  // Opened without blocking, so that a FIFO with no writer is refused instead of waited on for ever.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = fmt::format("{}: cannot open the input file", path);
    return false;
  }
  // Every failure after open() leaves through here, so the descriptor is closed and no partial
  // text gets out. Callers format errno into `why` before the call, so close() cannot change it
  // first.
  auto fail = [&](std::string why) {
    close(fd);
    text.clear();
    error = fmt::format("{}: {}", path, why);
    return false;
  };
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file that is checked is the one that is
  // read even if the path is replaced meanwhile.
  if (fstat(fd, &info) != 0)
    return fail(fmt::format("cannot read the input file ({})", std::strerror(errno)));
  if (!S_ISREG(info.st_mode)) return fail("not a regular file; an input file must be one");
  const std::string tooLarge =
      fmt::format("larger than the {} MiB an input file may have", kMaxFileBytes >> 20);
  // Refuses a large file before any of it is read. A file of exactly kMaxFileBytes is accepted.
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) return fail(tooLarge);
  // Read in pieces up to one byte past the limit, so that a file growing while it is read is caught.
  text.reserve(static_cast<std::size_t>(info.st_size));
  char piece[1 << 16];
  // The text can pass the limit by at most one piece of 65536 bytes before the loop stops, and the
  // test after the loop then refuses it.
  while (text.size() <= kMaxFileBytes) {
    ssize_t n = read(fd, piece, sizeof piece);
    // A signal interrupted the read before any data came; it is tried again, not reported as a
    // failure.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(fmt::format("cannot read the input file ({})", std::strerror(errno)));
    if (n == 0) break;
    text.append(piece, static_cast<std::size_t>(n));
  }
  if (text.size() > kMaxFileBytes) return fail(tooLarge);
  close(fd);
  return true;
}

// Replaces whatever was loaded before and rewinds the cursor. The first bad line ends the parse
// and empties both stores, so a script is taken whole or not at all.
bool InputScript::Parse(const std::string& text, const std::string& source, std::string& error) {
  entries_.clear();
  frameTimes_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Frames below 0 are refused by ParseLine, so the first line always passes the order test.
  std::int64_t lastFrame = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines are skipped, so the number in an error matches an editor's.
    ++number;
    // getline removes only the newline; this drops the carriage return left by Windows line
    // endings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    Entry entry;
    std::string what;
    if (!ParseLine(line, entry, what)) {
      error = fmt::format("{}:{}: {}", source, number, what);
      entries_.clear();
      frameTimes_.clear();
      return false;
    }
    // Equal frames are allowed, as one frame may have several events. With lines for frames 5, 5
    // and 4, the third is refused. TakeUpTo depends on this order.
    if (entry.frame < lastFrame) {
      error = fmt::format("{}:{}: frame {} comes after frame {}; lines must be in frame order", source,
                          number, entry.frame, lastFrame);
      entries_.clear();
      frameTimes_.clear();
      return false;
    }
    lastFrame = entry.frame;
    entry.line = number;
    if (entry.frameTime) {
      // emplace does not overwrite, so a second time for the same frame is reported instead of
      // replacing the first.
      if (!frameTimes_.emplace(entry.frame, *entry.frameTime).second) {
        error = fmt::format("{}:{}: frame {} has a \"dt\" already", source, number, entry.frame);
        entries_.clear();
        frameTimes_.clear();
        return false;
      }
      // Time lines stay out of entries_, so TakeUpTo never delivers an empty event for them and
      // Finished() does not wait for them.
      continue;
    }
    entries_.push_back(std::move(entry));
  }
  return true;
}

// Stops at the first entry of a later frame, which is enough because entries_ is in frame order.
// With entries at frames 3, 3 and 7, a call for frame 5 takes two and leaves next_ at 2. Entries
// of frames that were passed over come out on the next call.
void InputScript::TakeUpTo(std::int64_t frame, std::vector<InputEvent>& out) {
  while (next_ < entries_.size() && entries_[next_].frame <= frame) out.push_back(entries_[next_++].event);
}

}  // namespace rt
