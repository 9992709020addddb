// The little-endian helpers live in formats/le.h, shared with dbreset; these names keep the
// callers that still spell them platform:: working until they include formats/le.h directly.
#pragma once

#include "formats/le.h"

namespace platform {

using formats::GetLE16;
using formats::GetLE32;
using formats::GetLE32Signed;
using formats::PutLE16;
using formats::PutLE32;
using formats::PutLE32Signed;

}  // namespace platform
