/*
 * Copies a draft-class block into a static buffer, then turns its records one by one into
 * prospects of the draft class. Open, convert and close form one sequence: records can be read
 * only while the state's pointer is set, and DraftImport_Run drives all three. The college
 * conversion reads its bytes back through DraftImport_GetRecord and calls
 * DraftImport_AssignPositions for the two positions.
 */
#include "hpl/code/ratings/draftimport.h"

#include <array>
#include <cstring>
#include <utility>

#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/saveslots.h"
#include "hpl/code/gamemodes/draft.h"
#include "core/random.h"
#include "hpl/code/ratings/collegeimport.h"

// ---- Draft import ----

namespace {

struct DRAFTIMPORT_STATE {
    int32_t count;
    uint8_t* records;  // the buffer while an import runs, else null
    // 65 records of 248 bytes are 16120 bytes, which with the 10 bytes ahead of them make up the
    // whole file size.
    uint8_t buffer[DRAFTIMPORT_RECORD_CAPACITY * DRAFTIMPORT_RECORD_SIZE];
};
DRAFTIMPORT_STATE g_import = {};

// The low byte comes first: bytes 0x02, 0x10 read as 4098.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

uint32_t DraftImport_GetFileSize() { return DRAFTIMPORT_FILE_SIZE; }

void DraftImport_InstallSaveSlots() { SaveData_GetSlots()->draftClassImport = DraftImport_Run; }

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kSaveSlots = (DraftImport_InstallSaveSlots(), true);

}  // namespace

// The pointer leads into the shared buffer, which the next DraftImport_Open may overwrite.
const uint8_t* DraftImport_GetRecord(int32_t index)
{
    // The file's count is never trusted past the records the import holds.
    if (g_import.records == nullptr || index < 0 || index >= g_import.count ||
        index >= int32_t{DRAFTIMPORT_RECORD_CAPACITY})
        return nullptr;
    return g_import.records + index * DRAFTIMPORT_RECORD_SIZE;
}

int32_t DraftImport_GetRecordCount()
{
    const int32_t n = g_import.count;
    return n < int32_t{DRAFTIMPORT_RECORD_CAPACITY} ? n : int32_t{DRAFTIMPORT_RECORD_CAPACITY};
}

int32_t DraftImport_Open(const uint8_t* block, uint32_t size)
{
    // The count is cleared first, so a rejected block leaves an open import in which no index is
    // valid.
    g_import.count = 0;
    g_import.records = g_import.buffer;
    if (block != nullptr && size >= DRAFTIMPORT_FILE_SIZE && std::memcmp(block, "UVLG", 4) == 0 &&
        Read16(block + 4) == DRAFTIMPORT_VERSION) {
        g_import.count = Read16(block + 6);
        std::memcpy(g_import.buffer, block + DRAFTIMPORT_RECORDS_AT, sizeof g_import.buffer);
    }
    return DraftImport_GetRecordCount();
}

void DraftImport_Close()
{
    g_import.records = nullptr;
    g_import.count = 0;
}

int32_t DraftImport_Run(const uint8_t* block, uint32_t size)
{
    DraftImport_Open(block, size);
    int32_t added = 0;
    for (int32_t i = 0; i < int32_t{DRAFTIMPORT_RECORD_CAPACITY}; ++i) {
        PLAYER_RECORD* prospect = DraftClass_NewProspect();
        if (prospect == nullptr) break;
        DraftProspect_Init(prospect, 0, 0.5f, 0.6f);
        // Reaching the end of the records also ends here. With three records, a fourth prospect is
        // created, its conversion fails, and it must be released before the loop stops.
        if (!CollegeImport_ConvertPlayer(prospect, i)) {
            DraftClass_ReleaseProspect(prospect);
            break;
        }
        DraftClass_AddProspect(prospect, i);
        DraftClass_DecrementProspectCounter();
        ++added;
    }
    DraftImport_Close();
    return added;
}

void DraftImport_AssignPositions(int32_t p, PLAYER_RECORD* prospect)
{
    if (prospect == nullptr) return;
    // Drawn before the switch, so one random number is used whether or not the height needs it.
    // `usually` holds four times in five.
    const uint64_t r = Rand_Next64(Rand_GetGlobal());
    const bool usually = r % 5 != 0;
    const float h = prospect->height;
    int32_t first = p, second = 5;
    switch (p) {
    case 0:
        second = h < 182.88f ? 5 : 1;
        break;
    case 1:
        if (h < 190.5f && usually) first = 0, second = 1;
        else if (h > 195.58f) second = 2;
        else second = 0;
        break;
    case 2:
        if (h < 195.58f && usually) first = 1, second = 2;
        else if (h > 198.12f) second = 3;
        else second = 1;
        break;
    case 3:
        // Listed 3 at 200 cm usually becomes 2 with second 3, otherwise 3 with second 2. At 208 cm
        // it is usually 4 with second 3, otherwise 3 with second 4.
        if (h < 203.2f && usually) first = 2, second = 3;
        else if (h > 205.74f && usually) first = 4, second = 3;
        else if (h > 205.74f) second = 4;
        else second = 2;
        break;
    case 4:
        if (h < 208.28f && usually) first = 3, second = 4;
        else if (h > 213.36f && !usually) second = 5;
        else second = 3;
        break;
    default:
        break;
    }
    prospect->position = static_cast<uint8_t>(first);
    prospect->position2 = static_cast<uint8_t>(second);
}
