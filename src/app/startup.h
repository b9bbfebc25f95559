// Program start: the command line and the settings, the application, the program's windows in
// order (screens/windows.h), the message loop.
#pragma once

int RunProgram(int argc, char** argv);
