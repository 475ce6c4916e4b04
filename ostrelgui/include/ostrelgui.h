/*
 * ostrelgui.h - the one public header of the ostrelgui widget library.
 *
 * This header is the whole contract: what is not declared here is not part of
 * the interface, and nothing else is exported from libostrelgui.so.
 *
 * The client owns small records (widget handles, counted strings, array
 * records); the library creates FLTK widgets into the handles and every other
 * function takes a handle by pointer and dispatches on its type code.
 *
 * General rules, valid for every function unless its comment says otherwise:
 *  - A null handle pointer, a handle whose object word is null (the empty
 *    handle) and a handle whose type code the function does not serve are one
 *    case: nothing happens and the neutral value is returned (0, 0.0, a null
 *    pointer, or the function's result record unchanged).
 *  - Text goes in as a pointer to the caller's counted string, which the
 *    library only reads (null pointer or null data: empty text) and copies
 *    wherever it keeps text. Text is UTF-8.
 *  - Text comes out in one of three forms:
 *      1. functions named __like_this__ return a pointer to their own result
 *         record, owned by the library, overwritten by the next call of the
 *         same function; copy it out, never free it;
 *      2. functions that take a caller's counted string to fill replace its
 *         content, reallocating its data with the C heap (malloc/realloc/free);
 *      3. functions that answer with a new string return a record allocated
 *         with malloc whose length word has OSG_STRING_TEMPORARY set; the
 *         caller owns it and gives it back with free(s->data); free(s).
 *  - Flags the library forms itself are -1 (true) / 0 (false); answers that
 *    come straight from FLTK stay 1 / 0.
 *  - Every function must be called on the thread that runs start().
 */
#ifndef OSTRELGUI_H
#define OSTRELGUI_H

#include <stddef.h>
#include <stdint.h>

#if defined(ostrelgui_EXPORTS)
#define OSG_API __attribute__((visibility("default")))
#else
#define OSG_API
#endif

/* A size check valid in C99 and C++: a negative array size fails to compile. */
#define OSG_STATIC_ASSERT(cond, name) typedef char osg_check_##name[(cond) ? 1 : -1]

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Records --------------------------------------------------------------
   Plain structs with the layouts of the binary interface; a client in another
   language may declare the same structures itself.                          */

/* Widget handle: the FLTK object (null when none), the type code, and the
   extra word (item count of combo boxes and menus, else 0). The empty handle
   is all zeros. Owned by the client; copies refer to the same widget.       */
typedef struct osg_handle {
  void *object;
  int32_t type;
  int32_t extra;
} osg_handle;

/* Counted string: data ends with a NUL at data[length]; capacity counts the
   bytes allocated for data. A temporary string (text form 3) has
   OSG_STRING_TEMPORARY set in its length word.                              */
typedef struct osg_string {
  char *data;
  intptr_t length;
  intptr_t capacity;
} osg_string;

#define OSG_STRING_TEMPORARY INTPTR_MIN
#define OSG_STRING_LENGTH(s) ((s)->length & INTPTR_MAX) /* length without the mark */

/* One dimension of an array record: element count, lower and upper bound
   (the upper bound is the highest valid index, inclusive).                  */
typedef struct osg_dim {
  intptr_t count;
  intptr_t lower;
  intptr_t upper;
} osg_dim;

/* Array record: data is the address of the element whose indexes are all 0;
   the second index of a matrix runs fastest. The library reads dim[d] only
   for d < dimensions, so a one-dimensional record may stop after dim[0].    */
typedef struct osg_array {
  void *data;
  void *storage;
  intptr_t size;
  intptr_t element_size;
  intptr_t dimensions;
  intptr_t flags;
  osg_dim dim[2];
} osg_array;

OSG_STATIC_ASSERT(sizeof(osg_handle) == 16, handle_is_16_bytes);
OSG_STATIC_ASSERT(sizeof(osg_string) == 24, string_is_24_bytes);
OSG_STATIC_ASSERT(sizeof(osg_dim) == 24, dimension_is_24_bytes);
OSG_STATIC_ASSERT(offsetof(osg_array, dim) == 48, array_header_is_48_bytes);

