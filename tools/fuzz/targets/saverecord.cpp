// Save records: any bytes read as a record of any type, with its stored check value or with one
// made to match, apply whole or not at all and leave every profile slot's names terminated. The
// writers' sample league is the current roster, so roster blocks take a whole roster's room.
#include <cstring>
#include <vector>

#include "common/code/roster/rosterdata.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "common/code/audio/customtracks.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "tools/fuzz/fuzz.h"
#include "tools/roster/rosterwriter.h"
#include "tools/saves/saverecordwriter.h"

namespace {

// The leading tag byte is what Run takes apart: its low seven bits choose the record type, its top
// bit asks for a fresh header, and its lowest bit is also passed on as the last argument of the
// apply call.
FUZZ_INPUT Tagged(uint8_t tag, const std::vector<uint8_t>& record)
{
    FUZZ_INPUT in(record.size() + 1, 0);
    in[0] = tag;
    if (!record.empty()) std::memcpy(in.data() + 1, record.data(), record.size());
    return in;
}

const std::vector<uint8_t>& SampleSnapshot()
{
    // Built on the first call and kept, because the same bytes serve both as a seed and for every
    // reload of the sample roster.
    static const std::vector<uint8_t> snapshot = [] {
        ROSTER_WRITER w;
        RosterWriter_BuildSample(&w);
        return RosterWriter_WriteSnapshot(w.Write());
    }();
    return snapshot;
}

void LoadSample()
{
    const std::vector<uint8_t>& s = SampleSnapshot();
    FUZZ_CHECK(Roster_LoadSnapshot(s.data(), static_cast<uint32_t>(s.size()), 1), "the sample roster does not load");
}

bool CarriesRoster(int32_t type)
{
    // A type added to the save format that holds a roster block has to be listed here too, or Run
    // would go on to the next input with whatever roster that record left behind.
    return type == SAVE_ROS || type == SAVE_SRO || type == SAVE_EXG || type == SAVE_TMG || type == SAVE_PMG ||
           type == SAVE_FXG || type == SAVE_RFG || type == SAVE_SFR;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    PROFILE_SLOT profile{};
    // Eight bytes are the three letters and the terminator, two bytes each.
    std::memcpy(profile.name, u"Ann", 8);
    std::vector<uint8_t> usr(static_cast<uint32_t>(PROFILE_RECORD_SIZE) + SAVE_USER_BLOCK_SIZE, 0);
    std::memcpy(usr.data(), &profile, sizeof profile);
    out->push_back(Tagged(SAVE_USR, SaveRecord_Write(SAVE_USR, usr)));
    out->push_back(Tagged(SAVE_ROS, SaveRecord_Write(SAVE_ROS, SampleSnapshot())));
    // The seeds with the top bit set are plain filler whose header Run writes itself, so they need
    // no valid header of their own.
    out->push_back(Tagged(SAVE_SLD | 0x80, std::vector<uint8_t>(400, 1)));
    out->push_back(Tagged(SAVE_DCL, std::vector<uint8_t>(64, 2)));
    out->push_back(Tagged(SAVE_PAM | 0x80, std::vector<uint8_t>(64, 3)));
}

void Run(const uint8_t* data, uint32_t size)
{
    if (size < 1) return;
    static bool ready = false;
    // The roster stays loaded from one input to the next, while the state below is reset for each.
    if (!ready) {
        Profile_InitModule();
        Roster_Init();
        LoadSample();
        ready = true;
    }
    Profile_ResetModuleForTest();
    UserSlot_Init();
    StandIn_Reset();
    CustomTracks_Clear();
    GameSettings_Init();
    GameSettings_SetActiveProfile(nullptr);
    int32_t type = (data[0] & 0x7F) % SAVE_TYPE_COUNT;
    uint32_t rounded = Save_RoundUp32(static_cast<uint32_t>(MemoryCard_GetTypeSize(type)));
    // The type's size comes from a table, so a type too small for a header or above 2 MiB is
    // passed over before the buffer is made.
    if (rounded < SAVE_HEADER_SIZE || rounded > (2u << 20)) return;
    std::vector<uint8_t> record(rounded, 0);
    // A short input is padded with zeros and a long one cut: 65 input bytes give 64 record bytes,
    // and the rest stay zero.
    std::memcpy(record.data(), data + 1, size - 1 < rounded ? size - 1 : rounded);
    // The header goes in after the body, since its check value has to match the bytes already
    // there.
    if (data[0] & 0x80) MemoryCard_WriteHeader(rounded, record.data());
    MemoryCard_ApplyRecord(type, record.data(), rounded, u"Fuzz.REC", data[0] & 1);
    if (CarriesRoster(type)) LoadSample();  // a roster the record held may have replaced it
    for (int32_t i = 0; i < PROFILE_SLOT_COUNT; ++i) {
        PROFILE_SLOT* p = Profile_GetSlot(i);
        if (p == nullptr) continue;
        bool terminated = false;
        // A zero anywhere in the name array is enough.
        for (char16_t c : p->name) terminated = terminated || c == 0;
        FUZZ_CHECK(terminated, "a profile slot in use has an unterminated name");
    }
    Profile_ResetModuleForTest();
    UserSlot_Init();
    StandIn_Reset();
    CustomTracks_Clear();
}

const FUZZ_TARGET kTarget = {"saverecord", Seeds, Run, 1u << 20};

}  // namespace

FUZZ_REGISTER(kTarget)
