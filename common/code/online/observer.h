// Watchers of the online session model. A session or a console keeps a short list of observers
// and tells them, synchronously and in attach order, about numbered events; the numbers are the
// contract between sessions and the screens and overlays that watch them. Objects that travel
// inside session messages pack themselves through a message writer and unpack from a reader.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlinemsg.h"

// What an observer hears; the argument's meaning is per event.
enum SESSION_EVENT : uint32_t {
    USER_ADDED = 0,        // a console: the user inside the console
    USER_REMOVED = 1,      // a console: a copy of the removed user, valid during the call
    CONSOLE_ADDED = 2,     // a session: the console placed in it
    CONSOLE_REMOVED = 3,   // a session: the console, still in its place
    CONSOLES_CLEARED = 4,  // a session: 0
    LOCKSTEP_STARTED = 5,  // a game session: the session
    LOCKSTEP_ENDED = 6,    // a game session: the session
};

class OBSERVER {
public:
    virtual ~OBSERVER() = default;
    virtual void OnNotify(uint32_t event, uintptr_t argument) = 0;
};

enum : int32_t { OBSERVABLE_MAX = 5 };

class OBSERVABLE {
public:
    OBSERVABLE() = default;
    // A copy keeps the source's watchers (a console moved inside its session stays watched).
    OBSERVABLE(const OBSERVABLE& other);
    OBSERVABLE& operator=(const OBSERVABLE& other);
    virtual ~OBSERVABLE() = default;

    // 1 when the observer was already attached, 0 when it was added, -1 when the list is full
    // (the observer is refused and counted).
    virtual int32_t Attach(OBSERVER* observer);
    virtual void Detach(OBSERVER* observer);
    virtual void DetachAll();
    virtual int32_t IsAttached(const OBSERVER* observer) const;
    // The count is read again before each step: an observer that detaches itself during the call
    // shortens the walk.
    virtual void Notify(uint32_t event, uintptr_t argument);

    int32_t GetObserverCount() const { return count_; }
    OBSERVER* GetObserver(int32_t i) const { return i >= 0 && i < count_ ? observers_[i] : nullptr; }

protected:
    OBSERVER* observers_[OBSERVABLE_MAX] = {};
    int32_t count_ = 0;
};

// Observers refused for want of room, over every observable (a fault of the caller).
uint32_t Observable_GetRefusedCount();

class SERIALIZABLE {
public:
    virtual ~SERIALIZABLE() = default;
    // The bytes Pack writes; senders size their buffers with it.
    virtual uint32_t GetPackedSize() const = 0;
    // The bytes written (0 when the writer broke).
    virtual uint32_t Pack(ONLINE_MSG_WRITER* writer) const = 0;
    // 1 when the record was read whole and within the limits, 0 when it was refused.
    virtual int32_t Unpack(ONLINE_MSG_READER* reader) = 0;
};
