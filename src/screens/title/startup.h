// Program start: the application, the four windows in order, the message loop.
#pragma once

int RunProgram(int argc, char** argv);

// Makes the four windows in start-up order: the raising screen first (the main window; its set-up
// runs now), the title screen, the picture window, the missile test (whose set-up runs now).
void CreateProgramWindows();
// Destroys them again, last first.
void DestroyProgramWindows();
