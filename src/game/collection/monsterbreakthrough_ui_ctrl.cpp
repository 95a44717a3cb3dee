/*
 * Shows what a monster's breakthrough costs, sends the request and plays the result. OnShow looks
 * up the target, turns the table row into a list of costs and lays them out in the slots. A tap
 * asks the model first, and only on success does one sequence send the slots into the target's
 * figure, make it swell and end with a burst. The sequence is kept in show_ so that hiding the
 * window can stop it, and OnShow resets what it changed.
 */
#include "game/collection/monsterbreakthrough_ui_ctrl.h"

#include "engine/tween/widget_tweens.h"
#include "framework/com_util/number_texts.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/dialogs/introduce_ui_ctrl.h"
#include "game/animation/transform_animations.h"
#include "game/collection/monster_merges.h"
#include "game/collection/monster_msg_ui_ctrl.h"
#include "game/common/com_util/supplies.h"
#include "game/hud/hud_util.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BreakThroughItem)
REGISTER_COMPONENT(MonsterbreakthroughUICtrl)

namespace {

constexpr TextId kShortText{203000026};
constexpr TextId kHelpTitleText{203000029};
constexpr TextId kHelpText{203000030};
constexpr int kHelpEvent = 1105;
constexpr Vec3 kSlotScale{0.78f, 0.75f, 1};
/// The target shows as a faint ghost until the costs have flown into it; the figure then fills in, but its canvas
/// stays.
constexpr float kGhostCanvasAlpha = 0.4f;
constexpr float kGhostAlpha = 0.3f;

// Seconds from the tap.
constexpr float kPulseTime = 2.6f;
constexpr float kBurstTime = 3.7f;
constexpr float kEndTime = 4.5f;
/// From the start of a slot's flight.
constexpr float kImpactDelay = 0.6f;

// Gives each monster needed a slot of its own, then puts the supplies in at index 3, or at the end
// when there are fewer than three monsters. Each insertion at index 3 pushes the earlier supply to
// the right: five monsters with supplies A and B give M M M B A M M, while two monsters give M M A
// B.
std::vector<Article> CostsOf(const MonsterBreakthroughTableData& row) {
  constexpr int kFirstSupplySlot = 3;
  std::vector<Article> costs(row.needCreatureNumber, Article{row.id, row.needCreatureNumber});
  for (const Article& supply : row.consumeResource)
    costs.insert(row.needCreatureNumber < kFirstSupplySlot ? costs.end() : costs.begin() + kFirstSupplySlot, supply);
  return costs;
}

/// The wait between the flight of a slot and that of the one before it.
float GapBefore(int slot, int count) {
  // The first slot is tested first because in a row of two it is also the one before the last.
  // With seven slots the waits are 0.25, 0.175, 0.125, 0.125, 0.175, 0.18 and 0.125, so the last
  // flight starts at 1.155 seconds.
  if (slot == 0) return 0.25f;
  if (slot == count - 2) return 0.18f;
  return slot == 1 || slot == count - 3 ? 0.175f : 0.125f;
}

// Having exactly enough counts as enough. Otherwise the owned part, slash included, turns red.
std::string Progress(int owned, int needed) {
  const auto shortForm = [](int count) { return ComUtil::ConvertIntToString_K(static_cast<float>(count)); };
  return Format(owned >= needed ? "{0}/{1}" : "<color=#FF7777>{0}/</color>{1}", shortForm(owned), shortForm(needed));
}

void PlayOnce(SkeletonGraphic& effect, std::string_view animation) {
  effect.SetActive(true);
  effect.Play(animation);
}

}  // namespace

// Slots are used again after a flight, which leaves them at the target, shrunk and transparent.
// The home position is recorded on the first call, before a flight can move the slot, and every
// call restores position, scale and alpha.
void BreakThroughItem::Init(const Article& cost, int ordinal) {
  RectTransform& rect = group->GetRect();
  if (!home_) home_ = rect.AnchoredPosition();
  rect.SetAnchoredPosition(*home_);
  GetNode().SetLocalScale(kSlotScale);
  group->SetAlpha(1);
  ComUtil::IsSupplies(cost.id) ? ShowSupply(cost) : ShowMonster(cost.id, ordinal);
  // Must follow the two branches above, which decide on the progress text. The level therefore
  // appears only on a monster that the player has.
  levelText->SetActive(!progressText->ActiveSelf());
}

