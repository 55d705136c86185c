// The real game, playing headless with the bot, is killed with SIGKILL at random moments; after every
// kill the saves must be whole and must not have gone back, and the analytics file must hold only
// whole lines. The kill moments come from a fixed seed, so a failing schedule can be run again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/progression/UpgradeConfig.h"
#include "runtime/analytics/FileAnalyticsSink.h"
#include "runtime/content/Reflect.h"
#include "runtime/storage/MemorySettingsStore.h"
#include "runtime/storage/StoredSettings.h"
#include "tests/support/TempDirectory.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Saved = std::map<std::string, std::int32_t>;

const char* const kProgressKeys[] = {"LastLevel",          "LevelsCount",
                                     "HealthUpgradeLevel", "EnlargeAreaUpgradeLevel",
                                     "PowerUpgradeLevel",  "MoneyUpgradeLevel"};

constexpr std::uint32_t kSchedule = 24;  // seed of the kill moments and of the runs

// A game run headless with the bot, in `dataDir`: it plays the campaign and then the last level again
// and again, so it never stops by itself. Killed at the latest when the object goes.
class GameProcess {
 public:
  GameProcess(const fs::path& dataDir, std::uint32_t seed) {
    std::vector<std::string> args = {GB_APP_BINARY,        "--headless", "--autoplay",    "--seed",
                                     std::to_string(seed), "--data-dir", dataDir.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~GameProcess() { Kill(); }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // True when the game was still running (it never ends by itself, so anything else is a crash).
  bool Kill() {
    if (pid_ <= 0) return false;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
};

// What a fresh folder holds: nothing, every value 0.
Saved Nothing() {
  Saved saved = {{"Coins", 0}};
  for (const char* key : kProgressKeys) saved[key] = 0;
  return saved;
}

// PRAGMA integrity_check of the store file, as a fresh connection sees it ("ok" when whole).
std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    result = std::string("cannot open: ") + sqlite3_errmsg(db);
  } else {
    auto collect = [](void* out, int columns, char** values, char**) {
      auto& text = *static_cast<std::string*>(out);
      for (int i = 0; i < columns; ++i)
        text += (text.empty() ? "" : "; ") + std::string(values[i] ? values[i] : "");
      return 0;
    };
    char* error = nullptr;
    if (sqlite3_exec(db, "PRAGMA integrity_check", collect, &result, &error) != SQLITE_OK) {
      result = std::string("integrity_check failed: ") + (error ? error : "?");
      sqlite3_free(error);
    }
  }
  sqlite3_close(db);
  return result;
}

// Opens the saves as the game does at start-up and reads every value; `problem` says what is wrong.
Saved OpenAsTheGameDoes(const fs::path& dataDir, std::string& problem) {
  Saved saved;
  if (!rt::StoredSettings::Open(dataDir)) problem = "the store does not keep values after the kill";
  for (auto& entry : fs::directory_iterator(dataDir))
    if (entry.path().filename().string().starts_with(std::string(rt::StoredSettings::kFileName) + ".broken"))
      problem = "the store was moved aside as broken: " + entry.path().filename().string();
  saved["Coins"] = rt::StoredSettings::GetInt("Coins");
  for (const char* key : kProgressKeys) saved[key] = rt::StoredSettings::GetInt(key);
  rt::StoredSettings::UseInMemory();
  return saved;
}

// Coins plus what the upgrades held cost, priced by the game's own upgrade records: buying converts
// coins into levels, so this sum only ever grows.
long Wealth(const Saved& saved) {
  rt::StoredSettings::UseInMemory();
  long total = saved.at("Coins");
  auto add = [&](auto& upgrade, const std::string& key) {
    for (int level = 0; level < saved.at(key); ++level) {
      upgrade.SetLevel(level);
      total += upgrade.Price();
    }
  };
  using gridblast::UpgradeConfig;
  add(UpgradeConfig::HealthUpgrade(), "HealthUpgradeLevel");
  add(UpgradeConfig::EnlargeAreaUpgrade(), "EnlargeAreaUpgradeLevel");
  add(UpgradeConfig::PowerUpgrade(), "PowerUpgradeLevel");
  add(UpgradeConfig::MoneyUpgrade(), "MoneyUpgradeLevel");
  rt::StoredSettings::UseInMemory();
  return total;
}

// Every line of the analytics file is a whole JSON object, the last one ended too.
std::string AnalyticsProblem(const fs::path& dataDir) {
  fs::path file = dataDir / rt::FileAnalyticsSink::kFileName;
  if (!fs::exists(file)) return {};
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.empty() && text.back() != '\n')
    return "the last line is cut short: " + text.substr(text.rfind('\n') + 1);
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    start = end + 1;
    rt::Json parsed = rt::Json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
      return "line " + std::to_string(number) + " is not a JSON object: " + line;
  }
  return {};
}

