// What every panel of the main dialog shares: the font built from the
// language table (height 16), the shade of its OK and Cancel buttons, the
// 3-D line along its top, and on small screens dragging the main window by
// the panel.
#pragma once

#include "platform/mfc/afxwin.h"

#include "platform/kits/ShadeButtonST.h"

// Creates the panel font from the language table's character set and face.
void CreatePanelFont(CFont& font);
// Creates it and sets it on every control of the window.
void ApplyPanelFont(CWnd* window, CFont& font);
// The shade of the main dialog's buttons.
void ShadePanelButton(CShadeButtonST& button);
// Paints the two-pixel line (shadow over highlight) across the top.
void PaintPanelTopLine(CWnd* panel);
// The main dialog a panel or page sits in (its top-level window), or null
// for a window that stands alone. Not the main dialog's owner: that is the
// hidden window, which routes none of the panels' messages.
HWND PanelMainDialog(const CWnd* panel);
// Sends a message to the main dialog the panel sits in; 0 without one.
LRESULT SendToMainDialog(const CWnd* panel, UINT message, WPARAM wParam, LPARAM lParam);

// On small screens, where the main dialog has no caption, a left-button
// press on a panel drags the main dialog it sits in: the window follows the
// cursor by as far as it went since the press, until the button is let go
// or the capture is lost. A mouse that only passes over moves nothing.
class CPanelDrag {
public:
    // Takes the panel's mouse messages that belong to a drag; true when it
    // took the message.
    bool OnMouseMessage(CWnd* panel, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND m_main = nullptr; // the window being dragged, while a drag runs
    POINT m_press = {};    // the cursor's screen point at the press
    POINT m_origin = {};   // the window's top-left corner at the press
};
