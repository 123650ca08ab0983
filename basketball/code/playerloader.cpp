/*
 * Picks the archives a player's look needs, asks for them and tells the rest of the game under
 * which context names to find them. Bind fills the load slots with file names and queues the
 * requests; completions record each result in slotStates. RefreshParts turns the slot states into
 * context keys, with the side's shared uniform and cloth as fallback. Shoes have two slots, so a
 * new pair can load while the old one stays in use, and an appearance change waits for it. The
 * last functions place cloth instances in a caller's buffer.
 */
#include "basketball/code/playerloader.h"

#include <cstdio>

#include "basketball/code/playermodel.h"
#include "common/code/animation/cloth.h"
#include "common/code/animation/clothjobs.h"
#include "common/code/roster/shoecatalog.h"
#include "common/code/roster/standings.h"
#include "common/code/shell/loading.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "core/wstr.h"
#include "file/file.h"
#include "basketball/code/createqueue.h"
#include "basketball/code/gamedata.h"

namespace {

constexpr const char16_t* kSourcePath = u"hpl/code/game/playerloader.cpp";

// Indexed by slot; kSlotDone below follows the same order. The two shoe slots can share a tag
// because PlayerLoader_NameSlot adds the slot's address to it.
constexpr const char16_t* kSlotTags[PLAYERLOADER_SLOTS] = {u"uni", u"cloth", u"plyr", u"shoe", u"font", u"shoe"};
// Shoes are numbered 0 and 1 in shoeStates and ShoeSlot. This table gives their places among all
// the slots, which is what slotStates is indexed by.
constexpr int32_t kShoeSlots[2] = {PLAYERLOADER_SLOT_SHOE, PLAYERLOADER_SLOT_SHOE2};
// Indexed by shoe id, so id 1 is the black pair.
constexpr const char* kShoeColours[2] = {"white", "black"};
static_assert(sizeof(kSlotTags) / sizeof(kSlotTags[0]) == PLAYERLOADER_SLOTS);

int32_t IsDunkContest()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    return s->gameType == 7 && s->subType == 4 ? 1 : 0;
}

// The side bits as stored: 0 home, 1 away, 2 and 3 neither.
int32_t SideBits(const GAME_PLAYER* player)
{
    return static_cast<int32_t>((player->copy.word32 & GAME_PLAYER_SIDE_MASK) >> GAME_PLAYER_SIDE_SHIFT);
}

// Writes narrow text into a wide buffer; 0 (and an empty name) when it does not fit.
int32_t WidenInto(char16_t* out, int32_t capacity, const char* text, int32_t length)
{
    if (out == nullptr || capacity <= 0) return 0;
    // length is what snprintf returned: negative on an error, else the length the full text would
    // have. It has to be below capacity to leave room for the terminator.
    if (length < 0 || length >= capacity) {
        out[0] = 0;
        return 0;
    }
    // The loop includes index length, so the terminator is copied too. The step through unsigned
    // char keeps a byte such as 0x80 at 0x0080 instead of sign-extending it.
    for (int32_t i = 0; i <= length; ++i) out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    return 1;
}

int32_t IsCreated(const GAME_PLAYER* player) { return (player->copy.word120 & PLAYER_CREATED_EXTENSION) != 0 ? 1 : 0; }

void CopyName(char16_t* out, const char16_t* name)
{
    // A null or overlong name leaves an empty string, not a shortened one. Bind then fails the
    // slot, where a cut name would ask for the wrong file.
    out[0] = 0;
    if (name != nullptr && Str_Length(name) < PLAYERLOADER_NAME_LENGTH) Str_Copy(out, name);
}

// The own-uniform archives of the dunk contest, where every contestant wears his own team's
// uniform: "ud{NNN}.iff" and "fud{NNN}.iff" by the team's number ("999" without a team).
void OwnUniformFileName(char16_t* out, const char* stem, const TEAM_RECORD* team)
{
    // With a team, at most seven characters are copied, which leaves the eighth for the
    // terminator. The digits 012 and the stem fud give fud012.iff.
    char number[8] = "999";
    if (team != nullptr) {
        const char16_t* digits = Record_FormatNumber3(team);
        int32_t i = 0;
        for (; digits != nullptr && digits[i] != 0 && i < 7; ++i) number[i] = static_cast<char>(digits[i]);
        number[i] = 0;
    }
    char name[48];
    WidenInto(out, PLAYERLOADER_NAME_LENGTH, name, std::snprintf(name, sizeof name, "%s%s.iff", stem, number));
}

