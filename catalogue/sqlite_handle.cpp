/*
 * Wraps the SQLite C interface in objects that own a connection, a prepared statement or a write
 * transaction and release it when they go out of scope. Every failing call becomes a SqliteError
 * carrying the connection's message and the primary result code. Statements and transactions keep
 * their Database's raw handle or a reference to it, so the Database must outlive them. Statements
 * bind values, step through rows and read columns between steps.
 */
#include "catalogue/sqlite_handle.h"

#include <sqlite3.h>

namespace qta::catalogue {
namespace {

// How long a writer waits for another one (a second indexer, a viewer's rescan) to commit.
constexpr int kBusyWaitMs = 30000;

// The connection's own message is more specific; without a connection only the code's generic text
// is available. The mask keeps the low byte, which holds the primary code.
[[noreturn]] void Fail(sqlite3* db, int code) {
  throw SqliteError(db ? sqlite3_errmsg(db) : sqlite3_errstr(code), code & 0xFF);
}

void Check(sqlite3* db, int code) {
  // ROW and DONE are the normal results of stepping, so they count as success too.
  if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) Fail(db, code);
}

// The URI of a file that SQLite reads as it is, taking no lock and writing nothing beside it.
std::string UnchangedUri(const std::string& path) {
  // Every byte except ASCII letters, digits and / - . _ ~ is percent-encoded, so that '?', '#',
  // '%' or UTF-8 bytes in a path are not read as URI syntax: "a b" becomes
  // "file:a%20b?immutable=1". OR-ing 0x20 folds upper-case letters onto lower-case for the letter
  // test, and bytes from 0x80 up fall outside it.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') ||
        c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

Database::Database(const std::string& path, Access access) {
  // NOMUTEX puts the connection in multi-thread mode, so it must be used from only one thread at a
  // time.
  int flags = SQLITE_OPEN_NOMUTEX;
  std::string name = path;
  switch (access) {
    case Access::Write:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
    case Access::Read:
      flags |= SQLITE_OPEN_READONLY;
      break;
    case Access::Unchanged:
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      name = UnchangedUri(path);
      break;
  }
  const int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  // The message is copied before closing because it lives in the handle. sqlite3_open_v2 can hand
  // back a handle even when it fails, and closing a null handle does nothing.
  if (code != SQLITE_OK) {
    const SqliteError error(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code), code & 0xFF);
    sqlite3_close(db_);
    throw error;
  }
  // Without the busy timeout, a second writer would fail at once with SQLITE_BUSY instead of
  // waiting.
  sqlite3_busy_timeout(db_, kBusyWaitMs);
  sqlite3_extended_result_codes(db_, 0);
}

Database::~Database() { sqlite3_close(db_); }

void Database::Execute(std::string_view sql) {
  // sqlite3_exec runs every statement in the text in turn, which a schema step holding several
  // CREATE statements needs. The copy supplies the terminating NUL.
  Check(db_, sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr));
}

std::int64_t Database::IntPragma(std::string_view name) {
  Statement pragma(*this, "PRAGMA " + std::string(name));
  return pragma.Step() ? pragma.Int(0) : 0;
}

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

std::int64_t Database::Changes() const { return sqlite3_changes(db_); }

bool Database::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

Statement::Statement(Database& db, std::string_view sql) : db_(db.Handle()) {
  // Only the first statement in `sql` is prepared; any text after it is ignored.
  Check(db_,
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, std::int64_t value) {
  Check(db_, sqlite3_bind_int64(statement_, index, value));
  return *this;
}

Statement& Statement::Bind(int index, std::optional<double> value) {
  if (!value) return BindNull(index);
  Check(db_, sqlite3_bind_double(statement_, index, *value));
  return *this;
}

Statement& Statement::Bind(int index, std::optional<std::int64_t> value) {
  if (!value) return BindNull(index);
  return Bind(index, *value);
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end once the call returns.
  Check(db_, sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  Check(db_, sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                               SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::BindNull(int index) {
  Check(db_, sqlite3_bind_null(statement_, index));
  return *this;
}

bool Statement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // The statement is reset before the throw so that it is ready to run again after the error.
  sqlite3_reset(statement_);
  Fail(db_, code);
}

void Statement::Run() {
  while (Step()) {
  }
  // The bindings are cleared as well, so each run needs all its parameters bound anew; any left
  // unbound are NULL.
  Reset();
}

void Statement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

Statement::Kind Statement::Type(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return Kind::Integer;
    case SQLITE_FLOAT:
      return Kind::Real;
    case SQLITE_TEXT:
      return Kind::Text;
    case SQLITE_BLOB:
      return Kind::Blob;
    default:
      return Kind::Null;
  }
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

double Statement::Real(int column) const { return sqlite3_column_double(statement_, column); }

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  // The length is read after the text, as SQLite requires, and it can count embedded NUL bytes. A
  // NULL column gives an empty string.
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
              : std::string();
}

std::string Statement::Blob(int column) const {
  // A zero-length blob also yields a null pointer, so only IsNull tells it apart from NULL.
  const void* bytes = sqlite3_column_blob(statement_, column);
  return bytes ? std::string(static_cast<const char*>(bytes),
                             static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
               : std::string();
}

// IMMEDIATE takes the write lock at BEGIN, so any busy wait happens here rather than at the first
// write inside the transaction.
WriteTransaction::WriteTransaction(Database& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

WriteTransaction::~WriteTransaction() {
  // This calls sqlite3_exec directly rather than Execute, so the destructor never throws; a failed
  // rollback is ignored.
  if (open_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::Commit() {
  // If COMMIT throws, open_ stays true and the destructor rolls the transaction back.
  db_.Execute("COMMIT");
  open_ = false;
}

}  // namespace qta::catalogue
