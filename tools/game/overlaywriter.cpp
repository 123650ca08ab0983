#include "tools/game/overlaywriter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "audio/streambank.h"
#include "tools/game/hudwriter.h"
#include "tools/game/pregamewriter.h"
#include "tools/replay/presentwriter.h"
#include "tools/sound/soundwriter.h"
#include "tools/text/tutorialtexts.h"

namespace {

constexpr float kSceneSeconds = 4.0f;
// The text fields of the overlays' plates and notices: the overlay's own font, the score bug's
// (the menu items' default font is the smallest style, a 9-pixel line on a plate whose rows are
// 40 pixels apart).
constexpr uint32_t kPlateFieldFont = 0x5F578240u;

SCENE_NODE_DESC Field(const char16_t* name, float x, float y, float width)
{
    MENU_WRITER_TEXT t;
    t.node = std::u16string(name) + u"_node";
    t.textName = name;
    t.boxWidth = width;
    SCENE_NODE_DESC n = MenuWriter_TextNode(t);
    n.local.m[3][0] = x;
    n.local.m[3][1] = y;
    return n;
}

SCENE_DESC TextScene(const std::u16string& name, const std::vector<std::pair<const char16_t*, VECTOR4>>& fields)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    for (const auto& f : fields) d.nodes.push_back(Field(f.first, f.second.x, f.second.y, f.second.z));
    return d;
}

// One element that plays in, holds and plays out: the in part and the out part half a second each.
LAYOUT_WRITER_LAYOUT HeldLayout(NAME_HASH name, const char16_t* element, const char16_t* scene)
{
    LAYOUT_WRITER_LAYOUT l;
    l.name = name;
    l.elements.push_back(LayoutWriter_SceneElement(element, scene));
    LAYOUT_WRITER_ELEMENT& e = l.elements.back();
    e.mode = 3;  // in, loop, out
    e.loopIn = 0.5f;
    e.loopOut = kSceneSeconds - 0.5f;
    return l;
}

LAYOUT_WRITER_BINDING Text(const char16_t* field, const char16_t* callback, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0)
{
    LAYOUT_WRITER_BINDING binding;
    binding.target = Hash_Wide(field);
    binding.callback = Hash_Wide(callback);
    binding.user[0] = a;
    binding.user[1] = b;
    binding.user[2] = c;
    return binding;
}

void AddBannerParts(LAYOUT_WRITER_LAYOUT* l);

}  // namespace

const std::vector<OVERLAYWRITER_FIELD>& OverlayWriter_ScoreBugFields()
{
    static const std::vector<OVERLAYWRITER_FIELD> fields = {
        // The bug runs along the top of the screen, as a broadcast's does, clear of the play on the
        // court below it and of the attract game's line at the foot of the screen.
        {u"home_name", u"Callbacks_TeamShortName", {0, 0, 0}, -250.0f, 195.0f},
        {u"home_points", u"Callbacks_TeamStat", {0, 29, 0}, -150.0f, 195.0f},
        {u"away_name", u"Callbacks_TeamShortName", {1, 0, 0}, -90.0f, 195.0f},
        {u"away_points", u"Callbacks_TeamStat", {1, 29, 0}, 10.0f, 195.0f},
        {u"period", u"Callbacks_Quarter", {0, 0, 0}, 70.0f, 195.0f},
        {u"clock", u"Callbacks_GameClock", {0, 0, 0}, 130.0f, 195.0f},
        {u"shot_clock", u"Callbacks_ShotClock", {0, 0, 0}, 220.0f, 195.0f},
        // The fouls row: each side's word and its fouls of the period under its name and points.
        {u"home_fouls_label", u"Callbacks_ScoreBugLabel", {0, 0, 0}, -250.0f, 170.0f},
        {u"away_fouls_label", u"Callbacks_ScoreBugLabel", {0, 0, 0}, -90.0f, 170.0f},
        {u"home_fouls", u"Callbacks_FoulWithPenaltyLabel", {0, 0, 0}, -150.0f, 170.0f},
        {u"away_fouls", u"Callbacks_FoulWithPenaltyLabel", {1, 0, 0}, 10.0f, 170.0f},
        {u"penalty", u"Callbacks_InThePenalty", {0, 0, 0}, 70.0f, 170.0f},
    };
    return fields;
}

SCENE_DESC OverlayWriter_ScoreBugScene()
{
    std::vector<std::pair<const char16_t*, VECTOR4>> fields;
    for (const OVERLAYWRITER_FIELD& f : OverlayWriter_ScoreBugFields()) fields.push_back({f.name, {f.x, f.y, 90.0f, 0.0f}});
    SCENE_DESC d = TextScene(u"scorebug_scene", fields);
    d.effects.push_back(Scene_ColourEffect(Hash_Narrow("scorebug_fx")));
    const struct {
        const char* material;
        float x0, y0, x1, y1;
        uint32_t colour;
    } plates[] = {{"home_plate", -260.0f, 185.0f, -100.0f, 215.0f, 0xFF20305Au},
                  {"away_plate", -100.0f, 185.0f, 60.0f, 215.0f, 0xFF5A2020u},
                  {"penalty_plate", 60.0f, 160.0f, 160.0f, 180.0f, 0xFFC08020u},
                  // The period and the clocks on a dark field of their own, so they read over any
                  // part of the court; the fouls row under the sides' points likewise.
                  {"clock_plate", 60.0f, 185.0f, 260.0f, 215.0f, 0xFF181C28u},
                  {"fouls_plate", -260.0f, 160.0f, 60.0f, 180.0f, 0xFF181C28u}};
    for (uint16_t i = 0; i < sizeof plates / sizeof plates[0]; ++i) {
        SCENE_MATERIAL m;
        m.nameHash = Hash_Narrow(plates[i].material);
        m.effect = 0;
        d.materials.push_back(m);
        const std::u16string mesh = u"plate" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        d.meshes.push_back(Scene_ColourQuadMesh(mesh, plates[i].x0, plates[i].y0, plates[i].x1, plates[i].y1, plates[i].colour, i));
        SCENE_NODE_DESC n;
        n.name = mesh + u"_node";
        n.meshName = mesh;
        d.nodes.push_back(n);
    }
    // Each side's logo: the team's logo picture, which the bug's logo callback binds to the plate.
    MenuWriter_AddPicturePlate(&d, Hash_Narrow("home_logo"), u"home_logo_plate", -290.0f, 185.0f, -262.0f, 215.0f);
    MenuWriter_AddPicturePlate(&d, Hash_Narrow("away_logo"), u"away_logo_plate", -128.0f, 185.0f, -102.0f, 215.0f);
    return d;
}

