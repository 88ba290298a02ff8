#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qta::catalogue {

// A failure of SQLite: its message and its primary result code (SQLITE_BUSY, SQLITE_CORRUPT...).
class SqliteError : public std::runtime_error {
 public:
  SqliteError(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// One connection to a catalogue file, closed with the object.
class Database {
 public:
  enum class Access {
    Write,     // read-write, the file made where missing
    Read,      // read-only
    Unchanged  // read-only from a file or folder nothing may be written to, not even a lock
  };
  // Opens `path` (UTF-8). Throws SqliteError.
  Database(const std::string& path, Access access);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* Handle() const { return db_; }
  // Runs statements without parameters (the schema's own text only). Throws SqliteError.
  void Execute(std::string_view sql);
  std::int64_t IntPragma(std::string_view name);
  std::int64_t LastInsertId() const;
  // The rows the last statement inserted, changed or deleted.
  std::int64_t Changes() const;
  // Whether SQLite opened the file read-only although writing was asked for.
  bool ReadOnly() const;

 private:
  sqlite3* db_ = nullptr;
};

// A prepared statement whose values are bound as parameters, never written into its text.
class Statement {
 public:
  Statement(Database& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters counted from 1; an empty optional binds NULL.
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, std::optional<double> value);
  Statement& Bind(int index, std::optional<std::int64_t> value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindNull(int index);
  // The next row: true while there is one. Throws SqliteError.
  bool Step();
  // Runs a statement that returns no rows and makes it ready to run again.
  void Run();
  void Reset();

  enum class Kind { Integer, Real, Text, Blob, Null };
  Kind Type(int column) const;
  bool IsNull(int column) const;
  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  std::string Blob(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// A transaction that takes the write lock at once (BEGIN IMMEDIATE), rolled back unless committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(Database& db);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool open_ = true;
};

}  // namespace qta::catalogue
