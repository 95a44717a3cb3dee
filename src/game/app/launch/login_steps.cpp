// Steps 15 to 22: signing in on the game server, resending the outbox and loading the game data.

#include "base/json.h"
#include "framework/com_util/layers.h"
#include "framework/player_profile.h"
#include "framework/routine_util.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/dialogs/real_name_ui_ctrl.h"
#include "game/account/player_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/app/chat_connection.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_steps.h"
#include "game/app/model_mgr.h"
#include "game/app/reconnection.h"
#include "game/app/web_answers.h"
#include "game/chapters/chapter_cache_tip_ui_ctrl.h"
#include "game/chapters/chapter_model.h"
#include "game/common/qv_anti_addiction_mgr.h"
#include "game/hud/screens/blocked_ui_ctrl.h"
#include "net/net_mgr.h"
#include "storage/kd_sqlite_mgr.h"
#include "tables/lookups.h"
#include "ui/ui_mgr.h"

namespace LaunchMgr {
namespace {

constexpr TextId kConnectFailedText = 224000005;
constexpr TextId kTokenFailedText = 224000006;
constexpr int kBannedEvent = 2906;
constexpr int kTokenReceivedEvent = 3701;

// Declared early because the token and login steps form a circle: a login refused for its token
// calls RequestToken, whose answer leads to RequestLogin again.
void RequestToken();

// Steps ask for the account anew at each use, since a token answer or a reset changes it between
// them.
const PlayerAccountData& Account() { return PlayerModel::AccountData(); }

void OnGameData(const network::GetLoginDataResponse& serverData) {
  BeginStep(LaunchProgress::LaunchCompleted, "23.启动游戏第二十三步：启动完成");
  GameMgr::GameNetMgr().ForgetDroppedChange();
  // The local data is loaded first and the server's answer is applied after it, by one of the two
  // paths below.
  ModelMgr::LoadGameDataFromLocal();
  const LaunchTypeEnum type = GameMgr::LaunchType();
  // A player who reconnects by hand or repairs the data takes a path of its own. An automatic
  // reconnection does not get this far, as SendCacheMessageCompleted ends it earlier.
  if (type == LaunchTypeEnum::ManualReconnection || type == LaunchTypeEnum::RepairData) {
    ModelMgr::OnManualReconnection(serverData);
  } else {
    ModelMgr::LoadGameDataFromServer(serverData);
  }
  // Comes last, when the models have taken in the server's data.
  GameMgr::LaunchCompleted();
}

void RequestGameData() {
  BeginStep(LaunchProgress::RequestingGameData, "21.启动游戏第二十一步：请求GameData");
  GameMgr::GameNetMgr().Send(cmd::GetGameInfo, OnReply<network::GetLoginDataResponse>(OnGameData));
}

void SendCacheMessageCompleted() {
  kLog.I("缓存数据发送完成");
  // A silent reconnection ends here without asking for the game data, so the models keep what they
  // hold.
  if (IsSilent()) return GameMgr::OnGameClientAutoReconnectCompleted();
  // The event can also arrive when no launch is under way; the type is then None and nothing more
  // is requested.
  if (GameMgr::LaunchType() != LaunchTypeEnum::None) RequestGameData();
}

void SendCacheMessage() {
  BeginStep(LaunchProgress::SendCacheMessage, "20.启动游戏第二十步：发送本地缓存数据");
  // No reply handler is passed. The launch goes on when the event for the answered messages calls
  // SendCacheMessageCompleted.
  GameMgr::GameNetMgr().SendAllCacheMessage();
}

void RequestFlow() {
  BeginStep(LaunchProgress::RequestFlow, "19.启动游戏第十九步：请求Flow值");
  GameMgr::GameNetMgr().Send(cmd::GetSaveIndex, OnReply<network::GetSaveIndexResponse>([](const auto& answer) {
                               kLog.I("收到flow值");
                               // The cache gets its user and the server's save index before
                               // SendCacheMessage sends from it.
                               GameMgr::GameNetMgr().InitCache(Account().userId, answer.saveindex(), true);
                               PlayerModel::GameData().UpdateOnlineDuration(answer);
                               SendCacheMessage();
                             }));
}

// Gives the server this device's tag as that of the last login. It is sent only after the local
// data has been cleared and any open level abandoned, so a player who quits at the question leaves
// the server's record as it was.
void RequestUpdateEquipment() {
  kLog.I("请求更新设备");
  network::UpdateLastLoginEquipEvent update;
  update.set_equipmentidentity(QVNativeBridge::GetEquipmentTag());
  GameMgr::GameNetMgr().Send(cmd::UpdateLastLoginEquipRequest, update, OnReply(RequestFlow));
}

void AskAboutOpenLevel() {
  kLog.I("与上一次登录设备不同,并且存在关卡缓存,打开相应界面以供玩家选择");
  // The level is cleared on the server first, and only its reply leads on to the device update.
  const auto abandonLevel = [] {
    kLog.I("玩家选择清理关卡缓存,请求服务器清理关卡缓存,并更新设备缓存");
    GameMgr::GameNetMgr().Send(cmd::ClearEnterLevelRecord, OnReply(RequestUpdateEquipment));
  };
  // Sends nothing to the server, neither about the level nor about the device.
  const auto quit = [] {
    kLog.I("玩家选择不清理关卡缓存,直接退出游戏");
    GameMgr::Quit();
  };
  if (const auto prompt = UIMgr::ShowUI<ChapterCacheTipUICtrl>()) prompt->RefreshUI(abandonLevel, quit);
}

/// What this device has kept is older than what was played on the other.
void TakeOverFromOtherDevice() {
  kLog.I("与上一次登录设备不同,清理本地数据");
  GameMgr::GameNetMgr().ClearAllMessage(true);
  GameMgr::GameNetMgr().DeleteCacheFiles(Account().userId);
  PlayerProfile::DeleteAccountAssociation();
  KDSqliteMgr::DeleteSelfDB(Account().userId);
  // A level number other than 0 means that a level is still open on the server, and the player
  // must decide about it. With 0 the launch goes straight on to the device update.
  if (state.tokenLoginResponse.cacheinfo().curenterlevel() != 0) return AskAboutOpenLevel();
  kLog.I("与上一次登录设备不同,不存在关卡缓存,进入下一步");
  RequestUpdateEquipment();
}

// Serves two cases: a player who has not yet been verified, and one who may not play at this time.
void ShowRealNameScreen() { UIMgr::ShowUI<RealNameUICtrl>(); }

/// Play is not allowed now: a verified player sees only the notice, whose button quits.
void IsGameDisableTimeHandler() { ShowRealNameScreen(); }

void ResponseLogin(const network::TokenLoginResponse& answer) {
  kLog.I("登录成功");
  // Kept, and not just passed on, because CompareDevice may run much later, when the real-name
  // screen has been answered.
  state.tokenLoginResponse = answer;
  // Without a verified name the launch stops at this screen, which goes on through CompareDevice.
  // For a verified player the launch goes on only if Initialize returns true.
  if (!PlayerModel::IsRealNameCompleted()) return ShowRealNameScreen();
  if (QVAntiAddictionMgr::Initialize(/*strictMode=*/true, /*certified=*/true, /*skipCheck=*/false, Account().birthday))
    CompareDevice();
}

void OnBanned(int) {
  GameAnalysisMgr::GameAnalysisMethod(kBannedEvent);
  UIMgr::ShowUI<BlockedUICtrl>();
}

// The stored token was refused, so a new one is fetched at once, without asking the player. The
// answer overwrites the stored token before the next login.
void OnWrongToken(int) {
  kLog.I("登录失败：token错误，重新请求token");
  RequestToken();
}

void RequestLogin() {
  BeginStep(LaunchProgress::RequestingLogin, "17.启动游戏第十七步：请求登录");
  HidePanels();
  network::TokenLoginEvent login;
  login.set_token(Account().token);
  login.set_platformtype(static_cast<data::PlatformType>(Account().platformType));
  login.set_platformidentity(Account().platformId);
  login.set_version(QVNativeBridge::GetAppVersion());
  login.set_device(QVNativeBridge::GetDeviceInfo());
  login.set_equipmenttype(GameMgr::GetEquipmentType());
  login.set_country(QVNativeBridge::GetDeviceCountry());
  // The same tag that RequestUpdateEquipment sends.
  login.set_equipmentidentity(QVNativeBridge::GetEquipmentTag());
  login.set_userid(Account().userId);
  // Two groups of refusals have handlers of their own: both kinds of ban open the notice, and a
  // wrong token leads to a new one.
  GameMgr::GameNetMgr().Send(cmd::TokenLoginRequest, login,
                             OnReply<network::TokenLoginResponse>(ResponseLogin)
                                 .Tolerate({network::StatusCheatBan, network::StatusSpamBan}, OnBanned)
                                 .Tolerate({network::StatusErrorToken}, OnWrongToken));
}

// The order of the checks matters. A failed request has no answer to read; a ban and a foreign
// device are picked out next, because the general test after them would only offer to try again.
void OnTokenAnswer(const HttpResponse& response) {
  if (!response.Ok()) {
    kLog.E("请求token错误：" + response.error + "--返回内容：" + response.body);
    return Retry(kTokenFailedText, RequestToken);
  }
  GameAnalysisMgr::GameAnalysisMethod(kTokenReceivedEvent);
  kLog.I("请求token成功");
  const WebReply answer = WebReply::Parse(response.body);
  const TokenAnswer token = ReadToken(answer.data);
  if (answer.code == network::StatusCheatBan) {
    UIMgr::ShowUI<BlockedUICtrl>();
    // The answer to a ban may lack the user id; 0 must not overwrite the one already known.
    if (token.userId != 0) PlayerModel::UpdateAccountData(token.userId);
    return Event_OnLaunchProgressChanged.Raise(state.progress);  // so that the user id is shown
  }
  // An account that the device found again without its token may belong to another device; this one plays anew.
  if (answer.code == network::StatusEquipmentIdentityNotEqual && Account().token.empty() && !IsSilent()) {
    // Logged before the reset, which would take away the user id that the line names.
    kLog.W(Format("找回的账号{0}不属于此设备，作为新玩家登录", Account().userId));
    PlayerModel::ResetAccountData();
    return ShowRegisterAccount();
  }
  // A success code alone is not enough. The login needs both the id and the token, and
  // ConnectGameServerSuccessful takes an account that lacks either for a new player.
  if (answer.code != network::StatusSuccess || token.userId == 0 || token.token.empty()) {
    kLog.E(Format("请求token出现异常：{0}", DescribeCode(answer.code)));
    return Retry(kTokenFailedText, RequestToken);
  }
  // Stored before RequestLogin, which reads the token and the id from the account and not from
  // this answer.
  PlayerModel::UpdateAccountData(token.token, token.userId, token.registerVersion, token.birthday);
  RequestLogin();
}

void RequestToken() {
  BeginStep(LaunchProgress::RequestingToken, "16.启动游戏第十六步：请求token");
  // A new player sends the user id 0 and an empty nickname is replaced by a random one. That name
  // is not stored here, so a repeated request may carry another.
  const RequestTokenData request{
      .platform_type = Account().platformType,
      .platform_identity = Account().platformId,
      .tunnel = static_cast<int>(VersionData().id()),
      .version = QVNativeBridge::GetAppVersion(),
      .device = QVNativeBridge::GetDeviceInfo(),
      .equipment_type = GameMgr::GetEquipmentType(),
      .equipment_identity = QVNativeBridge::GetEquipmentTag(),
      .country = QVNativeBridge::GetDeviceCountry(),
      .url = Account().avatarUrl,
      .nickname = Account().nickName.empty() ? TableDataMgr::RandomNickName() : Account().nickName,
      .user_id = Account().userId,
  };
  // The token comes from the web server over HTTP, while the socket to the game server is already
  // open and waits for the login.
  RoutineUtil::DoRoutine(
      WebRequestUtil::WebRequest_POST(WebServerAddress() + Address_Token, ToJson(request), ForThisRun(OnTokenAnswer)));
}

void ConnectGameServerSuccessful() {
  kLog.I("连接游戏服务器完成");
  // Both are needed to skip the token request: an id without a token, as with an account found
  // again, still has to fetch one.
  if (Account().userId == 0 || Account().token.empty()) {
    kLog.I("新玩家本地不存在token请求token");
    return RequestToken();
  }
  kLog.I("老玩家本地缓存了token，跳过请求token直接尝试登录");
  RequestLogin();
}

}  // namespace

void ConnectGameServer() {
  BeginStep(LaunchProgress::ConnectingGameServer, "15.启动游戏第十五步：连接游戏服务器");
  HidePanels();
  // Only a build under review goes to the review server; other update types, and a blank version
  // answer, take the normal one.
  const bool review = VersionData().version().updatetype() == data::UpdateTypeReview;
  const data::ConnectData& connect = VersionData().connect();
  const std::string& address = (review ? connect.reviewserver() : connect.server()).gameaddress();
  kLog.I((review ? "当前版本为审核版本,需要连接审核游戏服务器：" : "当前版本为正常版本,需要连接线上游戏服务器：") +
         address);

  const auto [host, port] = ParseURL(address);
  if (GameMgr::GameNetMgr().IsConnected())
    GameMgr::GameNetMgr().CloseSocketSliently();  // left over from an abandoned run
  GameMgr::GameNetMgr().StartConnect(host, port);
  // Notes the kind of network on which this connection was begun.
  GameMgr::previousNetworkReachability = Device::Facts().reachability;
}

// Does not go through Retry, which would start the next silent attempt at once.
void ConnectGameServerFailed() {
  // A silent attempt is left to its time limit.
  if (!IsSilent()) ShowRetryDialog(kConnectFailedText, ConnectGameServer);
}

void CompareDevice() {
  BeginStep(LaunchProgress::CheckTheDevice, "启动游戏第十八步：检查是否是相同设备");
  // Reads the answer that ResponseLogin has stored, so it must not run before a login has
  // succeeded.
  if (state.tokenLoginResponse.notsameequipment()) {
    TakeOverFromOtherDevice();
  } else {
    kLog.I("与上一次登录设备相同,无论关卡是否有缓存，进入下一步");
    // On the same device the server's level number is taken over as it is, and 0 stands for no
    // open level.
    ChapterModel::SetServerCurrentChapterIndex(state.tokenLoginResponse.cacheinfo().curenterlevel());
    RequestFlow();
  }
  // Comes after the branch, because TakeOverFromOtherDevice deletes this same user's database;
  // opened earlier, it would be removed again.
  KDSqliteMgr::SqlInit(Account().userId);
  GameMgr::StartConnectChatServer();
}

void ListenToGameConnection() {
  // Subscribed once, from Initialize, and kept for later runs. Subscribing again for each run
  // would make every step start several times.
  GameMgr::GameNetMgr().Event_OnCompletedConnect.Add(ConnectGameServerSuccessful);
  GameMgr::GameNetMgr().Event_AllLocallyCachedMessagesReceivedReply.Add(SendCacheMessageCompleted);
  QVAntiAddictionMgr::Event_IsGameDisableTime.Add(IsGameDisableTimeHandler);
  // The notice that play is over must be answered whatever else shows, a lesson of the tutorial among them, whose
  // overlays lie above the screens and would take the tap meant for its button.
  UIMgr::PredefindeSortingLayer<RealNameUICtrl>(ComUtil::SL_Tip);
}

}  // namespace LaunchMgr
