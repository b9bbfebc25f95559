// A screen file that uses the platform layer's own headers only: it compiles.
#include "platform/form.h"
#include "platform/wavemix.h"
#include "screens/raising/form1.h"

int SeamLayerOnly() { return Form1 != nullptr ? 1 : 0; }
