// Takes the native layer's messages to the features that they concern.

#include "base/debug.h"
#include "base/json.h"
#include "base/strings.h"
#include "engine/scene/component.h"
#include "game/account/purchase/purchase_model.h"
#include "game/account/third_party_mgr.h"
#include "game/hud/tips.h"
#include "platform/services/services.h"

namespace {

using Text = const std::string&;

// The log gets the answer only through WithoutIdentity, while ThirdPartyMgr receives it whole.
void SignedIn(std::string_view logPrefix, Text answer) {
  Debug::Log(std::string(logPrefix) + ThirdPartyMgr::WithoutIdentity(answer));
  ThirdPartyMgr::LoginSuccessful(answer);
}

void SignInFailed(std::string_view logPrefix, Text reason) {
  Debug::Log(std::string(logPrefix) + reason);
  ThirdPartyMgr::LoginFailed(reason);
}

// A piece that is no number is logged and skipped, so that it does not hold up the others:
// "12,x,15" passes on 12 and 15. CheckTickets is called even when no id is left, which empties its
// queue.
void CheckUnFinishedTickets(Text list) {
  PurchaseModel::purchaseDebug.D("恢复内购，订单列表：" + list);
  std::vector<int64_t> ids;
  for (Text piece : Strings::Split(list, ',')) {
    if (const auto id = Strings::Parse<int64_t>(piece)) {
      ids.push_back(*id);
    } else {
      Debug::LogError("Malformed ticket id: " + piece);
    }
  }
  PurchaseModel::CheckTickets(ids);
}

void PurchaseVerifyOrder(Text text) {
  const Json ticket = Json::Parse(text);
  Text orderId = ticket["orderID"].AsString();
  // Names the order and the user but leaves out the receipt.
  Debug::Log(Format("PurchaseVerifyOrder orderID:{0} userId:{1}", orderId, ticket["userId"].Dump()));
  PurchaseModel::PurchaseVerifyOrder(orderId, ticket["receipt"].AsString());
}

// Keeps known messages that need no action from being reported as unknown.
void Ignore(Text) {}

// The keys have to match the names that the native layer sends letter for letter, ShareSuccees
// included. The handlers are plain function pointers, so a lambda here cannot capture anything.
const std::map<std::string, void (*)(Text)> kHandlers{
    {"LoginSilentlyCallback_Successful", [](Text text) { SignedIn("第三方静默登录成功：", text); }},
    {"LoginSilentlyCallback_Failed", [](Text text) { SignInFailed("第三方静默登录失败：", text); }},
    {"LoginIntentCallback_Successful", [](Text text) { SignedIn("第三方显式登录成功：", text); }},
    {"LoginIntentCallback_Failed", [](Text text) { SignInFailed("第三方显式登录失败：", text); }},
    {"ShareSuccees", [](Text postId) { Debug::Log("Shared as " + postId); }},
    {"ShareFailed", [](Text) { Debug::Log("Sharing failed"); }},
    {"CheckUnFinishedTickets", CheckUnFinishedTickets},
    {"HasZeroUnFinishedPurchase", Ignore},
    {"PurchaseFailed", PurchaseModel::PurchaseFailed},
    {"EndPurchase", PurchaseModel::StoreClosed},
    {"PurchaseVerifyOrder", PurchaseVerifyOrder},
    {"LogMessage", [](Text text) { Debug::Log("android端发送日志：" + text); }},
    {"TipMessage", [](Text text) { AnimMgr::ShowThirdLevelTip("android端发送提示：" + text); }},
    // Rewarded videos have a service of their own.
    {"OnAdsLoaded", Ignore},
    {"OnAdsFailedToLoad", Ignore},
    {"OnAdsShow", Ignore},
    {"OnAdsShowed", Ignore},
    {"OnAdsFailedToShow", Ignore},
    {"OnAdsClosed", Ignore},
};

// Malformed JSON costs just the one message, while any other exception passes through. What a
// handler did before it threw is not undone, so handlers should parse before they change state, as
// PurchaseModel::PurchaseFailed does.
void Receive(Text name, Text text) {
  const auto handler = kHandlers.find(name);
  if (handler == kHandlers.end()) return Debug::LogError("Unknown native message: " + name);
  try {
    handler->second(text);
  } catch (const JsonError&) {
    Debug::LogError("Malformed native message: " + name);  // without its text, which may hold a receipt
  }
}

// Connects the native layer to the table above: OnAwake installs Receive, and OnUpdate calls
// DeliverAnswers in each frame. Until this component has awoken, Receive is not installed.
class QVNativeReceiver : public Component {
  void OnAwake() override { Services::Native().onMessage = Receive; }
  void OnUpdate() override { Services::DeliverAnswers(); }
};

}  // namespace

REGISTER_COMPONENT(QVNativeReceiver)
