/*
 * Answers the director scripts' questions about the presentation state and about what a team has
 * called. A getter reads live game state, writes its answer into the out value through a DirValue
 * setter and returns that setter's result, or 0 when it has no answer. The column tables near the
 * end tie the getters to their kinds, and PresentKinds_GetKindTables hands those tables out. A
 * team's call goes from the team record to its side, then to the offence's play call or the code
 * of its defence set. Nothing is remembered here between calls.
 */
#include "basketball/code/director/presentkinds.h"

#include "common/code/replay/actionreplay.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/commentary/dirspeech.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/commentary/speechplayer.h"
#include "basketball/code/director/gameanalysis.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/director/kindcolumns.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/shell/demo.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/presentslots.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/playcall.h"

using namespace dirkinds;

namespace {

// Stands for "no such event". It must stay above the limits it is compared with, such as the 6
// seconds in FreeToSpeak, so that a missing event counts as long past.
constexpr float kNoTime = 9999.0f;

const GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }

// ---- Kind 3: replay state ----

int32_t ReplayTime(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    if (Drill_IsActive()) return 0;
    // The clock is made whole before scaling and the product is cut again: 7 at the half rate is
    // 3.5 and answers 3.
    const float seconds = static_cast<float>(static_cast<int32_t>(Replay_GetReplayClock()));
    // A running demo wins over the setting: the rate is then 0.25 even when the presentation
    // setting is 2.
    const float rate = Demo_IsRunning() ? 0.25f : Settings()->presentationSetting == 2 ? 0.5f : 1.0f;
    return DirValue_SetInt(out, static_cast<int32_t>(seconds * rate));
}

int32_t ReplayShowing(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // The wipe into a replay counts as showing already, before playback is active.
    const bool showing = Replay_IsPlaybackActive() || Replay_IsWipingIn() || HighlightReel_IsActive();
    return DirValue_SetInt(out, showing ? 1 : 0);
}

int32_t PresentationSetting(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, Settings()->presentationSetting);
}

int32_t PresentationSwitch(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, GameSettings_GetWords()->presentationSwitch != 0 ? 1 : 0);
}

// ---- Kind 4: overlay and shadow states ----

int32_t TutorialReady(DIRECTOR_VALUE* out) { return DirValue_SetInt(out, PresentSlots_TutorialOverlayReady()); }
// Answers 1 for every visibility mode except 2.
int32_t ShadowMode(DIRECTOR_VALUE* out) { return DirValue_SetInt(out, PlayerModels_GetVisibilityMode() != 2 ? 1 : 0); }

// ---- Kind 5: the subject event, second view ----

int32_t Milestone(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    // Searches the possession of the subject event, not the current one, for an event of type 62.
    // Without a subject event or a possession the reference is null.
    const GAME_EVENT* e = EventOf(o);
    const int32_t p = e != nullptr ? EventLog_GetEventPossession(e) : -1;
    return DirValue_SetKindRef(out, 33, p != -1 ? EventLog_FindInPossession(p, 62) : nullptr);
}

float Timer73(const DIRECTOR_EVENT*) { return GameTimer_Get(73); }

// Built by hand because this getter takes the event and returns a bare float. The call tag and the
// getter member set here have to match, so change them together.
DIRECTOR_COLUMN TimerColumn()
{
    DIRECTOR_COLUMN c{DIRECTOR_KIND_FLOAT, DIRECTOR_CALL_EVENT_FLOAT, {}};
    c.getter.byEventFloat = &Timer73;
    return c;
}

int32_t Always(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, 1); }
// The pre-game information overlay keeps no value of its own: scripts always read 0.
int32_t PregameValue(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFloat(out, 0.0f); }

// Leads on to the kind 4 columns. Their getters take no object, so the 0 carried here is only a
// filler.
int32_t OverlaySpace(const DIRECTOR_EVENT*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetKindInt(out, 4, 0); }

DIRECTOR_COLUMN OverlaySpaceColumn()
{
    DIRECTOR_COLUMN c{4, DIRECTOR_CALL_EVENT_ARGUMENT, {}};
    c.getter.ofEvent = &OverlaySpace;
    return c;
}

// ---- Kind 6: the director speech channel ----

int32_t Silence(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // While commentary speaks the silence is 0, whatever the channel's own counter holds.
    return DirValue_SetFloat(out, Commentary_IsSpeaking() ? 0.0f : DirChannel_GetSilence());
}
int32_t Priority(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, DirChannel_GetPriority()); }
int32_t TimeLeft(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetFloat(out, DirChannel_GetTimeLeft()); }
int32_t SecondaryTime(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetFloat(out, SpeechPlayer_GetSecondaryQueuedTime(DirChannel_GetSpeechPlayer()));
}
int32_t StartEvent(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, DirChannel_GetStartEventType()); }

