// The commentary's director functions: lines on the two lists, names, the reaction flags, the
// excitement, markers, the composed lines (score, star statistics, player of the game, the
// analysis players' numbers) and the key matchup.
#include <cmath>

#include "basketball/code/commentary/commentary.h"
#include "common/code/replay/actionreplay.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/commentary/speechplayer.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/statstore.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/director/gameanalysis.h"
#include "core/random.h"
#include "basketball/code/commentary/commentaryreplay.h"
#include "basketball/code/director/subjects.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gamedata.h"
#include "common/code/roster/ratingslots.h"

namespace {

// Subject id handed to Director_GetPlayerById and Commentary_SetSubjectPlayer. The star line and
// the player of the game line share it, so both speak about whichever player the director resolves
// for it.
constexpr int32_t kTopPerformer = 42;

COMMENTARY_PRESENTATION* State() { return Commentary_GetPresentation(); }
SPEECH_PLAYER* Queue() { return Commentary_GetSpeechQueue(); }
// The gate for queuing speech. It also proves that Queue() is not null, so code past this check
// passes the player on without testing it again. Commands that only change flags, or that start or
// discard the deferred list, do not use it and still work while the announcers are quiet.
bool Speaks()
{
    return State()->enabled && Commentary_GetOffState() == COMMENTARY_ON && !Commentary_IsSuppressed() && Queue() != nullptr;
}

// Prefers the roster record and falls back to the copy inside the game player when there is no
// roster link, so statistics can be asked for either way.
const PLAYER_RECORD* StatsOf(const GAME_PLAYER* p) { return p->rosterPlayer != nullptr ? p->rosterPlayer : &p->copy; }
// The store returns a float; the cast drops any fraction, because the result serves as a count and
// as a line variant.
int32_t Stat(const GAME_PLAYER* p, int32_t stat) { return static_cast<int32_t>(StatStore_GetPlayerStat(StatsOf(p), stat, 0)); }
int32_t TeamPoints(const TEAM_RECORD* t) { return t != nullptr ? static_cast<int32_t>(StatStore_GetTeamStat(t, 29, 0)) : 0; }

// A line queued straight on a list, with no pairing and no recording of its own.
void Direct(int32_t line, int32_t variant, int32_t channel = COMMENTARY_MAIN_LIST)
{
    SPEECH_LOOKUP* lines = State()->lines;
    if (channel == COMMENTARY_MAIN_LIST) SpeechPlayer_QueueLine(Queue(), lines, line, variant, -1);
    else SpeechPlayer_QueueSecondaryLine(Queue(), lines, line, variant, -1);
}

// Scoped batch that keeps several queued items together. It opens a batch only when none is open
// and closes only what it opened, so a composed line inside a script's OpenBatch and CloseBatch
// pair does not end the script's batch early. Construct it only after Speaks() has passed, since
// Queue() is used unchecked.
struct BATCH {
    bool opened;
    BATCH() : opened(!SpeechPlayer_IsBatchOpen(Queue()))
    {
        if (opened) SpeechPlayer_BeginBatch(Queue());
    }
    ~BATCH()
    {
        if (opened) SpeechPlayer_EndBatch(Queue());
    }
};

// The gesture marker asks the announcer actor for a clip; no actor is set in ordinary games.
int32_t GestureMarker(int32_t, void*) { return 1; }

// Runs when the speech player reaches the marker. It returns 1 if no cut was asked for; otherwise
// it stops the voice, clears the request so that one SetCut serves one marker, and returns 0.
int32_t CutMarker(int32_t, void* argument)
{
    if (argument != nullptr || !State()->cut) return 1;
    SpeechPlayer_StopVoice(Queue());
    State()->cut = 0;
    return 0;
}

// Returns 0 for as long as replay playback is active and 1 once it is not, so the answer depends
// on the moment the marker is polled and not on when it was queued.
int32_t ReplayMarker(int32_t, void*) { return Replay_IsPlaybackActive() ? 0 : 1; }

// The level travels inside the pointer value itself, so there is no memory to own or free. A
// cancelled marker leaves the excitement unchanged.
int32_t ExcitementMarker(int32_t cancelled, void* level)
{
    if (!cancelled) Commentary_SetExcitement(static_cast<int32_t>(reinterpret_cast<intptr_t>(level)));
    return 1;
}

// Speaks the player's stat 29 as the line's variant on the deferred list. Counts outside 1 to 40
// stay silent: 40 is spoken, while 0 and 41 queue nothing.
void NumberLine(PLAYER_RECORD* player, int32_t line, int32_t take)
{
    if (player == nullptr || !Speaks()) return;
    const int32_t n = static_cast<int32_t>(StatStore_GetPlayerStat(player, 29, 0));
    if (n >= 1 && n <= 40) Commentary_PlayLine(line, COMMENTARY_DEFERRED_LIST, n, take);
}

struct MATCHUP {
    PLAYER_RECORD* home;
    PLAYER_RECORD* away;
    float average;
};

// Keeps the list sorted by average, best first; a pair goes before the first with a smaller one.
void Insert(MATCHUP* list, int32_t* count, int32_t capacity, const MATCHUP& m)
{
    // Equal averages are stepped over, so the pair found earlier stays ahead. With averages 0.9,
    // 0.8, 0.7 and a new 0.8, the new pair lands at index 2.
    int32_t at = 0;
    while (at < *count && list[at].average >= m.average) ++at;
    // The list is full and every kept pair is at least as good, so the new one is dropped.
    if (at >= capacity) return;
    // When the list is full, the shift starts at the last slot and overwrites the weakest pair.
    // With a capacity of 3 and 3 entries, last is 2, and nothing is written past the array.
    const int32_t last = *count < capacity ? *count : capacity - 1;
    for (int32_t i = last; i > at; --i) list[i] = list[i - 1];
    list[at] = m;
    if (*count < capacity) ++*count;
}

// Doubles as the stop condition of the roster walks below: a walk ends at the null after the last
// player, or at the first player whose stat 53 is zero.
bool Plays(const PLAYER_RECORD* p) { return p != nullptr && StatStore_GetPlayerStat(p, 53, 0) != 0.0f; }
float Rating(const PLAYER_RECORD* p) { return RosterRating_GetOverallRaw(p); }

}  // namespace

