/*
 * Turns a chosen text and a typed number into an UpdateMaterial message, and changes the client's
 * own supplies only in the reply handler. The choice passes through two lookups: from the text to
 * a member name in playerDataEnumArrNamesDict, then from that name to a schema value in
 * Variables(). The dictionary is filled by the first call of playerDataEnumArrNames(), which
 * OnAwake makes to set the options.
 */
#include "game/debug/player_data_menu.h"

#include <algorithm>

#include "base/strings.h"
#include "game/account/qv_native_bridge.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/supplies.h"
#include "net/net_mgr.h"
#include "network.pb.h"

REGISTER_COMPONENT(DebugUI_PlayerDataSubInterface)

namespace ServerEnum {

// Built on the first call and then shared. The order here is also the order of the drop-down
// entries.
const std::vector<Variable>& Variables() {
  static const std::vector<Variable> variables{
      {data::VariableNil, "Nil", "nil"},
      {data::VariableMoney, "Money", "金币"},
      {data::VariableDiamond, "Diamond", "钻石"},
      {data::VariableExp, "Exp", "经验"},
      {data::VariablePVPPoints, "Pvppoints", "PVP积分"},
      {data::VariableVIPExp, "Vipexp", "VIP经验"},
      {data::VariableActivityPoints, "ActivityPoints", "活动积分"},
      {data::VariableBreakthroughMaterial, "BreakthroughMaterial", "突破材料"},
      {data::VariableGuildCurrency, "GuildCurrency", "工会货币（赏金）"},
      {data::VariableLottery, "Lottery", "抽奖券"},
      {data::VariableFestivalActivityCoin, "FestivalActivityCoin", "特殊节日活动货币"},
      {data::VariableLightning, "Lightning", "闪电"},
      {data::VariableDailyGloryPoint, "DailyGloryPoint", "日常荣耀积分"},
  };
  return variables;
}

}  // namespace ServerEnum

namespace {

std::optional<data::Variable> VariableOfMember(const std::string& member) {
  for (const ServerEnum::Variable& variable : ServerEnum::Variables()) {
    if (variable.member == member) return variable.value;
  }
  return std::nullopt;
}

}  // namespace

const std::vector<std::string>& DebugUI_PlayerDataSubInterface::playerDataEnumArrNames() {
  // The lambda runs only once, so the dictionary is filled together with the list and not again on
  // later calls.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> texts;
    for (const ServerEnum::Variable& variable : ServerEnum::Variables()) {
      texts.emplace_back(variable.description);
      // The text is the key, so descriptions must differ: a second equal one would replace the
      // member name of the first.
      playerDataEnumArrNamesDict[variable.description] = variable.member;
    }
    return texts;
  }();
  return names;
}

void DebugUI_PlayerDataSubInterface::OnAwake() {
  changePlayerDataButton->onClick.Add(this, &DebugUI_PlayerDataSubInterface::OnChangePlayerDataButtonClick);
  clearTicketsButton->onClick.Add(this, [] { QVNativeBridge::ClearTickets(); });
  restorePurchaseButton->onClick.Add(this, [] { QVNativeBridge::RestorePurchase(); });
  playerDataDropDowm->SetOptions(playerDataEnumArrNames());
  playerDataDropDowm->onValueChanged.Add(this, [](int) {});
}

void DebugUI_PlayerDataSubInterface::OnChangePlayerDataButtonClick() {
  const auto member = playerDataEnumArrNamesDict.find(playerDataDropDowm->SelectedText());
  if (member == playerDataEnumArrNamesDict.end()) return;
  const std::optional<data::Variable> variable = VariableOfMember(member->second);
  const std::optional<int> count = Strings::Parse<int>(changePlayerDataInputField->Text());
  // An unknown member or a text that is not an integer ends here, before anything is sent. A
  // negative count is accepted and takes supplies away.
  if (!variable || !count) return;

  network::UpdateMaterialEvent event;
  data::Material& material = *event.mutable_updatematerial();
  material.set_variable(*variable);
  material.set_count(*count);
  // Capturing `material` by value copies the message. The reply comes after this function has
  // returned, when the local event it refers to is gone.
  GameMgr::GameNetMgr().Send(cmd::UpdateMaterial, event, OnReply([material] {
                               // The server takes no supply below zero, and neither does the client's copy of it.
                               const int held = ComUtil::GetSuppliesValue(material.variable());
                               // The amount held is read when the reply arrives, not at the click.
                               // With 30 held, a count of -50 becomes max(-50, -30) = -30, while a
                               // count of 20 stays 20.
                               ComUtil::ModifySupplies(material.variable(), std::max(material.count(), -held));
                             }),
                             Format("更改物资:{0} count:{1}", member->second, *count));
}
