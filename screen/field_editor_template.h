// What a field template means to the editor: which of its characters are
// input positions, what each of them accepts, and how adjacent positions
// group into runs (insertion and deletion never cross from one run into the
// next). Pure: template text in, positions out.
//
// Text fields ('S'):   | # & ~ > <  are input positions.
// Number fields ('I'): # $ , * @ .  are input positions.
// Every other character is a literal, shown as it stands.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace screen {

constexpr char kTextField = 'S';
constexpr char kNumberField = 'I';
constexpr std::size_t kMaxTemplateLength = 80;

bool IsNumberField(char field_type);
bool IsInputPosition(char field_type, char template_char);

// The character a key with this character code leaves in an input position
// of the given kind (case-converting positions convert it), or nothing when
// the position refuses it.
std::optional<char> FilterTyped(char field_type, char template_char, uint8_t key_char);

class FieldLayout {
 public:
  FieldLayout(char field_type, std::string_view field_template);

  int InputCount() const { return static_cast<int>(positions_.size()); }
  bool Empty() const { return positions_.empty(); }
  // 0-based template index of input position k (0-based).
  int TemplateIndex(int k) const { return positions_[k]; }
  // Input position k stands right after a literal (or at the very start): the
  // first position of its run.
  bool StartsRun(int k) const { return k == 0 || positions_[k - 1] != positions_[k] - 1; }
  // The last input position of k's run.
  int RunEnd(int k) const;

 private:
  std::vector<int> positions_;
};

}  // namespace screen
