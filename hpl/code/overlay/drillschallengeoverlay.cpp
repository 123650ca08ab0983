/*
 * Presents a running drill or drill challenge on the HUD: layouts from one static context, a
 * caption overlay, a short feed of score messages and the texts the score bug asks for. Load finds
 * the layouts for the current mode and binds them; they then call back for their texts by
 * registered name and for their materials through a table, and those callbacks read the
 * challenge's live state. Update serves input, advances the clock and moves queued score messages
 * into the feed, while Draw picks the layouts that fit the state and changes the captions. They
 * share g_drill, whose layout pointers hold between Load and Unload and whose clock times the
 * feed.
 */
#include "hpl/code/overlay/drillschallengeoverlay.h"

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "hpl/code/menus/cameramenu.h"
#include "basketball/code/statstore.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/playerrec.h"
#include "common/code/shell/loading.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/localize.h"
#include "core/numfmt.h"
#include "core/strbuf.h"
#include "gfx/material.h"
#include "gfx/view.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/gamemodes/drilllineup.h"
#include "hpl/code/ratings/playerratings.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr int32_t kInputSlots = 14;
constexpr uint32_t kAdvanceButton = 1u << 4;
constexpr float kMessageSeconds = 1.0f;
constexpr NAME_HASH kTextureType = 0x5C369069u;
constexpr NAME_HASH kTitleKey = Hash_NarrowConst("title");
constexpr uint32_t kGreen = 0xFF208020u, kRed = 0xFF802020u;
constexpr int32_t kTextChars = 256;

// Elements of the layouts.
constexpr NAME_HASH kInfoElement = 0xCECE89B5u;
constexpr NAME_HASH kHeaderElement = 0x2EB3FE4Cu;
constexpr NAME_HASH kModeElements[4] = {0xD78345ABu, 0x05595573u, 0xECE4F187u, 0xB3FC6EF0u};

// A ring filled downwards: the newest message sits one slot above write and the oldest count slots
// above it, both modulo the slot count. Removing the oldest therefore only takes lowering count;
// no slot is moved or cleared.
struct FEED {
    DRILLCHAL_MESSAGE slots[DRILLCHAL_FEED_SLOTS];
    int32_t write;  // the next slot written; moves downwards
    int32_t count;
};

// The layout and texture pointers are lookups into context, not separate allocations, so they must
// be dropped when the context is unloaded.
struct DRILLCHAL_OVERLAY {
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
    LAYOUT_INSTANCE* info = nullptr;
    LAYOUT_INSTANCE* mode = nullptr;
    TEXTURE_RECORD* textures[2] = {};
    FEED feed{};
    // Seconds summed from the updates' dt. The messages' start times are measured against it, so
    // it may go back to 0 only together with the feed.
    float clock = 0.0f;
    // The caption kind last acted on, 0 for none. It is compared with the wanted kind so that the
    // overlay changes only on a transition.
    int32_t caption = 0;
    // 1 while the challenge prompt's text has been put in the caption overlay, which it shares
    // with the captions above.
    int32_t sessionMessage = 0;
    // The participant whose turn was last seen running; it keeps its value while the challenge is
    // idle.
    int32_t participant = 0;
    // Points by side (0 home, 1 away) on top of the team's own statistic. They can be negative: a
    // loss of 4 from a statistic of 10 is held as -4.
    int32_t extraPoints[2] = {};
};

DRILLCHAL_OVERLAY g_drill;

// The key names DRILLCHAL_CONTEXT, so a lookup is of use only once that context has finished
// loading.
void* Find(NAME_HASH name, NAME_HASH type)
{
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, DRILLCHAL_CONTEXT, name, type, nullptr, 0});
}

// The oldest message's slot: count - 1 slots above the write index's last slot.
int32_t OldestSlot() { return (g_drill.feed.write + g_drill.feed.count) % DRILLCHAL_FEED_SLOTS; }

bool AnyPressed(uint32_t button)
{
    for (int32_t slot = 0; slot < kInputSlots; ++slot)
        if (InputSync_GetPressedButtons(slot, 0) & button) return true;
    return false;
}

// States 1, 2, 3, 6, 10 and 11 are the exceptions; every other value counts, 0 included. Input,
// captions and the prompt all branch on this one test, so a new state must be placed on the right
// side here.
bool ShowsResults(int32_t state)
{
    return state != 1 && state != 2 && state != 3 && state != 6 && state != 10 && state != 11;
}

bool ModeOn() { return DrillChal_IsActive() != 0; }
int32_t Type() { return DrillChal_GetCurrentChallenge(); }
bool LowerIsBetter(int32_t type) { return DrillChal_IsHigherBetter(type) == 0; }

void AddPoints(int32_t side, uint32_t value)
{
    // The low 16 bits are a signed number and the high half is ignored: 0xFFFE is a loss of 2.
    const int32_t delta = static_cast<int16_t>(value & 0xFFFFu);
    TEAM_RECORD* team = side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
    // The floor applies to the statistic and the extra points together. With a statistic of 2 and
    // 1 extra point, a loss of 5 is cut to 3, leaving extra at -2 and the sum at 0. A null team
    // counts as a statistic of 0.
    const int32_t points = (team != nullptr ? static_cast<int32_t>(StatStore_GetTeamStat(team, 29, 0)) : 0) + g_drill.extraPoints[side];
    // The points never go below 0: a larger loss takes the points only.
    g_drill.extraPoints[side] += delta < -points ? -points : delta;
}

// ---- Writing texts ----

uint32_t Arg(const LAYOUT_TEXT_CONTEXT* c, int32_t i) { return c != nullptr && c->user.words != nullptr ? c->user.words[i] : 0u; }
// Gives null when there is no context. The Show helpers accept a null text, so the callbacks can
// pass the result on unchecked.
ZQTEXT2* Target(void* a) { return a != nullptr ? static_cast<ZQTEXT2*>(static_cast<LAYOUT_TEXT_CONTEXT*>(a)->drawRecord) : nullptr; }

