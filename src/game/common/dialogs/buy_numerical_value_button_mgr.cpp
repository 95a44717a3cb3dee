#include "game/common/dialogs/buy_numerical_value_button_mgr.h"

#include "data.pb.h"
#include "game/common/com_util/supplies.h"
#include "game/hud/insufficient_supplies_ui_ctrl.h"
#include "l10n/text_color_mgr.h"
#include "tables/article.h"

namespace BuyNumericalValueButtonMgr {
namespace {

/// Lives on the button's node, and so goes with it.
class BuyNumericalValueButtonData : public Component {
 public:
  static void Register(Button& button, int supply, int cost, Result callBack) {
    const auto record = button.GetNode().GetOrAddComponent<BuyNumericalValueButtonData>();
    record->offer_ = {static_cast<data::Variable>(supply), cost, std::move(callBack)};
    button.onClick.Add(record, &BuyNumericalValueButtonData::CheckSuppliesSituationCost);
  }

 private:
  struct Offer {
    data::Variable supply = data::VariableMoney;
    int cost = 0;
    Result callBack;

    void Report(bool enough, int diamonds) const {
      if (callBack) callBack(enough, diamonds);
    }

    /// The answer of the insufficient-supplies dialog. The shortfall is measured now: the player may have earned
    /// some meanwhile. Its price is 0 if the player cannot pay that either.
    void InsufficientCallBackHandler(bool confirmed, int /*shortfall*/, int /*diamonds*/) const {
      if (!confirmed) return Report(false, 0);
      const int diamonds = ComUtil::GetSuppliesDiamondCost(supply, cost - ComUtil::GetSuppliesValue(supply));
      Report(false, ComUtil::AreSuppliesSufficient(data::VariableDiamond, diamonds) ? diamonds : 0);
    }
  };

  void CheckSuppliesSituationCost() {
    // A copy: the button may show another price by the time the player has answered.
    const Offer offer = offer_;
    if (ComUtil::AreSuppliesSufficient(offer.supply, offer.cost)) return offer.Report(true, 0);
    if (offer.supply != data::VariableMoney && offer.supply != data::VariableLightning) return offer.Report(false, 0);
    const auto answer = [offer](bool confirmed, int shortfall, int diamonds) {
      offer.InsufficientCallBackHandler(confirmed, shortfall, diamonds);
    };
    UIMgr::ShowUI<InsufficientSuppliesUICtrl>()->RefreshUI(offer.supply, offer.cost, Guarded(this, answer));
  }

  Offer offer_;
};

}  // namespace

void Refresh(const Handle<Button>& button, const Handle<Label>& text, int supply, int cost, Result callBack) {
  BuyNumericalValueButtonData::Register(*button, supply, cost, std::move(callBack));
  TextColorMgr::RefreshText(text, supply, cost);
}

void Refresh(const Handle<Button>& button, const Handle<Label>& text, const Article& price, Result callBack) {
  Refresh(button, text, price.id, price.count, std::move(callBack));
}

void Refresh(const Handle<Button>& button, const Handle<WorldLabel>& text, int supply, int cost, Result callBack) {
  BuyNumericalValueButtonData::Register(*button, supply, cost, std::move(callBack));
  TextColorMgr::RefreshText(text, supply, cost);
}

}  // namespace BuyNumericalValueButtonMgr
