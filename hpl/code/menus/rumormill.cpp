/*
 * Shows the franchise's trade rumors on two cards, with a scroll bar once there are more than two.
 * The rumors stay in the franchise state. This code keeps only a scroll index and two bar times,
 * in one g_mill that both menu definitions share. Enter clears that state, page set-up fills the
 * portrait and logo slots, and up or down moves the index, then refills the slots and sets a new
 * bar target. The text callbacks find their rumor through the same index, and the frame event
 * steps the bar and decides which elements show.
 */
#include "hpl/code/menus/rumormill.h"

#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "hpl/code/menus/franchisescreens_local.h"

namespace {

RUMOR_MILL_STATE g_mill = {};

constexpr NAME_HASH kCards[RUMOR_MILL_CARDS] = {Hash_NarrowConst("rumor_card0"), Hash_NarrowConst("rumor_card1")};
constexpr NAME_HASH kScrollBar = Hash_NarrowConst("rumor_scrollbar");
constexpr NAME_HASH kEmpty = Hash_NarrowConst("rumor_empty");

// Finds the n-th player argument, counting from 0 and passing over other kinds: with arguments
// number, player A, player B, n = 1 gives B. Null when the line has too few players.
PLAYER_RECORD* ArgPlayer(const TRADE_RUMOUR& line, int32_t n)
{
    int32_t seen = 0;
    // The kind test comes first, so seen advances on player arguments only. The second bound keeps
    // a large argCount inside the array.
    for (int32_t i = 0; i < line.argCount && i < TRADE_RUMOUR_ARGS; ++i)
        if (line.args[i].kind == TRADE_RUMOUR_ARG_PLAYER && seen++ == n)
            return reinterpret_cast<PLAYER_RECORD*>(static_cast<uintptr_t>(static_cast<uint32_t>(line.args[i].value)));
    return nullptr;
}
// Takes the first number argument. The result 0 can mean either a stored 0 or no number at all.
int32_t ArgNumber(const TRADE_RUMOUR& line)
{
    for (int32_t i = 0; i < line.argCount && i < TRADE_RUMOUR_ARGS; ++i)
        if (line.args[i].kind == TRADE_RUMOUR_ARG_NUMBER) return line.args[i].value;
    return 0;
}

// The card's rumor: card 0 the scroll index, card 1 the next.
const TRADE_REQUEST* CardRumor(uint32_t card) { return RumorMill_GetRumor(g_mill.scrollIndex + static_cast<int32_t>(card)); }

// Portrait and logo slots hold what was last put in them, unlike the texts, which look up their
// rumor when called. They must therefore be filled again after each change of the scroll index.
void SetSlots()
{
    for (int32_t card = 0; card < RUMOR_MILL_CARDS; ++card) {
        const TRADE_REQUEST* r = CardRumor(static_cast<uint32_t>(card));
        if (r == nullptr) continue;  // a slot without a rumor keeps what it had
        Portrait_SetPlayer(card, r->player);
        Logo_SetSlot(static_cast<uint32_t>(card), r->team);
    }
}

// Picks one of the texts stored under the two keys, by variant modulo their number: variant 7 of 3
// texts gives text 1. The same variant gives the same text as long as the table is unchanged. An
// empty handle means there is no text, and the callers then set nothing.
TEXT_HANDLE TableText(uint32_t key0, uint32_t key1, int32_t variant)
{
    const int32_t count = StringRes_CountKeys(FRANCHISE_TEXT_PACKAGE_NAME, RUMOR_MILL_TABLE, key0, key1);
    if (count <= 0) return TEXT_HANDLE();
    uint32_t id = 0;
    // Clearing the sign bit keeps the remainder from going negative, so a negative variant still
    // gives an index from 0 to count - 1.
    StringRes_GetText(&id, FRANCHISE_TEXT_PACKAGE_NAME, RUMOR_MILL_TABLE, key0, key1, (variant & 0x7FFFFFFF) % count);
    return TEXT_HANDLE(id | 1u);
}

// User word: card in the low byte, detail line above it.
void NameLine(void* a)
{
    const TRADE_REQUEST* r = CardRumor(FranchiseScreen_LayoutUser(a) & 0xFFu);
    if (r == nullptr) return;
    TEXT_HANDLE player = FranchiseScreen_PlayerName(r->player), team = FranchiseScreen_TeamName(r->team), out{};
    TEXT_HANDLE format(RUMOR_TEXT_NAME_LINE);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&player), TextArg(&team)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&player);
    TextHandle_Release(&team);
    FranchiseScreen_SetLayoutText(a, out);
}

