/*
 * Announces a newly granted defence building in an animated popup and can lead the player to that
 * building on the defence map. OnShow fills the widgets, resets what the last showing left behind
 * and starts a timeline, at whose end the buttons begin to work. The go button then either
 * finishes a tutorial step or loads the defence map. In the second case leading_ and showing_
 * carry the request across the load, until the defence screen is on top and the camera can glide
 * to the building. Both outlive a single showing, as their listeners are added once in OnCreate.
 */
#include "game/collection/defen_item_unlock_ui_ctrl.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/random.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "game/app/game_mgr.h"
#include "game/collection/museum_model.h"
#include "game/hud/hud_util.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/input/click_object_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/object_menu.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_model.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/text_expansion.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(DefenItemUnlockUICtrl)
REGISTER_COMPONENT(DefenItemUnlockView)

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
// The closed frame, a tenth of its height; PlayShowAnimation unfolds it from here.
constexpr Vec3 kShutScale{1, 0.1f, 1};

bool IsAtAnnounceStep() {
  // The section may be absent, and a locked one does not count even if its index matches.
  const auto section = NoviceGuideSystem::GetSection(NoviceGuideSection::RepairTower);
  return section && section->state != NoviceGuideState::Locked && section->currentIndex == kAnnounceStep;
}

Action Showing(Handle<Node> node) {
  return Guarded(node, [node] { node->SetActive(true); });
}

/// Shows the node, which overshoots to `peak`; `atPeak` runs there.
Tween PopIn(Node& node, float peak, Action atPeak = [] {}) {
  // These two lines run while the timeline is being built, not when the sequence plays. The node
  // is therefore hidden right away and stays so until its turn comes.
  node.SetActive(false);
  node.SetLocalScale(0.5f);
  // Takes two beats, 6 FT in all, with atPeak running after the first.
  return Sequence()
      .AppendCallback(Showing(node))
      .Append(Tweens::Scale(node, peak, kBeat))
      .AppendCallback(std::move(atPeak))
      .Append(Tweens::Scale(node, 1, kBeat));
}

}  // namespace

/// The one of the defence map's buildings of the type on its open land that the announcement speaks of: a site for a
/// building of the first level, which its repair puts up, else a building below the level now granted; any other
/// on open land when there is none of those. None when the open land holds none of the type.
Loan<MapObject> DefenItemUnlockUICtrl::BuildingToShow(const MapObjectTableData& building) {
  if (!MapMgr::fightDefMapLoad) return {};
  std::vector<Loan<MapObject>> open = MapMgr::fightDefMapLoad->GetMapObjectListByObjectType(building.objectType);
  // Land that is not yet purified is left out, so the camera is not led to a building there.
  std::erase_if(open, [](const Loan<MapObject>& object) { return !object->IsPurified(); });
  const auto first = [&](auto&& is) -> Loan<MapObject> {
    const auto found = std::ranges::find_if(open, is);
    return found != open.end() ? *found : Loan<MapObject>();
  };
  const auto site = first([](const Loan<MapObject>& object) { return object->Data()->IsRuins(); });
  const auto below = first([&](const Loan<MapObject>& object) {
    return !object->Data()->IsRuins() && object->Data()->basicTableData->level < building.level;
  });
  // For level 1 a ruin comes first, for higher levels a standing building of a lower level. With a
  // ruin and a level 2 building on open land, level 3 picks the building and level 1 the ruin.
  if (const Loan<MapObject> named = building.level == 1 ? (site ? site : below) : (below ? below : site)) return named;
  return open.empty() ? Loan<MapObject>() : open.front();
}