void BreakThroughItem::ShowSupply(const Article& cost) {
  qualityImage->SetSprite(SpriteAtlasUtil::GetObjectBox(1));
  objectIcon->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(cost.id));
  progressText->SetActive(true);
  progressText->SetText(Progress(ComUtil::GetSuppliesValue(static_cast<data::Variable>(cost.id)), cost.count));
}

void BreakThroughItem::ShowMonster(int id, int ordinal) {
  const Ref<MyMonsterData> kind = MyMonsterModel::GetDesignatedIDMonster(id);
  qualityImage->SetSprite(SpriteAtlasUtil::GetObjectBox(kind->objectData->rarity));
  objectIcon->SetSprite(SpriteAtlasUtil::GetMonsterAvatar(id));
  levelText->SetText(Format("LV.{0}", kind->objectData->level));
  // With two of the kind owned, the slots with ordinals 1 and 2 show as filled, and the one with
  // ordinal 3 shows 0 of 1.
  progressText->SetActive(kind->Count() < ordinal);
  progressText->SetText(Progress(0, 1));
}

// Joined tweens run beside the one appended before them: half a second of backing away, then a
// dive of 0.2 seconds. The whole flight takes 0.7 seconds, so an impact at 0.6 falls within the
// dive.
Sequence BreakThroughItem::FlyInto(Vec3 target) {
  constexpr float kRunUp = 0.2f;
  Node& node = GetNode();
  const Vec3 away = node.Position() + kRunUp * glm::normalize(node.Position() - target);
  return Sequence()
      .Append(Tweens::Move(node, away, 0.5f))
      .Join(Tweens::Scale(node, 0.9f, 0.5f))
      .Append(Tweens::Move(node, target, 0.2f).SetEase(Ease::InCubic))
      .Join(Tweens::Fade(group, 0.3f, 0.2f))
      .Join(Tweens::Scale(node, 0.2f, 0.2f).SetEase(Ease::InCubic))
      .AppendCallback(Guarded(this, [this] { group->SetAlpha(0); }));
}

void MonsterbreakthroughUICtrl::OnCreate() {
  breakThroughButton->onClick.Add(this, &MonsterbreakthroughUICtrl::OnBreakThroughButtonClick);
  backButton->onClick.Add(this, [this] { Close(); });
  helpButton->onClick.Add(this, [] {
    GameAnalysisMgr::GameAnalysisMethod(kHelpEvent);
    UIMgr::ShowUI<IntroduceUICtrl>()->SetText(L10Mgr::GetText(kHelpTitleText), L10Mgr::GetText(kHelpText));
  });
}

void MonsterbreakthroughUICtrl::OnShow(Ref<MyMonsterData> kind) {
  breakThroughMonsterData = std::move(kind);
  const auto row = TableDataMgr::GetSingleMonsterBreakthroughTableData(breakThroughMonsterData->Id());
  const auto target = TableDataMgr::GetSingleMapObjectTableData(row->targetMonster);
  ShowControls(true);
  goldBar->SetValueWithoutAnimation(ComUtil::GetSuppliesValue(data::VariableMoney));
  breakThroughBar->Refresh();
  targetLevelText->SetText(Format("Lv.{0}", target->level));
  targetQualityImage->SetSprite(SpriteAtlasUtil::GetObjectRarity2(target->rarity));
  ShowMonsterFigure(*skeletonGraphic, target->id);
  // Swell leaves the figure opaque, so a window shown again has to fade it back.
  skeletonGraphic->SetAlpha(kGhostAlpha);
  costList = CostsOf(*row);
  InitBreakThrough();
  InitAnimation();
}

// Hiding the window can stop the sequence at any point, so the scales are reset here and not left
// to its last steps.
void MonsterbreakthroughUICtrl::InitAnimation() {
  closeButton->SetActive(false);
  breakThroughButton->SetActive(true);
  for (const auto& effect : {baoSkeleton, shanSkeleton}) effect->SetActive(false);
  skeletonGraphic->GetNode().SetLocalScale(1);
  targetLevelText->GetNode().SetLocalScale(1);
}