// Seconds from the latest event of the type before the latest ordinary event, within its
// possession, to that event; 9999 without one.
float SecondsSinceType(int32_t type)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    const int32_t p = latest != nullptr ? EventLog_GetEventPossession(latest) : -1;
    const GAME_EVENT* e = p != -1 ? EventLog_FindPreviousInPossession(p, type, latest) : nullptr;
    // A found event implies a latest one, since the possession stays -1 without it; that makes
    // reading latest here valid. The gap is measured between the two events, not up to the present
    // moment.
    return e != nullptr ? latest->gameTime - e->gameTime : kNoTime;
}

int32_t FreeToSpeak(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // An event of type 4 or 10 blocks speech while it lies less than 6 seconds before the latest
    // event: 5.9 is busy, exactly 6.0 is free, and the 9999 of a missing event is free too.
    const bool busy = DirChannel_IsLinePending() || SecondsSinceType(4) < 6.0f || SecondsSinceType(10) < 6.0f;
    return DirValue_SetInt(out, busy ? 0 : 1);
}

int32_t HighPriority(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, DirChannel_GetPriority() > 14 ? 1 : 0); }

// Side and topic are template arguments because a column holds a plain function; each pair used in
// the table becomes a getter of its own.
template <int32_t Side, int32_t Topic> int32_t TopicPlayer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, DirChannel_GetRecentTopicPlayer(Side, Topic));
}
template <int32_t Side> int32_t RecentPlayer(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    return DirValue_SetInt(out, DirChannel_GetRecentPlayer(Side));
}

int32_t Excitement(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, Commentary_ExcitementCategory()); }
int32_t LineId(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out) { return DirValue_SetInt(out, DirChannel_GetCurrentLineId()); }

// The analysis namespace: read at a new running gameplay time, the analysis runs again first.
int32_t Analysis(const DIRECTOR_VALUE*, DIRECTOR_VALUE* out)
{
    GameAnalysis_RunIfStale();
    return DirValue_SetKindInt(out, 9, 0);
}

int32_t QueuedAhead(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    const float ahead = DirChannel_GetQueuedAhead();
    // The marker value means there is no figure, so the script gets no answer rather than the
    // marker as a number.
    return ahead != DIRECTOR_NO_FLOAT ? DirValue_SetFloat(out, ahead) : 0;
}

// ---- Kinds 124 to 127: a team's calls ----

// The call codes of the defence sets by set index: the presses share 10, the traps 8 and 9.
constexpr int32_t kSetCodes[DIRKINDS_DEFENCE_SETS] = {-1, 11, 21, 19, 14, 20, 15, 13, 16, 23, 21, 22,
                                                     10, 10, 10, 8,  9,  9,  17, 17, 9,  24, -1, -1};

// The side of a game team: the home side's for the home team record, else the away side's.
TEAM_AI_RECORD* SideOf(const TEAM_RECORD* team)
{
    // A null team must stop here, or the comparison below would still pick one of the two sides
    // for it. Any record other than the home team's gets the away side.
    if (team == nullptr) return nullptr;
    return team == Game_GetHomeTeam() ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord();
}

int32_t SetCodeOf(TEAM_AI_RECORD* side) { return Director_DefenceSetCallCode(Defense_GetSet(side)); }

// Passes a team's call code on only when it lies between Low and High, both included. Code 10
// answers in the range from 7 up and gives no answer in 0 to 5. The test for -1 comes first
// because the widest range would otherwise let "no call" through.
template <int32_t Low, int32_t High> int32_t CallIn(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    const int32_t code = Director_TeamCallCode(Ref<TEAM_RECORD>(o));
    return code != -1 && code >= Low && code <= High ? DirValue_SetInt(out, code) : 0;
}

// Reads the defence set whether or not the team has the ball, unlike Director_TeamCallCode.
int32_t DefenceSetCode(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    TEAM_AI_RECORD* side = SideOf(Ref<TEAM_RECORD>(o));
    if (side == nullptr) return 0;
    const int32_t set = Defense_GetSet(side);
    // Set 0 answers 0 although its table code is -1, so it has to be caught before the lookup.
    // Sets 22 and 23, also -1 in the table, give no answer below.
    if (set == 0) return DirValue_SetInt(out, 0);
    const int32_t code = Director_DefenceSetCallCode(set);
    return code >= 7 ? DirValue_SetInt(out, code) : 0;
}

// The late-game offence strategy of the team's own side (a team value is never a side's team
// reference, so the side is found from the team itself).
int32_t OffenceStrategy(const DIRECTOR_VALUE* o, uint32_t, DIRECTOR_VALUE* out)
{
    TEAM_AI_RECORD* side = SideOf(Ref<TEAM_RECORD>(o));
    return side != nullptr ? DirValue_SetInt(out, Strategy_GetOffenseMode(side)) : 0;
}

int32_t FastBreakCheck(const DIRECTOR_VALUE*, uint32_t, DIRECTOR_VALUE* out)
{
    // Looks in the current possession for an event of type 58; the object passed in plays no part.
    return DirValue_SetKindRef(out, 157, EventLog_FindInPossession(EventLog_GetPossession(), 58));
}

