#include "help_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ascii.h"

namespace osg {
namespace {

// Blanks and tag or attribute names in ASCII, whatever the locale.
bool space(char c) { return ascii::is_space(c); }
bool same_name(std::string_view a, std::string_view b) { return ascii::equal_folded(a, b); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// ---- Reading a page as FLTK's viewer reads it -------------------------------
//
// FLTK's viewer reads a page several times: once to lay it out (skipping
// comments), once more for each table it meets, from the table's tag to the
// end of that table, to measure the columns (comments not skipped: a '>'
// inside one ends the tag "<!--" there), and to draw it. Each reading takes a
// tag from '<' to the next '>' (quotes not considered), and a "&#" followed,
// anywhere later, by a ';' makes it jump to that ';' (over any tags) unless
// the number read after "&#" is negative.

// FLTK's attribute buffers hold 1023 bytes, its attribute names 254.
constexpr size_t kValueBytes = 1023;
constexpr size_t kNameBytes = 254;

struct Tag {
  size_t open = 0;      // the '<'
  size_t name_end = 0;  // just after the name: where the attributes start
  std::string_view name;
};

enum class Reading { layout, table };

class Tags {
 public:
  // The page ends at its first NUL, as the C string FLTK holds does.
  Tags(std::string_view page, size_t from, Reading reading)
      : page_(page.substr(0, page.find('\0'))), p_(from), reading_(reading) {}

  // The next tag; false at the end, and at a comment that is never closed
  // (the layout reading stops there).
  bool next(Tag *t) {
    const size_t n = page_.size();
    while (p_ < n) {
      const char c = page_[p_];
      if (c == '&') {
        p_ = after_entity(p_ + 1);
        continue;
      }
      if (c != '<') {
        ++p_;
        continue;
      }
      t->open = p_++;
      if (reading_ == Reading::layout && page_.compare(p_, 3, "!--") == 0) {
        const size_t end = page_.find("-->", p_ + 3);
        if (end == std::string_view::npos) {
          p_ = n;
          in_comment_ = true;
          return false;
        }
        p_ = end + 3;
        continue;
      }
      const size_t name = p_;
      while (p_ < n && page_[p_] != '>' && !space(page_[p_])) ++p_;
      t->name_end = p_;
      t->name = page_.substr(name, p_ - name);
      while (p_ < n && page_[p_] != '>') ++p_;
      if (p_ < n) ++p_;
      // The layout reading takes a title's text (up to 1023 bytes) before
      // looking for tags or entities again.
      if (reading_ == Reading::layout && same_name(t->name, "TITLE"))
        for (size_t taken = 0; p_ < n && page_[p_] != '<' && taken < 1023; ++taken) ++p_;
      return true;
    }
    return false;
  }

  // Whether the reading stopped at a comment that is never closed.
  bool in_comment() const { return in_comment_; }

 private:
  // Where FLTK goes on after the '&' before p: a numeric entity that reads 0
  // or more jumps past the next ';' wherever it is; anything else goes on at p.
  size_t after_entity(size_t p) const {
    const size_t semicolon = page_.find(';', p);
    if (semicolon == std::string_view::npos || p >= page_.size() || page_[p] != '#') return p;
    const bool hex = p + 1 < page_.size() && (page_[p + 1] == 'x' || page_[p + 1] == 'X');
    const std::string digits(page_.substr(p + (hex ? 2 : 1), semicolon - p - (hex ? 2 : 1)));
    const int code = static_cast<int>(std::strtol(digits.c_str(), nullptr, hex ? 16 : 10));
    return code < 0 ? p : semicolon + 1;
  }

  std::string_view page_;
  size_t p_;
  Reading reading_;
  bool in_comment_ = false;
};

// One attribute as FLTK's get_attr reads it: a name, then after '=' a value
// that runs to a blank or '>', quotes taken out (a quoted part may hold
// blanks and '>' and go past the end of the tag).
struct Attr {
  size_t name_pos = 0;
  std::string_view name;  // as compared: at most 254 bytes
  std::string value;      // as read: at most 1023 bytes
  bool has_value = false;
  size_t value_pos = 0;   // the value's first byte in the page (after a quote)
  bool contiguous = false;  // the value is page[value_pos, value_pos + value.size())
};

std::vector<Attr> attributes(std::string_view page, size_t pos) {
  page = page.substr(0, page.find('\0'));
  std::vector<Attr> attrs;
  const size_t n = page.size();
  while (pos < n && page[pos] != '>') {
    while (pos < n && space(page[pos])) ++pos;
    if (pos >= n || page[pos] == '>') break;
    Attr a;
    a.name_pos = pos;
    while (pos < n && !space(page[pos]) && page[pos] != '=' && page[pos] != '>') ++pos;
    a.name = page.substr(a.name_pos, std::min(pos - a.name_pos, kNameBytes));
    if (pos < n && page[pos] == '=') {
      ++pos;
      a.has_value = true;
      a.value_pos = pos;
      bool quoted = false, plain = false;
      while (pos < n && !space(page[pos]) && page[pos] != '>') {
        if (page[pos] == '\'' || page[pos] == '"') {
          const char quote = page[pos++];
          if (!quoted && !plain) a.value_pos = pos;
          a.contiguous = !quoted && !plain;
          quoted = true;
          while (pos < n && page[pos] != quote) {
            if (a.value.size() < kValueBytes) a.value += page[pos];
            ++pos;
          }
          if (pos < n) ++pos;
        } else {
          if (quoted) a.contiguous = false;
          plain = true;
          if (a.value.size() < kValueBytes) a.value += page[pos];
          ++pos;
        }
      }
      if (!quoted) a.contiguous = true;
      if (a.value.size() >= kValueBytes) a.contiguous = false;
    }
    attrs.push_back(std::move(a));
    if (pos < n && page[pos] == '>') break;
  }
  return attrs;
}

// FLTK reads the first attribute of a name.
const Attr *find(const std::vector<Attr> &attrs, std::string_view name) {
  for (const Attr &a : attrs)
    if (same_name(a.name, name)) return &a;
  return nullptr;
}

// The number at the start of a value as C's atoi reads it (FLTK's reading).
long long atoi_of(const std::string &v) { return std::atoi(v.c_str()); }

// The number at the start of a value, saturated to the int range; *length
// gets the bytes it takes (blanks, sign and digits).
long long number_of(std::string_view v, size_t *length = nullptr) {
  size_t i = 0;
  while (i < v.size() && space(v[i])) ++i;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
  const size_t digits = i;
  while (i < v.size() && digit(v[i])) ++i;
  if (length) *length = i;
  if (i == digits) return 0;
  const std::string s(v.substr(0, std::min(i, digits + 20)));
  const long long x = std::strtoll(s.c_str(), nullptr, 10);
  return std::clamp<long long>(x, -2147483647LL - 1, 2147483647LL);
}

struct Edit {
  size_t pos, len;
  std::string text;
};

// A percentage width of a cell or an image, as FLTK reads it (0 to 100).
struct Percent {
  Tag tag;
  Attr attr;
  int value = 0;
};

// A cell as FLTK measures it: its first column, the columns it spans, its
// percentage width and its images'.
struct MeasuredCell {
  int start = 0, span = 1;
  std::optional<Percent> width;
  std::vector<Percent> images;
};

struct Measured {
  std::vector<MeasuredCell> cells;
  int columns = 0;
};

// The table open in the layout.
struct Table {
  Tag tag;                // its TABLE tag
  bool indented = false;  // right of the left margin
  bool pre = false;       // holds preformatted text, or stands in it
  bool row = false, cell = false;
  int lists = 0;          // lists opened in the open cell
  int cell_start = 0;     // the first column of the last cell opened in the row
  // The first columns of the cells where preformatted text is laid out.
  std::vector<int> pre_columns;
  Measured measured;
};

// ---- The limits --------------------------------------------------------------

// A font size as FLTK's viewer keeps it, in steps of 1.2 over the text size
// (a heading's size counted as the text size: it adds at most 6 pixels).
// Its stack of fonts holds 100 entries; a push onto a full stack replaces
// the top one.
class FontStack {
 public:
  void init() {
    n_ = 0;
    steps_[0] = 0;
  }
  void push(double steps) {
    if (n_ < kEntries - 1) ++n_;
    steps_[n_] = steps;
  }
  double pop() {
    if (n_ > 0) --n_;
    return steps_[n_];
  }
  double top() const { return steps_[n_]; }

 private:
  static constexpr size_t kEntries = 100;
  double steps_[kEntries] = {};
  size_t n_ = 0;
};

bool in(std::string_view name, std::initializer_list<const char *> names) {
  for (const char *n : names)
    if (same_name(name, n)) return true;
  return false;
}

bool is_heading(std::string_view name) { return in(name, {"H1", "H2", "H3", "H4", "H5", "H6"}); }
bool keeps_size(std::string_view name) { return in(name, {"B", "STRONG", "I", "EM", "CODE", "TT", "KBD", "VAR"}); }
bool ends_style(std::string_view name) {
  return in(name, {"/B", "/STRONG", "/I", "/EM", "/CODE", "/TT", "/KBD", "/VAR"});
}
bool starts_list(std::string_view name) { return in(name, {"UL", "OL", "DL"}); }
bool ends_list(std::string_view name) { return in(name, {"/UL", "/OL", "/DL"}); }
bool is_cell(std::string_view name) { return in(name, {"TD", "TH"}); }
bool ends_cell(std::string_view name) { return in(name, {"/TD", "/TH"}); }
// The blocks whose start sets the text size, as layout and measuring read them.
bool starts_block(std::string_view name) {
  return in(name, {"CENTER", "P", "UL", "OL", "DL", "LI", "DD", "DT", "PRE"}) || is_heading(name);
}
bool ends_block(std::string_view name) {
  return in(name, {"/CENTER", "/P", "/PRE", "/UL", "/OL", "/DL", "/H1", "/H2", "/H3", "/H4", "/H5", "/H6"});
}

class Limiter {
 public:
  Limiter(std::string_view page, const std::function<bool(const std::string &)> &image_ok)
      : page_(page), image_ok_(image_ok) {}

  std::vector<Edit> run() {
    drawn_fonts();
    lay_out();
    return std::move(edits_);
  }

 private:
  // ---- Edits

  void rename(size_t name_pos) { edits_.push_back({name_pos, 0, "_"}); }

  // Every attribute of that name renamed: FLTK would take the next one.
  void rename_all(const std::vector<Attr> &attrs, std::string_view name) {
    for (const Attr &a : attrs)
      if (same_name(a.name, name)) rename(a.name_pos);
  }

  // Sets a number attribute: its number replaced where the value lies whole
  // in the page, else an attribute of that name put first (FLTK reads the
  // first one). percent keeps a '%' sign.
  void set_number(const Tag &t, const Attr &a, long long value, bool percent = false) {
    if (a.has_value && a.contiguous) {
      size_t length = 0;
      number_of(page_.substr(a.value_pos, a.value.size()), &length);
      edits_.push_back({a.value_pos, length, std::to_string(value)});
    } else {
      edits_.push_back({t.name_end, 0, " " + std::string(a.name) + "=" + std::to_string(value) + (percent ? "%" : "")});
    }
  }

  // ---- Cells: FLTK's tables of columns hold 200 entries.

  // False for a cell past the last column (renamed); *span gets the columns
  // it takes.
  bool cell(const Tag &t, long long *column, long long *span = nullptr) {
    if (*column >= kMaxHelpColumns) {
      rename(t.open + 1);  // an unknown tag, which FLTK skips
      return false;
    }
    const std::vector<Attr> attrs = attributes(page_, t.name_end);
    const Attr *colspan = find(attrs, "COLSPAN");
    const long long wanted = colspan ? atoi_of(colspan->value) : 1;
    const long long fits = std::clamp<long long>(wanted, 1, kMaxHelpColumns - *column);
    if (colspan && (fits != wanted || !colspan->has_value)) set_number(t, *colspan, fits);
    *column += fits;
    if (span) *span = fits;
    return true;
  }

  // ---- Images: a size within the decoders' limit, a source that loads.

  void length(const Tag &t, const Attr *a, bool indented = false) {
    if (!a || a->value.empty()) return;
    const bool percent = a->value.back() == '%';
    const long long x = atoi_of(a->value);
    const long long top = !percent ? kMaxHelpImageSide : indented ? kMaxHelpIndentedTablePercent : kMaxHelpImagePercent;
    if (x >= 0 && x <= top) return;
    set_number(t, *a, std::clamp<long long>(x, 0, top), percent);
  }

  // Right of the margin, a percentage of the page's width is at most as wide
  // as a table there may be (see table_width).
  void image(const Tag &t, bool indented) {
    const std::vector<Attr> attrs = attributes(page_, t.name_end);
    length(t, find(attrs, "WIDTH"), indented);
    length(t, find(attrs, "HEIGHT"));
    const Attr *src = find(attrs, "SRC");
    if (src && !image_ok_(src->value)) rename_all(attrs, "SRC");
  }

  // ---- Fonts. Laying out, FLTK reads SIZE with atoi: a leading digit sets
  // 1.2^(n - 3) times the text size, anything else multiplies the current
  // size by 1.2^n. Drawing, it reads SIZE with atof and multiplies by
  // 1.2^(n - 3) there too; and it draws only the blocks on screen, so that
  // its fonts may follow any part of the page: every drawn relative size
  // above 3 counts against kMaxHelpDrawnFontSteps for the whole page. A SIZE
  // past the limits is renamed, and that font keeps the size it starts at.

  // The FONT tags of every reading (a superset: each '<' of the page), the
  // sizes as drawn.
  void drawn_fonts() {
    double used = 0;
    const std::string_view page = page_.substr(0, page_.find('\0'));
    for (size_t p = page.find('<'); p != std::string_view::npos; p = page.find('<', p + 1)) {
      Tag t;
      t.open = p;
      t.name_end = p + 1;
      while (t.name_end < page.size() && page[t.name_end] != '>' && !space(page[t.name_end])) ++t.name_end;
      t.name = page.substr(p + 1, t.name_end - p - 1);
      if (!same_name(t.name, "FONT")) continue;
      const std::vector<Attr> attrs = attributes(page_, t.name_end);
      const Attr *size = find(attrs, "SIZE");
      if (!size) continue;
      const double steps = std::atof(size->value.c_str()) - 3;
      const bool absolute = digit(size->value.c_str()[0]);
      bool fits = std::isfinite(steps);
      if (fits && absolute) {
        fits = steps <= kMaxHelpFontSteps;
      } else if (fits && steps > 0) {
        fits = used + steps <= kMaxHelpDrawnFontSteps;
        if (fits) used += steps;
      }
      if (!fits) {
        rename_all(attrs, "SIZE");
        renamed_.push_back(p);
      }
    }
  }

  bool renamed(size_t open) const { return std::find(renamed_.begin(), renamed_.end(), open) != renamed_.end(); }

  // The size a FONT tag sets in the layout, within kMaxHelpFontSteps.
  double layout_font(const Tag &t, double current) {
    if (renamed(t.open)) return current;
    const std::vector<Attr> attrs = attributes(page_, t.name_end);
    const Attr *size = find(attrs, "SIZE");
    if (!size) return current;
    const double n = static_cast<double>(atoi_of(size->value));
    const double steps = digit(size->value.c_str()[0]) ? n - 3 : current + n;
    if (steps <= kMaxHelpFontSteps) return steps;
    rename_all(attrs, "SIZE");
    renamed_.push_back(t.open);
    return current;
  }

  // The reading that measures a table's columns, from its TABLE tag: fonts
  // on the shared stack, cells and images checked as this reading finds them,
  // and each cell's percentage widths kept for the table's budget.
  void measure_table(size_t table, bool indented, Measured *measured) {
    Tags tags(page_, table, Reading::table);
    Tag t;
    long long column = 0;
    bool in_cell = false;  // FLTK counts images only in a cell
    double current = fonts_.top();
    while (tags.next(&t)) {
      const std::string_view name = t.name;
      if (same_name(name, "TABLE") && t.open > table) return;
      if (starts_block(name)) {
        fonts_.push(current = 0);
      } else if (ends_block(name)) {
        current = fonts_.pop();
      } else if (in(name, {"TR", "/TR", "/TABLE"})) {
        if (same_name(name, "/TABLE")) return;
        column = 0;
        in_cell = false;
      } else if (is_cell(name)) {
        const long long start = column;
        long long span = 0;
        if (cell(t, &column, &span)) {
          measured->cells.push_back({static_cast<int>(start), static_cast<int>(span), percent(t, "WIDTH"), {}});
          measured->columns = std::max(measured->columns, static_cast<int>(column));
        }
        in_cell = true;
        fonts_.push(current = 0);
      } else if (ends_cell(name)) {
        in_cell = false;
        current = fonts_.pop();
      } else if (keeps_size(name)) {
        fonts_.push(current);
      } else if (ends_style(name)) {
        current = fonts_.pop();
      } else if (same_name(name, "IMG")) {
        image(t, indented);
        if (in_cell && !measured->cells.empty())
          if (std::optional<Percent> width = percent(t, "WIDTH")) measured->cells.back().images.push_back(*width);
      }
    }
  }

  // ---- Tables as FLTK lays them out. Its layout keeps one table's place
  // and columns at a time, and takes the place of a row, and of what follows
  // a table, from the block and margin it is in: a row or table that starts
  // inside a cell (a row or cell not ended, a cell outside a table, a table
  // in a table) is placed from that cell's place, which follows the page's
  // width; with a table or preformatted text there, FLTK widened the page
  // round after round, for ever. So the limiter hands FLTK tables that do not
  // nest, rows and cells only in tables, and every cell, and every list
  // opened in it, and every row ended before what follows them: rows,
  // following tables and preformatted text outside tables then start at a
  // margin that the page's width does not move.

  // The end tags that close what is open in the table before the tag at pos
  // (the lists opened in the cell, the cell unless the tag ends it, and with
  // row the row), as FLTK reads them.
  void close_in_table(Table *table, size_t pos, bool row, double *current, bool cell_ends = false) {
    std::string ends;
    if (table->cell) {
      for (; table->lists > 0; --table->lists) {
        ends += "</ul>";
        *current = fonts_.pop();
        lists_ = std::max(0, lists_ - 1);
      }
      if (!cell_ends) {
        ends += "</td>";
        *current = fonts_.pop();
        table->cell = false;
      }
    }
    if (row && table->row) {
      ends += "</tr>";
      table->row = false;
    }
    if (!ends.empty()) edits_.push_back({pos, 0, ends});
  }

  // The layout reading, which also starts the measuring of each table.
  void lay_out() {
    Tags tags(page_, 0, Reading::layout);
    Tag t;
    long long column = 0;  // columns used in the current row
    double current = 0;    // the font size
    fonts_.init();
    lists_ = 0;
    bool head = false, pre = false;
    std::optional<Table> table;  // the table open
    int nested = 0;              // TABLE tags renamed in it, not yet ended
    while (tags.next(&t)) {
      const std::string_view name = t.name;
      if (same_name(name, "HEAD") || same_name(name, "/HEAD")) head = name[0] != '/';
      if (same_name(name, "PRE") && table) holds_pre(&*table, table->row ? table->cell_start : 0);
      if (same_name(name, "PRE") || same_name(name, "/PRE")) pre = name[0] != '/';
      const bool in_cell = table && table->cell;
      if (same_name(name, "TABLE") && table) {
        rename(t.open + 1);
        ++nested;
        continue;
      }
      if (same_name(name, "/TABLE") && nested > 0) {
        rename(t.open + 1);
        --nested;
        continue;
      }
      if ((same_name(name, "TR") || is_cell(name)) && !table) {
        rename(t.open + 1);
        continue;
      }
      if ((ends_cell(name) && !in_cell) || (is_cell(name) && !table->row) ||
          (ends_list(name) && in_cell && table->lists == 0)) {
        rename(t.open + 1);  // FLTK would end another cell, or the cell's margin
        continue;
      }
      if (starts_block(name) || in(name, {"HR", "TABLE"})) {
        if (same_name(name, "TABLE")) {
          table.emplace();
          table->tag = t;
          table->indented = lists_ > 0;
          if (table->indented) table_width(t);
          if (pre) holds_pre(&*table, 0);
          measure_table(t.open, table->indented, &table->measured);
        }
        if (starts_list(name)) {
          ++lists_;
          if (in_cell) ++table->lists;
        }
        fonts_.push(current = 0);
      } else if (ends_block(name) || same_name(name, "/TABLE")) {
        if (same_name(name, "/TABLE") && table) {
          close_in_table(&*table, t.open, true, &current);
          finish_table(*table);
          table.reset();
        }
        if (ends_list(name)) {
          lists_ = std::max(0, lists_ - 1);
          if (in_cell) --table->lists;
        }
        current = fonts_.pop();
      } else if (same_name(name, "TR")) {
        close_in_table(&*table, t.open, true, &current);
        table->row = true;
        table->cell_start = 0;
        column = 0;
      } else if (same_name(name, "/TR") && table && table->row) {
        close_in_table(&*table, t.open, false, &current);
        table->row = false;
      } else if (is_cell(name)) {
        close_in_table(&*table, t.open, false, &current);
        const long long start = column;
        if (cell(t, &column)) {
          table->cell = true;
          table->lists = 0;
          table->cell_start = static_cast<int>(start);
          if (pre) holds_pre(&*table, table->cell_start);
          fonts_.push(current = 0);
        }
      } else if (ends_cell(name)) {
        close_in_table(&*table, t.open, false, &current, true);
        table->cell = false;
        current = fonts_.pop();
      } else if (same_name(name, "FONT")) {
        fonts_.push(current = layout_font(t, current));
      } else if (same_name(name, "/FONT")) {
        current = fonts_.pop();
      } else if (keeps_size(name)) {
        fonts_.push(current);
      } else if (ends_style(name)) {
        current = fonts_.pop();
      } else if (same_name(name, "IMG")) {
        image(t, lists_ > 0 || in_cell);
      }
    }
    if (table) finish_table(*table);
    if ((head || pre) && !tags.in_comment()) trailing_blanks();
  }

  // A table that holds preformatted text, or that is laid out in it, is put
  // at the left: centred (by ALIGN or CENTER) or right, its cells' place
  // follows the page's width, and a line that does not wrap may never fit.
  // The text is laid out from the place of the cell that starts at column.
  void holds_pre(Table *table, int column) {
    table->pre_columns.push_back(column);
    if (table->pre) return;
    table->pre = true;
    align_left(table->tag);
  }

  // ---- Percentages in a table. FLTK gives a table the page's width when its
  // columns ask for more, and widens the page to hold the columns' least
  // widths (the widest word or image of each); so images of 100 percent in
  // two columns never fit, and a table right of the margin, or holding lines
  // that do not wrap, never fits when its columns together ask for the whole
  // page. Percentages there are lowered to what is left of a budget of
  // kMaxHelpIndentedTablePercent, cell after cell as FLTK measures them: each
  // round of widening then widens the page by less than the last.

  // The columns' total once the columns from start, span wide, take x
  // percent, the others as they are.
  static double total_with(const double *widths, double total, int start, int span, double x) {
    for (int c = start; c < start + span; ++c) total += std::max(widths[c], x / span) - widths[c];
    return total;
  }

  void finish_table(const Table &table) {
    const Measured &m = table.measured;
    const bool tight = table.indented || table.pre;
    constexpr int budget = kMaxHelpIndentedTablePercent;
    double widths[kMaxHelpColumns] = {};  // the percentage each column asks for
    double least[kMaxHelpColumns] = {};   // its widest image's
    double total = 0, total_least = 0;
    for (const MeasuredCell &c : m.cells) {
      const int span = std::min(c.span, kMaxHelpColumns - c.start);
      int images = 0;
      for (const Percent &p : c.images) images += p.value;
      const int wanted = std::max(c.width ? c.width->value : 0, images);
      // The most that fits in the budget, found by halving.
      int allowed = wanted;
      if (tight && total_with(widths, total, c.start, span, wanted) > budget) {
        int low = 0, high = wanted;  // low fits (or nothing does), high does not
        while (high - low > 1) {
          const int mid = (low + high) / 2;
          (total_with(widths, total, c.start, span, mid) <= budget ? low : high) = mid;
        }
        allowed = low;
      }
      const int width = c.width ? std::min(c.width->value, allowed) : 0;
      if (c.width && width < c.width->value) set_number(c.width->tag, c.width->attr, width, true);
      const int image_room = static_cast<int>(budget - (total_least - least[c.start]));
      int left = allowed, used = 0, widest = 0;
      for (const Percent &p : c.images) {
        const int v = std::max(0, std::min({p.value, left, image_room}));
        if (v < p.value) set_number(p.tag, p.attr, v, true);
        left -= v;
        used += v;
        widest = std::max(widest, v);
      }
      const double share = static_cast<double>(std::max(width, used)) / span;
      total = total_with(widths, total, c.start, span, std::max(width, used));
      for (int col = c.start; col < c.start + span; ++col) widths[col] = std::max(widths[col], share);
      if (widest > least[c.start]) {
        total_least += widest - least[c.start];
        least[c.start] = widest;
      }
    }
    // A table's percentage width that the page's width does not fill widens
    // each of its n columns alike: the place of column k then moves by k / n
    // of it, and by the percentages of the columns before k, with the page.
    if (!table.pre || m.columns == 0) return;
    double most = 100;
    for (const int k : table.pre_columns) {
      if (k <= 0) continue;
      double before = 0;
      for (int col = 0; col < std::min(k, kMaxHelpColumns); ++col) before += widths[col];
      most = std::min(most, before + (budget - before) * m.columns / k);
    }
    table_width(table.tag, static_cast<int>(std::max(0.0, most)));
  }

  // A percentage width as FLTK reads it: from 0 to 100.
  std::optional<Percent> percent(const Tag &t, std::string_view name) {
    const std::vector<Attr> attrs = attributes(page_, t.name_end);
    const Attr *a = find(attrs, name);
    if (!a || a->value.empty() || a->value.back() != '%') return std::nullopt;
    return Percent{t, *a, static_cast<int>(std::clamp<long long>(atoi_of(a->value), 0, 100))};
  }

  // ---- The end of the page: laying out the head or preformatted text, FLTK
  // steps over the blanks after a word, and over the end of the page when
  // they end it, reading on past its buffer. Such blanks are taken away.

  void trailing_blanks() {
    const size_t end = std::min(page_.find('\0'), page_.size());
    size_t start = end;
    while (start > 0 && space(page_[start - 1])) --start;
    if (start < end) edits_.push_back({start, end - start, ""});
  }

  // ---- Tables right of the left margin: FLTK widens the page to hold one
  // and lays the page out again, and a percentage of the page's width near
  // 100 never fits (each round it widens the page by the margin).

  void table_width(const Tag &t, int most = kMaxHelpIndentedTablePercent) {
    const std::vector<Attr> attrs = attributes(page_, t.name_end);
    const Attr *width = find(attrs, "WIDTH");
    if (!width || width->value.empty() || width->value.back() != '%') return;
    if (atoi_of(width->value) > most) set_number(t, *width, most, true);
  }

  // The table put at the left.
  void align_left(const Tag &t) {
    const std::vector<Attr> attrs = attributes(page_, t.name_end);
    const Attr *align = find(attrs, "ALIGN");
    if (align && !same_name(align->value, "CENTER") && !same_name(align->value, "RIGHT")) return;
    edits_.push_back({t.name_end, 0, " ALIGN=LEFT"});
  }

  std::string_view page_;
  const std::function<bool(const std::string &)> &image_ok_;
  std::vector<Edit> edits_;
  std::vector<size_t> renamed_;  // FONT tags whose SIZE is renamed
  FontStack fonts_;
  int lists_ = 0;  // lists open: FLTK's margins right of the page's
};

// One pass over the page: the edits it needs, applied.
// Words cut at kMaxHelpWordBytes, read as FLTK draws them: a word ends at a
// blank or a '<', and a tag runs to the next '>'.
std::string cut_long_words(std::string_view page) {
  std::string out;
  out.reserve(page.size());
  size_t run = 0;  // bytes of the word under way
  for (size_t i = 0; i < page.size(); ++i) {
    const char c = page[i];
    if (c == '<') {
      const size_t end = page.find('>', i);
      const size_t stop = end == std::string_view::npos ? page.size() : end + 1;
      out.append(page.substr(i, stop - i));
      i = stop - 1;
      run = 0;
      continue;
    }
    if (space(c)) {
      run = 0;
    } else {
      if (run >= kMaxHelpWordBytes && !ascii::is_continuation(c)) {
        out += "<WBR>";
        run = 0;
      }
      ++run;
    }
    out += c;
  }
  return out;
}

std::string limit_once(std::string_view page, const std::function<bool(const std::string &)> &image_ok) {
  std::vector<Edit> edits = Limiter(page, image_ok).run();
  if (edits.empty()) return std::string(page);
  std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.pos < b.pos; });
  std::string out;
  out.reserve(page.size() + 16 * edits.size());
  size_t at = 0;
  for (size_t i = 0; i < edits.size(); ++i) {
    const Edit &e = edits[i];
    // Two readings may ask for the same edit, or an overlapping one: once.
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
// reads changed, and the readings meet different tags: passes run until one
// changes nothing. Edits only lower numbers and add '_' to names, so they
// settle; a page that has not settled after many passes is not shown at all.
std::string limit_help_page(std::string_view page, const std::function<bool(const std::string &)> &image_ok) {
  constexpr int kMaxPasses = 16;
  std::string current(page);
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    std::string next = cut_long_words(limit_once(current, image_ok));
    if (next == current) return current;
    current = std::move(next);
  }
  return std::string();
}

}  // namespace osg
