/*
 * Drives a real-money purchase through order, store payment and receipt check, and settles tickets
 * left over from earlier payments. Purchase asks the server for an order, OnOrderCreated hands its
 * id to the store, and the store answers through PurchaseVerifyOrder, PurchaseFailed or
 * StoreClosed. A verified receipt ends in OnVerified, which removes the ticket, grants the reward
 * and raises the completion event. While isPurchasing or isRestoring is set, Purchase refuses to
 * start; currentItem carries the order between the steps.
 */
#include "game/account/purchase/purchase_model.h"

#include <deque>

#include "base/json.h"
#include "base/strings.h"
#include "framework/game_config.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/rewards.h"
#include "game/hud/link_server_ui_ctrl.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "platform/device.h"
#include "schema/member_name.h"
#include "tables/table_data_mgr.h"

namespace PurchaseModel {
namespace {

using recharge::OrderItemInfo;

constexpr Debug::Logger kLog{"PurchaseMgr"};

constexpr TextId kNotPaidText = 220000035;
constexpr TextId kBusyText = 220000036;
constexpr TextId kUnavailableText = 220000037;
constexpr TextId kNotVerifiedText = 220000038;

// The store's result codes.
constexpr int kStoreTimeout = -3;
constexpr int kStoreCancelled = 1;
constexpr int kStoreAlreadyOwned = 7;

constexpr int kRevenueEvent = 3401;
/// By ProductId row, and by price in yuan.
constexpr std::pair<int, int> kProductEvents[] = {{501, 3601}, {502, 3602}, {503, 3603}};
constexpr std::pair<int, int> kPriceEvents[] = {{6, 3501},   {30, 3502},  {68, 3503},
                                                {128, 3504}, {328, 3505}, {648, 3506}};

// Replaced as a whole by Purchase and kept after the end, because PurchaseFailed still needs its
// orderID once EndPurchase has run.
PurchaseItem currentItem;
// An id stays here while its request is under way and leaves when the reply arrives; that is how a
// reply outdated by a newer list is recognised.
std::deque<std::int64_t> waitingCheckOrderIdList;
bool isPurchasing = false;
bool isPayBegin = false;  ///< An order has been asked for, and its answer is still to come.
bool isRestoring = false;

void ShowTip(TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); }
std::string StatusName(int code) { return std::string(Schema::MemberName(static_cast<network::Status>(code))); }

recharge::CreateOrderEvent NewOrder(recharge::RechargeItemType type, int value, int identifier) {
  recharge::CreateOrderEvent event;
  OrderItemInfo& order = *event.mutable_order();
  order.set_platform(recharge::RechargePlatformAndroid);
  order.set_type(type);
  order.set_value(value);
  order.set_identifier(identifier);
  order.set_sandbox(GameConfig::IsSandbox());
  event.set_version(QVNativeBridge::GetAppVersion());
  event.set_device(Device::Facts().model);
  event.set_system(Device::Facts().operatingSystem);
  return event;
}

// Needs the currentItem that Purchase has set, since the product is taken from there and not from
// the reply. The order id is stored before the store is called, so that a failure reported later
// can cancel this very order.
void OnOrderCreated(const recharge::CreateOrderResponse& reply) {
  currentItem.orderID = reply.orderid();
  const int userId = PlayerModel::AccountData().userId;
  const std::string product = currentItem.tableData->googlePlayProductId;
  purchaseDebug.D(
      Format("创建订单成功 userId:{0}  OrderID：{1}  充值码：{2} 发起支付", userId, reply.orderid(), product));
  QVNativeBridge::Purchase(std::to_string(userId), std::to_string(reply.orderid()), product);
  isPayBegin = false;
}

// The store has not been opened yet, so there is no ticket to remove; releasing the lock is
// enough. Only the count limit gets a tip.
void OnOrderRefused(int code) {
  const bool soldOut = code == network::StatusPurchaseCountLimit;
  purchaseDebug.D(soldOut ? "创建订单失败：充值数量已达上限" : Format("创建订单失败：{0}", StatusName(code)));
  if (soldOut) ShowTip(kUnavailableText);
  EndPurchase();
  isPayBegin = false;
}

void PurchaseCancelOrder(std::int64_t orderId, const std::string& reason) {
  recharge::CancelOrderEvent event;
  event.set_orderid(orderId);
  event.set_reason(reason);
  const auto onCancelled = [orderId] {
    kLog.D("取消内购成功");
    // A purchase begun meanwhile has orderID 0 until its order exists, and then an id of its own,
    // so a late answer for the old order leaves it alone.
    if (currentItem.orderID == orderId) CancelPurchase();  // the next purchase may have begun
  };
  GameMgr::GameNetMgr().Send(cmd::PurchaseCancelOrder, event,
                             OnReply(onCancelled).TolerateAll([](int) { kLog.D("取消内购失败"); }),
                             Format("取消订单 订单Id:{0} 取消原因：{1}", orderId, reason));
}

// A verified product 501 priced at 6 yuan sends 3401 with its dollar price, then 3601, then 3501.
// An id without a row sends nothing.
void ReportRevenue(int productId) {
  const auto product = TableDataMgr::TryGetSingleProductIdTableData(productId);
  if (!product) return;
  GameAnalysisMgr::GameAnalysisMethod(kRevenueEvent, "USD", Format("{0}", product->priceUS));
  for (const auto& [id, event] : kProductEvents) {
    if (id == productId) GameAnalysisMgr::GameAnalysisMethod(event);
  }
  for (const auto& [price, event] : kPriceEvents) {
    // The difference must stay below one, so 29 does not match 30. The listed prices lie far
    // enough apart for one match at most.
    if (std::abs(product->priceCN - price) < 1) GameAnalysisMgr::GameAnalysisMethod(event);
  }
}

void Pay(const data::RewardData& reward) {
  ComUtil::ReceiveServerReward(reward);
  ComUtil::ShowGainNewObjectUI(reward);
}

void Complete(const OrderItemInfo& order) {
  Event_PurchaseComplete.Raise(order);
  PurchaseGetData();
}

// Also serves an order that the server pushes, so it works from the reply and never from
// currentItem. A missing reward is logged, but the purchase still counts as complete and the event
// is raised.
void OnVerified(const recharge::VerificationResponse& reply) {
  EndPurchase();
  purchaseDebug.D("凭据验证成功");
  QVNativeBridge::FinishTicket(std::to_string(reply.orderid()));
  ReportRevenue(reply.order().identifier());
  if (reply.has_rewarddata()) {
    Pay(reply.rewarddata());
  } else {
    Debug::LogError(Format("服务端反馈充值成功了，但没有发下奖励信息 Order {0}", Schema::TextForm(reply.order())));
  }
  Complete(reply.order());
  Debug::LogWarning("充值完成返回的Order信息:" + Schema::TextForm(reply.order()));
}

// Leaves the ticket in place, so that a later CheckTickets can still settle the order.
void OnNotVerified(int) {
  EndPurchase();
  purchaseDebug.D("验证失败");
  ShowTip(kNotVerifiedText);
}

// A free order has no ticket to finish and reports no revenue. Without a reward it stops before
// Complete, so no completion event is raised.
void OnFreeOrderGranted(const recharge::VerificationResponse& reply) {
  ComUtil::HideLinkServerUI();
  if (!reply.has_rewarddata()) return Debug::LogError("服务端反馈充值成功了，但没有发下奖励信息");
  Pay(reply.rewarddata());
  Complete(reply.order());
}

// Decides what becomes of an unfinished ticket. Waiting, cancelled and re-verification orders are
// continued, so that the receipt can be sent again; every other known status deletes the ticket.
// The ticket of another account is neither continued nor deleted.
void SettleTicket(std::int64_t orderId, const recharge::RestoreOrderResponse& reply) {
  const std::string order = Schema::TextForm(reply.order());
  if (reply.useridnotsame()) return kLog.D(Format("当前订单所属的userId 与 当前的userId 不一致：OrderId:{0}", order));
  switch (reply.orderstatus()) {
    case recharge::OrderStatusWait:
    case recharge::OrderStatusCancelled:
    case recharge::OrderStatusReVerification:
      Debug::Log("尝试重新发送订单凭据");
      QVNativeBridge::ContinueTicket(std::to_string(orderId));
      break;
    default:
      if (!recharge::OrderStatus_IsValid(reply.orderstatus())) break;  // a later version may know what to do
      Debug::Log("删除订单");
      QVNativeBridge::DeleteTicket(std::to_string(orderId));
  }
  kLog.D(Format("查询订单 OrderId:{0} OrderState:{1}", order, Schema::MemberName(reply.orderstatus())));
}

// Asks about the front ticket, and its reply calls this again until the queue is empty, which also
// clears isRestoring. With {11, 12} it asks for 11, drops and settles it, asks for 12, and the
// last call finds nothing. A failed query drops its id as well, so one order cannot hold up the
// rest; its ticket stays.
void PurchaseRestoreOrder() {
  isRestoring = !waitingCheckOrderIdList.empty();
  if (!isRestoring) return;
  const std::int64_t orderId = waitingCheckOrderIdList.front();
  kLog.D(Format("查询订单：{0}", orderId));
  recharge::RestoreOrderEvent event;
  event.set_orderid(orderId);
  const auto onReply = [orderId](int code, const recharge::RestoreOrderResponse& reply) {
    // A newer pass may have settled the ticket already.
    if (std::erase(waitingCheckOrderIdList, orderId) == 0) return true;
    if (code == network::StatusSuccess) {
      SettleTicket(orderId, reply);
    } else {
      kLog.D("查询订单状态失败");
    }
    PurchaseRestoreOrder();
    return true;
  };
  GameMgr::GameNetMgr().Send(cmd::PurchaseRestoreOrder, event, OnAnyReply<recharge::RestoreOrderResponse>(onReply),
                             Format("恢复充值： OrderID：{0}", orderId));
}

/// Whatever was asked on the old connection will never be answered.
void OnLoggedIn(const network::GetLoginDataResponse&) { isPurchasing = isRestoring = false; }

// While isPayBegin is set, the answer to the order request is lost with the connection, so the
// lock and the waiting window are released. OnOrderCreated clears the flag, and a payment then
// handed to the store is not ended here.
void OnAutoReconnection() {
  if (isPayBegin) EndPurchase();
}

}  // namespace

