/*
 * Generates the front end's archives from code: plain textures, scenes, layouts, movies and texts,
 * coloured by simple arithmetic on team, portrait and court numbers. FrontEndWriter_Archives turns
 * the numbers in a FRONTEND_CONTENT into a list of named files in memory, and
 * FrontEndWriter_SaveAll writes that list to a folder. The Add functions put resources into an
 * archive their caller owns, with `dram` naming the block the data goes to. Some archives are
 * written whole as one file, the others as a directory file with a data file beside it.
 */
#include "tools/frontend/frontendwriter.h"

#include "tools/roster/sampleclubs.h"

#include "tools/content/creditswriter.h"
#include "tools/content/uniformartwriter.h"
#include "tools/frontend/teamselectwriter.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <cmath>

#include "common/code/menus/online/onlinemenu.h"
#include "common/code/menus/backdropmirror.h"
#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/menuresources.h"
#include "common/code/menus/movieplaylists.h"
#include "common/code/online/onlineprivacy.h"
#include "gfx/texformat.h"
#include "tools/menus/commonscreenwriter.h"
#include "tools/menus/leaguemenuwriter.h"
#include "tools/menus/menuwriters.h"
#include "tools/scene/scene.h"
#include "tools/video/moviewriter.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"

namespace {

// The DRAM block must be added first: callers in this file pass 0 as its index when they add
// scenes and layouts to such an archive.
ARCHIVE_WRITER TextureArchive()
{
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    return w;
}

// Widens char by char without decoding, so it suits plain ASCII names.
std::u16string Wide(const char* text) { return std::u16string(text, text + std::strlen(text)); }

// The hash of a numbered name: "logo%03u" with 7 hashes "logo007". The format must take exactly
// one unsigned number, and a name over 31 characters would be cut before it is hashed.
NAME_HASH Name(const char* format, uint32_t number)
{
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return Hash_Wide(Wide(text).c_str());
}

}  // namespace

void FrontEndWriter_AddSmallLogoQuad(ARCHIVE_WRITER* w, uint32_t dram)
{
    // A 30 x 36 plate centred on the model's origin: the logo is drawn 15 and 18 past the cell's corner.
    SCENE_DESC d;
    d.name = u"logo_small_quad";
    d.endTime = 1.0f;
    EFFECT_DESC fx = Scene_ColourEffect(Hash_Wide(u"logo_small_fx"));
    fx.slots = {EB_SLOT{"BaseSampler"}};
    d.effects.push_back(fx);
    SCENE_MATERIAL material;
    material.nameHash = Hash_Wide(u"mat_teamlogo1");
    // Effects are referred to by index, so 0 is the effect pushed just above.
    material.effect = 0;
    d.materials.push_back(material);
    d.meshes.push_back(Scene_ColourQuadMesh(u"logo_small_plate", -15.0f, -18.0f, 15.0f, 18.0f, 0xFFFFFFFFu, 0));
    SCENE_NODE_DESC node;
    node.name = u"logo_small_plate";
    node.meshName = u"logo_small_plate";
    d.nodes.push_back(node);
    std::vector<uint8_t> main, graphics;
    Scene_Write(d, &main, &graphics);
    w->SetData(w->AddResource(FRONTEND_SMALL_LOGO_QUAD, 0xE26C9B5Du), dram, main);
}

