// What the league blocks' targets share: the sample roster loaded (its preset schedule table is
// the schedule's storage) and every league module back to its reset state after a run.
#pragma once

#include <cstring>
#include <vector>

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/standins/standin.h"
#include "tools/fuzz/fuzz.h"
#include "tools/roster/rosterwriter.h"

inline void LeagueFuzz_Begin()
{
    StandIn_Reset();
    Roster_Init();
    ROSTER_WRITER sample;
    RosterWriter_BuildSample(&sample);
    FUZZ_INPUT block = RosterWriter_WriteSnapshot(sample.Write());
    FUZZ_CHECK(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1), "the sample roster does not load");
    GameMode_Reset();
    Calendar_Clear();
    Bracket_Clear();
    Schedule_LoadTemplate(0, Schedule_GetTemplateCount(0));
}

inline void LeagueFuzz_End()
{
    GameMode_Reset();
    Calendar_Clear();
    Bracket_Clear();
    Schedule_ResetModule();
    Roster_Shutdown();
    StandIn_Reset();
}

// The input cut or padded with zeros to a block's size.
inline std::vector<uint8_t> LeagueFuzz_Block(const uint8_t* data, uint32_t size, uint32_t blockSize)
{
    std::vector<uint8_t> b(blockSize, 0);
    const uint32_t n = size < blockSize ? size : blockSize;
    if (n > 0) std::memcpy(b.data(), data, n);
    return b;
}
