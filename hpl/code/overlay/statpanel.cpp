#include "hpl/code/overlay/statpanel.h"

#include "basketball/code/gamestate.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlayrequest.h"
#include "core/random.h"

namespace {

constexpr int32_t kPlayoffPhase = 13;
constexpr uint32_t kRandomCode = 'd';
constexpr int32_t kRandomStatistics[11] = {30, 16, 23, 17, 13, 14, 21, 45, 43, 1, 7};

struct FORMAT_ENTRY {
    int32_t statistic;
    int32_t formatter;
};

// statistic, formatter
constexpr FORMAT_ENTRY kFormats[STATPANEL_FORMAT_TABLE] = {
    {1, 0},  {2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0},  {8, 0},  {9, 0},  {11, 0}, {12, 0},
    {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0}, {18, 0}, {21, 0}, {23, 0}, {29, 0}, {35, 0}, {43, 0},
    {45, 0}, {46, 0}, {47, 0}, {48, 0}, {49, 0}, {50, 0}, {54, 0}, {55, 0}, {61, 0}, {90, 0}, {25, 8},
    {26, 8}, {27, 8}, {28, 8}, {95, 8}, {58, 6}, {59, 6}, {60, 6}, {68, 6}, {69, 6}, {70, 6}, {71, 6},
    {75, 6}, {76, 6}, {81, 6}, {82, 6}, {83, 6}, {84, 6}, {85, 6}, {86, 6}, {87, 6}, {88, 6}, {89, 6},
};
static_assert(sizeof kFormats / sizeof kFormats[0] == STATPANEL_FORMAT_TABLE);

int32_t g_directorStatistic;

void Ints(TEXT_HANDLE* out, uint32_t id, int32_t a)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TextHandle_Release(out);
    TextHandle_MakeFormatted(out, &format, args);
}

void Ints(TEXT_HANDLE* out, uint32_t id, int32_t a, int32_t b)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    TextHandle_Release(out);
    TextHandle_MakeFormatted(out, &format, args);
}

void Float(TEXT_HANDLE* out, uint32_t id, float a)
{
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&a)}};
    TextHandle_Release(out);
    TextHandle_MakeFormatted(out, &format, args);
}

void Static(TEXT_HANDLE* out, uint32_t id)
{
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id | 1u);
}

void Ordinal(TEXT_HANDLE* out, int32_t n)
{
    const int32_t hundreds = n % 100, last = n % 10;
    int32_t form = 3;
    if (hundreds < 11 || hundreds > 13) {
        if (last == 1) form = 0;
        if (last == 2) form = 1;
        if (last == 3) form = 2;
    }
    Ints(out, STATPANEL_TEXT_ORDINAL_FIRST + 2u * static_cast<uint32_t>(form), n);
}

bool Finished()
{
    const GAME_STATE* g = Game_GetState();
    return g != nullptr && g->periodEnded && Game_GetGameClock() == 0.0f;
}

}  // namespace

void StatPanel_Format(int32_t index, TEXT_HANDLE* text, float a, float b)
{
    if (text == nullptr) return;
    const int32_t ia = static_cast<int32_t>(a), ib = static_cast<int32_t>(b);
    switch (index) {
    case 0: case 4: case 7: Ints(text, STATPANEL_TEXT_INTEGER, ia); break;
    case 1: {
        // Feet and inches of a height in centimetres.
        const int32_t inches = static_cast<int32_t>(a * 0.39370078f);
        if (inches % 12 != 0) Ints(text, STATPANEL_TEXT_TWO_ALT, inches / 12, inches % 12);
        else Ints(text, STATPANEL_TEXT_INTEGER, inches / 12);
        break;
    }
    case 2:
        if (a > 1.0f) Ints(text, STATPANEL_TEXT_INTEGER, ia);
        else Static(text, STATPANEL_TEXT_ONE_OR_LESS);
        break;
    case 3:
        if (ia >= 1 && ia <= 5) Static(text, STATPANEL_TEXT_LEVEL_FIRST + 2u * static_cast<uint32_t>(ia - 1));
        break;
    case 5: case 13: Ints(text, index == 5 ? STATPANEL_TEXT_TWO : STATPANEL_TEXT_TWO_ALT, ia, ib); break;
    case 6: Float(text, STATPANEL_TEXT_FLOAT, a); break;
    case 8:
        if (b == 0.0f) Static(text, STATPANEL_TEXT_NONE);
        else Ints(text, STATPANEL_TEXT_PERCENT, static_cast<int32_t>(a * 100.0f / b));
        break;
    case 9:
        if (b == 0.0f) Static(text, STATPANEL_TEXT_NONE);
        else Float(text, STATPANEL_TEXT_FLOAT, a / b);
        break;
    case 10: Ordinal(text, ia); break;
    case 11:
        if (ia >= 5 && Finished()) {
            Static(text, STATPANEL_TEXT_FINAL);
        } else if (ia <= 4) {
            Ordinal(text, ia);
        } else if (ia == 5) {
            Static(text, STATPANEL_TEXT_OVERTIME);
        } else {
            const int32_t n = ia - 4;
            if (n <= 9) Ints(text, STATPANEL_TEXT_OVERTIME_N, n);
            else if (n > 99) Static(text, STATPANEL_TEXT_OVERTIME);
            else Ints(text, STATPANEL_TEXT_OVERTIME_TENS, n / 10, n % 10);
        }
        break;
    case 12: Ints(text, STATPANEL_TEXT_CLOCK, ia / 60, ia % 60); break;
    default: break;
    }
}

