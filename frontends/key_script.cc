#include "frontends/key_script.h"

#include "pc/pc_keys.h"
#include "text/cp437.h"
#include "text/transliterate.h"

namespace frontends {

KeyScript ParseKeyScript(const std::string& text) {
  KeyScript script;
  std::size_t line = 1;
  auto fail = [&](const std::string& what) {
    script.keys.clear();
    script.error = "key script line " + std::to_string(line) + ": " + what;
    return script;
  };
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] == '\n') ++line;
    if (text[pos] == '\n' || text[pos] == '\r') {
      ++pos;
      continue;
    }
    if (text[pos] == '<') {
      const std::size_t close = text.find('>', pos + 1);
      const std::size_t eol = text.find('\n', pos + 1);
      if (close == std::string::npos || close > eol) return fail("'<' without '>'");
      const std::string name = text.substr(pos + 1, close - pos - 1);
      const auto key = pc::KeyWordOfName(name);
      if (!key) return fail("unknown key <" + name + ">");
      script.keys.push_back(*key);
      pos = close + 1;
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = text::DecodeUtf8(text, pos);
    // A character typed as the terminal types it: one code page 437 lacks
    // is its nearest letter. Bytes that are no UTF-8 type nothing: how many
    // "?" they made would hang on where the line ends fall among them.
    const auto key = c < 0x20 || c == text::kReplacementCharacter
                         ? std::nullopt
                         : pc::KeyWordOfChar(static_cast<uint8_t>(text::NearestCp437(c).front()));
    if (!key) return fail("no key types \"" + text.substr(start, pos - start) + "\"");
    script.keys.push_back(*key);
  }
  return script;
}

}  // namespace frontends