void Show(ZQTEXT2* text, uint32_t id)
{
    if (text == nullptr) return;
    // The list has room for one argument but a count of 0, for texts without a placeholder.
    FORMAT_ARGLIST<1> none = {{0, 0}, {}};
    OverlayText_Format(text, none, id);
}

void ShowInt(ZQTEXT2* text, uint32_t id, int32_t value)
{
    if (text == nullptr) return;
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&value)}};
    OverlayText_Format(text, args, id);
}

// A null string writes nothing at all, so the text keeps what it had; a missing participant name
// ends here.
void ShowString(ZQTEXT2* text, uint32_t id, const char16_t* string)
{
    if (text == nullptr || string == nullptr) return;
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&string)}};
    OverlayText_Format(text, args, id);
}

// A string taken as it stands (names and descriptions come from the text data already).
void ShowPlain(ZQTEXT2* text, const char16_t* string)
{
    if (text == nullptr || string == nullptr) return;
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&string)}};
    Text_DrawFormatted(text, u"{0}", args);
}

void ShowScore(ZQTEXT2* text, float value, int32_t lowerIsBetter)
{
    if (text == nullptr) return;
    int32_t values[2] = {};
    // The argument count and the text id come from the same value and direction, so they agree: no
    // value with 0 arguments, a score with 1, a time with 2. Changing one of the two functions
    // means changing the other.
    const int32_t count = DrillChalHud_ScoreText(value, lowerIsBetter, values);
    FORMAT_ARGLIST<2> args = {{0, count}, {Fmt_Arg(&values[0]), Fmt_Arg(&values[1])}};
    OverlayText_Format(text, args, DrillChalHud_ScoreTextId(value, lowerIsBetter));
}

// Null for an index outside the session's names or when there is no session.
const char16_t* ParticipantName(int32_t i)
{
    const CHALLENGE_SESSION* s = DrillChal_GetSession();
    return s != nullptr && i >= 0 && i < CHALLENGE_PARTICIPANTS ? s->names[i] : nullptr;
}

// The participants in rank order (round results, best first); 0 when the ranking fails.
int32_t Ranked(int32_t* order, int32_t* tied)
{
    const int32_t n = DrillChal_GetParticipantCount();
    // The callers' order arrays hold CHALLENGE_PARTICIPANTS entries, so a larger count must not
    // reach the loop below.
    if (n <= 0 || n > CHALLENGE_PARTICIPANTS) return 0;
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    // Ranking starts from the identity order and sorts low or high first by challenge type, so
    // that order[0] is the leader for times as well as for points. Callers that don't care about
    // ties pass null for tied.
    DrillChal_RankByRound(DrillChal_GetSession(), order, n, LowerIsBetter(Type()) ? CHALLENGE_RANK_LOW : CHALLENGE_RANK_HIGH, tied);
    return n;
}

// The participant shown first in the head-to-head mode.
int32_t FirstShown() { return DrillChal_GetParticipantData() == 1 ? 1 : 0; }

// ---- The bound texts ----

void InfoText(void* a)
{
    ZQTEXT2* text = Target(a);
    // The binding's first user word selects which text of the layout is being written; the other
    // text callbacks work the same way.
    const int32_t position = static_cast<int32_t>(Arg(static_cast<LAYOUT_TEXT_CONTEXT*>(a), 0));
    const int32_t type = Type();
    char16_t area[kTextChars] = {};
    ZQSTRINGBUFFER buffer(area, kTextChars);
    if (position == 0) {
        Show(text, DrillChal_GetTypeTitleId(type));
    } else if (position == 2) {
        DrillChal_GetDescriptionTitle(&buffer, type);
        ShowPlain(text, area);
    } else if (position >= 3 && position <= 6) {
        const int32_t line = position - 3;
        if (line >= DrillChal_GetDescriptionLineCount(type)) return Show(text, DRILLCHAL_TEXT_BLANK);
        DrillChal_GetDescriptionLine(type, line, &buffer);
        ShowPlain(text, area);
    }
}

void HeaderText(void* a)
{
    static constexpr uint32_t kModeNames[DRILLCHAL_MODES] = {0xEDEEE6DFu, 0xF760F340u, 0xAB663843u, 0xC9742390u, 0x20C515E7u};
    ZQTEXT2* text = Target(a);
    const int32_t position = static_cast<int32_t>(Arg(static_cast<LAYOUT_TEXT_CONTEXT*>(a), 0));
    const int32_t mode = DrillChal_GetMode();
    switch (position) {
    case 0: return Show(text, mode == 3 ? 0x824C7A09u : 0xC96418C4u);
    case 1: return mode >= 0 && mode < DRILLCHAL_MODES ? Show(text, kModeNames[mode]) : Show(text, DRILLCHAL_TEXT_BLANK);
    case 2:
        // Outside mode 2 this place holds the challenge's title; in mode 2 it holds the round
        // count instead.
        if (mode != 2) return Show(text, DrillChal_GetTypeTitleId(Type()));
        if (const CHALLENGE_ROUNDS* r = DrillChal_GetRoundsRecord()) {
            uint32_t round = 0x8FD9B73Cu;
            // currentRound counts from 0, so the first of 3 rounds is passed as 1 and 3.
            int32_t number = r->currentRound + 1, count = r->roundCount;
            // The first argument is itself a text id, resolved through TextFmt_LocId; the other
            // two are plain numbers.
            FORMAT_ARGLIST<3> args = {{0, 3}, {{&round, TextFmt_LocId}, Fmt_Arg(&number), Fmt_Arg(&count)}};
            if (text != nullptr) OverlayText_Format(text, args, 0xCFF8995Bu);
        }
        return;
    case 3: {
        const int32_t outcome = DrillChal_GetOutcome();
        // State 4 selects the wording for a winner or a tie; the same outcome in other states uses
        // the second id of each pair.
        const bool ranking = DrillChal_GetState() == 4;
        if (outcome == 2 && mode != 2) return Show(text, 0xE02FE96Eu);
        if (outcome == 2) {
            int32_t order[CHALLENGE_PARTICIPANTS] = {}, tied = 0;
            // A single leader is named. A tie, or a ranking that fails, falls through to the text
            // without a name.
            if (Ranked(order, &tied) > 0 && !tied)
                return ShowString(text, ranking ? 0xF3954497u : 0x0FA2EF65u, ParticipantName(order[0]));
            return Show(text, ranking ? 0x0A1DFE5Bu : 0xEE03BF89u);
        }
        if (outcome == 1 && mode != 2) return Show(text, 0x78682F9Du);
        return Show(text, DRILLCHAL_TEXT_BLANK);
    }
    default: return;
    }
}

