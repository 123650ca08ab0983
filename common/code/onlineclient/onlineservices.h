// The online client as the game drives it: the service modules started and stopped in their
// order, the per-frame step and the connected poll, the small core services (the id list,
// the text check, the id report), the feature permission test, and the service address the
// client connects to.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum ONLINE_CLIENT_STATE : int32_t {
    ONLINE_CLIENT_OFF = 0,
    ONLINE_CLIENT_RUNNING = 1,
    ONLINE_CLIENT_STOPPING = 2,
    ONLINE_CLIENT_DISCONNECTING = 3,
    ONLINE_CLIENT_CLOSING = 4,
};

enum : uint32_t {
    ONLINE_ID_LIST_MAX = 100,
    ONLINE_CLIENT_ID = 6007,
    ONLINE_FEATURE_VOICE = 252,
};

// What a configure of the session resets here: the id list emptied and disabled, and the core
// services' handlers registered again.
void OnlineServices_OnConfigure();

int32_t OnlineClient_Init();
int32_t OnlineClient_Shutdown();
int32_t OnlineClient_Update();
int32_t OnlineClient_PollConnected();
int32_t OnlineClient_GetState();
uint16_t OnlineClient_GetClientIdValue();
uint32_t OnlineClient_GetSecondsOnline();
void OnlineClient_SetCurrentObject(void* object);
void* OnlineClient_GetCurrentObject();
int32_t OnlineClient_IsCurrentObject(const void* object);
int32_t OnlineId_Equal(const ONLINE_ID* a, const ONLINE_ID* b);
const uint32_t* OnlineConsole_NullAddress();
int32_t OnlineConsole_IsNull(const uint32_t* address);
uint32_t OnlineConsole_GetAddress(const uint32_t* address);
// The signed-in account's permission for a feature (its flags, bits 7, 8, 9 and 24-30).
int32_t OnlineClient_IsFeatureAllowed(int32_t feature, int32_t* out = nullptr);

// Service 14: the ids of muted users, at most 100, while the list is enabled.
void OnlineClient_IdListEnable(int32_t enabled);
int32_t OnlineClient_IdListAdd(const ONLINE_ID* id);
int32_t OnlineClient_IdListRemove(const ONLINE_ID* id);
int32_t OnlineClient_IdListClear();
int32_t OnlineClient_IdListContains(const ONLINE_ID* id);
uint32_t OnlineClient_IdListCount();
// Service 21: texts the service checks (names a user typed).
int32_t OnlineClient_CheckTexts(uint32_t count, const char16_t* const* texts);
int32_t OnlineClient_IsTextCheckPending();
int32_t OnlineClient_IsTextCheckClean();
// Service 25.
int32_t OnlineClient_ReportId(uint32_t value, const ONLINE_ID* id);

// Whether the platform can reach the service now (the network started and a service address set).
int32_t OnlineClient_IsPlatformReady();

// The service address: the configured one (a lookup of host names is not made).
void OnlineService_SetAddress(uint32_t ipv4, uint16_t port);
void OnlineService_SetClientId(uint16_t clientId);  // 6007 unless the settings say otherwise
void OnlineService_ResolveAddress(const char16_t* hostName);
uint32_t OnlineService_GetAddress();
int32_t OnlineService_Connect(ONLINE_CALLBACK handshakeCallback);
int32_t OnlineService_IsLookupPending();
int32_t OnlineService_GetConnectStatus();
