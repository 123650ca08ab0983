/*
 * A table of atomic callback pointers lets one thread install or remove hooks while another passes
 * messages through them, with no lock.
 */
#include "core/msghook.h"

#include <atomic>

namespace {

// Set on the main thread, read on the window thread.
struct MESSAGE_HOOKS {
    std::atomic<MESSAGE_HOOK> entries[MESSAGE_HOOK_COUNT];
};

// Built on first use, so a caller running during static initialisation still finds a constructed
// table.
MESSAGE_HOOKS& Hooks() {
    static MESSAGE_HOOKS hooks = {};
    return hooks;
}

}  // namespace

void MessageHook_Set(int32_t index, MESSAGE_HOOK hook) {
    if (index >= 0 && index < MESSAGE_HOOK_COUNT) Hooks().entries[index].store(hook);
}

void MessageHook_Clear(int32_t index) { MessageHook_Set(index, nullptr); }

MESSAGE_HOOK MessageHook_Get(int32_t index) {
    return index >= 0 && index < MESSAGE_HOOK_COUNT ? Hooks().entries[index].load() : nullptr;
}

int32_t MessageHook_Dispatch(void* window, uint32_t message, uint32_t wParam, int32_t lParam) {
    int32_t result = 0;
    for (int32_t i = 0; i < MESSAGE_HOOK_COUNT; ++i) {
        // One load into a local serves both test and call, so a concurrent clear cannot turn the
        // call into one through null.
        const MESSAGE_HOOK hook = Hooks().entries[i].load();
        if (hook == nullptr) continue;
        const int32_t r = hook(window, message, wParam, lParam);
        if (i == 1) result = r;
    }
    return result;
}
