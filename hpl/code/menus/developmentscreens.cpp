/*
 * Lets the user book a practice for a player of the active franchise team, pay for it in points
 * and play it at once. The first page turns its cursor into a challenge, the second picks the
 * player, and scheduling writes an entry in the team's book before asking what to do with it.
 * Practising swaps the menu for the game, so what must outlast it is kept in one static state: the
 * player, the book entry and the earlier game type. When the first page is ready again, it
 * restores the settings and gives the player the gains.
 */
#include "hpl/code/menus/developmentscreens.h"

#include <string>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisepictures.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/ratings/playerratings.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "core/strbuf.h"
#include "hpl/code/gamemodes/development.h"
#include "hpl/code/gamemodes/drilllineup.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/practiceslots.h"

namespace {

// Challenge numbers in the order of the rows. Challenge 14 stands between 9 and 10, and 0 and 1
// are not offered, so a row number must not be used as a challenge number.
constexpr int32_t kOffered[DEVELOPMENT_OFFERED] = {2, 3, 4, 5, 6, 7, 8, 9, 14, 10, 11, 12, 13};
// Indexed by challenge, not by row: row 8 is challenge 14, which costs 2.
constexpr int32_t kCosts[DEVELOPMENT_CHALLENGES] = {0, 0, 3, 2, 1, 3, 3, 4, 3, 2, 3, 2, 3, 2, 2};
// Targets at ratings 50, 60, 70, 80, 90 and 100 (challenges 0 and 1: 0 at 50, 100 at 100).
constexpr int32_t kTargets[DEVELOPMENT_CHALLENGES][6] = {
    {0, 20, 40, 60, 80, 100},           {0, 20, 40, 60, 80, 100},           {110, 100, 90, 85, 75, 65},
    {300, 400, 500, 600, 650, 700},     {1500, 1800, 2000, 2400, 2800, 3000}, {1000, 1500, 1800, 2100, 2300, 2600},
    {1200, 1500, 2000, 2200, 2400, 2500}, {300, 500, 1300, 2000, 2400, 2600}, {500, 620, 750, 850, 950, 1000},
    {200, 300, 400, 550, 650, 700},     {150, 300, 900, 1000, 1100, 1200},  {500, 800, 1000, 1200, 1300, 1400},
    {600, 900, 1200, 1500, 1700, 2000}, {700, 900, 1000, 1100, 1300, 1600}, {400, 450, 600, 800, 1100, 1200},
};
static_assert(sizeof(kOffered) / sizeof(kOffered[0]) == DEVELOPMENT_OFFERED);

constexpr int32_t kChallengeRating = RATING_ID_OVERALL;
constexpr int32_t kPadSlots = 14;

// Outlives the pages, because the menu is replaced while a practice is played and the return is
// handled from here.
struct DEVELOPMENT_STATE {
    int32_t challenge;
    int32_t previousGameType;
    // The book entry being practised, or -1 for a practice that the book does not keep.
    int32_t entry;
    // Set when a booked practice starts, not when it ends: it tells the next ready event of the
    // challenge page that there is a return to handle.
    int32_t practiceFinished;
    // Who is practising, from StartPractice until AfterPractice clears it.
    PLAYER_RECORD* player;
    // A row of the offered list, not a challenge number.
    int32_t cursor;
    // A place in the team's roster order, resolved by PlayerRow.
    int32_t playerCursor;
};
DEVELOPMENT_STATE g_development;

int32_t Slot() { return Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam()); }
bool ValidSlot(int32_t slot) { return slot >= 0 && slot < FRANCHISE_SLOTS; }

// Counts from 0 in roster order and gives -1 for null or for a player who is not on the active
// team. The book stores this index, so an entry names a place in the roster rather than a player
// record.
int32_t PlayerIndexOnTeam(const PLAYER_RECORD* player)
{
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    int32_t i = 0;
    for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p), ++i)
        if (p == player) return i;
    return -1;
}

void Message(MENU_CONTROLLER* menu, uint32_t id, const PLAYER_RECORD* player)
{
    TEXT_HANDLE text = player != nullptr ? FranchiseScreen_TextWithPlayer(id, player) : TEXT_HANDLE(id | 1u);
    Franchise_ShowInfo(text, menu);
    // The text is made here in both cases, so it is released here once it has been shown.
    TextHandle_Release(&text);
}

