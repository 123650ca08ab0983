/*
 * Turns constant tables of option rows into menu screens that edit the options block. While
 * statics are being set up, BUILT converts the tables into entry and label arrays, and the screen
 * definitions at the end point at those arrays and at event lists. On the tracked screens,
 * entering starts save tracking, the stepping keys note a change and leaving raises the save
 * request. The two game-play screens also remember the rule preset on entry and compare it each
 * frame. Both mechanisms keep their state in g_screens, so they count on one such screen being
 * entered and left at a time.
 */
#include "hpl/code/menus/optionscreens.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/userslot.h"
#include "common/code/txt/lang.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/optiontexts.h"

namespace {

// Sliders run from 0 to 1, so 0.05 crosses the range in 20 steps.
constexpr float kStep = 0.05f;
// Five times finer than kStep: 100 steps from 0 to 1.
constexpr float kSpeedStep = 0.01f;

// One copy serves all the screens. rulePreset is the preset last seen, against which the frame
// watch compares the settings record.
struct OPTION_SCREENS_STATE {
    int32_t changed;  // a change worth saving was seen since entering
    int32_t rulePreset;
};
OPTION_SCREENS_STATE g_screens{};

void ShotClockChanged() { GameSettings_RefreshShotClock(); }
// The preset row and the level rows work in opposite directions: picking a preset applies a mix,
// while moving a single level (LevelChanged) stores the levels as the custom mix.
void MixPresetChanged() { GameSettings_ApplyAudioMix(); }
void LevelChanged() { GameSettings_StoreCustomMix(); }
void RegionalChanged() { GameSettings_ApplyDisplayFormats(); }

// The row builders are constexpr, so the tables below are constant data that already exists when
// BUILT reads them. A toggle is a 0 to 1 range with no value texts and no slider step.
constexpr OPTION_FIELD Toggle(uint32_t n, uint32_t offset, int32_t rule = OPTION_RULE_NONE, void (*changed)() = nullptr)
{
    return OPTION_FIELD{OptionScreen_Label(n), offset, OPTION_FIELD_TOGGLE, 0, 1, 0.0f, 0, nullptr, rule, changed, nullptr, nullptr};
}
// texts needs one entry for each value from lowest to highest, with the lowest value first. A
// range of 0 to 6 takes 7 texts and a range of 1 to 12 takes 12; a shorter table would be read
// past its end.
constexpr OPTION_FIELD List(uint32_t n, uint32_t offset, int32_t lowest, int32_t highest, const uint32_t* texts,
                            int32_t rule = OPTION_RULE_NONE, void (*changed)() = nullptr)
{
    return OPTION_FIELD{OptionScreen_Label(n), offset, OPTION_FIELD_LIST, lowest, highest, 0.0f, 0, texts, rule, changed, nullptr, nullptr};
}
// The integer range 0 to 1 is the span of the slider, and step is the fraction one press moves it.
constexpr OPTION_FIELD Slider(uint32_t n, uint32_t offset, float step = kStep, int32_t rule = OPTION_RULE_NONE,
                              void (*changed)() = nullptr)
{
    return OPTION_FIELD{OptionScreen_Label(n), offset, OPTION_FIELD_SLIDER, 0, 1, step, 0, nullptr, rule, changed, nullptr, nullptr};
}
// A volume slider. It differs from Slider in one thing: each one reports its change to
// LevelChanged, so no level row can forget to store the custom mix.
constexpr OPTION_FIELD Level(uint32_t n, uint32_t offset, int32_t rule = OPTION_RULE_NONE)
{
    return Slider(n, offset, kStep, rule, LevelChanged);
}

}  // namespace

