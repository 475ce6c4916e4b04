// The calculator window.
#pragma once

// Initialises the engine, builds the window and runs it until it is closed;
// returns the process's exit status.
int run_calculator();
