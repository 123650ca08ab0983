/*
 * Forwards file device operations to a second device held in wrapped, so that an object of this
 * class can stand where that device is expected. Apart from construction, destruction, Init and
 * IsValid, each method tests wrapped on the spot: if it is set, the method of the same name there
 * gets the arguments and its result comes straight back; if it is null, the base class
 * ZQFILEDEVICE does the work on this object. The constructor leaves wrapped null and no method
 * here sets it, so forwarding starts only once it is assigned from elsewhere. Open handles,
 * running searches, the current folder and error state stay with whichever side served the call,
 * so wrapped should not change while one of them is in use.
 */
#include "common/code/shell/passthroughdevice.h"

// The null matters: the forwarding methods decide by testing this pointer, and an unset value
// would pass the test and be called through.
ZQPASSTHROUGHFILEDEVICE::ZQPASSTHROUGHFILEDEVICE() : wrapped(nullptr) {}

// No Close or EndFileInfo is issued here, so callers finish their open handles and searches before
// they let the object go.
ZQPASSTHROUGHFILEDEVICE::~ZQPASSTHROUGHFILEDEVICE() = default;

// The argument is ignored and the wrapped device is not initialised from here; it has to be made
// ready separately. True is returned even while wrapped is null, so the result tells nothing about
// the device behind.
bool ZQPASSTHROUGHFILEDEVICE::Init(const void*) { return true; }

// Speaks for this object alone and holds with or without a wrapped device. To learn the state of
// the device behind, ask a forwarded method such as IsDevicePresent.
bool ZQPASSTHROUGHFILEDEVICE::IsValid() { return true; }

// Every other operation goes to the wrapped device unchanged.
NAME_HASH ZQPASSTHROUGHFILEDEVICE::GetErrorCode() {
    // The ZQFILEDEVICE:: prefix in the null branch is essential, here and in the methods below: it
    // names the base version directly. Without it the call would find this same method again, with
    // wrapped still null, and recurse without end.
    return wrapped ? wrapped->GetErrorCode() : ZQFILEDEVICE::GetErrorCode();
}

// The pointer is handed on without copying the text, so its lifetime is set by the object that
// answered, not by this one.
const char* ZQPASSTHROUGHFILEDEVICE::GetErrorText() {
    return wrapped ? wrapped->GetErrorText() : ZQFILEDEVICE::GetErrorText();
}

// Reads from the same side that SetExtendedErrorCode writes to, provided wrapped has not changed
// in between. A code stored while wrapped was null stays in the base part and is no longer reached
// from here once a device is attached.
int32_t ZQPASSTHROUGHFILEDEVICE::GetExtendedErrorCode() {
    return wrapped ? wrapped->GetExtendedErrorCode() : ZQFILEDEVICE::GetExtendedErrorCode();
}

const char16_t* ZQPASSTHROUGHFILEDEVICE::GetLabel() {
    return wrapped ? wrapped->GetLabel() : ZQFILEDEVICE::GetLabel();
}

bool ZQPASSTHROUGHFILEDEVICE::QueryA() {
    return wrapped ? wrapped->QueryA() : ZQFILEDEVICE::QueryA();
}

// With no wrapped device the answer is whatever the base class gives, not a fixed false from this
// layer.
bool ZQPASSTHROUGHFILEDEVICE::IsDevicePresent() {
    return wrapped ? wrapped->IsDevicePresent() : ZQFILEDEVICE::IsDevicePresent();
}

bool ZQPASSTHROUGHFILEDEVICE::QueryB() {
    return wrapped ? wrapped->QueryB() : ZQFILEDEVICE::QueryB();
}

bool ZQPASSTHROUGHFILEDEVICE::IsMediaPresent() {
    return wrapped ? wrapped->IsMediaPresent() : ZQFILEDEVICE::IsMediaPresent();
}

bool ZQPASSTHROUGHFILEDEVICE::IsFormatted() {
    return wrapped ? wrapped->IsFormatted() : ZQFILEDEVICE::IsFormatted();
}

