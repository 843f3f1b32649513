// The table the main dialog's lower-frame panels are made from: a new panel
// takes a code in PanelCodes.h, its template and class, and one row in
// MainPanels.cpp.
#pragma once

#include <windows.h>

#include "PanelCodes.h"

class CResizeDlg;
class CWnd;

struct MainPanelRow {
    int code;        // PANEL_*
    UINT templateId; // the panel's dialog template
    CResizeDlg* (*make)(CWnd* owner);
};

template <class Panel>
CResizeDlg* MakePanel(CWnd* owner)
{
    return new Panel(owner);
}

// Every row, and their count.
const MainPanelRow* MainPanelRows(int* count);
