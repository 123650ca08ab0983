/*
 * Builds, dresses, animates and draws the press and street spectators beside the court. Two tables
 * made on first use give the figures and their texture choices, and SidelineGame_Init turns them
 * into a figure set held in g_sideline. Each update fades the reaction level, feeds the resulting
 * intensity to the set and records the figures' times in a replay stream. On replay, PlayStream
 * copies those times back and draws with them. Both draw paths first select a pass group on the
 * shared materials, then go through DrawFigures.
 */
#include "basketball/code/sideline.h"
#include "common/code/shell/gamequeries.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/ai/intensity.h"
#include "basketball/code/figureset.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/playermaterial.h"
#include "common/code/arena/courtfloor.h"
#include "common/code/content/blobshadow.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kSamplerColour = 0x65347CF4u;  // "ColorSampler"
constexpr NAME_HASH kSamplerNormal = 0x6096ED02u;
constexpr NAME_HASH kSamplerSpecular = 0x33CF711Au;
constexpr NAME_HASH kSamplerOcclusion = 0xF7BDAC0Bu;
// These node hashes appear again as literals in kExtras, so a changed value has to be changed
// there as well.
constexpr NAME_HASH kFaceNode = 0x5DFFB3D8u, kSuitNode = 0xB148D7A1u, kPlainNode = 0x42A6271Au;
constexpr NAME_HASH kStreetShadowNode = 0x31E246A0u, kStreetNode = 0xBE3917E2u;

// Names live as long as the program: the tables are built once from the groups' rules.
struct TABLES {
    std::vector<std::string> names;  // reserved up front, so the row pointers stay valid
    std::vector<SIDELINE_FIGURE_DEF> figures;
    std::vector<SIDELINE_VARIATION> variations;
    TABLES()
    {
        // The rows keep 173 strings: 8 press names, 100 street names and 65 of the st names.
        // Outgrowing the reserve would move the strings, and with them the characters that short
        // ones store inline, leaving the row pointers dangling.
        names.reserve(1024);
        auto Keep = [this](const std::string& s) { return names.emplace_back(s).c_str(); };
        // Each press model gives four rows: itself as variant 0, then the suffixes a, b and c as
        // variant 1 with the same model and idle name.
        for (const char* press : {"media01", "media02"}) {
            const char* idle = std::strcmp(press, "media01") == 0 ? "media01" : "statistician02";
            figures.push_back({Keep(press), press, 0, idle, 1});
            for (char v : {'a', 'b', 'c'}) figures.push_back({Keep(std::string(press) + v), press, 1, idle, 1});
        }
        for (int32_t g = 1; g <= 20; ++g) {
            char model[24];
            std::snprintf(model, sizeof model, "streeter%02d", g);
            const char* m = Keep(model);
            // Groups 1 to 8, 11 and 12 name their model twice (two animations), the others once as idle.
            const bool two = g <= 8 || g == 11 || g == 12;
            figures.push_back({m, m, 0, m, two ? 2 : 1});
            // The last field is the animation count: streeter09e uses model streeter09 with 1,
            // streeter11b uses streeter11 with 2.
            for (char v : {'b', 'c', 'd', 'e'}) figures.push_back({Keep(std::string(model) + v), m, 1, m, two ? 2 : 1});
        }
        // Code that walks the rows by pointer stops at this null item, as no count is handed out.
        figures.push_back({nullptr, nullptr, 0, nullptr, 0});
        const char* media1[] = {"media01", "media01a", "media01b", "media01c"};
        const char* media2[] = {"media02", "media02a", "media02b", "media02c"};
        // Both bounds are inclusive, so a face is one of mediaface01 to mediaface08.
        for (const char* i : media1) variations.push_back({i, kFaceNode, "mediaface%02d", 1, 8});
        for (const char* i : media2) variations.push_back({i, kFaceNode, "mediaface%02d", 1, 8});
        for (const char* i : media1) variations.push_back({i, kSuitNode, "mediasuit%02d", 1, 2});
        for (const char* i : media2) variations.push_back({i, kPlainNode, "mediaplain%02d", 1, 5});
        for (const SIDELINE_FIGURE_DEF& f : figures) {
            int32_t g = 0;
            // The null test comes first because the end row is already in the list. The scan reads
            // the number and ignores a suffix, so streeter03b gives 3. Press names do not match,
            // and groups above 13 get no variations.
            if (f.item == nullptr || std::sscanf(f.item, "streeter%02d", &g) != 1 || g > 13) continue;
            char st[16];
            std::snprintf(st, sizeof st, "st%02d", g);
            // Bounds of -1 and -1 mark a fixed name with no number to draw.
            variations.push_back({f.item, kStreetShadowNode, "streetshadow", -1, -1});
            variations.push_back({f.item, kStreetNode, Keep(st), -1, -1});
        }
        variations.push_back({nullptr, 0, nullptr, 0, 0});
    }
};

