// The text builders of statistic message kinds 0 to 61: for each kind and variant the text id of
// its localised text and the ordered arguments, each converted from the message record into a
// nested text (a message without its player or team shows the placeholder in that place).
#include "basketball/code/statmsg.h"

#include "common/code/txt/texthandle.h"
#include "core/random.h"

namespace {

// The values index kConverters directly, so both lists must keep the same order. NONE has to stay
// 0, because argument places that a table row leaves out are zero-filled and must land on the
// converter that inserts nothing. DOUBLE_NOTE has to stay last, because the size check on
// kConverters measures against it.
enum ARG : uint8_t {
    NONE,
    PLAYER,        // the name text, the placeholder without a player
    PLAYER_SHORT,  // the own name string, its long form when a teammate shares it
    TEAM,
    OPPONENT,
    // LABEL_A and LABEL_B run two different category converters. One kind can use both, as kind 5
    // does: LABEL_A in its first variant, LABEL_B in its player variant.
    LABEL_A,
    LABEL_B,
    SPLIT,
    TEAM_VALUE,
    HOME_VALUE,
    AWAY_VALUE,
    PLAYER_VALUE,
    PLAYER_STAT,     // the statistic row's value as an integer
    // Row 15 of the statistics table holds fouls. This entry and the next give the player's fouls
    // as a number and as an ordinal, and SIDE_ORDINAL gives the ordinal of the team's fouls.
    PLAYER_STAT_15,
    STAT_15_ORDINAL,
    SIDE_ORDINAL,
    DOUBLE_NOTE,
};

struct VARIANT {
    uint32_t text;
    ARG args[4];
};

struct KIND {
    // A variant that a row leaves out has text 0, which StatMessage_BuildText takes as nothing to
    // build.
    VARIANT variants[STATMSG_BUILDERS];
};

// The second variant of kinds 5 to 26 and 28 to 32, so an edit here changes all of them.
constexpr VARIANT kPlayerValue = {0x30C9B7EBu, {PLAYER, PLAYER_VALUE, LABEL_B}};
// The home and away variants share one text id and differ only in the argument put into it.
constexpr VARIANT kHomeAway[3] = {{0x4E8AEBFBu, {NONE}}, {0x7E7D62FFu, {HOME_VALUE}}, {0x7E7D62FFu, {AWAY_VALUE}}};

// Fills variants 0 and 1 and leaves variant 2 at text 0.
constexpr KIND TeamThenPlayer(uint32_t text, ARG a, ARG b = NONE, ARG c = NONE) { return {{{text, {a, b, c}}, kPlayerValue}}; }
constexpr KIND One(uint32_t text, ARG a = NONE, ARG b = NONE, ARG c = NONE, ARG d = NONE) { return {{{text, {a, b, c, d}}}}; }

// The position in the table is the message type, so a row put in the middle shifts the text of
// each type after it. The fixed size stops a row too many from compiling, but a missing row would
// only leave a zero entry at the end.
constexpr KIND kKinds[62] = {
    One(0xAD4A63BBu, PLAYER_SHORT, PLAYER_STAT),                      // 0
    One(0xAD4A63BBu, PLAYER_SHORT, PLAYER_STAT),                      // 1
    One(0xC01930FFu, LABEL_B, PLAYER_SHORT, PLAYER_VALUE, SPLIT),     // 2
    One(0x48BB91DBu, LABEL_B, TEAM, TEAM_VALUE),                      // 3
    One(0x40C0773Bu, LABEL_B, PLAYER_SHORT, PLAYER_VALUE),            // 4
    TeamThenPlayer(0xE7699745u, LABEL_A, TEAM, SPLIT),                // 5
    TeamThenPlayer(0xA8681329u, LABEL_A, TEAM, SPLIT),                // 6
    TeamThenPlayer(0xA8681329u, LABEL_A, TEAM, SPLIT),
    TeamThenPlayer(0xA8681329u, LABEL_A, TEAM, SPLIT),
    TeamThenPlayer(0xA8681329u, LABEL_A, TEAM, SPLIT),                // 9
    TeamThenPlayer(0x0A39C03Du, TEAM, SPLIT, LABEL_A),                // 10
    TeamThenPlayer(0x0A39C03Du, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0x0A39C03Du, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0x0A39C03Du, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0x0A39C03Du, TEAM, SPLIT, LABEL_A),                // 14
    TeamThenPlayer(0xD3781DA7u, TEAM, SPLIT, LABEL_A),                // 15
    TeamThenPlayer(0xD3781DA7u, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0xD3781DA7u, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0xD3781DA7u, TEAM, SPLIT, LABEL_A),                // 18
    TeamThenPlayer(0xA8B9BEADu, TEAM, SPLIT, LABEL_A),                // 19
    TeamThenPlayer(0xA8B9BEADu, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0xA8B9BEADu, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0xA8B9BEADu, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0xA8B9BEADu, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0xA8B9BEADu, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0xA8B9BEADu, TEAM, SPLIT, LABEL_A),
    TeamThenPlayer(0xA8B9BEADu, TEAM, SPLIT, LABEL_A),                // 26
    {{{0xF7863347u, {TEAM}}, {0x3CB4FA5Bu, {PLAYER, PLAYER_STAT_15}}}},  // 27
    TeamThenPlayer(0xE0F85EE3u, TEAM, SPLIT),                         // 28
    TeamThenPlayer(0x0138993Du, TEAM),                                // 29
    TeamThenPlayer(0x06471701u, TEAM),
    TeamThenPlayer(0x826448BDu, TEAM),
    TeamThenPlayer(0xE3677C25u, TEAM),                                // 32
    {{{0xE058648Du, {PLAYER, SPLIT}}, {0xFABBB169u, {PLAYER_VALUE, LABEL_A}}}},  // 33
    {{{0x4937D3B7u, {PLAYER}}, {0x89761111u, {DOUBLE_NOTE}}}},        // 34
    {{{0xA8CADB2Du, {PLAYER}}, {0x89761111u, {DOUBLE_NOTE}}}},
    {{{0x08EF2B41u, {PLAYER}}, {0x89761111u, {DOUBLE_NOTE}}}},        // 36
    {{kHomeAway[0], kHomeAway[1], kHomeAway[2]}},                     // 37
    {{kHomeAway[0], kHomeAway[1], kHomeAway[2]}},                     // 38
    One(0xB8D948F5u, PLAYER_SHORT),                                   // 39
    One(0x9BBFD809u, OPPONENT),
    One(0xFDDBCC3Fu, OPPONENT),
    One(0x4486A509u, PLAYER_SHORT),
    One(0xF852413Bu, PLAYER_SHORT),
    One(0xFCDB88AFu, PLAYER_SHORT),
    One(0x1A811B4Fu, PLAYER_SHORT),                                   // 45
    One(0xB6A6E8CDu, PLAYER_SHORT),
    One(0xEDC24887u, PLAYER_SHORT),
    One(0xF168A061u, PLAYER_SHORT),
    One(0xA678B325u, PLAYER_SHORT),
    One(0x9326B3DBu, PLAYER_SHORT, PLAYER_STAT_15),                   // 50
    One(0x57427949u, PLAYER_SHORT, PLAYER_STAT_15),
    One(0xDD3EB0A5u, OPPONENT),
    One(0x29C08ACBu, PLAYER_SHORT),
    One(0x0098D489u, PLAYER_SHORT),
    One(0xD8CB230Fu, STAT_15_ORDINAL, SIDE_ORDINAL),                  // 55
    One(0xBDFF8B23u, PLAYER_SHORT),
    One(0x8176582Du, PLAYER_SHORT),
    One(0xD8CB230Fu, STAT_15_ORDINAL, SIDE_ORDINAL),
    One(0xACF06C25u, OPPONENT),
    One(0xC24AA881u, PLAYER_SHORT),                                   // 60
    One(0x7B862D7Fu),                                                 // 61
};

typedef void (*CONVERTER)(TEXT_HANDLE* out, const STAT_MESSAGE* entry);
constexpr CONVERTER kConverters[] = {
    StatMsgArg_None,          StatMsgArg_PlayerName,   StatMsgArg_PlayerShortName, StatMsgArg_TeamName,
    StatMsgArg_OpponentName,  StatMsgArg_CategoryName, StatMsgArg_CategoryName2,   StatMsgArg_SplitName,
    StatMsgArg_TeamStat,      StatMsgArg_HomeStat,     StatMsgArg_AwayStat,        StatMsgArg_PlayerStat,
    StatMsgArg_PlayerStatCount, StatMsgArg_PlayerFouls, StatMsgArg_PlayerFoulsOrdinal, StatMsgArg_TeamFoulsOrdinal,
    StatMsgArg_MultiDoubleNote,
};
// Checks the count only; two converters swapped in the list would still pass.
static_assert(sizeof(kConverters) / sizeof(kConverters[0]) == DOUBLE_NOTE + 1);

}  // namespace

