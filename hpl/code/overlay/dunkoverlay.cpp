/*
 * Drives the dunk event's on-screen pieces: gesture names, a meter's flag and time, the round
 * recap, a looping replay prompt and a two-page move list that freezes the game while open.
 * DunkOverlay_Init looks up the scenes, and a piece whose scenes were not found stays unloaded and
 * never starts. Each frame DunkOverlay_Update turns pad input into list state, ages the gesture
 * names and poses the scenes, and DunkOverlay_Draw draws what was posed. The recap and the props
 * list go through the overlay manager instead. State sits in one file-level struct per piece, and
 * freezing the game and suspending the replay recorder must be undone on each way out of the list.
 */
#include "hpl/code/overlay/dunkoverlay.h"
#include "common/code/shell/gamequeries.h"

#include <algorithm>
#include <cstdio>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/content/cue.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaybyname.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/replay/replayrecorder.h"
#include "core/hash.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/view.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "zqresource/resource.h"

namespace {

// Callers count from 1, with 0 for no gesture, so index 6 is entry 5, left_halfcircle_cw. The
// strings are also hashed as texture names in SetGestureMaterial, so a changed spelling loses the
// picture.
constexpr const char16_t* kGestureNames[DUNK_GESTURES] = {
    u"up",                 u"left",                u"down",                u"right",
    u"up_halfcircle_cw",   u"left_halfcircle_cw",  u"down_halfcircle_cw",  u"right_halfcircle_cw",
    u"up_halfcircle_ccw",  u"left_halfcircle_ccw", u"down_halfcircle_ccw", u"right_halfcircle_ccw",
    u"up_fullcircle_cw",   u"left_fullcircle_cw",  u"down_fullcircle_cw",  u"right_fullcircle_cw",
    u"up_fullcircle_ccw",  u"left_fullcircle_ccw", u"down_fullcircle_ccw", u"right_fullcircle_ccw",
};

constexpr NAME_HASH kSceneType = 0xE26C9B5Du;
constexpr NAME_HASH kTextureType = 0x5C369069u;
constexpr const char16_t* kPropsList = u"street_propslist";
// Times on the list scenes' own animation. The list plays up to 2.0 and holds there; closing jumps
// to 4.0 and plays to the scene's end. The scroll bar is drawn only from 0.6 to 2.0.
constexpr float kOpenHold = 2.0f, kClosingStart = 4.0f, kScrollShownFrom = 0.6f;
constexpr int32_t kRows = 10;
// Indexed by round, 0 to 3; the last two rounds share one overlay.
constexpr const char16_t* kRecapNames[4] = {u"dunkcontest_round_recap_4", u"dunkcontest_round_recap_3",
                                             u"dunkcontest_round_recap_2", u"dunkcontest_round_recap_2"};
constexpr NAME_HASH kRecapPlayerKeys[4] = {0x857ECC87u, 0x1C779D3Du, 0x6B70ADABu, 0xF5143808u};
constexpr const char16_t* kEliminatedMaterials[4] = {u"mat_player1_eliminated", u"mat_player2_eliminated",
                                                      u"mat_player3_eliminated", u"mat_player4_eliminated"};

// A text node of a scene and the id of the text written to it.
struct NODE_TEXT {
    const char16_t* node;
    uint32_t text;
};
constexpr NODE_TEXT kDunkPageTexts[] = {{u"title_text", 0xE717A839u}, {u"l1_button", 0x1139F565u}, {u"r1_button", 0xA8BEABA1u},
                                        {u"row_1_text", 0x0365CD89u}, {u"row_2_text", 0x1EAB61C9u}, {u"row_3_text", 0x66BE1BB5u}};
constexpr NODE_TEXT kFirstPageTexts[] = {
    {u"title_text", 0x1E41FE8Bu}, {u"l1_button", 0x1139F565u}, {u"r1_button", 0xA8BEABA1u}, {u"dunkname1", 0x5841A2C5u}};
constexpr NODE_TEXT kReplayPromptTexts[] = {{u"x_button1", 0xC5E92D31u}, {u"cycle_replay", 0xEC09FDD1u}};

// Gesture indices counted from 1, 0 for none, and the seconds since either was last set.
struct GESTURE_DISPLAY {
    int32_t first, second;
    float timer;
};
// The recap's own clock. recapTime gathers the steps between successive hook times and is bent
// into loops, while lastTime keeps the last raw time to measure the next step from.
struct RECAP_STATE {
    int32_t stamp, released;
    float lastTime, recapTime;
};

// The move list's state. open stays set while closing runs, so the list counts as open until its
// closing animation ends. scenes holds the first page, the dunk page and the scroll bar, in that
// order.
struct DUNK_LIST {
    int32_t loaded, open, closing, page;
    MODEL_INSTANCE* scenes[3];
    alignas(16) CAMERA_VIEW flat;
    float time, repeatTimer, scrollTime;
    // Index of the dunk in row 1, from 0 to DUNK_LIST_LAST_TOP. It survives closing, as does the
    // page, so the list opens again where it was left.
    int32_t top;
};

// loaded is set only with a scene found, so code that has checked loaded may use scene without a
// null test.
struct REPLAY_PROMPT {
    int32_t loaded, playing;
    MODEL_INSTANCE* scene;
    float time;
};

// The dunk meter shown over a reel of the attempt: the reel's time while it shows.
struct DUNK_METER {
    int32_t shown;
    float time;
};

GESTURE_DISPLAY g_gestures;
DUNK_METER g_meter;
DUNK_LIST g_list;
RECAP_STATE g_recap;
REPLAY_PROMPT g_prompt;

// Returns 0 and leaves the buffer untouched for an index without a name. A name too long is cut to
// size - 1 characters and still terminated, so with size 1 the result is an empty string.
int32_t CopyName(int32_t index, char16_t* buffer, int32_t size)
{
    const char16_t* name = DunkGesture_Name(index);
    if (name == nullptr || buffer == nullptr || size <= 0) return 0;
    int32_t i = 0;
    for (; name[i] != 0 && i < size - 1; ++i) buffer[i] = name[i];
    buffer[i] = 0;
    return 1;
}

MODEL_INSTANCE* FindScene(NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, kSceneType, nullptr, 0}));
}