void FrontEndWriter_AddBackdrop(ARCHIVE_WRITER* w, uint32_t dram)
{
    // The backdrop: two movie screens over a centre column, a loader picture for movie set 1 and
    // a single screen for the others, each a plate with its own material so that the template's
    // callbacks can show and hide it.
    SCENE_DESC d;
    d.name = u"menu_backdrop";
    d.endTime = 1.0f;
    EFFECT_DESC fx = Scene_ColourEffect(Hash_Wide(u"menu_backdrop_fx"));
    fx.slots = {EB_SLOT{"MovieTextureSampler"}};
    d.effects.push_back(fx);
    // One row per plate: material name, corners and colour. The two screens mirror each other and
    // leave 20 units to the column's shadow, -90 to -70 on the left.
    const struct {
        const char16_t* material;
        float x0, y0, x1, y1;
        uint32_t colour;
    } plates[] = {
        {u"center_column_shadow_mat", -70, -230, 70, 230, 0xFF101018u}, {u"center_column_mat", -60, -230, 60, 230, 0xFF283048u},
        {u"center_column_ref_mat", -60, 150, 60, 230, 0xFF384060u},     {u"center_column_gleam_mat", -8, -230, 8, 230, 0xFF6070A0u},
        // The screens are dark until a movie plays on them: they stand behind every screen's panels.
        {u"lcd1_movie_mat", -300, -150, -90, 0, 0xFF182234u},           {u"lcd2_movie_mat", 90, -150, 300, 0, 0xFF182234u},
        {u"lcd_loader_mat", -200, -60, 200, 60, 0xFF1A2438u},           {u"lcd_single_mat", -120, 20, 120, 120, 0xFF1A2438u},
        {u"lcd_loader_title", -120, -100, 120, -70, 0xFF202C44u},
    };
    uint16_t index = 0;
    // Material, mesh and node are pushed together, once per row, so `index` is the position of the
    // plate's material in d.materials. The mesh and its node share the name made from the
    // material's.
    for (const auto& p : plates) {
        SCENE_MATERIAL m;
        m.nameHash = Hash_Wide(p.material);
        m.effect = 0;
        d.materials.push_back(m);
        const std::u16string mesh = std::u16string(p.material) + u"_plate";
        d.meshes.push_back(Scene_ColourQuadMesh(mesh, p.x0, p.y0, p.x1, p.y1, p.colour, index++));
        SCENE_NODE_DESC node;
        node.name = mesh;
        node.meshName = mesh;
        node.flags = 0x04;  // never culled
        d.nodes.push_back(node);
    }
    MenuWriter_AddScene(w, dram, d);
    // What the mirror shows: the column's top drawn into the reflection target.
    SCENE_DESC glow;
    // A scene of its own, since the layout inside the render target names it separately from the
    // plates.
    glow.name = u"menu_backdrop_reflection";
    glow.endTime = 1.0f;
    glow.effects.push_back(Scene_ColourEffect(Hash_Wide(u"menu_backdrop_reflection_fx")));
    SCENE_MATERIAL gm;
    gm.nameHash = Hash_Wide(u"reflection_mat");
    gm.effect = 0;
    glow.materials.push_back(gm);
    // A floor glow at the column's foot: the target's image is mirrored over the whole screen, so
    // the plate lies along the target's bottom, wider than the column that stands in front of it.
    glow.meshes.push_back(Scene_ColourQuadMesh(u"reflection_plate", -140.0f, -240.0f, 140.0f, -200.0f, 0xFF1C2438u, 0));
    SCENE_NODE_DESC gn;
    gn.name = u"reflection_plate";
    gn.meshName = u"reflection_plate";
    gn.flags = 0x04;
    glow.nodes.push_back(gn);
    MenuWriter_AddScene(w, dram, glow);

    // A small layout that draws into a 128 x 64 target instead of the screen. It is nested in the
    // backdrop's layout below.
    LAYOUT_WRITER_LAYOUT target;
    target.renderTarget = BACKDROP_MIRROR_TARGET;
    target.targetWidth = 128;
    target.targetHeight = 64;
    // Layout places run from the target's centre, as on the screen.
    target.elements.push_back(LayoutWriter_SceneElement(u"reflection", glow.name.c_str()));
    LAYOUT_WRITER_LAYOUT backdrop;
    // The element that carries the target's layout goes into the list ahead of the mirror that
    // shows its image.
    LAYOUT_WRITER_ELEMENT embedded;
    embedded.kind = 4;
    embedded.name = Hash_Wide(u"reflection_target");
    embedded.embedded.push_back(target);
    backdrop.elements.push_back(embedded);
    LAYOUT_WRITER_ELEMENT mirror;
    mirror.kind = 5;
    mirror.subKind = 1;
    mirror.name = FRONTEND_BACKDROP_MIRROR_ELEMENT;
    backdrop.elements.push_back(mirror);
    LAYOUT_WRITER_ELEMENT plates0 = LayoutWriter_SceneElement(u"", d.name.c_str());
    // Element names are hashes. The helper takes text, so the constant is set afterwards in place
    // of the name it was given.
    plates0.name = FRONTEND_BACKDROP_ELEMENT;  // the plates stand about the screen's centre, where the layout measures from
    backdrop.elements.push_back(plates0);
    // Every screen over the backdrop has the help bar along its foot.
    backdrop.elements.push_back(LayoutWriter_HelpBarElement());
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"template_menu_backdrop"), backdrop);
    // The backdrop brings the help bar's own template along, so a caller that adds the backdrop
    // must not add the help bar again to the same archive.
    FrontEndWriter_AddHelpBar(w, dram);
}

