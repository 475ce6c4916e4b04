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
 *    osg_text() makes such a string from a NUL-terminated text.
 *  - Text comes out in one of three forms:
 *      1. functions named __like_this__ return a pointer to their own result
 *         record, owned by the library: one record per function, overwritten
 *         by the next call of that function (two such calls as arguments of
 *         one printf print the same text, the second one's); copy the text
 *         out before calling again, never free it. A call for a code that the
 *         function does not serve returns the record unchanged, still holding
 *         the previous answer (each function says where else it does);
 *      2. functions that take a caller's counted string to fill replace its
 *         content, reallocating its data with the C heap (realloc): the data
 *         must be null or come from malloc, and its capacity is not trusted
 *         (osg_string_empty() gives a string ready to be filled); the caller
 *         frees the data with free(s.data);
 *      3. functions that answer with a new string return a record allocated
 *         with malloc whose length word has OSG_STRING_TEMPORARY set; the
 *         caller owns it and gives it back with free(s->data); free(s).
 *  - Nothing is thrown out of the library: a function that fails inside (out
 *    of memory included) gives its neutral result.
 *  - Flags the library forms itself are -1 (true) / 0 (false); answers that
 *    come straight from FLTK stay 1 / 0.
 *  - Every function must be called on the thread that runs start().
 *  - The library keeps no table of handles: it writes only the handle it is
 *    given. A copy of a handle that the client made, and the handles of the
 *    children of a deleted window or group, keep their object word and then
 *    refer to a destroyed widget: empty them yourself, never pass them again.
 *  - The exports have plain C names (text, show, hide, position, start ...):
 *    a client must not define functions or globals of the same names.
 *
 * Text shown by FLTK as a label (captions, menu, combo and tree items,
 * dialog texts, fl_text_justify) is FLTK's label text:
 *  - "@" starts a symbol: "@->" at the start draws an arrow, and from an "@"
 *    later in the text the rest is a symbol name ("a@b" shows "a" and an
 *    unknown symbol, that is nothing); "@@" shows one "@";
 *  - in menu and combo paths "/" nests ("File/Open") and a leading "_" draws
 *    a divider under the item; a backslash makes the next byte plain
 *    ("A\/B" is one item "A/B", "\_x" shows "_x"). An item is found
 *    (menu_item_index) and counted by the path it was added with, escapes
 *    and all; its label, as read back, is the text shown ("A/B"). "|" and
 *    tabs are plain text;
 *  - in menu and combo items and in the captions of buttons and fields, "&"
 *    underlines the next letter as its shortcut; "&&" shows one "&";
 *  - the items of lists 80-82 take FLTK's formatting codes at their start
 *    ("@b" bold, "@c" centred, "@C1" red ...); "@." ends them. A line whose
 *    codes name a font FLTK lacks or a size outside 1 to 1024 ("@S0"
 *    included) is drawn as plain text.
 * So a client shows any text literally by doubling every "@" (and every "&"
 * where "&" counts), writing a backslash before each "/", backslash or
 * leading "_" of a menu or combo path, and starting a list item with "@.".
 *
 * Success and failure, where a function answers them:
 *   list_file_add, list_file_load, list_file_save   -1 done, 0 failed
 *   buffer_file_load, buffer_file_save               0 done, 1 cannot open or
 *                                                    create, 2 other failure
 *   hviewer_file_load                                0 loaded, or taken over
 *                                                    by the link callback
 *                                                    (it answered null); -1 not
 *   buffer_search_forward, buffer_search_backward    1 found, 0 not
 *   menu_item_index, num_font                        -1 when there is none
 *   message_input, message_password, file_dialog     a new string; empty when
 *                                                    cancelled, which an empty
 *                                                    answer cannot be told from
 *   message_choice                                   0, 1, 2; closing (Escape)
 *                                                    gives 2, as button3 does
 *   color_chooser_dialog                             cancelled: the start values
 *   get_img_size, widget_save_img, file functions    failure: silent, outputs
 *   that return nothing                              untouched
 *
 * Saving a file (list_file_save, buffer_file_save, widget_save_img) keeps
 * what the file was: its mode (setuid and setgid bits included), owner and
 * group, other hard links, ACL and extended attributes; only its bytes
 * change, or nothing does. A symbolic link is followed and the file it names
 * is saved. A save takes one of these ways:
 *  - refused, the file untouched: a target that is not a regular file, and
 *    an existing file that the caller may not write. "May not write" is the
 *    kernel's answer for the effective user and groups (ACLs, a read-only
 *    file system and the immutable flag included) and, since root passes
 *    every permission check, also a file whose mode grants writing to nobody
 *    (chmod a-w): such a file is refused to root as well;
 *  - a new file is written unnamed in its folder (O_TMPFILE), flushed, then
 *    linked to its name; it gets 0666 less the umask, or the folder's
 *    default ACL;
 *  - an existing file with one name, in a folder the caller may write, whose
 *    owner, group, attributes and mode a new file can be given (the caller
 *    owns it, or is root), is replaced: an unnamed file is written, given
 *    them all, flushed, linked to a temporary name and renamed over it;
 *  - any other existing file (other hard links, a folder the caller may not
 *    write, another owner, an attribute or mode bit the caller cannot give)
 *    is rewritten in place: the room for the new length is taken first, so
 *    that a full disk fails with the old bytes untouched; then the bytes are
 *    written, the file cut to its new length and flushed. The kernel drops
 *    the setuid bit, and the setgid bit of a group-executable file, when a
 *    user other than root writes: the owner's save sets them again, another
 *    user's save cannot.
 * Where the file system makes no unnamed file, a hidden ".#name.XXXXXX"
 * beside the target stands in for it; names up to the longest a folder
 * takes (255 bytes) are saved either way. A failure or a kill before the
 * rename leaves the old file as it was and nothing beside it (except such a
 * named file, after a kill). In place, an I/O error or a kill while the
 * bytes are written can leave the file partly rewritten. Attributes that the
 * caller cannot see (trusted.* to a user other than root) are not kept by a
 * replacement. Every write, flush and close is checked; each function
 * answers its own failure values (above).
 */
#ifndef OSTRELGUI_H
#define OSTRELGUI_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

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
   OSG_STRING_TEMPORARY set in its length word. Text given to the library is
   read as empty when its length without that mark exceeds PTRDIFF_MAX / 2
   (so is every small negative length, -1 included) or when data + length
   would pass the end of the address space.                                  */
typedef struct osg_string {
  char *data;
  intptr_t length;
  intptr_t capacity;
} osg_string;

#define OSG_STRING_TEMPORARY INTPTR_MIN
#define OSG_STRING_LENGTH(s) ((s)->length & INTPTR_MAX) /* length without the mark */

/* Input text: a counted string over a NUL-terminated text, with no copy and
   no allocation (the library only reads it); a null text gives the empty
   string. Text with NUL bytes inside needs a record of its own: data, the
   length, the length + 1.                                                   */
static inline osg_string osg_text(const char *text) {
  osg_string s;
  s.data = (char *)text; /* never written through: the library only reads input text */
  s.length = text ? (intptr_t)strlen(text) : 0;
  s.capacity = text ? s.length + 1 : 0;
  return s;
}

/* An empty string ready to be filled (text form 2): null data, no capacity.
   After the call its data is the caller's, freed with free(s.data).        */
static inline osg_string osg_string_empty(void) {
  osg_string s;
  s.data = NULL;
  s.length = 0;
  s.capacity = 0;
  return s;
}

/* One dimension of an array record: element count, lower and upper bound
   (the upper bound is the highest valid index, inclusive).                  */
typedef struct osg_dim {
  intptr_t count;
  intptr_t lower;
  intptr_t upper;
} osg_dim;

/* Array record: data is the address of the element whose indexes are all 0;
   the second index of a matrix runs fastest. The library reads dim[d] only
   for d < dimensions, so a one-dimensional record may stop after dim[0].
   Of the words it reads only data, dimensions and, per dimension, count and
   upper: elements 0 up to the smaller of upper and count - 1 are used, and
   the second count is the row stride of a matrix (list_tab also reads
   dim[0].lower). storage, size, element_size and flags are the client's,
   except in font_list and font_list_monospace, which release the old
   storage and then rewrite every word.                                      */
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

/* ---- Callback shapes --------------------------------------------------------
   The client's functions that FLTK calls from its loop, on the GUI thread.
   Widget and the array creators take every kind as an osg_callback: cast a
   draw routine or link callback to it.                                      */

/* Ordinary callback: the widget object (the handle's object word) and null. */
typedef void (*osg_callback)(void *widget, void *data);
/* Timer callback: the widget object for the first call, null once re-armed. */
typedef void (*osg_timer_callback)(void *data);
/* Event hook of an extended widget: return non-zero when the event was used. */
typedef int (*osg_event_hook)(void *widget, int event);
/* Draw routine of a T_Canvas, called with the canvas's drawing context current. */
typedef void (*osg_draw_routine)(void *canvas);
/* Link callback of a T_HViewer: return the target to follow, or null for none.
   It is also asked about the images of a page (the name as the page gives
   it, joined to the page's folder), when a page is set: the answer is the
   file to read, and null for an image means that the image is not shown.
   The viewer keeps its first answer for each image name for as long as it
   lives (it lays pages out again and releases their images with it). */
typedef const char *(*osg_link_callback)(void *view, const char *uri);
/* Modify callback of a text buffer (called with a null data pointer). */
typedef void (*osg_modify_callback)(int pos, int inserted, int deleted, int restyled,
                                    const char *deleted_text, void *data);

/* ---- Type codes --------------------------------------------------------------
   The kind of widget a handle holds: chosen at creation, kept in the handle's
   type word, named by __widget_type__. Each code is an FLTK class, or the
   library's own class over one.                                             */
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

