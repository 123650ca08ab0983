// The control binding screen's rules: one input on one row, the records of the present devices by
// identifier, the store of at most four configurations, and captures against the snapshot taken
// when they start.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/shell/padconfig.h"
#include "hpl/code/menus/controlbinding.h"
#include "tests/platform/platform_machine.h"

namespace {

// Tests the binding rules on records built by hand, then the store, then captures from emulated
// input. The rule tests touch no device. The store tests write records straight into the screen's
// state, call ControlBinding_StoreRecords and read the result back through the PadConfig calls.
// The capture tests plug pads into the null host, start the controllers, open the screen and step
// frames. The binding state and the saved configurations outlive a single test, so both fixtures
// empty them before and after.
const HostInputNullPad kPadA = {0x1234, 0x5678, 1, u"Pad A", 16, 1, 0xFF};
// Differs from kPadA only in its third number; the record test relies on the two giving one
// identifier.
const HostInputNullPad kPadA2 = {0x1234, 0x5678, 2, u"Pad A", 16, 1, 0xFF};
const HostInputNullPad kPadB = {0x2222, 0x3333, 3, u"Pad B", 16, 1, 0xFF};

PAD_BINDING Row(int32_t control, int32_t button, int32_t axis, int32_t key, int32_t positive)
{
    return {control, 0, 1, button, axis, key, positive};
}

// A record with no input on any row. Callers then fill in the identifier and the rows they care
// about.
DEVICE_BINDINGS Empty()
{
    DEVICE_BINDINGS r;
    // Zeroing comes first so that the bytes outside the rows have a fixed value too; Config copies
    // the record as raw bytes.
    std::memset(&r, 0, sizeof(r));
    for (int32_t i = 0; i < BINDING_ROWS; ++i) r.rows[i] = Row(i, PAD_INPUT_NONE, PAD_AXIS_NONE, PAD_KEY_NONE, 1);
    return r;
}

PAD_CONFIG_SAVED Config(uint8_t tag)
{
    PAD_CONFIG_SAVED c;
    DEVICE_BINDINGS r = Empty();
    // Copies the leading bytes of a working record, so PAD_CONFIG_SAVED must not be larger than
    // DEVICE_BINDINGS and must agree with it in layout over that length.
    std::memcpy(&c, &r, sizeof(c));
    std::memset(c.guid, tag, 16);
    return c;
}

// Takes entry 0 away until none is left, which relies on each removal lowering the count.
void ClearStore()
{
    while (PadConfig_Count() > 0) PadConfig_RemoveSaved(0);
}

// One byte per configuration is enough because Config and Present fill all sixteen bytes with the
// tag. The tags come in store order, so comparing the vectors checks the order as well as which
// devices remain.
std::vector<uint8_t> StoredTags()
{
    std::vector<uint8_t> tags;
    for (int32_t i = 0; i < PadConfig_Count(); ++i) tags.push_back(PadConfig_GetSaved(i)->guid[0]);
    return tags;
}

// Each case binds one code to row 1 and compares all three rows. In the first, button 40 sits on
// row 0; binding it to row 1 leaves row 0 with 30, the value of an unbound button, row 1 with 40
// instead of 30, and row 2 with its 41.
TEST(ControlBindingRules, AnInputIsBoundToOneRowAndARowHoldsOneKind)
{
    struct CASE {
        const char* rule;
        PAD_BINDING before[3];
        int32_t kind;  // 0 button, 1 key, 2 axis
        int32_t code, positive;
        PAD_BINDING after[3];
    } const kCases[] = {
        {"a button already on another row is cleared there",
         {Row(0, 40, 17, 144, 1), Row(1, 30, 17, 144, 1), Row(2, 41, 17, 144, 1)}, 0, 40, 1,
         {Row(0, 30, 17, 144, 1), Row(1, 40, 17, 144, 1), Row(2, 41, 17, 144, 1)}},
        {"a key already on another row is cleared there; the row's button goes",
         {Row(0, 30, 17, 74, 1), Row(1, 39, 17, 144, 1), Row(2, 30, 17, 75, 1)}, 1, 74, 1,
         {Row(0, 30, 17, 144, 1), Row(1, 30, 17, 74, 1), Row(2, 30, 17, 75, 1)}},
        {"an axis clears only rows with the same axis and direction",
         {Row(0, 30, 18, 144, 1), Row(1, 30, 17, 80, 1), Row(2, 30, 18, 144, 0)}, 2, 18, 1,
         {Row(0, 30, 17, 144, 1), Row(1, 30, 18, 144, 1), Row(2, 30, 18, 144, 0)}},
        {"the none codes change nothing", {Row(0, 40, 17, 144, 1), Row(1, 41, 17, 144, 1), Row(2, 30, 19, 144, 0)}, 0, 30, 1,
         {Row(0, 40, 17, 144, 1), Row(1, 41, 17, 144, 1), Row(2, 30, 19, 144, 0)}},
        {"a code past the button names is refused", {Row(0, 40, 17, 144, 1), Row(1, 41, 17, 144, 1), Row(2, 30, 17, 144, 1)}, 0, 79, 1,
         {Row(0, 40, 17, 144, 1), Row(1, 41, 17, 144, 1), Row(2, 30, 17, 144, 1)}},
        {"an axis code past the axis names is refused", {Row(0, 40, 17, 144, 1), Row(1, 41, 17, 144, 1), Row(2, 30, 17, 144, 1)}, 2, 55, 1,
         {Row(0, 40, 17, 144, 1), Row(1, 41, 17, 144, 1), Row(2, 30, 17, 144, 1)}},
    };
    for (const CASE& c : kCases) {
        DEVICE_BINDINGS r = Empty();
        for (int32_t i = 0; i < 3; ++i) r.rows[i] = c.before[i];
        // The refused codes are recognised by value, so a new case with another refused code has
        // to be added to this condition as well.
        const bool valid = c.code != 79 && c.code != 55;
        // A none code counts as accepted: button 30 returns 1 though it alters no row, while 79
        // returns 0. The direction is handed on for an axis only.
        const int32_t got = c.kind == 0   ? ControlBinding_SetButton(&r, 1, c.code)
                            : c.kind == 1 ? ControlBinding_SetKey(&r, 1, c.code)
                                          : ControlBinding_SetAxis(&r, 1, c.code, c.positive);
        EXPECT_EQ(got, valid ? 1 : 0) << c.rule;
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(r.rows[i].deviceInput, c.after[i].deviceInput) << c.rule << ", row " << i;
            EXPECT_EQ(r.rows[i].deviceAxis, c.after[i].deviceAxis) << c.rule << ", row " << i;
            EXPECT_EQ(r.rows[i].keySlot, c.after[i].keySlot) << c.rule << ", row " << i;
            // The direction matters in the axis case: row 2 holds axis 18 with direction 0 and has
            // to survive when axis 18 with direction 1 goes to row 1.
            EXPECT_EQ(r.rows[i].positiveHalf, c.after[i].positiveHalf) << c.rule << ", row " << i;
        }
    }
}