// ---- Composed lines ----

void Commentary_PlayScoreLine(int32_t line)
{
    if (!Speaks()) return;
    const int32_t home = TeamPoints(Game_GetHomeTeam()), away = TeamPoints(Game_GetAwayTeam());
    // Recording is switched on around the queued lines and off again at the end; keep the two
    // calls paired on any new return path.
    CommentaryReplay_UpdateRecording(1);
    const BATCH batch;
    if (line != 0) Commentary_PlayLine(line, COMMENTARY_MAIN_LIST, -1, -1);
    State()->nameFirst = 0;
    Direct(159, home > away ? home : away);
    Direct(254, home < away ? home : away);
    CommentaryReplay_UpdateRecording(0);
}

// Names the top performer, then speaks the points and up to two further statistics that pass a
// minimum count and a minimum rate. A player with too little to report gets one plain line
// instead.
void Commentary_PlayStarLine()
{
    if (!Speaks()) return;
    GAME_PLAYER* p = Director_GetPlayerById(kTopPerformer);
    if (p == nullptr) return;
    // Dividing by 60 turns a period length of 720 into 12, which is also the value used when the
    // length is zero or less. This keeps the rate tests below from dividing by zero.
    const float m = Game_GetPeriodLength() > 0.0f ? Game_GetPeriodLength() / 60.0f : 12.0f;
    const int32_t points = Stat(p, 29);
    // Index 0 is a placeholder, so that category 0 can mean "none" in first and second. The same
    // numbering is used by score, dropped and kLines.
    const int32_t c[5] = {0, Stat(p, 30), Stat(p, 16), Stat(p, 13), Stat(p, 14)};
    // Both tests must pass, or the category scores 0 and cannot be picked. With m at 12, a rate of
    // 0.15 needs only 1.8, so the minimum of 3 decides; with m at 30 it needs 4.5, so 5 is the
    // least that counts. Stat 30 is halved to weigh less: 10 scores 5.0, below a count of 6 in
    // stat 16.
    const float score[5] = {0.0f,
                            c[1] >= 3 && c[1] / m >= 0.15f ? c[1] * 0.5f : 0.0f,
                            c[2] >= 3 && c[2] / m >= 0.15f ? static_cast<float>(c[2]) : 0.0f,
                            c[3] >= 2 && c[3] / m >= 0.1f ? static_cast<float>(c[3]) : 0.0f,
                            c[4] >= 2 && c[4] / m >= 0.1f ? static_cast<float>(c[4]) : 0.0f};
    // A category that led the first pass at any point takes no part in the second.
    bool dropped[5] = {};
    int32_t first = 0, second = 0;
    float best = 0.0f;
    // Scores of 5, 6, 2 and 0 make category 1 lead, then category 2, so first ends as 2 and both
    // are dropped; the second pass then picks category 3. The strict comparison leaves a tie with
    // the lower category.
    for (int32_t k = 1; k <= 4; ++k)
        if (score[k] > best) {
            best = score[k];
            first = k;
            dropped[k] = true;
        }
    best = 0.0f;
    for (int32_t k = 1; k <= 4; ++k)
        if (!dropped[k] && score[k] > best) {
            best = score[k];
            second = k;
        }
    // Puts the two picks in category order for speaking. Scores of 3, 2, 4 and 0 give first 3 and
    // second 2, which are swapped here. A second of 0 means no second pick and must stay last.
    if (second != 0 && second < first) std::swap(first, second);
    Commentary_SayName(kTopPerformer, 0, 0, COMMENTARY_MAIN_LIST);
    // Under 2 points always takes the plain line, even with a strong category. Without any
    // category, the points must reach both 4 and 0.2 per unit of m: with m at 12 the 4 decides,
    // with m at 30 it takes 6.
    if ((first == 0 && second == 0 && (points < 4 || points / m < 0.2f)) || points < 2) {
        Commentary_PlayLine(5752, COMMENTARY_MAIN_LIST, -1, -1);
        return;
    }
    const BATCH batch;
    Commentary_PlayLine(5751, COMMENTARY_MAIN_LIST, -1, -1);
    Direct(5753, points);
    static const int32_t kLines[5] = {0, 5755, 5757, 5759, 5761};
    for (int32_t k : {first, second})
        if (k != 0) Direct(kLines[k], c[k]);
    Commentary_PlayLine(5765, COMMENTARY_MAIN_LIST, -1, -1);
}

