// A wait of a thread that may own windows: while it waits, the messages that
// other threads send to the thread's windows are answered, since the thread
// that the wait is for may be sending one (a callback of the Native Wi-Fi
// service that sends to the host's window). A call that such an answer makes
// into the library runs inside the wait, lower on the same thread: it must
// not wait again for what the outer wait is for (InsideSentMessageWaitFor),
// and it still waits for anything else.
#pragma once

#include <windows.h>

// Marks the calling thread as inside a wait for subject (the engine whose
// callbacks the wait is for) while it lasts; the marks nest.
class SentMessageWaitScope {
public:
    explicit SentMessageWaitScope(const void* subject);
    ~SentMessageWaitScope();
    SentMessageWaitScope(const SentMessageWaitScope&) = delete;
    SentMessageWaitScope& operator=(const SentMessageWaitScope&) = delete;

private:
    friend bool InsideSentMessageWaitFor(const void* subject);
    const void* m_subject;
    const SentMessageWaitScope* m_outer;
};

// True on a thread that is inside a wait of WaitAnsweringSent for subject
// (at any depth).
bool InsideSentMessageWaitFor(const void* subject);

// Answers the messages sent to the calling thread's windows for up to
// timeoutMs; the wait's single step.
void AnswerSentMessages(DWORD timeoutMs);

// Waits until done() holds, answering the sent messages of the calling
// thread meanwhile; the wait is for subject.
template <typename Done>
void WaitAnsweringSent(const void* subject, Done done)
{
    SentMessageWaitScope scope(subject);
    while (!done())
        AnswerSentMessages(10);
}