LAYOUT_WRITER_LAYOUT OverlayWriter_ScoreBugLayout()
{
    LAYOUT_WRITER_LAYOUT l = HeldLayout(OVERLAYWRITER_SCOREBUG, u"scorebug", u"scorebug_scene");
    LAYOUT_WRITER_ELEMENT& e = l.elements.back();
    e.name = OVERLAYWRITER_BANNER_ELEMENT;
    for (const OVERLAYWRITER_FIELD& f : OverlayWriter_ScoreBugFields())
        e.texts.push_back(Text(f.name, f.callback, f.args[0], f.args[1], f.args[2]));
    const auto object = [](const char* material, const char16_t* callback, uint32_t side) {
        LAYOUT_WRITER_BINDING b;
        b.target = Hash_Narrow(material);
        b.callback = Hash_Wide(callback);
        b.user[0] = side;
        return b;
    };
    e.objects = {object("home_plate", u"Callbacks_TeamPrimaryColor", 0), object("away_plate", u"Callbacks_TeamPrimaryColor", 1),
                 object("home_logo", u"Callbacks_TeamLogo", 0), object("away_logo", u"Callbacks_TeamLogo", 1),
                 object("penalty_plate", u"Callbacks_VisibleInThePenalty", 0)};
    AddBannerParts(&l);
    return l;
}

namespace {

// The banner's ticker strip and text (bound to the online-ticker callback) and a clip for every
// animation the banner plays.
void AddBannerParts(LAYOUT_WRITER_LAYOUT* l)
{
    const auto scene = [](NAME_HASH name, const char16_t* sceneName) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", sceneName);
        e.name = name;
        e.mode = 1;
        return e;
    };
    l->elements.push_back(scene(OVERLAYWRITER_TICKER_STRIP, u"banner_ticker_strip"));
    LAYOUT_WRITER_ELEMENT text = scene(OVERLAYWRITER_TICKER_TEXT, u"banner_ticker_text");
    text.texts.push_back(Text(u"ticker_line", u"Callbacks_Scorebug_OnlineTicker"));
    l->elements.push_back(text);
    // Every animation the banner plays is a clip of half a second, played once.
    for (NAME_HASH clip : OverlayWriter_BannerClips()) {
        LAYOUT_WRITER_ELEMENT c;
        c.kind = 3;
        c.name = clip;
        c.startFrame = 0;
        c.endFrame = 30;
        c.loopInFrame = 0;
        c.loopOutFrame = 30;
        c.clipMode = 1;
        l->elements.push_back(c);
    }
}

}  // namespace

const std::vector<NAME_HASH>& OverlayWriter_BannerClips()
{
    static const std::vector<NAME_HASH> clips = {
        // slide in by variant, slide out
        0x049B34B5u, 0xF59EF392u, 0x3934F30Cu, 0x33F1FA15u, 0x920C269Fu,
        // the away and home sequences' steps
        0xC0E50100u, 0x59EC50BAu, 0x2EEB602Cu, 0x0394FDB5u, 0x9A9DAC0Fu, 0xED9A9C99u,
        // the ticker's appear, disappear, next message and message out (strip and text)
        0xFDD59DE9u, 0x29E0B426u, 0x98CB6204u, 0xC19BA801u, 0xE1EDB6FFu, 0x49F4AE32u, 0xC9C8F0ECu,
    };
    return clips;
}

std::vector<uint8_t> OverlayWriter_StaticArchive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(u"overlay_static", kSceneSeconds));
    MenuWriter_AddScene(&w, dram, OverlayWriter_ScoreBugScene());
    LayoutWriter_AddToArchive(&w, dram, OVERLAYWRITER_SCOREBUG, OverlayWriter_ScoreBugLayout());
    MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(u"banner_ticker_strip", kSceneSeconds));
    MenuWriter_AddScene(&w, dram, TextScene(u"banner_ticker_text", {{u"ticker_line", {-300.0f, -200.0f, 600.0f, 0}}}));
    HudWriter_AddSubstitution(&w, dram);
    // The coach clipboard's and the box score's layouts, started by id like any overlay.
    MenuWriter_AddScene(&w, dram, OverlayWriter_ClipboardScene());
    LayoutWriter_AddToArchive(&w, dram, OVERLAYWRITER_CLIPBOARD, OverlayWriter_ClipboardMenuLayout());
    MenuWriter_AddScene(&w, dram, OverlayWriter_BoxScoreScene());
    LayoutWriter_AddToArchive(&w, dram, OVERLAYWRITER_BOXSCORE, OverlayWriter_BoxScoreLayout());
    OverlayWriter_AddCoachPanels(&w, dram);
    PresentWriter_AddAll(&w, dram);  // the action replay's wipes, plates and pop-up frame
    PregameWriter_AddAll(&w, dram);  // the online pre-game select, info and slot select
    return w.WriteStatic();
}

