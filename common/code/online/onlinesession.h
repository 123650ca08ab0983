// Online sessions: groups of consoles (machines) that play or wait together, each console with up
// to five signed-in users. The sessions are a fixed pool of static objects handed out by kind
// (five game sessions, one lobby, one party); screens reach them through the module functions and
// watch them through observers. A session travels as a record of its header and its consoles,
// a console as its descriptor and its users; every record from another console is hostile input
// and is refused whole when it breaks a bound, leaving the session as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/online/observer.h"
#include "common/code/online/onlinelink.h"
#include "common/code/onlineclient/onlinemsg.h"

struct ONLINE_GAME_RECORD;

enum : int32_t {
    ONLINESESSION_CONSOLES_MAX = 10,
    ONLINECONSOLE_USERS_MAX = 5,
    ONLINEUSER_NAME_UNITS = 17,  // 16 characters and the terminator
    ONLINEUSER_NAME_CHARS = 16,
    ONLINE_GAME_SESSIONS = 5,
    ONLINESESSION_MESSAGE_MAX = 1024,
};

enum ONLINESESSION_KIND : int32_t {
    ONLINESESSION_GAME = 0,
    ONLINESESSION_LOBBY = 1,
    ONLINESESSION_PARTY = 2,
    ONLINESESSION_KINDS = 3,
};

// The session ports: a base and per-kind offsets, settings so that two instances run on one
// machine (the second moves its base).
struct ONLINESESSION_PORTS {
    uint16_t base;         // 1100
    uint16_t gameOffset;   // 100: game session i takes base + 100 + i
    uint16_t lobbyOffset;  // 0
    uint16_t partyOffset;  // 50
};
const ONLINESESSION_PORTS* OnlineSession_GetPorts();
void OnlineSession_SetPorts(const ONLINESESSION_PORTS* ports);

// ---- The console descriptor: made by the online client, copied whole into console records ----
struct CONSOLE_DESCRIPTOR_PAD {
    char16_t name[18];  // the first 16 characters are taken
    uint8_t spare[4];
    float rating;  // the user's online rating, shown in bands to the other consoles
};
static_assert(sizeof(CONSOLE_DESCRIPTOR_PAD) == 44, "a pad's entry in the descriptor");
struct CONSOLE_DESCRIPTOR {
    ONLINE_NET_ADDRESS address;  // the console's address, carried with it to every other console
    uint8_t spare0[160];
    uint8_t consoleId[8];  // present when not 0
    uint8_t spare1[12];
    uint32_t flags;  // bit 5 goes with the primary user's voice talker
    CONSOLE_DESCRIPTOR_PAD pads[ONLINECONSOLE_USERS_MAX];
    uint8_t spare2[13];
    uint8_t userMask;  // bit i: pad i has a signed-in user
    uint8_t primaryUser;
    uint8_t is50Hz;
    uint8_t spare3[4];
};
static_assert(sizeof(CONSOLE_DESCRIPTOR) == 464, "the descriptor consoles exchange");
static_assert(offsetof(CONSOLE_DESCRIPTOR, consoleId) == 200);
static_assert(offsetof(CONSOLE_DESCRIPTOR, flags) == 220);
static_assert(offsetof(CONSOLE_DESCRIPTOR, pads) == 224);
static_assert(offsetof(CONSOLE_DESCRIPTOR, userMask) == 457);
static_assert(offsetof(CONSOLE_DESCRIPTOR, is50Hz) == 459);

enum : uint32_t { CONSOLE_DESCRIPTOR_VOICE_BIT = 1u << 5 };

uint64_t ConsoleDescriptor_GetId(const CONSOLE_DESCRIPTOR* descriptor);
void ConsoleDescriptor_SetId(CONSOLE_DESCRIPTOR* descriptor, uint64_t id);

// What AddConsole places: an address and the console's descriptor (none for the local console
// before the client made it, or a host known only by its address).
struct CONSOLE_DESCRIPTOR_REF {
    ONLINE_NET_ADDRESS address;
    const CONSOLE_DESCRIPTOR* descriptor;
};

class ONLINECONSOLE;
class ONLINESESSION;

