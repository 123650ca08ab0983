/*
 * Presents one folder of another file device as a device of its own: a path is prefixed with the
 * root and the current sub folder, resolved below the root and handed to the inner device. Init
 * has to succeed first, as it supplies both the root and the inner device. Most path operations
 * run CheckState, then Compose, then the inner call, and CopyInnerError brings the inner error
 * text and code back so that callers can read them here. Open handles and running searches need no
 * path, so later calls on them go straight through.
 */
#include "file/chrootdevice.h"

#include "file/file_local.h"

using namespace file_local;

// With inner null, Compose refuses every path until Init has run.
ZQCHROOTFILEDEVICE::ZQCHROOTFILEDEVICE() : inner(nullptr) {
    root[0] = 0;
    subFolder[0] = 0;
}

ZQCHROOTFILEDEVICE::~ZQCHROOTFILEDEVICE() = default;

bool ZQCHROOTFILEDEVICE::Init(const void* params) {
    const CHROOT_DEVICE_PARAMS* p = static_cast<const CHROOT_DEVICE_PARAMS*>(params);
    // The magic number shows that the untyped pointer really leads to a CHROOT_DEVICE_PARAMS;
    // nothing else is read before it matches.
    if (!p || p->magic != CHROOT_DEVICE_MAGIC) return false;
    // A root cut short would name another folder (a parent, or a sibling sharing its start).
    if (!SetRoot(p->root)) return false;
    // Set only after the root was accepted, so a failed Init on a new device leaves it without an
    // inner device. The folder comes last because SetCurrentFolder also copies the inner device's
    // error state.
    inner = p->inner;
    SetCurrentFolder(u"/");
    return true;
}

bool ZQCHROOTFILEDEVICE::SetRoot(const char16_t* path) {
    // CHROOT_PATH_LENGTH counts the terminator, hence the + 1. A refused path leaves the previous
    // root in place.
    if (LengthWide(path) + 1 > CHROOT_PATH_LENGTH) {
        SetError(kTooLong);
        return false;
    }
    CopyWide(root, path, CHROOT_PATH_LENGTH);
    return true;
}

bool ZQCHROOTFILEDEVICE::SetSubFolder(const char* path) {
    WIDE_TEMP wide(path);
    if (!wide.ok()) {
        SetError(kTooLong);
        return false;
    }
    // The wide overload copies the text into subFolder, so nothing refers to the temporary once it
    // is gone.
    return SetSubFolder(wide.get());
}

bool ZQCHROOTFILEDEVICE::SetSubFolder(const char16_t* path) {
    if (LengthWide(path) + 1 > CHROOT_PATH_LENGTH) {
        SetError(kTooLong);
        return false;
    }
    CopyWide(subFolder, path, CHROOT_PATH_LENGTH);
    return true;
}

uint32_t ZQCHROOTFILEDEVICE::ComposePath(char* out, uint32_t count, const char* path, bool withRoot) {
    WIDE_TEMP wide(path);
    char16_t composed[CHROOT_PATH_LENGTH];
    // The result counts UTF-16 characters of the composed text, taken before narrowing, so it need
    // not equal the number of bytes in out.
    uint32_t n = ComposePath(composed, count < CHROOT_PATH_LENGTH ? count : CHROOT_PATH_LENGTH, wide.get(), withRoot);
    Narrow(out, count, composed);
    return n;
}

// Text that does not fit is cut without an error, so callers that must not lose characters compare
// lengths beforehand, as Compose and NormalisePath do.
uint32_t ZQCHROOTFILEDEVICE::ComposePath(char16_t* out, uint32_t count, const char16_t* path, bool withRoot) {
    if (count == 0) return 0;
    uint32_t n = 0;
    // The parts are joined as they stand, with no separator added: sub folder "/data/" and path
    // "a.txt" give "/data/a.txt", so one of the two has to bring the separator.
    const char16_t* parts[3] = {withRoot ? root : u"", subFolder, path ? path : u""};
    for (const char16_t* part : parts) {
        for (; *part && n + 1 < count; ++part) out[n++] = *part;
    }
    out[n] = 0;
    return n;
}