// The rating a challenge's target curve reads: the one its drill trains, or the overall for a
// challenge that trains none.
int32_t ChallengeRating(int32_t challenge)
{
    const int32_t id = DrillChal_GetTrainedRating(challenge);
    return id >= 0 && id < RATING_STORED_COUNT ? id : kChallengeRating;
}

// The drill-challenge run of the practice: its target, the team's two sides, the drill, the
// participant and the run itself.
void SetUpChallenge(PLAYER_RECORD* player, int32_t challenge)
{
    CHALLENGE_SESSION* session = DrillChal_GetSession();
    // In mode 4 the target and the earlier result stay as they are; in the others the target
    // follows from the player's rating.
    if (DrillChal_GetMode() != 4) {
        DrillChal_SetTarget(static_cast<float>(Development_GetTarget(challenge, static_cast<float>(RosterPlayer_GetRatingById(player, ChallengeRating(challenge))))));
        session->targetResult = 0.0f;
    }
    // The team's players alternate between the two sides in roster order.
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    PracticeSlots_Clear();
    int32_t i = 0;
    // The first player goes to the first side's slot 0, the second to the second side's slot 0,
    // the third to the first side's slot 1. Players beyond the two full sides are left out.
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr && i < 2 * PRACTICE_SLOT_COUNT; p = RosterTeam_GetNextPlayer(team, p), ++i) {
        if (i % 2 == 0) PracticeSlots_SetFirst(i / 2, p);
        else PracticeSlots_SetSecond(i / 2, p);
    }
    Drill_Start(DrillChal_GetDrill(challenge), 0);
    // Modes 1 and 2 fix the party count here; in the others it keeps the value it has.
    const int32_t mode = DrillChal_GetMode();
    if (mode == 1) DrillChal_SetPartyCount(2);
    if (mode == 2) DrillChal_SetPartyCount(player != nullptr ? 1 : 0);
    if (player != nullptr) {
        const char16_t* chars = RosterPlayer_GetFamilyNameString(player);
        // A copy gives the string buffer storage it may write to. Its capacity is one more than
        // the length, for the closing zero, and the copy must live until the name has been handed
        // over.
        std::u16string name = chars != nullptr ? chars : u"";
        ZQSTRINGBUFFER buffer(name.data(), static_cast<int32_t>(name.size()) + 1, static_cast<int32_t>(name.size()));
        DrillChal_SetParticipantName(0, &buffer);
        DrillChal_SetParticipantPlayerId(0, player->playerId);
    }
    // The game's two teams from the participant's team, as the challenge's line-up list places them.
    DrillChal_ArrangeLineups(challenge, session);
    // The run starts last, once its target, sides, drill and participant are in place.
    DrillChal_StartAll(challenge);
}

// The practice's set-up shared by both paths: the game type, the arena, the settings snapshot,
// the challenge and the practising pad on the home side.
void StartPractice(MENU_CONTROLLER* menu, PLAYER_RECORD* player, int32_t challenge, bool everyOtherPadOff)
{
    g_development.player = player;
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    // Read before the next line overwrites it; AfterPractice puts it back.
    g_development.previousGameType = settings->gameType;
    settings->gameType = DEVELOPMENT_GAME_TYPE;
    if (ARENA_RECORD* arena = Roster_FindArenaById(DEVELOPMENT_ARENA_ID, nullptr)) GameSettings_SetArena(arena);
    // Taken after the game type has changed but before the rule preset is applied. The restored
    // options are therefore those from before the preset, and the game type needs its own
    // restoring.
    GameSettings_SnapshotOptions();
    DrillChal_SetActive(1);
    GameSettings_ApplyRulePreset();
    SetUpChallenge(player, challenge);
    // Without a menu there is no pad, and no controller is given to the participant.
    const int32_t pad = menu != nullptr ? Menu_GetPad(menu) : -1;
    // The loop takes the practising pad off as well, so that pad's side has to be set after it.
    if (everyOtherPadOff)
        for (int32_t slot = 0; slot < kPadSlots; ++slot) GameSettings_SetControllerSide(slot, 0);
    if (pad >= 0 && pad < kPadSlots) {
        GameSettings_SetControllerSide(pad, 1);
        DrillChal_SetParticipantController(0, pad);
    }
}

