/*
 * Keeps a fixed pool of game, lobby and party sessions, the consoles in each and the users on each
 * console, and converts them to network records and back. A session is taken with
 * OnlineSession_Create, filled by Host or Join, driven by OnlineSession_UpdateAll and handed back
 * with OnlineSession_Release. Consoles enter through PlaceConsole or Install and leave through
 * RemoveConsole or RemoveAllConsoles, which keep the count and the host and local indexes in step
 * and tell the observers. Received records are checked before the session changes, and refusals
 * are counted in g_drops. The pool, ports, counters and local descriptor are shared by all
 * sessions.
 */
#include "common/code/online/onlinesession.h"

#include <cstdio>
#include <cstring>

#include "common/code/online/inputsync.h"
#include "common/code/online/sessionmsg.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineclient.h"
#include "common/code/onlineclient/onlinehost.h"
#include "common/code/onlineclient/probe.h"
#include "core/debugout.h"

namespace {

// Four bytes each for kind and pad and eight for the user id. The name comes on top at two bytes a
// unit with its terminator, so a three-letter name gives 16 + 2 * 4 = 24.
constexpr uint32_t kUserFixedBytes = 16;
// The primary user index, the raw descriptor and the user count; the users follow.
constexpr uint32_t kConsoleFixedBytes = 4 + sizeof(CONSOLE_DESCRIPTOR) + 4;
// Two flag bytes, two 64-bit ids and four 32-bit numbers: 2 + 16 + 16 = 34.
constexpr uint32_t kSessionFixedBytes = 1 + 1 + 8 + 8 + 4 + 4 + 4 + 4;
// The descriptor travels as raw bytes, so a change to its layout that alters its size has to stop
// the build here.
static_assert(kConsoleFixedBytes == 472 && kSessionFixedBytes == 34, "the record sizes consoles agree on");

// The answer of OnlineSession_GetWorstLatency when no remote link has a positive measurement.
constexpr float kNoLatency = 250.0f;

// PortOf adds an offset to the base when a session is created, so replacing the table does not
// move sessions that already have their port.
ONLINESESSION_PORTS g_ports = {1100, 100, 0, 50};
ONLINESESSION_DROPS g_drops = {};

// The sessions live here for the whole run and are reused, not allocated. The four pointers own
// nothing, and OnlineSession_Release clears those that point at the session it gives back.
struct POOL {
    ONLINEGAMESESSION games[ONLINE_GAME_SESSIONS];
    ONLINELOBBYSESSION lobby;
    ONLINEPARTY party;
    ONLINESESSION* currentGame = nullptr;
    ONLINESESSION* currentLobby = nullptr;
    ONLINESESSION* currentParty = nullptr;
    ONLINESESSION* activeSession = nullptr;
};

POOL& Pool()
{
    // Built on first use, so code that runs during static initialisation in another file can
    // already reach the pool.
    static POOL pool;
    return pool;
}

// Stops at ONLINEUSER_NAME_CHARS, so a name without a terminator is not read further.
uint32_t NameLength(const char16_t* name)
{
    uint32_t n = 0;
    while (n < ONLINEUSER_NAME_CHARS && name[n] != 0) ++n;
    return n;
}

// Only game sessions use the instance: game 2 gets the port two above game 0, while lobby and
// party have one port each.
uint16_t PortOf(int32_t kind, int32_t instance)
{
    const uint32_t offset = kind == ONLINESESSION_GAME ? g_ports.gameOffset + static_cast<uint32_t>(instance)
                            : kind == ONLINESESSION_LOBBY ? g_ports.lobbyOffset
                                                          : g_ports.partyOffset;
    return static_cast<uint16_t>(g_ports.base + offset);
}

// Besides counting, this marks the reader as broken, so that the callers further up, which test
// that flag, give up on the rest of the message.
void Drop(uint32_t* counter, ONLINE_MSG_READER* reader)
{
    ++*counter;
    reader->broken = 1;
}


}  // namespace

const ONLINESESSION_PORTS* OnlineSession_GetPorts() { return &g_ports; }
// Copies the whole table; the pointer must not be null.
void OnlineSession_SetPorts(const ONLINESESSION_PORTS* ports) { g_ports = *ports; }
ONLINESESSION_DROPS OnlineSession_GetDrops() { return g_drops; }
void OnlineSession_ClearDrops() { g_drops = {}; }

uint64_t ConsoleDescriptor_GetId(const CONSOLE_DESCRIPTOR* descriptor)
{
    uint64_t id;
    // Copied bytewise, so consoleId needs no 64-bit alignment; the bytes keep the machine's own
    // order.
    std::memcpy(&id, descriptor->consoleId, sizeof id);
    return id;
}

void ConsoleDescriptor_SetId(CONSOLE_DESCRIPTOR* descriptor, uint64_t id) { std::memcpy(descriptor->consoleId, &id, sizeof id); }

// ---- Users ----

uint32_t ONLINEUSER::GetPackedSize() const { return kUserFixedBytes + 2 * (NameLength(name) + 1); }

// The order kind, pad, name, id has to match Unpack. A pad of -1 travels as 0xFFFFFFFF and turns
// back into -1 there.
uint32_t ONLINEUSER::Pack(ONLINE_MSG_WRITER* writer) const
{
    uint32_t n = OnlineMsg_WriteU32(writer, static_cast<uint32_t>(kind));
    n += OnlineMsg_WriteU32(writer, static_cast<uint32_t>(pad));
    n += OnlineMsg_WriteWideString(writer, name);
    n += OnlineMsg_WriteU64(writer, userId);
    return writer->broken ? 0 : n;
}

// Everything is read into locals and stored only after the last check, so a refused record leaves
// the user as it was.
int32_t ONLINEUSER::Unpack(ONLINE_MSG_READER* reader)
{
    uint32_t k = 0, p = 0;
    char16_t text[ONLINEUSER_NAME_UNITS] = {};
    uint64_t id = 0;
    OnlineMsg_ReadU32(reader, &k);
    OnlineMsg_ReadU32(reader, &p);
    // Tested before the name, so that a record ending within the first two numbers counts as
    // truncated and not as a bad string.
    if (!reader->broken) {
        OnlineMsg_ReadWideString(reader, text, ONLINEUSER_NAME_UNITS);
        if (reader->broken) {
            Drop(&g_drops.strings, reader);
            return 0;
        }
    }
    OnlineMsg_ReadU64(reader, &id);
    if (reader->broken) {
        Drop(&g_drops.truncated, reader);
        return 0;
    }
    const int32_t padIndex = static_cast<int32_t>(p);
    // -1 is a valid value, the one Clear gives a user without a pad; anything else outside the pad
    // table would later index past descriptor.pads.
    if (padIndex < -1 || padIndex >= ONLINECONSOLE_USERS_MAX) {
        Drop(&g_drops.indexes, reader);
        return 0;
    }
    // The console pointer is not part of the record; the console that takes the user in sets it.
    kind = static_cast<int32_t>(k);
    pad = padIndex;
    std::memcpy(name, text, sizeof name);
    userId = id;
    return 1;
}

void ONLINEUSER::Clear()
{
    kind = 0;
    pad = -1;
    console = nullptr;
    std::memset(name, 0, sizeof name);
    userId = 0;
}

