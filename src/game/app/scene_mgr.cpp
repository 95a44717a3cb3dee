#include "game/app/scene_mgr.h"

#include "engine/canvas/canvas.h"
#include "engine/layout/templates.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

REGISTER_COMPONENT(SceneMgr)

void SceneMgr::OnAwake() {
  for (const char* name : {"Plugins", "Manager", "ScreenMask", "QVNativeReceiver"}) {
    if (!Scene::Find(name)) Scene::MakePersistent(*Templates::Instantiate(name));
  }
}

void SceneMgr::OnStart() {
  if (Scene::CurrentName() == kLoadingScene) GameMgr::StartTheLoadingScene();
  if (Scene::CurrentName() == kMainScene) GameMgr::StartTheMainScene();

  // These canvases outlive the scene, and its camera does not.
  const Handle<Camera> uiCamera = Scene::Find("UICamera")->GetComponent<Camera>();
  for (const char* name : {"ScreenMask", "DebugUIRoot"}) {
    if (const Handle<Node> root = Scene::Find(name)) root->GetComponent<Canvas>()->SetCamera(uiCamera);
  }
}