/* ---- Callback shapes (all called by FLTK from the loop, on the GUI thread) */

/* Ordinary callback: the widget object (the handle's object word) and null. */
typedef void (*osg_callback)(void *widget, void *data);
/* Timer callback: the widget object for the first call, null once re-armed. */
typedef void (*osg_timer_callback)(void *data);
/* Event hook of an extended widget: return non-zero when the event was used. */
typedef int (*osg_event_hook)(void *widget, int event);
/* Draw routine of a T_Canvas, called with the canvas's drawing context current. */
typedef void (*osg_draw_routine)(void *canvas);
/* Link callback of a T_HViewer: return the target to follow, or null for none. */
typedef const char *(*osg_link_callback)(void *view, const char *uri);
/* Modify callback of a text buffer (called with a null data pointer). */
typedef void (*osg_modify_callback)(int pos, int inserted, int deleted, int restyled,
                                    const char *deleted_text, void *data);

/* ---- Type codes ------------------------------------------------------------ */
enum {
  T_Button = 20,            /* Fl_Button */
  T_Button_Repeat = 21,     /* Fl_Repeat_Button */
  T_Button_Return = 22,     /* Fl_Return_Button */
  T_Button_Toggle = 23,     /* Fl_Toggle_Button */
  T_Button_Round = 24,      /* Fl_Round_Button */
  T_Button_Light = 25,      /* Fl_Light_Button */
  T_Edit = 30,              /* Fl_Input */
  T_Edit_Float = 31,        /* Fl_Float_Input */
  T_Edit_Int = 32,          /* Fl_Int_Input */
  T_Edit_Multi = 33,        /* Fl_Multiline_Input */
  T_Edit_Output = 34,       /* Fl_Output */
  T_Edit_Output_Multi = 35, /* Fl_Multiline_Output */
  T_Text_Editor = 40,       /* Fl_Text_Editor (line numbers drawn by the library) */
  T_Text_Display = 41,      /* Fl_Text_Display (line numbers drawn by the library) */
  T_Text_Buffer = 42,       /* Fl_Text_Buffer, made only by Buffer() */
  T_Combo = 50,             /* Fl_Input_Choice; extra word = item count */
  T_Alpha = 60,             /* Fl_Box */
  T_Form = 70,              /* Fl_Double_Window at a screen position */
  T_List = 80,              /* Fl_Hold_Browser */
  T_List_Display = 81,      /* Fl_Browser */
  T_List_Multi = 82,        /* Fl_Multi_Browser */
  T_List_Check = 83,        /* Fl_Check_Browser */
  T_Check = 100,            /* Fl_Check_Button */
  T_Radio = 110,            /* Fl_Radio_Round_Button */
  T_Radio_Toggle = 111,     /* Fl_Radio_Button */
  T_Radio_Light = 112,      /* Fl_Radio_Light_Button */
  T_Menu = 120,             /* Fl_Menu_Bar; extra word = item counter */
  T_Menu_PopUp = 121,       /* Fl_Menu_Button popping up on the right button */
  T_Menu_Button = 122,      /* Fl_Menu_Button */
  T_Track_Bar = 160,        /* Fl_Hor_Slider */
  T_Track_Line = 161,       /* Fl_Hor_Nice_Slider */
  T_Track_Val = 162,        /* Fl_Hor_Value_Slider */
  T_Track_Bar_V = 163,      /* Fl_Slider */
  T_Track_Line_V = 164,     /* Fl_Nice_Slider */
  T_Track_Val_V = 165,      /* Fl_Value_Slider */
  T_Scroll_Bar = 190,       /* Fl_Scrollbar, horizontal */
  T_Scroll_Bar_V = 191,     /* Fl_Scrollbar, vertical */
  T_Progress_Bar = 200,     /* Fl_Progress */
  T_Spin = 210,             /* Fl_Spinner of integers */
  T_Spin_Float = 211,       /* Fl_Spinner of reals */
  T_Container = 230,        /* Fl_Group, engraved box */
  T_Container_Scroll = 231, /* Fl_Scroll, engraved box */
  T_Container_Tab = 232,    /* Fl_Tabs */
  T_Canvas = 270,           /* the library's canvas: calls the client's draw routine */
  T_Chart = 300,            /* Fl_Chart */
  T_Color_Chooser = 310,    /* Fl_Color_Chooser */
  T_HViewer = 360,          /* Fl_Help_View */
  T_Tabs = 430,             /* Fl_Group without box: a page of a T_Container_Tab */
  T_TreeView = 500          /* Fl_Tree with its root hidden */
};