void Commentary_PlayPlayerOfTheGameLine()
{
    if (!Speaks()) return;
    // Changes the shared subject register and leaves it changed. It has to come before the name
    // insert below, which takes its name from that register.
    Commentary_SetSubjectPlayer(kTopPerformer);
    GAME_PLAYER* p = Commentary_GetSubjectPlayer();
    if (p == nullptr) return;
    const int32_t points = Stat(p, 29);
    const BATCH batch;
    Commentary_SetNameInsert(4, COMMENTARY_MAIN_LIST);  // the subject player register
    const int32_t intro = GameQuery_IsLoaded() && Game_GetPeriod() < 4 ? 38455 : 38458;
    // Picks the one statistic spoken beside the points. Stats 13 and 14 compete at face value,
    // stat 30 at a third with the remainder dropped, and a tie keeps the earlier one. With 5 in
    // stat 13, a stat 30 of 17 counts as 5 and loses, while 18 counts as 6 and wins. The full
    // count is stored, because best is also the variant that gets spoken.
    int32_t best = 0, line = 0;
    const int32_t c13 = Stat(p, 13), c14 = Stat(p, 14), c30 = Stat(p, 30), c16 = Stat(p, 16);
    if (c13 > 0) {
        best = c13;
        line = 38466;
    }
    if (c14 > best) {
        best = c14;
        line = 38467;
    }
    if (c30 / 3 > best) {
        best = c30;
        line = 38465;
    }
    if (c16 / 3 > best) {
        best = c16;
        line = 38464;
    }
    Direct(intro, -1);
    // No statistic qualified, so a different line carries the points alone.
    if (line == 0) {
        Direct(38468, points);
    } else {
        Direct(38463, points);
        Direct(line, best);
    }
}

// ---- Key matchup ----

