/*
 * Checks a preference store both through its own calls and through the profile.db file it leaves
 * on disk. Each test works in a fresh temporary folder, so a store can be closed, opened again or
 * damaged without touching another test. The durability tests run a writer in a child process that
 * ends abruptly, then open the same folder in the parent to see what had reached the disk. Other
 * tests put a foreign or damaged file in the store's place and check the error text, and in some
 * cases that the bytes stay as they were. Where a test needs a store closed first, a block of
 * braces ends its life.
 */
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Tavrel::Engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed before
// the function returns and the next reader sees all the bytes. An empty string still creates an
// empty file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs raw SQL on a file, as another program (or a later version of the game) would.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The message of the PreferenceError that `action` throws, or nothing if it throws none.
std::optional<std::string> ErrorFrom(const std::function<void()>& action) {
    // Only PreferenceError is turned into text. An exception of another type passes through, so a
    // test cannot mistake it for the expected error.
    try {
        action();
    } catch (const PreferenceError& error) {
        return error.what();
    }
    return std::nullopt;
}

// Runs in a child process that never closes its store: whatever it set must already be on
// disk when it dies.
[[noreturn]] void WriteAndGetKilled(const fs::path& directory) {
    PreferenceStore store(directory);
    store.SetInt("num_coins", 1234);
    store.SetString("next_life_time", "-8585245318271808512");
    // The parent test stored this key and num_lives beforehand, so the child covers a delete and
    // an overwrite as well as new keys.
    store.DeleteKey("Spin");
    store.SetInt("num_lives", 4);
    // SIGKILL cannot be caught or ignored, so no destructor or exit handler runs and the store
    // gets no chance to save anything late.
    std::raise(SIGKILL);
    // raise is not declared noreturn, so this keeps the promise of the signature. If it were ever
    // reached, the child would die of another signal and the parent's KilledBySignal(SIGKILL)
    // check would fail.
    std::abort();
}

// Commits one group of writes, then is killed halfway through a second group.
[[noreturn]] void WriteGroupsAndGetKilled(const fs::path& directory) {
    PreferenceStore store(directory);
    {
        // The inner braces end this group before the second one begins, so the second is a group
        // of its own and not one nested in the first.
        PreferenceStore::Transaction group(store);
        store.SetInt("num_coins", 800);
        store.SetInt("iap_granted_local-1", 1);
        group.Commit();
    }
    // This group never reaches Commit. The parent must therefore find 800 coins, not 1300, and no
    // iap_granted_local-2.
    PreferenceStore::Transaction group(store);
    store.SetInt("num_coins", 1300);
    store.SetInt("iap_granted_local-2", 1);
    std::raise(SIGKILL);
    std::abort();
}

// Runs in a child process with a small file-size limit, which the disk reports just like a
// full disk. The writes must not throw: they wait in memory, read back from there, and are
// stored by the first write after the disk has room again (when `roomLater`). Prints what
// went wrong and exits 1, or exits 0.
[[noreturn]] void WriteMoreThanTheDiskTakes(const fs::path& directory, bool roomLater) {
    PreferenceStore store(directory);
    // Going past the file-size limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write call fails with an error that the store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit is 256 KiB, a sixteenth of the 4 MiB value written below. The hard limit
    // stays unlimited so that the same process can raise the soft one again later.
    const rlimit small{256 * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &small);
    std::string problem;
    // Only the first failure is kept, since the later ones may just follow from it.
    const auto expect = [&](bool ok, const char* what) {
        if (!ok && problem.empty()) problem = what;
    };
    const std::optional<std::string> thrown = ErrorFrom([&] { store.SetString("big_value", std::string(4 << 20, 'z')); });
    expect(!thrown, "the write threw");
    expect(store.WriteError().find("profile.db: cannot save 'big_value'") != std::string::npos, "no write error");
    expect(store.GetString("big_value").size() == (4u << 20), "the value is not read back from memory");
    // Taking the notice uses it up. The second failed write below must not produce another one,
    // though the write error itself still stands.
    const auto notice = store.TakeWriteFailureNotice();
    expect(notice && *notice == store.WriteError(), "no notice for the player");
    store.SetInt("num_lives", 3);  // fails again, with the big value
    expect(store.GetInt("num_lives") == 3 && store.HasUnsavedChanges(), "the second write is not kept");
    expect(!store.TakeWriteFailureNotice(), "the player is told twice");
    if (roomLater) {
        const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &room);
        // One small write has to carry the waiting ones with it: the parent later looks for
        // big_value and num_lives 3 as well as these 301 coins.
        store.SetInt("num_coins", 301);
        expect(store.WriteError().empty() && !store.HasUnsavedChanges(), "the retry did not store everything");
    }
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::fflush(stderr);
    // _exit runs no destructors and flushes no C streams, so the store is not closed here and the
    // message is flushed by hand just before. The exit code is what the parent's ExitedWithCode(0)
    // tests.
    _exit(problem.empty() ? 0 : 1);
}

