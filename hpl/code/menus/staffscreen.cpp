/*
 * Runs a franchise team's staff page and the five signing lists reached from it. Input events move
 * a row, and confirming asks in popups what to do with the selected post: extend its holder, or
 * push the signing list for the post's kind. Pages, lists and layout callbacks share one state
 * record, so the post row, the remembered person and the replacing mark chosen on the staff page
 * decide what the list prepares, shows and finally hires. The list needs its set-up run first,
 * because finding, counting and drawing candidates all depend on the role stored there. A contract
 * that goes through clears the replacing mark and the remembered person, and pops the list.
 */
#include "hpl/code/menus/staffscreen.h"

#include <cstring>
#include <string>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/contractsheet.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "core/maths.h"

namespace {

enum : int32_t { PAGE_TEXT_BUDGET = 19, PAGE_TEXT_HINT = 11, LOGO_SLOT_TEAM = 32, NO_TEAM_ID = 0xFFFF, MAX_YEARS = 6 };

// A post is a staff kind plus which holder of that kind it means, counted from 0.
struct POST {
    int32_t kind;
    int32_t index;
};
// Row order on the page differs from kind order. Row 2 is kind 4, rows 3 to 5 are the first,
// second and third holder of kind 2, and row 6 is kind 3. kPanelColumns is indexed by the same
// rows, so the two tables must be reordered together.
constexpr POST kPosts[STAFF_POSTS] = {{0, 0}, {1, 0}, {4, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 0}};
static_assert(sizeof kPosts / sizeof kPosts[0] == STAFF_POSTS);

// The single state behind the staff page and all signing lists. Only one post can be in the middle
// of being filled at a time.
STAFF_SCREEN_STATE g_staff;
STAFF_SCREEN_STATE& S() { return g_staff; }

std::u16string Digits(int32_t v)
{
    // Builds the number from the last digit backwards: 12 gives "2" here and Digits(1) puts "1" in
    // front.
    if (v < 0) return u"-" + Digits(-v);
    std::u16string s(1, static_cast<char16_t>(u'0' + v % 10));
    return v >= 10 ? Digits(v / 10) + s : s;
}

// Who may appear in a signing list: a person with no team, or one another team has let go. People
// who are leaving and the active team's own staff are refused first, so somebody the active team
// itself let go is not offered back to it.
bool Available(const STAFF_RECORD* m)
{
    const TEAM_RECORD* active = Franchise_GetActiveTeam();
    if (m == nullptr || Staff_GetState(m) == STAFF_STATE_LEAVING) return false;
    if (active != nullptr && m->teamId == active->teamId) return false;
    return m->teamId == NO_TEAM_ID || Staff_GetState(m) == STAFF_STATE_LET_GO;
}

// The caller owns the returned handle and must release it, as BudgetText does. The money handle is
// only an argument of the formatting and is released here.
TEXT_HANDLE Budget()
{
    TEXT_HANDLE money{}, out{}, format = CONTRACT_SCREEN_TEXT_BUDGET_LEFT | 1u;
    Money_FormatText(StaffScreen_BudgetLeft(), &money);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&money)}};
    TextHandle_MakeFormatted(&out, &format, args);
    TextHandle_Release(&money);
    return out;
}

// Shows a popup and returns the value of the chosen option. Without a menu there is nobody to ask
// and the result is -1, which StaffHire_Hire rejects as a number of years. The options must end
// with an empty entry.
int32_t Ask(MENU_CONTROLLER* menu, uint32_t title, const POPUP_OPTION* options)
{
    if (menu == nullptr) return -1;
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(title | 1u), options, nullptr, menu, 1, Menu_GetPad(menu), nullptr, 0, 0);
    Popup_Release(&popup);
    return answer;
}

int32_t AskYears(MENU_CONTROLLER* menu)
{
    // Six year options, the cancel option and one zeroed entry that ends the list, hence MAX_YEARS
    // + 2. Year strings lie two ids apart, so 3 years uses the first id plus 4, and the answer's
    // value is the number of years itself.
    POPUP_OPTION options[MAX_YEARS + 2] = {};
    for (int32_t y = 1; y <= MAX_YEARS; ++y)
        options[y - 1] = {TEXT_HANDLE((CONTRACT_SCREEN_TEXT_STAFF_YEARS + 2u * static_cast<uint32_t>(y - 1)) | 1u), y};
    options[MAX_YEARS] = {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_CANCEL | 1u), -1};
    return Ask(menu, CONTRACT_SCREEN_TEXT_STAFF_YEARS_ASK, options);
}

// Gives the signing page of a kind. StaffHire_Hire compares its address with the menu's top page,
// so both the push and the pop have to go through this function.
const MENU_DEFINITION* ListOf(int32_t kind)
{
    switch (kind) {
    case 0: return &FranchiseMenu_Coaching_SignCoach;
    case 1: return &FranchiseMenu_Coaching_SignAssistant;
    case 2: return &FranchiseMenu_Coaching_SignScout;
    case 3: return &FranchiseMenu_Coaching_SignTrainer;
    default: return &FranchiseMenu_Coaching_SignTalentScout;
    }
}

}  // namespace