/* ---- Named constants --------------------------------------------------------
   FLTK's numbers that the exports take or give, as this build of FLTK has
   them (a library test checks each one against FLTK's own). Every value is a
   plain integer, so that clients in other languages can copy them. The
   comment names the FLTK constant each one stands for.                      */

/* Fonts: FLTK's 16 built-in faces, for font_caption, font_text,
   editor_numlines, add_style and fl_font. From OSG_FONT_FREE on, numbers are
   entries of the system font table (num_font, font_list).                   */
enum {
  OSG_FONT_HELVETICA = 0,             /* FL_HELVETICA: sans serif, the default */
  OSG_FONT_HELVETICA_BOLD = 1,        /* FL_HELVETICA_BOLD */
  OSG_FONT_HELVETICA_ITALIC = 2,      /* FL_HELVETICA_ITALIC */
  OSG_FONT_HELVETICA_BOLD_ITALIC = 3, /* FL_HELVETICA_BOLD_ITALIC */
  OSG_FONT_COURIER = 4,               /* FL_COURIER: monospaced */
  OSG_FONT_COURIER_BOLD = 5,          /* FL_COURIER_BOLD */
  OSG_FONT_COURIER_ITALIC = 6,        /* FL_COURIER_ITALIC */
  OSG_FONT_COURIER_BOLD_ITALIC = 7,   /* FL_COURIER_BOLD_ITALIC */
  OSG_FONT_TIMES = 8,                 /* FL_TIMES: serif */
  OSG_FONT_TIMES_BOLD = 9,            /* FL_TIMES_BOLD */
  OSG_FONT_TIMES_ITALIC = 10,         /* FL_TIMES_ITALIC */
  OSG_FONT_TIMES_BOLD_ITALIC = 11,    /* FL_TIMES_BOLD_ITALIC */
  OSG_FONT_SYMBOL = 12,               /* FL_SYMBOL: Greek letters and symbols */
  OSG_FONT_SCREEN = 13,               /* FL_SCREEN: fixed-width screen font */
  OSG_FONT_SCREEN_BOLD = 14,          /* FL_SCREEN_BOLD */
  OSG_FONT_ZAPF_DINGBATS = 15,        /* FL_ZAPF_DINGBATS */
  OSG_FONT_FREE = 16,                 /* FL_FREE_FONT: the first font past the built-in ones */
  OSG_FONT_BOLD = 1,                  /* FL_BOLD: added to faces 0, 4 or 8, their bold variant */
  OSG_FONT_ITALIC = 2,                /* FL_ITALIC: added to faces 0, 4 or 8, their italic variant */
  OSG_FONT_BOLD_ITALIC = 3            /* FL_BOLD_ITALIC: both */
};

/* Colours: named entries of FLTK's colour map, for the _fl functions,
   fl_pen_color, fl_frame and chart entries. fl_rgb gives any other colour. */
enum {
  OSG_COLOR_FOREGROUND = 0,     /* FL_FOREGROUND_COLOR: text and frames */
  OSG_COLOR_BACKGROUND2 = 7,    /* FL_BACKGROUND2_COLOR: inside fields and lists */
  OSG_COLOR_INACTIVE = 8,       /* FL_INACTIVE_COLOR: greyed-out text */
  OSG_COLOR_SELECTION = 15,     /* FL_SELECTION_COLOR: selected text and items */
  OSG_COLOR_GRAY0 = 32,         /* FL_GRAY0: darkest of the grey ramp 32-55 */
  OSG_COLOR_DARK3 = 39,         /* FL_DARK3 */
  OSG_COLOR_DARK2 = 45,         /* FL_DARK2 */
  OSG_COLOR_DARK1 = 47,         /* FL_DARK1 */
  OSG_COLOR_BACKGROUND = 49,    /* FL_BACKGROUND_COLOR (FL_GRAY): windows and buttons */
  OSG_COLOR_LIGHT1 = 50,        /* FL_LIGHT1 */
  OSG_COLOR_LIGHT2 = 52,        /* FL_LIGHT2 */
  OSG_COLOR_LIGHT3 = 54,        /* FL_LIGHT3 */
  OSG_COLOR_BLACK = 56,         /* FL_BLACK */
  OSG_COLOR_RED = 88,           /* FL_RED */
  OSG_COLOR_GREEN = 63,         /* FL_GREEN */
  OSG_COLOR_YELLOW = 95,        /* FL_YELLOW */
  OSG_COLOR_BLUE = 216,         /* FL_BLUE */
  OSG_COLOR_MAGENTA = 248,      /* FL_MAGENTA */
  OSG_COLOR_CYAN = 223,         /* FL_CYAN */
  OSG_COLOR_DARK_RED = 72,      /* FL_DARK_RED */
  OSG_COLOR_DARK_GREEN = 60,    /* FL_DARK_GREEN */
  OSG_COLOR_DARK_YELLOW = 76,   /* FL_DARK_YELLOW */
  OSG_COLOR_DARK_BLUE = 136,    /* FL_DARK_BLUE */
  OSG_COLOR_DARK_MAGENTA = 152, /* FL_DARK_MAGENTA */
  OSG_COLOR_DARK_CYAN = 140,    /* FL_DARK_CYAN */
  OSG_COLOR_WHITE = 255         /* FL_WHITE */
};

/* Alignment bits, for caption_align, fl_text_justify, widget_set_img and
   container_bars: OR one or two sides with the flags; 0 centres. Outside the
   widget unless OSG_ALIGN_INSIDE.                                           */
enum {
  OSG_ALIGN_CENTER = 0x0,              /* FL_ALIGN_CENTER */
  OSG_ALIGN_TOP = 0x1,                 /* FL_ALIGN_TOP */
  OSG_ALIGN_BOTTOM = 0x2,              /* FL_ALIGN_BOTTOM */
  OSG_ALIGN_LEFT = 0x4,                /* FL_ALIGN_LEFT */
  OSG_ALIGN_RIGHT = 0x8,               /* FL_ALIGN_RIGHT */
  OSG_ALIGN_INSIDE = 0x10,             /* FL_ALIGN_INSIDE: inside the widget's box */
  OSG_ALIGN_TEXT_OVER_IMAGE = 0x20,    /* FL_ALIGN_TEXT_OVER_IMAGE: text above the image */
  OSG_ALIGN_IMAGE_OVER_TEXT = 0x0,     /* FL_ALIGN_IMAGE_OVER_TEXT: image above the text */
  OSG_ALIGN_CLIP = 0x40,               /* FL_ALIGN_CLIP: cut at the widget's edge */
  OSG_ALIGN_WRAP = 0x80,               /* FL_ALIGN_WRAP: wrap at the widget's width */
  OSG_ALIGN_IMAGE_NEXT_TO_TEXT = 0x100, /* FL_ALIGN_IMAGE_NEXT_TO_TEXT: image left of the text */
  OSG_ALIGN_TEXT_NEXT_TO_IMAGE = 0x120, /* FL_ALIGN_TEXT_NEXT_TO_IMAGE: text left of the image */
  OSG_ALIGN_IMAGE_BACKDROP = 0x200,    /* FL_ALIGN_IMAGE_BACKDROP: image behind the widget */
  OSG_ALIGN_TOP_LEFT = 0x5,            /* FL_ALIGN_TOP_LEFT */
  OSG_ALIGN_TOP_RIGHT = 0x9,           /* FL_ALIGN_TOP_RIGHT */
  OSG_ALIGN_BOTTOM_LEFT = 0x6,         /* FL_ALIGN_BOTTOM_LEFT */
  OSG_ALIGN_BOTTOM_RIGHT = 0xa,        /* FL_ALIGN_BOTTOM_RIGHT */
  OSG_ALIGN_LEFT_TOP = 0x7,            /* FL_ALIGN_LEFT_TOP: outside, left, at the top */
  OSG_ALIGN_RIGHT_TOP = 0xb,           /* FL_ALIGN_RIGHT_TOP */
  OSG_ALIGN_LEFT_BOTTOM = 0xd,         /* FL_ALIGN_LEFT_BOTTOM */
  OSG_ALIGN_RIGHT_BOTTOM = 0xe         /* FL_ALIGN_RIGHT_BOTTOM */
};

/* Menu item flags, for menu_item_add and menu_item_insert (OR them).       */
enum {
  OSG_MENU_INACTIVE = 0x1,  /* FL_MENU_INACTIVE: greyed out */
  OSG_MENU_TOGGLE = 0x2,    /* FL_MENU_TOGGLE: a check box */
  OSG_MENU_VALUE = 0x4,     /* FL_MENU_VALUE: the toggle or radio item is on */
  OSG_MENU_RADIO = 0x8,     /* FL_MENU_RADIO: one of a group of radio items */
  OSG_MENU_INVISIBLE = 0x10, /* FL_MENU_INVISIBLE: not shown */
  OSG_MENU_SUBMENU = 0x40,  /* FL_SUBMENU: an empty submenu title, for items added below its path */
  OSG_MENU_DIVIDER = 0x80   /* FL_MENU_DIVIDER: a line below the item */
};

/* Event numbers (FLTK's Fl_Event) that an event hook receives: every event
   FLTK gives the widget (keys only once it has the focus or for shortcuts). */
