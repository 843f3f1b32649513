#include "SentMessageWait.h"

namespace {

thread_local int t_waits = 0;

}  // namespace

SentMessageWaitScope::SentMessageWaitScope()
{
    ++t_waits;
}

SentMessageWaitScope::~SentMessageWaitScope()
{
    --t_waits;
}

bool InsideSentMessageWait()
{
    return t_waits > 0;
}

void AnswerSentMessages(DWORD timeoutMs)
{
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs, QS_SENDMESSAGE) == WAIT_OBJECT_0) {
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