// The return from a practice: the settings back, the drill over and, when the practice was run
// to its result, the player's gains.
void AfterPractice()
{
    // The outcome is read while the drill is still set up, before it is ended below.
    const bool done = DrillChal_AreAllDone() != 0;
    Drill_End();
    DrillChal_SetActive(0);
    // The snapshot holds the practice's game type (or, missing, brings the defaults back):
    // restore it first, then the game type from before the practice.
    GameSettings_RestoreOptions();
    GameSettings_GetRecord()->gameType = g_development.previousGameType;
    Franchise_LoadDeskResources(1);
    // An entry of -1 gives null here, so a practice outside the book marks nothing.
    FRANCHISE_WORKOUT* e = Development_GetEntry(Slot(), g_development.entry);
    // The entry counts as done even when the practice was broken off; only the gains below depend
    // on a finished run.
    if (e != nullptr) e->flags = static_cast<uint8_t>(e->flags | DEVELOPMENT_FLAG_DONE);
    if (done && g_development.player != nullptr) {
        PlayerDev_ApplyDrillTraining(g_development.challenge, g_development.player);
        Morale_TrainingBoost(g_development.player);
    }
    // Cleared so that the next ready event does not handle the same return again.
    g_development.practiceFinished = 0;
    g_development.player = nullptr;
}

}  // namespace

int32_t Development_GetOfferedChallenge(int32_t row) { return row >= 0 && row < DEVELOPMENT_OFFERED ? kOffered[row] : -1; }
int32_t Development_GetCost(int32_t challenge) { return challenge >= 0 && challenge < DEVELOPMENT_CHALLENGES ? kCosts[challenge] : 0; }

// Straight-line interpolation between the table's steps of ten. Challenge 3 at rating 75 lies
// halfway between 500 and 600 and gives 550. Challenge 2 falls as the rating rises: 75 lies
// between 90 and 85, and 87.5 is cut to 87.
int32_t Development_GetTarget(int32_t challenge, float rating)
{
    if (challenge < 0 || challenge >= DEVELOPMENT_CHALLENGES) return 0;
    const int32_t* t = kTargets[challenge];
    if (rating <= 50.0f) return t[0];
    if (rating >= 100.0f) return t[5];
    // The rating is under 100 here, so k is at most 4 and t[k + 1] stays inside the six targets.
    const int32_t k = static_cast<int32_t>((rating - 50.0f) / 10.0f);
    const float f = (rating - 50.0f - 10.0f * static_cast<float>(k)) / 10.0f;
    return static_cast<int32_t>(static_cast<float>(t[k]) + f * static_cast<float>(t[k + 1] - t[k]));
}

// The practice points are kept in the franchise state's prospectPoints fields, one count for each
// user slot.
int32_t Development_GetPointsLeft(int32_t slot) { return ValidSlot(slot) ? Franchise_GetState()->prospectPointsLeft[slot] : 0; }
int32_t Development_GetPointsSpent(int32_t slot) { return ValidSlot(slot) ? Franchise_GetState()->prospectPointsUsed[slot] : 0; }
int32_t Development_GetChallenge() { return g_development.challenge; }
// A number out of range becomes challenge 0, so the stored challenge can index the tables.
void Development_SetChallenge(int32_t challenge) { g_development.challenge = challenge >= 0 && challenge < DEVELOPMENT_CHALLENGES ? challenge : 0; }
int32_t Development_IsPracticeFinished() { return g_development.practiceFinished; }

// Null for a slot or an entry out of range, which callers use as the test for a practice without
// an entry.
FRANCHISE_WORKOUT* Development_GetEntry(int32_t slot, int32_t entry)
{
    if (!ValidSlot(slot) || entry < 0 || entry >= DEVELOPMENT_BOOK_ENTRIES) return nullptr;
    return &Franchise_GetState()->workouts[slot][entry];
}