enum {
  OSG_EVENT_NO_EVENT = 0,        /* FL_NO_EVENT */
  OSG_EVENT_PUSH = 1,            /* FL_PUSH: a mouse button went down; return 1 to get the drag and release */
  OSG_EVENT_RELEASE = 2,         /* FL_RELEASE: the button went up */
  OSG_EVENT_ENTER = 3,           /* FL_ENTER: the pointer came in; return 1 to get FL_MOVE and FL_LEAVE */
  OSG_EVENT_LEAVE = 4,           /* FL_LEAVE */
  OSG_EVENT_DRAG = 5,            /* FL_DRAG: moved with a button down */
  OSG_EVENT_FOCUS = 6,           /* FL_FOCUS: offered the keyboard focus; return 1 to take it */
  OSG_EVENT_UNFOCUS = 7,         /* FL_UNFOCUS */
  OSG_EVENT_KEYDOWN = 8,         /* FL_KEYDOWN (FL_KEYBOARD): a key, to the focus */
  OSG_EVENT_KEYUP = 9,           /* FL_KEYUP */
  OSG_EVENT_CLOSE = 10,          /* FL_CLOSE: a window's close button */
  OSG_EVENT_MOVE = 11,           /* FL_MOVE: the pointer moved, no button down */
  OSG_EVENT_SHORTCUT = 12,       /* FL_SHORTCUT: a key nobody with the focus took */
  OSG_EVENT_DEACTIVATE = 13,     /* FL_DEACTIVATE */
  OSG_EVENT_ACTIVATE = 14,       /* FL_ACTIVATE */
  OSG_EVENT_HIDE = 15,           /* FL_HIDE */
  OSG_EVENT_SHOW = 16,           /* FL_SHOW */
  OSG_EVENT_PASTE = 17,          /* FL_PASTE: pasted text arrived (__get_event_text__) */
  OSG_EVENT_SELECTIONCLEAR = 18, /* FL_SELECTIONCLEAR */
  OSG_EVENT_MOUSEWHEEL = 19,     /* FL_MOUSEWHEEL */
  OSG_EVENT_DND_ENTER = 20,      /* FL_DND_ENTER */
  OSG_EVENT_DND_DRAG = 21,       /* FL_DND_DRAG */
  OSG_EVENT_DND_LEAVE = 22,      /* FL_DND_LEAVE */
  OSG_EVENT_DND_RELEASE = 23     /* FL_DND_RELEASE */
};

/* Modifier keys and mouse buttons held at the latest event, the bits that
   event_state ORs together.                                                  */
enum {
  OSG_STATE_SHIFT = 0x10000,       /* FL_SHIFT */
  OSG_STATE_CAPS_LOCK = 0x20000,   /* FL_CAPS_LOCK */
  OSG_STATE_CTRL = 0x40000,        /* FL_CTRL */
  OSG_STATE_ALT = 0x80000,         /* FL_ALT */
  OSG_STATE_NUM_LOCK = 0x100000,   /* FL_NUM_LOCK */
  OSG_STATE_META = 0x400000,       /* FL_META: the Windows or Command key */
  OSG_STATE_SCROLL_LOCK = 0x800000, /* FL_SCROLL_LOCK */
  OSG_STATE_BUTTON1 = 0x1000000,   /* FL_BUTTON1: the left mouse button */
  OSG_STATE_BUTTON2 = 0x2000000,   /* FL_BUTTON2: the middle one */
  OSG_STATE_BUTTON3 = 0x4000000    /* FL_BUTTON3: the right one */
};

/* Mouse buttons, as mouse_button answers them after a mouse event.         */
enum {
  OSG_MOUSE_LEFT = 1,   /* FL_LEFT_MOUSE */
  OSG_MOUSE_MIDDLE = 2, /* FL_MIDDLE_MOUSE */
  OSG_MOUSE_RIGHT = 3   /* FL_RIGHT_MOUSE */
};

/* Line styles, for fl_pen_style: one dash kind, OR one cap and one join.   */
enum {
  OSG_LINE_SOLID = 0x0,       /* FL_SOLID */
  OSG_LINE_DASH = 0x1,        /* FL_DASH */
  OSG_LINE_DOT = 0x2,         /* FL_DOT */
  OSG_LINE_DASHDOT = 0x3,     /* FL_DASHDOT */
  OSG_LINE_DASHDOTDOT = 0x4,  /* FL_DASHDOTDOT */
  OSG_LINE_CAP_FLAT = 0x100,  /* FL_CAP_FLAT */
  OSG_LINE_CAP_ROUND = 0x200, /* FL_CAP_ROUND */
  OSG_LINE_CAP_SQUARE = 0x300, /* FL_CAP_SQUARE */
  OSG_LINE_JOIN_MITER = 0x1000, /* FL_JOIN_MITER */
  OSG_LINE_JOIN_ROUND = 0x2000, /* FL_JOIN_ROUND */
  OSG_LINE_JOIN_BEVEL = 0x3000  /* FL_JOIN_BEVEL */
};

/* Box types, as the library's index for set_box_type and __box_type_str__
   (which gives the FLTK name: OSG_BOX_UP_BOX is "FL_UP_BOX"). fl_frame takes
   FLTK's own box numbers instead, which are these up to OSG_BOX_RFLAT_BOX
   (21) only.                                                                */
enum {
  OSG_BOX_NO_BOX = 0, /* FL_NO_BOX */
  OSG_BOX_FLAT_BOX = 1, /* FL_FLAT_BOX */
  OSG_BOX_UP_BOX = 2, /* FL_UP_BOX */
  OSG_BOX_DOWN_BOX = 3, /* FL_DOWN_BOX */
  OSG_BOX_UP_FRAME = 4, /* FL_UP_FRAME */
  OSG_BOX_DOWN_FRAME = 5, /* FL_DOWN_FRAME */
  OSG_BOX_THIN_UP_BOX = 6, /* FL_THIN_UP_BOX */
  OSG_BOX_THIN_DOWN_BOX = 7, /* FL_THIN_DOWN_BOX */
  OSG_BOX_THIN_UP_FRAME = 8, /* FL_THIN_UP_FRAME */
  OSG_BOX_THIN_DOWN_FRAME = 9, /* FL_THIN_DOWN_FRAME */
  OSG_BOX_ENGRAVED_BOX = 10, /* FL_ENGRAVED_BOX */
  OSG_BOX_EMBOSSED_BOX = 11, /* FL_EMBOSSED_BOX */
  OSG_BOX_ENGRAVED_FRAME = 12, /* FL_ENGRAVED_FRAME */
  OSG_BOX_EMBOSSED_FRAME = 13, /* FL_EMBOSSED_FRAME */
  OSG_BOX_BORDER_BOX = 14, /* FL_BORDER_BOX */
  OSG_BOX_SHADOW_BOX = 15, /* FL_SHADOW_BOX */
  OSG_BOX_BORDER_FRAME = 16, /* FL_BORDER_FRAME */
  OSG_BOX_SHADOW_FRAME = 17, /* FL_SHADOW_FRAME */
  OSG_BOX_ROUNDED_BOX = 18, /* FL_ROUNDED_BOX */
  OSG_BOX_RSHADOW_BOX = 19, /* FL_RSHADOW_BOX */
  OSG_BOX_ROUNDED_FRAME = 20, /* FL_ROUNDED_FRAME */
  OSG_BOX_RFLAT_BOX = 21, /* FL_RFLAT_BOX */
  OSG_BOX_OVAL_BOX = 22, /* FL_OVAL_BOX */
  OSG_BOX_OSHADOW_BOX = 23, /* FL_OSHADOW_BOX */
  OSG_BOX_OVAL_FRAME = 24, /* FL_OVAL_FRAME */
  OSG_BOX_OFLAT_BOX = 25, /* FL_OFLAT_BOX */
  OSG_BOX_ROUND_UP_BOX = 26, /* FL_ROUND_UP_BOX */
  OSG_BOX_ROUND_DOWN_BOX = 27, /* FL_ROUND_DOWN_BOX */
  OSG_BOX_DIAMOND_UP_BOX = 28, /* FL_DIAMOND_UP_BOX */
  OSG_BOX_DIAMOND_DOWN_BOX = 29, /* FL_DIAMOND_DOWN_BOX */
  OSG_BOX_PLASTIC_UP_BOX = 30, /* FL_PLASTIC_UP_BOX */
  OSG_BOX_PLASTIC_DOWN_BOX = 31, /* FL_PLASTIC_DOWN_BOX */
  OSG_BOX_PLASTIC_UP_FRAME = 32, /* FL_PLASTIC_UP_FRAME */
  OSG_BOX_PLASTIC_DOWN_FRAME = 33, /* FL_PLASTIC_DOWN_FRAME */
  OSG_BOX_PLASTIC_THIN_UP_BOX = 34, /* FL_PLASTIC_THIN_UP_BOX */
  OSG_BOX_PLASTIC_THIN_DOWN_BOX = 35, /* FL_PLASTIC_THIN_DOWN_BOX */
  OSG_BOX_PLASTIC_ROUND_UP_BOX = 36, /* FL_PLASTIC_ROUND_UP_BOX */
  OSG_BOX_PLASTIC_ROUND_DOWN_BOX = 37, /* FL_PLASTIC_ROUND_DOWN_BOX */
  OSG_BOX_GTK_UP_BOX = 38, /* FL_GTK_UP_BOX */
  OSG_BOX_GTK_DOWN_BOX = 39, /* FL_GTK_DOWN_BOX */
  OSG_BOX_GTK_UP_FRAME = 40, /* FL_GTK_UP_FRAME */
  OSG_BOX_GTK_DOWN_FRAME = 41, /* FL_GTK_DOWN_FRAME */
  OSG_BOX_GTK_THIN_UP_BOX = 42, /* FL_GTK_THIN_UP_BOX */
  OSG_BOX_GTK_THIN_DOWN_BOX = 43, /* FL_GTK_THIN_DOWN_BOX */
  OSG_BOX_GTK_THIN_UP_FRAME = 44, /* FL_GTK_THIN_UP_FRAME */
  OSG_BOX_GTK_THIN_DOWN_FRAME = 45, /* FL_GTK_THIN_DOWN_FRAME */
  OSG_BOX_GTK_ROUND_UP_BOX = 46, /* FL_GTK_ROUND_UP_BOX */
  OSG_BOX_GTK_ROUND_DOWN_BOX = 47, /* FL_GTK_ROUND_DOWN_BOX */
  OSG_BOX_GLEAM_UP_BOX = 48, /* FL_GLEAM_UP_BOX */
  OSG_BOX_GLEAM_DOWN_BOX = 49, /* FL_GLEAM_DOWN_BOX */
  OSG_BOX_GLEAM_UP_FRAME = 50, /* FL_GLEAM_UP_FRAME */
  OSG_BOX_GLEAM_DOWN_FRAME = 51, /* FL_GLEAM_DOWN_FRAME */
  OSG_BOX_GLEAM_THIN_UP_BOX = 52, /* FL_GLEAM_THIN_UP_BOX */
  OSG_BOX_GLEAM_THIN_DOWN_BOX = 53, /* FL_GLEAM_THIN_DOWN_BOX */
  OSG_BOX_GLEAM_ROUND_UP_BOX = 54, /* FL_GLEAM_ROUND_UP_BOX */
  OSG_BOX_GLEAM_ROUND_DOWN_BOX = 55 /* FL_GLEAM_ROUND_DOWN_BOX */
};

