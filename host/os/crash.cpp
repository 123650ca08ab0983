/*
 * Turns a fatal signal into one filled-in report, then lets the process die of that same signal.
 * Os_InstallCrashHandler stores the callback and registers OnFatalSignal, which fills the context,
 * record and report held in static storage, calls the callback and ends in Os_CrashEndProcess. The
 * alternate stack belongs to one thread: a thread needs its own Os_PrepareCrashStack call before
 * an overflow on it can be reported, and Os_ReleaseCrashStack must run on that same thread.
 */
#include "host/os/crash.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ucontext.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
constexpr size_t kAltStackBytes = 64 * 1024;
// Layout of the kernel's 32-bit floating-point frame: the x87 environment (7 words), the
// eight registers, then a status and a magic word; magic 0 means the FXSAVE image follows.
constexpr size_t kFrameRegisters = 28;
// Byte offsets: 7 words of 4 bytes end at 28, eight registers of 10 bytes end at 108, the 16-bit
// status takes 108 and 109, so the magic is at 110 and the image starts at 112.
constexpr size_t kFrameMagic = 110;
constexpr size_t kFrameFxsave = 112;

// Static rather than allocated on demand, because the heap may be unusable when the signal
// arrives. The report points into this object, so its pointers hold until the process ends.
struct CRASH_STATE {
    std::atomic<OS_CRASH_HANDLER> handler{nullptr};
    std::atomic<int> entered{0};
    // 0 until a signal is caught; Os_CrashEndProcess uses it to choose between raising that signal
    // again and a plain exit.
    std::atomic<int> signal{0};
    OS_CRASH_CONTEXT context;
    OS_CRASH_RECORD record;
    OS_CRASH_REPORT report;
};

CRASH_STATE& State() {
    static CRASH_STATE state;
    return state;
}

// SIGBUS and SIGFPE need the signal's si_code to tell their causes apart; SIGABRT and SIGSYS take
// the default.
uint32_t CodeOf(int sig, int code) {
    switch (sig) {
        case SIGSEGV: return OS_CRASH_ACCESS_VIOLATION;
        case SIGBUS: return code == BUS_ADRALN ? OS_CRASH_DATATYPE_MISALIGNMENT : OS_CRASH_ACCESS_VIOLATION;
        case SIGILL: return OS_CRASH_ILLEGAL_INSTRUCTION;
        case SIGFPE: return code == FPE_INTDIV ? OS_CRASH_INTEGER_DIVIDE_BY_ZERO : OS_CRASH_FLOAT_INVALID;
        case SIGTRAP: return OS_CRASH_BREAKPOINT;
        default: return OS_CRASH_FATAL_APP_EXIT;
    }
}

bool OnAltStack(const ucontext_t* uc) {
    stack_t current;
    return sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_ONSTACK) != 0 && uc != nullptr;
}

void FillContext(OS_CRASH_CONTEXT* c, const ucontext_t* uc) {
    // Cleared first, so that groups not filled read 0 and contextFlags names only those that were.
    // On processors other than 32-bit x86 the whole context stays 0.
    std::memset(c, 0, sizeof(*c));
    if (uc == nullptr) return;
#if defined(__i386__)
    const greg_t* g = uc->uc_mcontext.gregs;
    c->contextFlags = OS_CRASH_CONTEXT_CONTROL | OS_CRASH_CONTEXT_INTEGER | OS_CRASH_CONTEXT_SEGMENTS;
    c->segGs = static_cast<uint32_t>(g[REG_GS]) & 0xFFFFu;
    c->segFs = static_cast<uint32_t>(g[REG_FS]) & 0xFFFFu;
    c->segEs = static_cast<uint32_t>(g[REG_ES]) & 0xFFFFu;
    c->segDs = static_cast<uint32_t>(g[REG_DS]) & 0xFFFFu;
    c->edi = static_cast<uint32_t>(g[REG_EDI]);
    c->esi = static_cast<uint32_t>(g[REG_ESI]);
    c->ebx = static_cast<uint32_t>(g[REG_EBX]);
    c->edx = static_cast<uint32_t>(g[REG_EDX]);
    c->ecx = static_cast<uint32_t>(g[REG_ECX]);
    c->eax = static_cast<uint32_t>(g[REG_EAX]);
    c->ebp = static_cast<uint32_t>(g[REG_EBP]);
    c->eip = static_cast<uint32_t>(g[REG_EIP]);
    c->segCs = static_cast<uint32_t>(g[REG_CS]) & 0xFFFFu;
    c->eFlags = static_cast<uint32_t>(g[REG_EFL]);
    c->esp = static_cast<uint32_t>(g[REG_UESP]);  // the thread's own stack pointer at the fault
    c->segSs = static_cast<uint32_t>(g[REG_SS]) & 0xFFFFu;
    const uint8_t* frame = reinterpret_cast<const uint8_t*>(uc->uc_mcontext.fpregs);
    if (frame != nullptr) {
        c->contextFlags |= OS_CRASH_CONTEXT_FLOATING_POINT;
        uint32_t words[7];
        std::memcpy(words, frame, sizeof(words));
        c->floatSave.controlWord = words[0];
        c->floatSave.statusWord = words[1];
        c->floatSave.tagWord = words[2];
        c->floatSave.errorOffset = words[3];
        c->floatSave.errorSelector = words[4];
        c->floatSave.dataOffset = words[5];
        c->floatSave.dataSelector = words[6];
        std::memcpy(c->floatSave.registerArea, frame + kFrameRegisters, sizeof(c->floatSave.registerArea));
        uint16_t magic;
        std::memcpy(&magic, frame + kFrameMagic, sizeof(magic));
        if (magic == 0) {
            c->contextFlags |= OS_CRASH_CONTEXT_EXTENDED_REGISTERS;
            std::memcpy(c->extendedRegisters, frame + kFrameFxsave, sizeof(c->extendedRegisters));
        }
    }
#endif
}

