/*
 * Shows a three-page card about one draft prospect and steers it. ProspectCard_Open finds the
 * prospect through the player in portrait slot 0, keeps a pointer to its list entry in g_card and
 * pushes the menu page that fits the current phase, so the prospect is set before the page runs.
 * The page's events then change g_card.page, while the layout gets its texts through the callbacks
 * in kTexts. Those callbacks read the same g_card and work out each text afresh from it.
 */
#include "hpl/code/menus/prospectcard.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/standardpage.h"
#include "common/code/menus/textbox.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scoutreport.h"
#include "hpl/code/menus/franchisebars.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/prospectscreens.h"
#include "hpl/code/menus/rosterbrowse.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"

namespace {

// The first two choose which knowledge Scout_GetGrade answers from; the last two hold row 1 back
// until scouting level 2. ScoutReport_GradeText applies the same gate to the row's text, so change
// both together, or a row could be coloured while it still reads as not scouted.
enum : int32_t {
    GRADE_NOW = 2,       // the team's knowledge after its latest report
    GRADE_EARLIER = 1,   // its knowledge as of the report before
    ROW_SCOUTED_LATER = 1,
    LEVEL_SECOND_ROW = 2,
};

// One state shared by both card pages and the layout callbacks. It starts zeroed, with no prospect
// and page 0. The prospect pointer is borrowed from the prospect list and stays set after the card
// closes.
PROSPECT_CARD_STATE g_card;

// Takes over a freshly made handle: it is assigned to out and the local one is then released, so
// callers pass the result of a maker directly and must not release it themselves.
void Assign(TEXT_HANDLE* out, TEXT_HANDLE made)
{
    TextHandle_Assign(out, &made, 1);
    TextHandle_Release(&made);
}

void Static(TEXT_HANDLE* out, uint32_t id) { Assign(out, TEXT_HANDLE(id | 1u)); }

// Runs on entry and again on every frame event, so slot 0 goes back to the card's prospect if
// other code has changed it meanwhile.
void ShowPortraits(MENU_CONTROLLER*)
{
    Portrait_SetTeam(0, Franchise_GetActiveTeam());
    Portrait_SetPlayer(0, g_card.prospect != nullptr ? g_card.prospect->player : nullptr);
}

// The page number outlives the card in g_card, so it is reset here; otherwise the next prospect
// would open on the page last viewed.
void Enter(MENU_CONTROLLER* c)
{
    g_card.page = 0;
    ShowPortraits(c);
}

// Undoes ProspectCard_Open in reverse order: that saves the list position and then pushes, so this
// pops first and then restores the position.
void Close(MENU_CONTROLLER* c)
{
    Menu_Pop(c);
    Menu_RestoreListPosition();
    Menu_MarkBackHandled(c);
}

void Next(MENU_CONTROLLER*) { ProspectCard_NextPage(); }
void Previous(MENU_CONTROLLER*) { ProspectCard_PreviousPage(); }

void DraftBar(MENU_CONTROLLER* c) { SlideOnNav_OpenFranchiseBar(c, &FranchiseMenu_SlideOnDraftNav, 1); }

LAYOUT_TEXT_CONTEXT* TextCall(void* arguments) { return static_cast<LAYOUT_TEXT_CONTEXT*>(arguments); }
// The user word is the field's number within its own group, as MakeTexts stored it. A word above
// the int32_t range turns negative here and fails the range tests further on.
int32_t Index(const LAYOUT_TEXT_CONTEXT* c) { return static_cast<int32_t>(c->user.word); }

void LabelField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = TextCall(arguments);
    const int32_t n = Index(c);
    if (c->text != nullptr && n >= 0 && n < PROSPECT_CARD_ROWS) Static(c->text, ProspectCard_LabelText(n));
}

// The style is touched only when there is a colour to set; a result of 0 leaves the layout's own
// colour in place.
void GradeField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = TextCall(arguments);
    if (c->text == nullptr) return;
    ProspectCard_GradeText(c->text, Index(c));
    const uint32_t colour = ProspectCard_GradeColour(Index(c));
    if (colour != 0 && c->style != nullptr) c->style->colour = colour;
}

void HeaderField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = TextCall(arguments);
    if (c->text != nullptr) ProspectCard_HeaderText(c->text, Index(c));
}

void PageRowField(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = TextCall(arguments);
    if (c->text != nullptr) ProspectCard_PageRowText(c->text, Index(c));
}

constexpr NAME_HASH kCardElement = Hash_NarrowConst("prospect_card");