void OverlayWriter_AddSetLayout(ARCHIVE_WRITER* w, uint32_t dram, const std::string& member)
{
    const std::u16string name(member.begin(), member.end());
    const std::u16string scene = name + u"_scene";
    LAYOUT_WRITER_LAYOUT l = HeldLayout(Hash_Wide(name.c_str()), u"caption", scene.c_str());
    LAYOUT_WRITER_ELEMENT& e = l.elements.back();
    if (member == "player_caption") {
        MenuWriter_AddScene(w, dram, TextScene(scene, {{u"name", {-200.0f, -120.0f, 240.0f, 0}},
                                                       {u"number", {-240.0f, -120.0f, 40.0f, 0}},
                                                       {u"team", {60.0f, -120.0f, 120.0f, 0}},
                                                       {u"points", {200.0f, -120.0f, 60.0f, 0}}}));
        e.texts = {Text(u"name", u"Callbacks_AttachedPlayerFullName"), Text(u"number", u"Callbacks_AttachedPlayerHashNumber"),
                   Text(u"team", u"Callbacks_AttachedPlayerTeamShortName"), Text(u"points", u"Callbacks_AttachedPlayerStat", 0, 29)};
    } else {
        const float width = member == "caption_wide" ? 420.0f : 320.0f;
        MenuWriter_AddScene(w, dram, TextScene(scene, {{u"title", {-width / 2, 150.0f, width, 0}},
                                                       {u"subtitle", {-width / 2, 125.0f, width, 0}},
                                                       {u"detail", {-width / 2, 100.0f, width, 0}}}));
        e.texts = {Text(u"title", u"Callbacks_Title"), Text(u"subtitle", u"Callbacks_Subtitle"),
                   Text(u"detail", u"Callbacks_TextAttribute", 2)};
    }
    LayoutWriter_AddToArchive(w, dram, l.name, l);
}

std::vector<uint8_t> OverlayWriter_TutorialArchive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    MenuWriter_AddScene(&w, dram, TextScene(u"tutorial_scene", {{u"title", {-300.0f, 200.0f, 300.0f, 0}}}));
    LAYOUT_WRITER_LAYOUT l = HeldLayout(OVERLAYWRITER_TUTORIAL, u"tutorial", u"tutorial_scene");
    l.elements.back().texts = {Text(u"title", u"Callbacks_Title")};
    LayoutWriter_AddToArchive(&w, dram, OVERLAYWRITER_TUTORIAL, l);
    TutorialTexts_AddPages(&w, dram);
    return w.WriteStatic();
}

void OverlayWriter_AddNoticeScenes(ARCHIVE_WRITER* w, uint32_t dram, uint32_t vram)
{
    for (const char16_t* name : OVERLAYWRITER_NOTICE_SCENES) {
        MARKSCENE_WRITER_SCENE d;
        d.scene = MenuWriter_PlainScene(std::u16string(name) + u"_scene", 1.25f);
        // A dark plate under the notice, low on the screen.
        d.scene.effects.push_back(Scene_ColourEffect(Hash_Narrow("notice_colour_fx")));
        SCENE_MATERIAL plate;
        plate.nameHash = Hash_Narrow("notice_plate_mat");
        plate.layerMask = 0xFFFFFFFFu;
        plate.effect = 0;
        plate.flags = 0x2;  // stored form: bound with its effect
        d.scene.materials.push_back(plate);
        d.scene.meshes.push_back(Scene_ColourQuadMesh(u"notice_plate", -160.0f, -170.0f, 160.0f, -120.0f, 0xC0202030u, 0));
        SCENE_NODE_DESC node;
        node.name = u"notice_plate";
        node.meshName = u"notice_plate";
        node.flags = 0x04;  // never culled
        d.scene.nodes.push_back(node);
        for (const char* field : {"notice_text", "team1name"}) {
            MARKSCENE_WRITER_TEXT_FIELD f;
            f.transform.m[3][0] = -150.0f;
            // Baselines: each line's capitals (10 units of the overlay's font) stay on the plate.
            f.transform.m[3][1] = field[0] == 'n' ? -160.0f : -136.0f;
            f.boxWidth = 300.0f;
            f.font = kPlateFieldFont;
            f.textName = Hash_Narrow(field);
            d.textFields.push_back(f);
        }
        std::vector<uint8_t> main, graphics;
        MarkSceneWriter_Write(d, &main, &graphics);
        const uint32_t r = w->AddResource(Hash_Wide(name), 0xC6ED33A2u);
        w->SetData(r, dram, main);
        if (!graphics.empty()) w->SetData(r, vram, graphics);
    }
}

