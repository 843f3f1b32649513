/*
 * Hands one question to another thread and brings its answer back. Begin stores the asking profile
 * and resets the event, Answer or Abandon stores a result and sets it, and Wait sleeps on the
 * event before copying the result out. Wait takes the lock only after it wakes, since Answer needs
 * the same lock to wake it.
 */
#include "lumio/links/PromptWait.h"

#include <string.h>

#include "lumio/util/BoundedText.h"

PromptWait::PromptWait()
{
    ::InitializeCriticalSection(&m_lock);
    // Manual reset: the event stays set after an answer, so a Wait that starts late still returns
    // at once. Begin resets it for the next question.
    m_answered = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

PromptWait::~PromptWait()
{
    SecureZeroMemory(m_password, sizeof m_password);
    SecureZeroMemory(&m_asking, sizeof m_asking);
    if (m_answered)
        ::CloseHandle(m_answered);
    ::DeleteCriticalSection(&m_lock);
}

bool PromptWait::Begin(const VdProfile& asking)
{
    ::EnterCriticalSection(&m_lock);
    // Nothing clears m_abandoned. A refused Begin leaves the event set, so a Wait after it ends at
    // once as cancelled.
    const bool open = !m_abandoned;
    if (open) {
        m_asking = asking;
        m_pending = true;
        m_result = PROMPT_SKIPPED;
        SecureZeroMemory(m_identity, sizeof m_identity);
        SecureZeroMemory(m_password, sizeof m_password);
        ::ResetEvent(m_answered);
    }
    ::LeaveCriticalSection(&m_lock);
    return open;
}

bool PromptWait::Pending() const
{
    ::EnterCriticalSection(&m_lock);
    const bool pending = m_pending;
    ::LeaveCriticalSection(&m_lock);
    return pending;
}

bool PromptWait::AskingProfile(VdProfile* out) const
{
    ::EnterCriticalSection(&m_lock);
    const bool pending = m_pending;
    if (pending && out)
        *out = m_asking;
    ::LeaveCriticalSection(&m_lock);
    return pending;
}

void PromptWait::Answer(int result, const char* identity, const char* password)
{
    ::EnterCriticalSection(&m_lock);
    m_pending = false;
    SecureZeroMemory(&m_asking, sizeof m_asking);
    // An answer that comes after Abandon is dropped, and the cancelled result stands.
    if (!m_abandoned) {
        m_result = result;
        CopyBoundedText(m_identity, sizeof m_identity, identity, kTextBytes - 1);
        CopyBoundedText(m_password, sizeof m_password, password, kTextBytes - 1);
    }
    ::SetEvent(m_answered);
    ::LeaveCriticalSection(&m_lock);
}

void PromptWait::Abandon()
{
    ::EnterCriticalSection(&m_lock);
    m_abandoned = true;
    m_pending = false;
    SecureZeroMemory(&m_asking, sizeof m_asking);
    m_result = PROMPT_CANCELLED;
    SecureZeroMemory(m_password, sizeof m_password);
    ::SetEvent(m_answered);
    ::LeaveCriticalSection(&m_lock);
}

int PromptWait::Wait(char* identity, char* password, DWORD milliseconds)
{
    // A wait that runs out, or an event that could not be created, gives PROMPT_CANCELLED and
    // empty texts.
    const bool answered = m_answered && ::WaitForSingleObject(m_answered, milliseconds) == WAIT_OBJECT_0;
    ::EnterCriticalSection(&m_lock);
    const int result = answered ? m_result : PROMPT_CANCELLED;
    if (identity)
        CopyBoundedText(identity, kTextBytes, answered ? m_identity : "", kTextBytes - 1);
    if (password)
        CopyBoundedText(password, kTextBytes, answered ? m_password : "", kTextBytes - 1);
    SecureZeroMemory(m_password, sizeof m_password);
    m_pending = false;
    SecureZeroMemory(&m_asking, sizeof m_asking);
    ::LeaveCriticalSection(&m_lock);
    return result;
}
