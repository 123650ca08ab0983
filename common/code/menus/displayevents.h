// Display events: objects shaped by the back buffer (render targets, the 2D screen view) hear
// when the renderer resets or recreates its device or changes the display mode. Handlers are
// kept in one chain, called in registration order once per frame after a change.
#pragma once

#include <cstdint>

enum : int32_t { DISPLAY_EVENT_RESET = 0 };

class DISPLAYEVENT_HANDLER {
public:
    DISPLAYEVENT_HANDLER() = default;
    virtual void OnDisplayEvent(int32_t code) { (void)code; }
    // Does not unlink: a handler leaves the chain before it goes.
    virtual ~DISPLAYEVENT_HANDLER() = default;
    DISPLAYEVENT_HANDLER(const DISPLAYEVENT_HANDLER&) = delete;
    DISPLAYEVENT_HANDLER& operator=(const DISPLAYEVENT_HANDLER&) = delete;

    DISPLAYEVENT_HANDLER* previous = nullptr;
    DISPLAYEVENT_HANDLER* next = nullptr;
};

// Appends the handler at the tail; one already in the chain is left where it is.
void DisplayEvents_Register(DISPLAYEVENT_HANDLER* handler);
// Unlinks it and leaves its links on itself, so that a second removal is harmless.
void DisplayEvents_Unregister(DISPLAYEVENT_HANDLER* handler);
// Once per frame, before the renderer's frame begins: when the device generation moved since the
// last poll, every handler hears DISPLAY_EVENT_RESET once.
void DisplayEvents_Poll();
int32_t DisplayEvents_IsRegistered(const DISPLAYEVENT_HANDLER* handler);
