/*
 * Exercises the saved settings against real SQLite files in a temporary folder: the plain key and
 * value rules, durability, damaged files and stores that cannot be used for now. A damaged file is
 * moved aside and replaced, while one that is merely out of reach stays untouched and the game
 * goes on in memory, with one warning in either case. The tests switch the static StoredSettings
 * between file and memory with Open and UseInMemory, and the switch to memory also lets go of the
 * file before its bytes are compared or it is opened again.
 */
#include "runtime/storage/StoredSettings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/storage/SqliteSettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

class StoredSettingsTest : public ::testing::Test {
 protected:
  // Drops the file store before dir_ is destroyed, since fixture members outlive TearDown.
  void TearDown() override { StoredSettings::UseInMemory(); }
  fs::path File() const { return dir_.Path() / StoredSettings::kFileName; }
  std::vector<fs::path> BrokenFiles() const {
    std::vector<fs::path> out;
    // Files that were moved aside are recognised by this part of their name alone, wherever it
    // stands.
    for (auto& entry : fs::directory_iterator(dir_.Path()))
      if (entry.path().filename().string().find(".broken-") != std::string::npos) out.push_back(entry.path());
    return out;
  }

  gbtest::TempDirectory dir_;
  gbtest::LogCapture warnings_{log::Level::Warn};
};

// The same rules hold for the file store and for the in-memory one.
class StoredSettingsRulesTest : public StoredSettingsTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    StoredSettingsTest::SetUp();
    // The parameter chooses the backend: true opens a file in the temporary folder, false uses
    // memory.
    if (GetParam())
      ASSERT_TRUE(StoredSettings::Open(dir_.Path()));
    else
      StoredSettings::UseInMemory();
  }
};

TEST_P(StoredSettingsRulesTest, MissingKeysReadAsTheDefault) {
  StoredSettings::SetInt("Stored", 0);
  struct Case {
    const char* key;
    int defaultValue;
    int expected;
  } const cases[] = {
      {"Missing", 0, 0},  // no default given reads 0
      {"Missing", 7, 7},
      {"Missing", -1, -1},
      {"Stored", 7, 0},  // a stored 0 is a value, not a missing key
  };
  for (auto& c : cases) EXPECT_EQ(StoredSettings::GetInt(c.key, c.defaultValue), c.expected) << c.key;
  EXPECT_EQ(StoredSettings::GetInt("Missing"), 0);
  EXPECT_FALSE(StoredSettings::HasKey("Missing"));
  EXPECT_TRUE(StoredSettings::HasKey("Stored"));
}

TEST_P(StoredSettingsRulesTest, ValuesAndKeysRoundTrip) {
  // Keys are arbitrary bytes: empty, quoted, SQL text and UTF-8 must all come back. The last one
  // needs its explicit length of 10 (3 letters, the NUL, 6 letters), or the string would end at
  // the NUL.
  const std::pair<std::string, int> entries[] = {
      {"Coins", 120},         {"LastLevel", INT_MAX},
      {"Debt", INT_MIN},      {"", 3},
      {"it's \"quoted\"", 4}, {"x'); DROP TABLE settings; --", 5},
      {"Münze ✓", 6},         {std::string("nul\0inside", 10), 7},
  };
  for (auto& [key, value] : entries) StoredSettings::SetInt(key, value);
  // The default -99 is none of the stored values, so a lost key cannot pass for a found one.
  for (auto& [key, value] : entries) EXPECT_EQ(StoredSettings::GetInt(key, -99), value) << key;
  // Shows that the key with the NUL was not cut short to "nul" on its way into the store.
  EXPECT_EQ(StoredSettings::GetInt("nul", -99), -99);
  StoredSettings::SetInt("Coins", 70);
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 70);
}

TEST_P(StoredSettingsRulesTest, DeleteKeyAndDeleteAll) {
  StoredSettings::SetInt("Coins", 5000);
  StoredSettings::SetInt("Volume", 0);
  StoredSettings::SetInt("LastLevel", 3);
  StoredSettings::DeleteKey("Volume");
  // Deleting a key that was never stored must leave the others alone.
  StoredSettings::DeleteKey("NeverStored");
  EXPECT_FALSE(StoredSettings::HasKey("Volume"));
  EXPECT_EQ(StoredSettings::GetInt("Volume", 1), 1);
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 5000);

  StoredSettings::DeleteAll();
  for (const char* key : {"Coins", "Volume", "LastLevel"}) {
    EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
    EXPECT_EQ(StoredSettings::GetInt(key), 0) << key;
  }
  // The store has to stay usable after being emptied.
  StoredSettings::SetInt("Coins", 1);
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoredSettingsRulesTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_F(StoredSettingsTest, SurvivesAReopen) {
  ASSERT_TRUE(StoredSettings::Open(dir_.Path()));
  StoredSettings::SetInt("Coins", 42);
  StoredSettings::SetInt("LevelsCount", 3);
  StoredSettings::DeleteKey("LevelsCount");
  StoredSettings::UseInMemory();
  // Memory starts out empty, so the 42 read further down can only have come from the file.
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 0);

  ASSERT_TRUE(StoredSettings::Open(dir_.Path()));
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 42);
  EXPECT_FALSE(StoredSettings::HasKey("LevelsCount"));
  EXPECT_EQ(StoredSettings::Location(), File().string());
  EXPECT_TRUE(warnings_.lines.empty());
}

