// The main dialog's place for a panel or page tested alone: a top-level
// window that records the messages the panel sends or posts to it.
#pragma once

#include <vector>

#include "platform/mfc/afxwin.h"

class StatusHost : public CWnd {
public:
    struct Message {
        UINT message;
        WPARAM w;
        LPARAM l;
    };
    BOOL Open();
    // Runs the posted messages waiting in this thread's queue.
    static void Pump();
    bool Received(UINT message, WPARAM w, LPARAM l) const;
    std::vector<Message> messages;

protected:
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override;
};
