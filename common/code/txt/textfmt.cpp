/*
 * Writes game values into a string buffer as the parameter text of a localised string asks. The
 * formatters share one signature: the buffer, an untyped pointer whose real type the caller must
 * get right, and the spec. Most read a name from the spec with Loc_ParseParamName, compare its
 * hash with the constants below and write one field, usually through a localised text that takes
 * the number; a name they don't know writes nothing. Since parsing moves the spec forward, nested
 * parameters are read by repeated calls in a fixed order, and what is left can go to another
 * formatter.
 */
#include "common/code/txt/textfmt.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/recordfields.h"
#include "common/code/onlineclient/onlinerecords.h"
#include "common/code/txt/localize.h"
#include "common/code/txt/textparam.h"
#include "core/numfmt.h"
#include "common/code/gamemodes/leaguemode.h"

namespace {

// Hashes of parameter names, compared with what Loc_ParseParamName returns.
constexpr NAME_HASH kPossessive = 0xFEA352EDu;
constexpr NAME_HASH kFirstName = 0x7F70D917u;
constexpr NAME_HASH kTitle = 0xDC62BADBu;
constexpr NAME_HASH kName = 0x68B693B2u;
constexpr NAME_HASH kRank = 0xBEEC0551u;
constexpr NAME_HASH kWins = 0x944D3C8Du;
constexpr NAME_HASH kLosses = 0xDBD52F87u;
constexpr NAME_HASH kDnf = 0x79977A20u;
constexpr NAME_HASH kWinPercent = 0x2D2BE884u;
constexpr NAME_HASH kDnfPercent = 0xA2118C78u;
constexpr NAME_HASH kScore = 0xC5CDF5E1u;
constexpr NAME_HASH kTotal = 0x357B23EEu;
constexpr NAME_HASH kOvertime = 0xB0997E3Cu;
constexpr NAME_HASH kHome = 0x4743E164u;
constexpr NAME_HASH kAway = 0x90CA4F65u;
constexpr NAME_HASH kDate = 0xEF0E229Au;
constexpr NAME_HASH kTeam = 0xF2754BABu;

// Ids of the localised texts that are written, most of them with one number as argument.
constexpr uint32_t kTextPossessiveS = 0x7013546Eu;
constexpr uint32_t kTextPossessive = 0xA569A969u;
constexpr uint32_t kTextRank = 0x714A4149u;
constexpr uint32_t kTextWins = 0x41ECC85Au;
constexpr uint32_t kTextLosses = 0x7ADAE8C0u;
constexpr uint32_t kTextDnf = 0xC7172A56u;
constexpr uint32_t kTextWinPercent = 0x234AFA9Du;
constexpr uint32_t kTextDnfPercent = 0x1D8C962Du;
constexpr uint32_t kTextNoGames = 0xB59A0626u;
constexpr uint32_t kTextScore = 0x037E79DCu;

constexpr NAME_HASH kPlayed = 0x9C3508B2u;
constexpr NAME_HASH kAll = 0xADBF3357u;
constexpr uint32_t kTextStatsDate = 0x4F6F666Eu;

// Online statistics parameters that write a fixed text with the integer 0.
struct ZERO_TEXT {
    NAME_HASH name;
    uint32_t textId;
};
constexpr ZERO_TEXT kZeroTexts[2] = {{0x257B035Fu, 0xEE3A004Cu}, {0x43F611B9u, 0x1DB5D405u}};
static_assert(sizeof(kZeroTexts) / sizeof(kZeroTexts[0]) == 2);
// The position in this table and the next is the index handed to Stats_Name and Stats_DateWord, so
// the order must match the records' own.
constexpr NAME_HASH kStatsNames[ONLINE_RECORD_NAMES] = {0x7C5859CEu, 0xF83E63EBu};
static_assert(sizeof(kStatsNames) / sizeof(kStatsNames[0]) == ONLINE_RECORD_NAMES);
constexpr NAME_HASH kStatsDates[ONLINE_RECORD_DATES] = {0x26DB2D3Fu, 0x81E271FCu, 0xE79E9B03u};
static_assert(sizeof(kStatsDates) / sizeof(kStatsDates[0]) == ONLINE_RECORD_DATES);

// The count parameters: the text of one count (TOTAL, PLAYED) and the text of both (ALL).
struct COUNT_TEXTS {
    NAME_HASH name;
    uint32_t oneCount;
    uint32_t bothCounts;
};
constexpr COUNT_TEXTS kCountTexts[2] = {{0x86B922F4u, 0x70D133B9u, 0x947726B7u},
                                        {0x922F88F7u, 0x8D84A68Au, 0x5D649DD9u}};
static_assert(sizeof(kCountTexts) / sizeof(kCountTexts[0]) == 2);

// Where an owner's figures are read: its live object while that is valid, else the owner's copies.
struct STATS_SOURCE {
    const ONLINE_RECORD_OWNER* owner;
    const ONLINE_PLAYER_RECORD* live;  // null: read the copies
};

// The live record is used only if it exists and passes OnlineRecords_IsValid. The choice is made
// once per source, so figures read through the same source come from the same place.
STATS_SOURCE Stats_Source(const void* value)
{
    const auto* owner = static_cast<const ONLINE_RECORD_OWNER*>(value);
    const ONLINE_PLAYER_RECORD* live = OnlineRecordOwner_GetLive(owner);
    if (live != nullptr && OnlineRecords_IsValid(live) == 0) live = nullptr;
    return {owner, live};
}

// Index 0 is the total count and index 1 the played count, as TextFmt_OnlineStats asks for them.
int32_t Stats_Count(const STATS_SOURCE& s, int32_t index)
{
    return s.live ? OnlineRecords_GetCount(s.live, index) : OnlineRecordOwner_GetCount(s.owner, index);
}

const char16_t* Stats_Name(const STATS_SOURCE& s, int32_t index)
{
    return s.live ? OnlineRecords_GetOpponentName(s.live, index) : OnlineRecordOwner_GetName(s.owner, index);
}

uint32_t Stats_DateWord(const STATS_SOURCE& s, int32_t index)
{
    return s.live ? OnlineRecords_GetDateWord(s.live, index) : OnlineRecordOwner_GetDateWord(s.owner, index);
}

// Periods by parameter name: quarters 1-4, overtime.
struct PERIOD {
    NAME_HASH name;
    int32_t index;
};
constexpr PERIOD kPeriods[5] = {
    {0x5F401173u, 0}, {0xC64940C9u, 1}, {0xB14E705Fu, 2}, {0x2F2AE5FCu, 3}, {kOvertime, 4},
};
static_assert(sizeof(kPeriods) / sizeof(kPeriods[0]) == 5);

// Fmt_Args gets the address of the local value, which stays alive through the format call.
void WriteInt(ZQSTRINGBUFFER* out, uint32_t textId, int32_t value)
{
    auto args = Fmt_Args(&value);
    Loc_FormatIntoBuffer(out, args, textId);
}

// Home 0, away 1, -1 for any other name.
int32_t Side(NAME_HASH name)
{
    return name == kHome ? 0 : name == kAway ? 1 : -1;
}

}  // namespace