// ---- Users ----
class ONLINEUSER : public SERIALIZABLE {
public:
    ONLINEUSER() = default;
    ONLINEUSER(const ONLINEUSER&) = default;
    ONLINEUSER& operator=(const ONLINEUSER&) = default;
    ~ONLINEUSER() override = default;
    // 16 + 2 x (name length + 1).
    uint32_t GetPackedSize() const override;
    uint32_t Pack(ONLINE_MSG_WRITER* writer) const override;
    // Refused: a name past 16 characters or without its terminator, a pad outside -1 to 4.
    int32_t Unpack(ONLINE_MSG_READER* reader) override;

    void Clear();
    const char16_t* GetName() const { return name; }
    // At most 16 characters are kept.
    void SetName(const char16_t* text);
    ONLINE_ID GetUserId() const { return userId; }
    int32_t IsUser(ONLINE_ID id) const { return userId == id ? 1 : 0; }
    // From the console's input number and the pad; -1 without a console.
    int32_t GetInputSlot() const;
    void SetMuted(int32_t muted);
    int32_t IsMuted() const;
    // The rating its console's descriptor carries for the pad (0 without one).
    float GetRating() const;

    int32_t kind = 0;
    int32_t pad = -1;
    ONLINECONSOLE* console = nullptr;
    char16_t name[ONLINEUSER_NAME_UNITS] = {};
    ONLINE_ID userId = 0;
};

// The fields a new user takes (AddUser).
struct ONLINEUSER_FIELDS {
    int32_t kind;
    int32_t pad;
    const char16_t* name;
    ONLINE_ID userId;
};

// ---- Consoles ----
enum ONLINECONSOLE_ANSWER : int32_t { ONLINECONSOLE_ANSWER_NONE = 0, ONLINECONSOLE_ANSWERING = 1, ONLINECONSOLE_NOT_ANSWERING = 2 };
enum ONLINECONSOLE_DROP : int32_t { ONLINECONSOLE_DROP_NONE = 0, ONLINECONSOLE_UNDER_QUERY = 1, ONLINECONSOLE_TO_DROP = 2 };

class ONLINECONSOLE : public SERIALIZABLE, public OBSERVABLE {
public:
    ONLINECONSOLE();
    // Copies the observers, restarts the link from the source's address, copies the fields from
    // the user count to the answer state, the users (pointed at this console) and the descriptor;
    // not the drop state or the reports (MoveFrom adds those).
    ONLINECONSOLE(const ONLINECONSOLE& other);
    ONLINECONSOLE& operator=(const ONLINECONSOLE& other);
    ~ONLINECONSOLE() override;
    void MoveFrom(const ONLINECONSOLE& other);

    // 472 + the user records.
    uint32_t GetPackedSize() const override;
    uint32_t Pack(ONLINE_MSG_WRITER* writer) const override;
    // Refused: a user count outside 0 to 5, a primary user index outside -1 to 4, a bad user.
    int32_t Unpack(ONLINE_MSG_READER* reader) override;

    int32_t HasDescriptor() const;
    uint64_t GetConsoleId() const { return ConsoleDescriptor_GetId(&descriptor); }
    const ONLINE_NET_ADDRESS* GetAddress() const { return &link.address; }
    int32_t GetUserCount() const { return userCount; }
    ONLINEUSER* GetUser(int32_t i) { return i >= 0 && i < userCount ? &users[i] : nullptr; }
    const ONLINEUSER* GetUser(int32_t i) const { return i >= 0 && i < userCount ? &users[i] : nullptr; }

    ONLINELINK link;
    int32_t userCount = 0;
    int32_t inUse = 0;
    int32_t registered = 0;
    int32_t primaryUserIndex = -1;
    int32_t inputNumber = -1;
    float keepAliveTimer = 0.0f;
    float silenceTimer = 0.0f;
    uint32_t missedCount = 0;
    uint64_t lastMiss = 0;
    float reportTimer = 0.0f;
    int32_t answerState = ONLINECONSOLE_ANSWER_NONE;
    ONLINEUSER users[ONLINECONSOLE_USERS_MAX];
    CONSOLE_DESCRIPTOR descriptor = {};
    int32_t dropState = ONLINECONSOLE_DROP_NONE;
    int32_t reports[ONLINESESSION_CONSOLES_MAX] = {};

private:
    void CopyFields(const ONLINECONSOLE& other);
};