TEXTURE_RECORD* FindTexture(uint32_t package, NAME_HASH name)
{
    return static_cast<TEXTURE_RECORD*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, kTextureType, nullptr, 0}));
}

void WriteText(MODEL_INSTANCE* scene, const char16_t* node, TEXT_HANDLE text)
{
    SCENE_NODE* n = scene != nullptr ? Scene_FindTextByName(scene, node) : nullptr;
    if (n == nullptr) return;
    SCENE_TEXT_FIELD field;
    Scene_ReadTextAttributes(scene, n, &field);
    Menu_SetItemText(&field, text);
}

// The handle is the text id with its low bit set. The ids in the tables above are odd already, so
// the bit changes none of them.
template <size_t N>
void WriteTexts(MODEL_INSTANCE* scene, const NODE_TEXT (&texts)[N])
{
    for (const NODE_TEXT& t : texts) WriteText(scene, t.node, TEXT_HANDLE(t.text | 1u));
}

// Poses a scene at a time with every node moved by the offset, then its skins or node matrices.
void Pose(MODEL_INSTANCE* scene, float time, float dx, float dy, int32_t skins)
{
    if (scene == nullptr) return;
    // The offset below is added in place, so each call must start from reset matrices, or nodes
    // the animation does not write would drift further every frame.
    Model_ResetNodeMatrices(scene);
    Model_SetAnimTime(scene, time);
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        scene->nodes[i].local.m[3][0] += dx;
        scene->nodes[i].local.m[3][1] += dy;
    }
    if (skins) {
        Model_UpdateSkins(scene);
        return;
    }
    for (uint32_t i = 0; i < scene->nodeCount; ++i)
        if (scene->nodes[i].boneMatrices != nullptr) SceneNode_UpdateMatrices(&scene->nodes[i]);
}

