// The online screens' queries: one content search, download or upload in flight, its state in a
// few words the screens poll each frame, and the search's entries collected into a fixed table
// the screens read by index; and the content category list. The client's content service
// (onlinecontent.h) does the talking.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlinecontent.h"
#include "common/code/onlineclient/onlinerecords.h"

struct MENU_CONTROLLER;

enum : int32_t {
    ONLINE_QUERY_FINISHED = 0,   // or idle
    ONLINE_QUERY_RUNNING = 1,
    ONLINE_QUERY_CANCELLED = 2,  // or failed
};

enum : uint32_t {
    ONLINE_QUERY_RESULTS_MAX = 100,
    ONLINE_QUERY_PIECE = 51200,                  // an upload goes in pieces of at most this
    ONLINE_QUERY_KIND_OWNED = 0x10000,           // by owner, and every download
    ONLINE_QUERY_KIND_CATEGORY = 0x20000,
    ONLINE_LIST_MAX = 100,
    ONLINE_MESSAGES_MAX = 50,
};

// The texts of the upload's progress ("{0}%" of the title's item) and cancel answer, of the
// wait while a message is answered, and of the message kinds (1, 2, 4, 8 and 16, then any other).
enum : uint32_t {
    ONLINE_QUERY_TEXT_UPLOAD_PERCENT = 0x4F515201u,
    ONLINE_QUERY_TEXT_CANCEL = 0x4F515203u,
    ONLINE_QUERY_TEXT_ANSWERING = 0x4F515205u,
    ONLINE_QUERY_TEXT_KIND_1 = 0x4F515211u,
    ONLINE_QUERY_TEXT_KIND_2 = 0x4F515213u,
    ONLINE_QUERY_TEXT_KIND_4 = 0x4F515215u,
    ONLINE_QUERY_TEXT_KIND_8 = 0x4F515217u,
    ONLINE_QUERY_TEXT_KIND_16 = 0x4F515219u,
    ONLINE_QUERY_TEXT_KIND_OTHER = 0x4F51521Bu,
};
// The report's popups: the question (formatted with the user's name), the seven reasons of each
// of its two lists and the back answer, the confirmation (formatted with the reason) and its two
// answers, and the thanks once it was sent.
enum : uint32_t {
    ONLINE_REPORT_TEXT_ASK = 0x4F515301u,
    ONLINE_REPORT_TEXT_REASONS = 0x4F515311u,      // + 2 x (7 x list + reason)
    ONLINE_REPORT_TEXT_BACK = 0x4F515303u,
    ONLINE_REPORT_TEXT_CONFIRM = 0x4F515305u,
    ONLINE_REPORT_TEXT_YES = 0x4F515307u,
    ONLINE_REPORT_TEXT_NO = 0x4F515309u,
    ONLINE_REPORT_TEXT_SENT = 0x4F51530Bu,
};
enum : int32_t { ONLINE_REPORT_REASONS = 7 };
constexpr uint32_t OnlineReport_ReasonText(int32_t list, int32_t reason)
{
    return ONLINE_REPORT_TEXT_REASONS + 2u * static_cast<uint32_t>(ONLINE_REPORT_REASONS * list + reason);
}

enum : int32_t {
    ONLINE_MESSAGES_FINISHED = 0,
    ONLINE_MESSAGES_RUNNING = 1,
    ONLINE_MESSAGES_FAILED = 2,
};

// An item to upload: the data stays the caller's until the upload ends.
struct ONLINE_QUERY_UPLOAD {
    uint32_t firstWord;
    uint64_t item;          // 0 for a new item
    uint32_t secondWord;
    uint32_t thirdWord;
    const char16_t* name;         // up to 128 characters
    const char16_t* description;  // up to 256 characters, may be absent
    const void* data;
    uint32_t size;
};

// The result table: allocated before a search, freed when the screen closes.
int32_t OnlineQuery_AllocResults();
int32_t OnlineQuery_FreeResults();
int32_t OnlineQuery_HasResults();

// Searches: status 1 until the service's last entry, then 0 (whatever its code); entries past
// the limit (or past the table, or with no table) are dropped. Not signed in: ends at once, no
// results.
int32_t OnlineQuery_Find(const char16_t* firstText, uint32_t kind, uint32_t type, uint64_t id, const char16_t* secondText);
int32_t OnlineQuery_FindInCategory(uint32_t type, uint32_t firstSelector, uint32_t secondSelector, uint32_t limit);
// A search by uploader (null: any) and title pattern (null: any, '*' matches any run).
int32_t OnlineQuery_StartSearch(const char16_t* uploader, uint32_t type, uint32_t limit, const char16_t* titlePattern);
int32_t OnlineQuery_FindByOwner(uint64_t id, const char16_t* secondText, uint32_t type, uint32_t firstSelector,
                                uint32_t secondSelector, uint32_t limit, const char16_t* firstText);

