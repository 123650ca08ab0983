// The account service (20): the login once the secure channel is up, the signed-in account
// (id, names, flags, status), the logout, the account lists and profiles, and relayed messages;
// beside it the local pads that may join as guests, and the voice talkers the sessions hear.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum : uint32_t {
    ONLINE_ACCOUNT_SERVICE = 20,
    ONLINE_ACCOUNT_NAME_UNITS = 17,
    ONLINE_ACCOUNT_TEXT_UNITS = 64,
    ONLINE_PROFILE_FIELDS = 7,
    ONLINE_PROFILE_UNITS = 80,
    ONLINE_LOGIN_VERSION = 0x20080228u,
    VOICE_TALKERS_MAX = 8,
    VOICE_FRAME_BYTES = 1011,
    ONLINE_LOCAL_PADS = 5,
};

enum : uint8_t {
    ONLINE_ACCOUNT_LOGIN = 1,
    ONLINE_ACCOUNT_LOGOUT = 3,
    ONLINE_ACCOUNT_RELAY = 7,
    ONLINE_ACCOUNT_USER_DATES = 10,
    ONLINE_ACCOUNT_PROFILE = 13,
    ONLINE_ACCOUNT_SET_PROFILE = 14,
    ONLINE_ACCOUNT_STATUS = 15,
    ONLINE_ACCOUNT_VALUE = 16,
    ONLINE_ACCOUNT_USERS = 17,
};

// What a login reply gives the login callback beside its code (the reply's last two fields).
struct ONLINE_LOGIN_RECORD {
    uint32_t value;
    char16_t text[ONLINE_ACCOUNT_TEXT_UNITS];
};

struct ONLINE_USER_DATE {
    ONLINE_ID user;
    ONLINE_DATE date;
    ONLINE_TIME time;
};

struct ONLINE_PROFILE {
    ONLINE_ID user;
    char16_t fields[ONLINE_PROFILE_FIELDS][ONLINE_PROFILE_UNITS];
};

// A user of a user list: 148 bytes, the id at 0, the name at 16, the avatar reference at 144.
struct ONLINE_USER_RECORD {
    ONLINE_ID user;
    uint8_t spare[8];
    char16_t name[ONLINE_ACCOUNT_TEXT_UNITS];
    uint32_t avatar;
};
static_assert(sizeof(ONLINE_USER_RECORD) == 148, "the user record's layout");

// The account module's start and stop: the handler of service 20 and the six callback slots.
void OnlineAccount_Start();
void OnlineAccount_Stop();

// Sends the login request; the session calls it once its channel is up.
void OnlineAccount_Login(ONLINE_CALLBACK callback);
int32_t OnlineAccount_Logout();
void OnlineAccount_Clear();
ONLINE_ID OnlineAccount_GetUserId();
const char16_t* OnlineAccount_GetUserName();
const char16_t* OnlineAccount_GetSecondName();
uint32_t OnlineAccount_GetFlags();
uint32_t OnlineAccount_GetStatus();
const char16_t* OnlineAccount_GetThirdText();
uint32_t OnlineAccount_IsPresent();
uint32_t OnlineAccount_GetPad();
void OnlineAccount_SetPad(uint32_t pad);
uint32_t OnlineAccount_GetGuestCount();
void OnlineAccount_SetStatus(uint32_t status);
int32_t OnlineAccount_RequestUserDates(uint32_t count, const ONLINE_ID* ids, ONLINE_CALLBACK callback);
int32_t OnlineAccount_RequestProfile(const ONLINE_ID* id, ONLINE_CALLBACK callback);
int32_t OnlineAccount_SetProfile(const ONLINE_ID* id, const char16_t* const fields[ONLINE_PROFILE_FIELDS], ONLINE_CALLBACK callback);
int32_t OnlineAccount_RequestUsers(uint32_t count, const ONLINE_ID* ids, ONLINE_CALLBACK callback);
int32_t OnlineAccount_SendValue(const uint32_t* value, const char16_t* text, ONLINE_CALLBACK callback);
int32_t OnlineAccount_SendRelay(const void* bytes, uint32_t length);
// 1 while a profile is asked for or being set (the profile wait's busy answer).
int32_t OnlineAccount_IsProfilePending();
uint32_t OnlineAccount_SetStatusFlags(uint32_t bits, int32_t on);
uint32_t OnlineAccount_GetStatusFlags();
void OnlineAccount_SetStatusData(const void* bytes, uint32_t length);

// Local pads: the controllers on ports 0..4 while the session is signed in.
int32_t OnlineAccount_IsPadUsable(uint32_t pad);
int32_t OnlineAccount_IsGuestPad(uint32_t pad);
uint32_t OnlineAccount_CountGuestPads();
uint32_t OnlineAccount_CountLocalUsers();
// Which controller ports hold a controller: the controller layer's answer, or a check's own.
void OnlineAccount_SetControllerQuery(int32_t (*isConnected)(int32_t port));

// Voice talkers: only with the communications permission; without it nothing changes and 0 answers.
typedef int32_t (*VOICE_SEND)(const void* frame, uint32_t length, uint32_t value);
int32_t VoiceChat_AddTalker(ONLINE_ID user, uint32_t value);
int32_t VoiceChat_RemoveTalker(ONLINE_ID user);
int32_t VoiceChat_Start(VOICE_SEND send, uint32_t value);
int32_t VoiceChat_Stop();
int32_t VoiceChat_SetMuted(ONLINE_ID user, int32_t muted, int32_t apply);
int32_t VoiceChat_IsMuted(ONLINE_ID user);
int32_t VoiceChat_FindTalker(ONLINE_ID user);  // index, or -1
int32_t VoiceChat_IsTalker(ONLINE_ID user);
uint32_t VoiceChat_GetTalkerValue(ONLINE_ID user);
uint32_t VoiceChat_GetTalkerCount();
int32_t VoiceChat_IsRemoteTalking();
// A frame of the local user's voice (1,011 bytes) to the send callback.
int32_t VoiceChat_SendFrame(const uint8_t data[VOICE_FRAME_BYTES]);
// A voice message from a session peer (the frames carry no codec here: a taken frame is counted).
void VoiceChat_OnMessage(const void* message, uint32_t length);
uint32_t VoiceChat_GetFramesTaken();
