/*
 * Builds a short list of text lines about the selected VIP and keeps it for the getters.
 * Vip_BuildReport draws a level, counts the builders open at that level, shuffles their numbers
 * and runs the first of them; a builder tests a figure or flips a coin, then takes a random phrase
 * from one list. The phrase lists are laid out once, on first use, in one flat array. Phrases and
 * finished lines share g_report, and a new build releases the lines of the one before.
 */
#include "basketball/code/vipreport.h"

#include "basketball/code/ai/vipfigures.h"
#include "common/code/shell/gameloop.h"
#include "basketball/code/vipprofile.h"
#include "core/random.h"

namespace {

// Phrase list sizes, in list order: builder 0's list, then builder 1's six, builder 2's eight
// and so on (each builder's lists in the order its tests name them).
constexpr int32_t kListSizes[VIP_PHRASE_LISTS] = {
    2,                              // 0
    4, 4, 8, 4, 8, 6,               // 1
    6, 4, 3, 2, 2, 2, 3, 2,         // 2
    9, 4,                           // 3
    4, 3, 1,                        // 4
    3, 2, 3, 2, 3, 2, 2, 2,         // 5: categories 1, 2, 3, 0, each strong then weak
    1, 1, 4, 3, 2,                  // 6
    1, 1,                           // 7
    5, 4,                           // 8
    1, 5, 6, 6,                     // 9
    6, 9,                           // 10
    6, 3, 3, 2,                     // 11
    6, 7,                           // 12
    6, 6,                           // 13
    4, 2,                           // 14
    3, 2,                           // 15
    4, 3, 3,                        // 16
    2, 2, 1,                        // 17
};
// The sizes must add up to VIP_PHRASES. BuildPhrases writes one record for each phrase and one end
// record for each list, 220 + 61 in all, without testing the array's end.
static_assert(sizeof(kListSizes) / sizeof(kListSizes[0]) == VIP_PHRASE_LISTS);

// Lists whose phrases carry an argument: (list, kind of its first phrase, kind of its second).
struct LIST_ARGUMENTS {
    int32_t list;
    // A kind of 0 means the phrase takes no argument. Phrases after the second can't have one.
    int32_t kinds[2];
};
constexpr LIST_ARGUMENTS kArguments[] = {{0, {1, 2}}, {19, {3, 0}}, {29, {4, 0}}, {33, {6, 0}},
                                         {34, {5, 0}}, {37, {8, 0}}, {60, {7, 0}}};

// Required levels of the 18 builders: kind 0 uses 0-6, kind 1 uses 7-17.
constexpr int32_t kBuilderLevels[VIP_LINE_BUILDERS] = {0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2};
// Within each kind the levels must not fall from one builder to the next, because
// Vip_PickLineBuilder takes the open builders as one run from the kind's first. Levels 0, 1 and 2
// open 5, 6 and 7 builders for kind 0, and 7, 10 and 11 for kind 1.
static_assert(sizeof(kBuilderLevels) / sizeof(kBuilderLevels[0]) == VIP_LINE_BUILDERS);

// Placeholder text ids of the phrases (the text tables hold the phrases under these ids).
constexpr uint32_t kPhraseTextBase = 0x56500001u;

struct VIP_REPORT {
    TEXT_HANDLE lines[VIP_REPORT_LINES];
    int32_t lineCount;
    VIP_PHRASE phrases[VIP_PHRASES + VIP_PHRASE_LISTS];  // each list ends with a zero record
    // Position of each list's first phrase. List 0 has two phrases and an end record, so list 1
    // starts at 3; its four phrases put list 2 at 8.
    int32_t listStart[VIP_PHRASE_LISTS];
    int32_t built;
};

VIP_REPORT g_report;

void BuildPhrases() {
    VIP_REPORT& r = g_report;
    if (r.built) return;
    int32_t at = 0;
    for (int32_t list = 0; list < VIP_PHRASE_LISTS; ++list) {
        r.listStart[list] = at;
        for (int32_t p = 0; p < kListSizes[list]; ++p) {
            int32_t kind = 0;
            for (const LIST_ARGUMENTS& a : kArguments) {
                // The test on p keeps the index inside the two kinds; later phrases keep kind 0.
                if (a.list == list && p < 2) kind = a.kinds[p];
            }
            // An id is the base plus 256 for each list and 2 for each phrase: list 19, phrase 0
            // gives 0x56501301. The longest lists have 9 phrases, an offset of 16 at most, so the
            // ids of two lists never meet.
            r.phrases[at++] = {kPhraseTextBase + (static_cast<uint32_t>(list) << 8) + (static_cast<uint32_t>(p) << 1), kind};
        }
        r.phrases[at++] = {0, 0};
    }
    r.built = 1;
}

RANDOM_GENERATOR* Generator() { return Main_CommonRandom(); }
// Draws come from the common generator, so adding or removing one changes the results of later
// draws by its other users too.
uint32_t Draw() { return static_cast<uint32_t>(Rand_Next64(Generator())); }
bool Bit() { return (Draw() & 1u) != 0; }
float Stat(int32_t id) { return Vip_GetStatValue(id); }

// A list number out of range turns into a null list and comes back as VIP_TEXT_NO_PHRASE.
TEXT_HANDLE Phrase(int32_t list) { return Vip_PickPhrase(Vip_GetPhraseList(list)); }

// The text goes to Vip_PickPhrase, which releases it once it is formatted into the phrase.
TEXT_HANDLE ArgumentText(int32_t kind) {
    switch (kind) {
        case 1: return Vip_GetStatText(91);
        case 2: return Vip_GetStatText(92);
        case 3: return Vip_GetStatText(93);
        case 4: return Vip_GetStatName(51);
        case 5: return Vip_GetStatText(48);
        case 6: return Vip_GetStatText(49);
        case 7: return Vip_GetStatText(50);
        case 8: return Vip_GetStatText(73);
        default: return VIP_TEXT_NO_PHRASE;
    }
}

float FoulsPerGame(const VIP_BLOCK* block) {
    float n = 0.0f;
    for (int32_t k = 0; k < 4; ++k) n += VipFig_EventsPerGame(block, k);
    return n;
}

// The line-up categories: for category k its two line-up shares (v, w); the first also stands
// for the category as a whole (u), which is all category 0 has.
void Category(const VIP_BLOCK* block, int32_t k, float* u, float* v, float* w) {
    VipFig_LineupShares(block, k, v, w);
    *u = *v;
}

// Builder 5: a reservoir choice among the categories that show a clear tendency.
TEXT_HANDLE Categories(const VIP_BLOCK* block) {
    float u, v, w;
    Category(block, 0, &u, &v, &w);
    // Category 0 is the first candidate without any test, so there is a result even when
    // categories 1 to 3 show no tendency.
    int32_t category = 0;
    float c = u;
    uint32_t candidates = 1;
    for (int32_t k = 1; k <= 3; ++k) {
        Category(block, k, &u, &v, &w);
        float g;
        if (v >= 0.5f && w >= 0.5f) {
            // g records which share was high: 0 for the first, 1 for the second. When both reach
            // one half, a coin decides.
            g = Bit() ? 0.0f : 1.0f;
        } else if (v >= 0.5f) {
            g = 0.0f;
        } else if (w >= 0.5f) {
            g = 1.0f;
        } else {
            continue;
        }
        ++candidates;
        // The nth candidate replaces the current choice with a chance of 1 in n, which makes all
        // equally likely. With three, the last is taken 1/3 of the time, and the first two share
        // the remaining 2/3 evenly.
        if (Draw() % candidates == 0) {
            category = k;
            c = g;
        }
    }
    const int32_t order = category == 0 ? 3 : category - 1;  // lists for categories 1, 2, 3, 0
    // Category 2 with c = 0 has order 1 and gives list 20 + 2 + 1 = 23. Category 0 comes last,
    // with lists 26 and 27.
    return Phrase(20 + 2 * order + (c >= 0.5f ? 0 : 1));
}

// The list numbers below are positions in kListSizes. Inserting a list there shifts the later
// ones, so these numbers and kArguments must move with it.
TEXT_HANDLE RunBuilder(int32_t builder, const VIP_BLOCK* b) {
    switch (builder) {
        case 0: return Phrase(0);
        case 1:
            switch (Draw() % 3) {
                case 0: return Phrase(VipFig_ShotSelection(b) >= 0.5f ? 1 : 2);
                case 1: return Phrase(Stat(86) >= 0.5f ? 3 : 4);
                default: return Phrase(VipFig_ShotTiming(b) >= 0.5f ? 5 : 6);
            }
        case 2:
            switch (Draw() % 4) {
                case 0: return Phrase(VipFig_DribbleMovesPerGame(b) >= 10.0f ? 7 : 8);
                case 1: return Phrase(VipFig_F0PerGame(b) >= 5.0f ? 9 : 10);
                case 2: return Phrase(VipFig_HandlingPerGame(b) >= 7.0f ? 11 : 12);
                // This branch tests the same figure as the one before but at a lower mark, so 5 a
                // game can give list 12 or list 13.
                default: return Phrase(VipFig_HandlingPerGame(b) >= 4.0f ? 13 : 14);
            }
        case 3: return Phrase(Stat(89) >= 0.5f ? 15 : 16);
        case 4: {
            float x, y;
            VipFig_ZoneCallsPerGame(b, &x, &y);
            // One kind of call must be more than twice the other to count as a preference: 3 and 7
            // give list 17, 7 and 3 give list 18, 3 and 5 give list 19. Two zeros also end at 19.
            return Phrase(2.0f * x < y ? 17 : x > 2.0f * y ? 18 : 19);
        }
        case 5: return Categories(b);
        case 6: {
            float x, y;
            x = VipFig_F0PerGame(b);
            y = VipFig_F1PerGame(b);
            // A sum below 5 gets its own list before the two figures are compared.
            if (x + y < 5.0f) return Phrase(28);
            if (Bit()) return Phrase(29);
            const float d = x > y ? x - y : y - x;
            // A gap of up to 3 counts as even: 6 and 4 give list 30, 8 and 2 list 31, 2 and 8 list
            // 32.
            return Phrase(d <= 3.0f ? 30 : y < x ? 31 : 32);
        }
        case 7: return Phrase(Bit() ? 33 : 34);
        case 8: return Phrase(Stat(62) >= 0.4f ? 35 : 36);
        case 9: {
            if (Bit()) return Phrase(37);
            const float q = VipFig_ShotShare(b, 10), d = 1.0f - q;
            // The two shares add up to 1, so the marks lie at one third and two thirds: 0.3 gives
            // list 38, 0.7 list 39 and 0.5 list 40.
            return Phrase(2.0f * q <= d ? 38 : q >= 2.0f * d ? 39 : 40);
        }
        case 10: return Phrase(Stat(4) >= 0.45f ? 41 : 42);
        case 11: {
            if (Bit()) {
                // The divisor is held at 1 or more, so a VIP without attempts doesn't cause a
                // division by zero.
                const float attempts = Stat(14) > 1.0f ? Stat(14) : 1.0f;
                return Phrase(Stat(15) / attempts >= 0.3f ? 43 : 44);
            }
            return Phrase(VipFig_PutBackFigure(b) >= 0.4f ? 45 : 46);
        }
        case 12: return Phrase(Stat(72) >= 0.5f ? 47 : 48);
        case 13: return Phrase(VipFig_ScreensPerGame(b) >= 2.0f ? 49 : 50);
        case 14: return Phrase(VipFig_ShotChanceRatio(b) >= 0.5f ? 51 : 52);
        case 15: return Phrase(VipFig_ShotFakeShareAll(b) >= 0.25f ? 53 : 54);
        case 16: {
            float a, c;
            VipFig_PassChanceShares(b, 0.2f, &a, &c);
            if (a >= 0.5f && c >= 0.5f) return Phrase(Bit() ? 55 : 56);
            return Phrase(a >= 0.5f ? 55 : c >= 0.5f ? 56 : 57);
        }
        case 17:
            if (Bit()) return Phrase(FoulsPerGame(b) >= 10.0f ? 58 : 59);
            return Phrase(60);
        default: return VIP_TEXT_NO_PHRASE;
    }
}

void ReleaseLines() {
    for (TEXT_HANDLE& line : g_report.lines) TextHandle_Release(&line);
    // With the count at 0 the getter hands out none of the released handles until a build fills
    // the slots again.
    g_report.lineCount = 0;
}

}  // namespace