bool IsPurchasing() { return isPurchasing; }
bool IsRestoring() { return isRestoring; }
bool CanStartPurchase() { return !isPurchasing && !isRestoring; }
const PurchaseItem& CurrentItem() { return currentItem; }

// The store gets all product ids at once, as one string such as "a|b".
void InitPurchaseModel() {
  std::vector<std::string> products;
  for (const auto& row : TableDataMgr::GetAllProductIdTableData()) products.push_back(row->googlePlayProductId);
  const PlayerAccountData& account = PlayerModel::AccountData();
  QVNativeBridge::EnterGame(account.userId, PlayerModel::GameData().Level(), account.nickName,
                            "http:", Strings::Join(products, "|"), false);
}

void Purchase(recharge::RechargeItemType purchaseType, int purchaseTypeValue, int tableId) {
  // Every refusal comes before any state is touched, so a call made while busy cannot disturb the
  // running purchase.
  if (!CanStartPurchase()) {
    purchaseDebug.W(isPurchasing ? "PurchaseMgr 无法开始内购：上一次内购进行中"
                                 : "PurchaseMgr 无法开始内购：正在恢复购买");
    return ShowTip(kBusyText);
  }
  const auto product = TableDataMgr::GetSingleProductIdTableData(tableId);
  if (!product) return ShowTip(kUnavailableText);
  ComUtil::ShowLinkServerUI(false);
  purchaseDebug.D("开始内购：创建订单");
  isPurchasing = isPayBegin = true;
  // Must be set before the request is sent, because OnOrderCreated reads the product from it. The
  // orderID falls back to 0.
  currentItem = {purchaseType, purchaseTypeValue, product};
  GameMgr::GameNetMgr().Send(cmd::PurchaseCreateOrder, NewOrder(purchaseType, purchaseTypeValue, product->id),
                             OnReply<recharge::CreateOrderResponse>(OnOrderCreated).TolerateAll(OnOrderRefused),
                             "创建订单");
}

