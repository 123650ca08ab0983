// The calendar save block: a refused block leaves the calendar as it was; a loaded one keeps its
// events in date order, processes its days through the handlers and saves back byte for byte.
#include "tools/fuzz/targets/league_fuzz.h"
#include "tools/saves/leagueblocks.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(LeagueBlocks_WriteCalendar({}));
    out->push_back(LeagueBlocks_WriteCalendar({{0x11410000u, 0, 0, 0, 1}, {0x11410000u, 12, 0, 0, 0},
                                               {0x11420000u, 24, 3, 0, 0}, {0x11430000u, 60, 1, 1, 1}}));
}

std::vector<uint8_t> Saved()
{
    std::vector<uint8_t> b(Calendar_GetSaveSize());
    Calendar_Save(b.data());
    return b;
}

void Run(const uint8_t* data, uint32_t size)
{
    LeagueFuzz_Begin();
    Calendar_AddEvent(0, 1, 0x11400000u, 0);
    const std::vector<uint8_t> before = Saved();
    const std::vector<uint8_t> block = LeagueFuzz_Block(data, size, CALENDAR_SAVE_SIZE);
    if (!Calendar_Load(block.data())) {
        FUZZ_CHECK(Saved() == before, "a refused calendar changed");
    } else {
        FUZZ_CHECK(Saved() == block, "a loaded calendar does not save back as it was");
        for (int32_t i = 1; i < Calendar_GetCount(); ++i)
            FUZZ_CHECK(Calendar_GetEvent(i - 1)->date <= Calendar_GetEvent(i)->date, "events out of order at %d", i);
        // A few event steps, as the day loop makes them.
        for (int32_t step = 0; step < 8; ++step) {
            PACKED_DATE next = Calendar_GetNextEventDate();
            if (next == 0 || !Calendar_ProcessDay(next, nullptr)) break;
        }
        FUZZ_CHECK(Calendar_GetCount() >= 0 && Calendar_GetCount() <= static_cast<int32_t>(CALENDAR_CAPACITY), "count");
    }
    LeagueFuzz_End();
}

const FUZZ_TARGET kTarget = {"leaguecalendar", Seeds, Run, CALENDAR_SAVE_SIZE};

}  // namespace

FUZZ_REGISTER(kTarget)
