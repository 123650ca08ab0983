#include "tools/game/gamefolderwriter.h"

#include <cstring>

#include "core/hash.h"

SCENE_DESC GameFolder_ScoreCubeScene(int32_t faces)
{
    SCENE_DESC d;
    d.name = u"scorecube";
    d.endTime = 1.0f;
    EFFECT_DESC fx;
    fx.nameHash = Hash_Narrow("cubedigitfx");
    EB_PARAM digits{GAMEFOLDER_CUBE_DIGIT_PARAM};
    digits.columns = 1;
    digits.count = 67;  // one float a digit position
    digits.link = true;
    fx.params = {digits};
    fx.slots = {{GAMEFOLDER_CUBE_DIGIT_SLOT}};
    fx.techniques = {{"Main", {{"Digits"}}}};
    d.effects = {fx};
    for (int32_t i = 0; i < faces; ++i) {
        SCENE_MATERIAL face;
        const char name[] = {'c', 'u', 'b', 'e', 'f', 'a', 'c', 'e', static_cast<char>('0' + i % 10), 0};
        face.nameHash = Hash_Narrow(name);
        face.effect = 0;
        d.materials.push_back(face);
    }
    SCENE_MATERIAL frame;  // the cube's frame: no digits
    frame.nameHash = Hash_Narrow("cubeframe");
    frame.flags = 0;
    frame.layerMask = 0;
    d.materials.push_back(frame);
    return d;
}

SCENE_DESC GameFolder_FlyThroughScene(const std::vector<std::u16string>& paths)
{
    SCENE_DESC d;
    d.name = u"flythrough";
    d.endTime = 60.0f;
    for (size_t i = 0; i < paths.size(); ++i) {
        SCENE_CAMERA cam;
        cam.name = paths[i];
        cam.matrix.m[3][0] = 100.0f * static_cast<float>(i);
        cam.matrix.m[3][1] = 600.0f;
        cam.matrix.m[3][2] = -1500.0f;
        const float focal = 28.0f;
        std::memcpy(&cam.word60, &focal, 4);
        d.cameras.push_back(cam);
    }
    return d;
}
