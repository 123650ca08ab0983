// The attribute editor over a page of the menu engine: the top list with its create-new entry,
// the rows of a category as option items, stepping with wrap and validators, disabled and hidden
// rows and the category switch with its leave check.
#include "common/code/menus/createmenu.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/optionsmenu.h"
#include "tests/support/menu_fixture.h"

namespace {

// The edited object. The two number fields let a test tell which row was stepped, state feeds
// StateOf, and changed counts the runs of the changed callback.
struct RECORD {
    int32_t value = 0;
    int32_t other = 0;
    int32_t state = CREATE_ROW_ENABLED;
    int32_t changed = 0;
};

// Tests and callbacks compare records by address, so this array is the one home of every record.
// Item does no range check, so g_count must stay at 3 or below.
RECORD g_records[3];
int32_t g_count = 0;
bool g_free = true;
std::vector<void*> g_chosen;
std::vector<void*> g_removed;
int32_t g_leaveAnswer = 1;
int32_t g_refuseFrom = 1000;  // the validator refuses values at and above this

int32_t Get(void* r) { return static_cast<RECORD*>(r)->value; }
void Set(void* r, int32_t v) { static_cast<RECORD*>(r)->value = v; }
int32_t GetOther(void* r) { return static_cast<RECORD*>(r)->other; }
void SetOther(void* r, int32_t v) { static_cast<RECORD*>(r)->other = v; }
// Validators answer 1 to accept a value and 0 to refuse it. Stepping up from 2 under this one
// offers 3, which is refused, then 4, which is taken.
int32_t RefuseOdd(void*, int32_t v) { return v % 2 == 0 ? 1 : 0; }
int32_t RefuseFrom(void*, int32_t v) { return v < g_refuseFrom ? 1 : 0; }
int32_t StateOf(void* r) { return static_cast<RECORD*>(r)->state; }
int32_t Hidden(void*) { return CREATE_ROW_HIDDEN; }
// Ignores the row it is told about and counts on record 0, because StartRows puts every row on
// that record.
void Changed(const CREATE_ROW*) { ++g_records[0].changed; }
int32_t Count() { return g_count; }
void* Item(int32_t i) { return &g_records[i]; }
void Choose(void* r) { g_chosen.push_back(r); }
void Remove(void* r) { g_removed.push_back(r); }
int32_t HasFree(CREATE_MENU_SETUP*) { return g_free ? 1 : 0; }
// The answer 1 lets a category switch go on and 0 holds the user in the category; the tests change
// it through g_leaveAnswer.
int32_t Leave(void*, MENU_CONTROLLER*) { return g_leaveAnswer; }

// Builds a row over the value field. The row starts zeroed, so callbacks that are not passed stay
// null, which means no validator and no state check. A test that needs the second field replaces
// get and set afterwards.
CREATE_ROW Value(int32_t min, int32_t max, int32_t step, int32_t wrap, int32_t (*validate)(void*, int32_t) = nullptr,
                 int32_t (*state)(void*) = nullptr)
{
    CREATE_ROW r{};
    r.kind = CREATE_ROW_VALUE;
    r.label = 0x100u;
    r.get = Get;
    r.set = Set;
    r.validate = validate;
    r.state = state;
    r.wrap = wrap;
    r.min = min;
    r.max = max;
    r.step = step;
    return r;
}

class CreateMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The globals outlive a single test, so each one goes back to its starting value here; a
        // count or answer left over would change what the next test sees.
        for (RECORD& r : g_records) r = RECORD{};
        g_count = 0;
        g_free = true;
        g_chosen.clear();
        g_removed.clear();
        g_leaveAnswer = 1;
        g_refuseFrom = 1000;
        page_ = Definition(u"Editor");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // page that the editor fills.
        ASSERT_GT(Start(&page_), 0);
        setup_ = CREATE_MENU_SETUP{};
        setup_.changed = Changed;
        setup_.count = Count;
        setup_.item = Item;
        setup_.choose = Choose;
        setup_.remove = Remove;
        setup_.hasFreeSlot = HasFree;
    }
    void TearDown() override
    {
        // The set-up, rows and page are members of this fixture and die with it, so the editor is
        // stopped while they still exist and before the base class tears down.
        CreateMenu_Stop(Controller());
        MenuFixture::TearDown();
    }
    // Rows in the given categories on record 0, straight in the rows.
    void StartRows(std::vector<std::vector<CREATE_ROW>> categories)
    {
        // Kept in members because the categories point into these vectors after this call returns,
        // and the tests pass addresses such as &rows_[0][0] to the editor.
        rows_ = std::move(categories);
        categories_.clear();
        for (auto& rows : rows_) {
            // A zeroed row closes each list and is not counted as an item. It is added before
            // data() is taken, since growing the vector can move the rows.
            rows.push_back(CREATE_ROW{});
            categories_.push_back(CREATE_CATEGORY{0x200u, u"icon_vitals", rows.data(), Leave, 0, 0});
        }
        setup_.categoryCount = static_cast<int32_t>(categories_.size());
        // Taken only after the loop, because each push_back may move the category array.
        setup_.categories = categories_.data();
        setup_.record = &g_records[0];
        CreateMenu_Start(Controller(), &setup_);
    }
    MENU_DEFINITION page_{};
    CREATE_MENU_SETUP setup_{};
    std::vector<std::vector<CREATE_ROW>> rows_;
    std::vector<CREATE_CATEGORY> categories_;
};