namespace {

struct PLATE_SCENE {
    const char16_t* name;
    std::vector<const char*> fields;
    bool frame = false;  // a panel frame that stretches around the scene's table, with its sheet
    int32_t columns = 1;  // 2: the second half of the fields stands beside the first
};

// The sheet's text fields of a framed scene: "sheet_<line>_<row>" for the first statistic line,
// the label then one value for each of two sides, across the frame.
constexpr const char* kSheetFields[3] = {"sheet_0_0", "sheet_0_1", "sheet_0_2"};

// The panel frame of a table scene: four "spreadsheet_" corner bones, each holding one corner of a
// thin plate. The upper-left corner, the last and the only one with no corner to move to, is the
// anchor the table hangs from; the three others start on it and move out by the panel's size, so
// the plate spans the panel once the scene draws.
SCENE_MESH FrameMesh(float x, float y)
{
    // Every corner starts on the anchor: the anchor's own stays (its bone stands where it is
    // bound), the others move out with their bones. They lie in the plate's stream in the order
    // upper left, upper right, lower left, lower right.
    SCENE_MESH m = Scene_ColourQuadMesh(u"spreadsheet_frame", x, y, x, y, 0x80A0A0C0u, 0);
    m.radius = 500.0f;
    m.centre = VECTOR4{x, y, 0.0f, 1.0f};
    m.bones.clear();
    for (const char16_t* corner : {u"spreadsheet_upper_right", u"spreadsheet_lower_left", u"spreadsheet_lower_right"}) {
        SCENE_BONE b;
        b.name = corner;
        m.bones.push_back(b);
    }
    SCENE_BONE anchor;
    anchor.name = u"spreadsheet_upper_left";
    anchor.bindPosition = VECTOR4{x, y, 0.0f, 1.0f};
    anchor.offset[0] = x;
    anchor.offset[1] = y;
    m.bones.push_back(anchor);
    std::vector<uint8_t>& data = m.streams[0].data;
    const uint8_t bones[4] = {3, 0, 1, 2};
    for (uint32_t i = 0; i < 4; ++i) {
        data[m.streams[0].stride * i + 16] = bones[i];  // the corner's blend index
    }
    return m;
}

// An animated scene of one plate with a column of text fields, named as the league's scene types
// look it up.
void AddPlateScenes(ARCHIVE_WRITER* w, uint32_t dram, uint32_t vram, const std::vector<PLATE_SCENE>& scenes)
{
    for (const PLATE_SCENE& s : scenes) {
        MARKSCENE_WRITER_SCENE d;
        d.scene = MenuWriter_PlainScene(std::u16string(s.name) + u"_scene", 1.25f);
        d.scene.effects.push_back(Scene_ColourEffect(Hash_Narrow("league_colour_fx")));
        SCENE_MATERIAL plate;
        plate.nameHash = Hash_Narrow("league_plate_mat");
        plate.layerMask = 0xFFFFFFFFu;
        plate.effect = 0;
        plate.flags = 0x2;  // stored form: bound with its effect
        d.scene.materials.push_back(plate);
        const size_t rows = (s.fields.size() + static_cast<size_t>(s.columns) - 1) / static_cast<size_t>(s.columns);
        // The first row's baseline stands 15 units under the plate's top (its capitals take 10); a
        // tall plate comes down from under the score bug's rows (140 units above the centre) rather
        // than over them.
        const float drop = std::min(0.0f, 140.0f - (55.0f + 25.0f * static_cast<float>(rows)));
        const float top = 40.0f + 25.0f * static_cast<float>(rows) + drop;
        // Two columns share the 640-unit screen: 310 either side of the centre.
        const float halfWidth = s.columns > 1 ? 310.0f : 180.0f;
        const float columnStep = s.columns > 1 ? 310.0f : 0.0f;
        d.scene.meshes.push_back(
            Scene_ColourQuadMesh(u"league_plate", -halfWidth, 20.0f + drop, halfWidth, top + 15.0f, 0xC0302020u, 0));
        SCENE_NODE_DESC node;
        node.name = u"league_plate";
        node.meshName = u"league_plate";
        node.flags = 0x04;  // never culled
        d.scene.nodes.push_back(node);
        if (s.frame) {
            d.scene.meshes.push_back(FrameMesh(-200.0f, 10.0f + drop));
            SCENE_NODE_DESC frame;
            frame.name = u"spreadsheet_frame";
            frame.meshName = u"spreadsheet_frame";
            frame.flags = 0x04;  // never culled
            d.scene.nodes.push_back(frame);
            float x = -190.0f;
            for (const char* field : kSheetFields) {
                MARKSCENE_WRITER_TEXT_FIELD f;
                f.transform.m[3][0] = x;
                f.transform.m[3][1] = 5.0f + drop;
                f.boxWidth = 120.0f;
                f.font = kPlateFieldFont;
                f.textName = Hash_Narrow(field);
                d.textFields.push_back(f);
                x += 130.0f;
            }
        }
        for (size_t i = 0; i < s.fields.size(); ++i) {
            const char* field = s.fields[i];
            MARKSCENE_WRITER_TEXT_FIELD f;
            f.transform.m[3][0] = -halfWidth + 10.0f + columnStep * static_cast<float>(i / rows);
            f.transform.m[3][1] = top - 25.0f * static_cast<float>(i % rows);
            f.boxWidth = s.columns > 1 ? 290.0f : 340.0f;
            f.font = kPlateFieldFont;
            f.textName = Hash_Narrow(field);
            d.textFields.push_back(f);
        }
        std::vector<uint8_t> main, graphics;
        MarkSceneWriter_Write(d, &main, &graphics);
        const uint32_t r = w->AddResource(Hash_Wide(s.name), 0xC6ED33A2u);
        w->SetData(r, dram, main);
        if (!graphics.empty()) w->SetData(r, vram, graphics);
    }
}

}  // namespace

void OverlayWriter_AddLeagueScenes(ARCHIVE_WRITER* w, uint32_t dram, uint32_t vram)
{
    AddPlateScenes(w, dram, vram,
                   {
                       {u"freethrow_helpbar", {"title_text"}},
                       // The director's statistic rows show in its sheet: the label over each side's value.
                       {u"telvane_rookie_challenge_matchup",
                        {"title_text", "team1name", "team2name", "player1name", "player2name"},
                        true},
                       {u"freethrow_player", {"player1name", "ftresult1", "ftresult4", "ftresult8"}},
                   });
}

void OverlayWriter_AddCacheScenes(ARCHIVE_WRITER* w, uint32_t dram, uint32_t vram)
{
    const std::vector<const char*> recap = {"round_title", "contestant1name", "contestant1total", "contestant2name",
                                            "contestant2total", "contestant3name", "contestant3total", "contestant4name",
                                            "contestant4total"};
    AddPlateScenes(w, dram, vram,
                   {
                       {u"telvane_starting_lineup",
                        {"team1name", "team1player1name", "team1player2name", "team1player3name", "team1player4name",
                         "team1player5name", "team2name", "team2player1name", "team2player2name", "team2player3name",
                         "team2player4name", "team2player5name"},
                        false,
                        2},
                       {u"violation_a", {"title_text", "team1name", "gameclock", "ShotClock"}},
                       {u"dunkcontest_wipe", {}},
                       {u"dunkcontest_player_name", {"player1name", "team1name"}},
                       {u"dunkcontest_rules", {"title_text", "subtitle_text", "third_text"}},
                       {u"dunkcontest_round_recap_2", recap},
                       {u"dunkcontest_round_recap_3", recap},
                       {u"dunkcontest_round_recap_4", recap},
                       {u"street_propslist", {"title_text", "subtitle_text"}},
                       {u"shootout_3pt", {"title_text", "player1name", "player1points"}},
                       {u"shootout_3pt_winner", {"title_text", "player1name", "player1points"}},
                   });
}

