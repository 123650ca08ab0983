/*
 * Runs the screen on which the user edits a contract offer and submits it. One static state holds
 * the offer, the selected row and a change flag, and SignScreen_Open has to fill it before the
 * menu is entered, because the enter handler resets only the row, the interest and the flags. Menu
 * events move the row or edit the offer in place and mark the state changed; the next frame event
 * then works out the player's interest again. Layout callbacks derive the row texts and the year
 * columns from the offer whenever they are called. Submit, back and exit decide whether the offer
 * is closed.
 */
#include "hpl/code/menus/signscreen.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "core/hash.h"
#include "gfx/material.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "common/code/roster/contract.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    INPUT_SLOTS = 14,
    // The last row the cursor can reach: the no-trade row without the role rows, the role level
    // row with them.
    LAST_ROW_PLAIN = SIGN_ROW_NO_TRADE,
    LAST_ROW_ROLES = SIGN_ROW_ROLE_LEVEL,
    PHASE_FREE_AGENCY = 8,
    PAGE_TEXT_TITLE = 19,
    PAGE_TEXT_INTEREST = 11,
    PAGE_TEXT_FREE_AGENCY = 8,
    ROLES = 5,
};

// The one state of the screen. Its offer pointers are borrowed: the edits go straight into the
// caller's record, so there is no copy to fall back on when the user leaves.
SIGN_SCREEN_STATE g_sign;

SIGN_SCREEN_STATE& S() { return g_sign; }

// Narrows a 64-bit amount by stopping at the int32_t limits, so a sum such as 2,000,000,000 +
// 500,000,000 shows as 2,147,483,647 rather than as a negative amount.
int32_t Saturated(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v); }

// False for a rookie offer as well as for no offer; SignScreen_IsLocked and SignScreen_OnExit both
// rely on it to leave rookie offers alone.
bool HasKind(const CONTRACT_OFFER* o) { return o != nullptr && o->kind != OFFER_ROOKIE; }

// The seasons an option adds after the offer's own years, which do not include them: three years
// and a player option make a contract of four.
int32_t OptionYears(int32_t option) { return option == OPTION_ROOKIE_SCALE ? 2 : option != OPTION_NONE ? 1 : 0; }

// The longest term the offer may run with its option.
int32_t YearsLimit(const CONTRACT_OFFER* o) { return SignScreen_MaxYears(o) - (o->option != OPTION_NONE ? 1 : 0); }

// Marks the interest as stale. SignScreen_OnFrame works it out once on the next frame, however
// many edits came before.
void Touch() { S().changed = 1; }

// Sets bit 0 to turn a text id into a handle. The text tables used below step by 2 for each entry,
// which leaves that bit free.
TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }

TEXT_HANDLE Formatted(uint32_t id, int32_t value)
{
    TEXT_HANDLE format = id | 1u, out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Formats a text around the player's name, or around an empty name without a player. The name's
// own handle is released here once the text is made; the returned one is the caller's to release.
TEXT_HANDLE Named(uint32_t id, const PLAYER_RECORD* player)
{
    TEXT_HANDLE format = id | 1u, out{}, name{};
    const char16_t* chars = player != nullptr ? RosterPlayer_GetDisplayNameString(player) : nullptr;
    TextHandle_MakeFromString(&name, chars != nullptr ? chars : u"", -1);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&name);
    return out;
}

void ChangeSalary(CONTRACT_OFFER* o, int32_t step)
{
    // The step is multiplied and added in 64 bits, so the sum cannot wrap before it is limited.
    // The minimum is applied last and therefore wins if it should ever exceed the player's
    // maximum.
    const int64_t by = static_cast<int64_t>(S().modifier ? SIGN_SALARY_STEP_HELD : SIGN_SALARY_STEP) * step;
    const int64_t max = Franchise_MaxSalary(o->player), min = Finance_GetMinSalary();
    int64_t salary = static_cast<int64_t>(o->salary) + by;
    if (salary > max) salary = max;
    if (salary < min) salary = min;
    o->salary = static_cast<int32_t>(salary);
}