void FrontEndWriter_AddHelpBar(ARCHIVE_WRITER* w, uint32_t dram)
{
    // A band along the foot of the screen with the legend entry centred on its left part and the
    // line that help is available on its right. The bindings know the fields by hash only: these names
    // carry those hashes.
    SCENE_DESC d = MenuWriter_PlainScene(u"menu_helpbar", 1.0f);
    // The band runs from -234 to -210, and the text nodes below sit at -225 within it.
    MenuWriter_AddBand(&d, u"menu_helpbar_band", Hash_Narrow("helpbar_band_mat"), -300.0f, -234.0f, 300.0f, -210.0f, 0xC0101A30u);
    // Each row is a field, the middle of its box, the box's width and its alignment. The legend's
    // box reaches from -270 to 150, inside the band's 600 units.
    const struct {
        const char16_t* field;
        float x, width;
        uint32_t align;
    } fields[] = {
        {FRONTEND_HELPBAR_LEGEND_FIELD, -60.0f, 420.0f, 0x30000u},  // centred
        {FRONTEND_HELPBAR_HELP_FIELD, 220.0f, 150.0f, 0x30000u},
    };
    for (const auto& f : fields) {
        MENU_WRITER_TEXT text;
        text.node = std::u16string(f.field) + u"_node";
        text.textName = f.field;
        text.type = f.align;
        text.fontId = 0x5F578240u;
        text.boxWidth = f.width;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        // Row 3 of the node's matrix holds its position.
        node.local.m[3][0] = f.x;
        node.local.m[3][1] = -225.0f;
        d.nodes.push_back(node);
    }
    MenuWriter_AddScene(w, dram, d);
    LAYOUT_WRITER_LAYOUT bar;
    LAYOUT_WRITER_ELEMENT element = LayoutWriter_SceneElement(u"", d.name.c_str());
    element.name = FRONTEND_HELPBAR_ELEMENT;
    bar.elements.push_back(element);
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"template_helpbar"), bar);
}

