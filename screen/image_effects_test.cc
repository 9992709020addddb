#include "screen/image_effects.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace screen {
namespace {

std::vector<int> Order(ImageEffect effect, int columns) {
  std::vector<int> order;
  for (const EffectStep& s : EffectSteps(effect, columns)) {
    order.push_back(s.first);
    if (s.second >= 0) order.push_back(s.second);
  }
  return order;
}

TEST(ImageEffects, OpenFromCentreAlternatesOutwards) {
  const std::pair<int, std::vector<int>> cases[] = {
      {1, {0}},
      {2, {0, 1}},
      {5, {2, 1, 3, 0, 4}},
      {6, {2, 3, 1, 4, 0, 5}},
      {7, {3, 2, 4, 1, 5, 0, 6}},
  };
  for (const auto& [columns, order] : cases) {
    EXPECT_EQ(Order(ImageEffect::kOpenFromCentre, columns), order) << columns;
    for (const EffectStep& s : EffectSteps(ImageEffect::kOpenFromCentre, columns))
      EXPECT_EQ(s.second, -1);  // one column a step
  }
}

TEST(ImageEffects, CloseFromSidesTakesBothEdgesEachStep) {
  EXPECT_EQ(EffectSteps(ImageEffect::kCloseFromSides, 5).size(), 3u);
  EXPECT_EQ(Order(ImageEffect::kCloseFromSides, 5), (std::vector<int>{0, 4, 1, 3, 2}));
  EXPECT_EQ(EffectSteps(ImageEffect::kCloseFromSides, 6).size(), 3u);
  EXPECT_EQ(Order(ImageEffect::kCloseFromSides, 6), (std::vector<int>{0, 5, 1, 4, 2, 3}));
  EXPECT_EQ(Order(ImageEffect::kCloseFromSides, 1), (std::vector<int>{0}));
}

TEST(ImageEffects, EveryColumnExactlyOnceForEveryWidth) {
  for (const ImageEffect effect : {ImageEffect::kOpenFromCentre, ImageEffect::kCloseFromSides})
    for (int columns = 1; columns <= 80; ++columns) {
      std::vector<int> order = Order(effect, columns);
      if (effect == ImageEffect::kOpenFromCentre) {
        EXPECT_EQ(order.back(), columns - 1) << columns;
      }
      std::sort(order.begin(), order.end());
      std::vector<int> all(columns);
      for (int i = 0; i < columns; ++i) all[i] = i;
      EXPECT_EQ(order, all) << static_cast<int>(effect) << " " << columns;
    }
}

TEST(ImageEffects, OtherNumbersAreNoColumnEffect) {
  for (int number : {0, 1, 4, 5, 6, 7, 8, 255}) {
    const auto effect = static_cast<ImageEffect>(number);
    EXPECT_FALSE(IsColumnEffect(effect));
    EXPECT_TRUE(EffectSteps(effect, 10).empty());
  }
}

}  // namespace
}  // namespace screen