TEST_F(StoredSettingsTest, CreatesMissingFolders) {
  fs::path nested = dir_.Path() / "a" / "b";
  ASSERT_TRUE(StoredSettings::Open(nested));
  StoredSettings::SetInt("Coins", 1);
  EXPECT_TRUE(fs::exists(nested / StoredSettings::kFileName));
}

TEST_F(StoredSettingsTest, AWriteHasReachedTheFileWhenTheCallReturns) {
  // The child dies right after the write, without closing anything.
  pid_t child = fork();
  // The fork comes before a store is opened here, because an SQLite connection must not be carried
  // across a fork.
  ASSERT_GE(child, 0);
  if (child == 0) {
    StoredSettings::Open(dir_.Path());
    StoredSettings::SetInt("Coins", 777);
    // _exit runs no destructors or exit handlers, so a value held back for a later flush would be
    // lost and the parent would read 0.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // False if a signal killed the child, in which case the stored value would prove nothing.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_TRUE(StoredSettings::Open(dir_.Path()));
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 777);
}

TEST_F(StoredSettingsTest, EveryReadSeesTheFileAsItIsNow) {
  ASSERT_TRUE(StoredSettings::Open(dir_.Path()));
  StoredSettings::SetInt("Coins", 1);
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 1);

  // Another writer of the same file (the tuning panel of another process, say).
  SqliteSettingsStore::Failure failure;
  std::string error;
  // A second connection to the same file, which bypasses StoredSettings. Reading 2 after its write
  // shows that the earlier 1 was not served from a cache.
  auto other = SqliteSettingsStore::Open(File().string(), failure, error);
  ASSERT_TRUE(other) << error;
  other->Write("Coins", 2);
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 2);
  other->EraseAll();
  EXPECT_FALSE(StoredSettings::HasKey("Coins"));
}

// What lies where the store file should be, and how a store writes it.
struct BadFile {
  const char* name;
  // A plain function pointer suffices because the lambdas in the table capture nothing.
  void (*make)(const fs::path& file);
};

void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

void WriteText(const fs::path& file, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file when the
  // function returns.
  std::ofstream(file, std::ios::binary) << text;
}