// A first run: the profile is made, the game writes its first values, alone and in a group,
// and is killed before it ever closes the store.
[[noreturn]] void StartAFreshProfileAndGetKilled(const fs::path& directory) {
    // The folder does not exist yet when this runs, so the constructor has to create it along with
    // the file.
    PreferenceStore store(directory);
    {
        PreferenceStore::Transaction defaults(store);
        store.SetInt("num_lives", 5);
        store.SetInt("num_coins", 300);
        store.SetInt("sound_enabled", 1);
        store.SetInt("music_enabled", 1);
        defaults.Commit();
    }
    // These two writes come after the group and are not committed by hand; each must reach the
    // disk by itself.
    store.SetInt("tip_seen_score_goal", 1);
    store.SetString("next_life_time", "-8585245318271808512");
    std::raise(SIGKILL);
    std::abort();
}

// What a file says of itself when asked as another program would.
std::string PragmaText(const fs::path& path, const char* pragma) {
    sqlite3* db = nullptr;
    std::string text;
    // Opened read-only so that asking cannot change the file. On failure the text stays empty,
    // which no caller expects, so the comparison fails there.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return text;
}

// Gives each test a private folder in root and removes it afterwards. The death tests share this
// fixture under a second name, because the test framework runs suites whose names end in DeathTest
// first.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // afterwards the same string holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The read-only test takes write permission away from root. Without giving it back, the
        // entries inside could not be deleted. Errors are ignored so that cleaning up never fails
        // a test.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    fs::path root;
};

using PreferenceStoreDeathTest = PreferenceStoreTest;

TEST_F(PreferenceStoreTest, ValuesReadBackExactlyBeforeAndAfterReopening) {
    // The ends of the int range would show any narrowing or sign mistake. The keys that look like
    // SQL must be stored as plain text, and the key "0" must stay a name and not turn into a
    // number.
    const std::vector<std::pair<std::string, int>> ints = {
        {"num_coins", 0},           {"smallest", INT_MIN},   {"largest", INT_MAX},
        {"level_stars_7", 3},       {"minus_one", -1},       {"0", 42},
        {"'; DROP TABLE preferences; --", 5},                {"Robert'); DELETE FROM preferences;", 6},
    };
    // Covers an empty value, text outside ASCII, a 1 MiB value, a key of 10000 characters, quotes
    // and wildcard characters. A key holding a wildcard must match itself alone.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"next_life_time", "-8585245318271808512"},
        {"unicode ключ 🍬", "Schokolade — ショコラ ✓"},
        {"long", std::string(1 << 20, 'x')},
        {std::string(10000, 'k'), "under a long key"},
        {"quotes \"double\" and 'single'", "value with 'quotes' and \"more\""},
        {"%_*? LIKE wildcards", "SELECT * FROM preferences WHERE 1=1; --"},
    };
    // The defaults 99 and "absent" occur nowhere among the stored values, so a lost key cannot
    // pass for a good one. This runs on the open store and again after reopening, to cover both
    // memory and disk.
    const auto expectAll = [&](const PreferenceStore& store) {
        for (const auto& [key, value] : ints) {
            EXPECT_EQ(store.GetInt(key, 99), value) << key;
        }
        for (const auto& [key, value] : strings) {
            EXPECT_EQ(store.GetString(key, "absent"), value) << key.substr(0, 40);
        }
    };

    {
        PreferenceStore store(root);
        EXPECT_EQ(store.File(), root / "profile.db");
        for (const auto& [key, value] : ints) {
            store.SetInt(key, value);
        }
        for (const auto& [key, value] : strings) {
            store.SetString(key, value);
        }
        expectAll(store);
        // An empty view may carry no pointer at all; it is still an empty string, not "no value".
        store.SetString(std::string_view(), std::string_view());
        EXPECT_EQ(store.GetString("", "absent"), "");
    }
    // The first store was closed by the end of its block, so these values can only come from the
    // file.
    PreferenceStore reopened(root);
    expectAll(reopened);
}