// A gesture picture on a material of the dunk page: hidden for no gesture or a missing texture.
void SetGestureMaterial(const char* name, int32_t gesture)
{
    MATERIAL* m = Scene_FindEntryById(g_list.scenes[1], Hash_Narrow(name));
    if (m == nullptr) return;
    const char16_t* picture = DunkGesture_Name(gesture);
    // The gesture's name doubles as the texture's name, looked up in package 0.
    TEXTURE_RECORD* texture = picture != nullptr ? FindTexture(0, Hash_Wide(picture)) : nullptr;
    if (texture != nullptr) Material_BindTexture(m, texture, Hash_Wide(u"BaseSampler"));
    // Written on both paths, because the material keeps its mask from the dunk this row showed
    // before.
    m->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
}

// Fills one row of the dunk page with a dunk's steps, each with a primary and an alternate
// picture. Rows count from 1 and dunks from 0: with top 5, row 10 shows dunk 14.
void SetRowGestures(int32_t row, int32_t slot)
{
    const int32_t dunk = g_list.top + row - 1;
    for (int32_t step = 0; step < DUNK_BOOK_ENTRIES; ++step) {
        DUNK_BOOK_STEP s{};
        // A step that does not exist or is not available to this slot passes gesture 0 below,
        // which hides both of its pictures.
        const bool shown = DunkBook_GetStep(dunk, step, &s) && DunkBook_IsStepAvailable(dunk, step, slot);
        char name[24], alternate[24];
        // Step 0 has its own name pattern: row 3 gives d1c3 and d1c3_a, while step 2 of row 10
        // gives d1v2c10 and d1v2c10_a.
        if (step == 0) {
            std::snprintf(name, sizeof name, "d1c%d", static_cast<int>(row));
            std::snprintf(alternate, sizeof alternate, "d1c%d_a", static_cast<int>(row));
        } else {
            std::snprintf(name, sizeof name, "d1v%dc%d", static_cast<int>(step), static_cast<int>(row));
            std::snprintf(alternate, sizeof alternate, "d1v%dc%d_a", static_cast<int>(step), static_cast<int>(row));
        }
        SetGestureMaterial(name, shown ? s.primary : 0);
        SetGestureMaterial(alternate, shown ? s.alternate : 0);
    }
}

bool AttemptUnderWay() { return DunkContest_IsAttemptUnderWay() != 0; }

// Picks whose pad drives the list: the ball holder first, then the dunker, then, in sub-type 5
// only, the away side's player on court. On null, UpdateList does nothing that frame, so an open
// list neither takes input nor advances.
COURT_ACTOR* DrivingPlayer(int32_t sub)
{
    if (COURT_ACTOR* holder = Ball_GetHolderPlayer()) return holder;
    if (COURT_ACTOR* dunker = DunkContest_GetDunker()) return dunker;
    const TEAM_AI_RECORD* away = sub == 5 ? TeamAI_GetAwayRecord() : nullptr;
    return away != nullptr ? away->onCourt : nullptr;
}

// The game's copy of a contestant's player (a game copy begins its GAME_PLAYER record).
GAME_PLAYER* GamePlayerOf(const COURT_ACTOR* actor)
{
    PLAYER_RECORD* p = actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
    // The cast holds only for a game copy, and a set gameRecord is what tells one apart here.
    return p != nullptr && p->gameRecord != nullptr ? reinterpret_cast<GAME_PLAYER*>(p) : nullptr;
}

// Takes the buttons the list used out of the slot's input. The optional pad update passes zero
// time, so it adds none to the frame.
void Consume(int32_t slot, uint32_t mask, int32_t updatePads)
{
    InputSync_ConsumeButtons(slot, 0, mask);
    if (updatePads) Pad_UpdateAll(0.0f);
}

}  // namespace