void ONLINEUSER::SetName(const char16_t* text)
{
    // Cleared first so that a shorter name leaves no tail of the old one. The text must therefore
    // not point into this user's own name. A null text gives an empty name.
    std::memset(name, 0, sizeof name);
    for (int32_t i = 0; text != nullptr && i < ONLINEUSER_NAME_CHARS && text[i] != 0; ++i) name[i] = text[i];
}

// -1 stands for no slot, which is also the answer for a user that belongs to no console.
int32_t ONLINEUSER::GetInputSlot() const { return console != nullptr ? InputSync_GetConsolePadSlot(console->inputNumber, pad) : -1; }
void ONLINEUSER::SetMuted(int32_t muted) { VoiceChat_SetMuted(userId, muted, 1); }
int32_t ONLINEUSER::IsMuted() const { return VoiceChat_IsMuted(userId); }

float ONLINEUSER::GetRating() const
{
    // The rating lives in the console's descriptor by pad, so a user on pad 2 reads pads[2].
    // Without a console or a valid pad it is 0.
    return console != nullptr && pad >= 0 && pad < ONLINECONSOLE_USERS_MAX ? console->descriptor.pads[pad].rating : 0.0f;
}

// ---- Consoles ----

ONLINECONSOLE::ONLINECONSOLE() { OnlineLink_Init(&link); }

ONLINECONSOLE::ONLINECONSOLE(const ONLINECONSOLE& other) : SERIALIZABLE(), OBSERVABLE(other)
{
    // A new object's link has to be initialised before CopyFields assigns to it; in operator= the
    // link already is.
    OnlineLink_Init(&link);
    CopyFields(other);
}

ONLINECONSOLE& ONLINECONSOLE::operator=(const ONLINECONSOLE& other)
{
    if (this == &other) return *this;
    OBSERVABLE::operator=(other);
    CopyFields(other);
    return *this;
}

ONLINECONSOLE::~ONLINECONSOLE() = default;

// Leaves out dropState and reports, which belong to a console's place in a running session;
// MoveFrom adds them.
void ONLINECONSOLE::CopyFields(const ONLINECONSOLE& other)
{
    OnlineLink_Assign(&link, &other.link);
    userCount = other.userCount;
    inUse = other.inUse;
    registered = other.registered;
    primaryUserIndex = other.primaryUserIndex;
    inputNumber = other.inputNumber;
    keepAliveTimer = other.keepAliveTimer;
    silenceTimer = other.silenceTimer;
    missedCount = other.missedCount;
    lastMiss = other.lastMiss;
    reportTimer = other.reportTimer;
    answerState = other.answerState;
    for (int32_t i = 0; i < ONLINECONSOLE_USERS_MAX; ++i) {
        users[i] = other.users[i];
        // The copied user still points at the source console, so the pointer is set to this one,
        // or to null beyond userCount.
        users[i].console = i < userCount ? this : nullptr;
    }
    descriptor = other.descriptor;
}

// For shifting a console within the session's table: it remains the same console there, so its
// drop state and reports go along. The source is not emptied.
void ONLINECONSOLE::MoveFrom(const ONLINECONSOLE& other)
{
    *this = other;
    dropState = other.dropState;
    std::memcpy(reports, other.reports, sizeof reports);
}

// Two users with three-letter names make 472 + 24 + 24 = 520 bytes.
uint32_t ONLINECONSOLE::GetPackedSize() const
{
    uint32_t n = kConsoleFixedBytes;
    for (int32_t i = 0; i < userCount; ++i) n += users[i].GetPackedSize();
    return n;
}

uint32_t ONLINECONSOLE::Pack(ONLINE_MSG_WRITER* writer) const
{
    // Unpack reads the same order back: primary index, descriptor, user count, users. A broken
    // writer turns the whole result into 0.
    uint32_t n = OnlineMsg_WriteU32(writer, static_cast<uint32_t>(primaryUserIndex));
    n += OnlineMsg_WriteBytes(writer, &descriptor, sizeof descriptor);
    n += OnlineMsg_WriteU32(writer, static_cast<uint32_t>(userCount));
    for (int32_t i = 0; i < userCount; ++i) n += users[i].Pack(writer);
    return writer->broken ? 0 : n;
}

// Nothing in the console changes until the header and every user have been read and checked, so a
// refusal halfway keeps the old contents.
int32_t ONLINECONSOLE::Unpack(ONLINE_MSG_READER* reader)
{
    uint32_t primary = 0, count = 0;
    CONSOLE_DESCRIPTOR d;
    OnlineMsg_ReadU32(reader, &primary);
    OnlineMsg_ReadBytes(reader, &d, sizeof d);
    OnlineMsg_ReadU32(reader, &count);
    if (reader->broken) {
        Drop(&g_drops.truncated, reader);
        return 0;
    }
    // Has to come before the loop below, where the count indexes a fixed array.
    if (count > static_cast<uint32_t>(ONLINECONSOLE_USERS_MAX)) {
        Drop(&g_drops.userCount, reader);
        return 0;
    }
    const int32_t primaryIndex = static_cast<int32_t>(primary);
    if (primaryIndex < -1 || primaryIndex >= ONLINECONSOLE_USERS_MAX) {
        Drop(&g_drops.indexes, reader);
        return 0;
    }
    ONLINEUSER incoming[ONLINECONSOLE_USERS_MAX];
    for (uint32_t i = 0; i < count; ++i)
        if (!incoming[i].Unpack(reader)) return 0;
    primaryUserIndex = primaryIndex;
    descriptor = d;
    userCount = static_cast<int32_t>(count);
    inUse = 1;
    // Keeps the link's address equal to the one in the descriptor just received.
    OnlineLink_SetAddress(&link, &descriptor.address, 1);
    for (int32_t i = 0; i < ONLINECONSOLE_USERS_MAX; ++i) {
        // Places beyond the new count are blanked, so that no user of the earlier record lingers
        // behind it.
        users[i] = i < userCount ? incoming[i] : ONLINEUSER{};
        users[i].console = i < userCount ? this : nullptr;
    }
    if (const ONLINEUSER* primary = ONLINECONSOLE_GetPrimaryUser(this)) {
        char name[ONLINEUSER_NAME_UNITS];
        OnlineText_WideToNarrowBounded(name, primary->GetName(), sizeof name);
        char line[96];
        std::snprintf(line, sizeof line, "[ONLINESESSION] Unpacked console (primary user - %s)\n", name);
        DebugOutput_Print(line, DEBUG_CATEGORY_DEBUG);
    }
    return 1;
}

// A console id of zero stands for no descriptor, as for a console of which only the address is
// known.
int32_t ONLINECONSOLE::HasDescriptor() const { return GetConsoleId() != 0 ? 1 : 0; }

