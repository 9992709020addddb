// velmdb-vcard: vCards out of VELMDB's export files and into lines its Import
// reads; see vcard_program.h.
#include <iostream>
#include <string>
#include <vector>

#include "vcard/vcard_program.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = vcard::RunVcardTool(args, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "velmdb-vcard: cannot write standard output\n";
    return vcard::exit_code::kFailed;
  }
  return code;
}