const TABLES& Tables()
{
    static const TABLES t;
    return t;
}

// The figure definitions over the same rows: wide copies of their names, kept for the program.
struct FIGURE_TABLES {
    std::vector<std::u16string> names;
    std::vector<FIGURE_DEFINITION> definitions;
    FIGURE_TABLES()
    {
        // A row needs at most four wide strings: item, model, and the idle name twice when it has
        // two animations. The reserve keeps the earlier pointers valid while the rest are added.
        names.reserve(4 * SIDELINE_FIGURE_ROWS);
        auto Wide = [this](const char* s) -> const char16_t* {
            if (s == nullptr) return nullptr;
            // Widens one char at a time, which is enough for the ASCII names in these tables.
            return names.emplace_back(s, s + std::strlen(s)).c_str();
        };
        for (const SIDELINE_FIGURE_DEF* f = Tables().figures.data(); f->item != nullptr; ++f) {
            FIGURE_DEFINITION d{};
            d.name = Wide(f->item);
            d.model = Wide(f->model);
            const bool press = std::strncmp(f->item, "media", 5) == 0;
            d.ownCopy = press ? f->variant : 0;  // the street variants share their number's model
            d.groupType = press ? 0 : 2;
            // Two animations: the animation set and state tables of the number's own name.
            if (f->animations == 2) {
                d.animationSet = Wide(f->idle);
                d.stateTables = Wide(f->idle);
            } else {
                d.clip = Wide(f->idle);
            }
            d.shadowScale = 1.0f;
            d.shadowDistance = d.animationDistance = FLT_MAX;
            d.levels[0] = FIGURE_LEVEL{d.model, FLT_MAX, nullptr};
            definitions.push_back(d);
        }
        definitions.push_back(FIGURE_DEFINITION{});
    }
};

// Both face rows carry the same three texture hashes. Streeter rows stop at 13, like the street
// variations.
constexpr SIDELINE_EXTRA kExtras[SIDELINE_EXTRA_ROWS] = {
    {"media01", 0x5DFFB3D8u, 0x3C92FF92u, 0xB2D28045u, 0xE789420Du},
    {"media01", 0xB148D7A1u, 0xE8490DA2u, 0xD2105226u, 0xE83D99B2u},
    {"media02", 0x5DFFB3D8u, 0x3C92FF92u, 0xB2D28045u, 0xE789420Du},
    {"media02", 0x42A6271Au, 0xE2DA3928u, 0x418AFFA8u, 0xDA83090Du},
    {"streeter01", 0xBE3917E2u, 0xD16963D4u, 0xF1CDE6C5u, 0xFFE232FFu},
    {"streeter02", 0xBE3917E2u, 0x5FE66437u, 0xC025FC58u, 0xED579D11u},
    {"streeter03", 0xBE3917E2u, 0x934C64A9u, 0x6652F7ECu, 0x55EBFA74u},
    {"streeter04", 0xBE3917E2u, 0x99896DB0u, 0xA3F5C962u, 0xC83CC2CDu},
    {"streeter05", 0xBE3917E2u, 0x55236D2Eu, 0x0582C2D6u, 0x7080A5A8u},
    {"streeter06", 0xBE3917E2u, 0xDBAC6ACDu, 0x346AD84Bu, 0x62350A46u},
    {"streeter07", 0xBE3917E2u, 0x17066A53u, 0x921DD3FFu, 0xDA896D23u},
    {"streeter08", 0xBE3917E2u, 0xCE2678FFu, 0x6455A316u, 0x82EA7D75u},
    {"streeter09", 0xBE3917E2u, 0x028C7861u, 0xC222A8A2u, 0x3A561A10u},
    {"streeter10", 0xBE3917E2u, 0x0AB87709u, 0x9B10EDEFu, 0x7A3E7C2Au},
    {"streeter11", 0xBE3917E2u, 0xC6127797u, 0x3D67E65Bu, 0xC2821B4Fu},
    {"streeter12", 0xBE3917E2u, 0x489D7074u, 0x0C8FFCC6u, 0xD037B4A1u},
    {"streeter13", 0xBE3917E2u, 0x843770EAu, 0xAAF8F772u, 0x688BD3C4u},
};