// Returns the book entry, or -1 after a refusal. All the refusals come before the first write, so
// a failed call costs no points and leaves the book unchanged.
int32_t Development_Schedule(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    const int32_t slot = Slot();
    const int32_t index = PlayerIndexOnTeam(player);
    if (!ValidSlot(slot) || player == nullptr) return -1;
    if (player->injuryDays != 0) {
        Message(menu, DEVELOPMENT_TEXT_UNAVAILABLE, player);
        return -1;
    }
    const int32_t cost = Development_GetCost(g_development.challenge);
    if (Development_GetPointsLeft(slot) < cost) {
        Message(menu, DEVELOPMENT_TEXT_NOT_ENOUGH_POINTS, nullptr);
        return -1;
    }
    int32_t free = -1;
    for (int32_t i = 0; i < DEVELOPMENT_BOOK_ENTRIES; ++i) {
        const FRANCHISE_WORKOUT* e = Development_GetEntry(slot, i);
        if ((e->flags & DEVELOPMENT_FLAG_IN_USE) == 0) {
            // The first free entry is kept, but the search goes on: a practice already booked for
            // the player may stand further down.
            if (free < 0) free = i;
            continue;
        }
        // One scheduled practice for each player, whatever its challenge.
        if ((e->flags & DEVELOPMENT_FLAG_SCHEDULED) != 0 && e->prospectId == index) {
            Message(menu, DEVELOPMENT_TEXT_ALREADY_SCHEDULED, player);
            return -1;
        }
    }
    // A full book takes no more practices, and nothing is spent.
    if (free < 0) {
        Message(menu, DEVELOPMENT_TEXT_BOOK_FULL, nullptr);
        return -1;
    }
    FRANCHISE_STATE* s = Franchise_GetState();
    // The spent count is a byte: it stays at its top rather than wrap.
    const int32_t spent = s->prospectPointsUsed[slot] + cost;
    s->prospectPointsUsed[slot] = static_cast<uint8_t>(spent > 255 ? 255 : spent);
    // Cannot fall below zero, because the cost was checked against the points left above.
    s->prospectPointsLeft[slot] = static_cast<uint8_t>(s->prospectPointsLeft[slot] - cost);
    FRANCHISE_WORKOUT* e = Development_GetEntry(slot, free);
    // The roster index from PlayerIndexOnTeam, despite the field's name.
    e->prospectId = static_cast<uint16_t>(index);
    e->screenValue = 0;
    e->extra = 0;
    // The challenge number shares the byte with the flags. Unscheduling reads it back from there
    // to know what to refund.
    e->flags = static_cast<uint8_t>((g_development.challenge & DEVELOPMENT_FLAG_CHALLENGE) | DEVELOPMENT_FLAG_SCHEDULED |
                                    DEVELOPMENT_FLAG_IN_USE);
    return free;
}

void Development_Unschedule(int32_t entry)
{
    const int32_t slot = Slot();
    FRANCHISE_WORKOUT* e = Development_GetEntry(slot, entry);
    if (e == nullptr || (e->flags & DEVELOPMENT_FLAG_IN_USE) == 0) return;
    // The refund comes from the entry's own challenge, since the one selected on the page may have
    // changed since the booking.
    const int32_t cost = Development_GetCost(static_cast<int32_t>(e->flags & DEVELOPMENT_FLAG_CHALLENGE));
    // The challenge bits stay behind, but without the in-use flag the entry counts as free.
    e->flags = static_cast<uint8_t>(e->flags & ~(DEVELOPMENT_FLAG_SCHEDULED | DEVELOPMENT_FLAG_IN_USE));
    FRANCHISE_STATE* s = Franchise_GetState();
    const int32_t left = s->prospectPointsLeft[slot] + cost;
    // Both counts are held to the range of a byte: 254 left and a refund of 3 give 255, and 2
    // spent less 3 give 0.
    s->prospectPointsLeft[slot] = static_cast<uint8_t>(left > 255 ? 255 : left);
    s->prospectPointsUsed[slot] = static_cast<uint8_t>(s->prospectPointsUsed[slot] >= cost ? s->prospectPointsUsed[slot] - cost : 0);
}

