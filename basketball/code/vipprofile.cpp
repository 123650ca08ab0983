/*
 * Answers the VIP menus' questions about one selected profile: its statistics as numbers and as
 * texts, its highs, its most chosen teams and its last summary. A selection call stores the owner
 * and block in g_vip, and nearly all the queries read them from there, giving neutral answers
 * while either is null, so selection has to come first. A statistic's id is turned into a number
 * by StatValue, and Vip_FormatStat then picks a format or a grade table for the same id, so the
 * two must agree on what each id holds. Highs, summaries and summary entries are built in g_vip
 * and returned by pointer, so the next call of the same query overwrites the earlier answer.
 */
#include "basketball/code/vipprofile.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/vipfigures.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/vipblock.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/calendar.h"
#include "core/hash.h"

namespace {

// owner and block are borrowed pointers that this code does not free. high, summary and entry are
// scratch space for the results handed out by pointer.
struct VIP_STATE {
    PROFILE_SLOT* owner;
    VIP_BLOCK* block;
    int32_t slotIndex;
    VIP_HIGH high;
    VIP_SUMMARY summary;
    VIP_SUMMARY_ENTRY entry;
};

VIP_STATE g_vip = {nullptr, nullptr, -1, {}, {}, {}};

constexpr const uint32_t* kStatNames = VIP_STAT_NAME_TEXTS;

// Position texts of statistic 1, by the rounded per-game index.
constexpr uint32_t kPositionTexts[5] = {0x846F0155, 0x112B15B9, 0x06503D31, 0xDC6C6C29, 0x8EBFE981};

// Text handles here are text ids with bit 0 set: kGrade4NoneHandle is kGrade4NoneId with that bit
// added. The format constants already have it, so they can be used as handles directly.
enum : uint32_t {
    kFormatMinutes = 0x22D87F31,
    kFormatPerGame = 0xFC086E4F,
    kFormatPercent = 0xB26621F9,
    kFormatHigh = 0x253A7F15,
    kFormatShare = 0x864DBB9F,
    kFormatPerMinute = 0x5851C589,
    kGrade4NoneHandle = 0xC1518517,
    kGrade4NoneId = 0xC1518516,
    kGrade13NoneId = 0xE0A8C79C,
};

struct GRADE {
    float threshold;
    uint32_t text;
};

// Rows must stay in falling order of threshold, because Grade takes the first one reached. This
// table has no 0.0 row, so a value under 0.6 gets the fallback text its caller passes.
constexpr GRADE kGrade4[] = {{0.9f, 0xB460FF4E}, {0.8f, 0xA8E29ACD}, {0.7f, 0xA363464C}, {0.6f, 0x91E651CB}};
// The last row starts at 0.0, so the caller's fallback, which is the same text, is reached only by
// negative values and by not-a-number.
constexpr GRADE kGradeHigh[] = {{0.9f, 0x8EBDE1C6}, {0.7f, 0x851D0B98}, {0.5f, 0xCE997F42}, {0.0f, 0xB2FBF5A4}};
constexpr GRADE kGradeLow[] = {{0.6f, 0x8F88C84B}, {0.35f, 0x282E16D0}, {0.1f, 0xFCF0DF5D}, {0.0f, 0x6F05C308}};
// The steps are uneven: 0.02 apart down to 0.06, then 0.01. A ratio of 0.145 misses 0.16 and takes
// the 0.14 row.
constexpr GRADE kGrade13A[] = {
    {0.18f, 0xDBF1DF67}, {0.16f, 0x9508C5EF}, {0.14f, 0xBBA8A17A}, {0.12f, 0x07FA4694}, {0.10f, 0x489CF9C1},
    {0.08f, 0x67A33889}, {0.06f, 0x4C0331C5}, {0.05f, 0xB53FEFE4}, {0.04f, 0x2C5A4FD8}, {0.03f, 0x649C7333},
    {0.02f, 0x28C587DC}, {0.01f, 0x04C50D2E}, {0.0f, 0x08F2ADD7},
};
constexpr GRADE kGrade13B[] = {
    {0.21f, 0x9B5F2ECA}, {0.19f, 0xD5A63442}, {0.17f, 0xFB0650D7}, {0.15f, 0x4754B739}, {0.13f, 0x0832086C},
    {0.11f, 0x270DC924}, {0.09f, 0x0CADC068}, {0.07f, 0xF5911E49}, {0.05f, 0x6CF4BE75}, {0.03f, 0x2432829E},
    {0.02f, 0x686B7671}, {0.01f, 0x446BFC83}, {0.0f, 0x485C5C7A},
};
static_assert(sizeof(kGrade13A) / sizeof(kGrade13A[0]) == 13 && sizeof(kGrade13B) / sizeof(kGrade13B[0]) == 13);

template <int32_t N>
uint32_t Grade(const GRADE (&table)[N], float value, uint32_t below)
{
    // Not-a-number fails each comparison and so ends at the fallback.
    for (const GRADE& g : table) {
        if (value >= g.threshold) return g.text;
    }
    return below;
}

TEXT_HANDLE StaticText(uint32_t id)
{
    TEXT_HANDLE h = 0;
    TextHandle_SetStaticId(&h, id);
    return h;
}

TEXT_HANDLE FloatText(uint32_t format, float value)
{
    TEXT_HANDLE f = StaticText(format), out = 0;
    // The argument list is given the address of the by-value parameter, which stays alive until
    // the formatting call has returned.
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &f, args);
    return out;
}