// The first argument numbers the label and runs on from table to table: 0 to 14 here, 15 onward in
// the next. Row 9 gets the text id 0x4F505400 + 2 * 9 + 1 = 0x4F505413. Adding a row in the middle
// shifts the numbers after it, and the row count in the header must follow: too many rows do not
// compile, too few leave zeroed rows at the end.
const OPTION_FIELD OPTIONSCREEN_RULES[OPTIONSCREEN_RULES_ROWS] = {
    Toggle(0, 0x198, OPTION_RULE_SPECIAL_EVENT, ShotClockChanged),  // ShotClock
    Toggle(1, 0x19C),                                               // OutOfBounds
    Toggle(2, 0x1B8, OPTION_RULE_SPECIAL_EVENT_SUB2),               // BackcourtViolation
    Toggle(3, 0x1A8, OPTION_RULE_SPECIAL_EVENT_SUB2),               // TenSecsHalfCourt
    Toggle(4, 0x1BC, OPTION_RULE_SPECIAL_EVENT_SUB2),               // ThreeSecsInKey
    Toggle(5, 0x1C0, OPTION_RULE_SPECIAL_EVENT_SUB2),               // RuleSwitch7
    Toggle(6, 0x1AC, OPTION_RULE_SPECIAL_EVENT),                    // FiveSecsBackToBasket
    Toggle(7, 0x1A0),                                               // Goaltending
    List(8, 0x1B4, 0, 6, OPTIONSCREEN_FOUL_OUT_TEXTS, OPTION_RULE_SPECIAL_OR_PAUSED),  // FoulOut
    Slider(9, 0x1C4),                                               // Charging
    Slider(10, 0x1C8),                                              // Blocking
    Slider(11, 0x1D0),                                              // ReachingFoul
    Slider(12, 0x1D4),                                              // ShootingFoul
    Slider(13, 0x1E0),                                              // LooseBall
    Toggle(14, 0x1D8),                                              // IntentionalFoul
};

// The quarter length is the one list here that starts at 1, which is why its text table has the
// text for value 1 first. Game speed takes the finer step.
const OPTION_FIELD OPTIONSCREEN_GAMEPLAY[OPTIONSCREEN_GAMEPLAY_ROWS] = {
    List(15, 0x004, 0, 4, OPTIONSCREEN_DIFFICULTY_TEXTS),                            // Difficulty
    List(16, 0x0E4, 1, 12, OPTION_TEXT_QUARTER_LENGTH, OPTION_RULE_PAUSED),          // QuarterLength
    Toggle(17, 0x01C, OPTION_RULE_SPECIAL_EVENT),                                    // Fatigue
    Toggle(18, 0x018, OPTION_RULE_SPECIAL_EVENT),                                    // Injuries
    Toggle(19, 0x18C),                                                               // ClutchFactor
    Toggle(20, 0x194),                                                               // FreeThrowAssist
    Slider(21, 0x024, kSpeedStep),                                                   // GameSpeed
    Slider(22, 0x1E4),                                                               // FreethrowDifficulty
};

// These rows use the offsets 0x004, 0x024 and 0x1E4 that the game-play table uses as well, so both
// screens edit the same settings. Only the label numbers are their own.
const OPTION_FIELD OPTIONSCREEN_PRACTICE[OPTIONSCREEN_PRACTICE_ROWS] = {
    List(23, 0x004, 0, 4, OPTIONSCREEN_DIFFICULTY_TEXTS),  // Difficulty
    Slider(24, 0x024, kSpeedStep),                         // GameSpeed
    Slider(25, 0x1E4),                                     // FreethrowDifficulty
};

// The first two rows have no rule; the other eight carry OPTION_RULE_LOADED. The order is that of
// the screen and not of the offsets.
const OPTION_FIELD OPTIONSCREEN_COACHING[OPTIONSCREEN_COACHING_ROWS] = {
    Toggle(26, 0x2E0),                                                                    // CoachSetting8
    List(27, 0x2B0, 0, 1, OPTIONSCREEN_COACH_TWO_TEXTS),                                  // CoachSetting0
    List(28, 0x2B4, 0, 1, OPTIONSCREEN_COACH_TWO_TEXTS, OPTION_RULE_LOADED),              // CoachSetting1
    List(29, 0x2CC, 0, 1, OPTIONSCREEN_COACH_SETTING7_TEXTS, OPTION_RULE_LOADED),         // CoachSetting7
    List(30, 0x2B8, 0, 2, OPTIONSCREEN_COACH_THREE_TEXTS, OPTION_RULE_LOADED),            // CoachSetting2
    Toggle(31, 0x1DC, OPTION_RULE_LOADED),                                                // CoachSetting9
    List(32, 0x2BC, 0, 2, OPTIONSCREEN_COACH_THREE_TEXTS, OPTION_RULE_LOADED),            // CoachSetting3
    List(33, 0x2C0, 0, 1, OPTIONSCREEN_COACH_TWO_TEXTS, OPTION_RULE_LOADED),              // CoachSetting4
    List(34, 0x2C4, 0, 1, OPTIONSCREEN_COACH_TWO_TEXTS, OPTION_RULE_LOADED),              // CoachSetting5
    List(35, 0x2C8, 0, 1, OPTIONSCREEN_COACH_TWO_TEXTS, OPTION_RULE_LOADED),              // CoachSetting6
};

