#include "app/switches.h"

#include <cctype>

namespace app {
namespace {

constexpr std::size_t kCommandLineMax = 80;

bool HasSwitch(const std::string& line, char letter) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if (line[i] == '/' && std::toupper(static_cast<unsigned char>(line[i + 1])) == letter)
      return true;
  return false;
}

}  // namespace

Switches ReadSwitches(const std::vector<std::string>& parameters, const std::string& program_dir) {
  Switches s;
  for (const auto& p : parameters) s.CommandLine = (s.CommandLine + p).substr(0, kCommandLineMax);
  s.NoSound = HasSwitch(s.CommandLine, 'S');
  s.UpperCaseStyle = HasSwitch(s.CommandLine, 'U');
  s.AbbreviatedStates = HasSwitch(s.CommandLine, 'A');
  s.NameFromFirstParameter = HasSwitch(s.CommandLine, 'F');
  s.ForceMonochrome = HasSwitch(s.CommandLine, 'M');
  // /F names the data base with characters 3 to 10 of the first parameter,
  // wherever /F itself was written.
  std::string name = "VELMDB";
  if (s.NameFromFirstParameter) {
    const std::string first = parameters.empty() ? "" : parameters.front();
    name = first.size() > 2 ? first.substr(2, 8) : "";
  }
  s.DatabaseBase = program_dir + name;
  return s;
}

}  // namespace app
