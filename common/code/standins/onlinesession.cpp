/*
 * Plays an online session from one block of state that a test fills. Calls that take a session
 * handle first check that a session is open and that the handle is this block's address; if not,
 * they give null or zero or do nothing, except the console lookups, which fall back to the set
 * answers. Opening and closing both reset the whole block, so a test opens first and then sets
 * host, users and slots. Users, name entries and slot holders are tied together by user index. A
 * joining console is the one event sent to the attached observers.
 */
#include "common/code/standins/onlinesession.h"

#include <cstddef>
#include <vector>

#include "common/code/standins/standin.h"

namespace {

struct SLOT_REQUEST {
    int32_t side, row, group;
};

struct LOOPBACK {
    bool open = false;
    int32_t host = 0;
    int32_t userCount = 0;
    ONLINE_SESSION_USER users[ONLINE_LOOPBACK_USERS] = {};
    ONLINE_NAME_ENTRY entries[ONLINE_LOOPBACK_USERS] = {};
    bool hasEntry[ONLINE_LOOPBACK_USERS] = {};
    int32_t playerSelect = 0;
    // Keeping the index plus one lets the zeroed array mean that every slot is free: user 0 is
    // stored as 1.
    int32_t slotUsers[2][5][2] = {};  // user index + 1, 0 free
    const ONLINE_VALUE_CLASS* classes = nullptr;
    int32_t classCount = 0;
    int32_t consoleCount = 1;  // this console
    // Index 0 is this console and joiners take 1 to 11. A joiner's user pointer leads to the
    // element of joined with the same index.
    ONLINE_SESSION_CONSOLE consoles[ONLINE_LOOPBACK_CONSOLES] = {};
    ONLINE_SESSION_USER joined[ONLINE_LOOPBACK_CONSOLES] = {};
    OBSERVER* observers[ONLINE_LOOPBACK_OBSERVERS] = {};
    int32_t observerCount = 0;
    std::vector<SLOT_REQUEST> requests;
};

LOOPBACK& L()
{
    // Resets assign over this object in place, so its address, and with it the session handle,
    // stays the same for the whole run.
    static LOOPBACK loopback;
    return loopback;
}

// The loopback's session handle: any address that is not null.
ONLINE_SESSION* Session() { return reinterpret_cast<ONLINE_SESSION*>(&L()); }
// A handle kept from before a close matches again once a session is reopened, because the address
// does not change.
bool Ours(ONLINE_SESSION* session) { return L().open && session == Session(); }

}  // namespace

ONLINE_SESSION* OnlineSession_GetCurrent()
{
    STANDIN_RECORD();
    return L().open ? Session() : reinterpret_cast<ONLINE_SESSION*>(StandIn_Answer(__func__));
}

void* OnlineSession_GetHostConsole(ONLINE_SESSION* session)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(session));
    // When not hosting, console 1 is the host. Until a console has joined there, its user is null.
    if (Ours(session)) return L().host ? &L().consoles[0] : &L().consoles[1];
    return reinterpret_cast<void*>(StandIn_Answer(__func__));
}

void* OnlineSession_GetLocalConsole(ONLINE_SESSION* session)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(session));
    if (Ours(session)) return &L().consoles[0];
    return reinterpret_cast<void*>(StandIn_Answer(__func__));
}

int32_t OnlineSession_GetUserCount(ONLINE_SESSION* session) { return Ours(session) ? L().userCount : 0; }

const ONLINE_SESSION_USER* OnlineSession_GetUser(ONLINE_SESSION* session, int32_t n)
{
    return Ours(session) && n >= 0 && n < L().userCount ? &L().users[n] : nullptr;
}

int32_t OnlineSession_GetConsoleCount(ONLINE_SESSION* session) { return Ours(session) ? L().consoleCount : 0; }

const ONLINE_SESSION_USER* OnlineSession_GetSlotUser(ONLINE_SESSION* session, int32_t side, int32_t row, int32_t group)
{
    if (!Ours(session) || side < 0 || side > 1 || row < 0 || row > 4 || group < 0 || group > 1) return nullptr;
    // A free slot holds 0, which becomes -1 here and comes back as null. A slot given to user 3
    // before four users exist also reads null until that user is added.
    return OnlineSession_GetUser(session, L().slotUsers[side][row][group] - 1);
}

void OnlineSession_Attach(ONLINE_SESSION* session, OBSERVER* observer)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(session), reinterpret_cast<intptr_t>(observer));
    if (!Ours(session) || observer == nullptr) return;
    // Attaching twice keeps one registration, so an observer hears each event once.
    for (int32_t i = 0; i < L().observerCount; ++i)
        if (L().observers[i] == observer) return;
    if (L().observerCount < ONLINE_LOOPBACK_OBSERVERS) L().observers[L().observerCount++] = observer;
}

