#include "records/state_table.h"

namespace records {
namespace {

// The first entry whose code equals `code`, or nullptr.
const std::string_view* FindState(std::string_view code) {
  for (const std::string_view& entry : StateTable) {
    if (entry.substr(0, 2) == code) return &entry;
  }
  return nullptr;
}

}  // namespace

std::string_view StateEntry(int number) {
  if (number < 1 || number > static_cast<int>(kStateCount)) return {};
  return StateTable[static_cast<std::size_t>(number - 1)];
}

bool IsKnownState(std::string_view code) { return FindState(code) != nullptr; }

std::string StateDisplayName(std::string_view code, bool abbreviated_states) {
  if (abbreviated_states) return std::string(code);
  const std::string_view* entry = FindState(code);
  return std::string(entry ? entry->substr(3) : code);
}

}  // namespace records