// Steps to the next role the player may be given, skipping those refused. From role 0 with step -1
// the first try is (-1 % 5 + 5) % 5 = 4. The fifth try comes back to the present role, so with no
// role allowed nothing changes.
void ChangeRole(CONTRACT_OFFER* o, int32_t step)
{
    for (int32_t k = 1; k <= ROLES; ++k) {
        const int32_t role = ((o->role + step * k) % ROLES + ROLES) % ROLES;
        if (Morale_CheckRoleAllowed(role, o->player, nullptr)) {
            o->role = role;
            // The levels belong to a role, so a level kept from the old role could lie outside the
            // new one's entries.
            o->roleLevel = 0;
            return;
        }
    }
}

}  // namespace

SIGN_SCREEN_STATE* SignScreen_GetState() { return &g_sign; }

// Clears the whole state and starts it for an offer. A call to SignScreen_SetPopAfterSubmit has to
// come after this one, as the flag is set back to 1 here.
void SignScreen_Open(CONTRACT_OFFER* offer, int32_t keepOffer)
{
    std::memset(&g_sign, 0, sizeof g_sign);
    S().offer = S().opening = offer;
    S().keepOffer = keepOffer != 0 ? 1 : 0;
    S().popAfterSubmit = 1;
    S().changed = 1;
    S().lastRow = SignScreen_RolesShown() ? LAST_ROW_ROLES : LAST_ROW_PLAIN;
    // The years field leaves out the option's season, so an offer already at full length gives up
    // one year for it: 5 years with a team option become 4 + 1. This writes to the offer itself,
    // before the user has edited anything.
    if (offer != nullptr && offer->option != OPTION_NONE &&
        offer->years == (offer->kind == OFFER_RESIGN || offer->kind == OFFER_RESIGN_EARLY ? 6 : 5))
        offer->years = static_cast<uint8_t>(offer->years - 1);
}

void SignScreen_SetPopAfterSubmit(int32_t flag) { S().popAfterSubmit = flag != 0 ? 1 : 0; }

CONTRACT_OFFER* SignScreen_GetOffer() { return S().offer; }

// Six years need both a tie to the team (a re-signing, or a free agent whose previous team is the
// one offering) and the team holding the rights; all else, a missing offer or player included,
// gets five.
int32_t SignScreen_MaxYears(const CONTRACT_OFFER* o)
{
    if (o == nullptr || o->player == nullptr) return 5;
    const bool resign = o->kind == OFFER_RESIGN || o->kind == OFFER_RESIGN_EARLY;
    const bool previous = o->kind == OFFER_FREE_AGENT && Player_GetPreviousTeam(o->player) == o->team;
    return (resign || previous) && Contract_TeamHoldsRights(o) ? 6 : 5;
}

// Locks the rows up to the no-trade clause when there is no offer, for a rookie offer and for a
// veteran minimum deal. The role rows are not covered, so they can still be changed on a locked
// offer.
int32_t SignScreen_IsLocked()
{
    const CONTRACT_OFFER* o = S().offer;
    return !HasKind(o) || Contract_IsVeteranMinimumDeal(o) ? 1 : 0;
}

int32_t SignScreen_RolesShown() { return Franchise_IsMoraleOptionOn(); }

