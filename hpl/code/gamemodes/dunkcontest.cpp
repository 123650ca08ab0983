/*
 * Runs the dunk contest as a state machine: a table gives each state its time limit and skip rule,
 * an entry step does the state's work, and a transition picks the next one. The frame update,
 * button presses and the court's dunk events drive it, all through one shared record, g_dc. A made
 * or missed dunk is judged into a result by slot, round and dunk, which totals, ranks and history
 * read back. Turn order is worked out afresh from the contestants still in. Mode start must fill
 * the record before a contest state is set. The dunk book at the end names dunks and records those
 * a user has learnt.
 */
#include "hpl/code/gamemodes/dunkcontest.h"
#include "basketball/code/statmsg.h"
#include "hpl/code/gamemodes/dunkactors.h"
#include "hpl/code/gamemodes/dunkclips.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/streetannouncer.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/timeout.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/arena/texanim.h"
#include "common/code/camera/camera.h"
#include "common/code/content/cue.h"
#include "common/code/director/sequence.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/menus/playerselect.h"
#include "hpl/code/gamemodes/specialactors.h"
#include "basketball/code/crowdlayers.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/shell/profile.h"
#include "basketball/code/achievement.h"
#include "basketball/code/ai/ftstyle.h"
#include "core/format.h"
#include "core/hash.h"
#include "core/numfmt.h"
#include "core/random.h"

namespace {

// {time limit in seconds (0 passes straight through), skippable, seconds before a skip}
struct DUNK_STATE_ROW {
    float limit;
    int32_t skippable;
    float minSkip;
};

// Indexed by state number. States 3 and 4 repeat for each contestant, 8 to 13 for each turn, 7 to
// 14 for each dunk number and 6 to 17 for each round. Without a challenge 17 jumps to 27; with one
// it leads through 18 to 23, back to 7 to 14, and then 24 to 28. State 11 is left out when the
// presentation setting is 0.
const DUNK_STATE_ROW kStateRows[] = {
    {0.0f, 0, 0.0f},   // 0 idle (the practice)
    {30.0f, 1, 2.0f},  // 1 opening
    {30.0f, 1, 4.0f},  // 2 opening, continued
    {30.0f, 1, 0.5f},  // 3 introduction of the dunker
    {0.0f, 0, 0.0f},   // 4 end of one introduction
    {30.0f, 1, 4.0f},  // 5 after the introductions
    {0.0f, 0, 0.0f},   // 6 start of a round
    {0.0f, 0, 0.0f},   // 7 first dunker
    {12.0f, 1, 2.0f},  // 8 dunk set-up
    {30.0f, 0, 0.0f},  // 9 dunk window (20 s in the challenge)
    {30.0f, 1, 1.0f},  // 10 judged
    {60.0f, 1, 1.0f},  // 11 replay
    {20.0f, 1, 3.0f},  // 12 score
    {8.0f, 1, 2.0f},   // 13 after the score
    {0.0f, 0, 0.0f},   // 14 next dunk number
    {30.0f, 1, 4.0f},  // 15 end of round
    {30.0f, 1, 4.0f},  // 16 elimination or champion
    {0.0f, 0, 0.0f},   // 17 the elimination recorded
    {30.0f, 0, 0.0f},  // 18 the challenger steps out
    {3.0f, 0, 0.0f},   // 19 pause
    {30.0f, 1, 8.0f},  // 20 runner-up and challenger
    {30.0f, 1, 4.0f},  // 21
    {30.0f, 1, 4.0f},  // 22
    {0.0f, 0, 0.0f},   // 23 the challenge round starts
    {0.0f, 0, 0.0f},   // 24 end of the challenge round
    {30.0f, 1, 4.0f},  // 25
    {30.0f, 1, 4.0f},  // 26 challenge result
    {30.0f, 1, 2.0f},  // 27
    {1.0f, 0, 0.0f},   // 28 over
};
static_assert(sizeof(kStateRows) / sizeof(kStateRows[0]) == DUNK_CONTEST_STATES);

constexpr float kMessageSeconds = 3.0f;
// Rounds 0 to 2 are the eliminations, with three dunks each; index 3 holds the challenge, with
// two.
constexpr int32_t kChallengeRound = 3;
// A state entry runs one update, and states with no time limit pass through on it; a deep chain is
// a fault, not a show.
constexpr int32_t kMaxEntryDepth = 64;

// The dunk book: every pairing of a first and a second part kind (1-20 each) that has a name, five
// to a row. Row 0 is no dunk; the basic gathers' first finishes are known from the start.
struct DUNK_BOOK_ENTRY {
    // 1 when the dunk needs no learning, so it is never written to a profile.
    int32_t known;
    int32_t firstKind;
    int32_t secondKind;
};
struct DUNK_BOOK_ROW {
    DUNK_BOOK_ENTRY entries[DUNK_BOOK_ENTRIES];
};
struct DUNK_BOOK {
    DUNK_BOOK_ROW rows[DUNK_BOOK_ROWS];
};
constexpr DUNK_BOOK MakeBook()
{
    DUNK_BOOK b{};
    for (int32_t r = 1; r < DUNK_BOOK_ROWS; ++r)
        for (int32_t e = 0; e < DUNK_BOOK_ENTRIES; ++e) {
            // Entries count on across rows, 20 second kinds to a first kind, so a first kind fills
            // four rows. Row 6, entry 2 gives i = 5 * 5 + 2 = 27, which is first kind 2 and second
            // kind 8. Profile indices and row names both rest on this order, so changing it would
            // give saved dunks another meaning.
            const int32_t i = (r - 1) * DUNK_BOOK_ENTRIES + e;
            const int32_t first = i / 20 + 1, second = i % 20 + 1;
            b.rows[r].entries[e] = {first <= 4 && second <= 4 ? 1 : 0, first, second};
        }
    return b;
}
constexpr DUNK_BOOK kBook = MakeBook();
static_assert(sizeof(kBook.rows) / sizeof(kBook.rows[0]) == DUNK_BOOK_ROWS);

// A row is named by the gather of its first parts and the kind of finish its second parts share:
// four rows a gather.
constexpr const char16_t* kGatherWords[20] = {
    u"Two-Hand", u"One-Hand",  u"Tomahawk",  u"Windmill", u"Reverse",   u"Cradle",     u"Double-Pump",
    u"Spin",     u"Leg-Swing", u"Back-Pass", u"Cock-Back", u"Elbow",   u"Lean-In",    u"Scoop",
    u"Hang-Time", u"Switch-Hand", u"Pump", u"Side-Wind", u"Full-Turn", u"Off-Glass",
};
constexpr const char16_t* kFinishWords[4] = {u"Slam", u"Jam", u"Flush", u"Stuff"};
// Row 1 uses gather word 0, so the last row uses word (rows - 2) / 4, which has to stay inside the
// 20 words.
static_assert((DUNK_BOOK_ROWS - 2) / 4 < 20);
constexpr const char16_t* kMissedDunkText = u"Missed Dunk";
constexpr const char16_t* kUnnamedDunkText = u"Unnamed Dunk";
constexpr const char16_t* kUnshownScoreText = u"--";
constexpr int32_t kBookNameLength = 32;
// Names are built on first request and kept, so a returned pointer stays good. The longest
// pairing, such as Switch-Hand Flush, takes 17 characters and a terminator out of the 32.
char16_t g_bookNames[DUNK_BOOK_ROWS][kBookNameLength];
// One buffer shared by all history scores: the next score asked for overwrites the last one
// returned.
char16_t g_historyScore[8];

// The whole contest lives here. History entries point into its results table, so clearing or
// replacing the record also changes what they show.
DUNK_CONTEST_STATE g_dc;
// How many state entries are nested at the moment; it goes back to 0 once the outermost one
// returns.
int32_t g_entryDepth;

GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }
int32_t IsContest() { return Settings()->gameType == 7 && Settings()->subType == 4 ? 1 : 0; }
int32_t IsPractice() { return Settings()->gameType == 7 && Settings()->subType == 5 ? 1 : 0; }

COURT_ACTOR* NextInList(const COURT_ACTOR* a) { return reinterpret_cast<COURT_ACTOR*>(a->listLinkB); }

// The actor of a contestant slot: slots 0-3 the away side's first four players, 4 the home side's first.
COURT_ACTOR* SlotActor(int32_t slot)
{
    // The challenger is looked up on the home side, since he is not part of the away list that the
    // other four slots walk through.
    if (slot == DUNK_CONTEST_CHALLENGER) {
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        return home != nullptr ? home->onCourt : nullptr;
    }
    return slot >= 0 && slot < DUNK_CONTEST_CHALLENGER ? DunkContest_GetTeamPlayer(slot) : nullptr;
}

// A status of -1 means still in; any other value is the round in which he was knocked out. Only a
// negative slot is refused here, so the caller keeps the upper bound.
int32_t InContest(int32_t slot) { return slot >= 0 && g_dc.contestants[slot].status == -1 ? 1 : 0; }