TEST(ControlBindingRules, CodesOutsideTheNameTablesNameNothing)
{
    // One handle serves all the calls, so a name left over from an earlier call would show: key
    // 145 follows a valid button name and must bring the id back to 0.
    TEXT_HANDLE t;
    for (int32_t code : {-1, 79, 1000}) {
        ControlBinding_ButtonName(&t, code);
        EXPECT_EQ(TextHandle_GetStaticId(&t), 0u) << "button " << code;
    }
    ControlBinding_ButtonName(&t, 40);
    EXPECT_EQ(TextHandle_GetStaticId(&t), ControlBindingText(CBTEXT_BUTTON_FIRST, 40));
    ControlBinding_KeyName(&t, 145);
    EXPECT_EQ(TextHandle_GetStaticId(&t), 0u);
    ControlBinding_KeyName(&t, 144);
    EXPECT_EQ(TextHandle_GetStaticId(&t), ControlBindingText(CBTEXT_KEY_FIRST, 144));
    ControlBinding_ActionName(&t, 5, 0);
    EXPECT_EQ(TextHandle_GetStaticId(&t), 0u);
    // Arguments 1 and 2 lead to action text 32, which fits thirty texts for each step of the first
    // argument: 1 * 30 + 2.
    ControlBinding_ActionName(&t, 1, 2);
    EXPECT_EQ(TextHandle_GetStaticId(&t), ControlBindingText(CBTEXT_ACTION_FIRST, 32));
    // 0x0407 is the Windows language identifier for German.
    EXPECT_EQ(ControlBinding_KeyboardLayoutIndex(0x0407u), 2);
    EXPECT_EQ(ControlBinding_KeyboardLayoutIndex(0x1234u), 0) << "no match: the first table";
}

