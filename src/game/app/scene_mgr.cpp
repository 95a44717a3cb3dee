#include "game/app/scene_mgr.h"

#include "engine/canvas/canvas.h"
#include "engine/layout/templates.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "framework/game_config.h"

REGISTER_COMPONENT(SceneMgr)

namespace {

constexpr char kDebugCanvas[] = "DebugUICanvas";

/// Every build that players do not get: development and test-flight builds, and the video and experience builds,
/// whose account menu hides what they must not touch. A release build never carries it: its menus hand out currency
/// and check nothing themselves.
bool CarriesDebugCanvas() {
  return GameConfig::DebugEnabled() || GameConfig::IsTestFlight() || GameConfig::IsMaterial() ||
         GameConfig::IsExperience();
}

}  // namespace

void SceneMgr::OnAwake() {
  for (const char* name : {"Plugins", "Manager", "ScreenMask", "QVNativeReceiver"}) {
    if (!Scene::Find(name)) Scene::MakePersistent(*Templates::Instantiate(name));
  }
  if (CarriesDebugCanvas() && !Scene::Find(kDebugCanvas)) {
    Scene::MakePersistent(*Templates::Instantiate(kDebugCanvas));
  }
}

void SceneMgr::OnStart() {
  if (Scene::CurrentName() == kLoadingScene) GameMgr::StartTheLoadingScene();
  if (Scene::CurrentName() == kMainScene) GameMgr::StartTheMainScene();

  // These canvases outlive the scene, and its camera does not.
  const Handle<Camera> uiCamera = Scene::Find("UICamera")->GetComponent<Camera>();
  for (const char* name : {"ScreenMask", kDebugCanvas}) {
    if (const Handle<Node> root = Scene::Find(name)) root->GetComponent<Canvas>()->SetCamera(uiCamera);
  }
}
