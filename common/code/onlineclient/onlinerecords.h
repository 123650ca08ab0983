// Three small services: dated messages (4: the user's message list and one message's text),
// player records (5: a report, the records of a list of users, and one user's record with its
// recent opponents) and invitations (8: invite, answer, withdraw, list). Each module registers
// its handler at start and clears its callback slots at start and stop.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum : uint32_t {
    ONLINE_MESSAGE_SERVICE = 4,
    ONLINE_RECORD_SERVICE = 5,
    ONLINE_INVITE_SERVICE = 8,
    ONLINE_MESSAGE_TEXT_UNITS = 256,
    ONLINE_RECORD_NAME_UNITS = 17,
    ONLINE_RECORD_ROWS = 4,
    ONLINE_RECORD_OPPONENTS = 50,
    ONLINE_INVITE_TEXT_UNITS = 64,
};

enum : uint8_t {
    ONLINE_MESSAGE_LIST = 1,
    ONLINE_MESSAGE_SINGLE = 2,
    ONLINE_RECORD_REPORT = 1,
    ONLINE_RECORD_LIST_A = 2,
    ONLINE_RECORD_USER_C = 3,
    ONLINE_RECORD_LIST_B = 4,
    ONLINE_RECORD_USER_D = 5,
    ONLINE_INVITE_SEND = 1,
    ONLINE_INVITE_ANSWER = 2,
    ONLINE_INVITE_WITHDRAW = 3,
    ONLINE_INVITE_LIST = 4,
};

// 4/1 entry: the date in local time.
struct ONLINE_DATED_MESSAGE {
    uint32_t item;
    ONLINE_DATE date;
    char16_t text[ONLINE_MESSAGE_TEXT_UNITS];
};

// 4/2 record.
struct ONLINE_MESSAGE_TEXT {
    uint32_t value;
    char16_t text[ONLINE_MESSAGE_TEXT_UNITS];
};

// 5/2 and 5/4 entry: a user's standing.
struct ONLINE_RECORD_ENTRY {
    ONLINE_ID user;
    uint32_t words[3];
    uint8_t bytes[2];
};

// One opponent of a player's record, its date-time in local time.
struct ONLINE_RECORD_OPPONENT {
    ONLINE_ID user;
    char16_t name[ONLINE_RECORD_NAME_UNITS];
    ONLINE_DATE date;
    ONLINE_TIME time;
    uint8_t bytes[4];
    uint32_t words[4];
};

// 5/3 and 5/5: a player's record, four rows of three figures and at most 50 opponents (the
// latest first); valid once a reply filled it whole.
struct ONLINE_PLAYER_RECORD {
    uint32_t rows[ONLINE_RECORD_ROWS][3];
    uint8_t bytes[2];
    uint32_t count;
    ONLINE_RECORD_OPPONENT opponents[ONLINE_RECORD_OPPONENTS];
    uint32_t valid;
};

// A player's standing as the screens show it: read from the live record while that is valid,
// else from the copies the owner keeps (the last figures shown).
enum : int32_t {
    ONLINE_RECORD_COUNTS = 2,  // the first row's first two figures: games, games played
    ONLINE_RECORD_NAMES = 2,   // the latest opponents' names
    ONLINE_RECORD_DATES = 3,   // the latest games' dates
};
struct ONLINE_RECORD_OWNER {
    const ONLINE_PLAYER_RECORD* live;
    int32_t counts[ONLINE_RECORD_COUNTS];
    const char16_t* names[ONLINE_RECORD_NAMES];
    uint32_t dates[ONLINE_RECORD_DATES];  // packed as the record's date words are
};

// 8/4 entry.
struct ONLINE_INVITATION {
    ONLINE_ID sender;
    uint64_t game;
    uint64_t session;
    uint32_t invitation;
    uint32_t word;
    ONLINE_DATE date;  // local time
    ONLINE_TIME time;
    uint16_t kind;
    char16_t senderName[ONLINE_RECORD_NAME_UNITS];
    char16_t text[ONLINE_INVITE_TEXT_UNITS];
};

// What replies broke: each entry cut short or with a text past its room ended its reply there;
// opponents past the 50 kept were dropped.
struct ONLINE_RECORDS_REFUSALS {
    uint32_t entries;
    uint32_t opponents;
};

void OnlineMessages_Start();
void OnlineMessages_Stop();
void OnlineRecords_Start();
void OnlineRecords_Stop();
void OnlineInvites_Start();
void OnlineInvites_Stop();
void OnlineMessages_Handle(const ONLINE_MESSAGE* message);
void OnlineRecords_Handle(const ONLINE_MESSAGE* message);
void OnlineInvites_Handle(const ONLINE_MESSAGE* message);
ONLINE_RECORDS_REFUSALS OnlineRecords_GetRefusals();

// Requests: 1 when sent. While not signed in the message and record requests return 0
// unanswered and the invitation requests call back (-1, null) and return 0.
// The list slot stays set: every 4/1 the service sends goes to it.
int32_t OnlineMessages_RequestList(ONLINE_CALLBACK callback);
int32_t OnlineMessages_RequestOne(uint32_t item, ONLINE_CALLBACK callback);

int32_t OnlineRecords_Report(const ONLINE_ID* opponent, uint8_t a, uint8_t b, const uint32_t words[4]);
int32_t OnlineRecords_RequestList(uint8_t type, uint32_t count, const ONLINE_ID* users, ONLINE_CALLBACK callback);
int32_t OnlineRecords_RequestUser(uint8_t type, const ONLINE_ID* user, uint32_t value, ONLINE_CALLBACK callback);
// The name an opponent of a record carries (an empty text for none).
const char16_t* OnlineRecords_GetName(const ONLINE_RECORD_OPPONENT* opponent);
// A record's figures by index (0 or null past the figures it has); a date word packs the year in
// its low half, the month (0 for January) in bits 16-23 and the day in bits 24-31, 0 for none.
int32_t OnlineRecords_IsValid(const ONLINE_PLAYER_RECORD* record);
int32_t OnlineRecords_GetCount(const ONLINE_PLAYER_RECORD* record, int32_t index);
const char16_t* OnlineRecords_GetOpponentName(const ONLINE_PLAYER_RECORD* record, int32_t index);
uint32_t OnlineRecords_GetDateWord(const ONLINE_PLAYER_RECORD* record, int32_t index);
const ONLINE_PLAYER_RECORD* OnlineRecordOwner_GetLive(const ONLINE_RECORD_OWNER* owner);
int32_t OnlineRecordOwner_GetCount(const ONLINE_RECORD_OWNER* owner, int32_t index);
const char16_t* OnlineRecordOwner_GetName(const ONLINE_RECORD_OWNER* owner, int32_t index);
uint32_t OnlineRecordOwner_GetDateWord(const ONLINE_RECORD_OWNER* owner, int32_t index);

int32_t OnlineInvites_Send(uint32_t value, uint64_t game, uint64_t session, const ONLINE_ID* user, const char16_t* text,
                           uint32_t word, ONLINE_CALLBACK callback);
int32_t OnlineInvites_Answer(uint32_t invitation, uint64_t session, uint32_t answer, ONLINE_CALLBACK callback);
int32_t OnlineInvites_Withdraw(uint32_t invitation, ONLINE_CALLBACK callback);
int32_t OnlineInvites_RequestList(uint32_t value, ONLINE_CALLBACK callback);