TEST_F(PreferenceStoreTest, AbsentKeysAndValuesOfTheOtherTypeReadAsTheDefault) {
    PreferenceStore store(root);
    // Both keys hold something that reads as 12, so any silent conversion between the types would
    // show up as 12 instead of the default.
    store.SetString("text", "12");
    store.SetInt("number", 12);

    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", -7), -7);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("text", -7), -7) << "a string is never parsed as an int";
    EXPECT_EQ(store.GetString("number", "fallback"), "fallback") << "an int is never shown as a string";
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_TRUE(store.HasKey("number"));
}

// A key holds one value of one type at a time. After each change of type, reading it as the old
// type must give the default and not the value it had before.
TEST_F(PreferenceStoreTest, AWriteReplacesTheKeysValueAndItsType) {
    PreferenceStore store(root);
    store.SetInt("key", 1);
    store.SetInt("key", 2);
    EXPECT_EQ(store.GetInt("key"), 2);

    store.SetString("key", "now text");
    EXPECT_EQ(store.GetString("key"), "now text");
    EXPECT_EQ(store.GetInt("key", -1), -1);

    store.SetInt("key", 3);
    EXPECT_EQ(store.GetInt("key"), 3);
    EXPECT_EQ(store.GetString("key", "none"), "none");
}

TEST_F(PreferenceStoreTest, DeletionRemovesOnlyWhatWasAskedAndLasts) {
    {
        PreferenceStore store(root);
        store.SetInt("zero", 0);
        store.SetInt("num_boosters_0", 4);
        store.SetString("Spin", "today");
        EXPECT_TRUE(store.HasKey("zero")) << "a stored 0 is not the same as no value";

        store.DeleteKey("num_boosters_0");
        // Deleting a key that was never stored must neither throw nor disturb the other keys.
        store.DeleteKey("never_written");
        EXPECT_FALSE(store.HasKey("num_boosters_0"));
        EXPECT_EQ(store.GetInt("num_boosters_0", -1), -1);
        EXPECT_TRUE(store.HasKey("zero"));
        EXPECT_EQ(store.GetString("Spin"), "today");
    }
    {
        PreferenceStore store(root);
        EXPECT_FALSE(store.HasKey("num_boosters_0"));
        EXPECT_TRUE(store.HasKey("Spin"));
        // Emptying the store must leave it usable: the write that follows is there in the third
        // opening, while the deleted keys stay gone.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("zero"));
        EXPECT_FALSE(store.HasKey("Spin"));
        store.SetInt("after", 1);
    }
    PreferenceStore store(root);
    EXPECT_FALSE(store.HasKey("zero"));
    EXPECT_FALSE(store.HasKey("Spin"));
    EXPECT_EQ(store.GetInt("after"), 1);
}

