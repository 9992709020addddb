/*
 * Checks that FormatLinks and ParseLinks round-trip awkward folders, file names and UIDs, and that
 * ParseLinks names the right line and reason for each malformed text.
 */
#include "cardsync/links_file.h"

#include <gtest/gtest.h>

#include "records/record_fingerprint.h"

namespace cardsync {
namespace {

TEST(LinksFile, RoundTripsOddFileNamesUidsAndFolders) {
  Links links;
  links.folder = "/home/ann/My Cards/100%\n";
  links.removals_read = 42;
  links.removals_hash = records::BytesFingerprint("7 0000000000000abc\n");
  links.links = {{3, 1, 2, "a b.vcf", "mailto:ann@example.com some%thing"},
                 {12, 0xffffffffffffffffull, 0, "x.vcf", "urn:uuid:1\t2"}};
  // The UIDs carry a blank, a "%" and a tab, and one file name carries a blank, so each escape
  // rule is exercised on the way out and back.
  const std::string text = FormatLinks(links);
  // Only the first two lines are compared: the folder keeps its blank, but "%" becomes %25 and the
  // newline becomes %0A.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1)),
            "VELMDB sync links 1\nfolder /home/ann/My Cards/100%25%0A");
  std::string problem;
  const std::optional<Links> back = ParseLinks(text, problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(*back, links);
}

TEST(LinksFile, RefusesWhatIsNoLinksFile) {
  const std::string head = "VELMDB sync links 1\nfolder /c\nremovals 0 0000000000000000\n";
  struct Case {
    std::string text, problem;
  } cases[] = {
      {"", "line 1: cut short"},
      {"VELMDB sync links 2\n", "line 1: not a VELMDB links file"},
      {"VELMDB sync links 1\nfolder /c\n", "line 3: cut short"},
      {head + "3 0000000000000001 0000000000000002 a.vcf\n", "line 4: not a link"},
      {head + "0 0000000000000001 0000000000000002 a.vcf u\n", "line 4: not a link"},
      {head + "3 0000000000000001 0000000000000002 a.vcf u%4\n", "line 4: not a link"},
      {head + "3 0000000000000001 0000000000000002 a.vcf u", "line 4: cut short"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParseLinks(c.text, problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
  // The three header lines with no links make a complete links file.
  std::string problem;
  EXPECT_TRUE(ParseLinks(head, problem)) << problem;
}

}  // namespace
}  // namespace cardsync
