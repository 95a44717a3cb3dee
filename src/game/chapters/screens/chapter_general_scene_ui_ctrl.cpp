/*
 * Runs the buttons and bars shown during a merge chapter and the question asked before leaving it.
 * The exit and shop buttons and both answers to the question first check the chapter's state, so a
 * decided chapter is neither left nor resumed from here. OnShow arranges the top right corner by
 * whether the level sells anything.
 */
#include "game/chapters/screens/chapter_general_scene_ui_ctrl.h"

#include "base/debug.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/chapter_requests.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/common/com_util/supplies.h"
#include "game/common/hud_bars.h"
#include "game/map/manager/map_mgr.h"
#include "game/shop/shop_ui_ctrl.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(ChapterGeneralSceneUICtrl)
REGISTER_COMPONENT(ChapterExitConfirmUICtrl)

namespace {

// This relies on the order of ChapterState: whatever comes after Pause counts as no longer in
// play.
bool IsInPlay() { return ChapterModel::State() <= ChapterState::Pause; }

}  // namespace

void ChapterGeneralSceneUICtrl::OnCreate() {
  // The bars are handed to ComUtil, where code outside this screen can reach them.
  ComUtil::diamondBarInChapterSceneUI = diamondBar;
  ComUtil::goldBarInChapterSceneUI = goldBar;
  exitButton->onClick.Add([] {
    if (IsInPlay()) UIMgr::ShowUI<ChapterExitConfirmUICtrl>();
  });
  shopButton->onClick.Add([] {
    if (IsInPlay()) UIMgr::ShowUI<ShopUICtrl>(ShopType::ResourceStore);
  });
  taskButton->onClick.Add(this, [this] {
    Debug::Log("展示关卡目标说明UI");
    taskTipComponent->PlayTaskTipAnimation();
  });
  chatButton->onClick.Add([] { UIMgr::ShowUI<ChatUICtrl>(); });
}

void ChapterGeneralSceneUICtrl::OnShow() {
  taskTipComponent->Init();
  diamondBar->Refresh();
  goldBar->SetValueWithoutAnimation(ComUtil::GetSuppliesValue(data::VariableMoney));
  const bool hasShop = !ChapterModel::CurLevelRow()->productList.empty();
  diamondBar->SetActive(hasShop);
  shopButton->SetActive(hasShop);
  std::vector<Handle<RectTransform>> places{goldBar->GetComponent<RectTransform>(),
                                            weatherTip->GetComponent<RectTransform>()};
  // The diamonds go first and push the rest along. Without a shop the gold takes RightUp_ItemPos1
  // and the weather RightUp_ItemPos2, and the third slot stays unused.
  if (hasShop) places.insert(places.begin(), diamondBar->GetComponent<RectTransform>());
  const Vec2 slots[] = {RightUp_ItemPos1, RightUp_ItemPos2, RightUp_ItemPos3};
  for (size_t i = 0; i < places.size(); ++i) places[i]->SetAnchoredPosition(slots[i]);
}

void ChapterExitConfirmUICtrl::OnCreate() {
  confirmButton->onClick.Add(this, &ChapterExitConfirmUICtrl::OnConfirmButtonClick);
  cancelButton->onClick.Add(this, &ChapterExitConfirmUICtrl::OnCloseButtonClick);
}

// A device or a monster may win the chapter while the question is open.
void ChapterExitConfirmUICtrl::OnConfirmButtonClick() {
  Hide();
  if (!IsInPlay()) return;
  Debug::Log("关卡模块按钮点击 ------>>>>>>  重置关卡");
  MapMgr::AutoSaveAndStatusMachineOff();
  ChapterModel::RequestExitChapter();
}

void ChapterExitConfirmUICtrl::OnCloseButtonClick() {
  // Setting Running without the check would overwrite the outcome of a chapter decided while the
  // question was open.
  if (IsInPlay()) ChapterModel::SetState(ChapterState::Running);
  Hide();
}
