// Entry point of the calculator; the window is built in window.cpp.
#include "window.h"

int main() { return run_calculator(); }