// The one bounds-checked way to a result. A slot of -1 from an unknown actor gives null here, so
// callers may pass a slot lookup straight in, but they have to test the pointer.
DUNK_RESULT* ResultOf(int32_t slot, int32_t round, int32_t dunk)
{
    if (slot < 0 || slot >= DUNK_CONTEST_SLOTS || round < 0 || round >= DUNK_CONTEST_ROUNDS || dunk < 0 ||
        dunk >= DUNK_CONTEST_DUNKS)
        return nullptr;
    return &g_dc.results[slot][round][dunk];
}

void Show(int32_t message, int32_t subject = 0, int32_t repeat = 1, float seconds = kMessageSeconds)
{
    // The event display's lines are the store's packed notices; a time past its byte is held there.
    const float held = seconds < 0.0f ? 0.0f : (seconds > 255.0f ? 255.0f : seconds);
    // The casts keep whole seconds and the low eight bits of the other values, so 255 is both the
    // longest time and the largest repeat that fit.
    const STAT_MESSAGE_PACKED packed = {static_cast<uint8_t>(message), 0, static_cast<uint8_t>(subject),
                                        static_cast<uint8_t>(repeat), 0, static_cast<uint8_t>(held), 0, 0};
    StatMsg_AddPacked(&packed);
}

// Dunk numbers start at 0: in a three-dunk round, number 2 is the last, as 2 + 1 >= 3.
int32_t IsLastDunkOfRound() { return g_dc.dunkNumber + 1 >= DunkContest_GetDunksInRound(g_dc.round) ? 1 : 0; }

// The last contestant's last dunk of the round outside the challenge: the dunker is the one at turn
// position 3 - round.
int32_t IsRoundsLastTurn()
{
    const int32_t lastDunk = g_dc.round == kChallengeRound ? 1 : 2;
    // Four contestants start and one leaves after each round, so the last turn position is 3, 2
    // and 1 in rounds 0, 1 and 2.
    return g_dc.dunkNumber >= lastDunk && g_dc.dunker != nullptr &&
                   g_dc.dunker == DunkContest_GetContestant(3 - g_dc.round)
               ? 1
               : 0;
}

void EnterSetup()
{
    DunkContest_GiveControl();
    DunkScore_Reset();
    DunkActor_RunAction(g_dc.dunker, 4);
    StreetAnnouncer_RunAction(22);
    // These two opening lines show once a round, before the first contestant's first dunk; the
    // lines below are posted for every turn.
    if (g_dc.dunker == DunkContest_GetFirstContestant() && g_dc.dunkNumber == 0) {
        Show(83, 80);
        Show(86);
    }
    Show(85, 80, 255);
    if (!IsRoundsLastTurn()) Show(84, 81, 255);
    Show(86, 0, 255);
}

// Adds the current dunk to the history with round and dunk counted from 1. The entry keeps a
// pointer to the result rather than a copy, and its score stays hidden until the after-score state
// marks it shown. A full history drops further dunks without notice.
void AppendHistory()
{
    if (g_dc.historyCount >= DUNK_CONTEST_HISTORY) return;
    DUNK_RESULT* r = DunkContest_GetCurrentResult();
    if (r == nullptr) return;
    DUNK_HISTORY_ENTRY* e = &g_dc.history[g_dc.historyCount++];
    e->round = g_dc.round + 1;
    e->dunk = g_dc.dunkNumber + 1;
    e->result = r;
    e->shown = 0;
}

void EnterScore()
{
    Replay_SuspendRecording(0);
    DunkOverlay_HideMeter();
    DunkOverlay_ClearTimers();
    DunkActor_RunAction(g_dc.dunker, 8);
    StreetAnnouncer_RunAction(12);
    DunkProps_Remove(0);
}

void EnterAfterScore()
{
    if (g_dc.historyCount > 0) g_dc.history[g_dc.historyCount - 1].shown = 1;
    const int32_t last = IsLastDunkOfRound();
    const COURT_ACTOR* next = DunkContest_GetNextContestant(g_dc.dunker);
    // True after the last dunk of the final round and of the challenge: no one follows, so the
    // whole group and the announcer react instead of the dunker alone.
    if (g_dc.round >= 2 && last && next == nullptr) {
        DunkActors_RunActionAll(13);
        StreetAnnouncer_RunAction(20);
    } else {
        DunkActor_RunAction(g_dc.dunker, 6);
        StreetAnnouncer_RunAction(13);
    }
    // The set-up posted its lines with a repeat of 255, so they are taken down before this state
    // posts its own.
    StatMsg_RemoveColumn0All();
    Show(88, 80);
    // On the round's closing turn both branches return early, because no next dunker is to be
    // announced. In the challenge the champion at position 1 closes the round; otherwise it is
    // position 3 - round.
    if (last) {
        if (g_dc.challenge && g_dc.dunker == DunkContest_GetContestant(1)) return;
        if (!g_dc.challenge && g_dc.dunker == DunkContest_GetContestant(3 - g_dc.round)) {
            Show(89, 0, 1, 255.0f);
            return;
        }
    }
    Show(84, 81);
    Show(86);
    DunkContest_ShowRoundTexts();
    g_dc.roundTexts = 1;
}

void EnterElimination()
{
    // Picked here and kept in the record, since the next state writes his elimination and state 20
    // uses him again as the runner-up.
    g_dc.roundLoser = DunkContest_GetLowestContestant();
    if (g_dc.round < 2) {
        DunkActor_RunAction(g_dc.roundLoser, 11);
        StreetAnnouncer_RunAction(14);
    } else {
        // After the final round the winner takes the dunker's place, so whatever asks for the
        // dunker from here on gets the champion.
        g_dc.dunker = DunkContest_GetContestantByRank(1);
        StreetAnnouncer_RunAction(20);
        DunkContest_AwardChampion(g_dc.dunker);
    }
}

void EnterEliminationRecorded()
{
    Overlay_HideAll();
    Replay_ResetRecorder();
    Replay_ResumeRecording(0);
    const int32_t slot = DunkContest_GetSlot(g_dc.roundLoser);
    // Storing the round both takes him out of the turn order and fixes his final rank, 4 - round:
    // out in round 0 is fourth, in round 1 third, in round 2 second.
    if (slot >= 0) g_dc.contestants[slot].status = g_dc.round;
    if (g_dc.round < 2) {
        DunkActor_RunAction(g_dc.roundLoser, 12);
    } else {
        // Rolled only after the runner-up's status is written. By then the champion is the one
        // slot of the first four still in, so the roll's test for a user contestant is a test of
        // the champion.
        g_dc.challenge = DunkContest_RollChallenge();
    }
}

void Enter(int32_t state)
{
    COURT_ACTOR* challenger = SlotActor(DUNK_CONTEST_CHALLENGER);
    switch (state) {
    case 1:
        g_dc.dunker = DunkContest_GetFirstContestant();
        DunkActors_Setup();
        StreetAnnouncer_Setup();
        StreetAnnouncer_RunAction(19);
        Replay_ResetRecorder();
        Replay_SuspendRecording(0);
        break;
    case 3:
        StreetAnnouncer_RunAction(23);
        DunkCon_PlayDunkerIntro(g_dc.dunker);
        break;
    case 5: StreetAnnouncer_RunAction(20); break;
    case 7: g_dc.dunker = DunkContest_GetFirstContestant(); break;
    case DUNK_STATE_SETUP: EnterSetup(); break;
    case DUNK_STATE_WINDOW:
        // Everything that belongs to one turn starts over here, including the retry. The attempt
        // count goes to -1 so that the first gather or toss brings it to 0.
        g_dc.attemptUnderWay = 0;
        Camera_RestartGameplayCamera();
        DunkActor_RunAction(g_dc.dunker, 5);
        g_dc.banner = g_dc.tossBegun = g_dc.made = g_dc.missed = g_dc.propHit = g_dc.backboardHit = 0;
        g_dc.aborted = g_dc.gatherFailure = g_dc.retryUsed = g_dc.roundTexts = 0;
        g_dc.attempt = -1;
        g_dc.idleTimer = 0.0f;
        Replay_SuspendRecording(0);
        break;
    case DUNK_STATE_JUDGED: {
        g_dc.banner = 0;
        const DUNK_RESULT* r = DunkContest_GetCurrentResult();
        // A turn that ran out without a judged dunk still needs a score, so it gets the small
        // random one. This has to come before the history entry and before the score states read
        // the total.
        if (r != nullptr && (r->flags & DUNK_RESULT_JUDGED) == 0) DunkContest_JudgeDunk(0);
        AppendHistory();
        DunkActor_RunAction(g_dc.dunker, 7);
        break;
    }
    case DUNK_STATE_REPLAY: Replay_SuspendRecording(0); break;
    case DUNK_STATE_SCORE: EnterScore(); break;
    case 13: EnterAfterScore(); break;
    case 15:
    case 25:
        StatMsg_RemoveColumn0All();
        g_dc.roundTexts = 0;
        StreetAnnouncer_RunAction(20);
        break;
    case 16: EnterElimination(); break;
    case 17: EnterEliminationRecorded(); break;
    case 18:
        DunkActor_RunAction(challenger, 9);
        // The challenger's car drives up once the announcer and the champion stand before him; when
        // they do not gather, at once.
        if (!StreetAnnouncer_RunAction(24) || !StreetAnnouncer_IsGathering()) TexAnim_Play(u"tfx_suburban_drive_up", 1, 0.0f, 1.0f);
        Commentary_StopSpeech();
        Director_StopSequenceGroup(8);
        break;
    case 20:
        DunkActor_RunAction(g_dc.roundLoser, 12);
        DunkActor_RunAction(challenger, 10);
        break;
    case 21:
        Replay_ResetRecorder();
        Replay_ResumeRecording(0);
        StreetAnnouncer_RunAction(25);
        break;
    case 22:
    case 27: StreetAnnouncer_RunAction(20); break;
    // In the challenge the last contestant is the champion, the only one of the first four slots
    // still in; the first is the challenger, who dunks before him.
    case 23: DunkActor_RunAction(DunkContest_GetLastContestant(), 6); break;
    case 26:
        g_dc.roundLoser = DunkContest_GetLowestContestant();
        g_dc.dunker = DunkContest_GetContestantByRank(1);
        StreetAnnouncer_RunAction(21);
        DunkContest_AwardChallengeWinner(g_dc.dunker);
        break;
    default: break;
    }
}