// Returns null when the table is full, without telling the observers. The returned pointer is a
// place in the table, and a later ONLINECONSOLE_RemoveUser may move another user into it.
ONLINEUSER* ONLINECONSOLE_AddUser(ONLINECONSOLE* console, const ONLINEUSER_FIELDS* fields)
{
    if (console->userCount >= ONLINECONSOLE_USERS_MAX) return nullptr;
    ONLINEUSER* user = &console->users[console->userCount++];
    user->Clear();
    user->kind = fields->kind;
    user->pad = fields->pad;
    user->console = console;
    user->SetName(fields->name);
    user->userId = fields->userId;
    // Sent last, so that observers find the user complete.
    console->Notify(USER_ADDED, reinterpret_cast<uintptr_t>(user));
    return user;
}

// Finds the user by its place in the table, not by its id. With three users, removing the first
// moves the second to 0 and the third to 1 and clears place 2, so pointers to later users no
// longer fit.
int32_t ONLINECONSOLE_RemoveUser(ONLINECONSOLE* console, const ONLINEUSER* user)
{
    for (int32_t i = 0; i < console->userCount; ++i) {
        if (&console->users[i] != user) continue;
        // The shift overwrites this place, so observers are handed a copy. It is a local, valid
        // only during the notification.
        const ONLINEUSER removed = console->users[i];
        for (int32_t j = i + 1; j < console->userCount; ++j) console->users[j - 1] = console->users[j];
        console->users[--console->userCount].Clear();
        console->Notify(USER_REMOVED, reinterpret_cast<uintptr_t>(&removed));
        return 1;
    }
    return 0;
}

// Appends users without emptying the list first, so it expects a new or released console.
void ONLINECONSOLE_InitFromDescriptor(ONLINECONSOLE* console, const CONSOLE_DESCRIPTOR_REF* ref)
{
    console->answerState = ONLINECONSOLE_ANSWERING;
    console->registered = 0;
    console->keepAliveTimer = console->silenceTimer = console->reportTimer = 0.0f;
    console->missedCount = 0;
    console->lastMiss = 0;
    console->inputNumber = -1;
    console->primaryUserIndex = -1;
    OnlineLink_SetAddress(&console->link, &ref->address, 1);
    OnlineLink_Start(&console->link, nullptr, nullptr, nullptr, 0);
    console->inUse = 1;
    // Only the address is known, as for the host when joining; the console then has no users and
    // no primary user until a full record replaces it.
    if (ref->descriptor == nullptr) {
        console->descriptor = CONSOLE_DESCRIPTOR{};
        console->descriptor.address = ref->address;
        return;
    }
    console->descriptor = *ref->descriptor;
    // The descriptor holds this as an unsigned byte, so 0xFF has to become -1 through the signed
    // cast. Values outside the pad range also end as -1.
    const int32_t primary = static_cast<int8_t>(ref->descriptor->primaryUser);
    console->primaryUserIndex = primary >= -1 && primary < ONLINECONSOLE_USERS_MAX ? primary : -1;
    for (int32_t pad = 0; pad < ONLINECONSOLE_USERS_MAX; ++pad) {
        // Bit n stands for pad n: a mask of 5 adds users on pads 0 and 2.
        if ((ref->descriptor->userMask & (1u << pad)) == 0) continue;
        char16_t name[ONLINEUSER_NAME_UNITS] = {};
        const char16_t* from = ref->descriptor->pads[pad].name;
        for (int32_t i = 0; i < ONLINEUSER_NAME_CHARS && from[i] != 0; ++i) name[i] = from[i];
        // Each user made from a descriptor carries the console's id as its user id.
        const ONLINEUSER_FIELDS fields = {0, pad, name, console->GetConsoleId()};
        ONLINECONSOLE_AddUser(console, &fields);
    }
}

// Users go from the last to the first, so nothing has to shift, and observers still attached hear
// each one leave. The observers themselves stay attached; callers that want silence detach them
// beforehand.
void ONLINECONSOLE_Release(ONLINECONSOLE* console)
{
    while (console->userCount > 0) ONLINECONSOLE_RemoveUser(console, &console->users[console->userCount - 1]);
    OnlineLink_Stop(&console->link);
    OnlineLink_Init(&console->link);
    console->inUse = 0;
    console->registered = 0;
    console->primaryUserIndex = -1;
    console->inputNumber = -1;
    console->keepAliveTimer = console->silenceTimer = console->reportTimer = 0.0f;
    console->missedCount = 0;
    console->lastMiss = 0;
    console->answerState = ONLINECONSOLE_ANSWER_NONE;
    console->descriptor = CONSOLE_DESCRIPTOR{};
    console->dropState = ONLINECONSOLE_DROP_NONE;
    std::memset(console->reports, 0, sizeof console->reports);
}

// primaryUserIndex is a pad number, not a place in the table: with users on pads 1 and 3 and a
// primary of 3, the answer is users[1].
ONLINEUSER* ONLINECONSOLE_GetPrimaryUser(ONLINECONSOLE* console)
{
    if (console == nullptr || console->primaryUserIndex < 0) return nullptr;
    for (int32_t i = 0; i < console->userCount; ++i)
        if (console->users[i].pad == console->primaryUserIndex) return &console->users[i];
    return nullptr;
}

// ---- Sessions ----

ONLINESESSION::ONLINESESSION() { ONLINESESSION::Reset(); }

uint32_t ONLINESESSION::GetPackedSize() const
{
    uint32_t n = kSessionFixedBytes;
    for (int32_t i = 0; i < consoleCount; ++i) n += consoles[i].GetPackedSize();
    return n;
}

uint32_t ONLINESESSION::Pack(ONLINE_MSG_WRITER* writer) const
{
    // Both flags are written as exactly 0 or 1. The order of all fields has to match ReadHead and
    // ReadTail.
    uint32_t n = OnlineMsg_WriteU8(writer, registration != 0 ? 1 : 0);
    n += OnlineMsg_WriteU8(writer, closed != 0 ? 1 : 0);
    n += OnlineMsg_WriteU64(writer, serviceSessionId);
    n += OnlineMsg_WriteU64(writer, sessionKey);
    n += OnlineMsg_WriteU32(writer, static_cast<uint32_t>(hostIndex));
    n += OnlineMsg_WriteU32(writer, static_cast<uint32_t>(modeValue));
    n += OnlineMsg_WriteU32(writer, static_cast<uint32_t>(capacity));
    n += OnlineMsg_WriteU32(writer, static_cast<uint32_t>(consoleCount));
    for (int32_t i = 0; i < consoleCount; ++i) n += consoles[i].Pack(writer);
    if (writer->broken) return 0;
    char line[64];
    std::snprintf(line, sizeof line, "[ONLINESESSION] Packed %d consoles in %u bytes\n", consoleCount, n);
    DebugOutput_Print(line, DEBUG_CATEGORY_DEBUG);
    return n;
}