STAFF_SCREEN_STATE* StaffScreen_GetState() { return &g_staff; }

int32_t StaffScreen_PostKind(int32_t row) { return kPosts[Math_ClampInt(row, 0, STAFF_POSTS - 1)].kind; }
int32_t StaffScreen_PostIndex(int32_t row) { return kPosts[Math_ClampInt(row, 0, STAFF_POSTS - 1)].index; }

// Null when the team has nobody for this post. A person who is leaving can still be returned;
// StaffScreen_PostOptions is what treats that post as empty.
STAFF_RECORD* StaffScreen_GetHolder(int32_t row)
{
    return RosterTeam_FindStaff(Franchise_GetActiveTeam(), static_cast<uint32_t>(StaffScreen_PostKind(row)), StaffScreen_PostIndex(row));
}

// Sorts a post into one of three option sets. A holder who is leaving counts as none, and a
// contract that has already reached STAFF_EXTEND_LIMIT years can only be replaced, not extended.
int32_t StaffScreen_PostOptions(int32_t row)
{
    const STAFF_RECORD* holder = StaffScreen_GetHolder(row);
    if (holder == nullptr || Staff_GetState(holder) == STAFF_STATE_LEAVING) return STAFF_POST_EMPTY;
    return Staff_GetContractYears(holder) < STAFF_EXTEND_LIMIT ? STAFF_POST_EXTENDABLE : STAFF_POST_REPLACE_ONLY;
}

void StaffScreen_MoveRow(int32_t step) { S().row = Math_ClampInt(S().row + step, 0, STAFF_POSTS - 1); }

// Plays the layout animation for a move between rows. Its hash is kept in the state even when
// there is no menu or layout to play it on.
void StaffScreen_PlaySelection(MENU_CONTROLLER* menu, int32_t from, int32_t to)
{
    char16_t name[32];
    StaffScreen_SelectionName(name, 32, from, to);
    S().animation = Hash_WideNoCase(name);
    if (LAYOUT_INSTANCE* layout = menu != nullptr ? Menu_GetLayout(menu) : nullptr)
        Layout_PlayElementAnim(layout, STAFF_SELECTION_ELEMENT, S().animation);
}

void StaffScreen_StepRow(MENU_CONTROLLER* menu, int32_t step)
{
    const int32_t from = S().row;
    StaffScreen_MoveRow(step);
    // At the first and last row the clamp leaves the row where it was, and then no animation is
    // started.
    if (S().row != from) StaffScreen_PlaySelection(menu, from, S().row);
}

// Writes names such as "selection2to3", or "selection2" when both rows are equal. A longer name is
// cut to capacity - 1 characters so the terminating zero still fits.
void StaffScreen_SelectionName(char16_t* out, int32_t capacity, int32_t from, int32_t to)
{
    if (out == nullptr || capacity <= 0) return;
    std::u16string name = u"selection" + Digits(from);
    if (from != to) name += u"to" + Digits(to);
    const int32_t n = static_cast<int32_t>(name.size()) < capacity - 1 ? static_cast<int32_t>(name.size()) : capacity - 1;
    for (int32_t i = 0; i < n; ++i) out[i] = name[static_cast<size_t>(i)];
    out[n] = 0;
}

int32_t StaffScreen_BudgetLeft() { return Finance_GetStaffRoom(Franchise_GetActiveTeam()); }

// Carries out an answer apart from the popups, so it checks again that the post allows it. Cancel,
// -1 and unknown answers change nothing, and an extension needs 1 to 6 years.
void StaffScreen_Answer(MENU_CONTROLLER* menu, int32_t answer, int32_t years)
{
    const int32_t row = S().row;
    STAFF_RECORD* holder = StaffScreen_GetHolder(row);
    const int32_t options = StaffScreen_PostOptions(row);
    switch (answer) {
    case STAFF_ANSWER_EXTEND:
        if (options != STAFF_POST_EXTENDABLE || years < 1 || years > MAX_YEARS) return;
        Staff_ExtendContract(holder, years);
        return;
    case STAFF_ANSWER_REPLACE:
        if (options == STAFF_POST_EMPTY) return;
        // Marks the coming hire as a replacement. StaffHire_SetUp, the panel and StaffHire_Hire
        // all read it; PersonnelReady or a completed hire clears it.
        S().replacing = 1;
        [[fallthrough]];
    case STAFF_ANSWER_HIRE:
        // For an empty post this falls back to the first person of the same kind. With row 4 (kind
        // 2, index 1) empty, the holder at index 0 is remembered, which tells StaffHire_SetUp that
        // the team already has one. Null therefore means the team has nobody of that kind.
        S().remembered = holder != nullptr ? holder
                                           : RosterTeam_FindStaff(Franchise_GetActiveTeam(), static_cast<uint32_t>(StaffScreen_PostKind(row)), 0);
        // Pushed last, because the list's enter event runs StaffHire_SetUp, which reads the
        // remembered person and the replacing mark.
        if (menu != nullptr) Menu_Push(menu, ListOf(StaffScreen_PostKind(row)));
        return;
    default: return;
    }
}