// Chooses the state that follows the current one and updates dunker, dunk number and round on the
// way. The new dunker or round is stored before the state is set, because setting a state runs its
// entry at once and may run several more states before it returns.
void Transition()
{
    const int32_t s = g_dc.state;
    switch (s) {
    case 0:
    case DUNK_STATE_OVER: return;
    case 4: {
        // Ends the clip of the man just introduced, so it has to run before the dunker is replaced
        // by the next one.
        DunkCon_FinishIntroduction(g_dc.dunker);
        COURT_ACTOR* next = DunkContest_GetNextContestant(g_dc.dunker);
        if (next != nullptr) {
            g_dc.dunker = next;
            DunkContest_SetState(3);
        } else {
            DunkContest_SetState(5);
        }
        return;
    }
    case DUNK_STATE_JUDGED: DunkContest_SetState(Settings()->presentationSetting == 0 ? DUNK_STATE_SCORE : DUNK_STATE_REPLAY); return;
    case 13: {
        COURT_ACTOR* next = DunkContest_GetNextContestant(g_dc.dunker);
        if (next != nullptr) {
            g_dc.dunker = next;
            DunkContest_SetState(DUNK_STATE_SETUP);
        } else {
            DunkContest_SetState(14);
        }
        return;
    }
    case 14:
        // The dunk number goes up once all contestants have had a turn. In round 0 it runs 0, 1,
        // 2; the step to 3 fails the test, resets it to 0 and closes the round, with state 24 for
        // the challenge and 15 for the others.
        if (++g_dc.dunkNumber < DunkContest_GetDunksInRound(g_dc.round)) {
            g_dc.dunker = DunkContest_GetFirstContestant();
            DunkContest_SetState(7);
        } else {
            g_dc.dunkNumber = 0;
            DunkContest_SetState(g_dc.challenge ? 24 : 15);
        }
        return;
    case 17:
        // Rounds 0 and 1 lead to another round. After round 2 the count reaches 3, and the
        // challenge flag rolled on entering this state decides between the challenge and the end.
        // Without a challenge the round goes back to 0 before state 27.
        if (++g_dc.round < 3) {
            DunkContest_SetState(6);
        } else if (!g_dc.challenge) {
            g_dc.round = 0;
            DunkContest_SetState(27);
        } else {
            g_dc.round = kChallengeRound;
            DunkContest_SetState(18);
        }
        return;
    case 23:
        g_dc.dunker = DunkContest_GetFirstContestant();
        DunkContest_SetState(7);
        return;
    default: DunkContest_SetState(s + 1); return;
    }
}

// The skip's extra step by state, shared by the button skip and the director's skip.
void SkipExtra(int32_t state)
{
    if (state == 2 || state == 5) {
        Commentary_StopSpeech();
        Director_StopSequenceGroup(8);
    } else if (state == 15) {
        Overlay_StopAll();
    }
}

constexpr uint32_t kAngleButton = 0x10u;  // steps a dunk's replay to its next camera angle

int32_t ReelRunning() { return HighlightReel_IsActive() && HighlightReel_IsPlaying() ? 1 : 0; }

int32_t ActorSlot(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return -1;
    for (int32_t s = 0; s < DUNK_CONTEST_SLOTS; ++s)
        if (SlotActor(s) == actor) return s;
    return -1;
}

// Sums the first dunks of a round up to the given count, never more than the table holds. An
// invalid slot or round adds nothing and gives 0.
int32_t TotalOf(int32_t slot, int32_t round, int32_t upTo)
{
    int32_t total = 0;
    for (int32_t d = 0; d < upTo && d < DUNK_CONTEST_DUNKS; ++d)
        if (const DUNK_RESULT* r = ResultOf(slot, round, d)) total += r->totalScore;
    return total;
}

// Leaves the dunk in progress out of the running total until its score has been presented. With
// dunk number 1 between set-up and score, the dunker's running total holds dunk 0 alone; the
// others, and he himself from state 13 on, get the full round.
int32_t RunningUpTo(int32_t slot, int32_t round)
{
    const int32_t dunks = DunkContest_GetDunksInRound(round);
    if (g_dc.state >= DUNK_STATE_SETUP && g_dc.state <= DUNK_STATE_SCORE && slot == ActorSlot(g_dc.dunker) &&
        round == g_dc.round)
        return g_dc.dunkNumber;
    return dunks;
}

int32_t RankBy(const COURT_ACTOR* actor, int32_t running)
{
    const int32_t slot = ActorSlot(actor);
    if (slot < 0) return 1;
    // An eliminated contestant keeps the rank he went out with, whatever round is asked about now.
    if (!InContest(slot)) return 4 - g_dc.contestants[slot].status;
    const int32_t round = g_dc.round;
    auto total = [&](int32_t s) { return running ? TotalOf(s, round, RunningUpTo(s, round)) : TotalOf(s, round, 3); };
    const int32_t mine = total(slot);
    int32_t rank = 1;
    for (int32_t n = 0;; ++n) {
        COURT_ACTOR* other = DunkContest_GetContestant(n);
        if (other == nullptr) break;
        const int32_t s = ActorSlot(other);
        if (s == slot) continue;
        const int32_t t = total(s);
        // Counts those ahead of him. Equal totals go to the lower slot, so two contestants still
        // in never share a rank: with 240 each, slot 1 ranks above slot 3.
        if (t > mine || (t == mine && s < slot)) ++rank;
    }
    return rank;
}

COURT_ACTOR* ByRank(int32_t rank, int32_t running)
{
    // The challenger is looked at first and only during the challenge; before that his slot must
    // not turn up in the rankings.
    if (g_dc.challenge) {
        COURT_ACTOR* c = SlotActor(DUNK_CONTEST_CHALLENGER);
        if (c != nullptr && RankBy(c, running) == rank) return c;
    }
    for (int32_t s = 0; s < DUNK_CONTEST_CHALLENGER; ++s) {
        COURT_ACTOR* a = SlotActor(s);
        if (a != nullptr && RankBy(a, running) == rank) return a;
    }
    return nullptr;
}

// No two remaining contestants end a round level: the dunker's last dunk of the round moves by a
// point or more in a random direction until his round total is nobody else's, within what one dunk
// and the round can hold.
void AvoidTie(DUNK_RESULT* r)
{
    const int32_t dunks = DunkContest_GetDunksInRound(g_dc.round);
    const int32_t total = DunkContest_GetRoundTotal(g_dc.dunker, g_dc.round);
    const int32_t low = total - r->totalScore > 0 ? total - r->totalScore : 0;
    // The range his total may move in: from his other dunks alone up to those plus 100, and at
    // most 100 a dunk. With 150 from two dunks and 100 for the last, the total is 250, low is 150
    // and high is 250.
    const int32_t high = total - r->totalScore + 100 < 100 * dunks ? total - r->totalScore + 100 : 100 * dunks;
    int32_t dir = (Rand_GlobalNext64() & 1u) ? -1 : 1;
    int32_t a = 0;
    for (int32_t guard = 0; guard < 1000; ++guard) {
        int32_t clash = 0;
        for (int32_t n = 0;; ++n) {
            COURT_ACTOR* c = DunkContest_GetContestant(n);
            if (c == nullptr) break;
            // Contestants who have yet to dunk are compared by what they hold so far. That is
            // enough, because each of them passes through here on his own last dunk, and the last
            // one meets only final totals.
            if (c != g_dc.dunker && DunkContest_GetRoundTotal(c, g_dc.round) == total + a) {
                clash = 1;
                break;
            }
        }
        if (!clash) break;
        a += dir;
        // At an end of the range the search goes back to the real score and turns round. A clash
        // at 250 with high at 250 tries 251, returns to 250, then settles on 249 if that is free.
        if (total + a > high) {
            a = 0;
            dir = -1;
        } else if (total + a < low) {
            a = 0;
            dir = 1;
        }
    }
    r->totalScore = static_cast<int8_t>(r->totalScore + a);
}