void Mode0Text(void* a)
{
    static constexpr uint32_t kLabels[3] = {0xDAFB6DD0u, 0xF5152A1Cu, 0xB80F6BA1u};
    ZQTEXT2* text = Target(a);
    const int32_t position = static_cast<int32_t>(Arg(static_cast<LAYOUT_TEXT_CONTEXT*>(a), 0));
    const int32_t type = Type();
    if (position >= 0 && position <= 2) return Show(text, kLabels[position]);
    if (position == 3) return ShowString(text, 0x269FC09Cu, ParticipantName(0));
    if (position == 4) return ShowString(text, 0x164D554Cu, ParticipantName(0));
    if (position == 5) return ShowScore(text, DrillChal_GetLastResult(), LowerIsBetter(type));
    // 9 - position turns the rows into levels from the top down: position 6 is level 3 (gold), 7
    // is level 2, 8 is level 1.
    if (position >= 6 && position <= 8) return ShowScore(text, DrillChal_GetThreshold(type, 9 - position), LowerIsBetter(type));
}

void Mode1Text(void* a)
{
    static constexpr uint32_t kLabels[5] = {0xDAFB6DD0u, 0xB80F6BA1u, 0xCC4A4B15u, 0xF83C371Cu, 0x175F4431u};
    ZQTEXT2* text = Target(a);
    const int32_t position = static_cast<int32_t>(Arg(static_cast<LAYOUT_TEXT_CONTEXT*>(a), 0));
    const int32_t first = FirstShown();
    if (position >= 0 && position <= 4) return Show(text, kLabels[position]);
    // Positions 5 and 7 belong to the participant shown first, 6 and 8 to the other one. Names and
    // scores must use the same mapping, or a score would stand under the wrong name.
    if (position == 5 || position == 6) return ShowString(text, 0x269FC09Cu, ParticipantName(position == 5 ? first : 1 - first));
    if (position == 7 || position == 8) {
        float score = 0.0f;
        // A participant without a result gets the no-value text rather than a score of 0.
        if (!DrillChal_GetParticipantResult(DrillChal_GetSession(), position == 7 ? first : 1 - first, &score))
            return Show(text, DRILLCHAL_TEXT_NO_VALUE);
        ShowScore(text, score, LowerIsBetter(Type()));
    }
}

void Mode2Text(void* a)
{
    static constexpr uint32_t kLabels[4] = {0x9027EAF8u, 0xD129380Cu, 0xC0534F60u, 0x916BF101u};
    static constexpr uint32_t kRanks[4] = {0xC9AE2136u, 0x5C618CEDu, 0xBED38FC9u, 0xE573E5F8u};
    ZQTEXT2* text = Target(a);
    const int32_t position = static_cast<int32_t>(Arg(static_cast<LAYOUT_TEXT_CONTEXT*>(a), 0));
    if (position < 0 || position > 19) return;
    if (position <= 3) return Show(text, kLabels[position]);
    // After the four labels come columns of four rows: ranks 4-7, names 8-11, round results 12-15,
    // totals 16-19. Each column starts at a multiple of 4, so position % 4 is the row: 13 is the
    // round result of the second in rank.
    const int32_t row = position % 4;
    const int32_t n = DrillChal_GetParticipantCount();
    // The rank labels depend only on the number of participants, so they are written before the
    // ranking is asked for and still appear when it fails.
    if (position <= 7) return Show(text, row < n ? kRanks[row] : DRILLCHAL_TEXT_BLANK);
    int32_t order[CHALLENGE_PARTICIPANTS] = {};
    const int32_t ranked = Ranked(order, nullptr);
    if (ranked == 0) return Show(text, DRILLCHAL_TEXT_NO_VALUE);
    if (row >= ranked) return Show(text, DRILLCHAL_TEXT_BLANK);
    const CHALLENGE_SESSION* s = DrillChal_GetSession();
    if (position <= 11) return ShowPlain(text, ParticipantName(order[row]));
    if (position <= 15) return ShowScore(text, s->partyRoundResults[order[row]], LowerIsBetter(Type()));
    // The totals stand in the order of the round results, so this column need not be sorted
    // itself.
    ShowScore(text, DrillChal_GetPartyTotal(s, order[row]), LowerIsBetter(Type()));
}

// The n-th (0-2) rating the challenge trains, -1 when it has none there.
int32_t RatingId(int32_t type, int32_t n)
{
    if (n == 0) return DrillChal_GetTrainedRating(type);
    // The second and third ratings are asked for only when the type says it has them; -1 tells the
    // callers to blank the row or hide its arrow.
    if (n == 1) return DrillChal_HasSecondRating(type) ? DrillChal_GetSecondRating(type) : -1;
    return n == 2 && DrillChal_HasThirdRating(type) ? DrillChal_GetThirdRating(type) : -1;
}

// Mode 3 trains participant 0. A negative player id means there is no player and gives null.
PLAYER_RECORD* TrainedPlayer()
{
    const int32_t id = DrillChal_GetParticipantPlayerId(DrillChal_GetSession(), 0);
    return id >= 0 ? Roster_FindPlayerById(static_cast<uint32_t>(id), nullptr) : nullptr;
}