// Applies one step to the selected row. Paths that return early leave the changed flag alone, so a
// refused edit causes no new interest calculation.
void SignScreen_Change(int32_t step)
{
    CONTRACT_OFFER* o = S().offer;
    if (o == nullptr || o->player == nullptr || o->state == OFFER_FREE) return;
    const int32_t row = S().row;
    if (row <= SIGN_ROW_NO_TRADE && SignScreen_IsLocked()) return;
    switch (row) {
    case SIGN_ROW_SALARY: ChangeSalary(o, step); break;
    case SIGN_ROW_STRUCTURE:
        // Wraps through structures 1 to 4: from 1 with step -1, (0 - 1 + 4) % 4 + 1 = 4. Clamping
        // first brings a value out of range back to the nearest valid one before it is stepped.
        o->structure = (Math_ClampInt(o->structure, OFFER_STRUCTURE_FIRST, OFFER_STRUCTURE_LAST) - 1 + step + 4) % 4 + 1;
        break;
    case SIGN_ROW_YEARS: o->years = static_cast<uint8_t>(Math_ClampInt(o->years + step, 1, YearsLimit(o))); break;
    case SIGN_ROW_OPTION:
        // The screen offers none, a team and a player option; a two-year option steps back to none.
        o->option = o->option > OPTION_PLAYER ? OPTION_NONE : (o->option + step + 3) % 3;
        // Has to follow the option change, because YearsLimit reads the new option. A six-year
        // offer that gains a team option is cut to 5 years here, and its length with the option is
        // still 6.
        o->years = static_cast<uint8_t>(Math_ClampInt(o->years, 1, YearsLimit(o)));
        break;
    case SIGN_ROW_NO_TRADE:
        if (!Contract_CanHaveNoTradeClause(o->player)) return;
        o->noTrade = o->noTrade != 0 ? 0 : 1;
        break;
    case SIGN_ROW_ROLE:
        if (!SignScreen_RolesShown()) return;
        ChangeRole(o, step);
        break;
    case SIGN_ROW_ROLE_LEVEL: {
        if (!SignScreen_RolesShown()) return;
        const int32_t levels = RoleVariant_CountEntries(static_cast<uint32_t>(Math_ClampInt(o->role, 0, ROLES - 1)));
        // With no entries for the role the level stays as it is, which also avoids a division by
        // zero.
        if (levels > 0) o->roleLevel = ((o->roleLevel + step) % levels + levels) % levels;
        break;
    }
    default: return;
    }
    Touch();
}

// Stops at the first and last rows instead of wrapping, and lastRow keeps the cursor off the role
// rows while they are hidden.
void SignScreen_MoveRow(int32_t step) { S().row = Math_ClampInt(S().row + step, 0, S().lastRow); }

// The offer's years plus the option's seasons. This is the length shown in the years row and the
// number of year columns, and it is larger than the years field whenever there is an option.
int32_t SignScreen_ContractLength()
{
    const CONTRACT_OFFER* o = S().offer;
    return o != nullptr ? o->years + OptionYears(o->option) : 0;
}

int32_t SignScreen_ColumnShown(int32_t column)
{
    return column >= 0 && column < SIGN_YEAR_COLUMNS && column < SignScreen_ContractLength() ? 1 : 0;
}

// The salary in a contract year, column 0 being the offered amount. Later years are reached one
// raise at a time, each starting from the previous result, so column 2 applies the structure
// twice.
int32_t SignScreen_YearSalary(int32_t column)
{
    const CONTRACT_OFFER* o = S().offer;
    if (o == nullptr || column < 0) return 0;
    // A structure outside its range (save data) raises nothing; raises past the largest amount
    // stop there rather than wrap.
    const int32_t structure = o->structure >= OFFER_STRUCTURE_FIRST && o->structure <= OFFER_STRUCTURE_LAST ? o->structure : CONTRACT_FLAT_3;
    int32_t salary = o->salary;
    for (int32_t y = 0; y < column; ++y) {
        const bool raise = structure == CONTRACT_RAISE_10 || structure == CONTRACT_RAISE_5;
        // Tests a 10 percent raise in 64 bits for both raising structures, before the call that
        // would work in 32 bits. For the 5 percent structure this stops a little earlier than
        // strictly needed.
        if (raise && static_cast<int64_t>(salary) * 11 / 10 > INT32_MAX) return INT32_MAX;
        salary = Contract_GetSalaryAfterRaises(salary, 1, o->player, structure);
    }
    return salary;
}

// The team's payroll with this contract's salary for the year added. An early re-signing starts a
// season later, so its column 0 is set against the payroll of season 1, not season 0.
int32_t SignScreen_YearPayroll(int32_t column)
{
    const CONTRACT_OFFER* o = S().offer;
    if (o == nullptr) return 0;
    const int32_t season = column + (o->kind == OFFER_RESIGN_EARLY ? 1 : 0);
    return Saturated(static_cast<int64_t>(Finance_GetPayroll(o->team, season)) + SignScreen_YearSalary(column));
}

// Uses the same season shift as the payroll. The result goes negative when the salary is larger
// than the room left.
int32_t SignScreen_YearCapRoom(int32_t column)
{
    const CONTRACT_OFFER* o = S().offer;
    if (o == nullptr) return 0;
    const int32_t season = column + (o->kind == OFFER_RESIGN_EARLY ? 1 : 0);
    return Saturated(static_cast<int64_t>(Finance_GetCapRoom(o->team, season, 1.0f)) - SignScreen_YearSalary(column));
}