void Commentary_PickKeyMatchup()
{
    COMMENTARY_PRESENTATION* s = State();
    const TEAM_RECORD* homeTeam = Game_GetHomeTeam();
    const TEAM_RECORD* awayTeam = Game_GetAwayTeam();
    MATCHUP loose[5], strict[3];
    int32_t looseCount = 0, strictCount = 0;
    // Compares every home player with every away player of the same position, so the work grows
    // with the product of both rosters. The records stay owned by the roster; only pointers are
    // kept.
    for (PLAYER_RECORD* h = EventLog_GetTeamFirstPlayer(homeTeam); Plays(h); h = EventLog_GetTeamNextPlayer(homeTeam, h)) {
        for (PLAYER_RECORD* a = EventLog_GetTeamFirstPlayer(awayTeam); Plays(a); a = EventLog_GetTeamNextPlayer(awayTeam, a)) {
            if (h->position != a->position) continue;
            const float rh = Rating(h), ra = Rating(a);
            const MATCHUP m{h, a, (rh + ra) * 0.5f};
            // Ratings above 0.95 count as 0.95 when measuring the gap, so two top players are not
            // split by their last few points. For 0.99 against 0.82 the gap is 0.13 and passes the
            // 0.15 limit; uncapped it would be 0.17 and fail.
            const float d = std::fabs(std::fmin(rh, 0.95f) - std::fmin(ra, 0.95f));
            Insert(loose, &looseCount, 5, m);
            if (m.average >= 0.8f && d < 0.15f && rh > 0.75f && ra > 0.75f) Insert(strict, &strictCount, 3, m);
        }
    }
    const MATCHUP* list = strictCount > 0 ? strict : loose;
    const int32_t n = strictCount > 0 ? strictCount : looseCount;
    if (n > 0) {
        // The cast to unsigned comes before the remainder, so the index lies between 0 and n - 1.
        // The test on n above also guards against a remainder by zero. Each listed pair is equally
        // eligible, not just the best one.
        const MATCHUP& m = list[static_cast<uint32_t>(Rand_GlobalNext64()) % static_cast<uint32_t>(n)];
        s->matchupHome = m.home;
        s->matchupAway = m.away;
        s->matchupStrict = 1;
        return;
    }
    s->matchupStrict = 0;
    // Reached when no two players share a position. Both rosters are walked in step, first with
    // first and second with second, and the pair with the best average is kept. Starting at -1
    // lets a pair with an average of 0 win.
    MATCHUP best{nullptr, nullptr, -1.0f};
    PLAYER_RECORD* h = EventLog_GetTeamFirstPlayer(homeTeam);
    PLAYER_RECORD* a = EventLog_GetTeamFirstPlayer(awayTeam);
    for (; Plays(h) && Plays(a); h = EventLog_GetTeamNextPlayer(homeTeam, h), a = EventLog_GetTeamNextPlayer(awayTeam, a)) {
        const float average = (Rating(h) + Rating(a)) * 0.5f;
        if (average > best.average) best = MATCHUP{h, a, average};
    }
    // With no pair at all, each side falls back to its first listed player.
    s->matchupHome = best.home != nullptr ? best.home : EventLog_GetTeamFirstPlayer(homeTeam);
    s->matchupAway = best.away != nullptr ? best.away : EventLog_GetTeamFirstPlayer(awayTeam);
}

PLAYER_RECORD* Commentary_GetKeyMatchupHome() { return State()->matchupHome; }
PLAYER_RECORD* Commentary_GetKeyMatchupAway() { return State()->matchupAway; }
int32_t Commentary_IsKeyMatchupStrict() { return State()->matchupStrict; }

float Commentary_GetTimeToCutMarker()
{
    // The player keeps no marker positions once a list is handed over: the queued total stands.
    return SpeechPlayer_GetPendingTime(Queue()) + SpeechPlayer_GetQueuedTime(Queue());
}

// ---- Director functions ----

void CommentaryCmd_Disarm(DIRECTOR_WORD)
{
    COMMENTARY_PRESENTATION* s = State();
    s->armed = 0;
    // Buffered reactions are thrown away only if a flush had been requested; otherwise they stay
    // in the buffer while disarmed.
    if (s->flushRequested) {
        s->flushRequested = 0;
        s->reactionCount = 0;
    }
}

void CommentaryCmd_Arm(DIRECTOR_WORD) { State()->armed = 1; }
void CommentaryCmd_ClearReactions() { State()->reactionCount = 0; }
void CommentaryCmd_BusyOn() { State()->busy = 1; }

void CommentaryCmd_BusyOff()
{
    // Does nothing unless busy was set, so a stray call does not trigger the update below. That
    // update passes zero seconds: it lets the player act at once without advancing its time.
    if (!State()->busy) return;
    State()->busy = 0;
    if (State()->flushOnPlay && Queue() != nullptr) SpeechPlayer_Update(Queue(), 0.0f);
}

