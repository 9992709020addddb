// The order in which a box is revealed column by column. One step copies one
// or two whole columns and is followed by a short wait.
#pragma once

#include <vector>

namespace screen {

constexpr int kEffectOpenFromCentre = 2;
constexpr int kEffectCloseFromSides = 3;

struct EffectStep {
  int first = 0;
  int second = -1;  // -1: the step copies one column
};

// True for the effects that reveal column by column; any other effect number
// copies the image row by row in one pass without waiting.
bool IsColumnEffect(int effect);

// The steps of a column effect over `columns` columns (0 = the left edge):
// effect 2 opens from the centre one column at a time, alternating outwards;
// effect 3 closes from both sides, two columns a step. Empty for other effects.
std::vector<EffectStep> EffectSteps(int effect, int columns);

}  // namespace screen