/* ---- Creation and handles ----------------------------------------------------
   Widget() serves every code above except 42; an unknown code (or 42) leaves
   the handle (null, code, 0) and attaches nothing. A window, group, scroll
   area or tab set becomes the current group: widgets created after it become
   its children until it is closed (form_end, container_end, tabs_end).
   The callback is the link callback for T_HViewer and the draw routine for
   T_Canvas (cast it to osg_callback); for every other code it is the ordinary
   callback. A non-null timer callback runs once after interval seconds with
   the widget object as its argument.                                        */
OSG_API void Widget(osg_handle *handle, int type, int x, int y, int w, int h,
                    const osg_string *caption, osg_callback callback,
                    osg_timer_callback timer, double interval); /* Create a widget into the handle. */
OSG_API void Buffer(osg_handle *handle, osg_modify_callback modify); /* Create a text buffer (code 42). */
OSG_API unsigned char widget_exists(const osg_handle *handle); /* 1 when the handle holds an object, else 0. */
OSG_API const osg_string *__widget_type__(const osg_handle *handle); /* Name of the handle's code ("T_Button"); result record. */

/* ---- Event loop, windows, timers and events ------------------------------------
   start and the form_ functions serve only T_Form (70).                      */
OSG_API void start(const osg_handle *window);        /* Show the window and run the loop until no window is shown. */
OSG_API void form_begin(const osg_handle *window);   /* Make the window the current group again. */
OSG_API void form_end(const osg_handle *window);     /* Close the window for children. */
OSG_API void form_minsize(const osg_handle *window, int min_w, int min_h); /* Smallest size; no upper limit. */
OSG_API void form_iconize(const osg_handle *window); /* Iconize the window. */
OSG_API void form_setmodal(const osg_handle *window, unsigned char modal); /* Non-zero: modal; zero: non-modal. */
OSG_API void timer_interval(double interval, osg_timer_callback timer); /* Re-arm a timer (from its callback: counted from its due time); later calls get null data. */
OSG_API void timer_remove(const osg_handle *handle, osg_timer_callback timer); /* Cancel the timer started for this handle's widget. */
OSG_API int mouse_x(void);      /* x of the latest event, relative to its window. */
OSG_API int mouse_y(void);      /* y of the latest event, relative to its window. */
OSG_API int mouse_button(void); /* Button of the latest event: 1 left, 2 middle, 3 right. */
OSG_API void event_text(osg_string *out);             /* Fill the caller's string with the latest event's text (form 2). */
OSG_API const osg_string *__get_event_text__(void);   /* The latest event's text; result record. */
OSG_API void set_focus(const osg_handle *handle);     /* Give the keyboard focus to the widget. */
OSG_API osg_handle get_focus(void);                   /* Always the empty handle: focus is not tracked. */
OSG_API void widget_draw(const osg_handle *handle);   /* Draw the widget now (when its window is shown). */
OSG_API void widget_redraw(const osg_handle *handle); /* Repaint the widget at the next flush. */
OSG_API void redraw(void);                            /* Mark every window for repainting. */
OSG_API void flush(void);                             /* Do pending repainting now. */
OSG_API int fl_handle_base(const osg_handle *handle, int event); /* From an event hook: run the widget class's own handling; 0 for 42, 270, 360. */

