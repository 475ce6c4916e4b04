// Entry point of the calculator; the window is built in window.cpp.
int main() { return 0; }
