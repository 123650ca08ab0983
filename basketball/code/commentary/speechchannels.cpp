/*
 * Owns three speech channels: presentation commentary, play-by-play and the arena announcer. Each
 * pairs a voice with a speech player that works on it, and SpeechChannel_Start and
 * SpeechChannel_Stop open and close the pair. Say functions resolve a line and its variation,
 * queue it in a batch and set the output; the Update functions then advance the players. Calls on
 * a closed channel mostly do nothing or return 0 or null. Play-by-play also drives the
 * presentation sequences, which borrow its voice and the announcer's: it polls them, resets them
 * and stops some before it speaks.
 */
#include "basketball/code/commentary/speechchannels.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include <cstring>

#include "basketball/code/ai/eventquery.h"
#include "basketball/code/commentary/commentary.h"
#include "common/code/audio/gamesound.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "basketball/code/commentary/presseq.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/commentary/commentaryvariant.h"
#include "basketball/code/director/subjects.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gamedata.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kCommentaryBank = 0x4F018C96u;
// Shared by the play-by-play and arena announcer channels, which both open their voices in this
// bank's format.
constexpr NAME_HASH kPlayByPlayBank = 0x3B8FA821u;
constexpr int32_t kDirectOutput = -1;

// The lookups are borrowed: the channel stores the pointers and never frees them, so they must
// stay valid while it is open. The talking flag is set by PresentationSpeech_StartTalk and cleared
// by the player's end callback.
struct PRESENTATION {
    SPEECH_CHANNEL channel;
    int32_t talking;
    int32_t subject;
    SPEECH_LOOKUP* aggregate;
    SPEECH_LOOKUP* players;
    SPEECH_LOOKUP* teams;
    SPEECH_LOOKUP* optional;
};

// The nameMode field selects the volume group: 0 is play-by-play, 1 the arena announcer, anything
// else the arena music. The volume field keeps the base level that PlayByPlay_ApplyOutput scales.
struct PLAY_BY_PLAY {
    SPEECH_CHANNEL channel;
    int32_t talking;
    int32_t nameMode;
    float volume;
    SPEECH_LOOKUP* lines;
    SPEECH_LOOKUP* names;
};

struct ANNOUNCER {
    SPEECH_CHANNEL channel;
    SPEECH_LOOKUP* lines;
};

PRESENTATION g_presentation;
PLAY_BY_PLAY g_pbp;
ANNOUNCER g_announcer;

int32_t GameType() { return GameSettings_GetGameType(); }
bool Practice() { return GameType() == 4; }
bool SpecialEvent() { return GameType() == 7 || GameType() == 8; }
// Subtype 4 counts only within game types 7 and 8. Several play-by-play gates let this event
// through although special events are otherwise quiet.
bool StreetEvent() { return SpecialEvent() && GameSettings_GetSubType() == 4; }
bool CommentaryOff() { return Commentary_GetOffState() != COMMENTARY_ON; }
// Practice games and special events say nothing on the play-by-play.
bool PlayByPlayQuiet() { return Practice() || SpecialEvent(); }

// Passing a null location makes this a pure existence test. A null lookup counts as having no
// lines.
bool Exists(SPEECH_LOOKUP* lookup, int32_t id, int32_t category, int32_t variation)
{
    return lookup != nullptr && lookup->Find(id, category, variation, nullptr) != 0;
}

// Points into the live player's own copy of the record, so the result should not outlive that
// player. Null when the subject matches no player.
const PLAYER_RECORD* PlayerOf(int32_t subject)
{
    GAME_PLAYER* p = Director_GetPlayerById(subject);
    return p != nullptr ? &p->copy : nullptr;
}

// The last name is spoken first when bit 0 of the record's byte 114 is set.
bool LastNameFirst(const PLAYER_RECORD* p) { return ((p->word112 >> 16) & 1u) != 0; }

// Types 1 and 2 force a reading. Any other type lets the record decide: word32 of 0x10 has a bit
// of 0x18 set and gives 12, while 0x04 has none and gives 14.
int32_t Reading(const PLAYER_RECORD* p, int32_t type)
{
    if (type == 1) return 12;
    if (type == 2) return 14;
    return (p->word32 & 0x18u) != 0 ? 12 : 14;
}

