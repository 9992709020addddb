#include "exchange/import_state.h"

#include <algorithm>

namespace exchange {

int CountImportFields(const FieldOrder& positions) {
  return static_cast<int>(
      std::count_if(positions.begin(), positions.end(), [](int16_t p) { return p > 0; }));
}

}  // namespace exchange