int32_t SignScreen_SeasonStart(int32_t column)
{
    const CONTRACT_OFFER* o = S().offer;
    return SIGN_FIRST_SEASON + GameMode_GetSeasonNumber() + column + (o != nullptr && o->kind == OFFER_RESIGN_EARLY ? 1 : 0);
}

TEXT_HANDLE SignScreen_SeasonText(int32_t column)
{
    TEXT_HANDLE format = CONTRACT_SCREEN_TEXT_SEASON_SPAN | 1u, out{};
    const int32_t first = SignScreen_SeasonStart(column), second = first + 1;
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&first), TextArg(&second)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

// Gives an empty handle for columns beyond the contract's length and for unknown fields, so hidden
// columns never ask for amounts.
TEXT_HANDLE SignScreen_YearText(int32_t column, int32_t field)
{
    if (S().offer == nullptr || !SignScreen_ColumnShown(column)) return TEXT_HANDLE();
    if (field == SIGN_YEAR_SEASON) return SignScreen_SeasonText(column);
    int32_t amount;
    switch (field) {
    case SIGN_YEAR_SALARY: amount = SignScreen_YearSalary(column); break;
    case SIGN_YEAR_PAYROLL: amount = SignScreen_YearPayroll(column); break;
    case SIGN_YEAR_CAP_ROOM: amount = SignScreen_YearCapRoom(column); break;
    default: return TEXT_HANDLE();
    }
    TEXT_HANDLE out{};
    Money_FormatText(amount, &out);
    return out;
}

float SignScreen_MeterTime()
{
    return static_cast<float>(std::lround(0.71 * S().interest) + 76) / 60.0f;
}

// One index covers two ranges: 0 to SIGN_ROWS - 1 are the row labels, and the next SIGN_ROWS are
// the values of the same rows. MakeBindings hands out its numbers by this rule, so the two must
// change together.
TEXT_HANDLE SignScreen_RowText(int32_t index)
{
    const CONTRACT_OFFER* o = S().offer;
    const bool roles = SignScreen_RolesShown() != 0;
    if (index >= 0 && index < SIGN_ROWS) {
        if (index >= SIGN_ROW_ROLE && !roles) return TEXT_HANDLE();
        return Static(CONTRACT_SCREEN_TEXT_ROW_LABELS + 2u * static_cast<uint32_t>(index));
    }
    const int32_t row = index - SIGN_ROWS;
    if (o == nullptr || row < 0 || row >= SIGN_ROWS) return TEXT_HANDLE();
    switch (row) {
    case SIGN_ROW_SALARY: {
        TEXT_HANDLE out{};
        Money_FormatText(o->salary, &out);
        return out;
    }
    case SIGN_ROW_STRUCTURE: {
        // A structure out of range takes the fifth text, after those of structures 1 to 4.
        const int32_t k = o->structure >= OFFER_STRUCTURE_FIRST && o->structure <= OFFER_STRUCTURE_LAST ? o->structure - 1 : 4;
        return Static(CONTRACT_SCREEN_TEXT_STRUCTURES + 2u * static_cast<uint32_t>(k));
    }
    case SIGN_ROW_YEARS: return Formatted(CONTRACT_SCREEN_TEXT_YEARS, SignScreen_ContractLength());
    case SIGN_ROW_OPTION: {
        // Options other than none, team and player share the fourth text.
        const int32_t k = o->option >= OPTION_NONE && o->option <= OPTION_PLAYER ? o->option : 3;
        return Static(CONTRACT_SCREEN_TEXT_OPTIONS + 2u * static_cast<uint32_t>(k));
    }
    case SIGN_ROW_NO_TRADE:
        if (!Contract_CanHaveNoTradeClause(o->player)) return Static(CONTRACT_SCREEN_TEXT_NOT_AVAILABLE);
        return Static(o->noTrade != 0 ? CONTRACT_SCREEN_TEXT_YES : CONTRACT_SCREEN_TEXT_NO);
    case SIGN_ROW_ROLE:
        if (!roles) return TEXT_HANDLE();
        return RoleClass_GetText(static_cast<uint32_t>(Math_ClampInt(o->role, 0, ROLES - 1)));
    case SIGN_ROW_ROLE_LEVEL:
        if (!roles) return TEXT_HANDLE();
        return Static(RoleVariant_GetTextId(static_cast<uint32_t>(Math_ClampInt(o->role, 0, ROLES - 1)),
                                            static_cast<uint32_t>(o->roleLevel < 0 ? 0 : o->roleLevel)));
    default: return TEXT_HANDLE();
    }
}

