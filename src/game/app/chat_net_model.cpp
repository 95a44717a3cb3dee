/*
 * Registers a handler for each push on the chat connection and passes most of them to the model
 * concerned. Chat broadcasts are first sorted by channel, and those of the notification channel by
 * type. Attacks on the player are handled here: the opening push brings a warning, and the closing
 * one carries the losses into supplies, mines, map and reinforcement before the event is raised.
 * The last chat login is also kept here, for others to read.
 */
#include "game/app/chat_net_model.h"

#include "base/debug.h"
#include "game/account/purchase/purchase_model.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/chat/chat_model.h"
#include "game/common/com_util/supplies.h"
#include "game/defence/edit_formation_model.h"
#include "game/friends/friend_model.h"
#include "game/guild/guild_model.h"
#include "game/hud/tips.h"
#include "game/mail/mail_model.h"
#include "game/map/manager/defence_queries.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_grid_data.h"
#include "game/map/model/map_object_game_data.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/be_attacking_ui_ctrl.h"
#include "game/shop/customize_activity_model.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "schema/sorted_map.h"
#include "ui/ui_mgr.h"

namespace ChatNetModel {

Event<int> Event_BeAttacking;

namespace {

constexpr TextId kUnderAttackText = 213000044;
constexpr TextId kPlunderedText = 213000073;
constexpr TextId kDefendedText = 213000091;

// Replaced by each login answer, and emptied by a failed one, so no data from an earlier login
// remains.
std::optional<network::ChatLoginResponse> chatLoginData;

// The two routers give the broadcast's label for the log.

std::string_view RouteNotice(const data::ChatBroadcastData& notice) {
  switch (notice.type()) {
    case data::ChatMessageTypeFriendApplication:
    case data::ChatMessageTypeAddFriend:
    case data::ChatMessageTypeDeleteFriend:
      FriendModel::NotificationHandler(notice);
      return "好友通知";
    case data::ChatMessageTypeStartFriendlyMatch:
    case data::ChatMessageTypeReceiveFriendlyMatch:
    case data::ChatMessageTypeFriendlyMatchResult:
    case data::ChatMessageTypeRequestGuildHelp:
    case data::ChatMessageTypeGuildHelp:
      ChatModel::GuildNotification(notice);
      return "";
    default:
      return "";
  }
}

// The table does two jobs: it names a channel for the log, and it decides that the broadcast goes
// to the chat model. A channel missing from it is only logged. World chat has an empty label but
// is still passed on.
std::string_view RouteBroadcast(const data::ChatBroadcastData& broadcast) {
  static const std::map<data::ChatChannel, std::string_view> kChatLabels{
      {data::ChatChannelWorld, ""},
      {data::ChatChannelCountry, "国家聊天通知"},
      {data::ChatChannelGuild, "公会聊天通知"},
      {data::ChatChannelGuildRecruit, "公会推荐通知"},
      {data::ChatChannelPrivateChat, "私聊通知"},
  };
  if (broadcast.channel() == data::ChatChannelNotification) return RouteNotice(broadcast);
  const auto label = kChatLabels.find(broadcast.channel());
  if (label == kChatLabels.end()) return "未知通知";
  ChatModel::NotificationHandler(broadcast);
  return label->second;
}

bool ChatNotificationHandler(int, const data::ChatBroadcastData& broadcast) {
  // Routing comes before the log because it yields the label, so the line appears after the
  // handlers have run.
  const std::string_view label = RouteBroadcast(broadcast);
  Debug::Log(Format("收到了通知：Tag:<color=green>{0}</color> data:{1}", label, Schema::TextForm(broadcast)));
  return true;
}

void Callback_BeAttacking(const network::PushFightingResponse& attack) {
  BattleModel::PlayerBeAttacking(attack);
  // The panel is for the defence map, and is held back while `StartOperation()` is true; no tip
  // replaces it then, since the second branch is for the base camp alone. In the other states only
  // the battle model learns of the attack.
  if (GameMgr::GetGameState() == GameState::FightDefMap && !EditFormationModel::StartOperation()) {
    UIMgr::ShowUI<BeAttackingUICtrl>();
  } else if (GameMgr::GetGameState() == GameState::MainScene) {
    AnimMgr::ShowVuziTip(L10Mgr::GetText(kUnderAttackText, attack.player().nickname()), true);
  }
}

/// Empty, and told of, for a key outside the map.
Ref<MapGridData> DefenceCell(std::uint32_t key) {
  constexpr std::uint32_t kKeysPerColumn = 1000;
  // The key holds x in the thousands and y in the rest: 12034 is the cell (12, 34).
  const Point point{static_cast<int>(key / kKeysPerColumn), static_cast<int>(key % kKeysPerColumn)};
  Ref<MapGridData> cell = MapMgr::GetDefensiveSenceMapObejct(point);
  if (!cell) Debug::LogWarning(Format("战斗结束推送的格子({0},{1})不在防守地图上", point.x, point.y));
  return cell;
}

// The server has the last word: a different local reinforcement is logged as an error, but is used
// up all the same. An id of 0 means none.
void UseUpReinforcement(int monsterId) {
  const auto own = GuildModel::GetSelfAssistanceData();
  if (!own)
    return Debug::LogWarning(Format("战斗结束时服务端推送消耗的联盟增援为：{0}；客户端本地没有增援", monsterId));
  if (own->monsterId != monsterId) {
    Debug::LogError(Format("战斗结束时服务端推送消耗的联盟增援为：{0}；", monsterId) +
                    Format("客户端本地增援为：{0}；两边不一致", own->monsterId));
  }
  own->monsterId = 0;
}

// Three amounts play a part. If 500 was plundered, 300 of it from the purse, the player's gold
// drops by 300, the mines are set to the stocks that the server sends, and the tip and the event
// tell of 500.
void Callback_BeAttacked(const network::PushFoughtResponse& result) {
  BattleModel::PlayerBeAttacked();
  ComUtil::ModifySupplies(data::VariablePVPPoints, result.updatetrophy().defenderupdatetrophy());
  for (const auto& [key, stock] : result.minedata()) {
    const auto cell = DefenceCell(key);
    // The stock is the new amount and not a difference, so it is assigned; the order of the cells
    // does not matter.
    if (cell && cell->entity) cell->entity->fixedOutPutAmount = stock;
  }

  // The mines' share has left their stock above; the rest has left the player's own gold on the server.
  if (result.pursemoney() > 0) ComUtil::ModifySupplies(data::VariableMoney, -static_cast<int>(result.pursemoney()));
  const int plunder = result.plundermoney();
  // A plunder below 1 counts as a successful defence and changes the text.
  AnimMgr::ShowVuziTip(
      L10Mgr::GetText(plunder < 1 ? kDefendedText : kPlunderedText, result.player().nickname(), plunder), true);

  // A protobuf map has no fixed order. Sorting by key makes the list of attacked cells come out
  // the same for the same push.
  for (const auto& [key, building] : Schema::SortedByKey(result.attackedbuilding())) {
    if (const auto cell = DefenceCell(key)) MapMgr::beAttackList.push_back(cell->point);
  }
  if (result.reinforcement() != 0) UseUpReinforcement(result.reinforcement());
  // The panel may never have been shown, as the opening push shows it in one state only.
  if (UIMgr::IsOpen<BeAttackingUICtrl>()) UIMgr::HideUI<BeAttackingUICtrl>();
  Event_BeAttacking.Raise(-plunder);
  BattleModel::RequestServer_GetAllCombatRecord();
}

void Callback_PushEmergencyAnnouncement(const network::EmergencyAnnouncementResponse& push) {
  LaunchMgr::ResetEmergencyAnnouncement(&push);
}

/// A purchase whose reward the server grants on its own, answered like the verification of an order.
ServerCallback Callback_PurchaseActivePushReward() { return PurchaseModel::VerifyOrderCallBack(); }

// The message type is deduced from the handler's parameter, so the two cannot disagree. Whether it
// fits the command is not checked here. A handler of another shape has to be registered directly,
// as the first and the last below are.
template <class Body>
void Listen(int command, void (*handler)(const Body&), std::string tag = {}) {
  GameMgr::ChatNetMgr().RegisterServerPushMessage(command, OnReply<Body>(handler), std::move(tag));
}

}  // namespace

void Initialize() {
  GameMgr::ChatNetMgr().RegisterServerPushMessage(
      cmd::ChatNotification, OnAnyReply<data::ChatBroadcastData>(ChatNotificationHandler), "加入聊天服通知");
  Listen(cmd::CreateCustomPackageResponse, CustomizeActivityModel::Server_CreateCustomPackageHandler,
         "服务端创建定制礼包通知");
  Listen(cmd::PushGuildChangDataResponse, GuildModel::PushGuildChangeDataResponseCallback, "公会数据变更通知");
  Listen(cmd::PushFightingResponse, Callback_BeAttacking, "推送被攻击开始");
  Listen(cmd::PushFoughtResponse, Callback_BeAttacked, "推送被攻击结束");
  Listen(cmd::PushAddMailResponse, MailModel::Callback_PushAddMail, "推送添加邮件");
  Listen(cmd::EmergencyAnnouncementResponse, Callback_PushEmergencyAnnouncement);
  GameMgr::ChatNetMgr().RegisterServerPushMessage(cmd::PurchaseActivePushRewardResponse,
                                                  Callback_PurchaseActivePushReward());
}

const std::optional<network::ChatLoginResponse>& ChatLoginData() { return chatLoginData; }
void ChatLogin(std::optional<network::ChatLoginResponse> serverData) { chatLoginData = std::move(serverData); }
// Also false before the first login and after a failed one, when nothing is known.
bool IsBanned() { return chatLoginData && chatLoginData->banned(); }

}  // namespace ChatNetModel
