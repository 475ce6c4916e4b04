// gen_style's generator against a plain rendering of its documented rules:
// both must give the same letters for every text and keyword list.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "styles_core.h"

namespace {

// Byte classes, each judged on the byte's ASCII lower-case form.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Underscore and question mark count as letters, but a digit can only continue a word: "ab12" is
// one word, while "12ab" is two digits followed by the word "ab".
bool starts_word(char c) {
  const char l = lower(c);
  return (l >= 'a' && l <= 'z') || l == '_' || l == '?';
}
bool continues_word(char c) { return starts_word(c) || is_digit(c); }
bool is_hex(char c) {
  const char l = lower(c);
  return is_digit(l) || (l >= 'a' && l <= 'f');
}

// The list cut at every space: a piece with a space on both sides is a keyword.
std::vector<std::string> keywords_of(std::string_view list) {
  std::vector<std::string> pieces(1);
  for (char c : list) {
    if (c == ' ') pieces.emplace_back();
    else pieces.back() += c;
  }
  std::vector<std::string> keywords;
  // The first and last pieces lack a space on one side, so they are skipped: " if then " gives
  // "if" and "then", while "if then" gives nothing. Doubled spaces leave empty pieces, which are
  // dropped.
  for (size_t k = 1; k + 1 < pieces.size(); k++)
    if (!pieces[k].empty()) keywords.push_back(pieces[k]);
  return keywords;
}

bool is_keyword(const std::vector<std::string> &keywords, const std::string &word) {
  // A word over 22 bytes is plain even when listed. The caller passes the word lowered but the
  // list is compared as written, so a listed keyword containing a capital never matches.
  if (word.size() > 22) return false;
  for (const std::string &k : keywords)
    if (k == word) return true;
  return false;
}

// The bytes at `at` are `word` once lowered.
bool lowered_is(std::string_view text, size_t at, std::string_view word) {
  // Needs at <= text.size(), or the unsigned subtraction would wrap.
  if (text.size() - at < word.size()) return false;
  for (size_t k = 0; k < word.size(); k++)
    if (lower(text[at + k]) != word[k]) return false;
  return true;
}

std::string reference_styles(std::string_view text, std::string_view list) {
  const std::vector<std::string> keywords = keywords_of(list);
  const size_t n = text.size();
  std::string out;
  bool in_string = false;
  size_t i = 0;
  // Each branch adds one letter per byte it consumes, keeping the result as long as the text.
  // Branch order matters: newlines and '#' are tested before in_string, so a string stays open
  // across lines and "#include " is marked even inside one.
  while (i < n) {
    const char c = text[i];
    if (c == '\n') {
      out += '\n';
      i++;
    } else if (c == '"') {
      out += 'T';
      in_string = !in_string;
      i++;
    } else if (c == '#') {
      // The match covers nine bytes but only eight are consumed; the space is styled in the next
      // round, T inside a string and A outside.
      if (lowered_is(text, i, "#include ") || lowered_is(text, i, "#compile ")) {
        out += "PPPPPPPP";
        i += 8;
      } else {
        out += 'T';
        i++;
      }
    } else if (in_string) {
      out += 'T';
      i++;
    } else if (c == '\'') {
      // Quotes in a comment are swallowed here and never toggle in_string; the newline is left for
      // its own branch.
      while (i < n && text[i] != '\n') {
        out += 'C';
        i++;
      }
    } else if (starts_word(c)) {
      std::string word;
      while (i < n && continues_word(text[i])) word += lower(text[i++]);
      out.append(word.size(), is_keyword(keywords, word) ? 'M' : 'S');
    } else if (is_digit(c) || c == '.') {
      out += 'N';
      i++;
    } else if (c == '&') {
      const char next = i + 1 < n ? lower(text[i + 1]) : '\0';
      if (next == 'b' || next == 'o' || next == 'h') {
        out += "NN";
        i += 2;
        // Hex digits are accepted after all three prefixes, so "&b1f" gives NNNN.
        while (i < n && is_hex(text[i])) {
          out += 'N';
          i++;
        }
      } else {
        out += 'A';
        i++;
        // The byte after a plain '&' is taken unseen, even a quote or newline: "&\n" gives AA.
        if (i < n) {
          out += 'A';
          i++;
        }
      }
    } else {
      out += 'A';
      i++;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The first line is the keyword list, the rest the text.
  const std::string_view all(reinterpret_cast<const char *>(data), size);
  const size_t cut = all.find('\n');
  const std::string_view keywords = cut == std::string_view::npos ? std::string_view() : all.substr(0, cut);
  const std::string_view text = cut == std::string_view::npos ? all : all.substr(cut + 1);
  const std::string got = osg::generate_styles(text, keywords);
  const std::string want = reference_styles(text, keywords);
  if (got != want) {
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) at++;
    std::fprintf(stderr, "styles differ at byte %zu of %zu:\n got  %s\n want %s\n", at, text.size(), got.c_str(),
                 want.c_str());
    std::abort();
  }
  return 0;
}