// Starts a new pair: the second gesture belonged to the previous dunk, so it is dropped and the
// timer restarts.
void DunkGesture_SetFirst(int32_t index)
{
    g_gestures.first = index;
    g_gestures.second = 0;
    g_gestures.timer = 0.0f;
}

// Keeps the first gesture and restarts the timer, so the complete pair gets its full display time.
void DunkGesture_SetSecond(int32_t index)
{
    g_gestures.second = index;
    g_gestures.timer = 0.0f;
}

void DunkGesture_Clear() { g_gestures.first = g_gestures.second = 0; }
void DunkOverlay_SetGatherKind(int32_t kind) { DunkGesture_SetFirst(kind); }
void DunkOverlay_SetFinishKind(int32_t kind) { DunkGesture_SetSecond(kind); }

const char16_t* DunkGesture_Name(int32_t index) { return index >= 1 && index <= DUNK_GESTURES ? kGestureNames[index - 1] : nullptr; }

int32_t DunkGesture_GetFirstName(char16_t* buffer, int32_t size) { return CopyName(g_gestures.first, buffer, size); }
int32_t DunkGesture_GetSecondName(char16_t* buffer, int32_t size) { return CopyName(g_gestures.second, buffer, size); }

void DunkGesture_Update(float dt, int32_t clears)
{
    g_gestures.timer += dt;
    // More than five seconds after the last gesture was set the pair goes. The timer runs even
    // while clears is 0, so a pair held for 7 seconds goes on the first call that allows clearing.
    if (clears && g_gestures.timer > 5.0f) DunkGesture_Clear();
}

float DunkGesture_GetTimer() { return g_gestures.timer; }

// ---- The attempt and its meter ----

void DunkOverlay_OnAttempt()
{
    // The move list's suspension ends with the attempt, and the new dunk's names start empty.
    Replay_ResumeRecording(DUNK_LIST_REASON);
    DunkGesture_Clear();
    // DunkGesture_Clear leaves the timer alone, so it is zeroed separately.
    g_gestures.timer = 0.0f;
}

void DunkOverlay_ShowMeter(float time)
{
    g_meter.shown = 1;
    g_meter.time = time < 0.0f ? 0.0f : time;
}

// Only the flag drops; the last reel time stays readable until the next show or clear.
void DunkOverlay_HideMeter() { g_meter.shown = 0; }

void DunkOverlay_ClearTimers()
{
    g_gestures.timer = 0.0f;
    g_meter.time = 0.0f;
}

int32_t DunkOverlay_IsMeterShown() { return g_meter.shown; }
float DunkOverlay_GetMeterTime() { return g_meter.time; }
// Answers with the move list's open flag, which also covers the time the list is closing.
int32_t DunkOverlay_IsCancelled() { return g_list.open; }

// ---- The round recap ----

void DunkRecap_Show()
{
    // A round outside 0 to 3 would index past the recap names, so nothing is shown for it.
    const int32_t round = DunkContest_GetRound();
    if (round < 0 || round >= 4) return;
    OVERLAY_ELEMENT* e = Overlay_Add(1, Hash_Wide(kRecapNames[round]));
    if (e == nullptr) return;
    OVERLAY_PARAMS* params = OverlayElem_GetParams(e);
    for (int32_t slot = 0; slot < 4; ++slot) {
        // An empty slot, or a contestant without a game copy, leaves its key unset; the recap
        // still shows.
        if (GAME_PLAYER* player = GamePlayerOf(DunkContest_GetContestant(slot)))
            OverlayParams_SetPlayer(params, player, kRecapPlayerKeys[slot]);
    }
    // The stamps are materials of the recap's own scene, so they are set by a callback that
    // receives the layout once the overlay starts.
    OverlayElem_SetOnStart(e, DunkRecap_MarkEliminated);
}

