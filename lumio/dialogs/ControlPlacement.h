// Placing a dialog's controls and giving them texts, and the hex-text test.
#pragma once

#include "platform/mfc/afxwin.h"

// The control's window rectangle in the dialog's client coordinates.
void GetDlgItemClientRect(RECT* rect, CWnd* dialog, int id);
void GetDlgItemBounds(int* x, int* y, int* width, int* height, CWnd* dialog, int id);
// Moves the control (repainting), shows it and sets its text.
void PlaceControlWithText(CWnd* control, int x, int y, int width, int height, LPCSTR text);
// The same in the control's own rectangle.
void ShowControlText(CWnd* dialog, CWnd* control, LPCSTR text);
// Moves and shows it; a string id other than 0 sets the text from the
// program's string table.
void PlaceControlWithResourceText(CWnd* control, int x, int y, int width, int height, UINT stringId);
void ShowControl(CWnd* dialog, CWnd* control, UINT stringId);
// Every character is 0-9, a-f or A-F (an empty text is too).
bool IsHexString(const char* text);