// Needs no emulated input: Present puts the records into the state by hand, where the capture
// tests have ControlBinding_OnOpen build them.
class ControlBindingStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ControlBinding_Reset();
        ClearStore();
    }
    void TearDown() override
    {
        ClearStore();
        ControlBinding_Reset();
    }
    // Working records for the tags, as the screen would hold them for present devices.
    void Present(std::vector<uint8_t> tags)
    {
        CONTROL_BINDING_STATE* s = ControlBinding_GetState();
        // The count is taken as given, so a caller must not pass more tags than the state has
        // record slots; the longest list here has five.
        s->count = static_cast<int32_t>(tags.size());
        for (size_t i = 0; i < tags.size(); ++i) {
            s->records[i] = Empty();
            std::memset(s->records[i].guid, tags[i], 16);
            // A name that is not zero, so that the overwrite test can tell whether it was left
            // out; with the zero from Empty its check would pass either way.
            s->records[i].deviceName = u"named while shown";
            // Makes row 0 differ from device to device and from the unbound row that Config
            // stores: tag 1 gives 41.
            s->records[i].rows[0].deviceInput = 40 + tags[i];
            s->ports[i] = static_cast<int32_t>(i);
        }
    }
};

// The stored configuration starts with row 0 unbound, so finding 41 there shows that it was
// overwritten, and the count of 1 shows that no second entry was made for the same identifier.
TEST_F(ControlBindingStore, AStoredDeviceIsOverwrittenAndTheNameWordIsNotKept)
{
    const PAD_CONFIG_SAVED a = Config(1);
    ASSERT_EQ(PadConfig_AppendSaved(&a), 1);
    Present({1});
    ControlBinding_StoreRecords();
    ASSERT_EQ(PadConfig_Count(), 1);
    EXPECT_EQ(PadConfig_GetSaved(0)->bindings[0].deviceInput, 41);
    EXPECT_EQ(PadConfig_GetSaved(0)->port, 0) << "the device name is not stored";
}

// In the first case 9 is new, the store is full, and 2 and 3 belong to no present device; both go
// and 9 lands behind 1 and 4. They are neighbours on purpose: once 2 is removed, 3 takes its
// index, and a loop that simply stepped on would miss it. In the last case 1 and 2 are absent too
// but stay, because there is room.
TEST_F(ControlBindingStore, WithFourStoredANewDeviceTakesTheRoomOfAbsentOnesAndTheStoreNeverPassesFour)
{
    struct CASE {
        const char* rule;
        std::vector<uint8_t> stored, present, after;
    } const kCases[] = {
        {"two adjacent absent configurations both go, the new one is appended", {1, 2, 3, 4}, {1, 4, 9}, {1, 4, 9}},
        {"one absent configuration goes", {1, 2, 3, 4}, {1, 2, 3, 9}, {1, 2, 3, 9}},
        {"all four present: the fifth device is not stored", {1, 2, 3, 4}, {1, 2, 3, 4, 9}, {1, 2, 3, 4}},
        {"room left: appended without removing", {1, 2}, {9}, {1, 2, 9}},
    };
    for (const CASE& c : kCases) {
        // SetUp runs once for the whole test, so each case empties the store itself; leftovers
        // would change which entries have to make room.
        ClearStore();
        for (uint8_t tag : c.stored) {
            const PAD_CONFIG_SAVED config = Config(tag);
            ASSERT_EQ(PadConfig_AppendSaved(&config), 1);
        }
        Present(c.present);
        ControlBinding_StoreRecords();
        EXPECT_EQ(StoredTags(), c.after) << c.rule;
        EXPECT_LE(PadConfig_Count(), 4) << c.rule;
    }
}