void StaffScreen_PostAction(MENU_CONTROLLER* menu)
{
    const int32_t set = StaffScreen_PostOptions(S().row);
    const POPUP_OPTION empty[] = {{TEXT_HANDLE(CONTRACT_SCREEN_TEXT_STAFF_HIRE | 1u), STAFF_ANSWER_HIRE},
                                  {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_CANCEL | 1u), STAFF_ANSWER_CANCEL},
                                  {TEXT_HANDLE(), 0}};
    const POPUP_OPTION extendable[] = {{TEXT_HANDLE(CONTRACT_SCREEN_TEXT_STAFF_EXTEND | 1u), STAFF_ANSWER_EXTEND},
                                       {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_STAFF_REPLACE | 1u), STAFF_ANSWER_REPLACE},
                                       {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_CANCEL | 1u), STAFF_ANSWER_CANCEL},
                                       {TEXT_HANDLE(), 0}};
    const POPUP_OPTION replaceOnly[] = {{TEXT_HANDLE(CONTRACT_SCREEN_TEXT_STAFF_REPLACE | 1u), STAFF_ANSWER_REPLACE},
                                        {TEXT_HANDLE(CONTRACT_SCREEN_TEXT_CANCEL | 1u), STAFF_ANSWER_CANCEL},
                                        {TEXT_HANDLE(), 0}};
    const POPUP_OPTION* options = set == STAFF_POST_EMPTY ? empty : set == STAFF_POST_EXTENDABLE ? extendable : replaceOnly;
    const int32_t answer = Ask(menu, CONTRACT_SCREEN_TEXT_STAFF_POST_ASK, options);
    // The years popup follows only an extend answer. Cancelling it gives -1, which
    // StaffScreen_Answer rejects.
    const int32_t years = answer == STAFF_ANSWER_EXTEND ? AskYears(menu) : 0;
    StaffScreen_Answer(menu, answer, years);
}

void StaffScreen_OnPointerOver(MENU_CONTROLLER* menu)
{
    const NAME_HASH name = FranchiseScreen_HoveredElement(menu);
    for (int32_t row = 0; row < STAFF_POSTS; ++row) {
        if (STAFF_POST_ELEMENTS[row] != name || row == S().row) continue;
        // The pointer can jump over several rows, but the animation is chosen as if the selection
        // came from the neighbouring row on the side it left. Going from row 1 to row 4 plays
        // "selection3to4", and from row 4 to row 1 "selection2to1".
        const int32_t from = row > S().row ? row - 1 : row + 1;
        S().row = row;
        StaffScreen_PlaySelection(menu, from, row);
    }
}

void StaffScreen_OnPointerClick(MENU_CONTROLLER* menu)
{
    const NAME_HASH name = FranchiseScreen_HoveredElement(menu);
    // On the offseason page a click on a post does not confirm; only the action element does.
    // Elsewhere both send the confirm event, which opens the popup for the current row.
    const bool offseason = menu != nullptr && Menu_GetTop(menu) == &FranchiseMenu_Coaching_Personnel_Offseason;
    bool post = name == STAFF_ACTION_ELEMENT;
    for (int32_t row = 0; row < STAFF_POSTS && !offseason; ++row) post = post || STAFF_POST_ELEMENTS[row] == name;
    if (post) Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
}

// ---- Signing lists ----

void StaffHire_SetUp(int32_t kind)
{
    // Starts a list from a cleared context. The role must be set before any row is looked up,
    // since StaffHire_GetRow filters by it. The 2 years are a starting value that StaffHire_Hire
    // overwrites.
    std::memset(&S().context, 0, sizeof S().context);
    S().context.team = Franchise_GetActiveTeam();
    S().context.years = 2;
    S().context.role = Math_ClampInt(kind, 0, STAFF_KINDS - 1);
    S().listCursor = 0;
    S().listFirst = 0;
    // Hiring for an empty post of a kind the team already has needs no cheap candidate.
    if (S().remembered != nullptr && S().replacing == 0) return;
    StaffHire_PrepareCandidate(S().context.role);
}

STAFF_RECORD* StaffHire_PrepareCandidate(int32_t kind)
{
    // Null here means nothing had to be generated, and null at the end means no spare record was
    // found; only a newly filled record is returned.
    if (Staff_CheapCandidateExists(S().remembered, kind)) return nullptr;
    // Only the list's own kind, and only in a record no longer in use: the pool keeps one
    // minimum-salary candidate and the staff table never grows by opening lists.
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m == nullptr || m->teamId != NO_TEAM_ID || Staff_GetState(m) != STAFF_STATE_LEAVING) continue;
        Staff_Generate(m, kind);
        return m;
    }
    return nullptr;
}

int32_t StaffHire_CountRows()
{
    int32_t n = 0;
    while (StaffHire_GetRow(n) != nullptr) ++n;
    return n;
}

// Row numbers count only the available people of the context's role, in record order. The row
// counter drops only when all the earlier tests pass, so row 2 is the third match. Numbers shift
// when somebody's availability changes, so a row should be looked up again rather than kept.
STAFF_RECORD* StaffHire_GetRow(int32_t row)
{
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m != nullptr && m->role == S().context.role && Available(m) && row-- == 0) return m;
    }
    return nullptr;
}

