/*
 * Runs the task screen: it fills three rows with their chains' tasks, sorts the open ones to the
 * top and animates each claim. A claim raises the mask, waits for the model to move the chain on,
 * then slides the row out and either brings it back with the next task or sends it to the bottom.
 * The mask comes down only when the last tween of that path completes, or when the screen is shown
 * again. The order of itemList is the order on the screen, so it must be updated before rows are
 * placed from it.
 */
#include "game/tasks/base_camp_task_ui_ctrl.h"

#include "engine/canvas/canvas_group.h"
#include "engine/tween/widget_tweens.h"
#include "game/account/player_model.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/task_data.h"

REGISTER_COMPONENT(BaseCampTaskView)
REGISTER_COMPONENT(BaseCampTaskUICtrl)

namespace {

constexpr TextId kTitleText{207000001};

constexpr float kRowX = 1.2f;
constexpr float kFirstRowY = 159;
constexpr float kRowPitch = 152;

constexpr float kWindUpDistance = 33;
constexpr float kSlideDistance = 830;
constexpr float kWindUpSeconds = 0.0999f;
constexpr float kSlideSeconds = 0.1665f;
constexpr float kReturnSeconds = 0.3996f;

// Positions count from 0 at the top, which gives y = 159, 7 and -145 for the three rows.
float RowY(int position) { return kFirstRowY - kRowPitch * position; }

Handle<CanvasGroup> GroupOf(const BaseCampTaskItem& row) { return row.GetComponent<CanvasGroup>(); }

bool IsOpen(const Ref<TaskData>& task) {
  return task && (task->RecieveState() == TaskState::UnFinish || task->RecieveState() == TaskState::CanRecieve);
}

// Asked of the claimed task, not of its successor: true if there is a next task and the player's
// level already suffices for it.
bool LeadsToOpenTask(const TaskData& task) {
  return task.HaveNext() && PlayerModel::GameData().Level() >=
                                TableDataMgr::GetSingleTaskTableData(task.TableData()->nextTask)->gamerLevel;
}

void Place(const BaseCampTaskItem& row, float x, float y) { row.GetNode().SetLocalPosition({x, y, 0}); }

Sequence SlideOut(const BaseCampTaskItem& row) {
  // A short move to the right, then a fast one to the left. The fade is joined to the second move,
  // so the row ends off its place with alpha 0, and whatever follows must restore both.
  return Sequence()
      .Append(Tweens::LocalMoveX(row.GetNode(), kRowX + kWindUpDistance, kWindUpSeconds))
      .Append(Tweens::LocalMoveX(row.GetNode(), kRowX - kSlideDistance, kSlideSeconds))
      .Join(Tweens::Fade(GroupOf(row), 0, kSlideSeconds));
}

}  // namespace

void BaseCampTaskUICtrl::OnCreate() {
  itemList = {view->item1, view->item2, view->item3};
  int chain = BaseCampTaskModel::kFirstChain;
  for (const Row& row : itemList) {
    // The index has to be set before the first ShowCurrentTask, since it tells the row which chain
    // is its own.
    row->itemIndex = chain++;
    row->Event_RecieveTaskReward.Add(this, &BaseCampTaskUICtrl::EventRecieveTaskRewardHandler);
    row->Event_DiamondRecieveTaskReward.Add(this, &BaseCampTaskUICtrl::EventDiamondRecieveOrSkipTaskHandler);
  }
}

void BaseCampTaskUICtrl::EventDiamondRecieveOrSkipTaskHandler(BaseCampTaskItem& row) {
  BaseCampTaskModel::DiamondSkipRecieveTaskReward(row);
}

void BaseCampTaskUICtrl::OnShow() {
  // A claim's animation may still be running from the last time. Once it is killed its completion
  // can't lower the mask, so that is done here.
  animation_.Kill();
  view->animationMask->SetActive(false);
  // The rows need their tasks first, because the sorting below asks each row's task whether it is
  // open.
  RefreshItemUI();
  FirstRefreshItemUI();
  RefreshTitle();
}

