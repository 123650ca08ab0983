#include "platform/windowlistener.h"

#include <atomic>

namespace {

// Set on the main thread, called on the window's thread.
struct WINDOW_LISTENERS {
    std::atomic<WINDOW_LISTENER> slots[WINDOW_LISTENER_SLOTS];
};

WINDOW_LISTENERS g_listeners = {};

}  // namespace

void WindowListener_Set(int32_t slot, WINDOW_LISTENER listener) {
    if (slot >= 0 && slot < WINDOW_LISTENER_SLOTS) {
        g_listeners.slots[slot].store(listener);
    }
}

void WindowListener_Clear(int32_t slot) { WindowListener_Set(slot, nullptr); }

int32_t WindowListener_Notify(int32_t event, void* data) {
    int32_t result = 0;
    for (int32_t i = 0; i < WINDOW_LISTENER_SLOTS; ++i) {
        WINDOW_LISTENER listener = g_listeners.slots[i].load();
        if (listener != nullptr) {
            result = listener(event, data);
        }
    }
    return result;
}