namespace {

struct SESSION_HEADER {
    uint8_t registration, closed;
    uint64_t serviceSessionId, sessionKey;
    uint32_t hostIndex, modeValue, capacity, consoleCount;
};

// Reads the first half of what ONLINESESSION::Pack writes; ReadTail has to follow on the same
// reader before any console is read.
int32_t ReadHead(ONLINE_MSG_READER* r, SESSION_HEADER* h)
{
    OnlineMsg_ReadU8(r, &h->registration);
    OnlineMsg_ReadU8(r, &h->closed);
    OnlineMsg_ReadU64(r, &h->serviceSessionId);
    OnlineMsg_ReadU64(r, &h->sessionKey);
    return r->broken ? 0 : 1;
}

int32_t ReadTail(ONLINE_MSG_READER* r, SESSION_HEADER* h)
{
    OnlineMsg_ReadU32(r, &h->hostIndex);
    OnlineMsg_ReadU32(r, &h->modeValue);
    OnlineMsg_ReadU32(r, &h->capacity);
    OnlineMsg_ReadU32(r, &h->consoleCount);
    return r->broken ? 0 : 1;
}

// The whole record read on a copy of the cursor before the session changes: counts within the
// tables, a host among the record's consoles, every console and user whole, no console twice.
int32_t CheckSessionRecord(ONLINE_MSG_READER reader)
{
    SESSION_HEADER h = {};
    if (!ReadHead(&reader, &h) || !ReadTail(&reader, &h)) {
        ++g_drops.truncated;
        return 0;
    }
    if (h.consoleCount > static_cast<uint32_t>(ONLINESESSION_CONSOLES_MAX)) {
        ++g_drops.consoleCount;
        return 0;
    }
    const int32_t host = static_cast<int32_t>(h.hostIndex);
    // The host must be one of the record's consoles, or -1 for none. With no consoles only -1
    // passes.
    if (host < -1 || host >= static_cast<int32_t>(h.consoleCount)) {
        ++g_drops.indexes;
        return 0;
    }
    uint32_t identities[ONLINESESSION_CONSOLES_MAX] = {};
    for (uint32_t c = 0; c < h.consoleCount; ++c) {
        ONLINECONSOLE scratch;
        // Unpack has already counted its own reason, so no counter is raised here.
        if (!scratch.Unpack(&reader)) return 0;
        identities[c] = scratch.descriptor.address.identity;
        // Each identity is compared with those before it. Zero identities are left out, so several
        // consoles without one can share a record.
        for (uint32_t k = 0; k < c; ++k)
            if (identities[c] != 0 && identities[k] == identities[c]) {
                ++g_drops.indexes;
                return 0;
            }
    }
    return 1;
}

}  // namespace

int32_t ONLINESESSION::Unpack(ONLINE_MSG_READER* reader)
{
    if (reader->broken) return 0;
    if (!CheckSessionRecord(*reader)) {
        reader->broken = 1;
        return 0;
    }
    // Taking the session inactive stops voice while the table is replaced and keeps Install from
    // adding talkers one by one. The SetActive at the end starts voice again for the finished
    // table.
    const int32_t wasActive = active;
    SetActive(0);
    SESSION_HEADER h = {};
    ReadHead(reader, &h);
    // Also sets hostIndex, localIndex and capacity to -1, so the received host and capacity have
    // to be stored after it.
    RemoveAllConsoles();
    ReadTail(reader, &h);
    registration = h.registration != 0 ? 1 : 0;
    serviceSessionId = h.serviceSessionId;
    sessionKey = h.sessionKey;
    modeValue = static_cast<int32_t>(h.modeValue);
    capacity = static_cast<int32_t>(h.capacity);
    // The record was checked as a whole above, so these calls read the same bytes again. Install
    // sets localIndex when it meets the local address.
    for (uint32_t c = 0; c < h.consoleCount; ++c) ReceiveConsole(reader, 1);
    hostIndex = static_cast<int32_t>(h.hostIndex);
    SetState(h.closed != 0 ? 1 : 0);
    SetActive(wasActive);
    return 1;
}

// Covers the consoles present now; consoles added later get the session's observers from Install
// or PlaceConsole.
int32_t ONLINESESSION::Attach(OBSERVER* observer)
{
    for (int32_t i = 0; i < consoleCount; ++i) consoles[i].Attach(observer);
    return OBSERVABLE::Attach(observer);
}

void ONLINESESSION::Detach(OBSERVER* observer)
{
    for (int32_t i = 0; i < consoleCount; ++i) consoles[i].Detach(observer);
    OBSERVABLE::Detach(observer);
}

// Only writes fields: consoles are not released and the service session is not given back, so a
// session that was in use needs Leave first. inUse, kind and serviceSession are left alone.
void ONLINESESSION::Reset()
{
    identifier = 0;
    serviceSessionId = sessionKey = 0;
    registration = 0;
    localIndex = hostIndex = -1;
    capacity = -1;
    status = ONLINESESSION_IDLE;
    port = 0;
    consoleCount = 0;
    callbackA = callbackB = nullptr;
    closed = 0;
    active = 0;
}

// The service's callback takes a plain function, so the session comes back through the data
// pointer that Host passed.
void ONLINESESSION::HostCompleted(int32_t code, ONLINE_GAME_RECORD* game, void* data)
{
    static_cast<ONLINESESSION*>(data)->OnHosted(code, game);
}

void ONLINESESSION::OnHosted(int32_t code, const ONLINE_GAME_RECORD* game)
{
    // An answer that arrives after OnlineSession_Release must not bring the session back to life.
    if (!inUse) return;
    if (code != 0 || game == nullptr) {
        status = ONLINESESSION_REFUSED;
        return;
    }
    status = ONLINESESSION_IDLE;
    // Set before the local console is added, because PlaceConsole starts the console's link with
    // it.
    serviceSession = game;
    serviceSessionId = OnlineHost_GetGameId(game);
    sessionKey = OnlineClient_MakeTransactionId();
    Probe_AllowAdd(&serviceSessionId);
    AddLocalConsole(1);
}

int32_t ONLINESESSION::Host(const HOST_RECORD* record)
{
    localIndex = hostIndex = -1;
    serviceSessionId = sessionKey = 0;
    registration = 0;
    capacity = record->capacity;
    SetState(record->closed);
    consoleCount = 0;
    callbackA = record->callbackA;
    callbackB = record->callbackB;
    modeValue = OnlineHost_GetMode();
    hostCopies[0] = record->values[0];
    hostCopies[1] = record->values[1];
    hostCopies[2] = static_cast<uint32_t>(modeValue);
    hostCopies[3] = static_cast<uint32_t>(closed);
    hostCopies[4] = port;
    // Set before the announcement: an answer within that call already changes the status, and a
    // later assignment would overwrite it with pending.
    status = ONLINESESSION_PENDING;
    // A capacity of 0, a negative one or one above the table is announced as the table's size,
    // while the member keeps the value from the record.
    const int32_t cap = capacity > 0 && capacity <= ONLINESESSION_CONSOLES_MAX ? capacity : ONLINESESSION_CONSOLES_MAX;
    // The answer may come at once (a local mode), or later from the service.
    OnlineHost_Announce(static_cast<uint8_t>(cap), 0, this, &ONLINESESSION::HostCompleted);
    SessionTransport_OpenPeer(this);
    // 1 means that the announcement was made, not that hosting succeeded; status tells the
    // outcome.
    return 1;
}