void OnlineSession_Detach(ONLINE_SESSION* session, OBSERVER* observer)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(session), reinterpret_cast<intptr_t>(observer));
    if (!Ours(session)) return;
    for (int32_t i = 0; i < L().observerCount; ++i) {
        if (L().observers[i] != observer) continue;
        // Closing the gap keeps the order of notification: detaching B from A, B, C leaves A, C.
        for (int32_t j = i + 1; j < L().observerCount; ++j) L().observers[j - 1] = L().observers[j];
        --L().observerCount;
        return;
    }
}

int32_t OnlineSession_IsPlayerSelectRunning() { return L().open ? L().playerSelect : 0; }

void OnlineSession_RequestSlot(int32_t side, int32_t row, int32_t group)
{
    STANDIN_RECORD(side, row, group);
    // The request is only logged, not granted: slot holders change through
    // OnlineLoopback_SetSlotUser. The log is emptied when a session is opened or closed.
    L().requests.push_back({side, row, group});
}

const ONLINE_NAME_ENTRY* OnlineClient_GetNameEntry(const ONLINE_SESSION_USER* user)
{
    // The entry index comes from the user's position in the users array, so the user of a joined
    // console, kept in another array, has no name entry.
    if (!L().open || user < &L().users[0] || user >= &L().users[L().userCount]) return nullptr;
    const auto n = static_cast<int32_t>(user - &L().users[0]);
    return L().hasEntry[n] ? &L().entries[n] : nullptr;
}

const ONLINE_VALUE_CLASS* OnlineClient_GetValueClasses(int32_t* count)
{
    *count = L().classes != nullptr ? L().classCount : 0;
    return L().classes;
}

void OnlineLoopback_OpenSession()
{
    // This also drops the attached observers, who must attach again to hear the new session.
    L() = LOOPBACK{};
    L().open = true;
}

void OnlineLoopback_CloseSession() { L() = LOOPBACK{}; }
void OnlineLoopback_SetHost(int32_t host) { L().host = host != 0 ? 1 : 0; }

void OnlineLoopback_AddUser(const char16_t* name, uint32_t rating)
{
    if (L().userCount < ONLINE_LOOPBACK_USERS) L().users[L().userCount++] = {name, rating};
}

void OnlineLoopback_SetNameEntry(int32_t n, const char16_t* name, uint32_t flag)
{
    // Checked against the capacity, not the user count, so an entry may be set before its user is
    // added; it shows once that user exists.
    if (n < 0 || n >= ONLINE_LOOPBACK_USERS) return;
    L().hasEntry[n] = name != nullptr;
    L().entries[n] = {name, flag};
}

void OnlineLoopback_SetPlayerSelect(int32_t running) { L().playerSelect = running != 0 ? 1 : 0; }

void OnlineLoopback_SetSlotUser(int32_t side, int32_t row, int32_t group, int32_t n)
{
    if (side < 0 || side > 1 || row < 0 || row > 4 || group < 0 || group > 1) return;
    L().slotUsers[side][row][group] = n + 1;
}

void OnlineLoopback_SetValueClasses(const ONLINE_VALUE_CLASS* classes, int32_t count)
{
    // Only the pointer is kept, so the caller's array must live as long as the classes are read.
    L().classes = classes;
    L().classCount = count;
}

void OnlineLoopback_JoinConsole(const char16_t* name, uint32_t rating)
{
    // This console takes one of the 12 places, so eleven can join; a further one is ignored and
    // nobody is notified.
    if (!L().open || L().consoleCount >= ONLINE_LOOPBACK_CONSOLES) return;
    const int32_t c = L().consoleCount++;
    L().joined[c] = {name, rating};
    // Set before the observers are called, since they receive this console and may read its user
    // at once.
    L().consoles[c].user = name != nullptr ? &L().joined[c] : nullptr;
    // The count is read again each step: an observer that detaches itself shortens the walk.
    for (int32_t i = 0; i < L().observerCount; ++i)
        L().observers[i]->OnNotify(SESSION_EVENT_CONSOLE_ADDED, reinterpret_cast<uintptr_t>(&L().consoles[c]));
}

int32_t OnlineLoopback_GetObserverCount() { return L().observerCount; }
int32_t OnlineLoopback_GetSlotRequestCount() { return static_cast<int32_t>(L().requests.size()); }

void OnlineLoopback_GetSlotRequest(int32_t n, int32_t* side, int32_t* row, int32_t* group)
{
    // A request number out of range gives -1 for side, row and group.
    const SLOT_REQUEST r = n >= 0 && n < OnlineLoopback_GetSlotRequestCount() ? L().requests[static_cast<size_t>(n)] : SLOT_REQUEST{-1, -1, -1};
    *side = r.side;
    *row = r.row;
    *group = r.group;
}