// Keeps the pointer to the event the director is handling now, not a copy, so it serves to
// recognise that same event by address.
void CommentaryCmd_ExcludeEvent(DIRECTOR_WORD) { State()->excluded = GameDirector_CurrentGameEvent(); }

void CommentaryCmd_TeamTimer(DIRECTOR_BYTE team)
{
    const TEAM_RECORD* t = Director_GetTeamById(static_cast<int32_t>(team));
    if (t == nullptr) return;
    // Timer 80 belongs to the home team and 81 to the away team; a team that is neither sets
    // nothing.
    if (t == Game_GetHomeTeam()) GameTimer_Set(80, 1);
    else if (t == Game_GetAwayTeam()) GameTimer_Set(81, 1);
}

void CommentaryCmd_Pause(DIRECTOR_REAL seconds)
{
    if (Speaks()) SpeechPlayer_AddPause(Queue(), seconds);
}

void CommentaryCmd_StartDeferred()
{
    if (Queue() != nullptr) SpeechPlayer_SubmitSecondary(Queue());
    // Drops any scheduled start, since the deferred list has just been handed over by hand.
    Commentary_CancelDeferredStart();
}

void CommentaryCmd_Line(DIRECTOR_WORD line, DIRECTOR_WORD take)
{
    // Script words carry negative numbers in 16 bits: 0xFFFF becomes -1 through the cast, where a
    // plain widening would give 65535. The other line commands convert take and variant the same
    // way.
    Commentary_PlayLine(static_cast<int32_t>(line), COMMENTARY_MAIN_LIST, -1, static_cast<int16_t>(take));
}

void CommentaryCmd_GestureLine(DIRECTOR_WORD line)
{
    if (!Speaks()) return;
    // The batch holds the marker and the line together, with the marker queued first so that it
    // comes up before the words.
    const BATCH batch;
    SpeechPlayer_AddCallback(Queue(), GestureMarker, nullptr);
    Commentary_PlayLine(static_cast<int32_t>(line), COMMENTARY_MAIN_LIST, -1, 0);
}

void CommentaryCmd_GesturePlayerLine(DIRECTOR_WORD line, DIRECTOR_WORD player)
{
    GAME_PLAYER* p = Director_GetPlayerById(static_cast<int32_t>(player));
    if (p == nullptr || !Speaks()) return;
    const BATCH batch;
    SpeechPlayer_AddCallback(Queue(), GestureMarker, nullptr);
    // The player's head id selects the variant, so the line must be one recorded per player.
    Commentary_PlayLine(static_cast<int32_t>(line), COMMENTARY_MAIN_LIST, p->copy.headId, 0);
}

void CommentaryCmd_LineVariant(DIRECTOR_WORD line, DIRECTOR_WORD variant, DIRECTOR_WORD take)
{
    Commentary_PlayLine(static_cast<int32_t>(line), COMMENTARY_MAIN_LIST, static_cast<int16_t>(variant), static_cast<int16_t>(take));
}

void CommentaryCmd_LineEitherVariant(DIRECTOR_WORD line, DIRECTOR_WORD a, DIRECTOR_WORD b, DIRECTOR_WORD take)
{
    // One draw decides between the two variants with even odds; the take is the same for both.
    const DIRECTOR_WORD v = Rand_GlobalNextFloat() < 0.5f ? a : b;
    CommentaryCmd_LineVariant(line, v, take);
}

void CommentaryCmd_ScoreLine(DIRECTOR_WORD line) { Commentary_PlayScoreLine(static_cast<int32_t>(line)); }

void CommentaryCmd_SayName(DIRECTOR_WORD subject, DIRECTOR_WORD kind, DIRECTOR_WORD team, DIRECTOR_BYTE channel)
{
    CommentaryReplay_UpdateRecording(1);
    Commentary_SayName(static_cast<int32_t>(subject), static_cast<int32_t>(kind), static_cast<int32_t>(team),
                       channel == 0 ? COMMENTARY_MAIN_LIST : COMMENTARY_DEFERRED_LIST);
    CommentaryReplay_UpdateRecording(0);
}

void CommentaryCmd_Timer24(DIRECTOR_WORD value) { GameTimer_Set(24, static_cast<int32_t>(value)); }
void CommentaryCmd_Timer26(DIRECTOR_WORD value) { GameTimer_Set(26, static_cast<int32_t>(value)); }
void CommentaryCmd_Timer27(DIRECTOR_WORD value) { GameTimer_Set(27, static_cast<int32_t>(value)); }