// A name's speech id (first or last), or the number line when the names lack it in that reading.
int32_t UsableName(const PLAYER_RECORD* p, bool first, int32_t reading, bool* usable)
{
    // An id of -1 or 0 means there is no recorded name, and a valid id must also exist in the
    // names lookup in this reading.
    const int32_t id = first ? Roster_FirstNameSpeechId(p) : Roster_LastNameSpeechId(p);
    *usable = id != -1 && id != 0 && Exists(g_pbp.names, id, 0, reading);
    // The number line is returned without checking that it exists; the usable flag tells the
    // caller which kind of id it got.
    return *usable ? id : Commentary_PlayerNumberId(p);
}

// For some lines the variation carries a fact of the game, so it has to be computed and not
// picked. These are tried first, and all other ids get a variation from the lookup.
int32_t PlayByPlayVariation(SPEECH_LOOKUP* lookup, int32_t* id, int32_t category)
{
    struct SPECIAL {
        int32_t low, high;
        int32_t (*function)(int32_t);
    };
    static const SPECIAL kSpecial[] = {
        {44001, 44002, DirectorVariation_HomeTeamSpeechId}, {44031, 44031, DirectorVariation_HomeTeamSpeechId},
        {44208, 44208, DirectorVariation_HomeTeamSpeechId}, {44209, 44209, DirectorVariation_HomeTeamSpeechId},
        {44210, 44210, DirectorVariation_HomeTeamSpeechId}, {44221, 44226, DirectorVariation_HomeTeamSpeechId},
        {44231, 44239, DirectorVariation_HomeTeamSpeechId}, {44241, 44242, DirectorVariation_HomeTeamSpeechId},
        {44020, 44020, DirectorVariation_SpotlightLengthInches}, {44021, 44021, DirectorVariation_SpotlightCount336},
        {44022, 44022, DirectorVariation_SpotlightLinkedNumber}, {44125, 44125, DirectorVariation_OpposingTeamId},
        {44140, 44140, DirectorVariation_PlayerFouls},          {44141, 44141, DirectorVariation_TeamFouls},
        {44142, 44142, DirectorVariation_Type32Code},           {44150, 44150, DirectorVariation_Type44TeamId},
        {44151, 44151, DirectorVariation_Type15TeamId},         {44170, 44170, DirectorVariation_Period},
        {44178, 44178, DirectorVariation_HigherScore},          {44179, 44179, DirectorVariation_LowerScore},
        {44220, 44220, DirectorVariation_Type5PlayerId},        {44228, 44230, DirectorVariation_RecentPlayerId},
        {44240, 44240, DirectorVariation_Type32PlayerId},
    };
    for (const SPECIAL& s : kSpecial)
        if (*id >= s.low && *id <= s.high) return s.function(*id);
    // Variation 1 is the fallback when there is no lookup or it has nothing to pick.
    int32_t v = 1;
    if (lookup == nullptr || !lookup->PickVariation(*id, category, &v, SPEECH_VARIATION_LOWEST, SPEECH_VARIATION_HIGHEST))
        return 1;
    return v;
}

void PresentationEnd() { g_presentation.talking = 0; }
void PlayByPlayEnd() { g_pbp.talking = 0; }
// Play-by-play lines get no prefix; the presentation channel passes Commentary_NameReading in this
// place.
int32_t NoPrefix(SPEECH_LOOKUP*, int32_t, int32_t, int32_t, int32_t*, int32_t) { return 0; }

int32_t AnnouncerVariation(int32_t* id, int32_t category) { return PlayByPlayVariation(g_announcer.lines, id, category); }

// The player's name id for lines recorded once per player or team.
bool SubjectVariation(int32_t subject, int32_t* variation)
{
    // Class 0 is a player and class 1 a team. For any other class, or a subject that cannot be
    // found, the result is false and the variation is left unwritten.
    const int32_t cls = Commentary_SubjectClass(subject);
    if (cls == 0) {
        const PLAYER_RECORD* p = PlayerOf(subject);
        if (p == nullptr) return false;
        *variation = Commentary_PlayerNameId(p, 0);
        return true;
    }
    if (cls == 1) {
        TEAM_RECORD* t = Director_GetTeamById(subject);
        if (t == nullptr) return false;
        *variation = Commentary_TeamSpeechId(t);
        return true;
    }
    return false;
}

}  // namespace

// ---- The common channel ----

const AUDIO_STREAM_BANK* SpeechChannel_FindBank(NAME_HASH name)
{
    return static_cast<const AUDIO_STREAM_BANK*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_AUSB, nullptr, 0}));
}

