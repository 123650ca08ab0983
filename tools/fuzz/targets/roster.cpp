// The roster image: a stored image as a snapshot and as a compressed download. Whatever is
// refused must leave the previous roster untouched; whatever loads must walk, save and load
// back to the same relocated bytes.
#include <cstring>

#include "common/code/roster/packeddate.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rostercheck.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/teamrec.h"
#include "common/code/standins/standin.h"
#include "core/wstr.h"
#include "file/compress.h"
#include "tools/compress/encoder.h"
#include "tools/fuzz/fuzz.h"
#include "tools/roster/rosterwriter.h"

namespace {

// Run also calls this and takes the second entry as its known roster, so the order of the pushes
// matters: the sample, the small image, then the compressed sample.
void Seeds(std::vector<FUZZ_INPUT>* out)
{
    ROSTER_WRITER sample;
    RosterWriter_BuildSample(&sample);
    out->push_back(sample.Write());
    ROSTER_WRITER small;
    small.SetCount(ROSTER_TABLE_TEAMS, 1);
    small.SetCount(ROSTER_TABLE_PLAYERS, 2);
    // The team refers to player 1, not 0, so the reference has to resolve to a record that is not
    // the first in its table.
    small.RefRecord(ROSTER_TABLE_TEAMS, 0, 0, ROSTER_TABLE_PLAYERS, 1);
    small.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, 0)->playerCount = 1;
    small.RefString(ROSTER_TABLE_PLAYERS, 0, 0, small.AddString(u"Name", true));
    small.SetStringArea(64);
    out->push_back(small.Write());
    // The compressed form of the sample: the first word then is the format's magic.
    const FUZZ_INPUT& image = out->front();
    // The image is a reference into the vector being extended. The encoder finishes reading it
    // before push_back can reallocate, but it must not be used after this line.
    out->push_back(Compress_EncodeToVector(image.data(), static_cast<uint32_t>(image.size()), 11));
}

// Reads through what loaded, as the roster's users do.
void Walk()
{
    // Each table has to act as a ring. An empty one gives null for its first record; with three
    // records, the one before the first is index 2 and the one after it index 1; with a single
    // record, both steps lead back to index 0.
    for (uint32_t k = 0; k < ROSTER_TABLE_COUNT; ++k) {
        int32_t count = RosterTable_Count(k);
        void* first = RosterTable_Get(k, 0);
        FUZZ_CHECK((count > 0) == (first != nullptr), "table %u: count %d, first %p", k, count, first);
        if (first == nullptr) continue;
        FUZZ_CHECK(RosterTable_Prev(k, first) == RosterTable_Get(k, count - 1), "table %u does not wrap", k);
        FUZZ_CHECK(RosterTable_IndexOf(k, RosterTable_Next(k, first)) == (count > 1 ? 1 : 0), "table %u next", k);
    }
    // The sum has no meaning of its own; it gives the reads below a use. Being unsigned, it may
    // wrap without harm.
    uint32_t chars = 0;
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
        PLAYER_RECORD* p = Roster_GetPlayer(i);
        if (p->lastName != nullptr) chars += static_cast<uint32_t>(Str_Length(p->lastName));
        if (p->firstName != nullptr) chars += static_cast<uint32_t>(Str_Length(p->firstName));
        if (p->college != nullptr) chars += p->college->collegeId;
        if (p->team != nullptr) chars += p->team->teamId;
        int32_t listed = 0;
        // Both the result and the listed value are dropped: the call is made for the search
        // through the teams' lists.
        Roster_FindListingTeam(p, &listed);
    }
    for (int32_t i = 0; i < Roster_GetTeamCount(); ++i) {
        TEAM_RECORD* t = Roster_GetTeam(i);
        for (uint32_t s = 0; s < t->playerCount; ++s) {
            // Unlike in a replay's team copy, an empty slot within playerCount is tolerated here.
            if (t->players[s] != nullptr) chars += t->players[s]->playerId;
        }
        if (t->arena != nullptr && t->arena->strings[0] != nullptr) chars += Str_Length(t->arena->strings[0]);
        TeamRec_NextSelectable(t);
        TeamRec_PrevSelectable(t);
        Roster_CountHomeUniforms(t);
    }
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) chars += Roster_GetPoolPlayer(i)->headId;
    for (int32_t i = 0; i < Roster_GetSchedule0Count(); ++i) chars += Date_GetWeekday(Roster_GetSchedule0(i)->date);
    chars += static_cast<uint32_t>(Roster_CountEditedNames() + RosterStrings_GetFreeChars());
    (void)chars;
}

