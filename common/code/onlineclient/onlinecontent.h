// The content service (3): searches of the users' content and its categories, the chunked
// download of one item into a buffer the caller gives, the chunked upload of one item, and the
// transfer buffer the content screens and the save screens share (a download held until it is
// stored or let go, or a loaded file held for an upload).
#pragma once

#include <cstdint>

#include "common/code/onlineclient/onlineclient.h"

enum : uint32_t {
    ONLINE_CONTENT_SERVICE = 3,
    ONLINE_CONTENT_KIND_OWNED = 0x10000,  // a download of a user's item names its owner
    ONLINE_CONTENT_NAME_UNITS = 17,
    ONLINE_CONTENT_SHORT_UNITS = 32,
    ONLINE_CONTENT_LABEL_UNITS = 64,
    ONLINE_CONTENT_TITLE_UNITS = 128,
    ONLINE_CONTENT_TEXT_UNITS = 256,
    ONLINE_CONTENT_BATCH_MAX = 50,
    ONLINE_CONTENT_BATCH_TEXTS = 5,
};

enum : uint8_t {
    ONLINE_CONTENT_LIST = 1,
    ONLINE_CONTENT_DOWNLOAD = 2,
    ONLINE_CONTENT_MARK = 3,
    ONLINE_CONTENT_CATEGORIES = 4,
    ONLINE_CONTENT_UPLOAD_BEGIN = 5,
    ONLINE_CONTENT_UPLOAD_CHUNK = 6,
    ONLINE_CONTENT_UPLOAD_END = 7,
    ONLINE_CONTENT_BATCH = 8,
    ONLINE_CONTENT_RESULT = 9,
};

enum ONLINE_TRANSFER_STATUS : int32_t {
    ONLINE_TRANSFER_IDLE = 0,  // or finished
    ONLINE_TRANSFER_UPLOADING = 1,
    ONLINE_TRANSFER_FAILED = 2,
};

// A list query (3/1); its callback gets (0, ONLINE_CONTENT_ENTRY*) per entry, then (0, null).
struct ONLINE_CONTENT_QUERY {
    uint32_t word1;
    uint32_t word2;
    ONLINE_ID id;
    const char16_t* text1;
    uint32_t word3;
    uint32_t word4;
    uint32_t word5;
    const char16_t* text2;
    ONLINE_CALLBACK callback;
};

struct ONLINE_CONTENT_ENTRY {
    uint64_t item;
    uint64_t owner;
    uint32_t words[6];
    ONLINE_DATE date;  // local time
    ONLINE_TIME time;
    char16_t title[ONLINE_CONTENT_TITLE_UNITS];
    char16_t text[ONLINE_CONTENT_TEXT_UNITS];
    char16_t ownerName[ONLINE_CONTENT_NAME_UNITS];
    char16_t label[ONLINE_CONTENT_LABEL_UNITS];
    uint32_t size;
    uint8_t digest[16];
};

// A category (3/4).
struct ONLINE_CONTENT_CATEGORY {
    uint64_t id;
    uint32_t words[5];
    char16_t name[ONLINE_CONTENT_NAME_UNITS];
    char16_t label[ONLINE_CONTENT_LABEL_UNITS];
    uint32_t kind;
};

struct ONLINE_CONTENT_BATCH_ITEM {
    uint16_t first;
    uint16_t second;
    char16_t texts[ONLINE_CONTENT_BATCH_TEXTS][ONLINE_CONTENT_TITLE_UNITS];
    char16_t name[ONLINE_CONTENT_SHORT_UNITS];
    char16_t secondName[ONLINE_CONTENT_SHORT_UNITS];
    uint8_t bytes[3];
};

// A batch (3/8): at most 50 items are kept.
struct ONLINE_CONTENT_BATCH_RECORD {
    uint64_t id;
    uint32_t word;
    const ONLINE_CONTENT_BATCH_ITEM* items;
    char16_t title[ONLINE_CONTENT_TITLE_UNITS];
    uint8_t count;
};