// Appends a user (raises USER_ADDED); null when the console holds five.
ONLINEUSER* ONLINECONSOLE_AddUser(ONLINECONSOLE* console, const ONLINEUSER_FIELDS* fields);
// Removes the user (raises USER_REMOVED with a copy, the list already closed up); 0 when absent.
int32_t ONLINECONSOLE_RemoveUser(ONLINECONSOLE* console, const ONLINEUSER* user);
void ONLINECONSOLE_InitFromDescriptor(ONLINECONSOLE* console, const CONSOLE_DESCRIPTOR_REF* ref);
// Removes every user, stops the link and empties the slot.
void ONLINECONSOLE_Release(ONLINECONSOLE* console);
// The user whose pad is the primary user index, or null.
ONLINEUSER* ONLINECONSOLE_GetPrimaryUser(ONLINECONSOLE* console);

// ---- Sessions ----
typedef void (*ONLINESESSION_CALLBACK)(ONLINESESSION* session, int32_t value);

struct HOST_RECORD {
    ONLINESESSION_CALLBACK callbackB;  // host changed
    ONLINESESSION_CALLBACK callbackA;  // lost-session reports
    int32_t capacity;
    int32_t closed;
    uint32_t values[2];  // kept for the service
};

struct JOIN_RECORD {
    ONLINESESSION_CALLBACK callbackB;
    ONLINESESSION_CALLBACK callbackA;
    const ONLINE_GAME_RECORD* found;  // the online client's found session
    uint32_t unused;
    uint32_t keyLow, keyHigh;
    int32_t modeValue;
    int32_t capacity;
    int32_t closed;
    uint32_t values[2];
    uint16_t port;
    ONLINE_NET_ADDRESS hostAddress;  // the found session's host
};

enum ONLINESESSION_STATUS : int32_t { ONLINESESSION_IDLE = 0, ONLINESESSION_PENDING = 1, ONLINESESSION_REFUSED = 2 };

// A message of another kind than the control messages, for the kind's handler.
typedef void (*ONLINESESSION_HANDLER)(ONLINESESSION* session, ONLINECONSOLE* from, const uint8_t* bytes, uint32_t length);

// Why session records were refused on receipt (each dropped whole, the session untouched).
struct ONLINESESSION_DROPS {
    uint32_t consoleCount;  // above 10, or more than the session has room for
    uint32_t userCount;     // above 5
    uint32_t strings;       // a name past its room or without its terminator
    uint32_t truncated;     // a record cut short
    uint32_t indexes;       // a host index not among the record's consoles, a pad or primary index out of range
};
ONLINESESSION_DROPS OnlineSession_GetDrops();
void OnlineSession_ClearDrops();

class ONLINESESSION : public SERIALIZABLE, public OBSERVABLE {
public:
    ONLINESESSION();
    ONLINESESSION(const ONLINESESSION&) = delete;
    ONLINESESSION& operator=(const ONLINESESSION&) = delete;
    ~ONLINESESSION() override = default;

    // 34 + the console records.
    uint32_t GetPackedSize() const override;
    uint32_t Pack(ONLINE_MSG_WRITER* writer) const override;
    // The whole record is checked before the session changes: refused records leave it as it was.
    int32_t Unpack(ONLINE_MSG_READER* reader) override;

    // Session observers also watch every console.
    int32_t Attach(OBSERVER* observer) override;
    void Detach(OBSERVER* observer) override;

    virtual void Reset();
    virtual int32_t Host(const HOST_RECORD* record);
    virtual int32_t Join(const JOIN_RECORD* record);
    virtual void Update(float seconds);
    virtual void Leave();
    virtual void Disconnect(int32_t keep);
    // The console placed or replaced, or null (an existing console with replace 0, a bad record).
    virtual ONLINECONSOLE* ReceiveConsole(ONLINE_MSG_READER* reader, int32_t replace);
    virtual ONLINECONSOLE* AddConsole(const CONSOLE_DESCRIPTOR_REF* ref, int32_t host);
    virtual ONLINECONSOLE* PlaceConsole(const ONLINECONSOLE* console, int32_t host);
    virtual ONLINECONSOLE* AddLocalConsole(int32_t host);
    virtual void RemoveConsole(ONLINECONSOLE* console);
    // Bytes sent; the kinds' transports carry it (none here).
    virtual int32_t SendTo(ONLINECONSOLE* console, const void* bytes, uint32_t length, uint32_t flags);
    virtual void SetState(int32_t closedFlag);
    virtual void SetActive(int32_t flag);
    virtual ONLINESESSION_HANDLER GetMessageHandler();
    // 1 when the owner handled the loss (the console stays).
    virtual int32_t ReportLost(int32_t flag);
    virtual void OnHostChanged();
    virtual int32_t OnHostData();
    virtual int32_t IsVoiceEnabled(const ONLINEUSER* user);
    virtual int32_t CanMigrateHost();
    virtual int32_t IsLive();
    virtual void SendKeepAlive();