// Uses a connection of its own and closes it again, so no lock is left on the file for the store
// under test.
void Exec(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

const BadFile kBadFiles[] = {
    {"NotADatabase", [](const fs::path& f) { WriteText(f, "this is not a database, just some text\n"); }},
    {"EmptyHeaderNoise", [](const fs::path& f) { WriteText(f, std::string(4096, '\x7f')); }},
    {"TruncatedDatabase",
     [](const fs::path& f) {
       // A real store, many pages long, cut in half.
       Exec(f,
            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
            "  INSERT INTO settings SELECT 'key ' || i || printf('%.40c', 'x'), i FROM n");
       // 3000 keys of 45 to 48 bytes fill many pages. Cutting the file in half keeps the first
       // page with its valid header, so the file still looks like a database at its start but
       // lacks pages that it refers to.
       fs::resize_file(f, fs::file_size(f) / 2);
     }},
};

class StoredSettingsBadFileTest : public StoredSettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(StoredSettingsBadFileTest, IsMovedAsideWithOneWarningAndAFreshStoreIsUsed) {
  GetParam().make(File());
  ASSERT_TRUE(StoredSettings::Open(dir_.Path()));
  // Opening succeeds in spite of the damage, and the single warning must name both the original
  // path and the move.
  ASSERT_EQ(warnings_.lines.size(), 1u);
  EXPECT_NE(warnings_.lines[0].find(File().string()), std::string::npos) << warnings_.lines[0];
  EXPECT_NE(warnings_.lines[0].find("moved it to"), std::string::npos) << warnings_.lines[0];
  EXPECT_EQ(BrokenFiles().size(), 1u);

  EXPECT_EQ(StoredSettings::GetInt("Coins"), 0);
  StoredSettings::SetInt("Coins", 9);
  // Opening again finds the fresh file sound: the 9 is still there and the warning count stays at
  // 1, so nothing was moved a second time.
  ASSERT_TRUE(StoredSettings::Open(dir_.Path()));
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 9);
  EXPECT_EQ(warnings_.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, StoredSettingsBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A store that may well be sound but cannot be used now. `block` lays the obstacle next to a healthy
// store (or in its place) and returns what holds it; dropping that lifts it again.
struct UnavailableStore {
  const char* name;
  // Returns null when the obstacle cannot be set up on this machine, which makes the test skip.
  // Otherwise the pointer's deleter does the undoing, so the obstacle lasts as long as the
  // pointer.
  std::shared_ptr<void> (*block)(const fs::path& file);
  int coinsInView;  // what the game reads meanwhile: the saved coins when the file can still be read
  bool healthy;     // a real store lies underneath: once the obstacle is gone, its progress is all there
};

std::string Bytes(const fs::path& file) {
  // A folder has no bytes to stream, so a fixed marker stands for it and the before and after
  // comparison still works.
  if (fs::is_directory(file)) return "<folder>";
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const UnavailableStore kUnavailableStores[] = {
    {"FolderWhereTheJournalGoes",
     [](const fs::path& f) -> std::shared_ptr<void> {
       // SQLite puts its write-ahead log at the database path plus "-wal", so a folder of that
       // name keeps it from creating the log.
       fs::path wal = f.string() + "-wal";
       fs::create_directory(wal);
       // The int serves only as a non-null pointer to own; the real work is in the deleter, which
       // removes the folder.
       return std::shared_ptr<void>(new int(0), [wal](void* token) {
         fs::remove(wal);
         delete static_cast<int*>(token);
       });
     },
     120, true},
    {"LockHeldPastTheWait",
     [](const fs::path& f) -> std::shared_ptr<void> {
       // Another process's connection that keeps the store locked for longer than the game waits.
       sqlite3* other = nullptr;
       sqlite3_open(f.c_str(), &other);
       // The update is never committed. The expected view is therefore the saved 120 and not this
       // 1, and the rollback in the deleter leaves the saved values as they were.
       sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET value = 1",
                    nullptr, nullptr, nullptr);
       return std::shared_ptr<void>(other, [](void* db) {
         sqlite3_exec(static_cast<sqlite3*>(db), "ROLLBACK", nullptr, nullptr, nullptr);
         sqlite3_close(static_cast<sqlite3*>(db));
       });
     },
     120, true},
    {"NoPermission",
     [](const fs::path& f) -> std::shared_ptr<void> {
       auto noAccess = std::make_shared<gbtest::ScopedFilePermissions>(f, fs::perms::none);
       // Permissions do not bind a privileged user, so the obstacle reports itself as absent
       // there.
       if (!noAccess->Held()) return nullptr;
       return noAccess;
     },
     0, true},
    {"ReadOnlyFile",
     [](const fs::path& f) -> std::shared_ptr<void> {
       // Reading stays allowed, so the saved 120 remains in view; with no permissions at all, as
       // in the case above, the view is 0.
       auto readOnly = std::make_shared<gbtest::ScopedFilePermissions>(
           f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       if (!readOnly->Held()) return nullptr;
       return readOnly;
     },
     120, true},
    {"FolderInTheWay",
     [](const fs::path& f) -> std::shared_ptr<void> {
       // The folder is itself what lies at the store's path, so there is nothing to lift. The
       // returned int only says that the setup worked.
       fs::create_directory(f);
       return std::make_shared<int>(0);
     },
     0, false},
    {"ForeignTable",
     [](const fs::path& f) -> std::shared_ptr<void> {
       // A sound SQLite file whose "settings" table has another shape (another program's, or a later
       // version's).
       Exec(f, "CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('a', x'00')");
       return std::make_shared<int>(0);
     },
     0, false},
};

class StoredSettingsUnavailableTest : public StoredSettingsTest,
                                      public ::testing::WithParamInterface<UnavailableStore> {};

// Nothing the player saved is moved or changed: the game plays on in memory with one warning, and
// the next run that can reach the file finds every value in it.
TEST_P(StoredSettingsUnavailableTest, IsLeftAsItIsAndTheGamePlaysOnInMemory) {
  const UnavailableStore& c = GetParam();
  if (c.healthy) {
    ASSERT_TRUE(StoredSettings::Open(dir_.Path()));
    StoredSettings::SetInt("Coins", 120);
    // Lets go of the file before its bytes are recorded and the obstacle is laid.
    StoredSettings::UseInMemory();
  }
  // Taken before the obstacle, which may make the file unreadable. Where no healthy store exists,
  // the obstacle is itself the content to preserve, so the bytes are taken again after it is laid.
  std::string before = Bytes(File());
  std::shared_ptr<void> obstacle = c.block(File());
  if (!obstacle) GTEST_SKIP() << "running privileged, and file permissions cannot be made to count";
  if (!c.healthy) before = Bytes(File());

  // Some obstacles may let Open succeed and show only at the first write. The comma expression
  // makes that write and then asks whether the store is still persistent; if Open fails, no probe
  // is written. Both ways must end in memory.
  EXPECT_FALSE(StoredSettings::Open(dir_.Path()) &&
               (StoredSettings::SetInt("Probe", 1), StoredSettings::Persistent()))
      << "values are kept in memory";
  EXPECT_EQ(StoredSettings::GetInt("Coins"), c.coinsInView);
  StoredSettings::SetInt("Coins", 75);
  // The new value hides the saved one for this session only; the file is checked for the old 120
  // at the end.
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 75);
  ASSERT_EQ(warnings_.lines.size(), 1u);
  EXPECT_NE(warnings_.lines[0].find(File().string()), std::string::npos) << warnings_.lines[0];
  // The file may be sound, so the warning must not speak of moving it, and no file may have been
  // set aside.
  EXPECT_EQ(warnings_.lines[0].find("moved"), std::string::npos) << warnings_.lines[0];

  EXPECT_TRUE(BrokenFiles().empty());
  // The obstacle goes first, because without permission the file could not be read for the
  // comparison; then the store is released.
  obstacle.reset();
  StoredSettings::UseInMemory();
  EXPECT_TRUE(Bytes(File()) == before) << "the file is exactly as it was";
  if (c.healthy) {
    ASSERT_TRUE(StoredSettings::Open(dir_.Path()));
    // Still 120 and not 75, and no probe either: what was set during the outage never reached the
    // file.
    EXPECT_EQ(StoredSettings::GetInt("Coins"), 120);
    EXPECT_FALSE(StoredSettings::HasKey("Probe"));
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoredSettingsUnavailableTest, ::testing::ValuesIn(kUnavailableStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredSettingsTest, AReadOnlyFolderKeepsTheGameGoingInMemory) {
  // Destroyed at the end of the test body, ahead of the fixture's dir_, so the guard is gone
  // before the temporary folder is.
  gbtest::ScopedReadOnly readOnly(dir_.Path());
  EXPECT_FALSE(StoredSettings::Open(dir_.Path()));
  ASSERT_EQ(warnings_.lines.size(), 1u);
  EXPECT_NE(warnings_.lines[0].find("not writable"), std::string::npos) << warnings_.lines[0];

  StoredSettings::SetInt("Coins", 10);
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 10);
  StoredSettings::DeleteAll();
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 0);
  // Writing, reading and deleting all work in memory without a further warning, and no store file
  // has appeared.
  EXPECT_EQ(warnings_.lines.size(), 1u);
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(StoredSettingsTest, AReadOnlyFolderStillOffersWhatWasSaved) {
  ASSERT_TRUE(StoredSettings::Open(dir_.Path()));
  StoredSettings::SetInt("Coins", 300);
  StoredSettings::SetInt("LastLevel", 2);
  // Releases the store while the folder is still writable, so the saved values are at rest in the
  // file.
  StoredSettings::UseInMemory();

  gbtest::ScopedReadOnly readOnly(dir_.Path());
  // Open returns false because nothing can be saved, yet the old values are there to read. False
  // thus means "not persistent" and not "empty".
  EXPECT_FALSE(StoredSettings::Open(dir_.Path()));
  EXPECT_EQ(warnings_.lines.size(), 1u);
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 300);
  EXPECT_EQ(StoredSettings::GetInt("LastLevel"), 2);
  StoredSettings::SetInt("Coins", 301);
  // A new value takes the place of the saved 300 in memory, though the folder takes no writes.
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 301);
}

TEST_F(StoredSettingsTest, AFolderThatCannotBeMadeKeepsTheGameGoingInMemory) {
  // A regular file cannot have a folder beneath it, so creating the path fails even for a
  // privileged user, unlike the permission cases.
  WriteText(dir_.Path() / "file", "x");
  EXPECT_FALSE(StoredSettings::Open(dir_.Path() / "file" / "data"));
  EXPECT_EQ(warnings_.lines.size(), 1u);
  StoredSettings::SetInt("Coins", 3);
  EXPECT_EQ(StoredSettings::GetInt("Coins"), 3);
}

}  // namespace
}  // namespace rt