// Sized for ten labels, ten grades, three headers, three page rows and one end entry: 27 in all. A
// new group of fields needs its count added here.
struct TEXT_TABLE {
    LAYOUT_TEXT_ENTRY entries[2 * PROSPECT_CARD_ROWS + PROSPECT_CARD_HEADERS + PROSPECT_CARD_PAGE_ROWS + 1];
};
// Built at compile time. Labels fill entries 0 to 9, grades 10 to 19, headers 20 to 22 and page
// rows 23 to 25. The user word starts again at 0 in each group, so entry 12 is GRADE2 with word 2.
constexpr TEXT_TABLE MakeTexts()
{
    constexpr NAME_HASH kLabels[PROSPECT_CARD_ROWS] = {
        Hash_NarrowConst("LABEL0"), Hash_NarrowConst("LABEL1"), Hash_NarrowConst("LABEL2"), Hash_NarrowConst("LABEL3"),
        Hash_NarrowConst("LABEL4"), Hash_NarrowConst("LABEL5"), Hash_NarrowConst("LABEL6"), Hash_NarrowConst("LABEL7"),
        Hash_NarrowConst("LABEL8"), Hash_NarrowConst("LABEL9")};
    constexpr NAME_HASH kGrades[PROSPECT_CARD_ROWS] = {
        Hash_NarrowConst("GRADE0"), Hash_NarrowConst("GRADE1"), Hash_NarrowConst("GRADE2"), Hash_NarrowConst("GRADE3"),
        Hash_NarrowConst("GRADE4"), Hash_NarrowConst("GRADE5"), Hash_NarrowConst("GRADE6"), Hash_NarrowConst("GRADE7"),
        Hash_NarrowConst("GRADE8"), Hash_NarrowConst("GRADE9")};
    constexpr NAME_HASH kHeaders[PROSPECT_CARD_HEADERS] = {Hash_NarrowConst("HEADER0"), Hash_NarrowConst("HEADER1"),
                                                           Hash_NarrowConst("HEADER2")};
    constexpr NAME_HASH kPageRows[PROSPECT_CARD_PAGE_ROWS] = {Hash_NarrowConst("PAGEROW0"), Hash_NarrowConst("PAGEROW1"),
                                                              Hash_NarrowConst("PAGEROW2")};
    TEXT_TABLE t{};
    int32_t k = 0;
    for (int32_t i = 0; i < PROSPECT_CARD_ROWS; ++i) t.entries[k++] = {kCardElement, kLabels[i], LabelField, static_cast<uint32_t>(i)};
    for (int32_t i = 0; i < PROSPECT_CARD_ROWS; ++i) t.entries[k++] = {kCardElement, kGrades[i], GradeField, static_cast<uint32_t>(i)};
    for (int32_t i = 0; i < PROSPECT_CARD_HEADERS; ++i) t.entries[k++] = {kCardElement, kHeaders[i], HeaderField, static_cast<uint32_t>(i)};
    for (int32_t i = 0; i < PROSPECT_CARD_PAGE_ROWS; ++i)
        t.entries[k++] = {kCardElement, kPageRows[i], PageRowField, static_cast<uint32_t>(i)};
    // The layout table receives only a pointer to the entries and no count, so this zero entry
    // marks the end.
    t.entries[k] = {0, 0, nullptr, 0};
    return t;
}
constexpr TEXT_TABLE kTexts = MakeTexts();

const MENU_ACTION kEnter[] = {MenuAction_Call(Enter), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(ShowPortraits), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(Next), MenuAction_End()};
const MENU_ACTION kPrevious[] = {MenuAction_Call(Previous), MenuAction_End()};
const MENU_ACTION kClose[] = {MenuAction_Call(Close), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_FRAME, kFrame},       {MENU_EVENT_PREVIOUS, kNext},
    {MENU_EVENT_NEXT, kPrevious}, {MENU_EVENT_BACK, kClose},      {MENU_EVENT_BUTTON_8000, kClose},
    {0, nullptr},
};

const MENU_NAVIGATION kNavigation = {SlideOnNav_NavButton, &SlideOnNav_MainMenu};
// The draft form names its bar inside DraftBar, so it needs no data pointer, unlike the normal
// form, which hands its menu over as data.
const MENU_NAVIGATION kDraftNavigation = {DraftBar, nullptr};

}  // namespace

const LAYOUT_CALLBACK_TABLE ProspectCard_LayoutCallbacks = {kTexts.entries, nullptr, nullptr, nullptr,
                                                            nullptr,        nullptr, nullptr, nullptr};

PROSPECT_CARD_STATE* ProspectCard_GetState() { return &g_card; }

// The caller must have put the selected row's player in portrait slot 0. All checks come before
// the first change, so a refused call leaves the earlier card state and the saved list position
// alone.
void ProspectCard_Open(MENU_CONTROLLER* controller)
{
    const int32_t index = ProspectList_FindIndex(Portrait_GetPlayer(0));
    PROSPECT_ENTRY* entry = index >= 0 ? ProspectList_GetEntry(index) : nullptr;
    if (controller == nullptr || entry == nullptr || entry->player == nullptr) return;
    g_card.prospect = entry;
    Menu_SaveListPosition(controller);
    Menu_Push(controller, GameMode_GetPhase() == PROSPECT_CARD_DRAFT_PHASE ? &ProspectCardMenu_Draft : &ProspectCardMenu);
}

void ProspectCard_NextPage() { g_card.page = (g_card.page + 1) % PROSPECT_CARD_PAGES; }
// Adding the page count before the modulo keeps the result from going negative: from page 0, (0 +
// 3 - 1) % 3 gives page 2.
void ProspectCard_PreviousPage() { g_card.page = (g_card.page + PROSPECT_CARD_PAGES - 1) % PROSPECT_CARD_PAGES; }

