// The account menu of the debug canvas: server presets, the skip switch, a green screen, connection tests, a login
// as any user id and clearing the stored account.
#pragma once

#include <array>

#include "engine/canvas/dropdown.h"
#include "engine/canvas/toggle.h"
#include "engine/text/input_field.h"
#include "framework/player_profile.h"
#include "game/app/launch/launch_progress.h"
#include "ui/bindable_view.h"

struct HttpResponse;

class DebugUI_AccountSubInterface : public BindableView {
 public:
  /// The entries of the connection test drop-down; the first is its title.
  static constexpr std::array<const char*, 6> InternetTesteOptions{"断线测试", "断线重连(回滚)",   "断线重连(不回滚)",
                                                                   "自动重连", "下次操作断线重连", "下次操作自动重连"};

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnLaunchProgressChanged(LaunchProgress progress);
  void OnGameServerChanged(int index);
  void OnResourceServerChanged(int index);
  void OnAccountmentToggle(bool on);
  void OnGreenScreenToggle(bool on);
  void OnInternetTest(int index);
  void OnLoginButtonClick();
  void RequestTokenCompleted(const HttpResponse& response);
  void OnClearAccountButtonClick();

  DebugAccountConfig config;
  int user_id = 0;

  Handle<Button> clearAccountButton, loginButton;
  Handle<Toggle> accounmentToggle, greenScreenToggle;
  Handle<Dropdown> gameServer, resourceServer, internetTest;
  Handle<InputField> accountInput;
  BINDINGS(DebugUI_AccountSubInterface, clearAccountButton, loginButton, accounmentToggle, greenScreenToggle,
           gameServer, resourceServer, internetTest, accountInput)
};