// Start callback of the recap: shows the eliminated stamp on the lowest contestant's material and
// hides the other three. With no lowest contestant, all four are hidden.
void DunkRecap_MarkEliminated(LAYOUT_INSTANCE* layout)
{
    LAYOUT_SCENE_ELEMENT* element = layout != nullptr ? Layout_GetFirstSceneElement(layout) : nullptr;
    MODEL_INSTANCE* scene = element != nullptr ? element->scene : nullptr;
    if (scene == nullptr) return;
    COURT_ACTOR* marked = DunkContest_GetLowestContestant();
    TEXTURE_RECORD* stamp = FindTexture(DUNK_RECAP_STAMP_PACKAGE, DUNK_RECAP_STAMP_TEXTURE);
    for (int32_t slot = 0; slot < 4; ++slot) {
        MATERIAL* m = Scene_FindEntryById(scene, Hash_Wide(kEliminatedMaterials[slot]));
        if (m == nullptr) continue;
        COURT_ACTOR* contestant = DunkContest_GetContestant(slot);
        if (contestant == nullptr) {
            m->layerMask = 0;
            continue;
        }
        if (stamp != nullptr) Material_BindTexture(m, stamp, Hash_Wide(u"BaseSampler"));
        m->layerMask = contestant == marked ? 0xFFFFFFFFu : 0u;
    }
}

void DunkRecap_PlayEliminateCue()
{
    // Lets DunkRecap_TimeHook leave its waiting loop and run on into the stamped part.
    g_recap.stamp = 1;
    Cue_Play(nullptr, nullptr, Hash_WideNoCase(u"Dunk: Stamp-Eliminate"), 1.0f, nullptr, nullptr, nullptr, nullptr);
}

void DunkRecap_Release()
{
    Overlay_StopAll();
    g_recap.released = 1;
}

void DunkRecap_ResetState() { g_recap = RECAP_STATE{}; }

// Maps the recap's raw time to the time it is played at. Before the stamp it idles just under 1.0,
// after it between 3.25 and 5.25, and once released it runs on freely.
float DunkRecap_TimeHook(float t)
{
    float d = t - g_recap.lastTime;
    // A raw time that went backwards counts as no step, so the recap never rewinds with it.
    if (d < 0.0f) d = 0.0f;
    g_recap.lastTime = t;
    g_recap.recapTime += d;
    if (g_recap.released) return g_recap.recapTime;
    if (!g_recap.stamp) {
        // Passing 1.0 goes back by 0.08, keeping the overshoot: 1.03 becomes 0.95.
        if (g_recap.recapTime > 1.0f) g_recap.recapTime = g_recap.recapTime - 1.0f + 0.92f;
    } else if (g_recap.recapTime > 5.25f) {
        // The loop after the stamp is two seconds long: 5.30 becomes 3.30.
        g_recap.recapTime = g_recap.recapTime - 5.25f + 3.25f;
    }
    return g_recap.recapTime;
}

// ---- The street props list ----

void StreetPropsList_Show()
{
    DunkList_Close();
    // Skips the closing animation. It must follow DunkList_Close, which returns early on a list
    // that is not open and would then leave the game frozen and the recorder suspended.
    g_list.open = 0;
    DunkRecap_ResetState();
    Overlay_ShowByName(kPropsList, 0, OVERLAY_UNLIMITED);
}

void StreetPropsList_Stop() { Overlay_StopByName(kPropsList); }

// ---- The replay prompt ----

void ReplayPrompt_Start()
{
    // A start while already playing is ignored, so repeated calls do not restart the loop.
    if (!g_prompt.loaded || g_prompt.playing) return;
    g_prompt.playing = 1;
    g_prompt.time = Model_GetStartTime(g_prompt.scene);
}

void ReplayPrompt_Stop() { g_prompt.playing = 0; }
int32_t ReplayPrompt_IsLoaded() { return g_prompt.loaded; }
int32_t ReplayPrompt_IsPlaying() { return g_prompt.playing; }
float ReplayPrompt_GetTime() { return g_prompt.time; }