// Credits a win to the user behind the contestant; a winner with no controller earns nothing. The
// flag is 0 for the champion and 1 for the winner of the challenge.
void AwardFlag(COURT_ACTOR* winner, int32_t flag)
{
    if (winner == nullptr) return;
    const int32_t controller = DunkContest_GetDunkerController(winner);
    if (controller < 0) return;
    Achievement_UnlockLevel(GameSettings_GetControllerProfile(controller), flag, 1);
    PlayerSelect_AddWinner(controller);
}

int32_t UserSlotOf(const COURT_ACTOR* actor) { return DunkContest_GetDunkerController(actor); }

// Decides what the end of a dunk sequence means for the turn: go on waiting, allow a retry, or
// move on to judging. Only the last of these leaves the dunk window.
void SequenceOver()
{
    // A toss without an outcome yet keeps the turn open. The director hears of it only when the
    // attempt was aborted, since the event handler leaves the posting to this branch.
    if (g_dc.tossBegun && !g_dc.made && !g_dc.missed) {
        if (g_dc.aborted) {
            g_dc.lastDunkEvent = DUNK_EVENT_SEQUENCE_OVER;
            GameDirector_PostEvent(232);
        }
        return;
    }
    // An aborted attempt or a failed gather does not use up the turn: the window stays open and
    // the next gather or toss clears both flags.
    if (g_dc.aborted || g_dc.gatherFailure) return;
    // The first miss costs a penalty and gives one retry. Clearing the miss lets the next attempt
    // have an outcome of its own; a second miss finds the retry used and falls through to judging.
    if (g_dc.missed && !g_dc.retryUsed) {
        g_dc.missed = 0;
        g_dc.retryUsed = 1;
        DunkScore_SetRetryPenalty();
        Show(87);
        return;
    }
    DunkContest_AdvanceState();
}

// Each gather or toss of a dunk begins an attempt: the first counts 0, a retry 1.
void NoteAttempt()
{
    if (g_dc.attempt < 1) ++g_dc.attempt;
}

}  // namespace

// ---- Life and the frame ----

DUNK_STICK_RECORD* DunkContest_GetStickRecord() { return Gesture_GetDunkStickRecord(); }

void DunkContest_ModeInit()
{
    // Cleared before anything else is stored, because the saved setting and the contestants below
    // live in the same record.
    g_dc = DUNK_CONTEST_STATE{};
    g_dc.attempt = -1;
    *Gesture_GetDunkStickRecord() = DUNK_STICK_RECORD{};
    g_entryDepth = 0;
    g_dc.savedOption = Settings()->specialEventIndex;
    DunkScore_Reset();
    // Practice needs no contestants, so their slots are filled only in the contest.
    if (!IsContest()) return;
    DunkCon_ResetPresentation();
    for (int32_t s = 0; s < DUNK_CONTEST_SLOTS; ++s) {
        DUNK_CONTESTANT* c = &g_dc.contestants[s];
        c->player = Actor_GetRosterPlayer(SlotActor(s));
        // The controller is noted per slot at the start, because control moves from dunker to
        // dunker during play; this note is what finds a contestant's user later.
        c->userSlot = s == DUNK_CONTEST_CHALLENGER ? PlayerSelect_GetController(0, 0) : PlayerSelect_GetController(1, s);
        c->status = -1;
    }
}

void DunkContest_ModeShutdown()
{
    // The setting is put back before the record that holds its saved value is cleared.
    Settings()->specialEventIndex = g_dc.savedOption;
    if (IsContest()) Settings()->practiceValues[0] = Settings()->practiceValues[1] = 0;
    g_dc = DUNK_CONTEST_STATE{};
}

// Moves the contest on by one frame. Several branches return as soon as the state changes, since
// the remaining code would otherwise act on the old state number. It is also called with a time of
// 0 on entering a state, which lets states without a time limit pass straight through.
void DunkContest_Update(float dt)
{
    if (!IsContest() && !IsPractice()) return;
    if (g_dc.banner) {
        g_dc.bannerTimer += dt;
        if (g_dc.bannerTimer > 6.0f) g_dc.banner = 0, g_dc.bannerTimer = 0.0f;
    }
    // Lets the recorder run on for 3 s after a dunk's outcome, so that the replay also holds what
    // follows it.
    if (g_dc.replayStopCountdown > 0.0f) {
        g_dc.replayStopCountdown -= dt;
        if (g_dc.replayStopCountdown <= 0.0f) {
            g_dc.replayStopCountdown = 0.0f;
            Replay_SuspendRecording(0);
        }
    }
    const float before = g_dc.stateTimer;
    // The next multiple of 5 s above the old time. From 9.98 the mark is 10, so a step to 10.01
    // queues the event once; from 10.01 the mark is already 15.
    const float mark = 5.0f * std::floor(before / 5.0f) + 5.0f;
    g_dc.stateTimer += dt;
    const int32_t state = g_dc.state;
    if (state == DUNK_STATE_WINDOW) {
        // Recording starts afresh about half a second into the window. The enabled test keeps
        // later frames inside this span from throwing away what has been recorded.
        if (g_dc.stateTimer > 0.5f && g_dc.stateTimer < 1.0f && !Replay_IsRecordingEnabled()) {
            Replay_ResetRecorder();
            Replay_ResumeRecording(0);
        }
        if (before < mark && g_dc.stateTimer >= mark) GameDirector_QueueEvent(213);
        // The timer goes on counting, but nothing below runs during a dunk move, so the window
        // cannot close in the middle of one. If the limit has passed by then, it takes effect on
        // the first frame after the move.
        if (g_dc.dunker != nullptr && DunkMove_IsInMove(g_dc.dunker)) return;
        if (g_dc.dunker != nullptr && g_dc.dunker->motion != nullptr && Motion_GetSpeed(g_dc.dunker) > 0.1f) {
            g_dc.idleTimer += dt;
            if (g_dc.idleTimer > 3.0f) {
                g_dc.idleTimer = 0.0f;
                DunkCon_PlayActorClip(g_dc.dunker, SpecialMode_GetPosedClip(g_dc.dunker), 1.0f, -1.0f);
            }
        } else {
            g_dc.idleTimer = 0.0f;
        }
    }
    // Judging ends after 4 s unless the commentary is still speaking; then it waits for the
    // speech, up to the state's own limit of 30 s.
    if (state == DUNK_STATE_JUDGED && g_dc.stateTimer >= 4.0f && !Commentary_IsSpeaking()) {
        DunkContest_AdvanceState();
        return;
    }
    if (state == DUNK_STATE_REPLAY) {
        HighlightReel_SetOwnerPad(DunkContest_GetDunkerController(g_dc.dunker));
        if (!ReelRunning()) {
            ReplayPrompt_Stop();
            // With no reel running, the state leaves by the ordinary skip rule, so it lasts just
            // over its minimum of 1 s. This also covers a reel that never started.
            DunkContest_TrySkipState();
            if (g_dc.state != state) return;
            DunkOverlay_HideMeter();
        } else {
            ReplayPrompt_Start();
            DunkOverlay_ShowMeter(g_dc.stateTimer);
        }
    }
    // A limit of 0 is met at once, which is how the pass-through states move on. Idle and over are
    // excluded: nothing may leave them by time.
    if (state != 0 && state != DUNK_STATE_OVER && g_dc.stateTimer >= DunkContest_GetStateTimeLimit(state)) {
        if (state == DUNK_STATE_WINDOW && !g_dc.made) Cue_PlayOnActor(u"Dunk: Buzzer", g_dc.dunker);
        DunkContest_AdvanceState();
        return;
    }
    int32_t slot = -1;
    // A skip that succeeds sets the timer back to 0, and the new state's minimum then refuses the
    // other tries below, so one frame of presses skips one state at most.
    if (Game_AnyControllerPressed(&slot, 0)) DunkContest_TrySkipState();
    const uint32_t confirm = Menu_GetPrimaryButtonMask();
    for (int32_t s = 0; s < GAMEPLAY_CONTROLLER_SLOTS; ++s)
        if ((InputSync_GetPressedButtons(s, 0) & confirm) != 0) DunkContest_TrySkipState();
    if (g_dc.state == DUNK_STATE_REPLAY) {
        int32_t asked = 0;
        for (int32_t s = 0; s < GAMEPLAY_CONTROLLER_SLOTS; ++s) {
            if ((InputSync_GetPressedButtons(s, 0) & kAngleButton) == 0) continue;
            // The press is consumed for each pad, and several pads pressing in one frame still
            // step the angle just once.
            InputSync_ConsumeButtons(s, 0, kAngleButton);
            Prompt_FlushPadPresses(s);
            asked = 1;
        }
        if (asked) {
            Director_StopAllSequences();
            DunkContest_NextReplayAngle();
        }
    }
    DunkOverlay_Update(dt);
}

