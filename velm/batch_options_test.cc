// The command line of a run of envelopes or labels.
#include "velm/batch_options.h"

#include <gtest/gtest.h>

namespace velm {
namespace {

BatchOptions Parsed(const std::vector<std::string>& args) {
  auto parsed = ParseBatchOptions(args);
  EXPECT_TRUE(std::holds_alternative<BatchOptions>(parsed))
      << (std::holds_alternative<std::string>(parsed) ? std::get<std::string>(parsed) : "");
  return std::holds_alternative<BatchOptions>(parsed) ? std::get<BatchOptions>(parsed)
                                                      : BatchOptions{};
}

TEST(BatchOptions, DefaultsAreNo10PersonFirstToThePrinter) {
  const BatchOptions o = Parsed({"VELMDB.ASC"});
  EXPECT_EQ(o.file, "VELMDB.ASC");
  EXPECT_EQ(o.layout_choice, 1);
  EXPECT_FALSE(o.upper || o.abbrev || o.skip_bad);
  EXPECT_FALSE(o.envelope.has_value());
  EXPECT_EQ(o.labels, nullptr);
  EXPECT_EQ(o.output, "");
}

TEST(BatchOptions, EveryOptionInBothSpellings) {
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
  const BatchOptions e = Parsed({"--envelope", "DL", "--", "-odd name.asc"});
  ASSERT_TRUE(e.envelope.has_value());
  EXPECT_STREQ(e.envelope->media, "EnvDL");
  EXPECT_NEAR(e.envelope->width_in * 25.4, 220, 1e-9);
  EXPECT_EQ(e.file, "-odd name.asc");
}

TEST(BatchOptions, RefusesWhatItCannotDo) {
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{}, "no input file (the export file, VELMDB.ASC)"},
      {{"a", "b"}, "more than one input file: a and b"},
      {{"a", "--layout", "4"}, "--layout is 1, 2 or 3, not 4"},
      {{"a", "--layout"}, "--layout needs a value"},
      {{"a", "--envelope", "a4"}, "--envelope is no10, dl, c5 or c6, not a4"},
      {{"a", "--labels", "5161"}, "--labels is 5160 or l7160, not 5161"},
      {{"a", "--skip", "3"}, "--skip is for label sheets (--labels)"},
      {{"a", "--labels", "5160", "--skip", "-1"}, "--skip needs a number of labels, not -1"},
      {{"a", "--labels", "5160", "--skip", "30"},
       "--skip 30 leaves no label of a 5160 sheet (30 labels)"},
      {{"a", "--labels", "l7160", "--envelope", "c5"},
       "--envelope and --labels exclude each other"},
      {{"a", "--upper=yes"}, "--upper takes no value"},
      {{"a", "--colour"}, "unknown option --colour"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseBatchOptions(c.args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.problem;
    EXPECT_EQ(std::get<std::string>(parsed), c.problem);
  }
}

TEST(BatchOptions, LayoutChoicesAreTheFunctionKeys) {
  EXPECT_EQ(AddressLayoutForChoice(1), records::kPersonFirstLayout);
  EXPECT_EQ(AddressLayoutForChoice(2), records::kCompanyFirstLayout);
  EXPECT_EQ(AddressLayoutForChoice(3), records::kAttentionLayout);
}

}  // namespace
}  // namespace velm