uint32_t StatMessage_GetTextId(int32_t kind, int32_t variant)
{
    // The result 0 covers bad input and also a valid kind without that variant, such as kind 3
    // with variant 1.
    if (kind < 0 || kind >= 62 || variant < 0 || variant >= STATMSG_BUILDERS) return 0;
    return kKinds[kind].variants[variant].text;
}

void StatMessage_BuildText(TEXT_HANDLE* out, const STAT_MESSAGE* entry, int32_t variant)
{
    // The lookup also checks the type and variant, so the direct indexing of kKinds below stays in
    // range. When it gives 0, a null entry included, out keeps what it held.
    const uint32_t text = entry != nullptr ? StatMessage_GetTextId(entry->type, variant) : 0;
    if (text == 0) return;
    const VARIANT& v = kKinds[entry->type].variants[variant];
    TEXT_HANDLE args[4] = {};
    // For kind 3 the four calls are the second category name, the team name, the team's value and
    // the empty converter.
    for (int32_t n = 0; n < 4; ++n) kConverters[v.args[n]](&args[n], entry);  // an empty argument inserts nothing
    TEXT_ARGLIST<4> list = {{0, 4}, {TextArg(&args[0]), TextArg(&args[1]), TextArg(&args[2]), TextArg(&args[3])}};
    TEXT_HANDLE source = 0;
    TextHandle_SetStaticId(&source, text);
    TextHandle_AssignFormatted(out, &source, list);
    // The nested texts are needed only until the formatted text has been assigned, so their
    // handles are released after that call.
    for (TEXT_HANDLE& h : args) TextHandle_Release(&h);
}

// x is a floor and not a success rate: the higher it is, the less often the answer is 1.
int32_t StatMessage_Chance(float x) { return Rand_GlobalNextFloat() >= x ? 1 : 0; }
