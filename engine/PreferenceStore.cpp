#include "engine/PreferenceStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Tavrel::Engine {

namespace {

constexpr const char* FileName = "profile.db";

// A second copy of the game may hold the file for a moment; wait briefly rather than fail.
constexpr int BusyTimeoutMs = 250;

// One row per key. Exactly one of the two value columns is set, which is the key's type.
constexpr const char* CreateTableSql =
    "CREATE TABLE preferences ("
    " key TEXT NOT NULL PRIMARY KEY,"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID";

// Statements run after a step, whatever happened, so the next call starts clean and no
// binding keeps pointing at the caller's memory.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement;
};

// Keys in messages are shown in full unless they are absurdly long.
std::string Quoted(std::string_view key) {
    constexpr std::size_t maxShown = 64;
    std::string text = "'";
    text += key.substr(0, maxShown);
    text += key.size() > maxShown ? "...'" : "'";
    return text;
}

// What a failure while first reading the file says about it.
const char* DescribeOpenFailure(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
        return "the profile is damaged";
    case SQLITE_NOTADB:
        return "not a preference store";
    case SQLITE_READONLY:
        return "cannot use the profile: its file or folder is read-only";
    default:
        return "cannot read the profile";
    }
}

// Syncs a file or folder to the disk; false when it cannot be opened or synced.
bool SyncPath(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// A new profile is made whole in a file of its own beside the profile's place, synced once,
// and only then given the profile's name, by a link that never replaces a file already there
// (another copy of the game may have made one meanwhile: that one is kept). That costs two
// syncs of the disk, the file and its folder, where making the empty file into a store in
// its place costs eight, each as slow as a busy disk makes it. A game stopped meanwhile, even
// by the power going, leaves at worst the unnamed file: the profile is there whole or not
// at all, and the next start makes it again. False when it could not be done this way
// (a file system without links, say): the store is then made in place as before.
bool CreateBeside(const std::filesystem::path& file, const char* createSql) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = file.parent_path();
    const std::filesystem::path made =
        folder / ("." + file.filename().string() + ".new-" + std::to_string(::getpid()) + "-" +
                  std::to_string(counter.fetch_add(1)));
    const auto remove = [&made] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((made.string() + suffix).c_str());
    };
    remove();  // left by a game of the same number stopped here
    sqlite3* connection = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    bool ok = sqlite3_open_v2(made.c_str(), &connection, flags, nullptr) == SQLITE_OK;
    if (ok) {
        // Nothing needs syncing until the whole file is written: it has no name yet.
        const std::string sql = std::string("PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL; BEGIN; ") + createSql +
                                "; PRAGMA user_version = " + std::to_string(PreferenceStore::FormatVersion) + "; COMMIT";
        ok = sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Closing writes the log into the file itself and removes the log.
    ok = sqlite3_close(connection) == SQLITE_OK && ok;
    std::error_code error;
    ok = ok && !std::filesystem::exists(made.string() + "-wal", error) && SyncPath(made, O_RDONLY);
    if (ok && ::link(made.c_str(), file.c_str()) != 0 && errno != EEXIST) ok = false;
    remove();
    // The new name reaches the disk with the folder.
    return ok && SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

bool IsIoFailure(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL;
}

} // namespace

void PreferenceStore::ConnectionCloser::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::PreferenceStore(const std::filesystem::path& directory) : file(directory / FileName) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory, error)) {
        const std::string reason = error ? error.message() : "it is not a folder";
        throw PreferenceError(directory.string() + ": cannot create the profile folder: " + reason);
    }
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) CreateBeside(file, CreateTableSql);
    Open();
}

// A last try for values still waiting in memory; if the disk is still full they are lost
// with the game, as they would have been anyway.
PreferenceStore::~PreferenceStore() {
    if (db) Flush();
}

