#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace furrow {

namespace fs = std::filesystem;

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Results that mean "this file is not a store we can read", as opposed to "we cannot get at it".
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Runs `sql`, handing each result row to `row`; returns SQLITE_OK or the failing result code.
template <class Row>
int Query(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw, &sqlite3_finalize);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) row(statement.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) {
    return Query(db, sql, [](sqlite3_stmt*) {});
}

void CreateFolder(const fs::path& folder) {
    if (folder.empty()) return;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw StoreError("cannot create the save folder " + Quoted(folder) + ": " + error.message());
}

bool AnyExists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// `<name>.damaged-<local time>`, with a counter when that name is taken.
fs::path AsideName(const fs::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".damaged-" + stamp;
    fs::path candidate = base;
    for (int n = 1; AnyExists(candidate) || AnyExists(candidate.string() + "-wal"); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Renames the damaged file and its SQLite side files so that nothing in them is lost.
fs::path MoveAside(const fs::path& path, const std::string& damage, Diagnostics& diagnostics) {
    const fs::path target = AsideName(path);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) {
        throw StoreError("save file " + Quoted(path) + " is not a valid store (" + damage +
                         ") and cannot be moved aside to " + Quoted(target) + ": " + error.message());
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = path.string() + suffix;
        if (!AnyExists(side)) continue;
        fs::rename(side, target.string() + suffix, error);
        if (error) {
            throw StoreError("cannot move " + Quoted(side) + " aside with the damaged save file: " + error.message());
        }
    }
    diagnostics.Report("furrow: save file " + Quoted(path) + " is not a valid store (" + damage + "); moved it to " +
                       Quoted(target) + " and started a fresh one");
    return target;
}

}  // namespace

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::Close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
    values_.clear();
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path, Diagnostics& diagnostics) {
    if (path.empty()) throw StoreError("the save file path is empty");
    // Only a file can be a save: SQLite would put its journal beside a device (/dev/null-journal)
    // and a damaged-looking one would be renamed like a file.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) throw StoreError("save file " + Quoted(path) + " is a folder, not a file");
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw StoreError("save file " + Quoted(path) + " is not a regular file (a device, a pipe or a socket)");
    }
    CreateFolder(path.parent_path());
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    std::string damage;
    if (store->Load(diagnostics, damage)) return store;
    store->Close();
    store->movedAside_ = MoveAside(path, damage, diagnostics);
    if (!store->Load(diagnostics, damage)) {
        throw StoreError("a fresh save file at " + Quoted(path) + " is not valid either: " + damage);
    }
    return store;
}

fs::path SqliteStore::DefaultPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (data != nullptr && fs::path(data).is_absolute()) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || !fs::path(home).is_absolute()) {
            throw StoreError("cannot place the save file: neither XDG_DATA_HOME nor HOME names an absolute folder");
        }
        base = fs::path(home) / ".local" / "share";
    }
    return base / "furrow" / "save.db";
}

void SqliteStore::Fail(const char* doing) const {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    throw StoreError("save file " + Quoted(path_) + ": cannot " + doing + ": " + reason);
}

bool SqliteStore::Succeeded(int rc, const char* doing, std::string& damage) {
    if (rc == SQLITE_OK) return true;
    if (!IsDamage(rc)) Fail(doing);
    damage = sqlite3_errmsg(db_);
    return false;
}

// Opens and checks the file, reading every value. Returns false with `damage` set when the file
// is not a valid store; throws StoreError when it cannot be used at all. Writes nothing to an
// existing file until it has been found valid.
bool SqliteStore::Load(Diagnostics& diagnostics, std::string& damage) {
    Connect();
    bool fresh = false;
    if (!Validate(fresh, damage)) return false;
    Prepare(fresh, diagnostics);
    return true;
}

void SqliteStore::Connect() {
    // Opened by its absolute name: SQLite reads a name that starts with "file:" as a URI whose
    // options ("?mode=memory", another VFS) would change what the path does, and a save given as
    // one was then silently kept in memory only.
    std::error_code error;
    const fs::path file = fs::absolute(path_, error);
    if (error) throw StoreError("save file " + Quoted(path_) + ": cannot find where it is: " + error.message());
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Fail("open it");
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        throw StoreError("save file " + Quoted(path_) + ": cannot write to it: the file is read-only");
    }
}

