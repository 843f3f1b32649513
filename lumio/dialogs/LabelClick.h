// A check box or radio button whose text is a label of its own (a static
// just right of the box, on its row) answers a click on that label as a
// standard check box answers a click on its text: the label's click clicks
// the box. A label without SS_NOTIFY lets the click through to the dialog
// it sits in, which hands it here.
#pragma once

#include <windows.h>

// The enabled, visible check box or radio button of the label under the
// point (client coordinates of the dialog), or null.
HWND BoxOfLabelAt(HWND dialog, POINT point);

// Clicks that box, as the user would: true when there was one.
bool ClickBoxOfLabelAt(HWND dialog, POINT point);
