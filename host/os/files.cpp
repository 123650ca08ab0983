// Host files on POSIX. Large-file offsets even in the 32-bit build.
#define _FILE_OFFSET_BITS 64
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif

#include "host/os/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// One code per thread. Successful calls reset it to 0 through Succeed, so a failure has to be read
// before the thread's next file call.
thread_local uint32_t t_lastError = 0;

// Turns '\' into '/'; a null path is empty.
std::string NativePath(const char* path) {
    std::string out = path ? path : "";
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/". A trailing slash counts as a cut,
// so "a/b/" gives "a/b"; callers that want the real parent trim it first.
std::string ParentOf(const std::string& path) {
    size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The path matters only for ENOENT, where it decides which part is missing: with folder "a"
// present, "a/x" is a missing file, otherwise a missing path. The error comes in by value because
// the stat behind IsFolder can overwrite errno.
uint32_t CodeFromErrno(int err, const std::string& path) {
    switch (err) {
    case 0: return OS_FILE_ERROR_NONE;
    case ENOENT: return IsFolder(ParentOf(path)) ? OS_FILE_ERROR_FILE_NOT_FOUND : OS_FILE_ERROR_PATH_NOT_FOUND;
    case ENOTDIR: return OS_FILE_ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return OS_FILE_ERROR_ACCESS_DENIED;
    case EROFS: return OS_FILE_ERROR_WRITE_PROTECT;
    case EEXIST: return OS_FILE_ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return OS_FILE_ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return OS_FILE_ERROR_DISK_FULL;
    case ENAMETOOLONG: return OS_FILE_ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return OS_FILE_ERROR_TOO_MANY_OPEN_FILES;
    case EXDEV: return OS_FILE_ERROR_NOT_SAME_DEVICE;
    case EBADF: return OS_FILE_ERROR_INVALID_HANDLE;
    case ENOMEM: return OS_FILE_ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: return OS_FILE_ERROR_INVALID_PARAMETER;
    default: return OS_FILE_ERROR_GEN_FAILURE;
    }
}

// Returns false so that a caller can record the code and leave in one statement; Succeed is its
// counterpart.
bool Fail(uint32_t code) {
    t_lastError = code;
    return false;
}

// Reads errno, so it must come directly after the failed call, before any cleanup that could
// change it.
bool FailErrno(const std::string& path) {
    return Fail(CodeFromErrno(errno, path));
}

bool Succeed() {
    t_lastError = 0;
    return true;
}

// Handles carry the descriptor plus one, so that null stays "no file".
int DescriptorOf(OS_FILE file) {
    return static_cast<int>(reinterpret_cast<intptr_t>(file)) - 1;
}

// The result is in UTC, and Os_FileSetWriteTime reads its dates the same way. The nanoseconds are
// cut, not rounded: 1999999 gives 1 millisecond. A time that gmtime_r cannot express gives an
// all-zero date.
OS_FILE_DATE DateFromTime(int64_t seconds, uint32_t nanoseconds) {
    OS_FILE_DATE date = {};
    time_t t = static_cast<time_t>(seconds);
    struct tm fields;
    if (!gmtime_r(&t, &fields)) return date;
    date.year = static_cast<uint16_t>(fields.tm_year + 1900);
    date.month = static_cast<uint16_t>(fields.tm_mon + 1);
    date.day = static_cast<uint16_t>(fields.tm_mday);
    date.hour = static_cast<uint16_t>(fields.tm_hour);
    date.minute = static_cast<uint16_t>(fields.tm_min);
    date.second = static_cast<uint16_t>(fields.tm_sec);
    date.millisecond = static_cast<uint16_t>(nanoseconds / 1000000u);
    return date;
}

// Any of the three outputs may be null. With flags 0 statx follows symbolic links, so a link
// reports its target and a link to nothing fails.
bool ReadTimes(const std::string& path, OS_FILE_TIMES* times, uint64_t* size, uint32_t* isFolder) {
    struct statx sx;
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return FailErrno(path);
    if (times) {
        times->lastAccess = DateFromTime(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
        times->lastWrite = DateFromTime(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
        // File systems without a birth time give the last write time instead.
        times->creation = (sx.stx_mask & STATX_BTIME) ? DateFromTime(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec)
                                                      : times->lastWrite;
    }
    if (size) *size = sx.stx_size;
    if (isFolder) *isFolder = S_ISDIR(sx.stx_mode) ? 1u : 0u;
    return Succeed();
}

// Folds only ASCII letters, whatever the locale; bytes of multi-byte characters must match
// exactly.
char FoldCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// '*' and '?' over the whole name, letters without regard to case.
bool MatchWild(const char* pattern, const char* name) {
    // These remember the last '*' and where the text it covers currently ends. On a mismatch only
    // that star takes one more character; earlier stars need no retry. "*.txt" on "a.b.txt": the
    // star takes "a", then '.' matches but 'b' is not 't', so the star grows over ".b" and ".txt"
    // fits.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || (*pattern && FoldCase(*pattern) == FoldCase(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    // The name is used up and trailing stars have matched nothing; whatever pattern remains makes
    // it a mismatch, as with "ab?" on "ab".
    return *pattern == 0;
}

bool MatchName(const std::string& pattern, const char* name) {
    if (MatchWild(pattern.c_str(), name)) return true;
    // "x.*" also names "x": a trailing ".*" may match nothing at all.
    size_t n = pattern.size();
    // Only for names without a dot: "*.*" is cut to "*" and so finds "README", and "save.*" is cut
    // to "save".
    if (n >= 2 && pattern[n - 2] == '.' && pattern[n - 1] == '*' && !std::strchr(name, '.')) {
        return MatchWild(pattern.substr(0, n - 2).c_str(), name);
    }
    return false;
}

bool HasWildcards(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// A name longer than the field is cut to OS_FIND_NAME_MAX - 1 bytes, so the terminator always
// fits.
void CopyName(char* out, const std::string& name) {
    size_t n = std::min(name.size(), static_cast<size_t>(OS_FIND_NAME_MAX - 1));
    std::memcpy(out, name.data(), n);
    out[n] = 0;
}

}  // namespace

// One search: a list of names taken when it starts, so files made later do not turn up.
// Os_FindFirst allocates it, the caller holds it as the handle, and Os_FindClose frees it.
struct OS_FIND_OBJECT {
    std::string folder;  // with a trailing '/', or empty for the current folder
    std::vector<std::string> names;
    size_t next;
};

namespace {

// Fills data from the next entry that can still be read; false at the end.
bool FillNext(OS_FIND_OBJECT* find, OS_FIND_DATA* data) {
    while (find->next < find->names.size()) {
        // The index moves on before the entry is read, so a name that fails is not tried again.
        const std::string& name = find->names[find->next++];
        std::memset(data, 0, sizeof(*data));
        CopyName(data->name, name);
        // Looks up the full name from the list, not the copy in data, which may have been cut.
        // Sizes and times are read now, not when the listing was taken.
        if (ReadTimes(find->folder + name, &data->times, &data->size, &data->isFolder)) return true;
        // Gone since the listing was taken: skip it.
    }
    return Fail(OS_FILE_ERROR_NO_MORE_FILES);
}

}  // namespace

uint32_t Os_FileGetLastError() {
    return t_lastError;
}

void Os_FileSetLastError(uint32_t code) {
    t_lastError = code;
}

OS_FILE Os_FileOpen(const char* path, OS_FILE_OPEN mode) {
    std::string native = NativePath(path);
    if (native.empty()) {
        Fail(OS_FILE_ERROR_PATH_NOT_FOUND);
        return nullptr;
    }
    // O_CLOEXEC keeps the descriptor from leaking into programs started with exec.
    int flags = O_CLOEXEC;
    switch (mode) {
    case OS_FILE_OPEN_READ:
    // Both read modes open alike, since a POSIX open takes no sharing lock.
    case OS_FILE_OPEN_READ_SHARED: flags |= O_RDONLY; break;
    case OS_FILE_OPEN_WRITE: flags |= O_WRONLY; break;
    // Creates a missing file but keeps the content of an existing one, whereas OS_FILE_OPEN_CREATE
    // empties it and OS_FILE_OPEN_WRITE requires it to exist.
    case OS_FILE_OPEN_WRITE_ALWAYS: flags |= O_WRONLY | O_CREAT; break;
    case OS_FILE_OPEN_CREATE: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    default: Fail(OS_FILE_ERROR_INVALID_PARAMETER); return nullptr;
    }
    int fd = open(native.c_str(), flags, 0666);
    if (fd < 0) {
        FailErrno(native);
        return nullptr;
    }
    struct stat st;
    // A read-only open succeeds on a folder, so the type is checked afterwards, on the descriptor
    // itself.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // A folder is not a file to read.
        close(fd);
        Fail(OS_FILE_ERROR_ACCESS_DENIED);
        return nullptr;
    }
    Succeed();
    // Descriptor 0 becomes handle 1; without the added one it would look like a failed open.
    return reinterpret_cast<OS_FILE>(static_cast<intptr_t>(fd) + 1);
}

bool Os_FileClose(OS_FILE file) {
    if (!file) return Fail(OS_FILE_ERROR_INVALID_HANDLE);
    if (close(DescriptorOf(file)) != 0) return Fail(CodeFromErrno(errno, ""));
    return Succeed();
}

bool Os_FileRead(OS_FILE file, void* buffer, uint32_t size, uint64_t offset, uint32_t* done) {
    if (done) *done = 0;
    if (!file) return Fail(OS_FILE_ERROR_INVALID_HANDLE);
    // off_t is signed, so a larger offset would turn negative in the cast below.
    if (offset > static_cast<uint64_t>(INT64_MAX)) return Fail(OS_FILE_ERROR_INVALID_PARAMETER);
    uint32_t total = 0;
    // pread may return less than asked, so the loop goes on until the buffer is full, the file
    // ends or an error occurs. It leaves the file position alone; each call names its own offset.
    while (total < size) {
        ssize_t n = pread(DescriptorOf(file), static_cast<char*>(buffer) + total, size - total,
                          static_cast<off_t>(offset + total));
        if (n < 0) {
            if (errno == EINTR) continue;
            if (done) *done = total;
            return Fail(CodeFromErrno(errno, ""));
        }
        // The end of the file is no failure: 10 bytes asked at offset 95 of a 100-byte file return
        // true with done set to 5. Callers must compare done with size.
        if (n == 0) break;
        total += static_cast<uint32_t>(n);
    }
    if (done) *done = total;
    return Succeed();
}

bool Os_FileWrite(OS_FILE file, const void* data, uint32_t size, uint64_t offset, uint32_t* done) {
    if (done) *done = 0;
    if (!file) return Fail(OS_FILE_ERROR_INVALID_HANDLE);
    if (offset > static_cast<uint64_t>(INT64_MAX)) return Fail(OS_FILE_ERROR_INVALID_PARAMETER);
    uint32_t total = 0;
    while (total < size) {
        ssize_t n = pwrite(DescriptorOf(file), static_cast<const char*>(data) + total, size - total,
                           static_cast<off_t>(offset + total));
        if (n < 0) {
            if (errno == EINTR) continue;
            // The bytes moved before the error are still reported.
            if (done) *done = total;
            return Fail(CodeFromErrno(errno, ""));
        }
        if (n == 0) break;
        total += static_cast<uint32_t>(n);
    }
    if (done) *done = total;
    // Unlike a read, a short write fails; the loop gets here with bytes left only when pwrite
    // accepted none.
    if (total < size) return Fail(OS_FILE_ERROR_DISK_FULL);
    return Succeed();
}

bool Os_FileGetSize(OS_FILE file, uint64_t* size) {
    if (!file) return Fail(OS_FILE_ERROR_INVALID_HANDLE);
    struct stat st;
    if (fstat(DescriptorOf(file), &st) != 0) return Fail(CodeFromErrno(errno, ""));
    if (size) *size = static_cast<uint64_t>(st.st_size);
    return Succeed();
}

bool Os_FileDelete(const char* path) {
    std::string native = NativePath(path);
    // IsFolder follows links, so a link to a folder is refused as well.
    if (IsFolder(native)) return Fail(OS_FILE_ERROR_ACCESS_DENIED);
    if (unlink(native.c_str()) != 0) return FailErrno(native);
    return Succeed();
}

bool Os_FileRename(const char* oldPath, const char* newPath) {
    std::string from = NativePath(oldPath);
    std::string to = NativePath(newPath);
    // The kernel checks for an existing target and moves in one step, so nothing can appear at the
    // new name in between.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Succeed();
    if (errno != EINVAL && errno != ENOSYS) {
        // ENOENT may mean either the source or the target's folder. If the source exists, the
        // target path is the one to examine. The constant is passed instead of errno because
        // access may have changed errno by then.
        return Fail(errno == ENOENT ? CodeFromErrno(ENOENT, access(from.c_str(), F_OK) == 0 ? to : from)
                                    : CodeFromErrno(errno, to));
    }
    // File systems without the no-replace form: check first, then move.
    struct stat st;
    // lstat does not follow links, so a link to nothing also counts as an existing target.
    if (lstat(to.c_str(), &st) == 0) return Fail(OS_FILE_ERROR_ALREADY_EXISTS);
    if (rename(from.c_str(), to.c_str()) != 0) return FailErrno(from);
    return Succeed();
}

bool Os_FileReplace(const char* oldPath, const char* newPath) {
    std::string from = NativePath(oldPath);
    std::string to = NativePath(newPath);
    // A plain rename takes the place of an existing target file, which is the difference from
    // Os_FileRename.
    if (rename(from.c_str(), to.c_str()) != 0) return FailErrno(errno == ENOENT ? from : to);
    return Succeed();
}

// Makes only the last step; the parent must exist. Trailing slashes are trimmed so that ParentOf
// finds the real parent when mkdir fails: for "a/b/" that is "a", not "a/b". A lone "/" is kept.
bool Os_FolderCreate(const char* path) {
    std::string native = NativePath(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    if (native.empty()) return Fail(OS_FILE_ERROR_PATH_NOT_FOUND);
    if (mkdir(native.c_str(), 0777) != 0) return FailErrno(native);
    return Succeed();
}

bool Os_FolderRemove(const char* path) {
    std::string native = NativePath(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    if (rmdir(native.c_str()) != 0) {
        // Handled here because CodeFromErrno would report ENOTDIR as a missing path.
        if (errno == ENOTDIR) return Fail(OS_FILE_ERROR_DIRECTORY);
        return FailErrno(native);
    }
    return Succeed();
}

bool Os_FileGetTimes(const char* path, OS_FILE_TIMES* times) {
    return ReadTimes(NativePath(path), times, nullptr, nullptr);
}

bool Os_FileSetWriteTime(const char* path, const OS_FILE_DATE* time) {
    if (!time) return Fail(OS_FILE_ERROR_INVALID_PARAMETER);
    struct tm fields = {};
    // struct tm counts years from 1900 and months from 0, so January 2024 becomes 124 and 0;
    // DateFromTime does the reverse.
    fields.tm_year = time->year - 1900;
    fields.tm_mon = time->month - 1;
    fields.tm_mday = time->day;
    fields.tm_hour = time->hour;
    fields.tm_min = time->minute;
    fields.tm_sec = time->second;
    struct timespec both[2];
    // timegm reads the fields as UTC, where mktime would apply the local time zone.
    both[0].tv_sec = timegm(&fields);
    both[0].tv_nsec = static_cast<long>(time->millisecond) * 1000000L;
    // utimensat takes the access time first and the write time second; both get the same value.
    both[1] = both[0];
    std::string native = NativePath(path);
    if (utimensat(AT_FDCWD, native.c_str(), both, 0) != 0) return FailErrno(native);
    return Succeed();
}

OS_FIND Os_FindFirst(const char* pattern, OS_FIND_DATA* data) {
    std::string native = NativePath(pattern);
    size_t cut = native.find_last_of('/');
    // The folder keeps its slash so that names can be appended directly: "save\*.dat" splits into
    // "save/" and "*.dat". A bare "*.dat" leaves the folder empty and lists ".".
    std::string folder = cut == std::string::npos ? std::string() : native.substr(0, cut + 1);
    std::string namePattern = cut == std::string::npos ? native : native.substr(cut + 1);
    std::string listFolder = folder.empty() ? std::string(".") : folder;
    if (!IsFolder(listFolder)) {
        Fail(OS_FILE_ERROR_PATH_NOT_FOUND);
        return nullptr;
    }
    if (namePattern.empty()) {
        Fail(OS_FILE_ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    OS_FIND_OBJECT* find = new OS_FIND_OBJECT{folder, {}, 0};
    // Without wildcards the name is looked up directly, so its case counts as the file system sees
    // it; the folding in MatchWild applies only to listings.
    if (!HasWildcards(namePattern)) {
        struct stat st;
        if (lstat((folder + namePattern).c_str(), &st) == 0) find->names.push_back(namePattern);
    } else {
        DIR* dir = opendir(listFolder.c_str());
        if (!dir) {
            // Records the error before the delete, which might change errno.
            FailErrno(listFolder);
            delete find;
            return nullptr;
        }
        std::vector<std::string> dots;
        while (struct dirent* entry = readdir(dir)) {
            if (!MatchName(namePattern, entry->d_name)) continue;
            bool dot = std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0;
            (dot ? dots : find->names).push_back(entry->d_name);
        }
        closedir(dir);
        // Callers skip "." and ".." only at the start of a search, so they lead.
        std::sort(find->names.begin(), find->names.end());
        // readdir promises no order, so sorting makes the results repeatable. Names sort by byte
        // value, capitals before small letters, and "." comes before "..".
        std::sort(dots.begin(), dots.end());
        find->names.insert(find->names.begin(), dots.begin(), dots.end());
    }
    if (!FillNext(find, data)) {
        delete find;
        // Replaces the "no more files" code left by FillNext: a search that finds nothing at the
        // start reports a missing file.
        Fail(OS_FILE_ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return find;
}

bool Os_FindNext(OS_FIND find, OS_FIND_DATA* data) {
    if (!find) return Fail(OS_FILE_ERROR_INVALID_HANDLE);
    return FillNext(find, data);
}

bool Os_FindClose(OS_FIND find) {
    if (!find) return Fail(OS_FILE_ERROR_INVALID_HANDLE);
    delete find;
    return Succeed();
}

bool Os_FolderGetSpace(const char* path, uint64_t* freeBytes, uint64_t* totalBytes) {
    std::string native = NativePath(path);
    if (native.empty()) native = ".";
    struct statvfs vfs;
    if (statvfs(native.c_str(), &vfs) != 0) return FailErrno(native);
    // f_bavail leaves out blocks reserved for the superuser. The cast comes first because the
    // product can exceed 32 bits: 2000000 blocks of 4096 bytes are 8192000000.
    if (freeBytes) *freeBytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    if (totalBytes) *totalBytes = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
    return Succeed();
}

// Works on the text alone: the path need not exist and links are not resolved. From "/home/u",
// "../a/./b/" becomes "/home/u/../a/./b/", whose steps reduce to "home", "a" and "b", giving
// "/home/a/b/".
uint32_t Os_FileGetFullPath(const char* path, char* out, uint32_t count) {
    std::string native = NativePath(path);
    if (native.empty()) {
        Fail(OS_FILE_ERROR_INVALID_NAME);
        return 0;
    }
    if (native[0] != '/') {
        char cwd[4096];
        if (!getcwd(cwd, sizeof(cwd))) {
            Fail(CodeFromErrno(errno, ""));
            return 0;
        }
        native = std::string(cwd) + "/" + native;
    }
    bool trailing = native.back() == '/';
    std::vector<std::string> steps;
    size_t at = 0;
    while (at <= native.size()) {
        size_t end = native.find('/', at);
        if (end == std::string::npos) end = native.size();
        std::string step = native.substr(at, end - at);
        if (step == "..") {
            // A ".." at the root has nothing to remove and is dropped.
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        at = end + 1;
    }
    std::string full = "/";
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i) full += '/';
        full += steps[i];
    }
    if (trailing && !steps.empty()) full += '/';
    // When the buffer is too small the result is the size needed with the terminator; on success
    // it is the length without it. "/a/b" returns 4 with a count of 5, but 5 with a count of 4, so
    // a result above count means nothing was copied.
    if (full.size() + 1 > count || !out) {
        Succeed();
        return static_cast<uint32_t>(full.size() + 1);
    }
    std::memcpy(out, full.c_str(), full.size() + 1);
    Succeed();
    return static_cast<uint32_t>(full.size());
}

// The current folder belongs to the whole process, so this changes how relative paths resolve on
// every thread.
bool Os_SetCurrentFolder(const char* path) {
    std::string native = NativePath(path);
    if (native.empty()) return Fail(OS_FILE_ERROR_INVALID_NAME);
    if (chdir(native.c_str()) != 0) return FailErrno(native);
    return Succeed();
}

uint32_t Os_GetCurrentFolder(char* out, uint32_t count) {
    if (!out || count == 0 || !getcwd(out, count)) {
        Fail(errno == ERANGE ? OS_FILE_ERROR_FILENAME_EXCED_RANGE : CodeFromErrno(errno, ""));
        return 0;
    }
    Succeed();
    return static_cast<uint32_t>(std::strlen(out));
}

namespace {

// A folder's path into the caller's buffer: its length, or 0 when it does not fit.
uint32_t CopyFolder(const std::string& folder, char* out, uint32_t count) {
    // Here a short buffer is a failure with result 0, unlike Os_FileGetFullPath, which returns the
    // size needed.
    if (!out || folder.size() + 1 > count) {
        Fail(OS_FILE_ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    Succeed();
    return static_cast<uint32_t>(folder.size());
}

// A folder that only this user may enter and that belongs to this user.
bool IsOwnPrivateFolder(const std::string& folder) {
    struct stat st;
    // lstat rejects a link even when its target would pass. The mask 077 covers the group and
    // other bits: mode 0700 passes, while 0750 leaves 050 and fails.
    return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

}  // namespace

uint32_t Os_GetUserDataFolder(char* out, uint32_t count) {
    std::string folder;
    const char* xdg = getenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    // A relative or empty XDG_DATA_HOME is ignored and HOME is used instead.
    if (xdg && xdg[0] == '/') {
        folder = xdg;
    } else if (home && home[0]) {
        folder = std::string(home) + "/.local/share";
    } else {
        Fail(OS_FILE_ERROR_PATH_NOT_FOUND);
        return 0;
    }
    // The result always ends in '/', so callers can append a name. The folder itself is not
    // created here.
    if (folder.back() != '/') folder += '/';
    return CopyFolder(folder, out, count);
}

uint32_t Os_GetUserRuntimeFolder(char* out, uint32_t count) {
    std::string folder;
    const char* xdg = getenv("XDG_RUNTIME_DIR");
    if (xdg && xdg[0] == '/' && IsOwnPrivateFolder(xdg)) {
        folder = xdg;
        if (folder.back() != '/') folder += '/';
    } else {
        char data[4096];
        if (Os_GetUserDataFolder(data, sizeof(data)) == 0) return 0;
        folder = std::string(data) + "hoopgame-runtime";
        // The data folder's own steps are made as needed (a fresh home has none of them); the
        // runtime folder is made private, and one found with a wider mode or another owner is
        // not used.
        for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1)) {
            // Starts past the root slash and stops before the last step. For
            // "/home/u/.local/share/hoopgame-runtime" it tries "/home", "/home/u",
            // "/home/u/.local" and "/home/u/.local/share". Results are ignored because existing
            // folders fail too; a step that is really missing makes the next mkdir fail.
            mkdir(folder.substr(0, at).c_str(), 0755);
        }
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return FailErrno(folder), 0;
        // Needed even after a successful return above, since EEXIST also lets through a file, a
        // link or a folder made earlier.
        if (!IsOwnPrivateFolder(folder)) {
            Fail(OS_FILE_ERROR_ACCESS_DENIED);
            return 0;
        }
        folder += '/';
    }
    return CopyFolder(folder, out, count);
}