// ---- Events ----

void SignScreen_OnEnter(MENU_CONTROLLER*)
{
    S().interest = 0;
    S().changed = 1;
    S().modifier = 0;
    S().row = 0;
    S().lastRow = SignScreen_RolesShown() ? LAST_ROW_ROLES : LAST_ROW_PLAIN;
}

void SignScreen_OnPageSetUp(MENU_CONTROLLER* menu)
{
    const CONTRACT_OFFER* o = S().offer;
    if (o == nullptr) return;
    // The terms of such a deal are locked, so the user is told on arrival. This comes before the
    // check for a menu and so runs without one too.
    if (Contract_IsVeteranMinimumDeal(o)) {
        TEXT_HANDLE message = Named(CONTRACT_SCREEN_TEXT_FIXED, o->player);
        Franchise_ShowInfo(message, menu);
        TextHandle_Release(&message);
    }
    if (menu == nullptr) return;
    TEXT_HANDLE title = Named(CONTRACT_SCREEN_TEXT_TITLE, o->player);
    Menu_SetPageText(menu, PAGE_TEXT_TITLE, title);
    TextHandle_Release(&title);
    // Blanks this text in every phase but free agency.
    if (GameMode_GetPhase() != PHASE_FREE_AGENCY) Menu_SetPageText(menu, PAGE_TEXT_FREE_AGENCY, TEXT_HANDLE());
    Portrait_SetPlayer(0, o->player);
}

void SignScreen_OnFrame(MENU_CONTROLLER* menu)
{
    if (S().changed != 0) {
        // The clamp keeps the interest within the 0 to 100 range that the meter time is worked out
        // from.
        S().interest = Math_ClampInt(Contract_GetInterest(S().offer), 0, 100);
        S().changed = 0;
        if (menu != nullptr) {
            TEXT_HANDLE text = Formatted(CONTRACT_SCREEN_TEXT_INTEREST, S().interest);
            Menu_SetPageText(menu, PAGE_TEXT_INTEREST, text);
            TextHandle_Release(&text);
        }
    }
    // Cleared and polled again on each frame, so a salary step uses the modifier as of the last
    // frame. The button held on any one of the slots is enough.
    S().modifier = 0;
    for (int32_t slot = 0; slot < INPUT_SLOTS; ++slot)
        if ((InputSync_GetHeldButtons(slot, 0) & SIGN_MODIFIER_BUTTON) != 0) S().modifier = 1;
    SignScreen_ShowLayout(menu != nullptr ? Menu_GetLayout(menu) : nullptr);
}

void SignScreen_ShowLayout(LAYOUT_INSTANCE* layout)
{
    if (layout == nullptr) return;
    const int32_t roles = SignScreen_RolesShown();
    for (int32_t row = SIGN_ROW_ROLE; row < SIGN_ROWS; ++row) Layout_SetElementVisible(layout, roles, SIGN_ROW_ELEMENTS[row]);
    for (int32_t column = 0; column < SIGN_YEAR_COLUMNS; ++column)
        Layout_SetElementVisible(layout, SignScreen_ColumnShown(column), SIGN_YEAR_ELEMENTS[column]);
    Layout_SetElementTime(layout, SIGN_METER_ELEMENT, SignScreen_MeterTime());
}

// Submits the offer and leaves the screen unless the user can still amend it. After a failure the
// screen stays up only while the offer is not in the free state and has not been marked as
// submitted by the user.
void SignScreen_Submit(MENU_CONTROLLER* menu)
{
    CONTRACT_OFFER* o = S().offer;
    if (o == nullptr) return;
    if (Contract_SubmitOffer(o, menu, 0)) {
        S().offer = S().opening;
    } else {
        Touch();
        // Still an open offer the user may change and try again.
        if (o->state != OFFER_FREE && o->userSubmitted == 0) return;
        S().offer = S().opening;
    }
    // The pop is made only while this menu is on top; otherwise it would remove whichever menu had
    // come to lie above it.
    if (S().popAfterSubmit != 0 && menu != nullptr && Menu_GetTop(menu) == &FranchiseMenu_Sign) Menu_Pop(menu);
}