namespace {

void UpdatePrompt(float dt)
{
    if (!g_prompt.loaded || !g_prompt.playing) return;
    g_prompt.time += dt;
    // Loops the prompt: past the end it begins again at the scene's start time, dropping the
    // overshoot.
    if (g_prompt.time > Model_GetEndTime(g_prompt.scene)) g_prompt.time = Model_GetStartTime(g_prompt.scene);
    Pose(g_prompt.scene, g_prompt.time, -250.0f, -180.0f, 1);
}

void DrawPrompt()
{
    if (!g_prompt.loaded || !g_prompt.playing) return;
    Model_Draw(g_prompt.scene);
    WriteTexts(g_prompt.scene, kReplayPromptTexts);
}

}  // namespace

// ---- The move list ----

void DunkOverlay_Init()
{
    g_list = DUNK_LIST{};
    int32_t found = 0;
    for (int32_t i = 0; i < 3; ++i) {
        g_list.scenes[i] = FindScene(DUNK_LIST_SCENES[i]);
        found += g_list.scenes[i] != nullptr ? 1 : 0;
    }
    // The list needs all three scenes. With one missing, loaded stays 0 and DunkList_Input never
    // opens it, so the view set up here is ready whenever DrawList gets to use it.
    if (found == 3) {
        const VECTOR4 zero{0.0f, 0.0f, 0.0f, 0.0f};
        Layout_SetupScreenProjection(&g_list.flat, Layout_GetScreenView(), &zero);
        g_list.loaded = 1;
    }
    g_gestures = GESTURE_DISPLAY{};
    g_meter = DUNK_METER{};
    g_prompt = REPLAY_PROMPT{};
    g_prompt.scene = FindScene(DUNK_REPLAY_PROMPT_SCENE);
    if (g_prompt.scene != nullptr) {
        g_prompt.scene->flags |= 1u;
        g_prompt.loaded = 1;
    }
}

void DunkOverlay_Shutdown()
{
    // A game ended with the list open would leave the game standing and the recorder suspended.
    if (g_list.open && !g_list.closing) {
        Game_SetFrozen(0);
        Replay_ResumeRecording(DUNK_LIST_REASON);
    }
    g_list = DUNK_LIST{};
    g_prompt.loaded = 0;
    g_prompt.playing = 0;
}

int32_t DunkList_IsOpen() { return g_list.open; }
int32_t DunkList_IsLoaded() { return g_list.loaded; }
int32_t DunkList_GetTop() { return g_list.top; }
int32_t DunkList_GetPage() { return g_list.page; }
float DunkList_GetTime() { return g_list.time; }
float DunkList_GetScrollTime() { return g_list.scrollTime; }

// Gives the game back at once and starts the closing animation; DunkList_Advance clears open when
// that has played out. Calling it again while closing does nothing, so the animation cannot
// restart.
void DunkList_Close()
{
    if (!g_list.open || g_list.closing) return;
    g_list.time = kClosingStart;
    g_list.closing = 1;
    Game_SetFrozen(0);
    Replay_ResumeRecording(DUNK_LIST_REASON);
}