// The cloth of a player who wears his own uniform, by the uniform's neckline cut and his body
// type (a cut or body type outside the table reads as the v neck or the regular body).
constexpr const char16_t* kOwnCloth[5 * 3] = {
    u"cloth_u_thin.iff",    u"cloth_u_reg.iff",    u"cloth_u_fat.iff",
    u"cloth_v_thin.iff",    u"cloth_v_reg.iff",    u"cloth_v_fat.iff",
    u"cloth_vtri_thin.iff", u"cloth_vtri_reg.iff", u"cloth_vtri_fat.iff",
    u"cloth_tri_thin.iff",  u"cloth_tri_reg.iff",  u"cloth_tri_fat.iff",
    u"cloth_wishbone_thin.iff", u"cloth_wishbone_reg.iff", u"cloth_wishbone_fat.iff",
};

// A slot that was never named gives 0, which callers take as nothing to unload or look up.
// Otherwise the key equals the one PlayerLoader_NameSlot returned for it.
NAME_HASH SlotKey(const PLAYERLOADER_LOAD_SLOT* slot) { return slot->contextName[0] ? Hash_Wide(slot->contextName) : 0; }

// Each slot's completion knows its slot by the template argument and its loader by the data.
template <int32_t K>
int32_t SlotDone(int32_t success, void* data)
{
    // data must hold the PLAYERLOADER_GAME pointer itself, since a cast from void cannot adjust a
    // pointer to some other base. The return value is 0 either way; the outcome is kept in
    // slotStates.
    static_cast<PLAYERLOADER_GAME*>(data)->slotStates[K] = success ? PLAYERLOADER_SLOT_LOADED : PLAYERLOADER_SLOT_FAILED;
    return 0;
}
// Both shoe slots use one completion, which works out its slot from shoeStates. The others only
// record whether their load succeeded.
constexpr PLAYERLOADER_DONE kSlotDone[PLAYERLOADER_SLOTS] = {SlotDone<0>, SlotDone<1>, SlotDone<2>,
                                                             PlayerLoader_OnShoeLoaded, SlotDone<4>, PlayerLoader_OnShoeLoaded};

// Only group, style and colour count. Records that differ elsewhere are treated as wearing the
// same shoes.
int32_t ShoesDiffer(const PLAYER_RECORD* a, const PLAYER_RECORD* b)
{
    return ShoeCatalog_GetGroup(a) != ShoeCatalog_GetGroup(b) || ShoeCatalog_GetStyle(a) != ShoeCatalog_GetStyle(b) ||
                   ShoeCatalog_GetColour(a) != ShoeCatalog_GetColour(b)
               ? 1
               : 0;
}

// A change that waited for its shoes is planned now (its pair arrived, or cannot arrive).
void RunPendingChange(PLAYERLOADER_GAME* loader)
{
    // Both fields are taken and cleared before the refresh, so the change runs once and one
    // recorded during the call would not be wiped. With nothing pending, nothing is refreshed.
    GAME_PLAYER* player = loader->pendingPlayer;
    const PLAYER_RECORD* look = loader->pendingLook;
    loader->pendingPlayer = nullptr;
    loader->pendingLook = nullptr;
    if (loader->bound && player != nullptr && look != nullptr) Composer_Refresh(&loader->composer, player, look);
}

}  // namespace

// Builds the context name from the tag and the low 32 bits of the slot's address in hexadecimal:
// tag shoe and a slot at 0x1A3F1C40 give shoe1A3F1C40. The same slot and tag give the same key
// each time, and slots whose addresses differ in those bits get names of their own. A name that is
// too long clears the slot's name and returns 0.
NAME_HASH PlayerLoader_NameSlot(PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag)
{
    const uint32_t number = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(slot));
    char16_t name[256];
    FORMAT_ARGLIST<2> args = {{0, 2}, {Fmt_Arg(&tag), Fmt_Arg(&number)}};
    const int32_t length = Fmt_Compose(name, 256, u"{0}{1:X}", args);
    if (tag == nullptr || length <= 0 || length >= PLAYERLOADER_NAME_LENGTH) {
        slot->contextName[0] = 0;
        return 0;
    }
    Str_Copy(slot->contextName, name);
    return Hash_Wide(slot->contextName);
}

// ---- PLAYERLOADER_BASE ----

PLAYERLOADER_BASE::~PLAYERLOADER_BASE() = default;

// The uniform's name is also the fallback font context, while the cloth has a separate key.
// CollectParts falls back on these keys, so this has to run before RefreshParts.
void PLAYERLOADER_BASE::SetSideNames(int32_t side)
{
    // Players of neither side (the front end's) name contexts nothing loads.
    const char16_t* name = side == 0 ? u"HOME" : side == 1 ? u"AWAY" : u"NONE";
    Str_Copy(sideName, name);
    parts.sideUniform = Hash_Wide(sideName);
    parts.sideCloth = Hash_Narrow(side == 0 ? "CLOTHHOME" : side == 1 ? "CLOTHAWAY" : "CLOTHNONE");
}