SIDELINE_STATE g_sideline{};
// Registered by address, so it has to outlive the registration and be unregistered before it is
// overwritten.
REPLAY_STREAM g_stream;

// The figures' faces and clothes draw from a generator of their own: dressing the press must not
// move the game's shared sequence (replays and linked games replay it).
int32_t DrawNumber(int32_t lowest, int32_t highest)
{
    static RANDOM_GENERATOR generator;
    // The static initialiser seeds once, on the first draw. A later SidelineGame_Init carries on
    // with the sequence, so it can dress the figures differently.
    static const bool seeded = (Rand_Seed(&generator, 0x51DE11E5u), true);
    (void)seeded;
    if (highest < lowest) return lowest;
    // Both ends count: 1 to 8 gives a span of 8, and a remainder of 0 to 7 maps to 1 to 8. The
    // 64-bit step keeps the subtraction and the added 1 from overflowing.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(highest) - lowest) + 1u;
    return lowest + static_cast<int32_t>(Rand_Next64(&generator) % span);
}

MODEL_INSTANCE* FindModel(NAME_HASH package, NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, RESOURCE_TYPE_SCNE, nullptr, 0}));
}

TEXTURE_RECORD* FindTexture(NAME_HASH package, NAME_HASH name)
{
    return static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, RESOURCE_TYPE_TXTR, nullptr, 0}));
}

// The choice is stored in the shared materials, so it holds until the next call. Missing models
// are skipped, and a material without the technique keeps the one it has.
void SelectPassGroup(NAME_HASH group)
{
    for (const char* name : SIDELINE_MODEL_NAMES)
        if (MODEL_INSTANCE* m = FindModel(0, Hash_Narrow(name)))
            for (uint32_t i = 0; i < Actor_MaterialCount(m); ++i)
                if (MATERIAL* mat = Actor_MaterialAt(m, i); mat != nullptr && Material_HasTechnique(mat, group))
                    Material_SelectTechnique(mat, group);
}

void PrepareModels()
{
    for (const char* name : SIDELINE_MODEL_NAMES) {
        MODEL_INSTANCE* m = FindModel(0, Hash_Narrow(name));
        if (m == nullptr) continue;  // its figures keep the textures of their models
        for (uint32_t i = 0; i < Actor_MaterialCount(m); ++i) {
            MATERIAL* mat = Actor_MaterialAt(m, i);
            if (mat == nullptr) continue;
            Floor_PrepareMaterial(mat);
            PlayerMaterial_SetMode(mat, 0, 1);
            if (Material_HasTechnique(mat, SIDELINE_PASS_GROUP)) Material_SelectTechnique(mat, SIDELINE_PASS_GROUP);
        }
        for (const SIDELINE_EXTRA& e : kExtras) {
            if (std::strcmp(e.model, name) != 0) continue;
            for (uint32_t i = 0; i < Actor_MaterialCount(m); ++i) {
                MATERIAL* mat = Actor_MaterialAt(m, i);
                // A model may own several rows, so the search does not stop at the first match:
                // media01 has two, each for a different material name.
                if (mat == nullptr || mat->nameHash != e.node) continue;
                // The colour sampler is left alone here; SidelineGame_Init binds it figure by
                // figure.
                Material_BindTexture(mat, FindTexture(0, e.normal), kSamplerNormal);
                Material_BindTexture(mat, FindTexture(0, e.specular), kSamplerSpecular);
                Material_BindTexture(mat, FindTexture(0, e.occlusion), kSamplerOcclusion);
            }
        }
    }
}

void DrawFigures()
{
    // Replayed times are drawn once; a set larger than the replay's record keeps its own times.
    if (g_sideline.pendingCount > 0 && g_sideline.pendingCount == FigureSet_GetCount(g_sideline.group)) {
        g_sideline.drawn = FigureSet_DrawWithTimes(g_sideline.group, g_sideline.pending);
    } else {
        g_sideline.drawn = FigureSet_Draw(g_sideline.group);
    }
    // The figures' floor patches, after the figures that queued them.
    BlobShadow_Draw();
    // Cleared even when the times went unused, so a later ordinary draw cannot pick up old ones.
    g_sideline.pendingCount = 0;
    ++g_sideline.draws;
}

