// The online ad insert and the skin's scene callbacks: a loaded skin names, for a menu and the
// current skin id, the one layout element to show; the two named callbacks bound to skinnable
// elements show exactly that element. The insert, pushed by the online requirements while an ad
// is pending, registers them and goes again at its first frame.
#pragma once

#include <cstdint>

struct MENU_DEFINITION;

inline constexpr const char16_t* ONLINE_AD_SKIN_CALLBACK = u"Skin Scene Callback";
inline constexpr const char16_t* ONLINE_AD_SKIN_CALLBACK_POP = u"Skin Scene Callback - Pop When Done";

// The element callback: the scene element bound to it is visible exactly when its name is the
// element the loaded skin gives for the controller's top menu (none without skin data).
void OnlineAdInsert_SkinSceneCallback(void* arguments);
// Registers the two named callbacks (the registry keeps a name once).
void OnlineAdInsert_RegisterCallbacks();

extern const MENU_DEFINITION OnlineAdInsert_Menu_Skinnable;
