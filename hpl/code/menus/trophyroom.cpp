/*
 * Runs the trophy room in two menus that share g_room. The loading menu picks a profile, loads the
 * package, waits for it and then puts the main menu in its place. On entry the main menu reads the
 * profile's achievements and binds the models' textures, so the package must be there by then.
 * Each frame refreshes the earned flags, the turn and the arrows, while the layout callbacks draw
 * models and fill texts from the same state. Leaving drops the profile and unloads the package.
 */
#include "hpl/code/menus/trophyroom.h"

#include <cstring>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "basketball/code/achievement.h"
#include "common/code/menus/quicknav.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "core/lib.h"
#include "core/maths.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

TROPHY_ROOM_STATE g_room;
// A profile chosen ahead for the next visit. Load or open, whichever comes first, takes it and
// sets this back to null, so it serves once.
PROFILE_SLOT* g_preset = nullptr;
// Owned here: created by TrophyRoom_Load and deleted by TrophyRoom_OnExit. Null also tells the
// exit that there is no package to unload.
ZQSTATICCONTEXT* g_context = nullptr;
int32_t g_boundMaterials = 0;
int32_t g_modelsDrawn = 0;

constexpr const char16_t* kCueMove = u"Ambient: Menu Move Cursor";
// A full turn takes 360 / 15 = 24 seconds.
constexpr float kTurnDegreesPerSecond = 15.0f;
constexpr float kLargeScale = 2.5f;
constexpr int32_t kMiddleLocator = 4;
// Distance of each locator's trophy from the selected one. Index 0 is the large main locator and 1
// to 7 are the row, so index 4, the row's middle, shows the same trophy as index 0.
constexpr int32_t kLocatorOffsets[TROPHY_LOCATORS] = {0, -3, -2, -1, 0, 1, 2, 3};
constexpr int32_t kPageTextSlot = 9;



// The remainder keeps the sign of a negative number, hence the second round: -1 stays -1, becomes
// TROPHY_COUNT - 1 after the addition and is left so by the last remainder.
int32_t Wrap(int32_t trophy) { return ((trophy % TROPHY_COUNT) + TROPHY_COUNT) % TROPHY_COUNT; }

// An active slot is not enough: the slot must still hand out this very record, or the pointer kept
// from before is refused.
bool SignedIn(const PROFILE_SLOT* p)
{
    const int32_t slot = p != nullptr ? Profile_GetSlotIndex(p) : -1;
    return slot >= 0 && Profile_IsSlotActive(slot) && Profile_GetSlot(slot) == p;
}

// The profile shown, checked again before each use: one signed out meanwhile is never read.
PROFILE_SLOT* Shown() { return SignedIn(g_room.profile) ? g_room.profile : nullptr; }

MODEL_INSTANCE* FindModel(NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, TROPHY_MODEL_TYPE, nullptr, 0}));
}

// A texture of the archive that its loader bound: one left in its stored form has no user list
// for a material to join.
TEXTURE_RECORD* FindTexture(NAME_HASH name)
{
    TEXTURE_RECORD* t = static_cast<TEXTURE_RECORD*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, TROPHY_TEXTURE_TYPE, nullptr, 0}));
    return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 && t->bindingFirst != nullptr ? t : nullptr;
}

// Counts the materials that got both textures. A material without an entry in the table is passed
// over, and a null model counts 0, so callers can hand in a failed lookup directly.
int32_t BindTextures(MODEL_INSTANCE* m)
{
    if (m == nullptr || m->materials == nullptr) return 0;
    TEXTURE_RECORD* second = FindTexture(TROPHY_SECOND_TEXTURE);
    int32_t bound = 0;
    for (uint32_t i = 0; i < m->materialCount; ++i) {
        MATERIAL* material = static_cast<MATERIAL*>(Model_GetMaterialAt(m, i));
        const NAME_HASH first = material != nullptr ? TrophyRoom_MaterialTexture(material->nameHash) : 0;
        if (first == 0) continue;
        TEXTURE_RECORD* texture = FindTexture(first);
        int32_t both = texture != nullptr && Material_BindTexture(material, texture, TROPHY_FIRST_TEXTURE_PARAM) ? 1 : 0;
        // The second texture is tried even when the first failed, so a material may end up with
        // one of the two; it is then not counted.
        if (second == nullptr || !Material_BindTexture(material, second, TROPHY_SECOND_TEXTURE_PARAM)) both = 0;
        bound += both;
    }
    return bound;
}

