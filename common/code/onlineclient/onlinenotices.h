// Service notices (service 15): single notices by id, marking them read, the registration form,
// and the notice table the online menus read (three notices, keys 0x30001, 3 and 4).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum : uint32_t {
    ONLINE_NOTICE_SERVICE = 15,
    SERVICE_NOTICE_TEXT_UNITS = 32,
    NOTICES_MAX = 3,
    NOTICE_WEEKLY_TOP = 0x30001u,
    ONLINE_FORM_TEXTS = 8,
};

enum : uint8_t {
    ONLINE_NOTICE_MARK_READ = 1,
    ONLINE_NOTICE_REQUEST = 2,
    ONLINE_NOTICE_FORM = 3,
};

struct SERVICE_NOTICE {
    uint32_t id;
    uint32_t pending;
    uint32_t value;
    char16_t text[SERVICE_NOTICE_TEXT_UNITS];
    uint32_t insertFlag;
    uint32_t flagB;
    uint32_t answeredFlag;
    uint32_t flagD;
    uint8_t count;
    uint8_t spare[3];
};
static_assert(sizeof(SERVICE_NOTICE) == 96 && offsetof(SERVICE_NOTICE, count) == 92, "the notice record");

// The registration form the online registration screen fills.
struct ONLINE_NOTICE_FORM_DATA {
    uint32_t first[2];
    const char16_t* texts[ONLINE_FORM_TEXTS];
    ONLINE_DATE date;
    uint32_t last[2];
};

void OnlineNotice_Start();
void OnlineNotice_Stop();
int32_t OnlineNotice_MarkRead(uint32_t id);
// (0, the notice) for each reply; the callback stays set for the next one.
int32_t OnlineNotice_Request(uint32_t id, ONLINE_CALLBACK callback);
int32_t OnlineNotice_SubmitForm(const ONLINE_NOTICE_FORM_DATA* form);
// Replies whose text did not fit its 32 units (the text is dropped, the notice kept).
uint32_t OnlineNotice_GetDropCount();
// The service's handler (registered by the module's start).
void OnlineNotice_OnMessage(const ONLINE_MESSAGE* message);

// The notice table.
void Notices_Reset();
// Clears the table, resets it and asks for each notice: 0 (the table cleared) when a request
// could not be sent.
int32_t Notices_Refresh();
// The table's reply callback: every reply counts; a notice replaces the entry of its key.
void Notices_OnReply(int32_t code, void* notice);
int32_t Notices_IsRefreshing();
const SERVICE_NOTICE* Notices_GetTable(uint32_t* count);
const char16_t* Notices_GetText(uint32_t key);
uint32_t Notices_GetInsertFlag(uint32_t key);
uint32_t Notices_GetFlagB(uint32_t key);
uint32_t Notices_GetAnsweredFlag(uint32_t key);
uint32_t Notices_GetCount(uint32_t key);
uint32_t Notices_GetValue(uint32_t key);
uint32_t Notices_TakeFlagD(uint32_t key);
void Notices_SetAnsweredFlag(uint32_t key, uint32_t value);
int32_t Notices_SelectPendingInsert();
uint32_t Notices_GetSelectedPending();
uint32_t Notices_GetSelectedKey();
void Notices_MarkRead(uint32_t pending);
// The online menus' routine for a notice the user put away (the menus register it; none: the
// notice is only taken off the pending list).
typedef void (*NOTICE_DISMISS_ROUTINE)(uint32_t key, uint32_t pending);
void Notices_SetDismissRoutine(NOTICE_DISMISS_ROUTINE routine);
// For each entry whose pending word is `pending`, the dismiss routine gets its key and the word;
// then every entry's pending word is cleared.
void Notices_Dismiss(uint32_t pending);
