/*
 * Checks the reading and writing of input scripts, text with one JSON object per line that holds
 * either an input event or the time of a frame. Parse reads a whole text and Load a file; both
 * either accept everything or leave no entries behind, with a single error message. FormatLine and
 * FormatFrameTime produce such lines, and the last two tests send them back through ParseLine and
 * Parse to show that nothing changes on the way. Events are read from Entries, frame times from
 * FrameTime.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "runtime/input/InputScript.h"
#include "tests/support/TempDirectory.h"

namespace rt {
namespace {

// Covers each kind of event once, together with an omitted finger, names in capitals and an empty
// line.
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
{"frame": 40, "focus": false}
)",
                           "s.jsonl", error))
      << error;
  const auto& e = script.Entries();
  // Nine lines of text give eight entries, as the empty one yields none. The size is asserted
  // because the checks below index up to 7.
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].frame, 12);
  EXPECT_EQ(e[0].event, InputEvent::Pointer(PointerPhase::Down, {540, 1200}, 0));
  // This line names no finger, and 0 is assumed.
  EXPECT_EQ(e[1].event, InputEvent::Pointer(PointerPhase::Move, {541.5f, 1190}, 0));
  EXPECT_EQ(e[2].event, InputEvent::Pointer(PointerPhase::Up, {541.5f, 1190}, 2));
  EXPECT_EQ(e[2].line, 4);
  // Names are stored in lower case: "Space" and "A" in the script arrive as "space" and "a".
  EXPECT_EQ(e[3].event, InputEvent::Key("space", true));
  EXPECT_EQ(e[4].event, InputEvent::Button("a", false));
  EXPECT_EQ(e[5].event, InputEvent::Axis("leftx", -0.25f));
  EXPECT_EQ(e[6].event, InputEvent::Text("12"));
  EXPECT_EQ(e[7].event, InputEvent::Focus(false));
}

TEST(InputScript, BadLinesGiveOneErrorWithFileAndLine) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The expected text is the complete message, so a change of wording has to be made here too.
  // Field checks come before the order check: most rows use frame 1, which is below the 5 of the
  // line before, and still report their own mistake. Only a row that is otherwise valid, such as
  // frame 4, gets the message about order.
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
      // A finger number read at int width would wrap to 0 (2^32) or a valid finger (2^32 + 3).
      {R"({"frame": 1, "pointer": "up", "x": 1, "y": 2, "finger": 4294967296})",
       "s.jsonl:2: \"finger\" must be a whole number from 0 to 9"},
      {R"({"frame": 1, "pointer": "up", "x": 1, "y": 2, "finger": 4294967299})",
       "s.jsonl:2: \"finger\" must be a whole number from 0 to 9"},
      {R"({"frame": 1, "pointer": "up", "x": 1, "y": 2, "finger": -1})",
       "s.jsonl:2: \"finger\" must be a whole number from 0 to 9"},
      {R"({"frame": 1, "pointer": "up", "x": 1, "y": 2, "finger": 1.0})",
       "s.jsonl:2: \"finger\" must be a whole number from 0 to 9"},
      // Finite as a double, infinite as the float a position is; or a float so large that the drag
      // from one to the next is infinite.
      {R"({"frame": 1, "pointer": "down", "x": 1e308, "y": 2})",
       "s.jsonl:2: \"x\" must be in -1000000..1000000"},
      {R"({"frame": 1, "pointer": "move", "x": 1, "y": -3.4e38})",
       "s.jsonl:2: \"y\" must be in -1000000..1000000"},
      {R"({"frame": 1, "pointer": "move", "x": 1000000.5, "y": 0})",
       "s.jsonl:2: \"x\" must be in -1000000..1000000"},
      {R"({"frame": 1, "pointer": "down", "x": 1e400, "y": 2})", "s.jsonl:2: not a JSON object"},
      {R"({"frame": 1, "axis": "leftx", "value": 1e39})", "s.jsonl:2: \"value\" must be in -1..1"},
      {R"({"frame": 1, "pointer": "up", "x": 1, "y": 2, "fingre": 1})",
       "s.jsonl:2: unknown field \"fingre\""},
      {R"({"frame": 1, "key": "spcae", "down": true})", "s.jsonl:2: \"key\": unknown key \"spcae\""},
      {R"({"frame": 1, "key": "w", "down": true, "do\nwn": 1})", R"(s.jsonl:2: unknown field "do\nwn")"},
      {R"({"frame": 1, "key": "w"})", "s.jsonl:2: \"down\" must be true or false"},
      {R"({"frame": 1, "key": "w", "pointer": "up", "down": true})",
       "s.jsonl:2: needs exactly one of \"pointer\", \"key\", \"button\", \"axis\", \"text\", \"focus\" or "
       "\"dt\""},
      {R"({"frame": 1, "focus": "lost"})", "s.jsonl:2: \"focus\" must be true or false"},
      {R"({"frame": 1, "focus": true, "down": true})", "s.jsonl:2: unknown field \"down\""},
      {R"({"frame": 6, "dt": 0.02, "key": "w", "down": true})",
       "s.jsonl:2: needs exactly one of \"pointer\", \"key\", \"button\", \"axis\", \"text\", \"focus\" or "
       "\"dt\""},
      {R"({"frame": 6, "dt": -0.01})", "s.jsonl:2: \"dt\" must be from 0 to 3600 seconds"},
      {R"({"frame": 6, "dt": 3601})", "s.jsonl:2: \"dt\" must be from 0 to 3600 seconds"},
      {R"({"frame": 6, "dt": "0.02"})", "s.jsonl:2: \"dt\" must be a number"},
      {R"({"frame": 6, "dt": 0.02, "finger": 0})", "s.jsonl:2: unknown field \"finger\""},
      {R"({"frame": 4, "dt": 0.02})", "s.jsonl:2: frame 4 comes after frame 5; lines must be in frame order"},
      {R"({"frame": 1, "axis": "leftx", "value": 2})", "s.jsonl:2: \"value\" must be in -1..1"},
      {R"({"frame": 1, "pointer": "down", )", "s.jsonl:2: not a JSON object"},
      {R"([1, 2])", "s.jsonl:2: not a JSON object"},
      {R"({"frame": 4, "key": "w", "down": true})",
       "s.jsonl:2: frame 4 comes after frame 5; lines must be in frame order"},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    // A valid line at frame 5 goes first. It puts the bad line at number 2 and gives the order
    // check something to compare with.
    std::string text = std::string(R"({"frame": 5, "key": "w", "down": false})") + "\n" + c.line + "\n";
    EXPECT_FALSE(script.Parse(text, "s.jsonl", error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
    // The first line was valid, yet it is not kept: one bad line rejects the whole script.
    EXPECT_TRUE(script.Entries().empty());
  }
}

// With no line to blame, the message carries the path alone.
TEST(InputScript, MissingFileNamesIt) {
  InputScript script;
  std::string error;
  EXPECT_FALSE(script.Load("/nonexistent/in.jsonl", error));
  EXPECT_EQ(error, "/nonexistent/in.jsonl: cannot open the input file");
}

// Files that are no input file: each is refused at once with one line, without waiting on a FIFO
// that has no writer or reading a device without end.
TEST(InputScript, LoadsOnlyARegularFileOfBoundedSize) {
  gbtest::TempDirectory dir;
  const auto fifo = dir.Path() / "fifo";
  // Asserted because without the FIFO the first case would report a missing file instead of the
  // wrong kind of file.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto huge = dir.Path() / "huge.jsonl";
  // Creates the file empty, since resize_file only works on one that exists.
  std::ofstream(huge).close();
  // One byte above the limit, the smallest size that must be refused.
  std::filesystem::resize_file(huge, InputScript::kMaxFileBytes + 1);  // sparse: costs no disk
  const auto small = dir.Path() / "small.jsonl";
  // The temporary stream is closed at the end of this statement, so the line is on disk before
  // Load opens the file.
  std::ofstream(small) << R"({"frame": 0, "key": "w", "down": true})" << '\n';
  struct Case {
    std::string path;
    std::string error;  // empty: loads
  };
  const Case cases[] = {
      {fifo.string(), fifo.string() + ": not a regular file; an input file must be one"},
      {"/dev/zero", "/dev/zero: not a regular file; an input file must be one"},
      {dir.Path().string(), dir.Path().string() + ": not a regular file; an input file must be one"},
      {huge.string(), huge.string() + ": larger than the 64 MiB an input file may have"},
      {small.string(), ""},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    EXPECT_EQ(script.Load(c.path, error), c.error.empty()) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    // The small file holds one line and so gives one entry; a refused file leaves none.
    EXPECT_EQ(script.Entries().size(), c.error.empty() ? 1u : 0u) << c.path;
  }
}

// The coordinates 12.345678 and 0.1 and the axis value 0.7071 have no exact binary form, so they
// come back equal only if enough digits are written. The quoted text does the same for escaping.
TEST(InputScript, FormattedLinesReadBackTheSame) {
  const InputEvent events[] = {
      InputEvent::Pointer(PointerPhase::Down, {540, 1200}, 0),
      InputEvent::Pointer(PointerPhase::Move, {12.345678f, 0.1f}, 3),
      InputEvent::Pointer(PointerPhase::Up, {-4, 7}, 1),
      InputEvent::Key("left shift", true),
      InputEvent::Button("start", false),
      InputEvent::Axis("lefty", 0.7071f),
      InputEvent::Text("a \"quoted\" text"),
      InputEvent::Focus(false),
      InputEvent::Focus(true),
  };
  for (const InputEvent& e : events) {
    std::string line = InputScript::FormatLine(77, e);
    InputScript::Entry entry;
    std::string error;
    // ParseLine sees a single line and is given no file name, so its error text is joined with the
    // line here.
    ASSERT_TRUE(InputScript::ParseLine(line, entry, error)) << line << ": " << error;
    EXPECT_EQ(entry.frame, 77);
    EXPECT_EQ(entry.event, e) << line;
  }
  // Reading back would accept any field order or spacing. This pins the written form itself, with
  // whole coordinates printed without a decimal point.
  EXPECT_EQ(InputScript::FormatLine(12, events[0]),
            R"({"frame": 12, "pointer": "down", "x": 540, "y": 1200, "finger": 0})");
}

// Frame times are kept apart from the events, one per frame, and a recorded time reads back as the
// very float that was played: a replay that is off by one bit drifts.
TEST(InputScript, FrameTimesReadBackExactlyAndApartFromTheEvents) {
  // The list includes a tiny step, a step of exactly 0 and one longer than a second, all of which
  // are allowed.
  const float times[] = {1.0f / 60.0f, 0.0213f, 1e-7f, 0.33333334f, 0.0f, 2.5f};
  std::string text = std::string(R"({"frame": 0, "key": "w", "down": true})") + "\n";
  for (int i = 0; i < 6; ++i) text += InputScript::FormatFrameTime(i + 1, times[i]) + "\n";
  // Shares frame 6 with the last frame time. Lines may repeat a frame number; only going back is
  // refused.
  text += std::string(R"({"frame": 6, "key": "w", "down": false})") + "\n";
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(text, "t.jsonl", error)) << error;
  EXPECT_EQ(script.Entries().size(), 2u) << "only the key lines are events";
  // Frame 0 has an event but no time, so the result is empty.
  EXPECT_FALSE(script.FrameTime(0));
  for (int i = 0; i < 6; ++i) {
    // Tests presence, not the value: frame 5 has a time of 0 and must still count as having one.
    // It is also asserted because the next line dereferences the result.
    ASSERT_TRUE(script.FrameTime(i + 1)) << i;
    EXPECT_EQ(*script.FrameTime(i + 1), times[i]) << InputScript::FormatFrameTime(i + 1, times[i]);
  }
  EXPECT_FALSE(script.FrameTime(7));

  // Two times for one frame contradict each other, and the second line is refused rather than
  // replacing the first.
  std::string twice =
      std::string(R"({"frame": 3, "dt": 0.02})") + "\n" + R"({"frame": 3, "dt": 0.03})" + "\n";
  // The same script object is used again on purpose. It still holds a time of 1e-7 for frame 3
  // from the first text, so the last check shows that a failed Parse drops the older times as well
  // as the new ones.
  EXPECT_FALSE(script.Parse(twice, "t.jsonl", error));
  EXPECT_EQ(error, "t.jsonl:2: frame 3 has a \"dt\" already");
  EXPECT_FALSE(script.FrameTime(3)) << "a refused script gives no times";
}

}  // namespace
}  // namespace rt