void SetFormatted(TEXT_HANDLE* out, uint32_t format, const TEXT_HANDLE& name)
{
    const TEXT_HANDLE f(format);
    // The argument list holds the address of the name, so the name must stay alive and unreleased
    // until the formatting is done.
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_AssignFormatted(out, &f, args);
}

void SetStatic(TEXT_HANDLE* out, uint32_t id)
{
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id);
}

// The arrow's trigger plays its animation from the start (1) or puts it at its end (0), once.
void RunArrow(LAYOUT_INSTANCE* layout, int32_t which)
{
    int32_t& trigger = g_room.arrows[which];
    if (trigger == TROPHY_ARROW_DONE) return;
    if (LAYOUT_SCENE_ELEMENT* e = layout != nullptr ? Layout_FindElement(layout, which == 0 ? TROPHY_PREV_ARROW : TROPHY_NEXT_ARROW) : nullptr)
        LayoutElem_SetTime(e, trigger == TROPHY_ARROW_PLAY ? e->start : e->end);
    // The trigger is spent even if the layout or the arrow was not found, so a step made without
    // them is not played later.
    trigger = TROPHY_ARROW_DONE;
}

// ---- Layout callbacks ----

void LocatorCallback(void* arguments)
{
    const LAYOUT_MARKER_CALL* call = static_cast<const LAYOUT_MARKER_CALL*>(arguments);
    // The number given with the marker in kMarkers comes back here as the user word and tells
    // which locator is being drawn.
    const int32_t locator = static_cast<int32_t>(call->user.word);
    MODEL_INSTANCE* m = TrophyRoom_LocatorModel(locator);
    if (m == nullptr || call->transform == nullptr) return;
    const float scale = locator == 0 ? kLargeScale : 1.0f;
    alignas(16) MATRIX4 place;
    // Only the main locator turns; the row's models stand at angle 0 and at their own size.
    Math_MatRotationY(&place, Math_DegreesToAngle(locator == 0 ? g_room.angle : 0.0f));
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c) place.m[r][c] *= scale;
    // Of the marker's transform only the position in row 3 is used. It is set after the scaling,
    // whose loops stop at the 3x3 part, so a scale of 2.5 does not move the model away from its
    // marker.
    for (int32_t c = 0; c < 3; ++c) place.m[3][c] = call->transform->m[3][c];
    Model_ResetNodeMatrices(m);
    for (uint32_t i = 0; i < m->nodeCount; ++i) {
        SCENE_NODE* n = &m->nodes[i];
        // The placement is multiplied into the local matrix just for the update. Without putting
        // the old matrix back, the placements of several locked trophies in the row would pile up
        // on the one model they share.
        const MATRIX4 own = n->local;
        Math_MatMultiply(&n->local, &own, &place);
        SceneNode_UpdateMatrices(n);
        n->local = own;  // the same model stands at several locators
    }
    Model_Draw(m);
    ++g_modelsDrawn;
}

void TextCallback(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* t = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    // A node that TrophyRoom_NodeText answers with 0 keeps the text it has.
    if (t->text != nullptr) TrophyRoom_NodeText(t->text, static_cast<int32_t>(t->user.word));
}

