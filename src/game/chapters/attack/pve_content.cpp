/*
 * Runs the chapter list: it fills the rows, brings the next fight into view, and lets the player
 * select a slot and start its level. Selecting hangs the one shared start button on the slot,
 * scrolls the slot into the safe band if need be and then reveals the button. Deselect undoes this
 * and comes before every new selection, refill and start. While isPlayAnimation_ is set, further
 * taps are ignored and refilled rows leave the selection alone.
 */
#include "game/chapters/attack/pve_content.h"

#include "base/format.h"
#include "engine/tween/tween.h"
#include "framework/com_util/number_texts.h"
#include "game/account/action_points/action_point_model.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/chapter_requests.h"
#include "game/common/com_util/supplies.h"
#include "game/pvp/model/armies.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/text_color_mgr.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(AttackUI_PveContent)

namespace {

using Row = AttackUI_PveContent_ChapterItem;

constexpr TextId kGoldDesText{211000012};

// The list stands still from the first of these steps to the end of the second.
constexpr int kFirstGuideStep = 40000;
constexpr int kLastGuideStep = 40010;

constexpr Vec3 kStartButtonPos{0, -36, 0};
constexpr float kStartButtonSeconds = 0.1f;

int CostOf(const LevelSlot& slot) {
  return slot.FightLevel() ? ActionPointModel::InPveChapterNeedActionPointCount(slot.LevelId())
                           : ActionPointModel::InGeneralChapterNeedActionPointCount();
}

void StartFightLevel(const ChapterModel_PVEData& level, int cost) {
  // The id and cost are copied, so the callbacks do not depend on the slot, which may show another
  // level by the time they run.
  const auto pay = [id = level.chapterId, cost](bool hasArmy) {
    if (!hasArmy) return;
    ComUtil::TryingToDoSomethingMayBeInsufficient(data::VariableLightning, cost,
                                                  [id](bool enough, int missing, int price) {
                                                    if (enough)
                                                      ChapterModel::RequestEnterBattleChapter(id, missing, price);
                                                  });
  };
  // A guide chapter skips the army check and goes straight to payment.
  level.GuideChapter() ? pay(true) : BattleModel::CheckCanCambat(pay);
}

}  // namespace

void AttackUI_PveContent::OnAwake() {
  NoviceGuideSystem::Event_OnGuideUnlocked.Add(this, [this](int section, int step) {
    if (section == kGuideSection && step == kFirstGuideStep) kDScrollView->ScrollArea()->vertical = false;
  });
  NoviceGuideSystem::Event_OnGuideFinished.Add(this, [this](int section, int step) {
    if (section == kGuideSection && step == kLastGuideStep) kDScrollView->ScrollArea()->vertical = true;
  });
  kDScrollView->OnNewCell<Row>([this](Row& row) {
    for (const auto& slot : row.generalAndPveList)
      slot->Event_EnterChapterButtonClick.Add(this, &AttackUI_PveContent::Select);
  });
  TextExpansion::SetText(goldDesText, kGoldDesText);
  chapterStart->onClick.Add(this, &AttackUI_PveContent::OnChapterStartButtonClickHandler);
  ChapterModel::Event_StarCountChange.Add(this, &AttackUI_PveContent::EventStarCountChangedHandler);
  ChapterModel::Event_UnlockAllChapter.Add(this, &AttackUI_PveContent::Show);
}

void AttackUI_PveContent::Show() {
  // A selection may still be waiting for its scroll to end, with no button tween yet to clear the
  // flag, so it is cleared here.
  isPlayAnimation_ = false;
  Deselect();
  RefreshSelectLisit();
  // Rounds up, so that a part-filled row counts: 16 levels need 3 rows, 14 need 2 and none need 0.
  const int rows = (std::ssize(selectList) + Row::kSlotCount - 1) / Row::kSlotCount;
  kDScrollView->Fill<Row>(rows, [this](Row& row, int) {
    // A refilled row may be the one that holds the selection, whose slot would then show another
    // level. During the selection's own scroll, rows are refilled as well, and the selection must
    // survive that.
    if (!isPlayAnimation_) Deselect();
    row.Refresh(selectList);
  });
  ShowNextFight();
  EventStarCountChangedHandler();
}

void AttackUI_PveContent::ShowNextFight() {
  const auto next = std::ranges::find_if(selectList, [](const ListedLevel& level) {
    const auto* fight = std::get_if<Ref<ChapterModel_PVEData>>(&level);
    return fight && IsFightToWin(**fight);
  });
  if (next == selectList.end()) return;
  // Its slot can be measured only once its row is in view.
  kDScrollView->MoveToTargetPosition(static_cast<int>(next - selectList.begin()) / Row::kSlotCount, false);
  const Handle<LevelSlot> slot = SlotOf(std::get<Ref<ChapterModel_PVEData>>(*next)->chapterId);
  if (!slot) return;
  const float view = kDScrollView->GetRect().Size().y;
  // The lowest offset that still fills the view. The cap at 0 keeps a list shorter than the view
  // at its top, and keeps the clamp's bounds in order.
  const float end = std::min(0.f, view - kDScrollView->Content()->Size().y);
  // With a view of 1000, content of 3000 and a slot at 1200, the offset is 500 - 1200 = -700. A
  // slot at 300 would give 200, which is clamped to 0.
  kDScrollView->MoveTargetToCenter(std::clamp(view / 2 - HeightInContent(*slot), end, 0.f), nullptr);
}

