/*
 * Turns the words that follow --batch into a BatchOptions, or into the message for the first thing
 * wrong with them. ParseBatchOptions reads the words in one pass. Each word becomes a name and a
 * value, and the value is checked at once. A later word for the same option replaces an earlier
 * one. After the pass it checks how the options combine. Number reads the integer values,
 * EnvelopeSizes is the table --envelope looks up, and AddressLayoutForChoice turns the --layout
 * number into a layout.
 */
#include "velm/batch_options.h"

#include <charconv>

#include "text/ascii_case.h"

namespace velm {
namespace {

// Reads the whole text as a base-10 int or gives nothing. "", "4x", " 4", "+4" and values beyond
// int's range all fail. "-1" reads as -1 and is left to the caller's range check.
std::optional<int> Number(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

const std::vector<EnvelopeSize>& EnvelopeSizes() {
  // Built once, on the first call, and kept for the program's life, so the returned reference
  // stays valid. Sizes are in inches; the metric ones are divided by 25.4, so DL's 220 mm is about
  // 8.661 in.
  static const std::vector<EnvelopeSize> sizes = {
      {"no10", 9.5, 4.125, "Env10"},
      {"dl", 220 / 25.4, 110 / 25.4, "EnvDL"},
      {"c5", 229 / 25.4, 162 / 25.4, "EnvC5"},
      {"c6", 162 / 25.4, 114 / 25.4, "EnvC6"},
  };
  return sizes;
}

records::AddressLayout AddressLayoutForChoice(int choice) {
  // Any number but 2 or 3 gives the person-first layout; the parser lets only 1 to 3 through.
  switch (choice) {
    case 2:
      return records::kCompanyFirstLayout;
    case 3:
      return records::kAttentionLayout;
    default:
      return records::kPersonFirstLayout;
  }
}

std::variant<BatchOptions, std::string> ParseBatchOptions(const std::vector<std::string>& args) {
  BatchOptions o;
  bool have_file = false, skip_given = false, options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A word is the input file when it follows "--", is empty, lacks a leading '-', or is "-"
    // alone; a second such word is an error.
    if (options_done || arg.empty() || arg[0] != '-' || arg == "-") {
      if (have_file) return "more than one input file: " + o.file + " and " + arg;
      o.file = arg;
      have_file = true;
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    std::string name = arg, value;
    bool has_value = false;
    // Only a word starting with "--" splits at '=', so "--layout=2" gives name --layout and value
    // 2. -o instead takes what is joined to it, so "-oout.pdf" gives out.pdf.
    if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      has_value = true;
    } else if (arg.starts_with("-o") && arg.size() > 2) {
      name = "-o";
      value = arg.substr(2);
      has_value = true;
    }
    const bool takes_value = name == "--layout" || name == "--envelope" || name == "--labels" ||
                             name == "--skip" || name == "-o" || name == "--output" ||
                             name == "--sort" || name == "--proof" || name == "--offset";
    if (takes_value && !has_value) {
      if (i + 1 >= args.size()) return name + " needs a value";
      // The next word is the value whatever it looks like, so "--proof --check" names a proof file
      // "--check".
      value = args[++i];
    } else if (!takes_value && has_value) {
      return name + " takes no value";
    }

    if (name == "--layout") {
      const std::optional<int> n = Number(value);
      if (!n || *n < 1 || *n > 3) return "--layout is 1, 2 or 3, not " + value;
      o.layout_choice = *n;
    } else if (name == "--upper") {
      o.upper = true;
    } else if (name == "--abbrev") {
      o.abbrev = true;
    } else if (name == "--skip-bad") {
      o.skip_bad = true;
    } else if (name == "--envelope") {
      // Cleared first so that the check below reflects only this word; the value is lowercased, so
      // "DL" finds dl.
      o.envelope.reset();
      for (const EnvelopeSize& size : EnvelopeSizes())
        if (text::AsciiLower(value) == size.name) o.envelope = size;
      if (!o.envelope) return "--envelope is no10, dl, c5 or c6, not " + value;
    } else if (name == "--labels") {
      // For "list", list_labels lets the value through whether or not a sheet is found; a later
      // --labels naming a stock sets it false again.
      o.list_labels = text::AsciiLower(value) == "list";
      o.labels = FindLabelSheet(text::AsciiLower(value));
      if (!o.labels && !o.list_labels)
        return "--labels is one of " + LabelSheetNames() + " (or list), not " + value;
    } else if (name == "--usps") {
      o.usps = true;
    } else if (name == "--check") {
      o.check = true;
    } else if (name == "--no-print") {
      o.no_print = true;
    } else if (name == "--return-labels") {
      o.return_labels = true;
    } else if (name == "--calibrate") {
      o.calibrate = true;
    } else if (name == "--sort") {
      const std::optional<RunOrder> order = ParseRunOrder(text::AsciiLower(value));
      if (!order) return "--sort is zip or name, not " + value;
      o.order = *order;
    } else if (name == "--proof") {
      if (value.empty()) return "--proof needs a file name";
      o.proof = value;
    } else if (name == "--offset") {
      o.offset = ParseLabelOffset(value);
      if (!o.offset) return "--offset is X,Y in millimetres (right, down; -25 to 25), not " + value;
    } else if (name == "--skip") {
      const std::optional<int> n = Number(value);
      if (!n || *n < 0) return "--skip needs a number of labels, not " + value;
      o.skip = *n;
      // Kept apart from skip so that even --skip 0 is refused without a label stock.
      skip_given = true;
    } else if (name == "-o" || name == "--output") {
      if (value.empty()) return name + " needs a file name";
      o.output = value;
    } else {
      return "unknown option " + name;
    }
  }
  // Listing the stocks needs nothing else, so every check below is passed over, the input-file
  // check included.
  if (o.list_labels) return o;
  if (o.return_labels && o.calibrate) return "--return-labels and --calibrate exclude each other";
  // This must come before the --offset and --skip checks, so that --return-labels with --skip
  // passes them on the default 5167 stock.
  if (o.return_labels && !o.labels) o.labels = FindLabelSheet("5167");
  if (o.calibrate && !o.labels) return "--calibrate needs --labels STOCK";
  // Both modes together were refused above, so mode names the one given.
  if (o.return_labels || o.calibrate) {
    const char* mode = o.calibrate ? "--calibrate" : "--return-labels";
    if (have_file) return std::string(mode) + " reads no input file, but " + o.file + " was given";
    if (o.envelope) return std::string(mode) + " is for label stocks (--labels)";
    if (o.order != RunOrder::kFile || o.check || !o.proof.empty() || o.no_print)
      return std::string(mode) +
             " makes no run of addresses: no --sort, --check, --proof, --no-print";
  } else if (!have_file) {
    return "no input file (the export file, VELMDB.ASC)";
  }
  if (o.no_print && (o.proof.empty() && !o.check))
    return "--no-print is for --check or --proof: without them nothing would be made";
  if (o.no_print && !o.output.empty()) return "--no-print and -o exclude each other";
  if (o.envelope && o.labels) return "--envelope and --labels exclude each other";
  if (o.offset && !o.labels) return "--offset is for label stocks (--labels)";
  if (skip_given && !o.labels) return "--skip is for label sheets (--labels)";
  // One label per sheet marks a roll, where skipping labels has no meaning.
  if (skip_given && o.labels && o.labels->PerSheet() == 1)
    return std::string("--skip is for sheets; ") + o.labels->name + " is a roll";
  // At least one label of the first sheet must stay. On 5160, with 30 to a sheet, --skip 29 passes
  // and --skip 30 fails.
  if (o.labels && o.skip >= o.labels->PerSheet())
    return "--skip " + std::to_string(o.skip) + " leaves no label of a " + o.labels->name +
           " sheet (" + std::to_string(o.labels->PerSheet()) + " labels)";
  return o;
}

}  // namespace velm