void DefenItemUnlockUICtrl::OnCreate() {
  view->goRepairButton->onClick.Add(this, &DefenItemUnlockUICtrl::OnGoRepairButtonClick);
  view->laterButton->onClick.Add(this, &DefenItemUnlockUICtrl::OnLaterButtonClick);
  TextExpansion::SetText(view->newTipText, kNewTipText);
  TextExpansion::SetText(view->laterButtonText, kLaterButtonText);
  MapMgr::Event_OnMapLoadingProcessFinished.Add(this, [this] {
    // The exchange clears leading_ on whichever map load finishes next, so a request does not
    // survive into a later visit. If that load led elsewhere than to the defence map, it is
    // dropped.
    showing_ = std::exchange(leading_, false) && GameMgr::GetGameState() == GameState::FightDefMap;
    ShowTheBuildingInView();
  });
  // A second chance: when another screen covers the defence screen as the load finishes, showing_
  // stays set and the attempt is repeated once that screen closes.
  UIMgr::Event_UIBecameTopCauseByOtherUIClose.Add(this, [this](UIBase&) { ShowTheBuildingInView(); });
}

/// The summary of the defences since the last look opens with the map, and would hide the outlined building and its
/// actions until it was closed.
void DefenItemUnlockUICtrl::ShowTheBuildingInView() {
  if (!showing_) return;
  if (GameMgr::GetGameState() != GameState::FightDefMap) {
    showing_ = false;
    return;
  }
  const Handle<UIBase> top = UIMgr::CurrentUI();
  // Returns with showing_ still set, so the next screen to close tries again.
  if (!top || top->Name() != UIMgr::GetUIName<DefensiveSceneUICtrl>()) return;
  // Cleared before acting, so that later screen changes do not move the camera a second time.
  showing_ = false;
  ShowTheBuilding();
}

void DefenItemUnlockUICtrl::OnLaterButtonClick() { HideThisUI(); }

void DefenItemUnlockUICtrl::OnShow(Ref<const MapObjectTableData> item) {
  // During the repair tutorial the popup speaks of the tutorial tower, whatever item it was opened
  // with. An id of 0 keeps the given item.
  if (NoviceGuideSystem::IsRunning(NoviceGuideSection::RepairTower) && IsAtAnnounceStep()) {
    if (const int id = MuseumModel::GetMappingIdByType(MuseumModel::kTutorialTowerType))
      item = TableDataMgr::GetSingleMapObjectTableData(id);
  }
  Fill(*item);
  // Has to come before PlayShowAnimation, whose tweens start from the values set here.
  ResetForShow();
  PlayShowAnimation();
  SoundMgr::PlayGameVioce(Sounds::kUnlock);
}

void DefenItemUnlockUICtrl::OnHide() {
  animation_.Kill();
  // The pulse started in Offer is not part of animation_, so killing the timeline alone would
  // leave it running.
  Tweens::Kill(view->newTipImage);
}

void DefenItemUnlockUICtrl::Fill(const MapObjectTableData& item) {
  // The item refers to the building it grants through mappingObject; BuildingToShow later searches
  // by this building's type and level.
  building_ = TableDataMgr::GetSingleMapObjectTableData(item.mappingObject);
  const int level = TableDataMgr::GetSingleMapObjectTableData(item.mappingObject)->level;
  view->iconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(item.id));
  // Relies on the levels of a building having consecutive ids, so that the id before the granted
  // one is its previous level.
  view->lastDefIcon->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(item.mappingObject - 1));
  view->nextDefIcon->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(item.mappingObject));
  // The item's own level, which is separate from the building's level used in the lines below.
  TextExpansion::SetText(view->levelText, kLevelText, item.level);
  TextExpansion::SetText(view->lastDefLevelText, kLevelText, level - 1);
  TextExpansion::SetText(view->nextDefLevelText, kLevelText, level);
  // Level 1 is reached by repairing a ruin, so the texts speak of repair there and of an upgrade
  // from level 2 on.
  TextExpansion::SetText(view->toNextText, level == 1 ? kCanRepairText : kCanUpgradeText);
  TextExpansion::SetText(view->goRepairButtonText, level == 1 ? kGoRepairText : kGoUpgradeText);
}