/* Tree enumerations: callback reasons (tree_reason), connector styles
   (tree_connector_style), sort orders (tree_sort_order) and selection modes
   (tree_select_mode).                                                      */
enum {
  OSG_TREE_REASON_NONE = 0,             /* FL_TREE_REASON_NONE */
  OSG_TREE_REASON_SELECTED = 1,         /* FL_TREE_REASON_SELECTED */
  OSG_TREE_REASON_DESELECTED = 2,       /* FL_TREE_REASON_DESELECTED */
  OSG_TREE_REASON_OPENED = 3,           /* FL_TREE_REASON_OPENED */
  OSG_TREE_REASON_CLOSED = 4,           /* FL_TREE_REASON_CLOSED */
  OSG_TREE_CONNECTOR_NONE = 0,          /* FL_TREE_CONNECTOR_NONE */
  OSG_TREE_CONNECTOR_DOTTED = 1,        /* FL_TREE_CONNECTOR_DOTTED: the default */
  OSG_TREE_CONNECTOR_SOLID = 2,         /* FL_TREE_CONNECTOR_SOLID */
  OSG_TREE_SORT_NONE = 0,               /* FL_TREE_SORT_NONE: in the order added, the default */
  OSG_TREE_SORT_ASCENDING = 1,          /* FL_TREE_SORT_ASCENDING */
  OSG_TREE_SORT_DESCENDING = 2,         /* FL_TREE_SORT_DESCENDING */
  OSG_TREE_SELECT_NONE = 0,             /* FL_TREE_SELECT_NONE: clicks select nothing */
  OSG_TREE_SELECT_SINGLE = 1,           /* FL_TREE_SELECT_SINGLE: the default */
  OSG_TREE_SELECT_MULTI = 2,            /* FL_TREE_SELECT_MULTI: ctrl and shift add */
  OSG_TREE_SELECT_SINGLE_DRAGGABLE = 3  /* FL_TREE_SELECT_SINGLE_DRAGGABLE: one item, moved by dragging */
};

/* Chart kinds, for chart_set_type.                                          */
enum {
  OSG_CHART_BAR = 0,        /* FL_BAR_CHART */
  OSG_CHART_HORBAR = 1,     /* FL_HORBAR_CHART: horizontal bars */
  OSG_CHART_LINE = 2,       /* FL_LINE_CHART */
  OSG_CHART_FILL = 3,       /* FL_FILL_CHART: the area under the line filled */
  OSG_CHART_SPIKE = 4,      /* FL_SPIKE_CHART */
  OSG_CHART_PIE = 5,        /* FL_PIE_CHART */
  OSG_CHART_SPECIALPIE = 6  /* FL_SPECIALPIE_CHART: the first slice set apart */
};

/* Scroll bars of a T_Container_Scroll, for container_bars.                  */
enum {
  OSG_SCROLL_HORIZONTAL = 1,        /* Fl_Scroll::HORIZONTAL: when needed */
  OSG_SCROLL_VERTICAL = 2,          /* Fl_Scroll::VERTICAL */
  OSG_SCROLL_BOTH = 3,              /* Fl_Scroll::BOTH: the default */
  OSG_SCROLL_ALWAYS_ON = 4,         /* Fl_Scroll::ALWAYS_ON: added to the others, shown always */
  OSG_SCROLL_HORIZONTAL_ALWAYS = 5, /* Fl_Scroll::HORIZONTAL_ALWAYS */
  OSG_SCROLL_VERTICAL_ALWAYS = 6,   /* Fl_Scroll::VERTICAL_ALWAYS */
  OSG_SCROLL_BOTH_ALWAYS = 7        /* Fl_Scroll::BOTH_ALWAYS */
};

/* Colour chooser modes (how the values are shown), for
   color_chooser_set_mode and color_chooser_dialog.                          */
enum {
  OSG_CHOOSER_RGB = 0,  /* red, green, blue from 0 to 1 */
  OSG_CHOOSER_BYTE = 1, /* red, green, blue from 0 to 255 */
  OSG_CHOOSER_HEX = 2,  /* one hexadecimal value */
  OSG_CHOOSER_HSV = 3   /* hue, saturation, value */
};

/* ---- Creation and handles ----------------------------------------------------
   Widget() serves every code above except 42; an unknown code (or 42) leaves
   the handle (null, code, 0) and attaches nothing. A window, group, scroll
   area or tab set becomes the current group: widgets created after it become
   its children until it is closed (form_end, container_end, tabs_end).
   A T_Form created while a window or group is open for children becomes a
   subwindow inside it, at (x, y) of the window around it; with no group
   open it is a top-level window at (x, y) of the screen. Closing a
   subwindow (form_end) makes the group around it current again. A subwindow
   goes on the screen only inside a shown window: one inside a T_Container
   or T_Container_Scroll that belongs to no window (created with no group
   open), or inside a window not yet shown, is only marked to be shown by
   show; it appears when the window around it is shown, or at a later show
   once it is inside a shown window (tree_item_add can move its container
   into one). Until then start of it returns at once, and every export
   treats it as a window that is not shown.
   The callback is the link callback for T_HViewer and the draw routine for
   T_Canvas (cast it to osg_callback); for every other code it is the ordinary
   callback. A non-null timer callback runs once after interval seconds with
   the widget object as its argument; widget_delete of the widget, or of a
   group or window holding it, cancels that timer if it has not run yet (a
   timer re-armed with timer_interval is the client's to stop). The caption
   is copied; __widget_type__ answers in its own result record (text form
   1).                                                                       */
OSG_API void Widget(osg_handle *handle, int type, int x, int y, int w, int h,
                    const osg_string *caption, osg_callback callback,
                    osg_timer_callback timer, double interval); /* Create a widget into the handle. */
OSG_API void Buffer(osg_handle *handle, osg_modify_callback modify); /* Create a text buffer (code 42). */
OSG_API unsigned char widget_exists(const osg_handle *handle); /* 1 when the handle holds an object, else 0. */
OSG_API const osg_string *__widget_type__(const osg_handle *handle); /* Name of the handle's code ("T_Button"); result record. */

/* ---- Event loop, windows, timers and events ------------------------------------
   start and the form_ functions serve only T_Form (70); set_focus and the
   draw functions take any widget code; fl_handle_base serves the extended
   widgets (Arrays and extended widgets below). The latest event's text comes
   out in the caller's string (event_text, text form 2) or in a result record
   (__get_event_text__, form 1): the text of the latest key (FLTK keeps it
   over later mouse events), or the pasted text while an event hook handles
   OSG_EVENT_PASTE; once a paste is handled it is empty until the next key.
   Timers are FLTK's: identified by callback
   and data, the data being the widget object for the first call.
   A window's callback (given to Widget for T_Form) replaces FLTK's default
   close: the close button and the Escape key (when no widget of the window
   takes it) call it and nothing else, so it must call hide itself to close
   the window. Inside it __get_event_text__ is "\x1b" (the Escape character)
   for Escape and empty for the close button. A window without callback is
   hidden by either.
   A timer re-armed with timer_interval from its callback gets null data from
   then on, so timer_remove (which looks for the widget object) no longer
   cancels it: stop re-arming it instead. Timers run as long as FLTK's loop
   runs: inside start, and also while a modal dialog waits for its answer.
   An event hook (xWidget ...) receives FLTK's event numbers, OSG_EVENT_*:
   every event FLTK gives the widget, keys only while it has the keyboard
   focus (or as OSG_EVENT_SHORTCUT). Its answer is FLTK's: 1 used, 0 not (a
   widget that answers 0 to OSG_EVENT_PUSH gets no drag or release).
   mouse_button is FLTK's event_button: after a key event it answers the
   key's number less 0xfee8, not a button; event_state tells the modifier
   keys held (Ctrl+Shift+C: OSG_STATE_CTRL | OSG_STATE_SHIFT and the key "c").
   Every top-level window the library shows names itself to the window
   manager in UTF-8: its title and icon title go in WM_NAME and WM_ICON_NAME
   as text properties of the locale-independent kind (STRING when the title
   is Latin-1, COMPOUND_TEXT otherwise), and in _NET_WM_NAME and
   _NET_WM_ICON_NAME as UTF8_STRING.                                          */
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
OSG_API int mouse_button(void); /* Button of the latest mouse event: OSG_MOUSE_LEFT, _MIDDLE, _RIGHT. */
OSG_API int event_state(void);  /* Keys and buttons held at the latest event: OSG_STATE_* bits. */
OSG_API void event_text(osg_string *out);             /* Fill the caller's string with the latest event's text (form 2). */
OSG_API const osg_string *__get_event_text__(void);   /* The latest event's text; result record. */
OSG_API void set_focus(const osg_handle *handle);     /* Give the keyboard focus to the widget. */
OSG_API osg_handle get_focus(void);                   /* Always the empty handle: focus is not tracked. */
OSG_API void widget_draw(const osg_handle *handle);   /* Draw the widget now (when its window is shown). */
OSG_API void widget_redraw(const osg_handle *handle); /* Repaint the widget at the next flush. */
OSG_API void redraw(void);                            /* Mark every window for repainting. */
OSG_API void flush(void);                             /* Do pending repainting now. */
OSG_API int fl_handle_base(const osg_handle *handle, int event); /* From an event hook: run the widget class's own handling; 0 for 42, 270, 360, for a widget outside a shown window (but OSG_EVENT_SHOW, _HIDE), and for a mouse or key event while a pop-up menu is open (the menu holds them; FLTK opens no menu inside another). */

