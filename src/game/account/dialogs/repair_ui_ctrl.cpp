/*
 * Lists the repair choices in a scroll view and runs the chosen one after a confirmation. A click
 * on a row leads to `Choose`, which either opens the contact window or stores the choice in
 * `repairType_` and opens the panel. While a choice is stored, `OnUpdate` counts down the wait;
 * `Confirm` acts once it is over.
 */
#include "game/account/dialogs/repair_ui_ctrl.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/scene/time.h"
#include "engine/text/label.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/dialogs/double_confirm_item.h"
#include "game/app/lifecycle.h"
#include "game/app/reconnection.h"
#include "game/common/dialogs/contact_us_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(RepairItem)
REGISTER_COMPONENT(RepairUICtrl)

namespace {

constexpr float kLockedSeconds = 5;

struct Entry {
  TextId name = 0;
  int analyticsEvent = 0;
  // The confirmation panel.
  TextId title = 0, question = 0, message = 0, confirm = 0, cancel = 0;
};

/// In the order of `RepairTypeEnum`.
constexpr Entry kEntries[] = {
    {212000002, 2319, 200000034, 200000035, 212000008, 212000009, 200000037},
    {212000004, 2321, 212000004, 200000039, 212000012, 212000014, 200000041},
    {212000007, 2324},
};

// The enum value is the row number, so `ReportLog`, which is 1, gives the second entry. A new type
// needs its entry at the same position.
const Entry& EntryOf(RepairUICtrl::RepairTypeEnum type) { return kEntries[static_cast<int>(type)]; }

}  // namespace

void RepairUICtrl::OnCreate() {
  closeDoubleConfimButton->onClick.Add(this, &RepairUICtrl::ClosePanel);
  cancleButton->onClick.Add(this, &RepairUICtrl::ClosePanel);
  confimButton->onClick.Add(this, &RepairUICtrl::Confirm);
  scrollView->OnNewCell<RepairItem>([this](RepairItem& cell) {
    // The index is read at the click and not when the cell is made, so the choice follows the row
    // that the cell shows at that time.
    cell.button->onClick.Add(
        this, [this, row = Handle<RepairItem>(&cell)] { Choose(static_cast<RepairTypeEnum>(row->Index())); });
  });
}

void RepairUICtrl::OnShow() {
  ClosePanel();
  scrollView->Fill<RepairItem>(static_cast<int>(std::size(kEntries)), [](RepairItem& cell, int index) {
    TextExpansion::SetText(cell.content, kEntries[index].name);
  });
}

void RepairUICtrl::Choose(RepairTypeEnum type) {
  const Entry& entry = EntryOf(type);
  TextExpansion::SetText(repairTitle, entry.name);
  GameAnalysisMgr::GameAnalysisMethod(entry.analyticsEvent);
  // This entry has only a name and an event, so it returns before `repairType_` is set and no
  // panel opens.
  if (type == RepairTypeEnum::ContactUs) {
    UIMgr::ShowUI<ContactUsUICtrl>();
    return;
  }
  repairType_ = type;
  timer_ = kLockedSeconds;
  TextExpansion::SetText(doubleConfimTitle, entry.title);
  TextExpansion::SetText(doubleConfirmContent, entry.question);
  TextExpansion::SetText(cancleText, entry.cancel);
  TransformExpansion::PlayUIAnimation(doubleConfirm, UIAnimationEnum::Appear);
  item->ShowIn(*msgKDScrollView, L10Mgr::GetText(entry.message));
}

void RepairUICtrl::OnUpdate() {
  // Nothing is being asked; `ShowCountdown` reads the stored choice and must not run without one.
  if (!repairType_) return;
  // Real time, since the screen also opens over a game that stands still.
  timer_ = std::max(0.f, timer_ - Time::UnscaledDelta());
  ShowCountdown();
}

void RepairUICtrl::ShowCountdown() {
  const std::string buttonDes = L10Mgr::GetText(EntryOf(*repairType_).confirm);
  // The cast cuts off the fraction: 4.98 seconds left show as 4, and 0.4 left show as 0 with the
  // button still grey.
  confirmText->SetText(timer_ > 0 ? Format("{0}({1})", buttonDes, static_cast<int>(timer_)) : buttonDes);
  confimButton->GetImage()->SetGrey(timer_ > 0);
}

void RepairUICtrl::ClosePanel() {
  repairType_.reset();
  TransformExpansion::HideUIAnimation(doubleConfirm);
}

void RepairUICtrl::Confirm() {
  // The wait is enforced here, as `ShowCountdown` changes only how the button looks.
  if (!repairType_ || timer_ > 0) return;
  // Copied first, because `ClosePanel` empties `repairType_`.
  const RepairTypeEnum type = *repairType_;
  ClosePanel();
  // `ContactUs` is never stored as a choice, so anything but `ReportLog` is `ClearDataCache`.
  type == RepairTypeEnum::ReportLog ? GameMgr::UploadLog() : GameMgr::ClearAllLocalCache();
}
