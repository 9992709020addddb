#include "resident/print_address.h"

#include <gtest/gtest.h>

#include "pc/pc_keys.h"

namespace resident {
namespace {

TEST(LayoutForKey, F7ToF9AndNothingElse) {
  EXPECT_EQ(LayoutForKey(pc::scan::kF7), records::kPersonFirstLayout);
  EXPECT_EQ(LayoutForKey(pc::scan::kF8), records::kCompanyFirstLayout);
  EXPECT_EQ(LayoutForKey(pc::scan::kF9), records::kAttentionLayout);
  for (uint16_t other : {0, 7, 8, 9, 10, int{pc::scan::kF6}, int{pc::scan::kF10}})
    EXPECT_EQ(LayoutForKey(other), std::nullopt) << other;
}

}  // namespace
}  // namespace resident