/* ---- Arrays and extended widgets ---------------------------------------------
   The creators fill every element of a handle array (lower bounds 0) from
   index 0 to each dimension's upper bound; an array without data, or without
   the dimension, creates nothing. A width or height of 0 takes the code's
   default. Cells get no caption; they share the callback, and each gets its
   own one-shot timer (cancelled when its cell is deleted, as for Widget).
   Elements step by sizeof(osg_handle); element (i, j) of a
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
   window class. Code 42 (a buffer) is not a widget: no effect (widget_delete
   leaves a buffer and its handle alone).
   widget_delete empties the handle, cancels the widget's pending creator
   timers and hides it at once, and destroys it (children included) before
   returning, except from client code that FLTK runs in the middle of its
   own work: a callback or hook during an event, any event hook, a draw
   routine, a link callback, and client code that fl_handle_base (a
   callback, or a pop-up menu's loop), a deletion, set_focus, hide,
   tabs_set or a tree call that shows or hides item widgets
   (tree_item_add, _open, _close, _delete, tree_clear) runs (a hook told
   that its window is hidden, a field's callback on losing the focus, a link
   callback asked about a page's images while its viewer is destroyed). There the widget is destroyed once that work is
   done: at the end of the deletion or call that ran the client code when
   nothing else is under way, else at FLTK's next turn of its loop (before
   start returns). Any client code may delete any live widget (see the
   handle rule above).
   The text style (color_text_, font_text) serves 30-35, 40, 41, 50, 80-83,
   120-122, 162, 165, 210, 211, 300, 360 and 500; the cursor colour 30-35,
   40 and 41; other codes: no effect. _rgb twins use the low byte of each component. __get_caption__ and
   __box_type_str__ return their own result records (library-owned, valid
   until the next call of the same function).
   Fonts (OSG_FONT_*), here and in editor_numlines, add_style and fl_font: a
   font number counts when it is one of FLTK's 16 built-in faces or, once the
   display is open, an entry of the system font table (loaded on first need); a size
   counts from 1 to 1024 pixels. Any other font or size is ignored; the
   call's other arguments still apply.                                      */
OSG_API void resize(const osg_handle *handle, int x, int y, int w, int h); /* Move and size the widget. */
OSG_API void set_coord(const osg_handle *handle, int x, int y);     /* Move the widget. */
OSG_API void set_size(const osg_handle *handle, int w, int h);      /* Size the widget. */
OSG_API void get_xywh(const osg_handle *handle, int *x, int *y, int *w, int *h); /* Read position and size (null pointers skipped). */
OSG_API void get_coord(const osg_handle *handle, int *x, int *y);   /* Read the position. */
OSG_API void get_size(const osg_handle *handle, int *w, int *h);    /* Read the size. */
OSG_API void set_resizable(const osg_handle *window, const osg_handle *child); /* Window only: the child (a widget inside it) scales with it (empty child, or once the child is deleted: the whole window). */
OSG_API void caption(const osg_handle *handle, const osg_string *text); /* Set the caption (a window's title); empty text removes it. */
OSG_API const osg_string *__get_caption__(const osg_handle *handle);   /* The caption or window title; result record. */
OSG_API void caption_align(const osg_handle *handle, int align);        /* Caption alignment (OSG_ALIGN_* bits). */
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
OSG_API void set_box_type(const osg_handle *handle, int box);           /* Box type by the library's index 0-55 (OSG_BOX_*). */
OSG_API const osg_string *__box_type_str__(int box);                    /* Name of a box-type index ("FL_UP_BOX"); result record. */
OSG_API void show(const osg_handle *handle);     /* Show the widget; a window goes on the screen. */
OSG_API void hide(const osg_handle *handle);     /* Hide the widget or window. */
OSG_API void active(const osg_handle *handle);   /* Activate the widget. */
OSG_API void inactive(const osg_handle *handle); /* Deactivate (grey out) the widget. */
OSG_API void set_scheme(const osg_string *name); /* Application-wide look by name ("gtk+", "plastic"). */
OSG_API void widget_delete(osg_handle *handle);  /* Destroy the widget (and its children) now, or once the work of FLTK's that runs the caller is done; the handle becomes empty at once. */

/* ---- Text fields and clipboard -------------------------------------------------
   Codes 30-35 (input fields) and 50 (combo box) have text and a caret; 42 (a
   buffer) and 360 (help view, HTML) have text only. Other codes: setters do
   nothing, the caret is 0, __get_text__ returns its record unchanged (the
   library's, valid until its next call), the clipboard is left alone.
   Caret positions are byte offsets into the UTF-8 text. Fields keep texts
   of any length, given or typed. text replaces the whole text and forgets
   what Ctrl+Z would undo; text_replace edits as typing does: Ctrl+Z in the
   field takes the edit back and Ctrl+Shift+Z puts it again (FLTK's fields
   keep one level of undo, and FLTK 1.3 has no Ctrl+Y); text_undo does what
   Ctrl+Z does, for a client that binds another key to it (Ctrl+Y, say).     */
OSG_API void text(const osg_handle *handle, const osg_string *text);   /* Replace the widget's text (copied). */
OSG_API const osg_string *__get_text__(const osg_handle *handle);     /* The widget's text; result record (unchanged for other codes). */
OSG_API void caret_position(const osg_handle *handle, int position);  /* Put the caret at a byte offset (no selection). */
OSG_API int get_caret_position(const osg_handle *handle);             /* Caret byte offset; 0 for other codes. */
OSG_API void text_replace(const osg_handle *handle, int start, int end, const osg_string *text); /* Replace bytes start..end (either order, clamped) as typing does, one edit that Ctrl+Z undoes; the caret after it. */
OSG_API void text_undo(const osg_handle *handle);                     /* Undo the field's last edit, or redo it after an undo, as Ctrl+Z in the field does (a read-only field: nothing). */
OSG_API void copy_text_to_clipboard(const osg_handle *handle);        /* Put the field's text on the system clipboard and the primary selection (empty text: both untouched). */

/* ---- Lists and combo boxes ----------------------------------------------------
   Codes 80-83 (browsers: plain, display, multi, check) and 50 (combo box);
   items from 1. A combo's item count is the handle's extra word: 0 at
   creation, kept by these functions only (items added by other means are not
   counted). An index below 1 does nothing (reading gives a null pointer,
   testing 0); adding, inserting and replacing an empty text does nothing.
   Any other code, and the empty handle: no effect, neutral result. List
   files: one item per line, CR LF written, LF, CR LF or lone CR read; bytes
   kept as they are, no encoding conversion either way; a UTF-8 byte-order
   mark at the start of a file is skipped, and a line is read up to a NUL
   byte (a line that leaves empty adds no item). The file functions answer
   -1 on success, 0 on failure; a combo's file holds its labels as shown and
   is read back line by line as paths, so a label with "/", a backslash or a
   leading "_" does not come back as it was. A combo's items are FLTK menu
   items: while a pop-up menu is open they do not change (as Menus below
   say): adding, inserting, deleting and clearing do nothing and the file
   functions answer 0. Item texts are copied;
   __list_item_read__ answers in its own result record (text form 1).       */