TEXT_HANDLE IntText(uint32_t format, int32_t value)
{
    TEXT_HANDLE f = StaticText(format), out = 0;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &f, args);
    return out;
}

// Truncation toward zero that stays defined for values an int cannot hold.
int32_t Truncate(float v)
{
    // The negated comparison is true for not-a-number as well as for values at or below the int
    // range, so both are settled before the cast; not-a-number becomes 0.
    if (!(v > -2147483648.0f)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483648.0f) return INT32_MAX;
    return static_cast<int32_t>(v);
}

float Games(const VIP_BLOCK* b) { return static_cast<float>(b->stats.gamesWon) + static_cast<float>(b->stats.gamesLost); }
// A factor to multiply totals by, not a figure in itself. With no games it is 0, which makes each
// per-game statistic 0 instead of dividing by zero.
float PerGame(const VIP_BLOCK* b) { return b->stats.gamesWon + b->stats.gamesLost != 0 ? 1.0f / Games(b) : 0.0f; }
// Column 0 is in seconds and is not divided by the games here. 900 gives 15 minutes, held to 12,
// the upper end of Vip_Curve.
float Minutes(const VIP_BLOCK* b) { return std::fmin(b->stats.columns[0] / 60.0f, 12.0f); }
float Ratio(float num, float den) { return den > 0.0f ? num / den : 0.0f; }
float Share(float count, float total) { return total != 0.0f ? count / total : 0.0f; }

float Finish(const VIP_BLOCK* b, int32_t k) { return static_cast<float>(VipFig_CountShotsByCode(b, k)); }

// Grades the mix of coded shots, testing the strongest mix first. The results are exactly the
// thresholds of kGrade4, so each selects its own row, and 0.0 falls through to that table's
// fallback. With 20 coded shots, 9 of them of code 4, c is 0.45: short of 0.5 but over 0.4, so the
// grade is 0.8.
float StyleGrade(const VIP_BLOCK* b)
{
    float total = static_cast<float>(VipFig_CountCodedShots(b));
    // With no coded shots the counts are divided by 1, so the shares are 0 and the grade is 0.0.
    if (!(total > 0.0f)) total = 1.0f;
    const float a = (Finish(b, 1) + Finish(b, 7)) / total;
    const float bb = (Finish(b, 2) + Finish(b, 3) + Finish(b, 5) + Finish(b, 6)) / total;
    const float c = Finish(b, 4) / total;
    if (c >= 0.5f) return 0.9f;
    if (bb >= 0.5f || c >= 0.4f) return 0.8f;
    if (bb >= 0.4f || c >= 0.3f) return 0.7f;
    if (a >= 0.7f || bb >= 0.3f || c >= 0.2f) return 0.6f;
    return 0.0f;
}

