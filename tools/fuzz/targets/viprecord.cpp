// VIP blocks as a profile or a download hands them over: any bytes taken as a block are repaired
// before anything reads or writes through their ring indexes, a repaired block is sound, every
// profile figure of it stays a number inside its range, and the texts of its last game and highs
// read no name past its field.
#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/vipfigures.h"
#include "basketball/code/viprecordfields.h"
#include "common/code/shell/profile.h"
#include "basketball/code/vipprofile.h"
#include "tools/fuzz/fuzz.h"
#include "tools/saves/vipwriter.h"

namespace {

// The all-zero block equals what Run makes of an empty input, so the figures are tried from the
// start with nothing counted.
void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(VipWriter_Write(VIP_WRITER_SAMPLE_SEED, u"Sample"));
    out->push_back(VipWriter_Write(3, u"Other"));
    std::vector<uint8_t> games = VipWriter_Write(4, u"Games");
    const VIP_WRITER_TEAM teams[2] = {{12, u"Harbor"}, {30, u"Summit"}};
    VipWriter_FillGames(reinterpret_cast<VIP_BLOCK*>(games.data()), 4, teams, 2, teams[1]);
    out->push_back(games);
    std::vector<uint8_t> empty(sizeof(VIP_BLOCK), 0);
    out->push_back(empty);
}

// Both ends count as inside. A figure that divides zero by zero comes out as NaN and fails here,
// as does an infinity.
bool InRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// The longest text the record keys can make from one record: every name field read whole.
int32_t FormattedLength(const char16_t* format, FORMAT_ARG arg)
{
    // Larger than the 320 and 110 characters the checks below allow, so a text that runs over its
    // limit has room to show it in the length.
    char16_t chars[512];
    ZQSTRINGBUFFER out(chars, 512);
    FORMAT_ARGLIST<1> args = {{0, 1}, {arg}};
    StringBuffer_Compose(&out, format, args);
    return out.length;
}

// Vip_GetSummary and Vip_GetHigh take no block, so this one is made current before they are
// called. It must already be repaired, since the texts are composed from its fields as they stand.
void CheckRecordTexts(VIP_BLOCK* block)
{
    static PROFILE_SLOT owner;
    Vip_SetCurrent(&owner, block);
    const VIP_SUMMARY* game = Vip_GetSummary();
    static const char16_t* const kGameKeys[] = {u"{0:OPPONENT}{0:HOME:NAME}{0:AWAY:SCORER}{0:AWAY:REBOUNDER}{0:HOME:PASSER}",
                                                u"{0:VIP:TOTAL}{0:OTHER:Q1}{0:OTHER:OT}{0:FG_MADE}{0:THREES_ATTEMPTS}"};
    for (const char16_t* f : kGameKeys) FUZZ_CHECK(FormattedLength(f, TextArg_VipLastGame(&game)) <= 5 * 64, "a last-game text within its names");
    for (int32_t id = VIP_FIRST_TEAM_HIGH_STAT; id < VIP_FIRST_TEAM_HIGH_STAT + 21; ++id) {
        const VIP_HIGH* high = Vip_GetHigh(id);
        FUZZ_CHECK(FormattedLength(u"{0:OPPONENT}{0:TEAM_NUMBER}{0:PLAYER}{0:NUMBER}{0:QUARTER}", TextArg_VipHigh(&high)) <= 16 + 16 + 64 + 3 + 11,
                   "a high's text within its names");
    }
    // Leaves no block current while the next input is copied over this one.
    Vip_SetCurrent(nullptr, nullptr);
}