// The stored randomByte chooses the wording, so a rumor keeps its headline when the callback runs
// again or the rumor moves to the other card. The arguments go in as team, then player, the
// reverse of NameLine.
void Headline(void* a)
{
    const TRADE_REQUEST* r = CardRumor(FranchiseScreen_LayoutUser(a) & 0xFFu);
    if (r == nullptr) return;
    TEXT_HANDLE format = TableText(Hash_NarrowConst("rumor_headline"), RumorMill_HeadlineKey(r->mode), r->randomByte);
    if (format.word == 0) return;
    TEXT_HANDLE team = FranchiseScreen_TeamName(r->team), player = FranchiseScreen_PlayerName(r->player), out{};
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&team), TextArg(&player)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&team);
    TextHandle_Release(&player);
    FranchiseScreen_SetLayoutText(a, out);
}

const TRADE_RUMOUR* Line(void* a, const TRADE_REQUEST** request)
{
    const uint32_t user = FranchiseScreen_LayoutUser(a);
    const TRADE_REQUEST* r = CardRumor(user & 0xFFu);
    const int32_t line = static_cast<int32_t>(user >> 8);
    *request = r;
    if (r == nullptr || line >= r->rumourCount || line >= TRADE_RUMOURS) return nullptr;
    return &r->rumours[line];
}

// The line's variant is used twice, for the detail key and for the choice among that key's texts.
// The argument positions are fixed for every detail text: team, other team, player, number, the
// line's second player, and a constant 0.
void Detail(void* a)
{
    const TRADE_REQUEST* r = nullptr;
    const TRADE_RUMOUR* line = Line(a, &r);
    if (line == nullptr) return;
    TEXT_HANDLE format = TableText(RumorMill_DetailKey(r->mode, line->variant), line->subject, line->variant);
    if (format.word == 0) return;
    TEXT_HANDLE team = FranchiseScreen_TeamName(r->team), other = FranchiseScreen_TeamName(line->team);
    TEXT_HANDLE player = FranchiseScreen_PlayerName(r->player), linePlayer = FranchiseScreen_PlayerName(ArgPlayer(*line, 1));
    int32_t pick = ArgNumber(*line), second = 0;
    TEXT_HANDLE out{};
    TEXT_ARGLIST<6> args = {{0, 6}, {TextArg(&team), TextArg(&other), TextArg(&player), TextArg(&pick), TextArg(&linePlayer), TextArg(&second)}};
    TextHandle_MakeFormatted(&out, &format, args);
    // The name handles are released only after formatting, since the argument list refers to them
    // by address.
    for (TEXT_HANDLE* h : {&team, &other, &player, &linePlayer}) TextHandle_Release(h);
    FranchiseScreen_SetLayoutText(a, out);
}

void Bullet(void* a)
{
    const TRADE_REQUEST* r = nullptr;
    if (Line(a, &r) != nullptr) FranchiseScreen_SetLayoutText(a, TEXT_HANDLE(RUMOR_TEXT_BULLET));
}

// Frame does not switch this element's visibility; leaving its text unset is what keeps it blank
// while there are rumors.
void EmptyText(void* a)
{
    if (RumorMill_Count() == 0) FranchiseScreen_SetLayoutText(a, TEXT_HANDLE(RUMOR_TEXT_EMPTY));
}

