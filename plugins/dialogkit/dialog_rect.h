#pragma once
// A rectangle in dialog units, as a dialog template gives a control's place:
// the top-left corner inside its parent, then the width and the height. No
// Qt here, so layout tables without a window use it too.

namespace dialogkit {

struct DialogRect {
  int x;
  int y;
  int width;
  int height;
};

}  // namespace dialogkit
