/*
 * Runs two screens of the post-game highlight menu: a list of one side's players whose clips can
 * be watched, and a countdown of the top three plays. The event tables near the end route menu
 * events to handlers that change two file-wide states, and the layout callbacks read those states
 * back for texts, colours and the number's texture. Each screen selects clips, creates a reel,
 * adds the clips and plays it, in that order. The states hold plain pointers to the reels, and a
 * reel's destructor clears the pointer to itself. The per-frame handlers notice when a reel is
 * gone or over and go back.
 */
#include "hpl/code/menus/dvdscreens.h"

#include <algorithm>

#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/speechchannels.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/menus/textbox.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rostertext.h"
#include "gfx/material.h"
#include "gfx/texture.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/dvdmenu.h"
#include "hpl/code/menus/dvdtexts.h"
#include "zqresource/resource.h"

// A position in this table is the statistic's index everywhere else: in the order arrays and in
// the label ids that PanelText computes. Moving an entry therefore means moving its label text
// too. It also settles ties, because the earlier entry stays ahead.
const int32_t SIGNATURE_STAT_TABLE[SIGNATURE_STATS] = {STAT_REB_SUM, STAT_AST, STAT_STL, STAT_PTS, STAT_BLK};
// Indexed by the countdown number, which runs 2, 1, 0, so the third texture is the first one
// shown.
const uint32_t TOP3_NUMBER_TEXTURES[3] = {0x3A0C1E01u, 0x3A0C1E02u, 0x3A0C1E03u};

