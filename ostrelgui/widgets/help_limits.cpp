#include "help_limits.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ascii.h"

namespace osg {
namespace {

// Blanks and tag or attribute names in ASCII, whatever the locale.
bool space(char c) { return ascii::is_space(c); }
bool same_name(std::string_view a, std::string_view b) { return ascii::equal_folded(a, b); }

// One attribute as FLTK's viewer reads it: a name, then after '=' a value
// quoted with ' or " (which may run past a '>') or bare up to a blank or '>'.
struct Attr {
  std::string_view name;
  size_t value_pos = 0, value_len = 0;  // in the page; the quotes excluded
  bool has_value = false;
};

// The attributes from pos (just after the tag's name) to the '>' that ends them.
std::vector<Attr> attributes(std::string_view page, size_t pos) {
  std::vector<Attr> attrs;
  const size_t n = page.size();
  while (pos < n && page[pos] != '>') {
    while (pos < n && space(page[pos])) ++pos;
    if (pos >= n || page[pos] == '>') break;
    Attr a;
    const size_t name = pos;
    while (pos < n && !space(page[pos]) && page[pos] != '=' && page[pos] != '>') ++pos;
    a.name = page.substr(name, pos - name);
    if (pos < n && page[pos] == '=') {
      ++pos;
      a.has_value = true;
      if (pos < n && (page[pos] == '\'' || page[pos] == '"')) {
        const char quote = page[pos++];
        a.value_pos = pos;
        while (pos < n && page[pos] != quote) ++pos;
        a.value_len = pos - a.value_pos;
        if (pos < n) ++pos;
      } else {
        a.value_pos = pos;
        while (pos < n && !space(page[pos]) && page[pos] != '>') ++pos;
        a.value_len = pos - a.value_pos;
      }
    }
    if (a.name.empty()) ++pos;  // a stray '=' or quote: step over it
    attrs.push_back(a);
  }
  return attrs;
}

const Attr *find(const std::vector<Attr> &attrs, std::string_view name) {
  for (const Attr &a : attrs)
    if (same_name(a.name, name)) return &a;
  return nullptr;
}


struct Edit {
  size_t pos, len;
  std::string text;
};

// The number at the start of a value as C's atoi reads it (FLTK's reading),
// saturated to the int range; *length gets the bytes it takes (blanks, sign
// and digits), which are all an edit replaces: the rest of the value may
// hold tags (a quoted value runs past '>') that FLTK reads as tags.
long long number_of(std::string_view v, size_t *length = nullptr) {
  size_t i = 0;
  while (i < v.size() && space(v[i])) ++i;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
  const size_t digits = i;
  while (i < v.size() && v[i] >= '0' && v[i] <= '9') ++i;
  if (length) *length = i;
  if (i == digits) return 0;
  const std::string s(v.substr(0, std::min(i, digits + 20)));
  const long long x = std::strtoll(s.c_str(), nullptr, 10);
  return std::clamp<long long>(x, -2147483647LL - 1, 2147483647LL);
}

// Replaces the number at the start of an attribute's value.
void set_number(const Attr &a, std::string_view page, long long value, std::vector<Edit> *edits) {
  size_t length = 0;
  number_of(page.substr(a.value_pos, a.value_len), &length);
  edits->push_back({a.value_pos, length, std::to_string(value)});
}

// An IMG size: a number, or a percentage of the viewer's width.
void clamp_length(std::string_view page, const Attr *a, std::vector<Edit> *edits) {
  if (!a || !a->has_value || a->value_len == 0) return;
  const std::string_view v = page.substr(a->value_pos, a->value_len);
  const bool percent = v.back() == '%';
  const long long x = number_of(v);
  const long long top = percent ? kMaxHelpImagePercent : kMaxHelpImageSide;
  if (x >= 0 && x <= top) return;
  set_number(*a, page, std::clamp<long long>(x, 0, top), edits);
}

// One pass over the page: the edits it needs, applied.
std::string limit_once(std::string_view page, const std::function<bool(const std::string &)> &image_ok) {
  std::vector<Edit> edits;
  long long column = 0;  // columns used in the current row
  const size_t n = page.size();
  size_t pos = 0;
  while ((pos = page.find('<', pos)) != std::string_view::npos) {
    const size_t open = pos++;
    if (page.substr(pos, 3) == "!--") {
      const size_t end = page.find("-->", pos + 3);
      if (end == std::string_view::npos) break;
      pos = end + 3;
      continue;
    }
    const size_t name = pos;
    while (pos < n && page[pos] != '>' && !space(page[pos])) ++pos;
    const std::string_view tag = page.substr(name, pos - name);
    if (same_name(tag, "TR")) {
      column = 0;
    } else if (same_name(tag, "TD") || same_name(tag, "TH")) {
      const std::vector<Attr> attrs = attributes(page, pos);
      const Attr *span = find(attrs, "COLSPAN");
      long long wanted = span ? number_of(page.substr(span->value_pos, span->value_len)) : 1;
      if (column >= kMaxHelpColumns) {
        edits.push_back({open + 1, 0, "_"});  // an unknown tag, which FLTK skips
      } else {
        const long long fits = std::clamp<long long>(wanted, wanted == 0 ? 0 : 1, kMaxHelpColumns - column);
        if (span && fits != wanted) {
          set_number(*span, page, fits, &edits);  // a bare COLSPAN reads 0: never here
          wanted = fits;
        }
        column += wanted;
      }
    } else if (same_name(tag, "IMG")) {
      const std::vector<Attr> attrs = attributes(page, pos);
      clamp_length(page, find(attrs, "WIDTH"), &edits);
      clamp_length(page, find(attrs, "HEIGHT"), &edits);
      const Attr *src = find(attrs, "SRC");
      if (src && !image_ok(std::string(page.substr(src->value_pos, src->value_len)))) {
        for (const Attr &a : attrs)  // every SRC: FLTK would take the next one
          if (same_name(a.name, "SRC")) edits.push_back({static_cast<size_t>(a.name.data() - page.data()), 0, "_"});
      }
    }
    // On to the '>' that ends the tag, as FLTK goes (quotes not considered).
    while (pos < n && page[pos] != '>') ++pos;
  }
  if (edits.empty()) return std::string(page);
  std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.pos < b.pos; });
  std::string out;
  out.reserve(page.size() + 16 * edits.size());
  size_t at = 0;
  for (size_t i = 0; i < edits.size(); ++i) {
    const Edit &e = edits[i];
    // Two tags may read the same attribute (one through a quoted value that
    // runs past its '>'): the same edit, or an overlapping one, once.
    if (e.pos < at || (i > 0 && e.pos == edits[i - 1].pos && e.len == edits[i - 1].len)) continue;
    out.append(page.substr(at, e.pos - at));
    out += e.text;
    at = e.pos + e.len;
  }
  out.append(page.substr(at));
  return out;
}

}  // namespace

// A pass decides on the page as it was, but an edit may fall inside the value
// of another tag's attribute (a quoted value runs past '>'), which FLTK then
// reads changed: passes run until one changes nothing. Edits only clamp
// numbers and add '_' to names, so they settle; a page that has not settled
// after many passes is not shown at all.
std::string limit_help_page(std::string_view page, const std::function<bool(const std::string &)> &image_ok) {
  constexpr int kMaxPasses = 16;
  std::string current(page);
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    std::string next = limit_once(current, image_ok);
    if (next == current) return current;
    current = std::move(next);
  }
  return std::string();
}

}  // namespace osg
