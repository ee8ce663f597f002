#include "platform/prefs/SqlitePreferences.h"

#include "platform/log/Log.h"
#include "platform/prefs/FileAccess.h"
#include "platform/prefs/MoveAside.h"
#include "platform/prefs/PreferenceRow.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {
namespace fs = std::filesystem;
namespace {

// Marks the file as ours in the SQLite header ("CaTr").
constexpr std::int64_t kApplicationId = 0x43615472;
constexpr std::int64_t kSchemaVersion = 1;
// Another running copy of the game is the only one that could hold the lock.
constexpr std::chrono::milliseconds kBusyTimeout{500};
// Long integrity reports are cut; the first problem names the damage well enough.
constexpr std::size_t kMaxReasonLength = 200;

using Value = MemoryPreferences::Value;

// SQLite's messages and integrity reports as one short log-friendly line. They may quote
// names from the file, so they are cut to size.
std::string OneLine(std::string_view text) {
    constexpr std::string_view kReportHeader = "*** in database main ***\n";
    if (text.starts_with(kReportHeader)) {
        text.remove_prefix(kReportHeader.size());
    }
    std::string line;
    for (char c : text.substr(0, std::min(text.size(), kMaxReasonLength))) {
        if (c == '\n') {
            line += "; ";
        } else {
            line += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
        }
    }
    return line;
}

// Equal in the sense that rewriting would change nothing; floats compare by bits so that
// -0.0 over 0.0 (or one NaN over another) is still written.
template <typename T, typename U>
bool Holds(const MemoryPreferences& values, std::string_view key, const U& value) {
    const Value* stored = values.Find(key);
    const T* typed = stored ? std::get_if<T>(stored) : nullptr;
    if (!typed) {
        return false;
    }
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<std::uint32_t>(*typed) == std::bit_cast<std::uint32_t>(value);
    } else {
        return *typed == value;
    }
}

// Runs a single-value query such as "PRAGMA application_id".
std::optional<std::int64_t> QueryInt(SqliteDatabase& db, std::string_view sql) {
    SqliteStatement query = db.Prepare(sql);
    if (query.Step() != SqliteStep::Row) {
        return std::nullopt;
    }
    return query.ColumnInt(0);
}

}  // namespace

SqlitePreferences::SqlitePreferences(fs::path file) : file_(std::move(file)) {}

SqlitePreferences::~SqlitePreferences() = default;

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const fs::path& file) {
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(file));
    std::string reason;
    const OpenResult result = store->TryOpen(reason);
    if (result == OpenResult::Ok) {
        return store;
    }
    if (result == OpenResult::Unavailable) {
        store->RunMemoryOnly("cannot use " + file.string() + " (" + reason + ")");
        return store;
    }

    std::string moveError;
    const std::optional<fs::path> moved = MoveAside(file, moveError);
    if (!moved) {
        store->RunMemoryOnly(file.string() + " is unusable (" + reason +
                             ") and could not be moved aside (" + moveError + ")");
        return store;
    }
    Log::Error("Preferences: " + file.string() + " is unusable (" + reason +
               "); moved it aside to " + moved->string() + " and starting empty");
    std::string freshReason;
    if (store->TryOpen(freshReason) != OpenResult::Ok) {
        store->RunMemoryOnly("cannot start a fresh " + file.string() + " (" + freshReason + ")");
    }
    return store;
}

