// The team club service (12): clubs and their members listed, a club's page, short published
// blobs, membership requests and a lookup by name; and the messaging module on top of the client,
// which relays short user-to-user messages through the team club service (12/9) or the account
// service (20/7).
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum : uint32_t {
    ONLINE_CLUB_SERVICE = 12,
    ONLINE_CLUB_NAME_UNITS = 20,
    ONLINE_CLUB_TITLE_UNITS = 32,
    ONLINE_CLUB_TEXT_UNITS = 255,
    ONLINE_CLUB_DATA_MAX = 2048,
    ONLINE_CLUB_RECEIVERS = 3,
    ONLINE_RELAY_PAYLOAD_MAX = 8191,
    ONLINE_RELAY_NAME_UNITS = 32,
};

enum : uint8_t {
    ONLINE_CLUB_MSG_ENTER = 1,
    ONLINE_CLUB_MSG_LEAVE = 2,
    ONLINE_CLUB_MSG_STATUS = 3,
    ONLINE_CLUB_MSG_LIST = 4,
    ONLINE_CLUB_MSG_PAGE = 5,
    ONLINE_CLUB_MSG_PUBLISH = 6,
    ONLINE_CLUB_MSG_EVENT = 7,
    ONLINE_CLUB_MSG_LOOKUP = 8,
    ONLINE_CLUB_MSG_RELAY = 9,
};

// A 12/4 list entry (a member or a listed game of the club).
struct ONLINE_CLUB_ENTRY {
    ONLINE_ID id;
    uint32_t word1, word2;
    uint16_t length;
    const uint8_t* bytes;  // null when the length is 0
    char16_t name[ONLINE_CLUB_NAME_UNITS];
    uint8_t data[ONLINE_CLUB_DATA_MAX];
};

// A 12/5 page entry and the 12/8 lookup's record.
struct ONLINE_CLUB_PAGE {
    uint8_t data[ONLINE_CLUB_DATA_MAX];
    uint32_t words[4];
    char16_t title[ONLINE_CLUB_TITLE_UNITS];
    char16_t text[ONLINE_CLUB_TEXT_UNITS];
    uint16_t halves[2];
    uint16_t length;
};

// What the service tells the club's receivers (12/7): kind 0 an entry joined (all fields), kind 1
// one left (the id), kind 2 an entry's data changed (the id and the bytes).
struct ONLINE_CLUB_EVENT_RECORD {
    ONLINE_ID id;
    uint32_t word1, word2;
    uint16_t length;
    const uint8_t* bytes;
    char16_t name[ONLINE_CLUB_NAME_UNITS];
    uint8_t data[ONLINE_CLUB_DATA_MAX];
};

struct ONLINE_RELAY_RECORD {
    uint32_t value;
    ONLINE_ID sender;
    char16_t senderName[ONLINE_RELAY_NAME_UNITS];
    uint32_t kind;
    uint16_t length;
    uint16_t via;  // 0 the team club service, 1 the account service
    uint8_t payload[ONLINE_RELAY_PAYLOAD_MAX];
};

void OnlineClub_Start();
void OnlineClub_Stop();
// 12/1: remembers the value (cleared again when the service refuses).
int32_t OnlineClub_Enter(uint32_t value, const char16_t* text, uint16_t length, const void* bytes, ONLINE_CALLBACK callback);
// 12/2: forgets the value, the list and the receivers first.
int32_t OnlineClub_Leave(ONLINE_CALLBACK callback);
// 12/4: the list's callback and the three receivers (kinds 0, 1, 2; they stay set).
int32_t OnlineClub_RequestList(uint32_t value, ONLINE_CALLBACK callback, const ONLINE_CALLBACK receivers[ONLINE_CLUB_RECEIVERS]);
int32_t OnlineClub_RequestPage(uint32_t value, ONLINE_CALLBACK callback);
int32_t OnlineClub_Publish(uint16_t length, const void* bytes);
int32_t OnlineClub_Lookup(const char16_t* name, uint64_t value, ONLINE_CALLBACK callback);
uint32_t OnlineClub_GetRemembered();
// Bit 3 of the second word of a page entry.
int32_t OnlineClub_IsFlagSet(const ONLINE_CLUB_PAGE* page);
// Entries and events dropped for a name, text or data past its room, and replies cut short.
uint32_t OnlineClub_GetDropCount();
void OnlineClub_OnMessage(const ONLINE_MESSAGE* message);

// The messaging module.
void OnlineRelay_Start();
void OnlineRelay_Stop();
// via 0 as 12/9 (with the club's remembered value), via 1 as 20/7; 0 outside a signed-in session.
int32_t OnlineRelay_Send(int32_t via, uint16_t kind, uint32_t value, uint32_t count, const ONLINE_ID* ids, uint16_t length,
                         const void* payload);
void OnlineRelay_SetReceiver(ONLINE_CALLBACK receiver);
// A relayed message that came by the team club service (via 0) or the account service (via 1).
void OnlineRelay_OnMessage(const ONLINE_MESSAGE* message, int32_t via);
