/*
 * Works out which archives one player's look needs, asks for them to be loaded, and lists the
 * resulting context names as parts. Binding a player builds file names per slot, requests the
 * wanted ones and then collects the parts; completions arrive later and only update the slot
 * states. A slot's context name comes from its own address, so a loader must stay where it is
 * while its loads live. The font is named at bind time but loaded and unloaded by separate calls.
 * Releasing undoes the loads first and the composer last.
 */
#include "hpl/code/game/playerloader.h"

#include <cstdio>

#include "common/code/roster/shoecatalog.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/animation.h"
#include "common/code/standins/gamemodes.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "core/wstr.h"
#include "hpl/code/game/createqueue.h"
#include "hpl/code/game/gamedata.h"
#include "hpl/code/loader/loader_items.h"

namespace {

constexpr const char16_t* kSourcePath = u"hpl/code/game/playerloader.cpp";

// Indexed by slot number, so the order must follow the PLAYERLOADER_SLOT_ constants; the assertion
// below checks only the count.
constexpr const char16_t* kSlotTags[PLAYERLOADER_SLOTS] = {u"uni", u"cloth", u"plyr", u"shoe", u"font"};
static_assert(sizeof(kSlotTags) / sizeof(kSlotTags[0]) == PLAYERLOADER_SLOTS);

// Decides whether a player gets a uniform, cloth and font of his own. In other modes he shares his
// side's uniform and cloth contexts.
int32_t IsDunkContest()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    return s->gameType == 7 && s->subType == 4 ? 1 : 0;
}

// Folds the side bits to two values for the uniform lookup: 0 stays 0, while 1, 2 and 3 all become
// 1. Use SideBits where "neither side" must stay distinct.
int32_t SideOf(const GAME_PLAYER* player)
{
    return static_cast<int32_t>((player->copy.word32 & GAME_PLAYER_SIDE_MASK) >> GAME_PLAYER_SIDE_SHIFT) == 0 ? 0 : 1;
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
    // A negative length is a failed print. A length equal to the capacity is refused too, because
    // the terminator needs the last place.
    if (length < 0 || length >= capacity) {
        out[0] = 0;
        return 0;
    }
    // Runs to length inclusive so the terminator is copied as well. Going through unsigned char
    // stops sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
    for (int32_t i = 0; i <= length; ++i) out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    return 1;
}

int32_t IsCreated(const GAME_PLAYER* player) { return (player->copy.word120 & PLAYER_CREATED_EXTENSION) != 0 ? 1 : 0; }

// A missing or overlong name leaves the buffer empty rather than cut short; Bind turns an empty
// name into a failed slot.
void CopyName(char16_t* out, const char16_t* name)
{
    out[0] = 0;
    if (name != nullptr && Str_Length(name) < PLAYERLOADER_NAME_LENGTH) Str_Copy(out, name);
}

// The jersey font of a uniform: "<stem>_font.iff"; empty without a stem or when it does not fit.
void FontFileName(char16_t* out, const UNIFORM_RECORD* uniform)
{
    out[0] = 0;
    if (uniform == nullptr || uniform->strings[0] == nullptr) return;
    const char16_t* stem = uniform->strings[0];
    char16_t text[256];
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&stem)}};
    const int32_t length = Fmt_Print(text, 256, u"%s_font.iff", args);
    if (length > 0 && length < PLAYERLOADER_NAME_LENGTH) Str_Copy(out, text);
}

// Rebuilds the key from the stored name; 0 means the slot has no name. The name outlives an
// unload, so a non-zero key does not prove that anything is loaded.
NAME_HASH SlotKey(const PLAYERLOADER_LOAD_SLOT* slot) { return slot->contextName[0] ? Hash_Wide(slot->contextName) : 0; }

// Each slot's completion knows its slot by the template argument and its loader by the data.
template <int32_t K>
int32_t SlotDone(int32_t success, void* data)
{
    // The data pointer is the loader that made the request, so that loader must still exist when
    // the completion runs.
    static_cast<PLAYERLOADER_GAME*>(data)->slotStates[K] = success ? PLAYERLOADER_SLOT_LOADED : PLAYERLOADER_SLOT_FAILED;
    return 0;
}
constexpr PLAYERLOADER_DONE kSlotDone[PLAYERLOADER_SLOTS] = {SlotDone<0>, SlotDone<1>, SlotDone<2>, SlotDone<3>,
                                                             SlotDone<4>};

}  // namespace

// Makes a context name unique to the slot by joining the tag and the low 32 bits of the slot's
// address in hex: "shoe" at 0x1A2B30 gives "shoe1A2B30". Naming the same slot again gives the same
// key. On failure the stored name is emptied, so SlotKey also returns 0.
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

// CollectParts falls back on these two hashes, so they must be set before the parts are refreshed.
void PLAYERLOADER_BASE::SetSideNames(int32_t side)
{
    // Players of neither side (the front end's) name contexts nothing loads.
    parts.sideUniform = Hash_Narrow(side == 0 ? "HOME" : side == 1 ? "AWAY" : "NONE");
    parts.sideCloth = Hash_Narrow(side == 0 ? "CLOTHHOME" : side == 1 ? "CLOTHAWAY" : "CLOTHNONE");
}

