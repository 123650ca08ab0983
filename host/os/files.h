// Host files and folders: the only place that reaches the operating system's file API.
// Paths are narrow UTF-8 texts; '\' and '/' both separate. Failures leave a numeric error
// code of the Windows family (2 file not found, 3 path not found, ...) in a per-thread word.
#pragma once

#include <cstdint>

// Error codes, numbered as the Windows calls that the engine's devices model report them.
enum OS_FILE_ERROR : uint32_t {
    OS_FILE_ERROR_NONE = 0,
    OS_FILE_ERROR_FILE_NOT_FOUND = 2,
    OS_FILE_ERROR_PATH_NOT_FOUND = 3,
    OS_FILE_ERROR_TOO_MANY_OPEN_FILES = 4,
    OS_FILE_ERROR_ACCESS_DENIED = 5,
    OS_FILE_ERROR_INVALID_HANDLE = 6,
    OS_FILE_ERROR_NOT_ENOUGH_MEMORY = 8,
    OS_FILE_ERROR_NOT_SAME_DEVICE = 17,
    OS_FILE_ERROR_NO_MORE_FILES = 18,
    OS_FILE_ERROR_WRITE_PROTECT = 19,
    OS_FILE_ERROR_SHARING_VIOLATION = 32,
    OS_FILE_ERROR_HANDLE_EOF = 38,
    OS_FILE_ERROR_FILE_EXISTS = 80,
    OS_FILE_ERROR_INVALID_PARAMETER = 87,
    OS_FILE_ERROR_DISK_FULL = 112,
    OS_FILE_ERROR_INVALID_NAME = 123,
    OS_FILE_ERROR_DIR_NOT_EMPTY = 145,
    OS_FILE_ERROR_ALREADY_EXISTS = 183,
    OS_FILE_ERROR_FILENAME_EXCED_RANGE = 206,
    OS_FILE_ERROR_DIRECTORY = 267,
    OS_FILE_ERROR_GEN_FAILURE = 31,
};

// Code of the last failing call of this module on the calling thread (0 after a success).
uint32_t Os_FileGetLastError();
void Os_FileSetLastError(uint32_t code);

// Open file; null when none.
typedef struct OS_FILE_OBJECT* OS_FILE;

enum OS_FILE_OPEN : uint32_t {
    OS_FILE_OPEN_READ = 0,          // read, file must exist
    OS_FILE_OPEN_READ_SHARED = 1,   // read, file must exist, writers may share it
    OS_FILE_OPEN_WRITE = 2,         // write, file must exist, kept as it is
    OS_FILE_OPEN_WRITE_ALWAYS = 3,  // write, created when missing, kept as it is otherwise
    OS_FILE_OPEN_CREATE = 4,        // write, created or truncated
};

OS_FILE Os_FileOpen(const char* path, OS_FILE_OPEN mode);
bool Os_FileClose(OS_FILE file);
// Positional transfers: the offset is given with each call; a read at or past the end succeeds
// with fewer (or zero) bytes done.
bool Os_FileRead(OS_FILE file, void* buffer, uint32_t size, uint64_t offset, uint32_t* done);
bool Os_FileWrite(OS_FILE file, const void* data, uint32_t size, uint64_t offset, uint32_t* done);
bool Os_FileGetSize(OS_FILE file, uint64_t* size);

bool Os_FileDelete(const char* path);
// Moves a file or folder; fails with OS_FILE_ERROR_ALREADY_EXISTS when the target exists.
bool Os_FileRename(const char* oldPath, const char* newPath);
// Moves a file over the target in one step: a reader of the target sees the old file or the new
// one, never a part of either. Both must lie on one volume.
bool Os_FileReplace(const char* oldPath, const char* newPath);
// One folder; fails with OS_FILE_ERROR_ALREADY_EXISTS when it exists.
bool Os_FolderCreate(const char* path);
// An empty folder; OS_FILE_ERROR_DIR_NOT_EMPTY otherwise.
bool Os_FolderRemove(const char* path);

// Calendar fields of a file time, universal time: month 1 to 12, day 1 to 31.
struct OS_FILE_DATE {
    uint16_t year;
    uint16_t month;
    uint16_t day;
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t millisecond;
};

struct OS_FILE_TIMES {
    OS_FILE_DATE creation;
    OS_FILE_DATE lastAccess;
    OS_FILE_DATE lastWrite;
};

bool Os_FileGetTimes(const char* path, OS_FILE_TIMES* times);
// Sets the last access and last write times.
bool Os_FileSetWriteTime(const char* path, const OS_FILE_DATE* time);

// Folder search over a pattern "folder/name", the name holding '*' (any run) and '?' (one
// character); letters match without regard to case, and a name pattern ending in ".*" also
// matches names without that dot ("*.*" matches every name). "." and ".." come first when
// they match, the other entries in name order. A pattern without wildcards names one entry.
enum { OS_FIND_NAME_MAX = 260 };

struct OS_FIND_DATA {
    char name[OS_FIND_NAME_MAX];
    uint64_t size;
    uint32_t isFolder;
    OS_FILE_TIMES times;
};

typedef struct OS_FIND_OBJECT* OS_FIND;

// Null with OS_FILE_ERROR_FILE_NOT_FOUND when nothing matches, OS_FILE_ERROR_PATH_NOT_FOUND
// when the folder is missing.
OS_FIND Os_FindFirst(const char* pattern, OS_FIND_DATA* data);
// False with OS_FILE_ERROR_NO_MORE_FILES at the end.
bool Os_FindNext(OS_FIND find, OS_FIND_DATA* data);
bool Os_FindClose(OS_FIND find);

// Space of the volume holding the path: bytes free to this user and total bytes.
bool Os_FolderGetSpace(const char* path, uint64_t* freeBytes, uint64_t* totalBytes);

// Absolute form of a path, lexically: joined to the current folder when relative, "." and ".."
// steps resolved, '/' separators. Returns the length written, or the size needed including the
// terminator when it does not fit in count characters; 0 on failure.
uint32_t Os_FileGetFullPath(const char* path, char* out, uint32_t count);

bool Os_SetCurrentFolder(const char* path);
// Returns the length written, or 0 when the folder does not fit.
uint32_t Os_GetCurrentFolder(char* out, uint32_t count);

// The per-user data folder ("$XDG_DATA_HOME", else "$HOME/.local/share"), with a trailing '/'.
// Returns the length written, or 0 when it is unknown or does not fit.
uint32_t Os_GetUserDataFolder(char* out, uint32_t count);
// The per-user runtime folder, with a trailing '/': "$XDG_RUNTIME_DIR" when it names a folder of
// this user's, else "hoopgame-runtime/" below the user's data folder (made, private, when
// missing). Returns the length written, or 0 when neither can be had or it does not fit.
uint32_t Os_GetUserRuntimeFolder(char* out, uint32_t count);
