// curve: plays the campaign with the game's bot for seeds 1..N, each run a separate game process on a
// fresh data directory, and prints per level how the runs fared, as a Markdown table.
#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tools/curve/CurveTable.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// One seed's game. The main loop sets `seed` and `dir` before the start and `status` and `ok` at
// the exit; the rounds are read once all games have ended. `ok` starts false, so a game that never
// started counts as failed.
struct Run {
  int seed = 0;
  fs::path dir;
  int status = 0;  // as waitpid gives it
  bool ok = false;
  std::vector<curve::Round> rounds;
};

// Finds the game relative to this executable, not the working directory: /b/tools/curve gives
// /b/app/gridblast. The bare fallback name is taken from the working directory, since neither
// access nor posix_spawn searches PATH.
fs::path DefaultGame() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "gridblast";
  return (self.parent_path() / ".." / "app" / "gridblast").lexically_normal();
}

// Appends the names in file order. Entries that are not strings are skipped, and an empty list is
// accepted; no run can then count as having finished the campaign.
bool ReadLevelList(const fs::path& file, std::vector<std::string>& levels, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = fmt::format("{}: cannot read the level list", file.string());
    return false;
  }
  nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  // The order of the tests matters: `data["levels"]` is only reached once `data` is known to be an
  // object with that key.
  if (data.is_discarded() || !data.is_object() || !data.contains("levels") || !data["levels"].is_array()) {
    error = fmt::format("{}: no \"levels\" list", file.string());
    return false;
  }
  for (const auto& name : data["levels"])
    if (name.is_string()) levels.push_back(name.get<std::string>());
  return true;
}

// Starts the game on one seed, its output going to the run's game.log; -1 (after a line) when it
// cannot be started.
pid_t Spawn(const std::string& game, const Run& run, long frames) {
  std::vector<std::string> args = {game,
                                   "--headless",
                                   "--autoplay",
                                   "--seed",
                                   std::to_string(run.seed),
                                   "--data-dir",
                                   run.dir.string(),
                                   "--rounds",
                                   (run.dir / "rounds.jsonl").string(),
                                   "--until-campaign-end",
                                   "--frames",
                                   std::to_string(frames)};
  // These pointers lead into the strings of `args`, which must stay unchanged until posix_spawn
  // returns. The closing null marks the end of the list for the new process.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string log = (run.dir / "game.log").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in the order added. Standard output must be opened on the log
  // before standard error is duplicated from it; both then share one file offset and do not
  // overwrite each other.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  // posix_spawn returns the error number instead of setting errno, so the message is made from the
  // return value.
  int error = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "curve: cannot start %s: %s\n", game.c_str(), std::strerror(error));
    return -1;
  }
  return pid;
}

