// Where the main dialog's parts go: the tab row, the pages' frame, the
// lower frame with its panels, and the frame's buttons, from the rectangles
// of the template's placeholders (in the dialog's client pixels) and the
// desktop's size. Free of windows: the dialog measures, this decides.
#pragma once

#include <windows.h>

// The placeholders as the template lays them out, and what the tab
// captions need: the height of a line of the tab row's font.
struct MainPlaceholders {
    RECT tabCell; // the first tab's cell (1001): every tab's width and height
    RECT upper;   // the pages' frame (1010)
    RECT lower;   // the panels' frame (1011)
    RECT toggle;  // the lower frame's toggle (1012)
    RECT close;   // the small screen's close button (1621)
    int captionHeight;
};

struct MainLayout {
    // How far everything below the tab row moves up.
    int lift;
    // The tab row's height.
    int tabHeight;
    RECT upper, lower, toggle, close;
    // The window's bottom (in client pixels) with the lower frame shown,
    // and with it hidden.
    int expandedBottom;
    int collapsedBottom;
};

// On a small screen the tab buttons go without their icons, and the row
// gives up the room they took, up to 40 pixels, keeping a line of caption
// with a two-pixel edge above and below it (a face the system lacks may
// leave less room than the icons took); everything under the row
// moves up by as much. On other screens the template's places hold.
MainLayout LayOutMainDialog(const MainPlaceholders& placeholders, bool smallScreen);
