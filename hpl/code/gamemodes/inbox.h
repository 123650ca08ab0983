// The franchise inbox: per user slot a ring of 100 e-mail-like messages, each a type, a date and
// up to six typed arguments; sender, subject and body texts are made only when a screen shows one.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "hpl/code/gamemodes/franchise.h"

enum : int32_t {
    INBOX_TYPE_PRE_DRAFT_WORKOUTS = 0,
    INBOX_TYPE_INJURED_TEAMCANPLAY = 1,
    INBOX_TYPE_INJURED_PLAYER = 2,
    INBOX_TYPE_INJURED_TEAMSHORT = 3,
    INBOX_TYPE_INJURED_TEAMLONG = 4,
    INBOX_TYPE_TYRANT_OWNER_WELCOME = 10,
    INBOX_TYPE_HOBBYIST_OWNER_WELCOME = 11,
    INBOX_TYPE_FAN_OWNER_WELCOME = 12,
    INBOX_TYPE_ENTREPRENEUR_OWNER_WELCOME = 13,
    INBOX_TYPE_UPCOMING_FREE_AGENTS = 14,
    INBOX_TYPE_COUNT = 37,
    INBOX_NOT_FOUND = -1,
};

// Argument kinds.
enum : int32_t {
    INBOX_ARG_INT = 1,
    INBOX_ARG_MONEY = 2,
    INBOX_ARG_STRING = 3,
    INBOX_ARG_PLAYER = 4,
    INBOX_ARG_TEXT_INDEX = 5,
    INBOX_ARG_POSITION = 6,
    INBOX_ARG_NAME = 7,
};

struct INBOX_TYPE {
    const char* key;
    int32_t sender;
    int32_t subject;
    int32_t args;
};
const INBOX_TYPE* Inbox_GetType(int32_t type);

// An argument list: (value, adder) pairs applied in order to the message being posted.
typedef void (*INBOX_ADDER)(INBOX_MESSAGE* message, const void* value);
struct INBOX_ARG_ENTRY {
    const void* value;
    INBOX_ADDER add;
};
void Inbox_AddMoneyArg(INBOX_MESSAGE* message, const void* value);      // const float*
void Inbox_AddIntArg(INBOX_MESSAGE* message, const void* value);        // const int32_t*
void Inbox_AddStringArg(INBOX_MESSAGE* message, const void* value);     // const char16_t*
void Inbox_AddPlayerArg(INBOX_MESSAGE* message, const void* value);     // const PLAYER_RECORD*
void Inbox_AddTextIndexArg(INBOX_MESSAGE* message, const void* value);  // const int32_t*
void Inbox_AddPositionArg(INBOX_MESSAGE* message, const void* value);   // const int32_t*
void Inbox_AddNameArg(INBOX_MESSAGE* message, const void* value);       // const NAME_ENTRY*

// Only in the franchise mode: to the team's slot, or with no team to all 8 slots.
void Inbox_Post(int32_t type, const TEAM_RECORD* team, const INBOX_ARG_ENTRY* args, int32_t argCount);
void Inbox_Reset();
void Inbox_ClearSlot(int32_t slot);
void Inbox_ClearTeam(const TEAM_RECORD* team);
int32_t Inbox_GetCount(const TEAM_RECORD* team);
int32_t Inbox_CountUnread();
// Ring position of the n-th newest message of the active team's slot with that sender kind
// (0 any); INBOX_NOT_FOUND when there are fewer (ring position 0 is a message like any other).
int32_t Inbox_FindBySender(const TEAM_RECORD* team, int32_t sender, int32_t n);
int32_t Inbox_CountBySender(const TEAM_RECORD* team, int32_t sender);
int32_t Inbox_GetArgCount(int32_t type);
// The message at a ring position of the active team's slot; null outside the ring.
INBOX_MESSAGE* Inbox_GetMessage(int32_t position);
TEXT_HANDLE* Inbox_GetSubjectText(TEXT_HANDLE* out, int32_t position);
TEXT_HANDLE* Inbox_GetSenderText(TEXT_HANDLE* out, int32_t position);
int32_t Inbox_IsUnread(int32_t position);
TEXT_HANDLE* Inbox_GetDateText(TEXT_HANDLE* out, int32_t position);
TEXT_HANDLE* Inbox_GetBodyText(TEXT_HANDLE* out, int32_t position);
// The body of a message at a ring position: one of the type's wordings, its arguments laid in.
TEXT_HANDLE* Inbox_FormatBody(TEXT_HANDLE* out, const INBOX_MESSAGE* message, int32_t position);
// The wording's text id the body uses (STRINGRES_NOT_FOUND when the table has none).
uint32_t Inbox_PickBodyTextId(const INBOX_MESSAGE* message, int32_t position);

// Texts of the inbox (senders, subjects) and their defaults.
enum : uint32_t {
    INBOX_TEXT_SENDER_DEFAULT = 0x3D60A5E0u,
    INBOX_TEXT_SUBJECT_DEFAULT = 0x3D60A5F0u,
    INBOX_TEXT_SENDER_BASE = 0x3D60A600u,   // + 2 x sender kind 1..5
    INBOX_TEXT_SUBJECT_BASE = 0x3D60A620u,  // + 2 x subject kind 1..12
};