// The base has no context of the player's own, and its shoe lookup falls through to the player
// context, so both give null unless a derived loader answers.
const char16_t* PLAYERLOADER_BASE::GetPlayerContextName() const { return nullptr; }
const char16_t* PLAYERLOADER_BASE::GetShoeContextName() const { return GetPlayerContextName(); }
// An unset side name is reported as null, not as an empty string.
const char16_t* PLAYERLOADER_BASE::GetUniformContextName() const { return sideName[0] ? sideName : nullptr; }
const char16_t* PLAYERLOADER_BASE::GetFontContextName() const { return sideName[0] ? sideName : nullptr; }

// Scope 1 needs no loader. The other known scopes ask the loader's getters, which may return an
// empty string for a slot not yet named; that becomes null here, so a caller has one case to test.
const char16_t* PlayerLoader_GetScopeName(const PLAYERLOADER_BASE* loader, int32_t scope)
{
    if (scope == 1) return u"GLOBAL";
    if (loader == nullptr) return nullptr;
    const char16_t* name = nullptr;
    switch (scope) {
    case 2: name = loader->GetUniformContextName(); break;
    case 3: name = loader->GetPlayerContextName(); break;
    case 4: name = loader->GetShoeContextName(); break;
    case 5: name = loader->GetFontContextName(); break;
    default: return nullptr;
    }
    return name != nullptr && name[0] != 0 ? name : nullptr;
}

void PlayerLoader_FlushCreateQueue()
{
    // While loading is disabled the queued requests are left where they are.
    if (PlayerLoader_IsLoadingEnabled()) CreateQueue_Flush();
}

// words548[0] is for home and words548[1] for away. Without a team the answer is 0, the white
// pair.
int32_t PlayerLoader_TeamShoeId(const TEAM_RECORD* team, int32_t home)
{
    if (team == nullptr) return 0;
    // A downloaded roster may hold any word here: only 1 names the black pair.
    return team->words548[home ? 0 : 1] == 1 ? 1 : 0;
}

// Tries a personal archive first and a catalogue one second. A player with unchanged shoes, head
// id 23 and shoe id 1 gets pshoeblack023.iff if that file exists; otherwise, and for changed
// shoes, the name comes from group, style and colour. A result of 1 means only that a name was
// written: the catalogue file is not looked for here.
int32_t PlayerLoader_ShoeFileName(const PLAYER_RECORD* player, char16_t* out, int32_t shoeId, int32_t capacity)
{
    if (out == nullptr || capacity <= 0) return 0;
    // Emptied before the next way out, so a caller that ignores the result, as Bind does for the
    // wanted pair, still reads a valid string.
    out[0] = 0;
    if (player == nullptr) return 0;
    if (shoeId != 1) shoeId = 0;
    if (!ShoeCatalog_IsChanged(player)) {
        char name[48];
        const int32_t n = std::snprintf(name, sizeof name, "pshoe%s%03u.iff", kShoeColours[shoeId], unsigned{player->headId});
        char16_t wide[48];
        FILE_INFO info;
        if (WidenInto(wide, 48, name, n) && File_GetFileInfo(&info, wide)) return WidenInto(out, capacity, name, n);
    }
    return PlayerLoader_CatalogueShoeFileName(shoeId, ShoeCatalog_GetGroup(player), ShoeCatalog_GetStyle(player),
                                              ShoeCatalog_GetColour(player), out, capacity);
}

int32_t PlayerLoader_ShoeFileNameForTeam(const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t home, char16_t* out,
                                         int32_t capacity)
{
    return PlayerLoader_ShoeFileName(player, out, PlayerLoader_TeamShoeId(team, home), capacity);
}

int32_t PlayerLoader_PlayerTextureFileName(const PLAYER_RECORD* player, char16_t* out, int32_t capacity)
{
    char name[32];
    // A null player reads as number 0 and gives png000.iff; head id 7 gives png007.iff.
    const int32_t n = std::snprintf(name, sizeof name, "png%03u.iff", player != nullptr ? unsigned{player->headId} : 0u);
    return WidenInto(out, capacity, name, n);
}

int32_t PlayerLoader_CatalogueShoeFileName(int32_t shoeId, int32_t line, int32_t model, int32_t colourway, char16_t* out,
                                           int32_t capacity)
{
    static const int32_t kLineOffsets[SHOE_GROUPS] = {0, 100, 300, 500};
    if (line < 0 || line >= SHOE_GROUPS) line = 0;
    const int32_t colourways = ShoeCatalog_ColourCount(line, model);
    const int32_t variant = line == 0 ? shoeId : colourway + shoeId * colourways;
    char name[48];
    const int32_t n = std::snprintf(name, sizeof name, "shoe_%03d_%02d.iff", model + kLineOffsets[line], variant);
    return WidenInto(out, capacity, name, n);
}

