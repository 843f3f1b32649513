// The table the main dialog's lower-frame panels are made from: a new panel
// takes a code in PanelCodes.h, its template and class, and one row in
// MainPanels.cpp.
#pragma once

#include <windows.h>

#include "lumio/links/PanelCodes.h"

class CResizeDlg;
class CWnd;
class IHiddenWindowLink;

// What a panel is made with: the main dialog (its owner) and the hidden
// window's link (null without one).
struct PanelMakeContext {
    CWnd* owner;
    IHiddenWindowLink* hidden;
};

struct MainPanelRow {
    int code;        // PANEL_*
    UINT templateId; // the panel's dialog template
    CResizeDlg* (*make)(const PanelMakeContext&);
};

template <class Panel>
CResizeDlg* MakePanel(const PanelMakeContext& context)
{
    return new Panel(context.owner);
}

// A panel that asks the hidden window, handed its link.
template <class Panel>
CResizeDlg* MakeLinkedPanel(const PanelMakeContext& context)
{
    Panel* panel = new Panel(context.owner);
    panel->SetHiddenLink(context.hidden);
    return panel;
}

// Every row, and their count.
const MainPanelRow* MainPanelRows(int* count);
