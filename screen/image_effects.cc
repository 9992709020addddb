#include "screen/image_effects.h"

namespace screen {

bool IsColumnEffect(ImageEffect effect) {
  return effect == ImageEffect::kOpenFromCentre || effect == ImageEffect::kCloseFromSides;
}

std::vector<EffectStep> EffectSteps(ImageEffect effect, int columns) {
  std::vector<EffectStep> steps;
  if (columns <= 0) return steps;
  if (effect == ImageEffect::kOpenFromCentre) {
    // Odd widths start in the middle and step left first; even widths start
    // just left of the middle and step right first, ending at the right edge.
    const bool odd = columns % 2 == 1;
    const int m = odd ? (columns - 1) / 2 : columns / 2 - 1;
    steps.push_back({m});
    for (int k = 1; static_cast<int>(steps.size()) < columns; ++k) {
      const int near = odd ? m - k : m + k, far = odd ? m + k : m - k;
      for (int col : {near, far})
        if (col >= 0 && col < columns) steps.push_back({col});
    }
  } else if (effect == ImageEffect::kCloseFromSides) {
    for (int j = 0; j <= columns - 1 - j; ++j)
      steps.push_back({j, j == columns - 1 - j ? -1 : columns - 1 - j});
  }
  return steps;
}

}  // namespace screen