const VIP_PHRASE* Vip_GetPhraseList(int32_t i) {
    BuildPhrases();
    return i >= 0 && i < VIP_PHRASE_LISTS ? &g_report.phrases[g_report.listStart[i]] : nullptr;
}

TEXT_HANDLE Vip_PickPhrase(const VIP_PHRASE* list) {
    int32_t count = 0;
    while (list != nullptr && list[count].textId != 0) ++count;
    // Null and empty lists both end here, before the remainder below could divide by zero.
    if (count == 0) return VIP_TEXT_NO_PHRASE;
    const VIP_PHRASE& p = list[Draw() % static_cast<uint32_t>(count)];
    if (p.argumentKind == 0) return p.textId;
    TEXT_HANDLE format = p.textId, argument = ArgumentText(p.argumentKind), out = 0;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&argument)}};
    TextHandle_MakeFormatted(&out, &format, args);
    // The argument is released after the formatting that reads it. The finished text goes to the
    // caller; for report lines that is g_report, which releases it later.
    TextHandle_Release(&argument);
    return out;
}

int32_t Vip_CountLineBuilders(int32_t kind, int32_t level) {
    const int32_t first = kind == 0 ? 0 : 7, end = kind == 0 ? 7 : VIP_LINE_BUILDERS;
    // Any other kind has no builders, and Vip_BuildReport then leaves the report empty.
    if (kind != 0 && kind != 1) return 0;
    int32_t n = 0;
    for (int32_t i = first; i < end; ++i) n += kBuilderLevels[i] <= level ? 1 : 0;
    return n;
}

