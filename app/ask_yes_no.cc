#include "app/ask_yes_no.h"

#include <string>

#include "records/upper_case.h"

namespace app {

bool AskYesNo(screen::Display& display, QuestionForm form, std::string_view question,
              std::string_view above) {
  auto& out = display.out;
  const auto& pal = display.palette();
  switch (form) {
    case QuestionForm::kYesOrNo: {
      display.Beep();
      out.MoveCursor(2, 25);
      out.WriteText(question, pal.TextFg, pal.TextBg, screen::kCursorAfterText);
      char answer = 0;
      while (answer != 'Y' && answer != 'N') answer = records::UpperChar(out.ReadKeyCode().ch);
      out.MoveCursor(2, 25);
      out.WriteText(std::string(question.size() + 1, ' '), 0, 0, screen::kCursorAfterText);
      return answer == 'Y';
    }
    case QuestionForm::kYesOrAnyOther: {
      out.MoveCursor(1, 24);
      out.WriteText(above, pal.TextFg, pal.TextBg, screen::kCursorUnmoved);
      out.MoveCursor(1, 25);
      out.WriteText(question, pal.TextFg, pal.TextBg, screen::kCursorUnmoved);
      display.Beep();
      const char answer = records::UpperChar(out.ReadKeyCode().ch);
      display.screen.ClearLine(24);
      display.screen.ClearLine(25);
      return answer == 'Y';
    }
  }
  return false;
}

}  // namespace app