struct TEXT_TABLE {
    // Two cards, each with a name, a headline and a text and bullet per detail line, then the
    // empty text and the end entry: 2 * (2 + 2 * 4) + 2 = 22 with four lines. The table is built
    // at compile time, so an entry past the end would stop the build.
    LAYOUT_TEXT_ENTRY entries[2 * (2 + 2 * RUMOR_MILL_DETAIL_LINES) + 2];
};
constexpr TEXT_TABLE MakeTexts()
{
    constexpr NAME_HASH kDetails[RUMOR_MILL_DETAIL_LINES] = {Hash_NarrowConst("RUMOR_DETAIL0"), Hash_NarrowConst("RUMOR_DETAIL1"),
                                                             Hash_NarrowConst("RUMOR_DETAIL2"), Hash_NarrowConst("RUMOR_DETAIL3")};
    constexpr NAME_HASH kBullets[RUMOR_MILL_DETAIL_LINES] = {Hash_NarrowConst("RUMOR_BULLET0"), Hash_NarrowConst("RUMOR_BULLET1"),
                                                             Hash_NarrowConst("RUMOR_BULLET2"), Hash_NarrowConst("RUMOR_BULLET3")};
    TEXT_TABLE t{};
    int32_t n = 0;
    for (uint32_t card = 0; card < RUMOR_MILL_CARDS; ++card) {
        t.entries[n++] = {kCards[card], Hash_NarrowConst("RUMOR_NAME"), NameLine, card};
        t.entries[n++] = {kCards[card], Hash_NarrowConst("RUMOR_HEADLINE"), Headline, card};
        for (uint32_t line = 0; line < RUMOR_MILL_DETAIL_LINES; ++line) {
            t.entries[n++] = {kCards[card], kDetails[line], Detail, card | (line << 8)};
            t.entries[n++] = {kCards[card], kBullets[line], Bullet, card | (line << 8)};
        }
    }
    t.entries[n++] = {kEmpty, Hash_NarrowConst("RUMOR_EMPTY"), EmptyText, 0};
    t.entries[n] = {0, 0, nullptr, 0};
    return t;
}
constexpr TEXT_TABLE kTexts = MakeTexts();

void Frame(MENU_CONTROLLER* menu)
{
    // Stepped before the layout test, so the bar time advances even while there is no layout.
    RumorMill_StepBar(menu->frameTime);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    if (layout == nullptr) return;
    const int32_t count = RumorMill_Count();
    // With one rumor only card 0 shows. This also hides the portrait and logo that SetSlots leaves
    // in place for a card without a rumor.
    for (int32_t card = 0; card < RUMOR_MILL_CARDS; ++card) Layout_SetElementVisible(layout, count > card ? 1 : 0, kCards[card]);
    Layout_SetElementVisible(layout, count > 2 ? 1 : 0, kScrollBar);
    if (count > 2) Layout_SetElementTime(layout, kScrollBar, g_mill.barTime);
}

const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const MENU_ACTION kOpen[] = {MenuAction_Call(RumorMill_Open), MenuAction_End()};
const MENU_ACTION kSetUp[] = {MenuAction_Call(RumorMill_OnPageSetUp), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(RumorMill_ScrollUp), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(RumorMill_ScrollDown), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {{MENU_EVENT_ENTER, kOpen}, {MENU_EVENT_READY, kSetUp}, {MENU_EVENT_FRAME, kFrame},
                                   {MENU_EVENT_UP, kUp},      {MENU_EVENT_DOWN, kDown},   {0, nullptr}};

// Also runs when the index was already at its end; target and slots then come out as before.
void Moved()
{
    g_mill.targetTime = RumorMill_TargetTime(g_mill.scrollIndex, RumorMill_Count());
    SetSlots();
}

}  // namespace

// Limits the stored count to the array's capacity, which makes it a valid bound for the index in
// RumorMill_GetRumor.
int32_t RumorMill_Count()
{
    const int32_t n = Franchise_GetState()->tradeRequestCount;
    return n < 0 ? 0 : (n > TRADE_REQUEST_CAPACITY ? TRADE_REQUEST_CAPACITY : n);
}