// Returns 0 if the bank is not loaded, the voice cannot open or the player fails to initialise.
// The voice is opened in the bank's format before the player is built on top of it.
int32_t SpeechChannel_Start(SPEECH_CHANNEL* c, NAME_HASH bank, SPEECH_VARIATION_CALLBACK variation,
                            SPEECH_CATEGORY_CALLBACK category, SPEECH_PREFIX_CALLBACK prefix,
                            SPEECH_VALIDATE_CALLBACK validate, SPEECH_END_CALLBACK_FN end, const VOLUME_GROUP* group)
{
    // Closing first makes it valid to start a channel that is already open.
    SpeechChannel_Stop(c);
    c->bank = SpeechChannel_FindBank(bank);
    if (c->bank == nullptr || !Voice_Play(&c->voice, kDirectOutput, &c->bank->format, 1)) return 0;
    c->active = SpeechPlayer_Init(&c->player, &c->voice, variation, category, prefix, validate, end, group);
    return c->active;
}

void SpeechChannel_Stop(SPEECH_CHANNEL* c)
{
    // The player works on this voice, so it is stopped and torn down before the voice is released.
    if (c->active) {
        SpeechPlayer_Stop(&c->player);
        SpeechPlayer_Destroy(&c->player);
        SpeechPlayer_Release(&c->player);
    }
    // Outside the test on purpose: if the voice opened but the player failed to initialise, active
    // is 0 and the voice still has to be released.
    Voice_Release(&c->voice);
    c->active = 0;
}

// ---- Presentation ----

void PresentationSpeech_Start(SPEECH_LOOKUP* aggregate, SPEECH_LOOKUP* players, SPEECH_LOOKUP* teams, SPEECH_LOOKUP* optional)
{
    PRESENTATION& p = g_presentation;
    // A second start while open is ignored, and the lookups of the first one stay in use.
    if (p.channel.active) return;
    p.aggregate = aggregate;
    p.players = players;
    p.teams = teams;
    p.optional = optional;
    p.talking = 0;
    if (!SpeechChannel_Start(&p.channel, kCommentaryBank, Commentary_LineVariation, Commentary_LineCategory,
                             Commentary_NameReading, Commentary_ResolveLine, PresentationEnd, PresentationSpeechGroup()))
        return;
    // The handle belongs to the player, so its levels are set only after the channel has started.
    VoiceHandle_SetEffectLevel(&p.channel.player.handle, 5000.0f);
    VoiceHandle_SetFrontBack(&p.channel.player.handle, 1.0f);
    VoiceHandle_SetVolume(&p.channel.player.handle, 1.0f);
}

void PresentationSpeech_Stop() { SpeechChannel_Stop(&g_presentation.channel); }

void PresentationSpeech_Update(float dt)
{
    if (g_presentation.channel.active) SpeechPlayer_Update(&g_presentation.channel.player, dt);
}

int32_t PresentationSpeech_IsActive() { return g_presentation.channel.active; }
int32_t PresentationSpeech_IsPlaying() { return g_presentation.channel.active ? SpeechPlayer_IsPlaying(&g_presentation.channel.player) : 0; }

// Silences the speech but keeps the channel open for further lines.
void PresentationSpeech_StopSpeech()
{
    if (g_presentation.channel.active) SpeechPlayer_Stop(&g_presentation.channel.player);
}

void PresentationSpeech_BeginBatch()
{
    if (g_presentation.channel.active) SpeechPlayer_BeginBatch(&g_presentation.channel.player);
}

int32_t PresentationSpeech_EndBatch() { return g_presentation.channel.active ? SpeechPlayer_EndBatch(&g_presentation.channel.player) : 0; }

int32_t PresentationSpeech_AddCallback(SOUND_QUEUE_CALLBACK callback, void* user)
{
    return g_presentation.channel.active ? SpeechPlayer_AddCallback(&g_presentation.channel.player, callback, user) : 0;
}

// This pointer and the voice below are null while the channel is closed, and they refer to storage
// that is torn down when it stops, so fetch them afresh for each use.
SPEECH_PLAYER* PresentationSpeech_GetPlayer() { return g_presentation.channel.active ? &g_presentation.channel.player : nullptr; }
SOUND_VOICE* PresentationSpeech_GetVoice() { return g_presentation.channel.active ? &g_presentation.channel.voice : nullptr; }

int32_t PresentationSpeech_StartTalk()
{
    if (!g_presentation.channel.active) return 0;
    // Set before the end callback is armed, so a callback that fires at once is not overwritten
    // and the flag cannot stick.
    g_presentation.talking = 1;
    SpeechPlayer_ArmEndCallback(&g_presentation.channel.player);
    return 1;
}

