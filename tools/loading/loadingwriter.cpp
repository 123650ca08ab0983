#include "tools/loading/loadingwriter.h"

#include <cstdio>
#include <string>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/director/scriptwriter.h"
#include "tools/sound/soundwriter.h"
#include "tools/sound/speechwriter.h"
#include "tools/frontend/frontendwriter.h"
#include "tools/menus/menuwriters.h"
#include "tools/text/loadingtexts.h"

namespace {

constexpr NAME_HASH kKeyedType = 0xF37C12D9u;
constexpr NAME_HASH kCorrect = 0xCB106BBBu;
constexpr uint32_t kDram = 0xBB05A9C1u;

// A plain scene whose one text field shows what its element's bindings give it.
SCENE_DESC TextScene(const std::u16string& name, float seconds, const std::vector<const char*>& materials = {})
{
    SCENE_DESC d = MenuWriter_PlainScene(name, seconds);
    MENU_WRITER_TEXT text;
    text.node = name + u"_text";
    text.textName = name + u"_text";
    text.type = 0x30000u;  // centred, filled by the layout's callbacks
    text.fontId = 0x5F578240u;
    text.boxWidth = 400.0f;
    d.nodes.push_back(MenuWriter_TextNode(text));
    for (const char* m : materials) {
        SCENE_MATERIAL mat;
        mat.nameHash = Hash_Narrow(m);
        mat.flags = 0;
        mat.layerMask = 0xFFFFFFFFu;
        d.materials.push_back(mat);
    }
    return d;
}

// The tip-off scene's materials: the featured players' portraits, the logos and team colours
// the screen binds, and the backdrops it switches off.
const std::vector<const char*>& TipOffMaterials()
{
    static const std::vector<const char*> names = {
        "team_player_LFT_mat", "team_player_LFT_mat1", "team_player_RGT_mat", "team_player_RGT_mat1",
        "team_logo3D_LFT_mat", "team_logo3D_RGT_mat",  "team_colorLFT_beam_mat", "team_colorRGT_beam_mat",
        "avatar_mat",          "avatar_right_mat",     "mat_background01",    "mat_background02",
        "mat_bg_color01",      "mat_bg_color02",       "frame_mat",           "plain_colour_mat"};
    return names;
}

// Places are given on the 640 x 480 sheet (x to the right, y down from the top left); an element's
// offset is from the screen's centre, y up.
VECTOR4 SheetOffset(float x, float y)
{
    return VECTOR4{x - 320.0f, 240.0f - y, 0.0f, 0.0f};
}

struct PLACED {
    NAME_HASH element;
    float x, y;
    const char16_t* scene = nullptr;  // the layout's scene when none
};

void AddLayout(ARCHIVE_WRITER* w, uint32_t dram, const char16_t* name, const char16_t* scene,
               const std::vector<PLACED>& elements)
{
    LAYOUT_WRITER_LAYOUT layout;
    layout.name = Hash_Wide(name);
    for (const PLACED& p : elements) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", p.scene != nullptr ? p.scene : scene);
        e.name = p.element;
        e.offset = SheetOffset(p.x, p.y);
        layout.elements.push_back(e);
    }
    LayoutWriter_AddToArchive(w, dram, layout.name, layout);
}

