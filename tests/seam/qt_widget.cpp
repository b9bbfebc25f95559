// A screen file that reaches for a Qt widget: it must not compile.
#include <QWidget>

#include "screens/raising/form1.h"
