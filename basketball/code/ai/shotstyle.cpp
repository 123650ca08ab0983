/*
 * Holds the shot styles in one module object: which pool of shot records each style row draws on,
 * which clips belong to it, and what a player falls back on when his style lacks something. The
 * tables fill themselves on first use, and binding a package then looks up the clips by built
 * names. From there a player's roster style leads to a row, its pools and a small set of
 * references, which is cached for one player at a time. The shooting moves get the same records
 * through a single table structure, which a caller can replace with its own.
 */
#include "basketball/code/ai/shotstyle.h"

#include <cstdio>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/shotmove.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"

namespace {

// Which rows carry what. The generic rows have no pool of their own; two signature rows keep
// their records in a second pool instead of a main one.
constexpr int32_t kSecondPoolRows[2] = {3, 27};
// These records follow the 85 athletic ones in fixed pool 2, so that pool must hold at least 85 +
// 6 + 8 = 99.
constexpr int32_t kSecondPoolCounts[2] = {6, 8};
constexpr int32_t kSignatureSlice = 21;  // records of the big pool per signature row
constexpr int32_t kAthleticCount = 85;
constexpr int32_t kReleaseRecords = SHOT_STYLE_ROWS;

// The jump shots: standing (0x40) and moving (0x20) pull-ups, a fadeaway (0x1), a heave (0x2),
// the side steps (0x4, 0x8) and the scripted jumper that plays the shooter's signature style.
constexpr SHOT_JUMPER_ENTRY kJumpers[] = {
    {508, 0x40u, 0}, {509, 0x40u, 0}, {510, 0x50u, 0}, {512, 0x20u, 0}, {513, 0x20u, 0}, {514, 0x30u, 0},
    {515, 0x1u, 0},  {516, 0x2u, 0},  {517, 0x4u, 0},  {518, 0x8u, 0},  {520, 0x0u, 0},
};

bool IsGenericRow(int32_t r) { return r == 0 || r == 31 || r == 32; }
bool IsNamedRow(int32_t r) { return r == 1 || r == 6 || r == 16; }
bool IsSecondPoolRow(int32_t r) { return r == kSecondPoolRows[0] || r == kSecondPoolRows[1]; }
// Whatever is neither generic nor named, so the two second-pool rows count as signature rows too
// and take a letter and clips like the others.
bool IsSignatureRow(int32_t r) { return !IsGenericRow(r) && !IsNamedRow(r); }

// One static object that is never moved, which lets its rows and pools point into its own arrays.
struct SHOT_STYLE_MODULE {
    // The fixed pools end to end, so that a signature index reaches every record.
    SHOT_SIGNATURE_STYLE records[SHOT_STYLE_RECORDS]{};
    // Start addresses inside records, not separate storage.
    SHOT_SIGNATURE_STYLE* pools[SHOT_STYLE_FIXED_POOLS]{};
    SHOT_POST_STYLE releases[kReleaseRecords]{};
    SHOT_STYLE_ROW rows[SHOT_STYLE_ROWS]{};
    char16_t names[SHOT_STYLE_ROWS][32]{};
    SHOT_STYLE_SET sets[SHOT_STYLE_ROWS - 1]{};
    SHOT_SET_FALLBACK weighted[SHOT_SET_WEIGHTED]{};
    SHOT_SET_FALLBACK byNumber[SHOT_SET_BY_NUMBER]{};
    // The first two are clips, the last two text keys by hand, hence the untyped pointers.
    const void* defaults[4]{};
    SHOT_SET_CACHE cache{};
    SHOT_STYLE_TABLES tables{};
    const SHOT_STYLE_TABLES* override = nullptr;
    bool built = false;
};
SHOT_STYLE_MODULE g_shot;

void SetName(int32_t r, const char* text)
{
    // Stops at 31 characters. The terminator comes from the zeroed array, which is enough because
    // each row is named once.
    for (int32_t i = 0; i < 31 && text[i] != '\0'; ++i) g_shot.names[r][i] = static_cast<char16_t>(text[i]);
    g_shot.rows[r].name = g_shot.names[r];
}

void BuildTables()
{
    SHOT_STYLE_MODULE& m = g_shot;
    // A second pass would put speeds and weights back to their starting values and lose whatever
    // was set through the returned pointers since.
    if (m.built) return;
    m.built = true;
    // Each pool begins where the one before it ends: pool 2 starts after the counts of pools 0 and
    // 1. The step reads the current pool's count before p moves on, so the two changes must stay
    // in that order.
    for (int32_t p = 0, at = 0; p < SHOT_STYLE_FIXED_POOLS; at += SHOT_STYLE_FIXED_POOL_COUNTS[p++]) m.pools[p] = m.records + at;
    // A record or post entry nobody authored still plays its clip at its own pace: a speed of 0
    // would hold the shooter in the air.
    for (SHOT_SIGNATURE_STYLE& r : m.records) r.speed = 1.0f;
    for (SHOT_POST_STYLE& r : m.releases)
        for (SHOT_POST_ENTRY& e : r.entries) e.speed = 1.0f;
    int32_t slice = 0, signature = 0;
    for (int32_t r = 0; r < SHOT_STYLE_ROWS - 1; ++r) {
        SHOT_STYLE_ROW& row = m.rows[r];
        char text[32];
        if (IsGenericRow(r)) {
            SetName(r, "Generic shot pool");
        } else if (r == 1) {
            row.category = 1;
            row.mainPool = m.pools[0];
            row.mainCount = SHOT_STYLE_FIXED_POOL_COUNTS[0];
            SetName(r, "Weaksauce Shots");
        } else if (r == 6 || r == 16) {
            row.category = 2;
            row.mainPool = r == 6 ? m.pools[3] : m.pools[2];
            row.mainCount = r == 6 ? SHOT_STYLE_FIXED_POOL_COUNTS[3] : kAthleticCount;
            SetName(r, r == 6 ? "Athletic Power Shots 2" : "Athletic Power Shots");
        } else if (IsSecondPoolRow(r)) {
            const int32_t k = r == kSecondPoolRows[0] ? 0 : 1;
            row.category = 7;
            // The second of these rows skips the six records of the first.
            row.secondPool = m.pools[2] + kAthleticCount + (k == 0 ? 0 : kSecondPoolCounts[0]);
            row.secondCount = kSecondPoolCounts[k];
        } else {
            row.category = 3;
            // slice counts only the rows that get here, which keeps the shares packed: rows 2, 4
            // and 5 start at records 0, 21 and 42 of pool 1, because row 3 draws on the other
            // pool.
            row.mainPool = m.pools[1] + slice * kSignatureSlice;
            row.mainCount = kSignatureSlice;
            ++slice;
        }
        if (IsSignatureRow(r)) {
            // Eighteen signature styles, the first nine with a second row.
            const char letter = static_cast<char>('A' + (signature < 18 ? signature : signature - 18));
            // The letter follows the order of signature rows, not the row number: row 2 is A, row
            // 7 is E, and row 22, the nineteenth, is "A 2".
            std::snprintf(text, sizeof text, signature < 18 ? "Signature Shots %c" : "Signature Shots %c 2", letter);
            SetName(r, text);
            ++signature;
        }
    }
    // The first fallback is nine times as likely as any one of the others. ShotSet_Build adds the
    // weights up, so they need not reach a fixed total.
    for (int32_t i = 0; i < SHOT_SET_WEIGHTED; ++i) m.weighted[i].weight = i == 0 ? 9 : 1;
}

void SignatureClipName(char* out, size_t size, int32_t row, int32_t hand)
{
    // Uses the row number, not the letter shown to the player: row 4 gives shot_signature_4_r and
    // shot_signature_4_l.
    std::snprintf(out, size, "shot_signature_%d_%c", row, hand == 0 ? 'r' : 'l');
}
void SetClipName(char* out, size_t size, char list, int32_t entry, int32_t k)
{
    // List 'w', entry 2 and reference 1 give shot_set_w2_1. Listing and binding share these two
    // helpers, so the names asked for and the names looked up can't drift apart.
    std::snprintf(out, size, "shot_set_%c%d_%d", list, entry, k);
}
constexpr const char* kDefaultClipNames[2] = {"shot_set_setup", "shot_set_follow"};
// The extra references by handedness: keys of the shot's caption texts.
constexpr const char* kExtraTexts[2] = {"shot_text_right", "shot_text_left"};

const SHOT_STYLE_ROW* Row(int32_t style)
{
    // Building here means the lookups that go through Row need no set-up call. The last row is a
    // valid index too, but the build loop stops before it, so it has no name or pool.
    BuildTables();
    return style >= 0 && style < SHOT_STYLE_ROWS ? &g_shot.rows[style] : nullptr;
}

int32_t Hand(COURT_ACTOR* player) { return Mvs_IsHandedPlayer(player) != 0 ? 1 : 0; }

int32_t PlayerNumber(COURT_ACTOR* player)
{
    const PLAYER_RECORD* p = player != nullptr ? Actor_GetRosterPlayer(player) : nullptr;
    // Without a record the number is 0, so such a player shares the fallback of jersey 0.
    return p != nullptr ? PlayerName_GetJersey(p) : 0;
}

int32_t GetPool(COURT_ACTOR* player, bool second, const SHOT_SIGNATURE_STYLE** pool, int32_t* count)
{
    // A null player has style -1, which has no row, and so ends as "no pool" without a test of its
    // own.
    const SHOT_STYLE_ROW* row = Row(ShotStyle_GetPlayerStyle(player));
    const SHOT_SIGNATURE_STYLE* p = row == nullptr ? nullptr : second ? row->secondPool : row->mainPool;
    const int32_t n = row == nullptr ? 0 : second ? row->secondCount : row->mainCount;
    // A pool needs both a pointer and a count. Otherwise the outputs become null and 0, so a
    // caller who ignores the result doesn't read old values.
    const bool has = p != nullptr && n > 0;
    if (pool != nullptr) *pool = has ? p : nullptr;
    if (count != nullptr) *count = has ? n : 0;
    return has ? 1 : 0;
}

const void* Cached(COURT_ACTOR* player, int32_t k)
{
    SHOT_SET_CACHE& c = g_shot.cache;
    if (player == nullptr) return nullptr;
    // The cache holds one player, so asking for two in turn rebuilds it each time, and a player
    // without a release clip in his style may draw a different fallback on each rebuild. A changed
    // roster style also forces a rebuild.
    if (c.player != player || c.style != ShotStyle_GetPlayerStyle(player)) ShotSet_Build(player);
    return c.refs[k];
}

}  // namespace