// The first row picks a whole mix and the nine Level rows below it change its parts. The offsets
// jump about because the rows follow the order on the screen.
const OPTION_FIELD OPTIONSCREEN_PRESENTATION[OPTIONSCREEN_PRESENTATION_ROWS] = {
    List(36, 0x200, 0, 4, OPTIONSCREEN_MIX_TEXTS, OPTION_RULE_SPECIAL_EVENT, MixPresetChanged),    // AudioPreset
    Level(37, 0x258, OPTION_RULE_EVENT_TYPE),                                                      // UserVolume0
    Level(38, 0x25C, OPTION_RULE_SPECIAL_EVENT),                                                   // UserVolume1
    Level(39, 0x264),                                                                              // UserVolume3
    Level(40, 0x26C, OPTION_RULE_SPECIAL_EVENT),                                                   // UserVolume5
    Level(41, 0x270, OPTION_RULE_EVENT_SHOW),                                                      // UserVolume6
    Level(42, 0x268, OPTION_RULE_LOADED),                                                          // UserVolume4
    Level(43, 0x27C, OPTION_RULE_NOT_SPECIAL_EVENT),                                               // UserVolume9
    Level(44, 0x278, OPTION_RULE_NOT_SPECIAL_EVENT),                                               // UserVolume8
    Level(45, 0x280, OPTION_RULE_NOT_PRACTICE),                                                    // UserVolume10
    List(46, 0x008, 0, 2, OPTIONSCREEN_PRESENTATION_TEXTS, OPTION_RULE_SPECIAL_OR_LOADED_PRACTICE),  // PresentationLevel
    List(47, 0x0E0, 0, 2, OPTIONSCREEN_PRESENTATION_TEXTS, OPTION_RULE_SPECIAL_OR_LOADED_PRACTICE),  // PresentationChoice2
    List(48, 0x014, 0, 2, OPTIONSCREEN_PRESENTATION_TEXTS),                                        // PresentationChoice3
    Toggle(49, 0x190, OPTION_RULE_SPECIAL_EVENT),                                                  // PresentationSwitch1
    Toggle(50, 0x188, OPTION_RULE_SPECIAL_EVENT),                                                  // PresentationSwitch2
    Toggle(51, 0x2D8, OPTION_RULE_SPECIAL_OR_LOADED),                                              // LoadingScreenSwitch
};

// Apart from the first row, these offsets also appear in the presentation table. A level changed
// here is therefore changed there too, though the rules that govern the row differ.
const OPTION_FIELD OPTIONSCREEN_EVENT[OPTIONSCREEN_EVENT_ROWS] = {
    Toggle(52, 0x2AC, OPTION_RULE_UNLESS_SHOOTOUT),                                         // SpecialEventSwitch
    Level(53, 0x264),                                                                       // UserVolume3
    Level(54, 0x27C),                                                                       // UserVolume9
    Level(55, 0x278),                                                                       // UserVolume8
    Level(56, 0x258, OPTION_RULE_UNLESS_DUNKS),                                             // UserVolume0
    Level(57, 0x26C, OPTION_RULE_UNLESS_DUNKS),                                             // UserVolume5
    List(58, 0x008, 0, 2, OPTIONSCREEN_PRESENTATION_TEXTS, OPTION_RULE_UNLESS_DUNKS),       // PresentationLevel
};