// ---- Tables ----

const std::array<DIRECTOR_COLUMN, 5> k3 = {Object(1, &ReplayTime), Object(1, &ReplayShowing), Object(1, &PresentationSetting),
                                           Object(1, &PresentationSwitch), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k4 = {Plain(1, &TutorialReady), Plain(1, &ShadowMode), kEnd};
const std::array<DIRECTOR_COLUMN, 6> k5 = {Object(33, &Milestone), TimerColumn(), Object(1, &Always), Object(0, &PregameValue),
                                           OverlaySpaceColumn(), kEnd};
// The first argument of a column names the kind its getter writes: 0 goes with SetFloat, 1 with
// SetInt, 9 with the analysis value. A getter that changes its setter needs its column changed
// too.
const std::array<DIRECTOR_COLUMN, 20> k6 = {
    Object(0, &Silence),              Object(1, &Priority),            Object(0, &TimeLeft),            Object(0, &SecondaryTime),
    Object(1, &StartEvent),           Object(1, &FreeToSpeak),         Object(1, &HighPriority),        Object(1, &TopicPlayer<0, 4>),
    Object(1, &TopicPlayer<1, 4>),    Object(1, &TopicPlayer<0, 3>),   Object(1, &TopicPlayer<1, 3>),   Object(1, &TopicPlayer<0, 0>),
    Object(1, &TopicPlayer<1, 0>),    Object(1, &RecentPlayer<0>),     Object(1, &RecentPlayer<1>),     Object(1, &Excitement),
    Object(1, &LineId),               Object(0, &QueuedAhead),         Only(9, &Analysis),          kEnd,
};
// The first three columns share one code: whole, then only the defence part (7 and up), then only
// the offence part (0 to 5). Kinds 124 and 125 offer those two parts singly.
const std::array<DIRECTOR_COLUMN, 6> k126 = {Object(1, &CallIn<-0x7FFFFFFF, 0x7FFFFFFF>), Object(1, &CallIn<7, 0x7FFFFFFF>),
                                             Object(1, &CallIn<0, 5>), Object(1, &DefenceSetCode), Object(1, &OffenceStrategy), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k124 = {Object(1, &CallIn<7, 0x7FFFFFFF>), kEnd};
const std::array<DIRECTOR_COLUMN, 2> k125 = {Object(1, &CallIn<0, 5>), kEnd};
const std::array<DIRECTOR_COLUMN, 3> k127 = {Object(126, &Same<126>), Object(157, &FastBreakCheck), kEnd};

// The closing kEnd is left out of these counts. A column added or dropped by mistake stops the
// build here.
static_assert(k3.size() - 1 == 4 && k4.size() - 1 == 2 && k5.size() - 1 == 5 && k6.size() - 1 == 19);
static_assert(k126.size() - 1 == 5 && k124.size() - 1 == 1 && k125.size() - 1 == 1 && k127.size() - 1 == 2);

const DIRVALUE_KIND_ENTRY kKinds[] = {
    Entry(3, k3), Entry(4, k4), Entry(5, k5), Entry(6, k6), Entry(126, k126), Entry(124, k124), Entry(125, k125), Entry(127, k127),
};

}  // namespace

// A negative index gives 10 as well: -1 and 24 both answer 10, while 1 answers 11 and 23 answers
// -1.
int32_t Director_DefenceSetCallCode(int32_t set) { return set >= 0 && set < DIRKINDS_DEFENCE_SETS ? kSetCodes[set] : 10; }

// Offence codes run from 0 to 5 and defence codes from 8 up, so one number tells which side of the
// ball the team is on. The ranges given to CallIn depend on that gap.
int32_t Director_TeamCallCode(const TEAM_RECORD* team)
{
    TEAM_AI_RECORD* side = SideOf(team);
    // The marker at the start of the possession says which side is on offence; without it the two
    // cases below can't be told apart.
    const TEAM_SITUATION* start = EventLog_GetPossessionStart(EventLog_GetPossession());
    if (side == nullptr || start == nullptr) return -1;
    if (side == start->offence) {
        const TEAM_CALL_RECORD* call = TeamControl_GetOffenseCall();
        if (call == nullptr) return -1;
        // Types 2 and 3 share code 3. A call of any other type gives 0, which still means a call
        // exists; having no call is the -1 above.
        switch (call->type) {
            case 0: return 1;
            case 1: return 2;
            case 2:
            case 3: return 3;
            case 4: return 4;
            case 5: return 5;
            default: return 0;
        }
    }
    return side->control != nullptr ? SetCodeOf(side) : -1;
}

const DIRVALUE_KIND_ENTRY* PresentKinds_GetKindTables(uint32_t* count)
{
    *count = static_cast<uint32_t>(sizeof kKinds / sizeof kKinds[0]);
    return kKinds;
}