// sideUniform and sideCloth are left alone, because CollectParts needs them right after a clear.
void PLAYERLOADER_BASE::ClearParts()
{
    parts.count = 0;
    parts.font = 0;
    for (NAME_HASH& context : parts.contexts) context = 0;
}

void PLAYERLOADER_BASE::RefreshParts()
{
    // Clearing first keeps a key of an earlier look from surviving a collect that does not set it.
    ClearParts();
    CollectParts();
}

// When the name or the file is missing this returns 0 before anything is queued, so done does not
// run and the caller has to record the failure. The queue gets the address of slot->context, so
// the slot must stay in place while its load runs.
int32_t PLAYERLOADER_BASE::RequestLoad(PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag, PLAYERLOADER_DONE done,
                                       void* data)
{
    const NAME_HASH key = PlayerLoader_NameSlot(slot, tag);
    if (key == 0 || slot->fileName[0] == 0) return 0;
    return CreateQueue_AddStatic(slot->fileName, &slot->context, key, nullptr, done, data);
}

// Unloads by the stored name and leaves the slot's name and state as they are. A slot that was
// never named is skipped.
void PLAYERLOADER_BASE::ReleaseLoad(PLAYERLOADER_LOAD_SLOT* slot)
{
    const NAME_HASH key = SlotKey(slot);
    if (key != 0) Loading_UnloadByName(Loading_GetManager(), nullptr, key, nullptr);
}

// ---- PLAYERLOADER ----

namespace {
// One hook for the whole program. Until it is set, PlayerLoader_ApplyAppearance does nothing.
PLAYERLOADER_APPEARANCE_READY g_appearanceReady = nullptr;
}  // namespace

void PlayerLoader_SetAppearanceReady(PLAYERLOADER_APPEARANCE_READY ready) { g_appearanceReady = ready; }

// Refreshes the composer at once, with no regard to shoes; PLAYERLOADER_GAME has its own version
// that waits for a new pair.
void PLAYERLOADER_BASE::ChangeAppearance(GAME_PLAYER* player, const PLAYER_RECORD* appearance)
{
    if (bound && player != nullptr && appearance != nullptr) Composer_Refresh(&composer, player, appearance);
}

void PlayerLoader_ApplyAppearance(GAME_PLAYER* player, const PLAYER_RECORD* appearance)
{
    if (player != nullptr && appearance != nullptr && g_appearanceReady != nullptr) g_appearanceReady(player, appearance);
}

// A null player leaves the loader unbound and the composer untouched. bound is what later lets
// Release unload the composer and lets appearance changes through.
int32_t PLAYERLOADER::Bind(GAME_PLAYER* p, int32_t v)
{
    player = p;
    value = v;
    bound = p != nullptr ? 1 : 0;
    // A placeholder archive still resident from an earlier bind is kept (see PartSet_Load).
    if (bound) Composer_Init(&composer, &p->copy, v);
    return bound;
}

void PLAYERLOADER::Release()
{
    // Tested so that a release without a bind, or a second release, does not unload the composer.
    if (bound) Composer_Unload(&composer);
    bound = 0;
    player = nullptr;
    value = 0;
}

// The plain loader has no font of its own, so both calls do nothing; PLAYERLOADER_GAME overrides
// them.
void PLAYERLOADER::LoadFont() {}
void PLAYERLOADER::UnloadFont() {}

// ---- PLAYERLOADER_GAME ----