float FinishShare(const VIP_BLOCK* b, int32_t id)
{
    const float total = static_cast<float>(VipFig_CountCodedShots(b));
    switch (id) {
        case 67: return Share(Finish(b, 1), total);
        case 68: return Share(Finish(b, 2) + Finish(b, 3), total);
        case 69: return Share(Finish(b, 4), total);
        case 70: return Share(Finish(b, 5) + Finish(b, 6), total);
        // StatValue calls this only for 67 to 71, so the default is id 71.
        default: return Share(Finish(b, 7), total);
    }
}

float StatValue(const VIP_BLOCK* b, int32_t id)
{
    const float* col = b->stats.columns;
    const float r = PerGame(b);
    const float m = Minutes(b);
    if (id == 0) return std::fmin(col[0] * 0.016666668f, 12.0f);
    if (id == 1) return std::fmin(std::round(col[1]), 4.0f);
    // The three ratio ids lie inside the range 2 to 21 tested below, so they have to be answered
    // before it.
    if (id == 4) return Share(col[3], col[2]);
    if (id == 7) return Share(col[5], col[4]);
    if (id == 10) return Share(col[7], col[6]);
    if (id >= 2 && id <= 21) {
        // ids 2, 3, 5, 6, 8, 9 and 11-21 read columns 2 to 18 in that order
        const int32_t k = id < 4 ? id : id < 7 ? id - 1 : id < 10 ? id - 2 : id - 3;
        // The ratio ids have no column of their own, so the index falls one further behind after
        // each: id 3 reads column 3, id 5 column 4, id 8 column 6 and id 11 column 8.
        return col[k] * r;
    }
    if (id >= 22 && id <= 33) return b->stats.teamRecords[id - 22].value;
    if (id >= 34 && id <= 42) return b->stats.playerRecords[id - 34].value;
    if (id >= 43 && id <= 47) return VipFig_CallShare(b, VIPFIG_LIST_B, id - 43);
    if (id >= 51 && id <= 55) return VipFig_CallShare(b, VIPFIG_LIST_A, id - 51);
    if (id >= 56 && id <= 60) return VipFig_ShotTypeShare(b, id - 56);
    if (id >= 67 && id <= 71) return FinishShare(b, id);
    if (id >= 79 && id <= 83) return VipFig_DribbleMoveShare(b, id - 79);
    // Two pairs follow: shots[0] and shots[2] are the totals, shots[1] and shots[3] the parts
    // divided by them.
    const float* shots = b->stats.floats + 2;
    switch (id) {
        // Some figures appear under two ids, here 48 and 63, and 49 and 62 below; a change to one
        // case changes both.
        case 48: case 63: return VipFig_ShotShare(b, 6);
        case 49: case 62: return VipFig_ShotShare(b, 5);
        case 64: return VipFig_ShotShare(b, 7);
        case 65: return VipFig_ShotShare(b, 8);
        case 50: return VipFig_ShotShare(b, 0);  // long range: beyond the arc or near it
        case 61: return VipFig_ShotSelection(b);
        case 66: return StyleGrade(b);
        case 72: return VipFig_ShotTiming(b);
        case 74: return VipFig_HandlingShare(b, 0);
        case 75: return VipFig_HandlingShare(b, 3);
        case 76: return VipFig_HandlingShare(b, 2);
        case 77: return VipFig_HandlingShare(b, 1);
        // The last three numbers are the per-game amounts that give half a bar at 1, 5 and 12
        // minutes. At 5 minutes, 25 moves a game against 50 give 0.25.
        case 78: return Vip_Normalise(VipFig_DribbleMovesPerGame(b), m, 10.0f, 50.0f, 100.0f);
        case 84: return Vip_Normalise(VipFig_HandlingPerGame(b), m, 6.0f, 25.0f, 60.0f);
        case 85: return Vip_Normalise(shots[0] * r, m, 12.0f, 60.0f, 144.0f);
        case 86: return shots[0] > 0.0f ? Vip_BandedRatio(shots[1] / shots[0], 0.05f, 0.20f) : 0.0f;
        case 87: return Ratio(shots[1], shots[0]);
        case 88: return Vip_Normalise(shots[2] * r, m, 12.0f, 60.0f, 130.0f);
        // no attempts: 0 rather than a ratio over nothing
        case 89: return shots[2] > 0.0f ? Vip_BandedRatio(shots[3] / shots[2], 0.07f, 0.23f) : 0.0f;
        case 90: return Ratio(shots[3], shots[2]);
        case 91: return VipFig_OnManShare(b);
        case 92: return 1.0f - VipFig_OnManShare(b);
        case 93: return std::fmin(VipFig_CatchesPerMinute(b), 5.0f);
        // Id 73 also ends here: it has no number, and Vip_FormatStat takes its text straight from
        // the block.
        default: return 0.0f;
    }
}

