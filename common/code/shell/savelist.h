// The save-file list of the load and save screens: up to 255 files of the save device, filled
// from its listing and read through the n-th visible entry of a type filter; an optional filter
// callback hides entries as they are added.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_LIST;

enum : int32_t {
    SAVE_LIST_CAPACITY = 255,
    SAVE_LIST_NAME_LENGTH = 64,  // units, terminator included
};

struct SAVE_LIST_ENTRY {
    int32_t kind;
    int32_t hidden;
    char16_t fileName[SAVE_LIST_NAME_LENGTH];
    char16_t displayName[SAVE_LIST_NAME_LENGTH];
    int32_t user;
    int32_t value;
    int32_t timeLow;
    int32_t timeHigh;
    int32_t size;  // units of 8 device blocks, at least 1
};

// 0 hides the entry.
typedef int32_t (*SAVE_LIST_FILTER)(const char16_t* fileName, int32_t kind);

void SaveList_Clear();
void SaveList_ClearAll();
int32_t SaveList_Rescan(MENU_CONTROLLER* controller, int32_t argument);
void SaveList_SetFilter(SAVE_LIST_FILTER callback);
int32_t SaveList_Add(int32_t kind, const char16_t* fileName, const char16_t* displayName, int32_t user, int32_t value,
                     int32_t timeLow, int32_t timeHigh, int32_t size);
void SaveList_Remove(int32_t index);
void SaveList_RemoveUser(int32_t user);
int32_t SaveList_GetCount();
int32_t SaveList_IsChanged();
int32_t SaveList_CountVisible(uint32_t mask);
const SAVE_LIST_ENTRY* SaveList_GetVisible(uint32_t mask, int32_t n);
const char16_t* SaveList_GetFileName(uint32_t mask, int32_t n);
const char16_t* SaveList_GetDisplayName(uint32_t mask, int32_t n);
int32_t SaveList_GetKind(uint32_t mask, int32_t n);
int32_t SaveList_GetUser(uint32_t mask, int32_t n);
int32_t SaveList_GetValue(uint32_t mask, int32_t n);
void SaveList_RefreshWidget(uint32_t mask, MENU_LIST* widget, int32_t extraRow);