int32_t PLAYERLOADER_GAME::Bind(GAME_PLAYER* p, int32_t v)
{
    // The order below matters: side names, then slots, then shoes, and RefreshParts last, since it
    // reads what the others set. A result of 1 means the player is bound, not that his files have
    // arrived or that each request was accepted.
    if (!PLAYERLOADER::Bind(p, v)) return 0;
    SetSideNames(SideBits(p));
    for (int32_t k = 0; k < PLAYERLOADER_SLOTS; ++k) {
        // A load still running or done keeps its slot; the others start over.
        if (!Loading_IsContextInUse(Loading_GetManager(), &slots[k].context)) slotStates[k] = PLAYERLOADER_SLOT_IDLE;
    }
    // Marks the slots that the request loop further down asks for. The font and the shoes are
    // handled apart from it.
    int32_t want[PLAYERLOADER_SLOTS] = {};
    // Only the dunk contest gives the font a file name, and the request itself waits for LoadFont.
    slots[PLAYERLOADER_SLOT_FONT].fileName[0] = 0;
    if (IsDunkContest()) {
        OwnUniformFileName(slots[PLAYERLOADER_SLOT_UNIFORM].fileName, "ud", p->team);
        OwnUniformFileName(slots[PLAYERLOADER_SLOT_FONT].fileName, "fud", p->team);
        const int32_t cut = PlayerData_GetNecklineCut(p);
        const int32_t body = PlayerLook_BodyType(&p->copy);
        // Three body types per cut: cut 3 and body 2 give index 11, cloth_tri_fat.iff, while cut 9
        // and body 7 fall back to 1 * 3 + 1 = 4, cloth_v_reg.iff.
        CopyName(slots[PLAYERLOADER_SLOT_CLOTH].fileName, kOwnCloth[(cut >= 0 && cut <= 4 ? cut : 1) * 3 + (body >= 0 && body <= 2 ? body : 1)]);
        want[PLAYERLOADER_SLOT_UNIFORM] = 1;
        want[PLAYERLOADER_SLOT_CLOTH] = 1;
    }
    if (!IsCreated(p)) {
        PlayerLoader_PlayerTextureFileName(&p->copy, slots[PLAYERLOADER_SLOT_BODY].fileName, PLAYERLOADER_NAME_LENGTH);
        want[PLAYERLOADER_SLOT_BODY] = 1;
    } else {
        // Nothing of his is loaded, but his scope has a name: lookups in it find nothing and the
        // composer supplies his textures.
        slots[PLAYERLOADER_SLOT_BODY].fileName[0] = 0;
        PlayerLoader_NameSlot(&slots[PLAYERLOADER_SLOT_BODY], kSlotTags[PLAYERLOADER_SLOT_BODY]);
    }
    for (int32_t k = 0; k < PLAYERLOADER_SLOT_SHOE; ++k) {
        if (!want[k]) continue;
        // A name that cannot be asked for (no uniform stem, too long) fails its slot here, so the
        // player's item reports it instead of loading nothing.
        if (slots[k].fileName[0] == 0 || !RequestLoad(&slots[k], kSlotTags[k], kSlotDone[k], this)) {
            slotStates[k] = PLAYERLOADER_SLOT_FAILED;
            continue;
        }
        slotStates[k] = PLAYERLOADER_SLOT_ASKED;
    }
    // The shoes: the team's colour for his side; only the first slot is kept over a bind, and only
    // with the pair he wants (a request that was never issued is asked for again).
    shoeId = p->team != nullptr ? PlayerLoader_TeamShoeId(p->team, SideBits(p) == 0) : 0;
    // A copy, not a pointer: completions build the wanted file name from it even if the player's
    // record changes in the meantime.
    shoeLook = p->copy;
    pendingPlayer = nullptr;
    pendingLook = nullptr;
    // shoeStates follows the context: a slot marked as loading or current whose context is no
    // longer in use becomes empty, and only an empty slot can be queued again.
    for (int32_t n = 0; n < 2; ++n) {
        if (!Loading_IsContextInUse(Loading_GetManager(), &ShoeSlot(n)->context)) shoeStates[n] = PLAYERLOADER_SHOE_EMPTY;
    }
    if (shoeStates[1] != PLAYERLOADER_SHOE_EMPTY) PlayerLoader_UnloadShoeSlot(this, 1);
    char16_t wanted[PLAYERLOADER_NAME_LENGTH];
    PlayerLoader_ShoeFileName(&shoeLook, wanted, shoeId, PLAYERLOADER_NAME_LENGTH);
    // A slot still loading is neither of these and stays. If its pair turns out to be the wrong
    // one, PlayerLoader_OnShoeLoaded drops it and asks for the right one.
    if (shoeStates[0] == PLAYERLOADER_SHOE_SUPERSEDED ||
        (shoeStates[0] == PLAYERLOADER_SHOE_CURRENT && !Str_Equal(wanted, ShoeSlot(0)->fileName)))
        PlayerLoader_UnloadShoeSlot(this, 0);
    // Does nothing when slot 0 kept its pair. The last argument leaves the request in the queue
    // without a flush.
    PlayerLoader_QueueShoeSlot(this, 0, 0);
    RefreshParts();
    return 1;
}

PLAYERLOADER_LOAD_SLOT* PLAYERLOADER_GAME::ShoeSlot(int32_t n) { return &slots[kShoeSlots[n != 0 ? 1 : 0]]; }

