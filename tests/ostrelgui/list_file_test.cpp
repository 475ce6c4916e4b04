// The list-file reader and writer on their own: line ends, odd bytes, whole files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The library hides its internal symbols: the test links the reader's units.
#include "files.h"
#include "list_file.h"
#include "test_support.h"

using osg::LineReader;

namespace {

using Lines = std::vector<std::string>;

Lines read_lines(const std::string &bytes) {
  Lines lines;
  LineReader reader(bytes);
  std::string_view line;
  while (reader.next(&line)) {
    // A line lies inside the bytes, and the byte after it is its line end
    // or the end of the bytes.
    EXPECT_GE(line.data(), bytes.data());
    const size_t after = static_cast<size_t>(line.data() - bytes.data()) + line.size();
    EXPECT_LE(after, bytes.size());
    if (after < bytes.size()) {
      EXPECT_TRUE(bytes[after] == '\r' || bytes[after] == '\n');
    }
    lines.emplace_back(line);
  }
  return lines;
}

struct LineCase {
  const char *name;
  std::string bytes;
  Lines lines;
};

TEST(LineReader, SplitsAtEveryKindOfLineEnd) {
  const std::string big(100000, 'w');
  const LineCase cases[] = {
      {"no bytes", "", {}},
      {"one line without end", "a", {"a"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"empty line, last without end (LF)", "a\n\nb\nc", {"a", "", "b", "c"}},
      {"empty line, last without end (CR LF)", "a\r\n\r\nb\r\nc", {"a", "", "b", "c"}},
      {"empty line, last without end (CR)", "a\r\rb\rc", {"a", "", "b", "c"}},
      {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}},     // the lone CR ends a line of its own
      {"LF then CR", "a\n\rb", {"a", "", "b"}},         // LF CR is two line ends
      {"only line ends", "\r\n\n\r", {"", "", ""}},
      {"CR at the very end", "x\r", {"x"}},
      {"line of 100000 bytes", big + "\r\nx", {big, "x"}},
      {"NUL and high bytes kept", std::string("\0\xff\xc3\xa9", 4) + "\nz", {std::string("\0\xff\xc3\xa9", 4), "z"}},
      {"tabs and spaces kept", " a\tb \n", {" a\tb "}},
  };
  for (const LineCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_lines(c.bytes), c.lines);
  }
}

TEST(LineReader, EndsAndStaysEnded) {
  LineReader reader("a");
  std::string_view line;
  EXPECT_TRUE(reader.next(&line));
  EXPECT_FALSE(reader.next(&line));
  EXPECT_FALSE(reader.next(&line));
  EXPECT_EQ(line, "a");  // left as it was
}

TEST(LineWriter, EachItemThenCrLf) {
  struct Case {
    Lines items;
    std::string bytes;
  } cases[] = {
      {{}, ""},
      {{"x", "y"}, "x\r\ny\r\n"},
      {{"", "é"}, "\r\n\xc3\xa9\r\n"},  // an empty item is an empty line
  };
  for (const Case &c : cases) {
    std::string out;
    for (const std::string &item : c.items) osg::append_line(&out, item);
    EXPECT_EQ(out, c.bytes);
  }
}

TEST(LineWriter, ReadsBackWhatItWrites) {
  const Lines items = {"one", "two words", std::string(5000, 'x'), "\xc3\xa9t\xc3\xa9", "tab\there"};
  std::string out;
  for (const std::string &item : items) osg::append_line(&out, item);
  EXPECT_EQ(read_lines(out), items);
}

class ListFiles : public ::testing::Test {
 protected:
  std::string path(const char *name) const { return dir_ + "/" + name; }
  support::TempDir tmp_{"list_file_test"};
  std::string dir_ = tmp_.path();
};

TEST_F(ListFiles, WholeFileInAndOut) {
  // Larger than one read block and without any line end.
  std::string content(3 * 1024 * 1024 + 17, 'q');
  content[12345] = '\0';
  ASSERT_EQ(osg::save_file(path("big").c_str(), content), osg::SaveResult::ok);
  std::string back = "old";
  ASSERT_EQ(osg::read_regular_file(path("big").c_str(), &back), osg::ReadResult::ok);
  EXPECT_EQ(back, content);

  ASSERT_EQ(osg::save_file(path("big").c_str(), "ab"), osg::SaveResult::ok);  // truncates
  ASSERT_EQ(osg::read_regular_file(path("big").c_str(), &back), osg::ReadResult::ok);
  EXPECT_EQ(back, "ab");

  ASSERT_EQ(osg::save_file(path("empty").c_str(), ""), osg::SaveResult::ok);
  ASSERT_EQ(osg::read_regular_file(path("empty").c_str(), &back), osg::ReadResult::ok);
  EXPECT_EQ(back, "");
}

TEST_F(ListFiles, FailuresLeaveNothingBehind) {
  std::string back = "old";
  EXPECT_NE(osg::read_regular_file(path("missing").c_str(), &back), osg::ReadResult::ok);
  EXPECT_EQ(back, "");
  back = "old";
  EXPECT_NE(osg::read_regular_file(dir_.c_str(), &back), osg::ReadResult::ok);  // a directory is no regular file
  EXPECT_EQ(back, "");
  EXPECT_NE(osg::save_file(path("no/such/dir").c_str(), "x"), osg::SaveResult::ok);
  EXPECT_NE(osg::save_file(dir_.c_str(), "x"), osg::SaveResult::ok);
}

}  // namespace
