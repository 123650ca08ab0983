#include "common/code/standins/saveblocks.h"

#include <cstring>

#include "common/code/standins/blocks.h"
#include "common/code/standins/standin.h"

namespace {

enum : uint32_t {
    ROSTER_LEAGUE_SIZE = 24004,
    TEAM_BLOCK_SIZE = 12560,
    DRAFT_SIZE = 16130,
    PAM_A_SIZE = 5124,
    PAM_B_SIZE = 60,
};

}  // namespace

void RosterLeagueBlock_Save(void* out) { StandInBlock_Fill("RosterLeague", out, ROSTER_LEAGUE_SIZE); }
void RosterLeagueBlock_Load(const void* in) { StandInBlock_Keep("RosterLeague", in, ROSTER_LEAGUE_SIZE); }
TEAM_RECORD* Roster_FindUserTeam() { return STANDIN_ANSWER(TEAM_RECORD*); }
void Roster_SaveTeamBlock(void* out, TEAM_RECORD*) { StandInBlock_Fill("RosterTeam", out, TEAM_BLOCK_SIZE); }

int32_t Roster_Relocate(const void* in, TEAM_RECORD*)
{
    StandInBlock_Keep("RosterTeam", in, TEAM_BLOCK_SIZE);
    return static_cast<int32_t>(StandIn_AnswerOr("Roster_Relocate", 1));
}

int32_t DraftBlock_GetSize() { return DRAFT_SIZE; }

int32_t DraftBlock_Apply(const void* in)
{
    const auto* b = static_cast<const uint8_t*>(in);
    uint16_t version;
    std::memcpy(&version, b + 4, 2);
    if (version != 0x1002) return 0;
    StandInBlock_Keep("Draft", in, DRAFT_SIZE);
    return 1;
}

void PamBlocks_SaveA(void* out) { StandInBlock_Fill("PamA", out, PAM_A_SIZE); }
void PamBlocks_LoadA(const void* in) { StandInBlock_Keep("PamA", in, PAM_A_SIZE); }
void PamBlocks_SaveB(void* out) { StandInBlock_Fill("PamB", out, PAM_B_SIZE); }
void PamBlocks_LoadB(const void* in) { StandInBlock_Keep("PamB", in, PAM_B_SIZE); }
int32_t PamBlocks_IsUnchanged() { return static_cast<int32_t>(StandIn_AnswerOr("PamBlocks_IsUnchanged", 1)); }
void GameSettings_RefreshSnapshot() { STANDIN_RECORD(); }