namespace {

// Resolves "." and ".." in sub folder + path in place, a ".." at the top staying at the top, so
// that no path given to the device names anything outside its root. Both separators count, as the
// inner device may treat either as one. Returns the new length.
uint32_t Confine(char16_t* text, uint32_t length) {
    // Holds the output position where each kept name begins. Names are at least one character long
    // and parted by a separator, so half the path length plus one entry is enough.
    uint32_t starts[CHROOT_PATH_LENGTH / 2 + 1];
    uint32_t depth = 0;
    uint32_t w = 0;
    uint32_t r = 0;
    while (r < length) {
        if (IsSeparator(text[r])) {
            // A separator that follows another is dropped. This is routine: sub folder "/" and
            // path "/a" join to "//a", which becomes "/a".
            if (w == 0 || !IsSeparator(text[w - 1])) text[w++] = text[r];
            ++r;
            continue;
        }
        uint32_t end = r;
        while (end < length && !IsSeparator(text[end])) ++end;
        uint32_t size = end - r;
        bool dot = size == 1 && text[r] == u'.';
        bool dotDot = size == 2 && text[r] == u'.' && text[r + 1] == u'.';
        if (dot || dotDot) {
            // Going back to the start of the last kept name removes it: in "/a/b/../c" the name b
            // began at 3, so w returns to 3 and c is written there, giving "/a/c". At depth 0 the
            // ".." is simply dropped.
            if (dotDot && depth > 0) w = starts[--depth];
            r = end < length ? end + 1 : end;
            continue;
        }
        starts[depth++] = w;
        // w never runs ahead of r, so moving the text down in place does not overwrite characters
        // still to be read.
        for (; r < end; ++r) text[w++] = text[r];
    }
    text[w] = 0;
    return w;
}

}  // namespace

// Builds the full path for the inner device in out, which must hold CHROOT_PATH_LENGTH characters.
// Errors go to the handle when there is one, otherwise to the device. Success also means that
// inner is not null, which callers rely on.
bool ZQCHROOTFILEDEVICE::Compose(char16_t* out, const char16_t* path, ZQFILEHANDLE* handle) {
    uint32_t rootLength = LengthWide(root);
    uint32_t needed = rootLength + LengthWide(subFolder) + LengthWide(path);
    // Checked before composing, since ComposePath would cut the text and so name another file. The
    // unresolved length counts, so a path with many ".." can be refused although its resolved form
    // would fit.
    if (!inner || needed + 1 > CHROOT_PATH_LENGTH) {
        if (handle) SetHandleError(handle, inner ? kTooLong : "Device not present");
        else SetError(inner ? kTooLong : "Device not present");
        return false;
    }
    ComposePath(out, CHROOT_PATH_LENGTH, path, true);
    // Resolving starts behind the root, so ".." cannot remove the root's own folders: root
    // "/game", sub folder "/" and path "../../x" give "/game/x".
    uint32_t rest = Confine(out + rootLength, needed - rootLength);
    // "root" followed by "name" would name a sibling of the root folder.
    if (rootLength > 0 && !IsSeparator(root[rootLength - 1]) && rest > 0 && !IsSeparator(out[rootLength])) {
        // The added separator needs one more place: root, separator, rest and terminator.
        if (rootLength + rest + 2 > CHROOT_PATH_LENGTH) {
            if (handle) SetHandleError(handle, kTooLong);
            else SetError(kTooLong);
            return false;
        }
        // Moves the rest up by one from its end, terminator included, so no character is
        // overwritten before it is copied. Root "save" and rest "x/y" become "save/x/y".
        for (uint32_t i = rootLength + rest + 1; i > rootLength; --i) out[i] = out[i - 1];
        out[rootLength] = u'/';
    }
    return true;
}

// Hands result back unchanged so that it can wrap an inner call: the argument is evaluated first,
// so the error read here is the one that call left. inner must not be null.
bool ZQCHROOTFILEDEVICE::CopyInnerError(bool result) {
    SetError(inner->GetErrorText());
    SetExtendedErrorCode(inner->GetExtendedErrorCode());
    return result;
}

// Operations without a path: straight to the inner device.
#define CHROOT_QUERY(Type, Name, Fallback)             \
    Type ZQCHROOTFILEDEVICE::Name() {                  \
        if (!inner) return Fallback;                   \
        Type r = inner->Name();                        \
        CopyInnerError(true);                          \
        return r;                                      \
    }

// The last argument is the answer while there is no inner device; the error is then left as it
// was. The block size falls back to 1, not 0, so it can still be used as a divisor.
CHROOT_QUERY(const char16_t*, GetLabel, nullptr)
CHROOT_QUERY(bool, QueryA, false)
CHROOT_QUERY(bool, IsDevicePresent, false)
CHROOT_QUERY(bool, QueryB, false)
CHROOT_QUERY(bool, IsMediaPresent, false)
CHROOT_QUERY(bool, IsFormatted, false)
CHROOT_QUERY(bool, QueryC, false)
CHROOT_QUERY(uint32_t, GetMaxFileNameLength, 0)
CHROOT_QUERY(uint32_t, GetMaxPathLength, 0)
CHROOT_QUERY(uint64_t, GetFreeSpace, 0)
CHROOT_QUERY(uint64_t, GetTotalSpace, 0)
CHROOT_QUERY(uint32_t, GetBlockSize, 1)
CHROOT_QUERY(bool, QueryD, false)
CHROOT_QUERY(bool, QueryE, false)