int32_t PresentationSpeech_IsTalking() { return g_presentation.channel.active ? g_presentation.talking : 0; }

int32_t PresentationSpeech_SayLine(int32_t id) { return PresentationSpeech_SayLineVariation(id, -1); }

int32_t PresentationSpeech_SayLineVariation(int32_t id, int32_t variation)
{
    if (!g_presentation.channel.active) return 0;
    return SpeechPlayer_QueueLine(&g_presentation.channel.player, g_presentation.aggregate, id, variation, -1);
}

// Keeps the low 16 bits as an unsigned number: -1 is stored and read back as 65535.
void PresentationSpeech_SetSubject(int32_t subject) { g_presentation.subject = static_cast<uint16_t>(subject); }
int32_t PresentationSpeech_GetSubject() { return g_presentation.subject; }

// The subject's class chooses the lookup that holds its name; classes other than 0 to 2 are
// refused with 0.
int32_t PresentationSpeech_SayName(int32_t subject)
{
    PRESENTATION& p = g_presentation;
    if (!p.channel.active) return 0;
    SPEECH_LOOKUP* lookup = nullptr;
    switch (Commentary_SubjectClass(subject)) {
        case 0: lookup = p.players; break;
        case 1: lookup = p.teams; break;
        case 2: lookup = p.optional; break;
        default: return 0;
    }
    return SpeechPlayer_QueueLine(&p.channel.player, lookup, Commentary_SubjectSpeechId(subject), 16, -1);
}

// ---- Play-by-play ----

void PlayByPlay_Start(SPEECH_LOOKUP* lines, SPEECH_LOOKUP* names, int32_t oneVoice)
{
    // Quiet game types open no channel unless this is the street event or a highlight is being
    // created.
    if (PlayByPlayQuiet() && !StreetEvent() && !HighlightCreate_IsActive()) return;
    if (oneVoice && HighlightCreate_IsActive()) return;
    PLAY_BY_PLAY& p = g_pbp;
    if (!oneVoice) SpeechChannel_Stop(&p.channel);
    p.lines = lines;
    p.names = names;
    p.volume = 1.0f;
    p.talking = 0;
    // The lambda captures nothing so that it can convert to a plain callback pointer. It reads
    // g_pbp.lines when called, which is why the lookups are stored before the channel starts.
    if (!SpeechChannel_Start(&p.channel, kPlayByPlayBank, [](int32_t* id, int32_t c) { return PlayByPlayVariation(g_pbp.lines, id, c); },
                             PlayByPlay_LineCategory, NoPrefix, PlayByPlay_ValidateLine, PlayByPlayEnd,
                             oneVoice ? PresentationSpeechGroup() : PlayByPlayGroup()))
        return;
    VoiceHandle_SetPan(&p.channel.player.handle, 0.0f);
    VoiceHandle_SetFrontBack(&p.channel.player.handle, 0.0f);
    // Surround output replaces the front/back value of 0 set just before.
    if (Audio_IsSurround()) VoiceHandle_SetFrontBack(&p.channel.player.handle, 0.5f);
    // Assigned directly because PlayByPlay_SetNameMode would replace the volume group just chosen
    // for oneVoice.
    p.nameMode = 0;
}

void PlayByPlay_Stop()
{
    PLAY_BY_PLAY& p = g_pbp;
    if (!p.channel.active) return;
    SpeechPlayer_Stop(&p.channel.player);
    // The hooks run while the channel is still open, so they can still reach its voice.
    if (StreetEvent()) EventClip_EndHook();
    PresSeq_EndHooks();
    SpeechChannel_Stop(&p.channel);
}

void PlayByPlay_Update(float dt)
{
    if (!g_pbp.channel.active) return;
    if (PlayByPlayQuiet() && !StreetEvent() && !HighlightCreate_IsActive()) return;
    SpeechPlayer_Update(&g_pbp.channel.player, dt);
    // Polled here even for the sequences on the arena announcer's voice. An update that returns
    // early above therefore does not free a finished sequence's slot.
    PresSeq_Poll();
    // Clears the flag by polling as well, so talk ends even if the end callback has not cleared
    // it.
    if (!SpeechPlayer_IsPlaying(&g_pbp.channel.player)) g_pbp.talking = 0;
}

int32_t PlayByPlay_IsStarted() { return g_pbp.channel.active; }
int32_t PlayByPlay_IsPlaying() { return g_pbp.channel.active ? SpeechPlayer_IsPlaying(&g_pbp.channel.player) : 0; }

