#include <gtest/gtest.h>

#include "runtime/input/InputScript.h"

namespace rt {
namespace {

TEST(InputScript, ReadsEveryKindOfLine) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(R"({"frame": 12, "pointer": "down", "x": 540, "y": 1200, "finger": 0}
{"frame": 13, "pointer": "move", "x": 541.5, "y": 1190}

{"frame": 14, "pointer": "up", "x": 541.5, "y": 1190, "finger": 2}
{"frame": 30, "key": "Space", "down": true}
{"frame": 31, "button": "A", "down": false}
{"frame": 32, "axis": "leftx", "value": -0.25}
{"frame": 33, "text": "12"}
)",
                           "s.jsonl", error))
      << error;
  const auto& e = script.Entries();
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[0].frame, 12);
  EXPECT_EQ(e[0].event, InputEvent::Pointer(PointerPhase::Down, {540, 1200}, 0));
  EXPECT_EQ(e[1].event, InputEvent::Pointer(PointerPhase::Move, {541.5f, 1190}, 0));
  EXPECT_EQ(e[2].event, InputEvent::Pointer(PointerPhase::Up, {541.5f, 1190}, 2));
  EXPECT_EQ(e[2].line, 4);
  EXPECT_EQ(e[3].event, InputEvent::Key("space", true));
  EXPECT_EQ(e[4].event, InputEvent::Button("a", false));
  EXPECT_EQ(e[5].event, InputEvent::Axis("leftx", -0.25f));
  EXPECT_EQ(e[6].event, InputEvent::Text("12"));
}

TEST(InputScript, BadLinesGiveOneErrorWithFileAndLine) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {R"({"frame": 1, "pointer": "down", "x": 1})", "s.jsonl:2: missing \"y\""},
      {R"({"pointer": "down", "x": 1, "y": 2})", "s.jsonl:2: missing \"frame\""},
      {R"({"frame": -1, "key": "w", "down": true})", "s.jsonl:2: \"frame\" must be a whole number from 0 up"},
      {R"({"frame": 1.5, "key": "w", "down": true})",
       "s.jsonl:2: \"frame\" must be a whole number from 0 up"},
      {R"({"frame": 1, "pointer": "press", "x": 1, "y": 2})",
       "s.jsonl:2: \"pointer\" must be \"down\", \"move\" or \"up\""},
      {R"({"frame": 1, "pointer": "up", "x": "1", "y": 2})", "s.jsonl:2: \"x\" must be a number"},
      {R"({"frame": 1, "pointer": "up", "x": 1, "y": 2, "finger": 10})",
       "s.jsonl:2: \"finger\" must be a whole number from 0 to 9"},
      {R"({"frame": 1, "pointer": "up", "x": 1, "y": 2, "fingre": 1})",
       "s.jsonl:2: unknown field \"fingre\""},
      {R"({"frame": 1, "key": "spcae", "down": true})", "s.jsonl:2: \"key\": unknown key \"spcae\""},
      {R"({"frame": 1, "key": "w", "down": true, "do\nwn": 1})", R"(s.jsonl:2: unknown field "do\nwn")"},
      {R"({"frame": 1, "key": "w"})", "s.jsonl:2: \"down\" must be true or false"},
      {R"({"frame": 1, "key": "w", "pointer": "up", "down": true})",
       "s.jsonl:2: needs exactly one of \"pointer\", \"key\", \"button\", \"axis\" or \"text\""},
      {R"({"frame": 1, "axis": "leftx", "value": 2})", "s.jsonl:2: \"value\" must be in -1..1"},
      {R"({"frame": 1, "pointer": "down", )", "s.jsonl:2: not a JSON object"},
      {R"([1, 2])", "s.jsonl:2: not a JSON object"},
      {R"({"frame": 4, "key": "w", "down": true})",
       "s.jsonl:2: frame 4 comes after frame 5; lines must be in frame order"},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    std::string text = std::string(R"({"frame": 5, "key": "w", "down": false})") + "\n" + c.line + "\n";
    EXPECT_FALSE(script.Parse(text, "s.jsonl", error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
    EXPECT_TRUE(script.Entries().empty());
  }
}

TEST(InputScript, MissingFileNamesIt) {
  InputScript script;
  std::string error;
  EXPECT_FALSE(script.Load("/nonexistent/in.jsonl", error));
  EXPECT_EQ(error, "/nonexistent/in.jsonl: cannot open the input file");
}

TEST(InputScript, FormattedLinesReadBackTheSame) {
  const InputEvent events[] = {
      InputEvent::Pointer(PointerPhase::Down, {540, 1200}, 0),
      InputEvent::Pointer(PointerPhase::Move, {12.345678f, 0.1f}, 3),
      InputEvent::Pointer(PointerPhase::Up, {-4, 7}, 1),
      InputEvent::Key("left shift", true),
      InputEvent::Button("start", false),
      InputEvent::Axis("lefty", 0.7071f),
      InputEvent::Text("a \"quoted\" text"),
  };
  for (const InputEvent& e : events) {
    std::string line = InputScript::FormatLine(77, e);
    InputScript::Entry entry;
    std::string error;
    ASSERT_TRUE(InputScript::ParseLine(line, entry, error)) << line << ": " << error;
    EXPECT_EQ(entry.frame, 77);
    EXPECT_EQ(entry.event, e) << line;
  }
  EXPECT_EQ(InputScript::FormatLine(12, events[0]),
            R"({"frame": 12, "pointer": "down", "x": 540, "y": 1200, "finger": 0})");
}

}  // namespace
}  // namespace rt
