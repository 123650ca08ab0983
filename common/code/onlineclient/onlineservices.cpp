/*
 * Runs the online client as a small state machine and holds a few core services that share
 * g_client. OnlineClient_Init sets it running and OnlineClient_Shutdown sets it stopping, after
 * which OnlineClient_Update has to be called until it returns 0, as it steps through logout,
 * disconnect and closing. While running, the channel and session work is done by
 * OnlineClient_PollConnected, not by the update. The service address follows its own order: set,
 * resolve, then connect.
 */
#include "common/code/onlineclient/onlineservices.h"

#include <cstring>

#include "common/code/onlineclient/leagueservice.h"
#include "common/code/onlineclient/onlineaccount.h"
#include "common/code/onlineclient/onlineboards.h"
#include "common/code/onlineclient/onlineclub.h"
#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/onlineclient/onlinefeeds.h"
#include "common/code/onlineclient/onlinehost.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/onlineclient/onlineranked.h"
#include "common/code/onlineclient/onlinerecords.h"
#include "common/code/onlineclient/peerchannel.h"
#include "common/code/onlineclient/sidechannel.h"
#include "common/code/onlineclient/streamchannel.h"
#include "host/net/sockets.h"

namespace {

enum : uint8_t {
    SERVICE_ID_LIST = 14,
    SERVICE_TEXT_CHECK = 21,
    SERVICE_ID_REPORT = 25,
};

// One row of the start and stop table. Both pointers are called without a test, so a row needs
// both.
struct MODULE {
    void (*start)();
    void (*stop)();
};

// Started in this order, stopped in the same order; later services join the table as they are
// built.
const MODULE kModules[] = {
    {[] { OnlineHost_Start(); }, [] { OnlineHost_Stop(); }},
    {OnlineClub_Start, OnlineClub_Stop},
    {OnlineRelay_Start, OnlineRelay_Stop},
    {OnlineRanked_Start, OnlineRanked_Stop},
    {OnlineNotice_Start, OnlineNotice_Stop},
    {OnlineFeeds_Start, OnlineFeeds_Stop},
    {OnlineAccount_Start, OnlineAccount_Stop},
    {OnlineContent_Start, OnlineContent_Stop},
    {OnlineMessages_Start, OnlineMessages_Stop},
    {OnlineRecords_Start, OnlineRecords_Stop},
    {OnlineInvites_Start, OnlineInvites_Stop},
    {LeagueService_Start, LeagueService_Stop},
};

struct CLIENT {
    int32_t state;
    void* currentObject;
    // Only the first idCount entries are valid, and their order means nothing because a removal
    // moves the last one.
    ONLINE_ID ids[ONLINE_ID_LIST_MAX];
    uint32_t idCount;
    int32_t idListEnabled;
    uint32_t textCount;
    int32_t textReplied;
    // 0 when the texts passed. It keeps the previous check's value until the next reply arrives.
    uint32_t textResult;
};

struct SERVICE_ADDRESS {
    uint32_t configured;  // the address the settings give
    uint16_t port;
    // Stays 0 until OnlineService_ResolveAddress copies the configured address here, and
    // connecting is refused while it is 0.
    uint32_t address;  // after a lookup
    int32_t lookup;    // 0 none, 1 pending, 2 done
};

CLIENT g_client;
SERVICE_ADDRESS g_service = {0, ONLINE_SERVICE_PORT, 0, 0};
uint16_t g_clientId = ONLINE_CLIENT_ID;
const uint32_t kNullAddress = 0;

bool SignedIn() { return OnlineClient_GetSessionState() == ONLINE_SESSION_SIGNED_IN; }

// Reached either from the disconnect callback or from the update when it finds the session idle,
// so both ways out of the disconnecting state end in closing.
void AfterDisconnect()
{
    OnlineClient_ResetSession();
    g_client.state = ONLINE_CLIENT_CLOSING;
    OnlineAccount_Clear();
}

void OwnDisconnect(int32_t, void*) { AfterDisconnect(); }

void TextCheckHandler(const ONLINE_MESSAGE* m)
{
    // Replies of another type leave the check pending.
    if (m->type != 1) return;
    ONLINE_MSG_READER r = OnlineMsg_Reader(m->payload, m->payloadLength);
    uint32_t result = 0;
    OnlineMsg_ReadU32(&r, &result);
    // A reply without its result word does not pass the texts.
    g_client.textResult = r.broken ? 1u : result;
    g_client.textReplied = 1;
}

// Types 1, 2 and 3 are add, remove and clear. A clear passes no id and so sends an empty payload.
int32_t SendIdList(uint8_t type, const ONLINE_ID* id)
{
    uint8_t payload[8];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    if (id != nullptr) OnlineMsg_WriteId(&w, id);
    return OnlineClient_Send(SERVICE_ID_LIST, type, 0, 0, payload, static_cast<uint32_t>(w.at - payload)) > 0 ? 1 : 0;
}

}  // namespace