SqlitePreferences::OpenResult SqlitePreferences::TryOpen(std::string& reason) {
    CloseDatabase();
    values_.DeleteAll();
    std::error_code ec;
    const bool existed = fs::exists(file_, ec);
    // A file the player may not read or write is theirs as it is: not damaged, not ours to
    // move; the game plays on without it.
    // Every write (and a WAL file's every read) needs a journal beside the file too.
    if (existed) {
        std::optional<std::string> problem = FilePermissionProblem(file_);
        if (!problem)
            problem = FolderPermissionProblem(file_.parent_path());
        if (problem) {
            reason = *problem;
            return OpenResult::Unavailable;
        }
    }

    if (db_.Open(file_) != SqliteStatus::Ok) {
        return Fail(existed, "cannot open", reason);
    }
    db_.SetBusyTimeout(kBusyTimeout);

    // Nothing below writes until the file is known to be ours (or empty): a foreign or
    // damaged file is moved aside exactly as it was found.
    {
        // Also the first read of the file: a file that is no database fails right here.
        SqliteStatement check = db_.Prepare("PRAGMA quick_check");
        if (check.Step() != SqliteStep::Row) {
            return Fail(existed, "cannot read", reason);
        }
        if (check.ColumnType(0) != SqliteType::Text || check.ColumnText(0) != "ok") {
            reason = "integrity check failed: " + OneLine(check.ColumnText(0));
            return OpenResult::Unusable;
        }
    }
    bool isEmpty = false;
    if (OpenResult result = CheckSchema(existed, isEmpty, reason); result != OpenResult::Ok) {
        return result;
    }
    // The table's columns are checked by preparing what we run on it, still before any
    // write: a table of ours with other columns is moved aside as it was.
    if (!isEmpty) {
        if (OpenResult result = PrepareStatements(existed, reason); result != OpenResult::Ok) {
            return result;
        }
    }

    // A flushed transaction must survive a kill (WAL keeps the commit append-only) and a
    // power loss (FULL syncs the log on every commit). When WAL is refused (read-only
    // file) SQLite stays in its rollback journal, which is just as safe, only slower.
    if (db_.Execute("PRAGMA journal_mode = WAL") == SqliteStatus::Busy) {
        return Fail(existed, "cannot set the journal mode", reason);
    }
    db_.Execute("PRAGMA synchronous = FULL");
    if (isEmpty) {
        if (OpenResult result = CreateSchema(existed, reason); result != OpenResult::Ok) {
            return result;
        }
        if (OpenResult result = PrepareStatements(existed, reason); result != OpenResult::Ok) {
            return result;
        }
    }
    return Load(existed, reason);
}

SqlitePreferences::OpenResult SqlitePreferences::PrepareStatements(bool existed,
                                                                   std::string& reason) {
    begin_ = db_.Prepare("BEGIN IMMEDIATE");
    commit_ = db_.Prepare("COMMIT");
    rollback_ = db_.Prepare("ROLLBACK");
    upsert_ = db_.Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
    deleteKey_ = db_.Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = db_.Prepare("DELETE FROM prefs");
    for (const SqliteStatement* s :
         {&begin_, &commit_, &rollback_, &upsert_, &deleteKey_, &deleteAll_}) {
        if (!s->IsValid()) {
            if (db_.LastStatus() == SqliteStatus::Busy) {
                return Fail(existed, "busy", reason);
            }
            reason = "the prefs table is not ours: " + OneLine(db_.LastError());
            return OpenResult::Unusable;
        }
    }
    return OpenResult::Ok;
}

SqlitePreferences::OpenResult SqlitePreferences::Fail(bool existed, std::string_view what,
                                                      std::string& reason) const {
    const SqliteStatus status = db_.LastStatus();
    reason = std::string(what) + ": " + OneLine(db_.LastError());
    if (!existed) {
        return OpenResult::Unavailable;  // we could not even create it
    }
    switch (status) {
        case SqliteStatus::CannotOpen:
        case SqliteStatus::NotADatabase:
        case SqliteStatus::Corrupt:
        case SqliteStatus::IoError:
            return OpenResult::Unusable;  // the file itself is bad or unreadable
        default:
            return OpenResult::Unavailable;  // busy, read-only, full: the file may be fine
    }
}

SqlitePreferences::OpenResult SqlitePreferences::CheckSchema(bool existed, bool& isEmpty,
                                                             std::string& reason) {
    const std::optional<std::int64_t> id = QueryInt(db_, "PRAGMA application_id");
    const std::optional<std::int64_t> objects = QueryInt(db_, "SELECT count(*) FROM sqlite_master");
    const std::optional<std::int64_t> version = QueryInt(db_, "PRAGMA user_version");
    if (!id || !objects || !version) {
        return Fail(existed, "cannot read the schema", reason);
    }

    // New, 0 bytes, or a creation that was cut short: ours to set up.
    isEmpty = *id == 0 && *objects == 0;
    if (isEmpty) {
        return OpenResult::Ok;
    }
    if (*id != kApplicationId) {
        reason = "not a preferences database";
        return OpenResult::Unusable;
    }
    if (*version != kSchemaVersion) {
        reason = "unknown schema version " + std::to_string(*version);
        return OpenResult::Unusable;
    }
    return OpenResult::Ok;
}

SqlitePreferences::OpenResult SqlitePreferences::CreateSchema(bool existed, std::string& reason) {
    // One transaction, so a kill in here leaves an empty database again.
    const std::string create[] = {
        "BEGIN IMMEDIATE",
        "PRAGMA application_id = " + std::to_string(kApplicationId),
        "PRAGMA user_version = " + std::to_string(kSchemaVersion),
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
        "COMMIT",
    };
    for (const std::string& sql : create) {
        if (db_.Execute(sql) != SqliteStatus::Ok) {
            const OpenResult result = Fail(existed, "cannot create the store", reason);
            if (db_.InTransaction()) {
                db_.Execute("ROLLBACK");
            }
            return result;
        }
    }
    return OpenResult::Ok;
}