// Each case is one step on a fresh row. Clamping shows in 250 + 8 = 258, which becomes 255.
// Skipping and wrapping combine in the step up from 8: 9 is odd and refused, the search wraps to
// 0, and 0 is accepted.
TEST_F(CreateMenuTest, SteppingWrapsClampsAndSkipsRefusedValues)
{
    struct CASE {
        const char* what;
        CREATE_ROW row;
        int32_t from;
        bool up;
        int32_t expected;
    } const cases[] = {
        {"past max with wrap lands on min", Value(1, 50, 1, 1), 50, true, 1},
        {"below min with wrap lands on max", Value(1, 50, 1, 1), 1, false, 50},
        {"max without wrap stays", Value(0, 10, 1, 0), 10, true, 10},
        {"min without wrap stays", Value(0, 10, 1, 0), 0, false, 0},
        {"a step past max clamps to max", Value(-255, 255, 8, 0), 250, true, 255},
        {"a step past min clamps to min", Value(-255, 255, 8, 0), -250, false, -255},
        {"refused values are skipped up", Value(0, 9, 1, 1, RefuseOdd), 2, true, 4},
        {"refused values are skipped over the wrap", Value(0, 9, 1, 1, RefuseOdd), 8, true, 0},
        {"refused values are skipped down over the wrap", Value(0, 9, 1, 1, RefuseOdd), 0, false, 8},
    };
    for (const CASE& c : cases) {
        StartRows({{c.row}});
        // The step reads the start value through the row's getter, so it can be set after the rows
        // are built. The row is passed by address, which keeps the cursor out of these cases.
        g_records[0].value = c.from;
        if (c.up) CreateMenu_RowIncrement(&rows_[0][0]);
        else CreateMenu_RowDecrement(&rows_[0][0]);
        EXPECT_EQ(g_records[0].value, c.expected) << c.what;
    }
}

TEST_F(CreateMenuTest, ARowThatRefusesEveryValueKeepsItsValueAndReturns)
{
    g_refuseFrom = -1;  // nothing is accepted
    // All 1,000,001 values of the range lie above -1 and are refused. With wrap on, a search that
    // only stopped at an accepted value would never return, so the step has to give up by itself
    // and answer 0.
    StartRows({{Value(0, 1000000, 1, 1, RefuseFrom)}});
    g_records[0].value = 7;
    EXPECT_EQ(CreateMenu_RowIncrement(&rows_[0][0]), 0);
    EXPECT_EQ(CreateMenu_RowDecrement(&rows_[0][0]), 0);
    EXPECT_EQ(g_records[0].value, 7);
    EXPECT_EQ(g_records[0].changed, 0) << "nothing changed, nothing reported";
}