void CommentaryCmd_HomeTeamLine(DIRECTOR_WORD)
{
    if (const TEAM_RECORD* home = Game_GetHomeTeam()) Commentary_PlayLineRaw(Commentary_TeamSpeechId(home), COMMENTARY_MAIN_LIST);
}

void CommentaryCmd_PlayerNumberLine(DIRECTOR_WORD line, DIRECTOR_BYTE player)
{
    GAME_PLAYER* p = Director_GetPlayerById(static_cast<int32_t>(player));
    if (p == nullptr) return;
    Commentary_PlayLine(static_cast<int32_t>(line), COMMENTARY_MAIN_LIST, p->uniformNumber, -1);
}

void CommentaryCmd_PlayerCountLine(DIRECTOR_WORD line, DIRECTOR_BYTE player)
{
    GAME_PLAYER* p = Director_GetPlayerById(static_cast<int32_t>(player));
    if (p == nullptr) return;
    const int32_t n = Stat(p, 13);
    // The variant is one less than the count from 2 to 10, and everything higher shares variant
    // 10: 2 gives 1, 10 gives 9, 11 and 25 give 10. Below 2 nothing is said.
    if (n > 10) Commentary_PlayLine(static_cast<int32_t>(line), COMMENTARY_MAIN_LIST, 10, -1);
    else if (n >= 2) Commentary_PlayLine(static_cast<int32_t>(line), COMMENTARY_MAIN_LIST, n - 1, -1);
}

void CommentaryCmd_Nothing(DIRECTOR_WORD) {}

int32_t CommentaryCmd_WaitSilence()
{
    // A suppressed game finishes at once, so the script does not wait on announcers who will not
    // speak. Otherwise the script is held, and the continue function below is what releases it
    // once the wait flag is cleared.
    if (Commentary_IsSuppressed()) return DIRECTOR_STATUS_DONE;
    State()->wait = 1;
    if (State()->flushOnPlay && Queue() != nullptr) SpeechPlayer_Update(Queue(), 0.0f);
    return DIRECTOR_STATUS_WAIT;
}

int32_t CommentaryCmd_WaitSilenceContinue() { return State()->wait ? DIRECTOR_STATUS_WAIT : DIRECTOR_STATUS_DONE; }

void CommentaryCmd_OpenBatch(DIRECTOR_WORD)
{
    if (!Speaks()) return;
    CommentaryReplay_UpdateRecording(1);
    // This batch stays open across director commands until CloseBatch. Composed lines queued in
    // between see it open and join it.
    SpeechPlayer_BeginBatch(Queue());
    CommentaryReplay_RecordChannelStart(Queue());
    CommentaryReplay_UpdateRecording(0);
}

void CommentaryCmd_CutMarker()
{
    // Clears an older request first, so that only a SetCut issued after this command can trigger
    // the new marker.
    State()->cut = 0;
    if (Speaks()) SpeechPlayer_AddCallback(Queue(), CutMarker, nullptr);
}

void CommentaryCmd_SetCut() { State()->cut = 1; }

void CommentaryCmd_CloseBatch(DIRECTOR_WORD)
{
    if (Speaks()) {
        CommentaryReplay_UpdateRecording(1);
        SpeechPlayer_EndBatch(Queue());
        CommentaryReplay_RecordChannelEnd(Queue());
        CommentaryReplay_UpdateRecording(0);
    }
    // Reactions are armed again even when nothing could be spoken, so a quiet game does not leave
    // them disarmed after a script's Disarm.
    State()->armed = 1;
}

void CommentaryCmd_PlayerOfTheGame(DIRECTOR_WORD) { Commentary_PlayPlayerOfTheGameLine(); }
void CommentaryCmd_AnalysisLine1(DIRECTOR_WORD line, DIRECTOR_WORD take)
{
    NumberLine(GameAnalysis_GetPlayer1(), static_cast<int32_t>(line), static_cast<int16_t>(take));
}
void CommentaryCmd_AnalysisLine2(DIRECTOR_WORD line, DIRECTOR_WORD take)
{
    NumberLine(GameAnalysis_GetPlayer2(), static_cast<int32_t>(line), static_cast<int16_t>(take));
}

void CommentaryCmd_SetExcitement(DIRECTOR_WORD level) { Commentary_SetExcitement(static_cast<int32_t>(level)); }