int32_t PlayerLoader_PlayerTextureFileName(const PLAYER_RECORD* player, char16_t* out, int32_t capacity)
{
    char name[32];
    // Three digits is a minimum width: head 7 gives "png007.iff", and longer ids keep all their
    // digits. A null player gives "png000.iff".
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

// Leaves the side hashes alone, so the next collection can still fall back on them.
void PLAYERLOADER_BASE::ClearParts()
{
    parts.count = 0;
    parts.font = 0;
    for (NAME_HASH& context : parts.contexts) context = 0;
}

void PLAYERLOADER_BASE::RefreshParts()
{
    ClearParts();
    CollectParts();
}

// Names the slot, then queues its file; 0 means nothing was queued. The slot is named before the
// file name is checked, so it can hold a context name without a load.
int32_t PLAYERLOADER_BASE::RequestLoad(PLAYERLOADER_LOAD_SLOT* slot, const char16_t* tag, PLAYERLOADER_DONE done,
                                       void* data)
{
    const NAME_HASH key = PlayerLoader_NameSlot(slot, tag);
    if (key == 0 || slot->fileName[0] == 0) return 0;
    return CreateQueue_AddStatic(slot->fileName, &slot->context, key, nullptr, done, data);
}

void PLAYERLOADER_BASE::ReleaseLoad(PLAYERLOADER_LOAD_SLOT* slot)
{
    const NAME_HASH key = SlotKey(slot);
    if (key != 0) Loading_UnloadByName(Loading_GetManager(), nullptr, key, nullptr);
}

// ---- PLAYERLOADER ----

namespace {
// Stays null until a handler is set; until then PlayerLoader_ApplyAppearance does nothing.
PLAYERLOADER_APPEARANCE_READY g_appearanceReady = nullptr;
}  // namespace

void PlayerLoader_SetAppearanceReady(PLAYERLOADER_APPEARANCE_READY ready) { g_appearanceReady = ready; }

void PLAYERLOADER_BASE::ChangeAppearance(GAME_PLAYER* player, const PLAYER_RECORD* appearance)
{
    // The composer is set up only by a successful Bind, so an unbound loader must not refresh it.
    if (bound && player != nullptr && appearance != nullptr) Composer_Refresh(&composer, player, appearance);
}

void PlayerLoader_ApplyAppearance(GAME_PLAYER* player, const PLAYER_RECORD* appearance)
{
    if (player != nullptr && appearance != nullptr && g_appearanceReady != nullptr) g_appearanceReady(player, appearance);
}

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
    // Tested before the flag is cleared, since bound is what tells whether the composer was set
    // up.
    if (bound) Composer_Unload(&composer);
    bound = 0;
    player = nullptr;
    value = 0;
}

void PLAYERLOADER::LoadFont() {}
void PLAYERLOADER::UnloadFont() {}

// ---- PLAYERLOADER_GAME ----

int32_t PLAYERLOADER_GAME::Bind(GAME_PLAYER* p, int32_t v)
{
    // With a null player the base leaves the loader unbound, and the slots and parts keep their
    // earlier contents.
    if (!PLAYERLOADER::Bind(p, v)) return 0;
    const int32_t side = SideOf(p);
    SetSideNames(SideBits(p));
    for (int32_t k = 0; k < PLAYERLOADER_SLOTS; ++k) {
        // A load still running or done keeps its slot; the others start over.
        if (!Loading_IsContextInUse(Loading_GetManager(), &slots[k].context)) slotStates[k] = PLAYERLOADER_SLOT_IDLE;
    }
    const UNIFORM_RECORD* uniform = GameData_GetUniform(side, p->team);
    // Only the name is prepared here; LoadFont asks for the file. Outside the dunk contest the
    // name is empty, so LoadFont would mark the slot failed.
    FontFileName(slots[PLAYERLOADER_SLOT_FONT].fileName, IsDunkContest() ? uniform : nullptr);
    int32_t want[PLAYERLOADER_SLOTS] = {};
    if (IsDunkContest()) {
        GameLoaderItems_TeamFileName(slots[PLAYERLOADER_SLOT_UNIFORM].fileName, uniform);
        CopyName(slots[PLAYERLOADER_SLOT_CLOTH].fileName, GameLoaderItems_ClothFileName(uniform));
        want[PLAYERLOADER_SLOT_UNIFORM] = 1;
        want[PLAYERLOADER_SLOT_CLOTH] = 1;
    }
    // A created player has no body texture file, so that slot is not requested.
    if (!IsCreated(p)) {
        PlayerLoader_PlayerTextureFileName(&p->copy, slots[PLAYERLOADER_SLOT_BODY].fileName, PLAYERLOADER_NAME_LENGTH);
        want[PLAYERLOADER_SLOT_BODY] = 1;
    }
    // While the shoe context is in use its file name is kept, so the slot still describes what was
    // loaded. Otherwise the name is emptied first, so a lookup that writes nothing ends as a
    // failed slot.
    if (!Loading_IsContextInUse(Loading_GetManager(), &slots[PLAYERLOADER_SLOT_SHOE].context)) {
        slots[PLAYERLOADER_SLOT_SHOE].fileName[0] = 0;
        Player_GetShoeFileName(&p->copy, p->team, side == 0 ? 1 : 0, slots[PLAYERLOADER_SLOT_SHOE].fileName,
                               PLAYERLOADER_NAME_LENGTH);
        want[PLAYERLOADER_SLOT_SHOE] = 1;
    }
    // Stops before the font, which relies on the font being the last slot.
    for (int32_t k = 0; k < PLAYERLOADER_SLOT_FONT; ++k) {
        if (!want[k]) continue;
        // A name that cannot be asked for (no uniform stem, too long) fails its slot here, so the
        // player's item reports it instead of loading nothing.
        if (slots[k].fileName[0] == 0 || !RequestLoad(&slots[k], kSlotTags[k], kSlotDone[k], this)) {
            slotStates[k] = PLAYERLOADER_SLOT_FAILED;
            continue;
        }
        slotStates[k] = PLAYERLOADER_SLOT_ASKED;
    }
    // Must follow the requests: CollectParts reads the slot states and names they have just set.
    RefreshParts();
    return 1;
}