// Enters a state: stores it, restarts its timer, tells the director, does the entry work and runs
// one update. States without a limit therefore chain inside one call: setting 6 goes on through 7
// and returns in 8, which has 12 s. Callers must expect a different state, and perhaps another
// dunker, afterwards. A number outside the table is ignored.
void DunkContest_SetState(int32_t state)
{
    if (state < 0 || state >= DUNK_CONTEST_STATES || g_entryDepth >= kMaxEntryDepth) return;
    ++g_entryDepth;
    g_dc.state = state;
    g_dc.stateTimer = 0.0f;
    g_dc.skipped = 0;
    GameDirector_PostEvent(231);
    Enter(state);
    // Left out when the entry has already led to another state, whose own call has done its
    // update.
    if (g_dc.state == state) DunkContest_Update(0.0f);
    --g_entryDepth;
}

void DunkContest_AdvanceState()
{
    if (g_dc.state != 0 && g_dc.state != DUNK_STATE_OVER) Overlay_HideAll();
    Transition();
}

// The users' skip. It is refused while a replay reel runs, in states marked as not skippable and
// until the state's minimum time has passed. The skipped flag survives only until the next state
// is set.
void DunkContest_TrySkipState()
{
    if (ReelRunning()) return;
    const int32_t state = g_dc.state;
    const DUNK_STATE_ROW& row = kStateRows[state];
    if (!row.skippable || g_dc.stateTimer <= row.minSkip) return;
    g_dc.skipped = 1;
    // Skipping one introduction skips all that remain and goes straight to state 5. After the last
    // contestant the dunker is null here, until state 7 sets the first one.
    if (state == 3 || state == 4) {
        Commentary_StopSpeech();
        Overlay_HideAll();
        Director_StopAllSequences();
        DunkCon_FinishIntroduction(g_dc.dunker);
        g_dc.dunker = DunkContest_GetNextContestant(g_dc.dunker);
        DunkContest_SetState(5);
        return;
    }
    SkipExtra(state);
    Director_StopAllSequences();
    if (CrowdSound_CountCheers() > 0) CrowdCheer_ReleaseAll();  // the crowd's reaction to the skipped part
    DunkContest_AdvanceState();
}

void DunkContest_NextReplayAngle()
{
    if (ReelRunning()) HighlightReel_NextAngle();
}

// The director's skip, which asks for neither a minimum time nor a skippable state. In an
// introduction it ends just the current one: the normal transition then brings on the next
// contestant.
void DunkContest_SkipState()
{
    const int32_t state = g_dc.state;
    SkipExtra(state);
    if (state == 3 || state == 4) {
        Commentary_StopSpeech();
        Overlay_HideAll();
    }
    Director_StopAllSequences();
    DunkContest_AdvanceState();
}

// Takes in each event of a dunk: first the flags, score and reactions for its type, then whether
// an attempt is under way, then the director's event. Outside the contest it stops before the
// director is told. The scoring calls come before the judging, which computes from what they have
// gathered.
int32_t DunkContest_OnDunkEvent(COURT_ACTOR* actor, int32_t type)
{
    // The gameplay event of the dunk step (types 0-4, 7-10, 15); a post gives nothing back, so the
    // dispatcher's result stays 0.
    EventLog_PostDunkStep(actor, type);
    const int32_t posted = 0;
    const int32_t contest = IsContest();
    const int32_t user = UserSlotOf(actor);
    switch (type) {
    case DUNK_EVENT_GATHER:
        DunkContest_ResetAttemptFlags();
        NoteAttempt();
        if (contest) {
            StreetAnnouncer_RunAction(9);
            Spectators_RunAction(4);
            Timeout_ClearLiveTimer();
            DunkOverlay_OnAttempt();
        }
        break;
    case DUNK_EVENT_TOSS:
        DunkContest_ResetAttemptFlags();
        NoteAttempt();
        // Set only after the reset above, which counts a toss still open as a fault; the other way
        // round, each toss would be charged to itself.
        g_dc.tossBegun = 1;
        if (contest) {
            StreetAnnouncer_RunAction(9);
            Spectators_RunAction(4);
            DunkOverlay_OnAttempt();
        }
        break;
    case DUNK_EVENT_BAIL_OUT:
        g_dc.banner = 0;
        g_dc.aborted = 1;
        if (contest) DunkScore_AddTossFault();
        break;
    case DUNK_EVENT_BACKBOARD:
        g_dc.banner = 0;
        g_dc.backboardHit = 1;
        if (contest) DunkScore_AddBackboardHit();
        break;
    case DUNK_EVENT_PROP_HIT: {
        g_dc.banner = 0;
        g_dc.propHit = 1;
        const int32_t kind = DunkScore_PropKind(DunkScore_Get()->code);
        Cue_PlayOnActor(kind == 0 ? u"Dunk: Hit-Ball-Cart" : kind == 3 ? u"Dunk: Hit-Car" : u"Dunk: Hit-Prop-Generic", actor);
        if (contest) {
            DunkScore_AddPropHit();
            Spectators_RunAction(3);
        }
        break;
    }
    case DUNK_EVENT_MADE: {
        const uint32_t code = DunkScore_Get()->code;
        int32_t learnt = 0;
        // Only a dunk by a user can be learnt. The result is 1 the first time alone and selects
        // the practice message below.
        if (user >= 0) learnt = DunkBook_Learn(DunkScore_GatherKind(code), DunkScore_FinishKind(code), user);
        if (contest) {
            g_dc.made = 1;
            // The bonus has to be in the running score before the judging two lines down computes
            // and stores it.
            if (g_dc.tossBegun) DunkScore_SetTossBonus();
            DunkContest_JudgeDunk(1);
            DunkActors_RunActionAll(2);
            StreetAnnouncer_RunAction(10);
            Spectators_RunAction(2);
            g_dc.replayStopCountdown = 3.0f;
        } else if (IsPractice()) {
            Show(learnt ? 92 : (DunkScore_Get()->flags & DUNK_RESULT_CAPPED) ? 94 : 93);
        }
        break;
    }
    case DUNK_EVENT_MISSED:
        if (user >= 0) Show(DunkScore_Get()->timingOffset < 0.0f ? 95 : 96);
        if (contest) {
            // After a first miss the recorder is left running for the retry; only the last miss
            // starts the countdown that stops it.
            if (g_dc.retryUsed) g_dc.replayStopCountdown = 3.0f;
            g_dc.missed = 1;
            if (g_dc.tossBegun) DunkScore_AddTossFault();
            DunkContest_JudgeDunk(1);
            DunkActors_RunActionAll(3);
            StreetAnnouncer_RunAction(11);
            Spectators_RunAction(3);
        }
        break;
    case DUNK_EVENT_TOO_FAR:
    case DUNK_EVENT_TOO_CLOSE:
    case DUNK_EVENT_NO_PATH:
        DunkContest_ResetAttemptFlags();
        // The reset above turns the banner on and clears the failure flag, so both are set again
        // after it. Too far, too close and no path all end the attempt before it has begun.
        g_dc.banner = 0;
        g_dc.gatherFailure = 1;
        if (type == DUNK_EVENT_NO_PATH && IsPractice()) g_dc.tossBegun = 0;
        if (type != DUNK_EVENT_NO_PATH && user >= 0) Show(type == DUNK_EVENT_TOO_FAR ? 90 : 91);
        if (contest) Spectators_RunAction(3);
        break;
    case DUNK_EVENT_FORCED_FINISH:
        g_dc.aborted = 1;
        if (contest) {
            DunkScore_AddForcedFinish();
            Spectators_RunAction(3);
        }
        break;
    case DUNK_EVENT_LANDED:
        if (IsPractice()) g_dc.banner = 0;
        if (g_dc.propHit || g_dc.backboardHit) Cue_PlayOnActor(u"Dunk: Fall-Roll", actor);
        break;
    default: break;
    }
    // An attempt runs from its gather or toss to its outcome.
    switch (type) {
    case DUNK_EVENT_GATHER:
    case DUNK_EVENT_TOSS: g_dc.attemptUnderWay = 1; break;
    case DUNK_EVENT_BAIL_OUT:
    case DUNK_EVENT_MADE:
    case DUNK_EVENT_MISSED:
    case DUNK_EVENT_FORCED_FINISH:
    case DUNK_EVENT_LANDED:
    case DUNK_EVENT_SEQUENCE_OVER:
    case DUNK_EVENT_COLLISION:
    case DUNK_EVENT_END_OF_TURN: g_dc.attemptUnderWay = 0; break;
    default: break;
    }
    if (type == DUNK_EVENT_REPLAY_STEP) DunkContest_NextReplayAngle();
    if (!contest) return posted;
    if (type == DUNK_EVENT_SEQUENCE_OVER) {
        // This case returns before the event is recorded and posted, because the sequence check
        // does both itself when the toss was aborted.
        if (g_dc.tossBegun && !g_dc.made && !g_dc.missed) {
            SequenceOver();
            return posted;
        }
        g_dc.lastDunkEvent = type;
        GameDirector_PostEvent(232);
        SequenceOver();
        return posted;
    }
    g_dc.lastDunkEvent = type;
    GameDirector_PostEvent(232);
    // The end of a turn moves on without the retry check that the end of a sequence goes through.
    if (type == DUNK_EVENT_END_OF_TURN) DunkContest_AdvanceState();
    return posted;
}