namespace {

constexpr const char16_t* kMoveCue = u"Ambient: Menu Move Cursor";
constexpr const char16_t* kSideCue = u"Ambient: Menu Inc Item";
constexpr const char16_t* kSelectCue = u"Ambient: Menu Select";
constexpr const char16_t* kWipeCue = u"Ambient: Replay Wipe Out";
constexpr const char16_t* kTop3IntroCue = u"Ambient: DVD Top3 Intro";
constexpr const char16_t* kTop3NumberCue = u"Ambient: DVD Top3 Number Change";
constexpr int32_t kReelClipsMax = 16;
// OnClipEnd and the starting number 2 also assume three plays, so this can't be raised alone.
constexpr int32_t kTopPlays = 3;
constexpr uint32_t kFadeColour = 0xFF000000u;
constexpr float kFadeSeconds = 0.4f, kFadeHold = 0.1f;
constexpr NAME_HASH kTextureType = 0x5C369069u;
constexpr NAME_HASH kTop3Number = Hash_NarrowConst("top3_number");

// Announcer lines per commentary step.
struct STEP_LINES {
    int32_t count;
    int32_t lines[3];
};
// Steps are used up in call order: Top3_Start takes the first, each clip end with another play to
// follow takes one, and OnLastClip takes one. With three plays that is 1 + 2 + 1 = 4, the whole
// table. The count matters because unused places in a row are zero, not lines.
constexpr STEP_LINES kStepLines[TOP3_STEPS] = {{3, {8531, 65002, 8532}}, {1, {8533}}, {1, {8535}}, {1, {8536}}};

SIGNATURE_STATE g_signature = {};
TOP3_STATE g_top3 = {};
// Kept outside TOP3_STATE, so clearing the state doesn't wipe a reference whose address was handed
// to the reel.
RESOURCE_REF g_top3Wipe = {};

TEAM_RECORD* TeamOfSide(int32_t home) { return home ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

// The fraction of the stored statistic is dropped. A null player counts as 0 in every statistic.
int32_t StatValue(const PLAYER_RECORD* player, int32_t index)
{
    return player != nullptr ? static_cast<int32_t>(StatStore_GetPlayerStat(player, SIGNATURE_STAT_TABLE[index], SPLIT_GAME)) : 0;
}

// Without a controller the side is asked for pad -1. Any answer other than 1 selects the away
// team.
int32_t HomeOfPad(MENU_CONTROLLER* controller)
{
    return GameSettings_GetControllerSide(controller != nullptr ? Menu_GetPad(controller) : -1) == 1 ? 1 : 0;
}

// Only compares pointers and never reads through the given one, so it must come before any access
// to the reel's fields.
bool ReelCurrent(HIGHLIGHT_REEL* reel) { return reel != nullptr && HighlightReel_GetCurrent() == reel; }

}  // namespace

// ---- Signature highlights ----

SIGNATURE_REEL::SIGNATURE_REEL(MENU_CONTROLLER* owner)
{
    menuSystem = owner;
    ResourceRef_Init(&opening, kWipeCue, SIGNATURE_WIPE, 1.0f);
    ResourceRef_Init(&closing, kWipeCue, SIGNATURE_WIPE, 1.0f);
    InstallWipe(&opening);
}

SIGNATURE_REEL::~SIGNATURE_REEL()
{
    // Called from this destructor and not left to the base, because virtual calls made during it
    // still reach this class's overrides, such as PopCamera.
    EndForDestruction();
    // The test keeps an old reel's destruction from clearing the pointer to a newer one.
    if (g_signature.reel == this) g_signature.reel = nullptr;
}

// The wipe covers the return to the list: its cue sounds as the camera comes back.
void SIGNATURE_REEL::PopCamera()
{
    Menu_PlaySound(kWipeCue);
    HIGHLIGHT_REEL::PopCamera();
}

void SIGNATURE_REEL::OnLastClip() { InstallWipe(&closing); }

const SIGNATURE_STATE* Signature_GetState() { return &g_signature; }

void Signature_Reset()
{
    // The reel goes first, since clearing the state loses the only pointer kept here to it.
    DvdReel_Destroy(g_signature.reel);
    g_signature = SIGNATURE_STATE{};
}

// Fills order with table indices, best statistic first. For 7 rebounds, 11 assists, 2 steals, 24
// points and 0 blocks the result is 3, 1, 0, 2, 4. The panel shows the first three.
void Signature_OrderStats(const PLAYER_RECORD* player, int32_t order[SIGNATURE_STATS])
{
    int32_t values[SIGNATURE_STATS];
    for (int32_t i = 0; i < SIGNATURE_STATS; ++i) {
        order[i] = i;
        values[i] = StatValue(player, i);
    }
    // Bubble sort that moves values and indices together. The strict comparison leaves equal
    // values in table order, so a null player, all zeros, yields 0, 1, 2, 3, 4.
    for (int32_t pass = 0; pass < SIGNATURE_STATS; ++pass)
        for (int32_t i = 0; i + 1 < SIGNATURE_STATS; ++i)
            if (values[i] < values[i + 1]) {
                std::swap(values[i], values[i + 1]);
                std::swap(order[i], order[i + 1]);
            }
}

// Walks the roster from its first player on each call. The result is null for a row past the end
// of a short roster, which the cursor can still reach, so callers must check it.
PLAYER_RECORD* Signature_GetRowPlayer(int32_t row)
{
    if (g_signature.team == nullptr || row < 0 || row >= SIGNATURE_ROWS) return nullptr;
    PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(g_signature.team);
    for (int32_t i = 0; p != nullptr && i < row; ++i) p = RosterTeam_GetNextPlayer(g_signature.team, p);
    return p;
}

int32_t Signature_HasHighlights(PLAYER_RECORD* player)
{
    return player != nullptr ? DvdHighlights_Has(nullptr, player, DVDMENU_KIND_PLAYER) : 0;
}

// A row without a player is dimmed as well, because a null player has no highlights.
uint32_t Signature_RowColour(int32_t row)
{
    return Signature_HasHighlights(Signature_GetRowPlayer(row)) ? SIGNATURE_ROW_COLOUR : SIGNATURE_ROW_DIMMED;
}

// Goes through the game's own player list and not the chosen team's roster, so the result doesn't
// depend on the side on show.
int32_t Signature_CountWithHighlights()
{
    int32_t n = 0;
    for (GAME_PLAYER* p = GameData_GetPlayers(); p != nullptr; p = GameData_GetNextPlayer(p)) n += Signature_HasHighlights(&p->copy);
    return n;
}

// Starts over at row 0 with the side of the pad that opened the screen. The order is worked out
// here so that the panel has valid indices before the first frame.
void Signature_Open(MENU_CONTROLLER* controller)
{
    DvdReel_Destroy(g_signature.reel);
    g_signature = SIGNATURE_STATE{};
    g_signature.controller = controller;
    g_signature.home = HomeOfPad(controller);
    g_signature.team = TeamOfSide(g_signature.home);
    Signature_OrderStats(Signature_GetRowPlayer(0), g_signature.order);
}

void Signature_MoveRow(int32_t step)
{
    const int32_t row = g_signature.row + step;
    // The cursor doesn't wrap: a step off either end changes nothing and makes no sound. The limit
    // is the number of rows on screen, not the roster's length.
    if (row < 0 || row >= SIGNATURE_ROWS) return;
    g_signature.row = row;
    Menu_PlaySound(kMoveCue);
}

void Signature_SwitchSide()
{
    // The row is kept, so the cursor lands on the same position in the other roster.
    // SignatureFrame brings the portrait and the statistics' order up to date.
    g_signature.home = g_signature.home ? 0 : 1;
    g_signature.team = TeamOfSide(g_signature.home);
    Menu_PlaySound(kSideCue);
}

// Returns 0 without a sound or a new screen when the row has nothing to show. Otherwise the pushed
// screen builds its reel from the row still held in the state.
int32_t Signature_Watch(MENU_CONTROLLER* controller)
{
    if (!Signature_HasHighlights(Signature_GetRowPlayer(g_signature.row))) return 0;
    Menu_PlaySound(kSelectCue);
    Menu_Push(controller, &DVDMenu_SignatureHighlights_HighlightReel);
    return 1;
}

// ---- Top three plays ----

DVDMENU_TOP3_REEL::DVDMENU_TOP3_REEL(MENU_CONTROLLER* owner)
{
    menuSystem = owner;
    InstallFade(kFadeColour, kFadeSeconds, kFadeHold);
}

DVDMENU_TOP3_REEL::~DVDMENU_TOP3_REEL()
{
    EndForDestruction();
    // Cuts off the announcer however the reel came to its end, so no line runs on into the menu.
    PresentationSpeech_StopSpeech();
    if (g_top3.reel == this) g_top3.reel = nullptr;
}

void DVDMENU_TOP3_REEL::OnClipStart(int32_t) { InstallFade(kFadeColour, kFadeSeconds, kFadeHold); }

// Counts the number down as plays end. With three clips it goes from 2 to 1 after clip 0, to 0
// after clip 1 and to -1 after clip 2, and a negative number makes Top3_Frame leave. With two
// clips it stops at 0, and leaving then rests on the reel's state.
void DVDMENU_TOP3_REEL::OnClipEnd(int32_t i)
{
    // Nothing follows the last clip or a requested stop, so the hold, the commentary and the
    // number's cue are left out.
    if ((i >= clipCount - 1 && !loop) || stopRequested) {
        --g_top3.number;
        return;
    }
    if (i >= 2) {
        // Never more than three plays: past the third the screen goes back.
        g_top3.number = -1;
        return;
    }
    --g_top3.number;
    // Starting the timer again makes Top3_Frame hold the reel while the new number shows. The flag
    // tells Top3_ShowNumber to set the element's animation to this time on the next frame.
    g_top3.timer = TOP3_NUMBER_TIMER;
    g_top3.timerFlag = 1;
    Top3_PlayCommentaryStep();
    Menu_PlaySound(kTop3NumberCue);
}

void DVDMENU_TOP3_REEL::OnLastClip()
{
    InstallWipe(&g_top3Wipe);
    Top3_PlayCommentaryStep();
}

const TOP3_STATE* Top3_GetState() { return &g_top3; }

// Once set by Top3_Frame it stays set until the state is cleared by Top3_Reset, Top3_SetUp or
// Top3_Start.
int32_t TopThreePlays_IsOutroWipe() { return g_top3.outroSeen; }

void Top3_Reset()
{
    DvdReel_Destroy(g_top3.reel);
    g_top3 = TOP3_STATE{};
}

// Writes only as many entries as it returns. For step 1 that is one line, and the other two places
// of the caller's array stay untouched, so read no further than the count.
int32_t Top3_GetStepLines(int32_t step, int32_t lines[3])
{
    if (step < 0 || step >= TOP3_STEPS) return 0;
    for (int32_t i = 0; i < kStepLines[step].count; ++i) lines[i] = kStepLines[step].lines[i];
    return kStepLines[step].count;
}

// Each call speaks the next step, whatever number is on screen, so an extra call would shift all
// later lines. Once the steps are used up it returns at once and leaves running speech alone.
void Top3_PlayCommentaryStep()
{
    if (g_top3.step >= TOP3_STEPS) return;
    int32_t lines[3];
    const int32_t n = Top3_GetStepLines(g_top3.step, lines);
    // Stops the previous step's lines first so that they don't run into the new batch.
    PresentationSpeech_StopSpeech();
    PresentationSpeech_BeginBatch();
    for (int32_t i = 0; i < n; ++i) PresentationSpeech_SayLine(lines[i]);
    PresentationSpeech_EndBatch();
    ++g_top3.step;
}

// Number 2 is the first on screen and comes with the intro cue and the three opening lines, hence
// its own hold time.
float Top3_HoldTime() { return g_top3.number == 2 ? TOP3_FIRST_HOLD : TOP3_HOLD; }

void Top3_SetUp(MENU_CONTROLLER* controller)
{
    // Done before the state is cleared and a new reel is made, because the destructor of a running
    // top-three reel still looks at the state, and the new reel becomes the current one.
    HighlightReel_StopCurrent();
    g_top3 = TOP3_STATE{};
    g_top3.controller = controller;
    // Having no clips and getting no memory for the reel end the same way, back at the menu with
    // no reel in the state.
    if (DvdHighlights_Select(nullptr, nullptr, DVDMENU_KIND_TOP_PLAYS, kTopPlays) <= 0) {
        DVDMenu_Back(controller);
        return;
    }
    DVDMENU_TOP3_REEL* reel = DvdReel_Create<DVDMENU_TOP3_REEL>(controller);
    if (reel == nullptr) {
        DVDMenu_Back(controller);
        return;
    }
    // Takes the clips of the selection made above, so no other selection may come between the two
    // calls.
    DvdHighlights_AddToReel(reel);
    Top3_Start(controller, reel);
}

// Takes a reel that already has its clips. The state is cleared again here, so the countdown
// starts from step 0 even when the function is called without Top3_SetUp.
void Top3_Start(MENU_CONTROLLER* controller, HIGHLIGHT_REEL* reel)
{
    g_top3 = TOP3_STATE{};
    g_top3.controller = controller;
    g_top3.reel = reel;
    HighlightReel_Play(reel);
    ResourceRef_Init(&g_top3Wipe, kWipeCue, SIGNATURE_WIPE, 1.0f);
    // Must be set explicitly: the cleared state holds 0, which is the last number of the
    // countdown.
    g_top3.number = 2;
    PresentationSpeech_StopSpeech();
    Top3_PlayCommentaryStep();
    Menu_PlaySound(kTop3IntroCue);
}

// Number 2 gives the third texture. A number outside 0 to 2, such as the -1 at the end, gives
// null.
TEXTURE_RECORD* Top3_GetNumberTexture(int32_t number)
{
    if (number < 0 || number > 2) return nullptr;
    return static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, TOP3_NUMBER_TEXTURES[number], kTextureType, nullptr, 0}));
}