// Reads the first character, so the text must not be null.
int32_t IsEmpty(const char16_t* text) { return text[0] == 0; }

PACKED_DATE PackDate(TIME_MS time)
{
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    Time_ToCalendar(time, &year, &month, &day, &hour, &minute, nullptr, nullptr, nullptr);
    return Date_Make(year, static_cast<uint32_t>(month), day, hour, minute);
}

// The recorder counts a team by the case-insensitive hash of its name.
NAME_HASH TeamHash(const TEAM_RECORD* team) { return team->name1 != nullptr ? Hash_WideNoCase(team->name1) : 0; }

}  // namespace

// ---- Selection ----

void Vip_SetCurrent(PROFILE_SLOT* owner, VIP_BLOCK* block)
{
    // Takes the block as given, without looking it up by slot; slotIndex is left unchanged.
    g_vip.owner = owner;
    g_vip.block = block;
}

void Vip_SelectProfile(PROFILE_SLOT* profile)
{
    g_vip.owner = profile;
    if (profile == nullptr) {
        // nothing selected: no block of an earlier owner stays behind
        g_vip.block = nullptr;
        g_vip.slotIndex = -1;
        return;
    }
    g_vip.slotIndex = Profile_GetSlotIndex(profile);
    // If the slot has no block this stores null, and Vip_IsSelected then reports nothing selected
    // although the owner is set.
    g_vip.block = Profile_GetVipBlock(g_vip.slotIndex);
}

void Vip_SelectSlot(int32_t index)
{
    // An inactive index is passed on as null, which clears the selection instead of keeping the
    // old one.
    Vip_SelectProfile(Profile_IsSlotActive(index) ? Profile_GetSlot(index) : nullptr);
}

PROFILE_SLOT* Vip_GetOwner() { return g_vip.owner; }
VIP_BLOCK* Vip_GetBlock() { return g_vip.block; }
int32_t Vip_GetSlotIndex() { return g_vip.slotIndex; }
int32_t Vip_IsSelected() { return g_vip.owner != nullptr && g_vip.block != nullptr; }

// ---- Queries ----

const char16_t* Vip_GetName() { return Vip_IsSelected() ? Profile_GetName(g_vip.owner) : u""; }
int32_t Vip_GetGamesWon() { return Vip_IsSelected() ? g_vip.block->stats.gamesWon : 0; }
int32_t Vip_GetGamesNotWon() { return Vip_IsSelected() ? g_vip.block->stats.gamesLost : 0; }

int32_t Vip_GetGamesOfSlot(int32_t index)
{
    // Looks the block up by index, so it works without a selection and does not disturb the
    // current one.
    const VIP_BLOCK* b = Profile_IsSlotActive(index) ? Profile_GetVipBlock(index) : nullptr;
    return b != nullptr ? b->stats.gamesWon + b->stats.gamesLost : 0;
}

int32_t Vip_GetTeamCount()
{
    if (!Vip_IsSelected()) return 0;
    int32_t n = 0;
    // Entries with a zero count are unused and may lie between used ones. Five used entries are
    // still reported as VIP_SHOWN_TEAMS.
    for (const VIP_COUNT_ENTRY& e : g_vip.block->stats.chosenTeams) n += e.count != 0;
    return n < VIP_SHOWN_TEAMS ? n : VIP_SHOWN_TEAMS;
}