// Both stores are open at once and share a key name, so any state common to the two objects, or a
// DeleteAll that reaches too far, would show.
TEST_F(PreferenceStoreTest, StoresInDifferentFoldersAreIndependent) {
    PreferenceStore first(root / "first");
    PreferenceStore second(root / "second");
    first.SetInt("num_coins", 10);
    second.SetInt("num_coins", 20);
    second.SetString("only_second", "x");

    EXPECT_EQ(first.GetInt("num_coins"), 10);
    EXPECT_EQ(second.GetInt("num_coins"), 20);
    EXPECT_FALSE(first.HasKey("only_second"));
    first.DeleteAll();
    EXPECT_EQ(second.GetInt("num_coins"), 20);
}

TEST_F(PreferenceStoreDeathTest, EveryWriteSurvivesTheGameBeingKilled) {
    {
        // Seeds a value to overwrite and one to delete. The block closes this store before the
        // child opens the same folder.
        PreferenceStore store(root);
        store.SetInt("num_lives", 5);
        store.SetString("Spin", "yesterday");
    }
    // The statement runs in a child process and the parent waits for it to die. Memory changed
    // there is not seen here, so the checks below rest on the file alone.
    EXPECT_EXIT(WriteAndGetKilled(root), ::testing::KilledBySignal(SIGKILL), "");

    PreferenceStore store(root);
    EXPECT_EQ(store.GetInt("num_coins"), 1234);
    EXPECT_EQ(store.GetString("next_life_time"), "-8585245318271808512");
    EXPECT_FALSE(store.HasKey("Spin"));
    EXPECT_EQ(store.GetInt("num_lives"), 4);
}