const SHOT_STYLE_ROW* ShotStyle_GetRow(int32_t style) { return Row(style); }

int32_t ShotStyle_GetCategory(int32_t style)
{
    const SHOT_STYLE_ROW* row = Row(style);
    return row != nullptr ? row->category : 0;
}

int32_t ShotStyle_MeetsThreshold(int32_t style, float value)
{
    const SHOT_STYLE_ROW* row = Row(style);
    // A value equal to the threshold meets it.
    return row != nullptr && row->threshold <= value ? 1 : 0;
}

int32_t ShotStyle_CountMeeting(float value)
{
    int32_t n = 0;
    for (int32_t r = 0; r < SHOT_STYLE_ROWS; ++r) n += ShotStyle_MeetsThreshold(r, value);
    return n;
}

int32_t ShotStyle_CountSignatureClips(int32_t style)
{
    const SHOT_STYLE_ROW* row = Row(style);
    int32_t n = 0;
    // An entry counts with a clip for either hand, and the first empty one ends the count.
    // ShotStyle_BindClips fills entry 0 only.
    while (row != nullptr && n < SHOT_STYLE_SIGNATURE_ENTRIES &&
           (row->clips[n].right != nullptr || row->clips[n].left != nullptr))
        ++n;
    return n;
}

const ANM_CLIP* ShotStyle_GetSignatureClip(int32_t style, int32_t hand, int32_t entry)
{
    const SHOT_STYLE_ROW* row = Row(style);
    if (row == nullptr || entry < 0 || entry >= SHOT_STYLE_SIGNATURE_ENTRIES) return nullptr;
    const SHOT_STYLE_SIGNATURE_CLIP& e = row->clips[entry];
    const void* ref = hand == 0 ? e.right : e.left;
    // Part kind 0 means the reference is the clip itself; a null reference returns null here,
    // before anything is read through it.
    if (ref == nullptr || e.partKind == 0) return static_cast<const ANM_CLIP*>(ref);
    if (e.partKind < 0 || e.partKind > 3) return nullptr;
    static constexpr int32_t kWord[4] = {0, 1, 5, 9};
    // For kinds 1 to 3 the reference is an array of clip pointers, and the kind picks element 1, 5
    // or 9.
    return static_cast<const ANM_CLIP* const*>(ref)[kWord[e.partKind]];
}

