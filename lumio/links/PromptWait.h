// A question that a thread other than the user-interface thread waits for:
// the supplicant's thread asks for a password, the user-interface thread
// shows the prompt and answers it (OK, Cancel, or the window going away),
// and the answer wakes the waiting thread through an event. No modal loop
// runs on the waiting thread. The typed texts are wiped once handed over.
#pragma once

#include <windows.h>

#include <stddef.h>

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

    // A new question: the previous answer is forgotten. False once abandoned.
    bool Begin();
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
    CRITICAL_SECTION m_lock;
    HANDLE m_answered;
    int m_result = PROMPT_SKIPPED;
    bool m_abandoned = false;
    char m_identity[kTextBytes] = {};
    char m_password[kTextBytes] = {};
};