// n counts used entries only: with counts 0, 4, 0, 2, n = 1 means the fourth entry. The entry
// stores a name hash, so the team is found by hashing the names in the team list. The result is
// null when no listed team matches, even for an n below Vip_GetTeamCount.
TEAM_RECORD* Vip_GetTeam(int32_t n)
{
    if (n < 0 || n >= Vip_GetTeamCount()) return nullptr;
    const VIP_COUNT_ENTRY* entry = nullptr;
    int32_t used = 0;
    for (const VIP_COUNT_ENTRY& e : g_vip.block->stats.chosenTeams) {
        if (e.count == 0) continue;
        if (used++ == n) {
            entry = &e;
            break;
        }
    }
    if (entry == nullptr) return nullptr;
    for (int32_t i = 0;; ++i) {
        TEAM_RECORD* team = TeamList_GetNth(~0u, i);
        if (team == nullptr) return nullptr;
        if (TeamHash(team) == entry->id) return team;
    }
}

int32_t Vip_RecordsGameType(int32_t type) { return type >= 0 && type <= 6 && type != 4; }

// ---- Statistics ----

float Vip_Curve(float minutes, float a, float b, float c)
{
    // Two straight lines through a at 1 minute, b at 5 and c at 12, flat outside that range; 0.25
    // and 0.14285715 are 1/4 and 1/7. With 10, 50 and 100, 3 minutes give 30 and 8.5 minutes give
    // 75.
    if (minutes < 5.0f) return a + (b - a) * (std::fmax(minutes, 1.0f) - 1.0f) * 0.25f;
    return b + (c - b) * (std::fmin(minutes, 12.0f) - 5.0f) * 0.14285715f;
}

float Vip_Normalise(float x, float minutes, float a, float b, float c)
{
    // The curve value is the expected amount: reaching it gives 0.5, and twice it or more gives 1.
    // With 50 expected, 75 makes q 1.5 and the result 0.75. The anchors must be positive, since
    // the curve is the divisor.
    const float q = x / Vip_Curve(minutes, a, b, c);
    if (q <= 1.0f) return std::fmin(std::fmax(q, 0.0f), 1.0f) * 0.5f;
    if (q > 1.0f) return (std::fmin(q, 2.0f) - 1.0f) * 0.5f + 0.5f;
    return 0.0f;  // not a number
}

float Vip_BandedRatio(float q, float lo, float hi)
{
    // lo maps to 0.5 and hi to 1, with a straight line on each side of lo. For 0.05 and 0.20, a
    // ratio of 0.125 gives 0.75. Both branches divide, so lo must be above 0 and hi above lo.
    if (q <= lo) return std::fmin(std::fmax(q, 0.0f), lo) * 0.5f / lo;
    if (q > lo) return (std::fmin(q, hi) - lo) * 0.5f / (hi - lo) + 0.5f;
    return 0.0f;
}

float Vip_GetStatValue(int32_t id)
{
    if (!Vip_IsSelected() || id < 0 || id >= VIP_STAT_COUNT) return 0.0f;
    return StatValue(g_vip.block, id);
}

TEXT_HANDLE Vip_GetStatName(int32_t id)
{
    if (!Vip_IsSelected() || id < 0 || id >= VIP_STAT_COUNT) return VIP_NEUTRAL_TEXT;
    TEXT_HANDLE out = 0;
    // These two ranges are plays, whose names depend on the block; their entries in the name table
    // are 0.
    if (id >= 43 && id <= 47) {
        VipFig_GetCallName(&out, g_vip.block, VIPFIG_LIST_B, id - 43);
    } else if (id >= 51 && id <= 55) {
        VipFig_GetCallName(&out, g_vip.block, VIPFIG_LIST_A, id - 51);
    } else {
        out = kStatNames[id];
    }
    // A 0 from the table or from the play lookup means there is no name to show.
    return out != 0 ? out : VIP_NEUTRAL_TEXT;
}

