// A screen file that reaches for SDL as SDL's own build files name it: it must not compile.
#include <SDL.h>

#include "screens/raising/form1.h"
