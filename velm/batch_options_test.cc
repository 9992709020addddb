// The command line of a run of envelopes or labels.
#include "velm/batch_options.h"

#include <gtest/gtest.h>

namespace velm {
namespace {

// Parses words that must be accepted. A refusal fails the test with its message and yields default
// options, so the checks that follow still run.
BatchOptions Parsed(const std::vector<std::string>& args) {
  auto parsed = ParseBatchOptions(args);
  EXPECT_TRUE(std::holds_alternative<BatchOptions>(parsed))
      << (std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "");
  return std::holds_alternative<BatchOptions>(parsed) ? std::get<BatchOptions>(parsed)
                                                      : BatchOptions{};
}

TEST(BatchOptions, DefaultsAreNo10PersonFirstToThePrinter) {
  // A lone file name leaves every option at its default.
  const BatchOptions o = Parsed({"VELMDB.ASC"});
  EXPECT_EQ(o.file, "VELMDB.ASC");
  EXPECT_EQ(o.layout_choice, 1);
  EXPECT_FALSE(o.upper || o.abbrev || o.skip_bad);
  EXPECT_FALSE(o.envelope.has_value());
  EXPECT_EQ(o.labels, nullptr);
  EXPECT_EQ(o.output, "");
}

TEST(BatchOptions, EveryOptionInBothSpellings) {
  // The same options as separate words, and with "=" or a joined -o value. "L7160" and "l7160"
  // find the same stock, whose name is lowercase.
  const BatchOptions a = Parsed({"--labels", "L7160", "--skip", "4", "--layout", "3", "--upper",
                                 "--abbrev", "-o", "out.pdf", "--skip-bad", "in.asc"});
  const BatchOptions b = Parsed({"in.asc", "--labels=l7160", "--skip=4", "--layout=3", "--upper",
                                 "--abbrev", "-oout.pdf", "--skip-bad"});
  for (const BatchOptions& o : {a, b}) {
    EXPECT_EQ(o.file, "in.asc");
    ASSERT_NE(o.labels, nullptr);
    EXPECT_STREQ(o.labels->name, "l7160");
    EXPECT_EQ(o.skip, 4);
    EXPECT_EQ(o.layout_choice, 3);
    EXPECT_TRUE(o.upper && o.abbrev && o.skip_bad);
    EXPECT_EQ(o.output, "out.pdf");
  }
  // --sort's value is lowercased before it is read, so ZIP gives kZip. --no-print is accepted here
  // because a proof is asked for.
  const BatchOptions m = Parsed({"in.asc", "--sort=ZIP", "--check", "--usps", "--proof", "p.pdf",
                                 "--no-print", "--labels", "5167", "--offset", "1.5,-0.5"});
  EXPECT_EQ(m.order, RunOrder::kZip);
  EXPECT_TRUE(m.check && m.usps && m.no_print);
  EXPECT_EQ(m.proof, "p.pdf");
  // "1.5,-0.5" reads as X 1.5 and Y -0.5 millimetres.
  EXPECT_EQ(m.offset, (LabelOffset{1.5, -0.5}));
  // Neither --return-labels nor --labels list needs an input file.
  const BatchOptions r = Parsed({"--return-labels"});
  EXPECT_TRUE(r.return_labels);
  EXPECT_STREQ(r.labels->name, "5167");  // the return-address stock unless told
  EXPECT_TRUE(Parsed({"--labels", "list"}).list_labels);
  // Without the "--", "-odd name.asc" would read as -o with the value "dd name.asc".
  const BatchOptions e = Parsed({"--envelope", "DL", "--", "-odd name.asc"});
  ASSERT_TRUE(e.envelope.has_value());
  EXPECT_STREQ(e.envelope->media, "EnvDL");
  // The DL width, stored as 220 / 25.4 inches, turns back into 220 mm.
  EXPECT_NEAR(e.envelope->width_in * 25.4, 220, 1e-9);
  EXPECT_EQ(e.file, "-odd name.asc");
}

TEST(BatchOptions, RefusesWhatItCannotDo) {
  // Each case must be refused with exactly this message. Several get through the word-by-word pass
  // and fail only in the checks after it, such as --offset without --labels, or --skip 30, which
  // leaves none of 5160's 30 labels.
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{}, "no input file (the export file, VELMDB.ASC)"},
      {{"a", "b"}, "more than one input file: a and b"},
      {{"a", "--layout", "4"}, "--layout is 1, 2 or 3, not 4"},
      {{"a", "--layout"}, "--layout needs a value"},
      {{"a", "--envelope", "a4"}, "--envelope is no10, dl, c5 or c6, not a4"},
      {{"a", "--labels", "5165"},
       "--labels is one of 5160, 8160, 5161, 5162, 5163, 5167, l7159, l7160, l7161, l7162, "
       "l7163, 30252 (or list), not 5165"},
      {{"a", "--labels", "30252", "--skip", "1"}, "--skip is for sheets; 30252 is a roll"},
      {{"a", "--sort", "city"}, "--sort is zip or name, not city"},
      {{"a", "--labels", "5160", "--offset", "1"},
       "--offset is X,Y in millimetres (right, down; -25 to 25), not 1"},
      {{"a", "--labels", "5160", "--offset", "30,0"},
       "--offset is X,Y in millimetres (right, down; -25 to 25), not 30,0"},
      {{"a", "--offset", "1,1"}, "--offset is for label stocks (--labels)"},
      {{"a", "--no-print"},
       "--no-print is for --check or --proof: without them nothing would be made"},
      {{"a", "--check", "--no-print", "-o", "x.pdf"}, "--no-print and -o exclude each other"},
      {{"--calibrate"}, "--calibrate needs --labels STOCK"},
      {{"a", "--return-labels"}, "--return-labels reads no input file, but a was given"},
      {{"--return-labels", "--sort", "zip"},
       "--return-labels makes no run of addresses: no --sort, --check, --proof, --no-print"},
      {{"a", "--skip", "3"}, "--skip is for label sheets (--labels)"},
      {{"a", "--labels", "5160", "--skip", "-1"}, "--skip needs a number of labels, not -1"},
      {{"a", "--labels", "5160", "--skip", "30"},
       "--skip 30 leaves no label of a 5160 sheet (30 labels)"},
      {{"a", "--labels", "l7160", "--envelope", "c5"},
       "--envelope and --labels exclude each other"},
      {{"a", "--upper=yes"}, "--upper takes no value"},
      {{"a", "--colour"}, "unknown option --colour"},
  };
  // ASSERT ends the test at the first case that parses, naming the message it expected.
  for (const auto& c : cases) {
    const auto parsed = ParseBatchOptions(c.args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.problem;
    EXPECT_EQ(std::get<std::string>(parsed), c.problem);
  }
}

// 1, 2 and 3 give the person-first, company-first and attention layouts.
TEST(BatchOptions, LayoutChoicesAreTheFunctionKeys) {
  EXPECT_EQ(AddressLayoutForChoice(1), records::kPersonFirstLayout);
  EXPECT_EQ(AddressLayoutForChoice(2), records::kCompanyFirstLayout);
  EXPECT_EQ(AddressLayoutForChoice(3), records::kAttentionLayout);
}

}  // namespace
}  // namespace velm