// A new profile is made beside its place and then named: the folder holds the store alone,
// a store like any other, and every write of the first run is there after a kill.
TEST_F(PreferenceStoreDeathTest, ANewProfilesWritesAllSurviveTheGameBeingKilled) {
    const fs::path directory = root / "new player";
    EXPECT_EXIT(StartAFreshProfileAndGetKilled(directory), ::testing::KilledBySignal(SIGKILL), "");
    const fs::path file = directory / "profile.db";
    // Names may only begin with "profile.db". That lets through the -wal and -shm companions
    // SQLite keeps beside a database after a kill, and reports a leftover under any other name.
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("profile.db", 0), 0u) << "left behind: " << name;
    }
    {
        PreferenceStore store(directory);
        EXPECT_EQ(store.GetInt("num_lives"), 5);
        EXPECT_EQ(store.GetInt("num_coins"), 300);
        EXPECT_EQ(store.GetInt("sound_enabled"), 1);
        EXPECT_EQ(store.GetInt("music_enabled"), 1);
        EXPECT_EQ(store.GetInt("tip_seen_score_goal"), 1);
        EXPECT_EQ(store.GetString("next_life_time"), "-8585245318271808512");
        store.SetInt("num_coins", 250);
    }
    // Asked once the store above is closed, through a plain connection. WAL mode is recorded in
    // the database file itself, so another connection sees it too.
    EXPECT_EQ(PragmaText(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(PragmaText(file, "PRAGMA user_version"), std::to_string(PreferenceStore::FormatVersion));
    EXPECT_EQ(PreferenceStore(directory).GetInt("num_coins"), 250);

    // An empty file already in its place (a first run of an earlier game, stopped at once)
    // is made into the store where it is.
    const fs::path other = root / "empty file";
    fs::create_directories(other);
    // SQLite takes a file of zero bytes for a new, empty database, so the store must accept it and
    // not report a foreign file.
    WriteBytes(other / "profile.db", "");
    {
        PreferenceStore store(other);
        store.SetInt("num_lives", 3);
    }
    EXPECT_EQ(PreferenceStore(other).GetInt("num_lives"), 3);
}

TEST_F(PreferenceStoreDeathTest, AGroupOfWritesLandsWholeOrNotAtAll) {
    EXPECT_EXIT(WriteGroupsAndGetKilled(root), ::testing::KilledBySignal(SIGKILL), "");
    PreferenceStore store(root);
    EXPECT_EQ(store.GetInt("num_coins"), 800);
    EXPECT_TRUE(store.HasKey("iap_granted_local-1"));
    EXPECT_FALSE(store.HasKey("iap_granted_local-2"));

    // A group that ends without Commit (an error on the way) leaves nothing; an inner group
    // joins the outer one.
    try {
        // The exception leaves this scope before any Commit, and the destructor drops the group.
        // The inner Commit only hands its write to the outer group, so num_lives disappears
        // together with the 5 coins.
        PreferenceStore::Transaction outer(store);
        store.SetInt("num_coins", 5);
        {
            PreferenceStore::Transaction inner(store);
            store.SetInt("num_lives", 1);
            inner.Commit();
        }
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.GetInt("num_coins"), 800);
    EXPECT_FALSE(store.HasKey("num_lives"));
    store.SetInt("after", 1);  // and the store goes on writing one value at a time
    // A second store on the same folder reads the value while the first is still open, which shows
    // that the write was committed and is not waiting in a group left open.
    EXPECT_EQ(PreferenceStore(root).GetInt("after"), 1);
}

// The first child never gets room again, so its 3 lives and the big value are lost with it and the
// stored 300 and 5 must remain. The second gets room, and its writes must all arrive.
TEST_F(PreferenceStoreDeathTest, AFullDiskKeepsWritesInMemoryLosesNothingStoredAndRetriesLater) {
    {
        PreferenceStore store(root);
        store.SetInt("num_coins", 300);
        store.SetInt("num_lives", 5);
    }
    // The game is closed while the disk is still full: what was stored before is all there.
    EXPECT_EXIT(WriteMoreThanTheDiskTakes(root, false), ::testing::ExitedWithCode(0), "");
    {
        PreferenceStore store(root);
        EXPECT_EQ(store.GetInt("num_coins"), 300);
        EXPECT_EQ(store.GetInt("num_lives"), 5);
        EXPECT_FALSE(store.HasKey("big_value"));
    }
    // The disk has room again before the next write: everything that waited is stored with it.
    EXPECT_EXIT(WriteMoreThanTheDiskTakes(root, true), ::testing::ExitedWithCode(0), "");
    PreferenceStore store(root);
    EXPECT_EQ(store.GetInt("num_coins"), 301);
    EXPECT_EQ(store.GetInt("num_lives"), 3);
    EXPECT_EQ(store.GetString("big_value").size(), 4u << 20);
}

TEST_F(PreferenceStoreDeathTest, ATransactionReachesTheDiskWholeOrNotAtAll) {
    {
        PreferenceStore store(root);
        PreferenceStore::Transaction both(store);
        store.SetInt("num_lives", 4);
        store.SetString("next_life_time", "-8585245318271808512");
        // A second store on the folder sees only what is committed. Opening it while the group is
        // pending must also work and not fail on a lock.
        EXPECT_FALSE(PreferenceStore(root).HasKey("num_lives")) << "nothing is stored before the commit";
        both.Commit();
    }
    PreferenceStore store(root);
    EXPECT_EQ(store.GetInt("num_lives"), 4);
    EXPECT_EQ(store.GetString("next_life_time"), "-8585245318271808512");
}

// Files found where the profile should be, and what the error must say about them. None of
// them may be changed by the attempt to open it.
struct ForeignFile {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* expectedProblem;
};

TEST_F(PreferenceStoreTest, AFileThatIsNotAGoodStoreIsReportedAndLeftUntouched) {
    // Writes a sound store with 30 keys. It is closed when the lambda returns, so the cases can
    // then change the file from outside.
    const auto validStore = [](const fs::path& file) {
        PreferenceStore store(file.parent_path());
        for (int level = 1; level <= 30; ++level) {
            store.SetInt("level_stars_" + std::to_string(level), level % 4);
        }
    };
    const std::vector<ForeignFile> cases = {
        {"text", [](const fs::path& file) { WriteBytes(file, std::string(200, 'g') + "\nnot a database\n"); },
         "not a preference store"},
        {"random bytes",
         [](const fs::path& file) {
             // The fixed seed gives the same bytes on each run, so a failure can be repeated.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& byte : bytes) {
                 byte = static_cast<char>(random());
             }
             WriteBytes(file, bytes);
         },
         "not a preference store"},
        {"another program's database",
         [](const fs::path& file) { RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                                 "INSERT INTO scores VALUES ('ann', 10);"); },
         "other data"},
        {"a newer version's store",
         [&](const fs::path& file) {
             validStore(file);
             // This number has to stay above PreferenceStore::FormatVersion. When the format moves
             // on, raise it too, or the case no longer describes a newer store.
             RunSql(file, "PRAGMA user_version = 2");
         },
         "newer version"},
        {"a store with a damaged table",
         [&](const fs::path& file) {
             validStore(file);
             std::string bytes = ReadBytes(file);
             // The damage begins at byte 4096, which is the second page when pages are 4096 bytes.
             // The first page, with the file header and the schema, stays intact, so the file
             // still passes for a database and only its content is bad.
             ASSERT_GE(bytes.size(), 2 * 4096u);
             std::fill(bytes.begin() + 4096, bytes.begin() + 4096 + 64, '\xff'); // the table's first page
             WriteBytes(file, bytes);
         },
         "damaged"},
    };

    for (const ForeignFile& foreign : cases) {
        SCOPED_TRACE(foreign.name);
        const fs::path directory = root / foreign.name;
        const fs::path file = directory / "profile.db";
        fs::create_directories(directory);
        foreign.make(file);
        // Taken after the case has made its file and before the store sees it, so any difference
        // later is the store's doing.
        const std::string before = ReadBytes(file);

        // Nothing is read or written here, so the constructor alone has to notice the problem and
        // throw.
        const auto error = ErrorFrom([&] { PreferenceStore store(directory); });
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(file.string() + ": "), std::string::npos) << *error;
        EXPECT_NE(error->find(foreign.expectedProblem), std::string::npos) << *error;
        EXPECT_EQ(ReadBytes(file), before) << "the file was changed";
    }
}

