/*
 * Lets one save at a time be selected in the save folder, and creates, opens, deletes and lists
 * saves by name through the inner device. A name is checked, joined to baseRoot in the shared
 * workPath buffer and handed to the inner device as a full path. SelectSave is the one place that
 * marks the device present, and SaveGameDevice_CloseSave undoes it. Since workPath is overwritten
 * by each such call, its contents are good only until the next one.
 */
#include "file/savegamedevice.h"

#include "file/file_local.h"

using namespace file_local;

namespace {

// text with a '/' appended when it is not empty and ends in no separator; false, with out
// unchanged, when it does not fit (a folder cut short would name another one).
bool CopyFolder(char16_t* out, const char16_t* text) {
    uint32_t n = LengthWide(text);
    bool slash = n > 0 && !IsSeparator(text[n - 1]);
    // Counts the terminator, and the added '/' if there is one: "Saves" needs 7 units, "Saves/"
    // also 7.
    if (n + (slash ? 2 : 1) > CHROOT_PATH_LENGTH) return false;
    CopyWide(out, text, CHROOT_PATH_LENGTH);
    if (slash) {
        out[n] = u'/';
        out[n + 1] = 0;
    }
    return true;
}

// A save is a file directly in the save folder: a name that holds a separator, a drive colon, or
// is "." or "..", would reach past it (even outside it), so it is refused.
bool IsSaveName(const char16_t* name) {
    if (!name || !name[0]) return false;
    if (EqualWide(name, u".") || EqualWide(name, u"..")) return false;
    for (; *name; ++name) {
        if (IsSeparator(*name) || *name == u':') return false;
    }
    return true;
}

// base root followed by the name into the device's work path; false when it does not fit.
bool ComposeWork(ZQSAVEGAMEDEVICE* device, const char16_t* name) {
    if (!IsSaveName(name)) {
        device->SetError("File name contains an invalid character");
        return false;
    }
    uint32_t length = CopyWide(device->workPath, device->baseRoot, CHROOT_PATH_LENGTH);
    if (!AppendWide(device->workPath, length, CHROOT_PATH_LENGTH, name)) {
        device->SetError(kTooLong);
        return false;
    }
    return true;
}

// The current selection is closed before anything is checked, so a failed call leaves no save
// selected. Nothing is written to disk here: creating a save means selecting a name that is still
// free.
bool SelectSave(ZQSAVEGAMEDEVICE* device, int32_t slot, const char16_t* name, bool mustExist) {
    if (device->selected) SaveGameDevice_CloseSave(device);
    if (!device->inner || !ComposeWork(device, name)) return false;
    FILE_INFO info;
    FileInfo_Clear(&info);
    bool exists = device->inner->GetFileInfo(&info, device->workPath);
    // Opening needs an existing file, not a folder; creating is refused when anything, even a
    // folder, already has the name.
    if (mustExist ? (!exists || FileInfo_GetType(&info) != FILE_TYPE_FILE) : exists) return false;
    device->SetRoot(device->baseRoot);
    device->saveSlot = slot;
    device->selected = 1;
    return true;
}

}  // namespace

ZQSAVEGAMEDEVICE::ZQSAVEGAMEDEVICE() : selected(0), saveSlot(-1) {
    label[0] = 0;
    baseRoot[0] = 0;
    workPath[0] = 0;
}

ZQSAVEGAMEDEVICE::~ZQSAVEGAMEDEVICE() = default;

bool ZQSAVEGAMEDEVICE::Init(const void* params) {
    const SAVEGAME_DEVICE_PARAMS* p = static_cast<const SAVEGAME_DEVICE_PARAMS*>(params);
    // The second magic lies beyond the base class's fields, so it is read only after the base Init
    // has accepted the block.
    if (!ZQCHROOTFILEDEVICE::Init(params) || p->secondMagic != SAVEGAME_DEVICE_MAGIC) return false;
    // The base Init has filled root by now; this copy is what later calls build save paths from
    // and reset root to.
    CopyWide(baseRoot, root, CHROOT_PATH_LENGTH);
    SetCurrentFolder(u"/");
    SetName(SAVEGAME_DEVICE_DEFAULT_NAME);
    CopyWide(label, p->label, 256);
    selected = 0;
    return true;
}