SqlitePreferences::OpenResult SqlitePreferences::Load(bool existed, std::string& reason) {
    SqliteStatement rows = db_.Prepare("SELECT key, type, value FROM prefs");
    std::size_t skipped = 0;
    SqliteStep step = rows.Step();
    for (; step == SqliteStep::Row; step = rows.Step()) {
        if (!PreferenceRow::Read(rows, values_)) {
            ++skipped;
        }
    }
    if (step == SqliteStep::Error) {
        return Fail(existed, "cannot load", reason);
    }
    if (skipped > 0) {
        Log::Warning("Preferences: skipped " + std::to_string(skipped) + " malformed entries in " +
                     file_.string());
    }
    return OpenResult::Ok;
}

void SqlitePreferences::RunMemoryOnly(std::string_view why) {
    CloseDatabase();
    values_.DeleteAll();
    pending_.clear();
    pendingDeleteAll_ = false;
    Log::Error("Preferences: " + std::string(why) + "; running memory-only, nothing will be saved");
}

void SqlitePreferences::CloseDatabase() {
    begin_ = SqliteStatement();
    commit_ = SqliteStatement();
    rollback_ = SqliteStatement();
    upsert_ = SqliteStatement();
    deleteKey_ = SqliteStatement();
    deleteAll_ = SqliteStatement();
    db_.Close();
}

std::int32_t SqlitePreferences::GetInt(std::string_view key, std::int32_t def) const {
    return values_.GetInt(key, def);
}

float SqlitePreferences::GetFloat(std::string_view key, float def) const {
    return values_.GetFloat(key, def);
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view def) const {
    return values_.GetString(key, def);
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    return values_.HasKey(key);
}

void SqlitePreferences::SetInt(std::string_view key, std::int32_t value) {
    if (Holds<std::int32_t>(values_, key, value)) {
        return;
    }
    values_.SetInt(key, value);
    Record(key, Value(value));
}

void SqlitePreferences::SetFloat(std::string_view key, float value) {
    if (Holds<float>(values_, key, value)) {
        return;
    }
    values_.SetFloat(key, value);
    Record(key, Value(value));
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    if (Holds<std::string>(values_, key, value)) {
        return;
    }
    values_.SetString(key, value);
    Record(key, Value(std::string(value)));
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    // The map mirrors the file plus pending changes: a missing key has nothing to delete.
    if (!values_.HasKey(key)) {
        return;
    }
    values_.DeleteKey(key);
    Record(key, std::nullopt);
}

void SqlitePreferences::DeleteAll() {
    values_.DeleteAll();
    pending_.clear();
    pendingDeleteAll_ = true;
}

void SqlitePreferences::Record(std::string_view key, std::optional<Value> change) {
    if (auto it = pending_.find(key); it != pending_.end()) {
        it->second = std::move(change);
    } else {
        pending_.emplace(std::string(key), std::move(change));
    }
}

bool SqlitePreferences::Flush() {
    if (!db_.IsOpen()) {
        ReportFlushFailure("running memory-only since opening failed");
        return false;
    }
    if (!HasPendingChanges()) {
        return true;
    }
    if (!WritePending()) {
        ReportFlushFailure(flushFailure_);
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    lastReportedFailure_.clear();
    return true;
}

bool SqlitePreferences::Run(SqliteStatement& statement) {
    const bool ok = statement.Step() == SqliteStep::Done;
    if (!ok && flushFailure_.empty()) {
        flushFailure_ = db_.LastError();
    }
    statement.Reset();
    return ok;
}

bool SqlitePreferences::WritePending() {
    flushFailure_.clear();
    bool ok = Run(begin_) && (!pendingDeleteAll_ || Run(deleteAll_));
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const auto& [key, change] = *it;
        SqliteStatement& statement = change ? upsert_ : deleteKey_;
        if (!PreferenceRow::Bind(statement, key, change)) {
            flushFailure_ = "a key or value is too large to store";
            statement.Reset();
            ok = false;
        } else {
            ok = Run(statement);
        }
    }
    ok = ok && Run(commit_);
    // A failed COMMIT (busy, disk full) can leave the transaction open: undo it, so the
    // file keeps the last flush and the next Flush() starts clean.
    if (!ok && db_.InTransaction()) {
        Run(rollback_);
    }
    return ok;
}

void SqlitePreferences::ReportFlushFailure(std::string_view reason) {
    std::string line = "Preferences: could not save " + file_.string() + ": " + std::string(reason);
    if (line == lastReportedFailure_) {
        return;
    }
    Log::Error(line);
    lastReportedFailure_ = std::move(line);
}

}  // namespace platform
