// The shortcut-text grammar of menu items, as a table.
// The function is internal to the library (hidden there): the test links its unit.
#include <gtest/gtest.h>

#include <FL/Enumerations.H>

#include <string>

#include "shortcut.h"

namespace {

struct Case {
  const char *text;
  int code;
};

class Shortcut : public ::testing::TestWithParam<Case> {};

TEST_P(Shortcut, TextGivesCode) {
  const Case &c = GetParam();
  EXPECT_EQ(osg::parse_shortcut(c.text), c.code) << std::hex << "0x" << osg::parse_shortcut(c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, Shortcut,
    ::testing::Values(
        Case{"Ctrl+S", FL_CTRL + 0x73},           // case does not matter
        Case{"ctrl+s", FL_CTRL + 0x73},
        Case{"F5", FL_F + 5},                     // 0xFFC2
        Case{"alt+f", FL_ALT + 0x66},             // one letter is a letter, not an F-key
        Case{"Maj+F1", FL_SHIFT + 0xFFBE},
        Case{"enter", FL_Enter},
        Case{"ctrl+delete", FL_CTRL},             // unknown key name: modifiers only
        Case{"maj+shift+a", 0x20000 + 0x61},      // shift counted twice
        Case{"shift+f12", FL_SHIFT + FL_F + 12},
        Case{"", 0},
        Case{"ctrl+enter", FL_CTRL + FL_Enter},   // enter is a word, not a key part
        Case{"alt+enter", FL_ALT + FL_Enter},
        Case{"f1", FL_F + 1},
        Case{"maj+f5", FL_SHIFT + FL_F + 5},
        Case{"CTRL+SHIFT+F10", FL_CTRL + FL_SHIFT + FL_F + 10},
        Case{"ctrlalt+x", FL_CTRL + FL_ALT + 'x'},  // words found anywhere, no "+" needed
        Case{"ctrl alt s", FL_CTRL + FL_ALT},     // no "+": the whole text is the key part
        Case{"ctrl + s", FL_CTRL + 's'},          // spaces trimmed from the key part
        Case{"  F5  ", FL_F + 5},
        Case{"ctrl+tab", FL_CTRL},
        Case{"esc", 0},
        Case{"ctrl+", FL_CTRL},                   // empty key part
        Case{"ctrl++", FL_CTRL},
        Case{"shift+ ", FL_SHIFT},
        Case{"a", 'a'},
        Case{"A", 'a'},
        Case{"1", '1'},
        Case{"f", 'f'},
        Case{"f+1", '1'},                         // the key part is what follows the last "+"
        Case{"fx", FL_F},                         // no number: F plus 0
        Case{"fe5", FL_F},
        Case{"f-1", FL_F - 1},
        Case{"F12abc", FL_F + 12},                // the number stops where it cannot go on
        Case{"f2e1", FL_F + 20},                  // exponent
        Case{"f1e", FL_F + 1},                    // an exponent needs digits
        Case{"f1.6", FL_F + 2},                   // rounded to the nearest integer
        Case{"f1.5", FL_F + 1},                   // 65470.5: ties to even
        Case{"f2.5", FL_F + 3},                   // 65471.5: ties to even
        Case{"f.5", FL_F + 1},                    // 65469.5: ties to even
        Case{"f+2", '2'},
        Case{"f1e9", FL_F + 1000000000},
        Case{"alt+f3e9", FL_ALT},                 // beyond an int: the key adds nothing
        Case{"f1e400", 0},                        // beyond a double: the key adds nothing
        Case{"ctrl+\xc3\xa9", FL_CTRL},           // é is two bytes, not one key
        Case{"Entr\xc3\xa9" "e", 0},
        Case{"altgr+x", FL_ALT + 'x'}));

TEST(ShortcutText, CountedNotTerminated) {
  const std::string with_nul("ctrl+\0s", 7);  // the NUL is a byte of the text
  EXPECT_EQ(osg::parse_shortcut(with_nul), FL_CTRL);
  EXPECT_EQ(osg::parse_shortcut(std::string_view("ctrl+sx", 6)), FL_CTRL + 's');
  EXPECT_EQ(osg::parse_shortcut(std::string_view()), 0);
}

}  // namespace