// A repeatable colour for any number. Each channel is 64 plus a remainder below 192, so none is
// darker than 64 or above 255. Number 1 gives 117, 161 and 93, that is 0xFF75A15D. Numbers 192
// apart get the same colour.
uint32_t FrontEndWriter_Colour(uint32_t number)
{
    const uint32_t r = 64u + (number * 53u) % 192u, g = 64u + (number * 97u) % 192u, b = 64u + (number * 29u) % 192u;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// Sample clubs, numbered from 1, keep their own colour with the alpha set to opaque. 0 and numbers
// past the last club fall back to the computed colour.
uint32_t FrontEndWriter_TeamColour(uint32_t number)
{
    return number >= 1 && number <= static_cast<uint32_t>(SAMPLE_CLUBS) ? 0xFF000000u | SampleClub_Colour(static_cast<int32_t>(number))
                                                                      : FrontEndWriter_Colour(number);
}

// Draws a disc with a darker ring on a transparent square and adds it as a texture. The size is
// passed on as 16 bits, so it must stay below 65536.
void FrontEndWriter_AddTexture(ARCHIVE_WRITER* w, NAME_HASH name, uint32_t colour, uint32_t size)
{
    std::vector<uint32_t> texels(static_cast<size_t>(size) * size);
    // The centre lies between texels for an even size: 15.5 for 32, which keeps the disc
    // symmetrical. It also serves as the outer radius.
    const float c = (static_cast<float>(size) - 1.0f) * 0.5f;
    // Halves the three channels at once. The mask removes the bit that each channel's shift pushes
    // into the one below: 0x75A15D becomes 0x3A502E.
    const uint32_t ring = 0xFF000000u | ((colour >> 1) & 0x7F7F7Fu);
    for (uint32_t y = 0; y < size; ++y) {
        for (uint32_t x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            const float d2 = dx * dx + dy * dy;
            // Squared distances save the root. The factor 0.45 puts the inner edge at about two
            // thirds of the radius, 10.4 of 15.5 texels for size 32; beyond the ring the texel is
            // 0, fully transparent.
            texels[static_cast<size_t>(y) * size + x] = d2 <= c * c * 0.45f ? colour : (d2 <= c * c ? ring : 0u);
        }
    }
    MenuWriter_AddTextureTexels(w, name, static_cast<uint16_t>(size), static_cast<uint16_t>(size), texels);
}

SCENE_DESC FrontEndWriter_LogoModel(uint32_t number)
{
    // A roundel in the team's colour inside a darker ring, crossed by a dark band that carries the
    // team's number in block digits; drawn flat, facing the eye, at the size the team
    // select's panels show it at (100 units across, about its origin). The disc is a stack of thin
    // strips, each shape over the ones before it.
    static const char* const kDigits[10][5] = {
        {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
        {"###", "..#", ".##", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
        {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
        {"###", "#.#", "###", "..#", "###"}};
    const uint32_t colour = FrontEndWriter_TeamColour(number);
    const uint32_t ring = 0xFF000000u | ((colour >> 1) & 0x7F7F7Fu);
    std::vector<SCENE_COLOUR_QUAD> quads;
    // Approximates a disc by 32 rectangles, each as wide as the circle at the strip's middle. For
    // radius 48 a strip is 3 high, and the lowest, with its middle at -46.5, reaches about 11.9 to
    // either side.
    const auto disc = [&quads](float radius, uint32_t c, float z) {
        constexpr int32_t kStrips = 32;
        for (int32_t i = 0; i < kStrips; ++i) {
            const float y0 = -radius + 2.0f * radius * static_cast<float>(i) / kStrips;
            const float y1 = -radius + 2.0f * radius * static_cast<float>(i + 1) / kStrips;
            const float mid = 0.5f * (y0 + y1);
            // The clamp keeps a rounding error at the rim from giving the root a negative
            // argument.
            const float half = std::sqrt(std::max(0.0f, radius * radius - mid * mid));
            quads.push_back({-half, y0, half, y1, c, z});
        }
    };
    // The last argument is the layer: ring 0, disc 1, band 2, digits 3. Shapes that overlap need
    // different values, as they would otherwise lie in one plane.
    disc(48.0f, ring, 0.0f);
    disc(40.0f, colour, 1.0f);
    quads.push_back({-40.0f, -12.0f, 40.0f, 12.0f, 0xFF141418u, 2.0f});
    char digits[8];
    // The remainder limits the text to three digits, which fits the buffer and the band. No
    // leading zeros here, so team 7 shows "7".
    std::snprintf(digits, sizeof digits, "%u", number % 1000u);
    const float cell = 4.0f, gap = 4.0f;
    // A digit is 12 wide with a gap of 4 after it, and the last gap is taken off: three digits
    // make 44 and start at -22, one digit makes 12 and starts at -6.
    const float width = static_cast<float>(std::strlen(digits)) * (3.0f * cell + gap) - gap;
    for (size_t d = 0; digits[d] != 0; ++d) {
        const float left = -0.5f * width + static_cast<float>(d) * (3.0f * cell + gap);
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t col = 0; col < 3; ++col) {
                if (kDigits[digits[d] - '0'][row][col] != '#') continue;
                // Rows count downwards from y = 10, so the five rows end at -10, inside the band's
                // -12 to 12.
                const float x0 = left + cell * static_cast<float>(col), y1 = 10.0f - cell * static_cast<float>(row);
                quads.push_back({x0, y1 - cell, x0 + cell, y1, 0xFFF4F4F4u, 3.0f});
            }
    }
    char name[8];
    // The scene's name has three digits in any case, "007" for 7. Numbers 1000 apart would share a
    // name, so they can't go into one archive.
    std::snprintf(name, sizeof name, "%03u", number % 1000u);
    SCENE_DESC d;
    d.name = Wide(name);
    d.endTime = 1.0f;
    d.effects.push_back(Scene_ColourEffect(Hash_Wide(u"logo3d_fx")));
    SCENE_MATERIAL material;
    material.nameHash = Hash_Wide(u"logo3d_mat");
    material.effect = 0;
    d.materials.push_back(material);
    d.meshes.push_back(Scene_ColourQuadsMesh(u"logo3d", quads, 0));
    SCENE_NODE_DESC node;
    node.name = u"logo3d";
    node.meshName = u"logo3d";
    node.flags = 0x04;  // never culled
    d.nodes.push_back(node);
    return d;
}

// Writes an archive as two files, the directory under the given name and the data under the same
// name with ".dat": "logos3d.iff" goes with "logos3d.dat". WriteAsync is told the data file's
// name, so renaming means changing it here, not on the finished files.
void FrontEndWriter_AddAsync(std::vector<FRONTEND_FILE>* out, const std::string& name, const ARCHIVE_WRITER& w)
{
    const std::string dataName = name.substr(0, name.rfind('.')) + ".dat";
    std::vector<uint8_t> data;
    std::vector<uint8_t> directory = w.WriteAsync(Wide(dataName.c_str()), &data);
    out->push_back({name, directory});
    out->push_back({dataName, data});
}

// Makes a 48 x 32 test movie whose pattern depends on the seed, and puts its size in 4 bytes in
// front of it.
std::vector<uint8_t> FrontEndWriter_MovieResource(uint32_t seed, int32_t frames)
{
    MOVIE_SPEC spec;
    spec.width = 48;
    spec.height = 32;
    for (int32_t f = 0; f < frames; ++f) {
        MOVIE_FRAME_SPEC frame;
        frame.quality = 50;
        // 48 x 32 in 8 x 8 blocks is 6 across and 4 down.
        for (int32_t i = 0; i < 6 * 4; ++i) {
            MOVIE_BLOCK b{};
            // Values run from -20 to 19; seed 1 starts with 7 - 20 = -13. Adding 3 per frame
            // shifts the pattern by three blocks, so the picture moves. The remainder is made
            // signed before the subtraction, which would wrap in unsigned arithmetic.
            b[0] = static_cast<int16_t>(static_cast<int32_t>((seed * 7u + static_cast<uint32_t>(f * 3 + i)) % 40u) - 20);
            frame.luma.push_back(b);
        }
        // Two chroma planes at half the size in both directions, so 3 x 2 blocks each. The frame
        // number isn't used, so the colours stand still.
        for (int32_t i = 0; i < 3 * 2 * 2; ++i) {
            MOVIE_BLOCK b{};
            b[0] = static_cast<int16_t>(static_cast<int32_t>((seed * 13u + static_cast<uint32_t>(i)) % 20u) - 10);
            frame.chroma.push_back(b);
        }
        spec.frames.push_back(frame);
    }
    const std::vector<uint8_t> movie = MovieWriter_Write(spec);
    std::vector<uint8_t> out(4 + movie.size());
    const uint32_t n = static_cast<uint32_t>(movie.size());
    std::memcpy(out.data(), &n, 4);
    std::memcpy(out.data() + 4, movie.data(), movie.size());
    return out;
}

// One movie for each name in the playlists of a side: 0 is the left, anything else the right.
ARCHIVE_WRITER FrontEndWriter_MovieArchive(int32_t side, int32_t frames)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    std::vector<NAME_HASH> names;
    for (int32_t set = 0; set < MOVIE_PLAYLIST_SETS; ++set) {
        // Each playlist ends with a 0, which is the stop mark and not a movie.
        for (const NAME_HASH* n = side == 0 ? MOVIE_PLAYLISTS_LEFT[set] : MOVIE_PLAYLISTS_RIGHT[set]; *n != 0; ++n) {
            bool seen = false;
            // The same movie may stand in several sets. Keeping the first mention avoids adding a
            // resource twice under one name.
            for (NAME_HASH m : names) seen = seen || m == *n;
            if (!seen) names.push_back(*n);
        }
    }
    // The name's hash doubles as the seed, so the movies can be told apart on screen.
    for (NAME_HASH n : names) w.SetData(w.AddResource(n, MOVIE_RESOURCE_TYPE), dram, FrontEndWriter_MovieResource(n, frames));
    return w;
}

// Stores each character as two bytes, low byte first, whatever the machine's order: "A" becomes
// 0x41 0x00. There is no terminator, so a reader has to go by the resource's size. A null text
// gives no bytes.
std::vector<uint8_t> FrontEndWriter_PrivacyText(const char16_t* text)
{
    std::vector<uint8_t> bytes;
    for (const char16_t* c = text; c != nullptr && *c != 0; ++c) {
        bytes.push_back(static_cast<uint8_t>(*c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(*c >> 8));
    }
    return bytes;
}

void FrontEndWriter_AddPrivacy(ARCHIVE_WRITER* writer, uint32_t dram, const char16_t* text)
{
    writer->SetData(writer->AddResource(Hash_Wide(u"privacy"), ONLINEPRIVACY_RESOURCE_TYPE), dram,
                    FrontEndWriter_PrivacyText(text));
}

// Gathers what the menus need in one archive that is written whole. The zeros passed along are the
// DRAM block's index from TextureArchive.
std::vector<uint8_t> FrontEndWriter_MenusArchive()
{
    ARCHIVE_WRITER w = TextureArchive();
    FrontEndWriter_AddTexture(&w, Hash_Wide(u"frontend_panel"), 0xFF203050u, 16);
    // The street sides' logos: a street game's two teams are the picks, not league teams.
    FrontEndWriter_AddTexture(&w, Hash_Wide(u"street_home_logo"), 0xFFE07020u, 32);
    FrontEndWriter_AddTexture(&w, Hash_Wide(u"street_away_logo"), 0xFF2070E0u, 32);
    // The markers of the pads' rows: the first and the second picture, for pads and for the keys.
    for (uint32_t entry = 1; entry <= 2; ++entry) {
        // Gives pad_marker1 and pad_marker2, and the line below the same names with "_keys".
        FrontEndWriter_AddTexture(&w, Name("pad_marker%u", entry), entry == 1 ? 0xFFE0E0E0u : 0xFFFFFFFFu, 32);
        FrontEndWriter_AddTexture(&w, Name("pad_marker%u_keys", entry), entry == 1 ? 0xFFC0C0C0u : 0xFFF0F0F0u, 32);
    }
    // The online screens' square icon.
    FrontEndWriter_AddTexture(&w, ONLINE_MENU_ICON_TEXTURE, 0xFF30B0E0u, 32);
    FrontEndWriter_AddSmallLogoQuad(&w, 0);
    FrontEndWriter_AddBackdrop(&w, 0);
    FrontEndWriter_AddPrivacy(&w, 0, FRONTEND_PRIVACY_TEXT);
    MenuSample_AddPopups(&w, 0);
    TeamSelectWriter_AddLayout(&w, 0);
    LeagueMenuWriter_AddLayouts(&w, 0, LEAGUEMENU_FRONT_END);
    std::vector<CREDITS_WRITER_LINE> credits;
    // The sample lines and the writer's lines are different types, so they are copied field by
    // field.
    for (const CREDITS_SAMPLE_LINE& line : CommonScreenWriter_CreditLines()) credits.push_back({line.kind, line.first, line.second});
    CreditsWriter_AddToArchive(&w, 0, Hash_Wide(u"credits"), CreditsWriter_Write(credits));
    return w.WriteStatic();
}

std::vector<uint8_t> FrontEndWriter_SyncArchive()
{
    ARCHIVE_WRITER w = TextureArchive();
    FrontEndWriter_AddTexture(&w, Hash_Wide(u"frontend_sync_panel"), 0xFF305020u, 16);
    return w.WriteStatic();
}

// Portraits are named by four digits, "0012" for 12. The list isn't checked for repeats, so each
// number should appear once.
ARCHIVE_WRITER FrontEndWriter_PortraitArchive(const std::vector<uint16_t>& numbers)
{
    ARCHIVE_WRITER portraits = TextureArchive();
    // The 1000 added moves the portrait away from the colour computed for a team of the same
    // number: portrait 5 gets the colour of number 45.
    for (uint16_t n : numbers) FrontEndWriter_AddTexture(&portraits, Name("%04u", n), FrontEndWriter_Colour(n + 1000u), 16);
    // Added for an empty list as well, so the archive has this picture in any case.
    FrontEndWriter_AddTexture(&portraits, Hash_Wide(u"nophoto"), 0xFF606060u, 16);
    return portraits;
}

// Builds all files in memory, and nothing touches the disk here. An async archive adds two entries
// to the list, a static one adds one.
std::vector<FRONTEND_FILE> FrontEndWriter_Archives(const FRONTEND_CONTENT& content)
{
    std::vector<FRONTEND_FILE> out;
    out.push_back({"frontend.iff", FrontEndWriter_MenusArchive()});
    out.push_back({"frontend_sync.iff", FrontEndWriter_SyncArchive()});
    FrontEndWriter_AddAsync(&out, "leftmovies.iff", FrontEndWriter_MovieArchive(0, 30));
    FrontEndWriter_AddAsync(&out, "rightmovies.iff", FrontEndWriter_MovieArchive(1, 30));
    // Filled side by side in one loop, so every team gets a large logo, a small logo and a model.
    ARCHIVE_WRITER logos = TextureArchive(), small = TextureArchive(), logos3d = TextureArchive();
    for (uint16_t n : content.teamNumbers) {
        FrontEndWriter_AddTexture(&logos, Name("logo%03u", n), FrontEndWriter_TeamColour(n), 32);
        FrontEndWriter_AddTexture(&small, Name("logo_small%03u", n), FrontEndWriter_TeamColour(n), 16);
        MenuWriter_AddScene(&logos3d, 0, FrontEndWriter_LogoModel(n));
    }
    // A grey small logo under a fixed number, added whatever the teams are; 998 must therefore not
    // be among the team numbers.
    FrontEndWriter_AddTexture(&small, Name("logo_small%03u", 998), 0xFF808080u, 16);
    FrontEndWriter_AddAsync(&out, "cached_logos.iff", logos);
    FrontEndWriter_AddAsync(&out, "logos_small.iff", small);
    FrontEndWriter_AddAsync(&out, "logos3d.iff", logos3d);
    FrontEndWriter_AddAsync(&out, "portrait.iff", FrontEndWriter_PortraitArchive(content.portraitNumbers));
    FrontEndWriter_AddAsync(&out, "unifportraits.iff", UniformArtWriter_PortraitArchive(content.teamNumbers));
    // The street options' court pictures, "sshot<number>" by the court's number.
    ARCHIVE_WRITER shots = TextureArchive();
    // Unlike the logos, these names have no leading zeros: court 3 is "sshot3".
    for (uint16_t n : content.courtNumbers) FrontEndWriter_AddTexture(&shots, Name("sshot%u", n), FrontEndWriter_Colour(n + 2000u), 32);
    out.push_back({"streetshots.iff", shots.WriteStatic()});
    return out;
}

// Stops at the first file that can't be saved and returns false; files already written stay in the
// folder. The folder has to be given without a closing slash, as one is put in between.
bool FrontEndWriter_SaveAll(const std::string& folder, const FRONTEND_CONTENT& content)
{
    for (const FRONTEND_FILE& f : FrontEndWriter_Archives(content)) {
        if (!Archive_SaveFile(folder + "/" + f.name, f.bytes)) return false;
    }
    return true;
}
