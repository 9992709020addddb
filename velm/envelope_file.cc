#include "velm/envelope_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/replace_file.h"

namespace velm {
namespace {

constexpr std::string_view kSuffix = ".pdf";
constexpr int kTries = 1000;

}  // namespace

std::string EnvelopeFileName(int number, const std::string& prefix) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", number);
  return prefix + digits + std::string(kSuffix);
}

int NextEnvelopeNumber(const std::vector<std::string>& names, const std::string& prefix) {
  int highest = 0;
  for (const std::string& name : names) {
    if (name.size() <= prefix.size() + kSuffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(kSuffix))
      continue;
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    highest = std::max(highest, std::stoi(digits));
  }
  return highest + 1;
}

SaveOutcome SaveNewEnvelope(const std::string& dir, const std::string& pdf,
                            const std::string& prefix) {
  SaveOutcome outcome;
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    names.push_back(entry.path().filename().string());
  if (ec) {
    outcome.problem = "cannot read " + dir + ": " + ec.message();
    return outcome;
  }
  int number = NextEnvelopeNumber(names, prefix);
  for (int tries = 0; tries < kTries; ++tries, ++number) {
    const std::string path = dir + EnvelopeFileName(number, prefix);
    // The whole PDF takes a number only where none is, taken by another run
    // a moment ago or a link planted there: a half-written envelope never
    // shows under a number, and nothing is followed or overwritten.
    const int error = host::ReplaceFileWith(path, pdf, host::FileReplacement::Naming::kNewOnly);
    if (error == EEXIST) continue;
    if (error != 0) {
      outcome.problem = "cannot write " + path + ": " + std::strerror(error);
      return outcome;
    }
    outcome.path = path;
    return outcome;
  }
  outcome.problem = "no free " + prefix + "NNNN.pdf number in " + dir;
  return outcome;
}

}  // namespace velm