// Speech in a name mode other than 0, such as a line from PlayByPlay_SaySubjectLine, is not cut
// off by this.
void PlayByPlay_StopSpeech()
{
    if (g_pbp.channel.active && g_pbp.nameMode == 0) SpeechPlayer_Stop(&g_pbp.channel.player);
}

void PlayByPlay_BeginBatch()
{
    if (g_pbp.channel.active) SpeechPlayer_BeginBatch(&g_pbp.channel.player);
}

int32_t PlayByPlay_EndBatch() { return g_pbp.channel.active ? SpeechPlayer_EndBatch(&g_pbp.channel.player) : 0; }
int32_t PlayByPlay_AddPause(float seconds) { return g_pbp.channel.active ? SpeechPlayer_AddPause(&g_pbp.channel.player, seconds) : 0; }
VOICE_HANDLE* PlayByPlay_GetVoiceHandle() { return g_pbp.channel.active ? &g_pbp.channel.player.handle : nullptr; }
SOUND_VOICE* PlayByPlay_GetVoice() { return g_pbp.channel.active ? &g_pbp.channel.voice : nullptr; }
SPEECH_PLAYER* PlayByPlay_GetPlayer() { return g_pbp.channel.active ? &g_pbp.channel.player : nullptr; }

// Remembers the level because PlayByPlay_ApplyOutput sets the handle's volume again from it. A
// call on a closed channel is lost, and starting resets the level to 1.
void PlayByPlay_SetVolume(float volume)
{
    if (!g_pbp.channel.active) return;
    g_pbp.volume = volume;
    SpeechPlayer_SetVolume(&g_pbp.channel.player, volume);
}

int32_t PlayByPlay_ReopenVoice()
{
    if (!g_pbp.channel.active || g_pbp.channel.bank == nullptr) return 0;
    return Voice_Reformat(&g_pbp.channel.voice, &g_pbp.channel.bank->format);
}

int32_t PlayByPlay_GetNameMode() { return g_pbp.nameMode; }

int32_t PlayByPlay_StartTalk()
{
    if (!g_pbp.channel.active) return 0;
    // Unlike PlayByPlay_Start, this makes no exception for the street event, so talk is refused
    // there unless a highlight is being created.
    if ((PlayByPlayQuiet() && !HighlightCreate_IsActive()) || g_pbp.nameMode != 0) return 0;
    g_pbp.talking = 1;
    SpeechPlayer_ArmEndCallback(&g_pbp.channel.player);
    return 1;
}

// Not a pure query: in a name mode other than 0 it also drops the talking flag, so an old talk
// does not reappear when the mode returns to 0.
int32_t PlayByPlay_IsTalking()
{
    if (g_pbp.nameMode != 0) {
        g_pbp.talking = 0;
        return 0;
    }
    return g_pbp.channel.active ? g_pbp.talking : 0;
}

void PlayByPlay_SetNameMode(int32_t mode)
{
    // Stored even when the channel is closed; the group is applied to both the player's handle and
    // the voice if it is open.
    g_pbp.nameMode = mode;
    const VOLUME_GROUP* group = mode == 0 ? PlayByPlayGroup() : mode == 1 ? ArenaAnnouncerGroup() : ArenaMusicGroup();
    if (g_pbp.channel.active) {
        VoiceHandle_SetVolumeGroup(&g_pbp.channel.player.handle, group);
        Voice_SetVolumeGroup(&g_pbp.channel.voice, group);
    }
}

// Returns the voice to the play-by-play group and resets the sequences; the clip bank is looked up
// only in the street event.
void PlayByPlay_ResetNameMode()
{
    PlayByPlay_SetNameMode(0);
    PresSeq_ResetAll();
    if (StreetEvent()) EventClip_Reset();
}

int32_t PlayByPlay_LineCategory(int32_t id)
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    TEAM_RECORD* home = Game_GetHomeTeam();
    auto isHome = [&](const TEAM_RECORD* t) { return t != nullptr && home != nullptr && t == home; };
    const TEAM_RECORD* own = latest != nullptr ? EventLog_GetEventTeamData(latest) : nullptr;
    if (id == 3013 || id == 3014 || id == 3024 || id == 3066 || id == 3067) return isHome(own) ? 1 : 0;
    if ((id >= 3015 && id <= 3023) || id == 3028 || id == 3029 || id == 3061 || id == 3065) return isHome(own) ? 0 : 1;
    // These lines go by the team that was whistled, not the team of the event.
    if ((id >= 3035 && id <= 3037) || id == 3039 || id == 3040 || id == 3047 || id == 44125 || (id >= 44130 && id <= 44143))
        return isHome(latest != nullptr ? GameEvent_GetWhistledTeam(latest) : nullptr) ? 0 : 1;
    if (id >= 44110 && id <= 44121) return isHome(latest != nullptr ? EventLog_GetEventThirdTeam(latest) : nullptr) ? 0 : 1;
    return 0;
}

