/*
 * Shows the league's and the teams' record books as paged lists and fills their cells from the
 * records book. A row source packs each row into one 32-bit id, and the cell functions unpack that
 * id into kind, category and table before they look the record up. A league page is one kind of
 * record, while a team page is one league team, so the page number means different things to the
 * two lists. Constant bindings, columns, sets and descriptors tie those functions to the menu
 * definitions at the end. Activating a screen runs the refresh, and the alternate event asks for a
 * reset, after which the focused list is read again.
 */
#include "hpl/code/menus/recordsmenus.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/shell/profile.h"
#include "core/numfmt.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/statsframe.h"
#include "hpl/code/menus/statstexts.h"
#include "hpl/code/menus/teamstatsmenus.h"

namespace {

// The league book has one page per kind, numbered from 0 up to the career kind, so this count
// holds only while career has the highest kind value.
constexpr int32_t kKinds = RECORDS_KIND_CAREER + 1;
constexpr int32_t kUserRecordNameSlot = 19;
// A row id: the table, the kind and the category; the mixed flag marks a team list's rows, whose
// playoff-game records name themselves as such.
constexpr uint32_t kMixed = 1u << 24;
// Category takes bits 0 to 7, kind bits 8 to 15, table bits 16 to 23 and the mixed flag bit 24.
// Table 3, kind 1, category 4 in a team list gives 0x01030104. Each part is cut to a byte, so a
// table of -1 would be stored as 255.
uint32_t RowId(int32_t table, int32_t kind, int32_t category, bool mixed)
{
    return (static_cast<uint32_t>(table & 0xFF) << 16) | (static_cast<uint32_t>(kind & 0xFF) << 8) |
           static_cast<uint32_t>(category & 0xFF) | (mixed ? kMixed : 0u);
}
// The mask drops the mixed flag, which the shift alone would leave in bit 8 of the table.
int32_t TableOf(uint32_t id) { return static_cast<int32_t>((id >> 16) & 0xFFu); }
int32_t KindOf(uint32_t id) { return static_cast<int32_t>((id >> 8) & 0xFFu); }
int32_t CategoryOf(uint32_t id) { return static_cast<int32_t>(id & 0xFFu); }

// The old text is released before the handle is overwritten, so the handle must be valid or empty
// on entry.
TEXT_HANDLE* Fixed(TEXT_HANDLE* out, uint32_t id)
{
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id);
    return out;
}

// The arguments point at the caller's own variables, so those must stay alive until this returns.
TEXT_HANDLE* Formatted(TEXT_HANDLE* out, uint32_t id, TEXT_ARGS* args)
{
    const TEXT_HANDLE format(id);
    return TextHandle_AssignFormatted(out, &format, args);
}

// A team page's table: the page-th league team's index, -1 for none.
int32_t TeamTable(uint32_t page)
{
    // A page number is a position among the counted league teams and need not equal the table
    // number, so the table comes from the team's own league index. An index past the last team
    // table gives -1, the same as no team.
    const TEAM_RECORD* team = TeamStats_GetLeagueTeam(static_cast<int32_t>(page));
    return team != nullptr && team->leagueIndex < RECORDS_TEAM_TABLES ? static_cast<int32_t>(team->leagueIndex) : -1;
}

