// A screen file that reaches for SDL through the system's include folder: it must not compile.
#include <SDL2/SDL.h>

#include "screens/raising/form1.h"