void OverlayWriter_AddFlyBy(ARCHIVE_WRITER* w, uint32_t dram)
{
    SCENE_DESC d = MenuWriter_PlainScene(u"street_flyby", 8.0f);
    d.effects.push_back(Scene_ColourEffect(Hash_Narrow("flyby_fx")));
    SCENE_MATERIAL plate;
    plate.nameHash = Hash_Narrow("tipoff_mat");
    plate.layerMask = 0xFFFFFFFFu;
    plate.effect = 0;
    plate.flags = 0x2;  // stored form: bound with its effect
    d.materials.push_back(plate);
    d.meshes.push_back(Scene_ColourQuadMesh(u"tipoff_plate", -200.0f, 120.0f, 200.0f, 200.0f, 0xFFFFFFFFu, 0));
    SCENE_NODE_DESC node;
    node.name = u"tipoff_mat";  // the fly-by's table matches it from its second character
    node.meshName = u"tipoff_plate";
    node.flags = 0x04;  // never culled
    d.nodes.push_back(node);
    MenuWriter_AddScene(w, dram, d);
    // The three frames of the fly-by's banner, each its own colour.
    const uint32_t colours[3] = {0xFF3060C0u, 0xFFC06030u, 0xFF30A050u};
    for (int32_t i = 0; i < 3; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "tipoff_%02d", static_cast<int>(i + 1));
        MenuWriter_AddTexture(w, Hash_Narrow(name), 8, 8, colours[i]);
    }
}

namespace {

constexpr AUDIO_FORMAT kOverlaySoundFormat = {1, 8000, 2048, 0};
constexpr uint32_t kChimeFrames = 2400;  // 0.3 s

}  // namespace

std::vector<uint8_t> OverlayWriter_SoundData()
{
    return SoundWriter_Pcm8(SoundWriter_Tone(kChimeFrames, static_cast<uint32_t>(kOverlaySoundFormat.sampleRate), 880.0f, 0.4f));
}

void OverlayWriter_AddSoundBank(ARCHIVE_WRITER* w, uint32_t dram)
{
    const std::u16string file(OVERLAYWRITER_SOUND_FILE, OVERLAYWRITER_SOUND_FILE + std::char_traits<char>::length(OVERLAYWRITER_SOUND_FILE));
    const uint32_t bytes = static_cast<uint32_t>(OverlayWriter_SoundData().size());
    const float seconds = static_cast<float>(kChimeFrames) / static_cast<float>(kOverlaySoundFormat.sampleRate);
    SoundWriter_AddStreamBank(w, dram, 0x86E8E6E5u, SoundWriter_StreamBank(file, kOverlaySoundFormat, {{bytes, seconds}}));
}

namespace {

std::u16string DrillFieldName(const char16_t* prefix, int32_t i)
{
    return std::u16string(prefix) + static_cast<char16_t>(u'0' + i / 10) + static_cast<char16_t>(u'0' + i % 10);
}

// A drill panel's scene: a coloured plate, text fields "<prefix>NN" for its positions and the
// materials the presentation shows and hides.
SCENE_DESC DrillPanelScene(const char16_t* name, const char16_t* prefix, int32_t fields, uint32_t colour,
                           const std::vector<const char16_t*>& materials, float top)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, kSceneSeconds);
    d.effects.push_back(Scene_ColourEffect(Hash_Narrow("drill_colour_fx")));
    SCENE_MATERIAL plate;
    plate.nameHash = Hash_Wide((std::u16string(name) + u"_mat").c_str());
    plate.effect = 0;
    plate.flags = 0x2;  // stored form: bound with its effect
    d.materials.push_back(plate);
    const std::u16string mesh = std::u16string(name) + u"_plate";
    d.meshes.push_back(Scene_ColourQuadMesh(mesh, 60.0f, top, 580.0f, top + 140.0f, colour, 0));
    SCENE_NODE_DESC node;
    node.name = mesh;
    node.meshName = mesh;
    node.flags = 0x04;  // never culled
    d.nodes.push_back(node);
    for (const char16_t* m : materials) {
        SCENE_MATERIAL icon;
        icon.nameHash = Hash_Wide(m);
        icon.effect = 0;
        icon.flags = 0x2;
        d.materials.push_back(icon);
    }
    for (int32_t i = 0; i < fields; ++i) {
        const std::u16string n = DrillFieldName(prefix, i);
        d.nodes.push_back(Field(n.c_str(), 70.0f + static_cast<float>(i % 2) * 250.0f, top + 10.0f + static_cast<float>(i / 2) * 12.0f, 240.0f));
    }
    return d;
}

LAYOUT_WRITER_ELEMENT DrillPanelElement(NAME_HASH element, const char16_t* scene, const char16_t* prefix, int32_t fields,
                                        const char16_t* callback)
{
    LAYOUT_WRITER_LAYOUT held = HeldLayout(0, u"drill", scene);
    LAYOUT_WRITER_ELEMENT e = held.elements.back();
    e.name = element;
    for (int32_t i = 0; i < fields; ++i) {
        const std::u16string n = DrillFieldName(prefix, i);
        e.texts.push_back(Text(n.c_str(), callback, static_cast<uint32_t>(i)));
    }
    return e;
}

}  // namespace