// ---- Row sources ----
uint32_t Kinds() { return kKinds; }
int32_t LeagueRowCount(uint32_t kind) { return RecordsBook_GetCategoryCount(static_cast<int32_t>(kind)); }
// A league page's rows are the categories of its kind in order, so the row number serves directly
// as the category.
uint32_t LeagueRowId(uint32_t kind, uint32_t row)
{
    return RowId(RECORDS_LEAGUE_TABLE, static_cast<int32_t>(kind), static_cast<int32_t>(row), false);
}
TEXT_HANDLE KindTitle(uint32_t kind) { return TEXT_HANDLE(RecordsBook_GetKindName(static_cast<int32_t>(kind))); }
uint32_t Teams() { return static_cast<uint32_t>(TeamStats_CountLeagueTeams()); }
// A page without a table gets no rows, which matters because the row id has no way to hold a table
// of -1.
int32_t TeamRowCount(uint32_t page) { return TeamTable(page) >= 0 ? RECORDS_TEAM_ROWS : 0; }
// A team page lists its game categories first and the same number of playoff-game categories after
// them. The quotient is the kind and the remainder the category: with ten categories to a kind,
// row 13 becomes kind 1, category 3. This relies on those two kinds having the values 0 and 1.
uint32_t TeamRowId(uint32_t page, uint32_t row)
{
    return RowId(TeamTable(page), static_cast<int32_t>(row / RECORDS_GAME_CATEGORIES), static_cast<int32_t>(row % RECORDS_GAME_CATEGORIES), true);
}
TEXT_HANDLE TeamTitle(uint32_t page)
{
    const TEAM_RECORD* team = TeamStats_GetLeagueTeam(static_cast<int32_t>(page));
    return team != nullptr ? RosterTeam_GetNameText1(team) : TEXT_HANDLE();
}

// ---- Cells ----
TEXT_HANDLE NameCell(uint32_t id)
{
    // On a league page the title already names the kind, so the plain category name is enough. A
    // team page mixes two kinds under the team's name, and there the playoff rows are wrapped in
    // their own text to tell them apart.
    const TEXT_HANDLE name(RecordsBook_GetCategoryName(KindOf(id), CategoryOf(id)));
    if ((id & kMixed) == 0 || KindOf(id) != RECORDS_KIND_PLAYOFF_GAME) return name;
    TEXT_HANDLE out;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    return *Formatted(&out, RECORDS_TEXT_PLAYOFF_NAME, args);
}
// Adapts the public cell functions, which write through a pointer, to the list's form of a row id
// in and a handle out. The handle starts empty because those functions release whatever it holds.
// They take kind, category, table, not the order in which the row id is built.
TEXT_HANDLE Cell(TEXT_HANDLE* (*cell)(TEXT_HANDLE*, int32_t, int32_t, int32_t), uint32_t id)
{
    TEXT_HANDLE out;
    return *cell(&out, KindOf(id), CategoryOf(id), TableOf(id));
}
TEXT_HANDLE HolderCell(uint32_t id) { return Cell(RecordsCell_Holder, id); }
TEXT_HANDLE DateCell(uint32_t id) { return Cell(RecordsCell_Date, id); }
TEXT_HANDLE ValueCell(uint32_t id) { return Cell(RecordsCell_Value, id); }

// ---- Bindings and columns ----
constexpr uint32_t kText = ListFormat(LIST_KIND_TEXT, 0, 0);
constexpr uint32_t kTextRight = 0x2d300u;

// The text id travels as the binding's constant, in the slot of the argument it fills.
LIST_BINDING Header(uint32_t id) { return LIST_BINDING{ListFn(&Binding_TextFromId), ListArgs(1, LIST_ARG_CONSTANT), {id, 0, 0, 0}}; }
constexpr LIST_COLUMN Column(uint32_t format, const LIST_BINDING* value, const LIST_BINDING* header)
{
    return LIST_COLUMN{format, value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, header, nullptr, nullptr};
}