void StaffHire_MoveCursor(int32_t step)
{
    const int32_t rows = StaffHire_CountRows();
    // An empty list keeps the cursor at 0, where StaffHire_GetRow then gives null.
    S().listCursor = rows > 0 ? Math_ClampInt(S().listCursor + step, 0, rows - 1) : 0;
    // Scrolls no further than needed to keep the cursor visible. Moving above the window makes the
    // cursor its first row; moving one row below it shifts the window down by one.
    if (S().listCursor < S().listFirst) S().listFirst = S().listCursor;
    if (S().listCursor >= S().listFirst + STAFF_HIRE_SHOWN_ROWS) S().listFirst = S().listCursor - STAFF_HIRE_SHOWN_ROWS + 1;
}

namespace {

// What an attribute number shows; the header of each is its kind's.
enum : int32_t { ATTR_NONE, ATTR_GRADE_A, ATTR_GRADE_B, ATTR_GRADE_C, ATTR_SECURITY, ATTR_STAGE, ATTR_SEASONS, ATTR_KINDS };
// Indexed by attribute number, with 0 standing for an unused column. Several numbers share one
// meaning, since the panel and the list use different numbers for the same grade.
constexpr int32_t kAttributes[STAFF_ATTRIBUTE_NUMBERS + 1] = {
    ATTR_NONE,
    ATTR_GRADE_A, ATTR_GRADE_A, ATTR_GRADE_B, ATTR_GRADE_C, ATTR_SECURITY,  // 1-5: head coach (panel, list, ...)
    ATTR_GRADE_A, ATTR_GRADE_A, ATTR_GRADE_B, ATTR_GRADE_C, ATTR_STAGE,     // 6-10: assistant coach
    ATTR_GRADE_A, ATTR_GRADE_A, ATTR_STAGE,                                 // 11-13: scout
    ATTR_GRADE_A, ATTR_GRADE_A, ATTR_STAGE,                                 // 14-16: trainer
    ATTR_GRADE_A, ATTR_GRADE_A, ATTR_STAGE,                                 // 17-19: talent scout
    ATTR_SEASONS};                                                          // 20: everyone
static_assert(sizeof kAttributes / sizeof kAttributes[0] == STAFF_ATTRIBUTE_NUMBERS + 1);
// Attribute numbers by staff kind. Kinds with fewer attributes are filled up with 0, which gives
// an empty header and an empty value.
constexpr int32_t kListColumns[STAFF_KINDS][STAFF_HIRE_ATTRIBUTES] = {
    {2, 3, 4, 5, 20}, {7, 8, 9, 10, 20}, {12, 13, 20, 0, 0}, {15, 16, 20, 0, 0}, {18, 19, 20, 0, 0}};
// Attribute numbers by post row, not by kind: rows 3 to 5 repeat the scout's numbers, and row 2
// holds those of the talent scout.
constexpr int32_t kPanelColumns[STAFF_POSTS][STAFF_HIRE_ATTRIBUTES] = {
    {1, 3, 4, 5, 20}, {6, 8, 9, 10, 20}, {17, 19, 20, 0, 0}, {11, 13, 20, 0, 0}, {11, 13, 20, 0, 0}, {11, 13, 20, 0, 0}, {14, 16, 20, 0, 0}};

int32_t AttributeKind(int32_t attribute) { return attribute >= 1 && attribute <= STAFF_ATTRIBUTE_NUMBERS ? kAttributes[attribute] : ATTR_NONE; }

}  // namespace

int32_t StaffHire_ListAttribute(int32_t kind, int32_t column)
{
    if (kind < 0 || kind >= STAFF_KINDS || column < 0 || column >= STAFF_HIRE_ATTRIBUTES) return 0;
    return kListColumns[kind][column];
}

int32_t StaffScreen_PanelAttribute(int32_t row, int32_t column)
{
    if (row < 0 || row >= STAFF_POSTS || column < 0 || column >= STAFF_HIRE_ATTRIBUTES) return 0;
    return kPanelColumns[row][column];
}

TEXT_HANDLE Staff_AttributeHeader(int32_t attribute)
{
    const int32_t kind = AttributeKind(attribute);
    if (kind == ATTR_NONE) return TEXT_HANDLE();
    // The header strings follow the order of the ATTR_ values, two ids apart. ATTR_SECURITY is 4,
    // so it uses the first id plus 6. Reordering that enum would change the headers.
    return TEXT_HANDLE((CONTRACT_SCREEN_TEXT_STAFF_ATTRIBUTES + 2u * static_cast<uint32_t>(kind - ATTR_GRADE_A)) | 1u);
}