int32_t ONLINESESSION::Join(const JOIN_RECORD* record)
{
    if (record->found == nullptr) return 0;
    serviceSessionId = OnlineHost_GetGameId(record->found);
    // The key comes in two halves: a low half of 1 and a high half of 2 give 0x0000000200000001.
    sessionKey = static_cast<uint64_t>(record->keyLow) | static_cast<uint64_t>(record->keyHigh) << 32;
    localIndex = hostIndex = -1;
    registration = 0;
    SetState(record->closed);
    port = record->port;
    consoleCount = 0;
    callbackA = record->callbackA;
    callbackB = record->callbackB;
    modeValue = record->modeValue;
    capacity = record->capacity;
    hostCopies[0] = record->values[0];
    hostCopies[1] = record->values[1];
    hostCopies[2] = static_cast<uint32_t>(modeValue);
    hostCopies[3] = static_cast<uint32_t>(closed);
    hostCopies[4] = port;
    serviceSession = OnlineHost_TakeIn(record->found);
    // By now the fields above already hold the new session's values, so a failed join leaves them
    // changed.
    if (serviceSession == nullptr) return 0;
    const CONSOLE_DESCRIPTOR_REF host = {record->hostAddress, nullptr};
    // The table is empty, so the host takes place 0 and the local console, added below with a
    // different address, takes place 1.
    AddConsole(&host, 1);
    SessionTransport_OpenPeer(this);
    AddLocalConsole(0);
    Probe_AllowAdd(&serviceSessionId);
    return 1;
}

void ONLINESESSION::Update(float seconds)
{
    // With a service session the message layer does the whole update; without one only the links
    // are driven.
    if (serviceSession != nullptr) {
        SessionMsg_Update(this, seconds);
        return;
    }
    for (int32_t i = 0; i < consoleCount; ++i) OnlineLink_Update(&consoles[i].link);
}

// Disconnect runs first because it needs the console count, capacity and host role that the
// following steps wipe. The observers are detached only after RemoveAllConsoles, so they still
// hear that the session was cleared. inUse stays set, so the place is not free yet.
void ONLINESESSION::Leave()
{
    Disconnect(0);
    RemoveAllConsoles();
    OBSERVABLE::DetachAll();
    localIndex = hostIndex = capacity = -1;
    identifier = 0;
    serviceSessionId = sessionKey = 0;
    SetActive(0);
    status = ONLINESESSION_IDLE;
    port = 0;
    callbackA = callbackB = nullptr;
    closed = 0;
}

void ONLINESESSION::Disconnect(int32_t keep)
{
    SessionTransport_ClosePeer(this);
    // A second call ends here, since serviceSession is null after the first.
    if (serviceSession == nullptr) return;
    Probe_AllowRemove(&serviceSessionId);
    SetActive(0);
    // A host of three consoles with a capacity of 8 neither withdraws nor releases the session.
    // With a capacity of 2, with no one else left, or with keep set, it is withdrawn.
    if (IsHost() && !keep && capacity > 2 && consoleCount > 1) {
        // The service session stays with the remaining consoles.
    } else if (IsHost()) {
        OnlineHost_Withdraw(serviceSession);
    } else {
        OnlineHost_Release(serviceSession);
    }
    serviceSession = nullptr;
}

void ONLINESESSION::RegisterTalker(ONLINECONSOLE* console)
{
    // The local console is not its own talker, and without a descriptor there is no console id to
    // add.
    if (!console->HasDescriptor() || OnlineLink_IsLocal(console->GetAddress())) return;
    const ONLINEUSER* user = ONLINECONSOLE_GetPrimaryUser(console);
    if (user != nullptr && IsVoiceEnabled(user)) VoiceChat_AddTalker(console->GetConsoleId(), console->descriptor.flags & CONSOLE_DESCRIPTOR_VOICE_BIT);
}

// Puts a received console into a place of the table. existing says that the place holds the same
// console's older record; the count then stays as it is.
ONLINECONSOLE* ONLINESESSION::Install(int32_t slot, const ONLINECONSOLE* incoming, int32_t existing)
{
    ONLINECONSOLE* console = &consoles[slot];
    if (existing) {
        // Its watchers hear the old users leave before the new record's users come in.
        Notify(CONSOLE_REMOVED, reinterpret_cast<uintptr_t>(console));
        ONLINECONSOLE_Release(console);
    }
    // Detached before the second release, so that whatever the place still holds is cleared
    // without a notification.
    console->DetachAll();
    ONLINECONSOLE_Release(console);
    // Everything but the users, which come in one by one so that observers hear each.
    ONLINECONSOLE copy = *incoming;
    copy.DetachAll();
    copy.userCount = 0;
    *console = copy;
    // Attached before the users are added, as otherwise the session's observers would miss them.
    for (int32_t i = 0; i < count_; ++i) console->Attach(observers_[i]);
    console->answerState = ONLINECONSOLE_ANSWERING;
    for (int32_t i = 0; i < incoming->userCount; ++i) {
        const ONLINEUSER& u = incoming->users[i];
        const ONLINEUSER_FIELDS fields = {u.kind, u.pad, u.name, u.userId};
        ONLINECONSOLE_AddUser(console, &fields);
    }
    OnlineLink_Start(&console->link, serviceSession, nullptr, nullptr, 0);
    if (!existing) ++consoleCount;
    if (OnlineLink_IsLocal(console->GetAddress())) localIndex = slot;
    Notify(CONSOLE_ADDED, reinterpret_cast<uintptr_t>(console));
    // While the session is inactive this is left to SetActive, which registers every remote
    // console.
    if (active) RegisterTalker(console);
    console->dropState = ONLINECONSOLE_DROP_NONE;
    return console;
}

// With replace at 0, a console already in the session gives null, although its record has been
// read and the reader stands behind it.
ONLINECONSOLE* ONLINESESSION::ReceiveConsole(ONLINE_MSG_READER* reader, int32_t replace)
{
    ONLINECONSOLE incoming;
    if (!incoming.Unpack(reader)) return nullptr;
    ONLINECONSOLE* existing = OnlineSession_FindConsole(this, incoming.GetAddress());
    if (existing != nullptr && !replace) return nullptr;
    // A known console may still be replaced when the table is full, since it takes no new place.
    if (existing == nullptr && consoleCount >= ONLINESESSION_CONSOLES_MAX) {
        ++g_drops.consoleCount;
        return nullptr;
    }
    const int32_t slot = existing != nullptr ? GetConsoleIndex(existing) : consoleCount;
    return Install(slot, &incoming, existing != nullptr ? 1 : 0);
}

ONLINECONSOLE* ONLINESESSION::AddConsole(const CONSOLE_DESCRIPTOR_REF* ref, int32_t host)
{
    // Adding a known address changes nothing, and the host argument is then ignored.
    if (ONLINECONSOLE* existing = OnlineSession_FindConsole(this, &ref->address)) return existing;
    // Built unwatched: its users are told as they arrive in the session's own console, so that
    // what observers are handed stays valid after the call.
    ONLINECONSOLE console;
    ONLINECONSOLE_InitFromDescriptor(&console, ref);
    ONLINECONSOLE* placed = PlaceConsole(&console, host);
    // Stops the link that ONLINECONSOLE_InitFromDescriptor started for the temporary.
    ONLINECONSOLE_Release(&console);
    return placed;
}

