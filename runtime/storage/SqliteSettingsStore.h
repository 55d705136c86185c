#pragma once
#include <memory>
#include <string>

#include "runtime/storage/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// Settings in one SQLite table. Every write is its own transaction, committed with a synchronous WAL
// write (a rollback journal in a browser), so it has reached the disk when the call returns. Keys are always
// bound parameters.
class SqliteSettingsStore : public SettingsStore {
 public:
  // Why a file could not be opened: BadFile when its contents are damaged (not a database, or one
  // that fails its check); Medium when it may well be sound but cannot be used now (permissions, a
  // lock held by another process, a folder in the way of the file or its journal, a table of another
  // shape, a full disk, I/O errors).
  enum class Failure { None, BadFile, Medium };

  // Opens or creates the database at `path`. On failure returns nullptr and fills `failure` and
  // `error`.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, Failure& failure,
                                                   std::string& error);
  // Reads every entry of a database without writing anything next to it (for a read-only folder).
  static bool ReadWithoutWriting(const std::string& path, Entries& out);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool Read(const std::string& key, std::int32_t& value, bool& found) override;
  bool Write(const std::string& key, std::int32_t value) override;
  bool Erase(const std::string& key) override;
  bool EraseAll() override;
  bool ReadAll(Entries& out) override;
  bool Persistent() const override { return true; }
  std::string Location() const override { return path_; }
  std::string LastError() const override { return lastError_; }

 private:
  SqliteSettingsStore(sqlite3* db, std::string path);
  // SQLITE_OK, or the code of the statement that failed (with `error`).
  int Prepare(std::string& error);
  bool Run(sqlite3_stmt* statement);
  bool Fail(int code);

  sqlite3* db_ = nullptr;
  std::string path_;
  std::string lastError_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
};

}  // namespace rt