// Points into the franchise state, not at a copy. Null past the last rumor is the normal answer
// for card 1 when there is only one.
const TRADE_REQUEST* RumorMill_GetRumor(int32_t n)
{
    return n >= 0 && n < RumorMill_Count() ? &Franchise_GetState()->tradeRequests[n] : nullptr;
}

// The bar's span is spread over count - 2 steps: with two rumors or fewer there is none to spread.
float RumorMill_TargetTime(int32_t index, int32_t count)
{
    if (count <= 2) return RUMOR_MILL_BAR_START;
    const int32_t last = count - 2;
    const int32_t at = index < 0 ? 0 : (index > last ? last : index);
    // With 5 rumors last is 3, so index 1 lies a third of the span past the start and index 3 at
    // its end.
    return RUMOR_MILL_BAR_START + RUMOR_MILL_BAR_SPAN * static_cast<float>(at) / static_cast<float>(last);
}

uint32_t RumorMill_HeadlineKey(int32_t type)
{
    if (type == 0) return Hash_NarrowConst("type0");
    if (type == 1) return Hash_NarrowConst("type1");
    return Hash_NarrowConst("other");
}

uint32_t RumorMill_DetailKey(int32_t type, int32_t variant)
{
    // Types 0 and 1 have their own key; for other types the variant's low bit decides, so 6 gives
    // rumor_detail0 and 7 gives rumor_detail1.
    const int32_t which = type == 0 || type == 1 ? type : (variant & 1);
    return which == 0 ? Hash_NarrowConst("rumor_detail0") : Hash_NarrowConst("rumor_detail1");
}

const RUMOR_MILL_STATE* RumorMill_GetState() { return &g_mill; }

void RumorMill_Open(MENU_CONTROLLER*)
{
    g_mill.scrollIndex = 0;
    g_mill.targetTime = 0.0f;
    g_mill.barTime = 0.0f;
}

void RumorMill_OnPageSetUp(MENU_CONTROLLER* menu)
{
    SetSlots();
    // The start is the target for index 0, which RumorMill_Open has set. The bar time is still 0
    // and moves there over the following frames.
    g_mill.targetTime = RUMOR_MILL_BAR_START;
    Menu_SetPageText(menu, 2, TEXT_HANDLE(RUMOR_TEXT_TITLE));
}

void RumorMill_ScrollUp(MENU_CONTROLLER*)
{
    if (g_mill.scrollIndex > 0) --g_mill.scrollIndex;
    Moved();
}

void RumorMill_ScrollDown(MENU_CONTROLLER*)
{
    // Stops with the last rumor on card 1: of 5 rumors the highest index is 3, showing rumors 3
    // and 4. With two or fewer the index stays 0.
    if (g_mill.scrollIndex < RumorMill_Count() - 2) ++g_mill.scrollIndex;
    Moved();
}

void RumorMill_StepBar(float frameTime)
{
    if (g_mill.barTime < g_mill.targetTime) {
        g_mill.barTime += frameTime;
        // Without this stop the bar would swing around its target: from 0.95 a step of 0.1 towards
        // 1.0 would pass it, then turn back next frame.
        if (g_mill.barTime > g_mill.targetTime) g_mill.barTime = g_mill.targetTime;
    } else if (g_mill.barTime > g_mill.targetTime) {
        g_mill.barTime -= frameTime;
        if (g_mill.barTime < g_mill.targetTime) g_mill.barTime = g_mill.targetTime;
    }
}

const MENU_DEFINITION FranchiseMenu_RumorMill =
    Menu_StandardPage(u"FranchiseMenu_RumorMill", kEvents, u"franchise_rumor_mill", MENU_DEF_BACK, &kCallbacks);
const MENU_DEFINITION FranchiseMenu_RumorMill_HPLdotcom =
    Menu_StandardPage(u"FranchiseMenu_RumorMill_HPLdotcom", kEvents, u"franchise_rumor_mill", MENU_DEF_BACK, &kCallbacks);