void DefenItemUnlockUICtrl::ResetForShow() {
  // Stops tweens left from an earlier showing first; they would otherwise overwrite the values set
  // below.
  OnHide();
  // Undoes HideThisUI, which switches input off for the closing animation.
  UICanvas()->receivesInput = true;
  view->buttons->interactable = false;
  view->buttons->SetActive(false);
  view->effectSkeleton->SetActive(false);
  view->maskImage->SetAlpha(0);
  view->bgTrans->GetNode().SetLocalScale(kShutScale);
  // The closing animation fades these groups and the labels below to 0, so a popup shown again
  // would stay invisible without this.
  for (const auto& group : {view->bgTrans, view->pictures}) group->SetAlpha(1);
  for (const auto& label : {view->titleText, view->desText, view->toNextText}) label->SetActive(false);
  for (const auto& label : {view->titleText, view->desText, view->toNextText, view->levelText, view->lastDefLevelText,
                            view->nextDefLevelText})
    label->SetAlpha(1);
}

void DefenItemUnlockUICtrl::PlayShowAnimation() {
  Node& frame = view->bgTrans->GetNode();
  // The pieces overlap on purpose. The last one starts at 18 FT and lasts 6 FT, so OnShown runs at
  // 24 FT, while Offer runs at that icon's peak, at 21 FT.
  animation_ = Sequence()
                   .Insert(0, Tweens::Fade(view->maskImage, kMaskAlpha, 2 * kBeat))
                   .InsertCallback(5 * FT, Showing(view->titleText->GetNode()))
                   .Insert(5 * FT, Tweens::Scale(frame, Vec3(1, 1.05f, 1), kBeat))
                   .Insert(8 * FT, Tweens::Scale(frame, 1, kBeat))
                   .Insert(8 * FT, PopIn(view->iconImage->GetNode(), 1.2f, Showing(view->desText->GetNode())))
                   .Insert(11 * FT, PopIn(*view->newTipImage, 1.2f))
                   .Insert(14 * FT, PopIn(view->lastDefIcon->GetNode(), 1.1f))
                   .Insert(16 * FT, SlideArrowIn())
                   .Insert(18 * FT, PopIn(view->nextDefIcon->GetNode(), 1.1f, Guarded(this, [this] { Offer(); })))
                   .OnComplete(Guarded(this, [this] { OnShown(); }));
}

Tween DefenItemUnlockUICtrl::SlideArrowIn() {
  constexpr float kStartX = -32;
  constexpr float kOvershootX = 22;
  Node& arrow = view->arrowImage->GetNode();
  // The starting pose is set while the timeline is being built; an alpha of 0 hides the arrow
  // until its turn at 16 FT.
  arrow.SetLocalScale(Vec3(1.2f, 0.7f, 1));
  view->arrowImage->GetRect().SetAnchoredPosition({kStartX, view->arrowImage->GetRect().AnchoredPosition().y});
  view->arrowImage->SetAlpha(0);
  // The arrow slides from -32 past its place to 22 in one beat while stretching, then settles at 0
  // with its normal scale within one FT.
  return Sequence()
      .AppendCallback(Showing(view->toNextText->GetNode()))
      .Append(Tweens::AnchoredMoveX(arrow, kOvershootX, kBeat))
      .Join(Tweens::Fade(view->arrowImage, 1, kBeat))
      .Join(Tweens::Scale(arrow, Vec3(0.8f, 1.2f, 1), kBeat))
      .Append(Tweens::AnchoredMoveX(arrow, 0, FT))
      .Join(Tweens::Scale(arrow, 1, FT));
}

void DefenItemUnlockUICtrl::Offer() {
  view->buttons->SetActive(true);
  // Runs on its own, because an endless loop inside the timeline would keep it from completing.
  // The tip's PopIn ended at 17 FT, so the two do not compete for its scale.
  Tweens::Scale(view->newTipImage, 1.2f, Random::Range(1.25f, 1.5f)).SetLoops(Tween::kForever, LoopType::Yoyo);
}

void DefenItemUnlockUICtrl::OnShown() {
  view->effectSkeleton->SetActive(true);
  view->effectSkeleton->Play("idle");
  if (NoviceGuideMgr::CanRepairTowerTutorial() && IsAtAnnounceStep()) {
    Hud::ReportWithLevel(kTutorialEvent);
    NoviceGuideSystem::UnlockTheGuide(kGoStep);
  }
  // The buttons have been visible since Offer but react from here on, after the tutorial step that
  // points at them has been unlocked.
  view->buttons->interactable = true;
}

