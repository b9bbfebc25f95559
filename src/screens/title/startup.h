// Program start: the application, the four windows in order, the message loop.
#pragma once

int RunProgram(int argc, char** argv);