    // Consoles of another session, placed here when both counts together fit in 10 (else 0).
    int32_t Merge(const ONLINESESSION* other);
    void RemoveAllConsoles();
    int32_t GetConsoleIndex(const ONLINECONSOLE* console) const;
    int32_t IsHost() const { return hostIndex == localIndex ? 1 : 0; }

    int32_t localIndex = -1;
    int32_t hostIndex = -1;
    uint16_t port = 0;
    int32_t capacity = -1;
    int32_t registration = 0;
    uint64_t serviceSessionId = 0;
    uint64_t sessionKey = 0;
    uint32_t identifier = 0;
    int32_t status = ONLINESESSION_IDLE;
    int32_t closed = 0;
    int32_t consoleCount = 0;
    int32_t connected = 0;
    int32_t modeValue = 0;
    uint32_t hostCopies[5] = {};
    int32_t active = 0;
    int32_t inUse = 0;
    ONLINECONSOLE consoles[ONLINESESSION_CONSOLES_MAX];
    const ONLINE_GAME_RECORD* serviceSession = nullptr;
    int32_t peer = -1;
    ONLINESESSION_CALLBACK callbackA = nullptr;
    ONLINESESSION_CALLBACK callbackB = nullptr;
    int32_t kind = ONLINESESSION_GAME;

protected:
    void OnHosted(int32_t code, const ONLINE_GAME_RECORD* game);
    // Brings a console in at index `slot` (a new slot when slot is the count).
    ONLINECONSOLE* Install(int32_t slot, const ONLINECONSOLE* console, int32_t existing);
    void RegisterTalker(ONLINECONSOLE* console);
    static void HostCompleted(int32_t code, ONLINE_GAME_RECORD* game, void* data);
};

struct PENDING_CONNECTION {
    ONLINELINK link;
    int32_t channel;  // -1 none
    int32_t readySent;
};

class ONLINEGAMESESSION : public ONLINESESSION {
public:
    ONLINEGAMESESSION();
    void Reset() override;
    int32_t CanMigrateHost() override { return capacity > 2 ? 1 : 0; }
    int32_t OnHostData() override;
    // The transport (sessiontransport.cpp).
    int32_t Host(const HOST_RECORD* record) override;
    int32_t Join(const JOIN_RECORD* record) override;
    void Update(float seconds) override;
    void Disconnect(int32_t keep) override;
    ONLINECONSOLE* ReceiveConsole(ONLINE_MSG_READER* reader, int32_t replace) override;
    ONLINECONSOLE* PlaceConsole(const ONLINECONSOLE* console, int32_t host) override;
    void RemoveConsole(ONLINECONSOLE* console) override;
    int32_t SendTo(ONLINECONSOLE* console, const void* bytes, uint32_t length, uint32_t flags) override;
    ONLINESESSION_HANDLER GetMessageHandler() override;
    void OnHostChanged() override;
    int32_t IsLive() override;

    PENDING_CONNECTION pending[ONLINESESSION_CONSOLES_MAX] = {};
    int32_t pendingCount = 0;
    float latency = -1.0f;  // milliseconds, for lock-step
    float secondFigure = -1.0f;
    int32_t registrationResult = 2;
    uint32_t matchCriteria[12] = {};
    float renewalTimer = 0.0f;
    int32_t listener = -1;
    int32_t channels[ONLINESESSION_CONSOLES_MAX] = {};
    int32_t acceptChannel = -1;
    int32_t lostReportGuard = 0;
    int32_t pacing = 0;
    int32_t hostLost = 0;
    int32_t recordSent = 0;  // a client's console record went to the host
};

class ONLINELOBBYSESSION : public ONLINESESSION {
public:
    ONLINELOBBYSESSION();
    int32_t SendTo(ONLINECONSOLE* console, const void* bytes, uint32_t length, uint32_t flags) override;
};