OSG_API void list_item_add(osg_handle *handle, const osg_string *text);       /* Append an item (combo: a menu path, top of this header; the leaf is one entry holding its whole label, submenu titles over 1000 bytes are cut; the count covers the leaf unless FLTK put it before the count: into a submenu of counted items, or an equal label reused). */
OSG_API int list_item_count(const osg_handle *handle);                         /* Number of items (combo: the extra word). */
OSG_API void list_item_insert(osg_handle *handle, int index, const osg_string *text); /* New item after item index (80-82: past the end appends; combo: 1 <= index <= count, the text is the label as given, no path). */
OSG_API void list_item_replace(const osg_handle *handle, int index, const osg_string *text); /* Replace item index's text (80-82). */
OSG_API void list_item_select(const osg_handle *handle, int index);           /* Select item index (multi list: add it; check list: check it; combo: show it in the field). */
OSG_API const osg_string *__list_item_read__(const osg_handle *handle, int index); /* Text of item index ("" past the end); result record, null for index < 1. */
OSG_API void list_item_delete(osg_handle *handle, int index);                 /* Remove item index (combo: later labels of its menu level move up, the last of them stays hidden). */
OSG_API int list_item_selected(const osg_handle *handle, int index);          /* Browsers: FLTK's 1/0 (check list: checked); combo: -1 when its label is the field's text. */
OSG_API int list_item_index(const osg_handle *handle);                         /* Selected line of 80, 81; combo: first entry, counted or not, whose label is the field's text; else 0. */
OSG_API void list_clear(osg_handle *handle);                                   /* Remove every item (combo: the count becomes 0). */
OSG_API void list_sort_ascending(const osg_handle *handle);                    /* Sort the items, ascending (80-82). */
OSG_API void list_sort_descending(const osg_handle *handle);                   /* Sort the items, descending (80-82). */
OSG_API int list_file_add(osg_handle *handle, const osg_string *file_name);   /* Append the file's non-empty lines as items; unreadable or not a regular file: 0, list untouched. */
OSG_API int list_file_load(osg_handle *handle, const osg_string *file_name);  /* Replace the items by the file's non-empty lines; unreadable or not a regular file: 0, list untouched. */
OSG_API int list_file_save(const osg_handle *handle, const osg_string *file_name); /* Write every item's text and CR LF (check marks not saved), as "Saving a file" above; 0: refused or failed, old file kept. */
OSG_API void list_tab(const osg_handle *handle, int columns, const osg_array *percents,
                      const osg_string *separator); /* Columns of 80-82: widths from elements 1..columns of an int array (percent of the width), first byte of separator splits; empty separator: no columns. */

/* ---- Menus and check marks -----------------------------------------------------
   The menu_ functions serve codes 120-122 (menu bar, pop-up menu, menu
   button); items are addressed by their 0-based index in FLTK's item array,
   where submenu titles and ends count too. The handle's extra word is the
   item counter: menu_item_add sets it to the new item's index, insert adds 1,
   delete subtracts 1, clear sets 0. Shortcuts are readable text ("ctrl+s",
   "maj+f5", "alt+enter"): the words ctrl, alt, shift, maj (shift) and enter
   count wherever they appear, the text after the last "+" names the key (one
   character, or f and a number). Marks serve the buttons 20-25 and 100-112.
   Other codes: no effect, 0; menu_item_read leaves the caller's string.
   Labels are FLTK's label text ("/", "&", "_", "@": top of this header) and
   are copied (a path part longer than 1000 bytes is cut at a
   character boundary, below FLTK's limit; menu_item_index cuts the path it
   searches alike, so it finds the item by the path it was added with);
   menu_item_read refills the caller's string (text form 2: C heap, the
   caller frees its data).
   While a pop-up menu is open (a menu bar's, a menu button's or a combo's
   list, while the user chooses: client code runs then from timers), FLTK's
   loop reads the open menu's items from an array that FLTK's menus share:
   no menu's items change then. menu_item_add, _insert, _delete and
   menu_clear do nothing (the counter stays); change the items before the
   menu opens, or after it closes (from the item's callback, for instance).
   In an open pop-up menu BackSpace and Shift+Tab step to the previous item
   as Up does, without FLTK's wrap from the first item to the last (which,
   once the pointer has left the menu, ends the process).                   */
OSG_API void menu_item_add(osg_handle *handle, const osg_string *label, const osg_string *shortcut,
                           int flags, osg_callback callback); /* Add an item by path ("File/Open"); flags OSG_MENU_*; counter = its index. */
OSG_API void menu_item_insert(osg_handle *handle, int index, const osg_string *label, const osg_string *shortcut,
                              int flags, osg_callback callback); /* Insert an item at array index (1 up to the end marker's index); counter + 1. */
OSG_API void menu_item_delete(osg_handle *handle, int index); /* Remove the item at index (with its submenu); counter - 1. */
OSG_API void menu_clear(osg_handle *handle);                  /* Remove every item; counter = 0. */
OSG_API void menu_item_read(const osg_handle *handle, int index, osg_string *out); /* Fill the caller's string with the item's label (form 2; empty outside the array). */
OSG_API int menu_item_index(const osg_handle *handle, const osg_string *label);   /* Index of the item with this path, -1 when none. */
OSG_API int menu_item_count(const osg_handle *handle);                            /* The item counter (extra word). */
OSG_API int menu_item_checked(const osg_handle *handle, int index); /* -1 when the item is a toggle or radio item that is on (whatever its other flags), else 0. */
OSG_API void mark_on(const osg_handle *handle);   /* Set a button on (radio buttons: others are left as they are). */
OSG_API void mark_off(const osg_handle *handle);  /* Set a button off. */
OSG_API int checked(const osg_handle *handle);    /* FLTK's button value, 1 or 0; 0 for other codes. */

/* ---- Tree view ------------------------------------------------------------------
   Code 500 only; any other code: no effect, 0 (and a null pointer from
   __tree_item_read__). Items are made by path ("A/x": "/" separates levels,
   missing parents are made) and addressed by number: 1, 2, 3 ... in
   depth-first order from the hidden root (closed branches included); numbers
   shift as items come and go. 0 is the root only while it has no other item.
   An item with a widget shows its label, then the widget at the widget
   margin, at the widget's own size; the item is as high as the taller of
   label and widget. A widget shows in one item at a time; the widget of a
   removed item stays in the tree, hidden (its handle stays valid), and a
   deleted widget leaves its item. Enumerated arguments (style, order,
   mode) take FLTK's values; others leave the setting unchanged. Paths are
   copied; a path of more than 1024 levels is refused (nothing added,
   opened or closed). __tree_item_read__ answers in its own result record
   (form 1).                                                                 */
OSG_API void tree_item_add(const osg_handle *handle, const osg_string *path, const osg_handle *widget,
                           const osg_string *icon); /* Add an item; widget: empty handle for none (else it moves into the tree); icon: image file, empty for none. */
OSG_API void tree_open(const osg_handle *handle, const osg_string *path);  /* Open the item at the path (no callback). */
OSG_API void tree_close(const osg_handle *handle, const osg_string *path); /* Close the item at the path (no callback). */
OSG_API void tree_clear(const osg_handle *handle);                         /* Remove every item and the root. */
OSG_API void color_connector_fl(const osg_handle *handle, unsigned int color); /* Connector line colour. */
OSG_API void color_connector_rgb(const osg_handle *handle, int red, int green, int blue); /* Connector colour from the low bytes of r, g, b. */
OSG_API void tree_connector_style(const osg_handle *handle, int style, int width); /* Connector style (OSG_TREE_CONNECTOR_*), then width. */
OSG_API int tree_reason(const osg_handle *handle);                /* Why the callback ran: OSG_TREE_REASON_* (0 none, 1 selected, 2 deselected, 3 opened, 4 closed). */
OSG_API void tree_item_spacing(const osg_handle *handle, int pixels);  /* Extra space between items. */
OSG_API void tree_widget_margin(const osg_handle *handle, int pixels); /* Space between an item's label and its widget. */
OSG_API void tree_sort_order(const osg_handle *handle, int order);     /* OSG_TREE_SORT_* (none, ascending, descending); for items added later. */
OSG_API void tree_select_mode(const osg_handle *handle, int mode);     /* OSG_TREE_SELECT_* (none, single, multi, single draggable). */
OSG_API int tree_item_count(const osg_handle *handle);            /* Number of items, the root not counted. */
OSG_API int tree_item_index(const osg_handle *handle);            /* Number of the first selected item; 0 when none. */
OSG_API void tree_item_select(const osg_handle *handle, int number);   /* Select the item (others stay selected) and run the callback. */
OSG_API void tree_item_delete(const osg_handle *handle, int number);   /* Remove the item and its children. */
OSG_API unsigned char tree_item_is_selected(const osg_handle *handle, int number); /* 1 when the item is selected (any number of them in multi mode), else 0. */
OSG_API const osg_string *__tree_item_read__(const osg_handle *handle, int number); /* The item's label; result record (unchanged when no such item). */

/* ---- Text editor and buffer -----------------------------------------------------
   The editor_ and color_numlines_ functions serve T_Text_Editor (40) and
   T_Text_Display (41); the buffer_ functions serve T_Text_Buffer (42); any
   other code: no effect, 0. A buffer's whole text: text / __get_text__.
   Positions are byte offsets from 0; one outside the text counts as its
   nearest end. A double click selects a word, and Ctrl+Left / Ctrl+Right
   move by words, with the word characters of buffer_word_start. The
   cursor, clipboard and redisplay functions do nothing on a display that
   has no buffer yet. File functions return 0 on success, else
   non-zero (1: the file cannot be opened, or a save is refused; 2: it
   cannot be read or written); a failed load leaves the buffer as it was. A
   buffer belongs to no window and lives for the whole run. Texts given are copied; __buffer_text_range__
   answers in its own result record (text form 1).                          */
OSG_API void editor_set_buffer(const osg_handle *editor, const osg_handle *buffer); /* Show this buffer (42 only). */
OSG_API void editor_set_stylebuffer(const osg_handle *editor, const osg_handle *styles); /* Colour the text by this buffer's letters "A"-"Z" (42 only), through the shared style table. */
OSG_API void editor_wrap(const osg_handle *editor, unsigned char on); /* Non-zero: wrap lines at the widget's width; zero: no wrapping. */
OSG_API void editor_numlines(const osg_handle *editor, int width, int font, int size); /* Line-number column width (0 hides it), font (0 keeps the current one), size. */
OSG_API void color_numlines_fl(const osg_handle *editor, unsigned int foreground, unsigned int background); /* Line-number colours. */
OSG_API void color_numlines_rgb(const osg_handle *editor, int fg_red, int fg_green, int fg_blue,
                                int bg_red, int bg_green, int bg_blue); /* Line-number colours from r, g, b (low bytes). */