std::vector<uint8_t> OverlayWriter_DrillsChallengeArchive()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    MenuWriter_AddScene(&w, dram, DrillPanelScene(u"drill_info_scene", u"info_", OVERLAYWRITER_DRILL_INFO_FIELDS, 0xD0203050u, {}, 40.0f));
    LAYOUT_WRITER_LAYOUT info;
    info.name = OVERLAYWRITER_DRILL_INFO_LAYOUT;
    info.elements.push_back(DrillPanelElement(OVERLAYWRITER_DRILL_INFO_ELEMENT, u"drill_info_scene", u"info_",
                                              OVERLAYWRITER_DRILL_INFO_FIELDS, u"DrillChalHud_InfoText"));
    LayoutWriter_AddToArchive(&w, dram, info.name, info);
    MenuWriter_AddScene(&w, dram, DrillPanelScene(u"drill_header_scene", u"header_", 4, 0xD0303030u, {}, 20.0f));
    // mode layout, its element, scene, field count, plate colour, materials
    const struct {
        NAME_HASH layout, element;
        const char16_t* scene;
        int32_t fields;
        uint32_t colour;
        std::vector<const char16_t*> materials;
    } modes[] = {
        {0x39C7FCF4u, 0xD78345ABu, u"drill_mode0_scene", 9, 0xD0305020u,
         {u"icon_gold_mat", u"icon_silver_mat", u"icon_bronze_mat", u"icon_gold_rank_mat", u"icon_silver_rank_mat", u"icon_bronze_rank_mat"}},
        {0x86494505u, 0x05595573u, u"drill_mode1_scene", 9, 0xD0502030u,
         {u"icon_gold_rank_01_mat", u"icon_gold_rank_02_mat", u"icon_silver_rank_01_mat", u"icon_silver_rank_02_mat",
          u"icon_bronze_rank_01_mat", u"icon_bronze_rank_02_mat"}},
        {0x90F7D96Fu, 0xECE4F187u, u"drill_mode2_scene", 20, 0xD0503020u, {}},
        {0x5DB8D7AFu, 0xB3FC6EF0u, u"drill_mode3_scene", 20, 0xD0205030u, {u"arrow_mat1", u"arrow_mat2", u"arrow_mat3"}},
    };
    const char16_t* callbacks[4] = {u"DrillChalHud_Mode0Text", u"DrillChalHud_Mode1Text", u"DrillChalHud_Mode2Text", u"DrillChalHud_Mode3Text"};
    for (int32_t m = 0; m < 4; ++m) {
        MenuWriter_AddScene(&w, dram, DrillPanelScene(modes[m].scene, u"mode_", modes[m].fields, modes[m].colour, modes[m].materials, 180.0f));
        LAYOUT_WRITER_LAYOUT l;
        l.name = modes[m].layout;
        l.elements.push_back(DrillPanelElement(OVERLAYWRITER_DRILL_HEADER_ELEMENT, u"drill_header_scene", u"header_", 4, u"DrillChalHud_HeaderText"));
        l.elements.push_back(DrillPanelElement(modes[m].element, modes[m].scene, u"mode_", modes[m].fields, callbacks[m]));
        LayoutWriter_AddToArchive(&w, dram, l.name, l);
    }
    MenuWriter_AddTexture(&w, 0xFD8E8A36u, 8, 8, 0xFF2050C0u);  // the home side's
    MenuWriter_AddTexture(&w, 0x11398760u, 8, 8, 0xFFC05020u);
    return w.WriteStatic();
}

namespace {

constexpr const char* kGesturePictures[20] = {
    "up",                 "left",                "down",                "right",
    "up_halfcircle_cw",   "left_halfcircle_cw",  "down_halfcircle_cw",  "right_halfcircle_cw",
    "up_halfcircle_ccw",  "left_halfcircle_ccw", "down_halfcircle_ccw", "right_halfcircle_ccw",
    "up_fullcircle_cw",   "left_fullcircle_cw",  "down_fullcircle_cw",  "right_fullcircle_cw",
    "up_fullcircle_ccw",  "left_fullcircle_ccw", "down_fullcircle_ccw", "right_fullcircle_ccw",
};

// A list page: a plate, its named text nodes and the (hidden until set) materials.
SCENE_DESC DunkListScene(const char16_t* name, float seconds, uint32_t colour, const std::vector<std::u16string>& texts,
                         const std::vector<std::string>& materials)
{
    SCENE_DESC d = MenuWriter_PlainScene(name, seconds);
    d.effects.push_back(Scene_ColourEffect(Hash_Narrow("dunklist_colour_fx")));
    SCENE_MATERIAL plate;
    plate.nameHash = Hash_Wide((std::u16string(name) + u"_mat").c_str());
    plate.effect = 0;
    plate.flags = 0x2;  // stored form: bound with its effect
    d.materials.push_back(plate);
    const std::u16string mesh = std::u16string(name) + u"_plate";
    d.meshes.push_back(Scene_ColourQuadMesh(mesh, -220.0f, -160.0f, 220.0f, 160.0f, colour, 0));
    SCENE_NODE_DESC node;
    node.name = mesh;
    node.meshName = mesh;
    node.flags = 0x04;  // never culled
    d.nodes.push_back(node);
    for (const std::string& m : materials) {
        SCENE_MATERIAL gesture;
        gesture.nameHash = Hash_Narrow(m.c_str());
        gesture.effect = 0;
        gesture.flags = 0x2;
        gesture.layerMask = 0;
        d.materials.push_back(gesture);
    }
    float y = -150.0f;
    for (const std::u16string& t : texts) {
        d.nodes.push_back(Field(t.c_str(), -200.0f, y, 300.0f));
        y += 22.0f;
    }
    return d;
}

}  // namespace