// In the first case a plain file stands where a parent folder is needed, so the error names the
// folder that cannot be made. In the second a folder sits where the database file belongs, so the
// error names profile.db.
TEST_F(PreferenceStoreTest, AnUnusableLocationGivesAnErrorNamingIt) {
    WriteBytes(root / "a file", "x");
    fs::create_directories(root / "folder in the way" / "profile.db");
    struct Location {
        fs::path directory;
        fs::path named;
    };
    const std::vector<Location> cases = {
        {root / "a file" / "profile", root / "a file" / "profile"},
        {root / "folder in the way", root / "folder in the way" / "profile.db"},
    };
    for (const Location& location : cases) {
        const auto error = ErrorFrom([&] { PreferenceStore store(location.directory); });
        ASSERT_TRUE(error.has_value()) << location.directory;
        // Searching backwards from position 0 finds a match only at the very start, so the message
        // has to begin with the path.
        EXPECT_EQ(error->rfind(location.named.string() + ": ", 0), 0u) << *error;
    }
}

TEST_F(PreferenceStoreTest, AReadOnlyFolderGivesAnErrorNamingTheFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    // Replaces the permissions with read and enter for the owner only. The folder can still be
    // opened and listed, but no file can be created in it.
    fs::permissions(root, fs::perms::owner_read | fs::perms::owner_exec);
    const auto error = ErrorFrom([&] { PreferenceStore store(root); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->rfind((root / "profile.db").string() + ": ", 0), 0u) << *error;
}

TEST_F(PreferenceStoreTest, TheDefaultFolderIsTheUsersDataFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
    // the variable.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("XDG_DATA_HOME", root.c_str(), 1);

    const fs::path directory = PreferenceStore::DefaultDirectory("Maker", "Game");
    EXPECT_EQ(directory, root / "Maker" / "Game");
    PreferenceStore store(directory);
    store.SetInt("sound_enabled", 1);
    EXPECT_TRUE(fs::exists(root / "Maker" / "Game" / "profile.db"));

    // The environment belongs to the whole process, so later tests would see the changed value. A
    // variable that was not set before is removed, not left empty.
    if (saved) {
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

} // namespace
} // namespace Tavrel::Engine
