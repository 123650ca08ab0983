/*
 * Runs the substitution panel as a timed sequence of states over one shared record, g_panel. A
 * start fills ten rows with the player before and after for each court place, then state 1 begins.
 * The update moves the layout on and steps from state to state when a segment ends, a pause runs
 * out, the portraits arrive or the online barrier opens. The layout's cell callbacks read the same
 * rows and state, so names and portraits change over when state 4 is entered. State 0 is idle:
 * nothing is updated or drawn in it.
 */
#include "hpl/code/menus/coachclipboard.h"
#include "common/code/shell/gamequeries.h"
#include "hpl/code/overlay/substitutionoverlay.h"
#include "common/code/overlay2/overlayscene.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/content/contentutil.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/portrait.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "gfx/material.h"
#include "basketball/code/gamedata.h"
#include "common/code/menus/recordfields.h"
#include "zqresource/resource.h"

// Indexed by state. The first pair of times moves the panels and the changed rows, the second pair
// the unchanged rows. In state 3 a changed row plays 1.66 to 1.98 while an unchanged one holds at
// 1.66. It stays there through state 7 and rejoins the others at 3.61 in state 8. Equal start and
// end times hold a frame.
const SUBSTITUTION_STEP SUBSTITUTION_SEQUENCE[SUBSTITUTION_STATES] = {
    // start  end    unchanged start, end  speed
    {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    {0.0f, 1.66f, 0.0f, 1.66f, 1.0f},
    {1.66f, 1.66f, 1.66f, 1.66f, 1.0f},
    {1.66f, 1.98f, 1.66f, 1.66f, 1.0f},
    {1.98f, 1.98f, 1.66f, 1.66f, 1.0f},
    {1.98f, 1.98f, 1.66f, 1.66f, 1.0f},
    {2.92f, 3.61f, 1.66f, 1.66f, 1.0f},
    {3.61f, 3.61f, 1.66f, 1.66f, 1.0f},
    {3.61f, 4.3f, 3.61f, 4.3f, 1.0f},
};

namespace {

constexpr float kPause = 0.5f;
constexpr float kPortraitWait = 1.0f;
constexpr float kExtraEnd = 2.0f;

SUBSTITUTION_PANEL MakeIdle()
{
    SUBSTITUTION_PANEL p{};
    // -1 marks a side whose changes are not counted yet, as 0 is a real result.
    p.changed[0] = p.changed[1] = -1;
    p.icons = 1;
    return p;
}

SUBSTITUTION_PANEL g_panel = MakeIdle();

TEAM_RECORD* GameTeamOf(int32_t side) { return side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(); }
TEAM_AI_RECORD* SideOf(int32_t side) { return side == 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord(); }

// Compares record pointers, so a row counts as changed when its two players are different records.
bool RowChanged(int32_t row) { return g_panel.rows[row].before != g_panel.rows[row].after; }

LAYOUT_SCENE_ELEMENT* Element(NAME_HASH name)
{
    return g_panel.layout != nullptr ? Layout_FindElement(g_panel.layout, name) : nullptr;
}

// Plays a range once from its start. A null element is accepted, so callers can pass a failed
// lookup straight in.
void PlaySegment(LAYOUT_SCENE_ELEMENT* e, float start, float end, float speed)
{
    if (e == nullptr) return;
    LayoutElem_SetMode(e, LAYOUT_MODE_ONCE);
    e->start = start;
    e->end = end;
    e->rate = speed;
    LayoutElem_SetTime(e, start);
}

// A missing element, or one whose scene is missing, has nothing left to play.
int32_t EndPhase()
{
    // One panel element stands for the whole sequence. The panels take the changed rows' times in
    // each state, so its end also marks the end of the segment for the rows.
    const LAYOUT_SCENE_ELEMENT* e = Element(SUBSTITUTION_PANEL_ELEMENTS[1]);
    return e != nullptr && e->scene != nullptr ? LayoutElem_GetPhase(e) : LAYOUT_PHASE_DONE;
}

void SetState(int32_t s)
{
    // The pause and the portrait wait are therefore measured from the entry into their state.
    g_panel.timer = 0.0f;
    g_panel.state = s;
    const SUBSTITUTION_STEP& step = SUBSTITUTION_SEQUENCE[s];
    for (NAME_HASH panel : SUBSTITUTION_PANEL_ELEMENTS) PlaySegment(Element(panel), step.start, step.end, 1.0f);
    for (int32_t row = 0; row < SUBSTITUTION_ROWS; ++row) {
        LAYOUT_SCENE_ELEMENT* e = Element(SUBSTITUTION_ROW_ELEMENTS[row]);
        if (RowChanged(row))
            PlaySegment(e, step.start, step.end, step.speed);
        else
            PlaySegment(e, step.unchangedStart, step.unchangedEnd, step.speed);
    }
    if (s == 1) PlaySegment(Element(SUBSTITUTION_EXTRA_ELEMENT), 0.0f, 0.0f, 1.0f);
    // The segment in state 3 lasts 0.32 and this one 2.0, so the element is still playing when
    // later states begin. They leave it alone, and state 1 puts it back to 0.
    if (s == 3) PlaySegment(Element(SUBSTITUTION_EXTRA_ELEMENT), 0.0f, kExtraEnd, 1.0f);
    if (s == 4) {
        Cue_PlayByName(u"Ambient: Substitution-End");
        // From state 4 on the rows show the incoming players, so the change icons go out at the
        // same moment.
        g_panel.icons = 0;
    }
}

// Rebuilds a side's rows from the actors on court now and the players recorded in the event log.
void FillSide(int32_t side)
{
    g_panel.changed[side] = -1;
    PLAYER_RECORD* recorded[EVENT_LOG_NOTICE_WORDS] = {};
    if (const TEAM_RECORD* team = GameTeamOf(side)) EventLog_GetSubstitutions(team, recorded);
    const TEAM_AI_RECORD* ai = SideOf(side);
    // k follows the actor list and picks the recorded player, while the slot picks the row. For
    // side 1, the second actor in the list with id 3 reads recorded[1] and fills row 1 * 5 + 2 =
    // 7.
    int32_t k = 0;
    for (COURT_ACTOR* a = ai != nullptr ? ai->onCourt : nullptr; a != nullptr && k < EVENT_LOG_NOTICE_WORDS;
         a = Actor_NextSameSide(a), ++k) {
        // The line-up slot is the actor's place 1 to 5; a place outside them takes its list order.
        const int32_t slot = a->id >= 1 && a->id <= SUBSTITUTION_SLOTS ? a->id - 1 : k;
        PLAYER_RECORD* now = Actor_GetRosterPlayer(a);
        SUBSTITUTION_ROW& row = g_panel.rows[side * SUBSTITUTION_SLOTS + slot];
        // With no recorded player, before and after are the same and the row counts as unchanged.
        row.before = recorded[k] != nullptr ? recorded[k] : now;
        row.after = now;
    }
}

// Tells whether the side of the latest finished substitution has a changed row. The count is made
// on the first request and kept until FillSide sets it back to -1, so the rows must be filled
// first.
int32_t ChangedFlag()
{
    const GAME_EVENT* e = EventLog_FindLatestOfType(EVENT_SUBSTITUTIONS_DONE);
    if (e == nullptr) return 0;
    const int32_t side = GameEvent_GetSubstitutionTeam(e) == Game_GetAwayTeam() ? 1 : 0;
    if (g_panel.changed[side] < 0) {
        int32_t count = 0;
        for (int32_t s = 0; s < SUBSTITUTION_SLOTS; ++s) count += RowChanged(side * SUBSTITUTION_SLOTS + s) ? 1 : 0;
        g_panel.changed[side] = count > 0 ? 1 : 0;
    }
    return g_panel.changed[side];
}

// Looks at the incoming players, since those are shown from state 4 on. A row without one does not
// hold up the sequence.
bool PortraitsReady()
{
    for (const SUBSTITUTION_ROW& row : g_panel.rows)
        if (row.after != nullptr && Portrait_GetTexture(u"PORTRAIT", row.after) == nullptr) return false;
    return true;
}

void ClearBefore()
{
    for (int32_t side = 0; side < 2; ++side)
        if (const TEAM_RECORD* team = GameTeamOf(side)) EventLog_ClearSubstitutions(team);
}

// ---- The cells ----

int32_t RowOf(const LAYOUT_USER& user) { return static_cast<int32_t>(user.word); }
bool ValidRow(int32_t row) { return row >= 0 && row < SUBSTITUTION_ROWS; }

void NameCell(void* a)
{
    const LAYOUT_TEXT_CONTEXT* c = static_cast<const LAYOUT_TEXT_CONTEXT*>(a);
    PLAYER_RECORD* p = SubstitutionOverlay_RowPlayer(RowOf(c->user));
    if (p == nullptr) return;
    // A first name that is missing, empty or starts with a space selects the text with the last
    // name alone.
    const bool first = p->firstName != nullptr && p->firstName[0] != u'\0' && p->firstName[0] != u' ';
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Player(&p)}};
    OverlayText_Format(static_cast<ZQTEXT2*>(c->drawRecord), args, first ? SUBSTITUTION_TEXT_FULL_NAME : SUBSTITUTION_TEXT_LAST_NAME);
}

