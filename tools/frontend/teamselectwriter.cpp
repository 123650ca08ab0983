#include "tools/frontend/teamselectwriter.h"

#include "hpl/code/menus/teamselect.h"
#include "tools/menus/menuwriters.h"

namespace {

constexpr NAME_HASH kLoopClips[] = {0x42CEFA6Cu, 0xF287CE3Du};  // the glows' idle loops
constexpr float kSceneSeconds = 12.0f;  // long enough for the logo's flip times

}  // namespace

void TeamSelectWriter_AddLayout(ARCHIVE_WRITER* w, uint32_t dram)
{
    const SCENE_DESC scene = MenuWriter_PlainScene(u"team_select_panel", kSceneSeconds);
    MenuWriter_AddScene(w, dram, scene);
    LAYOUT_WRITER_LAYOUT layout;
    // The front end's backdrop behind the panels.
    LAYOUT_WRITER_ELEMENT backdrop;
    backdrop.kind = 2;
    backdrop.name = Hash_Wide(u"backdrop");
    backdrop.reference = u"template_menu_backdrop";
    layout.elements.push_back(backdrop);
    struct PLACED {
        NAME_HASH name;
        float x, y;
    };
    const PLACED elements[] = {
        {TEAM_SELECT_HOME_PANEL, 480, 240},      {TEAM_SELECT_AWAY_PANEL, 160, 240},   {TEAM_SELECT_HOME_LOGO, 480, 320},
        {TEAM_SELECT_AWAY_LOGO, 160, 320},       {TEAM_SELECT_HOME_JERSEY, 480, 160},  {TEAM_SELECT_AWAY_JERSEY, 160, 160},
        {TEAM_SELECT_CONTROLLER_PANEL, 320, 80}, {TEAM_SELECT_TILE0, 280, 80},         {TEAM_SELECT_TILE1, 360, 80},
        {TEAM_SELECT_GLOW0, 280, 80},            {TEAM_SELECT_GLOW1, 360, 80},
    };
    for (const PLACED& p : elements) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"", scene.name.c_str());
        e.name = p.name;
        e.offset = VECTOR4{p.x, p.y, 0.0f, 0.0f};
        e.end = TEAM_SELECT_INTRO_SECONDS;
        layout.elements.push_back(e);
    }
    const int32_t introFrames = static_cast<int32_t>(TEAM_SELECT_INTRO_SECONDS * 60.0f + 0.5f);
    for (NAME_HASH clip : TEAM_SELECT_CLIPS) {
        LAYOUT_WRITER_ELEMENT c;
        c.kind = 3;
        c.name = clip;
        c.startFrame = 0;
        c.endFrame = introFrames;
        c.clipMode = 1;
        for (NAME_HASH loop : kLoopClips) {
            if (loop != clip) continue;
            c.clipMode = 2;
            c.loopOutFrame = introFrames;
        }
        layout.elements.push_back(c);
    }
    LayoutWriter_AddToArchive(w, dram, Hash_Wide(u"team_select"), layout);
}
