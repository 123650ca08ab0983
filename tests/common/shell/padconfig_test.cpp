/*
 * Checks how lists of bindings become the port blocks the controller engine works from, for known,
 * unknown and saved pads and for the keyboard. Most tests start the controllers on the null input
 * host, run a few frames and only then call PadConfig_Init; the pad tests plug their pads in
 * before or after that, depending on which path they check. Results are read back from the engine
 * through Block or from the key tables. The saved list, the settings and the key tables are shared
 * module state, so the fixture shuts the module down on both sides of each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/shell/padconfig.h"
#include "tests/platform/platform_machine.h"

namespace {

// The first two numbers are the vendor and product ids, which decide the configuration: the first
// pad matches built-in block 0, the second matches nothing and gets the generic block, and the
// third is the one SavedConfigFor is called for.
const HostInputNullPad kKnownPad = {0x045E, 0x028E, 1, u"Known", 16, 1, 0xFF};
const HostInputNullPad kOtherPad = {0x1234, 0x5678, 2, u"Other", 16, 1, 0xFF};
const HostInputNullPad kSavedPad = {0x2222, 0x3333, 3, u"Saved", 16, 1, 0xFF};

// What the engine keeps of a block the game set: every word but the masks of inputs 0 to 29,
// which the engine widens by the inputs' own bits.
void ExpectSameBlock(const PORT_CONFIG& got, const PORT_CONFIG& want) {
    for (int32_t i = CONTROLLER_BUTTON_COUNT; i < CONTROLLER_RAW_DIGITAL_COUNT; ++i) {
        EXPECT_EQ(got.digitalMap[i], want.digitalMap[i]) << "mask of input " << i;
    }
    // These tables are compared byte by byte, so floats must agree in their bits and not only in
    // value.
    EXPECT_EQ(std::memcmp(got.digitalAnalog, want.digitalAnalog, sizeof(got.digitalAnalog)), 0);
    EXPECT_EQ(std::memcmp(got.analogMap, want.analogMap, sizeof(got.analogMap)), 0);
    EXPECT_EQ(std::memcmp(got.thresholds, want.thresholds, sizeof(got.thresholds)), 0);
}

// The arguments follow the field order of PAD_BINDING, with the key slot filled in as PAD_KEY_NONE
// because a pad binding has no key.
PAD_BINDING Bind(int32_t control, int32_t axisGroup, int32_t digital, int32_t input, int32_t axis, int32_t half) {
    return {control, axisGroup, digital, input, axis, PAD_KEY_NONE, half};
}

// A full list in the order of the default list: buttons on inputs, one button on an axis half,
// stick controls on axis halves, triggers on device inputs.
PAD_CONFIG_SAVED SavedConfigFor(uint16_t vendor, uint16_t product) {
    // Cleared as a whole first, so no byte of the struct is left undefined; settings blocks that
    // contain it are later compared byte by byte.
    PAD_CONFIG_SAVED c;
    std::memset(&c, 0, sizeof(c));
    const HostInputGuid guid = HostInput_MakeProductGuid(vendor, product);
    std::memcpy(c.guid, guid.bytes, 16);
    // Deliberately not 0, so a test can see that storing the configuration resets the port.
    c.port = 3;
    // A binding on an input carries axis 17 and half 1, and a binding on an axis half carries
    // input 30. These fillers matter, because the read-back test compares whole bindings with
    // memcmp. For example, control 0 sits on input 39, while control 18 sits on axis 19, positive
    // half.
    const PAD_BINDING list[PAD_BINDING_COUNT] = {
        Bind(0, 0, 1, 39, 17, 1),  Bind(1, 0, 1, 40, 17, 1),  Bind(6, 0, 1, 41, 17, 1),  Bind(7, 0, 1, 42, 17, 1),
        Bind(10, 0, 1, 43, 17, 1), Bind(12, 0, 1, 44, 17, 1), Bind(13, 0, 1, 45, 17, 1), Bind(11, 0, 1, 30, 30, 0),
        Bind(18, 1, 0, 30, 19, 1), Bind(19, 1, 0, 30, 19, 0), Bind(16, 0, 0, 30, 18, 0), Bind(17, 0, 0, 30, 18, 1),
        Bind(22, 3, 0, 30, 21, 1), Bind(23, 3, 0, 30, 21, 0), Bind(20, 2, 0, 30, 20, 0), Bind(21, 2, 0, 30, 20, 1),
        Bind(8, 4, 0, 30, 22, 1),  Bind(9, 5, 0, 30, 22, 0),  Bind(2, 6, 0, 50, 17, 1),  Bind(3, 7, 0, 51, 17, 1),
        Bind(4, 8, 0, 52, 17, 1),  Bind(5, 9, 0, 53, 17, 1),
    };
    std::memcpy(c.bindings, list, sizeof(list));
    return c;
}

class PadConfigTest : public PlatformMachine {
protected:
    // A listener left by an earlier start-up would fix the socket map before the pads arrive.
    void SetUp() override {
        PadConfig_Shutdown();
        PlatformMachine::SetUp();
    }
    void TearDown() override {
        PadConfig_Shutdown();
        PlatformMachine::TearDown();
    }
    // Returns the first socket that is the keyboard and mouse, or -1 if there is none; callers
    // assert on that before using it as an index.
    int32_t KeyboardSocket() {
        for (int32_t s = 0; s < Controller_GetSocketCount(); ++s) {
            if (Controller_PortIsKeyboardMouse(s)) return s;
        }
        return -1;
    }
    // Returns a copy of what the engine holds now, so it must be called again after a change to
    // the port.
    PORT_CONFIG Block(int32_t socket) {
        PORT_CONFIG c;
        Controller_GetPortConfig(socket, &c);
        return c;
    }
};

TEST_F(PadConfigTest, AKnownPadGetsItsBuiltInBlockAndAnyOtherPadTheGenericBlock) {
    HostInputNull_PlugPad(&kKnownPad);
    HostInputNull_PlugPad(&kOtherPad);
    StartControllers();
    Frames(2);
    PadConfig_Init();
    // The sockets follow the order of plugging: the known pad is on 0, the other on 1.
    ExpectSameBlock(Block(0), *PadConfig_GetKnownBlock(0));
    ExpectSameBlock(Block(1), *PadConfig_GetGenericBlock());
    EXPECT_EQ(Block(0).repeatDelay, Time_SecondsToTicks(0.25f)) << "known pads repeat after 0.25 s";
    EXPECT_EQ(Block(1).repeatDelay, 0);
    const PORT_CONFIG* known = PadConfig_GetKnownBlock(0);
    EXPECT_EQ(known->analogMap[20][1].target, 5);
    EXPECT_EQ(known->analogMap[20][1].scale, -1.0f);
    EXPECT_EQ(known->thresholds[3].positiveRaw, 22);
    // One input can set several logical bits: here bit 12 and bit 27 (0x8000000).
    EXPECT_EQ(known->digitalMap[33], (1u << 12) | 0x8000000u);
    EXPECT_EQ(PadConfig_GetKnownBlock(3)->digitalMap[49], 0u) << "the last known pad has no inputs 49 and 50";
    EXPECT_EQ(PadConfig_GetKnownBlock(2)->digitalMap[49], 1u << 14);
    EXPECT_EQ(PadConfig_GetKnownGuid(1)[0], 0x8F);
    EXPECT_EQ(std::memcmp(PadConfig_GetKnownGuid(1) + 10, "PIDVID", 6), 0);
}

TEST_F(PadConfigTest, ASavedConfigurationIsWrittenByTheRulesAndReadsBackTheSame) {
    HostInputNull_PlugPad(&kSavedPad);
    StartControllers();
    Frames(2);
    PadConfig_Init();
    const PAD_CONFIG_SAVED saved = SavedConfigFor(0x2222, 0x3333);
    ASSERT_EQ(PadConfig_AppendSaved(&saved), 1);
    EXPECT_EQ(PadConfig_GetSaved(PadConfig_Count() - 1)->port, 0) << "the port word is stored as 0";
    PadConfig_ApplyToPort(0, 0);
    const PORT_CONFIG b = Block(0);
    EXPECT_EQ(b.digitalMap[39], 1u << 0);
    // Control 10 on input 43 sets its own bit 10 and also bit 24 (0x1000000), while control 0 on
    // input 39 above sets bit 0 alone.
    EXPECT_EQ(b.digitalMap[43], (1u << 10) | 0x1000000u);
    // From Bind(11, 0, 1, 30, 30, 0): half 0 of axis 30 goes to the negative side with control 11,
    // and the positive side stays empty.
    EXPECT_EQ(b.thresholds[30].negativeRaw, 11) << "a button on the axis's second half";
    EXPECT_EQ(b.thresholds[30].positiveRaw, CONTROLLER_RAW_NONE);
    // From Bind(18, 1, 0, 30, 19, 1): axis 19, first half, feeds axis group 1 over the range 0 to
    // 1.
    const PORT_ANALOG_MAP& up = b.analogMap[19][0];
    EXPECT_EQ(up.target, 1);
    EXPECT_EQ(up.minimum, 0.0f);
    EXPECT_EQ(up.maximum, 1.0f);
    EXPECT_EQ(up.scale, 1.0f);
    const PORT_ANALOG_MAP& down = b.analogMap[19][1];  // control 19 is negative, on the second half
    EXPECT_EQ(down.minimum, -1.0f);
    EXPECT_EQ(down.maximum, 0.0f);
    EXPECT_EQ(down.scale, 1.0f);
    // From Bind(2, 6, 0, 50, 17, 1): a trigger on device input 50 drives axis group 6 although the
    // input is digital.
    EXPECT_EQ(b.digitalAnalog[50].target, 6);
    EXPECT_EQ(b.thresholds[0].positiveRaw, 17) << "the fixed pairs of game axes 0 to 9";
    EXPECT_EQ(b.thresholds[9].positiveRaw, 5);

    PAD_BINDING back[PAD_BINDING_COUNT];
    PadConfig_ReadBindings(0, back);
    // The bindings are rebuilt from the port's block, so this holds only if writing loses nothing,
    // the fillers and the order of the list included.
    for (int32_t i = 0; i < PAD_BINDING_COUNT; ++i) {
        EXPECT_EQ(std::memcmp(&back[i], &saved.bindings[i], sizeof(PAD_BINDING)), 0) << "binding " << i;
    }
}

TEST_F(PadConfigTest, APadPluggedInLaterIsConfiguredThroughTheListener) {
    StartControllers();
    Frames(2);
    PadConfig_Init();
    const PAD_CONFIG_SAVED saved = SavedConfigFor(0x2222, 0x3333);
    ASSERT_EQ(PadConfig_AppendSaved(&saved), 1);
    Frames(70);
    // The pads arrive well after PadConfig_Init and the test never applies a configuration itself,
    // so a right block can only come from the listener.
    HostInputNull_PlugPad(&kSavedPad);
    HostInputNull_PlugPad(&kKnownPad);
    Controller_RequestRescan();
    Frames(70);
    int32_t savedSocket = -1, knownSocket = -1;
    for (int32_t s = 0; s < Controller_GetSocketCount(); ++s) {
        uint8_t guid[16];
        if (!Controller_GetDeviceGuid(s, guid)) continue;
        // The first GUID byte is the low byte of the vendor id: 0x2222 gives 0x22 and 0x045E gives
        // 0x5E. The sockets are searched because the order of arrival is not relied on here.
        if (guid[0] == 0x22) savedSocket = s;
        if (guid[0] == 0x5E) knownSocket = s;
    }
    ASSERT_GE(savedSocket, 0);
    ASSERT_GE(knownSocket, 0);
    EXPECT_EQ(Block(savedSocket).thresholds[30].negativeRaw, 11);
    ExpectSameBlock(Block(knownSocket), *PadConfig_GetKnownBlock(0));
}

TEST_F(PadConfigTest, KeySlot119AlwaysYieldsControlIndex15AndIsNeverAnswered) {
    StartControllers();
    Frames(2);
    PadConfig_Init();
    const int32_t kb = KeyboardSocket();
    ASSERT_GE(kb, 0);
    ASSERT_NE(PadConfig_FindSaved(std::vector<uint8_t>(16, 0).data()), nullptr) << "start-up saves the keyboard's bindings";
    EXPECT_EQ(KeyBindings_Get()->tables[0][119], 16) << "the menu layout";
    EXPECT_EQ(PadConfig_KeyForCode(54), PAD_KEY_NONE) << "slot 119 is never answered";
    EXPECT_EQ(PadConfig_KeyForCode(30), PAD_KEY_NONE);
    // Code 53 answers slot 118, which shows that the neighbouring code 54 is held back on account
    // of its slot.
    EXPECT_EQ(PadConfig_KeyForCode(53), 118);
    // The second argument chooses the layout: 1 puts the saved keys on, 0 the menu layout, and
    // slot 119 tells them apart with 15 against 16.
    PadConfig_ApplyToPort(kb, 1);
    EXPECT_EQ(KeyBindings_Get()->tables[0][119], 15);
    PadConfig_ApplyToPort(kb, 0);
    EXPECT_EQ(KeyBindings_Get()->tables[0][119], 16) << "without saved keys the menu layout comes back";
    EXPECT_EQ(Controller_GetKeyboardMode(), 0);
    PadConfig_ApplyAllForGame();
    EXPECT_EQ(KeyBindings_Get()->tables[0][119], 15);
    EXPECT_EQ(Controller_GetKeyboardMode(), 1);
    // Puts the mode back to 0, so the 1 checked after the text entry call is known to come from
    // that call.
    PadConfig_UseMenuKeys();
    EXPECT_EQ(Controller_GetKeyboardMode(), 0);
    PadConfig_UseTextEntryKeys();
    EXPECT_EQ(KeyBindings_Get()->tables[0][133], 18);
    EXPECT_EQ(Controller_GetKeyboardMode(), 1) << "text entry leaves the typed keys queued for itself";
    PadConfig_UseReplayKeys();
    EXPECT_EQ(KeyBindings_Get()->tables[0][134], 10);
    EXPECT_EQ(Controller_GetKeyboardMode(), 1);
}

TEST_F(PadConfigTest, SensitivityGivesTheMouseRange) {
    StartControllers();
    Frames(2);
    PadConfig_Init();
    EXPECT_FLOAT_EQ(PadConfig_MouseRange(), 0.08f);
    PadConfig_GetSettings()->mouseSensitivity = 3.9f;
    EXPECT_FLOAT_EQ(PadConfig_MouseRange(), 0.08f) << "only the integer part counts";
    PAD_BINDING list[PAD_BINDING_COUNT];
    std::memcpy(list, PadConfig_GetDefaultBindings(), sizeof(list));
    // The index is the place in the list, not the control number: place 8 holds control 18 and
    // place 9 holds control 19.
    list[8].deviceAxis = CONTROLLER_ANALOG_MOVE_X;  // control 18, positive
    list[9].deviceAxis = CONTROLLER_ANALOG_MOVE_X;  // control 19, negative, second half
    list[9].positiveHalf = 0;
    PORT_CONFIG block;
    PadConfig_BuildKeyboardBlock(list, &block);
    const PORT_ANALOG_MAP& a = block.analogMap[CONTROLLER_ANALOG_MOVE_X][0];
    const PORT_ANALOG_MAP& b = block.analogMap[CONTROLLER_ANALOG_MOVE_X][1];
    EXPECT_FLOAT_EQ(a.maximum, 0.08f);
    // The scale is the inverse of the range, 1 / 0.08 = 12.5, so the mouse at the end of its range
    // gives 1, and -1 on the negative half.
    EXPECT_FLOAT_EQ(a.scale, 12.5f);
    EXPECT_FLOAT_EQ(b.minimum, -0.08f);
    EXPECT_FLOAT_EQ(b.scale, 12.5f);
}

TEST_F(PadConfigTest, SettingsSaveAndLoadByteIdenticalAndBadBlocksAreRefused) {
    StartControllers();
    Frames(2);
    PadConfig_Init();
    const PAD_CONFIG_SAVED saved = SavedConfigFor(0x2222, 0x3333);
    PadConfig_AppendSaved(&saved);
    std::vector<uint8_t> block(PadConfig_GetSaveSize());
    // Pins the size of the saved block, so a change to the layout of the settings shows up here.
    ASSERT_EQ(block.size(), 6912u);
    PadConfig_Save(block.data());
    ASSERT_EQ(PadConfig_Load(block.data()), 1);
    std::vector<uint8_t> again(block.size());
    PadConfig_Save(again.data());
    EXPECT_EQ(again, block);

    // Each call edits a fresh copy of the good block, so every case differs from it by a single
    // value and the refusal can be put down to that value.
    auto patched = [&](auto edit) {
        std::vector<uint8_t> b = block;
        edit(reinterpret_cast<PAD_SETTINGS*>(b.data()));
        return b;
    };
    // The edits fall on entries 0 and 1, which lie within the saved count and are therefore
    // checked. For device inputs both ends are tried: 29 and 79 are refused, while the good block
    // uses 30 to 53.
    const std::vector<std::vector<uint8_t>> bad = {
        patched([](PAD_SETTINGS* s) { s->savedCount = 5; }),
        patched([](PAD_SETTINGS* s) { s->savedCount = -1; }),
        patched([](PAD_SETTINGS* s) { s->saved[1].bindings[0].control = 24; }),
        patched([](PAD_SETTINGS* s) { s->saved[1].bindings[3].deviceInput = 79; }),
        patched([](PAD_SETTINGS* s) { s->saved[1].bindings[3].deviceInput = 29; }),
        patched([](PAD_SETTINGS* s) { s->saved[1].bindings[9].deviceAxis = 55; }),
        patched([](PAD_SETTINGS* s) { s->saved[0].bindings[2].keySlot = 145; }),
        patched([](PAD_SETTINGS* s) { s->saved[0].bindings[2].axisGroup = 17; }),
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(PadConfig_Load(bad[i].data()), 0) << "case " << i;
        // Saving again after the refusal shows that Load had changed nothing, not even the fields
        // ahead of the bad one.
        PadConfig_Save(again.data());
        EXPECT_EQ(again, block) << "case " << i << " kept the settings";
    }
    // Past the count nothing is read.
    EXPECT_EQ(PadConfig_Load(patched([](PAD_SETTINGS* s) { s->saved[3].bindings[0].control = 99; }).data()), 1);
}

// The keyboard settings a save carries come back on the keyboard when the menus take their keys
// again (after a text entry, a replay or a game): what was written is what is read back and put
// on the keyboard's port, with the menu layout and typed keys left to the menus.
TEST_F(PadConfigTest, TheSavedKeyboardSettingsAreWrittenReadBackAndPutOnTheKeyboardForTheMenus) {
    StartControllers();
    Frames(2);
    PadConfig_Init();
    const int32_t kb = KeyboardSocket();
    ASSERT_GE(kb, 0);
    PORT_CONFIG& keys = PadConfig_GetSettings()->keyboardConfig;
    // Input 45 is above the first 30, whose masks the engine widens, so ExpectSameBlock compares
    // it exactly.
    keys.digitalMap[45] = 1u << 7;  // a key-binding button on another logical button
    keys.thresholds[3].threshold = 0.75f;
    // This must be a copy: keys refers to the live settings, which the restart below puts back to
    // their defaults.
    const PORT_CONFIG written = keys;
    std::vector<uint8_t> block(PadConfig_GetSaveSize());
    PadConfig_Save(block.data());

    PadConfig_Shutdown();
    PadConfig_Init();  // a fresh start: the defaults again
    // Leaves the keyboard on the replay keys, so the menu layout and mode 0 checked at the end
    // cannot be left over from the start.
    PadConfig_UseReplayKeys();
    ASSERT_NE(PadConfig_GetSettings()->keyboardConfig.thresholds[3].threshold, 0.75f);
    ASSERT_EQ(PadConfig_Load(block.data()), 1);
    // Comes after Load so that it works from the loaded settings; the port's block, slot 119 and
    // the keyboard mode are looked at only after it.
    Content_SaveSettings();
    ExpectSameBlock(Block(kb), written);
    EXPECT_EQ(Block(kb).digitalMap[45], 1u << 7) << "the saved key binding is on the keyboard";
    EXPECT_EQ(KeyBindings_Get()->tables[0][119], 16) << "with the menu layout";
    EXPECT_EQ(Controller_GetKeyboardMode(), 0) << "and the keys read as the menus read them";
}

TEST_F(PadConfigTest, SavedListOperations) {
    StartControllers();
    Frames(2);
    PadConfig_Init();
    // Start-up may already have saved entries, so the list is filled from the present count up to
    // its capacity.
    const int32_t base = PadConfig_Count();
    PAD_CONFIG_SAVED c = SavedConfigFor(0x2222, 0x3333);
    for (int32_t i = base; i < PAD_SAVED_CAPACITY; ++i) {
        // Marks entry i with 0x40 + i, so that it can be recognised after the list has shifted.
        c.guid[0] = static_cast<uint8_t>(0x40 + i);
        EXPECT_EQ(PadConfig_AppendSaved(&c), 1);
    }
    EXPECT_EQ(PadConfig_AppendSaved(&c), 0) << "four at most";
    PAD_CONFIG_SAVED broken = c;
    // The index 1 is good and only the key slot is wrong; the next call turns this round, with a
    // good configuration and an index outside the list.
    broken.bindings[5].keySlot = -1;
    EXPECT_EQ(PadConfig_StoreSaved(1, &broken), 0);
    EXPECT_EQ(PadConfig_StoreSaved(9, &c), 0);
    PadConfig_RemoveSaved(1);
    EXPECT_EQ(PadConfig_Count(), PAD_SAVED_CAPACITY - 1);
    // Removing an entry closes the gap: the one marked 0x42 moves from index 2 to index 1.
    EXPECT_EQ(PadConfig_GetSaved(1)->guid[0], 0x42);
    // An index past the end is ignored, and the count stays at 3.
    PadConfig_RemoveSaved(7);
    EXPECT_EQ(PadConfig_Count(), PAD_SAVED_CAPACITY - 1);
    const PAD_CONFIG_SAVED* found = PadConfig_FindSaved(PadConfig_GetSaved(2)->guid);
    // The lookup returns a pointer to the entry in the list itself, not to a copy.
    EXPECT_EQ(found, PadConfig_GetSaved(2));
    uint8_t none[16] = {9};
    EXPECT_EQ(PadConfig_FindSaved(none), nullptr);
    EXPECT_EQ(PadConfig_FindKnownPad(none), nullptr);
    EXPECT_EQ(PadConfig_FindKnownPad(PadConfig_GetKnownGuid(3)), PadConfig_GetKnownBlock(3));
    PadConfig_OnPortChange(1, 0);  // a removal changes nothing
}

}  // namespace