void DefenItemUnlockUICtrl::OnGoRepairButtonClick() {
  // The defences cannot be entered during an attack; the toast names the attacker and the popup
  // stays open.
  if (BattleModel::BeAttacking())
    return Hud::Toast(kUnderAttackText, BattleModel::BeAttackingData().player().nickname());
  Hud::ReportWithLevel(kGoEvent);
  if (!NoviceGuideMgr::CanRepairTowerTutorial()) {
    // Must be set before the load starts, since the listener for the finished load reads and
    // clears it.
    leading_ = true;
    return GameMgr::InFightDefScene();
  }
  NoviceGuideSystem::FinishTheGuide(kGoStep);
  HideThisUI();
}

/// Brings the building into view and opens its actions, as a tap on it would. The glide to the view that the map
/// remembers, begun by the same load, would carry the camera off it again.
void DefenItemUnlockUICtrl::ShowTheBuilding() {
  constexpr float kGlideSeconds = 0.6f;
  // Nothing happens when no popup has named a building yet or when the map holds none of its type
  // on open land.
  const Loan<MapObject> object = building_ ? BuildingToShow(*building_) : nullptr;
  if (!object) return;
  ScreenGestureTool::StopCamera();
  const Vec2 where{object->GetNode().Position()};
  ScreenGestureTool::MoveCamera({where, ScreenGestureTool::kCameraDepth}, kGlideSeconds, [object] {
    // Checked again because the player may have left the map, or the object may be gone, after the
    // 0.6 s glide.
    if (!object || GameMgr::GetGameState() != GameState::FightDefMap) return;
    if (object->Data()->basicTableData->haveSelectBox) ClickObjectMgr::DrawOutLine(object);
    MapMgr::ClickUpgradeMapObject(object);
  });
}

void DefenItemUnlockUICtrl::HideThisUI() {
  constexpr float kMaskSeconds = 0.3f;
  // Keeps a second tap from starting the closing again while it is already running.
  view->buttons->interactable = false;
  // The mask is gone in 0.3 s and the frame soon after, while the popup stays for more than half a second: a tap
  // meant for the screen that comes to light below, such as the Claim of the sign-in, goes to it.
  UICanvas()->receivesInput = false;
  // Covers a popup that closes while the tutorial still stands at the announcement, so that the
  // tutorial can go on to its next step.
  if (IsAtAnnounceStep()) NoviceGuideSystem::UnlockTheGuide(kGoStep);
  Tweens::Kill(view->newTipImage);
  // The pulse may have been stopped at any size up to 1.2, so the scale is put back by hand.
  view->newTipImage->SetLocalScale(1);

  Node& frame = view->bgTrans->GetNode();
  const Sequence steps = Sequence().Append(Tweens::Fade(view->maskImage, 0, kMaskSeconds));
  for (const auto& label : {view->titleText, view->desText, view->toNextText, view->levelText, view->lastDefLevelText,
                            view->nextDefLevelText})
    steps.Join(Tweens::Fade(label, 0, kBeat));
  // After the mask has faded for 0.3 s, the frame swells for 2 FT and shrinks for 3 FT. The
  // interval adds another 3 FT, so Hide runs 0.3 s and 8 FT after the start.
  animation_ = steps.Insert(kMaskSeconds, Tweens::Fade(view->pictures, 0, kBeat))
                   .Insert(kMaskSeconds, Tweens::Scale(frame, 1.05f, 2 * FT))
                   .Insert(kMaskSeconds + 2 * FT, Tweens::Scale(frame, 0.1f, kBeat))
                   .Insert(kMaskSeconds + 2 * FT, Tweens::Fade(view->bgTrans, 0, kBeat))
                   .AppendInterval(kBeat)
                   .OnComplete(Guarded(this, [this] { Hide(); }));
}
