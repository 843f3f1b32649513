#include "SehCatch.h"

// The frame that catches is a small function in assembly, NivexSehCall, with
// NivexSehHandler as its exception handler: on 32-bit Windows a record on the
// thread's handler chain (fs:0) holding the handler and the filter; on 64-bit
// Windows the handler named in the function's unwind data, the filter in the
// function's stack frame. The handler lets unwinding pass, asks the filter,
// unwinds the frames inside the call and resumes NivexSehCall's epilogue with
// the exception's code, as a compiler's __except would.

extern "C" {
DWORD NivexSehCall(void (*body)(void*), void* context, SehCatch::Filter filter);
EXCEPTION_DISPOSITION NTAPI NivexSehHandler(EXCEPTION_RECORD* record, void* frame, CONTEXT* context,
                                            void* dispatcher);
#if defined(__i386__)
// Leaves NivexSehCall from the handler, after the unwind: removes the record
// at frame from the chain and returns code from NivexSehCall.
__attribute__((noreturn)) void NivexSehResume(void* frame, DWORD code);
#else
// Where RtlUnwindEx resumes NivexSehCall, with the code in eax.
void NivexSehResume();
#endif
}

#if defined(__i386__)

// The stack of NivexSehCall from ebp down: saved ebp, ebx, esi, edi, then the
// record (next, handler) and the filter; the record is at ebp - 24.
asm(R"(
    .text
    .globl _NivexSehCall
    .def _NivexSehCall; .scl 2; .type 32; .endef
_NivexSehCall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl 16(%ebp)
    pushl $_NivexSehHandler@16
    pushl %fs:0
    movl %esp, %fs:0
    pushl 12(%ebp)
    call *8(%ebp)
    xorl %eax, %eax
.LNivexSehLeave:
    leal -24(%ebp), %esp
    popl %ecx
    movl %ecx, %fs:0
    addl $8, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

    .globl _NivexSehResume
    .def _NivexSehResume; .scl 2; .type 32; .endef
_NivexSehResume:
    movl 8(%esp), %eax
    movl 4(%esp), %ebp
    addl $24, %ebp
    jmp .LNivexSehLeave
)");

namespace {

struct CatchRecord {
    void* Next;
    void* Handler;
    SehCatch::Filter Filter;
};

}  // namespace

extern "C" EXCEPTION_DISPOSITION NTAPI NivexSehHandler(EXCEPTION_RECORD* record, void* frame, CONTEXT*, void*)
{
    if (record->ExceptionFlags & EXCEPTION_UNWIND)
        return ExceptionContinueSearch;
    if (!static_cast<CatchRecord*>(frame)->Filter(record->ExceptionCode))
        return ExceptionContinueSearch;
    const DWORD code = record->ExceptionCode;
    // Runs the handlers of the records inside the call for the unwind and
    // leaves the chain at this record; then returns here.
    RtlUnwind(frame, nullptr, record, nullptr);
    NivexSehResume(frame, code);
}

#elif defined(__x86_64__)

// 56 bytes of frame keep the stack aligned for the call: the callee's 32
// bytes of home space, then the filter at 32.
asm(R"(
    .text
    .globl NivexSehCall
    .def NivexSehCall; .scl 2; .type 32; .endef
    .seh_proc NivexSehCall
NivexSehCall:
    subq $56, %rsp
    .seh_stackalloc 56
    .seh_endprologue
    .seh_handler NivexSehHandler, @except
    movq %r8, 32(%rsp)
    movq %rcx, %rax
    movq %rdx, %rcx
    callq *%rax
    xorl %eax, %eax
    .globl NivexSehResume
NivexSehResume:
    addq $56, %rsp
    ret
    .seh_endproc
    .text
)");

extern "C" EXCEPTION_DISPOSITION NTAPI NivexSehHandler(EXCEPTION_RECORD* record, void* frame, CONTEXT* context,
                                                       void* dispatcher)
{
    if (record->ExceptionFlags & EXCEPTION_UNWIND)
        return ExceptionContinueSearch;
    const SehCatch::Filter filter = *reinterpret_cast<SehCatch::Filter*>(static_cast<char*>(frame) + 32);
    if (!filter(record->ExceptionCode))
        return ExceptionContinueSearch;
    // Unwinds the frames inside the call and resumes at NivexSehResume with
    // the frame's stack and the code as the result.
    RtlUnwindEx(frame, reinterpret_cast<void*>(&NivexSehResume), record,
                reinterpret_cast<void*>(static_cast<ULONG_PTR>(record->ExceptionCode)), context,
                static_cast<DISPATCHER_CONTEXT*>(dispatcher)->HistoryTable);
    return ExceptionContinueSearch;
}

#else
#error "SehCatch: no catching frame for this processor"
#endif

namespace SehCatch {

DWORD Run(void (*body)(void*), void* context, Filter filter)
{
    return NivexSehCall(body, context, filter);
}

bool IsRpcFailure(DWORD code)
{
    static const DWORD kBroken[] = {
        EXCEPTION_ACCESS_VIOLATION,
        EXCEPTION_DATATYPE_MISALIGNMENT,
        EXCEPTION_ILLEGAL_INSTRUCTION,
        EXCEPTION_PRIV_INSTRUCTION,
        EXCEPTION_BREAKPOINT,
        EXCEPTION_STACK_OVERFLOW,
        EXCEPTION_IN_PAGE_ERROR,
        EXCEPTION_GUARD_PAGE,
        0xC0000194,  // possible deadlock
        0xC00000AA,  // instruction misalignment
        0xC0000235,  // a protected handle closed
        0xC0000420,  // assertion failure
        0xC0000409,  // stack buffer overrun
        0xC00002C9,  // register NaT consumption
    };
    for (DWORD broken : kBroken)
        if (code == broken)
            return false;
    return true;
}

}  // namespace SehCatch
