// A game file that reaches for Qt's core classes: it must not compile.
#include <QString>

#include "game/state.h"