// What a kill left behind: the store whole and openable, nothing gone back, analytics in whole lines.
// `when` names the kill in failures.
void CheckAfterKill(const fs::path& dataDir, const std::string& when, Saved& before) {
  SCOPED_TRACE(when + ", schedule " + std::to_string(kSchedule));
  fs::path file = dataDir / rt::StoredSettings::kFileName;
  if (fs::exists(file)) {
    EXPECT_EQ(IntegrityCheck(file), "ok");
  }
  std::string problem;
  Saved now = OpenAsTheGameDoes(dataDir, problem);
  EXPECT_EQ(problem, "");
  for (const char* key : kProgressKeys) {
    EXPECT_GE(now[key], before[key]) << key << " went back";
  }
  EXPECT_GE(Wealth(now), Wealth(before)) << "coins went back: " << before["Coins"] << " -> " << now["Coins"];
  EXPECT_EQ(AnalyticsProblem(dataDir), "");
  before = now;
}

TEST(Durability, KilledAtRandomMomentsTheGameKeepsWholeSavesThatNeverGoBack) {
  gbtest::TempDirectory data;
  std::mt19937 random(kSchedule);
  std::uniform_int_distribution<int> delay(0, 400);
  Saved saved = Nothing();
  for (int n = 1; n <= 30; ++n) {
    int ms = delay(random);
    {
      GameProcess game(data.Path(), random());
      ASSERT_TRUE(game.Started()) << GB_APP_BINARY << " did not start";
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      EXPECT_TRUE(game.Kill()) << "the game had stopped by itself before kill " << n;
    }
    CheckAfterKill(data.Path(), "kill " + std::to_string(n) + ", " + std::to_string(ms) + " ms after start",
                   saved);
    if (HasFailure()) return;
  }
  // The runs got far enough to save something, so the kills met saves.
  EXPECT_GT(saved["LevelsCount"], 0);
  std::printf("after 30 kills: level %d reached, %d level loads, %d coins\n", saved["LastLevel"],
              saved["LevelsCount"], saved["Coins"]);
}

TEST(Durability, KilledWhileItCreatesTheStoreTheGameStartsCleanNextTime) {
  std::mt19937 random(kSchedule + 1);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  for (int n = 1; n <= 10; ++n) {
    gbtest::TempDirectory data;
    int us = delayUs(random);
    {
      GameProcess game(data.Path(), random());
      ASSERT_TRUE(game.Started()) << GB_APP_BINARY << " did not start";
      // The first save starts when the file appears; the kill falls within its first milliseconds.
      auto deadline = Clock::now() + std::chrono::seconds(10);
      fs::path file = data.Path() / rt::StoredSettings::kFileName;
      while (!fs::exists(file) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      ASSERT_TRUE(fs::exists(file)) << "the game made no store within 10 s";
      std::this_thread::sleep_for(std::chrono::microseconds(us));
      EXPECT_TRUE(game.Kill()) << "the game had stopped by itself";
    }
    Saved saved = Nothing();
    CheckAfterKill(data.Path(),
                   "kill " + std::to_string(n) + ", " + std::to_string(us) + " us after the store appeared",
                   saved);
    if (HasFailure()) return;
  }
}

}  // namespace