// The server answers this request with the reward itself, so no store, receipt or ticket is
// involved.
void FreePurchase(recharge::RechargeItemType purchaseType, int purchaseTypeValue, int tableId) {
  ComUtil::ShowLinkServerUI(false);
  recharge::CreateOrderEvent event = NewOrder(purchaseType, purchaseTypeValue, tableId);
  event.set_level(PlayerModel::GameData().Level());
  isPayBegin = true;
  GameMgr::GameNetMgr().Send(
      cmd::PurchaseFreePurchase, event,
      OnReply<recharge::VerificationResponse>(OnFreeOrderGranted).OnError([](int code) {
        Debug::LogError(Format("请求行为名服务器反馈错误 Code : {0} - {1}", code, StatusName(code)));
      }),
      Format("免费订单：purchaseType:{0} purchaseTypeValue：{1} tableId：{2}", Schema::MemberName(purchaseType),
             purchaseTypeValue, tableId));
}

void EndPurchase(const std::string& msg) {
  kLog.D("EndPurchase:" + msg);
  isPurchasing = false;
  ComUtil::HideLinkServerUI();
}

void CancelPurchase() {
  Debug::Log("取消内购与恢复购买");
  isRestoring = false;
  EndPurchase();
}

// Replaces a queue that is still being worked on; a late reply for an id no longer in it ends the
// older chain. An empty list just clears isRestoring.
void CheckTickets(const std::vector<std::int64_t>& orderIds) {
  waitingCheckOrderIdList.assign(orderIds.begin(), orderIds.end());
  PurchaseRestoreOrder();
}