// Every cell binding passes just the row id, which is why that id has to carry table, kind and
// category.
const LIST_BINDING kName = {ListFn(&NameCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kHolder = {ListFn(&HolderCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kDate = {ListFn(&DateCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kValue = {ListFn(&ValueCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kHeaders[4] = {Header(RECORDS_TEXT_HEADER_RECORD), Header(RECORDS_TEXT_HEADER_HOLDER), Header(RECORDS_TEXT_HEADER_DATE),
                                  Header(RECORDS_TEXT_HEADER_VALUE)};
const LIST_COLUMN kColumns[4] = {Column(kText, &kName, &kHeaders[0]), Column(kText, &kHolder, &kHeaders[1]),
                                 Column(kTextRight, &kDate, &kHeaders[2]), Column(kTextRight, &kValue, &kHeaders[3])};
// The order here is the order of the columns, and the null pointer ends the list, so a new column
// must go before it.
const LIST_COLUMN* const kColumnList[] = {&kColumns[0], &kColumns[1], &kColumns[2], &kColumns[3], nullptr};

// The arguments named in a binding must match the bound function's parameters in number and order:
// the count takes the page, the id takes page and then row.
const LIST_BINDING kLeagueCount = {ListFn(&LeagueRowCount), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kLeagueId = {ListFn(&LeagueRowId), ListArgs(2, LIST_ARG_PAGE, LIST_ARG_ROW), {}};
const LIST_BINDING kLeagueTitle = {ListFn(&KindTitle), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kLeaguePages = {ListFn(&Kinds), ListArgs(0), {}};
const LIST_BINDING kTeamCount = {ListFn(&TeamRowCount), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kTeamId = {ListFn(&TeamRowId), ListArgs(2, LIST_ARG_PAGE, LIST_ARG_ROW), {}};
const LIST_BINDING kTeamTitle = {ListFn(&TeamTitle), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kTeamPages = {ListFn(&Teams), ListArgs(0), {}};

// Both books share the same four columns and differ only in the title, row count and row id given
// here.
constexpr LIST_COLUMN_SET Set(const LIST_BINDING* title, const LIST_BINDING* count, const LIST_BINDING* id)
{
    return LIST_COLUMN_SET{title, nullptr, count, id, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumnList};
}
const LIST_COLUMN_SET kLeagueSet = Set(&kLeagueTitle, &kLeagueCount, &kLeagueId);
const LIST_COLUMN_SET kTeamSet = Set(&kTeamTitle, &kTeamCount, &kTeamId);
const LIST_COLUMN_SET* const kLeagueSets[] = {&kLeagueSet, nullptr};
const LIST_COLUMN_SET* const kTeamSets[] = {&kTeamSet, nullptr};

constexpr uint32_t kListFlags = LIST_DESC_HEADER | LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR | LIST_DESC_ACCENT;
// The pages binding supplies the number of pages: the number of kinds for the league book, the
// number of league teams for the team book.
constexpr LIST_DESCRIPTOR Descriptor(const LIST_BINDING* pages, const LIST_COLUMN_SET* const* sets)
{
    return LIST_DESCRIPTOR{nullptr, nullptr, nullptr, nullptr, pages, nullptr, nullptr, kListFlags, 0, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, sets};
}
const LIST_DESCRIPTOR kLeagueList = Descriptor(&kLeaguePages, kLeagueSets);
const LIST_DESCRIPTOR kTeamList = Descriptor(&kTeamPages, kTeamSets);
const LIST_PLACEMENT kLeaguePlacement[] = {{&kLeagueList, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}};
const LIST_PLACEMENT kTeamPlacement[] = {{&kTeamList, 40.0f, 600.0f, 80.0f, 420.0f}, {nullptr, 0, 0, 0, 0}};

// ---- Events ----
const uint32_t kLeagueTitleId = RECORDS_TEXT_LEAGUE_TITLE;
// The banner is given the address of the title id, so both ids live at namespace scope and not
// inside the ready functions.
const uint32_t kTeamTitleId = RECORDS_TEXT_TEAM_TITLE;

void LeagueReady(MENU_CONTROLLER* menu)
{
    StatsFrame_ShowBackgroundForMode(menu);
    StatsFrame_BindBanner(StatsTitle_UserTeam, &kLeagueTitleId, STATSFRAME_STYLE_A, STATSFRAME_STYLE_B);
}
// The team book opens on the league mode's focus team's page.
void TeamReady(MENU_CONTROLLER* menu)
{
    StatsFrame_ShowBackgroundForMode(menu);
    StatsFrame_BindBanner(StatsTitle_UserTeam, &kTeamTitleId, STATSFRAME_STYLE_A, STATSFRAME_STYLE_B);
    MENU_LIST* list = Menu_GetFocusedList(menu);
    const TEAM_RECORD* active = GameMode_GetUserTeam();
    // Without a focused list or a user team the list simply stays on the page it has.
    if (list == nullptr || active == nullptr) return;
    // Pages are compared through the same lookup that titles and tables use, so the page chosen is
    // the one whose rows belong to that team. If no page matches, the page is left alone.
    for (int32_t p = 0; p < list->pageCount; ++p)
        if (TeamStats_GetLeagueTeam(p) == active) {
            MenuList_SetPage(list, p);
            return;
        }
}
void HelpBarArrows(MENU_CONTROLLER* menu) { StatsFrame_HelpBarArrows(menu); }
void LeagueReset(MENU_CONTROLLER* menu) { RecordsMenu_ResetRecords(menu, RECORDS_LEAGUE_TABLE); }
// The table is -1 when no list has focus or the page's team has no table, and then no question is
// asked.
void TeamReset(MENU_CONTROLLER* menu)
{
    const int32_t table = RecordsMenu_GetTeamTable(menu);
    if (table >= 0) RecordsMenu_ResetRecords(menu, table);
}

const MENU_ACTION kRefresh[] = {MenuAction_Call(RecordsMenu_Refresh), MenuAction_End()};
const MENU_ACTION kLeagueReady[] = {MenuAction_Call(LeagueReady), MenuAction_End()};
const MENU_ACTION kTeamReady[] = {MenuAction_Call(TeamReady), MenuAction_End()};
const MENU_ACTION kLeagueReset[] = {MenuAction_Call(LeagueReset), MenuAction_End()};
const MENU_ACTION kTeamReset[] = {MenuAction_Call(TeamReset), MenuAction_End()};
const MENU_ACTION kArrows[] = {MenuAction_Call(HelpBarArrows), MenuAction_End()};
const MENU_ACTION kFocusTeam[] = {MenuAction_CallPlain(GameMode_InitFocusTeam), MenuAction_End()};

const MENU_EVENT_PAIR kLeagueEvents[] = {{MENU_EVENT_ACTIVATE, kRefresh},     {MENU_EVENT_READY, kLeagueReady},
                                         {MENU_EVENT_ALTERNATE, kLeagueReset}, {MENU_EVENT_POINTER_CLICK, kArrows}, {0, nullptr}};
// The portal's team book keeps the team the portal shows; the other one starts on the mode's own.
const MENU_EVENT_PAIR kTeamEvents[] = {{MENU_EVENT_ENTER, kFocusTeam},       {MENU_EVENT_ACTIVATE, kRefresh},
                                       {MENU_EVENT_READY, kTeamReady},       {MENU_EVENT_ALTERNATE, kTeamReset},
                                       {MENU_EVENT_POINTER_CLICK, kArrows},  {0, nullptr}};
const MENU_EVENT_PAIR kPortalTeamEvents[] = {{MENU_EVENT_ACTIVATE, kRefresh},    {MENU_EVENT_READY, kTeamReady},
                                             {MENU_EVENT_ALTERNATE, kTeamReset}, {MENU_EVENT_POINTER_CLICK, kArrows}, {0, nullptr}};

// Builds all four records screens, which share the list handler, the layout and the back flag and
// differ in name, events and list placement.
constexpr MENU_DEFINITION ListPage(const char16_t* name, const MENU_EVENT_PAIR* events, const LIST_PLACEMENT* lists)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_ListMenuHandler, 0,     nullptr, 1,             nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, lists, u"hpl_com_spreadsheet",
                           nullptr, nullptr, 0,       0,                    MENU_DEF_BACK, 0};
}

}  // namespace

// The category's unit text is itself the format, with the value as its single argument. The value
// is passed as a float whatever the category, so each unit text has to accept one.
TEXT_HANDLE* RecordsCell_Value(TEXT_HANDLE* out, int32_t kind, int32_t category, int32_t table)
{
    if (RecordsBook_GetRow(kind, category, table) == nullptr) return Fixed(out, RECORDS_TEXT_PLACEHOLDER);
    float value = Records_GetValue(kind, category, table);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    return Formatted(out, RecordsBook_GetCategoryUnit(kind, category), args);
}

TEXT_HANDLE* RecordsCell_Date(TEXT_HANDLE* out, int32_t kind, int32_t category, int32_t table)
{
    // The missing row is tested first, so the year is read only for a row that exists.
    if (RecordsBook_GetRow(kind, category, table) == nullptr || kind == RECORDS_KIND_CAREER) return Fixed(out, RECORDS_TEXT_PLACEHOLDER);
    int32_t year = RecordsBook_GetYear(kind, category, table);
    if (kind == RECORDS_KIND_SEASON) {
        if (year == 0) return Fixed(out, RECORDS_TEXT_PLACEHOLDER);
        // A season is stored by its first year: 2011 gives 12 as the second number, and 1999 gives
        // 0, so a leading zero has to come from the format text.
        int32_t second = (year + 1) % 100;
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&year), TextArg(&second)}};
        return Formatted(out, STATS_TEXT_TWO_SEASONS, args);
    }
    // Month and day are stored from 1.
    int32_t month = RecordsBook_GetMonth(kind, category, table);
    int32_t day = RecordsBook_GetDay(kind, category, table);
    // One missing part is enough for the placeholder, so a half-filled date is never shown.
    if (year == 0 || month == 0 || day == 0) return Fixed(out, RECORDS_TEXT_PLACEHOLDER);
    // The regional short date puts the day or the month first.
    const char16_t* pattern = Fmt_DatePattern(u"d", Fmt_GetLocale());
    // Only the pattern's first letter counts: "dd/MM/yyyy" puts the day first, "M/d/yyyy" the
    // month. A pattern that starts with the year, or no pattern at all, also falls to the
    // month-first text.
    const bool dayFirst = pattern != nullptr && pattern[0] == u'd';
    // The arguments keep this order for both texts, and the chosen text alone decides where each
    // one appears.
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&month), TextArg(&day), TextArg(&year)}};
    return Formatted(out, dayFirst ? RECORDS_TEXT_DATE_DAY_FIRST : RECORDS_TEXT_DATE_MONTH_FIRST, args);
}

TEXT_HANDLE* RecordsCell_Holder(TEXT_HANDLE* out, int32_t kind, int32_t category, int32_t table)
{
    // Both start as null so that a lookup which sets neither of them reads as no holder.
    const char16_t* first = nullptr;
    const char16_t* last = nullptr;
    Records_GetHolderName(kind, category, table, &first, &last);
    TextHandle_Release(out);
    *out = TEXT_HANDLE();
    if (first == nullptr && last == nullptr) return out;
    TEXT_HANDLE a, b;
    // When only one name is present the other becomes an empty string, since the holder text takes
    // two arguments.
    TextHandle_MakeFromString(&a, first != nullptr ? first : u"", -1);
    TextHandle_MakeFromString(&b, last != nullptr ? last : u"", -1);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    Formatted(out, RECORDS_TEXT_HOLDER, args);
    // The two name handles belong to this function and are released only after the formatting that
    // reads them.
    TextHandle_Release(&a);
    TextHandle_Release(&b);
    return out;
}

void RecordsMenu_Refresh(MENU_CONTROLLER*)
{
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE) RecordsBook_Reset();
}

void RecordsMenu_ResetRecords(MENU_CONTROLLER* menu, int32_t table)
{
    if (table == RECORDS_LEAGUE_TABLE) {
        // Only an answer of 1 goes on to the reset; everything else leaves the records and the
        // list as they were.
        if (Popup_AskYesNo(menu, TEXT_HANDLE(RECORDS_TEXT_RESET_LEAGUE), Menu_GetPad(menu)) != 1) return;
        RecordsBook_ResetTeam(RECORDS_LEAGUE_TABLE);
    } else {
        // This check must stay ahead of the reset: a table of -1 means no team here, but the same
        // -1 passed to the book's reset below wipes every table.
        if (table < 0 || table >= RECORDS_TEAM_TABLES) return;
        POPUP_DIALOG popup;
        Popup_Init(&popup);
        // The answer is matched by each option's value and not by its position: cancel is listed
        // first but has the value 1. The closing entry shares the value 0 with the single-team
        // reset, so its empty text has to mark the end.
        const POPUP_OPTION options[] = {{TEXT_HANDLE(RECORDS_TEXT_RESET_CANCEL), RECORDS_RESET_CANCEL},
                                        {TEXT_HANDLE(RECORDS_TEXT_RESET_TEAM), RECORDS_RESET_THIS_TEAM},
                                        {TEXT_HANDLE(RECORDS_TEXT_RESET_ALL), RECORDS_RESET_ALL},
                                        {TEXT_HANDLE(), 0}};
        const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(RECORDS_TEXT_RESET_MESSAGE), options, nullptr, menu, 1,
                                          Menu_GetPad(menu), nullptr, 0, 0);
        // The popup is released before the answer is acted on, so the early return for cancel has
        // nothing left to free.
        Popup_Release(&popup);
        if (answer == RECORDS_RESET_THIS_TEAM)
            RecordsBook_ResetTeam(table);
        else if (answer == RECORDS_RESET_ALL)
            RecordsBook_ResetTeam(-1);
        else
            return;
    }
    // Reached only after a reset, so that the visible rows are read again from the changed book.
    if (MENU_LIST* list = Menu_GetFocusedList(menu)) MenuList_Refresh(list);
}

void UserRecordSave_ShowName(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || !Game_IsLoaded()) return;
    PROFILE_SLOT* profile = GameSettings_GetControllerProfile(Menu_GetPad(menu));
    // A pad without a profile leaves the page's text untouched.
    if (profile == nullptr) return;
    TEXT_HANDLE name;
    Profile_GetNameText(&name, profile);
    Menu_SetPageText(menu, kUserRecordNameSlot, name);
    TextHandle_Release(&name);
}

