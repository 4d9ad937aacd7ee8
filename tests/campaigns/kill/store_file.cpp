/*
 * Opens the database, then runs up to three queries through one shared lambda, each only while no
 * problem has been recorded. Whatever goes wrong ends up as text in the returned struct, not as an
 * exception.
 */
#include "kill/store_file.h"

#include <sqlite3.h>

namespace furrow::campaign {

StoreFile ReadStoreFile(const std::filesystem::path& path) {
  StoreFile out;
  sqlite3* db = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    out.problem = "cannot open: " + std::string(db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite usually hands back a handle even when opening fails, so it is closed here too.
    sqlite3_close_v2(db);
    return out;
  }
  // Otherwise closing the last connection would checkpoint the write-ahead log and delete it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const auto query = [&](const char* sql, auto&& row) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(s)) == SQLITE_ROW) row(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE && out.problem.empty()) out.problem = std::string(sql) + ": " + sqlite3_errmsg(db);
  };
  std::string check;
  query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    check += check.empty() ? "" : "; ";
    check += text ? text : "(null)";
  });
  // A sound file gives the single row "ok"; several faults arrive as several rows, joined above.
  if (out.problem.empty() && check != "ok") out.problem = "integrity_check: " + check;
  // A file killed before its table was made holds nothing yet, which is no fault.
  bool table = false;
  if (out.problem.empty())
    query("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'ints'", [&](sqlite3_stmt*) { table = true; });
  if (out.problem.empty() && table) {
    query("SELECT key, value FROM ints", [&](sqlite3_stmt* s) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      out.values[key ? key : ""] = static_cast<int32_t>(sqlite3_column_int64(s, 1));
    });
  }
  sqlite3_close_v2(db);
  return out;
}

}  // namespace furrow::campaign
