// The library state that every export shares, the engine that the frame hands
// each export once, held, and the frame guard that the exports apply before
// they touch the engine or the selected adapter.
//
// The engine's memory belongs to whoever uses it. An export, and a callback
// of the Native Wi-Fi service, holds the engine for its whole use (an
// EngineHold taken under the frame's lock, read once); the frame holds it
// while it is the library's engine. Ending the engine (EndEngine) is a step
// of its own: it leaves the frame, falls silent, and the ender lets go of
// the frame's hold; the engine is freed when its last holder lets go.
#pragma once

#include <type_traits>

#include "AdapterRegKey.h"
#include "NivexTypes.h"
#include "Shield.h"

class MS80211;

extern bool g_bInitialized;
extern VdAdapterInfo g_SelectedAdapter;

namespace frame {
struct EngineRecord;
}

// A hold on an engine: while it lasts the engine stays in memory (it may have
// left the frame meanwhile). The last holder frees it: inline on a thread of
// the host, on a worker (which holds the library) when the last hold goes on
// a thread of the Native Wi-Fi service or one that runs a callback of the
// supplicant (then once the supplicant's callbacks have ended); never on
// that thread itself (with no worker the engine stays to the process's end).
class EngineHold {
public:
    EngineHold() noexcept = default;
    EngineHold(EngineHold&& other) noexcept : m_record(other.m_record) { other.m_record = nullptr; }
    EngineHold& operator=(EngineHold&& other) noexcept;
    ~EngineHold() { Reset(); }
    EngineHold(const EngineHold&) = delete;
    EngineHold& operator=(const EngineHold&) = delete;

    MS80211* get() const noexcept;
    MS80211& operator*() const noexcept { return *get(); }
    MS80211* operator->() const noexcept { return get(); }
    explicit operator bool() const noexcept { return m_record != nullptr; }
    // Lets go of the hold.
    void Reset() noexcept;

    // One selection of an adapter at a time on an engine: true when none was
    // under way (EndSelection ends it), false when one is, on this thread
    // lower down (a window's answer inside its wait) or on another.
    bool BeginSelection() const noexcept;
    void EndSelection() const noexcept;

private:
    friend struct EngineHoldAccess;
    explicit EngineHold(frame::EngineRecord* record) noexcept : m_record(record) {}
    frame::EngineRecord* m_record = nullptr;
};

// The frame's engine with a hold taken under the frame's lock; empty when the
// library has none.
EngineHold HoldEngine();

// True while engine is the frame's engine (it has not been ended).
bool IsFrameEngine(const MS80211* engine);

// Puts engine (may be null) into the frame under the frame's lock; the frame
// owns it and its last holder frees it. The engine that was there leaves the
// frame at once: the frame's hold on it passes to the caller, who ends it
// (EndEngine); empty when there was none.
EngineHold ExchangeEngine(MS80211* engine);
// The same for an engine that the caller keeps (a test's): nobody frees it.
EngineHold LendEngine(MS80211* engine);

// Ends an engine taken out of the frame: no new callback of the service
// reaches it (it left the frame), its pending scan-done callbacks are dropped
// and its Release runs; then the calling thread waits, answering the
// messages sent to it, until no callback of the service into the host is
// still running for it on another thread. A thread that is inside a wait
// for this engine already (an answer to a message that its running callback
// sent) does not wait again: the outer wait does; inside a wait for another
// engine it waits. Never waits for another thread's hold. The hold goes as
// it returns.
void EndEngine(EngineHold engine);

// While it lasts the calling thread runs a callback of the Native Wi-Fi
// service for engine: when engine is still the frame's, a hold is taken and
// the callback counts as running (Entered), and an end waits for it;
// otherwise the callback does nothing.
class ServiceCallbackScope {
public:
    explicit ServiceCallbackScope(const MS80211* engine);
    ~ServiceCallbackScope();
    ServiceCallbackScope(const ServiceCallbackScope&) = delete;
    ServiceCallbackScope& operator=(const ServiceCallbackScope&) = delete;
    bool Entered() const { return m_record != nullptr; }

private:
    frame::EngineRecord* m_record;
    frame::EngineRecord* m_outer;
};

// The answers an export gives when the library is not initialised (or has no
// engine) and when the selected adapter's device is absent.
struct GuardKind {
    int notInitialized;
    int noDevice;
    bool testDevice;
};

constexpr GuardKind kGuardStandard{NIVR_ERROR_NOT_INITIALIZED, NIVR_ERROR_NO_DEVICE, true};
constexpr GuardKind kGuardZero{0, 0, true};
constexpr GuardKind kGuardInitOnly{NIVR_ERROR_NOT_INITIALIZED, 0, false};

// True when the export may go on, with the engine held in *engine; otherwise
// *answer holds the guard's value.
bool PassGuard(const GuardKind& kind, int* answer, EngineHold* engine);

namespace frame {

template <typename Result, typename Body>
Result RunBody(Body& body, MS80211& engine)
{
    if constexpr (std::is_invocable_v<Body&, MS80211&>)
        return static_cast<Result>(body(engine));
    else
        return static_cast<Result>(body());
}

}  // namespace frame

// The body of an export on the engine: the frame guard of its kind first
// (its answers when the library is not initialised or the device is absent),
// then the body with the engine that the guard saw, held until the body
// returned, shielded with the export's failure answer.
template <typename Result, typename Body>
Result GuardedExport(const char* name, const GuardKind& kind, Result failure, Body&& body) noexcept
{
    return Shielded(name, failure, [&]() -> Result {
        int answer;
        EngineHold engine;
        if (!PassGuard(kind, &answer, &engine))
            return static_cast<Result>(answer);
        return frame::RunBody<Result>(body, *engine);
    });
}

// An export on the engine that answers nothing: the body runs only past the guard.
template <typename Body>
void GuardedExportVoid(const char* name, const GuardKind& kind, Body&& body) noexcept
{
    ShieldedVoid(name, [&] {
        int answer;
        EngineHold engine;
        if (PassGuard(kind, &answer, &engine)) {
            if constexpr (std::is_invocable_v<Body&, MS80211&>)
                body(*engine);
            else
                body();
        }
    });
}

// The selected adapter's registry key.
inline AdapterKey SelectedSubkey()
{
    return AdapterKey(g_SelectedAdapter.DriverInstance);
}
