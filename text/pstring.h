// Length-prefixed strings: one length byte, then at most N characters, N + 1
// bytes in all. Record fields and on-disk layouts use this exact form, and
// assigning a longer text cuts it to N, as the original strings did.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace text {

template <std::size_t N>
class PString {
  static_assert(N >= 1 && N <= 255, "a length-prefixed string holds 1 to 255 characters");

 public:
  static constexpr std::size_t kCapacity = N;
  static constexpr std::size_t kSize = N + 1;  // bytes on disk

  PString() = default;
  PString(std::string_view text) { Assign(text); }    // NOLINT: cuts like an assignment
  PString(const char* text) { Assign(text); }         // NOLINT
  PString(const std::string& text) { Assign(text); }  // NOLINT
  PString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  PString& operator=(const char* text) { return *this = std::string_view(text); }
  PString& operator=(const std::string& text) { return *this = std::string_view(text); }

  void Assign(std::string_view text) {
    len_ = static_cast<uint8_t>(std::min(text.size(), N));
    // An empty view may carry no pointer at all, which memcpy must not get.
    if (len_ != 0) std::memcpy(chars_.data(), text.data(), len_);
  }

  std::size_t size() const { return len_; }
  bool empty() const { return len_ == 0; }
  std::string_view view() const { return {chars_.data(), len_}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT

  char operator[](std::size_t i) const { return chars_[i]; }

  // The stored bytes, length byte first, exactly as they lie on disk. Bytes
  // past the length are kept as they were (the PC left them, so files carry
  // them), which keeps a record read and written back byte-identical.
  void ToBytes(uint8_t* out) const {
    out[0] = len_;
    std::memcpy(out + 1, chars_.data(), N);
  }
  // A length byte above N cannot come from this program; it is cut to N so a
  // damaged record can never make a read run past the field.
  void FromBytes(const uint8_t* in) {
    len_ = static_cast<uint8_t>(std::min<std::size_t>(in[0], N));
    std::memcpy(chars_.data(), in + 1, N);
  }

  friend bool operator==(const PString& a, const PString& b) { return a.view() == b.view(); }
  friend bool operator==(const PString& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const PString& a, const char* b) { return a.view() == b; }
  friend bool operator==(const PString& a, const std::string& b) { return a.view() == b; }

 private:
  uint8_t len_ = 0;
  std::array<char, N> chars_{};
};

}  // namespace text
