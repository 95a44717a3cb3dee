/*
 * Binds the account widgets to the stored debug config, to the launch progress and to a login by
 * user id. The server drop-downs and the skip switch write the whole config to storage at each
 * change, while the green screen and the connection tests act at once and are not stored. A login
 * runs in two stages: the click handler checks the id and posts it, then the reply handler turns
 * the answer into account data, saves it and connects to the game server. Both stages share
 * `user_id`.
 */
#include "game/debug/account_menu.h"

#include "base/debug.h"
#include "base/json.h"
#include "base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "framework/game_config.h"
#include "framework/routine_util.h"
#include "framework/web_request_util.h"
#include "game/account/player_model.h"
#include "game/account/settings/setting_model.h"
#include "game/account/third_party_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/lifecycle.h"
#include "game/app/server_settings.h"
#include "game/app/web_answers.h"
#include "game/debug/debug_ui.h"
#include "game/effects/scene_background_control.h"
#include "game/hud/tips.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "net/codec/response_code_util.h"
#include "net/net_mgr.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/confirm_ui_ctrl.h"
#include "ui/ui_mgr.h"

REGISTER_COMPONENT(DebugUI_AccountSubInterface)

namespace {

// These three texts fill the dialog for an answer whose code is not zero; a failed HTTP request
// uses literal texts instead.
constexpr TextId kFailedTitleText = 224000001;
constexpr TextId kFailedButtonText = 224000002;
constexpr TextId kFailedDescriptionText = 224000006;
constexpr Color kGreenScreen = Color::FromHex(0x00ff00);
constexpr Color kMapBackground = Color::FromHex(0x25aeb0);

// The size is deduced, so preset lists of different lengths can share the function. The names keep
// the order of the presets, which lets a drop-down entry serve directly as a preset index.
template <size_t N>
std::vector<std::string> NamesOf(const std::array<ServerPreset, N>& presets) {
  std::vector<std::string> names;
  for (const ServerPreset& preset : presets) names.push_back(preset.name);
  return names;
}

}  // namespace

void DebugUI_AccountSubInterface::OnAwake() {
  clearAccountButton->onClick.Add(this, &DebugUI_AccountSubInterface::OnClearAccountButtonClick);
  accounmentToggle->onValueChanged.Add(this, &DebugUI_AccountSubInterface::OnAccountmentToggle);
  greenScreenToggle->onValueChanged.Add(this, &DebugUI_AccountSubInterface::OnGreenScreenToggle);
  gameServer->onValueChanged.Add(this, &DebugUI_AccountSubInterface::OnGameServerChanged);
  resourceServer->onValueChanged.Add(this, &DebugUI_AccountSubInterface::OnResourceServerChanged);
  internetTest->onValueChanged.Add(this, &DebugUI_AccountSubInterface::OnInternetTest);
  loginButton->onClick.Add(this, &DebugUI_AccountSubInterface::OnLoginButtonClick);

  // The options go in before the values, since each value is an index into them.
  gameServer->SetOptions(NamesOf(ServerSettings::Web_Server_List));
  resourceServer->SetOptions(NamesOf(ServerSettings::Asset_Server_List));
  internetTest->SetOptions({InternetTesteOptions.begin(), InternetTesteOptions.end()});
  internetTest->SetValueWithoutNotify(0);

  // The handlers are already attached at this point, so the stored values are set without
  // notification; otherwise filling the widgets would save the config straight back.
  config = PlayerProfile::LoadAccountConfig();
  gameServer->SetValueWithoutNotify(
      ServerSettings::PresetIndex(config.gameServer, ServerSettings::Web_Server_List.size()));
  resourceServer->SetValueWithoutNotify(
      ServerSettings::PresetIndex(config.resourceServer, ServerSettings::Asset_Server_List.size()));
  accounmentToggle->SetIsOnWithoutNotify(config.accountmentToggle);
  // The green screen is no part of the config and starts switched off each time.
  greenScreenToggle->SetIsOnWithoutNotify(false);
  accountInput->SetText("");

  // An experience build passes through both blocks and loses all five widgets named in them; a
  // material build loses the two server drop-downs and keeps the rest.
  if (GameConfig::IsMaterial() || GameConfig::IsExperience()) {
    gameServer->SetActive(false);
    resourceServer->SetActive(false);
  }
  if (GameConfig::IsExperience()) {
    internetTest->SetActive(false);
    accounmentToggle->SetActive(false);
    greenScreenToggle->SetActive(false);
  }
}

void DebugUI_AccountSubInterface::OnStart() {
  LaunchMgr::Event_OnLaunchProgressChanged.Add(this, &DebugUI_AccountSubInterface::OnLaunchProgressChanged);
  // The menu may first open while the launch already waits.
  OnLaunchProgressChanged(LaunchMgr::CurrentProgress());
}

void DebugUI_AccountSubInterface::OnLaunchProgressChanged(LaunchProgress progress) {
  const bool waitsForAccount = progress == LaunchProgress::RegisterAccount;
  // The parent node is switched, not the button alone, so whatever shares that parent appears and
  // vanishes with it.
  loginButton->GetNode().Parent()->SetActive(waitsForAccount && GameConfig::DebugEnabled());
}

void DebugUI_AccountSubInterface::OnGameServerChanged(int index) {
  config.gameServer = index;
  PlayerProfile::SaveAccountConfig(config);
}

void DebugUI_AccountSubInterface::OnResourceServerChanged(int index) {
  config.resourceServer = index;
  PlayerProfile::SaveAccountConfig(config);
}

void DebugUI_AccountSubInterface::OnAccountmentToggle(bool on) {
  config.accountmentToggle = on;
  PlayerProfile::SaveAccountConfig(config);
}

