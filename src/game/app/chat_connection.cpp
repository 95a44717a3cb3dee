/*
 * Opens the chat connection, signs in once it is up, and retries when it drops while the game
 * connection still stands. The retry window is the shared state: a disconnection opens it, the
 * frame update adds time to it, and a successful login clears it. When the retries or the time run
 * out, the game connection is closed too.
 */
#include "game/app/chat_connection.h"

#include "base/debug.h"
#include "engine/scene/time.h"
#include "game/account/player_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/app/chat_net_model.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/reconnection.h"
#include "net/net_mgr.h"

namespace GameMgr {
namespace {

/// Open from the first retry until a chat login succeeds.
struct RetryWindow {
  bool chatServerReconnecting = false;
  int chatServerReconnectCount = 0;
  float chatServerAutoReconnectTimer = 0;  ///< Real seconds since the window opened.

  bool HasRunOut() const { return chatServerAutoReconnectTimer >= AutoReconnectTime; }
} retries;

// The window is cleared first, so that whatever runs on the closing finds no retries pending.
void GiveUp() {
  retries = {};
  GameNetMgr().CloseConnect(DisconnectionType::ChatServerTimeout);
}

// Only a login that succeeds clears the window. A connection that opens but fails to sign in still
// counts against the limits.
ServerCallback ChatLoginEventHander() {
  return OnReply<network::ChatLoginResponse>([](const auto& answer) {
           retries = {};
           ChatNetModel::ChatLogin(answer);
         })
      .OnError([](int) { ChatNetModel::ChatLogin(std::nullopt); });
}

void ChatClientConnectedHandler() {
  network::ChatLoginEvent login;
  login.set_token(PlayerModel::AccountData().token);
  login.set_userid(PlayerModel::AccountData().userId);
  login.set_country(QVNativeBridge::GetDeviceCountry());
  login.set_packageid(LaunchMgr::VersionData().id());
  login.set_version(QVNativeBridge::GetAppVersion());
  ChatNetMgr().Send(cmd::ChatLoginEvent, login, ChatLoginEventHander());
}

void ChatClientDisconnectedHandler(DisconnectionType type, const std::string&, int) {
  if (type == DisconnectionType::GameServerDisconnected || !GameNetMgr().IsConnected()) return;
  // Tested before the count goes up: with a limit of 3, three retries are made and the fourth
  // disconnection gives up.
  if (retries.chatServerReconnectCount >= AutoReconnectCount || retries.HasRunOut()) return GiveUp();
  StartConnectChatServer();
  ++retries.chatServerReconnectCount;
  retries.chatServerReconnecting = true;
}

}  // namespace

void InitializeChatClient() {
  ChatNetMgr().Init(NetMgr::Name_ChatNetMgr, cmd::ChatHeartEvent);
  ChatNetMgr().Event_OnDisconnected.Add(ChatClientDisconnectedHandler);
  ChatNetMgr().Event_OnCompletedConnect.Add(ChatClientConnectedHandler);
  ChatNetModel::Initialize();
}

void StartConnectChatServer() {
  // The address is read anew at each attempt, so a retry follows a change of it.
  const auto [host, port] = LaunchMgr::ParseURL(LaunchMgr::ChatServerAddress());
  Debug::Log("开始连接聊天服务器:" + LaunchMgr::ChatServerAddress());
  ChatNetMgr().StartConnect(host, port);
}

void UpdateChatClient() {
  if (!retries.chatServerReconnecting) return;
  retries.chatServerAutoReconnectTimer += Time::UnscaledDelta();
  if (retries.HasRunOut() && GameNetMgr().IsConnected()) GiveUp();
}

void CloseChatClient() {
  retries = {};  // a window left open would run out meanwhile, and end the next game connection at once
  // This type makes the disconnection handler return at once, without a retry.
  ChatNetMgr().CloseConnect(DisconnectionType::GameServerDisconnected);
}

}  // namespace GameMgr