// Takes the recorded times from the first data pointer and draws at once, in the reflection pass
// group. The other arguments are unused.
void PlayStream(REPLAY_BUFFER*, const void* a, const void*, float)
{
    if (g_sideline.group == nullptr || a == nullptr) return;
    const int32_t n = FigureSet_GetCount(g_sideline.group);
    // For a set above the limit, pendingCount ends up below the set's own count, which makes
    // DrawFigures ignore the replayed times.
    const int32_t count = n < SIDELINE_MAX_FIGURES ? n : SIDELINE_MAX_FIGURES;
    std::memcpy(g_sideline.pending, a, static_cast<size_t>(count) * sizeof(uint16_t));
    g_sideline.pendingCount = count;
    SelectPassGroup(SIDELINE_REFLECTION_PASS_GROUP);
    DrawFigures();
}

}  // namespace

const SIDELINE_FIGURE_DEF* Sideline_GetFigures() { return Tables().figures.data(); }
const SIDELINE_VARIATION* Sideline_GetVariations() { return Tables().variations.data(); }
const SIDELINE_EXTRA* Sideline_GetExtras() { return kExtras; }

// The pattern serves as the format string, so a row with real bounds needs exactly one integer
// conversion in it: number 3 turns mediaface%02d into mediaface03.
void Sideline_VariationName(const SIDELINE_VARIATION& row, int32_t number, char* out, uint32_t size)
{
    if (row.lowest == -1 && row.highest == -1)
        std::snprintf(out, size, "%s", row.pattern);
    else
        std::snprintf(out, size, row.pattern, number);
}

// Hands out a writable pointer to the one shared table, so a change made through it lasts across
// restarts of the sideline.
FIGURE_DEFINITION* Sideline_GetFigureDefinitions()
{
    static FIGURE_TABLES t;
    return t.definitions.data();
}

const SIDELINE_FIGURE_DEF* Sideline_FindFigure(const char* item)
{
    if (item == nullptr) return nullptr;
    for (const SIDELINE_FIGURE_DEF* f = Sideline_GetFigures(); f->item != nullptr; ++f)
        if (std::strcmp(f->item, item) == 0) return f;
    return nullptr;
}

namespace {

// The level of each reaction type: a whistle stirs them, a three-point try more, a made three
// brings them all up; the pauses (a time-out, the free-throw line-up) barely.
constexpr float kReactionLevels[SIDELINE_REACTION_TYPES] = {
    0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,                                      // 0-5: unused
    0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f,  // 6-17: whistles
    0.6f, 0.6f,                                                              // 18, 19
    0.8f, 0.6f, 1.2f, 0.4f, 0.6f, 0.3f, 0.3f,                                // 20-26
};
static_assert(sizeof(kReactionLevels) / sizeof(kReactionLevels[0]) == SIDELINE_REACTION_TYPES);

}  // namespace

float Sideline_GetReactionLevel(int32_t type)
{
    return type >= 0 && type < SIDELINE_REACTION_TYPES ? kReactionLevels[type] : 0.0f;
}

void Sideline_React(int32_t type)
{
    // Keeps byType and kReactionLevels from being indexed outside their range; such a type is not
    // counted either.
    if (type < 0 || type >= SIDELINE_REACTION_TYPES) return;
    SIDELINE_REACTION& r = g_sideline.reaction;
    r.last = type;
    ++r.count;
    ++r.byType[type];
    // The larger level wins and levels do not add up: a whistle at 0.6 while the level is still
    // 0.9 leaves 0.9.
    r.level = std::fmax(r.level, kReactionLevels[type]);
}

uint32_t Sideline_GetReactionCount(int32_t type)
{
    return type >= 0 && type < SIDELINE_REACTION_TYPES ? g_sideline.reaction.byType[type] : 0u;
}

// The last type becomes -1 because 0 is itself an accepted type.
void Sideline_ClearReactions() { g_sideline.reaction = SIDELINE_REACTION{-1, 0, {}, 0.0f}; }