// A scene of named text fields in a column, 16 units apart.
SCENE_DESC FieldColumn(const std::u16string& name, const std::vector<std::u16string>& fields, float width)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, 2.0f);
    for (size_t i = 0; i < fields.size(); ++i) {
        MENU_WRITER_TEXT text;
        text.node = fields[i] + u"_node";
        text.textName = fields[i];
        text.type = 0x30000u;
        text.fontId = 0x5F578240u;
        text.boxWidth = width;
        SCENE_NODE_DESC node = MenuWriter_TextNode(text);
        node.local.m[3][1] = -16.0f * static_cast<float>(i);
        d.nodes.push_back(node);
    }
    return d;
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The line-up screen: both teams' lists (18 rows of number, name, label and position under the
// page's title), each side's status, title copy and the player under its cursor, the portraits
// and logos, the loading element, and the pointer's start and cursor targets of each side.
// The list as a table: the title over 18 rows, each row's number, name, label and position side by
// side in their columns, within the side's half of the screen.
SCENE_DESC LineupTable()
{
    SCENE_DESC d = FieldColumn(u"loading_lineup_list", {u"TITLE"}, 280.0f);
    struct COLUMN {
        const char* name;
        float x, width;
    };
    static constexpr COLUMN kColumns[] = {{"NUMBER", -125.0f, 24.0f}, {"NAME", -50.0f, 116.0f}, {"LABEL", 45.0f, 70.0f}, {"POSITION", 115.0f, 40.0f}};
    for (int32_t r = 0; r < 18; ++r)
        for (const COLUMN& c : kColumns) {
            MENU_WRITER_TEXT text;
            text.textName = Wide("ROW" + std::to_string(r) + "_" + c.name);
            text.node = text.textName + u"_node";
            text.type = 0x30000u;
            text.fontId = 0x5F578240u;
            text.boxWidth = c.width;
            SCENE_NODE_DESC node = MenuWriter_TextNode(text);
            node.local.m[3][0] = c.x;
            node.local.m[3][1] = -16.0f * static_cast<float>(r + 1);
            d.nodes.push_back(node);
        }
    return d;
}

void AddLineupLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, LineupTable());
    MenuWriter_AddScene(w, dram, FieldColumn(u"loading_lineup_button", {u"LINEUP_BUTTON"}, 60.0f));
    MenuWriter_AddScene(w, dram, TextScene(u"loading_lineup_pictures", 2.0f,
                                           {"player_portrait_team2", "player_portrait_team1", "team2_logo", "team1_logo"}));
    LAYOUT_WRITER_LAYOUT layout;
    layout.name = Hash_Wide(u"loading_lineup");
    const auto add = [&](NAME_HASH element, const char16_t* scene, float x, float y) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", scene);
        e.name = element;
        e.offset = SheetOffset(x, y);
        layout.elements.push_back(e);
    };
    add(Hash_Narrow("spreadsheet_home"), u"loading_lineup_list", 160, 90);
    add(Hash_Narrow("spreadsheet_away"), u"loading_lineup_list", 480, 90);
    const PLACED panels[] = {{0xCE4FA051u, 160, 40},  {0x7385CC9Fu, 480, 40},  {0xA613039Du, 160, 60},  {0xDA722646u, 480, 60},
                             {0xF682675Fu, 160, 400}, {0x780D60BCu, 480, 400}, {0x55ECA048u, 160, 420}, {0xBEDB1B4Bu, 480, 420},
                             {0x1011207Du, 320, 450}};
    for (const PLACED& p : panels) add(p.element, u"loading_panel", p.x, p.y);
    add(Hash_Narrow("lineup_pictures"), u"loading_lineup_pictures", 320, 240);
    const PLACED buttons[] = {{0x27308CB4u, 100, 440}, {0x9AFAE07Au, 420, 440}, {0xEBAB0B4Du, 260, 80},
                              {0xFAD66134u, 580, 80},  {0x19A7B271u, 260, 380}, {0x65C697AAu, 580, 380}};
    for (const PLACED& p : buttons) add(p.element, u"loading_lineup_button", p.x, p.y);
    LayoutWriter_AddToArchive(w, dram, layout.name, layout);
}

}  // namespace

std::vector<KEYED_STRING_ROW> LoadingWriter_TriviaRows(const std::vector<LOADING_TRIVIA_QUESTION>& questions)
{
    std::vector<KEYED_STRING_ROW> rows;
    for (size_t q = 0; q < questions.size(); ++q) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", static_cast<int>(q));
        const NAME_HASH key = Hash_Narrow(digits);
        rows.push_back({key, 0u, questions[q].question});
        for (uint32_t a = 0; a < 4; ++a) rows.push_back({key, a == 0 ? kCorrect : a, questions[q].answers[a]});
    }
    return rows;
}

LOADING_ARCHIVE_CONTENT LoadingWriter_SampleContent()
{
    LOADING_ARCHIVE_CONTENT c;
    c.trivia = LoadingWriter_TriviaRows(LoadingTexts_SampleQuestions());
    return c;
}