ONLINECONSOLE* ONLINESESSION::PlaceConsole(const ONLINECONSOLE* console, int32_t host)
{
    if (ONLINECONSOLE* existing = OnlineSession_FindConsole(this, console->GetAddress())) return existing;
    if (consoleCount >= ONLINESESSION_CONSOLES_MAX) return nullptr;
    const int32_t slot = consoleCount;
    // Both indexes are set before any notification, so an observer that asks for the host or local
    // console gets the new one.
    if (host) hostIndex = slot;
    if (OnlineLink_IsLocal(console->GetAddress())) localIndex = slot;
    ONLINECONSOLE* placed = &consoles[slot];
    *placed = *console;
    placed->dropState = ONLINECONSOLE_DROP_NONE;
    // The link is started anew with this session's service session, because the copied state came
    // from a console outside it.
    OnlineLink_Start(&placed->link, serviceSession, nullptr, nullptr, 0);
    ++consoleCount;
    placed->DetachAll();
    for (int32_t i = 0; i < count_; ++i) placed->Attach(observers_[i]);
    // The users arrived with the copy, so they are announced here, at their final addresses.
    for (int32_t i = 0; i < placed->userCount; ++i) placed->Notify(USER_ADDED, reinterpret_cast<uintptr_t>(&placed->users[i]));
    Notify(CONSOLE_ADDED, reinterpret_cast<uintptr_t>(placed));
    if (active) RegisterTalker(placed);
    return placed;
}

ONLINECONSOLE* ONLINESESSION::AddLocalConsole(int32_t host)
{
    const CONSOLE_DESCRIPTOR* local = OnlineSession_GetLocalDescriptor();
    // A local descriptor with a zero id means that no user is known, so the console is added by
    // its address alone.
    const CONSOLE_DESCRIPTOR_REF ref = {*OnlineLink_GetLocalAddress(), ConsoleDescriptor_GetId(local) != 0 ? local : nullptr};
    return AddConsole(&ref, host);
}

// Takes a pointer into this session's own table; any other pointer is ignored. The consoles behind
// it move down one place, so pointers and indexes to them have to be looked up again.
void ONLINESESSION::RemoveConsole(ONLINECONSOLE* console)
{
    const int32_t i = GetConsoleIndex(console);
    if (i < 0) return;
    const int32_t wasHost = i == hostIndex ? 1 : 0;
    const int32_t wasLocal = i == localIndex ? 1 : 0;
    // What the talker list needs once the console has left its place.
    ONLINE_ID talkers[ONLINECONSOLE_USERS_MAX] = {};
    const int32_t talkerCount = console->userCount;
    for (int32_t u = 0; u < talkerCount; ++u) talkers[u] = console->users[u].userId;
    const int32_t hadDescriptor = console->HasDescriptor();
    const uint64_t consoleId = console->GetConsoleId();

    // Sent while the console is still in its place with its users, so that observers can read it.
    Notify(CONSOLE_REMOVED, reinterpret_cast<uintptr_t>(console));
    console->DetachAll();
    for (int32_t j = i; j + 1 < consoleCount; ++j) consoles[j].MoveFrom(consoles[j + 1]);
    // After the shift the last place is a leftover copy; detached first, it is released without
    // telling anyone that its users left.
    consoles[consoleCount - 1].DetachAll();
    ONLINECONSOLE_Release(&consoles[consoleCount - 1]);
    --consoleCount;
    // With local index 3 and console 1 removed, the local console now sits at 2.
    if (localIndex > i) --localIndex;
    // The local console gone, no other console may stand in for it.
    else if (wasLocal) localIndex = -1;
    if (hostIndex > i) --hostIndex;
    if (wasHost) {
        // The console that followed the old host is passed over while others remain; with none
        // left there is no host.
        hostIndex = consoleCount > 0 ? (i + 1) % consoleCount : -1;
        if (consoleCount > 0 && CanMigrateHost()) {
            // localIndex was already shifted above, so both indexes use the new numbering. If this
            // console takes over, it sends the session record to the others.
            if (hostIndex == localIndex) {
                Probe_AllowAdd(&serviceSessionId);
                SessionMsg_SendSessionData(this);
            }
            OnHostChanged();
        }
    }
    // RegisterTalker skips the local console, so there is nothing to take off the list for it.
    if (!wasLocal) {
        for (int32_t u = 0; u < talkerCount; ++u) VoiceChat_RemoveTalker(talkers[u]);
        if (hadDescriptor) VoiceChat_RemoveTalker(consoleId);
    }
}

int32_t ONLINESESSION::SendTo(ONLINECONSOLE*, const void*, uint32_t, uint32_t) { return 0; }

// Any nonzero flag becomes 1. Only the host sends the new state on; the others just store it.
void ONLINESESSION::SetState(int32_t closedFlag)
{
    closed = closedFlag != 0 ? 1 : 0;
    hostCopies[3] = static_cast<uint32_t>(closed);
    if (IsHost()) SessionMsg_SendState(this);
}

void ONLINESESSION::SetActive(int32_t flag)
{
    flag = flag != 0 ? 1 : 0;
    // Without this, repeating the same state would stop and restart voice.
    if (flag == active) return;
    active = flag;
    // Runs on both changes, so that a start always begins from stopped voice.
    VoiceChat_Stop();
    if (!active) return;
    VoiceChat_Start(nullptr, InputSync_IsOnline() ? 1u : 0u);
    for (int32_t i = 0; i < consoleCount; ++i)
        if (i != localIndex) RegisterTalker(&consoles[i]);
}

ONLINESESSION_HANDLER ONLINESESSION::GetMessageHandler() { return nullptr; }

int32_t ONLINESESSION::ReportLost(int32_t flag)
{
    if (callbackA != nullptr) callbackA(this, flag);
    return 0;
}

void ONLINESESSION::OnHostChanged()
{
    if (callbackB != nullptr) callbackB(this, hostIndex);
}

int32_t ONLINESESSION::OnHostData() { return 0; }
int32_t ONLINESESSION::IsVoiceEnabled(const ONLINEUSER*) { return 1; }
int32_t ONLINESESSION::CanMigrateHost() { return 1; }
int32_t ONLINESESSION::IsLive() { return 0; }
void ONLINESESSION::SendKeepAlive() { SessionMsg_SendKeepAlive(this); }

int32_t ONLINESESSION::Merge(const ONLINESESSION* other)
{
    // Consoles are counted without looking for duplicates, so one present in both sessions counts
    // twice and can make the merge refuse.
    if (other == this || consoleCount + other->consoleCount > ONLINESESSION_CONSOLES_MAX) return 0;
    // The other session stays as it is. Its host becomes this session's host, unless that console
    // was already here, since PlaceConsole then returns early.
    for (int32_t i = 0; i < other->consoleCount; ++i) PlaceConsole(&other->consoles[i], i == other->hostIndex ? 1 : 0);
    return 1;
}

// Observers are detached from each console before its release, so they hear one CONSOLES_CLEARED
// in place of a message per user. Capacity is lost too, so callers that go on using the session
// have to set it again.
void ONLINESESSION::RemoveAllConsoles()
{
    for (int32_t i = 0; i < consoleCount; ++i) {
        for (int32_t k = 0; k < count_; ++k) consoles[i].Detach(observers_[k]);
        ONLINECONSOLE_Release(&consoles[i]);
    }
    localIndex = hostIndex = capacity = -1;
    consoleCount = 0;
    Notify(CONSOLES_CLEARED, 0);
}