void Top3_ShowNumber(MENU_CONTROLLER* controller)
{
    LAYOUT_INSTANCE* layout = controller != nullptr ? Menu_GetLayout(controller) : nullptr;
    if (layout == nullptr) return;
    Layout_SetElementVisible(layout, g_top3.number >= 0 ? 1 : 0, kTop3Number);
    // The time is set only on the frame after a change. Setting it on each frame would tie the
    // element to the hold timer.
    if (g_top3.timerFlag) Layout_SetElementTime(layout, kTop3Number, g_top3.timer);
}

void Top3_Frame(MENU_CONTROLLER* controller)
{
    const float dt = Menu_GetFrameTime(controller);
    // From the outro's start the countdown's elements make way for its wipe.
    if (!g_top3.outroSeen && Overlay_Find(1, POTG_OUTRO_OVERLAY) != nullptr) g_top3.outroSeen = 1;
    // The reel may have been destroyed since the last frame, so ReelCurrent is tested before its
    // state is read.
    HIGHLIGHT_REEL* reel = g_top3.reel;
    if (ReelCurrent(reel) && reel->state != HIGHLIGHT_REEL_FINISHED && reel->state != HIGHLIGHT_REEL_STOPPED &&
        g_top3.number >= 0) {
        // Until the timer reaches the hold time the reel isn't advanced at all, so the play waits
        // behind its number. OnClipEnd sets the timer back, which repeats the wait for the next
        // play.
        g_top3.timer += dt;
        // Cleared before the reel is updated: a clip ending inside that update sets it again, and
        // the flag then lasts until the next Top3_ShowNumber.
        g_top3.timerFlag = 0;
        // The number is shown long enough before the play runs.
        if (g_top3.timer >= Top3_HoldTime()) HighlightReel_UpdateCurrent(dt);
        return;
    }
    // Reached when the reel is gone, finished or stopped, or when the countdown has gone below 0.
    DvdReel_Destroy(reel);
    DVDMenu_Back(controller);
}

