// The franchise's contract negotiation screen: the user sets the terms of one contract offer row
// by row (first-year salary, raise structure, years, option, no-trade clause and, with roles in
// play, the promised role and its level), watches the player's interest and submits the offer to
// the franchise's contract model, which decides.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "hpl/code/gamemodes/contracts.h"

struct LAYOUT_INSTANCE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    SIGN_ROW_SALARY = 0,
    SIGN_ROW_STRUCTURE = 1,
    SIGN_ROW_YEARS = 2,
    SIGN_ROW_OPTION = 3,
    SIGN_ROW_NO_TRADE = 4,
    SIGN_ROW_ROLE = 5,
    SIGN_ROW_ROLE_LEVEL = 6,
    SIGN_ROWS = 7,
    SIGN_YEAR_COLUMNS = 6,
    SIGN_SALARY_STEP = 5000,
    SIGN_SALARY_STEP_HELD = 125000,
    SIGN_MODIFIER_BUTTON = 0x100,
    SIGN_FIRST_SEASON = 2008,
    // The fields of a year column: the season, the salary, the payroll with it and the cap room left.
    SIGN_YEAR_SEASON = 0,
    SIGN_YEAR_SALARY = 1,
    SIGN_YEAR_PAYROLL = 2,
    SIGN_YEAR_CAP_ROOM = 3,
    SIGN_YEAR_FIELDS = 4,
    SIGN_HEADERS = 3,
};

// The "contracts" layout's elements: a row each (label, value and cursor), the column headers, a
// year column each and the interest meter.
constexpr NAME_HASH SIGN_ROW_ELEMENTS[SIGN_ROWS] = {
    Hash_NarrowConst("contract_row0"), Hash_NarrowConst("contract_row1"), Hash_NarrowConst("contract_row2"),
    Hash_NarrowConst("contract_row3"), Hash_NarrowConst("contract_row4"), Hash_NarrowConst("contract_row5"),
    Hash_NarrowConst("contract_row6")};
constexpr NAME_HASH SIGN_YEAR_ELEMENTS[SIGN_YEAR_COLUMNS] = {
    Hash_NarrowConst("contract_year0"), Hash_NarrowConst("contract_year1"), Hash_NarrowConst("contract_year2"),
    Hash_NarrowConst("contract_year3"), Hash_NarrowConst("contract_year4"), Hash_NarrowConst("contract_year5")};
constexpr NAME_HASH SIGN_HEADER_ELEMENT = Hash_NarrowConst("contract_header");
constexpr NAME_HASH SIGN_METER_ELEMENT = Hash_NarrowConst("interest_meter");
constexpr NAME_HASH SIGN_ARROW_LEFT_ELEMENT = Hash_NarrowConst("contract_arrow_left");
constexpr NAME_HASH SIGN_ARROW_RIGHT_ELEMENT = Hash_NarrowConst("contract_arrow_right");

struct SIGN_SCREEN_STATE {
    int32_t row;
    int32_t lastRow;  // 4, or 6 with the role rows
    CONTRACT_OFFER* offer;
    CONTRACT_OFFER* opening;
    int32_t interest;  // 0..100
    int32_t changed;
    int32_t modifier;  // an input slot holds the modifier button
    int32_t popAfterSubmit;
    int32_t keepOffer;
};

SIGN_SCREEN_STATE* SignScreen_GetState();
// The screen starts on the offer; an offer at the longest term with an option loses a year. The
// caller then pushes FranchiseMenu_Sign.
void SignScreen_Open(CONTRACT_OFFER* offer, int32_t keepOffer);
void SignScreen_SetPopAfterSubmit(int32_t flag);
CONTRACT_OFFER* SignScreen_GetOffer();

// 6 years for a team holding the player's rights on a re-signing (or as his previous team in
// free agency), else 5.
int32_t SignScreen_MaxYears(const CONTRACT_OFFER* offer);
// Rows 0..4 ignore changes: a rookie's scale contract, a player whose rights the active team
// holds elsewhere, or the model's fixed veteran deal.
int32_t SignScreen_IsLocked();
int32_t SignScreen_RolesShown();
// The current row's value one step up (+1) or down (-1).
void SignScreen_Change(int32_t step);
void SignScreen_MoveRow(int32_t step);

// Contract years the columns show (years plus the option's years) and the year columns.
int32_t SignScreen_ContractLength();
int32_t SignScreen_ColumnShown(int32_t column);
int32_t SignScreen_YearSalary(int32_t column);
int32_t SignScreen_YearPayroll(int32_t column);
int32_t SignScreen_YearCapRoom(int32_t column);
int32_t SignScreen_SeasonStart(int32_t column);
// The season span of a year column, and a column's field (empty past the contract).
TEXT_HANDLE SignScreen_SeasonText(int32_t column);
TEXT_HANDLE SignScreen_YearText(int32_t column, int32_t field);
// Shows the role rows and the year columns the offer has, and sets the interest meter.
void SignScreen_ShowLayout(LAYOUT_INSTANCE* layout);
// The interest meter's animation time in seconds.
float SignScreen_MeterTime();
// Row labels 0..6, then the values of rows 0..6 (indices 7..13); empty role texts without roles.
TEXT_HANDLE SignScreen_RowText(int32_t index);

// The screen's events.
void SignScreen_OnEnter(MENU_CONTROLLER* menu);
void SignScreen_OnPageSetUp(MENU_CONTROLLER* menu);
void SignScreen_OnFrame(MENU_CONTROLLER* menu);
void SignScreen_Submit(MENU_CONTROLLER* menu);
void SignScreen_Decrease(MENU_CONTROLLER* menu);
// The pointer over a row's element moves the cursor there; a click on an arrow changes the row.
void SignScreen_OnPointerOver(MENU_CONTROLLER* menu);
void SignScreen_OnPointerClick(MENU_CONTROLLER* menu);
void SignScreen_Increase(MENU_CONTROLLER* menu);
void SignScreen_OnBack(MENU_CONTROLLER* menu);
void SignScreen_OnExit(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION FranchiseMenu_Sign;