// Holds one row fewer than the screen shows. Label 59 is left out because it belongs to the
// language row, which BUILT makes by hand and puts in front. Each row here reapplies the display
// formats when it changes.
const OPTION_FIELD OPTIONSCREEN_REGIONAL[OPTIONSCREEN_REGIONAL_ROWS - 1] = {
    List(60, 0x0C8, 0, 3, OPTIONSCREEN_HEIGHT_TEXTS, OPTION_RULE_NONE, RegionalChanged),     // HeightUnits
    List(61, 0x0CC, 0, 2, OPTIONSCREEN_WEIGHT_TEXTS, OPTION_RULE_NONE, RegionalChanged),     // WeightUnits
    List(62, 0x0D0, 0, 1, OPTIONSCREEN_DATE_TEXTS, OPTION_RULE_NONE, RegionalChanged),       // DateOrder
    List(63, 0x0D4, 0, 1, OPTIONSCREEN_CLOCK_TEXTS, OPTION_RULE_NONE, RegionalChanged),      // ClockFormat
    List(64, 0x0D8, 0, 1, OPTIONSCREEN_SEPARATOR_TEXTS, OPTION_RULE_NONE, RegionalChanged),  // NumberSeparators
};

// ---- Save tracking ----

void OptionScreens_TrackingStart()
{
    // Only the options' own request is taken over: a slider or coaching save still waiting keeps
    // its word, so leaving this screen cannot lose it.
    g_screens.changed = 0;
    // A request already waiting is moved out of the slot word into changed, and
    // OptionScreens_TrackingEnd puts it back. With the word at 1 on entry, it reads 0 while the
    // screen is open and 1 again after leaving, even if nothing was touched.
    if (UserSlot_GetState(OPTIONSCREEN_SAVE_WORD) != 0) {
        UserSlot_SetState(OPTIONSCREEN_SAVE_WORD, 0);
        g_screens.changed = 1;
    }
}

// Called for a key press and not for a compared value, so stepping a row forward and back again
// still counts as a change.
void OptionScreens_NoteChange()
{
    // Only ever raises the flag. With a game loaded or the switch off the press is ignored, but an
    // earlier change or a request taken over on entry stays noted.
    if (Game_IsLoaded() == 0 && GameSettings_GetRecord()->userSlotSwitch != 0) g_screens.changed = 1;
}

void OptionScreens_TrackingEnd()
{
    // The word is written only to raise it; without a change, whatever it holds by now is left
    // alone.
    if (g_screens.changed) UserSlot_SetState(OPTIONSCREEN_SAVE_WORD, 1);
    // Cleared so that a second call without a new start raises nothing.
    g_screens.changed = 0;
}

int32_t OptionScreens_IsChanged() { return g_screens.changed; }

// ---- Rule preset watch ----

void OptionScreens_RememberRulePreset() { g_screens.rulePreset = GameSettings_GetRecord()->rules; }

// Runs every frame and normally stops at the comparison. It works by polling, so it catches a
// preset changed by any code and not only by a row of this screen.
void OptionScreens_WatchRulePreset()
{
    GAME_SETTINGS* r = GameSettings_GetRecord();
    if (r->rules == g_screens.rulePreset) return;
    // The new preset is remembered before it is applied, so the next frame finds the two equal and
    // the rules are not applied again over the player's own edits.
    g_screens.rulePreset = r->rules;
    // A paused game keeps the foul limit its players have been fouling against.
    const int32_t paused = Game_IsPaused() != 0;
    // Has to be read before the preset is applied, because that call may overwrite it. With a
    // limit of 6 in a paused game and a preset that brings 5, the record ends up at 6 again.
    const int32_t foulOut = r->foulOut;
    GameSettings_ApplyRulePreset();
    if (paused) r->foulOut = foulOut;
}

// ---- Language ----

