#pragma once
// The texts of a plug-in's Windows resource script beside its translation
// file, so that the English resources say what the Qt translation says:
// the script's Chinese and English blocks (from a "LANGUAGE LANG_CHINESE"
// and a "LANGUAGE LANG_ENGLISH" line to the next such line or the end) hold
// the same calls and string tables, text for text.

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace rc_texts {

inline std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The string literal that starts at the quote at `at`, with the escapes of
// a newline, a tab, a quote and a backslash and a doubled quote read as the
// resource compiler reads them; `at` moves past its closing quote.
inline std::string read_literal(const std::string& source, std::size_t& at) {
  std::string text;
  for (++at; at < source.size(); ++at) {
    const char c = source[at];
    if (c == '"' && at + 1 < source.size() && source[at + 1] == '"') {
      text += '"';
      ++at;
    } else if (c == '"') {
      break;
    } else if (c == '\\' && at + 1 < source.size()) {
      const char e = source[++at];
      text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    } else {
      text += c;
    }
  }
  ++at;
  return text;
}

// The string literals of `block` in order.
inline std::vector<std::string> literals(const std::string& block) {
  std::vector<std::string> found;
  for (std::size_t at = 0; (at = block.find('"', at)) != std::string::npos;)
    found.push_back(read_literal(block, at));
  return found;
}

// The block of `script` that starts at the line "LANGUAGE `language`, ...".
inline std::string block(const std::string& script, const std::string& language) {
  const std::size_t start = script.find("\nLANGUAGE " + language);
  if (start == std::string::npos) return "";
  const std::size_t end = script.find("\nLANGUAGE ", start + 1);
  return script.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Each Chinese text of the script beside the English text at its place.
inline std::vector<std::pair<std::string, std::string>> pairs(const std::string& script) {
  const std::vector<std::string> chinese = literals(block(script, "LANG_CHINESE"));
  const std::vector<std::string> english = literals(block(script, "LANG_ENGLISH"));
  std::vector<std::pair<std::string, std::string>> both;
  for (std::size_t i = 0; i < chinese.size() || i < english.size(); ++i)
    both.emplace_back(i < chinese.size() ? chinese[i] : "<none>", i < english.size() ? english[i] : "<none>");
  return both;
}

// A script written once for both languages names each text as
// TEXT_OF("Chinese", "English"): the Chinese text beside the English one,
// and the rest of the line after the call.
struct TextOf {
  std::string chinese;
  std::string english;
  std::string rest;
};

// The TEXT_OF calls of `source` whose two arguments are string literals.
inline std::vector<TextOf> text_of_calls(const std::string& source) {
  const std::string call = "TEXT_OF(";
  auto skip_blanks = [&](std::size_t at) { return source.find_first_not_of(" \t", at); };
  std::vector<TextOf> found;
  for (std::size_t at = 0; (at = source.find(call, at)) != std::string::npos;) {
    at = skip_blanks(at + call.size());
    if (at == std::string::npos || source[at] != '"') continue;
    TextOf text;
    text.chinese = read_literal(source, at);
    at = skip_blanks(at);
    if (at == std::string::npos || source[at] != ',') continue;
    at = skip_blanks(at + 1);
    if (at == std::string::npos || source[at] != '"') continue;
    text.english = read_literal(source, at);
    at = skip_blanks(at);
    if (at == std::string::npos || source[at] != ')') continue;
    text.rest = source.substr(at + 1, source.find('\n', at) - at - 1);
    found.push_back(text);
  }
  return found;
}

inline std::string unescape_xml(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; ++at)
      text.replace(at, std::string(entity).size(), character);
  }
  return text;
}

// The translations of a Qt translation file by their source texts, all
// contexts together.
inline std::multimap<std::string, std::string> translations(const std::string& ts) {
  std::multimap<std::string, std::string> found;
  for (std::size_t at = 0; (at = ts.find("<source>", at)) != std::string::npos;) {
    const std::size_t source_end = ts.find("</source>", at);
    const std::size_t open = ts.find("<translation", source_end);
    const std::size_t text = ts.find('>', open) + 1;
    const std::size_t close = ts.find("</translation>", text);
    if (source_end == std::string::npos || open == std::string::npos || close == std::string::npos) break;
    found.emplace(unescape_xml(ts.substr(at + 8, source_end - at - 8)),
                  unescape_xml(ts.substr(text, close - text)));
    at = close;
  }
  return found;
}

// The pairs of `pairs` whose English text is not the translation of their
// Chinese one in the Qt translation file `ts` (any context), described; a
// text that is the same in both, such as a name, needs none.
inline std::vector<std::string> mistranslated(const std::vector<std::pair<std::string, std::string>>& pairs,
                                              const std::string& ts) {
  const std::multimap<std::string, std::string> known = translations(ts);
  std::vector<std::string> wrong;
  for (const auto& [chinese, english] : pairs) {
    if (chinese == english) continue;
    bool translated = false;
    for (auto [at, end] = known.equal_range(chinese); at != end; ++at) translated |= at->second == english;
    if (!translated) wrong.push_back("\"" + chinese + "\" is not translated as \"" + english + "\"");
  }
  return wrong;
}

}  // namespace rc_texts