void BaseCampTaskUICtrl::RefreshItemUI() {
  for (const Row& row : itemList) row->ShowCurrentTask();
}

void BaseCampTaskUICtrl::FirstRefreshItemUI() {
  std::vector<Row> open, closed;
  // Keeps the present order within each group: with chain 2 locked, 1, 2, 3 becomes 1, 3, 2.
  for (const Row& row : itemList) (IsOpen(row->Data()) ? open : closed).push_back(row);
  itemList = open;
  itemList.insert(itemList.end(), closed.begin(), closed.end());
  for (int position = 0; const Row& row : itemList) {
    Place(*row, kRowX, RowY(position++));
    // An interrupted slide may have left the row transparent.
    GroupOf(*row)->SetAlpha(1);
  }
}

void BaseCampTaskUICtrl::RefreshTitle() {
  view->titleText->SetText(Format("{0}({1}/{2})", L10Mgr::GetText(kTitleText), BaseCampTaskModel::TaskCurFinishCount(),
                                  BaseCampTaskModel::TaskTotalCount()));
}

void BaseCampTaskUICtrl::EventRecieveTaskRewardHandler(BaseCampTaskItem& row) {
  // Raised before the request, so that no second claim can be tapped while the reply is awaited.
  view->animationMask->SetActive(true);
  BaseCampTaskModel::RecieveTaskReward(row, Guarded(this, [this, row = Row(row), claimed = row.Data()] {
                                         if (LeadsToOpenTask(*claimed)) return PlayHaveNextTaskAnimation(row);
                                         PlayNonNextTaskAnimation1(row);
                                       }));
}

void BaseCampTaskUICtrl::ShowNextTask(const Row& row) {
  row->ShowCurrentTask();
  RefreshTitle();
}

void BaseCampTaskUICtrl::PlayHaveNextTaskAnimation(Row row) {
  animation_ = SlideOut(*row).SetTarget(this).OnComplete([this, row] {
    // The content changes while the row is invisible. It then jumps from the left side to x =
    // 831.2 at the same height and slides in from the right.
    ShowNextTask(row);
    Place(*row, kRowX + kSlideDistance, row->GetNode().LocalPosition().y);
    // Stored again so that OnShow can kill this second stage too.
    animation_ = Sequence()
                     .Append(Tweens::LocalMoveX(row->GetNode(), kRowX, kReturnSeconds))
                     .Join(Tweens::Fade(GroupOf(*row), 1, kSlideSeconds))
                     .SetTarget(this)
                     .OnComplete([this] { view->animationMask->SetActive(false); });
  });
}

void BaseCampTaskUICtrl::PlayNonNextTaskAnimation1(Row row) {
  animation_ = SlideOut(*row).SetTarget(this).OnComplete([this, row] {
    ShowNextTask(row);
    // Chain 1 in the top row drops by 3 * 159 = 477, from 159 to -318, and so rises from below the
    // last place at -145.
    const float drop = (BaseCampTaskModel::kChainCount + 1 - row->itemIndex) * kFirstRowY;
    Place(*row, kRowX, row->GetNode().LocalPosition().y - drop);
    GroupOf(*row)->SetAlpha(1);
    // Moving the row to the end gives it the last position, and the others close the gap.
    std::erase(itemList, row);
    itemList.push_back(row);
    PlayNonNextTaskAnimation2();
  });
}

void BaseCampTaskUICtrl::PlayNonNextTaskAnimation2() {
  const Sequence closeRanks;
  for (int position = 0; const Row& row : itemList)
    closeRanks.Insert(0, Tweens::LocalMoveY(row->GetNode(), RowY(position++), kSlideSeconds));
  animation_ = closeRanks.SetTarget(this).OnComplete([this] { view->animationMask->SetActive(false); });
}
