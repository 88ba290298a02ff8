/*
 * Holds each qta-cli command's help in a fixed table and builds from it the usage lines, the whole
 * help and one command's help. Find looks a command up by name. Synopsis and OneLineSynopsis lay
 * out its synopsis after a lead such as "usage: ", either with continuation lines under the
 * arguments or joined on one line. For an unknown name UsageOf falls back to the usage of every
 * command, while HelpOf gives nothing and leaves the choice to its caller.
 */
#include "app/cli/command_help.h"

#include <array>

namespace qta::cli {
namespace {

// One table entry; all three are views of string literals, which lets the table be constexpr.
struct CommandHelp {
  std::string_view name;
  std::string_view synopsis;     // the words after "qta-cli", in lines
  std::string_view description;  // paragraphs, each line indented by two spaces
};

// The order here is the order of every listing: usage lines, the help's synopsis block and the
// per-command sections. Adding a command means raising the 8 as well, since more initializers than
// that will not compile. A synopsis may break over lines with a line break, which Synopsis indents
// and OneLineSynopsis turns into a space.
constexpr std::array<CommandHelp, 8> kCommands{{
    {"dump", "dump RECORD [--page N]",
     "  Loads RECORD as the viewer does and prints what the viewer holds as JSON:\n"
     "  the charts' series, the summary, the notes of faulty lines, the stages.\n"
     "  --page N shows stage N (1 to the record's stage count) as paging would.\n"
     "  Status 0 when the record loaded, 1 when the load ended with a message\n"
     "  (its text and reason in the JSON and on standard error).\n"},
    {"charts", "charts RECORD DIR [--size WxH] [--force]",
     "  Writes the three charts of RECORD as PNG pictures into DIR (made where\n"
     "  missing): Chart_Scan.png, Chart_Work_0.png and Chart_Check.png, all three or\n"
     "  none. --size is the charts' size in pixels, from 160x100 to 4000x4000\n"
     "  (default 640x400). Never writes over the record; replaces existing pictures\n"
     "  only with --force.\n"},
    {"report",
     "report RECORD OUT.docx|OUT.pdf [--size WxH] [--evaluation]\n"
     "[--settings FILE.ini [--fields FILE.json]] [--force]",
     "  Writes the report of RECORD in the format OUT's extension names (.docx or\n"
     "  .pdf, in any case; any other name is refused). --size is the charts' size\n"
     "  in their own pixels, as in a window; the PDF draws them as vectors, the\n"
     "  .docx as pictures of at least 200 ppi. --evaluation ends the report with\n"
     "  the aging-effect evaluation. --settings names lab settings (as\n"
     "  samples/lab.ini); where they ask for the test-report form, --fields gives\n"
     "  the job's fields as JSON (as samples/fields.json). Never writes over the\n"
     "  record; replaces an existing file only with --force. Settings or fields\n"
     "  that cannot make a report end with status 2, a logo that cannot be read or\n"
     "  a counter that gives no number with status 1; then nothing is written and\n"
     "  no report number is used.\n"},
    {"export", "export RECORD DIR [--force]",
     "  Writes every curve of RECORD as CSV into DIR: sweep_before.csv, stage_1.csv\n"
     "  ... stage_N.csv and sweep_after.csv, all of them or none. UTF-8 with a\n"
     "  byte-order mark, a header line (speed_rpm,acceleration_g or\n"
     "  time_s,acceleration_g) and one point a line, each number rounded to 15\n"
     "  significant digits without trailing zeros. Replaces existing files only\n"
     "  with --force, the record never.\n"},
    {"evaluate", "evaluate RECORD",
     "  Prints the aging-effect evaluation of RECORD (the curve-observation method\n"
     "  of JB/T 5926-2005, 5.1) as JSON: the measures of both sweeps and every\n"
     "  stage, the items a-f (null where they could not be measured), achieved,\n"
     "  and under unmeasured what could not be measured and why. Status as dump.\n"},
    {"batch",
     "batch DIR OUTDIR [--format docx|pdf] [--size WxH] [--evaluation]\n"
     "[--settings FILE.ini [--fields FILE.csv]] [--jobs N] [--force]",
     "  Writes the report of every record under DIR (*.QTA and *.qta in every\n"
     "  subfolder; links to folders are not followed) to OUTDIR at the same\n"
     "  relative path (a/b/x.QTA becomes OUTDIR/a/b/x.docx or .pdf; x.QTA and x.qta\n"
     "  of one folder become x.QTA.docx and x.qta.docx), and OUTDIR/summary.csv\n"
     "  with one row per record in path order: path, loaded, message, component,\n"
     "  sweep range, stages, resonances before and after, shift, acceleration\n"
     "  change and completion time (with --evaluation also items_met and\n"
     "  achieved). Every path that cannot be read and every folder that cannot be\n"
     "  searched gets a row with the reason. A text cell a spreadsheet would run as\n"
     "  a formula gets a leading '. Records run on N workers (default: the\n"
     "  machine's cores). An existing report is kept unless --force, and so is an\n"
     "  earlier summary.csv: the table then goes to summary-2.csv, -3, ... Ctrl-C\n"
     "  stops after the records running, with a table of what finished.\n"
     "  --settings gives the test-report form, each record's fields from its row\n"
     "  of the CSV file (a header row naming the column path and the fields' keys);\n"
     "  a record without a row is not reported. Status 0 when every record loaded\n"
     "  and was reported, 1 when some did not.\n"},
    {"index", "index ROOT... [--catalog FILE] [--jobs N]",
     "  Registers the folders ROOT in the catalogue of records and brings its rows\n"
     "  of them up to date: one row per record (*.QTA and *.qta in every subfolder,\n"
     "  found as batch finds them) with its size, time, hash, whether it loaded\n"
     "  (the message if not), the summary's fields, the stages, the resonances and\n"
     "  the evaluation. Only records that are new or whose size or time changed are\n"
     "  read, on N workers (default: the machine's cores); a record moved or renamed\n"
     "  is known again by its hash, a record gone is removed, and a folder that\n"
     "  cannot be reached keeps its rows, marked unavailable. The catalogue is\n"
     "  FILE, or catalogue.sqlite in the user's data folder; a damaged one is set\n"
     "  aside (FILE.damaged) and made anew. Progress on standard error, a summary\n"
     "  line at the end. Ctrl-C stops after the records being read; what was read\n"
     "  is kept and the next run goes on. Status 0 when every folder was indexed,\n"
     "  1 when one could not be reached, the run was interrupted or the catalogue\n"
     "  could not be used.\n"},
    {"query",
     "query [--catalog FILE] [--component TEXT] [--text WORDS] [--from DATE]\n"
     "[--to DATE] [--achieved yes|no] [--format csv|json] [--out FILE [--force]]",
     "  Prints the catalogue's records that pass every condition given, in path\n"
     "  order: --component, a part of the component name; --text, words each found\n"
     "  in the component name or the path; --from and --to, completion dates\n"
     "  (2024-05-16, both included); --achieved, whether the evaluation judged the\n"
     "  aging effective. As CSV (UTF-8 with a byte-order mark, cells as batch's\n"
     "  table has them) or JSON (an array with an object per record), on standard\n"
     "  output or into FILE, which is replaced only with --force. Status 0 also\n"
     "  when no record passes (said on standard error), 1 when the catalogue cannot\n"
     "  be read.\n"},
}};

// Printed in HelpText after the usage block and before the per-command sections.
constexpr char kAbout[] =
    "Runs the commands of the QTA-50 record viewer on the record files (*.QTA) of\n"
    "a vibratory aging instrument without a window: the loaded state, the charts,\n"
    "the report, the curves, the aging-effect evaluation, the reports of a whole\n"
    "folder of records, and a catalogue of the records of many folders, searched\n"
    "by their fields.\n";

// Ends HelpText, after the last command's description.
constexpr char kClosing[] =
    "Exit status:\n"
    "  0   the command did what it was asked\n"
    "  1   it ended with a message or wrote nothing (the reason on standard error)\n"
    "  2   wrong arguments\n"
    "\n"
    "Files:\n"
    "  ~/.config/qta/lab-report.ini   the lab settings of the test-report form\n"
    "  ~/.config/qta/report-numbers.txt\n"
    "                                 the report-number counter\n"
    "  ~/.local/share/qta/catalogue.sqlite\n"
    "                                 the catalogue of records\n"
    "\n"
    "Examples:\n"
    "  qta-cli report record.QTA report.pdf --evaluation\n"
    "\n"
    "  qta-cli batch records/ reports/ --format pdf --jobs 2\n"
    "\n"
    "  qta-cli index /srv/records && qta-cli query --text HZ-2008 --format json\n"
    "\n"
    "  qta-cli report record.QTA report.docx --settings lab.ini --fields job.json\n";

// A linear search over the table; the first entry with an equal name wins, and an unknown name
// gives nullptr.
const CommandHelp* Find(std::string_view name) {
  for (const CommandHelp& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// The synopsis after LEAD on one line, as the usage block of the whole help has it (help2man
// takes that block for the manual page's synopsis, one line a command).
std::string OneLineSynopsis(const CommandHelp& command, std::string_view lead) {
  // Each line break in the synopsis becomes a space, so batch's two synopsis lines come out as one
  // line ending in "[--jobs N] [--force]".
  std::string text(lead);
  text += "qta-cli ";
  for (char c : command.synopsis) text += c == '\n' ? ' ' : c;
  return text + "\n";
}

// The synopsis after LEAD, every line after the first indented under the command's arguments.
std::string Synopsis(const CommandHelp& command, std::string_view lead) {
  // The indent spans the lead, "qta-cli ", the command's name and the space after it, so
  // continuation lines start under the first argument. For report after "usage: " that is 7 + 8 +
  // 6 + 1 = 22 spaces. This relies on each synopsis beginning with its command's name and one
  // space, as every entry does.
  const std::string indent(
      lead.size() + std::string_view("qta-cli ").size() + command.name.size() + 1, ' ');
  std::string text(lead);
  text += "qta-cli ";
  for (char c : command.synopsis) {
    text += c;
    // The indent follows each line break inside the synopsis, so the final line break added below
    // carries no indent.
    if (c == '\n') text += indent;
  }
  return text + "\n";
}

}  // namespace

std::string UsageOf(std::string_view name) {
  const CommandHelp* command = Find(name);
  // An unknown name gets the usage of every command instead of nothing.
  return command ? Synopsis(*command, "usage: ") : UsageOfAll();
}

std::string UsageOfAll() {
  std::string text;
  for (const CommandHelp& command : kCommands) {
    // Only the first synopsis gets "usage: ", since text is empty only then. "usage: " and "  or:
    // " are both seven characters, so every command's continuation lines line up.
    text += Synopsis(command, text.empty() ? "usage: " : "  or:  ");
  }
  return text + "  or:  qta-cli --help | --version | COMMAND --help\n";
}

std::string HelpText() {
  std::string text;
  for (const CommandHelp& command : kCommands) {
    // Unlike UsageOfAll, each synopsis here sits on one line, and the lead is capitalised as
    // "Usage: ".
    text += OneLineSynopsis(command, text.empty() ? "Usage: " : "  or:  ");
  }
  text += "  or:  qta-cli --help | --version | COMMAND --help\n";
  text += kAbout;
  for (const CommandHelp& command : kCommands) {
    text += "\n";
    text += command.name;
    text += ":\n";
    // Each section repeats its synopsis after a two-space lead, with continuation lines under its
    // arguments, then a blank line and the description, whose lines already carry their own
    // two-space indent.
    text += Synopsis(command, "  ");
    text += "\n";
    text += command.description;
  }
  // A blank line separates the last description from the closing text.
  return text + "\n" + kClosing;
}

// An unknown name gives nullopt, not the full usage that UsageOf falls back to.
std::optional<std::string> HelpOf(std::string_view name) {
  const CommandHelp* command = Find(name);
  if (!command) return std::nullopt;
  // One command's help: its usage lines, a blank line, then its description, which already ends in
  // a line break.
  return Synopsis(*command, "usage: ") + "\n" + std::string(command->description);
}

}  // namespace qta::cli