void Mode3Text(void* a)
{
    static constexpr uint32_t kLabels[4] = {0x5CFA346Au, 0x2E025085u, 0, 0x7BE4AA84u};
    ZQTEXT2* text = Target(a);
    const int32_t position = static_cast<int32_t>(Arg(static_cast<LAYOUT_TEXT_CONTEXT*>(a), 0));
    const int32_t type = Type();
    const CHALLENGE_SESSION* s = DrillChal_GetSession();
    // Position 2 is answered before the label table because its wording depends on whether low or
    // high wins; its entry in the table is only a placeholder 0.
    if (position == 2) return Show(text, LowerIsBetter(type) ? 0xBB411E54u : 0xBDC57E84u);
    if (position >= 0 && position <= 3) return Show(text, kLabels[position]);
    if (position == 7) return ShowString(text, 0x269FC09Cu, ParticipantName(0));
    if (position == 8) return ShowString(text, 0xD9265AF8u, ParticipantName(0));
    if (position == 9) return ShowScore(text, s->target, LowerIsBetter(type));
    if (position == 10) return ShowScore(text, s->targetResult, LowerIsBetter(type));
    // Attribute rows: names 4-6, ratings 11-13, boosted 14-16, bonuses 17-19.
    const int32_t attribute = position <= 6 ? position - 4 : (position - 11) % 3;
    if (position < 4 || position > 19) return;
    const int32_t id = RatingId(type, attribute);
    if (id < 0) return Show(text, DRILLCHAL_TEXT_BLANK);
    if (position <= 6) {
        char16_t area[kTextChars] = {};
        ZQSTRINGBUFFER buffer(area, kTextChars);
        const TEXT_HANDLE name = Rating_GetNameText(id);
        TextHandle_Resolve(&name, &buffer);
        return ShowString(text, 0x2F951B25u, area);
    }
    const int32_t rating = RosterPlayer_GetRatingById(TrainedPlayer(), id);
    // Without the bonus flag the bonus is 0, so the boosted rows repeat the rating and the bonus
    // rows further down are blank.
    const int32_t bonus = DrillChal_GetBonusFlag() ? DrillChalHud_Bonus(rating) : 0;
    if (position <= 13) return ShowInt(text, DRILLCHAL_TEXT_SCORE, rating);
    // Position 16, the third rating's boosted row, is passed without the cap; the first two rows
    // stop at 99.
    if (position <= 16) return ShowInt(text, DRILLCHAL_TEXT_SCORE, DrillChalHud_BoostedRating(rating, bonus, position != 16));
    if (!DrillChal_GetBonusFlag()) return Show(text, DRILLCHAL_TEXT_BLANK);
    ShowInt(text, 0x12963F70u, bonus);
}

// ---- The bound materials ----

MATERIAL* Material(void* a) { return a != nullptr ? static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(a)->object) : nullptr; }
// Hides a material by clearing its layer mask, which leaves the layout and its binding as they
// are. Either call overwrites the whole mask.
void SetShown(MATERIAL* m, bool shown)
{
    if (m != nullptr) m->layerMask = shown ? 0xFFFFFFFFu : 0u;
}

// User word: level in the low byte, the only-when-reached flag (mode 0) or the participant
// (mode 1) in the second byte.
void Mode0Medal(void* a)
{
    const uint32_t user = static_cast<LAYOUT_NODE_CONTEXT*>(a)->user.word;
    const int32_t level = static_cast<int32_t>(user & 0xFFu);
    const bool onlyReached = ((user >> 8) & 0xFFu) != 0;
    const int32_t type = Type();
    float thresholds[4];
    // All four thresholds are filled so that the index is the level, though the medal test starts
    // at level 1.
    for (int32_t l = 0; l < 4; ++l) thresholds[l] = DrillChal_GetThreshold(type, l);
    const int32_t reached = DrillChalHud_MedalLevel(DrillChal_GetLastResult(), thresholds, LowerIsBetter(type));
    SetShown(Material(a), DrillChalHud_MedalShown(level, onlyReached, reached) != 0);
}

void Mode1Medal(void* a)
{
    const uint32_t user = static_cast<LAYOUT_NODE_CONTEXT*>(a)->user.word;
    const int32_t level = static_cast<int32_t>(user & 0xFFu);
    const int32_t participant = static_cast<int32_t>((user >> 8) & 0xFFu);
    bool shown = false;
    // Only the gold icons can show in this mode, and only once everyone is done; the silver and
    // bronze entries in the table are there to keep those icons hidden.
    if (level == 3 && DrillChal_AreAllDone()) {
        int32_t order[CHALLENGE_PARTICIPANTS] = {};
        // Participant 0 of the material is the one shown first.
        const int32_t shownAs = participant == 0 ? FirstShown() : 1 - FirstShown();
        shown = Ranked(order, nullptr) > 0 && order[0] == shownAs;
    }
    SetShown(Material(a), shown);
}

void Mode3Arrow(void* a)
{
    const int32_t attribute = static_cast<int32_t>(static_cast<LAYOUT_NODE_CONTEXT*>(a)->user.word);
    // The first arrow always shows; the second and third follow their rating rows, which are blank
    // when RatingId gives -1.
    SetShown(Material(a), attribute == 0 || RatingId(Type(), attribute) >= 0);
}

