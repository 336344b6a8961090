#pragma once
// The composition of a run: the real platform services, built in dependency order and living as
// long as the run; the renderer (a window, or headless); the scenes; and the loop the options ask
// for (the window's, a fixed number of headless frames, or the automation interface on
// stdin/stdout).
#include "program/CommandLine.h"

namespace program {

// Runs the app as the options say; a failure that stops the start goes to the debug log (and so
// to the --log file), and in the window mode to a message box as well, since nobody may be
// watching stderr. The status of the run.
int RunReportingFailures(Options o);

}  // namespace program
