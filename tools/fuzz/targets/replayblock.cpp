// Saved replays: any bytes read as a stored replay block. Its check value is made to match, so
// the structural checks see every mutation; a block they pass is unpacked where it lies, its
// teams read through, played from end to end and packed again.
#include <cstring>
#include <vector>

#include "common/code/replay/replayrecorder.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterpair.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "core/wstr.h"
#include "tools/fuzz/fuzz.h"
#include "tools/replay/replaywriter.h"

namespace {

// The two range tests must come first: they make the subtraction non-negative, so the cast to
// unsigned cannot turn a pointer past the end into a huge remainder. In a 100-byte block, 10 bytes
// at offset 90 pass and 11 fail; a zero-length range at the very end passes.
bool Inside(const void* p, uint32_t bytes, const uint8_t* block, uint32_t size)
{
    const auto* at = static_cast<const uint8_t*>(p);
    return at >= block && at <= block + size && bytes <= static_cast<uint32_t>(block + size - at);
}

// Rounds up to a multiple of four: a save of 13 bytes counts as 16, one of 16 stays 16.
uint32_t SettingsSize() { return (static_cast<uint32_t>(GameSettings_GetSaveSize()) + 3u) & ~3u; }

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    StandIn_Reset();
    const uint32_t teams = ROSTER_PAIR_IMAGE_SIZE;
    out->push_back(ReplayWriter_WriteBlock(52 + SettingsSize() + teams + 6000, 40));   // no wrap
    out->push_back(ReplayWriter_WriteBlock(52 + SettingsSize() + teams + 1200, 120));  // the ring has turned
    out->push_back(ReplayWriter_WriteBlockWithTeams(3000, 30));  // named teams, players, a created face and an arena
    StandIn_Reset();
}

void Run(const uint8_t* data, uint32_t size)
{
    StandIn_Reset();
    // Words rather than bytes, so the block starts on a 4-byte boundary; the extra word covers the
    // division's remainder, as 10 bytes need three words, and keeps the copy valid for an empty
    // input.
    std::vector<uint32_t> memory(size / 4 + 1, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(memory.data());
    std::memcpy(bytes, data, size);
    // The first word holds the CRC of everything after it. Inputs under 8 bytes keep the word they
    // came with.
    if (size >= 8) {
        const uint32_t check = Crc32_OfBytes(bytes + 4, size - 4);
        std::memcpy(bytes, &check, 4);
    }
    // Copied after the check value is written, so the comparison below sees only what
    // Replay_CheckBlock itself changes.
    const std::vector<uint32_t> before(memory);
    const char* why = nullptr;
    if (!Replay_CheckBlock(bytes, size, &why)) {
        FUZZ_CHECK(why != nullptr, "a refused block names no fault");
        FUZZ_CHECK(memory == before, "a refused block was changed");
        StandIn_Reset();
        return;
    }
    auto* block = reinterpret_cast<REPLAY_BLOCK*>(bytes);
    Replay_UnpackBlock(block, 0);
    // The teams the replay would put in force, read through every reference they hold.
    for (int32_t side = 0; side < 2; ++side) {
        const TEAM_RECORD* team = Roster_GetTeamPairImageTeam(block->teams, side);
        // A side without a team is allowed, but every slot within a present team's playerCount
        // must hold a player.
        if (team == nullptr) continue;
        FUZZ_CHECK(Inside(team, sizeof *team, bytes, size), "a team copy lies outside");
        for (const char16_t* name : {team->name1, team->name2, team->name3, team->name4, team->name5, team->name6})
            if (name != nullptr) FUZZ_CHECK(Inside(name, Str_ByteSize(name), bytes, size), "a team's name runs outside");
        for (int32_t i = 0; i < team->playerCount; ++i) {
            const PLAYER_RECORD* p = team->players[i];
            FUZZ_CHECK(p != nullptr && Inside(p, sizeof *p, bytes, size), "a listed player lies outside");
            if (p->lastName != nullptr) FUZZ_CHECK(Inside(p->lastName, Str_ByteSize(p->lastName), bytes, size), "a name runs outside");
            if (p->extension != nullptr) {
                FUZZ_CHECK(Inside(p->extension, PLAYER_EXTENSION_SIZE, bytes, size), "an extension record lies outside");
                // The extension may start right behind its player record at the earliest, so the
                // two never overlap.
                FUZZ_CHECK(p->extension >= reinterpret_cast<const uint8_t*>(p + 1), "an extension record before its player");
            }
        }
    }
    if (const ARENA_RECORD* arena = Roster_GetTeamPairImageArena(block->teams))
        FUZZ_CHECK(Inside(arena, sizeof *arena, bytes, size), "the arena copy lies outside");
    REPLAY_BUFFER* b = block->buffer;
    FUZZ_CHECK(reinterpret_cast<uint8_t*>(b) > bytes && reinterpret_cast<uint8_t*>(b) < bytes + size, "the buffer lies outside");
    const float duration = ReplayBuffer_GetDuration(b);
    FUZZ_CHECK(duration >= 0.0f, "a negative duration");
    ReplayBuffer_SetTime(b, 0.0f);
    // The backward pass starts where the forward one stopped. The 2000-step cap bounds each
    // direction to 100 units of time if Advance never reports an end.
    for (const float step : {0.05f, -0.05f}) {
        for (int32_t i = 0; i < 2000; ++i) {
            ReplayBuffer_Play(b);
            if (!ReplayBuffer_Advance(b, step)) break;
        }
    }
    ReplayBuffer_GetTagTime(b, 3);
    // Packing comes last because everything above follows the block's references as pointers.
    Replay_PackBlock(block, 0, 0);
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"replayblock", Seeds, Run, 1u << 17};

}  // namespace

FUZZ_REGISTER(kTarget)
