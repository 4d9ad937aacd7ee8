/*
 * Runs the integer key-value stores against real files and real processes. One parameterised suite
 * puts the same reads and writes through the memory store and the SQLite store, and smaller tests
 * cover clamped counts and the store a World points to. The save file tests prepare or damage a
 * file in a temporary folder, open it with SqliteStore::Open, then check the values, the
 * moved-aside path and the logged lines. A unique_ptr owns each opened store, so scopes and
 * temporaries decide when a file is closed, and with it whether a later read proves that the value
 * reached the disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/store/memory_store.h"
#include "platform/store/saved_count.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store.h"
#include "platform/store/store_error.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    // mkdtemp replaces the six X characters in the buffer it is given, so the pattern has to be a
    // writable string. If it fails, the constructor throws, the destructor does not run and there
    // is no folder to remove.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "furrow-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // The error_code overload keeps a failed removal from throwing, since an exception leaving a
    // destructor would end the whole test run.
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Binary mode keeps every byte, zero bytes included. A file that cannot be opened also gives an
// empty string, so a caller that needs content has to check for that.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening truncates, so earlier content is replaced, and an empty string leaves a file of zero
// bytes. The stream closes on return, which flushes the bytes before a store opens the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Builds a database by hand, as another program or a hand edit would leave it.
void MakeDatabase(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT macros return from the function they stand in, so a failure here is recorded but does
    // not stop the caller.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and the handle is closed before the
    // assertion below, which would otherwise return with the database still open.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Both ends of the int32 range and the neighbours of zero, where a wrong width or a lost sign
// would show.
const std::vector<int32_t> kValues = {std::numeric_limits<int32_t>::min(), -1, 0, 1, 500,
                                      std::numeric_limits<int32_t>::max()};

// Keys that would break a store that built SQL from key text, or folded case.
const std::vector<std::string> kAwkwardKeys = {
    "", "a'b", "\"quoted\"", "x'); DROP TABLE ints; --", "%_*?", "  spaced  ", "Car0", "car0", "CAR0",
    "naïve ключ", std::string("nul\0inside", 10)};

// ---- behaviour every store shares ----

struct StoreKind {
    // Becomes part of the generated test name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Receives the test's own folder; a store that keeps nothing on disk ignores it.
    std::function<std::unique_ptr<Store>(const fs::path& folder)> make;
};

// Each test gets a new fixture, hence a new folder and an empty store. Fields are destroyed in
// reverse order, so the store closes its file before the folder is removed.
class AnyStore : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store_ = GetParam().make(folder_.Path()); }
    TempFolder folder_;
    std::unique_ptr<Store> store_;
};

TEST_P(AnyStore, AbsentKeyReadsZeroAndWritesShowAtOnce) {
    EXPECT_EQ(store_->GetInt("Earning"), 0);
    store_->SetInt("Earning", 100);
    EXPECT_EQ(store_->GetInt("Earning"), 100);
    // The second write replaces the first: the result is 600, not the sum 700.
    store_->SetInt("Earning", 600);
    EXPECT_EQ(store_->GetInt("Earning"), 600);
    EXPECT_EQ(store_->GetInt("AddCash"), 0) << "a write must not leak into other keys";
}

TEST_P(AnyStore, KeepsEveryInt32Value) {
    // One key is used for all values, so each round also overwrites the previous value.
    for (int32_t value : kValues) {
        store_->SetInt("Value", value);
        EXPECT_EQ(store_->GetInt("Value"), value);
    }
}

TEST_P(AnyStore, StoresAwkwardKeysLiterallyAndApart) {
    // All keys are written before any is read, so two keys taken for one would show. "Car0",
    // "car0" and "CAR0" get 7, 8 and 9; a store that folded case would return 9 for all three.
    for (size_t i = 0; i < kAwkwardKeys.size(); ++i) store_->SetInt(kAwkwardKeys[i], static_cast<int32_t>(i + 1));
    for (size_t i = 0; i < kAwkwardKeys.size(); ++i) {
        EXPECT_EQ(store_->GetInt(kAwkwardKeys[i]), static_cast<int32_t>(i + 1)) << "key [" << kAwkwardKeys[i] << "]";
    }
    // The last awkward key is ten bytes: "nul", a zero byte and "inside". A store that cut keys at
    // the zero byte would return its 11 here.
    EXPECT_EQ(store_->GetInt("nul"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnyStore,
    ::testing::Values(StoreKind{"Memory", [](const fs::path&) { return std::unique_ptr<Store>(new MemoryStore()); }},
                      StoreKind{"Sqlite",
                                [](const fs::path& folder) {
                                    // The local variable turns the SqliteStore pointer into a
                                    // Store pointer, so that the lambda returns the type
                                    // StoreKind::make expects.
                                    std::unique_ptr<Store> store = SqliteStore::Open(folder / "save.db");
                                    return store;
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- counts kept in the store ----

TEST(SavedCountTest, SumsStayWithinZeroAndTheLargestInt32) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t value;
        // Wider than the count, so a delta may lie far outside int32 and the addition must not
        // overflow before the result is clamped.
        int64_t delta;
        int32_t sum;
    };
    // A negative starting value counts as zero before the delta is added: -50 + 500 gives 500, not
    // 450. The result is then held in range: kMax - 499 + 500 is one too many and stays at kMax,
    // while 1499 - 1500 would be -1 and becomes 0.
    const Case cases[] = {
        {100, 500, 600},          {kMax - 500, 500, kMax}, {kMax - 499, 500, kMax}, {kMax, 1, kMax},
        {kMax, kMax, kMax},       {0, INT64_MAX, kMax},    {1500, -1500, 0},        {1499, -1500, 0},
        {0, INT64_MIN, 0},        {-50, 500, 500},         {kMin, 1, 1},            {kMin, -1, 0},
        {kMax, -kMax, 0},         {kMax, INT64_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " + " + std::to_string(c.delta));
        // The plain sum is checked first, then the same case through a store, where the returned
        // value and the saved one must agree.
        EXPECT_EQ(SavedCount::Add(c.value, c.delta), c.sum);
        MemoryStore store;
        store.SetInt("Earning", c.value);
        EXPECT_EQ(SavedCount::AddTo(store, "Earning", c.delta), c.sum);
        EXPECT_EQ(store.GetInt("Earning"), c.sum);
    }
}

TEST(SavedCountTest, ANegativeSavedValueReadsAsZero) {
    MemoryStore store;
    for (const int32_t v : {std::numeric_limits<int32_t>::min(), -1, 0, 7, std::numeric_limits<int32_t>::max()}) {
        store.SetInt("TOTALUNLOCKEDLEVELS", v);
        // Reading clamps at zero only: -1 reads as 0, while 7 and the largest int32 come back
        // unchanged.
        EXPECT_EQ(SavedCount::Read(store, "TOTALUNLOCKEDLEVELS"), v < 0 ? 0 : v);
    }
}

// ---- the world's store ----

TEST(WorldStore, IsTheOneSetAndAMissingOneFailsLoudly) {
    World world;
    EXPECT_FALSE(world.hasStore());
    // Asking for a store before one is set must throw, so a caller that may run earlier has to ask
    // hasStore first.
    EXPECT_THROW(world.store(), std::logic_error);
    MemoryStore store;
    world.SetStore(&store);
    // Written through the World and read from the local object, which shows that the World uses
    // this very store and not a copy.
    world.store().SetInt("GameSound", 1);
    EXPECT_EQ(store.GetInt("GameSound"), 1);
}

// ---- the save file ----

class SaveFile : public ::testing::Test {
protected:
    fs::path Path() const { return folder_.Path() / "save.db"; }
    // Every call opens the same file anew and reports into the same log, so lines from several
    // opens add up until a test clears them.
    std::unique_ptr<SqliteStore> Open() { return SqliteStore::Open(Path(), log_); }
    // Every line the store reported, one after another.
    std::string Logged() const {
        std::string all;
        for (const std::string& line : log_.lines) all += line + "\n";
        return all;
    }
    // Declared first and so destroyed last, after the log; stores held in a test body are gone by
    // then too.
    TempFolder folder_;
    DiagnosticsRecord log_;
};

TEST_F(SaveFile, KeepsValuesAcrossReopen) {
    {
        // The inner scope closes this store, so the values read after it must come from the file.
        auto store = Open();
        store->SetInt("Earning", 100);
        store->SetInt("Earning", 600);
        // The values go under "V0" to "V5", one key each, so that all of them have to survive
        // together.
        for (size_t i = 0; i < kValues.size(); ++i) store->SetInt("V" + std::to_string(i), kValues[i]);
        for (size_t i = 0; i < kAwkwardKeys.size(); ++i) store->SetInt(kAwkwardKeys[i], static_cast<int32_t>(i + 1));
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Earning"), 600);
    for (size_t i = 0; i < kValues.size(); ++i) EXPECT_EQ(store->GetInt("V" + std::to_string(i)), kValues[i]);
    for (size_t i = 0; i < kAwkwardKeys.size(); ++i) {
        EXPECT_EQ(store->GetInt(kAwkwardKeys[i]), static_cast<int32_t>(i + 1)) << "key [" << kAwkwardKeys[i] << "]";
    }
    // A healthy file must be neither moved nor reported, even with quotes, SQL text and a zero
    // byte among its keys.
    EXPECT_TRUE(store->MovedAsidePath().empty());
    EXPECT_EQ(Logged(), "");
}

// A name that reads like an SQLite URI is a file name like any other: the values reach that file.
TEST_F(SaveFile, ANameLikeAUriIsAFileName) {
    const fs::path before = fs::current_path();
    // The names are relative, so the working folder decides where the files land. It belongs to
    // the whole process and is put back at the end.
    fs::current_path(folder_.Path());
    for (const char* name : {"file:save.db?mode=memory", "file:other.db?vfs=unix-none"}) {
        SCOPED_TRACE(name);
        // The temporary store closes at the end of this statement, so the read below opens the
        // file again.
        SqliteStore::Open(name, log_)->SetInt("Earning", 600);
        // Read as a URI, the first name would mean a database in memory and the second a file
        // called other.db. Finding a file under the full name, question mark included, rules out
        // both.
        EXPECT_TRUE(fs::is_regular_file(folder_.Path() / name));
        EXPECT_EQ(SqliteStore::Open(name, log_)->GetInt("Earning"), 600);
    }
    fs::current_path(before);
    EXPECT_EQ(Logged(), "");
}

TEST_F(SaveFile, IsInWalMode) {
    // The store is closed again here. WAL mode is recorded in the database file itself, so the
    // separate connection below can still see it.
    Open()->SetInt("Earning", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The text belongs to the statement, so it has to be compared before sqlite3_finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(SaveFile, CreatesMissingFolders) {
    // Only the temporary folder exists at this point; opening the store has to create both "a" and
    // "b" below it.
    const fs::path nested = folder_.Path() / "a" / "b" / "save.db";
    SqliteStore::Open(nested, log_)->SetInt("Graphics", 2);
    EXPECT_EQ(SqliteStore::Open(nested, log_)->GetInt("Graphics"), 2);
}

// A process that dies without closing the store must not lose what it wrote.
TEST_F(SaveFile, SurvivesAProcessThatDiesWithoutClosing) {
    struct Death {
        const char* name;
        void (*die)();
        // Tells which wait status the parent should expect: death by SIGKILL, or a normal exit
        // with code 0.
        bool signalled;
    };
    // _exit skips destructors and exit handlers, and SIGKILL cannot be caught, so neither way
    // gives the store a chance to close.
    const Death deaths[] = {{"exit without cleanup", [] { _exit(0); }, false},
                            {"killed", [] { raise(SIGKILL); }, true}};
    for (const Death& death : deaths) {
        SCOPED_TRACE(death.name);
        // The database goes together with its side files, so each round starts from nothing.
        // Otherwise the 3 saved by the first child could pass for a write of the second.
        fs::remove_all(folder_.Path() / "save.db");
        for (const char* side : {"save.db-wal", "save.db-shm"}) fs::remove(folder_.Path() / side);
        // The parent closes its store before fork, because an SQLite connection must not be
        // carried into a child process. The old value 100 also shows whether the child's 600
        // arrived.
        Open()->SetInt("Earning", 100);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The child must not return into the test framework, or the remaining tests would run
            // twice. Each path therefore ends in an exit: 3 for an exception, 4 if die() came
            // back.
            try {
                auto store = SqliteStore::Open(Path());
                store->SetInt("Earning", 600);
                store->SetInt("TOTALUNLOCKEDLEVELS", 3);
                // Without the release, the unique_ptr would close the store at the end of this
                // block and the test would prove nothing.
                store.release();  // never closed: the process dies holding it
            } catch (...) {
                _exit(3);
            }
            death.die();
            _exit(4);
        }
        int status = 0;
        // Waits until the child is dead, so the store is not reopened while the child still holds
        // the file.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Exit codes 3 and 4 fail in both branches, so a child that could not write is not
        // mistaken for lost data.
        if (death.signalled) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        // The child's writes may still sit in the write-ahead log. Opening has to recover them and
        // must not take the leftover files for damage.
        auto store = Open();
        EXPECT_EQ(store->GetInt("Earning"), 600);
        EXPECT_EQ(store->GetInt("TOTALUNLOCKEDLEVELS"), 3);
        EXPECT_TRUE(store->MovedAsidePath().empty());
    }
}

// ---- files that are not a valid store ----

struct Damage {
    const char* name;
    // Leaves a damaged file at the given path. An ASSERT inside it ends only this function, so the
    // test checks afterwards that a file is there.
    std::function<void(const fs::path&)> make;
};

// Adds a parameter to SaveFile, so the damaged files are opened with the same path and log as the
// healthy ones.
class DamagedFile : public SaveFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsMovedAsideWhole) {
    GetParam().make(Path());
    // Read before opening, because Open moves the file away and puts a fresh one in its place.
    const std::string original = ReadBytes(Path());
    ASSERT_FALSE(original.empty());

    {
        auto store = Open();
        const fs::path moved = store->MovedAsidePath();
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(moved.parent_path(), Path().parent_path());
        // rfind with position 0 matches only at the start, which makes this a prefix test; the
        // rest of the name is left open.
        EXPECT_EQ(moved.filename().string().rfind("save.db.damaged-", 0), 0u) << moved;
        EXPECT_EQ(ReadBytes(moved), original) << "the damaged file must be kept byte for byte";
        // The report must name both the original path and the new one, each in quotes, so that the
        // kept file can be found.
        EXPECT_NE(Logged().find("\"" + Path().string() + "\""), std::string::npos) << Logged();
        EXPECT_NE(Logged().find("\"" + moved.string() + "\""), std::string::npos) << Logged();

        // Nothing is carried over from the damaged file: several of the files hold 100 or 900 for
        // this key, yet the fresh store reads 0.
        EXPECT_EQ(store->GetInt("Earning"), 0);
        store->SetInt("Earning", 100);
    }
    // The first open logged the move. Clearing the log lets the last check show that the second
    // open reports nothing.
    log_.lines.clear();
    auto store = Open();
    EXPECT_EQ(store->GetInt("Earning"), 100) << "the fresh store must persist";
    EXPECT_TRUE(store->MovedAsidePath().empty());
    EXPECT_EQ(Logged(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(
        Damage{"Garbage", [](const fs::path& p) { WriteBytes(p, "this is not a database, just some bytes\n"); }},
        Damage{"GarbageAfterHeader",
               [](const fs::path& p) {
                   // The explicit length 16 keeps the zero byte that ends the SQLite header
                   // string. With 4080 filler bytes the file comes to 4096, so it starts like a
                   // database but holds none.
                   WriteBytes(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'));
               }},
        Damage{"CorruptPages",
               [](const fs::path& p) {
                   MakeDatabase(p, "CREATE TABLE ints (key TEXT PRIMARY KEY, value INTEGER);"
                                   "INSERT INTO ints VALUES ('Earning', 100);");
                   std::string bytes = ReadBytes(p);
                   ASSERT_GT(bytes.size(), 4096u);
                   // The first 100 bytes are the database header and stay intact, so the file
                   // still looks like SQLite until its schema is read.
                   for (size_t i = 100; i < 4096; ++i) bytes[i] = '\xff';  // schema page overwritten
                   WriteBytes(p, bytes);
               }},
        Damage{"ForeignTables", [](const fs::path& p) { MakeDatabase(p, "CREATE TABLE notes (body TEXT);"); }},
        Damage{"ForeignTableBesidesOurs",
               [](const fs::path& p) {
                   // The table is sound and holds a value, but a table the store did not make is
                   // enough to have the whole file set aside.
                   MakeDatabase(p, "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                   "INSERT INTO ints VALUES ('Earning', 100); CREATE TABLE notes (body TEXT);");
               }},
        Damage{"TriggerThatAbortsWrites",
               [](const fs::path& p) {
                   // The columns look right and reading would work; only an insert would fail, so
                   // the trigger has to be noticed when the file is opened.
                   MakeDatabase(p, "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                   "CREATE TRIGGER no BEFORE INSERT ON ints BEGIN SELECT RAISE(ABORT, 'no'); END;");
               }},
        Damage{"TriggerThatDeletes",
               [](const fs::path& p) {
                   // Here a write would succeed and then vanish: updating an existing key fires
                   // the trigger, which empties the table.
                   MakeDatabase(p, "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                   "INSERT INTO ints VALUES ('Earning', 900);"
                                   "CREATE TRIGGER wipe AFTER UPDATE ON ints BEGIN DELETE FROM ints; END;");
               }},
        Damage{"ViewBesidesOurs",
               [](const fs::path& p) {
                   MakeDatabase(p, "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                   "CREATE VIEW everything AS SELECT * FROM ints;");
               }},
        Damage{"IndexBesidesOurs",
               [](const fs::path& p) {
                   // SQLite already makes an index of its own for the TEXT primary key; by_value
                   // is an additional one.
                   MakeDatabase(p, "CREATE TABLE ints (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                                   "CREATE INDEX by_value ON ints (value);");
               }},
        Damage{"WrongColumns",
               [](const fs::path& p) { MakeDatabase(p, "CREATE TABLE ints (name TEXT PRIMARY KEY, amount REAL);"); }},
        Damage{"TextValue",
               [](const fs::path& p) {
                   // A column declared INTEGER still accepts text that cannot be converted, so
                   // 'lots' is stored as text and the declaration alone does not prove the values.
                   MakeDatabase(p, "CREATE TABLE ints (key TEXT PRIMARY KEY, value INTEGER);"
                                   "INSERT INTO ints VALUES ('Earning', 'lots');");
               }},
        Damage{"ValueBeyond32Bits",
               [](const fs::path& p) {
                   // The value is 2 to the power of 32, valid in SQLite's 64-bit integers. Cut to
                   // 32 bits it would silently read as 0.
                   MakeDatabase(p, "CREATE TABLE ints (key TEXT PRIMARY KEY, value INTEGER);"
                                   "INSERT INTO ints VALUES ('Earning', 4294967296);");
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFile, EmptyFileIsAFreshStore) {
    // SQLite takes a file of zero bytes for a new database, so this one is filled in place and not
    // moved aside.
    WriteBytes(Path(), "");
    auto store = Open();
    EXPECT_TRUE(store->MovedAsidePath().empty());
    store->SetInt("Earning", 7);
    // The first store is still open here, so a second connection has to see the value as well.
    EXPECT_EQ(Open()->GetInt("Earning"), 7);
}

TEST_F(SaveFile, SecondDamageSameSecondGetsItsOwnName) {
    WriteBytes(Path(), "first damaged file");
    const fs::path first = Open()->MovedAsidePath();
    // Overwrites the fresh database that the first open left at the path. The clock is not
    // controlled; the two opens simply follow each other closely, and the names must differ either
    // way.
    WriteBytes(Path(), "second damaged file");
    const fs::path second = Open()->MovedAsidePath();
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadBytes(first), "first damaged file");
    EXPECT_EQ(ReadBytes(second), "second damaged file");
}

// ---- stores that cannot be opened at all ----

TEST_F(SaveFile, UnusablePathThrowsAndTouchesNothing) {
    const fs::path blocker = folder_.Path() / "file";
    WriteBytes(blocker, "keep me");
    const fs::path folderPath = folder_.Path() / "folder.db";
    fs::create_directory(folderPath);
    const fs::path pipe = folder_.Path() / "pipe.db";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        const char* name;
        fs::path path;
        // Looked for as a substring, so in the two cases below a file any path that begins with
        // the blocker's will do.
        std::string named;  // what the message must mention
    };
    const Case cases[] = {{"parent is a file", blocker / "save.db", blocker.string()},
                          {"deep under a file", blocker / "more" / "save.db", blocker.string()},
                          {"path is a folder", folderPath, folderPath.string() + "\" is a folder, not a file"},
                          {"path is a pipe", pipe, pipe.string() + "\" is not a regular file"},
                          {"empty path", fs::path(), "empty"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SqliteStore::Open(c.path, log_);
            // Reached only if Open returned. Another exception type is not caught here and fails
            // the test as well.
            ADD_FAILURE() << "no StoreError";
        } catch (const StoreError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
    // The folder must end as it was set up, with the file, the folder and the pipe as its three
    // entries.
    EXPECT_EQ(ReadBytes(blocker), "keep me");
    EXPECT_TRUE(fs::is_empty(folderPath));
    // Nothing beside them either, such as a journal next to the pipe.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 3);
    // These failures are told by the exception alone, not by the log as well.
    EXPECT_EQ(Logged(), "");
}

// ---- where the save file lives ----

class Environment {
public:
    // The old value is copied, because the pointer from getenv may become invalid once the
    // variable is changed.
    explicit Environment(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) old_ = value;
    }
    // An unset variable is unset again, while one that was set but empty becomes empty again; the
    // optional keeps the two apart.
    ~Environment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    void Set(const char* value) { value ? setenv(name_, value, 1) : unsetenv(name_); }

private:
    // Kept as a pointer and needed again in the destructor, so the name has to outlive the object,
    // as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultPath, FollowsXdgDataHomeThenHome) {
    // Both variables belong to the whole process; these two objects restore them when the test
    // ends, whatever its result.
    Environment data("XDG_DATA_HOME");
    Environment home("HOME");
    struct Case {
        const char* data;
        const char* home;
        const char* expected;  // nullptr: no place for the file
    };
    // XDG_DATA_HOME counts only as an absolute path: unset, empty and "relative/dir" all fall back
    // to HOME. With neither usable there is no path at all.
    const Case cases[] = {
        {"/data", "/home/p", "/data/furrow/save.db"},
        {nullptr, "/home/p", "/home/p/.local/share/furrow/save.db"},
        {"", "/home/p", "/home/p/.local/share/furrow/save.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/furrow/save.db"},
        {nullptr, nullptr, nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        // The null checks are needed because a std::string must not be built from a null pointer.
        SCOPED_TRACE(std::string(c.data ? c.data : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        data.Set(c.data);
        home.Set(c.home);
        if (c.expected != nullptr) {
            // Only the computed path is compared; no store is opened, so "/data" need not exist.
            EXPECT_EQ(SqliteStore::DefaultPath(), fs::path(c.expected));
        } else {
            EXPECT_THROW(SqliteStore::DefaultPath(), StoreError);
        }
    }
}

}  // namespace
}  // namespace furrow