void SlotCell(void* a)
{
    const LAYOUT_TEXT_CONTEXT* c = static_cast<const LAYOUT_TEXT_CONTEXT*>(a);
    const int32_t row = RowOf(c->user);
    if (!ValidRow(row)) return;
    // Both sides share the slot labels: rows 2 and 7 both give index 2.
    const uint32_t label = SUBSTITUTION_SLOT_TEXTS[row % SUBSTITUTION_SLOTS];
    // The argument holds the address of label, which must stay alive until the format call
    // returns.
    FORMAT_ARGLIST<1> args = {{0, 1}, {FORMAT_ARG{&label, TextFmt_Id}}};
    OverlayText_Format(static_cast<ZQTEXT2*>(c->drawRecord), args, SUBSTITUTION_TEXT_SLOT);
}

void PortraitCell(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<const LAYOUT_NODE_CONTEXT*>(a);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    TEXTURE_RECORD* portrait = Portrait_GetTexture(u"PORTRAIT", SubstitutionOverlay_RowPlayer(RowOf(c->user)));
    // An empty mask hides the material while there is no portrait, so no texture bound earlier for
    // another player shows through.
    m->layerMask = portrait != nullptr ? 0xFFFFFFFFu : 0u;
    if (portrait != nullptr) Material_BindTexture(m, portrait, Hash_Wide(u"BaseSampler"));
}

