/*
 * Runs command lines through the option parser and checks the exit code, the text for stdout and
 * stderr, and the values left in Options. No session is started, since the parser alone decides
 * whether a run goes on. An empty result means carry on, 0 means stop after doing what was asked,
 * and 2 means the command line was refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParseArgs.h"
#include "app/Options.h"

namespace {

using gridblast::Options;

// Every numeric option refuses a bad value with one line naming the option, the allowed values and
// the value given; the program then stops with exit code 2 before anything starts.
struct BadValue {
  // The words after the program's name, which ParseArgs puts in front.
  std::vector<std::string> args;
  // The message without its fixed frame: the test adds "gridblast: " before it and the hint at
  // --help with a line break after it.
  std::string line;
};

// The values sit just outside a range (15 and 16385 for a size from 16 to 16384) or are not plain
// decimal numbers, such as 1e3, 0x100 or one with a leading space. An empty value is reported as
// "nothing", so the message never ends in a blank. For a list, only the faulty element is quoted:
// 0,0,-1,0 reports -1.
const BadValue kBadValues[] = {
    {{"--frames", "-1"}, "--frames: must be a whole number from 0 to 100000000, got -1"},
    {{"--frames", "100000001"}, "--frames: must be a whole number from 0 to 100000000, got 100000001"},
    {{"--frames", "1e3"}, "--frames: must be a whole number from 0 to 100000000, got 1e3"},
    {{"--frames", "12.5"}, "--frames: must be a whole number from 0 to 100000000, got 12.5"},
    {{"--frames", ""}, "--frames: must be a whole number from 0 to 100000000, got nothing"},
    {{"--frames", " 5"}, "--frames: must be a whole number from 0 to 100000000, got  5"},
    // One past the largest 64-bit seed: refused instead of wrapping round to 0.
    {{"--seed", "18446744073709551616"},
     "--seed: must be a whole number from 0 to 18446744073709551615, got 18446744073709551616"},
    {{"--seed", "-1"}, "--seed: must be a whole number from 0 to 18446744073709551615, got -1"},
    {{"--width", "15"}, "--width: must be a whole number from 16 to 16384, got 15"},
    {{"--width", "abc"}, "--width: must be a whole number from 16 to 16384, got abc"},
    {{"--height", "16385"}, "--height: must be a whole number from 16 to 16384, got 16385"},
    {{"--height", "0x100"}, "--height: must be a whole number from 16 to 16384, got 0x100"},
    {{"--safe-insets", "0,0,-1,0"}, "--safe-insets: must be a number from 0 to 16384, got -1"},
    {{"--safe-insets", "0,nan,0,0"}, "--safe-insets: must be a number from 0 to 16384, got nan"},
    {{"--safe-insets", "0,inf,0,0"}, "--safe-insets: must be a number from 0 to 16384, got inf"},
};

// The whole of stderr is compared, so a second message or a usage text after the first would fail,
// and stdout must stay empty.
TEST(Options, EveryBadNumberGetsOnePlainLine) {
  for (const auto& c : kBadValues) {
    Options options;
    std::string output, error;
    auto exit = gridblast::test::ParseArgs(c.args, options, output, error);
    std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(exit.value_or(-1), 2) << shown;
    EXPECT_EQ(error, "gridblast: " + c.line + " (see --help)\n") << shown;
    EXPECT_EQ(output, "") << shown;
  }
}

// The limits themselves are allowed, the counterpart of the values one step beyond them in the
// table above. The largest seed needs all 64 bits, so reading it through a signed or floating type
// would lose it. Insets may be fractions; 0.5 is exact in binary, so the vectors can be compared
// with ==.
TEST(Options, NumbersAtTheEdgesOfTheirRangesAreTaken) {
  Options options;
  std::string output, error;
  auto exit =
      gridblast::test::ParseArgs({"--frames", "100000000", "--seed", "18446744073709551615", "--width", "16",
                                  "--height", "16384", "--safe-insets", "0,16384,0.5,0"},
                                 options, output, error);
  ASSERT_FALSE(exit) << error;
  EXPECT_EQ(options.frames, 100000000);
  EXPECT_EQ(options.seed, std::uint64_t(18446744073709551615ull));
  EXPECT_EQ(options.width, 16);
  EXPECT_EQ(options.height, 16384);
  EXPECT_EQ(options.safeInsets, (std::vector<float>{0, 16384, 0.5f, 0}));
}

TEST(Options, VersionPrintsTheProjectVersionAndStops) {
  Options options;
  std::string output, error;
  // Exit code 0 is a value here, unlike the empty result of a normal run, so the caller stops
  // without reporting an error.
  EXPECT_EQ(gridblast::test::ParseArgs({"--version"}, options, output, error), 0);
  EXPECT_EQ(output, std::string("gridblast ") + GB_VERSION + "\n");
  EXPECT_EQ(error, "");
}

// Quiet is -1, the default 0 and verbose 1. Giving both is refused instead of letting the last one
// win.
TEST(Options, QuietAndVerboseSetTheLogLevelAndExcludeEachOther) {
  struct Case {
    std::vector<std::string> args;
    int exit;  // -1: runs
    int verbosity;
  };
  const Case cases[] = {
      {{}, -1, 0},     {{"-q"}, -1, -1},       {{"--quiet"}, -1, -1},
      {{"-v"}, -1, 1}, {{"--verbose"}, -1, 1}, {{"-q", "-v"}, 2, 0},
  };
  for (const auto& c : cases) {
    // Fresh options for each case, or the level set by one would still be there in the next.
    Options options;
    std::string output, error;
    auto exit = gridblast::test::ParseArgs(c.args, options, output, error);
    std::string shown = ::testing::PrintToString(c.args);
    EXPECT_EQ(exit.value_or(-1), c.exit) << shown;
    if (!exit) {
      EXPECT_EQ(options.verbosity, c.verbosity) << shown;
    }
  }
}

TEST(Options, ContentMustBeAFolder) {
  Options options;
  std::string output, error;
  EXPECT_EQ(gridblast::test::ParseArgs({"--content", "/no/such/folder"}, options, output, error), 2);
  EXPECT_NE(error.find("--content"), std::string::npos) << error;
  EXPECT_NE(error.find("/no/such/folder"), std::string::npos) << error;
  // The first line break must also be the last character, which proves that the message is a
  // single line.
  EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
}

}  // namespace
