// A wait of a thread that may own windows: while it waits, the messages that
// other threads send to the thread's windows are answered, since the thread
// that the wait is for may be sending one (a callback of the Native Wi-Fi
// service that sends to the host's window). A call that such an answer makes
// into the library runs inside the wait, lower on the same thread: it must
// not wait for what the outer wait is for (InsideSentMessageWait).
#pragma once

#include <windows.h>

class SentMessageWaitScope {
public:
    SentMessageWaitScope();
    ~SentMessageWaitScope();
    SentMessageWaitScope(const SentMessageWaitScope&) = delete;
    SentMessageWaitScope& operator=(const SentMessageWaitScope&) = delete;
};

// True on a thread that is inside a wait of WaitAnsweringSent (at any depth).
bool InsideSentMessageWait();

// Answers the messages sent to the calling thread's windows for up to
// timeoutMs; the wait's single step.
void AnswerSentMessages(DWORD timeoutMs);

// Waits until done() holds, answering the sent messages of the calling
// thread meanwhile.
template <typename Done>
void WaitAnsweringSent(Done done)
{
    SentMessageWaitScope scope;
    while (!done())
        AnswerSentMessages(10);
}