void PreferenceStore::Open() {
    sqlite3* connection = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int code = sqlite3_open_v2(file.c_str(), &connection, flags, nullptr);
    db.reset(connection); // closed on every path, also when opening failed
    if (code != SQLITE_OK) {
        FailWithSqlite("cannot open the profile", code);
    }
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
    // The schema of a file we did not write is not to be trusted with triggers or views.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);

    // Until the switch to WAL below we only read: a file that is not ours comes out unchanged.
    const bool fresh = CheckContents();
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        Fail("cannot save the profile: the file is read-only");
    }
    // WAL keeps each commit to one append and one sync of the log. Any commit survives the
    // game being killed; FULL syncs at every commit, so it also survives the power going.
    Execute("PRAGMA journal_mode = WAL", "cannot prepare the profile for writing");
    Execute("PRAGMA synchronous = FULL", "cannot prepare the profile for writing");
    if (fresh) {
        CreateSchema();
    }
    PrepareStatements();
}

bool PreferenceStore::CheckContents() {
    auto readInt = [this](const char* sql) {
        Statement query = Prepare(sql);
        const int code = sqlite3_step(query.get());
        if (code != SQLITE_ROW) {
            FailWithSqlite(DescribeOpenFailure(code), code);
        }
        return sqlite3_column_int64(query.get(), 0);
    };
    const auto version = readInt("PRAGMA user_version");
    const auto objects = readInt("SELECT count(*) FROM sqlite_schema");
    const auto ours = readInt("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'");

    if (version == 0 && objects == 0) {
        return true; // a new, empty file
    }
    if (version > FormatVersion) {
        Fail("the profile was written by a newer version of the game (format " + std::to_string(version) +
             ", this one reads up to " + std::to_string(FormatVersion) + ")");
    }
    if (version != FormatVersion || objects != 1 || ours != 1) {
        Fail("not a preference store: the database holds other data");
    }

    Statement check = Prepare("PRAGMA quick_check");
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        FailWithSqlite(DescribeOpenFailure(code), code);
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
        // The report comes one fault a line; keep the message on one line for the screen.
        std::string report = verdict ? verdict : "unknown fault";
        std::replace(report.begin(), report.end(), '\n', ' ');
        Fail("the profile is damaged: " + report);
    }
    return false;
}

void PreferenceStore::CreateSchema() {
    Execute("BEGIN IMMEDIATE", "cannot create the profile");
    // Another copy of the game may have created it between our check and the lock.
    Statement query = Prepare("SELECT count(*) FROM sqlite_schema");
    const int code = sqlite3_step(query.get());
    const bool empty = code == SQLITE_ROW && sqlite3_column_int64(query.get(), 0) == 0;
    query.reset();
    if (empty) {
        const std::string sql = std::string(CreateTableSql) + "; PRAGMA user_version = " + std::to_string(FormatVersion);
        const int created = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr);
        if (created != SQLITE_OK) {
            std::string problem = "cannot create the profile: ";
            problem += sqlite3_errmsg(db.get());
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            Fail(problem);
        }
    }
    Execute("COMMIT", "cannot create the profile");
}

void PreferenceStore::PrepareStatements() {
    selectValue = Prepare("SELECT int_value, text_value FROM preferences WHERE key = ?1");
    upsertValue = Prepare(
        "INSERT INTO preferences (key, int_value, text_value) VALUES (?1, ?2, ?3)"
        " ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value, text_value = excluded.text_value");
    deleteKey = Prepare("DELETE FROM preferences WHERE key = ?1");
    deleteAll = Prepare("DELETE FROM preferences");
}

PreferenceStore::Statement PreferenceStore::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    Statement owned(statement);
    if (code != SQLITE_OK) {
        // Our own statements only fail to compile on a file whose tables are not ours.
        FailWithSqlite((code & 0xff) == SQLITE_ERROR ? "not a valid preference store" : DescribeOpenFailure(code),
                       code);
    }
    return owned;
}

void PreferenceStore::Execute(const char* sql, const char* what) {
    const int code = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        FailWithSqlite(what, code);
    }
}

namespace {

// Empty views may carry a null pointer, which SQLite would store as NULL rather than "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

} // namespace