// The last number of a row is the locator handed to the callback, an index into kLocatorOffsets.
// The row of zeros ends the list.
constexpr LAYOUT_MARKER_ENTRY kMarkers[] = {
    {TROPHY_MAIN_ELEMENT, u"locator_main", LocatorCallback, 0, 0}, {TROPHY_ROW_ELEMENT, u"locator1", LocatorCallback, 0, 1},
    {TROPHY_ROW_ELEMENT, u"locator2", LocatorCallback, 0, 2},     {TROPHY_ROW_ELEMENT, u"locator3", LocatorCallback, 0, 3},
    {TROPHY_ROW_ELEMENT, u"locator4", LocatorCallback, 0, 4},     {TROPHY_ROW_ELEMENT, u"locator5", LocatorCallback, 0, 5},
    {TROPHY_ROW_ELEMENT, u"locator6", LocatorCallback, 0, 6},     {TROPHY_ROW_ELEMENT, u"locator7", LocatorCallback, 0, 7},
    {0, nullptr, nullptr, 0, 0},
};
// The last number is the node that TrophyRoom_NodeText switches on. Node 7, the description, is
// listed for two elements.
constexpr LAYOUT_TEXT_ENTRY kTexts[] = {
    {TROPHY_MAIN_ELEMENT, 0xBD6C5937u, TextCallback, 0}, {TROPHY_MAIN_ELEMENT, 0x17F1204Du, TextCallback, 1},
    {TROPHY_MAIN_ELEMENT, 0x692D66E8u, TextCallback, 2}, {TROPHY_MAIN_ELEMENT, 0x8EF871F7u, TextCallback, 7},
    {TROPHY_INFO_ELEMENT, 0x09FD75A4u, TextCallback, 3}, {TROPHY_INFO_ELEMENT, 0xDB787781u, TextCallback, 4},
    {TROPHY_INFO_ELEMENT, 0x5FFB9553u, TextCallback, 5}, {TROPHY_INFO_ELEMENT, 0x0AE9B5B9u, TextCallback, 6},
    {TROPHY_INFO_ELEMENT, 0xCA5F7EE1u, TextCallback, 8}, {TROPHY_DESC_ELEMENT, 0x8EF871F7u, TextCallback, 7},
    {0, 0, nullptr, 0},
};
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts, kMarkers, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- Events ----

void Load(MENU_CONTROLLER* c) { TrophyRoom_Load(c); }
void Open(MENU_CONTROLLER* c) { TrophyRoom_OnOpen(c); }
void Exit(MENU_CONTROLLER* c) { TrophyRoom_OnExit(c); }
void Ready(MENU_CONTROLLER* c)
{
    Menu_SetPageText(c, kPageTextSlot, TEXT_HANDLE());
    if (LAYOUT_SCENE_ELEMENT* panel = Menu_GetLayout(c) != nullptr ? Layout_FindElement(Menu_GetLayout(c), TROPHY_LIST_PANEL) : nullptr)
        LayoutElem_SetVisible(panel, 0);
}
void Frame(MENU_CONTROLLER* c) { TrophyRoom_OnFrame(c); }
void NextProfile(MENU_CONTROLLER*) { TrophyRoom_StepProfile(1); }
void PreviousProfile(MENU_CONTROLLER*) { TrophyRoom_StepProfile(0); }
void PreviousTrophy(MENU_CONTROLLER*) { TrophyRoom_Step(0); }
void NextTrophy(MENU_CONTROLLER*) { TrophyRoom_Step(1); }
void Click(MENU_CONTROLLER* c) { TrophyRoom_PointerClick(c, c->pointerX, c->pointerY); }

// Builds a list of one call and its end mark, the form the event tables below point to.
#define A(name, fn) const MENU_ACTION name[] = {MenuAction_Call(fn), MenuAction_End()}
A(kLoad, Load);
A(kOpen, Open);
A(kExit, Exit);
A(kReady, Ready);
A(kFrame, Frame);
A(kNextProfile, NextProfile);
A(kPreviousProfile, PreviousProfile);
A(kPreviousTrophy, PreviousTrophy);
A(kNextTrophy, NextTrophy);
A(kClick, Click);
#undef A

const MENU_EVENT_PAIR kLoadEvents[] = {{MENU_EVENT_READY, kLoad}, {0, nullptr}};
// LEFT and RIGHT step through the trophies, PREVIOUS and NEXT through the profiles. For profiles
// the direction is crossed: PREVIOUS goes to the following active slot and NEXT to the one before.
const MENU_EVENT_PAIR kMainEvents[] = {
    {MENU_EVENT_ENTER, kOpen},           {MENU_EVENT_EXIT, kExit},           {MENU_EVENT_READY, kReady},
    {MENU_EVENT_FRAME, kFrame},          {MENU_EVENT_PREVIOUS, kNextProfile}, {MENU_EVENT_NEXT, kPreviousProfile},
    {MENU_EVENT_LEFT, kPreviousTrophy},  {MENU_EVENT_RIGHT, kNextTrophy},    {MENU_EVENT_POINTER_CLICK, kClick},
    {0, nullptr},
};

}  // namespace