TEXT_HANDLE Staff_AttributeText(const STAFF_RECORD* person, int32_t attribute)
{
    if (person == nullptr) return TEXT_HANDLE();
    const auto number = [](int32_t v) { return FranchiseScreen_TextWithInt(CONTRACT_SCREEN_TEXT_STAFF_NUMBER, v); };
    const auto grade = [person](int32_t which) {
        // The skill is clamped to the known levels before it selects a level text.
        return Staff_GetLevelText(static_cast<uint32_t>(Math_ClampInt(Staff_GetSkill(person, which), 0, ROSTER_STAFF_LEVELS - 1)));
    };
    switch (AttributeKind(attribute)) {
    case ATTR_GRADE_A: return grade(0);
    case ATTR_GRADE_B: return grade(1);
    case ATTR_GRADE_C: return grade(2);
    case ATTR_SECURITY: return number(Staff_GetJobSecurity(person));
    case ATTR_STAGE: return number(Staff_GetCareerStage(person));
    case ATTR_SEASONS: return number(Staff_GetCareerYears(person));
    default: return TEXT_HANDLE();
    }
}

TEXT_HANDLE StaffHire_RoleText(const STAFF_RECORD* person, int32_t kind)
{
    if (person == nullptr || kind < 0 || kind >= STAFF_KINDS) return TEXT_HANDLE();
    // Kinds 0 and 1 have one role name each. The other three have a name for each of three grades,
    // stored as nine strings in a row: kind 3 with grade 1 is string 3 * 1 + 1 = 4, at the first
    // id plus 8.
    if (kind < 2) return Staff_GetRoleText(static_cast<uint32_t>(kind));
    const int32_t grade = Math_ClampInt(Staff_GetSkill(person, 0), 0, 2);
    return TEXT_HANDLE((CONTRACT_SCREEN_TEXT_STAFF_GRADE_ROLES + 2u * static_cast<uint32_t>(3 * (kind - 2) + grade)) | 1u);
}

// Hires a candidate from the open list and returns 1 only when the contract was made. A years
// value of 0 or less means ask the user. Failures after the candidate check leave the list open
// and the replacing mark set, so another candidate can be tried.
int32_t StaffHire_Hire(MENU_CONTROLLER* menu, STAFF_RECORD* candidate, int32_t years)
{
    const int32_t kind = S().context.role;
    // An empty list arrives here as a null candidate. The user is told and the list is closed, but
    // only if it is still the top page.
    if (candidate == nullptr || candidate->role != kind) {
        Franchise_ShowInfo(CONTRACT_SCREEN_TEXT_STAFF_NONE | 1u, menu);
        if (menu != nullptr && Menu_GetTop(menu) == ListOf(kind)) Menu_Pop(menu);
        return 0;
    }
    const int32_t offer = Staff_AskingSalaryForActiveTeam(candidate, kind);
    const int32_t minimum = Staff_BasePrice(kind);
    // Someone asking no more than the kind's base price passes whatever the budget. This is why
    // StaffHire_SetUp prepares a cheap candidate: a team without staff room can still fill the
    // post. The refusal text names that minimum, not the offer.
    if (minimum < offer && StaffScreen_BudgetLeft() < offer) {
        TEXT_HANDLE money{}, role = Staff_GetRoleText(static_cast<uint32_t>(kind)), out{};
        TEXT_HANDLE format = CONTRACT_SCREEN_TEXT_STAFF_OVER_BUDGET | 1u;
        Money_FormatText(minimum, &money);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&money), TextArg(&role)}};
        TextHandle_MakeFormatted(&out, &format, args);
        Franchise_ShowInfo(out, menu);
        TextHandle_Release(&out);
        TextHandle_Release(&money);
        TextHandle_Release(&role);
        return 0;
    }
    if (years <= 0) years = AskYears(menu);
    if (years < 1 || years > MAX_YEARS) return 0;
    S().context.staff = candidate;
    S().context.salary = offer;
    S().context.years = years;
    // The remembered person is handed over only for a replacement. For an empty post he may be
    // another holder of the same kind, who must keep his job.
    if (!Staff_OfferContract(&S().context, S().replacing != 0 ? S().remembered : nullptr, menu)) return 0;
    S().replacing = 0;
    S().remembered = nullptr;
    if (menu != nullptr && Menu_GetTop(menu) == ListOf(kind)) Menu_Pop(menu);
    return 1;
}

// ---- Menu records ----

