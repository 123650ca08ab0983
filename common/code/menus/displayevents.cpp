/*
 * Keeps the handlers in a circular doubly linked list and tells each one when the device's reset
 * count has moved. Registering and unregistering only relink nodes owned by the caller, so a
 * registered handler must stay alive. DisplayEvents_Poll compares the count with the one it stored
 * last and walks the chain on a difference.
 */
#include "common/code/menus/displayevents.h"

#include "gfx/device.h"

namespace {

// The chain's head: an empty chain is the sentinel linked to itself.
struct DISPLAY_EVENT_CHAIN {
    DISPLAYEVENT_HANDLER sentinel;
    int32_t lastGeneration = 0;

    DISPLAY_EVENT_CHAIN() {
        sentinel.previous = &sentinel;
        sentinel.next = &sentinel;
    }
};

DISPLAY_EVENT_CHAIN& Chain() {
    static DISPLAY_EVENT_CHAIN chain;
    return chain;
}

}  // namespace

void DisplayEvents_Register(DISPLAYEVENT_HANDLER* handler) {
    // The membership test is a linear walk; linking a node twice would break the ring.
    if (handler == nullptr || DisplayEvents_IsRegistered(handler)) return;
    DISPLAYEVENT_HANDLER* head = &Chain().sentinel;
    handler->previous = head->previous;
    handler->next = head;
    head->previous->next = handler;
    head->previous = handler;
}

void DisplayEvents_Unregister(DISPLAYEVENT_HANDLER* handler) {
    if (handler == nullptr || !DisplayEvents_IsRegistered(handler)) return;
    // Both neighbours exist even for a lone handler, because the sentinel stands at each end.
    handler->previous->next = handler->next;
    handler->next->previous = handler->previous;
    handler->previous = handler;
    handler->next = handler;
}

int32_t DisplayEvents_IsRegistered(const DISPLAYEVENT_HANDLER* handler) {
    const DISPLAYEVENT_HANDLER* head = &Chain().sentinel;
    for (const DISPLAYEVENT_HANDLER* h = head->next; h != head; h = h->next) {
        if (h == handler) return 1;
    }
    return 0;
}

void DisplayEvents_Poll() {
    DISPLAY_EVENT_CHAIN& chain = Chain();
    const int32_t generation = Gfx_GetResetCount();
    if (generation == chain.lastGeneration) return;
    // Stored before the walk, so a nested poll returns at once.
    chain.lastGeneration = generation;
    DISPLAYEVENT_HANDLER* head = &chain.sentinel;
    for (DISPLAYEVENT_HANDLER* h = head->next; h != head;) {
        DISPLAYEVENT_HANDLER* next = h->next;  // a handler may leave the chain while it is told
        h->OnDisplayEvent(DISPLAY_EVENT_RESET);
        h = next;
    }
}