// Starts a load only in an empty slot, so a repeated call cannot ask twice or disturb a pair in
// use.
void PlayerLoader_QueueShoeSlot(PLAYERLOADER_GAME* loader, int32_t n, int32_t flush)
{
    if (loader == nullptr || n < 0 || n > 1 || loader->shoeStates[n] != PLAYERLOADER_SHOE_EMPTY) return;
    PLAYERLOADER_LOAD_SLOT* slot = loader->ShoeSlot(n);
    const int32_t k = kShoeSlots[n];
    // Set before the request, because the completion finds its slot by looking for the loading
    // state.
    loader->shoeStates[n] = PLAYERLOADER_SHOE_LOADING;
    loader->slotStates[k] = PLAYERLOADER_SLOT_ASKED;
    if (!PlayerLoader_ShoeFileName(&loader->shoeLook, slot->fileName, loader->shoeId, PLAYERLOADER_NAME_LENGTH) ||
        !loader->RequestLoad(slot, kSlotTags[k], PlayerLoader_OnShoeLoaded, loader)) {
        // No pair can come (no such archive): the slot stays empty and a change that waited for
        // it is shown without it rather than never.
        loader->shoeStates[n] = PLAYERLOADER_SHOE_EMPTY;
        loader->slotStates[k] = PLAYERLOADER_SLOT_FAILED;
        RunPendingChange(loader);
        return;
    }
    if (flush) CreateQueue_Flush();
}

// A slot that was never named only has its states reset. Once it is marked empty, a late
// completion no longer takes it for a running load.
void PlayerLoader_UnloadShoeSlot(PLAYERLOADER_GAME* loader, int32_t n)
{
    if (loader == nullptr || n < 0 || n > 1) return;
    PLAYERLOADER_LOAD_SLOT* slot = loader->ShoeSlot(n);
    const NAME_HASH key = SlotKey(slot);
    if (key != 0) Loading_UnloadByName(Loading_GetManager(), nullptr, key, nullptr);
    loader->shoeStates[n] = PLAYERLOADER_SHOE_EMPTY;
    loader->slotStates[kShoeSlots[n]] = PLAYERLOADER_SLOT_IDLE;
}

int32_t PlayerLoader_OnShoeLoaded(int32_t success, void* data)
{
    auto* loader = static_cast<PLAYERLOADER_GAME*>(data);
    if (loader == nullptr) return 0;
    // The data names the loader but not the slot, so the slot is the one in the loading state.
    // This relies on one pair loading at a time; ChangeAppearance keeps to that by choosing a slot
    // that is already loading as its target again.
    const int32_t n = loader->shoeStates[0] == PLAYERLOADER_SHOE_LOADING   ? 0
                      : loader->shoeStates[1] == PLAYERLOADER_SHOE_LOADING ? 1
                                                                           : -1;
    if (n < 0) return 0;  // a slot unloaded while its load ran
    const int32_t other = 1 - n;
    PLAYERLOADER_LOAD_SLOT* slot = loader->ShoeSlot(n);
    if (!success) {
        // A missing or broken archive: the pair on screen stays, the waiting change goes ahead.
        loader->shoeStates[n] = PLAYERLOADER_SHOE_EMPTY;
        loader->slotStates[kShoeSlots[n]] = PLAYERLOADER_SLOT_FAILED;
        RunPendingChange(loader);
        return 0;
    }
    loader->slotStates[kShoeSlots[n]] = PLAYERLOADER_SLOT_LOADED;
    // Built again from the latest shoeLook, because the look may have changed since the request
    // was made.
    char16_t wanted[PLAYERLOADER_NAME_LENGTH];
    PlayerLoader_ShoeFileName(&loader->shoeLook, wanted, loader->shoeId, PLAYERLOADER_NAME_LENGTH);
    if (!Str_Equal(wanted, slot->fileName)) {
        // The wanted pair changed while this one loaded: it is never shown.
        PlayerLoader_UnloadShoeSlot(loader, n);
        // The emptied slot is used for the pair wanted now, and the pending change keeps waiting
        // for it.
        PlayerLoader_QueueShoeSlot(loader, n, 1);
        return 0;
    }
    // The old pair is only marked here. It stays loaded until a later change needs its slot, or a
    // bind or release clears it.
    if (loader->shoeStates[other] == PLAYERLOADER_SHOE_CURRENT) loader->shoeStates[other] = PLAYERLOADER_SHOE_SUPERSEDED;
    loader->shoeStates[n] = PLAYERLOADER_SHOE_CURRENT;
    // The states have to be set first, since GetShoeContextName chooses the slot by them, and the
    // parts have to carry the new key before the waiting change goes to the composer.
    loader->RefreshParts();
    RunPendingChange(loader);
    return 0;
}

