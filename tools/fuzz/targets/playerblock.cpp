// A created player's transfer block from save data or content exchange, imported into the
// sample roster. A refusal must leave the roster untouched; an import must give a created slot
// whose names end inside their own buffers.
#include <cstring>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertransfer.h"
#include "common/code/standins/standin.h"
#include "core/wstr.h"
#include "tools/fuzz/fuzz.h"
#include "tools/roster/rosterwriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    char16_t last[] = u"Okafor";
    char16_t first[] = u"Emeka";
    uint8_t extension[PLAYER_EXTENSION_SIZE] = {1, 2, 3};
    PLAYER_RECORD p{};
    p.flags = PLAYER_FLAG_CREATED | PLAYER_FLAG_IN_USE;
    p.lastName = last;
    p.firstName = first;
    p.extension = extension;
    FUZZ_INPUT block(ROSTER_PLAYER_BLOCK_SIZE);
    block.resize(PlayerRec_ExportBlock(block.data(), &p));
    out->push_back(block);
    p.extension = nullptr;
    p.firstName = nullptr;
    block.assign(ROSTER_PLAYER_BLOCK_SIZE, 0);
    block.resize(PlayerRec_ExportBlock(block.data(), &p));
    out->push_back(block);
}

void Run(const uint8_t* data, uint32_t size)
{
    StandIn_Reset();
    Roster_Init();
    ROSTER_WRITER sample;
    RosterWriter_BuildSample(&sample);
    FUZZ_INPUT image = RosterWriter_WriteSnapshot(sample.Write());
    FUZZ_CHECK(Roster_LoadSnapshot(image.data(), static_cast<uint32_t>(image.size()), 1), "the sample does not load");
    const uint8_t* buffer = reinterpret_cast<const uint8_t*>(Roster_GetImage());
    std::vector<uint8_t> before(buffer, buffer + ROSTER_BUFFER_SIZE);

    FUZZ_INPUT input(data, data + size);  // 2-aligned, as blocks from the heap are
    PLAYER_RECORD* slot = PlayerRec_ImportBlock(input.data(), size);
    if (slot == nullptr) {
        FUZZ_CHECK(std::memcmp(before.data(), buffer, ROSTER_BUFFER_SIZE) == 0, "a refused block changed the roster");
    } else {
        FUZZ_CHECK((slot->flags & PLAYER_FLAG_CREATED) != 0, "an imported player is not marked created");
        for (const char16_t* name : {slot->lastName, slot->firstName}) {
            if (name != nullptr) FUZZ_CHECK(Str_Length(name) < static_cast<int32_t>(PLAYER_NAME_CHARS), "a name runs past its buffer");
        }
    }
    Roster_Shutdown();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"playerblock", Seeds, Run, 2048};

}  // namespace

FUZZ_REGISTER(kTarget)