std::vector<uint8_t> LoadingWriter_SceneArchive(const LOADING_ARCHIVE_CONTENT& content)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(kDram, kDram, 16);
    if (!content.trivia.empty()) {
        const uint32_t r = w.AddResource(Hash_Narrow("trivia"), kKeyedType);
        w.SetData(r, dram, KeyedStrings_WriteBlock(content.trivia));
    }
    if (content.layouts) {
        MenuWriter_AddScene(&w, dram, TextScene(u"loading_panel", 2.0f));
        // The tip-off's animation model: its length is the animation's end.
        MenuWriter_AddScene(&w, dram, TextScene(u"loading_flow_2tipoff", content.tipOffSeconds, TipOffMaterials()));
        // The presentation stands on a lit night-blue backdrop, so it is a picture between the
        // movies, and the load's closing fade darkens it to black.
        SCENE_DESC backdrop = MenuWriter_PlainScene(u"loading_tipoff_backdrop", 2.0f);
        MenuWriter_AddColourMaterial(&backdrop, Hash_Narrow("loading_backdrop_mat"));
        backdrop.meshes.push_back(Scene_ColourQuadMesh(u"loading_backdrop_plate", -480.0f, -270.0f, 480.0f, 270.0f, 0xFF16264Au, 0, -2.0f));
        backdrop.meshes.push_back(Scene_ColourQuadMesh(u"loading_band_plate", -480.0f, -40.0f, 480.0f, 40.0f, 0xFF24406Eu, 0, -1.5f));
        for (const char16_t* plate : {u"loading_backdrop_plate", u"loading_band_plate"}) {
            SCENE_NODE_DESC node;
            node.name = plate;
            node.meshName = plate;
            node.flags = 0x04;  // never culled
            backdrop.nodes.push_back(node);
        }
        MenuWriter_AddScene(&w, dram, backdrop);
        AddLayout(&w, dram, u"loading_trivia", u"loading_panel",
                  {{0xC5CDF5E1u, 320, 60},  {0x82E867C9u, 320, 140}, {0xD1ABBAA8u, 200, 220}, {0x38C81F9Du, 440, 220},
                   {0xA6AC8A3Eu, 200, 280}, {0x48A2EB12u, 440, 280}, {0x2EB44E5Cu, 120, 220}, {0xA03B49BFu, 360, 220},
                   {0x4D40645Cu, 120, 280}, {0x81EA64C2u, 360, 280}, {0x14E67A97u, 320, 240}});
        AddLayout(&w, dram, u"loading_blacktop", u"loading_panel", {{Hash_Narrow("blacktop_logo"), 320, 200}});
        // The backdrop first, the animated scene at the centre, the teams' two lines of text each side.
        AddLayout(&w, dram, u"loading_flow_2tipoff", u"loading_flow_2tipoff",
                  {{Hash_Narrow("loading_backdrop"), 320, 240, u"loading_tipoff_backdrop"}, {0x18FB8B45u, 320, 240},
                   {0xF095809Fu, 160, 320}, {0x9392F149u, 160, 350}, {0x271C2E9Eu, 480, 320}, {0x441B5F48u, 480, 350}});
        AddLineupLayout(&w, dram);
    }
    return w.WriteStatic();
}

std::vector<uint8_t> LoadingWriter_StandeesArchive(const std::vector<uint16_t>& numbers)
{
    ARCHIVE_WRITER w;
    w.AddBlock(kDram, kDram, 16);
    w.AddBlock(0x411536D5u, 0x411536D5u, 16);  // the textures' graphics block
    for (uint16_t n : numbers) {
        for (const char* side : {"home", "away"}) {
            char name[32];
            std::snprintf(name, sizeof name, "%s_%04u", side, static_cast<unsigned>(n));
            FrontEndWriter_AddTexture(&w, Hash_Narrow(name), FrontEndWriter_Colour(n + 2000u), 16);
        }
    }
    return w.WriteStatic();
}

std::vector<uint8_t> LoadingWriter_MoviesArchive(const std::vector<uint16_t>& numbers, int32_t frames)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(kDram, kDram, 16);
    for (uint16_t n : numbers) {
        char name[32];
        std::snprintf(name, sizeof name, "loading_%u", static_cast<unsigned>(n));
        w.SetData(w.AddResource(Hash_Narrow(name), 0xC591E664u), dram, FrontEndWriter_MovieResource(n, frames));
    }
    return w.WriteStatic();
}

