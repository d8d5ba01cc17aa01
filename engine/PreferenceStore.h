#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Tavrel::Engine {

// Raised when the profile cannot be opened, is not a profile, or a write does not reach the
// disk. The message starts with the file's path, so the game can show it as it stands.
class PreferenceError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// The player's profile: 32-bit integers and strings under text keys, kept in "profile.db"
// (SQLite, one row per key). Every write is its own durable transaction (or part of the
// Transaction it is made in), so a value that was set is still there after the game is killed
// or the machine loses power. Game thread only.
//
// A write that cannot reach the disk (a full disk, a file gone read-only) does not stop the
// game: the value is kept in memory and read back from there, WriteError() says why, and
// every later write first tries again to store what is waiting. What was stored before stays
// as it was. The game shows TakeWriteFailureNotice() to the player once per run of failures.
class PreferenceStore {
public:
    // Schema version kept in the file's user_version. Raise it only together with a migration
    // that keeps every stored value readable.
    static constexpr int FormatVersion = 1;

    // Opens the store in `directory` (created if missing). A file that is not a store, is
    // damaged, or cannot be written is reported and left untouched: nothing is lost.
    explicit PreferenceStore(const std::filesystem::path& directory);
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) = delete;
    PreferenceStore& operator=(PreferenceStore&&) = delete;

    // An absent key, or one holding the other type, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Why the values waiting in memory could not be stored ("<file>: cannot save 'num_coins':
    // database or disk is full"); empty when everything is on disk.
    const std::string& WriteError() const { return writeError; }
    bool HasUnsavedChanges() const { return !pending.empty() || pendingDeleteAll; }
    // Tries to store what waits in memory; true when nothing is left waiting.
    bool RetrySave();
    // The message for the player when writes have started to fail, once: later failures of
    // the same run stay quiet until a write succeeds again.
    std::optional<std::string> TakeWriteFailureNotice();

    const std::filesystem::path& File() const { return file; }

    // Told after every write that reached the disk: the key and its new value, or null for
    // a deleted key (tools list what a run wrote). A write that waited in memory is told
    // when it is stored.
    using Value = std::variant<int, std::string>;
    std::function<void(std::string_view key, const Value* value)> onWrite;

    // Writes made while one is open reach the disk together at Commit, or not at all: they
    // are dropped when it ends without Commit (an exception, a crash). A scope opened inside
    // another joins the outer one. If the disk refuses the group, the whole group waits in
    // memory with the other unsaved values and is tried again, still as one transaction.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        PreferenceStore& store;
        bool outermost = false;
        bool done = false;
    };

    // SDL's per-user preference folder of `application` by `organization` (the names the
    // program gives), or the same folders under the XDG data folder if SDL has none.
    static std::filesystem::path DefaultDirectory(const std::string& organization, const std::string& application);

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    void Open();
    bool CheckContents(); // true when the file is new and empty
    void CreateSchema();
    void PrepareStatements();
    Statement Prepare(const char* sql) const;
    void Execute(const char* sql, const char* what);
    void Write(sqlite3_stmt* statement, std::string_view key, const char* what);

    // A value waiting to be stored: an int, a string, or nothing for a deleted key.
    using PendingValue = std::optional<std::variant<int, std::string>>;
    const PendingValue* FindPending(std::string_view key) const;
    void Queue(std::string_view key, PendingValue value);
    // Stores everything waiting in one transaction; on failure keeps it waiting.
    bool Flush();
    void StorePending();  // throws PreferenceError

    [[noreturn]] void Fail(std::string_view problem) const;
    [[noreturn]] void FailWithSqlite(std::string_view what, int code) const;

    std::filesystem::path file;
    // Declared before the statements: they are finalized before the connection closes.
    Connection db;
    Statement selectValue;
    Statement upsertValue;
    Statement deleteKey;
    Statement deleteAll;

    std::map<std::string, PendingValue, std::less<>> pending;
    bool pendingDeleteAll = false;  // DeleteAll waits, before the pending values
    int transactionDepth = 0;
    // What waited before the outermost open Transaction, put back if it ends without Commit.
    std::map<std::string, PendingValue, std::less<>> pendingBeforeGroup;
    bool pendingDeleteAllBeforeGroup = false;
    std::string writeError;
    bool failureNoticeDue = false;
    bool failureNoticed = false;  // the player was told about the current run of failures
};

} // namespace Tavrel::Engine