TEXT_HANDLE Vip_FormatStat(int32_t id, float value)
{
    // The value comes from the caller, but a selection is still required, because id 73 reads the
    // block.
    if (!Vip_IsSelected()) return VIP_NEUTRAL_TEXT;
    if (id == 0 || id == 93) return FloatText(id == 0 ? kFormatMinutes : kFormatPerMinute, value);
    if (id == 1) {
        const int32_t i = Truncate(value);
        // StatValue caps this index at 4, but a caller may pass any value, so both ends are
        // checked before the table is read.
        return i >= 0 && i < 5 ? kPositionTexts[i] : VIP_NEUTRAL_TEXT;
    }
    // Percentages are cut, not rounded: 0.456 shows as 45. This test has to precede the per-game
    // range, which includes the same ids.
    if (id == 4 || id == 7 || id == 10) return IntText(kFormatPercent, Truncate(value * 100.0f));
    if (id >= 2 && id <= 21) return FloatText(kFormatPerGame, value);
    if (id >= 22 && id <= 42) return IntText(kFormatHigh, Truncate(value));
    // Id 66 is left out of the range because its value is a grade, shown as words below.
    if ((id >= 43 && id <= 65) || (id >= 67 && id <= 71) || id == 91 || id == 92) {
        return IntText(kFormatShare, Truncate(value * 100.0f));
    }
    switch (id) {
        case 66: return Vip_GradeText4(value);
        case 73: {
            TEXT_HANDLE out = 0;
            VipFig_FavouriteShotSpot(&out, g_vip.block);
            return out != 0 ? out : VIP_NEUTRAL_TEXT;
        }
        case 78: return Vip_GradeTextHigh(value);
        case 84: return Vip_GradeTextLow(value);
        case 87: return Vip_GradeText13A(value);
        case 90: return Vip_GradeText13B(value);
        default: return VIP_NEUTRAL_TEXT;  // bars, or no such statistic
    }
}

TEXT_HANDLE Vip_GetStatText(int32_t id) { return Vip_FormatStat(id, Vip_GetStatValue(id)); }

int32_t Vip_IsTeamHighStat(int32_t id) { return id >= 22 && id <= 33; }
int32_t Vip_IsPlayerHighStat(int32_t id) { return id >= 34 && id <= 42; }

const VIP_HIGH* Vip_GetHigh(int32_t id)
{
    if (!Vip_IsSelected()) return nullptr;
    VIP_HIGH& h = g_vip.high;
    if (Vip_IsTeamHighStat(id)) {
        const VIP_TEAM_RECORD& e = g_vip.block->stats.teamRecords[id - VIP_FIRST_TEAM_HIGH_STAT];
        // An empty name marks a high that was never set, and the caller gets null.
        if (IsEmpty(e.opponentName)) return nullptr;
        // The fields are filled by position, so this list and the one for player highs must follow
        // the order of VIP_HIGH. The names are pointers, not copies.
        h = {{e.difficulty, e.quarterLength}, PackDate(e.date), nullptr, nullptr, e.opponentName, e.opponentNumber};
        return &h;
    }
    if (Vip_IsPlayerHighStat(id)) {
        const VIP_PLAYER_RECORD& e = g_vip.block->stats.playerRecords[id - VIP_FIRST_PLAYER_HIGH_STAT];
        if (IsEmpty(e.playerName)) return nullptr;
        h = {{e.difficulty, e.quarterLength}, PackDate(e.date), e.playerName, &e.rosterBits, e.opponentName, e.opponentNumber};
        return &h;
    }
    return nullptr;
}

