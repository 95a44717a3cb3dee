#include "game/collection/defen_item_unlock_ui_ctrl.h"

#include "base/random.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "game/app/game_mgr.h"
#include "game/collection/museum_model.h"
#include "game/hud/hud_util.h"
#include "game/pvp/battle_model.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/text_expansion.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(DefenItemUnlockUICtrl)

namespace {

using ComUtil::FT;

constexpr TextId kLevelText{201000004};
constexpr TextId kUnderAttackText{213000044};
constexpr TextId kCanUpgradeText{219000008};
constexpr TextId kCanRepairText{219000009};
constexpr TextId kGoUpgradeText{219000012};
constexpr TextId kGoRepairText{219000013};
constexpr TextId kNewTipText{219000007};
constexpr TextId kLaterButtonText{219000011};
constexpr int kTutorialEvent = 10046;
constexpr int kGoEvent = 10048;
// The steps of the repair tutorial that wait for this screen, and that point at its button.
constexpr int kAnnounceStep = 13040;
constexpr int kGoStep = 13050;
constexpr float kMaskAlpha = 0.75f;
constexpr float kBeat = 3 * FT;
constexpr Vec3 kShutScale{1, 0.1f, 1};

bool IsAtAnnounceStep() {
  const auto section = NoviceGuideSystem::GetSection(NoviceGuideSection::RepairTower);
  return section && section->state != NoviceGuideState::Locked && section->currentIndex == kAnnounceStep;
}

Action Showing(Handle<Node> node) {
  return Guarded(node, [node] { node->SetActive(true); });
}

/// Shows the node, which overshoots to `peak`; `atPeak` runs there.
Tween PopIn(Node& node, float peak, Action atPeak = [] {}) {
  node.SetActive(false);
  node.SetLocalScale(0.5f);
  return Sequence()
      .AppendCallback(Showing(node))
      .Append(Tweens::Scale(node, peak, kBeat))
      .AppendCallback(std::move(atPeak))
      .Append(Tweens::Scale(node, 1, kBeat));
}

}  // namespace

void DefenItemUnlockUICtrl::OnCreate() {
  goRepairButton->onClick.Add(this, &DefenItemUnlockUICtrl::OnGoRepairButtonClick);
  laterButton->onClick.Add(this, &DefenItemUnlockUICtrl::OnLaterButtonClick);
  TextExpansion::SetText(newTipText, kNewTipText);
  TextExpansion::SetText(laterButtonText, kLaterButtonText);
}

void DefenItemUnlockUICtrl::OnLaterButtonClick() { HideThisUI(); }

void DefenItemUnlockUICtrl::OnShow(Ref<const MapObjectTableData> item) {
  if (NoviceGuideSystem::IsRunning(NoviceGuideSection::RepairTower) && IsAtAnnounceStep()) {
    if (const int id = MuseumModel::GetMappingIdByType(MuseumModel::kTutorialTowerType))
      item = TableDataMgr::GetSingleMapObjectTableData(id);
  }
  Fill(*item);
  ResetForShow();
  PlayShowAnimation();
  SoundMgr::PlayGameVioce(Sounds::kUnlock);
}

void DefenItemUnlockUICtrl::OnHide() {
  animation_.Kill();
  Tweens::Kill(newTipImage);
}

void DefenItemUnlockUICtrl::Fill(const MapObjectTableData& item) {
  const int level = TableDataMgr::GetSingleMapObjectTableData(item.mappingObject)->level;
  iconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(item.id));
  lastDefIcon->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(item.mappingObject - 1));
  nextDefIcon->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(item.mappingObject));
  TextExpansion::SetText(levelText, kLevelText, item.level);
  TextExpansion::SetText(lastDefLevelText, kLevelText, level - 1);
  TextExpansion::SetText(nextDefLevelText, kLevelText, level);
  TextExpansion::SetText(toNextText, level == 1 ? kCanRepairText : kCanUpgradeText);
  TextExpansion::SetText(goRepairButtonText, level == 1 ? kGoRepairText : kGoUpgradeText);
}

void DefenItemUnlockUICtrl::ResetForShow() {
  OnHide();
  buttons->interactable = false;
  buttons->SetActive(false);
  effectSkeleton->SetActive(false);
  maskImage->SetAlpha(0);
  bgTrans->GetNode().SetLocalScale(kShutScale);
  for (const auto& group : {bgTrans, pictures}) group->SetAlpha(1);
  for (const auto& label : {titleText, desText, toNextText}) label->SetActive(false);
  for (const auto& label : {titleText, desText, toNextText, levelText, lastDefLevelText, nextDefLevelText})
    label->SetAlpha(1);
}