void CommentaryCmd_ExcitementMarker(DIRECTOR_WORD level)
{
    // Queues the change instead of applying it now, so the level moves when speech reaches this
    // point. The cast through 16 bits keeps the sign, and the marker unpacks the same value.
    if (Speaks()) SpeechPlayer_AddCallback(Queue(), ExcitementMarker, reinterpret_cast<void*>(static_cast<intptr_t>(static_cast<int16_t>(level))));
}

void CommentaryCmd_ReplayMarker(DIRECTOR_WORD)
{
    if (Queue() == nullptr) return;
    // Notes the main list's pending time at this moment, while the marker itself goes on the
    // deferred list.
    State()->lastLineLength = SpeechPlayer_GetPendingTime(Queue());
    SpeechPlayer_AddSecondaryCallback(Queue(), ReplayMarker, nullptr);
}

void CommentaryCmd_StarLine() { Commentary_PlayStarLine(); }

void CommentaryCmd_NameLine(DIRECTOR_WORD subject, DIRECTOR_WORD style, DIRECTOR_BYTE channel)
{
    GAME_PLAYER* p = Director_GetPlayerById(static_cast<int32_t>(subject));
    // Both tables below have three entries, so a style above 2 must be refused before it is used
    // as an index.
    if (p == nullptr || !Speaks() || style > 2) return;
    static const int32_t kOwn[3] = {2, 6, 17};
    static const int32_t kNamed[3] = {0, 10, 16};
    SPEECH_LOOKUP* names = Commentary_GetIndex(COMMENTARY_PLAYER_NAMES);
    int32_t id = p->copy.headId, variant = kOwn[style];
    // Tries three recordings from most to least specific: the player's own by head id, then the
    // one for the name, then the uniform number with no fixed variant. Style 1 looks for variant 6
    // under the head id, then variant 10 under the name id.
    if (names == nullptr || !Commentary_LineExists(names, id, variant)) {
        id = Commentary_PlayerNameId(&p->copy, 0);
        variant = kNamed[style];
        if (names == nullptr || !Commentary_LineExists(names, id, variant)) {
            id = Commentary_PlayerNumberId(&p->copy);
            variant = -1;
        }
    }
    const int32_t list = channel == 0 ? COMMENTARY_MAIN_LIST : COMMENTARY_DEFERRED_LIST;
    const BATCH batch;
    if (list == COMMENTARY_MAIN_LIST) SpeechPlayer_QueueLine(Queue(), names, id, variant, 0);
    else SpeechPlayer_QueueSecondaryLine(Queue(), names, id, variant, 0);
}

void CommentaryCmd_SayNameDeferred(DIRECTOR_WORD subject, DIRECTOR_WORD kind, DIRECTOR_WORD team)
{
    Commentary_SayName(static_cast<int32_t>(subject), static_cast<int32_t>(kind), static_cast<int32_t>(team),
                       COMMENTARY_DEFERRED_LIST);
}

void CommentaryCmd_DeferredLine(DIRECTOR_WORD line, DIRECTOR_WORD take)
{
    Commentary_PlayLine(static_cast<int32_t>(line), COMMENTARY_DEFERRED_LIST, -1, static_cast<int16_t>(take));
}

void CommentaryCmd_DeferredLineVariant(DIRECTOR_WORD line, DIRECTOR_WORD variant, DIRECTOR_WORD take)
{
    Commentary_PlayLine(static_cast<int32_t>(line), COMMENTARY_DEFERRED_LIST, static_cast<int16_t>(variant),
                        static_cast<int16_t>(take));
}

void CommentaryCmd_DeferredGestureLine(DIRECTOR_WORD line, DIRECTOR_WORD take)
{
    if (!Speaks()) return;
    // The marker has to be added before the line, so that it precedes the words on the deferred
    // list.
    SpeechPlayer_AddSecondaryCallback(Queue(), GestureMarker, nullptr);
    CommentaryCmd_DeferredLine(line, take);
}

void CommentaryCmd_DeferredPause(DIRECTOR_REAL seconds)
{
    if (Speaks()) SpeechPlayer_AddSecondaryPause(Queue(), seconds);
}

void CommentaryCmd_DiscardDeferred(DIRECTOR_WORD)
{
    // Needs only a speech player, so leftover deferred lines can be cleared even after the
    // commentary has been switched off.
    if (Queue() != nullptr) SpeechPlayer_ClearSecondary(Queue());
}
