/*
 * Owns the single commentary object on the game heap and moves it between the stopped, front-end
 * and game phases, which decide what the frame update steps. Each start first binds the speech
 * indexes to the loaded resources, then hands pointers into the object to the speech modules, so
 * those modules must be stopped before the object goes. The rest turns players, teams and subjects
 * into speech ids and settles which category and variation of a line is spoken, falling back step
 * by step when a recording is absent.
 */
#include "basketball/code/commentary/commentary.h"

#include <new>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/commentary/arenaqueues.h"
#include "basketball/code/commentary/dirspeech.h"
#include "basketball/code/commentary/presentation.h"
#include "basketball/code/commentary/speechchannels.h"
#include "basketball/code/commentary/speechplayer.h"
#include "basketball/code/commentary/speechtracking.h"
#include "basketball/code/gamestate.h"
#include "common/code/audio/speech/speechcache.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/arenamusic.h"
#include "common/code/audio/customtracks.h"
#include "common/code/roster/rostertext.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/gameheap.h"
#include "core/hash.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/random.h"
#include "basketball/code/commentary/commentaryvariant.h"
#include "basketball/code/director/subjects.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/gamedata.h"

namespace {

// Null until Create succeeds and again after Destroy; the functions below test it before use.
COMMENTARY* g_commentary;

int32_t GameType() { return GameSettings_GetGameType(); }
bool SpecialEvent() { return GameType() == 7 || GameType() == 8; }
bool StreetEvent() { return SpecialEvent() && GameSettings_GetSubType() == 4; }
// The street games (sub-types 0 to 2) call their players by the bare name: no trailing forms.
bool NamesDropTrailingForms() { return SpecialEvent() && GameSettings_GetSubType() >= 0 && GameSettings_GetSubType() <= 2; }

NAME_HASH IndexName(int32_t i) { return i == COMMENTARY_PLAYER_NAMES ? Hash_Narrow(COMMENTARY_PLAYERS_NAME) : COMMENTARY_INDEX_NAMES[i]; }

void* Query(NAME_HASH name, NAME_HASH type)
{
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, type, nullptr, 0});
}

// Binds each index to its two resources of the same name and the aggregate to the cache and the
// commentary lines; a missing resource leaves its index silent and is reported once.
void Bind(COMMENTARY* c)
{
    for (int32_t i = 0; i < COMMENTARY_INDEXES; ++i) {
        const SPEECH_INDEX* index = static_cast<const SPEECH_INDEX*>(Query(IndexName(i), SPEECH_INDEX_RESOURCE_TYPE));
        const AUDIO_STREAM_BANK* bank = static_cast<const AUDIO_STREAM_BANK*>(Query(IndexName(i), RESOURCE_TYPE_AUSB));
        // Usage data is dropped only when a resource pointer has changed, so binding again to the
        // same resources keeps it.
        if (index != c->indexes[i].index || bank != c->indexes[i].bank) {
            c->indexes[i].FreeUsage();
            c->indexes[i].index = index;
            c->indexes[i].bank = bank;
        }
        // One bit of missingReported per index keeps the warning from repeating on later binds.
        // The optional index may be absent without a warning.
        if ((index == nullptr || bank == nullptr) && i != COMMENTARY_OPTIONAL && !(c->missingReported & (1u << i))) {
            c->missingReported |= 1u << i;
            ZQ_WARNING("commentary: a speech index or its stream bank is not loaded; its lines stay silent");
        }
    }
    // Null unless both halves are loaded. Exists accepts a null lookup, so callers can pass this
    // pointer on untested.
    c->optional = c->indexes[COMMENTARY_OPTIONAL].index != nullptr && c->indexes[COMMENTARY_OPTIONAL].bank != nullptr
                      ? &c->indexes[COMMENTARY_OPTIONAL]
                      : nullptr;
    // The aggregate is rebuilt on each bind, since the cache may have been loaded or dropped since
    // the last one. It takes the cache first, then the commentary lines; the play-by-play lines
    // are not part of it.
    c->aggregate.Clear();
    SPEECH_PREBUILT_CACHE* cache = static_cast<SPEECH_PREBUILT_CACHE*>(Query(COMMENTARY_CACHE_NAME, SPEECH_CACHE_RESOURCE_TYPE));
    // Only a cache its handler took in (it is in the list of loaded caches) is a lookup.
    bool linked = false;
    for (SPEECH_PREBUILT_CACHE* k = SpeechCache_First(); k != nullptr && cache != nullptr; k = k->listNext) linked = linked || k == cache;
    if (linked) c->aggregate.Add(cache);
    c->aggregate.Add(&c->indexes[COMMENTARY_LINES]);
}