// Books first and asks afterwards. Practising and viewing the player keep the booking; the other
// ways out reach the last line, which removes it and refunds the points.
void Development_ScheduleForPlayer(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    const int32_t entry = Development_Schedule(menu, player);
    if (entry < 0) return;
    g_development.entry = entry;
    // Cancel is the starting answer, so a call without a menu or for a player outside the team
    // also undoes the booking.
    int32_t answer = DEVELOPMENT_ANSWER_CANCEL;
    if (RosterPlayer_FindTeam(player) != Franchise_GetActiveTeam()) {
        Message(menu, DEVELOPMENT_TEXT_NOT_ON_TEAM, player);
    } else if (menu != nullptr) {
        // The empty option at the end closes the list.
        const POPUP_OPTION options[4] = {{TEXT_HANDLE(DEVELOPMENT_TEXT_PRACTISE | 1u), DEVELOPMENT_ANSWER_PRACTISE},
                                         {TEXT_HANDLE(DEVELOPMENT_TEXT_VIEW | 1u), DEVELOPMENT_ANSWER_VIEW},
                                         {TEXT_HANDLE(DEVELOPMENT_TEXT_CANCEL | 1u), DEVELOPMENT_ANSWER_CANCEL},
                                         {}};
        TEXT_HANDLE title = FranchiseScreen_TextWithPlayer(DEVELOPMENT_TEXT_ASK_NOW, player);
        POPUP_DIALOG popup;
        Popup_Init(&popup);
        answer = Popup_Show(&popup, title, options, nullptr, menu, 1, Menu_GetPad(menu), nullptr, 0, 0);
        Popup_Release(&popup);
        TextHandle_Release(&title);
    }
    if (answer == DEVELOPMENT_ANSWER_PRACTISE) {
        Development_PractiseNow(menu, player);
        return;
    }
    if (answer == DEVELOPMENT_ANSWER_VIEW) {
        Portrait_SetPlayer(0, player);
        PlayerCard_OpenForPlayer(menu, Portrait_GetPlayer(0));
        return;
    }
    Development_Unschedule(entry);
}

// The state's entry must already name the booking, because AfterPractice marks that entry as done.
void Development_PractiseNow(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    Game_SetReturnMenu(nullptr);
    StartPractice(menu, player, g_development.challenge, true);
    // Makes the next ready event of the challenge page run AfterPractice.
    g_development.practiceFinished = 1;
    if (menu != nullptr) Menu_Replace(menu, &Game_Menu);
}

void Development_StartForPlayer(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    // A practice of its own that the team's book does not keep, and no points spent; the
    // workouts screen sees to its return.
    g_development.challenge = 6;
    // No entry, so a later return has no booking to mark.
    g_development.entry = -1;
    // The other pads keep their sides here, unlike in a booked practice.
    StartPractice(menu, player, g_development.challenge, false);
    if (menu != nullptr) Menu_PopToBaseAndReplace(menu, &Game_Menu);
}

namespace {

// While mode 3 holds, SetUpChallenge works out a target and leaves the party count alone.
void NewEnter(MENU_CONTROLLER*) { DrillChal_SetMode(3); }
void NewReady(MENU_CONTROLLER* menu)
{
    // The return comes first, so the options and the desk resources are back before the page's
    // texts are made.
    if (g_development.practiceFinished != 0) AfterPractice();
    g_development.cursor = 0;
    Logo_SetSlot(0, Franchise_GetActiveTeam());
    TEXT_HANDLE points = FranchiseScreen_TextWithInt(DEVELOPMENT_TEXT_POINTS, Development_GetPointsLeft(Slot()));
    Menu_SetPageText(menu, 11, points);
    TextHandle_Release(&points);
}
// The challenge follows the cursor on every frame, so the picture, name, cost and description show
// the highlighted row.
void NewFrame(MENU_CONTROLLER*) { g_development.challenge = Development_GetOfferedChallenge(g_development.cursor); }
void NewUp(MENU_CONTROLLER*)
{
    if (g_development.cursor > 0) --g_development.cursor;
}
void NewDown(MENU_CONTROLLER*)
{
    if (g_development.cursor + 1 < DEVELOPMENT_OFFERED) ++g_development.cursor;
}
void NewChoose(MENU_CONTROLLER* menu)
{
    // Read again from the cursor, which may have moved since the last frame event. The price is
    // checked here to refuse early; scheduling checks it once more.
    g_development.challenge = Development_GetOfferedChallenge(g_development.cursor);
    if (Development_GetPointsLeft(Slot()) >= Development_GetCost(g_development.challenge))
        Menu_Push(menu, &FranchiseMenu_Development_Player);
    else
        Message(menu, DEVELOPMENT_TEXT_NOT_ENOUGH_POINTS, nullptr);
}
// Walks the roster from its start; a negative row or one past the last player gives null.
PLAYER_RECORD* PlayerRow(int32_t row)
{
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team);
    for (int32_t i = 0; p != nullptr && i < row; ++i) p = RosterTeam_GetNextPlayer(team, p);
    return row >= 0 ? p : nullptr;
}
void PlayerOpen(MENU_CONTROLLER*) { g_development.playerCursor = 0; }
void PlayerReady(MENU_CONTROLLER* menu) { Menu_MarkStandardNodes(menu); }
void PlayerUp(MENU_CONTROLLER*)
{
    if (g_development.playerCursor > 0) --g_development.playerCursor;
}
void PlayerDown(MENU_CONTROLLER*)
{
    // Looks for a next player instead of keeping a count, so the cursor stops on the last one even
    // if the roster has changed.
    if (PlayerRow(g_development.playerCursor + 1) != nullptr) ++g_development.playerCursor;
}
// On an empty roster the player is null, and scheduling then returns without booking.
void PlayerConfirm(MENU_CONTROLLER* menu) { Development_ScheduleForPlayer(menu, PlayerRow(g_development.playerCursor)); }
void PlayerCard(MENU_CONTROLLER* menu)
{
    Portrait_SetPlayer(0, PlayerRow(g_development.playerCursor));
    // The card is opened with what portrait slot 0 holds, so the player has to be put there first.
    PlayerCard_OpenForPlayer(menu, Portrait_GetPlayer(0));
}