TEST_F(ControlBindingStore, TheSavedSettingsReloadByteIdentical)
{
    Present({1, 2});
    ControlBinding_StoreRecords();
    // PadConfig_Save gets a bare pointer and no length, so the buffer must first be given the size
    // the module asks for.
    std::vector<uint8_t> saved(PadConfig_GetSaveSize());
    PadConfig_Save(saved.data());
    // Emptied so that the two configurations counted at the end can come only from the loaded
    // bytes.
    ClearStore();
    ASSERT_EQ(PadConfig_Load(saved.data()), 1);
    std::vector<uint8_t> again(PadConfig_GetSaveSize());
    PadConfig_Save(again.data());
    EXPECT_EQ(saved, again);
    EXPECT_EQ(PadConfig_Count(), 2);
}

// Captures on the null input machine: pads and a keyboard on the controller ports.
class ControlBindingCapture : public PlatformMachine {
protected:
    void SetUp() override
    {
        PadConfig_Shutdown();
        PlatformMachine::SetUp();
        ControlBinding_Reset();
        ClearStore();
    }
    void TearDown() override
    {
        // The base class's tear-down comes last, so the screen state, the store and the pad
        // configuration are all finished while the emulated machine is still up.
        ControlBinding_Reset();
        ClearStore();
        PadConfig_Shutdown();
        PlatformMachine::TearDown();
    }
    // A record's index need not be its port, since ports with one identifier share a record. Each
    // record names a single port, so the other port of such a pair gives -1, as does a port
    // without a device; check the result before indexing with it.
    int32_t RecordOfPort(int32_t port)
    {
        const CONTROL_BINDING_STATE* s = ControlBinding_GetState();
        for (int32_t i = 0; i < s->count; ++i)
            if (s->ports[i] == port) return i;
        return -1;
    }
    int32_t KeyboardRecord()
    {
        const CONTROL_BINDING_STATE* s = ControlBinding_GetState();
        for (int32_t i = 0; i < s->count; ++i)
            if (Controller_PortIsKeyboardMouse(s->ports[i])) return i;
        return -1;
    }
    // The pads are polled every few frames: a step lets the state reach the layer.
    void Step()
    {
        Frames(4);
        // Called by hand and without a menu controller. The screen looks once per four frames, so
        // a press has to be held across a whole step to be seen.
        ControlBinding_OnFrame(nullptr);
    }
    // Changes one button and sends the whole state, so the other buttons and the sticks keep what
    // earlier calls gave them. The fixture has a single padState, so a call for a second pad would
    // carry over the first one's buttons.
    void SetButton(int32_t pad, int32_t button, bool down)
    {
        padState.buttons[button] = down ? 0x80 : 0;
        HostInputNull_SetPadState(pad, &padState);
    }
    HostInputPadState padState = HostInputNull_CenteredPadState();
};

TEST_F(ControlBindingCapture, TwoPortsWithOneIdentifierGiveOneRecord)
{
    HostInputNull_PlugPad(&kPadA);
    HostInputNull_PlugPad(&kPadA2);
    HostInputNull_PlugPad(&kPadB);
    StartControllers();
    Frames(2);
    ControlBinding_OnOpen(nullptr);
    const CONTROL_BINDING_STATE* s = ControlBinding_GetState();
    int32_t pads = 0;
    // Three pads are plugged in but two records are expected, because kPadA and kPadA2 fall
    // together; the keyboard's record is left out of the sum.
    for (int32_t i = 0; i < s->count; ++i) pads += Controller_PortIsKeyboardMouse(s->ports[i]) ? 0 : 1;
    EXPECT_EQ(pads, 2) << "the two pads of one product share a record";
    EXPECT_GE(KeyboardRecord(), 0) << "the keyboard-and-mouse port has its record";
    const int32_t kb = KeyboardRecord();
    const uint8_t zero[16] = {};
    EXPECT_EQ(std::memcmp(s->records[kb].guid, zero, 16), 0) << "the keyboard port's identifier is all zero";
}

