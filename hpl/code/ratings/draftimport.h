// The import of a draft class of prospects from a draft-class file found with the save data, and
// the created head's shape record it fills (common/code/roster/headshape.h).
#pragma once

#include <cstdint>

#include "common/code/roster/headshape.h"

struct PLAYER_RECORD;

enum : uint32_t {
    DRAFTIMPORT_FILE_SIZE = 16130,
    DRAFTIMPORT_VERSION = 4098,
    DRAFTIMPORT_RECORD_SIZE = 248,
    DRAFTIMPORT_RECORD_CAPACITY = 65,
    DRAFTIMPORT_RECORDS_AT = 10,
};

// Imports the prospects of a draft-class file block into the draft class; answers how many
// were added. A block shorter than the file, or with a wrong magic or version, imports nothing.
int32_t DraftImport_Run(const uint8_t* block, uint32_t size);
uint32_t DraftImport_GetFileSize();
// A draft-class file found with the save data imports through this module.
void DraftImport_InstallSaveSlots();
// The two halves of the import: the block's records copied in (answers how many of them may be
// converted: the file's count, at most 65; 0 for a bad block), and the copy dropped again.
int32_t DraftImport_Open(const uint8_t* block, uint32_t size);
void DraftImport_Close();
// Prospect record `index` of the import running, null outside the records it read.
const uint8_t* DraftImport_GetRecord(int32_t index);
int32_t DraftImport_GetRecordCount();
// The prospect's first and second positions (5: none) from the listed position and his height.
void DraftImport_AssignPositions(int32_t listed, PLAYER_RECORD* prospect);
