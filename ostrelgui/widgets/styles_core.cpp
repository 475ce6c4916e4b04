#include "styles_core.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "ascii.h"

namespace osg {
namespace {

// What a byte starts, judged on its lower-case form.
enum Class : unsigned char { kOther, kQuote, kHash, kApostrophe, kWordStart, kDigit, kAmpersand, kNewline };

// Per-byte tables, indexed by the byte of the original text and made from
// its ASCII lower-case form.
struct Tables {
  unsigned char lower[256];
  unsigned char starts[256];      // Class
  unsigned char word[256];        // lower-case form when it continues a word (a-z 0-9 _ ?), else 0
  bool hex[256];                  // lower-case form is 0-9 or a-f
  bool ends_string_run[256];      // lower-case form is a double quote, "#" or a newline
};

constexpr Tables make_tables() {
  Tables t{};
  for (int c = 0; c < 256; c++) {
    const int l = static_cast<unsigned char>(ascii::to_lower(static_cast<char>(c)));
    const bool letter = l >= 'a' && l <= 'z';
    const bool digit = l >= '0' && l <= '9';
    t.lower[c] = static_cast<unsigned char>(l);
    t.word[c] = (letter || digit || l == '_' || l == '?') ? static_cast<unsigned char>(l) : 0;
    t.hex[c] = digit || (l >= 'a' && l <= 'f');
    t.ends_string_run[c] = l == '"' || l == '#' || l == '\n';
    Class k = kOther;
    if (l == '"') k = kQuote;
    else if (l == '#') k = kHash;
    else if (l == '\'') k = kApostrophe;
    else if (letter || l == '_' || l == '?') k = kWordStart;
    else if (digit || l == '.') k = kDigit;
    else if (l == '&') k = kAmpersand;
    else if (l == '\n') k = kNewline;
    t.starts[c] = k;
  }
  return t;
}
constexpr Tables kTables = make_tables();

// A word of at most kMaxKeywordLength bytes, zero-padded to three 64-bit
// words: compared and hashed as integers.
struct Key {
  uint64_t w[3] = {0, 0, 0};
  uint64_t length = 0;

  static Key of(const unsigned char *bytes, size_t n) {
    Key k;
    std::memcpy(k.w, bytes, n);
    k.length = n;
    return k;
  }
  bool operator==(const Key &o) const {
    return w[0] == o.w[0] && w[1] == o.w[1] && w[2] == o.w[2] && length == o.length;
  }
  uint64_t hash() const {
    uint64_t h = (w[0] * 0x9E3779B97F4A7C15ull) ^ (w[1] * 0xC2B2AE3D27D4EB4Full) ^
                 (w[2] * 0x165667B19E3779F9ull) ^ length;
    return h ^ (h >> 29);
  }
};
static_assert(sizeof(Key::w) >= kMaxKeywordLength, "a key holds the longest keyword");

// The words of a keyword list that stand between two spaces, in an
// open-addressing table (a slot with length 0 is free: words are never empty).
class KeywordSet {
 public:
  explicit KeywordSet(std::string_view list) {
    std::vector<Key> words;
    size_t i = 0;
    while (i < list.size()) {
      if (list[i] == ' ') {
        i++;
        continue;
      }
      const size_t begin = i;
      while (i < list.size() && list[i] != ' ') i++;
      // A run counts with a space before it and one after it.
      if (begin > 0 && i < list.size() && i - begin <= kMaxKeywordLength)
        words.push_back(Key::of(reinterpret_cast<const unsigned char *>(list.data() + begin), i - begin));
    }
    size_t size = 16;
    while (size < words.size() * 2) size *= 2;
    mask_ = size - 1;
    slots_.assign(size, Key{});
    for (const Key &k : words) insert(k);
  }

  bool contains(const Key &k) const {
    for (size_t i = k.hash() & mask_;; i = (i + 1) & mask_) {
      if (slots_[i].length == 0) return false;
      if (slots_[i] == k) return true;
    }
  }

 private:
  void insert(const Key &k) {
    size_t i = k.hash() & mask_;
    while (slots_[i].length != 0) {
      if (slots_[i] == k) return;
      i = (i + 1) & mask_;
    }
    slots_[i] = k;
  }

  std::vector<Key> slots_;
  size_t mask_ = 0;
};

bool starts_with_lowered(const Tables &t, std::string_view text, size_t at, const char *word, size_t n) {
  if (text.size() - at < n) return false;
  for (size_t k = 0; k < n; k++)
    if (t.lower[static_cast<unsigned char>(text[at + k])] != static_cast<unsigned char>(word[k])) return false;
  return true;
}

}  // namespace

std::string generate_styles(std::string_view text, std::string_view keywords) {
  const Tables &t = kTables;
  const KeywordSet keyword_set(keywords);
  const size_t n = text.size();
  std::string styles(n, 'A');
  char *out = styles.data();
  const auto raw = [&](size_t k) { return static_cast<unsigned char>(text[k]); };

  bool in_string = false;
  size_t i = 0;
  while (i < n) {
    if (in_string) {
      // Inside a string every byte is "T" up to a quote, a "#" or a newline.
      size_t end = i;
      while (end < n && !t.ends_string_run[raw(end)]) end++;
      std::memset(out + i, 'T', end - i);
      i = end;
      if (i == n) break;
    }
    // Within a string the run above stops only at a quote, a "#" or a
    // newline: every other case is outside strings.
    switch (t.starts[raw(i)]) {
      case kQuote:
        out[i++] = 'T';
        in_string = !in_string;
        break;
      case kHash:
        // Directives are recognised inside strings too; the space after one is the next byte.
        if (starts_with_lowered(t, text, i, "#compile ", 9) || starts_with_lowered(t, text, i, "#include ", 9)) {
          std::memset(out + i, 'P', 8);
          i += 8;
        } else {
          out[i++] = 'T';
        }
        break;
      case kApostrophe: {
        const void *nl = std::memchr(text.data() + i, '\n', n - i);
        const size_t end = nl ? static_cast<size_t>(static_cast<const char *>(nl) - text.data()) : n;
        std::memset(out + i, 'C', end - i);
        i = end;
        break;
      }
      case kWordStart: {
        // Written as "S" while scanned; a keyword is then rewritten as "M".
        unsigned char word[kMaxKeywordLength];
        size_t end = i;
        for (unsigned char w; end < n && (w = t.word[raw(end)]) != 0; end++) {
          if (end - i < kMaxKeywordLength) word[end - i] = w;  // longer words are no keywords
          out[end] = 'S';
        }
        const size_t length = end - i;
        if (length <= kMaxKeywordLength && keyword_set.contains(Key::of(word, length)))
          std::memset(out + i, 'M', length);
        i = end;
        break;
      }
      case kAmpersand: {
        const unsigned char next = (i + 1 < n) ? t.lower[raw(i + 1)] : 0;
        if (next == 'b' || next == 'o' || next == 'h') {
          size_t end = i + 2;
          while (end < n && t.hex[raw(end)]) end++;
          std::memset(out + i, 'N', end - i);
          i = end;
        } else {
          // The byte after the "&" goes with it, whatever it is.
          const size_t end = (i + 1 < n) ? i + 2 : i + 1;
          std::memset(out + i, 'A', end - i);
          i = end;
        }
        break;
      }
      case kDigit:
        out[i++] = 'N';
        break;
      case kNewline:
        out[i++] = '\n';  // an open string goes on over the next line
        break;
      default:
        out[i++] = 'A';
        break;
    }
  }
  return styles;
}

}  // namespace osg