// ---- Menu records ----

namespace {

constexpr NAME_HASH kSignatureElement = Hash_NarrowConst("signature_panel");
constexpr NAME_HASH kSideElement = Hash_NarrowConst("signature_side");
constexpr NAME_HASH kRowField = Hash_NarrowConst("ROW");
// The position is the row number, for the texts as well as for the pointer. Each row needs a name
// here, since an entry left at 0 would match Hovered's answer for no element.
constexpr NAME_HASH kRowElements[SIGNATURE_ROWS] = {
    Hash_NarrowConst("signature_row0"), Hash_NarrowConst("signature_row1"),  Hash_NarrowConst("signature_row2"),
    Hash_NarrowConst("signature_row3"), Hash_NarrowConst("signature_row4"),  Hash_NarrowConst("signature_row5"),
    Hash_NarrowConst("signature_row6"), Hash_NarrowConst("signature_row7"),  Hash_NarrowConst("signature_row8"),
    Hash_NarrowConst("signature_row9"), Hash_NarrowConst("signature_row10"), Hash_NarrowConst("signature_row11")};

void Plain(TEXT_HANDLE* out, uint32_t id)
{
    // What the handle held is released before it is overwritten.
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id);
}

void RowText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    // For a row past the roster's end the text is left as it was and only the dimmed colour is
    // applied.
    const int32_t row = static_cast<int32_t>(c->user.word);
    if (const PLAYER_RECORD* p = Signature_GetRowPlayer(row)) PlayerName_FormatFull(c->text, p);
    if (c->style != nullptr) c->style->colour = Signature_RowColour(row);
}