/* ---- Arrays and extended widgets ---------------------------------------------
   The creators fill every element of a handle array (lower bounds 0) from
   index 0 to each dimension's upper bound; an array without data, or without
   the dimension, creates nothing. A width or height of 0 takes the code's
   default. Cells get no caption; they share the callback, and each gets its
   own one-shot timer. Elements step by sizeof(osg_handle); element (i, j) of a
   matrix is at data + (i * dim[1].count + j). The extended creators build
   widgets whose every event goes to the hook first (no hook: plain
   behaviour); codes 42, 270 and 360 have no extended class.                 */
OSG_API void MatWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap_x, int gap_y,
                       osg_callback callback, osg_timer_callback timer, double interval); /* Matrix of widgets, row by row. */
OSG_API void RowWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap,
                       osg_callback callback, osg_timer_callback timer, double interval); /* Row of widgets, to the right. */
OSG_API void ColWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap,
                       osg_callback callback, osg_timer_callback timer, double interval); /* Column of widgets, downwards. */
OSG_API void xWidget(osg_handle *handle, int type, int x, int y, int w, int h, const osg_string *caption,
                     osg_event_hook hook, osg_timer_callback timer, double interval); /* Create an extended widget. */
OSG_API void xMatWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap_x, int gap_y,
                        osg_event_hook hook, osg_timer_callback timer, double interval); /* Matrix of extended widgets. */
OSG_API void xRowWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap,
                        osg_event_hook hook, osg_timer_callback timer, double interval); /* Row of extended widgets. */
OSG_API void xColWidget(osg_array *handles, int type, int x, int y, int w, int h, int gap,
                        osg_event_hook hook, osg_timer_callback timer, double interval); /* Column of extended widgets. */

/* ---- Common properties ----------------------------------------------------------
   Every widget code; a window (70) keeps its title and visibility in its
   window class. Code 42 (a buffer) is not a widget: no effect.              */
OSG_API void resize(const osg_handle *handle, int x, int y, int w, int h); /* Move and size the widget. */
OSG_API void set_coord(const osg_handle *handle, int x, int y);     /* Move the widget. */
OSG_API void set_size(const osg_handle *handle, int w, int h);      /* Size the widget. */
OSG_API void get_xywh(const osg_handle *handle, int *x, int *y, int *w, int *h); /* Read position and size (null pointers skipped). */
OSG_API void get_coord(const osg_handle *handle, int *x, int *y);   /* Read the position. */
OSG_API void get_size(const osg_handle *handle, int *w, int *h);    /* Read the size. */
OSG_API void set_resizable(const osg_handle *window, const osg_handle *child); /* Window only: the child scales with it (empty child: the whole window). */
OSG_API void caption(const osg_handle *handle, const osg_string *text); /* Set the caption (a window's title); empty text removes it. */
OSG_API const osg_string *__get_caption__(const osg_handle *handle);   /* The caption or window title; result record. */
OSG_API void caption_align(const osg_handle *handle, int align);        /* Caption alignment (FLTK's Fl_Align bits). */
OSG_API int get_caption_align(const osg_handle *handle);                /* Caption alignment. */
OSG_API void font_caption(const osg_handle *handle, int font, int size); /* Caption font and size. */
OSG_API void hint(const osg_handle *handle, const osg_string *text);    /* Set the tooltip; empty text removes it. */
OSG_API unsigned int fl_rgb(int red, int green, int blue);              /* FLTK colour value of the low bytes of r, g, b. */
OSG_API void color_fl(const osg_handle *handle, unsigned int color);    /* Background (box) colour. */
OSG_API void color_rgb(const osg_handle *handle, int red, int green, int blue); /* Background colour from r, g, b. */
OSG_API void color_caption_fl(const osg_handle *handle, unsigned int color);    /* Caption colour. */
OSG_API void color_caption_rgb(const osg_handle *handle, int red, int green, int blue); /* Caption colour from r, g, b. */
OSG_API void color_selection_fl(const osg_handle *handle, unsigned int color);  /* Selection colour. */
OSG_API void color_selection_rgb(const osg_handle *handle, int red, int green, int blue); /* Selection colour from r, g, b. */
OSG_API void color_text_fl(const osg_handle *handle, unsigned int color);       /* Text colour (classes with a text style only). */
OSG_API void color_text_rgb(const osg_handle *handle, int red, int green, int blue); /* Text colour from r, g, b. */
OSG_API void color_cursor_fl(const osg_handle *handle, unsigned int color);     /* Text cursor colour (codes 30-35, 40, 41). */
OSG_API void color_cursor_rgb(const osg_handle *handle, int red, int green, int blue); /* Text cursor colour from r, g, b. */
OSG_API void font_text(const osg_handle *handle, int font, int size);   /* Text font and size (classes with a text style only). */
OSG_API void set_box_type(const osg_handle *handle, int box);           /* Box type by the library's index 0-55. */
OSG_API const osg_string *__box_type_str__(int box);                    /* Name of a box-type index ("FL_UP_BOX"); result record. */
OSG_API void show(const osg_handle *handle);     /* Show the widget; a window goes on the screen. */
OSG_API void hide(const osg_handle *handle);     /* Hide the widget or window. */
OSG_API void active(const osg_handle *handle);   /* Activate the widget. */
OSG_API void inactive(const osg_handle *handle); /* Deactivate (grey out) the widget. */
OSG_API void set_scheme(const osg_string *name); /* Application-wide look by name ("gtk+", "plastic"). */
OSG_API void widget_delete(osg_handle *handle);  /* Destroy the widget (and its children) now; the handle becomes empty. */