void PLAYERLOADER_GAME::ChangeAppearance(GAME_PLAYER* p, const PLAYER_RECORD* appearance)
{
    if (!bound || p == nullptr || appearance == nullptr) return;
    // While a change waits for its shoes, a newer one takes its place behind the same pair.
    if (pendingLook == nullptr && !ShoesDiffer(&shoeLook, appearance)) {
        // Same shoes and nothing waiting: no load is needed, so the change goes straight through.
        Composer_Refresh(&composer, p, appearance);
        return;
    }
    // The target is the slot without the current pair. On a first change slot 0 is current, so
    // slot 1 loads, and its arrival makes slot 0 superseded. On the next change slot 0 is the
    // target: it is unloaded and loads the third pair while slot 1 stays in use.
    const int32_t target = shoeStates[0] == PLAYERLOADER_SHOE_CURRENT ? 1 : 0;
    if (shoeStates[target] == PLAYERLOADER_SHOE_SUPERSEDED) PlayerLoader_UnloadShoeSlot(this, target);
    // Set before the queue call, because a request that fails there runs the pending change at
    // once. pendingLook keeps the caller's pointer, so that record has to stay valid until the
    // load ends; shoeLook is a copy.
    pendingPlayer = p;
    pendingLook = appearance;
    shoeLook = *appearance;
    // A target slot still loading is left alone: its completion compares against this look.
    PlayerLoader_QueueShoeSlot(this, target, 1);
}

const char16_t* PLAYERLOADER_GAME::GetPlayerContextName() const { return slots[PLAYERLOADER_SLOT_BODY].contextName; }

const char16_t* PLAYERLOADER_GAME::GetShoeContextName() const
{
    // Slot 1 is the answer whenever slot 0 is not current. While a first pair still loads in slot
    // 0 this is therefore slot 1's name, which is empty if that slot was never named.
    return slots[kShoeSlots[shoeStates[0] == PLAYERLOADER_SHOE_CURRENT ? 0 : 1]].contextName;
}

const char16_t* PLAYERLOADER_GAME::GetUniformContextName() const
{
    // His own uniform counts from the request on, loaded or not; an idle slot gives the side's
    // shared name.
    return slotStates[PLAYERLOADER_SLOT_UNIFORM] != PLAYERLOADER_SLOT_IDLE ? slots[PLAYERLOADER_SLOT_UNIFORM].contextName
                                                                            : PLAYERLOADER::GetUniformContextName();
}

const char16_t* PLAYERLOADER_GAME::GetFontContextName() const
{
    // LoadFont sets parts.font when it asks for the file, so his own font is named even before it
    // arrives.
    return parts.font != 0 ? slots[PLAYERLOADER_SLOT_FONT].contextName : PLAYERLOADER::GetFontContextName();
}

void PLAYERLOADER_GAME::Release()
{
    // Only contexts in use are unloaded; a slot can have a name without a load, as a created
    // player's body does. The states are reset either way, so the next bind starts over.
    for (int32_t k = PLAYERLOADER_SLOTS - 1; k >= 0; --k) {
        const NAME_HASH key = SlotKey(&slots[k]);
        if (key != 0 && Loading_IsContextInUse(Loading_GetManager(), &slots[k].context))
            Loading_UnloadByName(Loading_GetManager(), nullptr, key, nullptr);
        slotStates[k] = PLAYERLOADER_SLOT_IDLE;
    }
    shoeStates[0] = shoeStates[1] = PLAYERLOADER_SHOE_EMPTY;
    pendingPlayer = nullptr;
    pendingLook = nullptr;
    ClearParts();
    PLAYERLOADER::Release();
}

void PLAYERLOADER_GAME::CollectParts()
{
    // Every part in its place: the player's own context when he asked for one, else the side's.
    auto own = [this](int32_t k) { return slotStates[k] != PLAYERLOADER_SLOT_IDLE ? SlotKey(&slots[k]) : 0; };
    // A slot counts as his own in any state but idle, so a failed uniform that has a name is not
    // replaced by the side's. A slot that was never named has key 0 and does fall back.
    const NAME_HASH uniform = own(PLAYERLOADER_SLOT_UNIFORM);
    const NAME_HASH cloth = own(PLAYERLOADER_SLOT_CLOTH);
    parts.contexts[0] = uniform != 0 ? uniform : parts.sideUniform;
    parts.contexts[1] = cloth != 0 ? cloth : parts.sideCloth;
    // The body has no shared context to fall back on, so an idle slot leaves 0 here.
    parts.contexts[2] = own(PLAYERLOADER_SLOT_BODY);
    const char16_t* shoes = GetShoeContextName();
    parts.contexts[3] = shoes[0] ? Hash_Wide(shoes) : 0;
    parts.font = own(PLAYERLOADER_SLOT_FONT);
    parts.count = PLAYERLOADER_PARTS;
}