// Fills in the current dunk's result. A performed dunk is first compared with the judged dunks of
// all slots up to this round, so that repeats count against it, then computed and copied in. With
// 0, for a turn without a judged dunk, it gets a random total of 1 to 5. In either case the last
// dunk of a round is moved off a tie.
void DunkContest_JudgeDunk(int32_t performed)
{
    if (g_dc.dunker == nullptr) return;
    DUNK_RESULT* r = DunkContest_GetCurrentResult();
    if (r == nullptr) return;
    const int32_t mine = ActorSlot(g_dc.dunker);
    if (performed) {
        DUNK_RESULT* cur = DunkScore_Get();
        for (int32_t s = 0; s < DUNK_CONTEST_SLOTS; ++s)
            for (int32_t rd = 0; rd <= g_dc.round && rd < DUNK_CONTEST_ROUNDS; ++rd)
                for (int32_t d = 0; d < DUNK_CONTEST_DUNKS; ++d) {
                    const DUNK_RESULT* rec = &g_dc.results[s][rd][d];
                    if ((rec->flags & DUNK_RESULT_JUDGED) == 0) continue;
                    // A dunk that repeats the dunker's own earlier one is reported apart from one
                    // that repeats a rival's; gather, finish and prop are each checked on their
                    // own.
                    const int32_t same = s == mine ? 1 : 0;
                    if (DunkScore_GatherId(cur->code) == DunkScore_GatherId(rec->code)) DunkScore_AddRepeatedGather(same);
                    if (DunkScore_FinishId(cur->code) == DunkScore_FinishId(rec->code)) DunkScore_AddRepeatedFinish(same);
                    // Both dunks must have cleared their prop; the same prop without a clearance
                    // on either side is no repeat.
                    if ((cur->code & rec->code & DUNK_CODE_PROP_CLEARED) &&
                        DunkScore_PropKind(cur->code) == DunkScore_PropKind(rec->code))
                        DunkScore_AddRepeatedProp(same);
                }
        DunkScore_Compute();
        *r = *cur;
    } else {
        r->flags |= DUNK_RESULT_JUDGED;
        r->totalScore = static_cast<int8_t>(static_cast<uint32_t>(Rand_GlobalNext64()) % 5u + 1u);
    }
    if (IsLastDunkOfRound()) AvoidTie(r);
}

void DunkContest_ResetAttemptFlags()
{
    g_dc.bannerTimer = 0.0f;
    g_dc.banner = 1;
    g_dc.propHit = g_dc.backboardHit = 0;
    // A toss that is still open when a new attempt begins or fails was never finished, so it
    // counts as a fault and is closed here.
    if (g_dc.tossBegun) {
        DunkScore_AddTossFault();
        g_dc.tossBegun = 0;
    }
    g_dc.gatherFailure = g_dc.aborted = 0;
}

int32_t DunkContest_RollChallenge()
{
    int32_t human = 0;
    for (int32_t s = 0; s < DUNK_CONTEST_CHALLENGER; ++s)
        if (InContest(s) && g_dc.contestants[s].userSlot >= 0) human = 1;
    // A challenge needs a contestant with a user still in, and then comes about one time in three.
    // Without one, no random number is drawn.
    return human && Rand_GlobalNextFloat() < 0.33f ? 1 : 0;
}

// Hands the dunker to his own user before the turn. If that controller is driving someone else,
// the two exchange control; if it drives no one, it is assigned directly. A dunker without a user
// changes nothing.
void DunkContest_GiveControl()
{
    const int32_t controller = DunkContest_GetDunkerController(g_dc.dunker);
    if (controller < 0 || g_dc.dunker == nullptr) return;
    COURT_ACTOR* current = Ctrl_FindPlayerByController(controller);
    if (current == g_dc.dunker) return;
    if (current != nullptr) {
        Ctrl_SwapUserControl(current, g_dc.dunker);
    } else {
        Ctrl_AssignController(g_dc.dunker, controller);
    }
}

// Every champion with a user slot is credited (not only one player of the roster).
void DunkContest_AwardChampion(COURT_ACTOR* winner) { AwardFlag(winner, 0); }

void DunkContest_AwardChallengeWinner(COURT_ACTOR* winner) { AwardFlag(winner, 1); }

void DunkContest_ShowRoundTexts()
{
    // One row for each of rounds 0 to 2, which is why the challenge returns before the lookup.
    // Together with the two fixed lines above, message 97 appears 4, 3 and 2 times, as many as the
    // contestants left in that round.
    static const int32_t kLower[3][2] = {{97, 97}, {97, 98}, {98, 98}};
    Show(97, 88, 255);
    Show(97, 89, 255);
    if (g_dc.round >= kChallengeRound) return;
    Show(kLower[g_dc.round][0], 90, 255);
    Show(kLower[g_dc.round][1], 91, 255);
}

namespace {
// Lets a playing cue follow the actor. Without motion data the outputs are left as they were.
void FollowActor(void* data, VECTOR4* position, VECTOR4* velocity)
{
    const COURT_ACTOR* actor = static_cast<const COURT_ACTOR*>(data);
    if (actor->motion == nullptr) return;
    if (position != nullptr) *position = actor->motion->current.position;
    if (velocity != nullptr) *velocity = actor->motion->current.velocity;
}
}  // namespace

void Cue_PlayOnActor(const char16_t* name, COURT_ACTOR* actor)
{
    if (actor == nullptr || name == nullptr) return;
    const VECTOR4* at = actor->motion != nullptr ? &actor->motion->current.position : nullptr;
    Cue_Play(at, nullptr, Hash_WideNoCase(name), 0.0f, FollowActor, actor, nullptr, nullptr);
}

// ---- State ----

DUNK_CONTEST_STATE* DunkContest_GetRecord() { return &g_dc; }
int32_t DunkContest_GetState() { return g_dc.state; }
float DunkContest_GetStateTimer() { return g_dc.stateTimer; }

float DunkContest_GetStateTimeLimit(int32_t state)
{
    if (state < 0 || state >= DUNK_CONTEST_STATES) return 0.0f;
    const float limit = kStateRows[state].limit;
    // In the challenge the window is 30 - 10 = 20 s; other states keep their table value.
    return state == DUNK_STATE_WINDOW && g_dc.challenge ? limit - 10.0f : limit;
}

float DunkContest_GetStateTimeLeft()
{
    const float left = DunkContest_GetStateTimeLimit(g_dc.state) - g_dc.stateTimer;
    return left > 0.0f ? left : 0.0f;
}

int32_t DunkContest_IsStateTimeUp() { return g_dc.stateTimer >= DunkContest_GetStateTimeLimit(g_dc.state) ? 1 : 0; }
int32_t DunkContest_WasSkipped() { return g_dc.skipped; }
int32_t DunkContest_GetLastDunkEvent() { return g_dc.lastDunkEvent; }
int32_t DunkContest_IsAttemptUnderWay() { return g_dc.attemptUnderWay; }
int32_t DunkContest_IsChallenge() { return g_dc.challenge; }
COURT_ACTOR* DunkContest_GetDunker() { return g_dc.dunker; }
int32_t DunkContest_GetRound() { return g_dc.round; }
int32_t DunkContest_GetDunkNumber() { return g_dc.dunkNumber; }
COURT_ACTOR* DunkContest_GetRoundLoser() { return g_dc.roundLoser; }
int32_t DunkContest_GetContestantCount() { return 4; }
int32_t DunkContest_GetRoundCount() { return 3; }
int32_t DunkContest_GetDunksInRound(int32_t round) { return round == kChallengeRound ? 2 : 3; }

PLAYER_RECORD* DunkContest_GetHostTeamFirstPlayer() { return Actor_GetRosterPlayer(SlotActor(DUNK_CONTEST_CHALLENGER)); }

COURT_ACTOR* DunkContest_GetTeamPlayer(int32_t n)
{
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    if (away == nullptr || n < 0) return nullptr;
    COURT_ACTOR* a = away->onCourt;
    for (int32_t i = 0; i < n && a != nullptr; ++i) a = NextInList(a);
    return a;
}

int32_t DunkContest_GetSlot(const COURT_ACTOR* actor) { return ActorSlot(actor); }

// In practice this is whoever controls the actor at the moment. In the contest it is the
// controller noted at the start, so a contestant who is waiting his turn still reports his user;
// -1 means none.
int32_t DunkContest_GetDunkerController(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return -1;
    if (IsPractice()) return actor->control != nullptr ? actor->control->controllerIndex : -1;
    const int32_t slot = ActorSlot(actor);
    return slot >= 0 ? g_dc.contestants[slot].userSlot : -1;
}