class ONLINEPARTY : public ONLINESESSION {
public:
    ONLINEPARTY();
    void Reset() override;
    // The transport (sessiontransport.cpp).
    int32_t Host(const HOST_RECORD* record) override;
    int32_t Join(const JOIN_RECORD* record) override;
    void Update(float seconds) override;
    void Disconnect(int32_t keep) override;
    void RemoveConsole(ONLINECONSOLE* console) override;
    int32_t SendTo(ONLINECONSOLE* console, const void* bytes, uint32_t length, uint32_t flags) override;
    ONLINESESSION_HANDLER GetMessageHandler() override;
    void OnHostChanged() override;
    int32_t OnHostData() override;
    int32_t IsLive() override;

    int32_t listener = -1;
    int32_t channels[ONLINESESSION_CONSOLES_MAX] = {};
    int32_t acceptChannel = -1;
    int32_t recordSent = 0;
    int32_t hostLost = 0;  // a member's channel to the host closed
};

// ---- The module ----
// Empties every instance (the program's start, and checks).
void OnlineSession_ResetAll();
// Null when the identifier is in use or every instance of the kind is.
ONLINESESSION* OnlineSession_Create(int32_t kind, uint32_t identifier);
void OnlineSession_Release(ONLINESESSION* session);
ONLINESESSION* OnlineSession_FindById(uint32_t identifier);
ONLINEGAMESESSION* OnlineSession_GetGame(int32_t instance);
ONLINELOBBYSESSION* OnlineSession_GetLobby();
ONLINEPARTY* OnlineSession_GetParty();
void OnlineSession_SetCurrentGame(ONLINESESSION* session);
void OnlineSession_SetCurrentLobby(ONLINESESSION* session);
void OnlineSession_SetCurrentParty(ONLINESESSION* session);
ONLINESESSION* OnlineSession_GetCurrentGame();
ONLINESESSION* OnlineSession_GetCurrentLobby();
ONLINESESSION* OnlineSession_GetCurrentParty();
void OnlineSession_SetActive(ONLINESESSION* session);
ONLINESESSION* OnlineSession_GetActive();
void OnlineSession_UpdateAll(float seconds);
void OnlineSession_LeaveAll();
// Host index equals local index (both -1 counts as host); 0 for no session.
int32_t OnlineSession_IsHost(const ONLINESESSION* session);
ONLINECONSOLE* OnlineSession_GetHostConsole(ONLINESESSION* session);
ONLINECONSOLE* OnlineSession_GetLocalConsole(ONLINESESSION* session);
int32_t OnlineSession_GetConsoleCount(const ONLINESESSION* session);
ONLINECONSOLE* OnlineSession_GetConsole(ONLINESESSION* session, int32_t index);
ONLINECONSOLE* OnlineSession_FindConsole(ONLINESESSION* session, const ONLINE_NET_ADDRESS* address);
int32_t OnlineSession_GetConsoleIndex(const ONLINESESSION* session, const ONLINE_NET_ADDRESS* address);
ONLINECONSOLE* OnlineSession_GetConsoleByInput(ONLINESESSION* session, int32_t inputNumber);
// The user on an input slot: the session's consoles while lock-step input is on, else only the
// local console.
ONLINEUSER* OnlineSession_GetUserByInputSlot(ONLINESESSION* session, int32_t slot);
// User i of console c.
ONLINEUSER* OnlineSession_GetUser(ONLINESESSION* session, int32_t console, int32_t i);
// All users of the session's consoles, in session order.
int32_t OnlineSession_GetUserCount(const ONLINESESSION* session);
ONLINEUSER* OnlineSession_GetUserAt(ONLINESESSION* session, int32_t n);
ONLINEUSER* OnlineSession_FindUser(ONLINESESSION* session, ONLINE_ID id, ONLINECONSOLE** console);
// The largest measured round trip of the remote consoles; 250 when none is above 0.
float OnlineSession_GetWorstLatency(const ONLINESESSION* session);

// The local console's descriptor: the one the client set, else made from the signed-in account
// (its id, its pad and name, the local address); no id while nobody is signed in.
const CONSOLE_DESCRIPTOR* OnlineSession_GetLocalDescriptor();
void OnlineSession_SetLocalDescriptor(const CONSOLE_DESCRIPTOR* descriptor);
