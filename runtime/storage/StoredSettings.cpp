/*
 * Holds one process-wide settings store behind static calls and swaps it for one in memory when it
 * fails. Reads, writes and deletes go through Apply, which runs them on the current store and, if
 * that reports failure, once more on the memory store that FallBack puts in its place. Open
 * chooses the store: the database in the folder, a fresh one once damaged contents are moved
 * aside, or memory seeded from the file. The store is shared without a lock, so calls must not
 * overlap across threads.
 */
#include "runtime/storage/StoredSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <ctime>
#include <system_error>

#include "runtime/core/Log.h"
#include "runtime/storage/MemorySettingsStore.h"
#include "runtime/storage/SqliteSettingsStore.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Built on the first call, so settings work before Open and during static initialisation. Callers
// get the owning pointer itself, which lets them replace the store.
std::unique_ptr<SettingsStore>& Current() {
  static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
  return store;
}

// The failing store hands over whatever it can still read; later operations go to memory.
SettingsStore& FallBack() {
  SettingsStore& failed = *Current();
  SettingsStore::Entries entries;
  bool kept = failed.ReadAll(entries);
  // Logged before the swap, because `failed` refers to the store that the assignment below
  // destroys.
  log::Warn("saved settings: {}: {}; settings {} kept in memory for the rest of this run", failed.Location(),
            failed.LastError(), kept ? "are" : "from now on are");
  Current() = std::make_unique<MemorySettingsStore>(entries);
  return *Current();
}

// `op` returns false when the store failed, not when a key is missing. It may run twice, so a
// write that failed is repeated in memory and its value is kept.
template <class Op>
void Apply(Op op) {
  if (!op(*Current())) op(FallBack());
}

// Whether a file can be created in the folder; asking the permission bits is not enough for a
// privileged user on a read-only mount, nor for one whose privileges were dropped.
bool Writable(const fs::path& directory) {
  fs::path probe = directory / (".write-probe-" + std::to_string(getpid()));
  // O_EXCL makes the call fail rather than open a file that already has this name.
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST;
  close(fd);
  unlink(probe.c_str());
  return true;
}

// UTC in whole seconds, without colons, to suit a file name. Two calls in the same second give the
// same text, hence the counter in MoveAside.
std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves the unusable file and its journal files out of the way; returns the new name ("" on failure).
std::string MoveAside(const fs::path& file) {
  fs::path aside = file;
  aside += ".broken-" + Stamp();
  std::error_code ec;
  // A taken name gets "-2", then "-3" and so on, so an earlier broken file is not overwritten.
  for (int n = 2; fs::exists(aside, ec); ++n) {
    aside = file;
    aside += ".broken-" + Stamp() + "-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) return {};
  // SQLite pairs these files with a database by name. Left behind, they would be taken for the
  // fresh database's own; renamed alike, they stay with the old one.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path journal = file;
    journal += suffix;
    fs::path journalAside = aside;
    journalAside += suffix;
    std::error_code ignored;
    if (fs::exists(journal, ignored)) fs::rename(journal, journalAside, ignored);
  }
  return aside.string();
}

std::unique_ptr<SettingsStore> InMemory(const fs::path& file, const std::string& why) {
  SettingsStore::Entries entries;
  bool seeded = SqliteSettingsStore::ReadWithoutWriting(file.string(), entries) && !entries.empty();
  log::Warn("saved settings: {}: {}; settings {} kept in memory for this run only", file.string(), why,
            seeded ? "read from it are" : "are");
  return std::make_unique<MemorySettingsStore>(entries);
}

// Does not return null: each path that opens no database ends in InMemory.
std::unique_ptr<SettingsStore> OpenIn(const fs::path& directory) {
  fs::path file = directory / StoredSettings::kFileName;
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) return InMemory(file, "cannot create the folder (" + ec.message() + ")");
  if (!Writable(directory)) return InMemory(file, "the folder is not writable");

  SqliteSettingsStore::Failure failure;
  std::string error;
  if (auto store = SqliteSettingsStore::Open(file.string(), failure, error)) return store;
  // A sound store that cannot be reached now is left exactly as it is, for a later run.
  if (failure != SqliteSettingsStore::Failure::BadFile) return InMemory(file, error);

  std::string aside = MoveAside(file);
  if (aside.empty()) return InMemory(file, error + ", and it cannot be moved aside");
  std::string freshError;
  if (auto store = SqliteSettingsStore::Open(file.string(), failure, freshError)) {
    log::Warn("saved settings: {}: {}; moved it to {} and started fresh", file.string(), error, aside);
    return store;
  }
  // The damaged file no longer has this name, so its values do not seed the memory store.
  return InMemory(file,
                  error + "; moved it to " + aside + ", but a fresh store failed too (" + freshError + ")");
}

}  // namespace

std::int32_t StoredSettings::GetInt(const std::string& key, std::int32_t defaultValue) {
  std::int32_t value = defaultValue;
  Apply([&](SettingsStore& s) {
    bool found = false;
    std::int32_t read = 0;
    // A missing key is a successful read with `found` false: it yields the default and keeps the
    // store.
    if (!s.Read(key, read, found)) return false;
    value = found ? read : defaultValue;
    return true;
  });
  return value;
}

void StoredSettings::SetInt(const std::string& key, std::int32_t value) {
  Apply([&](SettingsStore& s) { return s.Write(key, value); });
}

bool StoredSettings::HasKey(const std::string& key) {
  bool found = false;
  Apply([&](SettingsStore& s) {
    std::int32_t ignored = 0;
    return s.Read(key, ignored, found);
  });
  return found;
}

void StoredSettings::DeleteKey(const std::string& key) {
  Apply([&](SettingsStore& s) { return s.Erase(key); });
}

void StoredSettings::DeleteAll() {
  Apply([](SettingsStore& s) { return s.EraseAll(); });
}

bool StoredSettings::Open(const fs::path& directory) {
  // The old store closes before the new one opens, so reopening the same file does not meet its
  // own earlier connection. Current() is null in between, so OpenIn must not use it.
  Current().reset();
  Current() = OpenIn(directory);
  return Current()->Persistent();
}

void StoredSettings::UseInMemory() {
  Current() = std::make_unique<MemorySettingsStore>();
}

void StoredSettings::Use(std::unique_ptr<SettingsStore> store) {
  // A null `store` means empty memory, so later calls still have a store to work on.
  Current() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

bool StoredSettings::Persistent() {
  return Current()->Persistent();
}

std::string StoredSettings::Location() {
  return Current()->Location();
}

}  // namespace rt