void IconCell(void* a)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<const LAYOUT_NODE_CONTEXT*>(a);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    const int32_t row = RowOf(c->user);
    if (m == nullptr || !ValidRow(row)) return;
    m->layerMask = g_panel.icons && RowChanged(row) ? 0xFFFFFFFFu : 0u;
}

// The last value of each entry is the row number, which the cells read back through RowOf.
#define ROW_TEXTS(i)                                                                \
    {SUBSTITUTION_ROW_ELEMENTS[i], SUBSTITUTION_NAME_FIELD, NameCell, uint32_t(i)}, \
        {SUBSTITUTION_ROW_ELEMENTS[i], SUBSTITUTION_SLOT_FIELD, SlotCell, uint32_t(i)}
#define ROW_OBJECTS(i)                                                                     \
    {SUBSTITUTION_ROW_ELEMENTS[i], SUBSTITUTION_PORTRAIT_MATERIAL, PortraitCell, uint32_t(i)}, \
        {SUBSTITUTION_ROW_ELEMENTS[i], SUBSTITUTION_ICON_MATERIAL, IconCell, uint32_t(i)}

const LAYOUT_TEXT_ENTRY kTexts[] = {ROW_TEXTS(0), ROW_TEXTS(1), ROW_TEXTS(2), ROW_TEXTS(3), ROW_TEXTS(4),
                                    ROW_TEXTS(5), ROW_TEXTS(6), ROW_TEXTS(7), ROW_TEXTS(8), ROW_TEXTS(9),
                                    {0, 0, nullptr, 0}};
const LAYOUT_OBJECT_ENTRY kObjects[] = {ROW_OBJECTS(0), ROW_OBJECTS(1), ROW_OBJECTS(2), ROW_OBJECTS(3), ROW_OBJECTS(4),
                                        ROW_OBJECTS(5), ROW_OBJECTS(6), ROW_OBJECTS(7), ROW_OBJECTS(8), ROW_OBJECTS(9),
                                        {0, nullptr, nullptr, 0}};
