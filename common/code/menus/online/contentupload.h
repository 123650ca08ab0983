// The user's own side of the content service: the list of what he downloaded (rated or deleted
// there) and the upload of one of his stored roster or game-slider files.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// Texts (the sample text tables word them).
enum : uint32_t {
    CONTENT_MINE_TEXT_TITLE = 0x43444D01u,      // "My downloads: {0}"
    CONTENT_MINE_TEXT_ASK = 0x43444D03u,        // the entry's popup: "{0}"
    CONTENT_MINE_TEXT_RATE = 0x43444D05u,
    CONTENT_MINE_TEXT_DELETE = 0x43444D07u,
    CONTENT_MINE_TEXT_CANCEL = 0x43444D09u,
    CONTENT_MINE_TEXT_NOT_RATED = 0x43444D0Bu,
    CONTENT_MINE_TEXT_RATING = 0x43444D0Du,     // "{0} of 5"
    CONTENT_MINE_TEXT_WHEN = 0x43444D0Fu,       // year, month, day, hour, minute
    CONTENT_MINE_TEXT_EMPTY = 0x43444D11u,
    CONTENT_UPLOAD_TEXT_TITLE = 0x43444D21u,    // "Upload: {0}"
    CONTENT_UPLOAD_TEXT_NAME = 0x43444D23u,     // the keyboard's title
    CONTENT_UPLOAD_TEXT_ITEM = 0x43444D25u,     // the progress popup's item
    CONTENT_UPLOAD_TEXT_DONE = 0x43444D27u,
    CONTENT_UPLOAD_TEXT_FAILED = 0x43444D29u,
    CONTENT_UPLOAD_TEXT_NO_FILES = 0x43444D2Bu,
    CONTENT_UPLOAD_NAME_UNITS = 33,
};

struct CONTENT_MINE_STATE {
    int32_t kind;     // the list's kind selector (5: all)
    int32_t changed;  // the list changed: the settings are saved on leaving
    int32_t uploadKind;
};
const CONTENT_MINE_STATE* ContentMine_GetState();

// The downloaded-content list: the entries of the kind, newest first.
int32_t ContentMyDownload_Count();
// The row's popup: rate (the rating kept in the entry), delete or cancel.
void ContentMyDownload_ChooseEntry(MENU_CONTROLLER* controller, int32_t row);
// The upload of the row's file: loaded into the transfer buffer, named on the keyboard and sent
// behind the progress popup. 1 when the service stored it.
int32_t ContentUpload_UploadFile(MENU_CONTROLLER* controller, int32_t row);

extern const MENU_DEFINITION ContentMyDownloadMenu;
extern const MENU_DEFINITION ContentMyDownloadMenu_Roster;
extern const MENU_DEFINITION ContentMyDownloadMenu_CustomPlaybook;
extern const MENU_DEFINITION ContentMyDownloadMenu_GameSliders;
extern const MENU_DEFINITION ContentUploadMenu;
extern const MENU_DEFINITION ContentUploadMenu_Roster;
extern const MENU_DEFINITION ContentUploadMenu_GameSliders;

void ContentMine_Reset();