int32_t PlayByPlay_PickVariation(int32_t* id, int32_t category) { return PlayByPlayVariation(g_pbp.lines, id, category); }

// Tries to rescue a line that lacks the requested recording and writes the replacement back
// through the pointers. The order is the exact line, the opposite category with the same
// variation, then the generic variation in the original category. Returns 0 if all fail.
int32_t PlayByPlay_ValidateLine(SPEECH_LOOKUP* lookup, int32_t* id, int32_t* category, int32_t* variation)
{
    if (lookup != nullptr && lookup == g_pbp.lines) {
        if (Exists(lookup, *id, *category, *variation)) return 1;
        // Only 0 and 1 are swapped; any other category has no counterpart and skips the second
        // attempt.
        const int32_t other = *category == 0 ? 1 : *category == 1 ? 0 : *category;
        if (other != *category && Exists(lookup, *id, other, *variation)) {
            *category = other;
            return 1;
        }
        if (Exists(lookup, *id, *category, COMMENTARY_GENERIC)) {
            *variation = COMMENTARY_GENERIC;
            return 1;
        }
        return 0;
    }
    // Names have no substitute: the exact recording exists or the line is rejected. A lookup that
    // is neither of the channel's two is rejected as well.
    if (lookup != nullptr && lookup == g_pbp.names) return Exists(lookup, *id, *category, *variation) ? 1 : 0;
    return 0;
}

void PlayByPlay_ApplyOutput(float scale, float effectLevel)
{
    if (!g_pbp.channel.active) return;
    // The scale applies to the handle and not to the stored volume, so repeated calls do not
    // compound: 0.8 scaled by 0.5 gives 0.4 each time.
    VoiceHandle_SetVolume(&g_pbp.channel.player.handle, g_pbp.volume * scale);
    VoiceHandle_SetEffectLevel(&g_pbp.channel.player.handle, effectLevel);
}

int32_t PlayByPlay_IsAllowed()
{
    if (HighlightCreate_IsActive() || StreetEvent()) return 1;
    return PlayByPlayQuiet() ? 0 : 1;
}

void PlayByPlay_SayLine(int32_t id, int32_t type)
{
    PLAY_BY_PLAY& p = g_pbp;
    if (!p.channel.active || CommentaryOff() || PlayByPlayQuiet()) return;
    // Stops the loop and the countdowns, which sound on the arena announcer's voice, so they do
    // not run on beside this line. The loop fades while a countdown is cut; the crowd line, number
    // 3, is not asked to stop.
    for (int32_t n = 0; n < 3; ++n) PresSeq_Stop(n);
    // Type 1 forces category 0 and type 2 forces category 1; any other type derives it from the
    // latest event.
    const int32_t category = type == 1 ? 0 : type == 2 ? 1 : PlayByPlay_LineCategory(id);
    const int32_t variation = PlayByPlay_PickVariation(&id, category);
    // Joins a batch the caller has already opened. Only the call that opened a batch adds the half
    // second pause and closes it, so a caller can string several lines together.
    const bool opened = !SpeechPlayer_IsBatchOpen(&p.channel.player);
    if (opened) {
        SpeechPlayer_BeginBatch(&p.channel.player);
        SpeechPlayer_AddPause(&p.channel.player, 0.5f);
    }
    SpeechPlayer_QueueLine(&p.channel.player, p.lines, id, variation, category);
    if (opened) SpeechPlayer_EndBatch(&p.channel.player);
    PlayByPlay_ApplyOutput(1.0f, 20000.0f);
    PlayByPlay_SetNameMode(0);
}