// The exit code and the signal number only mean something after the matching WIF test, so each is
// read behind its own check.
std::string Describe(int status) {
  if (WIFEXITED(status)) return fmt::format("exited with code {}", WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return fmt::format("was killed by signal {}", WTERMSIG(status));
  return "ended oddly";
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 20;
  long hardware = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 when the count is unknown; one game at a time is the fallback.
  int jobs = hardware > 0 ? static_cast<int>(hardware) : 1;
  std::string game = DefaultGame().string();
  long frames = 60L * 60 * 60;
  std::string levelsFile = GB_CONTENT_DIR "/Settings/Levels.json";
  bool keep = false;

  CLI::App app{
      "curve: plays the campaign with the built-in bot for seeds 1..N (one game process each, on a fresh "
      "data directory) and prints, per level of the list, how the runs fared, as a Markdown table."};
  app.add_option("--seeds", seeds, "Play seeds 1..N")->check(CLI::PositiveNumber)->capture_default_str();
  app.add_option("--jobs", jobs, "Games running at once (default: the number of cores)")
      ->check(CLI::PositiveNumber);
  app.add_option("--game", game, "The game executable")->capture_default_str()->type_name("PATH");
  app.add_option("--frames", frames,
                 "Frame budget of each run (1/60 s of game time each; default 216000, 60 minutes)")
      ->check(CLI::PositiveNumber);
  app.add_option("--levels", levelsFile, "The level list that gives the rows and their order")
      ->capture_default_str()
      ->type_name("FILE");
  app.add_flag("--keep", keep, "Keep every run's data directory (rounds.jsonl, game.log) and print where");
  // Returns from main on a bad option and on --help, so nothing above may need cleaning up.
  CLI11_PARSE(app, argc, argv);

  std::vector<std::string> levelList;
  std::string error;
  if (!ReadLevelList(levelsFile, levelList, error)) {
    std::fprintf(stderr, "curve: %s\n", error.c_str());
    return 1;
  }
  // Checked once before any directory is made, so a wrong path gives one message instead of one
  // per seed.
  if (access(game.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "curve: %s: no game to run there (build it, or give --game)\n", game.c_str());
    return 1;
  }
  std::string pattern = (fs::temp_directory_path() / "gridblast-curve-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real directory name afterwards.
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "curve: cannot make a temporary directory in %s: %s\n",
                 fs::temp_directory_path().c_str(), std::strerror(errno));
    return 1;
  }
  fs::path root = pattern;

  auto started = std::chrono::steady_clock::now();
  // Sized once and never resized: `running` keeps pointers to the elements, which a reallocation
  // would leave dangling.
  std::vector<Run> runs(seeds);
  std::map<pid_t, Run*> running;
  int next = 0, done = 0, failed = 0;
  bool progress = isatty(STDERR_FILENO);
  // Each pass fills the free slots, then blocks until one game ends. At most `jobs` games are
  // alive at once, and the loop ends when every seed was started and every started game was
  // reaped.
  while (next < seeds || !running.empty()) {
    while (next < seeds && static_cast<int>(running.size()) < jobs) {
      Run& run = runs[next++];
      // `next` has already moved on, so the element at 0 gets seed 1.
      run.seed = next;
      run.dir = root / fmt::format("seed-{}", run.seed);
      std::error_code ec;
      fs::create_directories(run.dir, ec);
      pid_t pid = Spawn(game, run, frames);
      // A game that did not start holds no slot and will never be reaped, so it is counted as done
      // and failed here.
      if (pid < 0) {
        ++done;
        ++failed;
        continue;
      }
      running[pid] = &run;
    }
    // Reached when the last starts all failed. With no child left waitpid would report an error,
    // so control goes back to the loop condition, which then ends the loop.
    if (running.empty()) continue;
    int status = 0;
    // Waits for whichever child ends first, so a slow seed holds up only its own slot.
    pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      // A signal interrupted the wait; no game was reaped, so just wait again.
      if (errno == EINTR) continue;
      std::fprintf(stderr, "curve: waiting for the games failed: %s\n", std::strerror(errno));
      return 1;
    }
    auto it = running.find(pid);
    if (it == running.end()) continue;
    Run& run = *it->second;
    running.erase(it);
    run.status = status;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ++done;
    if (!run.ok) {
      ++failed;
      std::fprintf(stderr, "%scurve: seed %d: the game %s; its output is in %s\n", progress ? "\r" : "",
                   run.seed, Describe(status).c_str(), (run.dir / "game.log").c_str());
    }
    if (progress) std::fprintf(stderr, "\rcurve: %d/%d runs done", done, seeds);
  }
  if (progress) std::fprintf(stderr, "\n");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::vector<std::vector<curve::Round>> logs;
  int finished = 0;
  // Goes through the runs in seed order, whatever order they ended in. Each seed adds an entry to
  // `logs`, even an empty one, so the table's "won/runs" counts are out of all seeds. A failed
  // game's rounds count too.
  for (Run& run : runs) {
    fs::path file = run.dir / "rounds.jsonl";
    std::ifstream in(file);
    std::string problem;
    if (!in) {
      if (run.ok) {  // a game that failed has said so already
        ++failed;
        std::fprintf(stderr, "curve: seed %d: no rounds log at %s\n", run.seed, file.c_str());
      }
      run.ok = false;
    } else if (!curve::ParseRounds(in, run.rounds, problem)) {
      // The check keeps a seed whose game already failed from being counted twice. Clearing `ok`
      // also keeps its directory in the cleanup below.
      if (run.ok) ++failed;
      run.ok = false;
      std::fprintf(stderr, "curve: seed %d: %s: %s\n", run.seed, file.c_str(), problem.c_str());
    }
    if (curve::FinishedCampaign(run.rounds, levelList)) ++finished;
    logs.push_back(run.rounds);
  }

  std::printf(
      "%d seeds (1..%d), each a fresh campaign of %zu levels played by the bot with a budget of %ld "
      "frames (%.0f min of game time); %d of %d won the last level.\n\n",
      seeds, seeds, levelList.size(), frames, frames / 3600.0, finished, seeds);
  std::printf(
      "won, first try: runs that won the level, and won it in their first round of it. Medians over "
      "the runs that won it, of the winning round: tries (rounds of the level up to the win), time "
      "(game seconds played, from closing the shop to the win), hp left at the win / max hp, coins "
      "earned in that round (the multiplier payout included).\n\n");
  std::printf("%s", curve::MarkdownTable(curve::Aggregate(levelList, logs)).c_str());
  std::string stopped;
  // StoppedAt gives nothing for a run that won the last level, so only the others are listed. A
  // seed without rounds shows the first level with 0 lost.
  for (const Run& run : runs)
    if (auto stop = curve::StoppedAt(run.rounds, levelList))
      stopped += fmt::format("{}seed {} in {} ({} lost in a row there)", stopped.empty() ? "" : "; ",
                             run.seed, stop->level, stop->losses);
  if (!stopped.empty()) std::printf("\nStopped before winning the last level: %s.\n", stopped.c_str());
  // Standard output may be buffered while standard error is not; the flush puts the table before
  // the timing line when both go to one place.
  std::fflush(stdout);
  std::fprintf(stderr, "curve: %d runs in %.1f s, %d at a time\n", seeds, seconds, std::min(jobs, seeds));

  // With no failure the whole root goes. The error code overloads keep a failed removal from
  // throwing, and it does not change the exit code.
  if (keep) {
    std::fprintf(stderr, "curve: the runs are kept in %s\n", root.c_str());
  } else if (failed == 0) {
    std::error_code ec;
    fs::remove_all(root, ec);
  } else {
    // The failed runs' directories stay for a look; the others go.
    for (const Run& run : runs)
      if (run.ok) {
        std::error_code ec;
        fs::remove_all(run.dir, ec);
      }
  }
  // One failed seed is enough for exit code 1, though the table has been printed.
  return failed == 0 ? 0 : 1;
}