void OnFatalSignal(int sig, siginfo_t* info, void* ucontext) {
    CRASH_STATE& s = State();
    // One report: a second thread that faults meanwhile waits for the end of the process.
    if (s.entered.exchange(1) != 0) {
        for (;;) pause();
    }
    // Stored before the handler runs, so that Os_CrashEndProcess finds it even when the handler
    // itself makes that call.
    s.signal.store(sig);
    const ucontext_t* uc = static_cast<const ucontext_t*>(ucontext);
    FillContext(&s.context, uc);
    std::memset(&s.record, 0, sizeof(s.record));
    s.record.code = CodeOf(sig, info != nullptr ? info->si_code : 0);
    s.record.flags = OS_CRASH_NONCONTINUABLE;
    s.record.address = s.context.eip;
    if (sig == SIGSEGV || sig == SIGBUS) {
        const uint32_t address = info != nullptr ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(info->si_addr)) : 0u;
        // A fault just below the stack pointer while on the alternate stack is an overflow.
        if (OnAltStack(uc) && address + 65536u >= s.context.esp && address <= s.context.esp + 4096u) {
            // The test adds to the address instead of subtracting from esp, which could go below
            // zero. With esp 0xBF800000 the range is 0xBF7F0000 to 0xBF801000, both ends included.
            s.record.code = OS_CRASH_STACK_OVERFLOW;
        }
        s.record.parameterCount = 2;
        s.record.parameters[1] = address;
    }
    s.report.record = &s.record;
    s.report.context = &s.context;
    OS_CRASH_HANDLER handler = s.handler.load();
    if (handler != nullptr) handler(&s.report);
    Os_CrashEndProcess();
}

}  // namespace

thread_local void* t_crashStack = nullptr;

void Os_PrepareCrashStack() {
    stack_t current;
    if (sigaltstack(nullptr, &current) == 0 && current.ss_sp != nullptr && (current.ss_flags & SS_DISABLE) == 0) {
        return;  // this thread has one
    }
    void* memory = std::malloc(kAltStackBytes);
    if (memory == nullptr) return;
    stack_t stack = {};
    stack.ss_sp = memory;
    stack.ss_size = kAltStackBytes;
    if (sigaltstack(&stack, nullptr) != 0) {
        std::free(memory);
        return;
    }
    // Recorded only once the kernel has accepted the stack, so Os_ReleaseCrashStack never frees
    // one that was set up elsewhere.
    t_crashStack = memory;
}

void Os_ReleaseCrashStack() {
    if (t_crashStack == nullptr) return;
    // The stack is disabled before its memory is freed, or a later signal would run on freed
    // memory.
    stack_t stack = {};
    stack.ss_flags = SS_DISABLE;
    sigaltstack(&stack, nullptr);
    std::free(t_crashStack);
    t_crashStack = nullptr;
}

int32_t Os_InstallCrashHandler(OS_CRASH_HANDLER handler) {
    CRASH_STATE& s = State();
    // Stored before the signals are registered, so that the first one caught already finds it.
    s.handler.store(handler);
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    if (handler != nullptr) {
        Os_PrepareCrashStack();
        action.sa_sigaction = OnFatalSignal;
        // SA_ONSTACK moves the handler to the alternate stack. Without SA_NODEFER the caught
        // signal stays blocked while the handler runs, which is why Os_CrashEndProcess has to
        // unblock it.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    } else {
        action.sa_handler = SIG_DFL;
    }
    int32_t ok = 1;
    for (int sig : kSignals) {
        if (sigaction(sig, &action, nullptr) != 0) ok = 0;
    }
    return ok;
}

int32_t Os_CrashFileCreate(const char* path) {
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return file >= 0 ? file : -1;
}

int32_t Os_CrashFileWrite(int32_t file, const void* data, uint32_t size) {
    if (file < 0) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // write may take only part of the data, so the rest is offered again; a size of 0 succeeds at
    // once.
    while (size > 0) {
        const ssize_t n = write(file, p, size);
        if (n <= 0) return 0;
        p += n;
        size -= static_cast<uint32_t>(n);
    }
    return 1;
}

void Os_CrashFileClose(int32_t file) {
    if (file >= 0) close(file);
}

void Os_CrashEndProcess() {
    const int sig = State().signal.load();
    if (sig != 0) {
        // Killed by the signal caught, as without the handler: restore its default, unblock it
        // and send it again.
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, sig);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        raise(sig);  // to this thread, where it is unblocked: delivered before raise returns
    }
    // Reached outside a fault, or if raise came back. 128 plus the signal is the shell's
    // convention: signal 11 gives 139. _exit runs no atexit handlers and flushes no stdio buffers.
    _exit(sig != 0 ? 128 + sig : 3);
}
