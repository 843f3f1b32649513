// What every panel of the main dialog shares: the font built from the
// language table (height 16), the shade of its OK and Cancel buttons, the
// 3-D line along its top, and on small screens dragging the main window by
// the panel.
#pragma once

#include "afxwin.h"

#include "ShadeButtonST.h"

// Creates the panel font from the language table's character set and face.
void CreatePanelFont(CFont& font);
// Creates it and sets it on every control of the window.
void ApplyPanelFont(CWnd* window, CFont& font);
// The shade of the main dialog's buttons.
void ShadePanelButton(CShadeButtonST& button);
// Paints the two-pixel line (shadow over highlight) across the top.
void PaintPanelTopLine(CWnd* panel);
// On small screens, a press on the panel drags the window that owns it.
LRESULT PanelHitTest(CWnd* panel, LRESULT normal);