int32_t DunkContest_IsEliminated(const COURT_ACTOR* actor)
{
    const int32_t slot = ActorSlot(actor);
    return slot >= 0 && g_dc.contestants[slot].status != -1 ? 1 : 0;
}

int32_t DunkContest_IsPlayerActive(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    for (const DUNK_CONTESTANT& c : g_dc.contestants)
        if (c.player == player && c.status == -1) return 1;
    return 0;
}

// ---- Turn order ----

COURT_ACTOR* DunkContest_GetFirstContestant()
{
    // In the challenge the challenger always goes first; in other rounds it is the lowest slot
    // still in.
    if (g_dc.challenge) return SlotActor(DUNK_CONTEST_CHALLENGER);
    for (int32_t s = 0; s < DUNK_CONTEST_CHALLENGER; ++s)
        if (InContest(s) && SlotActor(s) != nullptr) return SlotActor(s);
    return nullptr;
}

COURT_ACTOR* DunkContest_GetNextContestant(const COURT_ACTOR* actor)
{
    const int32_t slot = ActorSlot(actor);
    if (slot < 0) return nullptr;
    // The challenge has just two turns, the challenger and then the champion, after whom no one
    // follows. Null is what ends a pass through the contestants, so loops over the turn order
    // depend on it.
    if (g_dc.challenge) return slot == DUNK_CONTEST_CHALLENGER ? DunkContest_GetLastContestant() : nullptr;
    for (int32_t s = slot + 1; s < DUNK_CONTEST_CHALLENGER; ++s)
        if (InContest(s) && SlotActor(s) != nullptr) return SlotActor(s);
    return nullptr;
}

COURT_ACTOR* DunkContest_GetLastContestant()
{
    for (int32_t s = DUNK_CONTEST_CHALLENGER - 1; s >= 0; --s)
        if (InContest(s) && SlotActor(s) != nullptr) return SlotActor(s);
    return nullptr;
}

// Counts along the turn order, not the slots: with slot 1 eliminated, n = 1 gives slot 2. Past the
// last contestant it returns null, which callers use as the end of their loops.
COURT_ACTOR* DunkContest_GetContestant(int32_t n)
{
    COURT_ACTOR* a = DunkContest_GetFirstContestant();
    for (int32_t i = 0; i < n && a != nullptr; ++i) a = DunkContest_GetNextContestant(a);
    return n < 0 ? nullptr : a;
}

int32_t DunkContest_GetTurnPosition()
{
    int32_t pos = 0;
    for (COURT_ACTOR* a = DunkContest_GetFirstContestant(); a != nullptr && a != g_dc.dunker; a = DunkContest_GetNextContestant(a))
        ++pos;
    // From judging to the after-score state the dunker's turn counts as taken, so the position is
    // already one further.
    return g_dc.state >= DUNK_STATE_JUDGED && g_dc.state <= 13 ? pos + 1 : pos;
}

COURT_ACTOR* DunkContest_GetNextDunker()
{
    COURT_ACTOR* next = DunkContest_GetNextContestant(g_dc.dunker);
    return next != nullptr ? next : DunkContest_GetFirstContestant();
}

COURT_ACTOR* DunkContest_GetPreviousDunker()
{
    COURT_ACTOR* prev = nullptr;
    for (COURT_ACTOR* a = DunkContest_GetFirstContestant(); a != nullptr; a = DunkContest_GetNextContestant(a)) {
        // For the first dunker there is no one before him, so the loop runs on and leaves the last
        // contestant in prev.
        if (a == g_dc.dunker && prev != nullptr) return prev;
        prev = a;
    }
    return prev;  // before the first comes the last
}

int32_t DunkContest_AnyUserContestant()
{
    for (int32_t s = 0; s < DUNK_CONTEST_SLOTS; ++s)
        if (g_dc.contestants[s].userSlot >= 0) return 1;
    return 0;
}

// ---- Totals and ranks ----

int32_t DunkContest_GetRoundTotal(const COURT_ACTOR* actor, int32_t round)
{
    const int32_t slot = ActorSlot(actor);
    return slot >= 0 ? TotalOf(slot, round, DunkContest_GetDunksInRound(round)) : 0;
}

int32_t DunkContest_GetRunningRoundTotal(const COURT_ACTOR* actor, int32_t round)
{
    const int32_t slot = ActorSlot(actor);
    return slot >= 0 ? TotalOf(slot, round, RunningUpTo(slot, round)) : 0;
}

int32_t DunkContest_GetCurrentRoundTotal(const COURT_ACTOR* actor) { return DunkContest_GetRoundTotal(actor, g_dc.round); }

int32_t DunkContest_GetContestTotal(const PLAYER_RECORD* player)
{
    for (int32_t s = 0; s < DUNK_CONTEST_SLOTS; ++s) {
        if (player == nullptr || g_dc.contestants[s].player != player) continue;
        int32_t total = 0;
        for (int32_t r = 0; r < DUNK_CONTEST_ROUNDS; ++r) total += TotalOf(s, r, DUNK_CONTEST_DUNKS);
        return total;
    }
    return 0;
}

int32_t DunkContest_GetRank(const COURT_ACTOR* actor) { return RankBy(actor, 0); }
int32_t DunkContest_GetRunningRank(const COURT_ACTOR* actor) { return RankBy(actor, 1); }
COURT_ACTOR* DunkContest_GetContestantByRank(int32_t rank) { return ByRank(rank, 0); }
COURT_ACTOR* DunkContest_GetContestantByRunningRank(int32_t rank) { return ByRank(rank, 1); }

COURT_ACTOR* DunkContest_GetLowestContestant()
{
    COURT_ACTOR* lowest = nullptr;
    int32_t low = 0;
    for (COURT_ACTOR* a = DunkContest_GetFirstContestant(); a != nullptr; a = DunkContest_GetNextContestant(a)) {
        const int32_t t = DunkContest_GetRoundTotal(a, g_dc.round);
        // The strict comparison keeps the earlier in turn order when totals are equal.
        if (lowest == nullptr || t < low) lowest = a, low = t;
    }
    return lowest;
}

// ---- Results ----

const DUNK_RESULT* DunkContest_GetResult(const COURT_ACTOR* actor, int32_t round, int32_t dunk)
{
    return ResultOf(ActorSlot(actor), round, dunk);
}

int32_t DunkContest_GetResultTotal(const COURT_ACTOR* actor, int32_t round, int32_t dunk)
{
    const DUNK_RESULT* r = DunkContest_GetResult(actor, round, dunk);
    return r != nullptr ? r->totalScore : 0;
}

int32_t DunkContest_GetResultJudged(const COURT_ACTOR* actor, int32_t round, int32_t dunk)
{
    const DUNK_RESULT* r = DunkContest_GetResult(actor, round, dunk);
    return r != nullptr && (r->flags & DUNK_RESULT_JUDGED) ? 1 : 0;
}

int32_t DunkContest_GetResultMade(const COURT_ACTOR* actor, int32_t round, int32_t dunk)
{
    const DUNK_RESULT* r = DunkContest_GetResult(actor, round, dunk);
    return r != nullptr && (r->flags & DUNK_RESULT_MADE) ? 1 : 0;
}

DUNK_RESULT* DunkContest_GetCurrentResult() { return ResultOf(ActorSlot(g_dc.dunker), g_dc.round, g_dc.dunkNumber); }

int32_t DunkContest_GetCurrentTotal()
{
    const DUNK_RESULT* r = DunkContest_GetCurrentResult();
    return r != nullptr ? r->totalScore : 0;
}

uint32_t DunkContest_GetCurrentCode()
{
    const DUNK_RESULT* r = DunkContest_GetCurrentResult();
    return r != nullptr ? r->code : 0u;
}

const DUNK_RESULT* DunkContest_GetPreviousDunkResult()
{
    COURT_ACTOR* prev = DunkContest_GetPreviousDunker();
    int32_t round = g_dc.round, dunk = g_dc.dunkNumber;
    // The first dunker's predecessor dunked one dunk number earlier, perhaps in the round before:
    // from round 1, dunk 0 it goes back to round 0, dunk 2. At the very first dunk there is none,
    // and the answer is null.
    if (g_dc.dunker == DunkContest_GetFirstContestant()) {
        if (--dunk < 0) {
            if (--round < 0) return nullptr;
            dunk = DunkContest_GetDunksInRound(round) - 1;
        }
    }
    return DunkContest_GetResult(prev, round, dunk);
}

