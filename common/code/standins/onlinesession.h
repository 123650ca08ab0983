// Stand-ins: the online session that the pre-game overlays follow (a subsystem not built yet). A
// loopback session stands in for the real one while a test (the "script") has opened it: its
// users with their ratings and the online client's name entries, whether this console hosts,
// whether the player selection runs, the slot holders, the consoles that join, the rating classes,
// and the slot requests sent. Without it the session is the set answer of OnlineSession_GetCurrent.
#pragma once

#include <cstdint>

struct ONLINE_SESSION;

// The base of the session's watchers: the session notifies them of numbered events.
class OBSERVER {
public:
    virtual ~OBSERVER() = default;
    virtual void OnNotify(uint32_t event, uintptr_t argument) = 0;
};

enum : uint32_t {
    SESSION_EVENT_USER_ADDED = 0,
    SESSION_EVENT_USER_REMOVED = 1,
    SESSION_EVENT_CONSOLE_ADDED = 2,  // the argument: the console placed in the session
};

struct ONLINE_SESSION_USER {
    const char16_t* name;
    uint32_t rating;
};
// A console of the session and its user (null when none).
struct ONLINE_SESSION_CONSOLE {
    const ONLINE_SESSION_USER* user;
};
// The online client's name entry of a user: the name it shows and its flag.
struct ONLINE_NAME_ENTRY {
    const char16_t* name;
    uint32_t flag;
};
// A class of values: its text, a word the lookup ignores, and the bound the value stays below.
struct ONLINE_VALUE_CLASS {
    uint32_t text;
    uint32_t unused;
    float upperBound;
};

ONLINE_SESSION* OnlineSession_GetCurrent();
void* OnlineSession_GetHostConsole(ONLINE_SESSION* session);
void* OnlineSession_GetLocalConsole(ONLINE_SESSION* session);
int32_t OnlineSession_GetUserCount(ONLINE_SESSION* session);
// User n (0 to count - 1), null past them.
const ONLINE_SESSION_USER* OnlineSession_GetUser(ONLINE_SESSION* session, int32_t n);
int32_t OnlineSession_GetConsoleCount(ONLINE_SESSION* session);
// The user who holds a player slot (side 0 home, row 0 to 4, group 0 or 1), or null.
const ONLINE_SESSION_USER* OnlineSession_GetSlotUser(ONLINE_SESSION* session, int32_t side, int32_t row, int32_t group);
void OnlineSession_Attach(ONLINE_SESSION* session, OBSERVER* observer);
void OnlineSession_Detach(ONLINE_SESSION* session, OBSERVER* observer);
// 1 while the session's player selection runs.
int32_t OnlineSession_IsPlayerSelectRunning();
// Asks the session to move the local user to a player slot.
void OnlineSession_RequestSlot(int32_t side, int32_t row, int32_t group);
const ONLINE_NAME_ENTRY* OnlineClient_GetNameEntry(const ONLINE_SESSION_USER* user);
// The client's value classes (count entries; none unless a test sets them).
const ONLINE_VALUE_CLASS* OnlineClient_GetValueClasses(int32_t* count);

// ---- The loopback ----
enum : int32_t {
    ONLINE_LOOPBACK_USERS = 16,
    ONLINE_LOOPBACK_CONSOLES = 12,
    ONLINE_LOOPBACK_OBSERVERS = 5,
};
// Opens an empty session (no users, not hosting) that the session calls answer from; Close goes
// back to the set answers. Both forget everything the script set.
void OnlineLoopback_OpenSession();
void OnlineLoopback_CloseSession();
void OnlineLoopback_SetHost(int32_t host);
// Appends a user (past ONLINE_LOOPBACK_USERS nothing); the name must outlive the session.
void OnlineLoopback_AddUser(const char16_t* name, uint32_t rating);
// The name entry of user n (a null name removes it).
void OnlineLoopback_SetNameEntry(int32_t n, const char16_t* name, uint32_t flag);
void OnlineLoopback_SetPlayerSelect(int32_t running);
// User n holds the slot; -1 frees it.
void OnlineLoopback_SetSlotUser(int32_t side, int32_t row, int32_t group, int32_t n);
void OnlineLoopback_SetValueClasses(const ONLINE_VALUE_CLASS* classes, int32_t count);
// A console with a new user (name, rating) joins: every attached observer hears event 2 with it.
// A null name joins a console without a user.
void OnlineLoopback_JoinConsole(const char16_t* name, uint32_t rating);
int32_t OnlineLoopback_GetObserverCount();
// The slot requests sent (side, row, group each).
int32_t OnlineLoopback_GetSlotRequestCount();
void OnlineLoopback_GetSlotRequest(int32_t n, int32_t* side, int32_t* row, int32_t* group);
