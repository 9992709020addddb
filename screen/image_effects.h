// The order in which a box is revealed column by column. One step copies one
// or two whole columns and is followed by a short wait.
#pragma once

#include <vector>

namespace screen {

// How a box comes up or goes: the two column effects by their numbers, and
// the plain copy, row by row in one pass without waiting.
enum class ImageEffect : int {
  kPlain = 0,
  kOpenFromCentre = 2,
  kCloseFromSides = 3,
};

struct EffectStep {
  int first = 0;
  int second = -1;  // -1: the step copies one column
};

// True for the effects that reveal column by column.
bool IsColumnEffect(ImageEffect effect);

// The steps of a column effect over `columns` columns (0 = the left edge):
// kOpenFromCentre opens from the centre one column at a time, alternating
// outwards; kCloseFromSides closes from both sides, two columns a step. Empty
// for the plain copy.
std::vector<EffectStep> EffectSteps(ImageEffect effect, int columns);

}  // namespace screen