// `text` is JSON with Code and Msg, for example Code 1 for a cancelled payment. Codes other than
// the three named ones pass without a tip. The event is raised before the lock is released, so its
// listeners can still find IsPurchasing true.
void PurchaseFailed(const std::string& text) {
  purchaseDebug.D("支付失败");
  const Json failure = Json::Parse(text);
  const int code = failure["Code"].AsInt();
  const std::string& message = failure["Msg"].AsString();
  if (code == kStoreTimeout) {
    AnimMgr::ShowThirdLevelTip(Format("{0}code:{1} msg:{2}", L10Mgr::GetText(kUnavailableText), code, message));
  } else if (code == kStoreCancelled || code == kStoreAlreadyOwned) {
    AnimMgr::ShowThirdLevelTip(Format("{0} code:{1} msg:{2}", L10Mgr::GetText(kNotPaidText), code, message));
  }
  Event_PurchaseCancel.Raise();
  EndPurchase();
  isPayBegin = false;
  PurchaseCancelOrder(currentItem.orderID, message);
}

void StoreClosed(const std::string& reason) {
  // Has to be asked before EndPurchase, which hides that window.
  if (UIMgr::IsOpen<LinkServerUICtrl>()) ShowTip(kNotVerifiedText);
  EndPurchase(reason);
}

void PurchaseVerifyOrder(const std::string& orderID, const std::string& receipt) {
  const std::optional<std::int64_t> orderId = Strings::Parse<std::int64_t>(orderID);
  if (!orderId) return Debug::LogError("Malformed order id: " + orderID);
  recharge::VerificationEvent event;
  event.set_orderid(*orderId);
  event.set_receipt(receipt);
  purchaseDebug.D(Format("验证订单凭据 OrderID:{0}", *orderId));
  GameMgr::GameNetMgr().Send(cmd::PurchaseVerifyOrder, event, VerifyOrderCallBack(), "验证订单凭据");
}

ServerCallback VerifyOrderCallBack() {
  return OnReply<recharge::VerificationResponse>(OnVerified).TolerateAll(OnNotVerified);
}

}  // namespace PurchaseModel

void RegisterPurchaseModel() {
  using namespace PurchaseModel;
  ModelMgr::RegisterModel({.LoadGameDataFromServer = OnLoggedIn});
  ModelMgr::RegisterDisconnect({.OnAutoReconnection = OnAutoReconnection, .OnManualReconnection = OnLoggedIn});
}
