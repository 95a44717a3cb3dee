/*
 * Writes costs into labels and recolours them as supplies change. `RefreshText` finds or adds a
 * `TextColorData` on the label's node, and its `Show` stores the supply and the cost. Every raise
 * of `onSuppliesChanged` then makes the shown labels ask `suppliesCheck` again. The check and the
 * event are shared by both kinds of label.
 */
#include "l10n/text_color_mgr.h"

#include "engine/text/label.h"
#include "engine/text/world_label.h"
#include "framework/com_util/constants.h"
#include "tables/article.h"

namespace TextColorMgr {
namespace {

std::function<bool(int, int)> suppliesCheck;
Event<> onSuppliesChanged;

/// Stands beside a cost label, and so ends with it.
template <class CostLabel>
class TextColorData : public Component {
 public:
  void Show(int supply, int cost) {
    supply_ = supply;
    cost_ = cost;
    Text().SetText(std::to_string(cost));
    RefreshColor();
    // The stored pair is in place before the event can ask for it.
    onSuppliesChanged.Add(this, &TextColorData::RefreshIfShown);
  }

 private:
  // Read on attaching, before `RefreshColor` can turn the label red; read later, the warning
  // colour could pass for the default.
  void OnAttach() override { defaultColor_ = Text().GetColor(); }

  CostLabel& Text() const { return *GetComponent<CostLabel>(); }

  void RefreshIfShown() {
    if (Text().IsRunning()) RefreshColor();
  }

  void RefreshColor() {
    // Until a check is set, every cost counts as payable.
    const bool sufficient = !suppliesCheck || suppliesCheck(supply_, cost_);
    Text().SetColor(sufficient ? defaultColor_ : ComUtil::InsufficientSuppliesColor);
  }

  int supply_ = 0;
  int cost_ = 0;
  Color defaultColor_;
};

}  // namespace

void SetSuppliesCheck(std::function<bool(int, int)> sufficient) { suppliesCheck = std::move(sufficient); }

void Event_OnSuppliesChangedHandler() { onSuppliesChanged.Raise(); }

void RefreshText(const Handle<Label>& label, int supply, int cost) {
  label->GetNode().GetOrAddComponent<TextColorData<Label>>()->Show(supply, cost);
}

void RefreshText(const Handle<Label>& label, const Article& price) { RefreshText(label, price.id, price.count); }

void RefreshText(const Handle<WorldLabel>& label, int supply, int cost) {
  label->GetNode().GetOrAddComponent<TextColorData<WorldLabel>>()->Show(supply, cost);
}

}  // namespace TextColorMgr