// Downloads an item into the caller's buffer (`capacity` bytes) until `expected` arrived: status
// 1 while it runs, 0 once the client holds every byte, 2 when the transfer failed.
int32_t OnlineQuery_Download(uint64_t item, void* buffer, uint32_t capacity, uint32_t expected, uint8_t finalByte);

// Sends an upload's first piece; the service's answers take it on piece by piece. 0 when nothing
// could start (an empty item, no data, or not signed in): status 2.
int32_t OnlineQuery_StartUpload(const ONLINE_QUERY_UPLOAD* upload);
// The upload's progress in per cent (of the bytes sent) and the stored item's id once it ended.
int32_t OnlineQuery_GetUploadPercent();
uint64_t OnlineQuery_GetUploadedId();

// An upload behind a modal progress popup on `owner` (its message the title's item with the
// per cent sent): 1 when the service stored the item, 0 when it failed or, with `askToCancel`,
// the user cancelled it (the service is told to drop what it holds).
int32_t OnlineQuery_Upload(uint32_t titleText, const ONLINE_QUERY_UPLOAD* upload, int32_t askToCancel,
                           MENU_CONTROLLER* owner);
// Status 2; the client is not stopped, later entries are still collected.
int32_t OnlineQuery_Cancel();
int32_t OnlineQuery_GetStatus();
// While a download runs, the per cent received; else 0.
int32_t OnlineQuery_GetProgress();
// The entries collected.
int32_t OnlineQuery_GetResult();
const ONLINE_CONTENT_ENTRY* OnlineQuery_GetEntry(int32_t n);
uint64_t OnlineQuery_GetResultId(int32_t n);
uint32_t OnlineQuery_GetResultSize(int32_t n);
uint64_t OnlineQuery_GetResultOwner(int32_t n);

// The reply operations the client calls (public so that checks can give them hostile replies).
void OnlineQuery_OnSearchEntry(int32_t code, void* entry);
void OnlineQuery_OnUploadReply(int32_t code, void* pair);
void OnlineQuery_OnUploadEnd(int32_t code, void* id);

// The content category list: open before asking (a request without an open list is refused).
int32_t OnlineList_Open();
void OnlineList_Close();
// 1 when sent; the list is busy until its last entry, or until it holds 100.
int32_t OnlineList_Request(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
int32_t OnlineList_IsBusy();
int32_t OnlineList_GetCount();
const ONLINE_CONTENT_CATEGORY* OnlineList_GetEntry(int32_t n);
void OnlineList_OnEntry(int32_t code, void* entry);
// One category's details: the batch named by the entry's first word. 1 when sent; 0 for an entry
// the list does not hold. The list is busy until the reply.
int32_t OnlineList_RequestDetails(int32_t n);
// The last details reply's record (null until one carried a record); its items stay valid until
// the next details request.
const ONLINE_CONTENT_BATCH_RECORD* OnlineList_GetDetails();
void OnlineList_OnDetails(int32_t code, void* record);

// ---- The signed-in user's messages (the invitations the service holds for him).
// Clears the list and asks for every message: state 1 until the reply ends (0), or 2 when it
// failed or could not be sent.
int32_t OnlineMessages_Request();
int32_t OnlineMessages_IsBusy();
int32_t OnlineMessages_GetState();
void OnlineMessages_Free();
int32_t OnlineMessages_GetCount();
const ONLINE_INVITATION* OnlineMessages_GetEntry(int32_t n);
// The text of a message's kind.
uint32_t OnlineMessages_GetKindText(int32_t n);
void OnlineMessages_Select(int32_t n);
// The selected message (null when none is selected or the list is freed).
const ONLINE_INVITATION* OnlineMessages_GetSelected();
// Answers a message and waits behind a popup on `owner` until the service answered: 1 when the
// popup ran to its end and the answer was taken.
int32_t OnlineMessages_Answer(uint32_t message, uint64_t session, uint32_t answer, MENU_CONTROLLER* owner);
// Adds the bit (0 to 31) to the notices the user is told of.
void OnlineMessages_Subscribe(int32_t bit);
uint32_t OnlineMessages_GetSubscriptions();
// The reply operations (public for the checks' hostile replies).
void OnlineMessages_OnEntry(int32_t code, void* entry);
void OnlineMessages_OnAnswer(int32_t code, void* id);

// ---- Reporting another user: the reason asked from one of two lists (by `variant`), then
// confirmed, then sent with the user's id; nothing is sent when the user backs out of either
// popup. 1 when the report went out.
class ONLINEUSER;
int32_t OnlineReport_User(const ONLINEUSER* user, int32_t variant, MENU_CONTROLLER* owner);
// The code a reason's answer is sent with: 0 and 1 go as 5 and 6, 2 to 6 as 0 to 4.
int32_t OnlineReport_ReasonCode(int32_t answer);