// Writes only the ending, not the name itself; the value points to a string pointer. The text is
// chosen by whether the last character is an s in either case.
void TextFmt_Possessive(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const char16_t* text = *static_cast<const char16_t* const*>(value);
    if (Loc_ParseParamName(&spec) != kPossessive || text == nullptr) return;
    int32_t n = 0;
    while (text[n] != 0) ++n;
    // Empty and one-character names get no ending.
    if (n < 2) return;
    char16_t last = text[n - 1];
    Loc_FormatIntoBuffer(out, nullptr, (last == u's' || last == u'S') ? kTextPossessiveS : kTextPossessive);
}

void TextFmt_NamePair(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const TEXTFMT_NAME_PAIR* pair = static_cast<const TEXTFMT_NAME_PAIR*>(value);
    NAME_HASH name = Loc_ParseParamName(&spec);
    if (name == kFirstName) out->AppendWideString(pair->first);
    if (name == kTitle) out->AppendWideString(pair->second);
}

// Losses and percentages are not stored but worked out from the games played.
void TextFmt_RankingEntry(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const TEXTFMT_RANKING_ENTRY* e = static_cast<const TEXTFMT_RANKING_ENTRY*>(value);
    const int32_t games = e->gamesPlayed;
    switch (Loc_ParseParamName(&spec)) {
    case kName: {
        // Bounded by the record's own room, terminated or not.
        int32_t n = 0;
        while (n < 33 && e->name[n] != 0) ++n;
        out->AppendWide(e->name, n);
        break;
    }
    case kRank: WriteInt(out, kTextRank, e->rank); break;
    case kWins: WriteInt(out, kTextWins, e->wins); break;
    // Every game not won counts as lost: 10 games with 6 wins give 4.
    case kLosses: WriteInt(out, kTextLosses, games - e->wins); break;
    case kDnf: WriteInt(out, kTextDnf, e->disconnects); break;
    case kWinPercent:
        // Guards the division; a player without games gets a fixed text in place of a percentage.
        if (games > 0) {
            // Whole-number division drops the fraction, so 2 wins in 3 games show as 66.
            // Multiplying first matters, as 2 / 3 alone would be 0.
            WriteInt(out, kTextWinPercent, e->wins * 100 / games);
        } else {
            Loc_FormatIntoBuffer(out, nullptr, kTextNoGames);
        }
        break;
    case kDnfPercent:
        if (games > 0) {
            WriteInt(out, kTextDnfPercent, e->disconnects * 100 / games);
        } else {
            Loc_FormatIntoBuffer(out, nullptr, kTextNoGames);
        }
        break;
    default: break;
    }
}