int32_t OptionScreens_NextLanguage(int32_t from, int32_t up, int32_t count, int32_t (*available)(int32_t index))
{
    // Also keeps the remainder below from dividing by zero.
    if (count <= 0) return -1;
    // An index outside the table starts the search from 0 instead of being refused.
    int32_t at = from < 0 || from >= count ? 0 : from;
    const int32_t start = at;
    // One pass round the table at most: with no other language available nothing is found.
    for (int32_t tries = 0; tries < count; ++tries) {
        // The remainder of a negative number is negative in C++, hence the added count and the
        // second remainder. Going down from 0 with a count of 5: -1 % 5 is -1, plus 5 is 4, and 4
        // % 5 is 4.
        at = ((at + (up ? 1 : -1)) % count + count) % count;
        // Being back at the start ends the search before available is asked, so the current
        // language is never returned as its own neighbour. A table of one entry ends here on the
        // first step.
        if (at == start) return -1;
        if (available(at)) return at;
    }
    return -1;
}

int32_t OptionScreens_StepLanguage(int32_t up)
{
    // A reported count outside 1 to LANG_COUNT is replaced by LANG_COUNT, so the search stays
    // within the table size known here.
    const int32_t count = Lang_GetCount() > 0 && Lang_GetCount() <= LANG_COUNT ? Lang_GetCount() : LANG_COUNT;
    const int32_t at = OptionScreens_NextLanguage(Lang_GetCurrentIndex(), up, count, Lang_IsAvailable);
    // The -1 of a failed search stops at the first test and is never passed to Lang_SetLanguage.
    // The result is 1 only if the switch itself worked.
    return at >= 0 && Lang_SetLanguage(at) != 0 ? 1 : 0;
}