void OverlayWriter_AddDunkListScenes(ARCHIVE_WRITER* w, uint32_t dram)
{
    std::vector<std::u16string> dunkTexts = {u"title_text", u"l1_button", u"r1_button", u"row_1_text", u"row_2_text", u"row_3_text"};
    std::vector<std::string> gestures;
    for (int32_t row = 1; row <= 10; ++row) {
        dunkTexts.push_back(u"dunkname" + std::u16string(row >= 10 ? u"10" : std::u16string(1, static_cast<char16_t>(u'0' + row))));
        char name[24];
        std::snprintf(name, sizeof name, "d1c%d", static_cast<int>(row));
        gestures.push_back(name);
        gestures.push_back(std::string(name) + "_a");
        for (int32_t step = 1; step <= 4; ++step) {
            std::snprintf(name, sizeof name, "d1v%dc%d", static_cast<int>(step), static_cast<int>(row));
            gestures.push_back(name);
            gestures.push_back(std::string(name) + "_a");
        }
    }
    const auto add = [&](NAME_HASH name, const SCENE_DESC& d) {
        std::vector<uint8_t> main, graphics;
        Scene_Write(d, &main, &graphics);
        w->SetData(w->AddResource(name, RESOURCE_TYPE_SCNE), dram, main);
    };
    add(0xF7F856AFu, DunkListScene(u"dunklist_first_page", 5.0f, 0xE0203040u, {u"title_text", u"l1_button", u"r1_button", u"dunkname1"}, {}));
    add(0xBBB7F21Bu, DunkListScene(u"dunklist_dunk_page", 5.0f, 0xE0304020u, dunkTexts, gestures));
    add(0xAC1006B5u, DunkListScene(u"dunklist_scroll", 5.0f, 0xE0404040u, {}, {}));
    add(0x729F564Eu, DunkListScene(u"dunk_replay_prompt", 2.0f, 0xC0202020u, {u"x_button1", u"cycle_replay"}, {}));
    // The gesture pictures: a small tile each, a shade a gesture.
    for (int32_t g = 0; g < 20; ++g)
        MenuWriter_AddTexture(w, Hash_Narrow(kGesturePictures[g]), 8, 8, 0xFF000000u | static_cast<uint32_t>(0x101010 * (g % 12 + 3)));
}

// The coach clipboard: ten lines (five on the court, five on the bench) of ten texts each, every
// text bound to a clipboard callback with the home team and its line as the arguments.
namespace {

const char16_t* const kClipboardColumns[OVERLAYWRITER_CLIPBOARD_COLUMNS] = {
    u"Callbacks_CC_GetOnCourtPlayerNameAndPosition", u"Callbacks_CC_GetOpposingPlayerNameAndPosition",
    u"Callbacks_CC_GetDefAssignmentNameAndPosition", u"Callbacks_CC_OnCourtFgStat",
    u"Callbacks_CC_OnCourtPtStat",                   u"Callbacks_CC_SubPanelNames",
    u"Callbacks_CC_SubPanelNameAndPos",              u"Callbacks_CC_SubPanelPositions",
    u"Callbacks_CC_RecSubsPlayerFouls",              u"Callbacks_CC_GetPlayName",
};

std::u16string ClipboardField(int32_t line, int32_t column)
{
    return u"cc_" + std::u16string(1, static_cast<char16_t>(u'0' + line)) + u"_" + std::u16string(1, static_cast<char16_t>(u'0' + column));
}

}  // namespace

SCENE_DESC OverlayWriter_ClipboardScene()
{
    SCENE_DESC d = MenuWriter_PlainScene(u"clipboard_scene", kSceneSeconds);
    for (int32_t line = 0; line < OVERLAYWRITER_CLIPBOARD_LINES; ++line)
        for (int32_t column = 0; column < OVERLAYWRITER_CLIPBOARD_COLUMNS; ++column) {
            const std::u16string name = ClipboardField(line, column);
            d.nodes.push_back(Field(name.c_str(), -300.0f + 60.0f * static_cast<float>(column), 180.0f - 36.0f * static_cast<float>(line), 56.0f));
        }
    return d;
}

LAYOUT_WRITER_LAYOUT OverlayWriter_ClipboardLayout()
{
    LAYOUT_WRITER_LAYOUT l = HeldLayout(OVERLAYWRITER_CLIPBOARD, u"clipboard", u"clipboard_scene");
    for (int32_t line = 0; line < OVERLAYWRITER_CLIPBOARD_LINES; ++line)
        for (int32_t column = 0; column < OVERLAYWRITER_CLIPBOARD_COLUMNS; ++column) {
            const std::u16string name = ClipboardField(line, column);
            l.elements.back().texts.push_back(Text(name.c_str(), kClipboardColumns[column], 0, static_cast<uint32_t>(line)));
        }
    return l;
}

// The box score: a label row of three statistic columns, then the ten players of the box (1 to 5
// home, 6 to 10 away) with their names and those statistics.
namespace {

constexpr uint32_t kBoxStats[3] = {29, 30, 16};

std::u16string BoxField(const char16_t* kind, int32_t row, int32_t column)
{
    return std::u16string(u"box_") + kind + std::u16string(1, static_cast<char16_t>(u'a' + row)) +
           std::u16string(1, static_cast<char16_t>(u'0' + column));
}

}  // namespace

SCENE_DESC OverlayWriter_BoxScoreScene()
{
    SCENE_DESC d = MenuWriter_PlainScene(u"boxscore_scene", kSceneSeconds);
    for (int32_t column = 0; column < 3; ++column) {
        const std::u16string label = BoxField(u"label", 0, column);
        d.nodes.push_back(Field(label.c_str(), 40.0f + 60.0f * static_cast<float>(column), 190.0f, 56.0f));
    }
    for (int32_t row = 0; row < 10; ++row) {
        const float y = 160.0f - 30.0f * static_cast<float>(row);
        const std::u16string name = BoxField(u"name", row, 0);
        d.nodes.push_back(Field(name.c_str(), -260.0f, y, 280.0f));
        for (int32_t column = 0; column < 3; ++column) {
            const std::u16string stat = BoxField(u"stat", row, column);
            d.nodes.push_back(Field(stat.c_str(), 40.0f + 60.0f * static_cast<float>(column), y, 56.0f));
        }
    }
    return d;
}

LAYOUT_WRITER_LAYOUT OverlayWriter_BoxScoreLayout()
{
    LAYOUT_WRITER_LAYOUT l = HeldLayout(OVERLAYWRITER_BOXSCORE, u"boxscore", u"boxscore_scene");
    auto& texts = l.elements.back().texts;
    for (int32_t column = 0; column < 3; ++column)
        texts.push_back(Text(BoxField(u"label", 0, column).c_str(), u"Callbacks_BoxScoreStatLabel", 0, static_cast<uint32_t>(column)));
    for (int32_t row = 0; row < 10; ++row) {
        const uint32_t player = static_cast<uint32_t>(row + 1);
        texts.push_back(Text(BoxField(u"name", row, 0).c_str(), u"Callbacks_BoxScorePlayerName", player));
        for (int32_t column = 0; column < 3; ++column)
            texts.push_back(Text(BoxField(u"stat", row, column).c_str(), u"Callbacks_BoxScorePlayerStat", player, kBoxStats[column]));
    }
    return l;
}