// Compares places in the table, not network addresses, so a copy of a console gives -1.
int32_t ONLINESESSION::GetConsoleIndex(const ONLINECONSOLE* console) const
{
    for (int32_t i = 0; i < consoleCount; ++i)
        if (&consoles[i] == console) return i;
    return -1;
}

// The base constructor runs only the base Reset, so the fields of this class need this second
// call.
ONLINEGAMESESSION::ONLINEGAMESESSION() { ONLINEGAMESESSION::Reset(); }

void ONLINEGAMESESSION::Reset()
{
    ONLINESESSION::Reset();
    for (PENDING_CONNECTION& p : pending) {
        OnlineLink_Stop(&p.link);
        OnlineLink_Init(&p.link);
        p.channel = -1;
        p.readySent = 0;
    }
    pendingCount = 0;
    registrationResult = 2;
    latency = secondFigure = -1.0f;
    renewalTimer = 0.0f;
    listener = acceptChannel = -1;
    for (int32_t& c : channels) c = -1;
    lostReportGuard = hostLost = 0;
    connected = 0;
    recordSent = 0;
}

int32_t ONLINEGAMESESSION::OnHostData() { return InputSync_IsOnline(); }

// The kind is set once here, because Reset does not touch it.
ONLINELOBBYSESSION::ONLINELOBBYSESSION() { kind = ONLINESESSION_LOBBY; }

ONLINEPARTY::ONLINEPARTY()
{
    kind = ONLINESESSION_PARTY;
    ONLINEPARTY::Reset();
}

void ONLINEPARTY::Reset()
{
    ONLINESESSION::Reset();
    listener = acceptChannel = -1;
    for (int32_t& c : channels) c = -1;
    connected = 0;
    recordSent = 0;
    hostLost = 0;
}

// ---- The module ----

namespace {

CONSOLE_DESCRIPTOR g_localDescriptor = {};
// Kept apart from the descriptor itself, so that a descriptor with a zero id can also be set on
// purpose.
int32_t g_localDescriptorSet = 0;

// Null past the last instance is what ends the loops that count up from 0. Negative game indexes
// are not tested, so callers have to start at 0.
ONLINESESSION* Instance(int32_t kind, int32_t i)
{
    POOL& p = Pool();
    if (kind == ONLINESESSION_GAME) return i < ONLINE_GAME_SESSIONS ? &p.games[i] : nullptr;
    if (i != 0) return nullptr;
    return kind == ONLINESESSION_LOBBY ? static_cast<ONLINESESSION*>(&p.lobby) : kind == ONLINESESSION_PARTY ? &p.party : nullptr;
}

// Visits every place in the pool, in use or not, so a caller that wants only live sessions tests
// inUse itself.
template <typename F>
void ForEachInstance(F f)
{
    for (int32_t kind = 0; kind < ONLINESESSION_KINDS; ++kind)
        for (int32_t i = 0; ONLINESESSION* s = Instance(kind, i); ++i) f(s);
}

}  // namespace

const CONSOLE_DESCRIPTOR* OnlineSession_GetLocalDescriptor()
{
    if (g_localDescriptorSet) return &g_localDescriptor;
    // One static buffer is rebuilt on each call, so a caller that keeps the result has to copy it.
    static CONSOLE_DESCRIPTOR made;
    made = CONSOLE_DESCRIPTOR{};
    made.address = *OnlineLink_GetLocalAddress();
    const ONLINE_ID id = OnlineAccount_GetUserId();
    // Without a signed-in user only the address is filled in; AddLocalConsole takes the zero id as
    // no descriptor.
    if (id == 0) return &made;
    ConsoleDescriptor_SetId(&made, id);
    // A pad number outside the table falls back to pad 0, as it indexes pads and sets the mask
    // bit: pad 2 gives a mask of 4 and a primary user of 2.
    const uint32_t pad = OnlineAccount_GetPad() < static_cast<uint32_t>(ONLINECONSOLE_USERS_MAX) ? OnlineAccount_GetPad() : 0;
    const char16_t* name = OnlineAccount_GetUserName();
    for (int32_t i = 0; name != nullptr && i < ONLINEUSER_NAME_CHARS && name[i] != 0; ++i) made.pads[pad].name[i] = name[i];
    made.userMask = static_cast<uint8_t>(1u << pad);
    made.primaryUser = static_cast<uint8_t>(pad);
    return &made;
}

void OnlineSession_SetLocalDescriptor(const CONSOLE_DESCRIPTOR* descriptor)
{
    // Passing null goes back to the descriptor built from the signed-in account.
    g_localDescriptorSet = descriptor != nullptr ? 1 : 0;
    g_localDescriptor = descriptor != nullptr ? *descriptor : CONSOLE_DESCRIPTOR{};
}

void OnlineSession_ResetAll()
{
    // Quietly: the watchers of a check that ended may be gone.
    ForEachInstance([](ONLINESESSION* s) {
        s->OBSERVABLE::DetachAll();
        for (ONLINECONSOLE& c : s->consoles) c.DetachAll();
        if (s->inUse) s->Leave();
        s->RemoveAllConsoles();
        s->Reset();
        s->inUse = 0;
    });
    POOL& p = Pool();
    p.currentGame = p.currentLobby = p.currentParty = p.activeSession = nullptr;
}

ONLINESESSION* OnlineSession_Create(int32_t kind, uint32_t identifier)
{
    // An identifier has to be unique among all sessions in use, whatever their kind.
    if (kind < 0 || kind >= ONLINESESSION_KINDS || OnlineSession_FindById(identifier) != nullptr) return nullptr;
    for (int32_t i = 0; ONLINESESSION* s = Instance(kind, i); ++i) {
        if (s->inUse) continue;
        // Has to come before the port and identifier are stored, because it clears both.
        s->Reset();
        s->port = PortOf(kind, i);
        s->identifier = identifier;
        s->inUse = 1;
        return s;
    }
    return nullptr;
}

void OnlineSession_Release(ONLINESESSION* session)
{
    if (session == nullptr) return;
    session->Leave();
    POOL& p = Pool();
    if (p.currentGame == session) p.currentGame = nullptr;
    if (p.currentLobby == session) p.currentLobby = nullptr;
    if (p.currentParty == session) p.currentParty = nullptr;
    if (p.activeSession == session) {
        session->SetActive(0);
        p.activeSession = nullptr;
    }
    // Cleared last, after Leave has closed everything; from here on OnlineSession_Create may hand
    // the place out again.
    session->inUse = 0;
}

ONLINESESSION* OnlineSession_FindById(uint32_t identifier)
{
    ONLINESESSION* found = nullptr;
    ForEachInstance([&](ONLINESESSION* s) {
        // The loop cannot be left early, so the first match is kept and later ones are ignored.
        if (found == nullptr && s->inUse && s->identifier == identifier) found = s;
    });
    return found;
}

ONLINEGAMESESSION* OnlineSession_GetGame(int32_t instance)
{
    return instance >= 0 && instance < ONLINE_GAME_SESSIONS ? &Pool().games[instance] : nullptr;
}