OSG_API void editor_set_insert_pos(const osg_handle *editor, int position); /* Move the cursor. */
OSG_API int editor_get_insert_pos(const osg_handle *editor);  /* Cursor position. */
OSG_API void editor_show_insert_pos(const osg_handle *editor); /* Scroll the cursor into view. */
OSG_API void editor_cut(const osg_handle *editor);   /* Selection to the clipboard, then deleted. */
OSG_API void editor_copy(const osg_handle *editor);  /* Selection to the clipboard. */
OSG_API void editor_paste(const osg_handle *editor); /* Replace the selection by the clipboard (arrives from the loop); 40 only; nothing while no window is on the screen (the clipboard is asked for through one). */
OSG_API void editor_redisplay_range(const osg_handle *editor, int start, int end); /* Redraw the text between two positions. */
OSG_API int buffer_file_load(const osg_handle *buffer, const osg_string *file); /* Replace the text by the file's bytes (UTF-8 and a byte-order mark kept; any other byte, an encoded surrogate's too, read as CP1252, so a file that is not UTF-8 is saved back as UTF-8); 0, else 1 (cannot open) or 2 (not a regular file, a NUL byte, read error), text kept. */
OSG_API int buffer_file_save(const osg_handle *buffer, const osg_string *file); /* Write the text as it is held, UTF-8 (a file loaded from CP1252 is written in UTF-8), as "Saving a file" above; 0, else 1 (refused, or cannot be created) or 2 (no room, write error), old file kept. */
OSG_API void buffer_insert(const osg_handle *buffer, int position, const osg_string *text); /* Insert text (up to a NUL byte). */
OSG_API void buffer_replace(const osg_handle *buffer, int start, int end, const osg_string *text); /* Replace a range (either order) by text. */
OSG_API void buffer_remove(const osg_handle *buffer, int start, int end); /* Delete a range (either order). */
OSG_API void buffer_select(const osg_handle *buffer, int start, int end); /* Select a range. */
OSG_API void buffer_unselect(const osg_handle *buffer);      /* Clear the selection. */
OSG_API void buffer_remove_select(const osg_handle *buffer); /* Delete the selected text. */
OSG_API int buffer_line_start(const osg_handle *buffer, int position); /* Start of the position's line. */
OSG_API int buffer_line_end(const osg_handle *buffer, int position);   /* End of its line (its newline, or the end). */
OSG_API int buffer_word_start(const osg_handle *buffer, int position); /* Start of the word holding the position's character (word: ASCII letters, digits, "_", any code point above U+007F); no word there: the position. */
OSG_API int buffer_word_end(const osg_handle *buffer, int position);   /* End of that word, at or after the position; no word there: the position. */
OSG_API const osg_string *__buffer_text_range__(const osg_handle *buffer, int start, int end); /* Text of a range; result record (unchanged for other codes). */
OSG_API int buffer_length(const osg_handle *buffer); /* Length in bytes. */
OSG_API int buffer_search_forward(const osg_handle *buffer, int start, const osg_string *text, int *found,
                                  int match_case); /* 1 and *found = first match at or after start; 0 if none (or empty text). match_case 0: ignore case. */
OSG_API int buffer_search_backward(const osg_handle *buffer, int start, const osg_string *text, int *found,
                                   int match_case); /* 1 and *found = last match at or before start; 0 if none (or empty text). */

/* ---- Syntax styles --------------------------------------------------------------
   No handle: the style table is shared by every display given a style buffer.
   Letters of gen_style: "A" plain, "C" comment, "M" keyword, "N" number,
   "P" directive, "S" other word, "T" string; a newline byte per newline.
   gen_style refills the caller's string (text form 2: C heap, the caller
   frees its data); put it into a style buffer with text().
   gen_style reads the text byte by byte, judging each byte by its lower-case
   form (ASCII: only A to Z change, whatever the locale):
    - a double quote opens or closes a string: "T" for both quotes and every
      byte between them; a string goes on over newlines to its closing quote;
    - "#include " and "#compile " (any case, with the space) are directives:
      "P" for their first 8 bytes, inside strings too; any other "#" is "T";
    - outside strings, an apostrophe starts a comment, "C" up to the newline;
      a letter, "_" or "?" starts a word that goes on over letters, digits,
      "_" and "?": "M" when it is a keyword, else "S"; a digit or "." outside
      a word is "N"; "&" and a following "b", "o" or "h" start a number, "N"
      up to the last hexadecimal digit after them; any other "&" is "A", and
      so is the byte after it;
    - every other byte, bytes of 128 and above included, is "A" ("T" inside
      a string).
   Keywords are the words of the list with a space before and after each
   ("dim" in " dim as "), compared with the lower-case word: write them in
   lower case. A word longer than 22 bytes is never a keyword.               */
OSG_API void add_style(const osg_string *name, unsigned int color, int font, int size); /* Look of the letter that name starts with (either case); other names: nothing. Seen at the next redraw. */
OSG_API void gen_style(const osg_string *text, const osg_string *keywords, osg_string *result); /* Fill result (form 2) with one style letter per byte of text; keywords: " lower case words between spaces ". */

/* ---- Valuators, containers, tabs, chart, colour chooser, help viewer ------------
   Values: sliders and scroll bars (160-165, 190, 191), the progress bar (200,
   which stores floats: 0.1 reads back as 0.100000001490116...) and spinners
   (210, 211). Containers: 230-232 open and close for children and name the
   child that takes their extra size when they are resized (a new container
   scales all its children, FLTK's default); 231 alone has
   scroll bars; 232 chooses among its pages; pages (430) open and close for
   children. Chart: 300; colour chooser: 310; help viewer: 360. Every other
   code, and the empty handle: no effect, 0 or 0.0, out-parameters untouched.
   Texts given are copied; none is returned.                                  */
OSG_API void position(const osg_handle *handle, double value);      /* Value of a slider, scroll bar, progress bar or spinner. */
OSG_API double get_position(const osg_handle *handle);              /* Value; 0.0 for other codes. */
OSG_API void position_range(const osg_handle *handle, double minimum, double maximum, double step); /* Range and step (progress bar: no step); the value is kept. */
OSG_API void container_begin(const osg_handle *container); /* 230-232: widgets created from now on become its children. */
OSG_API void container_end(const osg_handle *container);   /* 230-232: close it for children (its parent becomes current). */
OSG_API void container_resizable(const osg_handle *container, const osg_handle *child); /* 230-232: the child (a widget inside it) takes the extra size when the container is resized (the empty handle: none, every child keeps its size; once the child is deleted, all scale). */
OSG_API void container_bars(const osg_handle *scroll, unsigned char scroll_type, int align); /* 231: bars (OSG_SCROLL_*: 1 horizontal, 2 vertical, 3 both, +4 always; 240 and up refused); align OSG_ALIGN_LEFT/_TOP places them. */
OSG_API void container_scroll(const osg_handle *scroll, int x, int y); /* 231: scroll so that (x, y) of the contents is at the top left. */
OSG_API void tabs_begin(const osg_handle *page); /* 430: widgets created from now on go on this page. */
OSG_API void tabs_end(const osg_handle *page);   /* 430: close the page for children. */
OSG_API void tabs_set(const osg_handle *tabs, const osg_handle *page); /* 232: show this page (a page of another group: no change). */
OSG_API void chart_add(const osg_handle *chart, double value, const osg_string *label, unsigned int color); /* Append an entry (label copied). */
OSG_API void chart_insert(const osg_handle *chart, int index, double value, const osg_string *label, unsigned int color); /* Insert before entry index (1 = first; count + 1 appends). */
OSG_API void chart_replace(const osg_handle *chart, int index, double value, const osg_string *label, unsigned int color); /* Replace entry index (1 = first). */
OSG_API void chart_set_type(const osg_handle *chart, unsigned char type); /* Kind: OSG_CHART_* (bar 0 to special pie 6; 240 and up refused). */
OSG_API void chart_set_bounds(const osg_handle *chart, double minimum, double maximum); /* Value range of the chart. */
OSG_API void chart_clear(const osg_handle *chart); /* Remove every entry. */
OSG_API void color_chooser_set_mode(const osg_handle *chooser, int mode); /* Shown as OSG_CHOOSER_* (0 RGB, 1 bytes, 2 hexadecimal, 3 HSV). */
OSG_API void color_chooser_set_rgb(const osg_handle *chooser, int red, int green, int blue); /* Colour from components 0-255. */
OSG_API void color_chooser_set_hsv(const osg_handle *chooser, double hue, double saturation, double value); /* Colour from hue in degrees, saturation and value 0-1. */
OSG_API void color_chooser_get_rgb(const osg_handle *chooser, int *red, int *green, int *blue); /* Components 0-255, rounded half to even (null pointers skipped). */
OSG_API void color_chooser_get_hsv(const osg_handle *chooser, double *hue, double *saturation, double *value); /* Hue in degrees, saturation and value 0-1 (null pointers skipped). */
OSG_API int hviewer_file_load(const osg_handle *viewer, const osg_string *file); /* 360: show an HTML file ("name#target" jumps to a target) within the viewer's limits; 0 loaded or taken over by a link callback that answered null, -1 not (0 for other codes). */