// Handles one frame of input and returns the buttons to consume, with DUNK_LIST_UPDATE_PADS added
// where the pads must be updated too. Only the first matching branch acts. The press that opens
// the list returns 0, so it is not consumed.
uint32_t DunkList_Input(const DUNK_LIST_INPUT& in, float dt, int32_t mayOpen)
{
    if (!g_list.open) {
        if (g_list.loaded && mayOpen && (in.pressed & DUNK_LIST_OPEN_BUTTON)) {
            g_list.time = 0.0f;
            g_list.open = 1;
            g_list.scrollTime = 0.0f;
            g_list.closing = 0;
            // Starts the timer at the limit, so the first scroll after opening need not wait out a
            // repeat interval.
            g_list.repeatTimer = DUNK_LIST_REPEAT;
            Replay_SuspendRecording(DUNK_LIST_REASON);
            Game_SetFrozen(1);
        }
        return 0;
    }
    g_list.repeatTimer += dt;
    const bool due = g_list.repeatTimer > DUNK_LIST_REPEAT;
    // Moves the list only when the repeat interval has passed. The callers return their buttons
    // either way, so a held direction stays consumed between steps.
    auto step = [&](int32_t by) {
        if (!due) return;
        // Large steps stop at the ends: from top 4, a step of -10 gives 0.
        g_list.top = std::clamp<int32_t>(g_list.top + by, 0, DUNK_LIST_LAST_TOP);
        g_list.repeatTimer = 0.0f;
    };
    if (in.pressed & 0x100u) {
        g_list.page ^= 1;
        return 0x100u | DUNK_LIST_UPDATE_PADS;
    }
    if (in.pressed & 0x200u) {
        g_list.page ^= 1;
        return 0x200u;
    }
    if (const uint32_t secondary = in.pressed & Menu_GetSecondaryButtonMask()) {
        DunkList_Close();
        return secondary | DUNK_LIST_UPDATE_PADS;
    }
    if (in.held & 0x1000400u) {
        step(-1);
        return 0x40u;
    }
    if (in.held & 0x2000800u) {
        step(1);
        return 0x80u;
    }
    if (in.repeat & 0x40u) {
        step(-10);
        return 0x40u;
    }
    if (in.repeat & 0x80u) {
        step(10);
        return 0x80u | DUNK_LIST_UPDATE_PADS;
    }
    return 0;
}

void DunkList_Advance(float dt, int32_t slot)
{
    if (!g_list.open) return;
    g_list.time += dt;
    // Holds an open list at 2.0. A closing one is past that and must run on to the scene's end.
    if (!g_list.closing) g_list.time = std::min(g_list.time, kOpenHold);
    MODEL_INSTANCE* shown = g_list.scenes[g_list.page == 1 ? 1 : 0];
    // Normally reached when closing has played out. For a page whose animation ends before the
    // hold time the list is not closing yet, and the close call then unfreezes the game and
    // resumes the recorder.
    if (shown != nullptr && Model_GetEndTime(shown) < g_list.time) {
        DunkList_Close();
        g_list.open = 0;
        return;
    }
    MODEL_INSTANCE* bar = g_list.scenes[2];
    if (g_list.page == 0 || bar == nullptr) {
        g_list.scrollTime = 0.0f;
    } else {
        const float start = Model_GetStartTime(bar), end = Model_GetEndTime(bar);
        const int32_t top = std::clamp<int32_t>(g_list.top, 0, DUNK_LIST_LAST_TOP);
        // Scrolling is a position on the bar's animation: top 0 gives its start,
        // DUNK_LIST_LAST_TOP its end, and a top halfway between gives the middle.
        g_list.scrollTime = start + (end - start) * static_cast<float>(top) / static_cast<float>(DUNK_LIST_LAST_TOP);
    }
    if (g_list.page == 1)
        for (int32_t row = 1; row <= kRows; ++row) SetRowGestures(row, slot);
    // Both pages are posed at the same time whichever one shows, so switching pages does not
    // restart the animation. The bar follows the scroll position instead.
    Pose(g_list.scenes[0], g_list.time, 0.0f, -2.0f, 1);
    Pose(g_list.scenes[1], g_list.time, 0.0f, -2.0f, 0);
    Pose(g_list.scenes[2], g_list.scrollTime, 0.0f, -2.0f, 0);
}

