// The one re-entrancy rule of both programs: while a nested message loop
// runs inside a window (a message box, a modal dialog, a panel's modal loop,
// an outside call that pumps messages), that window and every window it
// sits in stay alive; whoever wants one of them gone asks CloseWhenFree,
// which closes it at once when no loop runs inside it and otherwise after
// the last such loop has ended and the code around it has returned. What runs meanwhile (timers, tray commands,
// messages of other threads) may hide a window, never delete it.
//
// CWnd::RunModalLoop, CWnd::MessageBox and AfxMessageBox mark their window
// themselves; code that calls out another way marks its window with
// CModalScope. A box marks the window that asked for it as its asker too:
// that window's own code can tell that a box it asked for waits
// (BoxAskedBy), whichever path showed the box and whatever owns it.
// Everything here belongs to the user-interface thread.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

class CModalScope {
public:
    // What runs in the scope: a nested loop, or a box that the window asked
    // for (its answer is awaited on the window's behalf).
    enum Kind { Loop, Box };
    // Marks the window, its parents and its owners for the scope's life.
    // A loop that can be asked to end (a dialog's loop, cancelled) gives
    // how; a message box waits for its answer.
    explicit CModalScope(HWND window, std::function<void()> end = std::function<void()>(), Kind kind = Loop);
    ~CModalScope();
    CModalScope(const CModalScope&) = delete;
    CModalScope& operator=(const CModalScope&) = delete;

    const std::vector<HWND>& Chain() const { return m_chain; }
    Kind WhatRuns() const { return m_kind; }
    void End() const
    {
        if (m_end)
            m_end();
    }

private:
    std::vector<HWND> m_chain;
    std::function<void()> m_end;
    Kind m_kind;
};

// Whether a nested loop runs inside the window or one of its children or
// owned windows.
bool ModalLoopRunsIn(HWND window);

// Whether a box that the window asked for waits for its answer now (the
// window's code runs meanwhile only from the box's loop).
bool BoxAskedBy(HWND window);

// Runs close now when no loop runs inside the window (or it is null), else
// asks the loops inside it that can end to end, and closes it once the last
// loop inside it has ended and the code that ran that loop has
// returned to the message loop around it. True when close ran now.
bool CloseWhenFree(HWND window, std::function<void()> close);

// Runs now the waiting closes that no loop holds back any longer (a window
// that ends runs them before it goes).
void RunFreeCloses();

// Waits ms milliseconds without using the processor, handling the thread's
// messages meanwhile as a loop inside the window, which the rule above keeps
// alive. False when the program was asked to quit; the request is kept for
// the loop around.
bool WaitHandlingMessages(HWND window, DWORD ms);
