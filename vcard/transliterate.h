// The program's one transliteration into code page 437 lives in text/; the
// vCard conversions reach it under their own namespace.
#pragma once

#include "text/transliterate.h"

namespace vcard {

using text::ToCp437;
using text::Transliterated;

}  // namespace vcard