// Reports are counted per user slot, so the active team is first turned into its slot. The range
// test guards the array index, and a team without a slot reads as level 0.
int32_t ProspectCard_ScoutingLevel(const PROSPECT_ENTRY* entry)
{
    const int32_t slot = Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam());
    return entry != nullptr && slot >= 0 && slot < PROSPECT_SLOTS ? entry->reports[slot] : 0;
}

// Compares two grades of the same row for the active team. If the earlier grade is 5 and the
// current one 7, the row gets the raised colour; equal grades return 0.
uint32_t ProspectCard_GradeColour(int32_t row)
{
    const PROSPECT_ENTRY* e = g_card.prospect;
    const int32_t level = ProspectCard_ScoutingLevel(e);
    if (e == nullptr || row < 0 || row >= PROSPECT_CARD_ROWS || level <= 0) return 0;
    if (row == ROW_SCOUTED_LATER && level < LEVEL_SECOND_ROW) return 0;
    TEAM_RECORD* team = Franchise_GetActiveTeam();
    const int32_t before = Scout_GetGrade(e, row, team, GRADE_EARLIER);
    const int32_t now = Scout_GetGrade(e, row, team, GRADE_NOW);
    if (now > before) return PROSPECT_CARD_COLOUR_RAISED;
    if (now < before) return PROSPECT_CARD_COLOUR_LOWERED;
    return 0;
}

// A null prospect is passed on as it is: ScoutReport_GradeText answers it with the unknown text.
void ProspectCard_GradeText(TEXT_HANDLE* out, int32_t row)
{
    if (out != nullptr) Static(out, ScoutReport_GradeText(g_card.prospect, row));
}

void ProspectCard_HeaderText(TEXT_HANDLE* out, int32_t header)
{
    static const uint32_t kTitles[PROSPECT_CARD_PAGES] = {PROSPECT_CARD_TEXT_PAGE_TITLE_0, PROSPECT_CARD_TEXT_PAGE_TITLE_1,
                                                          PROSPECT_CARD_TEXT_PAGE_TITLE_2};
    if (out == nullptr) return;
    // The double modulo brings any page value into 0 to 2, even a negative one: for -1, (-1 + 3) %
    // 3 is 2. Only this header follows the page; the other two are fixed.
    if (header == 0) Static(out, kTitles[(g_card.page % PROSPECT_CARD_PAGES + PROSPECT_CARD_PAGES) % PROSPECT_CARD_PAGES]);
    else if (header == 1) Static(out, PROSPECT_CARD_TEXT_HEADER_1);
    else if (header == 2) Static(out, PROSPECT_CARD_TEXT_HEADER_2);
}

// The same three fields serve all pages: strengths on page 1, weaknesses on page 2, and class,
// comparison and scouting level otherwise. With no prospect or a row out of range, out keeps its
// earlier text.
void ProspectCard_PageRowText(TEXT_HANDLE* out, int32_t row)
{
    const PROSPECT_ENTRY* e = g_card.prospect;
    if (out == nullptr || e == nullptr || row < 0 || row >= PROSPECT_CARD_PAGE_ROWS) return;
    if (g_card.page == 1) {
        Scout_GetStrengthLine(out, e, row);
        return;
    }
    if (g_card.page == 2) {
        Scout_GetWeaknessLine(out, e, row);
        return;
    }
    if (row == 0) {
        TEXT_HANDLE cls(Prospect_ClassText(e) | 1u);
        Assign(out, FranchiseScreen_TextWithText(PROSPECT_CARD_TEXT_CLASS, &cls));
        // The class handle is an argument of the combined text, so it is released only after that
        // text has been made and assigned.
        TextHandle_Release(&cls);
    } else if (row == 1) {
        TEXT_HANDLE comparison = Scout_GetComparisonText(e->player);
        // Without a comparison there is nothing to put in the sentence, so the field is left as it
        // was.
        if (comparison == 0) return;
        Assign(out, FranchiseScreen_TextWithText(PROSPECT_CARD_TEXT_COMPARISON, &comparison));
        TextHandle_Release(&comparison);
    } else {
        Assign(out, FranchiseScreen_TextWithInt(PROSPECT_CARD_TEXT_LEVEL, ProspectCard_ScoutingLevel(e)));
    }
}

namespace {

// Both forms share events and callbacks and differ only in name, scene and navigation. The draft
// scene's fields are therefore looked up under the same element name, prospect_card.
constexpr MENU_DEFINITION Card(const char16_t* name, const char16_t* scene, const MENU_NAVIGATION* navigation)
{
    MENU_DEFINITION d = Menu_StandardPage(name, kEvents, scene, MENU_DEF_BACK, &ProspectCard_LayoutCallbacks);
    d.navigation = navigation;
    return d;
}

}  // namespace

const MENU_DEFINITION ProspectCardMenu = Card(u"ProspectCardMenu", u"prospect_card", &kNavigation);
const MENU_DEFINITION ProspectCardMenu_Draft = Card(u"ProspectCardMenu_Draft", u"prospect_card_draft", &kDraftNavigation);