int32_t ShotStyle_GetPlayerStyle(COURT_ACTOR* player)
{
    if (player == nullptr) return -1;
    const PLAYER_RECORD* p = Actor_GetRosterPlayer(player);
    // The low five bits give 0 to 31. A player without a record gets row 0, a generic one, while a
    // null player gets -1, which no lookup accepts.
    return p != nullptr ? p->byte30 & 0x1F : 0;  // the roster's signature style
}

int32_t ShotStyle_GetMainPool(COURT_ACTOR* player, const SHOT_SIGNATURE_STYLE** pool, int32_t* count)
{
    return GetPool(player, false, pool, count);
}

int32_t ShotStyle_GetSecondPool(COURT_ACTOR* player, const SHOT_SIGNATURE_STYLE** pool, int32_t* count)
{
    return GetPool(player, true, pool, count);
}

int32_t ShotStyle_GetFixedPool(int32_t pool, const SHOT_SIGNATURE_STYLE** records, int32_t* count)
{
    BuildTables();
    const bool ok = pool >= 0 && pool < SHOT_STYLE_FIXED_POOLS;
    if (records != nullptr) *records = ok ? g_shot.pools[pool] : nullptr;
    if (count != nullptr) *count = ok ? SHOT_STYLE_FIXED_POOL_COUNTS[pool] : 0;
    return ok ? 1 : 0;
}