const char16_t* ZQSAVEGAMEDEVICE::GetLabel() {
    // Depends on the slot, not on selected: a save selected with slot -1 makes the device present
    // but leaves the label empty.
    return saveSlot != -1 ? label : u"";
}

bool ZQSAVEGAMEDEVICE::IsDevicePresent() {
    return selected != 0;
}

bool ZQSAVEGAMEDEVICE::QueryC() {
    return true;
}

uint64_t ZQSAVEGAMEDEVICE::RoundUpToBlockSize(uint64_t size) {
    return size;
}

bool ZQSAVEGAMEDEVICE::SetRoot(const char16_t* path) {
    return CopyFolder(root, path);
}

bool ZQSAVEGAMEDEVICE::SetSubFolder(const char16_t* path) {
    return CopyFolder(subFolder, path);
}

bool SaveGameDevice_CreateSave(ZQSAVEGAMEDEVICE* device, int32_t slot, const char16_t* name) {
    return SelectSave(device, slot, name, false);
}

bool SaveGameDevice_CreateSaveNarrow(ZQSAVEGAMEDEVICE* device, int32_t slot, const char* name) {
    WIDE_TEMP wide(name);
    return wide.ok() && SaveGameDevice_CreateSave(device, slot, wide.get());
}

bool SaveGameDevice_OpenSave(ZQSAVEGAMEDEVICE* device, int32_t slot, const char16_t* name) {
    return SelectSave(device, slot, name, true);
}

bool SaveGameDevice_OpenSaveNarrow(ZQSAVEGAMEDEVICE* device, int32_t slot, const char* name) {
    WIDE_TEMP wide(name);
    return wide.ok() && SaveGameDevice_OpenSave(device, slot, wide.get());
}

// Harmless to repeat, as with no save selected it sets the same values again; the answer is always
// true.
bool SaveGameDevice_CloseSave(ZQSAVEGAMEDEVICE* device) {
    device->selected = 0;
    device->saveSlot = -1;
    device->SetRoot(device->baseRoot);
    return true;
}

// Works on the folder directly, so no save has to be selected, and a selected one stays selected.
bool SaveGameDevice_DeleteSave(ZQSAVEGAMEDEVICE* device, const char16_t* name) {
    if (!device->inner || !ComposeWork(device, name)) return false;
    return device->inner->DeleteFile(device->workPath);
}

bool SaveGameDevice_DeleteSaveNarrow(ZQSAVEGAMEDEVICE* device, const char* name) {
    WIDE_TEMP wide(name);
    return wide.ok() && SaveGameDevice_DeleteSave(device, wide.get());
}

int32_t SaveGameDevice_ListSaves(ZQSAVEGAMEDEVICE* device, int32_t max, FILE_INFO* records, bool namesOnly) {
    if (!device->inner) return 0;
    // The native device keeps a pointer to the pattern while a search runs, so this array has to
    // live until the loop is done.
    char16_t pattern[CHROOT_PATH_LENGTH];
    uint32_t length = CopyWide(pattern, device->baseRoot, CHROOT_PATH_LENGTH);
    if (!AppendWide(pattern, length, CHROOT_PATH_LENGTH, u"*.*")) return 0;
    FILE_INFO info;
    FileInfo_Clear(&info);
    if (!device->inner->GetFirstFileInfo(&info, pattern)) return 0;
    int32_t count = 0;
    for (;;) {
        // Checked before a record is touched, so max 0 writes nothing. The search is still running
        // at this point and has to be ended by hand.
        if (count >= max) {
            FileInfo_EndFind(&info);
            break;
        }
        if (FileInfo_GetType(&info) != FILE_TYPE_FOLDER) {
            FILE_INFO* record = &records[count];
            FileInfo_Clear(record);
            record->name[0] = 0;
            // With namesOnly a record carries the name and the device, and its other fields stay
            // cleared. Otherwise the file is looked up again by full path, and a file whose lookup
            // fails is left out, its record being reused for the next one.
            if (namesOnly) {
                CopyWide(record->name, info.name, FILE_INFO_NAME_LENGTH);
                record->searchDevice = device;
                ++count;
            } else if (ComposeWork(device, info.name) && device->inner->GetFileInfo(record, device->workPath)) {
                ++count;
            }
        }
        if (!FileInfo_FindNext(&info)) break;
    }
    return count;
}
