#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/services/diagnostics.h"
#include "platform/store/store.h"
#include "platform/store/store_error.h"
#include "platform/store/string_hash.h"

struct sqlite3;
struct sqlite3_stmt;

namespace furrow {

/// The save file: a SQLite database in WAL mode with one table `ints (key TEXT PRIMARY KEY,
/// value INTEGER)`. Every value is kept in memory, so reads never touch the file; every write
/// that changes a value is its own committed transaction, so a killed process loses nothing
/// it had written.
class SqliteStore final : public Store {
public:
    /// Opens the store at `path`, creating its folder and the file when missing. A file that is
    /// not a valid store (not SQLite, corrupt, foreign tables, values that are not 32-bit
    /// integers) is renamed to `<name>.damaged-<timestamp>` (its -wal/-shm/-journal files
    /// follow it), a line naming both paths goes to `diagnostics`, and a fresh store is created.
    /// Throws StoreError when the store cannot be opened at all; nothing is changed then.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path,
                                             Diagnostics& diagnostics = Diagnostics::Stderr());
    /// `$XDG_DATA_HOME/furrow/save.db`, else `$HOME/.local/share/furrow/save.db`.
    /// Throws StoreError when neither variable gives an absolute folder.
    static std::filesystem::path DefaultPath();

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// Served from memory; allocates nothing.
    int32_t GetInt(std::string_view key) override;
    /// Writes through to the file before returning; a write of the value already stored is
    /// skipped. Throws StoreError when the file refuses the write (the old value stays).
    void SetInt(std::string_view key, int32_t value) override;

    /// The file this store writes to.
    const std::filesystem::path& Path() const { return path_; }
    /// Where a damaged file found at Open was moved; empty when none was.
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }

private:
    explicit SqliteStore(std::filesystem::path path);
    bool Load(Diagnostics& diagnostics, std::string& damage);
    void Connect();
    bool Validate(bool& fresh, std::string& damage);
    bool CheckColumns(std::string& damage);
    bool ReadValues(std::string& damage);
    void Prepare(bool fresh, Diagnostics& diagnostics);
    bool Succeeded(int rc, const char* doing, std::string& damage);
    [[noreturn]] void Fail(const char* doing) const;
    void Close();

    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::unordered_map<std::string, int32_t, StringHash, std::equal_to<>> values_;
};

}  // namespace furrow