void SignScreen_Decrease(MENU_CONTROLLER*) { SignScreen_Change(-1); }
void SignScreen_Increase(MENU_CONTROLLER*) { SignScreen_Change(1); }

void SignScreen_OnPointerOver(MENU_CONTROLLER* menu)
{
    const NAME_HASH name = FranchiseScreen_HoveredElement(menu);
    // Stopping at lastRow keeps the pointer from selecting a role row while those rows are hidden.
    for (int32_t row = 0; row <= S().lastRow && row < SIGN_ROWS; ++row)
        if (SIGN_ROW_ELEMENTS[row] == name) S().row = row;
}

// Sends the arrows on as left and right events, so a click takes the same path through
// SignScreen_Change as a button press.
void SignScreen_OnPointerClick(MENU_CONTROLLER* menu)
{
    const NAME_HASH name = FranchiseScreen_HoveredElement(menu);
    if (name == SIGN_ARROW_RIGHT_ELEMENT) Menu_SendEvent(menu, 0, MENU_EVENT_RIGHT);
    if (name == SIGN_ARROW_LEFT_ELEMENT) Menu_SendEvent(menu, 0, MENU_EVENT_LEFT);
}

// Closes the opening offer unless the caller asked to keep it or it has been submitted or signed.
// Unlike the exit handler, this does not spare rookie offers.
void SignScreen_OnBack(MENU_CONTROLLER*)
{
    S().offer = S().opening;
    if (S().keepOffer == 0 && S().opening != nullptr && S().opening->userSubmitted == 0 &&
        S().opening->state != OFFER_SIGNED && S().opening->state != OFFER_SUBMITTED)
        Contract_CloseOffer(S().opening);
}

// Covers every way out of the screen, not just back: an offer still open, not submitted and not to
// be kept is closed. The offer pointer is then cleared, after which the text and edit functions
// find no offer and do nothing.
void SignScreen_OnExit(MENU_CONTROLLER*)
{
    CONTRACT_OFFER* o = S().offer;
    if (o != nullptr && o->userSubmitted == 0 && HasKind(o) && S().keepOffer == 0 && o->state == OFFER_OPEN)
        Contract_CloseOffer(o);
    S().offer = nullptr;
}

// ---- Menu record ----