// Packs the user word the medal callbacks unpack, level in the low byte and the flag or
// participant above it: level 3 with flag 1 is 0x103.
#define MEDAL0(name, level, flag) {kModeElements[0], name, Mode0Medal, (level) | ((flag) << 8)}
#define MEDAL1(name, level, who) {kModeElements[1], name, Mode1Medal, (level) | ((who) << 8)}
// One entry per material, tied to the mode element that holds it. The entry with a null name ends
// the table and must stay last.
const LAYOUT_OBJECT_ENTRY kObjects[] = {
    MEDAL0(u"icon_gold_mat", 3, 0),      MEDAL0(u"icon_silver_mat", 2, 0),      MEDAL0(u"icon_bronze_mat", 1, 0),
    MEDAL0(u"icon_gold_rank_mat", 3, 1), MEDAL0(u"icon_silver_rank_mat", 2, 1), MEDAL0(u"icon_bronze_rank_mat", 1, 1),
    MEDAL1(u"icon_gold_rank_01_mat", 3, 0),   MEDAL1(u"icon_gold_rank_02_mat", 3, 1),
    MEDAL1(u"icon_silver_rank_01_mat", 2, 0), MEDAL1(u"icon_silver_rank_02_mat", 2, 1),
    MEDAL1(u"icon_bronze_rank_01_mat", 1, 0), MEDAL1(u"icon_bronze_rank_02_mat", 1, 1),
    {kModeElements[3], u"arrow_mat1", Mode3Arrow, 0}, {kModeElements[3], u"arrow_mat2", Mode3Arrow, 1},
    {kModeElements[3], u"arrow_mat3", Mode3Arrow, 2}, {0, nullptr, nullptr, 0}};
#undef MEDAL0
#undef MEDAL1

const LAYOUT_CALLBACK_TABLE kBind = {nullptr, nullptr, kObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

// The layouts' stored text bindings name these.
struct NAMED {
    const char16_t* name;
    MENU_CALLBACK function;
};
// Modes 0-3 have a text callback each; mode 4 has no layout and so needs none.
const NAMED kTextCallbacks[] = {
    {DRILLCHAL_INFO_CALLBACK, InfoText},   {DRILLCHAL_HEADER_CALLBACK, HeaderText}, {DRILLCHAL_MODE_CALLBACKS[0], Mode0Text},
    {DRILLCHAL_MODE_CALLBACKS[1], Mode1Text}, {DRILLCHAL_MODE_CALLBACKS[2], Mode2Text}, {DRILLCHAL_MODE_CALLBACKS[3], Mode3Text},
};
// The initialiser runs at static initialisation, so the names are registered before Load binds a
// layout that refers to them.
const int32_t g_registered = [] {
    int32_t added = 0;
    for (const NAMED& n : kTextCallbacks) added += MenuCallback_Register(n.name, n.function);
    return added;
}();

// ---- The caption overlay ----

void StopCaption() { Overlay_StopById(DRILLCHAL_CAPTION); }

void StartCaption(uint32_t title)
{
    // An earlier caption under the same id is removed first, so a new title replaces it instead of
    // joining it.
    Overlay_Remove(DRILLCHAL_CAPTION);
    OVERLAY_ELEMENT* e = Overlay_Add(1, DRILLCHAL_CAPTION);
    if (e == nullptr) return;
    // The caption has no lifetime of its own: it stays until StopCaption, which UpdateCaptions,
    // ResetState and Unload call.
    OverlayElem_SetLifetime(e, OVERLAY_UNLIMITED);
    OverlayElem_SetVisible(e, 1);
    OverlayElem_SetFreeWhenFinished(e, 0);
    OverlayElem_SetAnimateOut(e, 1);
    OverlayParams_SetText(OverlayElem_GetParams(e), title, kTitleKey);
}

void UpdateCaptions()
{
    static constexpr uint32_t kTitles[4] = {0, 0x00FAFB66u, 0x9173FF33u, 0x446A0CDDu};
    const int32_t state = DrillChal_GetState();
    const int32_t kind = DrillChalHud_CaptionKind(state, DrillChal_GetMode(), DrillChal_IsVersusFirstTurn(), DrillChal_IsIdle());
    // Runs every drawn frame, so the overlay is touched only when the wanted kind differs from the
    // last one. Starting it each time would remove and add it again every frame.
    if (kind != g_drill.caption) {
        g_drill.caption = kind;
        if (kind == 0)
            StopCaption();
        else
            StartCaption(kTitles[kind]);
    }
    // The prompt's text takes the caption overlay only in states that don't show results;
    // ServeInput hides the prompt in the others.
    const int32_t message = !ShowsResults(state) && ChallengePrompt_IsShown() ? 1 : 0;
    if (message != g_drill.sessionMessage) {
        g_drill.sessionMessage = message;
        if (message)
            StartCaption(ChallengePrompt_GetText());
        else
            StopCaption();
    }
}

// ---- The update's steps ----

void ServeInput(int32_t state)
{
    const int32_t mode = DrillChal_GetMode();
    if (ShowsResults(state)) {
        ChallengePrompt_Hide();
        bool advance = DrillChal_GetAdvanceRequest() != 0;
        if (mode == 2) {
            // In mode 2 only the controller of the participant whose turn it is may advance. The
            // range check also covers a participant without a controller; a pending advance
            // request works regardless.
            const int32_t pad = DrillChal_GetParticipantController(DrillChal_GetSession(), DrillChal_GetParticipant());
            advance = advance || (pad >= 0 && pad < kInputSlots && (InputSync_GetPressedButtons(pad, 0) & kAdvanceButton));
        } else {
            advance = advance || AnyPressed(kAdvanceButton);
        }
        // This can change the challenge's state, so later steps of the frame read the state again
        // instead of using the one passed in.
        if (advance) DrillChal_Advance();
    } else if (state == 2 && mode == 1 && DrillChal_IsVersusFirstTurn() && !DrillChal_IsIdle() && AnyPressed(kAdvanceButton)) {
        DrillChal_SetSkipRequest(1);
    }
    if (ModeOn() && !DrillChal_IsIdle()) g_drill.participant = DrillChal_GetParticipant();
}

// Everything the challenge queued since the last frame joins the feed.
void TakeQueuedMessages()
{
    // Returning here leaves the log uncleared, so its messages are still waiting when the
    // challenge runs again.
    if (!ModeOn() || DrillChal_GetMode() == 4 || DrillChal_IsIdle()) return;
    SCORE_LOG* log = DrillChal_GetScoreLog();
    const int32_t n = std::clamp(ScoreLog_GetCount(log), 0, static_cast<int32_t>(SCORE_LOG_SIZE));
    for (int32_t i = 0; i < n; ++i) {
        const SCORE_MESSAGE* m = ScoreLog_Get(log, i);
        if (m == nullptr) continue;
        DRILLCHAL_MESSAGE message{};
        // A score message is carried as raw words so that the feed need not know its fields;
        // MessageText copies them back. The assertion keeps the two sizes equal, as both copies
        // rely on it.
        static_assert(sizeof(SCORE_MESSAGE) == sizeof(message.words));
        std::copy_n(reinterpret_cast<const uint32_t*>(m), DRILLCHAL_MESSAGE_WORDS, message.words);
        message.colour = ScoreLog_IsPositive(log, i) ? kGreen : kRed;
        message.value = ScoreLog_GetStyle(log, i);
        DrillChalHud_PushMessage(message);
    }
    // Cleared only after the whole log has been copied; without this the same messages would be
    // pushed again next frame.
    ScoreLog_Clear(log);
}

}  // namespace

