// The widgets of the HUDs that rewards fly to. Each HUD stores its own here when it is created.
#pragma once

#include "base/geometry.h"
#include "base/handle.h"

class BlindBoxGenerateComponents;
class DiamondBarComponent;
class ExpComponentBar;
class GoldBarComponent;
class Node;
class PreCollectGoldBarComponent;

namespace ComUtil {

/// Where action points fly.
inline Handle<Node> apBarInMainUI;

inline Handle<ExpComponentBar> expBarInMainUI;
inline Handle<ExpComponentBar> expBarInFightDefMapSceneUI;

inline Handle<GoldBarComponent> goldBarInMainUI;
inline Handle<GoldBarComponent> goldBarInChapterSceneUI;
inline Handle<GoldBarComponent> goldBarInFightingSceneUI;
inline Handle<GoldBarComponent> goldBarInFightDefMapSceneUI;

inline Handle<DiamondBarComponent> diamondBarInMainUI;
inline Handle<DiamondBarComponent> diamondBarInChapterSceneUI;
inline Handle<DiamondBarComponent> diamondBarfightDefMapSceneUI;

inline Handle<PreCollectGoldBarComponent> preCollectGoldBarInMainUI;
inline Handle<PreCollectGoldBarComponent> preCollectGoldBarInfightDefMapSceneUI;

inline Handle<::BlindBoxGenerateComponents> baseCampBlindBoxGenerateComponents;
inline Handle<::BlindBoxGenerateComponents> fightDefMapBlindBoxGenerateComponents;

// The widget for the current game state; most fall back on the base camp's. Each may be empty.

Handle<ExpComponentBar> ExpBar();
Handle<GoldBarComponent> GoldBar();
Handle<DiamondBarComponent> DiamondBar();
Handle<PreCollectGoldBarComponent> PreCollectGoldBar();
Handle<::BlindBoxGenerateComponents> BlindBoxGenerateComponents();

/// Of the map camera.
Vec3 CameraPostion();

}  // namespace ComUtil