/* ---- Drawing on a canvas ----------------------------------------------------------
   For the draw routine of a T_Canvas (270): called while no draw routine runs,
   the primitives draw nothing (the pen and H still follow the moves; fl_font
   and fl_text_extension still select and measure). One drawing state serves
   the whole library: the base height H (0 until __fl_grafmode__) and the pen
   (PX, PY). The client's y counts upward: FLTK's y is H - y, so with H the
   canvas height y = 1 is the bottom row. x and FLTK's y are those of the
   window the canvas is in, so a canvas drawn this way sits at its window's
   origin (or a subwindow's, below). Widths, heights and radii are
   not flipped: a rectangle at (x, y) extends w to the right and h downward.
   Colours are FLTK colour values (OSG_COLOR_*, fl_rgb), fonts FLTK font
   numbers (OSG_FONT_*), line styles OSG_LINE_*; a font or size
   that the font rule (Common properties) refuses, or an unknown box type, is
   ignored. Texts are only read. A line style lasts until the routine
   returns.
   Nothing clips the drawing to the canvas's rectangle: a routine draws
   anywhere in its window, over other widgets (which draw over it again when
   they are repainted). A canvas that must be clipped sits in a subwindow of
   its own: a T_Form created inside the window, with the canvas at its (0, 0)
   and of its size; the routine then draws in the subwindow's coordinates and
   the subwindow's edges cut it.                                             */
OSG_API void __fl_grafmode__(int width, int height); /* Clear (0, 0, width, height) to dark blue, pen yellow, H = height. */
OSG_API void fl_pen_color(unsigned int color, int unused); /* Pen colour. */
OSG_API void fl_pen_style(int style, int width, const osg_string *dashes); /* Line style (OSG_LINE_*), width, dash bytes (empty: none). */
OSG_API void fl_move(int x, int y);    /* Pen to (x, y); nothing drawn. */
OSG_API void fl_plot(int x, int y);    /* Point at (x, y); pen there. */
OSG_API void fl_draw(int x, int y);    /* Line from the pen to (x, y); pen there. */
OSG_API void fl_mover(int dx, int dy); /* Pen moved by (dx, dy); nothing drawn. */
OSG_API void fl_plotr(int dx, int dy); /* Pen moved by (dx, dy), then a point there. */
OSG_API void fl_drawr(int dx, int dy); /* Line from the pen to the pen + (dx, dy); pen there. */
OSG_API void fl_rectangle(int x, int y, int w, int h);      /* Outline of the rectangle at corner (x, y). */
OSG_API void fl_rectangle_fill(int x, int y, int w, int h); /* Filled rectangle at corner (x, y), pen colour. */
#ifdef __cplusplus
/* C++: FLTK's own fl_arc, fl_pie and fl_font have the same parameter types
   (fl_arc and fl_pie other meanings), so both cannot be declared at global
   scope. These three are declared in namespace osg_draw (the same C symbols)
   and brought to global scope by using-declarations, so that a C++ client
   calls them by their plain names, as a C client does. A file that uses
   FLTK's drawing functions too includes <FL/fl_draw.H> (or any FLTK header
   that includes it) before this header, or defines OSG_NO_PLAIN_DRAW_NAMES
   before it: then the plain names are FLTK's and ours are reached as
   osg_draw::fl_arc, osg_draw::fl_pie and osg_draw::fl_font.                 */
namespace osg_draw {
#endif
OSG_API void fl_arc(int cx, int cy, int rx, int ry, double start, double end); /* Elliptic arc, degrees counter-clockwise from 3 o'clock; ry <= 0: circle of rx. */
OSG_API void fl_pie(int cx, int cy, int rx, int ry, double start, double end); /* Filled sector, as fl_arc. */
OSG_API void fl_font(int font, int size); /* Current font and size for text and measurement. */
#ifdef __cplusplus
}  /* namespace osg_draw */
#if !defined(fl_draw_H) && !defined(OSG_NO_PLAIN_DRAW_NAMES) && !defined(ostrelgui_EXPORTS)
using osg_draw::fl_arc;
using osg_draw::fl_pie;
using osg_draw::fl_font;
#endif
#endif
OSG_API void fl_frame(int x, int y, int w, int h, int box, unsigned int color, int unused); /* FLTK box type drawn at corner (x, y) in the colour (OSG_BOX_* agree up to 21, OSG_BOX_RFLAT_BOX). */
OSG_API void fl_text_print(const osg_string *text, int x, int y, int angle); /* Text from the baseline start (x, y); angle > 0: turned counter-clockwise by angle degrees. */
OSG_API void fl_text_justify(const osg_string *text, int x, int y, int w, int h, int align); /* Text laid out in the box at corner (x, y) by FLTK align bits ("@" symbols drawn). */
OSG_API void fl_text_extension(const osg_string *text, int *dx, int *dy, int *w, int *h); /* Ink box of the text in the current font; dy upward from the baseline (null pointers skipped). */

/* ---- Dialogs and fonts ------------------------------------------------------------
   No handle: callable at any time. Each dialog is modal and runs FLTK's loop
   until answered (other windows keep being served). Client text is shown as
   written, never read as a format. message_input, message_password and
   file_dialog answer with a new temporary string (text form 3 above: the
   caller owns it and gives it back with free(s->data); free(s)); a cancelled
   dialog answers an empty text. message sets FLTK's dialog title to
   "Message", message_input, message_password and message_choice to their
   title, for later FLTK dialogs too. FLTK shows one of these four at a
   time: one asked for while another is open (from a timer) answers at once
   as cancelled, and its title becomes the default once the open one is done. In message_choice Return presses the
   second button when it is shown, and Escape or the close button answer 2,
   as the third button does: give it the cancelling meaning, or leave it
   empty.
   A dialog asked for while a pop-up menu is open (from a timer, while the
   user chooses) does not show: it answers at once as cancelled (an empty
   text, 2, the start colour). FLTK's menu holds the pointer and keyboard
   then, and cannot run a dialog, or a dialog's own menus, inside it.
   font_list and font_list_monospace rewrite two one-dimensional array records
   of the caller: numbers (int32_t elements, FLTK font numbers) and names
   (osg_string elements), both indexed 0 to count - 1 (with no fonts: no
   elements and null storage). The old storage of each record is released
   with free, and for names the data of each of its dim[0].count strings, so a
   record passed in must be zeroed or hold malloc'ed storage and texts. The
   new storage and texts come from malloc and belong to the caller: free each
   name's data, then each record's storage. A null record is skipped.        */
OSG_API void message(const osg_string *text); /* Message box with the text and a close button. */
OSG_API osg_string *message_input(const osg_string *title, const osg_string *label,
                                  const osg_string *default_answer); /* Text question; the answer, new temporary string. */
OSG_API osg_string *message_password(const osg_string *title, const osg_string *label,
                                     const osg_string *default_answer); /* As message_input, characters hidden; a default answer that is not UTF-8 has its other bytes taken as CP1252. */
OSG_API int message_choice(const osg_string *title, const osg_string *question, const osg_string *button1,
                           const osg_string *button2, const osg_string *button3); /* Buttons left to right (empty: not shown); 0, 1 or 2 for the button pressed; Return presses button2 (when shown); Escape or closing: 2. */
OSG_API osg_string *file_dialog(const osg_string *message, const osg_string *pattern, const osg_string *file_name,
                                int relative); /* File chooser (FLTK filter pattern; relative non-zero: path relative to the current directory); the path, new temporary string. */
OSG_API void color_chooser_dialog(int *red, int *green, int *blue, const osg_string *title,
                                  int mode); /* Colour chooser started from the low bytes of r, g, b (mode: FLTK's, -1 the last); writes back 0-255, the start when cancelled. */
OSG_API int num_font(const osg_string *name, int style); /* Font number by name (ASCII case and surrounding spaces ignored; style 1 bold, 2 italic, 3 both); -1 if none. */
OSG_API int font_list(osg_array *numbers, osg_array *names); /* Fill both arrays with the plain fonts (no bold, italic or "@" entries); their count. */
OSG_API int font_list_monospace(osg_array *numbers, osg_array *names); /* As font_list, monospaced fonts only; their count. */
OSG_API int is_monospace(int font); /* -1 if "mmm" and "mim" are as wide at size 75 (the font stays selected at that size), else 0. */

/* ---- Images ------------------------------------------------------------------------
   Image names are trimmed of surrounding spaces; when the file name (the part
   after the last "/") has no dot, ".bmp" is appended; a name of spaces does
   nothing. Letter case is kept: the path is used as given. Loading reads a
   regular file in BMP, GIF (its first image), PNG, JPEG, PNM or XBM (at
   most 2^26 pixels), or XPM, whole; any other file, and one that is cut,
   inconsistent or damaged (a decoder's warning, a sample above a PNM
   file's maximum, an XBM array of more or fewer bytes than its size asks
   count), is refused as a missing one is. An XBM file gives a bitmap of
   depth 0 (one bit per pixel; a widget draws it in its label colour).
   Decoding takes the image's pixels (at most 4 bytes each) and, for its
   own work, at most 6 bytes per pixel more (a progressive JPEG's
   coefficients) and a few MiB. A loaded image stays in FLTK's
   shared-image cache for the run.
   widget_set_img serves every widget code, widget_save_img a window (70,
   saved whole) and any widget inside a shown window (its rectangle), as on
   screen now; the extension after the file
   name's last dot, in any case, chooses a 32-bit BMP ("bmp") or an RGB PNG
   ("png"); any other extension writes nothing. A save goes as "Saving a
   file" (top of this header) says. Failures are silent.                      */
OSG_API void get_img_size(const osg_string *name, int *width, int *height, int *depth); /* Size and bytes per pixel of an image file (0: an XBM bitmap); untouched if it does not load. */
OSG_API void widget_set_img(const osg_handle *handle, const osg_string *name, int align, int width,
                            int height); /* Show the image on the widget (scaled when width and height > 0; more than 2^26 pixels: nothing changes), then set the FLTK align bits. */
OSG_API void widget_save_img(const osg_handle *handle, const osg_string *name); /* Save what the widget or window shows as BMP or PNG. */


#ifdef __cplusplus
}
#endif
#endif /* OSTRELGUI_H */