namespace {

// The row reports the full index range, available or not. Stepping skips unavailable languages, so
// the current value can jump by more than one.
float LanguageMaximum(MENU_ENTRY_STATE*) { return static_cast<float>(LANG_COUNT - 1); }
float LanguageMinimum(MENU_ENTRY_STATE*) { return 0.0f; }
float LanguageCurrent(MENU_ENTRY_STATE*) { return static_cast<float>(Lang_GetCurrentIndex()); }
int32_t LanguageUp(MENU_ENTRY_STATE*) { return OptionScreens_StepLanguage(1); }
int32_t LanguageDown(MENU_ENTRY_STATE*) { return OptionScreens_StepLanguage(0); }
TEXT_HANDLE LanguageText(MENU_ENTRY_STATE*)
{
    // Stays 0 if no id is filled in, and the row then shows an empty handle.
    uint32_t id = 0;
    Lang_GetNameId(&id, Lang_GetCurrentIndex());
    // The name's static text: a handle without the low bit would be read as a built text's
    // address (drawn, the language row crashed the program).
    return id != 0 ? TEXT_HANDLE(id | 1u) : TEXT_HANDLE();
}

// ---- Entries ----

TEXT_HANDLE g_rulesLabels[OPTIONSCREEN_RULES_ROWS];
TEXT_HANDLE g_gameplayLabels[OPTIONSCREEN_GAMEPLAY_ROWS];
TEXT_HANDLE g_practiceLabels[OPTIONSCREEN_PRACTICE_ROWS];
TEXT_HANDLE g_coachingLabels[OPTIONSCREEN_COACHING_ROWS];
TEXT_HANDLE g_presentationLabels[OPTIONSCREEN_PRESENTATION_ROWS];
TEXT_HANDLE g_eventLabels[OPTIONSCREEN_EVENT_ROWS];
TEXT_HANDLE g_regionalLabels[OPTIONSCREEN_REGIONAL_ROWS];
// The entries point at their labels (the language row does so openly below), so both sets of
// arrays are statics that last as long as the program.
MENU_ENTRY g_rules[OPTIONSCREEN_RULES_ROWS];
MENU_ENTRY g_gameplay[OPTIONSCREEN_GAMEPLAY_ROWS];
MENU_ENTRY g_practice[OPTIONSCREEN_PRACTICE_ROWS];
MENU_ENTRY g_coaching[OPTIONSCREEN_COACHING_ROWS];
MENU_ENTRY g_presentation[OPTIONSCREEN_PRESENTATION_ROWS];
MENU_ENTRY g_event[OPTIONSCREEN_EVENT_ROWS];
MENU_ENTRY g_regional[OPTIONSCREEN_REGIONAL_ROWS];

// Fills the entry arrays from its constructor, once, before any screen is opened.
struct BUILT {
    BUILT()
    {
        OptionField_BuildEntries(OPTIONSCREEN_RULES, OPTIONSCREEN_RULES_ROWS, g_rules, g_rulesLabels);
        OptionField_BuildEntries(OPTIONSCREEN_GAMEPLAY, OPTIONSCREEN_GAMEPLAY_ROWS, g_gameplay, g_gameplayLabels);
        OptionField_BuildEntries(OPTIONSCREEN_PRACTICE, OPTIONSCREEN_PRACTICE_ROWS, g_practice, g_practiceLabels);
        OptionField_BuildEntries(OPTIONSCREEN_COACHING, OPTIONSCREEN_COACHING_ROWS, g_coaching, g_coachingLabels);
        OptionField_BuildEntries(OPTIONSCREEN_PRESENTATION, OPTIONSCREEN_PRESENTATION_ROWS, g_presentation, g_presentationLabels);
        OptionField_BuildEntries(OPTIONSCREEN_EVENT, OPTIONSCREEN_EVENT_ROWS, g_event, g_eventLabels);
        // Shifted by one to leave entry 0 free: table row 0 becomes entry 1 and table row 4
        // becomes entry 5. Labels and entries must be shifted alike or each row would show its
        // neighbour's label.
        OptionField_BuildEntries(OPTIONSCREEN_REGIONAL, OPTIONSCREEN_REGIONAL_ROWS - 1, g_regional + 1, g_regionalLabels + 1);
        g_regionalLabels[0] = TEXT_HANDLE(OptionScreen_Label(59));
        MENU_ENTRY& language = g_regional[0];
        language = MENU_ENTRY{};
        // The language is not a value at an offset in the options block. This kind of row gets its
        // range, value, text and steps from the functions set below.
        language.kind = OPTION_FIELD_DYNAMIC_LIST;
        language.label = &g_regionalLabels[0];
        language.maximum = LanguageMaximum;
        language.minimum = LanguageMinimum;
        language.current = LanguageCurrent;
        language.increase = LanguageUp;
        language.decrease = LanguageDown;
        language.valueText = LanguageText;
    }
};
// Must stay below the arrays it fills: statics of one source file are initialised in the order
// they are defined, and an array defined later could be reset after it was filled.
const BUILT g_built;

// These wrappers exist because a menu action passes the controller, which the public functions do
// not take.
void TrackingStart(MENU_CONTROLLER*) { OptionScreens_TrackingStart(); }
void TrackingEnd(MENU_CONTROLLER*) { OptionScreens_TrackingEnd(); }
void NoteChange(MENU_CONTROLLER*) { OptionScreens_NoteChange(); }
// Confirm and alternate step the row only while the values are not frozen.
void NoteStep(MENU_CONTROLLER*)
{
    if (!Menu_GetValueFreeze()) OptionScreens_NoteChange();
}
void Remember(MENU_CONTROLLER*) { OptionScreens_RememberRulePreset(); }
void Watch(MENU_CONTROLLER*) { OptionScreens_WatchRulePreset(); }
// A pad that no longer plays (an online slot dropped) cannot change the settings.
void RegionalReady(MENU_CONTROLLER* c)
{
    const int32_t pad = Menu_GetPad(c);
    // A negative pad has no slot to ask about, so it does not lock the page.
    if (pad >= 0 && !InputSync_IsSlotActive(pad)) Menu_LockPageInput(c, 1);
}

// Each action list is read up to its MenuAction_End, so that element must stay last.
const MENU_ACTION kStart[] = {MenuAction_Call(TrackingStart), MenuAction_End()};
const MENU_ACTION kEnd[] = {MenuAction_Call(TrackingEnd), MenuAction_End()};
const MENU_ACTION kNoteStep[] = {MenuAction_Call(NoteStep), MenuAction_End()};
const MENU_ACTION kSideStep[] = {MenuAction_Call(NoteChange), MenuAction_End()};
// The two calls touch different fields of g_screens, so their order does not matter, but both must
// run before the first frame or key press.
const MENU_ACTION kRememberStart[] = {MenuAction_Call(Remember), MenuAction_Call(TrackingStart), MenuAction_End()};
const MENU_ACTION kRemember[] = {MenuAction_Call(Remember), MenuAction_End()};
const MENU_ACTION kWatch[] = {MenuAction_Call(Watch), MenuAction_End()};
const MENU_ACTION kRegionalReady[] = {MenuAction_Call(RegionalReady), MenuAction_End()};

// The five pairs shared by each screen that tracks changes. Confirm and alternate go through the
// freeze test; left and right are noted without it. The enter pair is not included because the
// screens differ in what they do on entry.
#define TRACKED_STEPS                                                                                           \
    {MENU_EVENT_EXIT, kEnd}, {MENU_EVENT_CONFIRM, kNoteStep}, {MENU_EVENT_ALTERNATE, kNoteStep}, {MENU_EVENT_LEFT, kSideStep}, \
        {MENU_EVENT_RIGHT, kSideStep}

// Event lists end at the pair with event 0.
const MENU_EVENT_PAIR kTrackedEvents[] = {{MENU_EVENT_ENTER, kStart}, TRACKED_STEPS, {0, nullptr}};
// The frame watch depends on the Remember call on entry: without it, the first frame would compare
// with a preset left from an earlier visit and could apply the rules unasked.
const MENU_EVENT_PAIR kGamePlayEvents[] = {{MENU_EVENT_ENTER, kRememberStart}, {MENU_EVENT_FRAME, kWatch}, TRACKED_STEPS, {0, nullptr}};
// Watches the preset but tracks no changes, so steps made on this screen raise no save request
// through g_screens.
const MENU_EVENT_PAIR kPracticeEvents[] = {{MENU_EVENT_ENTER, kRemember}, {MENU_EVENT_FRAME, kWatch}, {0, nullptr}};
// The ready event comes in addition to the tracking and decides whether the page takes input at
// all.
const MENU_EVENT_PAIR kRegionalEvents[] = {{MENU_EVENT_ENTER, kStart}, {MENU_EVENT_READY, kRegionalReady}, TRACKED_STEPS, {0, nullptr}};

#undef TRACKED_STEPS

}  // namespace

