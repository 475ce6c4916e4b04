// Loads one image file through the library (get_img_size) and prints how far
// the peak resident memory rose over the resident memory before the load,
// in bytes, then the image's width, height and depth ("0 0 0" if refused).
#include <fstream>
#include <iostream>
#include <string>

#include "ostrelgui.h"

namespace {

long long status_kb(const std::string &field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, field.size(), field) == 0) return std::stoll(line.substr(field.size()));
  return -1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  int w = 0, h = 0, d = 0;
  const osg_string none = osg_text("none.png");
  get_img_size(&none, &w, &h, &d);  // the decoders registered, nothing loaded
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  const long long before = status_kb("VmRSS:");
  const osg_string name = osg_text(argv[1]);
  get_img_size(&name, &w, &h, &d);
  std::cout << (status_kb("VmHWM:") - before) * 1024 << ' ' << w << ' ' << h << ' ' << d << '\n';
  return 0;
}