void DebugUI_AccountSubInterface::OnGreenScreenToggle(bool on) {
  // The base camp loader, the UI root and the map camera may each be absent, and each is tested
  // separately, so one that is missing does not keep the others from switching.
  if (MapMgr::baseCampLoad) MapMgr::baseCampLoad->GreenScreenNoOff(on);
  if (const Handle<Node> root = UIMgr::UIRoot()) root->SetActive(!on);
  SceneBackgroundControl::GreenSceenNOOff(on);
  if (const Handle<Camera> camera = ScreenGestureTool::MapCamera())
    camera->background = on ? kGreenScreen : kMapBackground;
}

void DebugUI_AccountSubInterface::OnInternetTest(int index) {
  NetMgr& connection = GameMgr::GameNetMgr();
  // Entries 1 to 3 close the connection at once, with a different type each; 4 and 5 set a flag on
  // it and leave it open. Entry 0, the title, ends in `default`.
  switch (index) {
    case 1:
      connection.CloseConnect(DisconnectionType::Test_MaulDisconnectRollback);
      break;
    case 2:
      connection.CloseConnect(DisconnectionType::Test_MaulDisconnectNoRollback);
      break;
    case 3:
      connection.CloseConnect(DisconnectionType::Test_AutoDisconnect);
      break;
    case 4:
      connection.nextStepManualDisconnect = true;
      break;
    case 5:
      connection.nextStepAudoDisconnect = true;
      break;
    default:
      return;
  }
  // So that the same test can be chosen again.
  internetTest->SetValueWithoutNotify(0);
}

void DebugUI_AccountSubInterface::OnLoginButtonClick() {
  // Checked here as well as in the visibility of the button, so the request depends on the debug
  // setting itself.
  if (!GameConfig::DebugEnabled()) return;
  const std::string text = accountInput->Text();
  if (text.empty()) return AnimMgr::ShowThirdLevelTip("账号不能为空");
  const std::optional<int> id = Strings::Parse<int>(text);
  if (!id) return AnimMgr::ShowThirdLevelTip("需要输入正确的账号");
  // Kept in a member because the reply handler needs the id for the account data and takes it from
  // here, not from the answer.
  user_id = *id;
  // The text 1234 becomes an object whose single key `user_id` holds the number 1234, not a
  // string.
  const std::string body = Json(Json::Object{{"user_id", user_id}}).Dump();
  // The reply comes after this method has returned, so the callback, which uses `this`, is wrapped
  // in `Guarded`.
  RoutineUtil::DoRoutine(WebRequestUtil::WebRequest_POST(
      LaunchMgr::WebServerAddress() + LaunchMgr::Address_Token_Debug, body,
      Guarded(this, [this](const HttpResponse& response) { RequestTokenCompleted(response); })));
}

void DebugUI_AccountSubInterface::RequestTokenCompleted(const HttpResponse& response) {
  // Failure has two levels. The HTTP status is tested first, as the body is parsed only for a 200;
  // then the code inside the body decides whether there is a token to read.
  if (response.status != 200) {
    Debug::LogError("Debug请求token失败：" + response.error);
    UIMgr::ShowUI<CommonDialog_1ButtonUICtrl>()->RefreshUI("token错误", "Debug请求token登录失败", "关闭");
    return;
  }
  const WebReply answer = WebReply::Parse(response.body);
  if (answer.code != 0) {
    const auto [name, description] = ResponseCodeUtil::Describe(answer.code);
    Debug::LogError(Format("Debug请求token出现异常：{0}", Format("({0}, {1})", name, description)));
    // Unlike the dialog for a failed request, this one is given `GameMgr::Quit` as its action.
    UIMgr::ShowUI<CommonDialog_1ButtonUICtrl>()->RefreshUI(L10Mgr::GetText(kFailedTitleText),
                                                           L10Mgr::GetText(kFailedDescriptionText),
                                                           L10Mgr::GetText(kFailedButtonText), GameMgr::Quit);
    return;
  }
  // The old account is reset before the new values go in, so fields that the update does not set
  // cannot carry over from it. Connecting comes last, when the token is in the model and in
  // storage.
  PlayerModel::ResetAccountData();
  const TokenAnswer token = ReadToken(answer.data);
  PlayerModel::UpdateAccountData(token.token, user_id, token.registerVersion, token.birthday);
  PlayerProfile::SaveAccountData(PlayerModel::AccountData());
  Debug::Log(Format("Debug登录指定账号：{0}，跳过实名认证", user_id));
  LaunchMgr::ConnectGameServer();
}

void DebugUI_AccountSubInterface::OnClearAccountButtonClick() {
  const Handle<ConfirmUICtrl> question = UIMgr::ShowUI<ConfirmUICtrl>();
  question->RefreshUI("清除账号", "确认要清除账号么？", [] {
    // Platforms are logged out first, then the account is dropped from memory and from storage.
    // The restart has to be last, so that the game comes up without the old account.
    for (const data::PlatformType platform : SettingModel::BondHashSet()) ThirdPartyMgr::Logout(platform);
    PlayerModel::ResetAccountData();
    PlayerProfile::DeleteAccountData();
    GameMgr::RestartTheGame();
  });
  // The canvas lies in front of the dialogs of its layer, so that a dialog of the game, such as the reconnection's,
  // leaves it usable; this question is the canvas's own and must be answered with it open, so it lies in front of it.
  const Handle<Canvas> canvas = GetNode().GetComponentInParent<DebugUI>()->GetComponent<Canvas>();
  // The canvas sits on the node that holds `DebugUI`, above this menu in the tree. With the canvas
  // at order 100, the question gets 101.
  question->UICanvas()->SetSortingOrder(canvas->SortingOrder() + 1);
}