const MENU_DEFINITION AchievementRoomMenu_LoadMenu = {
    nullptr, u"AchievementRoomMenu_LoadMenu", kLoadEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"trophyroom_loading", nullptr, &QUICKNAV_BAR_NAVIGATION, 0, 0, MENU_DEF_BASE | MENU_DEF_BACK, 0};
const MENU_DEFINITION AchievementRoomMenu_MainMenu = {
    nullptr, u"AchievementRoomMenu_MainMenu", kMainEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, u"trophy_room", &kCallbacks, &QUICKNAV_BAR_NAVIGATION, 0, 0, MENU_DEF_BASE | MENU_DEF_BACK, 0};

// Has no effect on a room already open; the choice waits for the next load or open.
void TrophyRoom_SetProfile(PROFILE_SLOT* profile) { g_preset = profile; }
const TROPHY_ROOM_STATE* TrophyRoom_GetState() { return &g_room; }

// Clears the state and counters but leaves g_context alone, since the package it belongs to is
// released in TrophyRoom_OnExit.
void TrophyRoom_Reset()
{
    g_room = TROPHY_ROOM_STATE{};
    g_preset = nullptr;
    g_boundMaterials = g_modelsDrawn = 0;
}


// Returns 0 for a material not in the table, which BindTextures takes as nothing to bind.
NAME_HASH TrophyRoom_MaterialTexture(NAME_HASH material)
{
    for (const TROPHY_MATERIAL_TEXTURE& m : TROPHY_MATERIAL_TABLE)
        if (m.material == material) return m.texture;
    return 0;
}

void TrophyRoom_Load(MENU_CONTROLLER* c)
{
    // The choice falls from the preset to the profile of the menu's pad, then the game's active
    // profile, then the first active slot. If all fail the profile stays null and
    // TrophyRoom_OnFrame goes on looking for one.
    PROFILE_SLOT* p = g_preset;
    const int32_t pad = c != nullptr ? Menu_GetPad(c) : -1;
    if (p == nullptr && pad >= 0 && Profile_IsSlotActive(pad)) p = Profile_GetSlot(pad);
    if (p == nullptr) p = GameSettings_GetActiveProfile();
    if (p == nullptr) p = Profile_GetFirstActiveSlot();
    g_room.profile = p;
    g_preset = nullptr;
    if (g_context == nullptr) g_context = new ZQSTATICCONTEXT();
    Loading_LoadStaticContext(Loading_GetManager(), g_context, TROPHY_PACKAGE, u"trophyroom.iff", nullptr, nullptr, nullptr,
                              nullptr, nullptr, u"common/code/menus/achievementroommenu", 1);
    // Both waits must come before the main menu takes over, because its opening looks up models
    // and textures by name and skips those it does not find.
    Popup_WaitForLoads(c);
    Loading_WaitIdle(Loading_GetManager());
    Menu_PopToBaseAndReplace(c, &AchievementRoomMenu_MainMenu);
}

// Also moves the selection to the first earned trophy: with 4 and 9 earned it is 4, and with none
// earned or no profile it is 0.
void TrophyRoom_ReadProfile()
{
    const PROFILE_SLOT* p = Shown();
    int32_t first = -1;
    for (int32_t i = 0; i < TROPHY_COUNT; ++i) {
        // Any byte but 0 counts as earned: a stored record's bytes are not trusted to be 0 or 1.
        g_room.earned[i] = p != nullptr && Profile_GetAchievement(p, i) != 0 ? 1 : 0;
        if (first < 0 && g_room.earned[i]) first = i;
    }
    g_room.trophy = first < 0 ? 0 : first;
    g_room.angle = 0.0f;
}

void TrophyRoom_OnOpen(MENU_CONTROLLER*)
{
    // This word and the trophy room flag are set for the length of the visit; TrophyRoom_OnExit
    // puts both back to 0.
    Engine_SetOptionWord(1);
    GameSettings_SetTrophyRoomFlag(1);
    // The preset of a room opened directly (not through its loading screen) is taken here.
    if (g_preset != nullptr) g_room.profile = g_preset;
    g_preset = nullptr;
    TrophyRoom_ReadProfile();
    g_boundMaterials = 0;
    for (int32_t i = 0; i < TROPHY_COUNT; ++i) g_boundMaterials += BindTextures(FindModel(TrophyRoom_ModelName(i)));
    g_boundMaterials += BindTextures(FindModel(TROPHY_LOCKED_MODEL));
    // Idle makes the first frame put both arrows at the end of their animation, so neither plays
    // until a step is made.
    g_room.arrows[0] = g_room.arrows[1] = TROPHY_ARROW_IDLE;
    g_room.listMode = 0;
    g_modelsDrawn = 0;
}