// User word: 1 the team's name, 2 and 3 a pair by the player's flag bit, 4 and 5 the player, 6 to
// 8 the labels of his three best statistics, 9 to 11 their values.
void PanelText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text == nullptr) return;
    PLAYER_RECORD* player = Signature_GetRowPlayer(g_signature.row);
    const uint32_t u = c->user.word;
    // Without a player the flag counts as clear.
    const bool flag = player != nullptr && (player->flags111 & 1u) != 0;
    if (u == 1) {
        TextHandle_Release(c->text);
        *c->text = g_signature.team != nullptr ? RosterTeam_GetNameText1(g_signature.team) : TEXT_HANDLE();
    } else if (u == 2 || u == 3) {
        // The two fields always show different texts. With the flag set, field 2 gets A and field
        // 3 gets B; with it clear they change places.
        Plain(c->text, (u == 2) == flag ? DVDTEXT_PANEL_A : DVDTEXT_PANEL_B);
    } else if ((u == 4 || u == 5) && player != nullptr) {
        // The arguments refer to this handle by address, so it is released only after the
        // formatted text has been assigned.
        TEXT_HANDLE name;
        PlayerName_FormatFull(&name, player);
        const TEXT_HANDLE format(u == 4 ? DVDTEXT_PANEL_PLAYER : DVDTEXT_PANEL_WATCH);
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
        TextHandle_AssignFormatted(c->text, &format, args);
        TextHandle_Release(&name);
    } else if (u >= 6 && u <= 8) {
        // Label ids are two apart. If points lead, order[0] is 3 and the first label is the first
        // id plus 6. Labels don't need a player, unlike the values below.
        Plain(c->text, DVDTEXT_STAT_LABEL_FIRST + 2u * static_cast<uint32_t>(g_signature.order[u - 6]));
    } else if (u >= 9 && u <= 11 && player != nullptr) {
        int32_t value = StatValue(player, g_signature.order[u - 9]);
        const TEXT_HANDLE format(DVDTEXT_STAT_VALUE);
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
        TextHandle_AssignFormatted(c->text, &format, args);
    }
}

