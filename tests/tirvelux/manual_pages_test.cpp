// The manual pages: groff reads them without a warning, and the calculator's
// page names every function and constant that the engine knows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "engine.h"

namespace {

const std::string kManDir = TIRVELUX_MAN_DIR;

std::string page_text(const std::string &name) {
  std::ifstream in(kManDir + "/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ManualPages, GroffRendersThemWithoutWarnings) {
  for (const char *page : {"tirvelux.1", "tirvelux-eval.1"}) {
    SCOPED_TRACE(page);
    ASSERT_FALSE(page_text(page).empty());
    // -ww: every warning; -z: no output; the pages use tbl for their tables.
    const std::string command = "groff -ww -z -t -man '" + kManDir + "/" + page + "' 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) said.append(buf, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_EQ(said, "");
  }
}

TEST(ManualPages, TheCalculatorsPageNamesEveryFunctionAndConstant) {
  const std::string page = page_text("tirvelux.1");
  for (const char *name : tirvelux::function_names) {
    std::string upper(name);
    for (char &c : upper) c = static_cast<char>(c - (c >= 'a' && c <= 'z' ? 'a' - 'A' : 0));
    EXPECT_NE(page.find(upper + "("), std::string::npos) << upper;
  }
  for (const char *letter : {"E", "P", "C", "G", "H", "K", "N", "R", "D"})
    EXPECT_NE(page.find("\n" + std::string(letter) + ";"), std::string::npos) << letter;
  EXPECT_NE(page.find("tirvelux " TIRVELUX_VERSION), std::string::npos);
}

// The keys and the behaviour of the window that a user cannot guess from its texts.
TEST(ManualPages, TheCalculatorsPageTellsTheKeysAndTheGrowingWindow) {
  const std::string page = page_text("tirvelux.1");
  for (const char *said : {"Ctrl+Shift+C", "Ctrl+Z", "Ctrl+Shift+Z", "Up \\fRand\\fP Down",
                           "never below its first size of 730 by", "Every argument is read",
                           "shows the last result again in the new form"})
    EXPECT_NE(page.find(said), std::string::npos) << said;
}

}  // namespace
