// A question that a thread other than the user-interface thread waits for:
// the supplicant's thread asks for a password, the user-interface thread
// shows the prompt and answers it (OK, Cancel, or the window going away),
// and the answer wakes the waiting thread through an event. No modal loop
// runs on the waiting thread. The question keeps a copy of the profile that
// asks, which alone takes the answer. The typed texts are wiped once handed
// over.
#pragma once

#include <windows.h>

#include <stddef.h>

#include "nivex/include/NivexTypes.h"

enum PromptResult {
    PROMPT_SKIPPED = 0,   // no prompt could be shown
    PROMPT_OK = 1,
    PROMPT_CANCELLED = 2,
};

class PromptWait {
public:
    static const size_t kTextBytes = 128;

    PromptWait();
    ~PromptWait();
    PromptWait(const PromptWait&) = delete;
    PromptWait& operator=(const PromptWait&) = delete;

    // A new question for a copy of the profile that asks: the previous
    // answer is forgotten. False once abandoned.
    bool Begin(const VdProfile& asking);
    // Whether a question waits for its answer.
    bool Pending() const;
    // A copy of the profile whose question waits; false when none waits.
    bool AskingProfile(VdProfile* out) const;
    // The answer (user-interface thread): wakes the waiting thread.
    void Answer(int result, const char* identity, const char* password);
    // The window that answers goes away: the question and every later one
    // end as cancelled.
    void Abandon();
    // Waits for the answer; the texts are copied (terminated, at most 127
    // characters) and wiped here. PROMPT_CANCELLED when abandoned or when
    // the wait ran out.
    int Wait(char* identity, char* password, DWORD milliseconds = INFINITE);

private:
    mutable CRITICAL_SECTION m_lock;
    HANDLE m_answered;
    int m_result = PROMPT_SKIPPED;
    bool m_abandoned = false;
    bool m_pending = false;
    VdProfile m_asking = {};
    char m_identity[kTextBytes] = {};
    char m_password[kTextBytes] = {};
};