int32_t Vip_PickLineBuilder(int32_t kind, int32_t n, int32_t level) {
    const int32_t first = kind == 0 ? 0 : 7;
    // A number outside the open range falls back to the kind's first builder. For kind 1 at level
    // 0, n = 3 gives builder 10 and n = 7 gives builder 7.
    return n >= 0 && n < Vip_CountLineBuilders(kind, level) ? first + n : first;
}

TEXT_HANDLE Vip_BuildLine(const VIP_LINE_CONTEXT* context) {
    return RunBuilder(Vip_PickLineBuilder(context->kind, context->n, context->level), context->block);
}

void Vip_BuildReport(int32_t kind) {
    // Drawn ahead of the early returns, so a call uses up this draw even when it builds nothing.
    const float r = Rand_NextFloat(Generator());
    // The old lines go before the selection test, so a call without a selected VIP leaves an empty
    // report.
    ReleaseLines();
    if (!Vip_IsSelected()) return;
    // With fewer than two games the report is a single line, which gets the number 2 as its
    // argument.
    if (Vip_GetGamesWon() + Vip_GetGamesNotWon() < 2) {
        const uint32_t two = 2;
        TEXT_HANDLE format = VIP_TEXT_FEW_GAMES;
        TEXT_ARGLIST<1> args = {{0, 1}, {{&two, TextArg_UInt}}};
        TextHandle_MakeFormatted(&g_report.lines[0], &format, args);
        g_report.lineCount = 1;
        return;
    }
    // Level 2 comes up 5% of the time, level 1 45% and level 0 50%.
    const int32_t level = r >= 0.95f ? 2 : r >= 0.5f ? 1 : 0;
    const int32_t f = Vip_CountLineBuilders(kind, level);
    if (f <= 0) return;
    int32_t index[64];
    for (int32_t i = 0; i < 64; ++i) index[i] = i;
    // Swapping never repeats or loses a number, so no builder runs twice in one report. Drawing
    // the same place twice leaves the order as it is.
    for (int32_t s = 0; s < 30; ++s) {
        const uint32_t a = Draw() % static_cast<uint32_t>(f);
        const uint32_t b = Draw() % static_cast<uint32_t>(f);
        const int32_t keep = index[a];
        index[a] = index[b];
        index[b] = keep;
    }
    // Kind 0 has at most 7 builders and never fills the eight lines; kind 1 gives 7 lines at level
    // 0 and 8 at the higher levels.
    const int32_t count = f < VIP_REPORT_LINES ? f : VIP_REPORT_LINES;
    const VIP_LINE_CONTEXT base = {kind, level, 0, Vip_GetOwner(), Vip_GetBlock()};
    for (int32_t i = 0; i < count; ++i) {
        VIP_LINE_CONTEXT context = base;
        context.n = index[i];
        g_report.lines[i] = Vip_BuildLine(&context);
    }
    g_report.lineCount = count;
}

void Vip_BuildReportKind0() { Vip_BuildReport(0); }
void Vip_BuildReportKind1() { Vip_BuildReport(1); }

int32_t Vip_GetReportLineCount() { return Vip_IsSelected() ? g_report.lineCount : 0; }

TEXT_HANDLE Vip_GetReportLine(int32_t n) {
    if (!Vip_IsSelected() || n < 0 || n >= g_report.lineCount) return VIP_TEXT_NONE;
    // The handle still belongs to the report, and the next build releases it.
    return g_report.lines[n];
}