void StartPresentation(COMMENTARY* c)
{
    Bind(c);
    PresentationSpeech_Start(&c->aggregate, &c->indexes[COMMENTARY_PLAYER_NAMES], &c->indexes[COMMENTARY_TEAM_NAMES], c->optional);
}

// Practice games, and special events other than the street event, have no main channel.
bool MainChannelSilent() { return GameType() == 4 || (SpecialEvent() && !StreetEvent()); }

bool Exists(SPEECH_LOOKUP* lookup, int32_t id, int32_t category, int32_t variation)
{
    return lookup != nullptr && lookup->Find(id, category, variation, nullptr) != 0;
}

int32_t Jersey(const PLAYER_RECORD* player) { return player != nullptr ? PlayerName_GetJersey(player) : 0; }

}  // namespace

// ---- Lifecycle ----

void Commentary_Create()
{
    // An object left from an earlier call is used again. If the allocation fails the pointer stays
    // null and the getters report off and stopped.
    if (g_commentary == nullptr) {
        void* block = Main_GetGameHeap()->Alloc(sizeof(COMMENTARY), 4, 4, nullptr, 0);
        if (block == nullptr) return;
        g_commentary = new (block) COMMENTARY();
    }
    COMMENTARY* c = g_commentary;
    c->phase = COMMENTARY_STOPPED;
    // Game type 4 keeps the object but binds nothing: it stays off and stopped, so Update does no
    // work.
    if (GameType() == 4) {
        c->offState = COMMENTARY_OFF;
        return;
    }
    c->offState = COMMENTARY_ON;
    StartPresentation(c);
    c->phase = COMMENTARY_FRONT_END;
}

void Commentary_Destroy()
{
    if (g_commentary == nullptr || GameType() == 4) return;
    // The presentation speech was given pointers to the aggregate and the indexes inside the
    // object, so it stops before the destructor runs.
    PresentationSpeech_Stop();
    g_commentary->offState = COMMENTARY_OFF;
    g_commentary->~COMMENTARY();
    Main_GetGameHeap()->Free(g_commentary, nullptr, 0);
    g_commentary = nullptr;
}

void Commentary_StopFrontEnd()
{
    PresentationSpeech_Stop();
    if (g_commentary != nullptr) g_commentary->phase = COMMENTARY_STOPPED;
}

void Commentary_StartGame()
{
    COMMENTARY* c = g_commentary;
    if (c == nullptr) return;
    // Binding comes before the starts below because they receive pointers to the aggregate and the
    // indexes, and c->optional is passed by its current value.
    Bind(c);
    c->indexes[COMMENTARY_PBP_LINES].ResetUsage();
    c->indexes[COMMENTARY_LINES].ResetUsage();
    ArenaMusic_Start();
    Commentary_InitPresentation(&c->aggregate, &c->indexes[COMMENTARY_PLAYER_NAMES], &c->indexes[COMMENTARY_TEAM_NAMES],
                                 c->optional);
    PlayByPlay_Start(&c->indexes[COMMENTARY_PBP_LINES], &c->indexes[COMMENTARY_PBP_NAMES], 0);
    ArenaAnnouncer_Start(&c->indexes[COMMENTARY_PBP_LINES]);
    DirSpeech_Start(&c->aggregate);
    ArenaAnnouncer_Init(&c->aggregate);
    SpeechTracking_Start();
    // The game phase is set only after the modules have started, because it is what lets Update
    // step them.
    c->phase = COMMENTARY_GAME;
    if (GameType() != 4 && GameType() != 7) Commentary_PickKeyMatchup();
}