#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kNewEnter, NewEnter);
ACTION(kNewReady, NewReady);
ACTION(kNewFrame, NewFrame);
ACTION(kNewUp, NewUp);
ACTION(kNewDown, NewDown);
ACTION(kNewChoose, NewChoose);
ACTION(kPlayerOpen, PlayerOpen);
ACTION(kPlayerReady, PlayerReady);
ACTION(kPlayerUp, PlayerUp);
ACTION(kPlayerDown, PlayerDown);
ACTION(kPlayerConfirm, PlayerConfirm);
ACTION(kPlayerCard, PlayerCard);
#undef ACTION

const MENU_EVENT_PAIR kNewEvents[] = {
    {MENU_EVENT_ENTER, kNewEnter}, {MENU_EVENT_READY, kNewReady}, {MENU_EVENT_FRAME, kNewFrame},
    {MENU_EVENT_CONFIRM, kNewChoose}, {MENU_EVENT_UP, kNewUp},    {MENU_EVENT_DOWN, kNewDown}, {0, nullptr},
};
const MENU_EVENT_PAIR kPlayerEvents[] = {
    {MENU_EVENT_ENTER, kPlayerOpen}, {MENU_EVENT_READY, kPlayerReady}, {MENU_EVENT_CONFIRM, kPlayerConfirm},
    {MENU_EVENT_BUTTON_8000, kPlayerCard}, {MENU_EVENT_UP, kPlayerUp}, {MENU_EVENT_DOWN, kPlayerDown}, {0, nullptr},
};

// The chosen challenge's picture.
void ChallengePicture(void* arguments) { FranchisePicture_BindNode(arguments, FranchisePicture_Numbered(u"drillpic", g_development.challenge)); }
const LAYOUT_OBJECT_ENTRY kObjects[] = {{0, u"development_mat", ChallengePicture, 0}, {0, nullptr, nullptr, 0}};

enum : uint32_t { FIELD_TITLE, FIELD_POINTS, FIELD_MONTH, FIELD_RATING, FIELD_NAME, FIELD_COST, FIELD_DESCRIPTION };

// Without characters the handle stays empty. Otherwise the text refers to the buffer, which must
// therefore outlive it.
TEXT_HANDLE FromBuffer(const char16_t* chars, int32_t length)
{
    TEXT_HANDLE out{};
    if (length > 0) TextHandle_MakeFromString(&out, chars, length);
    return out;
}

// The team's offense, defense and overall, each as a whole percentage.
int32_t TeamRatingPercent(int32_t n)
{
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    if (team == nullptr) return 0;
    const float value = n == 0 ? RosterTeam_GetOffenseRating(team) : n == 1 ? RosterTeam_GetDefenseRating(team) : RosterTeam_GetBlendedRating0(team);
    // The fraction is cut, not rounded: 0.755 shows as 75.
    return static_cast<int32_t>(value * 100.0f);
}

