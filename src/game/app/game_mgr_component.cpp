// The game manager's place in the frame, on the persistent root "Manager".

#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "framework/com_util/constants.h"
#include "game/account/dialogs/quit_game_ui_ctrl.h"
#include "game/account/qv_native_bridge.h"
#include "game/app/chat_connection.h"
#include "game/app/game_mgr.h"
#include "game/app/lifecycle.h"
#include "game/app/model_mgr.h"
#include "game/app/reconnection.h"
#include "net/net_mgr.h"
#include "ui/ui_mgr.h"

namespace {

// The native dialog goes first, and if it takes the key, nothing else happens. Otherwise the key
// toggles the game's own dialog, so a second press closes it.
void OnBackKey() {
  if (QVNativeBridge::ShowNativeQuitDialog()) return;
  if (UIMgr::IsOpen<QuitGameUICtrl>()) {
    UIMgr::HideUI<QuitGameUICtrl>();
  } else {
    UIMgr::ShowUI<QuitGameUICtrl>();
  }
}

class GameMgrComponent : public Component {
  void OnAwake() override { ModelMgr::RegisterAll(); }

  void OnStart() override {
    Application::SetKeepScreenAwake(true);
    ComUtil::DEVICE_LANGUAGE = QVNativeBridge::GetDeviceLanguage();
  }

  void OnUpdate() override {
    if (Input::GetKeyDown(Key::Escape)) OnBackKey();
    // Both connections are updated before their clients, so that a chat login answered during this
    // step has cleared the retry window before `UpdateChatClient` adds time to it and tests the
    // limit.
    GameMgr::GameNetMgr().Update();
    GameMgr::ChatNetMgr().Update();
    GameMgr::UpdateGameClient();
    GameMgr::UpdateChatClient();
  }

  void OnPause(bool paused) override { GameMgr::OnApplicationPause(paused); }
  void OnQuit() override { GameMgr::OnApplicationQuit(); }
};

}  // namespace

// The class has no name outside this file; the registration is what makes it available to the
// scene.
REGISTER_COMPONENT(GameMgrComponent)