// The date is one packed word: minutes since midnight in the low 16 bits, then 5 bits of day, 4 of
// month and 7 of years since 2000. Minutes of 1290 give 21:30, and a year field of 13 gives 2013.
void TextFmt_GameRecordDate(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const TEXTFMT_GAME_RECORD* g = static_cast<const TEXTFMT_GAME_RECORD*>(value);
    const uint32_t minutes = g->date & 0xFFFFu;
    const TEXTPARAM_DATE date = {0,
                                 static_cast<int32_t>(minutes % 60),
                                 static_cast<int32_t>(minutes / 60),
                                 static_cast<int32_t>((g->date >> 16) & 31),
                                 static_cast<int32_t>((g->date >> 21) & 15),
                                 static_cast<int32_t>(g->date >> 25) + 2000};
    TextParam_Date(out, &date, spec);
}

void TextFmt_GameRecord(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const TEXTFMT_GAME_RECORD* g = static_cast<const TEXTFMT_GAME_RECORD*>(value);
    NAME_HASH name = Loc_ParseParamName(&spec);
    if (name == kScore) {
        // A score is asked for by period and then side; both names must be read in that order,
        // because each call moves the spec on.
        NAME_HASH period = Loc_ParseParamName(&spec);
        int32_t side = Side(Loc_ParseParamName(&spec));
        if (side < 0) return;
        // The ten scores are five for home followed by five for away, so the third quarter of the
        // away side is scores[5 + 2].
        const int16_t* scores = &g->scores[5 * side];
        // The total takes all five slots without looking at the overtime flag.
        if (period == kTotal) {
            WriteInt(out, kTextScore, scores[0] + scores[1] + scores[2] + scores[3] + scores[4]);
            return;
        }
        for (const PERIOD& p : kPeriods) {
            if (p.name != period) continue;
            // A game without overtime writes nothing here, not a 0.
            if (p.index == 4 && !(g->flags & GAME_RECORD_OVERTIME)) return;
            WriteInt(out, kTextScore, scores[p.index]);
            return;
        }
    } else if (name == kDate) {
        // The rest of the spec, after the name, is the date's own format.
        TextFmt_GameRecordDate(out, value, spec);
    } else if (name == kTeam) {
        int32_t side = Side(Loc_ParseParamName(&spec));
        if (side < 0) return;
        // What follows the side in the spec tells Team_FormatName how to write the team.
        Team_FormatName(out, GameMode_GetTeam(side == 0 ? g->home : g->away), spec);
    }
}