// These give the pool's own objects whether or not they are in use, unlike the current pointers,
// which are null until set.
ONLINELOBBYSESSION* OnlineSession_GetLobby() { return &Pool().lobby; }
ONLINEPARTY* OnlineSession_GetParty() { return &Pool().party; }
void OnlineSession_SetCurrentGame(ONLINESESSION* session) { Pool().currentGame = session; }
void OnlineSession_SetCurrentLobby(ONLINESESSION* session) { Pool().currentLobby = session; }
void OnlineSession_SetCurrentParty(ONLINESESSION* session) { Pool().currentParty = session; }
ONLINESESSION* OnlineSession_GetCurrentGame() { return Pool().currentGame; }
ONLINESESSION* OnlineSession_GetCurrentLobby() { return Pool().currentLobby; }
ONLINESESSION* OnlineSession_GetCurrentParty() { return Pool().currentParty; }
ONLINESESSION* OnlineSession_GetActive() { return Pool().activeSession; }

void OnlineSession_SetActive(ONLINESESSION* session)
{
    POOL& p = Pool();
    if (session == p.activeSession) return;
    if (p.activeSession != nullptr) p.activeSession->SetActive(0);
    // For null or a session not in use, only the old one is switched off here; its pointer stays
    // until OnlineSession_UpdateAll finds it inactive and drops it.
    if (session != nullptr && session->inUse) {
        session->SetActive(1);
        p.activeSession = session;
    }
}

void OnlineSession_UpdateAll(float seconds)
{
    POOL& p = Pool();
    for (ONLINEGAMESESSION& g : p.games)
        if (g.inUse) g.Update(seconds);
    // Names the base version of Update explicitly, where games and the party go through their own.
    if (p.lobby.inUse) p.lobby.ONLINESESSION::Update(seconds);
    if (p.party.inUse) p.party.Update(seconds);
    // A session can turn inactive by itself, for example through Disconnect, so the pointer is
    // brought back in line here.
    if (p.activeSession != nullptr && !p.activeSession->active) {
        p.activeSession->SetActive(0);
        p.activeSession = nullptr;
    }
}

void OnlineSession_LeaveAll()
{
    ForEachInstance([](ONLINESESSION* s) {
        // The sessions stay in use and the current pointers stay set; OnlineSession_Release is
        // what frees a place.
        if (s->inUse) s->Leave();
    });
}

int32_t OnlineSession_IsHost(const ONLINESESSION* session) { return session != nullptr ? session->IsHost() : 0; }

ONLINECONSOLE* OnlineSession_GetConsole(ONLINESESSION* session, int32_t index)
{
    // The range test lets callers pass -1 for no host, no local console or no match and get null
    // back.
    return session != nullptr && index >= 0 && index < session->consoleCount ? &session->consoles[index] : nullptr;
}

ONLINECONSOLE* OnlineSession_GetHostConsole(ONLINESESSION* session)
{
    return session != nullptr ? OnlineSession_GetConsole(session, session->hostIndex) : nullptr;
}

ONLINECONSOLE* OnlineSession_GetLocalConsole(ONLINESESSION* session)
{
    return session != nullptr ? OnlineSession_GetConsole(session, session->localIndex) : nullptr;
}

int32_t OnlineSession_GetConsoleCount(const ONLINESESSION* session) { return session != nullptr ? session->consoleCount : 0; }

int32_t OnlineSession_GetConsoleIndex(const ONLINESESSION* session, const ONLINE_NET_ADDRESS* address)
{
    if (session == nullptr) return -1;
    for (int32_t i = 0; i < session->consoleCount; ++i)
        if (OnlineLink_SameAddress(session->consoles[i].GetAddress(), address)) return i;
    return -1;
}

ONLINECONSOLE* OnlineSession_FindConsole(ONLINESESSION* session, const ONLINE_NET_ADDRESS* address)
{
    return OnlineSession_GetConsole(session, OnlineSession_GetConsoleIndex(session, address));
}

ONLINECONSOLE* OnlineSession_GetConsoleByInput(ONLINESESSION* session, int32_t inputNumber)
{
    // Consoles without an input number hold -1, so a negative request would otherwise match one of
    // them.
    if (session == nullptr || inputNumber < 0) return nullptr;
    for (int32_t i = 0; i < session->consoleCount; ++i)
        if (session->consoles[i].inputNumber == inputNumber) return &session->consoles[i];
    return nullptr;
}

ONLINEUSER* OnlineSession_GetUserByInputSlot(ONLINESESSION* session, int32_t slot)
{
    if (session == nullptr || slot < 0) return nullptr;
    const int32_t lockstep = InputSync_IsOnline();
    for (int32_t c = 0; c < session->consoleCount; ++c) {
        // Without lockstep, only the local console's users are searched.
        if (!lockstep && c != session->localIndex) continue;
        ONLINECONSOLE& console = session->consoles[c];
        for (int32_t u = 0; u < console.userCount; ++u)
            if (console.users[u].GetInputSlot() == slot) return &console.users[u];
    }
    return nullptr;
}

ONLINEUSER* OnlineSession_GetUser(ONLINESESSION* session, int32_t console, int32_t i)
{
    ONLINECONSOLE* c = OnlineSession_GetConsole(session, console);
    return c != nullptr ? c->GetUser(i) : nullptr;
}

int32_t OnlineSession_GetUserCount(const ONLINESESSION* session)
{
    int32_t n = 0;
    for (int32_t c = 0; session != nullptr && c < session->consoleCount; ++c) n += session->consoles[c].userCount;
    return n;
}

// Counts users across the consoles in table order: with 2 users on the first and 3 on the second,
// n = 3 becomes 3 - 2 = 1, the second console's users[1].
ONLINEUSER* OnlineSession_GetUserAt(ONLINESESSION* session, int32_t n)
{
    for (int32_t c = 0; session != nullptr && n >= 0 && c < session->consoleCount; ++c) {
        if (n < session->consoles[c].userCount) return &session->consoles[c].users[n];
        n -= session->consoles[c].userCount;
    }
    return nullptr;
}

// The first match wins, which matters where users of one console share its id. When nothing is
// found, the console output is set to null.
ONLINEUSER* OnlineSession_FindUser(ONLINESESSION* session, ONLINE_ID id, ONLINECONSOLE** console)
{
    for (int32_t c = 0; session != nullptr && c < session->consoleCount; ++c)
        for (int32_t u = 0; u < session->consoles[c].userCount; ++u)
            if (session->consoles[c].users[u].userId == id) {
                if (console != nullptr) *console = &session->consoles[c];
                return &session->consoles[c].users[u];
            }
    if (console != nullptr) *console = nullptr;
    return nullptr;
}

float OnlineSession_GetWorstLatency(const ONLINESESSION* session)
{
    float worst = 0.0f;
    for (int32_t c = 0; session != nullptr && c < session->consoleCount; ++c) {
        const ONLINELINK& link = session->consoles[c].link;
        // Only finished remote links count: 40 and 90 give 90.
        if (c != session->localIndex && link.state == ONLINELINK_DONE && link.results[0] > worst) worst = link.results[0];
    }
    return worst > 0.0f ? worst : kNoLatency;
}