namespace {

void RowUp(MENU_CONTROLLER*) { SignScreen_MoveRow(-1); }
void RowDown(MENU_CONTROLLER*) { SignScreen_MoveRow(1); }

// ---- Layout: the rows' labels and values, the column headers, the year columns and the cursor ----

void RowTextField(void* a) { FranchiseScreen_SetLayoutText(a, SignScreen_RowText(static_cast<int32_t>(FranchiseScreen_LayoutUser(a)))); }
void HeaderField(void* a)
{
    FranchiseScreen_SetLayoutText(a, Static(CONTRACT_SCREEN_TEXT_COLUMN_HEADERS + 2u * FranchiseScreen_LayoutUser(a)));
}
// Unpacks what MakeBindings packed: the column in the low 8 bits and the field above them. A value
// of 0x302 is column 2, field 3.
void YearField(void* a)
{
    const uint32_t user = FranchiseScreen_LayoutUser(a);
    FranchiseScreen_SetLayoutText(a, SignScreen_YearText(static_cast<int32_t>(user & 0xFFu), static_cast<int32_t>(user >> 8)));
}
void CursorMark(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(a);
    // The rows share their scene: each row's cursor is set as the row is drawn.
    if (MATERIAL* m = static_cast<MATERIAL*>(c->object)) m->layerMask = static_cast<int32_t>(c->user.word) == S().row ? 0xFFFFFFFFu : 0u;
}

constexpr NAME_HASH kLabel = Hash_NarrowConst("LABEL"), kValue = Hash_NarrowConst("VALUE");
// The position in this list is passed on as the field number, so the order has to match the
// SIGN_YEAR_ values that SignScreen_YearText switches on.
constexpr NAME_HASH kYearFields[SIGN_YEAR_FIELDS] = {Hash_NarrowConst("SEASON"), Hash_NarrowConst("SALARY"),
                                                      Hash_NarrowConst("PAYROLL"), Hash_NarrowConst("CAP_ROOM")};
constexpr NAME_HASH kHeaders[SIGN_HEADERS] = {Hash_NarrowConst("HEADER0"), Hash_NarrowConst("HEADER1"), Hash_NarrowConst("HEADER2")};

// Each array has one entry more than MakeBindings fills. It stays zero from the initialisation and
// ends the table.
struct SIGN_BINDINGS {
    LAYOUT_TEXT_ENTRY texts[2 * SIGN_ROWS + SIGN_HEADERS + SIGN_YEAR_FIELDS * SIGN_YEAR_COLUMNS + 1];
    LAYOUT_OBJECT_ENTRY cursors[SIGN_ROWS + 1];
};
// Builds the tables at compile time. A new kind of text needs its count added to the size of
// texts; since kBindings is constexpr, writing past the end stops the build.
constexpr SIGN_BINDINGS MakeBindings()
{
    SIGN_BINDINGS b{};
    int32_t n = 0;
    for (uint32_t row = 0; row < SIGN_ROWS; ++row) {
        b.texts[n++] = {SIGN_ROW_ELEMENTS[row], kLabel, RowTextField, row};
        b.texts[n++] = {SIGN_ROW_ELEMENTS[row], kValue, RowTextField, SIGN_ROWS + row};
        b.cursors[row] = {SIGN_ROW_ELEMENTS[row], u"cursor_mat", CursorMark, row};
    }
    for (uint32_t h = 0; h < SIGN_HEADERS; ++h) b.texts[n++] = {SIGN_HEADER_ELEMENT, kHeaders[h], HeaderField, h};
    for (uint32_t column = 0; column < SIGN_YEAR_COLUMNS; ++column)
        for (uint32_t f = 0; f < SIGN_YEAR_FIELDS; ++f) b.texts[n++] = {SIGN_YEAR_ELEMENTS[column], kYearFields[f], YearField, column | (f << 8)};
    return b;
}
constexpr SIGN_BINDINGS kBindings = MakeBindings();
const LAYOUT_CALLBACK_TABLE kCallbacks = {kBindings.texts, nullptr, kBindings.cursors, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_ACTION kEnter[] = {MenuAction_Call(SignScreen_OnEnter), MenuAction_End()};
const MENU_ACTION kExit[] = {MenuAction_Call(SignScreen_OnExit), MenuAction_End()};
const MENU_ACTION kReady[] = {MenuAction_Call(SignScreen_OnPageSetUp), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(SignScreen_OnFrame), MenuAction_End()};
const MENU_ACTION kBack[] = {MenuAction_Call(SignScreen_OnBack), MenuAction_End()};
const MENU_ACTION kSubmit[] = {MenuAction_Call(SignScreen_Submit), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(RowUp), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(RowDown), MenuAction_End()};
const MENU_ACTION kLeft[] = {MenuAction_Call(SignScreen_Decrease), MenuAction_End()};
const MENU_ACTION kRight[] = {MenuAction_Call(SignScreen_Increase), MenuAction_End()};
const MENU_ACTION kOver[] = {MenuAction_Call(SignScreen_OnPointerOver), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(SignScreen_OnPointerClick), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_EXIT, kExit},     {MENU_EVENT_READY, kReady}, {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_BACK, kBack},   {MENU_EVENT_SELECT, kSubmit}, {MENU_EVENT_UP, kUp},       {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_LEFT, kLeft},   {MENU_EVENT_RIGHT, kRight},   {MENU_EVENT_POINTER_OVER, kOver},
    {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};

}  // namespace

// Ties the event table and the layout callbacks to the menu. SignScreen_Submit compares the top
// menu with this object's address, so the screen has to be opened through this very definition and
// not a copy.
const MENU_DEFINITION FranchiseMenu_Sign = {nullptr, u"FranchiseMenu_Sign", kEvents, Menu_StandardHandler, 0, nullptr, 1,
                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            u"contracts", &kCallbacks, nullptr, 0, 0, MENU_DEF_BACK | MENU_DEF_SELECT, 0};