// Finds a player's highest judged dunk over all rounds. Each output may be null, and none is
// written when the player has no slot or no judged dunk, which returns 0.
int32_t DunkContest_GetBestDunk(const PLAYER_RECORD* player, DUNK_CONTESTANT* contestant, DUNK_RESULT* result,
                                int32_t* round, int32_t* dunk)
{
    for (int32_t s = 0; s < DUNK_CONTEST_SLOTS; ++s) {
        if (player == nullptr || g_dc.contestants[s].player != player) continue;
        const DUNK_RESULT* best = nullptr;
        int32_t br = 0, bd = 0;
        for (int32_t r = 0; r < DUNK_CONTEST_ROUNDS; ++r)
            for (int32_t d = 0; d < DUNK_CONTEST_DUNKS; ++d) {
                const DUNK_RESULT* x = &g_dc.results[s][r][d];
                if ((x->flags & DUNK_RESULT_JUDGED) == 0) continue;
                // With >= the later of two equal dunks wins.
                if (best == nullptr || x->totalScore >= best->totalScore) best = x, br = r, bd = d;
            }
        if (best == nullptr) return 0;
        if (contestant != nullptr) *contestant = g_dc.contestants[s];
        if (result != nullptr) *result = *best;
        if (round != nullptr) *round = br;
        if (dunk != nullptr) *dunk = bd;
        return 1;
    }
    return 0;
}

int32_t DunkContest_IsBannerShown() { return g_dc.banner; }
int32_t DunkContest_IsTossBegun() { return g_dc.tossBegun; }
int32_t DunkContest_IsDunkMade() { return g_dc.made; }
int32_t DunkContest_IsGatherFailure() { return g_dc.gatherFailure; }
int32_t DunkContest_IsRetryUsed() { return g_dc.retryUsed; }
int32_t DunkContest_GetAttempt() { return g_dc.attempt; }
int32_t DunkContest_IsCancelled() { return g_dc.aborted; }

// ---- History ----

int32_t DunkContest_HistoryHasEntry(int32_t i) { return i >= 0 && i < g_dc.historyCount ? 1 : 0; }
int32_t DunkContest_HistoryGetRound(int32_t i) { return DunkContest_HistoryHasEntry(i) ? g_dc.history[i].round : 0; }
int32_t DunkContest_HistoryGetDunk(int32_t i) { return DunkContest_HistoryHasEntry(i) ? g_dc.history[i].dunk : 0; }
const DUNK_RESULT* DunkContest_HistoryGetResult(int32_t i)
{
    return DunkContest_HistoryHasEntry(i) ? g_dc.history[i].result : nullptr;
}
int32_t DunkContest_HistoryIsShown(int32_t i) { return DunkContest_HistoryHasEntry(i) ? g_dc.history[i].shown : 0; }

const char16_t* DunkContest_HistoryGetName(int32_t i)
{
    const DUNK_RESULT* r = DunkContest_HistoryGetResult(i);
    if (r == nullptr) return u"";
    if ((r->flags & DUNK_RESULT_MADE) == 0) return kMissedDunkText;
    // A pairing outside the book finds row 0, which has no name, and so ends up as the unnamed
    // text.
    const char16_t* name = DunkBook_GetName(DunkBook_FindEntry(DunkScore_GatherKind(r->code), DunkScore_FinishKind(r->code)));
    return name != nullptr ? name : kUnnamedDunkText;
}

const char16_t* DunkContest_HistoryGetScore(int32_t i)
{
    const DUNK_RESULT* r = DunkContest_HistoryGetResult(i);
    if (r == nullptr) return u"";
    // Keeps the score hidden until it has been presented, although the total is already stored.
    if (DunkContest_HistoryIsShown(i) == 0) return kUnshownScoreText;
    const int32_t total = r->totalScore;
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&total)}};
    Fmt_Print(g_historyScore, static_cast<int32_t>(sizeof g_historyScore / sizeof g_historyScore[0]), u"%d", args);
    return g_historyScore;
}

// ---- The dunk book ----

int32_t DunkBook_FindEntry(int32_t firstKind, int32_t secondKind)
{
    // Starts at 1 because row 0 stands for no dunk and is also the answer for a pairing that is
    // not found. Kinds 2 and 8 give row 6.
    for (int32_t r = 1; r < DUNK_BOOK_ROWS; ++r)
        for (const DUNK_BOOK_ENTRY& e : kBook.rows[r].entries)
            if (e.firstKind == firstKind && e.secondKind == secondKind) return r;
    return 0;
}

const char16_t* DunkBook_GetName(int32_t row)
{
    if (row < 1 || row >= DUNK_BOOK_ROWS) return nullptr;
    char16_t* name = g_bookNames[row];
    // An empty first character means the name has not been built yet. Row 6 takes gather word 5 /
    // 4 = 1 and finish word 5 % 4 = 1, giving One-Hand Jam.
    if (name[0] == 0) {
        const char16_t* gather = kGatherWords[(row - 1) / 4];
        const char16_t* finish = kFinishWords[(row - 1) % 4];
        FORMAT_ARGLIST<2> args = {{0, 2}, {Fmt_Arg(&gather), Fmt_Arg(&finish)}};
        Fmt_Print(name, kBookNameLength, u"%s %s", args);
    }
    return name;
}

// Marks a dunk as learnt in the user's profile and returns 1 only when it is new. A dunk known
// from the start, one learnt earlier, a pairing outside the book and a missing profile all give 0.
int32_t DunkBook_Learn(int32_t firstKind, int32_t secondKind, int32_t userSlot)
{
    PROFILE_SLOT* profile = GameSettings_GetControllerProfile(userSlot);
    if (profile == nullptr) return 0;
    for (int32_t r = 1; r < DUNK_BOOK_ROWS; ++r)
        for (int32_t e = 0; e < DUNK_BOOK_ENTRIES; ++e) {
            const DUNK_BOOK_ENTRY& entry = kBook.rows[r].entries[e];
            if (entry.firstKind != firstKind || entry.secondKind != secondKind) continue;
            // The index counts row 0 as well, so row 6, entry 2 is 6 * 5 + 2 = 32. The
            // availability check uses the same formula; the two must stay alike or learnt dunks
            // would not be found again.
            const int32_t index = r * DUNK_BOOK_ENTRIES + e;
            if (entry.known || Profile_GetDunkBookEntry(profile, index) != 0) return 0;
            Profile_SetDunkBookEntry(profile, index, 1);
            PlayerSelect_AddWinner(userSlot);
            return 1;
        }
    return 0;
}

int32_t DunkBook_GetStep(int32_t dunk, int32_t step, DUNK_BOOK_STEP* out)
{
    if (out == nullptr || dunk < 0 || dunk >= DUNK_BOOK_ROWS || step < 0 || step >= DUNK_BOOK_ENTRIES) return 0;
    const DUNK_BOOK_ENTRY& entry = kBook.rows[dunk].entries[step];
    *out = DUNK_BOOK_STEP{entry.known, entry.firstKind, entry.secondKind};
    return 1;
}

// A dunk known from the start is available to any valid user slot, even one without a profile; the
// rest depend on the profile entry. A negative slot or an index outside the book gives 0.
int32_t DunkBook_IsStepAvailable(int32_t dunk, int32_t step, int32_t userSlot)
{
    DUNK_BOOK_STEP s{};
    if (userSlot < 0 || !DunkBook_GetStep(dunk, step, &s)) return 0;
    if (s.always) return 1;
    PROFILE_SLOT* profile = GameSettings_GetControllerProfile(userSlot);
    return profile != nullptr && Profile_GetDunkBookEntry(profile, dunk * DUNK_BOOK_ENTRIES + step) != 0 ? 1 : 0;
}

// The court asks the contest its state, dunker, round and totals, and sends its dunk events, through
// its game-mode query slots.
void DunkContest_InstallQueries()
{
    // Only stores function pointers, so running it a second time leaves the same table. It runs
    // during static initialisation too, and so must not depend on contest state.
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    q->dunkContestGetState = DunkContest_GetState;
    q->dunkContestIsAttemptUnderWay = DunkContest_IsAttemptUnderWay;
    q->dunkContestSetState = DunkContest_SetState;
    q->dunkContestOnDunkEvent = DunkContest_OnDunkEvent;
    q->dunkContestGetDunker = DunkContest_GetDunker;
    q->dunkContestGetContestant = DunkContest_GetContestant;
    q->dunkContestGetNextDunker = DunkContest_GetNextDunker;
    q->dunkContestGetContestantByRank = DunkContest_GetContestantByRank;
    q->dunkContestGetHostTeamFirstPlayer = DunkContest_GetHostTeamFirstPlayer;
    q->dunkContestGetRound = DunkContest_GetRound;
    q->dunkContestGetDunkNumber = DunkContest_GetDunkNumber;
    q->dunkContestGetCurrentCode = DunkContest_GetCurrentCode;
    q->dunkContestGetRank = DunkContest_GetRank;
    q->dunkContestGetRoundTotal = DunkContest_GetRoundTotal;
    q->dunkContestGetResultTotal = DunkContest_GetResultTotal;
    q->dunkBookFindEntry = DunkBook_FindEntry;
    q->dunkBookGetName = DunkBook_GetName;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kCourtQueries = (DunkContest_InstallQueries(), true);

}  // namespace