// The firstSpoken argument means the order of speaking, not the first name. For a player whose
// last name comes first the choice is flipped, so 1 says the last name and 0 the first.
void PlayByPlay_SayName(int32_t firstSpoken, int32_t subject, int32_t type)
{
    PLAY_BY_PLAY& p = g_pbp;
    if (!p.channel.active || PlayByPlayQuiet() || CommentaryOff()) return;
    const bool opened = !SpeechPlayer_IsBatchOpen(&p.channel.player);
    if (opened) SpeechPlayer_BeginBatch(&p.channel.player);
    const int32_t cls = Commentary_SubjectClass(subject);
    if (cls == 0) {
        if (const PLAYER_RECORD* pl = PlayerOf(subject)) {
            bool first = firstSpoken != 0;
            if (LastNameFirst(pl)) first = !first;
            const int32_t reading = Reading(pl, type);
            bool usable = false;
            const int32_t id = UsableName(pl, first, reading, &usable);
            // When the name is not recorded in this reading, the id is the player's number line,
            // so something is still queued.
            SpeechPlayer_QueueLine(&p.channel.player, p.names, id, reading, 0);
        }
    } else if (cls == 1) {
        SpeechPlayer_QueueLine(&p.channel.player, p.names, Commentary_SubjectSpeechId(subject), -1, -1);
    }
    if (opened) SpeechPlayer_EndBatch(&p.channel.player);
    PlayByPlay_ApplyOutput(1.0f, 20000.0f);
}

// Asks for the name spoken second, so for a player whose last name comes first this says the first
// name.
void PlayByPlay_SayLastName(int32_t subject, int32_t type) { PlayByPlay_SayName(0, subject, type); }
void PlayByPlay_SayFirstName(int32_t subject, int32_t type) { PlayByPlay_SayName(1, subject, type); }

void PlayByPlay_SayFullName(int32_t subject, int32_t type)
{
    PLAY_BY_PLAY& p = g_pbp;
    if (!p.channel.active || Practice()) return;
    // The nested PlayByPlay_SayName calls find this batch open and add to it, so both names are
    // queued together.
    const bool opened = !SpeechPlayer_IsBatchOpen(&p.channel.player);
    if (opened) SpeechPlayer_BeginBatch(&p.channel.player);
    const PLAYER_RECORD* pl = Commentary_SubjectClass(subject) == 0 ? PlayerOf(subject) : nullptr;
    if (pl == nullptr) {
        if (opened) SpeechPlayer_EndBatch(&p.channel.player);
        return;
    }
    const bool swapped = LastNameFirst(pl);
    const int32_t reading = Reading(pl, type);
    bool firstUsable = false, secondUsable = false;
    // The returned ids are ignored; these two calls only find out which names are recorded.
    UsableName(pl, !swapped, reading, &firstUsable);  // the name spoken first
    UsableName(pl, swapped, reading, &secondUsable);
    // Both names are said only when both are recorded. Otherwise mixing a name with the number
    // line, or saying the number twice, is avoided by a single call.
    if (firstUsable && secondUsable) {
        PlayByPlay_SayName(1, subject, type);
        PlayByPlay_SayName(0, subject, type);
    } else {
        // One call for the name that is not usable: it says the number line once.
        PlayByPlay_SayName(firstUsable ? 0 : 1, subject, type);
    }
    if (opened) SpeechPlayer_EndBatch(&p.channel.player);
}

void PlayByPlay_SaySubjectLine(int32_t id, int32_t subject)
{
    PLAY_BY_PLAY& p = g_pbp;
    if (!p.channel.active || PlayByPlayQuiet() || CommentaryOff()) return;
    const bool opened = !SpeechPlayer_IsBatchOpen(&p.channel.player);
    if (opened) SpeechPlayer_BeginBatch(&p.channel.player);
    int32_t variation = 0;
    // The line must have been recorded for this very player or team, in category 0. This is
    // checked before any sequence is stopped, so a missing line disturbs nothing.
    if (!SubjectVariation(subject, &variation) || !Exists(p.lines, id, 0, variation)) {
        if (opened) {
            // Abandons the batch by hand, without SpeechPlayer_EndBatch, and empties its queue. A
            // batch opened by the caller is left intact.
            p.channel.player.batchOpen = 0;
            SoundQueue_Clear(&p.channel.player.main);
        }
        return;
    }
    for (int32_t n = 0; n < 3; ++n) PresSeq_Stop(n);
    SpeechPlayer_QueueLine(&p.channel.player, p.lines, id, variation, 0);
    if (opened) SpeechPlayer_EndBatch(&p.channel.player);
    PlayByPlay_ApplyOutput(1.0f, 20000.0f);
    // Moves the voice to the arena announcer's group. While this mode lasts, PlayByPlay_StopSpeech
    // does nothing and PlayByPlay_StartTalk refuses; PlayByPlay_SayLine returns to mode 0.
    PlayByPlay_SetNameMode(1);
}