void DrillChalHud_ClearFeed() { g_drill.feed = FEED{}; }

// Adds at the front of the ring. Starting from write 0 and an empty feed, the message goes in slot
// 0 and write wraps to the last slot; the next one goes in that last slot, while OldestSlot still
// gives 0.
void DrillChalHud_PushMessage(const DRILLCHAL_MESSAGE& message)
{
    FEED& f = g_drill.feed;
    if (f.count >= DRILLCHAL_FEED_MESSAGES) --f.count;  // the oldest goes
    // Adding the slot count before subtracting 1 keeps the index from going negative, which %
    // would not bring back into range.
    f.write = (f.write + DRILLCHAL_FEED_SLOTS - 1) % DRILLCHAL_FEED_SLOTS;
    f.slots[(f.write + 1) % DRILLCHAL_FEED_SLOTS] = message;
    // A negative start marks a message that has not had its turn. It overrides whatever the caller
    // passed in, and ServeFeed stamps the real time.
    f.slots[(f.write + 1) % DRILLCHAL_FEED_SLOTS].start = -1.0f;
    ++f.count;
}

int32_t DrillChalHud_FeedCount() { return g_drill.feed.count; }

// The oldest message is the one on show, so messages appear one after another in the order they
// came. Null when the feed is empty.
const DRILLCHAL_MESSAGE* DrillChalHud_ShownMessage()
{
    return g_drill.feed.count > 0 ? &g_drill.feed.slots[OldestSlot()] : nullptr;
}

void DrillChalHud_ServeFeed()
{
    FEED& f = g_drill.feed;
    while (f.count > 0) {
        DRILLCHAL_MESSAGE& m = f.slots[OldestSlot()];
        // A message's second begins when it reaches the front, not when it is pushed, so waiting
        // behind others does not shorten it.
        if (m.start < 0.0f) {
            m.start = g_drill.clock;
            return;
        }
        if (g_drill.clock > m.start + kMessageSeconds) {
            --f.count;
            // The loop goes on so that the next message is stamped in the same frame and no empty
            // frame falls between two messages.
            continue;
        }
        return;
    }
}

uint32_t DrillChalHud_ScoreTextId(float value, int32_t lowerIsBetter)
{
    // For times, exactly 0 stands for no result; for points, 0 is an ordinary score.
    if (!lowerIsBetter) return DRILLCHAL_TEXT_SCORE;
    return value == 0.0f ? DRILLCHAL_TEXT_NO_VALUE : DRILLCHAL_TEXT_TIME;
}

// Returns how many values the text takes. A time is split into whole seconds and hundredths, both
// cut off rather than rounded: 12.75 gives 12 and 75.
int32_t DrillChalHud_ScoreText(float value, int32_t lowerIsBetter, int32_t values[2])
{
    values[0] = static_cast<int32_t>(value);
    values[1] = 0;
    if (!lowerIsBetter) return 1;
    if (value == 0.0f) return 0;
    values[1] = static_cast<int32_t>((value - static_cast<float>(values[0])) * 100.0f);
    return 2;
}

void DrillChalHud_FormatScore(TEXT_HANDLE* text, float value, int32_t lowerIsBetter)
{
    // The old text is released before the handle is overwritten, so the caller must pass an
    // initialised handle.
    TextHandle_Release(text);
    int32_t values[2] = {};
    const int32_t count = DrillChalHud_ScoreText(value, lowerIsBetter, values);
    const uint32_t id = DrillChalHud_ScoreTextId(value, lowerIsBetter);
    // With nothing to fill in, the handle can carry the text id itself and no formatted text is
    // made.
    if (count == 0) {
        *text = TEXT_HANDLE(id | 1u);
        return;
    }
    const TEXT_HANDLE format(id | 1u);
    TEXT_ARGLIST<2> args = {{0, count}, {TextArg(&values[0]), TextArg(&values[1])}};
    TextHandle_MakeFormatted(text, &format, args);
}

// Climbs from level 1 and stops at the first threshold missed, so the thresholds must get harder
// with the level. With 10, 20 and 30 for levels 1-3, a score of 25 gives 2; for times of 30, 20
// and 10, a score of 15 also gives 2. thresholds[0] is not read.
int32_t DrillChalHud_MedalLevel(float score, const float thresholds[4], int32_t lowerIsBetter)
{
    int32_t level = 0;
    for (int32_t l = 1; l < 4; ++l) {
        const bool reached = lowerIsBetter ? score <= thresholds[l] : score >= thresholds[l];
        if (!reached) break;
        level = l;
    }
    return level;
}

int32_t DrillChalHud_MedalShown(int32_t level, int32_t onlyWhenReached, int32_t reached)
{
    // With the flag set only the icon of the exact level shows, so reaching gold does not light
    // silver and bronze as well.
    return !onlyWhenReached || level == reached ? 1 : 0;
}

