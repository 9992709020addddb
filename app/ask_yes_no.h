// The start-up's questions, answered on row 25 with Y or N. They come in two
// forms, each kept as the user has always seen it.
#pragma once

#include <string_view>

#include "screen/display.h"

namespace app {

enum class QuestionForm {
  // Beep; the question from column 2 of row 25, the cursor after it. Keys are
  // read until Y or N (either case), the others ignored without a sound; the
  // question is then blanked in colour 0 on 0.
  kYesOrNo,
  // `above` from column 1 of row 24 and the question from column 1 of row 25,
  // the cursor left where it was; then beep. The next key answers, any key
  // but Y (either case) meaning No; rows 24 and 25 are then cleared.
  kYesOrAnyOther,
};

// True for Y.
bool AskYesNo(screen::Display& display, QuestionForm form, std::string_view question,
              std::string_view above = {});

}  // namespace app
