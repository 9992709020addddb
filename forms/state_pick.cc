#include "forms/state_pick.h"

#include <vector>

#include "records/state_table.h"

namespace forms {

std::string PickState(kit::Kit& kit, const kit::PickColours& colours, uint16_t& StateChoice) {
  const std::vector<std::string> items(records::StateTable.begin(), records::StateTable.end());
  kit::PickListLayout layout;
  layout.left = 8;
  layout.top = 7;
  layout.right = 73;
  layout.bottom = 19;
  layout.columns = 2;
  layout.title = kStatePickTitle;
  layout.colours = colours;
  layout.letter_search = true;
  const kit::PickResult result = kit::PickList(kit, items, layout, StateChoice);
  StateChoice = static_cast<uint16_t>(result.choice);
  return std::string(records::StateEntry(StateChoice));
}

}  // namespace forms