int32_t DrillChalHud_Bonus(int32_t rating)
{
    const int32_t r = std::clamp(rating, 50, 99);
    // Falls in a straight line from 5 at a rating of 50, with a floor of 1. A rating of 60 gives
    // 3.98, rounded to 4; 75 gives 2.45, rounded to 2; 99 would give 0 and is raised to 1. Ratings
    // below 50 count as 50.
    const float bonus = std::max(1.0f, 5.0f - static_cast<float>(r - 50) * 5.0f / 49.0f);
    return static_cast<int32_t>(std::lround(bonus));
}

int32_t DrillChalHud_BoostedRating(int32_t rating, int32_t bonus, int32_t capped)
{
    const int32_t v = rating + bonus;
    return capped ? std::min(v, 99) : v;
}

int32_t DrillChalHud_CaptionKind(int32_t state, int32_t mode, int32_t firstTurn, int32_t idle)
{
    if (ShowsResults(state)) {
        if (state == 0) return 1;
        // Among the states that show results this catches 7, 8 and 9, which have no caption; 4 and
        // 5 go on to kind 2.
        if (state >= 6 && state <= 9) return 0;
        return 2;
    }
    // Kind 3 belongs to the first turn of the head-to-head mode, under the same conditions in
    // which ServeInput accepts the skip button.
    return mode == 1 && state == 2 && firstTurn && !idle ? 3 : 0;
}

int32_t DrillChalHud_GetCaption() { return g_drill.caption; }

void DrillChallenge_ResetState()
{
    // A caption on screen goes with the state that started it.
    if (g_drill.caption != 0 || g_drill.sessionMessage != 0) StopCaption();
    // Feed and clock are reset together: a start time kept from the old clock would lie ahead of
    // the new one and hold its message on screen too long.
    DrillChalHud_ClearFeed();
    g_drill.clock = 0.0f;
    g_drill.caption = 0;
    g_drill.sessionMessage = 0;
    g_drill.extraPoints[0] = g_drill.extraPoints[1] = 0;
}

void DrillChalHud_Load()
{
    // A second Load without an Unload does nothing, so it neither resets the state nor picks up a
    // changed mode.
    if (g_drill.loaded) return;
    (void)g_registered;
    DrillChallenge_ResetState();
    Loading_LoadStaticContext(Loading_GetManager(), &g_drill.context, DRILLCHAL_CONTEXT, DRILLCHAL_ARCHIVE, nullptr, nullptr,
                              nullptr, nullptr, nullptr, u"hpl/code/overlay/drillschallengeoverlay", 1);
    // The lookups below need the context's resources, so loading has to finish before the first
    // Find.
    Loading_WaitIdle(Loading_GetManager());
    g_drill.info = static_cast<LAYOUT_INSTANCE*>(Find(DRILLCHAL_INFO_LAYOUT, LAYOUT_RESOURCE_TYPE));
    const int32_t mode = DrillChal_GetMode();
    // The mode is read once here, so another mode's layout needs an Unload and a new Load. Mode 4
    // and invalid modes leave it null, which the update and the draw both check.
    g_drill.mode = mode >= 0 && mode < 4 ? static_cast<LAYOUT_INSTANCE*>(Find(DRILLCHAL_MODE_LAYOUTS[mode], LAYOUT_RESOURCE_TYPE)) : nullptr;
    for (int32_t i = 0; i < 2; ++i) g_drill.textures[i] = static_cast<TEXTURE_RECORD*>(Find(DRILLCHAL_TEAM_TEXTURES[i], kTextureType));
    if (g_drill.info != nullptr) Layout_Bind(g_drill.info, &kBind, 1);
    if (g_drill.mode != nullptr) Layout_Bind(g_drill.mode, &kBind, 1);
    g_drill.loaded = 1;
}

void DrillChalHud_Unload()
{
    if (!g_drill.loaded) return;
    if (g_drill.caption != 0 || g_drill.sessionMessage != 0) StopCaption();
    g_drill.caption = g_drill.sessionMessage = 0;
    // The pointers are dropped before the context they point into is unloaded, so the getters and
    // the draw see null afterwards.
    g_drill.info = g_drill.mode = nullptr;
    g_drill.textures[0] = g_drill.textures[1] = nullptr;
    Loading_UnloadByName(Loading_GetManager(), nullptr, DRILLCHAL_CONTEXT, nullptr);
    g_drill.loaded = 0;
}

int32_t DrillChalHud_IsLoaded() { return g_drill.loaded; }
LAYOUT_INSTANCE* DrillChalHud_GetInfoLayout() { return g_drill.info; }
LAYOUT_INSTANCE* DrillChalHud_GetModeLayout() { return g_drill.mode; }
float DrillChalHud_GetClock() { return g_drill.clock; }
int32_t DrillChalHud_GetParticipant() { return g_drill.participant; }

TEXTURE_RECORD* DrillChalHud_TeamLogo(const TEAM_RECORD* team)
{
    // Any team other than the home team, null included, gets the second texture.
    return team != nullptr && team == Game_GetHomeTeam() ? g_drill.textures[0] : g_drill.textures[1];
}

void DrillChalHud_Update(float dt)
{
    if (!Drill_IsActive() && !ModeOn()) return;
    ServeInput(DrillChal_GetState());
    g_drill.clock += dt;
    // Queued messages join before the feed is served, so one that arrives on an empty feed is
    // stamped in the same frame.
    TakeQueuedMessages();
    DrillChalHud_ServeFeed();
    if (g_drill.info != nullptr) Layout_UpdateBy(g_drill.info, nullptr, dt);
    if (g_drill.mode != nullptr) Layout_UpdateBy(g_drill.mode, nullptr, dt);
}