TEST_F(ControlBindingCapture, AButtonHeldWhenTheCaptureStartsIsNotTakenANewPressIs)
{
    const int32_t pad = HostInputNull_PlugPad(&kPadA);
    StartControllers();
    Frames(2);
    SetButton(pad, 0, true);
    // The press has to reach the input layer before the capture starts. If it arrived later, it
    // would be missing from the snapshot and be taken as new.
    Frames(2);
    ControlBinding_OnOpen(nullptr);
    const int32_t record = RecordOfPort(0);
    ASSERT_GE(record, 0);
    ControlBinding_SelectDevice(record);
    ControlBinding_StartCapture(3);
    Step();
    EXPECT_EQ(ControlBinding_GetState()->capturing, 1) << "the held button is not a new press";
    SetButton(pad, 0, false);
    Step();
    EXPECT_EQ(ControlBinding_GetState()->capturing, 1) << "a release is not a press";
    // Another button than the one held before, so the code found in row 3 tells which press was
    // taken.
    SetButton(pad, 1, true);
    Step();
    const CONTROL_BINDING_STATE* s = ControlBinding_GetState();
    EXPECT_EQ(s->capturing, 0);
    EXPECT_EQ(s->changed, 1);
    EXPECT_EQ(s->records[record].rows[3].deviceInput, CONTROLLER_RAW_PAD_BUTTON0 + 1);
}

TEST_F(ControlBindingCapture, AStickPushedPastTheThresholdBindsItsAxisAndDirection)
{
    const int32_t pad = HostInputNull_PlugPad(&kPadA);
    StartControllers();
    Frames(2);
    ControlBinding_OnOpen(nullptr);
    const int32_t record = RecordOfPort(0);
    ASSERT_GE(record, 0);
    ControlBinding_SelectDevice(record);
    ControlBinding_StartCapture(5);
    Step();
    EXPECT_EQ(ControlBinding_GetState()->capturing, 1) << "sliders resting at full travel are not a movement";
    padState.x = 0;  // full left
    HostInputNull_SetPadState(pad, &padState);
    Step();
    // Zero is the low end of the stick's travel, which gives direction 0. The row's button is gone
    // as well, since a row holds one kind of input.
    const PAD_BINDING& b = ControlBinding_GetState()->records[record].rows[5];
    EXPECT_EQ(b.deviceAxis, CONTROLLER_ANALOG_AXIS_X);
    EXPECT_EQ(b.positiveHalf, 0);
    EXPECT_EQ(b.deviceInput, PAD_INPUT_NONE);
}

TEST_F(ControlBindingCapture, EscapeEndsAKeyCaptureWithoutAChangeAnotherKeyIsBound)
{
    StartControllers();
    Frames(2);
    ControlBinding_OnOpen(nullptr);
    const int32_t record = KeyboardRecord();
    ASSERT_GE(record, 0);
    ControlBinding_SelectDevice(record);
    // A copy and not a reference: a reference would compare the row with itself after the capture.
    const PAD_BINDING before = ControlBinding_GetState()->records[record].rows[2];
    ControlBinding_StartCapture(2);
    Step();
    HostInputNull_Key(HOSTKEY_ESCAPE, true);
    Step();
    HostInputNull_Key(HOSTKEY_ESCAPE, false);
    const CONTROL_BINDING_STATE* s = ControlBinding_GetState();
    EXPECT_EQ(s->capturing, 0);
    EXPECT_EQ(s->changed, 0);
    EXPECT_EQ(std::memcmp(&s->records[record].rows[2], &before, sizeof(before)), 0);
    // Lets the release of Escape arrive before the second capture starts, so that its snapshot
    // finds the key up.
    Step();
    ControlBinding_StartCapture(2);
    Step();
    HostInputNull_Key(HOSTKEY_A, true);
    Step();
    EXPECT_EQ(s->records[record].rows[2].keySlot, KEY_A);
    EXPECT_EQ(s->changed, 1);
}