void Commentary_EndGame()
{
    COMMENTARY* c = g_commentary;
    // Stops the modules in the reverse order of StartGame. This part runs even without a
    // commentary object; the usage data is freed last, when the modules that speak from those
    // indexes have stopped.
    SpeechTracking_Finish();
    ArenaAnnouncer_Shutdown();
    DirSpeech_Stop();
    ArenaAnnouncer_Stop();
    PlayByPlay_Stop();
    Commentary_ShutdownPresentation();
    ArenaMusic_Stop();
    if (c == nullptr) return;
    c->phase = COMMENTARY_STOPPED;
    c->indexes[COMMENTARY_LINES].FreeUsage();
    c->indexes[COMMENTARY_PBP_LINES].FreeUsage();
}

void Commentary_RestartFrontEnd()
{
    if (g_commentary == nullptr || g_commentary->offState != COMMENTARY_ON) return;
    StartPresentation(g_commentary);
    g_commentary->phase = COMMENTARY_FRONT_END;
}

void Commentary_SwitchOn()
{
    COMMENTARY* c = g_commentary;
    if (c == nullptr) return;
    if (GameType() == 4) {
        c->offState = COMMENTARY_OFF;
        return;
    }
    PresentationSpeech_Stop();
    // The state reads off while the presentation is rebuilt and goes back on only once the phase
    // is set.
    c->offState = COMMENTARY_OFF;
    StartPresentation(c);
    c->phase = COMMENTARY_FRONT_END;
    c->offState = COMMENTARY_ON;
}

void Commentary_StartPlayByPlayOnly()
{
    COMMENTARY* c = g_commentary;
    if (c == nullptr) return;
    Bind(c);
    PlayByPlay_Start(&c->indexes[COMMENTARY_PBP_LINES], &c->indexes[COMMENTARY_PBP_NAMES], 1);
    // The front-end phase is used here because Update steps the play-by-play in it, without the
    // game-only modules.
    c->phase = COMMENTARY_FRONT_END;
}

void Commentary_StopPlayByPlayOnly()
{
    PlayByPlay_Stop();
    if (g_commentary != nullptr) g_commentary->phase = COMMENTARY_STOPPED;
}

void Commentary_Update(float dt)
{
    COMMENTARY* c = g_commentary;
    if (c == nullptr || c->offState != COMMENTARY_ON) return;
    if (c->phase == COMMENTARY_FRONT_END) {
        PresentationSpeech_Update(dt);
        PlayByPlay_Update(dt);
    } else if (c->phase == COMMENTARY_GAME && !GameQuery_IsPaused()) {
        Commentary_UpdatePresentation(dt);
        PlayByPlay_Update(dt);
        ArenaAnnouncer_Update(dt);
        DirSpeech_Update(dt);
        ArenaAnnouncer_UpdateQueues(dt);
        ArenaMusic_Update(dt);
    }
}

int32_t Commentary_GetOffState() { return g_commentary != nullptr ? g_commentary->offState : COMMENTARY_OFF; }
int32_t Commentary_GetPhase() { return g_commentary != nullptr ? g_commentary->phase : COMMENTARY_STOPPED; }
SPEECH_LOOKUP* Commentary_GetAggregate() { return g_commentary != nullptr ? &g_commentary->aggregate : nullptr; }
SPEECH_STREAM_INDEX* Commentary_GetPlayByPlayIndex() { return Commentary_GetIndex(COMMENTARY_PBP_LINES); }

SPEECH_STREAM_INDEX* Commentary_GetIndex(int32_t which)
{
    // The range test lets a caller pass any number; one outside the table gives null, as does a
    // missing object.
    if (g_commentary == nullptr || which < 0 || which >= COMMENTARY_INDEXES) return nullptr;
    return &g_commentary->indexes[which];
}

COMMENTARY* Commentary_Get() { return g_commentary; }

int32_t Commentary_IsSpeaking()
{
    if (Commentary_GetOffState() != COMMENTARY_ON || MainChannelSilent()) return 0;
    return SpeechPlayer_IsPlaying(Commentary_GetSpeechQueue());
}

void Commentary_StopSpeech()
{
    if (Commentary_GetOffState() != COMMENTARY_ON || MainChannelSilent()) return;
    SpeechPlayer_Stop(Commentary_GetSpeechQueue());
}