// ---- The coach clipboard's panels ----

namespace {

// Rows of text a page's panel shows, by page type, and the callback that fills each row.
constexpr int32_t kPanelRows[OVERLAYWRITER_COACH_PAGES] = {5, 6, 5, 5, 4, 1, 1, 1, 5};
const char16_t* const kPanelRowCallbacks[OVERLAYWRITER_COACH_PAGES] = {
    u"Callbacks_CC_SubPanelNameAndPos",               u"Callbacks_CC_GetOnCourtPlayerNameAndPosition",
    u"Callbacks_CC_GetOpposingPlayerNameAndPosition", u"Callbacks_CC_GetOpposingPlayerNameAndPosition",
    u"Callbacks_CC_GetPlayName",                      u"Callbacks_CC_GetPlayName",
    u"Callbacks_CC_GetOnCourtPlayerNameAndPosition",  u"Callbacks_CC_GetOnCourtPlayerNameAndPosition",
    u"Callbacks_CC_GetOnCourtPlayerNameAndPosition",
};

std::u16string PanelName(int32_t side, int32_t page)
{
    return std::u16string(side == 1 ? u"coach_panel_away_" : u"coach_panel_home_") + static_cast<char16_t>(u'0' + page);
}

std::u16string PanelRow(int32_t row) { return u"coach_row_" + std::u16string(1, static_cast<char16_t>(u'0' + row)); }

}  // namespace

const std::vector<NAME_HASH>& OverlayWriter_CoachPanelClips()
{
    static const std::vector<NAME_HASH> clips = [] {
        std::vector<NAME_HASH> all = {OVERLAYWRITER_COACH_SHOW, OVERLAYWRITER_COACH_FIRST_SHOW};
        for (const NAME_HASH* table : {OVERLAYWRITER_COACH_MOVE_DOWN, OVERLAYWRITER_COACH_MOVE_UP, OVERLAYWRITER_COACH_IDLE_DOWN,
                                       OVERLAYWRITER_COACH_IDLE_UP})
            all.insert(all.end(), table, table + OVERLAYWRITER_COACH_ANIMATED_ROWS);
        return all;
    }();
    return clips;
}

SCENE_DESC OverlayWriter_CoachPanelScene(int32_t side, int32_t page)
{
    SCENE_DESC d = MenuWriter_PlainScene(PanelName(side, page) + u"_scene", kSceneSeconds);
    const float x = side == 1 ? 180.0f : -420.0f;
    for (int32_t row = 0; row < kPanelRows[page]; ++row) {
        const std::u16string name = PanelRow(row);
        d.nodes.push_back(Field(name.c_str(), x, 120.0f - 30.0f * static_cast<float>(row), 240.0f));
    }
    return d;
}

LAYOUT_WRITER_LAYOUT OverlayWriter_CoachPanelLayout(int32_t side, int32_t page)
{
    const std::u16string scene = PanelName(side, page) + u"_scene";
    LAYOUT_WRITER_LAYOUT l;
    l.name = (side == 1 ? OVERLAYWRITER_COACH_AWAY_PANELS : OVERLAYWRITER_COACH_HOME_PANELS)[page];
    // The cursor element carries the rows; the side's element is a plate behind them. Both hold
    // while the panel shows and play the clips the panel asks for.
    LAYOUT_WRITER_ELEMENT cursor = LayoutWriter_SceneElement(u"", scene.c_str());
    cursor.name = OVERLAYWRITER_COACH_CURSORS[page];
    cursor.mode = 1;
    for (int32_t row = 0; row < kPanelRows[page]; ++row) {
        const std::u16string name = PanelRow(row);
        cursor.texts.push_back(Text(name.c_str(), kPanelRowCallbacks[page], static_cast<uint32_t>(side), static_cast<uint32_t>(row)));
    }
    l.elements.push_back(cursor);
    LAYOUT_WRITER_ELEMENT plate = LayoutWriter_SceneElement(u"", u"coach_panel_plate");
    plate.name = side == 1 ? OVERLAYWRITER_COACH_AWAY_SIDE : OVERLAYWRITER_COACH_HOME_SIDE;
    plate.mode = 1;
    l.elements.push_back(plate);
    for (NAME_HASH clip : OverlayWriter_CoachPanelClips()) {
        LAYOUT_WRITER_ELEMENT c;
        c.kind = 3;
        c.name = clip;
        c.startFrame = 0;
        c.endFrame = 12;
        c.loopInFrame = 12;
        c.loopOutFrame = 12;
        c.clipMode = 1;
        l.elements.push_back(c);
    }
    return l;
}

LAYOUT_WRITER_LAYOUT OverlayWriter_ClipboardMenuLayout()
{
    LAYOUT_WRITER_LAYOUT l = OverlayWriter_ClipboardLayout();
    for (NAME_HASH name : OVERLAYWRITER_CLIPBOARD_HIDDEN) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", u"coach_panel_plate");
        e.name = name;
        e.mode = 1;
        l.elements.push_back(e);
    }
    return l;
}

void OverlayWriter_AddCoachPanels(ARCHIVE_WRITER* w, uint32_t dram)
{
    MenuWriter_AddScene(w, dram, MenuWriter_PlainScene(u"coach_panel_plate", kSceneSeconds));
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t page = 0; page < OVERLAYWRITER_COACH_PAGES; ++page) {
            MenuWriter_AddScene(w, dram, OverlayWriter_CoachPanelScene(side, page));
            const LAYOUT_WRITER_LAYOUT l = OverlayWriter_CoachPanelLayout(side, page);
            LayoutWriter_AddToArchive(w, dram, l.name, l);
        }
}