TEST_F(CreateMenuTest, ADisabledRowDoesNotChangeAndAHiddenRowHasNoItem)
{
    StartRows({{Value(0, 10, 1, 1, nullptr, StateOf), Value(0, 10, 1, 1, nullptr, Hidden), Value(0, 10, 1, 1)}});
    EXPECT_EQ(CreateMenu_GetState()->itemCount, 2) << "the hidden row is left out";
    // Entry numbers and row numbers part after a hidden row: entry 0 is row 0, but entry 1 is row
    // 2. Code that starts from an entry must map it back through this call.
    EXPECT_EQ(CreateMenu_RowOfItem(&page_.entries[1]), &rows_[0][2]);
    g_records[0].state = CREATE_ROW_DISABLED;
    // The state lives in the record, so the entry is refreshed before its disabled flag is read.
    OptionsMenu_Refresh(Controller(), 1);
    EXPECT_NE(page_.entries[0].state.flags & MENU_ENTRY_DISABLED, 0u) << "shown greyed";
    OptionsMenu_SetCursor(0);
    CreateMenu_Select(Controller());
    EXPECT_EQ(CreateMenu_RowIncrement(&rows_[0][0]), 0);
    EXPECT_EQ(g_records[0].value, 0);
    g_records[0].state = CREATE_ROW_ENABLED;
    EXPECT_EQ(CreateMenu_RowIncrement(&rows_[0][0]), 1);
    EXPECT_EQ(g_records[0].value, 1);
    // A count of 1 also proves that the select and the step on the disabled row reported nothing.
    EXPECT_EQ(g_records[0].changed, 1) << "the changed callback runs once for the step";
}

TEST_F(CreateMenuTest, SelectAndSecondaryStepTheFocusedRowThroughTheOptionList)
{
    // Both rows edit record 0 but different fields, so a step that reached the wrong row would
    // show up in value.
    CREATE_ROW other = Value(0, 3, 1, 1);
    other.get = GetOther;
    other.set = SetOther;
    StartRows({{Value(0, 10, 1, 1), other}});
    OptionsMenu_SetCursor(1);
    // Moving the cursor belongs to the option list; the sync brings the editor's focused row in
    // line before it is read.
    CreateMenu_SyncItems(Controller());
    EXPECT_EQ(CreateMenu_GetFocusedRow(), &rows_[0][1]);
    CreateMenu_Select(Controller());
    CreateMenu_Select(Controller());
    EXPECT_EQ(g_records[0].other, 2);
    // Select steps up, 0 to 1 to 2, and the secondary button steps back down to 1.
    CreateMenu_Secondary(Controller());
    EXPECT_EQ(g_records[0].other, 1);
    EXPECT_EQ(g_records[0].value, 0) << "only the focused row";
}

TEST_F(CreateMenuTest, ShoulderButtonsSwitchCategoriesWithWrapOnlyWhenTheLeaveCheckPasses)
{
    StartRows({{Value(0, 1, 1, 1)}});
    EXPECT_EQ(CreateMenu_HasCategoryChoice(), 0) << "a single category shows no hints";
    CreateMenu_NextCategory(Controller());
    EXPECT_EQ(CreateMenu_GetState()->category, 0);

    // Three categories, the middle one all hidden: it is skipped.
    StartRows({{Value(0, 1, 1, 1)}, {Value(0, 1, 1, 1, nullptr, Hidden)}, {Value(0, 1, 1, 1), Value(0, 1, 1, 1)}});
    // Categories are counted and numbered among the shown ones only, so category 1 here is
    // categories_[2].
    EXPECT_EQ(CreateMenu_GetState()->categories, 2);
    EXPECT_EQ(CreateMenu_HasCategoryChoice(), 1);
    CreateMenu_PrevCategory(Controller());
    EXPECT_EQ(CreateMenu_GetState()->category, 1) << "back from the first wraps to the last";
    EXPECT_EQ(CreateMenu_GetState()->itemCount, 2);
    // Slots count from the current category: slot 0 is category 1 itself, and slot 1 is (1 + 1)
    // mod 2 = 0, the first one.
    EXPECT_EQ(CreateMenu_GetCategory(0), &categories_[2]);
    EXPECT_EQ(CreateMenu_GetCategory(1), &categories_[0]) << "the slots wrap over the shown categories";
    g_leaveAnswer = 0;
    CreateMenu_NextCategory(Controller());
    EXPECT_EQ(CreateMenu_GetState()->category, 1) << "the leave check keeps the user here";
    g_leaveAnswer = 1;
    CreateMenu_NextCategory(Controller());
    EXPECT_EQ(CreateMenu_GetState()->category, 0);
    CreateMenu_Refresh(Controller());
    EXPECT_EQ(CreateMenu_GetState()->category, 0) << "a rebuild keeps the category";
}

