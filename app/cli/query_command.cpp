// qta-cli query [--catalog FILE] [--component TEXT] [--text WORDS] [--from DATE] [--to DATE]
// [--achieved yes|no] [--format csv|json] [--out FILE [--force]]: the catalogue's rows that pass
// the filter, as a table on standard output or in FILE.
#include <QDate>
#include <QString>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/catalogue_option.h"
#include "app/cli/command_help.h"
#include "app/cli/commands.h"
#include "app/cli/record_table_text.h"
#include "catalogue/catalogue_query.h"
#include "output/output_file.h"
#include "system/console_text.h"
#include "system/native_path.h"
#include "system/path_text.h"

namespace qta::cli {
namespace {

// What the arguments ask for; an empty out means standard output, and the catalogue name goes to
// CatalogueFileOf as given, empty included.
struct QueryPlan {
  std::string catalogue;
  catalogue::RecordFilter filter;
  bool json = false;
  std::string out;
  bool force = false;
};

// A date as --from and --to take it (YYYY-MM-DD); nothing for anything else.
std::optional<std::string> DateOption(const std::string& text) {
  // Writing the parsed date back gives the one form the filter gets; a text that is no valid date,
  // such as 2024-02-30, gives nothing.
  const QDate date = QDate::fromString(QString::fromStdString(text), QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) return std::nullopt;
  return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

std::optional<QueryPlan> ParseArguments(const std::vector<std::string>& args) {
  QueryPlan plan;
  // Every option but --force takes the next argument as its value; an unknown option, or a value
  // outside the listed choices such as --format xml, makes the arguments unusable.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--force") {
      plan.force = true;
      continue;
    }
    // An option that takes a value cannot stand last, so its absence makes the arguments unusable.
    if (i + 1 >= args.size()) return std::nullopt;
    const std::string& value = args[++i];
    if (option == "--catalog") {
      plan.catalogue = value;
    } else if (option == "--component") {
      plan.filter.component = value;
    } else if (option == "--text") {
      plan.filter.text = value;
    } else if (option == "--from" || option == "--to") {
      const std::optional<std::string> date = DateOption(value);
      if (!date) {
        PrintText(stderr, "qta-cli query: %s takes a date as 2024-05-16, not %s\n", option.c_str(),
                  PathText(value).c_str());
        return std::nullopt;
      }
      (option == "--from" ? plan.filter.from : plan.filter.to) = date;
    } else if (option == "--achieved" && (value == "yes" || value == "no")) {
      plan.filter.achieved = value == "yes";
    } else if (option == "--format" && (value == "csv" || value == "json")) {
      plan.json = value == "json";
    } else if (option == "--out") {
      plan.out = value;
    } else {
      return std::nullopt;
    }
  }
  // --force only decides whether the file of --out is replaced, so without --out it is refused.
  if (plan.force && plan.out.empty()) return std::nullopt;
  return plan;
}

// Without --out the table goes to StandardOutput, which keeps its failures; with it the file goes
// through WriteFileAtomically, and an existing one is replaced only with --force.
int Write(const QueryPlan& plan, const std::string& text, StandardOutput& out) {
  if (plan.out.empty()) {
    out.Write(text);
    return 0;
  }
  const std::filesystem::path file = NativePath(plan.out);
  if (const std::optional<std::string> failure = WriteFileAtomically(
          file, text, WriteRule(plan.force ? WhenTaken::Replace : WhenTaken::Refuse))) {
    PrintText(stderr, "qta-cli query: cannot write %s: %s\n", PathText(plan.out).c_str(),
              failure->c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Exit status 2 for unusable arguments, 1 for a catalogue that cannot be opened or read or an
// output that cannot be written, 0 otherwise, an empty result included.
int RunQuery(const std::vector<std::string>& args, StandardOutput& out) {
  const std::optional<QueryPlan> plan = ParseArguments(args);
  if (!plan) {
    WriteText(stderr, UsageOf("query"));
    return 2;
  }
  const std::filesystem::path file = CatalogueFileOf(plan->catalogue);
  try {
    const catalogue::OpenedCatalogue opened = catalogue::OpenForReading(file);
    TellSetAside("query", opened);
    const catalogue::RecordTable table = catalogue::QueryRecords(*opened.db, plan->filter);
    // An empty result is only noted: the table is still written with no rows, and the status stays
    // that of the write.
    if (table.rows.empty()) WriteText(stderr, "qta-cli query: no record passes the filter\n");
    return Write(*plan, plan->json ? RecordTableJson(table) : RecordTableCsv(table), out);
  } catch (const catalogue::CatalogueRefused& refusal) {
    PrintText(stderr, "qta-cli query: %s\n", refusal.what());
  } catch (const catalogue::SqliteError& failure) {
    PrintText(stderr, "qta-cli query: the catalogue %s could not be read: %s\n",
              PathText(PathString(file)).c_str(), failure.what());
  }
  return 1;
}

}  // namespace qta::cli