DIRSCRIPT LoadingWriter_DirectorScript()
{
    DIRSCRIPT s;
    s.id = LOADINGWRITER_SCRIPT_ID;
    auto cmd = [](uint16_t id, const DIRSCRIPT_ARGS& a = DIRSCRIPT_ARGS{}) { return DIRSCRIPT_INSTRUCTION{id, a.bytes}; };
    auto teamLine = [&cmd](int32_t kind, int32_t home) {
        return cmd(LOADINGWRITER_FN_QUEUE_TEAM_LINE, DIRSCRIPT_ARGS{}.Long(kind).Long(home));
    };
    // The visitors first (their movie plays first), each side's two lines ending a marker ahead of
    // the scene's phrase, then the announcer speaks.
    DirScript_AddRule(&s, LOADINGWRITER_EVENT_TIPOFF,
                      DirScript_Rule(50, 0, 0, 0,
                                     {teamLine(0, 0), teamLine(1, 0), cmd(LOADINGWRITER_FN_SET_MARKER, DIRSCRIPT_ARGS{}.Byte(0)),
                                      teamLine(2, 1), teamLine(3, 1), cmd(LOADINGWRITER_FN_SET_MARKER, DIRSCRIPT_ARGS{}.Byte(1)),
                                      cmd(LOADINGWRITER_FN_SPEAK)}));
    return s;
}

std::vector<uint8_t> LoadingWriter_DirectorArchive()
{
    return DirScript_WriteArchive({{Hash_Narrow(LOADINGWRITER_SCRIPT_NAME), DirScript_Write(LoadingWriter_DirectorScript())}});
}

SPEECHWRITER_INDEX LoadingWriter_AnnouncerLines()
{
    // Every team line has a take per league team number (1 to 31) and the home and away takes.
    std::vector<uint16_t> takes;
    for (uint16_t n = 1; n < 32; ++n) takes.push_back(n);
    takes.push_back(LOADINGWRITER_HOME_TAKE);
    takes.push_back(LOADINGWRITER_AWAY_TAKE);
    SPEECHWRITER_TABLE c{2, 0x1, {}};
    for (int32_t line : LOADINGWRITER_TEAM_LINES) c.rows.push_back({static_cast<uint32_t>(line), {}, {takes}});
    return SPEECHWRITER_INDEX{false, {c}};
}

std::vector<uint8_t> LoadingWriter_AudioArchive(std::vector<uint8_t>* file)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(kDram, kDram, 16);
    const SPEECHWRITER_INDEX lines = LoadingWriter_AnnouncerLines();
    const SPEECHWRITER_BANK bank = SpeechWriter_Bank(u"loading_audio.bin", lines, LOADINGWRITER_LINE_SECONDS);
    w.SetData(w.AddResource(LOADINGWRITER_ANNOUNCER_BANK, 0x4014B412u), dram, SpeechWriter_Index(lines));
    SoundWriter_AddStreamBank(&w, dram, LOADINGWRITER_ANNOUNCER_BANK, bank.bank);
    if (file != nullptr) *file = bank.data;
    return w.WriteStatic();
}

bool LoadingWriter_SaveAll(const std::string& folder, const LOADING_SAMPLE_PLAYERS& players)
{
    std::vector<uint8_t> lines;
    const std::vector<uint8_t> audio = LoadingWriter_AudioArchive(&lines);
    return Archive_SaveFile(folder + "/loading.iff", LoadingWriter_SceneArchive(LoadingWriter_SampleContent())) &&
           Archive_SaveFile(folder + "/loading_standees.iff", LoadingWriter_StandeesArchive(players.portraits)) &&
           Archive_SaveFile(folder + "/loading_movies.iff", LoadingWriter_MoviesArchive(players.movies, 60)) &&
           Archive_SaveFile(folder + "/DirectorLoadingAnimation.iff", LoadingWriter_DirectorArchive()) &&
           Archive_SaveFile(folder + "/loading_audio.iff", audio) && Archive_SaveFile(folder + "/loading_audio.bin", lines);
}