void DefenItemUnlockUICtrl::PlayShowAnimation() {
  Node& frame = bgTrans->GetNode();
  animation_ = Sequence()
                   .Insert(0, Tweens::Fade(maskImage, kMaskAlpha, 2 * kBeat))
                   .InsertCallback(5 * FT, Showing(titleText->GetNode()))
                   .Insert(5 * FT, Tweens::Scale(frame, Vec3(1, 1.05f, 1), kBeat))
                   .Insert(8 * FT, Tweens::Scale(frame, 1, kBeat))
                   .Insert(8 * FT, PopIn(iconImage->GetNode(), 1.2f, Showing(desText->GetNode())))
                   .Insert(11 * FT, PopIn(*newTipImage, 1.2f))
                   .Insert(14 * FT, PopIn(lastDefIcon->GetNode(), 1.1f))
                   .Insert(16 * FT, SlideArrowIn())
                   .Insert(18 * FT, PopIn(nextDefIcon->GetNode(), 1.1f, Guarded(this, [this] { Offer(); })))
                   .OnComplete(Guarded(this, [this] { OnShown(); }));
}

Tween DefenItemUnlockUICtrl::SlideArrowIn() {
  constexpr float kStartX = -32;
  constexpr float kOvershootX = 22;
  Node& arrow = arrowImage->GetNode();
  arrow.SetLocalScale(Vec3(1.2f, 0.7f, 1));
  arrowImage->GetRect().SetAnchoredPosition({kStartX, arrowImage->GetRect().AnchoredPosition().y});
  arrowImage->SetAlpha(0);
  return Sequence()
      .AppendCallback(Showing(toNextText->GetNode()))
      .Append(Tweens::AnchoredMoveX(arrow, kOvershootX, kBeat))
      .Join(Tweens::Fade(arrowImage, 1, kBeat))
      .Join(Tweens::Scale(arrow, Vec3(0.8f, 1.2f, 1), kBeat))
      .Append(Tweens::AnchoredMoveX(arrow, 0, FT))
      .Join(Tweens::Scale(arrow, 1, FT));
}

void DefenItemUnlockUICtrl::Offer() {
  buttons->SetActive(true);
  Tweens::Scale(newTipImage, 1.2f, Random::Range(1.25f, 1.5f)).SetLoops(Tween::kForever, LoopType::Yoyo);
}

void DefenItemUnlockUICtrl::OnShown() {
  effectSkeleton->SetActive(true);
  effectSkeleton->Play("idle");
  if (NoviceGuideMgr::CanRepairTowerTutorial() && IsAtAnnounceStep()) {
    Hud::ReportWithLevel(kTutorialEvent);
    NoviceGuideSystem::UnlockTheGuide(kGoStep);
  }
  buttons->interactable = true;
}

void DefenItemUnlockUICtrl::OnGoRepairButtonClick() {
  if (BattleModel::BeAttacking())
    return Hud::Toast(kUnderAttackText, BattleModel::BeAttackingData().player().nickname());
  Hud::ReportWithLevel(kGoEvent);
  if (!NoviceGuideMgr::CanRepairTowerTutorial()) return GameMgr::InFightDefScene();
  NoviceGuideSystem::FinishTheGuide(kGoStep);
  HideThisUI();
}

void DefenItemUnlockUICtrl::HideThisUI() {
  constexpr float kMaskSeconds = 0.3f;
  buttons->interactable = false;
  if (IsAtAnnounceStep()) NoviceGuideSystem::UnlockTheGuide(kGoStep);
  Tweens::Kill(newTipImage);
  newTipImage->SetLocalScale(1);

  Node& frame = bgTrans->GetNode();
  const Sequence steps = Sequence().Append(Tweens::Fade(maskImage, 0, kMaskSeconds));
  for (const auto& label : {titleText, desText, toNextText, levelText, lastDefLevelText, nextDefLevelText})
    steps.Join(Tweens::Fade(label, 0, kBeat));
  animation_ = steps.Insert(kMaskSeconds, Tweens::Fade(pictures, 0, kBeat))
                   .Insert(kMaskSeconds, Tweens::Scale(frame, 1.05f, 2 * FT))
                   .Insert(kMaskSeconds + 2 * FT, Tweens::Scale(frame, 0.1f, kBeat))
                   .Insert(kMaskSeconds + 2 * FT, Tweens::Fade(bgTrans, 0, kBeat))
                   .AppendInterval(kBeat)
                   .OnComplete(Guarded(this, [this] { Hide(); }));
}