int32_t SidelineGame_Init()
{
    SidelineGame_Shutdown();  // a second start must not leave the first one's stream linked

    if (GameSettings_GetRecord()->gameType == 4) return 0;  // practice: no sideline figures
    PrepareModels();
    MODEL_INSTANCE* items = FindModel(SIDELINE_PACKAGE, Hash_Narrow("items"));
    // Without the items scene there is no set and so no figures.
    g_sideline.group = FigureSet_BuildFromScene(items, Sideline_GetFigureDefinitions());
    for (const SIDELINE_VARIATION* v = Sideline_GetVariations(); v->item != nullptr && g_sideline.group != nullptr; ++v) {
        // The number is drawn before the texture is looked up, so a missing texture still uses one
        // draw and the later figures keep their numbers.
        const int32_t n = v->lowest == -1 && v->highest == -1 ? 0 : DrawNumber(v->lowest, v->highest);
        char name[32];
        Sideline_VariationName(*v, n, name, sizeof name);
        TEXTURE_RECORD* t = FindTexture(SIDELINE_TEXTURE_PACKAGE, Hash_Narrow(name));
        if (t == nullptr) continue;
        const std::u16string item(v->item, v->item + std::strlen(v->item));
        FigureSet_BindTexture(g_sideline.group, item.c_str(), v->node, kSamplerColour, t);
    }
    if (g_sideline.group != nullptr) {
        g_stream = REPLAY_STREAM{};
        g_stream.id = SIDELINE_STREAM_ID;
        g_stream.play = PlayStream;
        // If registration fails the figures are still updated and drawn, but SidelineGame_Update
        // records no times.
        g_sideline.linked = ReplayStream_Register(&g_stream, 0) ? 1 : 0;
    }
    return g_sideline.group != nullptr ? 1 : 0;
}

// Does nothing but reset the state when no set exists, which lets SidelineGame_Init call it first.
// The stream is unlinked before the release because PlayStream uses the group. The reset also
// drops reactions and pending times.
void SidelineGame_Shutdown()
{
    if (g_sideline.group != nullptr) {
        if (g_sideline.linked) ReplayStream_Unregister(&g_stream);
        FigureSet_Release(g_sideline.group);
    }
    g_sideline = SIDELINE_STATE{};
}

void SidelineGame_Update(float dt)
{
    SIDELINE_REACTION& r = g_sideline.reaction;
    // Runs before the group test, so reactions fade even without figures. A dt of zero or less
    // changes nothing.
    if (dt > 0.0f) r.level = std::fmax(0.0f, r.level - SIDELINE_REACTION_FADE * dt);
    if (g_sideline.group == nullptr) return;
    // A fresh reaction livens the spectators beyond what the game's flow alone would.
    float intensity = std::fmax(GameFlow_GetChannel(7), r.level);
    const int32_t type = GameSettings_GetRecord()->gameType;
    if (type == 7 || type == 8) {
        // The clamp keeps a negative base out of pow, which would return NaN. The exponent lifts
        // middle values, 0.5 to about 0.57, and leaves 0 and 1 alone. Other game types pass a
        // level such as 1.2 on unclamped.
        const float c = intensity < 0.0f ? 0.0f : (intensity > 1.0f ? 1.0f : intensity);
        intensity = std::pow(c, 0.8f);
    }
    g_sideline.intensity = intensity;
    // The street spectators follow the level; the press and the other groups stay as they are.
    FigureSet_Update(g_sideline.group, dt, intensity, 0.0f, 0.0f);
    if (!g_sideline.linked) return;
    const uint32_t size = FigureSet_TimesSize(g_sideline.group);
    // A figure's time takes two bytes, and PlayStream copies at most SIDELINE_MAX_FIGURES of them,
    // so a larger set is not recorded.
    if (size == 0 || size > SIDELINE_MAX_FIGURES * 2u) return;
    if (auto* out = static_cast<uint16_t*>(Replay_ReserveRecord(&g_stream, size))) FigureSet_ExportTimes(g_sideline.group, out);
}

void SidelineGame_DrawModule()
{
    if (g_sideline.group == nullptr) return;
    // Chosen again for every draw, since PlayStream may have left the reflection group selected.
    SelectPassGroup(GameQuery_IsBusy() ? SIDELINE_REFLECTION_PASS_GROUP : SIDELINE_PASS_GROUP);
    DrawFigures();
}

// Points at the live state: the address stays valid, but updates, draws and a shutdown change what
// it shows.
const SIDELINE_STATE* SidelineGame_GetState() { return &g_sideline; }