const PreferenceStore::PendingValue* PreferenceStore::FindPending(std::string_view key) const {
    if (const auto it = pending.find(key); it != pending.end()) return &it->second;
    if (pendingDeleteAll) {
        static const PendingValue absent;
        return &absent;
    }
    return nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    if (const PendingValue* waiting = FindPending(key)) {
        const int* value = *waiting ? std::get_if<int>(&**waiting) : nullptr;
        return value ? *value : defaultValue;
    }
    sqlite3_stmt* statement = selectValue.get();
    ResetOnExit reset(statement);
    if (const int bound = BindText(statement, 1, key); bound != SQLITE_OK) {
        FailWithSqlite("cannot read " + Quoted(key), bound);
    }
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) {
        return defaultValue;
    }
    if (code != SQLITE_ROW) {
        FailWithSqlite("cannot read " + Quoted(key), code);
    }
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    // Only 32-bit values are ever written; anything wider is not an int of ours.
    return value < INT_MIN || value > INT_MAX ? defaultValue : static_cast<int>(value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const PendingValue* waiting = FindPending(key)) {
        const std::string* value = *waiting ? std::get_if<std::string>(&**waiting) : nullptr;
        return value ? *value : std::string(defaultValue);
    }
    sqlite3_stmt* statement = selectValue.get();
    ResetOnExit reset(statement);
    if (const int bound = BindText(statement, 1, key); bound != SQLITE_OK) {
        FailWithSqlite("cannot read " + Quoted(key), bound);
    }
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) {
        return std::string(defaultValue);
    }
    if (code != SQLITE_ROW) {
        FailWithSqlite("cannot read " + Quoted(key), code);
    }
    if (sqlite3_column_type(statement, 1) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const int size = sqlite3_column_bytes(statement, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (const PendingValue* waiting = FindPending(key)) return waiting->has_value();
    sqlite3_stmt* statement = selectValue.get();
    ResetOnExit reset(statement);
    if (const int bound = BindText(statement, 1, key); bound != SQLITE_OK) {
        FailWithSqlite("cannot read " + Quoted(key), bound);
    }
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        FailWithSqlite("cannot read " + Quoted(key), code);
    }
    return code == SQLITE_ROW;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Queue(key, PendingValue(value)); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Queue(key, PendingValue(std::string(value)));
}

void PreferenceStore::DeleteKey(std::string_view key) { Queue(key, PendingValue()); }

void PreferenceStore::DeleteAll() {
    pending.clear();
    pendingDeleteAll = true;
    if (transactionDepth == 0) Flush();
}

void PreferenceStore::Queue(std::string_view key, PendingValue value) {
    if (auto it = pending.find(key); it != pending.end()) {
        it->second = std::move(value);
    } else {
        pending.emplace(std::string(key), std::move(value));
    }
    if (transactionDepth == 0) Flush();
}

PreferenceStore::Transaction::Transaction(PreferenceStore& s) : store(s) {
    outermost = store.transactionDepth == 0;
    if (outermost) {
        store.pendingBeforeGroup = store.pending;
        store.pendingDeleteAllBeforeGroup = store.pendingDeleteAll;
    }
    ++store.transactionDepth;
}

PreferenceStore::Transaction::~Transaction() {
    --store.transactionDepth;
    if (outermost && !done) {
        store.pending = std::move(store.pendingBeforeGroup);
        store.pendingDeleteAll = store.pendingDeleteAllBeforeGroup;
    }
    if (!outermost) return;
    store.pendingBeforeGroup.clear();
    if (done) store.Flush();  // writes made after Commit, in the same scope
}

void PreferenceStore::Transaction::Commit() {
    if (done) return;
    done = true;
    // Stored now; if the disk refuses, the group waits in memory like any failed write.
    if (outermost) store.Flush();
}

bool PreferenceStore::RetrySave() { return Flush(); }

std::optional<std::string> PreferenceStore::TakeWriteFailureNotice() {
    if (!failureNoticeDue) return std::nullopt;
    failureNoticeDue = false;
    return writeError;
}