// ---- Arena announcer ----

void ArenaAnnouncer_Start(SPEECH_LOOKUP* lines)
{
    if (Practice() && !HighlightCreate_IsActive()) return;
    // Stored before the start because AnnouncerVariation reads it from the global. This channel
    // supplies no category, prefix, validation or end callback, so it keeps no talking flag.
    g_announcer.lines = lines;
    SpeechChannel_Start(&g_announcer.channel, kPlayByPlayBank, AnnouncerVariation, nullptr, nullptr, nullptr, nullptr,
                        ArenaAnnouncerGroup());
}

void ArenaAnnouncer_Stop() { SpeechChannel_Stop(&g_announcer.channel); }

void ArenaAnnouncer_Update(float dt)
{
    if (g_announcer.channel.active && !Practice()) SpeechPlayer_Update(&g_announcer.channel.player, dt);
}

// Also the last step of the announcer fade begun by PresSeq_Stop with a negative number.
void ArenaAnnouncer_StopSpeech()
{
    if (g_announcer.channel.active) SpeechPlayer_Stop(&g_announcer.channel.player);
}

// Reports 0 in practice games and special events even when the channel is open, unless a highlight
// is being created. ArenaAnnouncer_GetVoice checks only whether the channel is open.
int32_t ArenaAnnouncer_IsActive()
{
    if ((Practice() || SpecialEvent()) && !HighlightCreate_IsActive()) return 0;
    return g_announcer.channel.active;
}

int32_t ArenaAnnouncer_IsPlaying() { return g_announcer.channel.active ? SpeechPlayer_IsPlaying(&g_announcer.channel.player) : 0; }
SOUND_VOICE* ArenaAnnouncer_GetVoice() { return g_announcer.channel.active ? &g_announcer.channel.voice : nullptr; }
int32_t ArenaAnnouncer_PickVariation(int32_t* id, int32_t category) { return AnnouncerVariation(id, category); }

void ArenaAnnouncer_SaySubjectLine(int32_t id, int32_t subject)
{
    ANNOUNCER& a = g_announcer;
    if (!a.channel.active || Practice() || CommentaryOff()) return;
    // Subject 0 means a line about nobody in particular: the variation stays -1 and the existence
    // check is skipped. Any other subject needs its own recording, or the call returns before a
    // batch is opened.
    int32_t variation = -1;
    if (subject != 0) {
        if (!SubjectVariation(subject, &variation) || !Exists(a.lines, id, 0, variation)) return;
    }
    const bool opened = !SpeechPlayer_IsBatchOpen(&a.channel.player);
    if (opened) SpeechPlayer_BeginBatch(&a.channel.player);
    SpeechPlayer_QueueLine(&a.channel.player, a.lines, id, variation, 0);
    if (opened) SpeechPlayer_EndBatch(&a.channel.player);
    VoiceHandle_SetVolumeGroup(&a.channel.player.handle, ArenaAnnouncerGroup());
    // The loop and PresSeq_Stop fade this same voice towards 0, so full volume is set again to
    // keep the line audible.
    Voice_SetVolume(&a.channel.voice, 1.0f);
    VoiceHandle_SetFrontBack(&a.channel.player.handle, 0.3f);
}

// ---- Director functions ----

void PlayByPlay_CmdSayLine(uint32_t id, uint32_t type) { PlayByPlay_SayLine(static_cast<int32_t>(id), static_cast<int32_t>(type)); }
// The commands pass both words on whole, unlike the sequence commands, which keep only the low 16
// bits.
void PlayByPlay_CmdSaySubjectLine(uint32_t id, uint32_t subject) { PlayByPlay_SaySubjectLine(static_cast<int32_t>(id), static_cast<int32_t>(subject)); }
void ArenaAnnouncer_CmdSaySubjectLine(uint32_t id, uint32_t subject) { ArenaAnnouncer_SaySubjectLine(static_cast<int32_t>(id), static_cast<int32_t>(subject)); }
// A type other than 1 or 2, such as 0, leaves the choice of reading to the player's record.
void PlayByPlay_CmdSayFullName(uint32_t subject, uint32_t type) { PlayByPlay_SayFullName(static_cast<int32_t>(subject), static_cast<int32_t>(type)); }
void PlayByPlay_CmdSayLastName(uint32_t subject, uint32_t type) { PlayByPlay_SayLastName(static_cast<int32_t>(subject), static_cast<int32_t>(type)); }
