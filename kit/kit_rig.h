#pragma once

// Test helper: a whole emulated PC on the headless front end with the kit
// over it.

#include <string>

#include "frontends/headless_rig.h"
#include "kit/kit.h"

namespace kit::testing {

struct KitRig : frontends::HeadlessRig {
  using HeadlessRig::HeadlessRig;
  Kit kit{machine};
};

}  // namespace kit::testing