bool ZQCHROOTFILEDEVICE::ValidateFileName(const char16_t* name) {
    if (!inner) return false;
    // A bare name is passed on as it is, without root or sub folder.
    return CopyInnerError(inner->ValidateFileName(name));
}

// The character tests, unlike ValidateFileName, leave this device's error untouched.
bool ZQCHROOTFILEDEVICE::IsValidFileNameChar(char16_t c) {
    return inner ? inner->IsValidFileNameChar(c) : false;
}

bool ZQCHROOTFILEDEVICE::IsValidPathNameChar(char16_t c) {
    return inner ? inner->IsValidPathNameChar(c) : false;
}

bool ZQCHROOTFILEDEVICE::ValidatePathName(const char16_t* path) {
    char16_t composed[CHROOT_PATH_LENGTH];
    if (!Compose(composed, path, nullptr)) return false;
    // The inner device judges the whole composed path, root and sub folder included.
    return CopyInnerError(inner->ValidatePathName(composed));
}

// Only the text is stored: the inner device's own current folder is not changed, and nothing
// checks that the folder exists. Any ".." in it is resolved later, in Compose.
bool ZQCHROOTFILEDEVICE::SetCurrentFolder(const char16_t* path) {
    // A refusal keeps its own error: the inner device was not asked.
    if (!SetSubFolder(path)) return false;
    if (inner) CopyInnerError(true);
    return true;
}

bool ZQCHROOTFILEDEVICE::GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes) {
    // The size is given in bytes and halved to characters, so 7 bytes hold 3, terminator included.
    // Below 2 bytes nothing is written, yet the result is still true.
    if (bufferBytes >= 2) CopyWide(buffer, subFolder, bufferBytes / 2);
    return true;
}

uint64_t ZQCHROOTFILEDEVICE::RoundUpToBlockSize(uint64_t size) {
    // Returning size unchanged agrees with the fallback block size of 1.
    if (!inner) return size;
    uint64_t r = inner->RoundUpToBlockSize(size);
    CopyInnerError(true);
    return r;
}

// Handle operations: the device's own state is checked first (a save device is absent while no
// save is selected), then the composed path goes to the inner device.
#define CHROOT_HANDLE_OP(Name)                                                    \
    bool ZQCHROOTFILEDEVICE::Name(ZQFILEHANDLE* handle, const char16_t* path) {   \
        if (!handle) return false;                                                \
        if (handle->mode == FILE_MODE_CLOSED && !CheckState(handle)) return false; \
        char16_t composed[CHROOT_PATH_LENGTH];                                    \
        if (!Compose(composed, path, handle)) return false;                       \
        return CopyInnerError(inner->Name(handle, composed));                     \
    }

// CheckState is asked only for a handle that is still closed; one in another mode goes on to
// Compose and the inner device. A path that is too long is reported on the handle.
CHROOT_HANDLE_OP(OpenForRead)
CHROOT_HANDLE_OP(OpenForWrite)
CHROOT_HANDLE_OP(OpenForAppend)
CHROOT_HANDLE_OP(CreateForWrite)

#define CHROOT_PATH_OP(Name)                                     \
    bool ZQCHROOTFILEDEVICE::Name(const char16_t* path) {        \
        if (!CheckState(nullptr)) return false;                  \
        char16_t composed[CHROOT_PATH_LENGTH];                   \
        if (!Compose(composed, path, nullptr)) return false;     \
        return CopyInnerError(inner->Name(composed));            \
    }

CHROOT_PATH_OP(DeleteFile)
CHROOT_PATH_OP(CreateFolder)
CHROOT_PATH_OP(DeleteFolder)
CHROOT_PATH_OP(TouchFile)
CHROOT_PATH_OP(OnPathModified)

#define CHROOT_PATH_VALUE_OP(Name, ValueType)                              \
    bool ZQCHROOTFILEDEVICE::Name(const char16_t* path, ValueType value) { \
        if (!CheckState(nullptr)) return false;                            \
        char16_t composed[CHROOT_PATH_LENGTH];                             \
        if (!Compose(composed, path, nullptr)) return false;               \
        return CopyInnerError(inner->Name(composed, value));               \
    }

