// Redeems gift codes on the web server.

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/settings/account_requests.h"
#include "game/account/settings/setting_model.h"
#include "game/app/web_answers.h"
#include "game/common/com_util/rewards.h"
#include "game/hud/editor_string_ui_ctrl.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "ui/ui_mgr.h"

namespace {

constexpr char kRedemptionPath[] = "/api/v1/tool/use-redemption-code";
constexpr TextId kRefusedText = 210000069;
constexpr TextId kEmptyCodeText = 210000070;
constexpr int kRedemptionEvent = 12001;

// Used for the log alone: the player sees `kRefusedText` whatever the code, and a code that isn't
// listed here is refused without a logged reason.
constexpr std::pair<int, std::string_view> kRefusals[] = {
    {network::StatusRedemptionCodeLenErr, "兑换码长度不正确"},
    {network::StatusRedemptionCodeNotExist, "兑换码不存在"},
    {network::StatusRedemptionCodeReceived, "已经领取过兑换码奖励了"},
    {network::StatusRedemptionCodeUsed, "兑换码已经被使用"},
};

template <class Counts>
void ReadCounts(const Json& json, Counts& counts) {
  for (const auto& [id, count] : FromJsonValue<OrderedMap<int, int>>(json)) counts[id] = count;
}

// A value that reads as empty becomes `T{}`, which is 0 or false for the types used here.
template <class T>
T Optional(const Json& json) {
  return FromJsonValue<std::optional<T>>(json).value_or(T{});
}

data::RewardData ReadReward(const Json& json) {
  data::RewardData reward;
  ReadCounts(json["material_map"], *reward.mutable_materialmap());
  ReadCounts(json["blind_box"], *reward.mutable_blindbox());
  const Json& floating = json["floating"];
  // Returns before `mutable_floating` is called: that call alone would mark the field as present,
  // and the reward would seem to hold a floating entry full of zeros.
  if (floating.IsNull()) return reward;
  data::FloatingInfo& ball = *reward.mutable_floating();
  ReadCounts(floating["list"], *ball.mutable_list());
  ball.set_floatingonlyid(Optional<uint32_t>(floating["floating_only_id"]));
  ball.set_isserver(Optional<bool>(floating["is_server"]));
  ball.set_orderid(Optional<int64_t>(floating["order_id"]));
  ball.set_rarity(Optional<uint32_t>(floating["rarity"]));
  return reward;
}

// Failure has two levels: the request itself may fail, or the server may answer with a code other
// than `StatusSuccess`. Both show the same tip and leave the typed text in the dialog, so the
// player can correct it.
void OnAnswer(const HttpResponse& response) {
  // Tells whether the request got through, not whether the code was accepted: the body is parsed
  // only later.
  GameAnalysisMgr::GameAnalysisMethod(kRedemptionEvent, std::string(response.Ok() ? "True" : "false"));
  if (!response.Ok()) {
    AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kRefusedText));
    return Debug::LogError("兑换码发送错误：" + response.error + "--返回内容：" + response.body);
  }
  const WebReply answer = WebReply::Parse(response.body);
  if (answer.code != network::StatusSuccess) {
    for (const auto& [code, reason] : kRefusals) {
      if (code == answer.code) Debug::LogError(reason);
    }
    return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kRefusedText));
  }
  // The dialog stays open for the next code, which would otherwise be typed after this one.
  if (UIMgr::IsOpen<EditorStringUICtrl>()) UIMgr::GetUI<EditorStringUICtrl>()->changeStrInputField->SetText("");
  const data::RewardData reward = ReadReward(answer.data["reward"]);
  ComUtil::ShowGainNewObjectUI(reward);
  ComUtil::ReceiveServerReward(reward);
}

}  // namespace

void SettingModel::RequestExhcange(const std::string& code) {
  // An empty code is turned away without a request. Its length and its use are judged by the
  // server, whose answer reaches `OnAnswer` later.
  if (code.empty()) return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kEmptyCodeText));
  AccountRequests::Post(kRedemptionPath, Json::Object{{"Code", code}}, OnAnswer);
}
