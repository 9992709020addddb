// The command line: all parameters joined without blanks (cut to 80
// characters) and searched for the switches /S, /U, /A, /F and /M in either
// case, anywhere. A pure function so every odd way of writing them can be
// tested.
#pragma once

#include <string>
#include <vector>

namespace app {

struct Switches {
  std::string CommandLine;
  bool NoSound = false;                 // /S
  bool UpperCaseStyle = false;          // /U
  bool AbbreviatedStates = false;       // /A
  bool NameFromFirstParameter = false;  // /F
  bool ForceMonochrome = false;         // /M
  // Path and name of the data base files without extension.
  std::string DatabaseBase;
};

Switches ReadSwitches(const std::vector<std::string>& parameters, const std::string& program_dir);

}  // namespace app
