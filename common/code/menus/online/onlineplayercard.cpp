#include "common/code/menus/online/onlineplayercard.h"

#include "core/format.h"
#include "core/numfmt.h"

namespace {

struct TRACKED_ENTRY {
    const char16_t* label;
    const char16_t* format;
    int32_t whole;
};

// label                      format      whole
const TRACKED_ENTRY kTracked[] = {
    {u"Games Tracked", u"%i", 1},
    {u"Total Minutes", u"%i", 1},
    {u"Avg Qtr Length", u"%.1f", 0},
    {u"Average Spread", u"%.1f", 0},
    {u"FG %", u"%.1f%%", 0},
    {u"3pt %", u"%.1f%%", 0},
    {u"% Points In Paint", u"%.1f%%", 0},
    {u"% FB Points", u"%.1f%%", 0},
    {u"Points / min", u"%.1f", 0},
    {u"Rebounds / min", u"%.1f", 0},
    {u"Blocks / min", u"%.1f", 0},
    {u"Assists / min", u"%.1f", 0},
    {u"Steals / min", u"%.1f", 0},
    {u"Points in Paint / min", u"%.1f", 0},
    {u"Fast Br. Points / min", u"%.1f", 0},
    {u"Turnover / min", u"%.1f", 0},
};
static_assert(sizeof kTracked / sizeof kTracked[0] == ONLINE_CARD_TRACKED_STATS);

// The counters entries 8 to 15 divide by the minutes played.
const ONLINE_CARD_COUNTER kPerMinute[] = {
    ONLINE_CARD_POINTS, ONLINE_CARD_REBOUNDS, ONLINE_CARD_BLOCKS,       ONLINE_CARD_ASSISTS,
    ONLINE_CARD_STEALS, ONLINE_CARD_PAINT_POINTS, ONLINE_CARD_FAST_BREAK_POINTS, ONLINE_CARD_TURNOVERS,
};
static_assert(sizeof kPerMinute / sizeof kPerMinute[0] == 8);

ONLINE_PLAYER_CARD g_card;
float g_values[ONLINE_CARD_TRACKED_STATS];
char16_t g_text[32];

float Counter(ONLINE_CARD_COUNTER c) { return static_cast<float>(g_card.counters[c]); }

}  // namespace

ONLINE_PLAYER_CARD* OnlinePlayerCard_GetRecord() { return &g_card; }

void OnlinePlayerCard_Reset(ONLINE_PLAYER_CARD* card)
{
    if (card != nullptr) *card = ONLINE_PLAYER_CARD{};
}

void OnlinePlayerCard_Clear()
{
    OnlinePlayerCard_Reset(&g_card);
    for (float& v : g_values) v = 0.0f;
}

int32_t OnlinePlayerCard_SetTarget(uint64_t userId, const char16_t* name)
{
    g_card.userId = userId;
    int32_t n = 0;
    for (; name != nullptr && n < ONLINE_CARD_NAME_UNITS - 1 && name[n] != 0; ++n) g_card.userName[n] = name[n];
    for (; n < ONLINE_CARD_NAME_UNITS; ++n) g_card.userName[n] = 0;
    g_card.loaded = 0;
    g_card.pendingRequest = -1;
    return 1;
}

int32_t OnlinePlayerCard_WinPercent(const ONLINE_PLAYER_CARD* card)
{
    const int32_t played = card->wins + card->losses;
    return played > 0 ? card->wins * 100 / played : 0;
}

int32_t OnlinePlayerCard_LossSharePercent(const ONLINE_PLAYER_CARD* card)
{
    const int32_t played = card->wins + card->losses;
    return played > 0 ? (card->countC + card->countD) * 100 / played : 0;
}

int32_t OnlinePlayerCard_ShownGames(const ONLINE_PLAYER_CARD* card)
{
    return card->loaded ? card->wins + card->losses : 0;
}

float OnlinePlayerCard_ShownRating(const ONLINE_PLAYER_CARD* card)
{
    return card->loaded ? static_cast<float>(card->rating) / 10.0f : 0.0f;
}

void OnlinePlayerCard_ComputeTrackedStats()
{
    for (float& v : g_values) v = 0.0f;
    const float games = Counter(ONLINE_CARD_GAMES);
    g_values[0] = games;
    if (games > 0.0f) {
        g_values[2] = Counter(ONLINE_CARD_GAME_SECONDS) / (games * 240.0f);
        g_values[3] = Counter(ONLINE_CARD_POINTS) / games - Counter(ONLINE_CARD_POINTS_ALLOWED) / games;
    }
    if (g_card.counters[ONLINE_CARD_FG_ATTEMPTS] > 0)
        g_values[4] = Counter(ONLINE_CARD_FG_MADE) * 100.0f / Counter(ONLINE_CARD_FG_ATTEMPTS);
    if (g_card.counters[ONLINE_CARD_THREE_ATTEMPTS] > 0)
        g_values[5] = Counter(ONLINE_CARD_THREE_MADE) * 100.0f / Counter(ONLINE_CARD_THREE_ATTEMPTS);
    if (g_card.counters[ONLINE_CARD_SECONDS_PLAYED] > 0) {
        const float minutes = Counter(ONLINE_CARD_SECONDS_PLAYED) * 0.016666668f;
        g_values[1] = minutes;
        for (int32_t i = 0; i < 8; ++i) g_values[8 + i] = Counter(kPerMinute[i]) / minutes;
    }
    if (g_card.counters[ONLINE_CARD_POINTS] >= 1) {
        g_values[6] = Counter(ONLINE_CARD_PAINT_POINTS) * 100.0f / Counter(ONLINE_CARD_POINTS);
        g_values[7] = Counter(ONLINE_CARD_FAST_BREAK_POINTS) * 100.0f / Counter(ONLINE_CARD_POINTS);
    }
    g_card.shownCounter = g_card.counters[ONLINE_CARD_FURTHER];
    g_card.loaded = 1;
}

int32_t OnlinePlayerCard_TrackedStatCount() { return ONLINE_CARD_TRACKED_STATS; }

float OnlinePlayerCard_TrackedStatValue(int32_t index)
{
    return index >= 0 && index < ONLINE_CARD_TRACKED_STATS ? g_values[index] : 0.0f;
}

const char16_t* OnlinePlayerCard_TrackedStatLabel(int32_t index)
{
    return index >= 0 && index < ONLINE_CARD_TRACKED_STATS ? kTracked[index].label : u"";
}

const char16_t* OnlinePlayerCard_TrackedStatText(int32_t index)
{
    g_text[0] = 0;
    if (index < 0 || index >= ONLINE_CARD_TRACKED_STATS) return g_text;
    if (kTracked[index].whole) {
        const int32_t whole = static_cast<int32_t>(g_values[index]);
        FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&whole)}};
        Fmt_Print(g_text, 32, kTracked[index].format, args);
    } else {
        const float value = g_values[index];
        FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&value)}};
        Fmt_Print(g_text, 32, kTracked[index].format, args);
    }
    return g_text;
}