// The extra entry is the empty one that closes the table: 2 * 10 + 1 = 21.
static_assert(sizeof kTexts / sizeof kTexts[0] == 2 * SUBSTITUTION_ROWS + 1, "two text cells a row");
static_assert(sizeof kObjects / sizeof kObjects[0] == 2 * SUBSTITUTION_ROWS + 1, "two material cells a row");
const LAYOUT_CALLBACK_TABLE kBindTable = {kTexts, nullptr, kObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

const SUBSTITUTION_PANEL* SubstitutionOverlay_Get() { return &g_panel; }

PLAYER_RECORD* SubstitutionOverlay_RowPlayer(int32_t row)
{
    if (!ValidRow(row)) return nullptr;
    // States 0 to 3 give the outgoing player, 4 to 8 the incoming one. The name and portrait cells
    // both ask here, so they switch together.
    return g_panel.state <= 3 ? g_panel.rows[row].before : g_panel.rows[row].after;
}

void SubstitutionOverlay_Load()
{
    // Going idle first drops the old rows, state and layout pointer, so a failed query leaves a
    // panel that cannot start.
    g_panel = MakeIdle();
    g_panel.layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, SUBSTITUTION_LAYOUT, LAYOUT_RESOURCE_TYPE, nullptr, 0}));
    if (g_panel.layout != nullptr) Layout_Bind(g_panel.layout, &kBindTable, 1);
}

void SubstitutionOverlay_Unload() { g_panel = MakeIdle(); }

// Ends the sequence at once but keeps the layout and rows, so the next start can run without
// another load.
void SubstitutionOverlay_Reset()
{
    g_panel.icons = 1;
    g_panel.state = 0;
}

// Returns the changed flag, not whether the sequence began. A call during a running sequence
// refreshes the rows and icons without restarting it.
int32_t SubstitutionOverlay_Start(int32_t)
{
    // Without its layout the panel has nothing to show and nothing would end its sequence: the
    // game does not hold for it.
    if (g_panel.state == 0 && g_panel.layout != nullptr) {
        OverlayScene_HideAll();
        Overlay_StopAll();
        CoachClipboard_CloseAll();
        // The rows are still those of the last fill here. That does no harm, because state 1 has
        // the same times for changed and unchanged rows. The first state where they differ is 3.
        SetState(1);
        Cue_PlayByName(u"Ambient: Substitution-Start");
    }
    FillSide(0);
    FillSide(1);
    const int32_t changed = ChangedFlag();
    g_panel.icons = 1;
    return changed;
}

int32_t SubstitutionOverlay_IsActive() { return g_panel.state != 0 ? 1 : 0; }

void SubstitutionOverlay_ClearBefore() { ClearBefore(); }

void SubstitutionOverlay_Update(float dt)
{
    if (g_panel.state == 0) return;
    // The layout moves before its phase is read, so a segment that ends in this update is noticed
    // in this update.
    if (g_panel.layout != nullptr) Layout_UpdateBy(g_panel.layout, Main_GetMenuSystem(), dt);
    g_panel.timer += dt;
    const int32_t phase = EndPhase();
    switch (g_panel.state) {
    case 1:
    case 3:
    case 6:
        if (phase == LAYOUT_PHASE_DONE) SetState(g_panel.state + 1);
        break;
    case 2:
    case 7:
        // A press on a controller cuts the half-second pause short.
        if (g_panel.timer > kPause || Game_AnyControllerPressed(nullptr, 1)) SetState(g_panel.state + 1);
        break;
    case 4:
        // A portrait that does not arrive holds the sequence for one second at most.
        if (PortraitsReady() || g_panel.timer > kPortraitWait) {
            SetState(5);
            // Requested once, on leaving state 4. State 5 then polls it from the next update on.
            InputSync_RequestBarrier(SUBSTITUTION_BARRIER);
        }
        break;
    case 5:
        // A console that left the session cannot hold the others at the barrier.
        if (InputSync_IsBarrierReached(SUBSTITUTION_BARRIER) || !InputSync_IsOnline()) SetState(6);
        break;
    case 8:
        if (phase == LAYOUT_PHASE_DONE) {
            // Returning to 0 lets a new start begin. The recorded substitutions are cleared with
            // it, as they have now been shown.
            SetState(0);
            ClearBefore();
        }
        break;
    default:
        break;
    }
}

void SubstitutionOverlay_Draw()
{
    // While the overlay scene is held the panel is not drawn, but its sequence still advances in
    // the update.
    if (g_panel.layout == nullptr || g_panel.state == 0 || OverlayScene_IsHeld()) return;
    Layout_Draw(g_panel.layout, Main_GetMenuSystem());
}

// Puts the panel's functions into the shared query table. It only assigns pointers, so running it
// twice gives the same result.
void SubstitutionOverlay_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->isSubstitutionOverlayActive = SubstitutionOverlay_IsActive;
    q->startSubstitutionOverlay = SubstitutionOverlay_Start;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (SubstitutionOverlay_InstallQueries(), true);

}  // namespace