void AttackUI_PveContent::RefreshSelectLisit() { selectList = GetSelectListData(); }

Handle<LevelSlot> AttackUI_PveContent::SlotOf(int levelId) const {
  for (const auto& slot : kDScrollView->GetNode().GetComponentsInChildren<LevelSlot>()) {
    if (slot->LevelId() == levelId) return slot;
  }
  return {};
}

void AttackUI_PveContent::EventStarCountChangedHandler() {
  const int total = ChapterModel::StarTotalCount();
  starCountText->SetText(Format("{0}/{1}", ChapterModel::StarCount(), total));
  // A total of 0 leaves the bar empty instead of dividing by zero.
  starSliderValue->SetFillAmount(total > 0 ? static_cast<float>(ChapterModel::StarCount()) / total : 0);
}

void AttackUI_PveContent::Select(LevelSlot& slot) {
  if (isPlayAnimation_) return;
  Deselect();
  // Set after Deselect, because killing the old button's tween there may clear the flag.
  isPlayAnimation_ = true;
  selected_ = slot;
  slot.ShowStars(false);
  if (const auto& level = slot.FightLevel()) {
    pveLootSceneObject->SetActive(true);
    goldText->SetText(ComUtil::ConvertIntToString_K(level->RemainGold() + level->BaseCampGold()));
  }
  slot.GetNode().SetAsLastSibling();
  chapterStart->GetNode().SetParent(slot.GetNode());
  chapterStart->GetNode().SetLocalPosition(kStartButtonPos);
  if (const auto offset = GetMoveValueForBottonToUp(slot)) {
    kDScrollView->MoveTargetToCenter(*offset, Guarded(this, [this] { ShowStartButton(); }));
  } else {
    ShowStartButton();
  }
}

void AttackUI_PveContent::ShowStartButton() {
  // The selection may have been dropped while the list was moving.
  if (!selected_) return;
  chapterStart->SetActive(true);
  TextColorMgr::RefreshText(chapterStartText, data::VariableLightning, CostOf(*selected_));
  chapterStart->GetNode().SetLocalScale(0);
  // The flag is cleared on kill rather than on completion, so a Deselect that cuts the tween short
  // frees the list for taps too.
  Tweens::Scale(chapterStart->GetNode(), 1, kStartButtonSeconds).OnKill(Guarded(this, [this] {
    isPlayAnimation_ = false;
  }));
}

void AttackUI_PveContent::Deselect() {
  // The selection is emptied first; the handle may be empty already, in which case only the button
  // and the loot are reset.
  if (const Handle<LevelSlot> slot = std::exchange(selected_, {})) slot->ShowStars(true);
  Tweens::Kill(chapterStart->GetNode());
  chapterStart->SetActive(false);
  chapterStart->GetNode().SetParent(GetNode());  // the list may destroy the row
  pveLootSceneObject->SetActive(false);
}

float AttackUI_PveContent::HeightInContent(const LevelSlot& slot) const {
  // Positions below the content's origin are negative, so the absolute value gives a distance that
  // grows down the list.
  return std::abs(kDScrollView->Content()->GetNode().ToLocal(slot.GetNode().Position()).y);
}

// Gives the content offset that brings the slot to the nearer edge of the safe band, or nothing if
// it lies inside. With a band of 200 to 800, a slot at 1500 and an offset of -600, the slot is
// seen at 900; the result is 800 - 1500 = -700.
std::optional<float> AttackUI_PveContent::GetMoveValueForBottonToUp(const LevelSlot& slot) const {
  const float inContent = HeightInContent(slot);
  const float inView = inContent + kDScrollView->ContentOffset().y;
  if (inView >= safeSize.x && inView <= safeSize.y) return std::nullopt;
  return std::clamp(inView, safeSize.x, safeSize.y) - inContent;
}

void AttackUI_PveContent::OnChapterStartButtonClickHandler() {
  // Deselect empties selected_, so the slot is copied first.
  const Handle<LevelSlot> slot = selected_;
  Deselect();
  if (!slot) return;
  if (slot->FightLevel()) return StartFightLevel(*slot->FightLevel(), CostOf(*slot));
  // The points for a merge chapter were checked when its slot was tapped, so the request is sent
  // directly.
  ChapterModel::RequestEnterGeneralChapter(slot->LevelId(), CostOf(*slot), 0);
}
