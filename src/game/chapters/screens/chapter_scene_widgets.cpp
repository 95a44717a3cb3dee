/*
 * Drives three widgets of the chapter screen: the panel on the pressed object, the stage markers
 * and the time bar. The panel follows ClickObjectMgr's press event and keeps the object in
 * mapObject_, on which its delete and collect buttons act. The time bar counts whole seconds into
 * the chapter's own data and sets the state to Lose when the limit is used up.
 */
#include "game/chapters/screens/chapter_scene_widgets.h"

#include "base/debug.h"
#include "engine/scene/time.h"
#include "framework/time_util.h"
#include "game/chapters/chapter_model.h"
#include "game/creatures/centralized_harvest.h"
#include "game/hud/tips.h"
#include "game/map/input/click_object_mgr.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "l10n/text_expansion.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ChapterSceneView_ObjectInfoComponent)
REGISTER_COMPONENT(ChapterSceneView_ObjectiveComponent)
REGISTER_COMPONENT(ChapterSceneView_TimeBar)

namespace {

constexpr TextId kMonsterText{203000013};
constexpr TextId kLevelText{205000004};
constexpr float kTurnSeconds = 0.12f;
constexpr float kFoldSeconds = 0.24f;

}  // namespace

void ChapterSceneView_ObjectInfoComponent::OnAwake() {
  // The event may carry no object, and Show then empties the panel.
  ClickObjectMgr::Event_PressObject.Add(this, [this](Vec2, Loan<MapObject> object) { Show(object); });
  takeBackButton->onClick.Add(this, &ChapterSceneView_ObjectInfoComponent::TakeBack);
  deleteButton->onClick.Add(this, &ChapterSceneView_ObjectInfoComponent::Delete);
  collectButton->onClick.Add(this, [this] {
    if (mapObject_) MapMgr::CollectMapObjectCentrally(mapObject_);
  });
  Init();
}

void ChapterSceneView_ObjectInfoComponent::Show(Loan<MapObject> object) {
  mapObject_ = object;
  gradeImage->SetActive(static_cast<bool>(object));
  deleteButton->SetActive(object && object->Data()->basicTableData->canDelete);
  collectButton->SetActive(object && object->Data()->CanHarvest());
  // Everything below reads the object's data, so an empty one has to leave here, after the buttons
  // are hidden and the texts blanked.
  if (!object) {
    for (const auto& label : {objectNameText, objectDesText, objectLevelText}) label->SetText("");
    return;
  }
  const MapObjectTableData& row = *object->Data()->basicTableData;
  TextExpansion::SetText(objectNameText, TextId{row.name});
  TextExpansion::SetText(objectDesText, object->Data()->IsMonster() ? kMonsterText : TextId{row.describe});
  TextExpansion::SetText(objectLevelText, kLevelText, row.level);
  gradeImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(row.rarity));
}

void ChapterSceneView_ObjectInfoComponent::Delete() {
  if (!mapObject_) return;
  // An object whose row sets deleteSale isn't removed; the player gets a tip instead.
  if (mapObject_->Data()->basicTableData->deleteSale) return AnimMgr::ShowThirdLevelTip("需要确认删除页面!!!");
  MapMgr::RemoveGridEntityByMapObject(mapObject_);
  Init();
}

void ChapterSceneView_ObjectInfoComponent::TakeBack() {
  // A tap is ignored while fold_ holds a sequence, so two animations don't pull at the same panel.
  if (fold_) return;
  // The direction comes from the panel's present width, which is 1 when open and 0 when folded, so
  // no separate flag is kept.
  const bool folds = animationTrans->GetNode().LocalScale().x > 0.5f;
  // The panel's handle is captured by value, because the tween calls this after TakeBack has
  // returned. The share serves as both opacity and width.
  const auto open = [panel = animationTrans](float share) {
    panel->SetActive(true);
    panel->SetAlpha(share);
    panel->GetNode().SetLocalScale({share, 1, 1});
  };
  fold_ = Sequence()
              .Append(Tweens::LocalRotate(takeBackIconTrans, {0, 0, folds ? -180 : 0}, kTurnSeconds))
              .Append(Tweens::Value(folds ? 1.f : 0.f, folds ? 0.f : 1.f, kFoldSeconds, open)
                          .SetEase(folds ? Ease::OutBack : Ease::InBack))
              .SetTarget(*this);
}

void ChapterSceneView_ObjectiveComponent::OnAwake() {
  objectiveButton->onClick.Add([] { Debug::Log("展示关卡目标说明UI"); });
}

void ChapterSceneView_ObjectiveComponent::ShowStage(int stage) {
  // Stage 1 shows all the markers, and each further stage hides one more from the front: with
  // three markers, stage 2 leaves the second and third.
  for (int i = 0; i < std::ssize(stages); ++i) stages[i]->SetActive(stage <= i + 1);
}

void ChapterSceneView_TimeBar::OnAwake() {
  timeCountText->SetText("");
  addTimeButton->onClick.Add([] { ChapterModel::SetState(ChapterState::Pause); });
}

void ChapterSceneView_TimeBar::Init() {
  ShowTime();
  // Dropping the collected fraction makes the first second after a restart a full one.
  mTime_ = 0;
  TimerPause();
}

void ChapterSceneView_TimeBar::OnUpdate() {
  // Time is added only while the bar plays, since the first test ends the expression otherwise.
  if (!isPlay_ || (mTime_ += Time::Delta()) < 1) return;
  // The limit is tested before the timer is raised. With a limit of 60 the bar reaches 60, shows
  // nothing left for one more second, and then the chapter is lost.
  if (CurTime() >= ChapterModel::MaxTime()) {
    TimerPause();
    return ChapterModel::SetState(ChapterState::Lose);
  }
  ++CurTime();
  mTime_ = 0;
  ShowTime();
}

// Returning a reference lets OnUpdate raise the timer in the chapter's data directly. A current
// chapter must exist.
int& ChapterSceneView_TimeBar::CurTime() { return ChapterModel::CurChapterData()->timer; }

void ChapterSceneView_TimeBar::ShowTime() {
  const float seconds = CurTime();
  const float limit = ChapterModel::MaxTime();
  timeCountText->SetText(TimeUtil::ConvertSecondsToDateTimeString_DHMS(limit - seconds));
  // The bar fills with the time spent while the text gives the time left: 45 of 60 seconds fill
  // 0.75 and leave 15. A limit of 0 would otherwise divide by zero.
  sliderValue->SetFillAmount(limit > 0 ? seconds / limit : 0);
}
