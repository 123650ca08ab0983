// The franchise inbox screen: the active team's messages in five folders (every message, then the
// four sender folders), a message read once it stayed selected for a moment and the rotating hint
// line. Opening the quick-navigation bar closes it; closing the bar opens it afresh.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    NEWS_VIEW_OPENING = 0,
    NEWS_VIEW_OPEN = 1,
    NEWS_VIEW_CLOSED = 2,  // while the quick-navigation bar is open
    NEWS_FOLDERS = 5,      // 0 every message, 1..4 a sender's
    NEWS_HINTS = 4,
};
constexpr float NEWS_READ_SECONDS = 1.5f;
constexpr float NEWS_HINT_SECONDS = 3.0f;

struct NEWS_INBOX_STATE {
    int32_t viewState;
    int32_t folder;
    int32_t reading;  // 1 while the message list has the input
    float selectionTimer;
    float hintTimer;
    int32_t hintIndex;
    int32_t hintCount;
    uint32_t hintIds[NEWS_HINTS];  // formatted when shown: no text outlives the screen
};

// Texts of the screen.
enum : uint32_t {
    NEWS_TEXT_HINT_FIRST = 0x3D7B2001u,
    NEWS_TEXT_HINT_FOLDERS_2 = 0x3D7B2003u,
    NEWS_TEXT_HINT_READING_2 = 0x3D7B2005u,
    NEWS_TEXT_HINT_FOLDERS_3 = 0x3D7B2007u,
    NEWS_TEXT_HINT_READING_3 = 0x3D7B2009u,
    NEWS_TEXT_HINT_LAST = 0x3D7B200Bu,
    NEWS_TEXT_UNREAD = 0x3D7B200Du,
    NEWS_TEXT_READ = 0x3D7B200Fu,
    NEWS_TEXT_LABEL_FOLDERS = 0x3D7B2011u,
    NEWS_TEXT_LABEL_MESSAGES = 0x3D7B2013u,
    NEWS_TEXT_LABEL_TITLE = 0x3D7B2015u,
    NEWS_TEXT_FOLDER_ALL = 0x3D7B2017u,
};

// The layout's elements and their clips.
constexpr const char16_t* NEWS_ELEMENT_MESSAGING = u"messaging";
constexpr const char16_t* NEWS_ELEMENT_FOLDERS = u"folder_highlight";
constexpr const char16_t* NEWS_CLIP_OPEN = u"open";
constexpr const char16_t* NEWS_CLIP_CLOSE = u"close";
constexpr const char16_t* NEWS_CLIP_SETTLE = u"settle";
constexpr const char16_t* NEWS_CUE_OPEN = u"Ambient: Inbox Open";
constexpr const char16_t* NEWS_CUE_CLOSE = u"Ambient: Inbox Close";

void News_BuildHints(MENU_CONTROLLER* menu);
void News_OnOpen(MENU_CONTROLLER* menu);
void News_OnPageSetUp(MENU_CONTROLLER* menu);
void News_OnFrame(MENU_CONTROLLER* menu);
void News_ToggleReading(MENU_CONTROLLER* menu);
void News_PrevFolder(MENU_CONTROLLER* menu);
void News_NextFolder(MENU_CONTROLLER* menu);
const NEWS_INBOX_STATE* News_GetState();
// The ring position of the list's n-th row in the current folder (newest first); -1 past the end.
int32_t News_GetRowMessage(int32_t row);
int32_t News_CountFolder(int32_t folder);
// The folder-highlight element's time for a folder: frames 150 + 15 x folder at 60 a second.
float News_FolderTime(int32_t folder);

extern const MENU_DEFINITION FranchiseMenu_News;