bool SqliteStore::Validate(bool& fresh, std::string& damage) {
    std::string check;
    const auto firstLine = [&](sqlite3_stmt* s) {
        if (check.empty()) check = ColumnText(s, 0);
    };
    if (!Succeeded(Query(db_, "PRAGMA quick_check", firstLine), "read it", damage)) return false;
    if (check != "ok") {
        damage = "integrity check: " + check;
        return false;
    }
    int objects = 0;
    std::string kind;
    std::string foreign;
    // Only the table and the index its primary key makes are ours. Anything else (another table,
    // a view, an index, a trigger that could abort or undo writes) means the file is not a save
    // of this game, and it is kept aside untouched rather than trusted.
    const auto object = [&](sqlite3_stmt* s) {
        ++objects;
        const std::string type = ColumnText(s, 0);
        const std::string name = ColumnText(s, 1);
        const bool ours = (type == "table" && name == "ints") ||
                          (type == "index" && name == "sqlite_autoindex_ints_1" && sqlite3_column_type(s, 2) == SQLITE_NULL);
        if (name == "ints") kind = type;
        if (!ours && foreign.empty()) foreign = type + " \"" + name + "\"";
    };
    if (!Succeeded(Query(db_, "SELECT type, name, sql FROM sqlite_schema", object), "read it", damage)) return false;
    fresh = objects == 0;
    if (fresh) return true;
    if (kind != "table") {
        damage = "it holds other data but no table \"ints\"";
        return false;
    }
    if (!foreign.empty()) {
        damage = "it holds " + foreign + " besides the table \"ints\"";
        return false;
    }
    return CheckColumns(damage) && ReadValues(damage);
}

bool SqliteStore::CheckColumns(std::string& damage) {
    std::string columns;
    bool shaped = true;
    int count = 0;
    const auto column = [&](sqlite3_stmt* s) {
        const std::string name = ColumnText(s, 1);
        const std::string type = ColumnText(s, 2);
        const bool key = sqlite3_column_int(s, 5) != 0;
        columns += (count++ > 0 ? ", " : "") + name + " " + type + (key ? " PRIMARY KEY" : "");
        shaped = shaped && (count == 1 ? name == "key" && SameWord(type, "TEXT") && key
                                       : name == "value" && SameWord(type, "INTEGER") && !key);
    };
    if (!Succeeded(Query(db_, "PRAGMA table_info(ints)", column), "read it", damage)) return false;
    if (shaped && count == 2) return true;
    damage = "table \"ints\" has columns (" + columns + "), expected (key TEXT PRIMARY KEY, value INTEGER)";
    return false;
}

// A hand-edited value that is not a 32-bit integer makes the whole file invalid rather than
// being dropped on its own: the file is then kept aside untouched.
bool SqliteStore::ReadValues(std::string& damage) {
    std::string bad;
    const auto row = [&](sqlite3_stmt* s) {
        const sqlite3_int64 value = sqlite3_column_int64(s, 1);
        const bool valid = sqlite3_column_type(s, 0) == SQLITE_TEXT && sqlite3_column_type(s, 1) == SQLITE_INTEGER &&
                           value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
        if (valid) {
            values_.emplace(ColumnText(s, 0), static_cast<int32_t>(value));
        } else if (bad.empty()) {
            bad = "the value of key \"" + ColumnText(s, 0) + "\" is not a 32-bit integer";
        }
    };
    if (!Succeeded(Query(db_, "SELECT key, value FROM ints", row), "read it", damage)) return false;
    if (bad.empty()) return true;
    damage = bad;
    return false;
}

// The file is ours: from here on a failure means it cannot be used, not that it is damaged.
void SqliteStore::Prepare(bool fresh, Diagnostics& diagnostics) {
    std::string mode;
    if (Query(db_, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); }) != SQLITE_OK) {
        Fail("switch it to WAL mode");
    }
    if (mode != "wal") diagnostics.Report("furrow: save file " + Quoted(path_) + " stays in " + mode + " journal mode");
    // FULL makes each commit reach the disk, not only the kernel: a power cut loses nothing written either.
    if (Exec(db_, "PRAGMA synchronous=FULL") != SQLITE_OK) Fail("configure it");
    if (fresh && Exec(db_, "CREATE TABLE IF NOT EXISTS ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)") !=
                     SQLITE_OK) {
        Fail("create its table");
    }
    const char* upsert =
        "INSERT INTO ints (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        Fail("prepare writes");
    }
    // A save that opens but cannot take a write (its folder read-only, a read-only mount) is refused
    // here, naming the folder, rather than stopping the game at the first value the player earns.
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) {
        throw StoreError("save file " + Quoted(path_) + ": cannot write to it: " + sqlite3_errmsg(db_) +
                         " (the file and its folder " + Quoted(path_.parent_path()) + " must be writable)");
    }
    if (Exec(db_, "COMMIT") != SQLITE_OK) Fail("write to it");
}

int32_t SqliteStore::GetInt(std::string_view key) {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    // The key is bound as a parameter, never spliced into SQL; the view stays valid until the
    // bindings are cleared below.
    // An empty view may have no data pointer, which SQLite would store as NULL.
    sqlite3_bind_text64(upsert_, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    const std::string reason = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        throw StoreError("save file " + Quoted(path_) + ": cannot write \"" + std::string(key) + "\": " + reason);
    }
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

}  // namespace furrow