// What an upload begins with (3/5). Its callback stays set between chunks and gets, for each
// chunk the service took, (0, pointer to two u32: the upload's handle and the bytes taken), or
// (code, null).
struct ONLINE_UPLOAD_RECORD {
    uint64_t item;  // 0 for a new item
    uint32_t kind;
    uint32_t room;  // the size the service keeps for it
    uint32_t value;
    char16_t title[ONLINE_CONTENT_TITLE_UNITS + 1];
    char16_t text[ONLINE_CONTENT_TEXT_UNITS + 1];
    uint32_t wordC;
    uint32_t total;
};

// What replies broke since the module started: each was dropped, and the transfer or list it
// belonged to ended.
struct ONLINE_CONTENT_REFUSALS {
    uint32_t entries;      // cut short, or a text past its room
    uint32_t batchItems;   // past the 50 kept
    uint32_t chunks;       // past the buffer, or with no download running
};

void OnlineContent_Start();
void OnlineContent_Stop();
// Service 3's receive handler (the module registers it at start).
void OnlineContent_Handle(const ONLINE_MESSAGE* message);
ONLINE_CONTENT_REFUSALS OnlineContent_GetRefusals();

// Requests: 1 when sent. While not signed in each answers as its kind does: searches call back
// (6, null), the upload's and the closing requests (-1, null), the rest return 0 unanswered.
int32_t OnlineContent_RequestList(const ONLINE_CONTENT_QUERY* query);
// Takes the item's chunks into `buffer` (`capacity` bytes) until `expected` bytes arrived.
int32_t OnlineContent_Download(void* buffer, uint32_t capacity, uint32_t expected, uint32_t kind, uint64_t item,
                               const ONLINE_ID* owner, const char16_t* name, uint8_t flag);
int32_t OnlineContent_Mark(uint64_t item, uint32_t value);
int32_t OnlineContent_RequestCategories(uint32_t a, uint32_t b, uint32_t c, uint32_t d, ONLINE_CALLBACK callback);
int32_t OnlineContent_UploadBegin(const ONLINE_UPLOAD_RECORD* record, const void* chunk, uint32_t length,
                                  ONLINE_CALLBACK callback);
// A further chunk: the upload's handle and the stream offset the chunk starts at.
int32_t OnlineContent_UploadChunk(uint32_t handle, uint32_t offset, const void* chunk, uint32_t length);
// Closes the exchange (abort 1 cancels the upload); the callback gets (code, pointer to the item id).
int32_t OnlineContent_UploadEnd(uint32_t value, uint32_t abort, ONLINE_CALLBACK callback);
int32_t OnlineContent_RequestBatch(uint32_t value, ONLINE_CALLBACK callback);
int32_t OnlineContent_SendResult(uint64_t item, ONLINE_CALLBACK callback);

// The transfer.
float OnlineContent_Progress();
int32_t OnlineContent_IsComplete();
int32_t OnlineContent_GetStatus();
uint32_t OnlineContent_GetReceived();
uint32_t OnlineContent_GetExpected();

// The transfer buffer: allocated for a download or a file to upload, held until freed.
uint8_t* OnlineContent_AllocDownload(uint32_t size);
// Allocates the buffer and downloads a user's item (kind 0x10000) into it.
int32_t OnlineContent_StartDownload(uint32_t size, uint64_t item, const ONLINE_ID* owner);
// 1 while a buffer is held and the session is not ending.
int32_t OnlineContent_HasDownload();
const uint8_t* OnlineContent_GetDownload();
// The bytes held: a finished download's received count, else the buffer's size.
uint32_t OnlineContent_GetDownloadSize();
// A copy of the bytes becomes the held buffer (a file loaded for an upload).
void OnlineContent_StoreDownload(const void* buffer, uint32_t size, uint64_t stamp = 0);
// The service clock when the download finished, in milliseconds of the engine's date and time.
uint64_t OnlineContent_GetDownloadStamp();
void OnlineContent_FreeDownload();

// The program's fetch of one item ("-onlinecontent N"): once signed in, a search finds the item's
// size and the item is downloaded into the transfer buffer, where the save screens find it; each
// outcome is printed ("online: content item N downloaded (S bytes)"). Stepped every frame.
void OnlineContent_FetchStart(uint64_t item);
void OnlineContent_FetchStep();