// Afterwards the id list is disabled, so it has to be enabled again before OnlineClient_IdListAdd
// accepts anything.
void OnlineServices_OnConfigure()
{
    g_client.idCount = 0;
    g_client.idListEnabled = 0;
    OnlineClient_RegisterService(SERVICE_TEXT_CHECK, TextCheckHandler);
    OnlineClient_RegisterService(ONLINE_HOST_SERVICE, OnlineHost_OnMessage);
    OnlineClient_RegisterService(ONLINE_BOARDS_SERVICE, OnlineBoards_OnMessage);
}

int32_t OnlineClient_Init()
{
    // The pools before the first acknowledged datagram, or no copies are kept.
    PeerPool_Init();
    StreamChannel_InitAll();
    for (const MODULE& m : kModules) m.start();
    g_client.state = ONLINE_CLIENT_RUNNING;
    return 1;
}

int32_t OnlineClient_Shutdown()
{
    for (const MODULE& m : kModules) m.stop();
    g_client.state = ONLINE_CLIENT_STOPPING;
    return 1;
}

int32_t OnlineClient_Update()
{
    switch (g_client.state) {
        case ONLINE_CLIENT_OFF: return 0;
        case ONLINE_CLIENT_STOPPING:
            // The state and the callback are set before the logout. If the logout ends the session
            // at once, the callback's move to closing is then not overwritten by this step.
            g_client.state = ONLINE_CLIENT_DISCONNECTING;
            OnlineClient_SetDisconnectCallback(OwnDisconnect);
            OnlineAccount_Logout();
            return 1;
        case ONLINE_CLIENT_DISCONNECTING:
            // Covers a session that is already idle, for which the update does not wait for the
            // callback.
            if (OnlineClient_GetSessionState() == ONLINE_SESSION_IDLE) {
                AfterDisconnect();
            } else {
                OnlineClient_IsPlatformReady();
                OnlineClient_UpdateSession();
            }
            return 1;
        case ONLINE_CLIENT_CLOSING:
            // Closing lasts until the platform is no longer ready, that is until the network's
            // start count drops to 0 or the configured address is set to 0. Only then does the
            // update return 0.
            if (!OnlineClient_IsPlatformReady()) {
                g_client.state = ONLINE_CLIENT_OFF;
                return 0;
            }
            return 1;
        default: return 1;
    }
}

// Returns 1 while nothing is wrong, which includes a client that is not running. With the platform
// not ready it is 1 only if no account is present; otherwise the session update decides, after the
// channels have been served.
int32_t OnlineClient_PollConnected()
{
    if (g_client.state != ONLINE_CLIENT_RUNNING) return 1;
    if (!OnlineClient_IsPlatformReady()) return OnlineAccount_IsPresent() == 0 ? 1 : 0;
    PeerChannel_UpdateAll();
    StreamChannel_UpdateAll();
    SideChannel_Receive();
    return OnlineClient_UpdateSession() == 1 ? 1 : 0;
}

int32_t OnlineClient_GetState() { return g_client.state; }
uint16_t OnlineClient_GetClientIdValue() { return OnlineClient_GetClientId(); }
uint32_t OnlineClient_GetSecondsOnline() { return OnlineClock_GetSecondsOnline(); }
void OnlineClient_SetCurrentObject(void* object) { g_client.currentObject = object; }
void* OnlineClient_GetCurrentObject() { return g_client.currentObject; }
int32_t OnlineClient_IsCurrentObject(const void* object) { return g_client.currentObject == object ? 1 : 0; }
int32_t OnlineId_Equal(const ONLINE_ID* a, const ONLINE_ID* b) { return *a == *b ? 1 : 0; }
const uint32_t* OnlineConsole_NullAddress() { return &kNullAddress; }
// Compares the value and not the pointer, so any address word of 0 counts as null.
int32_t OnlineConsole_IsNull(const uint32_t* address) { return *address == kNullAddress ? 1 : 0; }
uint32_t OnlineConsole_GetAddress(const uint32_t* address) { return *address; }

// Features without a rule below are allowed, and `out`, when given, is always set to 0.
int32_t OnlineClient_IsFeatureAllowed(int32_t feature, int32_t* out)
{
    if (out != nullptr) *out = 0;
    const uint32_t flags = OnlineAccount_GetFlags();
    if (feature == 251 || feature == 252) return (flags & (1u << 8)) == 0 ? 1 : 0;
    if (feature == 254) {
        if ((flags & (1u << 7)) != 0) return 0;
        // With bit 9 set, the number in bits 24-30 has to be at least 6: flags 0x05000200 are
        // refused, 0x06000200 are allowed.
        if ((flags & (1u << 9)) != 0 && ((flags >> 24) & 0x7Fu) < 6) return 0;
    }
    return 1;
}

// Disabling keeps the stored ids: OnlineClient_IdListContains then answers 0 while
// OnlineClient_IdListCount still counts them.
void OnlineClient_IdListEnable(int32_t enabled) { g_client.idListEnabled = enabled ? 1 : 0; }