// Tries each group of names in turn: fixed zeros, opponent names, dates, then counts. The owner is
// looked up only once a name has matched, so the fixed zeros never read the value.
void TextFmt_OnlineStats(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const NAME_HASH name = Loc_ParseParamName(&spec);
    for (const ZERO_TEXT& z : kZeroTexts) {
        if (z.name == name) {
            WriteInt(out, z.textId, 0);
            return;
        }
    }
    for (int32_t i = 0; i < ONLINE_RECORD_NAMES; ++i) {
        if (kStatsNames[i] == name) {
            out->AppendWideString(Stats_Name(Stats_Source(value), i));
            return;
        }
    }
    for (int32_t i = 0; i < ONLINE_RECORD_DATES; ++i) {
        if (kStatsDates[i] != name) continue;
        // Year in the low half, then month and day a byte each; no time of day.
        const uint32_t word = Stats_DateWord(Stats_Source(value), i);
        const TEXTPARAM_DATE date = {0, 0, 0, static_cast<int32_t>(word >> 24), static_cast<int32_t>((word >> 16) & 0xFFu),
                                     static_cast<int32_t>(word & 0xFFFFu)};
        // The date goes in with its own formatter, so the localised text can choose the date's
        // form.
        auto args = Fmt_Args(FORMAT_ARG{&date, TextParam_Date});
        Loc_FormatIntoBuffer(out, args, kTextStatsDate);
        return;
    }
    for (const COUNT_TEXTS& c : kCountTexts) {
        if (c.name != name) continue;
        const NAME_HASH which = Loc_ParseParamName(&spec);
        // Checked before the source is looked up; another name after the count parameter writes
        // nothing.
        if (which != kTotal && which != kPlayed && which != kAll) return;
        const STATS_SOURCE source = Stats_Source(value);
        if (which == kAll) {
            // Both counts are read from one source, so a live figure is never paired with a copied
            // one.
            const int32_t first = Stats_Count(source, 0);
            const int32_t second = Stats_Count(source, 1);
            auto args = Fmt_Args(&first, &second);
            Loc_FormatIntoBuffer(out, args, c.bothCounts);
        } else {
            WriteInt(out, c.oneCount, Stats_Count(source, which == kTotal ? 0 : 1));
        }
        return;
    }
}

// The value is the opponent record itself, and the spec is ignored.
void TextFmt_RecordName(ZQSTRINGBUFFER* out, const void* value, const char16_t*)
{
    out->AppendWideString(OnlineRecords_GetName(static_cast<const ONLINE_RECORD_OPPONENT*>(value)));
}

void TextFmt_SignedInt(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    Fmt_FormatInt32(out, value, spec);
}

// The value must point to a 32-bit integer. A null or empty spec falls back to C0, while a given
// one is used unchanged; a null buffer or value writes nothing.
void Text_FormatMoney(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    if (out == nullptr || value == nullptr) return;
    Fmt_FormatInt32(out, value, spec != nullptr && spec[0] != 0 ? spec : u"C0");
}

// Same fallback as Text_FormatMoney, but with ORDINAL and through TextParam_Number.
void Text_FormatRank(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    // The number's ordinal form, in the language's own endings.
    if (out != nullptr && value != nullptr) TextParam_Number(out, value, spec != nullptr && spec[0] != 0 ? spec : u"ORDINAL");
}
