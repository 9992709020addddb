// Replays a fuzz target's seed corpus and every input that once found a fault
// through the target's own entry point, in the ordinary build: a fault that
// comes back fails here without a fuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

struct Input {
  std::string label;  // folder and file name, as a test name allows
  fs::path path;
};

std::vector<Input> Inputs() {
  std::vector<Input> inputs;
  for (const char* folder : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(FUZZ_DIR) / folder / FUZZ_NAME;
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::string label = std::string(folder) + "_" + file.filename().string();
      for (char& c : label)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      inputs.push_back({label, file});
    }
  }
  return inputs;
}

// Test output names the file rather than dumping the struct's bytes.
void PrintTo(const Input& input, std::ostream* os) { *os << input.path; }

class Replay : public testing::TestWithParam<Input> {};

TEST_P(Replay, EndsCleanly) {
  std::ifstream in(GetParam().path, std::ios::binary);
  ASSERT_TRUE(in) << GetParam().path;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(FUZZ_SUITE, Replay, testing::ValuesIn(Inputs()),
                         [](const testing::TestParamInfo<Input>& param) {
                           return param.param.label;
                         });

}  // namespace