int32_t OnlineClient_IdListAdd(const ONLINE_ID* id)
{
    if (!SignedIn() || !g_client.idListEnabled || id == nullptr || g_client.idCount >= ONLINE_ID_LIST_MAX) return 0;
    // The id is stored before the send, so a result of 0 can also mean that it is in the list but
    // the message was not queued.
    g_client.ids[g_client.idCount++] = *id;
    return SendIdList(1, id);
}

int32_t OnlineClient_IdListRemove(const ONLINE_ID* id)
{
    if (!SignedIn() || !g_client.idListEnabled || id == nullptr || g_client.idCount == 0) return 0;
    for (uint32_t i = 0; i < g_client.idCount; ++i) {
        if (g_client.ids[i] == *id) {
            // The last entry fills the gap: removing B from A, B, C, D leaves A, D, C. The message
            // goes out even when the id was not found.
            g_client.ids[i] = g_client.ids[--g_client.idCount];
            break;
        }
    }
    return SendIdList(2, id);
}

// Needs a signed-in session but not an enabled list, and leaves the list disabled.
int32_t OnlineClient_IdListClear()
{
    if (!SignedIn()) return 0;
    g_client.idCount = 0;
    g_client.idListEnabled = 0;
    return SendIdList(3, nullptr);
}

int32_t OnlineClient_IdListContains(const ONLINE_ID* id)
{
    if (!g_client.idListEnabled || id == nullptr) return 0;
    for (uint32_t i = 0; i < g_client.idCount; ++i)
        if (g_client.ids[i] == *id) return 1;
    return 0;
}

uint32_t OnlineClient_IdListCount() { return g_client.idCount; }

int32_t OnlineClient_CheckTexts(uint32_t count, const char16_t* const* texts)
{
    // Cleared first so that the reply to an earlier check is not taken for the answer to this one.
    g_client.textReplied = 0;
    if (!SignedIn()) return 1;
    g_client.textCount = count;
    // Room for the 16-bit count and 32 texts of 256 two-byte units, 16,386 bytes. Being static, it
    // is shared by all calls, so two must not overlap.
    static uint8_t payload[2 + 32 * 2 * 256];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteU16(&w, static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) OnlineMsg_WriteWideString(&w, texts[i]);
    // Texts past the buffer are not sent at all: the check stays pending, never passed unseen.
    if (!w.broken) OnlineClient_Send(SERVICE_TEXT_CHECK, 1, 0, 0, payload, static_cast<uint32_t>(w.at - payload));
    return 1;
}

int32_t OnlineClient_IsTextCheckPending() { return g_client.textReplied ? 0 : 1; }
// Means something only once OnlineClient_IsTextCheckPending returns 0, since until then the result
// is that of an earlier check or the initial 0.
int32_t OnlineClient_IsTextCheckClean() { return g_client.textResult == 0 ? 1 : 0; }

int32_t OnlineClient_ReportId(uint32_t value, const ONLINE_ID* id)
{
    if (!SignedIn()) return 0;
    uint8_t payload[12];
    ONLINE_MSG_WRITER w = OnlineMsg_Writer(payload, sizeof payload);
    OnlineMsg_WriteId(&w, id);
    OnlineMsg_WriteU32(&w, value);
    // The whole 12-byte buffer is sent, which relies on the id and the value filling it.
    return OnlineClient_Send(SERVICE_ID_REPORT, 1, 0, 0, payload, sizeof payload) > 0 ? 1 : 0;
}

int32_t OnlineClient_IsPlatformReady() { return Os_NetGetStartCount() > 0 && g_service.configured != 0 ? 1 : 0; }

// A port of 0 selects the default. A new address takes effect at the next resolve, a new port at
// the next connect.
void OnlineService_SetAddress(uint32_t ipv4, uint16_t port)
{
    g_service.configured = ipv4;
    g_service.port = port != 0 ? port : static_cast<uint16_t>(ONLINE_SERVICE_PORT);
}

void OnlineService_SetClientId(uint16_t clientId) { g_clientId = clientId; }

void OnlineService_ResolveAddress(const char16_t*)
{
    // Finished at once, so OnlineService_IsLookupPending is 0 straight afterwards.
    g_service.address = g_service.configured;
    g_service.lookup = 2;
}

uint32_t OnlineService_GetAddress() { return g_service.address; }

int32_t OnlineService_Connect(ONLINE_CALLBACK handshakeCallback)
{
    if (g_service.address == 0) return 0;
    OnlineClient_Configure(g_clientId, g_service.address);
    OnlineClient_SetServerPort(g_service.port);
    return OnlineClient_Connect(handshakeCallback);
}

int32_t OnlineService_IsLookupPending() { return g_service.lookup == 1 ? 1 : 0; }

// 0 when signed in, 2 when idle, and 1 for every state between.
int32_t OnlineService_GetConnectStatus()
{
    const int32_t state = OnlineClient_GetSessionState();
    if (state == ONLINE_SESSION_IDLE) return 2;
    return state == ONLINE_SESSION_SIGNED_IN ? 0 : 1;
}
