#include "runtime/input/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/input/KeyNames.h"

namespace rt {
namespace {

using nlohmann::json;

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

bool Number(const json& j, const char* field, float& out, std::string& error) {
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
  if (!std::isfinite(v)) {
    error = fmt::format("\"{}\" must be finite", field);
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool Bool(const json& j, const char* field, bool& out, std::string& error) {
  auto it = j.find(field);
  if (it == j.end() || !it->is_boolean()) {
    error = fmt::format("\"{}\" must be true or false", field);
    return false;
  }
  out = it->get<bool>();
  return true;
}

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
  if (v == std::floor(v) && std::fabs(v) < 1e9f) return static_cast<long long>(v);
  return static_cast<double>(v);
}

}  // namespace

bool InputScript::ParseLine(const std::string& line, Entry& out, std::string& error) {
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
  if (!frame->is_number_integer() || frame->get<std::int64_t>() < 0) {
    error = "\"frame\" must be a whole number from 0 up";
    return false;
  }
  out.frame = frame->get<std::int64_t>();

  int kinds = int(j.contains("pointer")) + int(j.contains("key")) + int(j.contains("button")) +
              int(j.contains("axis")) + int(j.contains("text"));
  if (kinds != 1) {
    error = "needs exactly one of \"pointer\", \"key\", \"button\", \"axis\" or \"text\"";
    return false;
  }
  InputEvent& e = out.event;
  e = InputEvent{};

  if (auto p = j.find("pointer"); p != j.end()) {
    if (!OnlyFields(j, {"frame", "pointer", "x", "y", "finger"}, error)) return false;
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
    if (!Number(j, "x", e.position.x, error) || !Number(j, "y", e.position.y, error)) return false;
    if (auto f = j.find("finger"); f != j.end()) {
      if (!f->is_number_integer() || f->get<int>() < 0 || f->get<int>() > 9) {
        error = "\"finger\" must be a whole number from 0 to 9";
        return false;
      }
      e.finger = f->get<int>();
    }
    return true;
  }

  if (j.contains("key") || j.contains("button")) {
    bool isKey = j.contains("key");
    const char* field = isKey ? "key" : "button";
    if (!OnlyFields(j, {"frame", field, "down"}, error)) return false;
    const json& n = j[field];
    auto name = n.is_string()
                    ? (isKey ? KeyNames::Key(n.get<std::string>()) : KeyNames::Button(n.get<std::string>()))
                    : std::nullopt;
    if (!name) {
      error = fmt::format("\"{}\": unknown {} {}", field, isKey ? "key" : "gamepad button", n.dump());
      return false;
    }
    e.kind = isKey ? InputEvent::Kind::Key : InputEvent::Kind::Button;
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
    if (!Number(j, "value", e.value, error)) return false;
    if (e.value < -1 || e.value > 1) {
      error = "\"value\" must be in -1..1";
      return false;
    }
    return true;
  }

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
  }
  return head + "}";
}

bool InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    entries_.clear();
    next_ = 0;
    error = fmt::format("{}: cannot open the input file", path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

bool InputScript::Parse(const std::string& text, const std::string& source, std::string& error) {
  entries_.clear();
  next_ = 0;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  std::int64_t lastFrame = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    Entry entry;
    std::string what;
    if (!ParseLine(line, entry, what)) {
      error = fmt::format("{}:{}: {}", source, number, what);
      entries_.clear();
      return false;
    }
    if (entry.frame < lastFrame) {
      error = fmt::format("{}:{}: frame {} comes after frame {}; lines must be in frame order", source,
                          number, entry.frame, lastFrame);
      entries_.clear();
      return false;
    }
    lastFrame = entry.frame;
    entry.line = number;
    entries_.push_back(std::move(entry));
  }
  return true;
}

void InputScript::TakeUpTo(std::int64_t frame, std::vector<InputEvent>& out) {
  while (next_ < entries_.size() && entries_[next_].frame <= frame) out.push_back(entries_[next_++].event);
}

}  // namespace rt