void UserRecord_DropUnnamed(MENU_CONTROLLER*)
{
    PROFILE_SLOT* profile = Profile_GetSaveTarget();
    if (profile == nullptr) return;
    const char16_t* name = Profile_GetName(profile);
    // A profile that has a name stays the save target and keeps its slot.
    if (name != nullptr && name[0] != 0) return;
    // The save target is cleared before the slot is released, so it never refers to a slot already
    // given up.
    Profile_SetSaveTarget(nullptr);
    Profile_ReleaseSlot(profile);
}

// The answer follows the page on show at the time of the call, so it changes when the user turns
// to another team.
int32_t RecordsMenu_GetTeamTable(MENU_CONTROLLER* menu)
{
    const MENU_LIST* list = Menu_GetFocusedList(menu);
    return list != nullptr ? TeamTable(static_cast<uint32_t>(list->page)) : -1;
}

// The header declares these definitions extern, and that declaration gives them external linkage;
// a const object at namespace scope would otherwise be private to its source file.
const MENU_DEFINITION HPLRecordsMenu = ListPage(u"HPLRecordsMenu", kLeagueEvents, kLeaguePlacement);
const MENU_DEFINITION HPLRecordsMenu_HPLdotcom = ListPage(u"HPLRecordsMenu_HPLdotcom", kLeagueEvents, kLeaguePlacement);
const MENU_DEFINITION TeamRecordsMenu = ListPage(u"TeamRecordsMenu", kTeamEvents, kTeamPlacement);
const MENU_DEFINITION TeamRecordsMenu_HPLdotcom = ListPage(u"TeamRecordsMenu_HPLdotcom", kPortalTeamEvents, kTeamPlacement);