const SHOT_SIGNATURE_STYLE* ShotStyle_GetShotRecord(int32_t index)
{
    BuildTables();
    // The index runs across all fixed pools: the first record of pool 1 has the index equal to
    // pool 0's count. ShotStyle_GetTables hands out the same array, so an index means the same
    // record in both.
    return index >= 0 && index < SHOT_STYLE_RECORDS ? &g_shot.records[index] : nullptr;
}

const SHOT_POST_STYLE* ShotStyle_GetReleaseRecord(int32_t index)
{
    BuildTables();
    return index >= 0 && index < kReleaseRecords ? &g_shot.releases[index] : nullptr;
}

void ShotStyle_SetSignatureClip(int32_t style, int32_t entry, const ANM_CLIP* right, const ANM_CLIP* left)
{
    BuildTables();
    if (style < 0 || style >= SHOT_STYLE_ROWS - 1 || entry < 0 || entry >= SHOT_STYLE_SIGNATURE_ENTRIES) return;
    // Replaces the whole entry, and part kind 0 marks both references as plain clips for
    // ShotStyle_GetSignatureClip.
    g_shot.rows[style].clips[entry] = SHOT_STYLE_SIGNATURE_CLIP{right, left, 0};
}

void ShotStyle_ForEachClip(void (*visit)(void* user, const char* name), void* user)
{
    // The buffer is written over for each clip, so a visitor that wants to keep a name has to copy
    // it.
    char name[40];
    for (int32_t r = 0; r < SHOT_STYLE_ROWS - 1; ++r) {
        if (!IsSignatureRow(r)) continue;
        for (int32_t hand = 0; hand < 2; ++hand) {
            SignatureClipName(name, sizeof name, r, hand);
            visit(user, name);
        }
    }
    for (int32_t i = 0; i < SHOT_SET_WEIGHTED; ++i)
        for (int32_t k = 0; k < 2; ++k) {
            SetClipName(name, sizeof name, 'w', i, k);
            visit(user, name);
        }
    for (int32_t i = 0; i < SHOT_SET_BY_NUMBER; ++i)
        for (int32_t k = 2; k < 4; ++k) {
            SetClipName(name, sizeof name, 'n', i, k);
            visit(user, name);
        }
    for (const char* d : kDefaultClipNames) visit(user, d);
}