void PLAYERLOADER_GAME::Release()
{
    // Goes from the last slot to the first and unloads only contexts in use, but sets every slot
    // idle.
    for (int32_t k = PLAYERLOADER_SLOTS - 1; k >= 0; --k) {
        const NAME_HASH key = SlotKey(&slots[k]);
        if (key != 0 && Loading_IsContextInUse(Loading_GetManager(), &slots[k].context))
            Loading_UnloadByName(Loading_GetManager(), nullptr, key, nullptr);
        slotStates[k] = PLAYERLOADER_SLOT_IDLE;
    }
    ClearParts();
    PLAYERLOADER::Release();
}

void PLAYERLOADER_GAME::CollectParts()
{
    // Every part in its place: the player's own context when he asked for one, else the side's.
    auto own = [this](int32_t k) { return slotStates[k] != PLAYERLOADER_SLOT_IDLE ? SlotKey(&slots[k]) : 0; };
    const NAME_HASH uniform = own(PLAYERLOADER_SLOT_UNIFORM);
    const NAME_HASH cloth = own(PLAYERLOADER_SLOT_CLOTH);
    parts.contexts[0] = uniform != 0 ? uniform : parts.sideUniform;
    parts.contexts[1] = cloth != 0 ? cloth : parts.sideCloth;
    parts.contexts[2] = own(PLAYERLOADER_SLOT_BODY);
    // The shoe key is taken whatever the slot's state, and there is no side context to fall back
    // on.
    parts.contexts[3] = SlotKey(&slots[PLAYERLOADER_SLOT_SHOE]);
    parts.font = own(PLAYERLOADER_SLOT_FONT);
    // The count is fixed; a part without a context keeps its place with a hash of 0.
    parts.count = PLAYERLOADER_PARTS;
}

// Loads the font through the loader directly instead of the create queue. Bind must have run
// first, since it writes the file name.
void PLAYERLOADER_GAME::LoadFont()
{
    PLAYERLOADER_LOAD_SLOT* slot = &slots[PLAYERLOADER_SLOT_FONT];
    const NAME_HASH key = PlayerLoader_NameSlot(slot, kSlotTags[PLAYERLOADER_SLOT_FONT]);
    if (key == 0 || slot->fileName[0] == 0) {
        slotStates[PLAYERLOADER_SLOT_FONT] = PLAYERLOADER_SLOT_FAILED;
        return;
    }
    // Set before the load starts, so a completion that ran inside the call would not be
    // overwritten.
    slotStates[PLAYERLOADER_SLOT_FONT] = PLAYERLOADER_SLOT_ASKED;
    // Published at once, before the load has finished; the slot state tells when the font has
    // arrived.
    parts.font = key;
    Loading_LoadStaticContext(Loading_GetManager(), &slot->context, key, slot->fileName, nullptr, nullptr, nullptr,
                              kSlotDone[PLAYERLOADER_SLOT_FONT], this, kSourcePath, __LINE__);
}

void PLAYERLOADER_GAME::UnloadFont()
{
    const NAME_HASH key = SlotKey(&slots[PLAYERLOADER_SLOT_FONT]);
    if (key != 0) Loading_UnloadByName(Loading_GetManager(), nullptr, key, nullptr);
    slotStates[PLAYERLOADER_SLOT_FONT] = PLAYERLOADER_SLOT_IDLE;
    parts.font = 0;
}

// Returns the first failed slot's file in slot order. The text may be empty when no name could be
// built, so only a null pointer means no failure. It points into the slot and changes when the
// slot is renamed.
const char16_t* PLAYERLOADER_GAME::GetFailedFile() const
{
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