/* ---- Text fields and clipboard -------------------------------------------------
   Codes 30-35 (input fields) and 50 (combo box) have text and a caret; 42 (a
   buffer) and 360 (help view, HTML) have text only.                         */
OSG_API void text(const osg_handle *handle, const osg_string *text);   /* Replace the widget's text (copied). */
OSG_API const osg_string *__get_text__(const osg_handle *handle);     /* The widget's text; result record (unchanged for other codes). */
OSG_API void caret_position(const osg_handle *handle, int position);  /* Put the caret at a byte offset (no selection). */
OSG_API int get_caret_position(const osg_handle *handle);             /* Caret byte offset; 0 for other codes. */
OSG_API void copy_text_to_clipboard(const osg_handle *handle);        /* Put the field's text on the system clipboard (empty text: clipboard untouched). */

/* ---- Lists and combo boxes ---------------------------------------------------- */

/* ---- Menus and check marks ----------------------------------------------------- */
OSG_API void mark_on(const osg_handle *handle);   /* Set a button on (radio buttons: others are left as they are). */
OSG_API void mark_off(const osg_handle *handle);  /* Set a button off. */
OSG_API int checked(const osg_handle *handle);    /* FLTK's button value, 1 or 0; 0 for other codes. */

/* ---- Tree view ------------------------------------------------------------------ */

/* ---- Text editor and buffer ----------------------------------------------------- */

/* ---- Syntax styles -------------------------------------------------------------- */

/* ---- Valuators, containers, tabs, chart, colour chooser, help viewer ------------ */
OSG_API void position(const osg_handle *handle, double value);      /* Value of a slider, scroll bar, progress bar or spinner. */
OSG_API double get_position(const osg_handle *handle);              /* Value; 0.0 for other codes. */
OSG_API void position_range(const osg_handle *handle, double minimum, double maximum, double step); /* Range and step (progress bar: no step); the value is kept. */

/* ---- Drawing on a canvas ---------------------------------------------------------- */

/* ---- Dialogs and fonts ------------------------------------------------------------ */

/* ---- Images ------------------------------------------------------------------------ */


#ifdef __cplusplus
}
#endif
#endif /* OSTRELGUI_H */