bool ZQPASSTHROUGHFILEDEVICE::QueryC() {
    return wrapped ? wrapped->QueryC() : ZQFILEDEVICE::QueryC();
}

// The char and char16_t versions of a method each forward to the version of the same width; no
// text is converted between them here. The argument type alone picks the version, so a bare
// nullptr would be ambiguous and needs a cast.
bool ZQPASSTHROUGHFILEDEVICE::ValidateFileName(const char* name) {
    return wrapped ? wrapped->ValidateFileName(name) : ZQFILEDEVICE::ValidateFileName(name);
}

bool ZQPASSTHROUGHFILEDEVICE::ValidateFileName(const char16_t* name) {
    return wrapped ? wrapped->ValidateFileName(name) : ZQFILEDEVICE::ValidateFileName(name);
}

// Judges one 16-bit unit at a time. A character beyond U+FFFF arrives as two units, for example
// U+1F600 as D83D and DE00, so no single call sees it whole.
bool ZQPASSTHROUGHFILEDEVICE::IsValidFileNameChar(char16_t c) {
    return wrapped ? wrapped->IsValidFileNameChar(c) : ZQFILEDEVICE::IsValidFileNameChar(c);
}

bool ZQPASSTHROUGHFILEDEVICE::ValidatePathName(const char* path) {
    return wrapped ? wrapped->ValidatePathName(path) : ZQFILEDEVICE::ValidatePathName(path);
}

bool ZQPASSTHROUGHFILEDEVICE::ValidatePathName(const char16_t* path) {
    return wrapped ? wrapped->ValidatePathName(path) : ZQFILEDEVICE::ValidatePathName(path);
}

bool ZQPASSTHROUGHFILEDEVICE::IsValidPathNameChar(char16_t c) {
    return wrapped ? wrapped->IsValidPathNameChar(c) : ZQFILEDEVICE::IsValidPathNameChar(c);
}

// The folder is remembered by the side that receives the call. One set while wrapped is null is
// not carried over by this code when a device is attached later; it has to be set again.
bool ZQPASSTHROUGHFILEDEVICE::SetCurrentFolder(const char* path) {
    return wrapped ? wrapped->SetCurrentFolder(path) : ZQFILEDEVICE::SetCurrentFolder(path);
}

bool ZQPASSTHROUGHFILEDEVICE::SetCurrentFolder(const char16_t* path) {
    return wrapped ? wrapped->SetCurrentFolder(path) : ZQFILEDEVICE::SetCurrentFolder(path);
}

// The size is passed on as given in both widths. This layer does not double or halve it for
// char16_t, so the unit has to be the one the receiving device works in.
bool ZQPASSTHROUGHFILEDEVICE::GetCurrentFolder(char* buffer, uint32_t bufferBytes) {
    return wrapped ? wrapped->GetCurrentFolder(buffer, bufferBytes) : ZQFILEDEVICE::GetCurrentFolder(buffer, bufferBytes);
}

bool ZQPASSTHROUGHFILEDEVICE::GetCurrentFolder(char16_t* buffer, uint32_t bufferBytes) {
    return wrapped ? wrapped->GetCurrentFolder(buffer, bufferBytes) : ZQFILEDEVICE::GetCurrentFolder(buffer, bufferBytes);
}

// This and GetMaxPathLength can answer differently after wrapped is assigned, so a limit fetched
// before that should not be kept for sizing buffers.
uint32_t ZQPASSTHROUGHFILEDEVICE::GetMaxFileNameLength() {
    return wrapped ? wrapped->GetMaxFileNameLength() : ZQFILEDEVICE::GetMaxFileNameLength();
}

uint32_t ZQPASSTHROUGHFILEDEVICE::GetMaxPathLength() {
    return wrapped ? wrapped->GetMaxPathLength() : ZQFILEDEVICE::GetMaxPathLength();
}