void ShotStyle_BindClips(uint32_t package)
{
    BuildTables();
    SHOT_STYLE_MODULE& m = g_shot;
    char name[40];
    for (int32_t r = 0; r < SHOT_STYLE_ROWS - 1; ++r) {
        if (!IsSignatureRow(r)) continue;
        const ANM_CLIP* clips[2];
        for (int32_t hand = 0; hand < 2; ++hand) {
            SignatureClipName(name, sizeof name, r, hand);
            clips[hand] = Mvs_FindMoveClip(package, name);
        }
        // Both hands are written in one call because an entry is replaced as a whole.
        ShotStyle_SetSignatureClip(r, 0, clips[0], clips[1]);
    }
    for (int32_t i = 0; i < SHOT_SET_WEIGHTED; ++i)
        for (int32_t k = 0; k < 2; ++k) {
            SetClipName(name, sizeof name, 'w', i, k);
            m.weighted[i].refs[k] = Mvs_FindMoveClip(package, name);
        }
    for (int32_t i = 0; i < SHOT_SET_BY_NUMBER; ++i)
        for (int32_t k = 2; k < 4; ++k) {
            SetClipName(name, sizeof name, 'n', i, k);
            m.byNumber[i].refs[k] = Mvs_FindMoveClip(package, name);
        }
    m.defaults[0] = Mvs_FindMoveClip(package, kDefaultClipNames[0]);
    m.defaults[1] = Mvs_FindMoveClip(package, kDefaultClipNames[1]);
    m.defaults[2] = kExtraTexts[0];
    m.defaults[3] = kExtraTexts[1];
    // The cached set still points at the clips bound before. Without the reset, the same player
    // with the same style would keep them.
    ShotSet_Reset();
}

// ---- Shot set cache ----

void ShotSet_Build(COURT_ACTOR* player)
{
    BuildTables();
    SHOT_STYLE_MODULE& m = g_shot;
    SHOT_SET_CACHE& c = m.cache;
    // Starts from empty, so nothing of the last player's set can pass for this one's.
    c = SHOT_SET_CACHE{};
    c.player = player;
    c.style = ShotStyle_GetPlayerStyle(player);
    const int32_t hand = Hand(player);
    if (c.style >= 0 && c.style < SHOT_STYLE_ROWS - 1)
        for (int32_t k = 0; k < SHOT_SET_REFERENCES; ++k) c.refs[k] = m.sets[c.style].refs[k][hand];
    // Noted before the fallbacks fill the gaps; any later, the flags would be 1 for borrowed clips
    // as well.
    c.firstFromStyle = c.refs[SHOT_SET_RELEASE] != nullptr ? 1 : 0;
    c.thirdFromStyle = c.refs[SHOT_SET_SECOND_RELEASE] != nullptr ? 1 : 0;
    if (c.refs[SHOT_SET_RELEASE] == nullptr) {
        int32_t total = 0;
        for (const SHOT_SET_FALLBACK& f : m.weighted) total += f.weight;
        // Draws a whole number below the total and walks the weights. With 9, 1 and 1, draws 0 to
        // 8 take the first entry, 9 the second and 10 the third. The walk stops at the last entry,
        // so even weights that are all 0 end on a valid one.
        int32_t draw = total > 0 ? static_cast<int32_t>(Rand_GlobalNextFloat() * static_cast<float>(total)) : 0;
        int32_t pick = 0;
        while (pick < SHOT_SET_WEIGHTED - 1 && draw >= m.weighted[pick].weight) draw -= m.weighted[pick++].weight;
        c.refs[SHOT_SET_RELEASE] = m.weighted[pick].refs[0];
        // Taken from the same entry as the release so the two fit together, even if that replaces
        // a set-up the style had.
        c.refs[SHOT_SET_SETUP] = m.weighted[pick].refs[1];
    }
    if (c.refs[SHOT_SET_SECOND_RELEASE] == nullptr) {
        // Chosen by jersey number rather than by chance, so the player gets the same second
        // release after every rebuild.
        const SHOT_SET_FALLBACK& f = m.byNumber[PlayerNumber(player) % SHOT_SET_BY_NUMBER];
        c.refs[SHOT_SET_SECOND_RELEASE] = f.refs[2];
        c.refs[SHOT_SET_FOLLOW_THROUGH] = f.refs[3];
    }
    // The defaults come last, for whatever neither the style nor the fallback supplied.
    if (c.refs[SHOT_SET_SETUP] == nullptr) c.refs[SHOT_SET_SETUP] = m.defaults[0];
    if (c.refs[SHOT_SET_FOLLOW_THROUGH] == nullptr) c.refs[SHOT_SET_FOLLOW_THROUGH] = m.defaults[1];
    if (c.refs[SHOT_SET_EXTRA] == nullptr) c.refs[SHOT_SET_EXTRA] = m.defaults[2 + hand];
}