// ---- Speech ids ----

int32_t Commentary_SubjectClass(int32_t s)
{
    // The ranges leave gaps: 97, 108 and 117 belong to no class and give -1. Subject 118 has a
    // class of its own, but SubjectSpeechId still gives -1 for it.
    if (s >= 0 && s <= 96) return 0;
    if (s >= 98 && s <= 107) return 1;
    if (s >= 109 && s <= 116) return 2;
    if (s == 118) return 3;
    return -1;
}

int32_t Commentary_SubjectSpeechId(int32_t s)
{
    switch (Commentary_SubjectClass(s)) {
        case 0: {
            GAME_PLAYER* p = Director_GetPlayerById(s);
            return p != nullptr ? Commentary_PlayerNameId(&p->copy, 0) : -1;
        }
        case 1: {
            TEAM_RECORD* t = Director_GetTeamById(s);
            return t != nullptr ? Commentary_TeamSpeechId(t) : -1;
        }
        case 2: {
            DIRECTOR_TEAM_NAME* n = Director_GetTeamNameById(s);
            return n != nullptr ? n->speechId : -1;
        }
        default: return -1;
    }
}

int32_t Commentary_PlayerNameId(const PLAYER_RECORD* player, int32_t firstName)
{
    if (player == nullptr) return -1;
    const int32_t id = firstName ? Roster_FirstNameSpeechId(player) : Roster_LastNameSpeechId(player);
    // Both 0 and -1 count as no recorded name, and the player is then called by jersey number.
    return id == -1 || id == 0 ? Commentary_PlayerNumberId(player) : id;
}

void Commentary_LinkPlayerName(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    // Points the record at the name table's own string when one is found and leaves it alone
    // otherwise. The cast only fits the field's type: writing through the field would change the
    // table's text.
    if (player->firstName != nullptr)
        if (const char16_t* s = NameTable_FindFirstNameString(player->firstName)) player->firstName = const_cast<char16_t*>(s);
    if (player->lastName != nullptr)
        if (const char16_t* s = NameTable_FindLastNameString(player->lastName)) player->lastName = const_cast<char16_t*>(s);
}

// Only the last two digits count: jersey 123 gives the line for 23. A null player counts as jersey
// 0.
int32_t Commentary_PlayerNumberId(const PLAYER_RECORD* player) { return COMMENTARY_NUMBER_LINES + Jersey(player) % 100; }

int32_t Commentary_TeamSpeechId(const TEAM_RECORD* team)
{
    if (team == nullptr) return -1;
    // A record that is not the home pointer still counts as home if it has the home team's id,
    // unless it is the away record itself. This keeps the sides apart when both teams share an id.
    // Whatever is not home is treated as away below.
    const bool home = team == Game_GetHomeTeam() ||
                      (Game_GetHomeTeam() != nullptr && Game_GetHomeTeam()->teamId == team->teamId && team != Game_GetAwayTeam());
    if (team->teamId > 799) {
        const int32_t slot = home ? Game_GetHomeTeamSpeechSlot() : Game_GetAwayTeamSpeechSlot();
        // A slot of 32 or more is not used as an id; the team then goes on to the created-team
        // test and, failing that, its plain id.
        if (slot < 32) return slot;
    }
    if (team->kind == TEAM_KIND_CREATED) return home ? COMMENTARY_CREATED_HOME : COMMENTARY_CREATED_AWAY;
    return team->teamId;
}

int32_t Commentary_TeamGenericId(const TEAM_RECORD* team)
{
    if (team == nullptr) return COMMENTARY_GENERIC;
    // Ids up to 29 other than 7 stand for themselves: 29 gives 29, while 30 gives the generic id,
    // as does a created team whatever its id.
    if (team->kind == TEAM_KIND_CREATED || team->teamId == 7 || team->teamId >= 30) return COMMENTARY_GENERIC;
    return team->teamId;
}