namespace {

void UpdateList(float dt)
{
    const int32_t sub = GameSettings_GetSubType();
    COURT_ACTOR* player = DrivingPlayer(sub);
    if (player == nullptr) return;
    const int32_t slot = Prompt_FindPlayerSlot(player);
    // Input counts in sub-type 5 at any time, otherwise only in the window state. The list still
    // advances below without it, so a closing animation can finish.
    if (slot >= 0 && (sub == 5 || DunkContest_GetState() == DUNK_STATE_WINDOW)) {
        const DUNK_LIST_INPUT in = {InputSync_GetPressedButtons(slot, 0), InputSync_GetHeldButtons(slot, 0),
                                    InputSync_GetRepeatButtons(slot, 0)};
        const int32_t mayOpen = !Overlay_IsVisibleById(Hash_Wide(kPropsList)) && !AttemptUnderWay();
        const uint32_t consumed = DunkList_Input(in, dt, mayOpen);
        // The pad-update flag is not a button and must not reach the consumed mask.
        const uint32_t buttons = consumed & ~DUNK_LIST_UPDATE_PADS;
        if (buttons != 0) Consume(slot, buttons, (consumed & DUNK_LIST_UPDATE_PADS) != 0);
    }
    // In sub-type 4 the list may not outlast the window state or overlap an attempt. Closing
    // before the advance starts the closing animation in this same frame.
    if (sub == 4 && ((g_list.open && AttemptUnderWay()) || DunkContest_GetState() != DUNK_STATE_WINDOW)) DunkList_Close();
    DunkList_Advance(dt, slot);
}

void DrawList()
{
    if (!g_list.open) return;
    alignas(16) CAMERA_VIEW saved;
    // The list is drawn in its own flat view, so the current view is kept and put back at the end
    // for whatever draws next.
    View_GetCurrent(&saved);
    View_Apply(&g_list.flat);
    if (g_list.page == 1) {
        // An open list holds at exactly 2.0, so the upper bound must be inclusive. Closing jumps
        // to 4.0, which hides the bar at once.
        if (g_list.time >= kScrollShownFrom && g_list.time <= kOpenHold && g_list.scenes[2] != nullptr) Model_Draw(g_list.scenes[2]);
        MODEL_INSTANCE* page = g_list.scenes[1];
        if (page != nullptr) {
            Model_Draw(page);
            WriteTexts(page, kDunkPageTexts);
            for (int32_t row = 1; row <= kRows; ++row) {
                char16_t node[16];
                node[0] = 0;
                const char16_t* prefix = u"dunkname";
                int32_t n = 0;
                for (; prefix[n] != 0; ++n) node[n] = prefix[n];
                // Row 3 gives dunkname3 and row 10 gives dunkname10, the longest name at ten
                // characters plus the terminator.
                if (row >= 10) node[n++] = static_cast<char16_t>(u'0' + row / 10);
                node[n++] = static_cast<char16_t>(u'0' + row % 10);
                node[n] = 0;
                // The same row-to-dunk mapping as SetRowGestures, so names and pictures stay on
                // the same row.
                const char16_t* name = DunkBook_GetName(g_list.top + row - 1);
                // Handle 0 is still written for a row without a dunk name, in place of the text
                // from before the list scrolled.
                TEXT_HANDLE text = 0;
                if (name != nullptr) TextHandle_MakeFromString(&text, name, -1);
                WriteText(page, node, text);
                TextHandle_Release(&text);
            }
        }
    } else if (g_list.scenes[0] != nullptr) {
        Model_Draw(g_list.scenes[0]);
        WriteTexts(g_list.scenes[0], kFirstPageTexts);
    }
    View_Apply(&saved);
}

}  // namespace

void DunkOverlay_Update(float dt)
{
    UpdateList(dt);
    const int32_t sub = GameSettings_GetSubType();
    // Outside sub-type 5 the names are cleared only in the window state, so they stay up through
    // the attempt itself.
    DunkGesture_Update(dt, sub == 5 || DunkContest_GetState() == DUNK_STATE_WINDOW);
    UpdatePrompt(dt);
}

void DunkOverlay_Draw()
{
    DrawList();
    DrawPrompt();
}

void EventOverlay_DrawModels()
{
    // DunkOverlay_Draw does not test the game type itself, so this check keeps it out of other
    // modes.
    if (GameType_Is7Sub4Or5()) DunkOverlay_Draw();
}

void DunkOverlay_InstallQueries()
{
    // Stores the same pointer each time, so running it again does no harm. Only the update goes
    // through the query table; drawing comes in through EventOverlay_DrawModels.
    GameQuery_Get()->dunkOverlayUpdate = DunkOverlay_Update;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (DunkOverlay_InstallQueries(), true);

}  // namespace
