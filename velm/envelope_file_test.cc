#include "velm/envelope_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace velm {
namespace {

namespace fs = std::filesystem;

TEST(EnvelopeFileName, CountsWithFourDigitsAtLeast) {
  EXPECT_EQ(EnvelopeFileName(1), "envelope-0001.pdf");
  EXPECT_EQ(EnvelopeFileName(9999), "envelope-9999.pdf");
  EXPECT_EQ(EnvelopeFileName(10000), "envelope-10000.pdf");
}

TEST(NextEnvelopeNumber, FollowsTheHighestNumberInUse) {
  const std::vector<std::pair<std::vector<std::string>, int>> cases = {
      {{}, 1},
      {{"velm.conf", "VELMDB.DAT"}, 1},
      {{"envelope-0001.pdf", "envelope-0002.pdf"}, 3},
      {{"envelope-0007.pdf", "envelope-0002.pdf"}, 8},  // gaps are not filled
      {{"envelope-12345.pdf"}, 12346},
      {{"envelope-.pdf", "envelope-0x10.pdf", "envelope-0003.pdf.txt", "old-envelope-0009.pdf"}, 1},
      {{"envelope-99999999999999999999.pdf", "envelope-0004.pdf"}, 5},
  };
  for (const auto& [names, next] : cases)
    EXPECT_EQ(NextEnvelopeNumber(names), next) << (names.empty() ? "" : names.front());
}

TEST(SaveNewEnvelope, WritesEachEnvelopeUnderANewNumber) {
  std::string tmpl = (fs::temp_directory_path() / "velm-save-XXXXXX").string();
  const fs::path dir = mkdtemp(tmpl.data());
  std::ofstream(dir / "envelope-0002.pdf") << "keep";
  const std::string prefix = dir.string() + "/";

  const SaveOutcome first = SaveNewEnvelope(prefix, "%PDF one");
  const SaveOutcome second = SaveNewEnvelope(prefix, "%PDF two");
  EXPECT_EQ(first.path, prefix + "envelope-0003.pdf");
  EXPECT_EQ(second.path, prefix + "envelope-0004.pdf");
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(first.path), "%PDF one");
  EXPECT_EQ(read(second.path), "%PDF two");
  EXPECT_EQ(read(dir / "envelope-0002.pdf"), "keep");

  const SaveOutcome nowhere = SaveNewEnvelope(prefix + "missing/", "%PDF");
  EXPECT_TRUE(nowhere.path.empty());
  EXPECT_NE(nowhere.problem.find("missing"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velm