void Run(const uint8_t* data, uint32_t size)
{
    static VIP_BLOCK block;
    // The block is static and still holds the last input. Clearing it makes each run depend on its
    // own bytes alone: a 10-byte input becomes those 10 bytes and then zeros, and one longer than
    // the block is cut to its size.
    std::memset(&block, 0, sizeof block);
    std::memcpy(&block, data, size < sizeof block ? size : sizeof block);
    Vip_RepairRecord(&block);
    // The first result is ignored, since any input may need mending. The second call must return
    // 1: one pass has to be enough, with nothing left to mend.
    FUZZ_CHECK(Vip_RepairRecord(&block) == 1, "Vip_RepairRecord(&block) == 1");
    // An index equal to the count would already lie past the ring's last entry.
    for (const VIP_POSSESSION_LOG& log : block.possessions) FUZZ_CHECK(log.next >= 0 && log.next < VIP_POSSESSIONS, "possession log index %d", static_cast<int>(log.next));
    FUZZ_CHECK(block.shots.next >= 0 && block.shots.next < VIP_SHOTS, "block.shots.next >= 0 && block.shots.next < VIP_SHOTS");
    FUZZ_CHECK(block.drives.next >= 0 && block.drives.next < VIP_DRIVES, "block.drives.next >= 0 && block.drives.next < VIP_DRIVES");
    for (int32_t kind = 4; kind <= 10; ++kind) FUZZ_CHECK(InRange(VipFig_ShotShare(&block, kind), 0.0f, 1.0f), "InRange(VipFig_ShotShare(&block, kind), 0.0f, 1.0f)");
    for (int32_t g = 0; g <= 4; ++g) FUZZ_CHECK(InRange(VipFig_ShotTypeShare(&block, g), 0.0f, 1.0f), "InRange(VipFig_ShotTypeShare(&block, g), 0.0f, 1.0f)");
    FUZZ_CHECK(InRange(VipFig_ShotTiming(&block), 0.0f, 1.0f), "InRange(VipFig_ShotTiming(&block), 0.0f, 1.0f)");
    FUZZ_CHECK(InRange(VipFig_ShotSelection(&block), 0.0f, 1.0f), "InRange(VipFig_ShotSelection(&block), 0.0f, 1.0f)");
    FUZZ_CHECK(InRange(VipFig_CatchesPerMinute(&block), 0.0f, 5.0f), "InRange(VipFig_CatchesPerMinute(&block), 0.0f, 5.0f)");
    FUZZ_CHECK(InRange(VipFig_ShotFakeShareAll(&block), 0.0f, 1.0f), "InRange(VipFig_ShotFakeShareAll(&block), 0.0f, 1.0f)");
    FUZZ_CHECK(InRange(VipFig_PlayCallShare(&block), 0.0f, 1.0f), "InRange(VipFig_PlayCallShare(&block), 0.0f, 1.0f)");
    // Only the lower end is checked. A NaN still fails, because the comparison is false for it.
    FUZZ_CHECK(VipFig_PassesPerPossession(&block) >= 0.0f, "VipFig_PassesPerPossession(&block) >= 0.0f");
    for (int32_t k = 0; k < 5; ++k) FUZZ_CHECK(InRange(VipFig_DribbleMoveShare(&block, k), 0.0f, 1.0f), "InRange(VipFig_DribbleMoveShare(&block, k), 0.0f, 1.0f)");
    for (int32_t i = 0; i < VIP_CALLS; ++i) FUZZ_CHECK(InRange(VipFig_CallShare(&block, VIPFIG_LIST_A, i), 0.0f, 1.0f), "InRange(VipFig_CallShare(&block, VIPFIG_LIST_A, i), 0.0f, 1.0f)");
    FUZZ_CHECK(VipFig_CountChosenTeams(&block.stats) <= VIP_CHOSEN_TEAMS, "VipFig_CountChosenTeams(&block.stats) <= VIP_CHOSEN_TEAMS");
    // Starts at 0, so the check on the low bit fails if the call leaves the handle unset.
    TEXT_HANDLE spot = 0;
    VipFig_FavouriteShotSpot(&spot, &block);
    FUZZ_CHECK((spot & 1u) != 0, "(spot & 1u) != 0");
    CheckRecordTexts(&block);
}

const FUZZ_TARGET kTarget = {"viprecord", Seeds, Run, sizeof(VIP_BLOCK)};

}  // namespace

FUZZ_REGISTER(kTarget)