void MonsterbreakthroughUICtrl::InitBreakThrough() {
  const std::vector<Article>& costs = costList;
  breakThroughText->SetText(std::to_string(ComUtil::GetSuppliesValue(data::VariableBreakthroughMaterial)));
  // Costs beyond the number of slots are not shown, and slots beyond the number of costs are
  // hidden.
  slotCount_ = static_cast<int>(std::min(costs.size(), breakThroughList.size()));
  int monsters = 0;
  for (int i = 0; i < std::ssize(breakThroughList); ++i) {
    breakThroughList[i]->SetActive(i < slotCount_);
    if (i >= slotCount_) continue;
    // Counted before Init, so the first monster gets ordinal 1. A supply is handed the running
    // count too, but Init does not use it there.
    if (!ComUtil::IsSupplies(costs[i].id)) ++monsters;
    breakThroughList[i]->Init(costs[i], monsters);
  }
  skeletonCanvasGroup->SetAlpha(kGhostCanvasAlpha);
}

void MonsterbreakthroughUICtrl::ShowControls(bool shown) {
  backButton->SetActive(shown);
  helpButton->SetActive(shown);
  breakThroughBar->SetActive(shown);
  goldBar->SetActive(shown);
  // The stones' count beneath their bar goes with it: the breakthrough has spent some, and it would stand alone saying
  // what the player had.
  breakThroughText->SetActive(shown);
  // Also keeps a second tap from sending another request while the sequence plays.
  breakThroughButton->SetInteractable(shown);
}

void MonsterbreakthroughUICtrl::OnBreakThroughButtonClick() {
  if (IsClosing()) return;
  // A refused request leaves the window as it was, with only a message, since nothing has been
  // hidden or moved yet.
  if (!MyMonsterModel::Server_RequestBreakThroughMonster(breakThroughMonsterData->Id(), "生物突破"))
    return Hud::Toast(kShortText);
  PlayBreakThroughAnimation();
}

// Flights start at running sums of their gaps, but the pulse, burst and end keep fixed times from
// the tap, whatever the number of slots. With seven slots the last flight ends at 1.155 + 0.7 =
// 1.855 seconds, ahead of the pulse at 2.6.
void MonsterbreakthroughUICtrl::PlayBreakThroughAnimation() {
  ShowControls(false);
  const Sequence show;
  float start = 0;
  for (int i = 0; i < slotCount_; ++i) {
    start += GapBefore(i, slotCount_);
    const bool isLast = i == slotCount_ - 1;
    const Sequence flight = breakThroughList[i]->FlyInto(skeletonGraphic->GetNode().Position());
    if (isLast) flight.AppendCallback(Guarded(this, [this] { PlayOnce(*shanSkeleton, "g"); }));
    show.Insert(start, flight).Insert(start + kImpactDelay, Swell(isLast));
  }

  Node& level = targetLevelText->GetNode();
  // The level grows until 3.6 seconds and is at its smallest at 3.7, just when the burst fires,
  // then settles by 3.9.
  show.Insert(kPulseTime, Sequence()
                              .Append(Tweens::Scale(level, 1.3f, 1))
                              .Append(Tweens::Scale(level, 0.6f, 0.1f))
                              .Append(Tweens::Scale(level, 1.1f, 0.1f))
                              .Append(Tweens::Scale(level, 1, 0.1f)));
  show.InsertCallback(kBurstTime, Guarded(this, [this] { Burst(); }));
  show_ = show.InsertCallback(kEndTime, Guarded(this, [this] {
                                closeButton->SetActive(true);
                                breakThroughButton->SetActive(false);
                              }));
}

// The figure turns opaque at the peak of the first swell, and later swells merely set the same
// alpha again. The last one grows larger and takes a full second to settle.
Tween MonsterbreakthroughUICtrl::Swell(bool isLast) {
  Node& figure = skeletonGraphic->GetNode();
  return Sequence()
      .Append(Tweens::Scale(figure, isLast ? 1.3f : 1.1f, 0.2f))
      .AppendCallback(Guarded(this, [this] { skeletonGraphic->SetAlpha(1); }))
      .Append(Tweens::Scale(figure, 1, isLast ? 1 : 0.1f));
}

void MonsterbreakthroughUICtrl::Burst() {
  constexpr float kSeconds = 0.3f;
  constexpr float kStrength = 10;
  constexpr int kVibrato = 20;
  PlayOnce(*baoSkeleton, "bao");
  AnimMgr::PlayShakeAnimation(shake, kSeconds, kStrength, kVibrato);
}