// Row counts passed to these definitions must match the entry arrays beside them, since a pointer
// carries no length.
const MENU_DEFINITION OptionsMenu_GameRules =
    OptionField_Screen(u"OptionsMenu_GameRules", kTrackedEvents, g_rules, OPTIONSCREEN_RULES_ROWS);
const MENU_DEFINITION OptionsMenu_Coaching =
    OptionField_Screen(u"OptionsMenu_Coaching", kTrackedEvents, g_coaching, OPTIONSCREEN_COACHING_ROWS);
const MENU_DEFINITION OptionsMenu_GamePlay =
    OptionField_Screen(u"OptionsMenu_GamePlay", kGamePlayEvents, g_gameplay, OPTIONSCREEN_GAMEPLAY_ROWS);
const MENU_DEFINITION OptionsMenu_PracticeGamePlay =
    OptionField_Screen(u"OptionsMenu_PracticeGamePlay", kPracticeEvents, g_practice, OPTIONSCREEN_PRACTICE_ROWS);
const MENU_DEFINITION OptionsMenu_Presentation =
    OptionField_Screen(u"OptionsMenu_Presentation", kTrackedEvents, g_presentation, OPTIONSCREEN_PRESENTATION_ROWS);
// Has no event list, so neither the save tracking nor the preset watch runs here.
const MENU_DEFINITION OptionsMenu_Dunk3PtPresentation =
    OptionField_Screen(u"OptionsMenu_Dunk3PtPresentation", nullptr, g_event, OPTIONSCREEN_EVENT_ROWS);
// Counts all six rows: the language row and the five from the table.
const MENU_DEFINITION OptionsMenu_RegionalSettings =
    OptionField_Screen(u"OptionsMenu_RegionalSettings", kRegionalEvents, g_regional, OPTIONSCREEN_REGIONAL_ROWS);
