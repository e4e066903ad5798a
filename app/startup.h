#pragma once

// Builds the whole program in its start-up order, runs the event loop until the main
// window closes, and tears everything down in reverse order. Returns the exit code.
int runNetconfig(int argc, char *argv[]);

// Scaling by the screen's scale factor; before the application object exists.
void setUpScreenScaling();
