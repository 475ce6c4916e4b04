// Pages of values and pictures: valuators and progress, containers with widget
// arrays and images, chart, colour chooser, canvas drawing.
#include <cmath>
#include <cstdio>
#include <string>

#include "gallery.h"

namespace gallery {

// ---- Valuators and progress ----------------------------------------------------

namespace {
// sliders[0] to [2] are the horizontal ones and [3] to [5] the vertical ones, the order in which
// on_value prints them.
osg_handle sliders[6], scroll_h, scroll_v, progress, spin, spin_float, values_status;

// Shared by the sliders and scroll bars. Whichever moved, the whole status text is built again
// from the current positions, so no values are stored between calls.
void on_value(void *widget, void *) {
  // The first slider drives the progress bar. This comes before the formatting so that the text
  // already shows the new progress value.
  if (widget == sliders[0].object) position(&progress, get_position(&sliders[0]));
  char line[200];
  std::snprintf(line, sizeof line,
                "sliders %.0f %.0f %.0f | %.0f %.0f %.0f   scroll bars %.0f %.0f\n"
                "progress %.1f   spinners %.0f and %.2f",
                get_position(&sliders[0]), get_position(&sliders[1]), get_position(&sliders[2]),
                get_position(&sliders[3]), get_position(&sliders[4]), get_position(&sliders[5]),
                get_position(&scroll_h), get_position(&scroll_v), get_position(&progress), get_position(&spin),
                get_position(&spin_float));
  text(&values_status, Text(line));
}

osg_handle ticking;  // the timer-driven progress bar
// Advances the bar by 2 every 0.1 seconds: 50 steps, about 5 seconds, from 0 to 100. The full bar
// stays for one tick, then the next one starts again at 0. The values are whole numbers, so the
// cast for the caption loses nothing.
void on_progress_tick(void *) {
  const double value = get_position(&ticking) >= 100 ? 0 : get_position(&ticking) + 2;
  position(&ticking, value);
  caption(&ticking, Text(std::to_string(static_cast<int>(value)) + " %"));
  // An FLTK timeout fires once, so the routine has to arm the next tick itself; without this line
  // the bar would stop after one step.
  timer_interval(0.1, on_progress_tick);
}
}  // namespace

void build_values(const Area &a) {
  const int x = a.x + 110, w = 320;
  static const struct { int type; const char *label; double value; } kHorizontal[] = {
      {T_Track_Bar, "Slider", 65}, {T_Track_Line, "Nice slider", 30}, {T_Track_Val, "Value slider", 80}};
  // Rows are 40 apart and 25 high. The captions go to the left, into the 110 pixels kept free
  // before x, instead of FLTK's usual place below a slider.
  for (int i = 0; i < 3; ++i) {
    sliders[i] = make(kHorizontal[i].type, x, a.y + 10 + 40 * i, w, 25, kHorizontal[i].label, on_value);
    caption_align(&sliders[i], OSG_ALIGN_LEFT);
    // Setting a position from code does not run the callback in FLTK, which is why on_value is
    // called by hand further down.
    position(&sliders[i], kHorizontal[i].value);
  }
  scroll_h = make(T_Scroll_Bar, x, a.y + 130, w, 20, "Scroll bar", on_value);
  caption_align(&scroll_h, OSG_ALIGN_LEFT);
  position(&scroll_h, 40);
  progress = make(T_Progress_Bar, x, a.y + 170, w, 28, "Progress");
  caption_align(&progress, OSG_ALIGN_LEFT);
  // The arguments are minimum, maximum and step. Progress takes no steps (0), while the spinners
  // below move by 1 and by 0.05. Each range is set before the value, so that the value falls
  // inside it: 0.35 is seven steps of 0.05.
  position_range(&progress, 0, 100, 0);
  color_selection_rgb(&progress, 70, 150, 70);
  spin = make(T_Spin, x, a.y + 215, 100, 28, "Spinner");
  position_range(&spin, 0, 100, 1);
  position(&spin, 42);
  spin_float = make(T_Spin_Float, x + 220, a.y + 215, 100, 28, "Real");
  position_range(&spin_float, 0, 1, 0.05);
  position(&spin_float, 0.35);

  static const struct { int type; const char *label; double value; } kVertical[] = {
      {T_Track_Bar_V, "Slider", 25}, {T_Track_Line_V, "Nice", 50}, {T_Track_Val_V, "Value", 75}};
  for (int i = 0; i < 3; ++i) {
    sliders[3 + i] = make(kVertical[i].type, a.x + 480 + 70 * i, a.y + 10, 40, 200, kVertical[i].label, on_value);
    position_range(&sliders[3 + i], 100, 0, 1);  // FLTK puts the minimum at the top: 100 there
    // With the range reversed, 25 sits a quarter of the way up and 75 three quarters, as a reader
    // expects of a vertical slider.
    position(&sliders[3 + i], kVertical[i].value);
  }
  scroll_v = make(T_Scroll_Bar_V, a.x + 700, a.y + 10, 20, 200, "Scroll", on_value);
  position(&scroll_v, 70);
  values_status = make(T_Edit_Output_Multi, a.x, a.y + 270, a.w, 50);
  // Passing the first slider as the sender also brings the progress bar to its value, 65. All the
  // widgets that on_value reads, and the status field, must exist by now.
  on_value(sliders[0].object, nullptr);
  // The tick is armed at creation, but FLTK runs timeouts from its event loop, which main starts
  // after the pages are built. The range set on the next line is therefore in place before the
  // first step.
  Widget(&ticking, T_Progress_Bar, a.x, a.y + 360, a.w, 30, Text(""), nullptr, on_progress_tick, 0.1);
  position_range(&ticking, 0, 100, 0);
  color_selection_rgb(&ticking, 90, 130, 210);
  osg_handle label = make(T_Alpha, a.x, a.y + 395, a.w, 20, "A progress bar moved by a timer (timer_interval)");
  font_caption(&label, OSG_FONT_HELVETICA_ITALIC, 12);
}

// ---- Containers, widget arrays, images, box types --------------------------------

namespace {
// These sizes give both the handle arrays and the loops in build_groups their bounds, so a change
// here carries through; the label tables need as many strings.
constexpr int kRows = 8, kCols = 6, kSegments = 4, kChecks = 4;
osg_handle cells[kRows][kCols], segments[kSegments], options[kChecks];
}  // namespace

// The array calls make many widgets at once and store their handles in cells, segments and
// options. Captions, colours and marks are then set one by one through those handles, so they must
// follow the array call. The widgets belong to the container that is open at that moment.
void build_groups(const Area &a) {
  osg_handle scroll = make(T_Container_Scroll, a.x, a.y + 20, 380, 250, "Scroll area with a MatWidget matrix");
  caption_align(&scroll, OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
  // A hand-made descriptor for a two-dimensional array: it points at cells instead of copying it.
  // size is in bytes, and each dim entry holds the extent, the lower bound and the upper bound,
  // here 8, 0, 7 for the rows and 6, 0, 5 for the columns.
  osg_array matrix{};
  matrix.data = matrix.storage = cells;
  matrix.size = sizeof cells;
  matrix.element_size = sizeof(osg_handle);
  matrix.dimensions = 2;
  matrix.dim[0] = {kRows, 0, kRows - 1};
  matrix.dim[1] = {kCols, 0, kCols - 1};
  // Buttons of 80 x 30 with gaps of 5 make a block 6 * 85 - 5 = 505 wide and 8 * 35 - 5 = 275
  // high. That exceeds the 380 x 250 area in both directions, so there is something to scroll.
  MatWidget(&matrix, T_Button_Toggle, a.x + 5, a.y + 25, 80, 30, 5, 5, nullptr, nullptr, 0.0);
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kCols; ++j) {
      caption(&cells[i][j], Text("cell " + std::to_string(i) + "," + std::to_string(j)));
      color_selection_rgb(&cells[i][j], 150, 190, 240);
      // Marks diagonals: (0,0), (0,3), (1,2), (1,5) and so on, two cells in each row.
      if ((i + j) % 3 == 0) mark_on(&cells[i][j]);
    }
  container_end(&scroll);
  container_bars(&scroll, 3, OSG_ALIGN_RIGHT);  // both bars when needed
  // Starts away from the corner, to show that the content moves: 35 down is one row with its gap.
  // The cells must already exist for an offset to have a meaning.
  container_scroll(&scroll, 45, 35);

  osg_handle group = make(T_Container, a.x + 400, a.y + 20, a.w - 400, 250, "Group with a RowWidget and a ColWidget");
  caption_align(&group, OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
  osg_array row = array_of(segments, kSegments);
  // With a gap of 0 the four buttons touch and look like one segmented control. As radio toggles
  // in one container they exclude each other; the check marks below share the container but stay
  // independent.
  RowWidget(&row, T_Radio_Toggle, a.x + 415, a.y + 35, 80, 30, 0, nullptr, nullptr, 0.0);
  static const char *const kSegmentLabels[kSegments] = {"Day", "Week", "Month", "Year"};
  for (int i = 0; i < kSegments; ++i) {
    caption(&segments[i], Text(kSegmentLabels[i]));
    color_selection_rgb(&segments[i], 150, 190, 240);
  }
  mark_on(&segments[1]);
  osg_array column = array_of(options, kChecks);
  // Each row takes 28 plus a gap of 4, so the four end at a.y + 80 + 124 = a.y + 204, inside the
  // group.
  ColWidget(&column, T_Check, a.x + 415, a.y + 80, 200, 28, 4, nullptr, nullptr, 0.0);
  static const char *const kOptionLabels[kChecks] = {"Show weekends", "Show holidays", "Week numbers", "Moon phases"};
  for (int i = 0; i < kChecks; ++i) {
    caption(&options[i], Text(kOptionLabels[i]));
    if (i != 2) mark_on(&options[i]);
  }
  container_end(&group);

  // Images from a file: at their own size, and scaled.
  const int iy = a.y + 300;
  osg_handle plain = make(T_Alpha, a.x, iy, 190, 40, "icon at its own size");
  // The image has to be set while the page is built, because main deletes the icon file
  // afterwards. Width and height 0 keep the picture's own size; the button below asks for 48 x 48.
  widget_set_img(&plain, Text(icon_path()), OSG_ALIGN_LEFT | OSG_ALIGN_INSIDE | OSG_ALIGN_IMAGE_NEXT_TO_TEXT, 0, 0);
  osg_handle big = make(T_Button, a.x + 200, iy - 10, 190, 60, "scaled to 48 x 48");
  widget_set_img(&big, Text(icon_path()), OSG_ALIGN_LEFT | OSG_ALIGN_INSIDE | OSG_ALIGN_IMAGE_NEXT_TO_TEXT, 48, 48);
  // Zeros give the text below defined numbers even if the call sets nothing. For the icon written
  // by main.cpp the answer is 16 x 16 with 3 bytes a pixel.
  int iw = 0, ih = 0, depth = 0;
  get_img_size(Text(icon_path()), &iw, &ih, &depth);
  osg_handle size = make(T_Edit_Output, a.x + 410, iy + 5, a.w - 410, 28);
  text(&size, Text("get_img_size: " + std::to_string(iw) + " x " + std::to_string(ih) + " pixels, " +
                   std::to_string(depth) + " bytes each"));

  // Box types by the library's index; the tooltip names each one.
  static const int kBoxes[] = {
      OSG_BOX_FLAT_BOX, OSG_BOX_UP_BOX, OSG_BOX_DOWN_BOX, OSG_BOX_THIN_UP_BOX, OSG_BOX_THIN_DOWN_BOX,
      OSG_BOX_ENGRAVED_BOX, OSG_BOX_EMBOSSED_BOX, OSG_BOX_BORDER_BOX, OSG_BOX_SHADOW_BOX,
      OSG_BOX_ROUNDED_BOX, OSG_BOX_RSHADOW_BOX, OSG_BOX_RFLAT_BOX, OSG_BOX_OVAL_BOX, OSG_BOX_OSHADOW_BOX,
      OSG_BOX_ROUND_UP_BOX, OSG_BOX_DIAMOND_UP_BOX, OSG_BOX_PLASTIC_UP_BOX, OSG_BOX_PLASTIC_ROUND_UP_BOX,
      OSG_BOX_GTK_UP_BOX, OSG_BOX_GTK_ROUND_UP_BOX, OSG_BOX_GLEAM_UP_BOX, OSG_BOX_GLEAM_ROUND_UP_BOX};
  // The widths share what is left after n - 1 gaps of 5. With a.w = 770 and 22 boxes, (770 - 105)
  // / 22 gives 30, and the row takes 765 pixels; the division rounds down, so it does not run past
  // the edge.
  const int n = sizeof kBoxes / sizeof kBoxes[0], bw = (a.w - 5 * (n - 1)) / n;
  for (int i = 0; i < n; ++i) {
    osg_handle box = make(T_Alpha, a.x + i * (bw + 5), a.y + a.h - 60, bw, 30, std::to_string(kBoxes[i]));
    set_box_type(&box, kBoxes[i]);
    color_rgb(&box, 200, 215, 235);
    hint(&box, Text(read(__box_type_str__(kBoxes[i]))));
  }
  osg_handle label = make(T_Alpha, a.x, a.y + a.h - 25, a.w, 20, "Box types by index (set_box_type); hover for names");
  font_caption(&label, OSG_FONT_HELVETICA_ITALIC, 12);
}

// ---- Chart -----------------------------------------------------------------------

void build_chart(const Area &a) {
  static const char *const kTypes[] = {"Bar (0)", "Horizontal bar (1)", "Line (2)", "Fill (3)",
                                       "Spike (4)", "Pie (5)", "Special pie (6)", "Bar, bounds 0-100"};
  static const struct { const char *day; double value; unsigned colour; } kData[] = {
      {"Mon", 42, OSG_COLOR_RED},     {"Tue", 55, OSG_COLOR_DARK_GREEN}, {"Wed", 30, OSG_COLOR_BLUE},
      {"Thu", 72, OSG_COLOR_YELLOW},  {"Fri", 64, OSG_COLOR_MAGENTA},    {"Sat", 20, OSG_COLOR_CYAN},
      {"Sun", 35, OSG_COLOR_DARK_RED}};
  // Four columns with three gaps of 10, and two rows with 30 between them for the lower captions.
  // An area of 770 x 525 gives charts of 185 x 232.
  const int w = (a.w - 30) / 4, h = (a.h - 60) / 2;
  for (int k = 0; k < 8; ++k) {
    // k % 4 is the column and k / 4 the row: chart 5 lands in column 1 of the second row, at a.x +
    // 195, a.y + 282.
    const int x = a.x + (k % 4) * (w + 10), y = a.y + 20 + (k / 4) * (h + 30);
    osg_handle chart = make(T_Chart, x, y, w, h, kTypes[k]);
    caption_align(&chart, OSG_ALIGN_TOP);
    set_box_type(&chart, OSG_BOX_DOWN_BOX);
    color_fl(&chart, OSG_COLOR_WHITE);
    // The first seven charts use k itself as the type code, so the order of kTypes has to follow
    // the codes. The eighth goes back to a bar chart, to show the bounds and the editing calls.
    chart_set_type(&chart, static_cast<unsigned char>(k <= OSG_CHART_SPECIALPIE ? k : OSG_CHART_BAR));
    for (const auto &d : kData) chart_add(&chart, d.value, Text(d.day), d.colour);
    if (k == 7) {
      chart_set_bounds(&chart, 0, 100);
      // Entries count from 1. Replacing comes first and hits Monday; the insertion then pushes it
      // to second place, giving Sun- 10, Mon! 90, Tue 55 and so on. In the opposite order the
      // replacement would overwrite Sun-.
      chart_replace(&chart, 1, 90, Text("Mon!"), OSG_COLOR_DARK_MAGENTA);
      chart_insert(&chart, 1, 10, Text("Sun-"), OSG_COLOR_DARK_CYAN);
    }
  }
}

// ---- Colour chooser --------------------------------------------------------------

namespace {
osg_handle rgb_chooser, hsv_chooser, colour_swatch, colour_status;

// Reads the chooser that sent the event, both as RGB and as HSV, so the two status lines describe
// one colour. Any sender other than hsv_chooser counts as rgb_chooser. The other chooser keeps its
// own colour.
void on_chooser(void *widget, void *) {
  const osg_handle &from = widget == hsv_chooser.object ? hsv_chooser : rgb_chooser;
  int r = 0, g = 0, b = 0;
  double hue = 0, sat = 0, val = 0;
  color_chooser_get_rgb(&from, &r, &g, &b);
  color_chooser_get_hsv(&from, &hue, &sat, &val);
  color_rgb(&colour_swatch, r, g, b);
  // The new colour becomes visible with a repaint, which FLTK does not start on a colour change
  // alone.
  widget_redraw(&colour_swatch);
  char line[160];
  std::snprintf(line, sizeof line, "red %d, green %d, blue %d\nhue %.0f degrees, saturation %.2f, value %.2f", r, g, b,
                hue, sat, val);
  text(&colour_status, Text(line));
}
}  // namespace

void build_colour(const Area &a) {
  rgb_chooser = make(T_Color_Chooser, a.x, a.y + 20, 360, 220, "Colour chooser, byte mode", on_chooser);
  caption_align(&rgb_chooser, OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
  color_chooser_set_mode(&rgb_chooser, OSG_CHOOSER_BYTE);
  color_chooser_set_rgb(&rgb_chooser, 230, 140, 40);
  hsv_chooser = make(T_Color_Chooser, a.x + 390, a.y + 20, 360, 220, "HSV mode", on_chooser);
  caption_align(&hsv_chooser, OSG_ALIGN_TOP | OSG_ALIGN_LEFT);
  color_chooser_set_mode(&hsv_chooser, OSG_CHOOSER_HSV);
  color_chooser_set_hsv(&hsv_chooser, 200, 0.6, 0.9);
  colour_swatch = make(T_Alpha, a.x, a.y + 270, 120, 80);
  set_box_type(&colour_swatch, OSG_BOX_BORDER_BOX);
  colour_status = make(T_Edit_Output_Multi, a.x + 135, a.y + 270, 400, 50);
  // Shows the first chooser's colour at startup, once the swatch and status field exist: 230, 140,
  // 40 comes out as a hue of about 32 degrees, saturation 0.83 and value 0.90.
  on_chooser(rgb_chooser.object, nullptr);
}

// ---- Canvas ----------------------------------------------------------------------

namespace {
osg_handle canvas_window, canvas;
// Animation state: on_canvas_tick advances it and draw_canvas reads it for the curves, pies and
// dots. It starts at 0 and grows, so it is not negative.
double phase = 0;

void print(const std::string &s, int x, int y, int angle = 0) { fl_text_print(Text(s), x, y, angle); }

// The draw routine. The canvas sits at the origin of a subwindow of its own, so
// after __fl_grafmode__ the client's (0, 0) is its bottom-left corner, y upward.
void draw_canvas(void *) {
  // The size is asked for at each drawing and the layout derived from it. For 770 x 525 the plot
  // is 315 x 435 with its corner at (50, 40), which leaves the right half for the shapes and a
  // strip at the top for the title. Pen, style and font persist from one call to the next, so the
  // order of the settings matters.
  int w = 0, h = 0;
  get_size(&canvas, &w, &h);
  __fl_grafmode__(w, h);
  const int left = 50, bottom = 40, plot_w = w / 2 - 70, plot_h = h - 90;
  osg_string none{};

  // A dotted grid, axes and labels.
  fl_pen_color(fl_rgb(60, 70, 150), 0);
  fl_pen_style(OSG_LINE_DOT, 1, &none);
  // Multiplying before dividing keeps the last line on the edge: 4 * 435 / 4 is 435, while four
  // steps of 435 / 4 would stop at 432.
  for (int i = 1; i <= 4; ++i) fl_move(left, bottom + i * plot_h / 4), fl_drawr(plot_w, 0);
  for (int i = 1; i <= 6; ++i) fl_move(left + i * plot_w / 6, bottom), fl_drawr(0, plot_h);
  // Back to a solid line, or the axes would be dotted as well.
  fl_pen_style(OSG_LINE_SOLID, 0, &none);
  fl_pen_color(OSG_COLOR_WHITE, 0);
  fl_move(left, bottom), fl_draw(left + plot_w + 10, bottom);
  fl_move(left, bottom), fl_draw(left, bottom + plot_h + 10);
  fl_font(OSG_FONT_HELVETICA, 12);
  print("x", left + plot_w + 14, bottom - 4);
  print("amplitude", left - 14, bottom + plot_h / 2 - 25, 90);
  print("0", left - 12, bottom - 14);

  // Two curves drawn as polylines with relative moves.
  const auto curve = [&](unsigned colour, double shift, int width) {
    fl_pen_color(colour, 0);
    fl_pen_style(OSG_LINE_SOLID, width, &none);
    // The wave swings 0.45 of the plot height around the middle, so it stays inside the grid. One
    // period is 2 * pi / 0.035, about 180 pixels. Subtracting phase moves it to the right, by 0.08
    // / 0.035 or some 2.3 pixels a tick.
    const auto y_at = [&](int x) {
      return bottom + plot_h / 2 + static_cast<int>(plot_h * 0.45 * std::sin(x * 0.035 - phase + shift));
    };
    // Places the pen on the first point; otherwise a line would run from where the last drawing
    // ended.
    fl_move(left, y_at(0));
    for (int x = 2; x <= plot_w; x += 2) fl_draw(left + x, y_at(x));
    fl_pen_style(OSG_LINE_SOLID, 0, &none);
  };
  curve(OSG_COLOR_YELLOW, 0, 2);
  // A shift of 1.5708, half of pi, turns the sine into a cosine.
  curve(fl_rgb(120, 220, 255), 1.5708, 1);
  fl_font(OSG_FONT_HELVETICA_BOLD, 14);
  fl_pen_color(OSG_COLOR_WHITE, 0);
  print("sin and cos, drawn with fl_move / fl_draw", left, h - 25);

  // Shapes on the right: outline and filled rectangles, arcs, pies, boxes.
  const int sx = w / 2 + 10;
  fl_pen_color(OSG_COLOR_WHITE, 0);
  fl_rectangle(sx, h - 40, 90, 60);
  fl_pen_color(fl_rgb(230, 90, 60), 0);
  fl_rectangle_fill(sx + 100, h - 40, 90, 60);
  fl_pen_color(OSG_COLOR_YELLOW, 0);
  fl_arc(sx + 245, h - 70, 30, 0, 0, 360);
  fl_arc(sx + 245, h - 70, 40, 20, 0, 270);
  static const unsigned kSlices[] = {OSG_COLOR_RED, OSG_COLOR_YELLOW, OSG_COLOR_GREEN, OSG_COLOR_CYAN, OSG_COLOR_MAGENTA};
  // Five slices start 72 degrees apart and span 60, leaving gaps of 12. The factor 40 turns them
  // by 0.08 * 40 = 3.2 degrees a tick.
  for (int i = 0; i < 5; ++i) {
    // X11 carries angles in 16 bits (in 64ths of a degree): keep them within one turn.
    const double from = std::fmod(phase * 40 + i * 72, 360);
    fl_pen_color(kSlices[i], 0);
    fl_pie(sx + 70, h / 2 - 10, 60, 0, from, from + 60);
  }
  fl_frame(sx + 160, h / 2 + 30, 80, 30, OSG_BOX_UP_BOX, fl_rgb(190, 190, 210), 0);
  fl_frame(sx + 250, h / 2 + 30, 80, 30, OSG_BOX_DOWN_BOX, fl_rgb(190, 190, 210), 0);
  fl_frame(sx + 160, h / 2 - 10, 170, 30, OSG_BOX_BORDER_BOX, fl_rgb(255, 250, 225), 0);
  fl_pen_color(OSG_COLOR_BLACK, 0);
  fl_font(OSG_FONT_HELVETICA, 12);
  // The texts reuse the rectangles of the frames and are drawn after them, since a frame drawn
  // later would cover them.
  fl_text_justify(Text("up box"), sx + 160, h / 2 + 30, 80, 30, OSG_ALIGN_CENTER);
  fl_text_justify(Text("down box"), sx + 250, h / 2 + 30, 80, 30, OSG_ALIGN_CENTER);
  fl_text_justify(Text("@-> justified in a box @<-"), sx + 160, h / 2 - 10, 170, 30, OSG_ALIGN_CENTER);

  // A text with its measured ink box around it, and points made with fl_plotr.
  fl_font(OSG_FONT_TIMES_BOLD, 24);
  const std::string words = "Upward y";
  int dx = 0, dy = 0, tw = 0, th = 0;
  // Measures in the font that is current, so the font has to be chosen before this call. dx and dy
  // lead from the print position to the ink box.
  fl_text_extension(Text(words), &dx, &dy, &tw, &th);
  const int tx = sx + 160, ty = 60;
  fl_pen_color(fl_rgb(150, 255, 150), 0);
  print(words, tx, ty);
  fl_pen_color(fl_rgb(90, 160, 90), 0);
  // Two pixels of margin around the ink: the corner moves 2 left and 2 up, and both sizes grow by
  // 4.
  fl_rectangle(tx + dx - 2, ty + dy + 2, tw + 4, th + 4);
  fl_pen_color(OSG_COLOR_WHITE, 0);
  fl_move(sx, 30);
  // The remainder of 9 minus 4 gives vertical steps from -4 to 4. As 7919 leaves 8 when divided by
  // 9, nine successive points use each step once and sum to 0, so the trail wavers without
  // drifting off. The phase term shifts the pattern over time.
  for (int i = 0; i < 40; ++i) fl_plotr(3, (i * 7919 + static_cast<int>(phase * 10)) % 9 - 4);
}

// Moves the animation on about 20 times a second. The redraw request just marks the canvas; FLTK
// calls draw_canvas later. The timer fires once, so it is armed again here.
void on_canvas_tick(void *) {
  phase += 0.08;
  widget_redraw(&canvas);
  timer_interval(0.05, on_canvas_tick);
}
}  // namespace

void build_canvas(const Area &a) {
  // A subwindow: drawing coordinates are those of the window the canvas is in.
  Widget(&canvas_window, T_Form, a.x, a.y, a.w, a.h, Text(""), nullptr, nullptr, 0.0);
  // Placed at 0, 0 because the position is relative to the subwindow, which already stands at a.x,
  // a.y. The drawing routine and the first tick are both handed over here.
  Widget(&canvas, T_Canvas, 0, 0, a.w, a.h, Text(""), as_callback(draw_canvas), on_canvas_tick, 0.05);
  // Closes the subwindow, so that widgets made afterwards do not become its children.
  form_end(&canvas_window);
}

}  // namespace gallery
