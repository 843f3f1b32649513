/*
 * Keeps a chain of nested wait marks for each thread and provides the step that answers sent
 * messages during a wait. The chain is thread-local, so it needs no lock, but scopes must end in
 * the reverse order of their creation.
 */
#include "SentMessageWait.h"

namespace {

// The calling thread's innermost wait; each links to the one it is inside.
thread_local const SentMessageWaitScope* t_innermost = nullptr;

}  // namespace

SentMessageWaitScope::SentMessageWaitScope(const void* subject) : m_subject(subject), m_outer(t_innermost)
{
    t_innermost = this;
}

SentMessageWaitScope::~SentMessageWaitScope()
{
    t_innermost = m_outer;
}

bool InsideSentMessageWaitFor(const void* subject)
{
    for (const SentMessageWaitScope* wait = t_innermost; wait; wait = wait->m_outer)
        if (wait->m_subject == subject)
            return true;
    return false;
}

void AnswerSentMessages(DWORD timeoutMs)
{
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs, QS_SENDMESSAGE) == WAIT_OBJECT_0) {
        MSG message;
        // PeekMessageA calls the window procedures for pending sent messages while it looks; the
        // flags leave posted messages in the queue.
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
