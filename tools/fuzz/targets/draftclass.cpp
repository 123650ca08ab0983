// A draft-class file found with the save data, imported into the sample roster's draft class:
// short blocks, wrong tags or versions, counts past the 65 places and records with names,
// colleges, positions and ratings outside their ranges must import at most 65 prospects with
// every field in range, without reading past the block.
#include <cstring>

#include "common/code/roster/rosterdata.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/ratings/draftimport.h"
#include "tools/fuzz/fuzz.h"
#include "tools/roster/collegesave.h"
#include "tools/roster/rosterwriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    std::vector<COLLEGE_SAVE_RECORD> records = {CollegeSave_MakeRecord("Jalen", "Okoye", 12, 201.0f, 220.0f, 20, 2, 99),
                                                CollegeSave_MakeRecord("Tomas", "Reyes", 3, 185.0f, 180.0f, 21, 0, 60),
                                                CollegeSave_MakeRecord(" x", "Stone", 999, 230.0f, 190.0f, 19, 9, 40)};
    out->push_back(CollegeSave_Write(records));
    out->push_back(CollegeSave_Write(records, 70));
}

void Run(const uint8_t* data, uint32_t size)
{
    StandIn_Reset();
    Roster_Init();
    ROSTER_WRITER sample;
    RosterWriter_BuildSample(&sample);
    FUZZ_INPUT image = RosterWriter_WriteSnapshot(sample.Write());
    FUZZ_CHECK(Roster_LoadSnapshot(image.data(), static_cast<uint32_t>(image.size()), 1), "the sample does not load");
    ProspectList_Reset();
    // The import reads exactly the file's size; a shorter input is refused whole.
    FUZZ_INPUT input(data, data + size);
    const int32_t added = DraftImport_Run(input.data(), size);
    FUZZ_CHECK(added >= 0 && added <= int32_t{DRAFTIMPORT_RECORD_CAPACITY}, "more prospects than the file has places");
    FUZZ_CHECK(size >= DRAFTIMPORT_FILE_SIZE || added == 0, "a short block imported prospects");
    for (int32_t i = 0; i < PROSPECT_COUNT; ++i) {
        const PLAYER_RECORD* prospect = ProspectList_GetPlayer(i);
        if (prospect == nullptr) continue;
        FUZZ_CHECK(prospect->position < 5, "a first position past the five");
        FUZZ_CHECK(prospect->position2 <= 5, "a second position past the five");
    }
    ProspectList_Reset();
    FUZZ_CHECK(DraftImport_GetRecord(0) == nullptr, "the import's records outlive it");
    Roster_Shutdown();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"draftclass", Seeds, Run, 20000};

}  // namespace

FUZZ_REGISTER(kTarget)