namespace {

void PersonnelOpen(MENU_CONTROLLER*) { S().row = 0; }
void PersonnelReady(MENU_CONTROLLER* menu)
{
    // Drops a replacement that was begun but not completed.
    S().replacing = 0;
    // Equal rows select the resting animation, such as "selection0", so the highlight matches the
    // current row.
    StaffScreen_PlaySelection(menu, S().row, S().row);
    Logo_SetSlot(LOGO_SLOT_TEAM, Franchise_GetActiveTeam());
    if (GameMode_GetPhase() == 0) Menu_SetPageText(menu, PAGE_TEXT_HINT, TEXT_HANDLE(CONTRACT_SCREEN_TEXT_STAFF_HINT | 1u));
}
void BudgetText(MENU_CONTROLLER* menu)
{
    TEXT_HANDLE text = Budget();
    Menu_SetPageText(menu, PAGE_TEXT_BUDGET, text);
    TextHandle_Release(&text);
}
void PersonnelLeave(MENU_CONTROLLER* menu) { FranchiseHub_Return(menu); }
void RowUp(MENU_CONTROLLER* menu) { StaffScreen_StepRow(menu, -1); }
void RowDown(MENU_CONTROLLER* menu) { StaffScreen_StepRow(menu, 1); }

// ---- Layout: each post's title and holder ----

void PostField(void* a)
{
    // The user value holds the row in its low byte and the field above it: 0 for the post's title,
    // 1 for the holder's name.
    const uint32_t user = FranchiseScreen_LayoutUser(a);
    const int32_t row = static_cast<int32_t>(user & 0xFFu);
    if (user >> 8 == 0) {
        FranchiseScreen_SetLayoutText(a, Staff_GetRoleText(static_cast<uint32_t>(StaffScreen_PostKind(row))));
        return;
    }
    // Goes through the post's options so that a leaving holder is shown as an empty post, in line
    // with the popup offered for it.
    const STAFF_RECORD* holder = StaffScreen_PostOptions(row) == STAFF_POST_EMPTY ? nullptr : StaffScreen_GetHolder(row);
    FranchiseScreen_SetLayoutText(a, holder != nullptr ? Staff_GetFullNameText(holder) : TEXT_HANDLE(CONTRACT_SCREEN_TEXT_STAFF_EMPTY | 1u));
}

struct POST_TEXTS {
    // Two texts per post and one entry left zeroed to end the table.
    LAYOUT_TEXT_ENTRY entries[2 * STAFF_POSTS + 1];
};
constexpr POST_TEXTS MakePostTexts()
{
    POST_TEXTS t{};
    for (uint32_t row = 0; row < STAFF_POSTS; ++row) {
        t.entries[2 * row] = {STAFF_POST_ELEMENTS[row], Hash_NarrowConst("TITLE"), PostField, row};
        t.entries[2 * row + 1] = {STAFF_POST_ELEMENTS[row], Hash_NarrowConst("NAME"), PostField, row | 0x100u};
    }
    return t;
}
constexpr POST_TEXTS kPostTexts = MakePostTexts();
const LAYOUT_CALLBACK_TABLE kPostCallbacks = {kPostTexts.entries, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The kind is a template argument because a menu action takes a plain function of the menu only;
// each signing list gets its own instance.
template <int32_t KIND>
void HireSetUp(MENU_CONTROLLER* menu)
{
    StaffHire_SetUp(KIND);
    BudgetText(menu);
}
void HireUp(MENU_CONTROLLER*) { StaffHire_MoveCursor(-1); }
void HireDown(MENU_CONTROLLER*) { StaffHire_MoveCursor(1); }
// Passing 0 years makes StaffHire_Hire ask for them. With an empty list the candidate is null,
// which it also handles.
void HireChoose(MENU_CONTROLLER* menu) { StaffHire_Hire(menu, StaffHire_GetRow(S().listCursor), 0); }
// The cursor row's person in the panel's portrait.
void HireFrame(MENU_CONTROLLER*) { PortraitPerson_Set(0, StaffHire_GetRow(S().listCursor)); }

// ---- Layout of the signing lists: the table's headers and shown rows, the replaced person's panel ----

enum : uint32_t {
    HIRE_HEADER_ROW = 0xFFu,
    HIRE_NAME = 0,
    HIRE_ATTRIBUTE = 1,  // 1..5
    HIRE_SALARY = 6,
    HIRE_ROLE = 7,
    HIRE_COLUMNS = 8,
    PANEL_NAME = 0,
    PANEL_LABEL = 1,  // 1..5
    PANEL_VALUE = 6,  // 6..10
};

void HireField(void* a)
{
    // The row is in the low byte and the column above it, so 0x602 is the salary in shown row 2.
    // Row 0xFF is the header.
    const uint32_t user = FranchiseScreen_LayoutUser(a);
    const uint32_t row = user & 0xFFu, column = user >> 8;
    const int32_t kind = S().context.role;
    if (row == HIRE_HEADER_ROW) {
        if (column == HIRE_NAME) FranchiseScreen_SetLayoutText(a, TEXT_HANDLE(CONTRACT_SCREEN_TEXT_STAFF_COLUMNS | 1u));
        else if (column == HIRE_SALARY) FranchiseScreen_SetLayoutText(a, TEXT_HANDLE((CONTRACT_SCREEN_TEXT_STAFF_COLUMNS + 2u) | 1u));
        else if (column == HIRE_ROLE) FranchiseScreen_SetLayoutText(a, TEXT_HANDLE((CONTRACT_SCREEN_TEXT_STAFF_COLUMNS + 4u) | 1u));
        else FranchiseScreen_SetLayoutText(a, Staff_AttributeHeader(StaffHire_ListAttribute(kind, static_cast<int32_t>(column - HIRE_ATTRIBUTE))));
        return;
    }
    // Shown rows are relative to the scroll position: with listFirst 3, shown row 2 is list row 5.
    // Rows past the end return before any text or colour is set.
    const int32_t index = S().listFirst + static_cast<int32_t>(row);
    const STAFF_RECORD* m = StaffHire_GetRow(index);
    if (m == nullptr) return;
    if (column == HIRE_NAME) {
        FranchiseScreen_SetLayoutText(a, Staff_GetFullNameText(m));
    } else if (column == HIRE_SALARY) {
        TEXT_HANDLE money{};
        Money_FormatText(Staff_AskingSalaryForActiveTeam(m, kind), &money);
        FranchiseScreen_SetLayoutText(a, money);
    } else if (column == HIRE_ROLE) {
        FranchiseScreen_SetLayoutText(a, StaffHire_RoleText(m, kind));
    } else {
        FranchiseScreen_SetLayoutText(a, Staff_AttributeText(m, StaffHire_ListAttribute(kind, static_cast<int32_t>(column - HIRE_ATTRIBUTE))));
    }
    FranchiseScreen_SetLayoutColour(a, index == S().listCursor ? STAFF_HIRE_CURSOR_COLOUR : STAFF_HIRE_ROW_COLOUR);
}

// The person the hire replaces, with the attributes of his post; an empty post says so.
void PanelField(void* a)
{
    // Here the user value is the column alone. Columns 1 to 5 are labels and 6 to 10 their values,
    // so 3 and 8 both refer to attribute column 2 of the post's row.
    const uint32_t column = FranchiseScreen_LayoutUser(a);
    const STAFF_RECORD* replaced = S().replacing != 0 ? S().remembered : nullptr;
    if (column == PANEL_NAME) {
        FranchiseScreen_SetLayoutText(a, replaced != nullptr ? Staff_GetFullNameText(replaced) : TEXT_HANDLE(CONTRACT_SCREEN_TEXT_STAFF_EMPTY | 1u));
        return;
    }
    if (replaced == nullptr) return;
    const bool label = column < PANEL_VALUE;
    const int32_t attribute = StaffScreen_PanelAttribute(S().row, static_cast<int32_t>(column - (label ? PANEL_LABEL : PANEL_VALUE)));
    FranchiseScreen_SetLayoutText(a, label ? Staff_AttributeHeader(attribute) : Staff_AttributeText(replaced, attribute));
}

// Joins stem, number and tail and hashes the result: "HIRE", 2 and "_SALARY" give "HIRE2_SALARY".
// A negative number is left out. The number takes a single character, so it must stay below 10,
// and the whole name must fit 31 characters.
constexpr NAME_HASH FieldHash(const char* stem, int32_t n, const char* tail)
{
    char name[32] = {};
    int32_t at = 0;
    for (int32_t i = 0; stem[i] != 0; ++i) name[at++] = stem[i];
    if (n >= 0) name[at++] = static_cast<char>('0' + n);
    for (int32_t i = 0; tail[i] != 0; ++i) name[at++] = tail[i];
    return Hash_NarrowConst(name);
}

constexpr int32_t kHireFields = HIRE_COLUMNS * (STAFF_HIRE_SHOWN_ROWS + 1);
constexpr int32_t kPanelFields = 1 + 2 * STAFF_HIRE_ATTRIBUTES;
struct HIRE_TEXTS {
    // Sized for exactly the entries MakeHireTexts writes: the header and shown rows, the panel's
    // name, labels and values, and the end entry. A new column or panel field must be counted in
    // the constants above.
    LAYOUT_TEXT_ENTRY entries[kHireFields + kPanelFields + 1];
};
constexpr HIRE_TEXTS MakeHireTexts()
{
    HIRE_TEXTS t{};
    int32_t n = 0;
    const char* const kTails[HIRE_COLUMNS] = {"_NAME", "_ATTR0", "_ATTR1", "_ATTR2", "_ATTR3", "_ATTR4", "_SALARY", "_ROLE"};
    // Row -1 stands for the header, which has unnumbered names and is stored as row 0xFF.
    for (int32_t row = -1; row < STAFF_HIRE_SHOWN_ROWS; ++row)
        for (uint32_t c = 0; c < HIRE_COLUMNS; ++c) {
            const uint32_t r = row < 0 ? HIRE_HEADER_ROW : static_cast<uint32_t>(row);
            t.entries[n++] = {STAFF_HIRE_ROWS_ELEMENT, row < 0 ? FieldHash("HIRE_HEADER", -1, kTails[c]) : FieldHash("HIRE", row, kTails[c]),
                              HireField, r | c << 8};
        }
    t.entries[n++] = {STAFF_HIRE_PANEL_ELEMENT, Hash_NarrowConst("REPLACED_NAME"), PanelField, PANEL_NAME};
    for (int32_t k = 0; k < STAFF_HIRE_ATTRIBUTES; ++k) {
        t.entries[n++] = {STAFF_HIRE_PANEL_ELEMENT, FieldHash("REPLACED_LABEL", k, ""), PanelField, PANEL_LABEL + static_cast<uint32_t>(k)};
        t.entries[n++] = {STAFF_HIRE_PANEL_ELEMENT, FieldHash("REPLACED_VALUE", k, ""), PanelField, PANEL_VALUE + static_cast<uint32_t>(k)};
    }
    t.entries[n] = {0, 0, nullptr, 0};
    return t;
}
constexpr HIRE_TEXTS kHireTexts = MakeHireTexts();
const LAYOUT_OBJECT_ENTRY kHireObjects[] = {{STAFF_HIRE_PANEL_ELEMENT, u"hire_portrait_mat", Callbacks_PersonPortrait, 0}, {0, nullptr, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kHireCallbacks = {kHireTexts.entries, nullptr, kHireObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_ACTION kOpen[] = {MenuAction_Call(PersonnelOpen), MenuAction_End()};
const MENU_ACTION kReady[] = {MenuAction_Call(PersonnelReady), MenuAction_End()};
const MENU_ACTION kBudget[] = {MenuAction_Call(BudgetText), MenuAction_End()};
const MENU_ACTION kLeave[] = {MenuAction_Call(PersonnelLeave), MenuAction_End()};
const MENU_ACTION kAction[] = {MenuAction_Call(StaffScreen_PostAction), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(RowUp), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(RowDown), MenuAction_End()};
const MENU_ACTION kOver[] = {MenuAction_Call(StaffScreen_OnPointerOver), MenuAction_End()};
const MENU_ACTION kClick[] = {MenuAction_Call(StaffScreen_OnPointerClick), MenuAction_End()};
// The budget text is set again on each frame event, so an extension made from the popup shows
// without reopening the page.
const MENU_EVENT_PAIR kPersonnelEvents[] = {
    {MENU_EVENT_ENTER, kOpen}, {MENU_EVENT_READY, kReady}, {MENU_EVENT_FRAME, kBudget}, {MENU_EVENT_SELECT, kLeave},
    {MENU_EVENT_CONFIRM, kAction}, {MENU_EVENT_UP, kUp},   {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_POINTER_OVER, kOver}, {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};

const MENU_ACTION kHireUp[] = {MenuAction_Call(HireUp), MenuAction_End()};
const MENU_ACTION kHireDown[] = {MenuAction_Call(HireDown), MenuAction_End()};
const MENU_ACTION kHireChoose[] = {MenuAction_Call(HireChoose), MenuAction_End()};
const MENU_ACTION kHireFrame[] = {MenuAction_Call(HireFrame), MenuAction_End()};
// Defines one list's event table. Only the enter action differs between kinds; cursor moves,
// choosing and the portrait are shared and take the kind from the context.
#define HIRE_EVENTS(name, kind)                                                                                   \
    const MENU_ACTION name##Open[] = {MenuAction_Call(HireSetUp<kind>), MenuAction_End()};                        \
    const MENU_EVENT_PAIR name[] = {{MENU_EVENT_ENTER, name##Open}, {MENU_EVENT_READY, kBudget},                  \
                                    {MENU_EVENT_FRAME, kHireFrame}, {MENU_EVENT_CONFIRM, kHireChoose},            \
                                    {MENU_EVENT_UP, kHireUp}, {MENU_EVENT_DOWN, kHireDown}, {0, nullptr}};
HIRE_EVENTS(kCoachEvents, 0)
HIRE_EVENTS(kAssistantEvents, 1)
HIRE_EVENTS(kScoutEvents, 2)
HIRE_EVENTS(kTrainerEvents, 3)
HIRE_EVENTS(kTalentScoutEvents, 4)
#undef HIRE_EVENTS

}  // namespace

const MENU_DEFINITION FranchiseMenu_Coaching_Personnel =
    Menu_StandardPage(u"FranchiseMenu_Coaching_Personnel", kPersonnelEvents, u"general_manager_staff",
                      MENU_DEF_BACK | MENU_DEF_SELECT, &kPostCallbacks);
// Shares events, layout and callbacks with the page above, but needs to be a separate definition:
// StaffScreen_OnPointerClick recognises the offseason by this object's address.
const MENU_DEFINITION FranchiseMenu_Coaching_Personnel_Offseason = Menu_StandardPage(
    u"FranchiseMenu_Coaching_Personnel_Offseason", kPersonnelEvents, u"general_manager_staff", MENU_DEF_BACK | MENU_DEF_SELECT,
    &kPostCallbacks);
const MENU_DEFINITION FranchiseMenu_Coaching_SignCoach =
    Menu_StandardPage(u"FranchiseMenu_Coaching_SignCoach", kCoachEvents, u"coach_hire", MENU_DEF_BACK, &kHireCallbacks);
const MENU_DEFINITION FranchiseMenu_Coaching_SignAssistant =
    Menu_StandardPage(u"FranchiseMenu_Coaching_SignAssistant", kAssistantEvents, u"coach_hire", MENU_DEF_BACK, &kHireCallbacks);
const MENU_DEFINITION FranchiseMenu_Coaching_SignScout =
    Menu_StandardPage(u"FranchiseMenu_Coaching_SignScout", kScoutEvents, u"coach_hire", MENU_DEF_BACK, &kHireCallbacks);
const MENU_DEFINITION FranchiseMenu_Coaching_SignTrainer =
    Menu_StandardPage(u"FranchiseMenu_Coaching_SignTrainer", kTrainerEvents, u"coach_hire", MENU_DEF_BACK, &kHireCallbacks);
const MENU_DEFINITION FranchiseMenu_Coaching_SignTalentScout =
    Menu_StandardPage(u"FranchiseMenu_Coaching_SignTalentScout", kTalentScoutEvents, u"coach_hire", MENU_DEF_BACK, &kHireCallbacks);