void TrophyRoom_OnExit(MENU_CONTROLLER*)
{
    // From here on Shown() gives null, so the text callback writes nothing more.
    g_room.profile = nullptr;
    if (g_context != nullptr) {
        // Frames recorded before this one still draw the models: every one of them is played
        // before the archive goes (the frame being recorded now has not drawn the room).
        Gfx_WaitForQueuedFrames();
        Loading_UnloadByName(Loading_GetManager(), nullptr, TROPHY_PACKAGE, nullptr);
        // The unload has to finish before the context is deleted, as the loader may still be
        // working with it.
        Loading_WaitIdle(Loading_GetManager());
        delete g_context;
        g_context = nullptr;
    }
    GameSettings_SetTrophyRoomFlag(0);
    Engine_SetOptionWord(0);
}

void TrophyRoom_OnFrame(MENU_CONTROLLER* c)
{
    // A profile signed out meanwhile is replaced by the first active one. While there is none,
    // this runs again each frame and holds the selection at trophy 0.
    if (Shown() == nullptr) {
        g_room.profile = Profile_GetFirstActiveSlot();
        TrophyRoom_ReadProfile();
    }
    PROFILE_SLOT* p = Shown();
    // Refreshed each frame so that a trophy earned during the visit appears. Unlike
    // TrophyRoom_ReadProfile this leaves the selection and the angle as they are.
    for (int32_t i = 0; i < TROPHY_COUNT; ++i) g_room.earned[i] = p != nullptr && Profile_GetAchievement(p, i) != 0 ? 1 : 0;
    if (c != nullptr) Menu_SetPageText(c, kPageTextSlot, TEXT_HANDLE());
    if (p != nullptr && Profile_GetField(p, PROFILE_FIELD_ACH_NOTICE) != 0) {
        // Cleared before the check, so the message comes at most once per notice, and a notice
        // without all trophies earned is used up silently.
        Profile_SetField(p, PROFILE_FIELD_ACH_NOTICE, 0);
        if (Achievement_HasAll(p)) {
            TEXT_HANDLE name, message;
            Profile_GetNameText(&name, p);
            SetFormatted(&message, TROPHYTEXT_ALL_EARNED, name);
            Popup_ShowMessage(c, message, c != nullptr ? Menu_GetPad(c) : -1);
            TextHandle_Release(&message);
            TextHandle_Release(&name);
            UserSlot_Activate(UserSlot_FromPort(Profile_GetSlotIndex(p)));
        }
    }
    g_room.angle += kTurnDegreesPerSecond * (c != nullptr ? Menu_GetFrameTime(c) : 0.0f);
    // One subtraction is enough for any frame shorter than 24 seconds: 359.9 plus a step of 0.25
    // gives 360.15 and goes on from 0.15.
    if (g_room.angle >= 360.0f) g_room.angle -= 360.0f;
    LAYOUT_INSTANCE* layout = c != nullptr ? Menu_GetLayout(c) : nullptr;
    RunArrow(layout, 0);
    RunArrow(layout, 1);
}

// Any value but 0 steps forward. The new trophy starts at angle 0, and the arrow set here is
// played by RunArrow in the next TrophyRoom_OnFrame.
void TrophyRoom_Step(int32_t forward)
{
    g_room.trophy = Wrap(g_room.trophy + (forward ? 1 : -1));
    g_room.angle = 0.0f;
    g_room.arrows[forward ? 1 : 0] = TROPHY_ARROW_PLAY;
    Menu_PlaySound(kCueMove);
}

void TrophyRoom_StepProfile(int32_t forward)
{
    PROFILE_SLOT* p = Shown();
    PROFILE_SLOT* next = nullptr;
    if (p != nullptr) next = forward ? Profile_GetNextActiveSlot(p) : Profile_GetPreviousActiveSlot(p);
    // Reached with no neighbour in that direction or no profile shown: forward goes on at the
    // first active slot, backward at the last, which makes the profiles a circle.
    if (next == nullptr) next = forward ? Profile_GetFirstActiveSlot() : Profile_GetLastActiveSlot();
    g_room.profile = next;
    TrophyRoom_ReadProfile();
}