// Reads port 0's configuration three times: before the screen opens, while the current device is
// suspended, and after its last button is let go. Suspending takes the pad's inputs off the map,
// and the release brings the first reading back.
TEST_F(ControlBindingCapture, TheDeviceBeingBoundMovesNoMenuUntilItIsReleased)
{
    const int32_t pad = HostInputNull_PlugPad(&kPadA);
    StartControllers();
    Frames(2);
    PORT_CONFIG before;
    Controller_GetPortConfig(0, &before);
    // Held while the screen opens, which is what keeps the device suspended through the first
    // step.
    SetButton(pad, 2, true);
    Frames(2);
    ControlBinding_OnOpen(nullptr);
    const int32_t record = RecordOfPort(0);
    ASSERT_EQ(record, ControlBinding_GetState()->current) << "the first port's pad is current";
    PORT_CONFIG suspended;
    Controller_GetPortConfig(0, &suspended);
    PORT_CONFIG unbound;
    PortConfig_Clear(&unbound);
    // The comparison is with a cleared configuration, so it does not depend on which value means
    // unbound. Both ends belong to the range of pad inputs, hence the + 1 in the length.
    EXPECT_EQ(std::memcmp(suspended.digitalMap + PAD_INPUT_FIRST, unbound.digitalMap + PAD_INPUT_FIRST,
                          sizeof(uint32_t) * (PAD_INPUT_LAST - PAD_INPUT_FIRST + 1)),
              0)
        << "the pad's inputs are unbound while it is suspended";
    Step();
    EXPECT_EQ(ControlBinding_GetState()->suspended, 1) << "a button is still held";
    SetButton(pad, 2, false);
    Step();
    EXPECT_EQ(ControlBinding_GetState()->suspended, 0);
    PORT_CONFIG after;
    Controller_GetPortConfig(0, &after);
    EXPECT_EQ(std::memcmp(after.digitalAnalog, before.digitalAnalog, sizeof(before.digitalAnalog)), 0);
    EXPECT_EQ(std::memcmp(after.digitalMap + PAD_INPUT_FIRST, before.digitalMap + PAD_INPUT_FIRST,
                          sizeof(uint32_t) * (PAD_INPUT_LAST - PAD_INPUT_FIRST + 1)),
              0)
        << "the saved mapping is back";
}

TEST_F(ControlBindingCapture, AnUnpluggedDeviceRebuildsTheRecordsAndTheCurrentOneStays)
{
    const int32_t a = HostInputNull_PlugPad(&kPadA);
    HostInputNull_PlugPad(&kPadB);
    StartControllers();
    Frames(2);
    ControlBinding_OnOpen(nullptr);
    const int32_t b = RecordOfPort(1);
    ASSERT_GE(b, 0);
    // Pad B is made current and pad A is pulled, so the current record may move to another index
    // when the records are rebuilt.
    ControlBinding_SelectDevice(b);
    uint8_t guid[16];
    // Copied out because the rebuild changes the records: afterwards index b may stand for another
    // device or lie past the count.
    std::memcpy(guid, ControlBinding_GetState()->records[b].guid, 16);
    const int32_t before = ControlBinding_GetState()->count;
    HostInputNull_UnplugPad(a);
    Controller_RequestRescan();
    // Gives the requested rescan time to drop the port before the screen looks at its devices
    // again.
    Frames(30);
    ControlBinding_OnFrame(nullptr);
    const CONTROL_BINDING_STATE* s = ControlBinding_GetState();
    EXPECT_EQ(s->count, before - 1);
    EXPECT_EQ(std::memcmp(s->records[s->current].guid, guid, 16), 0) << "the current device is still current";
}

}  // namespace