CHROOT_PATH_VALUE_OP(GetFileTime, TIME_MS*)
CHROOT_PATH_VALUE_OP(SetFileTime, TIME_MS)
CHROOT_PATH_VALUE_OP(GetFileAttribute1, uint32_t*)
CHROOT_PATH_VALUE_OP(SetFileAttribute1, uint32_t)
CHROOT_PATH_VALUE_OP(GetFileAttribute2, uint32_t*)
CHROOT_PATH_VALUE_OP(SetFileAttribute2, uint32_t)
CHROOT_PATH_VALUE_OP(GetFileAttribute3, uint32_t*)
CHROOT_PATH_VALUE_OP(SetFileAttribute3, uint32_t)

bool ZQCHROOTFILEDEVICE::SaveFile(const char16_t* path, const void* data, uint64_t offset, uint32_t size) {
    // The same steps as the path macros above, written out because of the extra arguments.
    if (!CheckState(nullptr)) return false;
    char16_t composed[CHROOT_PATH_LENGTH];
    if (!Compose(composed, path, nullptr)) return false;
    return CopyInnerError(inner->SaveFile(composed, data, offset, size));
}

bool ZQCHROOTFILEDEVICE::LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t size) {
    if (!CheckState(nullptr)) return false;
    char16_t composed[CHROOT_PATH_LENGTH];
    if (!Compose(composed, path, nullptr)) return false;
    return CopyInnerError(inner->LoadFile(composed, buffer, offset, size));
}

bool ZQCHROOTFILEDEVICE::Rename(const char16_t* oldPath, const char16_t* newPath) {
    if (!CheckState(nullptr)) return false;
    // Two buffers, since both full paths must exist during the one inner call. Both names are
    // taken from the same root and sub folder, and if either is refused the inner device is not
    // called.
    char16_t from[CHROOT_PATH_LENGTH], to[CHROOT_PATH_LENGTH];
    if (!Compose(from, oldPath, nullptr) || !Compose(to, newPath, nullptr)) return false;
    return CopyInnerError(inner->Rename(from, to));
}

bool ZQCHROOTFILEDEVICE::GetFileInfo(FILE_INFO* info, const char16_t* path) {
    if (!CheckState(nullptr)) return false;
    char16_t composed[CHROOT_PATH_LENGTH];
    if (!Compose(composed, path, nullptr)) return false;
    bool ok = inner->GetFileInfo(info, composed);
    // Compares addresses, not text. composed ends with this call, so a pointer to it must be
    // replaced, even when the inner call failed.
    if (info->pattern == composed) info->pattern = path;
    return CopyInnerError(ok);
}

bool ZQCHROOTFILEDEVICE::GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern) {
    // Cleared before any refusal, so a search that never started leaves no old pointers in info.
    info->pattern = nullptr;
    info->searchDevice = nullptr;
    if (!CheckState(nullptr)) return false;
    char16_t composed[CHROOT_PATH_LENGTH];
    if (!Compose(composed, pattern, nullptr)) return false;
    bool ok = inner->GetFirstFileInfo(info, composed);
    // The inner device keeps the text it was given, which lives only here: keep the caller's.
    if (info->pattern == composed) info->pattern = pattern;
    return CopyInnerError(ok);
}

// The search state travels in info, so neither CheckState nor Compose is needed to continue or end
// it.
bool ZQCHROOTFILEDEVICE::GetNextFileInfo(FILE_INFO* info) {
    if (!inner) return false;
    return CopyInnerError(inner->GetNextFileInfo(info));
}

bool ZQCHROOTFILEDEVICE::EndFileInfo(FILE_INFO* info) {
    if (!inner) return false;
    return CopyInnerError(inner->EndFileInfo(info));
}

// CheckState is not asked here, so a handle can still be closed after the device's own state has
// changed.
bool ZQCHROOTFILEDEVICE::Close(ZQFILEHANDLE* handle) {
    if (!inner) return false;
    return CopyInnerError(inner->Close(handle));
}

bool ZQCHROOTFILEDEVICE::Read(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) {
    if (!inner) return false;
    return CopyInnerError(inner->Read(handle, buffer, offset, size));
}

bool ZQCHROOTFILEDEVICE::Write(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) {
    if (!inner) return false;
    return CopyInnerError(inner->Write(handle, data, offset, size));
}

// Gives the sub folder followed by path, without the root and with "." and ".." left as written.
// count is in characters: "/data/" and "a.txt" need 12.
bool ZQCHROOTFILEDEVICE::NormalisePath(const char16_t* path, char16_t* output, uint32_t count) {
    if (!output || count == 0) return false;
    if (LengthWide(subFolder) + LengthWide(path) + 1 > count) {
        // A refused call still leaves a terminated, empty string in output.
        output[0] = 0;
        SetError(kTooLong);
        return false;
    }
    ComposePath(output, count, path, false);
    if (inner) CopyInnerError(true);
    return true;
}
