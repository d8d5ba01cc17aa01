#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <functional>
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
// (SQLite, one row per key). Every write is its own durable transaction, so a value that was
// set is still there after the game is killed or the machine loses power. Game thread only.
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

    const std::filesystem::path& File() const { return file; }

    // Told after every write that reached the disk: the key and its new value, or null for
    // a deleted key (tools list what a run wrote).
    using Value = std::variant<int, std::string>;
    std::function<void(std::string_view key, const Value* value)> onWrite;

    // Writes made while one is open reach the disk together at Commit, or not at all: the
    // store is rolled back when it ends without Commit (an exception, a crash). A scope opened
    // inside another joins the outer one.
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

    // SDL's per-user preference folder for the game, or the XDG data folder if SDL has none.
    static std::filesystem::path DefaultDirectory();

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

    [[noreturn]] void Fail(std::string_view problem) const;
    [[noreturn]] void FailWithSqlite(std::string_view what, int code) const;

    std::filesystem::path file;
    int openTransactions = 0;
    // Declared before the statements: they are finalized before the connection closes.
    Connection db;
    Statement selectValue;
    Statement upsertValue;
    Statement deleteKey;
    Statement deleteAll;
};

} // namespace Tavrel::Engine