void TrophyRoom_PointerClick(MENU_CONTROLLER* c, float x, float y)
{
    // While an overlay or a popup is up, a click belongs to it and must not step the trophies
    // beneath.
    if (c != nullptr && (Menu_IsUnderOverlay(c) || Popup_IsShowing(c))) return;
    // The arrows lie in one band of height at mirrored places: a click at (0.08, 0.30) steps back,
    // one at (0.92, 0.30) forward, and one at (0.50, 0.30) does nothing.
    if (y < 0.25f || y > 0.33f) return;
    if (x >= 0.06f && x <= 0.09f) TrophyRoom_Step(0);
    else if (x >= 0.91f && x <= 0.94f) TrophyRoom_Step(1);
}

// With trophy 1 selected, locator 1 has the offset -3 and gets -2, which wraps to TROPHY_COUNT -
// 2. A locator out of range gets the selected trophy.
int32_t TrophyRoom_LocatorTrophy(int32_t locator)
{
    const int32_t offset = locator >= 0 && locator < TROPHY_LOCATORS ? kLocatorOffsets[locator] : 0;
    return Wrap(Wrap(g_room.trophy) + offset);
}

MODEL_INSTANCE* TrophyRoom_LocatorModel(int32_t locator)
{
    if (locator < 0 || locator >= TROPHY_LOCATORS) return nullptr;
    const int32_t trophy = TrophyRoom_LocatorTrophy(locator);
    if (!g_room.earned[trophy]) return FindModel(TROPHY_LOCKED_MODEL);
    // An earned trophy leaves the row's middle empty, as the main locator already shows it large.
    // An unearned one has returned above, so the locked model stands at both places.
    return locator == kMiddleLocator ? nullptr : FindModel(TrophyRoom_ModelName(trophy));
}

// Returns 1 when the text was written and 0 when it was left alone: no profile shown, an unknown
// node, or a hint that does not apply.
int32_t TrophyRoom_NodeText(TEXT_HANDLE* out, int32_t node)
{
    PROFILE_SLOT* p = Shown();
    if (out == nullptr || p == nullptr) return 0;
    // The first and last active slots differ only when at least two profiles are active, and
    // without a second one there is nothing to switch to.
    const bool hints = Profile_GetFirstActiveSlot() != Profile_GetLastActiveSlot();
    const int32_t trophy = Wrap(g_room.trophy);
    TEXT_HANDLE name;
    switch (node) {
    case 0:
    case 2:
        if (!hints) return 0;
        SetStatic(out, node == 0 ? TROPHYTEXT_HINT_FIRST : TROPHYTEXT_HINT_SECOND);
        return 1;
    case 1:
    case 5:
        Profile_GetNameText(&name, p);
        SetFormatted(out, node == 1 ? TROPHYTEXT_PROFILE : TROPHYTEXT_PROFILE_SECOND, name);
        TextHandle_Release(&name);
        return 1;
    case 3:
        TextHandle_Release(out);
        Achievement_GetTitle(out, trophy);
        return 1;
    case 4:
        SetStatic(out, g_room.earned[trophy] ? TROPHYTEXT_EARNED : TROPHYTEXT_NOT_EARNED);
        return 1;
    case 6: {
        const TEXT_HANDLE f(TROPHYTEXT_COUNT);
        // The number shown is the total of trophies, not how many are earned. It needs a variable
        // because the argument list takes its address.
        int32_t count = TROPHY_COUNT;
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&count)}};
        TextHandle_AssignFormatted(out, &f, args);
        return 1;
    }
    case 7:
        TextHandle_Release(out);
        Achievement_GetDescription(out, trophy);
        return 1;
    case 8:
        SetStatic(out, TROPHYTEXT_CAPTION);
        return 1;
    default:
        return 0;
    }
}

int32_t TrophyRoom_BoundMaterials() { return g_boundMaterials; }
// Adds up over all frames since the room was opened, not per frame.
int32_t TrophyRoom_ModelsDrawn() { return g_modelsDrawn; }