void DrillChalHud_Draw()
{
    // The early return also skips UpdateCaptions, so captions don't change while the camera menu
    // is open.
    if ((!Drill_IsActive() && !ModeOn()) || CameraMenu_IsOpen()) return;
    alignas(16) CAMERA_VIEW saved;
    // The caller's view is kept and applied again at the end, because the layouts are drawn in the
    // GUI's screen view.
    View_GetCurrent(&saved);
    Gui_ClearFrame();
    View_Apply(Gui_GetScreenView());
    const int32_t state = DrillChal_GetState();
    const int32_t mode = DrillChal_GetMode();
    if (DrillChal_IsIdle() && mode != 4 && g_drill.info != nullptr) Layout_Draw(g_drill.info, nullptr);
    if ((state == 4 || state == 5) && mode != 4 && g_drill.mode != nullptr) {
        // The update advances the whole layout, so mode 3's element is set back to time 0 before
        // each draw to stay at its start.
        if (mode == 3) Layout_SetElementTime(g_drill.mode, kModeElements[3], 0.0f);
        Layout_Draw(g_drill.mode, nullptr);
    }
    UpdateCaptions();
    View_Apply(&saved);
}

// ---- The score bug's questions while the mode is on ----

void DrillChalHud_ClockText(ZQTEXT2* text)
{
    const CHALLENGE_PROGRESS* progress = DrillChal_GetCurrentProgress();
    const int32_t type = DrillChal_GetChallengeType(progress);
    const float left = Drill_GetTimeLeft();
    const bool counting = DrillChal_IsHigherBetter(type) && type != CHALLENGE_INVALID;
    // Types won by points take this branch and show no clock. The challenge-shot type is the
    // exception: it shows the time and comes here only when less than 1 second is left.
    if ((counting && type != CHALLENGE_CHALLENGE_SHOT) || (type == CHALLENGE_CHALLENGE_SHOT && left < 1.0f)) {
        if (type == CHALLENGE_FREE_THROW || (type >= CHALLENGE_ATTACK_BASKET && type <= CHALLENGE_POST_DEFENSE)) {
            // While the challenge is idle the points come from the default progress instead of the
            // current one.
            const CHALLENGE_PROGRESS* shown = DrillChal_IsIdle() ? DrillChal_GetDefaultProgress() : progress;
            ShowInt(text, DRILLCHAL_TEXT_SCORE, Progress_GetPoints(shown));
        }
        return;
    }
    int32_t values[2] = {};
    // The returned count is not used: at 0 seconds it would be 0, but both values are already
    // written, so the clock shows 0 and 0 instead of the no-value text.
    DrillChalHud_ScoreText(left, 1, values);
    if (text == nullptr) return;
    FORMAT_ARGLIST<2> args = {{0, 2}, {Fmt_Arg(&values[0]), Fmt_Arg(&values[1])}};
    OverlayText_Format(text, args, DRILLCHAL_TEXT_TIME);
}

void DrillChalHud_AwayScoreText(ZQTEXT2* text)
{
    if (text == nullptr) return;
    const int32_t type = Type();
    if (!LowerIsBetter(type)) {
        text->colour = kGreen;
        return Show(text, DRILLCHAL_TEXT_NO_VALUE);
    }
    float score = 0.0f;
    // The score stays 0 while idle. Otherwise it belongs to the participant ServeInput last
    // recorded.
    if (!DrillChal_IsIdle()) DrillChal_GetParticipantResult(DrillChal_GetSession(), g_drill.participant, &score);
    text->colour = score < 0.0f ? kRed : kGreen;
    ShowInt(text, DRILLCHAL_TEXT_SCORE, static_cast<int32_t>(score));
}

void DrillChalHud_HomeScoreText(ZQTEXT2* text)
{
    const int32_t type = Type();
    const CHALLENGE_SESSION* s = DrillChal_GetSession();
    float score = 0.0f;
    switch (DrillChal_GetMode()) {
    case 0: {
        // Shows the next level to reach: a last result at level 1 gives the threshold of level 2,
        // and at level 3 the target stays at 3.
        const int32_t level = std::min(DrillChal_GetLevel(type, DrillChal_GetLastResult()) + 1, 3);
        return ShowScore(text, DrillChal_GetThreshold(type, level), LowerIsBetter(type));
    }
    case 1: {
        // There is nothing to beat during the first turn; after it, participant 0's result is the
        // one shown.
        if (DrillChal_IsVersusFirstTurn()) return Show(text, DRILLCHAL_TEXT_NO_VALUE);
        if (!DrillChal_GetParticipantResult(s, 0, &score)) return Show(text, DRILLCHAL_TEXT_NO_VALUE);
        return ShowScore(text, score, LowerIsBetter(type));
    }
    case 2: {
        int32_t order[CHALLENGE_PARTICIPANTS] = {};
        // Mode 2 shows the leader's result, so the number changes hands when the ranking does.
        if (Ranked(order, nullptr) == 0 || !DrillChal_GetParticipantResult(s, order[0], &score))
            return Show(text, DRILLCHAL_TEXT_NO_VALUE);
        return ShowScore(text, score, LowerIsBetter(type));
    }
    case 3: return ShowScore(text, s->targetResult, LowerIsBetter(type));
    default: return;
    }
}

void DrillChalHud_MessageText(ZQTEXT2* text)
{
    const DRILLCHAL_MESSAGE* m = DrillChalHud_ShownMessage();
    if (text == nullptr || m == nullptr) return;
    text->colour = m->colour;
    SCORE_MESSAGE message;
    // Turns the raw words back into the score message they were copied from in TakeQueuedMessages,
    // since the formatter takes that type.
    std::copy_n(m->words, DRILLCHAL_MESSAGE_WORDS, reinterpret_cast<uint32_t*>(&message));
    char16_t area[kTextChars] = {};
    ZQSTRINGBUFFER buffer(area, kTextChars);
    ScoreMessage_Format(&buffer, &message);
    ShowPlain(text, area);
}

// The string argument is ignored; the value is read as a signed 16-bit change, so a script can
// also take points away.
void DrillScript_AddHomePoints(const char16_t*, uint32_t value) { AddPoints(0, value); }
void DrillScript_AddAwayPoints(const char16_t*, uint32_t value) { AddPoints(1, value); }

// Any side other than 0 or 1 gives 0 instead of reading outside the array.
int32_t DrillScript_GetExtraPoints(int32_t side) { return side == 0 || side == 1 ? g_drill.extraPoints[side] : 0; }
