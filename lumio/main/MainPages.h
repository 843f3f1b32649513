// The main dialog's pages and the buttons of its tab row: one row each.
//
// To add a page: give it a code in UiConfig.h (the number Lumio.ini's
// "Button Sequence" names it by), its template in resources/ and its class
// in pages/ (a CLumioPage), then one row in MainPages.cpp. The main dialog
// makes the page and its tab button from the row, shows them where the
// button order puts them and destroys them with itself; it reaches the
// page by PageOf<CPageX>() or by its code.
#pragma once

#include <windows.h>

class CLumioPage;
class CWnd;
class IHiddenWindowLink;

// What a page is made with: the page host (its parent window), the lower
// frame, in the main dialog's client coordinates, and the hidden window's
// link (null without one).
struct PageMakeContext {
    CWnd* host;
    RECT lowerFrame;
    IHiddenWindowLink* hidden;
};

struct MainPageRow {
    int code;        // PAGE_* (UiConfig.h)
    UINT templateId; // the page's dialog template; 0 for a button without a page
    CLumioPage* (*make)(const PageMakeContext&); // null for a button without a page
    UINT buttonId;   // the tab button's control identifier
    int caption;     // the language slot of its text
    UINT icon;       // its icon
    int fromOs;      // made from this Windows version on (VdOsCode), VD_OS_UNKNOWN on every one
    bool whenListed; // made only when "Button Sequence" lists it
};

// The page of a row made as it is constructed alone.
template <class Page>
CLumioPage* MakePage(const PageMakeContext& context)
{
    return new Page(context.host);
}

// A page that asks the hidden window, handed its link.
template <class Page>
CLumioPage* MakeLinkedPage(const PageMakeContext& context)
{
    Page* page = new Page(context.host);
    page->SetHiddenLink(context.hidden);
    return page;
}

// Every row, and their count.
const MainPageRow* MainPageRows(int* count);
// The row of a page code, or null.
const MainPageRow* FindMainPageRow(int code);
