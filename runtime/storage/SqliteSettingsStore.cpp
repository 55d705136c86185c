#include "runtime/storage/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cstdio>

namespace rt {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT "
    "ROWID";

std::string Describe(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return text.empty() ? sqlite3_errstr(code) : text;
}

// Only contents that SQLite itself finds damaged count as a broken file; every other failure leaves
// the file as it may well be: someone's progress that cannot be reached right now.
SqliteSettingsStore::Failure Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return SqliteSettingsStore::Failure::BadFile;
    default:
      return SqliteSettingsStore::Failure::Medium;
  }
}

// Runs `sql` and returns the first column of its first row ("" when there is none).
int Scalar(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s);
  out.clear();
  if (rc == SQLITE_ROW) {
    if (auto* text = sqlite3_column_text(s, 0)) out = reinterpret_cast<const char*>(text);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc;
}

std::string KeyColumn(sqlite3_stmt* s) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0))) : std::string();
}

// Values are written as 32-bit integers; anything else in the column is cut to that width.
std::int32_t ValueColumn(sqlite3_stmt* s, int column) {
  return static_cast<std::int32_t>(sqlite3_column_int64(s, column));
}

}  // namespace

namespace {
#ifdef __EMSCRIPTEN__
// In a browser the file lives in memory and is copied to IndexedDB whole, between frames: a WAL
// needs shared memory the browser's file system does not have, and the rollback journal is gone
// by the time a write returns, so every copy is a complete database.
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif
}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path, Failure& failure,
                                                               std::string& error) {
  failure = Failure::None;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code, std::string what) -> std::unique_ptr<SqliteSettingsStore> {
    failure = Classify(code);
    error = std::move(what);
    if (db) sqlite3_close_v2(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return fail(rc, Describe(db, rc));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);

  std::string result;
  // Nothing is written before the file has shown itself sound and ours: the check reads the header
  // first (a file that is not a database fails here), the table is made only where none is, and
  // the statements prepare only against a table of our shape. Only then does the journal mode change.
  if ((rc = Scalar(db, "PRAGMA quick_check", result)) != SQLITE_OK) return fail(rc, Describe(db, rc));
  if (result != "ok") return fail(SQLITE_CORRUPT, "damaged database (" + result + ")");
  if ((rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc, Describe(db, rc));
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(db, path));
  if ((rc = store->Prepare(error)) != SQLITE_OK) {
    failure = Classify(rc);
    return nullptr;
  }
  for (const char* pragma : {kJournalMode, "PRAGMA synchronous=FULL"})
    if ((rc = Scalar(db, pragma, result)) != SQLITE_OK) {
      failure = Classify(rc);
      error = Describe(db, rc);
      return nullptr;
    }
  return store;
}

bool SqliteSettingsStore::ReadWithoutWriting(const std::string& path, Entries& out) {
  sqlite3* db = nullptr;
  std::string uri = "file:";
  for (char c : path) {
    // Characters that mean something in a URI are escaped.
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  bool ok = false;
  sqlite3_stmt* s = nullptr;
  if (rc == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &s, nullptr) == SQLITE_OK) {
    out.clear();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.emplace_back(KeyColumn(s), ValueColumn(s, 1));
    ok = rc == SQLITE_DONE;
  }
  sqlite3_finalize(s);
  sqlite3_close_v2(db);
  if (!ok) out.clear();
  return ok;
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteSettingsStore::~SqliteSettingsStore() {
  for (auto* s : {select_, upsert_, erase_, eraseAll_, selectAll_}) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
}

int SqliteSettingsStore::Prepare(std::string& error) {
  struct {
    sqlite3_stmt** statement;
    const char* sql;
  } const all[] = {
      {&select_, "SELECT value FROM settings WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2"},
      {&erase_, "DELETE FROM settings WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM settings"},
      {&selectAll_, "SELECT key, value FROM settings ORDER BY key"},
  };
  for (auto& p : all) {
    int rc = sqlite3_prepare_v2(db_, p.sql, -1, p.statement, nullptr);
    if (rc != SQLITE_OK) {
      error = Describe(db_, rc);
      return rc;
    }
  }
  return SQLITE_OK;
}

bool SqliteSettingsStore::Fail(int code) {
  lastError_ = Describe(db_, code);
  return false;
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE ? true : Fail(rc);
}

bool SqliteSettingsStore::Read(const std::string& key, std::int32_t& value, bool& found) {
  found = false;
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    found = true;
    value = ValueColumn(select_, 0);
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return rc == SQLITE_ROW || rc == SQLITE_DONE ? true : Fail(rc);
}

bool SqliteSettingsStore::Write(const std::string& key, std::int32_t value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsert_, 2, value);
  return Run(upsert_);
}

bool SqliteSettingsStore::Erase(const std::string& key) {
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return Run(erase_);
}

bool SqliteSettingsStore::EraseAll() {
  return Run(eraseAll_);
}

bool SqliteSettingsStore::ReadAll(Entries& out) {
  out.clear();
  int rc;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW)
    out.emplace_back(KeyColumn(selectAll_), ValueColumn(selectAll_, 1));
  sqlite3_reset(selectAll_);
  return rc == SQLITE_DONE ? true : Fail(rc);
}

}  // namespace rt