// Shifts the bar relative to the offset it is given: row 0 leaves it in place and row 3 moves it
// by three row steps.
void Highlight(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* c = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    if (c->offset != nullptr) c->offset->y -= SIGNATURE_ROW_STEP * static_cast<float>(g_signature.row);
}

// Room for the rows, the 11 panel fields and a closing zero entry.
struct SIGNATURE_TEXTS {
    LAYOUT_TEXT_ENTRY entries[SIGNATURE_ROWS + 11 + 1];
};
constexpr SIGNATURE_TEXTS MakeSignatureTexts()
{
    constexpr NAME_HASH kPanelFields[11] = {
        Hash_NarrowConst("TEAM"),   Hash_NarrowConst("PAIR_A"), Hash_NarrowConst("PAIR_B"), Hash_NarrowConst("PLAYER"),
        Hash_NarrowConst("WATCH"),  Hash_NarrowConst("LABEL0"), Hash_NarrowConst("LABEL1"), Hash_NarrowConst("LABEL2"),
        Hash_NarrowConst("VALUE0"), Hash_NarrowConst("VALUE1"), Hash_NarrowConst("VALUE2")};
    SIGNATURE_TEXTS t{};
    for (int32_t r = 0; r < SIGNATURE_ROWS; ++r) t.entries[r] = {kRowElements[r], kRowField, RowText, static_cast<uint32_t>(r)};
    // The user word is the position plus 1, so TEAM is 1, WATCH 5, LABEL0 6 and VALUE0 9.
    // PanelText tests these numbers, so the field names can't be reordered alone.
    for (int32_t k = 0; k < 11; ++k) t.entries[SIGNATURE_ROWS + k] = {kSignatureElement, kPanelFields[k], PanelText, static_cast<uint32_t>(k + 1)};
    t.entries[SIGNATURE_ROWS + 11] = {0, 0, nullptr, 0};
    return t;
}
constexpr SIGNATURE_TEXTS kSignatureTexts = MakeSignatureTexts();
const LAYOUT_ELEMENT_ENTRY kSignatureBefore[] = {{Hash_NarrowConst("signature_highlight"), Highlight, 0}, {0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kSignatureCallbacks = {kSignatureTexts.entries, nullptr, nullptr, kSignatureBefore,
                                                   nullptr, nullptr, nullptr, nullptr};
const LAYOUT_NODE_REF kSignatureNodes[3] = {{kRowElements[0], kRowField}, {kRowElements[1], kRowField},
                                            {kSideElement, Hash_NarrowConst("SIDE")}};

// Gives 0 when nothing is under the pointer and also while a popup is open, so the page beneath a
// popup doesn't react to hovering.
NAME_HASH Hovered(MENU_CONTROLLER* menu)
{
    if (menu == nullptr || menu->hovered.element == nullptr || menu->popup != nullptr) return 0;
    return static_cast<const LAYOUT_ELEMENT*>(menu->hovered.element)->name;
}

void SignatureReady(MENU_CONTROLLER* menu)
{
    if (LAYOUT_INSTANCE* layout = Menu_GetLayout(menu)) Layout_MarkNodes(layout, kSignatureNodes, 3);
}

void SignatureFrame(MENU_CONTROLLER*)
{
    Portrait_SetTeam(0, g_signature.team);
    PLAYER_RECORD* player = Signature_GetRowPlayer(g_signature.row);
    Portrait_SetPlayer(0, player);
    // Worked out on each frame, so the handlers that change the row or the side needn't do it
    // themselves.
    Signature_OrderStats(player, g_signature.order);
}

void SignatureWatch(MENU_CONTROLLER* menu) { Signature_Watch(menu); }
void SignatureUp(MENU_CONTROLLER*) { Signature_MoveRow(-1); }
void SignatureDown(MENU_CONTROLLER*) { Signature_MoveRow(1); }
void SignatureSide(MENU_CONTROLLER*) { Signature_SwitchSide(); }

// Sounds and moves only when the pointer reaches a different row, so resting on the selected one
// stays silent.
void SignatureOver(MENU_CONTROLLER* menu)
{
    const NAME_HASH element = Hovered(menu);
    for (int32_t r = 0; r < SIGNATURE_ROWS; ++r)
        if (element == kRowElements[r] && r != g_signature.row) {
            g_signature.row = r;
            Menu_PlaySound(kMoveCue);
        }
}

// Turns a click into the matching button event. On the side element that is DECREASE, which
// switches the team; a click anywhere else, even on no element, confirms and watches the selected
// row.
void SignatureClick(MENU_CONTROLLER* menu)
{
    Menu_SendEvent(menu, 0, Hovered(menu) == kSideElement ? MENU_EVENT_DECREASE : MENU_EVENT_CONFIRM);
}

// The reel screen: builds the selected player's reel, runs the highlight menu's frame while it
// plays and goes back when it ends.
void ReelReady(MENU_CONTROLLER* menu)
{
    HighlightReel_StopCurrent();
    PLAYER_RECORD* player = Signature_GetRowPlayer(g_signature.row);
    // If there are no clips or no memory, the function returns without a reel, and the next
    // ReelFrame finds none and goes back.
    if (DvdHighlights_Select(nullptr, player, DVDMENU_KIND_PLAYER, kReelClipsMax) <= 0) return;
    SIGNATURE_REEL* reel = DvdReel_Create<SIGNATURE_REEL>(menu);
    if (reel == nullptr) return;
    g_signature.reel = reel;
    DvdHighlights_AddToReel(reel);
    HighlightReel_Play(reel);
}

void ReelFrame(MENU_CONTROLLER* menu)
{
    if (g_signature.reel != nullptr && ReelCurrent(g_signature.reel)) {
        DVDMenu_Frame(menu);
        return;
    }
    DVDMenu_Back(menu);
}

void ReelDraw(MENU_CONTROLLER*) { HighlightReel_DrawCurrent(); }

void Top3Skip(MENU_CONTROLLER* menu)
{
    // The reel is destroyed before going back, which also silences the announcer through its
    // destructor.
    DvdReel_Destroy(g_top3.reel);
    DVDMenu_Back(menu);
}

void Top3Draw(MENU_CONTROLLER*) { HighlightReel_DrawCurrent(); }

// The number's element is shown before the frame clears the flag of a number that just changed.
void Top3FrameStep(MENU_CONTROLLER* menu)
{
    Top3_ShowNumber(menu);
    Top3_Frame(menu);
}

void Top3NumberMaterial(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    if (c->object == nullptr) return;
    // At -1 there is no texture and the last one stays bound, but Top3_ShowNumber hides the
    // element then.
    if (TEXTURE_RECORD* texture = Top3_GetNumberTexture(g_top3.number))
        Material_BindTexture(static_cast<MATERIAL*>(c->object), texture, Hash_Wide(u"BaseSampler"));
}
const LAYOUT_OBJECT_ENTRY kTop3Objects[] = {{kTop3Number, u"number_mat", Top3NumberMaterial, 0}, {0, nullptr, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kTop3Callbacks = {nullptr, nullptr, kTop3Objects, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_ACTION kSigOpen[] = {MenuAction_Call(Signature_Open), MenuAction_End()};
const MENU_ACTION kSigReady[] = {MenuAction_Call(SignatureReady), MenuAction_End()};
const MENU_ACTION kSigFrame[] = {MenuAction_Call(SignatureFrame), MenuAction_End()};
const MENU_ACTION kSigBack[] = {MenuAction_Call(DVDMenu_Back), MenuAction_End()};
const MENU_ACTION kSigWatch[] = {MenuAction_Call(SignatureWatch), MenuAction_End()};
const MENU_ACTION kSigSide[] = {MenuAction_Call(SignatureSide), MenuAction_End()};
const MENU_ACTION kSigUp[] = {MenuAction_Call(SignatureUp), MenuAction_End()};
const MENU_ACTION kSigDown[] = {MenuAction_Call(SignatureDown), MenuAction_End()};
const MENU_ACTION kSigOver[] = {MenuAction_Call(SignatureOver), MenuAction_End()};
const MENU_ACTION kSigClick[] = {MenuAction_Call(SignatureClick), MenuAction_End()};
// With only two sides, INCREASE and DECREASE can share one handler. The zero pair closes the
// table.
const MENU_EVENT_PAIR kSignatureEvents[] = {
    {MENU_EVENT_ENTER, kSigOpen},    {MENU_EVENT_READY, kSigReady},        {MENU_EVENT_FRAME, kSigFrame},
    {MENU_EVENT_BACK, kSigBack},     {MENU_EVENT_SELECT, kSigBack},        {MENU_EVENT_CONFIRM, kSigWatch},
    {MENU_EVENT_INCREASE, kSigSide}, {MENU_EVENT_DECREASE, kSigSide},      {MENU_EVENT_UP, kSigUp},
    {MENU_EVENT_DOWN, kSigDown},     {MENU_EVENT_POINTER_OVER, kSigOver},  {MENU_EVENT_POINTER_CLICK, kSigClick},
    {0, nullptr},
};

const MENU_ACTION kReelReady[] = {MenuAction_Call(ReelReady), MenuAction_End()};
const MENU_ACTION kReelFrame[] = {MenuAction_Call(ReelFrame), MenuAction_End()};
const MENU_ACTION kReelDraw[] = {MenuAction_Call(ReelDraw), MenuAction_End()};
const MENU_EVENT_PAIR kReelEvents[] = {
    {MENU_EVENT_READY, kReelReady}, {MENU_EVENT_FRAME, kReelFrame}, {MENU_EVENT_DRAW, kReelDraw},
    {MENU_EVENT_BACK, kSigBack},    {MENU_EVENT_SELECT, kSigBack},  {MENU_EVENT_CONFIRM, kSigBack},
    {MENU_EVENT_POINTER_CLICK, kSigBack}, {0, nullptr},
};

const MENU_ACTION kTop3Ready[] = {MenuAction_Call(Top3_SetUp), MenuAction_End()};
const MENU_ACTION kTop3Frame[] = {MenuAction_Call(Top3FrameStep), MenuAction_End()};
const MENU_ACTION kTop3Draw[] = {MenuAction_Call(Top3Draw), MenuAction_End()};
const MENU_ACTION kTop3Skip[] = {MenuAction_Call(Top3Skip), MenuAction_End()};
// Draws the reel on BEFORE_DRAW, while the signature reel uses DRAW: this page has a layout, whose
// number belongs on top of the picture, and the other page has none.
const MENU_EVENT_PAIR kTop3Events[] = {
    {MENU_EVENT_READY, kTop3Ready}, {MENU_EVENT_FRAME, kTop3Frame},  {MENU_EVENT_BEFORE_DRAW, kTop3Draw},
    {MENU_EVENT_BACK, kTop3Skip},   {MENU_EVENT_SELECT, kTop3Skip}, {MENU_EVENT_CONFIRM, kTop3Skip},
    {MENU_EVENT_POINTER_CLICK, kTop3Skip}, {0, nullptr},
};

constexpr uint32_t kLive = MENU_DEF_BACK | MENU_DEF_SELECT;

}  // namespace

const MENU_DEFINITION DVDMenu_SignatureHighlights =
    Menu_StandardPage(u"DVDMenu_SignatureHighlights", kSignatureEvents, u"dvd_signature_highlights", kLive, &kSignatureCallbacks);
const MENU_DEFINITION DVDMenu_SignatureHighlights_HighlightReel =
    Menu_StandardPage(u"DVDMenu_SignatureHighlights_HighlightReel", kReelEvents, nullptr, MENU_DEF_BASE | kLive);
const MENU_DEFINITION DVDMenu_TopThreePlays =
    Menu_StandardPage(u"DVDMenu_TopThreePlays", kTop3Events, u"top_3_plays", kLive, &kTop3Callbacks);