const ANM_CLIP* ShotSet_Get(COURT_ACTOR* player, int32_t* fromStyle)
{
    const void* ref = Cached(player, SHOT_SET_RELEASE);
    // Read after Cached, which may just have rebuilt the set for this player; before it, the flag
    // could still be another player's.
    if (fromStyle != nullptr) *fromStyle = player != nullptr ? g_shot.cache.firstFromStyle : 0;
    return static_cast<const ANM_CLIP*>(ref);
}
const ANM_CLIP* ShotSet_GetSetup(COURT_ACTOR* player) { return static_cast<const ANM_CLIP*>(Cached(player, SHOT_SET_SETUP)); }
const ANM_CLIP* ShotSet_GetSecondRelease(COURT_ACTOR* player, int32_t* fromStyle)
{
    const void* ref = Cached(player, SHOT_SET_SECOND_RELEASE);
    if (fromStyle != nullptr) *fromStyle = player != nullptr ? g_shot.cache.thirdFromStyle : 0;
    return static_cast<const ANM_CLIP*>(ref);
}
const ANM_CLIP* ShotSet_GetFollowThrough(COURT_ACTOR* player)
{
    return static_cast<const ANM_CLIP*>(Cached(player, SHOT_SET_FOLLOW_THROUGH));
}
const void* ShotSet_GetExtra(COURT_ACTOR* player) { return Cached(player, SHOT_SET_EXTRA); }
// Leaves no player in the cache, so the next request rebuilds it.
void ShotSet_Reset() { g_shot.cache = SHOT_SET_CACHE{}; }
const SHOT_SET_CACHE* ShotSet_GetCache() { return &g_shot.cache; }

SHOT_STYLE_SET* ShotSet_GetStyleSet(int32_t style)
{
    BuildTables();
    // The caller can write through this pointer, but a player already cached keeps his old
    // references until ShotSet_Reset or a rebuild. The same goes for the fallbacks and defaults
    // below.
    return style >= 0 && style < SHOT_STYLE_ROWS - 1 ? &g_shot.sets[style] : nullptr;
}
SHOT_SET_FALLBACK* ShotSet_GetWeighted(int32_t entry)
{
    BuildTables();
    return entry >= 0 && entry < SHOT_SET_WEIGHTED ? &g_shot.weighted[entry] : nullptr;
}
SHOT_SET_FALLBACK* ShotSet_GetByNumber(int32_t entry)
{
    BuildTables();
    return entry >= 0 && entry < SHOT_SET_BY_NUMBER ? &g_shot.byNumber[entry] : nullptr;
}
const void** ShotSet_GetDefaults()
{
    BuildTables();
    return g_shot.defaults;
}

// ---- The shooting moves' tables ----

const SHOT_STYLE_TABLES* ShotStyle_GetTables()
{
    BuildTables();
    SHOT_STYLE_MODULE& m = g_shot;
    // Returned as it stands: none of the checks below are applied to a replacement.
    if (m.override != nullptr) return m.override;
    // Post styles stand only once the package gave them clips: a post shot told to play a style
    // without one would play nothing.
    bool postClips = false;
    // Looked at on every call, and one clip in any entry is enough to offer all the post styles.
    for (const SHOT_POST_STYLE& r : m.releases)
        for (const SHOT_POST_ENTRY& e : r.entries) postClips = postClips || e.clip != nullptr || e.clipMirrored != nullptr;
    // The one structure is refilled in place, so a pointer from an earlier call sees the new
    // contents. Release styles are not set here, so Mvs_GetStyleEntryCount finds none for them.
    m.tables = SHOT_STYLE_TABLES{};
    m.tables.postStyles = postClips ? m.releases : nullptr;
    m.tables.postStyleCount = postClips ? kReleaseRecords : 0;
    m.tables.signatureStyles = m.records;
    m.tables.signatureStyleCount = SHOT_STYLE_RECORDS;
    m.tables.jumpers = kJumpers;
    m.tables.jumperCount = static_cast<int32_t>(sizeof(kJumpers) / sizeof(kJumpers[0]));
    return &m.tables;
}

// Only the pointer is kept, so the caller's tables must outlive their use. Null brings back the
// built ones.
void ShotStyle_SetTables(const SHOT_STYLE_TABLES* tables) { g_shot.override = tables; }