void Run(const uint8_t* data, uint32_t size)
{
    StandIn_Reset();
    Roster_Init();
    // A known roster first, so a refusal can be seen to change nothing.
    std::vector<FUZZ_INPUT> seeds;
    // Rebuilt on each run, so the starting roster never depends on the input that ran before.
    Seeds(&seeds);
    FUZZ_INPUT block = RosterWriter_WriteSnapshot(seeds[1]);
    FUZZ_CHECK(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1), "the seed does not load");
    // The whole buffer is copied, not just the part the small image fills, so a refused load that
    // writes beyond that image is noticed too.
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(Roster_GetImage()),
                                reinterpret_cast<uint8_t*>(Roster_GetImage()) + ROSTER_BUFFER_SIZE);

    // The loaders are handed this private copy, which leaves the caller's bytes alone even if a
    // load works in place.
    FUZZ_INPUT input(data, data + size);
    int32_t loaded = 0;
    // The magic test is given no size, so the length has to be checked first. Compressed input
    // skips the comparison with Roster_CheckImage, which judges a plain image.
    if (size >= 4 && Decompress_IsCompressed(data)) {
        loaded = Roster_LoadCompressed(input.data(), size);
    } else {
        // The verdict is taken on the bare image before it is wrapped as a snapshot. The loader
        // must then agree in both directions: refusing a sound image fails just as accepting a bad
        // one does.
        bool sound = Roster_CheckImage(input.data(), size).code == ROSTER_CHECK_OK;
        FUZZ_INPUT snapshot = RosterWriter_WriteSnapshot(input);
        loaded = Roster_LoadSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), 1);
        FUZZ_CHECK(loaded == (sound ? 1 : 0), "load %d disagrees with the check", loaded);
    }
    if (!loaded) {
        FUZZ_CHECK(std::memcmp(before.data(), Roster_GetImage(), ROSTER_BUFFER_SIZE) == 0,
                   "a refused image changed the roster");
    } else {
        Walk();
        // Copied before the round trip, since the reload below replaces what Roster_GetImage
        // shows. It also comes after Walk, so anything the walk changed would be part of the
        // expected bytes.
        std::vector<uint8_t> relocated(reinterpret_cast<uint8_t*>(Roster_GetImage()),
                                       reinterpret_cast<uint8_t*>(Roster_GetImage()) + ROSTER_BUFFER_SIZE);
        std::vector<uint8_t> saved(Roster_GetSnapshotSize());
        // The reported size is only an upper bound on what is written, so the reload is given the
        // written count and not the size of the vector.
        uint32_t written = Roster_SaveSnapshot(saved.data());
        FUZZ_CHECK(written >= 4 && written <= saved.size(), "snapshot of %u bytes", written);
        FUZZ_CHECK(Roster_LoadSnapshot(saved.data(), written, 1), "a saved snapshot does not load back: %s",
                   Roster_GetLastError());
        const uint8_t* again = reinterpret_cast<const uint8_t*>(Roster_GetImage());
        // Stops at the first differing byte so that the message can name it; reaching
        // ROSTER_BUFFER_SIZE means the images are equal.
        uint32_t at = 0;
        while (at < ROSTER_BUFFER_SIZE && relocated[at] == again[at]) ++at;
        // When the images match, the index is one past the end, hence the guards on both reads in
        // the message arguments.
        FUZZ_CHECK(at == ROSTER_BUFFER_SIZE, "a snapshot does not load back to the same roster (byte %u: %02x, then %02x)",
                   at, at < ROSTER_BUFFER_SIZE ? relocated[at] : 0, at < ROSTER_BUFFER_SIZE ? again[at] : 0);
    }
    // Accepted and refused inputs both arrive here, so each Roster_Init is paired with a shutdown
    // before the next run.
    Roster_Shutdown();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"roster", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