// Goes straight to the loading manager instead of the create queue. The file name comes from Bind;
// without one the slot is marked failed and nothing is asked for.
void PLAYERLOADER_GAME::LoadFont()
{
    PLAYERLOADER_LOAD_SLOT* slot = &slots[PLAYERLOADER_SLOT_FONT];
    const NAME_HASH key = PlayerLoader_NameSlot(slot, kSlotTags[PLAYERLOADER_SLOT_FONT]);
    if (key == 0 || slot->fileName[0] == 0) {
        slotStates[PLAYERLOADER_SLOT_FONT] = PLAYERLOADER_SLOT_FAILED;
        return;
    }
    // State and key are written before the load call, so they cannot overwrite the result that the
    // completion stores.
    slotStates[PLAYERLOADER_SLOT_FONT] = PLAYERLOADER_SLOT_ASKED;
    parts.font = key;
    Loading_LoadStaticContext(Loading_GetManager(), &slot->context, key, slot->fileName, nullptr, nullptr, nullptr,
                              kSlotDone[PLAYERLOADER_SLOT_FONT], this, kSourcePath, __LINE__);
}

void PLAYERLOADER_GAME::UnloadFont()
{
    const NAME_HASH key = SlotKey(&slots[PLAYERLOADER_SLOT_FONT]);
    if (key != 0) Loading_UnloadByName(Loading_GetManager(), nullptr, key, nullptr);
    slotStates[PLAYERLOADER_SLOT_FONT] = PLAYERLOADER_SLOT_IDLE;
    // With 0 here GetFontContextName answers with the side's font again.
    parts.font = 0;
}

const char16_t* PLAYERLOADER_GAME::GetFailedFile() const
{
    // Reports the failed slot with the lowest index. Its name is an empty string if it failed for
    // want of a file name, so test the pointer for null, not the text for being empty.
    for (int32_t k = 0; k < PLAYERLOADER_SLOTS; ++k) {
        if (slotStates[k] == PLAYERLOADER_SLOT_FAILED) return slots[k].fileName;
    }
    return nullptr;
}

void PlayerLoader_LoadFont(PLAYERLOADER* loader)
{
    if (loader != nullptr) loader->LoadFont();
}

void PlayerLoader_UnloadFont(PLAYERLOADER* loader)
{
    if (loader != nullptr) loader->UnloadFont();
}

// ---- Player cloth instances ----

namespace {
constexpr uint32_t kClothPad = 128;  // room to align the instance inside the caller's buffer
}

uint32_t PlayerCloth_InstanceAlignment()
{
    // Without the cloth resource only the record goes into the buffer, and 4 is also the least
    // that is returned with it.
    if (Cloth_FindResource(PLAYERCLOTH_RESOURCE_NAME) == nullptr) return 4;
    const uint32_t a = Cloth_InstanceAlignment();
    return a > 4 ? a : 4;
}

uint32_t PlayerCloth_InstanceSize()
{
    const CLOTH_RESOURCE* cloth = Cloth_FindResource(PLAYERCLOTH_RESOURCE_NAME);
    // With the resource loaded the size covers the instance and 128 bytes more; without it, just
    // the record. PlayerCloth_CreateInstance has to find the same resource state, or the buffer
    // was measured for the wrong case.
    return cloth != nullptr ? Cloth_InstanceSize(cloth, 0) + kClothPad : sizeof(PLAYERCLOTH_RECORD);
}

// The record sits at the start of the buffer and is set up even without the cloth resource, so a
// null instance means there is no cloth. The same address comes back, and the memory stays the
// caller's.
void* PlayerCloth_CreateInstance(void* buffer)
{
    if (buffer == nullptr) return nullptr;
    auto* record = static_cast<PLAYERCLOTH_RECORD*>(buffer);
    record->instance = nullptr;
    record->frameStamp = 0;
    if (const CLOTH_RESOURCE* cloth = Cloth_FindResource(PLAYERCLOTH_RESOURCE_NAME)) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(buffer) + sizeof(PLAYERCLOTH_RECORD);
        // Rounds up to a multiple of 128, which works because 128 is a power of two. A record that
        // ends at 0x1008 puts the instance at (0x1008 + 0x7F) & ~0x7F = 0x1080.
        const uintptr_t at = (start + kClothPad - 1) & ~static_cast<uintptr_t>(kClothPad - 1);
        record->instance = Cloth_CreateInstance(cloth, reinterpret_cast<void*>(at), 0);
    }
    return buffer;
}

void PlayerCloth_ReleaseInstance(void* record)
{
    auto* r = static_cast<PLAYERCLOTH_RECORD*>(record);
    if (r == nullptr || r->instance == nullptr) return;
    // Jobs may still be using the instance, so they are waited for, by the record's frame stamp,
    // before it is released.
    Cloth_WaitForJobs(r->frameStamp);
    Cloth_ReleaseInstance(r->instance);
    // A second release finds null and returns early. The buffer itself is not freed here.
    r->instance = nullptr;
}
