/*
 * Checks what a run tells about itself: which objects a name pattern picks, how an object's
 * heading and animator are shown, how the trace options parse, and how output files fail or fill
 * up. The early tests call the helpers on a bare runtime, while the file tests drive a whole
 * session through Start and Run. The TracedRun tests share one session's output, parsed once into
 * static pointers and only read afterwards, so they can run in any order. The trace holds one JSON
 * object per line and frame, and its last line is compared with the report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjectJson.h"
#include "app/Options.h"
#include "app/RunObserver.h"
#include "app/Session.h"
#include "app/TraceWriter.h"
#include "runtime/content/Reflect.h"
#include "runtime/core/Component.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Transform.h"
#include "runtime/render/Animator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace {

using gridblast::MatchesGlob;

struct GlobCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(TraceObjectPattern, MatchesWholeNamesWithStarAndQuestionMark) {
  // In "*ab" on "aab" the star first takes nothing, "a" matches, and "b" then fails on the second
  // "a", so the star must take one letter more. Names are UTF-8: "?" takes both bytes of one
  // character, which leaves nothing for a second "?". Brackets in a name are plain characters, so
  // "Coin?" fails on the three characters of "[1]".
  const GlobCase cases[] = {
      {"Player", "Player", true},  {"Play", "Player", false},  // the whole name, not a prefix
      {"player", "Player", false}, {"Pl*", "Player", true},
      {"*er", "Player", true},     {"*", "", true},
      {"*", "Rig/Panels", true},   {"P?ayer", "Player", true},
      {"P?ayer", "Pyer", false},   {"?", "", false},
      {"a*b*c", "axxbyyc", true},  {"a*b*c", "axxbyy", false},
      {"*a*a", "aXa", true},       {"*ab", "aab", true},     // the star has to give back what it swallowed
      {"**x", "x", true},          {"?", "\xC3\xA9", true},  // one character of two bytes
      {"??", "\xC3\xA9", false},   {"Coin?", "Coin[1]", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesGlob(c.pattern, c.name), c.matches) << "'" << c.pattern << "' on '" << c.name << "'";
}

TEST(ObjectHeading, IsTheWorldYawInDegreesFromPlusZTowardsPlusX) {
  rt::Runtime runtime;
  rt::SceneObject& parent = runtime.CreateObject("Parent");
  rt::SceneObject& child = runtime.CreateObject("Child", &parent);
  struct Case {
    glm::vec3 forward;
    double heading;
  };
  // Only x and z count: (1, 0, 1) lies halfway between +Z and +X, so 45. An angle of -90, from
  // (-1, 0, 0), has to come out as 270.
  const Case cases[] = {{{0, 0, 1}, 0},  {{1, 0, 0}, 90}, {{0, 0, -1}, 180}, {{-1, 0, 0}, 270},
                        {{1, 0, 1}, 45}, {{1, 5, 1}, 45}};  // looking up does not change the heading
  for (const auto& c : cases) {
    parent.GetTransform().SetLookRotation(c.forward);
    EXPECT_NEAR(gridblast::Heading(parent.GetTransform()), c.heading, 1e-3)
        << c.forward.x << "," << c.forward.y << "," << c.forward.z;
  }
  // A child's heading adds its parent's turn: it is the world heading, in [0, 360).
  parent.GetTransform().SetYaw(300);
  child.GetTransform().SetLocalRotation(rt::YawRotation(90));
  // 300 + 90 = 390, which wraps to 30.
  EXPECT_NEAR(gridblast::Heading(child.GetTransform()), 30, 1e-3);
  // A yaw just below zero is the hard edge of the wrap: adding 360 to a small enough negative
  // number rounds to 360 itself, which the range excludes. The result may rightly lie at either
  // end, so only the bounds are checked.
  parent.GetTransform().SetYaw(-0.0001f);
  child.GetTransform().SetLocalRotation(rt::YawRotation(0));
  double nearlyZero = gridblast::Heading(child.GetTransform());
  EXPECT_GE(nearlyZero, 0);
  EXPECT_LT(nearlyZero, 360);
}

// Every kind of animator parameter reaches the report with its own JSON type.
TEST(RunReport, ShowsAnAnimatorsStateAndParametersByKind) {
  rt::Runtime runtime;
  rt::SceneObject& zombie = runtime.CreateObject("Zombie");
  auto& animator = zombie.AddComponent<rt::Animator>();
  animator.SetFloat("InputMagnitude", 0.5f);
  animator.SetBool("Dashing", true);
  animator.SetBool("Jumping", false);
  // No frame runs between this and the report, so nothing has used up the trigger and it shows as
  // true.
  animator.SetTrigger("Taunt");
  runtime.CreateObject("Wall");
  gridblast::RunObserver observer(runtime);

  rt::Json report = observer.Report(0);
  // Points into report, so report must stay alive and unchanged while it is used.
  const rt::Json* zombieEntry = nullptr;
  for (const auto& o : report["objects"]) {
    if (o["name"] == "Zombie") zombieEntry = &o;
    if (o["name"] == "Wall") {
      EXPECT_FALSE(o.contains("animator")) << "only objects with an animator";
    }
  }
  ASSERT_NE(zombieEntry, nullptr);
  // The whole object is compared, so an extra or missing parameter fails too. 0.5 is exact in
  // binary, so it survives the step from float to JSON unchanged.
  EXPECT_EQ((*zombieEntry)["animator"], rt::Json::parse(R"({"state": "Idle", "parameters":
      {"Dashing": true, "InputMagnitude": 0.5, "Jumping": false, "Taunt": true}})"));
}

struct ArgsCase {
  std::vector<std::string> args;
  // Empty when parsing succeeds and the run may go on. Otherwise it is the exit status, and the
  // two option texts below are not compared.
  std::optional<int> exit;
  const char* trace;
  const char* traceObjects;
};

TEST(TraceOptions, PatternNeedsATraceFile) {
  const ArgsCase cases[] = {
      {{"--trace", "t.jsonl"}, std::nullopt, "t.jsonl", ""},
      {{"--trace", "t.jsonl", "--trace-objects", "Pl*"}, std::nullopt, "t.jsonl", "Pl*"},
      {{"--trace-objects", "Pl*"}, 2, "", "Pl*"},
      {{"--trace"}, 2, "", ""},
  };
  for (const auto& c : cases) {
    // The first argument stands for the program name, as in a real argv.
    std::vector<std::string> storage = {"gridblast"};
    storage.insert(storage.end(), c.args.begin(), c.args.end());
    // These pointers lead into the strings of storage, so they are taken only after its last
    // insertion: growing the vector later could move the strings.
    std::vector<char*> argv;
    for (auto& s : storage) argv.push_back(s.data());
    gridblast::Options options;
    std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(gridblast::ParseOptions(static_cast<int>(argv.size()), argv.data(), options), c.exit) << shown;
    if (c.exit) continue;
    EXPECT_EQ(options.trace, c.trace) << shown;
    EXPECT_EQ(options.traceObjects, c.traceObjects) << shown;
  }
}

// A file the run is asked to write (--trace, --rounds, --record) that cannot be opened stops the run
// before it plays, with one error line naming the file.
TEST(OutputFiles, AnUnwritableOneStopsTheRunBeforeItPlays) {
  struct Case {
    const char* what;
    // A pointer to member lets one test body set a different option in each case.
    std::string gridblast::Options::*field;
  };
  for (const Case& c :
       {Case{"--trace", &gridblast::Options::trace}, Case{"--rounds", &gridblast::Options::rounds},
        Case{"--record", &gridblast::Options::record}}) {
    SCOPED_TRACE(c.what);
    gbtest::TempDirectory data;
    gridblast::Options options;
    options.headless = true;
    options.level = "Tutorial1";
    options.dataDir = data.Path().string();
    // The folder is missing, so opening fails whatever rights the user has; a write-protected file
    // would still open for root.
    options.*c.field = (data.Path() / "no-such-folder" / "out.jsonl").string();
    // Listens from before the session exists, so an error from its constructor would count as
    // well.
    gbtest::LogCapture errors;
    gridblast::Session session(options);
    EXPECT_FALSE(session.Start());
    // Must stop the test on failure, since the next line reads the first entry.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find(options.*c.field), std::string::npos) << errors.lines[0];
    EXPECT_EQ(session.Runtime().ActiveSceneName(), "") << "no scene was loaded";
  }
}

// A file that opens but whose writes fail (a full disk) plays the run out, then fails it: one error
// line naming the file and a failing exit status, never a run that looks recorded and is not.
TEST(OutputFiles, AFullDiskFailsTheRunWithOneError) {
  // On Linux this device opens normally and then refuses each write as if the disk had no space
  // left.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    const char* what;
    std::string gridblast::Options::*field;
  };
  for (const Case& c :
       {Case{"--trace", &gridblast::Options::trace}, Case{"--record", &gridblast::Options::record}}) {
    SCOPED_TRACE(c.what);
    gbtest::TempDirectory data;
    gridblast::Options options;
    options.headless = true;
    options.autoplay = true;  // the bot's touches are what a recording holds
    options.seed = 1;
    options.frames = 120;
    options.level = "Tutorial1";
    options.dataDir = data.Path().string();
    options.*c.field = "/dev/full";
    std::vector<std::string> errors;
    // The listener holds a reference to errors, so it has to be removed before that vector goes
    // out of scope.
    int id = rt::log::AddListener([&](rt::log::Level level, const std::string& line) {
      if (level == rt::log::Level::Error) errors.push_back(line);
    });
    // A value that matches neither success nor the expected 1, should Run never set it.
    int status = -1;
    {
      // The inner scope ends the session while the listener is still on, so an error logged during
      // its destruction is counted too.
      gridblast::Session session(options);
      // EXPECT rather than ASSERT: an early return here would skip RemoveListener and leave the
      // listener with a dangling reference.
      EXPECT_TRUE(session.Start());
      status = session.Run();
      EXPECT_EQ(session.Frames(), 120) << "the run plays out";
    }
    rt::log::RemoveListener(id);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/dev/full"), std::string::npos) << errors[0];
  }
}

// Writes one debug-level line in the update of one frame, so the trace must file it under that frame.
class LogAtFrame : public rt::Component {
 public:
  // Has to stay below TracedRun::kFrames, or the line is never written and the log test fails.
  static constexpr long kFrame = 100;
  static constexpr const char* kLine = "trace probe: frame 100";

 protected:
  void OnUpdate() override {
    // Runtime::FrameCount is N + 1 while frame N plays.
    if (rt::Runtime::Current().FrameCount() == kFrame + 1) rt::log::Debug("{}", kLine);
  }
};

// One headless round on Level1 with the bot walking, traced for the objects named Player*, run once
// for all the checks below.
class TracedRun : public ::testing::Test {
 protected:
  static constexpr long kFrames = 240;

  // A failed ASSERT returns from here without failing the tests by itself; lines_ may then be null
  // or short, which SetUp checks before each test.
  static void SetUpTestSuite() {
    data_ = new gbtest::TempDirectory;
    gridblast::Options options;
    options.headless = true;
    options.autoplay = true;
    // The log test looks for "seed 3" in the first frame, so the two must change together.
    options.seed = 3;
    options.frames = kFrames;
    options.level = "Level1";
    options.dataDir = data_->Path().string();
    options.trace = (data_->Path() / "trace.jsonl").string();
    options.traceObjects = "Player*";
    options.report = (data_->Path() / "report.json").string();
    {
      gridblast::Session session(options);
      ASSERT_TRUE(session.Start());
      // Added after Start, which loads the level, and before Run, so it is there when its frame
      // comes. Its name does not match Player*, which makes it a check of the filter as well.
      session.Runtime().CreateObject("TraceProbe").AddComponent<LogAtFrame>();
      // The files are read while the session still lives: Run must leave them complete.
      ASSERT_EQ(session.Run(), 0);
      lines_ = new std::vector<rt::Json>;
      std::ifstream trace(options.trace);
      for (std::string line; std::getline(trace, line);) lines_->push_back(rt::Json::parse(line));
      report_ = new rt::Json(rt::Json::parse(std::ifstream(options.report)));
    }
  }
  // Deleting a null pointer does nothing, so this also works after a set-up that stopped early.
  static void TearDownTestSuite() {
    delete lines_;
    delete report_;
    delete data_;
  }
  // A failure here keeps the test body from running, so the tests may index any frame from 0 to
  // kFrames - 1 unchecked.
  void SetUp() override {
    ASSERT_NE(lines_, nullptr);
    ASSERT_EQ(lines_->size(), static_cast<std::size_t>(kFrames));
  }

  // Gives the first object of that name, or null. The pointer leads into objects, so never pass a
  // temporary.
  static const rt::Json* Find(const rt::Json& objects, const std::string& name) {
    for (const auto& o : objects)
      if (o["name"] == name) return &o;
    return nullptr;
  }
  static const rt::Json& Line(long frame) { return (*lines_)[frame]; }
  static const rt::Json& Report() { return *report_; }

  // Static because the framework builds a new fixture object for each test, while the run is made
  // once for them all.
  static inline gbtest::TempDirectory* data_ = nullptr;
  static inline std::vector<rt::Json>* lines_ = nullptr;
  static inline rt::Json* report_ = nullptr;
};

TEST_F(TracedRun, HasOneLinePerFrameInOrder) {
  for (long f = 0; f < kFrames; ++f) {
    EXPECT_EQ(Line(f)["frame"], f);
    if (f > 0) {
      EXPECT_GT(Line(f)["time"].get<double>(), Line(f - 1)["time"].get<double>()) << "frame " << f;
    }
  }
  EXPECT_EQ(Line(kFrames - 1)["time"], Report()["gameTime"]) << "the last line is the frame the report sees";
}

TEST_F(TracedRun, ThePlayerIsTracedAsTheReportShowsIt) {
  const rt::Json* first = Find(Line(0)["objects"], "Player");
  const rt::Json* last = Find(Line(kFrames - 1)["objects"], "Player");
  const rt::Json* reported = Find(Report()["objects"], "Player");
  ASSERT_TRUE(first && last && reported);
  EXPECT_EQ((*last)["path"], (*reported)["path"]);
  // Exact equality, with no tolerance: trace and report have to write the same numbers for the
  // same frame.
  EXPECT_EQ((*last)["position"], (*reported)["position"]);
  EXPECT_EQ((*last)["heading"], (*reported)["heading"]);
  EXPECT_EQ((*last)["position"], Report()["player"]["position"]);
  EXPECT_NE((*first)["position"], (*last)["position"]) << "the bot walked, and the trace followed";
  for (const auto& line : *lines_) {
    const rt::Json* player = Find(line["objects"], "Player");
    ASSERT_NE(player, nullptr) << "frame " << line["frame"];
    double heading = (*player)["heading"];
    EXPECT_GE(heading, 0);
    EXPECT_LT(heading, 360);
  }
}

TEST_F(TracedRun, OnlyObjectsWhoseNameMatchesAreTraced) {
  // rfind from position 0 can match only at the front, so a result of 0 means that the name begins
  // with "Player".
  for (const auto& line : *lines_)
    for (const auto& o : line["objects"])
      EXPECT_EQ(o["name"].get<std::string>().rfind("Player", 0), 0u)
          << o["path"] << " in frame " << line["frame"];
  // Names the level certainly has, one of them a prefix of the pattern.
  for (const char* name : {"Play", "TraceProbe", "Main Camera"}) {
    // The object must exist in the report, or its absence from the trace would prove nothing.
    EXPECT_NE(Find(Report()["objects"], name), nullptr) << name << " exists";
    EXPECT_EQ(Find(Line(kFrames - 1)["objects"], name), nullptr) << name << " is not traced";
  }
}

TEST_F(TracedRun, LogLinesLandInTheFrameThatWroteThem) {
  // Compares whole entries, so a log line with anything added before or after it does not count.
  auto has = [](const rt::Json& line, const std::string& text) {
    for (const auto& l : line["log"])
      if (l == text) return true;
    return false;
  };
  // Checks every frame, not just the right one, so a line filed late or repeated in a second frame
  // fails.
  for (long f = 0; f < kFrames; ++f)
    EXPECT_EQ(has(Line(f), LogAtFrame::kLine), f == LogAtFrame::kFrame) << "frame " << f;
  EXPECT_TRUE(has(Line(0), "seed 3")) << "the start-up log goes with the first frame";
}

TEST_F(TracedRun, TheReportGivesThePlayersHeadingScaleAndAnimator) {
  const rt::Json* player = Find(Report()["objects"], "Player");
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->contains("heading"));
  EXPECT_TRUE((*player)["heading"].is_number());
  EXPECT_EQ((*player)["scale"], rt::Json::parse("[1.0, 1.0, 1.0]"));
  ASSERT_TRUE(player->contains("animator"));
  const rt::Json& animator = (*player)["animator"];
  EXPECT_TRUE(animator["state"].is_string());
  ASSERT_TRUE(animator["parameters"].contains("InputMagnitude")) << animator.dump();
  // The type must stay float even when the value is whole: 0.0, not 0.
  EXPECT_TRUE(animator["parameters"]["InputMagnitude"].is_number_float());
  const rt::Json* body = Find(Report()["objects"], "Body");
  ASSERT_NE(body, nullptr);
  // Without an animator the key is left out altogether rather than set to null.
  EXPECT_FALSE(body->contains("animator"));
}

}  // namespace