bool PreferenceStore::Flush() {
    if (!HasUnsavedChanges()) return true;
    try {
        StorePending();
    } catch (const PreferenceError& error) {
        // Kept in memory; the next write tries again. The player hears of it once a run.
        writeError = error.what();
        if (!failureNoticed) {
            failureNoticed = true;
            failureNoticeDue = true;
        }
        return false;
    }
    auto stored = std::move(pending);
    pending.clear();
    pendingDeleteAll = false;
    writeError.clear();
    failureNoticed = false;
    failureNoticeDue = false;
    if (onWrite) {
        for (const auto& [key, value] : stored) onWrite(key, value ? &*value : nullptr);
    }
    return true;
}

void PreferenceStore::StorePending() {
    // One key alone commits by itself; several (a Transaction, or writes that waited) go in
    // one transaction, so they reach the disk together or not at all.
    const bool together = pending.size() + (pendingDeleteAll ? 1 : 0) > 1;
    if (together) Execute("BEGIN IMMEDIATE", "cannot save the profile");
    try {
        if (pendingDeleteAll) {
            sqlite3_stmt* statement = deleteAll.get();
            ResetOnExit reset(statement);
            const int code = sqlite3_step(statement);
            if (code != SQLITE_DONE) FailWithSqlite("cannot delete the saved preferences", code);
        }
        for (const auto& [key, value] : pending) {
            if (!value) {
                sqlite3_stmt* statement = deleteKey.get();
                ResetOnExit reset(statement);
                if (const int bound = BindText(statement, 1, key); bound != SQLITE_OK) {
                    FailWithSqlite("cannot delete " + Quoted(key), bound);
                }
                Write(statement, key, "delete");
                continue;
            }
            sqlite3_stmt* statement = upsertValue.get();
            ResetOnExit reset(statement);
            int bound = BindText(statement, 1, key);
            if (const int* number = std::get_if<int>(&*value)) {
                if (bound == SQLITE_OK) bound = sqlite3_bind_int(statement, 2, *number);
                if (bound == SQLITE_OK) bound = sqlite3_bind_null(statement, 3);
            } else {
                if (bound == SQLITE_OK) bound = sqlite3_bind_null(statement, 2);
                if (bound == SQLITE_OK) bound = BindText(statement, 3, std::get<std::string>(*value));
            }
            if (bound != SQLITE_OK) {
                FailWithSqlite("cannot save " + Quoted(key), bound);
            }
            Write(statement, key, "save");
        }
        if (together) Execute("COMMIT", "cannot save the profile");
    } catch (const PreferenceError&) {
        if (together) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void PreferenceStore::Write(sqlite3_stmt* statement, std::string_view key, const char* what) {
    // Outside a transaction each statement commits on its own: when step returns DONE the
    // value is on disk.
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) {
        FailWithSqlite(std::string("cannot ") + what + " " + Quoted(key), code);
    }
}

void PreferenceStore::Fail(std::string_view problem) const {
    throw PreferenceError(file.string() + ": " + std::string(problem));
}

void PreferenceStore::FailWithSqlite(std::string_view what, int code) const {
    std::string problem(what);
    problem += ": ";
    problem += db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
    if (db && IsIoFailure(code)) {
        if (const int systemError = sqlite3_system_errno(db.get()); systemError != 0) {
            problem += " (" + std::generic_category().message(systemError) + ")";
        }
    }
    Fail(problem);
}

std::filesystem::path PreferenceStore::DefaultDirectory(const std::string& organization, const std::string& application) {
    if (char* prefPath = SDL_GetPrefPath(organization.c_str(), application.c_str())) {
        std::filesystem::path directory(prefPath);
        SDL_free(prefPath);
        // SDL ends the folder with a separator; drop it so the path compares and prints plainly.
        return directory.has_filename() ? directory : directory.parent_path();
    }
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / organization / application;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / organization / application;
    }
    throw PreferenceError("no folder for the profile: neither SDL, XDG_DATA_HOME nor HOME names one");
}

} // namespace Tavrel::Engine