TEST_F(CreateMenuTest, TheTopListOffersTheRecordsAndAFreeSlotOrGoesStraightToANewRecord)
{
    // Must be set before StartRows starts the editor. With g_count still 0 there is nothing to
    // list, so choose gets a null record, which stands for a new one, and the editor shows no
    // state of its own.
    setup_.hasTopList = 1;
    StartRows({{Value(0, 1, 1, 1)}});
    ASSERT_EQ(g_chosen.size(), 1u) << "no record: choose at once";
    EXPECT_EQ(g_chosen[0], nullptr);
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_NONE);

    g_count = 2;
    CreateMenu_Start(Controller(), &setup_);
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_TOP_LIST);
    EXPECT_EQ(page_.entryCount, 3) << "two records and the create-new entry";
    // The editor writes the focused record back into the caller's set-up, so this field follows
    // the cursor while the top list is shown.
    EXPECT_EQ(setup_.record, &g_records[0]) << "the record under the cursor";
    // The create-new entry comes after the records, so with two records it is index 2, and
    // focusing it turns the set-up's record to null.
    OptionsMenu_SetCursor(2);
    CreateMenu_SyncItems(Controller());
    EXPECT_EQ(setup_.record, nullptr);
    EXPECT_EQ(CreateMenu_IsCreateNewFocused(), 1);
    CreateMenu_Secondary(Controller());
    EXPECT_TRUE(g_removed.empty()) << "the create-new entry cannot be deleted";
    OptionsMenu_SetCursor(1);
    CreateMenu_Secondary(Controller());
    ASSERT_EQ(g_removed.size(), 1u);
    EXPECT_EQ(g_removed[0], &g_records[1]);
    // The cursor is placed again so that the select does not depend on where the removal left it.
    // Remove only notes the pointer, so both records are still listed.
    OptionsMenu_SetCursor(1);
    CreateMenu_Select(Controller());
    ASSERT_EQ(g_chosen.size(), 2u);
    EXPECT_EQ(g_chosen[1], &g_records[1]);

    g_free = false;
    // Entering the state builds the list again, and that is when the free-slot answer is asked for
    // anew.
    CreateMenu_SetState(Controller(), CREATE_STATE_TOP_LIST);
    EXPECT_EQ(page_.entryCount, 2) << "no free slot: no create-new entry";
    CreateMenu_SetState(Controller(), CREATE_STATE_ROWS);
    EXPECT_EQ(page_.entryCount, 1);
    CreateMenu_Leave(Controller());
    // Leaving takes back the count and the pointer together, so the page keeps no reference to the
    // editor's items.
    EXPECT_EQ(page_.entryCount, 0);
    EXPECT_EQ(page_.entries, nullptr);
}

// A screen pushed over an editor page takes the page's items when the page is left; coming back,
// the page's refresh builds what it showed again, with its category and cursor.
TEST_F(CreateMenuTest, APagePushedOverTheEditorLeavesItsItemsWholeOnReturn)
{
    StartRows({{Value(0, 1, 1, 1)}, {Value(0, 1, 1, 1), Value(0, 9, 1, 1), Value(0, 1, 1, 1)}});
    // The second category and its last row are chosen because neither is a default: a return that
    // merely started over would show category 0 and cursor 0.
    CreateMenu_NextCategory(Controller());
    OptionsMenu_SetCursor(2);
    CreateMenu_SyncItems(Controller());
    MENU_DEFINITION over = Definition(u"Over");
    CreateMenu_Leave(Controller());  // the page's own leave event
    Menu_Push(Controller(), &over);
    ASSERT_EQ(Menu_GetTop(Controller()), &over);
    // The editor's own page is not on top now, so the refresh must build nothing, yet it must not
    // lose what was remembered for the return.
    CreateMenu_Refresh(Controller());
    EXPECT_EQ(over.entryCount, 0) << "another page gets none of the editor's items";
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_NONE);
    Menu_Pop(Controller());
    CreateMenu_Refresh(Controller());  // the page's entered event
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_ROWS) << "the rows come back";
    EXPECT_EQ(CreateMenu_GetState()->category, 1);
    EXPECT_EQ(page_.entryCount, 3);
    EXPECT_EQ(OptionsMenu_GetCursor(), 2) << "on the row it was on";

    // Installing another set-up forgets what was left.
    CreateMenu_Leave(Controller());
    // The same set-up is installed again, and even that drops the remembered state, so the refresh
    // after it has nothing to bring back.
    CreateMenu_SetSetup(Controller(), &setup_);
    CreateMenu_Refresh(Controller());
    EXPECT_EQ(CreateMenu_GetState()->state, CREATE_STATE_NONE);
    EXPECT_EQ(page_.entryCount, 0);
}

}  // namespace
