#pragma once

// Test helper: the command for RunProgram that runs a built program with
// its standard error joined to its standard output and its address space
// capped, so that a program that reads without end fails at once instead of
// taking the memory of the machine the tests run on. The sanitizers reserve
// a vast address space for their shadow memory, so their builds run
// without the cap; a test's check of ExecResult::peak_memory_kb holds in
// every build.

#include <string>
#include <vector>

namespace host::testing {

constexpr long kAddressSpaceCapKb = 1L << 20;  // 1 GB: far more than a test run maps

constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

inline std::vector<std::string> CappedCommand(const std::string& program,
                                              const std::vector<std::string>& args = {}) {
  std::string script = "exec \"$0\" \"$@\" 2>&1";
  if (!kSanitized) script = "ulimit -v " + std::to_string(kAddressSpaceCapKb) + " && " + script;
  std::vector<std::string> argv = {"/bin/sh", "-c", script, program};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

}  // namespace host::testing
