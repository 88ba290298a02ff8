#pragma once

// Runs the real qta-cli binary and reads what it printed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qta::test {

struct CliRun {
  int exit_status = -1;
  std::string out;
  std::string err;
  QJsonObject json;
};

inline std::string Quoted(const std::string& arg) { return "'" + arg + "'"; }

inline CliRun RunCli(const std::vector<std::string>& args) {
  const std::filesystem::path err_file =
      std::filesystem::temp_directory_path() / ("qta_cli_err_" + std::to_string(::getpid()));
  std::string command = Quoted(QTA_CLI);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " 2>" + Quoted(err_file.string());

  CliRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream err;
  err << std::ifstream(err_file).rdbuf();
  run.err = err.str();
  std::filesystem::remove(err_file);
  run.json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
  return run;
}

// The output must be valid UTF-8 JSON, whatever the record held.
inline void ExpectValidJson(const std::string& out) {
  QJsonParseError error;
  QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  EXPECT_EQ(QString::fromUtf8(out).toStdString(), out) << "not valid UTF-8";
}

inline std::vector<std::string> Texts(const QJsonValue& array) {
  std::vector<std::string> texts;
  for (const QJsonValue& value : array.toArray()) texts.push_back(value.toString().toStdString());
  return texts;
}

}  // namespace qta::test
