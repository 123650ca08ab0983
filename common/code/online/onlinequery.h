// The online screens' queries: one content search, download or upload in flight, its state in a
// few words the screens poll each frame, and the search's entries collected into a fixed table
// the screens read by index; and the content category list. The client's content service
// (onlinecontent.h) does the talking.
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlinecontent.h"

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