PLAYER_RECORD* Commentary_RandomTeammateValue(TEAM_AI_RECORD* team, const PLAYER_RECORD* excluded)
{
    if (team == nullptr) return nullptr;
    PLAYER_RECORD* chosen = nullptr;
    uint32_t k = 0;
    for (int32_t id = 1; id <= 5; ++id) {
        COURT_ACTOR* actor = TeamAI_FindPlayerById(team, id);
        PLAYER_RECORD* p = actor != nullptr ? Actor_GetRosterPlayer(actor) : nullptr;
        if (p == nullptr || p == excluded) continue;
        ++k;
        // Picks evenly in one pass without storing the candidates: the k-th one replaces the
        // choice with chance 1/k. With four candidates the first is kept with chance 1/2 x 2/3 x
        // 3/4 = 1/4, the same as the last one's chance of entering. The first is taken at once
        // since anything modulo 1 is 0; with no candidate the result stays null.
        if (static_cast<uint32_t>(Rand_GlobalNext64()) % k == 0) chosen = p;
    }
    return chosen;
}

int32_t Commentary_LineExists(SPEECH_LOOKUP* lookup, int32_t id, int32_t variation)
{
    for (int32_t category = 0; category <= 2; ++category)
        if (Exists(lookup, id, category, variation)) return 1;
    return 0;
}

int32_t Commentary_LineExistsIn(int32_t which, int32_t id, int32_t variation)
{
    if (g_commentary == nullptr) return 0;
    switch (which) {
        case 0: return Commentary_LineExists(&g_commentary->indexes[COMMENTARY_PLAYER_NAMES], id, variation);
        case 1: return Commentary_LineExists(&g_commentary->indexes[COMMENTARY_TEAM_NAMES], id, variation);
        case 2: return Commentary_LineExists(g_commentary->optional, id, variation);
        default: return 0;
    }
}

// ---- Line resolution ----

int32_t Commentary_IsPlainLine(int32_t id)
{
    // These three ids lie inside the 0 to 14999 range, so they must be ruled out before the range
    // test.
    if (id >= 8207 && id <= 8209) return 0;
    return (id >= 0 && id <= 14999) || (id >= 65000 && id <= 65010) ? 1 : 0;
}

int32_t Commentary_ExcitementCategory()
{
    if (!GameQuery_IsLoaded()) return 0;
    const float v = GameFlow_GetChannelShaped(6);
    float low = 0.78f, high = 0.88f;
    switch (Game_GetPeriod()) {
        // Equal limits leave no middle category in period 1: a value below 1.0 gives 0, and the
        // rest give 2. The limits then fall as the game goes on, so a value of 0.90 gives 0 in
        // period 1, 1 in period 2 and 2 in period 3 and later.
        case 1: low = 1.0f; high = 1.0f; break;
        case 2: low = 0.88f; high = 0.97f; break;
        case 3: low = 0.82f; high = 0.88f; break;
        default: break;
    }
    return v >= high ? 2 : v >= low ? 1 : 0;
}

int32_t Commentary_PickVariation(int32_t id, int32_t category)
{
    if (COMMENTARY_VARIANT_FN function = CommentaryVariant_Find(id)) return function(id);
    int32_t v = 1;
    if (g_commentary == nullptr ||
        !g_commentary->aggregate.PickVariation(id, category, &v, SPEECH_VARIATION_LOWEST, SPEECH_VARIATION_HIGHEST))
        return 1;
    return v;
}

// Both answer -1, the value that makes ResolveLine choose the category and the variation itself.
int32_t Commentary_LineCategory(int32_t) { return -1; }
int32_t Commentary_LineVariation(int32_t*, int32_t) { return -1; }

