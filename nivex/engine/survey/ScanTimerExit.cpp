// The scan-done timer's procedure, NivexScanTimerProc: it calls the body
// (NivexScanTimerBody, ScanDone.cpp), which runs the callbacks under the
// timer's hold on the library and answers the event that lets it go. A
// callback may have freed the host's last reference: once the event is
// set, a worker unloads the library. So the procedure never returns into
// the library after setting it: it jumps into the system's
// SignalObjectAndWait with its own four arguments replaced (the event to
// set, the process itself to wait on for no time, not alertable), and that
// function returns straight to the timer's dispatch. A call and a return
// would run the procedure's last instructions in code that may be gone.
//
// The procedure has the timer procedure's four arguments, as
// SignalObjectAndWait has, so the jump leaves the stack as the dispatch
// expects it (32 bits: the callee pops 16 bytes; 64 bits: the arguments in
// registers). At 64 bits both exits are epilogues the unwinder knows: the
// stack is given back by the instruction right before the jump or the
// return.
#include "ScanDone.h"

#if defined(__x86_64__)
asm(R"(
    .text
    .p2align 4
    .globl NivexScanTimerProc
    .def NivexScanTimerProc; .scl 2; .type 32; .endef
    .seh_proc NivexScanTimerProc
NivexScanTimerProc:
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_endprologue
    call NivexScanTimerBody
    testq %rax, %rax
    jz 1f
    movq %rax, %rcx
    movq $-1, %rdx
    xorl %r8d, %r8d
    xorl %r9d, %r9d
    addq $40, %rsp
    jmp *__imp_SignalObjectAndWait(%rip)
1:
    addq $40, %rsp
    ret
    .seh_endproc
)");
#elif defined(__i386__)
asm(R"(
    .text
    .p2align 4
    .globl _NivexScanTimerProc@16
    .def _NivexScanTimerProc@16; .scl 2; .type 32; .endef
_NivexScanTimerProc@16:
    pushl 16(%esp)
    pushl 16(%esp)
    pushl 16(%esp)
    pushl 16(%esp)
    call _NivexScanTimerBody@16
    testl %eax, %eax
    jz 1f
    movl %eax, 4(%esp)
    movl $-1, 8(%esp)
    movl $0, 12(%esp)
    movl $0, 16(%esp)
    jmp *__imp__SignalObjectAndWait@16
1:
    ret $16
)");
#else
#error "the scan-done timer's procedure is written for x86 and x86-64"
#endif
