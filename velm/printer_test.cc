#include "velm/printer.h"

#include <gtest/gtest.h>

namespace velm {
namespace {

TEST(ParseDefaultPrinter, FindsTheQueueInLpstatsAnswer) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"system default destination: office\n", "office"},
      {"system default destination: PDF-Printer \r\n", "PDF-Printer"},
      {"lpstat: something else\nsystem default destination: q2\n", "q2"},
      {"no system default destination\n", std::nullopt},
      {"system default destination: \n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [output, queue] : cases) EXPECT_EQ(ParseDefaultPrinter(output), queue) << output;
}

TEST(ParseRequestId, TakesTheIdFromLpsAnswer) {
  EXPECT_EQ(ParseRequestId("request id is office-12 (1 file(s))\n"), "office-12");
  EXPECT_EQ(ParseRequestId("request id is q-3\n"), "q-3");
  EXPECT_EQ(ParseRequestId(""), "");
}

TEST(MediaOption, NamesTheEnvelopeForLp) {
  Settings s;
  EXPECT_EQ(MediaOption(s), "Env10");
  s.width_in = 9, s.height_in = 3.875;
  EXPECT_EQ(MediaOption(s), "Custom.9x3.875in");
  s.media = "Env9";
  EXPECT_EQ(MediaOption(s), "Env9");
  s.media = "none";
  EXPECT_EQ(MediaOption(s), "");
}

}  // namespace
}  // namespace velm