// The rounding is done by the same side that answers GetBlockSize, which keeps the two in step as
// long as both are forwarded alike.
uint64_t ZQPASSTHROUGHFILEDEVICE::RoundUpToBlockSize(uint64_t size) {
    return wrapped ? wrapped->RoundUpToBlockSize(size) : ZQFILEDEVICE::RoundUpToBlockSize(size);
}

uint64_t ZQPASSTHROUGHFILEDEVICE::GetFreeSpace() {
    return wrapped ? wrapped->GetFreeSpace() : ZQFILEDEVICE::GetFreeSpace();
}

uint64_t ZQPASSTHROUGHFILEDEVICE::GetTotalSpace() {
    return wrapped ? wrapped->GetTotalSpace() : ZQFILEDEVICE::GetTotalSpace();
}

// The block size is 32 bits wide while the space figures are 64. Widen it before multiplying: 4096
// * 1048576 is 4294967296, which wraps to 0 in 32 bits.
uint32_t ZQPASSTHROUGHFILEDEVICE::GetBlockSize() {
    return wrapped ? wrapped->GetBlockSize() : ZQFILEDEVICE::GetBlockSize();
}

// While wrapped is set, the open runs entirely on that device, and this object's own
// DeviceOpenForRead is not called from here. A subclass that wants to see such opens has to
// override this method, not just the Device one.
bool ZQPASSTHROUGHFILEDEVICE::OpenForRead(ZQFILEHANDLE* handle, const char* path) {
    return wrapped ? wrapped->OpenForRead(handle, path) : ZQFILEDEVICE::OpenForRead(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::OpenForRead(ZQFILEHANDLE* handle, const char16_t* path) {
    return wrapped ? wrapped->OpenForRead(handle, path) : ZQFILEDEVICE::OpenForRead(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::OpenForWrite(ZQFILEHANDLE* handle, const char* path) {
    return wrapped ? wrapped->OpenForWrite(handle, path) : ZQFILEDEVICE::OpenForWrite(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::OpenForWrite(ZQFILEHANDLE* handle, const char16_t* path) {
    return wrapped ? wrapped->OpenForWrite(handle, path) : ZQFILEDEVICE::OpenForWrite(handle, path);
}

// Append, write and create have identical signatures, so a call forwarded to the wrong one of them
// would still compile. The name on both sides of the colon has to match the method.
bool ZQPASSTHROUGHFILEDEVICE::OpenForAppend(ZQFILEHANDLE* handle, const char* path) {
    return wrapped ? wrapped->OpenForAppend(handle, path) : ZQFILEDEVICE::OpenForAppend(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::OpenForAppend(ZQFILEHANDLE* handle, const char16_t* path) {
    return wrapped ? wrapped->OpenForAppend(handle, path) : ZQFILEDEVICE::OpenForAppend(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::CreateForWrite(ZQFILEHANDLE* handle, const char* path) {
    return wrapped ? wrapped->CreateForWrite(handle, path) : ZQFILEDEVICE::CreateForWrite(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::CreateForWrite(ZQFILEHANDLE* handle, const char16_t* path) {
    return wrapped ? wrapped->CreateForWrite(handle, path) : ZQFILEDEVICE::CreateForWrite(handle, path);
}

// Works from a path, with no handle for the caller to close. The offset is 64-bit but size is
// 32-bit, so one call can ask for 4294967295 at most; a longer range needs several calls with the
// offset moved on each time.
bool ZQPASSTHROUGHFILEDEVICE::SaveFile(const char* path, const void* data, uint64_t offset, uint32_t size) {
    return wrapped ? wrapped->SaveFile(path, data, offset, size) : ZQFILEDEVICE::SaveFile(path, data, offset, size);
}

bool ZQPASSTHROUGHFILEDEVICE::SaveFile(const char16_t* path, const void* data, uint64_t offset, uint32_t size) {
    return wrapped ? wrapped->SaveFile(path, data, offset, size) : ZQFILEDEVICE::SaveFile(path, data, offset, size);
}

// Nothing here checks buffer against size; the caller has to provide room for the full amount
// requested.
bool ZQPASSTHROUGHFILEDEVICE::LoadFile(const char* path, void* buffer, uint64_t offset, uint32_t size) {
    return wrapped ? wrapped->LoadFile(path, buffer, offset, size) : ZQFILEDEVICE::LoadFile(path, buffer, offset, size);
}

bool ZQPASSTHROUGHFILEDEVICE::LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t size) {
    return wrapped ? wrapped->LoadFile(path, buffer, offset, size) : ZQFILEDEVICE::LoadFile(path, buffer, offset, size);
}

bool ZQPASSTHROUGHFILEDEVICE::DeleteFile(const char* path) {
    return wrapped ? wrapped->DeleteFile(path) : ZQFILEDEVICE::DeleteFile(path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeleteFile(const char16_t* path) {
    return wrapped ? wrapped->DeleteFile(path) : ZQFILEDEVICE::DeleteFile(path);
}

bool ZQPASSTHROUGHFILEDEVICE::CreateFolder(const char* path) {
    return wrapped ? wrapped->CreateFolder(path) : ZQFILEDEVICE::CreateFolder(path);
}

bool ZQPASSTHROUGHFILEDEVICE::CreateFolder(const char16_t* path) {
    return wrapped ? wrapped->CreateFolder(path) : ZQFILEDEVICE::CreateFolder(path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeleteFolder(const char* path) {
    return wrapped ? wrapped->DeleteFolder(path) : ZQFILEDEVICE::DeleteFolder(path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeleteFolder(const char16_t* path) {
    return wrapped ? wrapped->DeleteFolder(path) : ZQFILEDEVICE::DeleteFolder(path);
}

// Both paths go to one device, so a rename cannot span this object's base part and the wrapped
// device. The two parameters share a type, so swapping them would go unnoticed by the compiler:
// the old path comes first.
bool ZQPASSTHROUGHFILEDEVICE::Rename(const char* oldPath, const char* newPath) {
    return wrapped ? wrapped->Rename(oldPath, newPath) : ZQFILEDEVICE::Rename(oldPath, newPath);
}

bool ZQPASSTHROUGHFILEDEVICE::Rename(const char16_t* oldPath, const char16_t* newPath) {
    return wrapped ? wrapped->Rename(oldPath, newPath) : ZQFILEDEVICE::Rename(oldPath, newPath);
}

bool ZQPASSTHROUGHFILEDEVICE::TouchFile(const char* path) {
    return wrapped ? wrapped->TouchFile(path) : ZQFILEDEVICE::TouchFile(path);
}

bool ZQPASSTHROUGHFILEDEVICE::TouchFile(const char16_t* path) {
    return wrapped ? wrapped->TouchFile(path) : ZQFILEDEVICE::TouchFile(path);
}

// The notice reaches one side only. With a wrapped device set, the base part of this object is not
// told of the change.
bool ZQPASSTHROUGHFILEDEVICE::OnPathModified(const char* path) {
    return wrapped ? wrapped->OnPathModified(path) : ZQFILEDEVICE::OnPathModified(path);
}

bool ZQPASSTHROUGHFILEDEVICE::OnPathModified(const char16_t* path) {
    return wrapped ? wrapped->OnPathModified(path) : ZQFILEDEVICE::OnPathModified(path);
}

// This layer never touches value. When the result is false, its content is whatever the answering
// side left there, so test the result before using it.
bool ZQPASSTHROUGHFILEDEVICE::GetFileTime(const char* path, TIME_MS* value) {
    return wrapped ? wrapped->GetFileTime(path, value) : ZQFILEDEVICE::GetFileTime(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::GetFileTime(const char16_t* path, TIME_MS* value) {
    return wrapped ? wrapped->GetFileTime(path, value) : ZQFILEDEVICE::GetFileTime(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::SetFileTime(const char* path, TIME_MS time) {
    return wrapped ? wrapped->SetFileTime(path, time) : ZQFILEDEVICE::SetFileTime(path, time);
}

bool ZQPASSTHROUGHFILEDEVICE::SetFileTime(const char16_t* path, TIME_MS time) {
    return wrapped ? wrapped->SetFileTime(path, time) : ZQFILEDEVICE::SetFileTime(path, time);
}

// The three numbered attributes share their signatures, so the digit is all that tells them apart.
// Keep it equal in the method name, the forwarded call and the base call, or one attribute would
// silently be read or written as another.
bool ZQPASSTHROUGHFILEDEVICE::GetFileAttribute1(const char* path, uint32_t* value) {
    return wrapped ? wrapped->GetFileAttribute1(path, value) : ZQFILEDEVICE::GetFileAttribute1(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::GetFileAttribute1(const char16_t* path, uint32_t* value) {
    return wrapped ? wrapped->GetFileAttribute1(path, value) : ZQFILEDEVICE::GetFileAttribute1(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::SetFileAttribute1(const char* path, uint32_t value) {
    return wrapped ? wrapped->SetFileAttribute1(path, value) : ZQFILEDEVICE::SetFileAttribute1(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::SetFileAttribute1(const char16_t* path, uint32_t value) {
    return wrapped ? wrapped->SetFileAttribute1(path, value) : ZQFILEDEVICE::SetFileAttribute1(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::GetFileAttribute2(const char* path, uint32_t* value) {
    return wrapped ? wrapped->GetFileAttribute2(path, value) : ZQFILEDEVICE::GetFileAttribute2(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::GetFileAttribute2(const char16_t* path, uint32_t* value) {
    return wrapped ? wrapped->GetFileAttribute2(path, value) : ZQFILEDEVICE::GetFileAttribute2(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::SetFileAttribute2(const char* path, uint32_t value) {
    return wrapped ? wrapped->SetFileAttribute2(path, value) : ZQFILEDEVICE::SetFileAttribute2(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::SetFileAttribute2(const char16_t* path, uint32_t value) {
    return wrapped ? wrapped->SetFileAttribute2(path, value) : ZQFILEDEVICE::SetFileAttribute2(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::GetFileAttribute3(const char* path, uint32_t* value) {
    return wrapped ? wrapped->GetFileAttribute3(path, value) : ZQFILEDEVICE::GetFileAttribute3(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::GetFileAttribute3(const char16_t* path, uint32_t* value) {
    return wrapped ? wrapped->GetFileAttribute3(path, value) : ZQFILEDEVICE::GetFileAttribute3(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::SetFileAttribute3(const char* path, uint32_t value) {
    return wrapped ? wrapped->SetFileAttribute3(path, value) : ZQFILEDEVICE::SetFileAttribute3(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::SetFileAttribute3(const char16_t* path, uint32_t value) {
    return wrapped ? wrapped->SetFileAttribute3(path, value) : ZQFILEDEVICE::SetFileAttribute3(path, value);
}

// The result is the path as the answering device sees it; nothing is put in front of it to mark
// this layer. As with GetCurrentFolder, count goes on unscaled for both character widths.
bool ZQPASSTHROUGHFILEDEVICE::GetFullPath(const char* path, char* buffer, uint32_t count) {
    return wrapped ? wrapped->GetFullPath(path, buffer, count) : ZQFILEDEVICE::GetFullPath(path, buffer, count);
}

bool ZQPASSTHROUGHFILEDEVICE::GetFullPath(const char16_t* path, char16_t* buffer, uint32_t count) {
    return wrapped ? wrapped->GetFullPath(path, buffer, count) : ZQFILEDEVICE::GetFullPath(path, buffer, count);
}

bool ZQPASSTHROUGHFILEDEVICE::QueryD() {
    return wrapped ? wrapped->QueryD() : ZQFILEDEVICE::QueryD();
}

bool ZQPASSTHROUGHFILEDEVICE::QueryE() {
    return wrapped ? wrapped->QueryE() : ZQFILEDEVICE::QueryE();
}

// Here the output comes first and the path second, the reverse of GetFileTime and the attribute
// getters.
bool ZQPASSTHROUGHFILEDEVICE::GetFileInfo(FILE_INFO* info, const char* path) {
    return wrapped ? wrapped->GetFileInfo(info, path) : ZQFILEDEVICE::GetFileInfo(info, path);
}

bool ZQPASSTHROUGHFILEDEVICE::GetFileInfo(FILE_INFO* info, const char16_t* path) {
    return wrapped ? wrapped->GetFileInfo(info, path) : ZQFILEDEVICE::GetFileInfo(info, path);
}

// Starts a search that GetNextFileInfo continues and EndFileInfo ends, all with the same info. The
// later calls carry no pattern, so where the search stands has to be held in info or in the device
// that started it, and the three have to reach the same device.
bool ZQPASSTHROUGHFILEDEVICE::GetFirstFileInfo(FILE_INFO* info, const char* pattern) {
    return wrapped ? wrapped->GetFirstFileInfo(info, pattern) : ZQFILEDEVICE::GetFirstFileInfo(info, pattern);
}

bool ZQPASSTHROUGHFILEDEVICE::GetFirstFileInfo(FILE_INFO* info, const char16_t* pattern) {
    return wrapped ? wrapped->GetFirstFileInfo(info, pattern) : ZQFILEDEVICE::GetFirstFileInfo(info, pattern);
}

bool ZQPASSTHROUGHFILEDEVICE::GetNextFileInfo(FILE_INFO* info) {
    return wrapped ? wrapped->GetNextFileInfo(info) : ZQFILEDEVICE::GetNextFileInfo(info);
}

bool ZQPASSTHROUGHFILEDEVICE::EndFileInfo(FILE_INFO* info) {
    return wrapped ? wrapped->EndFileInfo(info) : ZQFILEDEVICE::EndFileInfo(info);
}

// The route is chosen by wrapped as it is now, not by which side opened the handle. If a handle
// was opened while wrapped was null and a device was attached afterwards, this would pass the
// handle to a device that never opened it.
bool ZQPASSTHROUGHFILEDEVICE::Close(ZQFILEHANDLE* handle) {
    return wrapped ? wrapped->Close(handle) : ZQFILEDEVICE::Close(handle);
}

// The position is given explicitly in each call, and this object keeps none of its own. The size
// limit described at SaveFile applies here too.
bool ZQPASSTHROUGHFILEDEVICE::Read(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) {
    return wrapped ? wrapped->Read(handle, buffer, offset, size) : ZQFILEDEVICE::Read(handle, buffer, offset, size);
}

bool ZQPASSTHROUGHFILEDEVICE::Write(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) {
    return wrapped ? wrapped->Write(handle, data, offset, size) : ZQFILEDEVICE::Write(handle, data, offset, size);
}

// The Device methods from here on are forwarded as well, so a direct call to one still reaches the
// wrapped device. They also matter when wrapped is null: the base class then runs on this object,
// and a virtual Device call it makes lands here first and goes on to the base version.
bool ZQPASSTHROUGHFILEDEVICE::DeviceOpenForRead(ZQFILEHANDLE* handle, const char* path) {
    return wrapped ? wrapped->DeviceOpenForRead(handle, path) : ZQFILEDEVICE::DeviceOpenForRead(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceOpenForRead(ZQFILEHANDLE* handle, const char16_t* path) {
    return wrapped ? wrapped->DeviceOpenForRead(handle, path) : ZQFILEDEVICE::DeviceOpenForRead(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceOpenForWrite(ZQFILEHANDLE* handle, const char* path) {
    return wrapped ? wrapped->DeviceOpenForWrite(handle, path) : ZQFILEDEVICE::DeviceOpenForWrite(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceOpenForWrite(ZQFILEHANDLE* handle, const char16_t* path) {
    return wrapped ? wrapped->DeviceOpenForWrite(handle, path) : ZQFILEDEVICE::DeviceOpenForWrite(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceOpenForAppend(ZQFILEHANDLE* handle, const char* path) {
    return wrapped ? wrapped->DeviceOpenForAppend(handle, path) : ZQFILEDEVICE::DeviceOpenForAppend(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceOpenForAppend(ZQFILEHANDLE* handle, const char16_t* path) {
    return wrapped ? wrapped->DeviceOpenForAppend(handle, path) : ZQFILEDEVICE::DeviceOpenForAppend(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceCreateForWrite(ZQFILEHANDLE* handle, const char* path) {
    return wrapped ? wrapped->DeviceCreateForWrite(handle, path) : ZQFILEDEVICE::DeviceCreateForWrite(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceCreateForWrite(ZQFILEHANDLE* handle, const char16_t* path) {
    return wrapped ? wrapped->DeviceCreateForWrite(handle, path) : ZQFILEDEVICE::DeviceCreateForWrite(handle, path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceDeleteFile(const char* path) {
    return wrapped ? wrapped->DeviceDeleteFile(path) : ZQFILEDEVICE::DeviceDeleteFile(path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceDeleteFile(const char16_t* path) {
    return wrapped ? wrapped->DeviceDeleteFile(path) : ZQFILEDEVICE::DeviceDeleteFile(path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceCreateFolder(const char* path) {
    return wrapped ? wrapped->DeviceCreateFolder(path) : ZQFILEDEVICE::DeviceCreateFolder(path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceCreateFolder(const char16_t* path) {
    return wrapped ? wrapped->DeviceCreateFolder(path) : ZQFILEDEVICE::DeviceCreateFolder(path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceDeleteFolder(const char* path) {
    return wrapped ? wrapped->DeviceDeleteFolder(path) : ZQFILEDEVICE::DeviceDeleteFolder(path);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceDeleteFolder(const char16_t* path) {
    return wrapped ? wrapped->DeviceDeleteFolder(path) : ZQFILEDEVICE::DeviceDeleteFolder(path);
}

// Forwards to the Device version of the wrapped object, not to its Rename. Mixing the two levels
// would compile, since the signatures agree, but would run a different method of that device.
bool ZQPASSTHROUGHFILEDEVICE::DeviceRename(const char* oldPath, const char* newPath) {
    return wrapped ? wrapped->DeviceRename(oldPath, newPath) : ZQFILEDEVICE::DeviceRename(oldPath, newPath);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceRename(const char16_t* oldPath, const char16_t* newPath) {
    return wrapped ? wrapped->DeviceRename(oldPath, newPath) : ZQFILEDEVICE::DeviceRename(oldPath, newPath);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceSetFileTime(const char* path, TIME_MS time) {
    return wrapped ? wrapped->DeviceSetFileTime(path, time) : ZQFILEDEVICE::DeviceSetFileTime(path, time);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceSetFileTime(const char16_t* path, TIME_MS time) {
    return wrapped ? wrapped->DeviceSetFileTime(path, time) : ZQFILEDEVICE::DeviceSetFileTime(path, time);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceSetFileAttribute1(const char* path, uint32_t value) {
    return wrapped ? wrapped->DeviceSetFileAttribute1(path, value) : ZQFILEDEVICE::DeviceSetFileAttribute1(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceSetFileAttribute1(const char16_t* path, uint32_t value) {
    return wrapped ? wrapped->DeviceSetFileAttribute1(path, value) : ZQFILEDEVICE::DeviceSetFileAttribute1(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceSetFileAttribute2(const char* path, uint32_t value) {
    return wrapped ? wrapped->DeviceSetFileAttribute2(path, value) : ZQFILEDEVICE::DeviceSetFileAttribute2(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceSetFileAttribute2(const char16_t* path, uint32_t value) {
    return wrapped ? wrapped->DeviceSetFileAttribute2(path, value) : ZQFILEDEVICE::DeviceSetFileAttribute2(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceSetFileAttribute3(const char* path, uint32_t value) {
    return wrapped ? wrapped->DeviceSetFileAttribute3(path, value) : ZQFILEDEVICE::DeviceSetFileAttribute3(path, value);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceSetFileAttribute3(const char16_t* path, uint32_t value) {
    return wrapped ? wrapped->DeviceSetFileAttribute3(path, value) : ZQFILEDEVICE::DeviceSetFileAttribute3(path, value);
}

// Like Close, this goes by the present value of wrapped and does not look at the handle to find
// its owner.
bool ZQPASSTHROUGHFILEDEVICE::DeviceClose(ZQFILEHANDLE* handle) {
    return wrapped ? wrapped->DeviceClose(handle) : ZQFILEDEVICE::DeviceClose(handle);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceRead(ZQFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t size) {
    return wrapped ? wrapped->DeviceRead(handle, buffer, offset, size) : ZQFILEDEVICE::DeviceRead(handle, buffer, offset, size);
}

bool ZQPASSTHROUGHFILEDEVICE::DeviceWrite(ZQFILEHANDLE* handle, const void* data, uint64_t offset, uint32_t size) {
    return wrapped ? wrapped->DeviceWrite(handle, data, offset, size) : ZQFILEDEVICE::DeviceWrite(handle, data, offset, size);
}

// Input and output are separate parameters handed on as they are; whether both may point to the
// same buffer is for the answering device to decide.
bool ZQPASSTHROUGHFILEDEVICE::NormalisePath(const char* path, char* output, uint32_t count) {
    return wrapped ? wrapped->NormalisePath(path, output, count) : ZQFILEDEVICE::NormalisePath(path, output, count);
}

bool ZQPASSTHROUGHFILEDEVICE::NormalisePath(const char16_t* path, char16_t* output, uint32_t count) {
    return wrapped ? wrapped->NormalisePath(path, output, count) : ZQFILEDEVICE::NormalisePath(path, output, count);
}

// The error setters are forwarded for the sake of the getters: an error recorded only in this
// object's base part would not show up in GetErrorCode or GetErrorText, which ask the wrapped
// device when there is one.
void ZQPASSTHROUGHFILEDEVICE::SetHandleError(ZQFILEHANDLE* handle, const char* text) {
    if (wrapped) wrapped->SetHandleError(handle, text);
    else ZQFILEDEVICE::SetHandleError(handle, text);
}

void ZQPASSTHROUGHFILEDEVICE::SetError(const char* text) {
    if (wrapped) wrapped->SetError(text);
    else ZQFILEDEVICE::SetError(text);
}

// Exactly one side records the code. Writing to both would leave a stale copy in the base part,
// which would come to light if wrapped were set back to null.
void ZQPASSTHROUGHFILEDEVICE::SetExtendedErrorCode(int32_t code) {
    if (wrapped) wrapped->SetExtendedErrorCode(code);
    else ZQFILEDEVICE::SetExtendedErrorCode(code);
}

void ZQPASSTHROUGHFILEDEVICE::SetHandleExtendedErrorCode(ZQFILEHANDLE* handle, int32_t code) {
    if (wrapped) wrapped->SetHandleExtendedErrorCode(handle, code);
    else ZQFILEDEVICE::SetHandleExtendedErrorCode(handle, code);
}

// Only a char16_t form is defined here, unlike most of the path methods above. The folders are
// prepared on the side that would also serve an open made next, so the two agree as long as
// wrapped stays the same.
bool ZQPASSTHROUGHFILEDEVICE::PrepareParentFolders(const char16_t* path) {
    return wrapped ? wrapped->PrepareParentFolders(path) : ZQFILEDEVICE::PrepareParentFolders(path);
}