int32_t StatPanel_FormatterFor(int32_t statistic)
{
    for (const FORMAT_ENTRY& e : kFormats)
        if (e.statistic == statistic) return e.formatter;
    return STATPANEL_FORMAT_INTEGER;
}

int32_t StatPanel_SplitForType(int32_t type)
{
    const bool playoffs = GameMode_GetPhase() == kPlayoffPhase;
    if (type >= 1 && type <= 8) return type;
    if (type == 9 || type == 11) return playoffs ? 16 : 15;
    if (type == 10) return playoffs ? 17 : 16;
    if (type == 12) return 15;
    if (type == 13) return 14;
    return 0;
}

int32_t StatPanel_ChooseFor(uint32_t code, uint32_t random)
{
    return code == kRandomCode ? kRandomStatistics[random % 11u] : static_cast<int32_t>(code);
}

void StatPanel_ChooseStatistic(uint32_t code)
{
    g_directorStatistic = StatPanel_ChooseFor(code, static_cast<uint32_t>(Rand_GlobalNext64()));
}

int32_t StatPanel_GetDirectorStatistic() { return g_directorStatistic; }

void StatPanel_Start()
{
    if (OVERLAY_ELEMENT* e = Overlay_Add(1, STATPANEL_LAYOUT)) OverlayElem_SetLifetime(e, OVERLAY_UNLIMITED);
}

void StatPanel_AddStatRow(uint32_t statistic, const char16_t* label, uint32_t splitType)
{
    OVERLAY_SCENE* r = OverlayRequest_Get();
    OVERLAY_PANEL* p = &r->panel;
    if (p->kind != OVERLAY_PANEL_TABLE) OverlayPanel_ResetTable(p);
    const int32_t length = r->subjectCount + 1;
    if ((p->lineCount > 0 && p->lineLength != length) || (p->lineCount + 1) * length > OVERLAY_PANEL_CELLS) return;
    const int32_t type = static_cast<int32_t>(splitType & 0xFFu);
    const int32_t split = StatPanel_SplitForType(type);
    p->splitStyle = type >= 9 && type <= 13 ? type - 8 : 0;
    ++p->lineCount;
    p->lineLength = length;
    ++r->rowCount;
    TEXT_HANDLE text;
    if (label != nullptr) TextHandle_MakeFromString(&text, label, -1);
    OverlayPanel_AddCell(p, 0, OVERLAY_ALIGN_LEFT, text);
    TextHandle_Release(&text);
    const int32_t stat = static_cast<int32_t>(statistic & 0xFFFFu);
    const int32_t formatter = StatPanel_FormatterFor(stat);
    for (int32_t i = 0; i < r->subjectCount; ++i) {
        const OVERLAY_SUBJECT& s = r->subjects[i];
        float value = 0.0f;
        if (s.kind == OVERLAY_SUBJECT_PLAYER) value = StatStore_GetPlayerStat(static_cast<const PLAYER_RECORD*>(s.value), stat, split);
        else value = StatStore_GetTeamStat(static_cast<const TEAM_RECORD*>(s.value), stat, split);
        TEXT_HANDLE cell;
        StatPanel_Format(formatter, &cell, value, 1.0f);  // percentages are fractions over 1
        OverlayPanel_AddCell(p, 0, OVERLAY_ALIGN_CENTRE, cell);
        TextHandle_Release(&cell);
    }
}