int32_t Commentary_ResolveLine(SPEECH_LOOKUP* lookup, int32_t* id, int32_t* category, int32_t* variation)
{
    // Keeps what the caller asked for, because the -1 values are overwritten next and the
    // step-down below depends on them.
    const int32_t askedCategory = *category, askedVariation = *variation;
    if (*category == -1) *category = Commentary_ExcitementCategory();
    if (*variation == -1) *variation = Commentary_PickVariation(*id, *category);
    if (Exists(lookup, *id, *category, *variation)) return 1;
    if (Exists(lookup, *id, *category, COMMENTARY_GENERIC)) {
        *variation = COMMENTARY_GENERIC;
        return 1;
    }
    const int32_t c = *category;
    // Only when both values were left open does the excitement step down, with a fresh variation
    // at each level. From category 2 with nothing recorded it tries 1, then 0, each by its exact
    // variation; the generic recording of category 0 is left to the last tests.
    if (askedCategory == -1 && askedVariation == -1 && c > 0) {
        while (*category > 0) {
            --*category;
            *variation = Commentary_PickVariation(*id, *category);
            if (Exists(lookup, *id, *category, *variation)) return 1;
        }
    }
    *category = c == 0 ? 1 : 0;
    // Last resort with the current variation: category 0 goes up to 1, anything else goes to 0. A
    // caller who fixed category 2 therefore never gets 1. On failure the three outputs do not go
    // back to the asked values.
    if (Exists(lookup, *id, *category, *variation)) return 1;
    if (Exists(lookup, *id, *category, COMMENTARY_GENERIC)) {
        *variation = COMMENTARY_GENERIC;
        return 1;
    }
    return 0;
}

int32_t Commentary_NameReading(SPEECH_LOOKUP* names, int32_t id, int32_t category, int32_t argument1, int32_t* nameId,
                               int32_t argument2)
{
    COMMENTARY* c = g_commentary;
    if (c == nullptr || names == nullptr) return -1;
    const int32_t context = Commentary_GetLastNameKind();
    const int32_t trailing = Commentary_GetPendingNameKind();
    const bool rangeC = id >= 36000 && id <= 41999;
    const bool rangeB = id >= 30000 && id <= 31999;
    const bool special = Commentary_IsNameFollowingLine(id) != 0;
    // Takes count from 0 and recorded variations from 1, so take 18 is looked up as variation 19.
    // The lambda reads *nameId at the time of the call.
    auto has = [&](int32_t take) { return Exists(names, *nameId, 0, take + 1); };
    // The kind of name is told by the address of the lookup, so callers must pass the commentary
    // object's own indexes; any other lookup gives -1.
    if (names == &c->indexes[COMMENTARY_PLAYER_NAMES]) {
        // A nonzero argument1 allows the trailing forms, and a coin flip then uses them about half
        // the time. Each is still tested for a recording before it is chosen.
        const bool f = !NamesDropTrailingForms() && argument1 != 0 && (Rand_GlobalNext64() & 1) == 0;
        int32_t take = 0;
        // The order of these cases is their priority: the line's id range decides before the
        // pending name kind, that before the last name kind, and the excitement category comes
        // after all of them.
        if (rangeC) {
            take = 18;
            if (argument1 != 0 && (Rand_GlobalNext64() & 1) == 0 && has(19)) take = 19;
        } else if (special) {
            take = trailing == 4 ? 6 : 10;
        } else if (rangeB) {
            take = 16;
        } else if (trailing == 1) {
            take = f && has(5) ? 5 : 4;
        } else if (trailing == 2) {
            take = f && has(9) ? 9 : 8;
        } else if (context == 3) {
            take = 11;
        } else if (context == 4) {
            take = 2;
        } else if (category > 0) {
            take = 3;
        } else if (argument1 == 0) {
            take = 0;
        } else if (f && has(1)) {
            take = 1;
        } else {
            take = trailing == 4 ? 2 : 0;
        }
        // When the chosen take is not recorded for this name, the id is switched to the player's
        // jersey number, provided argument2 names a player. The take itself is returned unchanged
        // and is not tested again for the new id.
        if (!has(take) && argument2 != 0) {
            if (GAME_PLAYER* p = Director_GetPlayerById(argument2)) *nameId = Commentary_PlayerNumberId(&p->copy);
        }
        return take;
    }
    if (names == &c->indexes[COMMENTARY_TEAM_NAMES]) {
        if (special) return context == 7 ? 111 : 10;
        if (Commentary_IsPlainLine(id)) return trailing == 1 ? 4 : context == 7 ? 30 : 0;
        return rangeB ? 16 : 0;
    }
    // A null c->optional cannot match here, because a null names was turned away at the top.
    if (names == c->optional) {
        if (rangeC) return 8;
        if (special) return trailing == 4 ? 4 : 3;
        if (rangeB) return 6;
        return trailing == 4 ? 2 : 1;
    }
    return -1;
}
