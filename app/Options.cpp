/*
 * Declares the command line to CLI11, parses it into Options and turns the outcome into an exit
 * code or the go-ahead to run. Each option is bound to a field of the caller's Options, whose
 * initial values serve as the defaults, so an option that is not given leaves its field alone.
 * Rules between options are attached to the option objects, except those tested after parsing. The
 * longer overload does the work and returns its text; the shorter one prints that text.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <limits>

#include "app/NumberCheck.h"

namespace gridblast {
namespace {

// The checks of existing files and folders, without the word CLI11 adds to the value's name in --help.
CLI::Validator Quiet(CLI::Validator check) {
  // The validator arrives by value, so clearing the description changes this copy and not CLI11's
  // shared ExistingFile or ExistingDirectory.
  check.description("");
  return check;
}

// What --help says after the options; with them it is the manual page (help2man makes gridblast.6
// from it at build time, so the two never differ).
constexpr const char* kFooter = R"(Playing:
  Drag anywhere to walk and tap to plant a bomb (touch screen or mouse); WASD or the arrow keys walk
  and Space plants a bomb; a gamepad's left stick walks and A plants. Esc, P, a gamepad's Start, a
  phone's Back key or the pause button at the top of the screen pause the game: the pause menu has
  the sound switch, the music and effects volumes, fullscreen and quit; the game also pauses when
  its window loses the focus. F11 switches fullscreen, F3 shows colliders, sight lines and the
  frame rate, F1 opens the tuning panel.

Files:
  settings.db (progress, coins, upgrades, the sound switch and volumes) and analytics.jsonl (events) are kept in
  the --data-dir folder, else $XDG_DATA_HOME/gridblast, else ~/.local/share/gridblast. Compiled
  shaders are kept in $XDG_CACHE_HOME/gridblast/shaders, else ~/.cache/gridblast/shaders, for a
  faster start; the folder may be removed at any time.

  The content folder (scenes, templates, settings, textures, sounds) is the --content folder, else
  the one named by content.path beside the binary (a build writes it), else ../share/gridblast/content
  from the binary's folder (as installed). Its fonts/ folder, when it has DejaVuSans.ttf, is used
  before the system's /usr/share/fonts/truetype/dejavu.

Environment:
  SDL_VIDEODRIVER=offscreen  draw a window without a display (screenshots do so by themselves)
  SDL_AUDIODRIVER=dummy      mix sounds without a sound card
  XDG_DATA_HOME              where saves go
  XDG_CACHE_HOME             where compiled shaders are kept

Exit status:
  0 the run ended normally; 1 it could not start or finish (a content error, a file that cannot be
  written, no display); 2 a bad command line.
)";

}  // namespace

// An empty result means carry on and leaves both strings untouched. Exit code 0 comes with text in
// output, and 2 with a line in error.
std::optional<int> ParseOptions(int argc, char** argv, Options& o, std::string& output, std::string& error) {
  CLI::App app{"gridblast: walk a grid arena, plant bombs, reach the portal."};
  app.set_version_flag("--version", std::string("gridblast ") + GB_VERSION, "Print the version and exit");
  // Both verbosity flags write the same field. The callbacks refer to o, which is fine because
  // they run inside app.parse below, while the caller's object still exists.
  auto* quiet = app.add_flag_function(
      "-q,--quiet", [&o](std::int64_t) { o.verbosity = -1; }, "Print only warnings and errors");
  // Giving -q and -v together is refused, so the verbosity never depends on which callback runs
  // last.
  app.add_flag_function(
         "-v,--verbose", [&o](std::int64_t) { o.verbosity = 1; }, "Print debug lines as well")
      ->excludes(quiet);
  app.add_flag("--headless", o.headless, "Run without a window, sound or GPU; frames step 1/60 s");
  // The upper limit also keeps the value within long, even where long has 32 bits.
  app.add_option("--frames", o.frames, "Stop after N frames (0: run until the window closes)")
      ->check(WholeNumber(0, kMaxFrames))
      ->type_name("N");
  // The option pointer is kept because --scene names it in its exclusion. The level name itself is
  // not checked here, so an unknown name passes parsing.
  auto* level = app.add_option("--level", o.level, "Start this level scene instead of the start-up scene")
                    ->type_name("NAME");
  // The file must exist at parse time, so a wrong path ends as a bad command line with exit code 2
  // before anything starts.
  app.add_option("--scene", o.scene, "Start the scene in this data file (a path to a scene .json)")
      ->check(Quiet(CLI::ExistingFile))
      ->type_name("FILE")
      ->excludes(level);
  // Every 64-bit value is allowed, so the check turns away only text such as "-1" or
  // 18446744073709551616, which is one too large. The field stays empty when no seed is given,
  // which keeps that case distinct from seed 0.
  app.add_option("--seed", o.seed, "Seed of the random generator (a seed and an input file replay a run)")
      ->check(WholeNumber(0, std::numeric_limits<std::uint64_t>::max()))
      ->type_name("N");
  // Unlike --content, this folder is not required to exist when the options are parsed.
  app.add_option("--data-dir", o.dataDir,
                 "Folder for saves and analytics (default: $XDG_DATA_HOME/gridblast or "
                 "~/.local/share/gridblast)")
      ->type_name("DIR");
  app.add_option("--content", o.contentDir,
                 "Play the content folder DIR (a level designer's copy, a mod) instead of the one installed "
                 "with the game; --level and --check-content read it too")
      ->check(Quiet(CLI::ExistingDirectory))
      ->type_name("DIR");
  app.add_flag("--autoplay", o.autoplay, "The built-in bot plays, with the same touches a person makes");
  app.add_option("--input", o.input, "Play the input events of FILE (JSON lines by frame)")
      ->check(Quiet(CLI::ExistingFile))
      ->type_name("FILE");
  app.add_option("--record", o.record,
                 "Record the input events of this run to FILE (JSON lines by frame, with each frame's time "
                 "when played in a window)")
      ->type_name("FILE");
  app.add_option("--report", o.report, "Write a JSON summary of the run at exit to FILE, or - for stdout")
      ->type_name("FILE");
  // Kept in a variable so that --trace-objects can require it.
  auto* trace = app.add_option("--trace", o.trace,
                               "Write one JSON line per frame to FILE: frame, game time, the objects of "
                               "--trace-objects with position and heading, and the log lines of the frame")
                    ->type_name("FILE");
  // A pattern without --trace is a parse error instead of being silently ignored.
  app.add_option("--trace-objects", o.traceObjects,
                 "Trace the objects whose name matches PATTERN ('*' any run, '?' one character; default: "
                 "every root object); needs --trace")
      ->needs(trace)
      ->type_name("PATTERN");
  app.add_option("--rounds", o.rounds,
                 "Append one JSON line per finished round to FILE: level, index in the level list, try, "
                 "result, seconds played, hp, maxHp and coins earned")
      ->type_name("FILE");
  app.add_option("--screenshot", o.screenshot,
                 "Write the last frame to FILE as PNG and exit (after --frames frames; else at the end asked "
                 "for by --until-round-end or --until-campaign-end; else after 5 frames); needs no display")
      ->type_name("FILE");
  // The default in this text is written by hand; it has to change together with the initial value
  // of width in Options, and the same goes for height below.
  app.add_option("--width", o.width, "Screen width in pixels (default 540)")
      ->check(WholeNumber(16, 16384))
      ->type_name("PIXELS");
  app.add_option("--height", o.height, "Screen height in pixels (default 960)")
      ->check(WholeNumber(16, 16384))
      ->type_name("PIXELS");
  // "90,0,60,0" is split at the commas into four values, each checked against the range, and
  // stored in the order top, right, bottom, left. Any other number of values is refused, so the
  // vector ends up either empty or with four entries.
  app.add_option("--safe-insets", o.safeInsets,
                 "Pixels along the top, right, bottom and left edges that the device covers (a notch, "
                 "rounded corners), kept clear of controls and text; e.g. 90,0,60,0")
      ->expected(4)
      ->delimiter(',')
      ->check(Number(0, 16384))
      ->type_name("T,R,B,L");
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 switches)");
  app.add_flag("--until-round-end", o.untilRoundEnd, "Stop at the first win or loss");
  app.add_flag("--until-campaign-end", o.untilCampaignEnd,
               "Stop once the last level of the level list has been won");
  app.add_flag("--tuning", o.tuning,
               "Open the designer's tuning panel (F1 or a three-finger hold opens and closes it too)");
  app.add_flag("--stats", o.stats,
               "At exit, print frames per second, the mean and 95th-percentile frame time, peak memory and "
               "(with a window) when the first frame was shown; F3 shows the frame rate live");
  // The folder may be left out, so the string alone cannot show whether the option was given;
  // checkContent is set from the count after parsing.
  app.add_option("--check-content", o.checkContentDir,
                 "Check every content file under DIR (default: the content folder), print each error, exit "
                 "1 if any, 0 otherwise")
      ->expected(0, 1)
      ->type_name("[DIR]");
  app.footer(kFooter);
  // CLI11 reports help and version requests as exceptions derived from ParseError, so their
  // handlers must stand before the general one; otherwise --help would end with exit code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // The help text is built from the options declared above followed by the footer, so this needs
    // app to be fully set up.
    output = app.help();
    return 0;
  } catch (const CLI::CallForVersion& e) {
    // The exception's message is the version string given to set_version_flag; only the line end
    // is missing.
    output = std::string(e.what()) + "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    error = std::string("gridblast: ") + e.what() + " (see --help)\n";
    return 2;
  }
  // Counts the uses of the option, so a bare --check-content is noticed even though it names no
  // folder.
  o.checkContent = app.count("--check-content") > 0;
  // Tested only after a successful parse, so o already holds the parsed values when this returns
  // 2.
  if (o.headless && !o.screenshot.empty()) {
    error = "gridblast: --screenshot needs drawing and --headless draws nothing; drop --headless\n";
    return 2;
  }
  return std::nullopt;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  std::string output, error;
  auto exit = ParseOptions(argc, argv, out, output, error);
  // At most one of the two strings has text; writing an empty one prints nothing.
  std::fputs(output.c_str(), stdout);
  std::fputs(error.c_str(), stderr);
  return exit;
}

}  // namespace gridblast
