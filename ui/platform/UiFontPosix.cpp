// The desktop's font settings name the UI font (through fontconfig), and Qt draws it as given.

#include "ui/UiFont.h"

namespace tarvik {

void useDrawableUiFont() { }

} // namespace tarvik
