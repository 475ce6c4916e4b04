/* A canvas drawing in upward coordinates: axes, the path of a thrown ball, and text,
   animated by a timer. After __fl_grafmode__(w, h), y = 1 is the canvas's bottom row and
   y grows upward, as on a sheet of graph paper. Drawing coordinates are those of the window,
   so the canvas sits at the window's origin.
   Usage: canvas [--close-after SECONDS]
   Build alone: cc canvas.c $(pkg-config --cflags --libs ostrelgui) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ostrelgui.h"

enum { kWidth = 420, kHeight = 300, kLeft = 40, kBottom = 30 }; /* kLeft, kBottom: the origin */

static osg_handle window, canvas;
static double t; /* seconds of flight shown, 0 to kFlight */
static const double kSpeedX = 100.0, kSpeedY = 220.0, kGravity = 200.0; /* pixels, seconds */
static const double kFlight = 2.2;                                        /* 2 * kSpeedY / kGravity */

/* Where the ball is at time s, in canvas coordinates (y upward). */
static int ball_x(double s) { return kLeft + (int)(kSpeedX * s); }
static int ball_y(double s) { return kBottom + (int)(kSpeedY * s - kGravity * s * s / 2); }

static void print(const char *s, int x, int y, int angle) {
  osg_string text = osg_text(s);
  fl_text_print(&text, x, y, angle);
}

/* The draw routine: FLTK calls it whenever the canvas is repainted. */
static void draw_scene(void *widget) {
  (void)widget;
  __fl_grafmode__(kWidth, kHeight); /* dark blue, yellow pen, y upward from the bottom */

  /* Axes with a tick every 50 pixels. */
  fl_pen_color(OSG_COLOR_WHITE, 0);
  fl_move(kLeft, kBottom), fl_draw(kWidth - 10, kBottom);
  fl_move(kLeft, kBottom), fl_draw(kLeft, kHeight - 10);
  for (int x = kLeft + 50; x < kWidth - 10; x += 50) fl_move(x, kBottom), fl_drawr(0, -5);
  for (int y = kBottom + 50; y < kHeight - 10; y += 50) fl_move(kLeft, y), fl_drawr(-5, 0);
  fl_font(OSG_FONT_HELVETICA, 12);
  print("distance", kWidth - 70, kBottom - 18, 0);
  print("height", kLeft - 12, kBottom + 80, 90); /* turned a quarter counter-clockwise */

  /* The whole path dashed, the part flown so far in a wider yellow line, then the ball. */
  osg_string no_dashes = osg_text("");
  fl_pen_color(fl_rgb(150, 160, 210), 0);
  fl_pen_style(OSG_LINE_DASH, 1, &no_dashes);
  fl_move(ball_x(0), ball_y(0));
  for (double s = 0.05; s <= kFlight + 1e-9; s += 0.05) fl_draw(ball_x(s), ball_y(s));
  fl_pen_color(OSG_COLOR_YELLOW, 0);
  fl_pen_style(OSG_LINE_SOLID, 3, &no_dashes);
  fl_move(ball_x(0), ball_y(0));
  for (double s = 0.05; s <= t; s += 0.05) fl_draw(ball_x(s), ball_y(s));
  fl_pen_style(OSG_LINE_SOLID, 0, &no_dashes); /* FLTK's default again, for FLTK's own drawing */
  fl_pen_color(OSG_COLOR_RED, 0);
  fl_pie(ball_x(t), ball_y(t), 6, 0, 0, 360); /* radius y 0: a circle */

  char line[64];
  snprintf(line, sizeof line, "t = %.2f s   height = %d px", t, ball_y(t) - kBottom);
  fl_pen_color(OSG_COLOR_WHITE, 0);
  fl_font(OSG_FONT_HELVETICA, 14);
  print(line, kLeft + 10, kHeight - 25, 0);
}

/* Advances the flight and repaints, 25 times a second. */
static void on_tick(void *data) {
  (void)data;
  t += 0.04;
  if (t > kFlight) t = 0;
  widget_redraw(&canvas);
  timer_interval(0.04, on_tick); /* re-arm; from now on data is null */
}

static void on_close_timer(void *data) {
  (void)data;
  hide(&window);
}

int main(int argc, char **argv) {
  double close_after = (argc == 3 && strcmp(argv[1], "--close-after") == 0) ? atof(argv[2]) : 0.0;
  osg_string title = osg_text("Canvas"), none = osg_text("");

  Widget(&window, T_Form, 100, 100, kWidth, kHeight, &title, NULL, close_after > 0 ? on_close_timer : NULL,
         close_after);
  /* The draw routine is passed as the callback; the cast through void (*)(void) says so. */
  Widget(&canvas, T_Canvas, 0, 0, kWidth, kHeight, &none, (osg_callback)(void (*)(void))draw_scene, on_tick, 0.04);
  form_end(&window);
  start(&window);
  return 0;
}
