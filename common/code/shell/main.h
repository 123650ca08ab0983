// The game main routine and the program-wide services of the shell: the single running copy,
// the user's save and cache folders (held by the key store), the program's folder, the
// processor test, the default pad user names and the offset-table fix-up.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

// Names of the product and its publisher, used everywhere one of them is needed: the window
// title, the single-instance lock, the key store's key and the user's folders.
#define MAIN_PRODUCT_NAME "HoopGame"
#define MAIN_PUBLISHER_NAME "Hoopworks"

enum : uint32_t {
    MAIN_FOLDER_LENGTH = 260,  // characters of a folder buffer, terminator included
    MAIN_PAD_NAME_LENGTH = 32,
    MAIN_HEADLESS_FRAMES = 30,  // frames a run without a display lasts
    // ... or, while the frame timing report runs, until it is written (an attract game starts
    // after 30 idle seconds), at most these.
    MAIN_HEADLESS_REPORT_FRAMES = 40000,
};

// Exit codes of a start that does not run: another copy of the same user runs; the script of a
// scripted run ("-script FILE") cannot be read or has a bad line.
enum : int32_t { MAIN_EXIT_ALREADY_RUNNING = 1, MAIN_EXIT_BAD_SCRIPT = 2 };


// 1 for the first copy (the lock is kept); 0 when another copy of this user runs: its window is
// asked to come forward, and stderr says so.
int32_t Main_EnforceSingleInstance();
void Main_ReleaseSingleInstance();
// The first copy, each engine update: a later start's request brings the main window forward.
void Main_AnswerOtherInstances();

// Resolved on first use (a failed resolution is tried again on the next call); each ends with
// a separator. Null when the folder cannot be resolved.
const char16_t* Main_GetSavesFolder();
const char16_t* Main_GetCacheFolder();
// The program file's folder, without a trailing separator; null when unknown.
const char16_t* Main_GetGameFolder();
// The key store's value (with a separator appended and written back when it lacks one), else
// the default below the user's data folder, which is then stored. 1 when resolved.
int32_t Main_ResolveUserFolder(char16_t* buffer, const char* valueName);
int32_t Main_ReadRegistryFolder(char16_t* buffer, const char* valueName);
int32_t Main_BuildDefaultFolder(char16_t* buffer, const char* valueName);
void Main_WriteRegistryFolder(const char16_t* buffer, const char* valueName);
// The key under which the folders are kept: "Software\" + publisher + "\" + product.
const char* Main_GetRegistryKey();
// Tests: forget the resolved folders.
void Main_ForgetFolders();

// 1 when " /safemode" (its leading blank, in that case) stands anywhere in `line`, or in the
// process's command line: only the line's own characters are compared.
int32_t Main_LineHasSafeMode(const char16_t* line);
int32_t Main_CommandLineHasSafeMode();

int32_t Main_HasSse2();
void Main_TestProcessor();

const char16_t* Main_GetPadUserName(int32_t pad);
TEXT_HANDLE* Main_GetPadUserText(TEXT_HANDLE* out, int32_t pad);

// Turns the table's self-relative offsets (value v at address a means a + v - 1; 0 is null)
// into addresses in place: the entries offset, then the second word of each entry.
void Main_FixUpOffsetTable(void* table);

// The frame callback that lets the file thread finish its pending completion.
void Main_OnFrameCallback();