const VIP_SUMMARY* Vip_GetSummary()
{
    VIP_SUMMARY& s = g_vip.summary;
    // Cleared before the checks, so a summary pointer kept from an earlier call reads zeros after
    // a call that returns null.
    std::memset(&s, 0, sizeof s);
    if (!Vip_IsSelected()) return nullptr;
    const VIP_BLOCK* b = g_vip.block;
    if (b->stats.gamesWon + b->stats.gamesLost == 0) return nullptr;
    s.notFlag1 = 1 - static_cast<int32_t>((b->stats.summary.flags >> 1) & 1u);
    s.text = b->stats.summary.opponentProfile;
    s.ints[0] = b->stats.summary.quarterLength;
    s.ints[1] = b->stats.summary.difficulty;
    s.flag0 = static_cast<int32_t>(b->stats.summary.flags & 1u);
    for (int32_t i = 0; i < 4; ++i) s.more[i] = b->stats.summary.teamValues[i];
    // a stored count above the table (a damaged or foreign record) reads only the table
    const int32_t n = static_cast<int32_t>(b->stats.summary.shotCount & 0xFFu);
    s.count = n < VIP_SUMMARY_SHOTS ? n : VIP_SUMMARY_SHOTS;
    for (int32_t i = 0; i < s.count; ++i) {
        const uint32_t e = b->stats.summary.shots[i];
        // Each shot is packed into 16 bits: the flag in bit 0, a signed byte in bits 1 to 8 and
        // seven bits from bit 9. 0x15FD unpacks to flag 1, value -2 and value7 10. The cast to
        // int8_t is what restores the sign.
        s.entries[i] = {static_cast<int32_t>(e & 1u), static_cast<int8_t>((e >> 1) & 0xFFu),
                        static_cast<int32_t>((e >> 9) & 0x7Fu)};
    }
    for (int32_t k = 0; k < VIP_SUMMARY_RECORDS; ++k) {
        const VIP_SIDE_SUMMARY& a = b->stats.summary.sides[k];
        VIP_SUMMARY_RECORD& o = s.records[k];
        o.text = a.teamName;
        for (int32_t i = 0; i < 5; ++i) o.bytes[i] = a.points[i];
        for (int32_t i = 0; i < 3; ++i) {
            o.texts[i] = a.leaderNames[i];
            o.ints[i] = a.leaderValues[i];
        }
    }
    return &s;
}

// Accepts null, so the result of Vip_GetSummary can be passed on unchecked.
int32_t Vip_GetSummaryEntryCount(const VIP_SUMMARY* summary) { return summary != nullptr ? summary->count : 0; }

const VIP_SUMMARY_ENTRY* Vip_GetSummaryEntry(const VIP_SUMMARY* summary, int32_t n)
{
    // The second upper bound protects the entries even if the count in the summary passed in is
    // too large.
    if (summary == nullptr || n < 0 || n >= summary->count || n >= VIP_SUMMARY_SHOTS) return nullptr;
    g_vip.entry = summary->entries[n];
    return &g_vip.entry;
}

// ---- Grade texts ----

uint32_t Vip_GradeText4Id(float value)
{
    // The last argument is the text for values below 0.6, which includes the 0.0 that StyleGrade
    // returns.
    return Vip_IsSelected() ? Grade(kGrade4, value, 0x86E5E8C9) : kGrade4NoneId;
}
uint32_t Vip_GradeTextHighId(float value)
{
    return Vip_IsSelected() ? Grade(kGradeHigh, value, 0xB2FBF5A4) : kGrade4NoneId;
}
uint32_t Vip_GradeTextLowId(float value)
{
    return Vip_IsSelected() ? Grade(kGradeLow, value, 0x6F05C308) : kGrade4NoneId;
}
uint32_t Vip_GradeText13AId(float value)
{
    return Vip_IsSelected() ? Grade(kGrade13A, value, 0x08F2ADD7) : kGrade13NoneId;
}
uint32_t Vip_GradeText13BId(float value)
{
    return Vip_IsSelected() ? Grade(kGrade13B, value, 0x485C5C7A) : kGrade13NoneId;
}

// Setting bit 0 turns the plain id into a handle; ids that already have it set are unchanged.
TEXT_HANDLE Vip_GradeText4(float value) { return Vip_IsSelected() ? Vip_GradeText4Id(value) | 1u : kGrade4NoneHandle; }
TEXT_HANDLE Vip_GradeTextHigh(float value)
{
    return Vip_IsSelected() ? Vip_GradeTextHighId(value) | 1u : kGrade4NoneHandle;
}
TEXT_HANDLE Vip_GradeTextLow(float value) { return Vip_IsSelected() ? Vip_GradeTextLowId(value) | 1u : kGrade4NoneHandle; }
TEXT_HANDLE Vip_GradeText13A(float value)
{
    // With nothing selected the 13-step handle forms give the neutral text, whereas their id forms
    // give kGrade13NoneId.
    return Vip_IsSelected() ? Vip_GradeText13AId(value) | 1u : VIP_NEUTRAL_TEXT;
}
TEXT_HANDLE Vip_GradeText13B(float value)
{
    return Vip_IsSelected() ? Vip_GradeText13BId(value) | 1u : VIP_NEUTRAL_TEXT;
}