// User word: field x 16 + index.
void FieldText(void* arguments)
{
    const uint32_t user = FranchiseScreen_LayoutUser(arguments);
    const int32_t challenge = g_development.challenge;
    // A text made from a buffer holds it by reference: the name and description keep theirs
    // until the field is asked again.
    static char16_t names[2][256];
    char16_t* chars = names[user / 16 == FIELD_NAME ? 0 : 1];
    chars[0] = 0;
    ZQSTRINGBUFFER buffer(chars, 256);
    TEXT_HANDLE text{};
    // The user word 49 is 3 x 16 + 1: field 3, the team ratings, with index 1, the defense.
    switch (user / 16) {
    case FIELD_TITLE: text = TEXT_HANDLE(DEVELOPMENT_TEXT_TITLE | 1u); break;
    case FIELD_POINTS: text = FranchiseScreen_TextWithInt(DEVELOPMENT_TEXT_POINTS, Development_GetPointsLeft(Slot())); break;
    // The remainder brings the month after the last index back to 0.
    case FIELD_MONTH: Date_GetMonthNameText(&text, (Date_GetMonth(GameMode_GetCurrentDate()) + 1) % DATE_MONTH_NAME_COUNT); break;
    case FIELD_RATING:
        // The three rating texts have ids two apart, so index 2 uses the first id plus 4.
        text = FranchiseScreen_TextWithInt(DEVELOPMENT_TEXT_RATINGS + 2u * (user % 16), TeamRatingPercent(static_cast<int32_t>(user % 16)));
        break;
    case FIELD_NAME:
        // The description table's name (an alternate one where the challenge has it), else the
        // challenge type's own.
        DrillChal_GetDescriptionTitle(&buffer, challenge);
        if (buffer.length == 0) DrillChal_GetTypeName(&buffer, challenge);
        text = FromBuffer(chars, buffer.length);
        break;
    case FIELD_COST: text = FranchiseScreen_TextWithInt(DEVELOPMENT_TEXT_COST, Development_GetCost(challenge)); break;
    case FIELD_DESCRIPTION:
        for (int32_t line = 0; line < DrillChal_GetDescriptionLineCount(challenge); ++line) {
            // A space goes between lines, and none before the first text.
            if (buffer.length > 0) buffer.AppendWide(u" ", 1);
            DrillChal_GetDescriptionLine(challenge, line, &buffer);
        }
        text = FromBuffer(chars, buffer.length);
        break;
    default: break;
    }
    FranchiseScreen_SetLayoutText(arguments, text);
}

// The element hash of 0 leaves the field name as the entry's only key, and the index must stay
// below 16 or it would run into the field number.
#define FIELD(name, field, index) {0, Hash_NarrowConst(name), FieldText, (field) * 16u + (index)}
const LAYOUT_TEXT_ENTRY kTexts[] = {
    FIELD("DEVELOPMENT_TITLE", FIELD_TITLE, 0),     FIELD("DEVELOPMENT_POINTS", FIELD_POINTS, 0),
    FIELD("DEVELOPMENT_MONTH", FIELD_MONTH, 0),     FIELD("DEVELOPMENT_RATING0", FIELD_RATING, 0),
    FIELD("DEVELOPMENT_RATING1", FIELD_RATING, 1),  FIELD("DEVELOPMENT_RATING2", FIELD_RATING, 2),
    FIELD("DEVELOPMENT_NAME", FIELD_NAME, 0),       FIELD("DEVELOPMENT_COST", FIELD_COST, 0),
    FIELD("DEVELOPMENT_DESCRIPTION", FIELD_DESCRIPTION, 0), {0, 0, nullptr, 0},
};
#undef FIELD

}  // namespace

// Both pages use this table and the same layout, so the player page goes on showing the challenge
// chosen on the first.
const LAYOUT_CALLBACK_TABLE Development_LayoutCallbacks = {kTexts, nullptr, kObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

const MENU_DEFINITION FranchiseMenu_Development_New =
    Menu_StandardPage(u"FranchiseMenu_Development_New", kNewEvents, u"player_development", MENU_DEF_BACK, &Development_LayoutCallbacks);
const MENU_DEFINITION FranchiseMenu_Development_Player =
    Menu_StandardPage(u"FranchiseMenu_Development_Player", kPlayerEvents, u"player_development", MENU_DEF_BACK, &Development_LayoutCallbacks);
