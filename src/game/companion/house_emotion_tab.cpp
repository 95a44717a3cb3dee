/*
 * Fills a scroll list with emotion cells and answers a tap on one: a locked emotion shows a tip
 * and shakes its lock, an unlocked one without the mark receives it. The choice itself lives in
 * the isSelectd flags of the model's emotion records, so the view changes those flags and the
 * cells draw themselves from them.
 */
#include "game/companion/house_emotion_tab.h"

#include "engine/tween/widget_tweens.h"
#include "framework/sprite_util.h"
#include "game/companion/vuzi_model.h"

REGISTER_COMPONENT(VuziHouseUI_Emotion_Item)
REGISTER_COMPONENT(VuziHouseUI_EmotionInterface)

namespace {

constexpr Vec2 kIconSize{136};
/// From a cell's middle to the tip's lower edge.
constexpr Vec3 kTipOffset{0, 62, 0};
constexpr float kQuick = 0.0666f, kSlow = 0.0999f, kSettle = 0.1665f;
constexpr float kWiggleDegrees = 15;

}  // namespace

void VuziHouseUI_Emotion_Item::OnAwake() {
  selectImageColor = selectdImage->GetColor();
  selectLightImageColor = selectdLightImage->GetColor();
  itemButton->onClick.Add(this, [this] { Event_ItemClick.Raise(*this); });
}

void VuziHouseUI_Emotion_Item::Show(Ref<VuziEmotionData> emotion) {
  data_ = std::move(emotion);
  ImageExpand::SetSpriteWithSize(*iconImage, data_->Icon(), kIconSize);
  // A fade still running from before would go on dimming the colours that are put back below.
  Tweens::Kill(selectdImage);
  Tweens::Kill(selectdLightImage);
  selectdImage->SetActive(data_->isSelectd);
  selectdImage->SetColor(selectImageColor);
  selectdLightImage->SetColor(selectLightImageColor);
  lockSceneObject->SetActive(!data_->IsUnlock());
}

void VuziHouseUI_Emotion_Item::Pop() {
  Node& button = itemButton->GetNode();
  button.SetLocalScale(0.95f);
  Sequence().Append(Tweens::Scale(button, 1.05f, kSlow)).Append(Tweens::Scale(button, 1, kQuick));
}

void VuziHouseUI_Emotion_Item::FadeMark() {
  Tweens::Fade(selectdLightImage, 0, kSlow);
  // By the time the fade ends, Mark has cleared this record's flag, so Show hides the mark and
  // restores its full colours for the next use.
  Tweens::Fade(selectdImage, 0, kSlow).OnComplete(Guarded(this, [this] { Show(data_); }));
}

void VuziHouseUI_Emotion_Item::WiggleLock() {
  Tweens::Kill(lockTrans);
  // A killed swing can stop at any angle, and the new one has to start from upright.
  lockTrans->SetLocalRotation(Vec3(0));
  constexpr int kSwings = 6;
  // An even number of swings ends where it began: 0 to 15 degrees and back, three times, in about
  // 0.6 seconds.
  Tweens::LocalRotate(lockTrans, {0, 0, kWiggleDegrees}, kSlow).SetLoops(kSwings, LoopType::Yoyo);
}

void VuziHouseUI_EmotionInterface::OnAwake() {
  kDScrollView->OnNewCell<VuziHouseUI_Emotion_Item>([this](VuziHouseUI_Emotion_Item& cell) {
    cell.Event_ItemClick.Add(this, &VuziHouseUI_EmotionInterface::OnItemClick);
  });
}

void VuziHouseUI_EmotionInterface::Show() {
  const auto fill = [this](VuziHouseUI_Emotion_Item& cell, const Ref<VuziEmotionData>& emotion) {
    cell.Show(emotion);
    tipTrans->SetActive(false);
  };
  kDScrollView->Fill<VuziHouseUI_Emotion_Item>(VuziModel::VuziEmotionDataList(), fill);
  for (const auto& cell : kDScrollView->ItemList<VuziHouseUI_Emotion_Item>()) cell->Pop();
}

void VuziHouseUI_EmotionInterface::OnItemClick(VuziHouseUI_Emotion_Item& cell) {
  tipTrans->SetActive(false);
  if (!cell.Data()->IsUnlock()) {
    ShowTip(cell);
    cell.WiggleLock();
  } else if (!cell.Data()->isSelectd) {
    Mark(cell);
  }
}

void VuziHouseUI_EmotionInterface::ShowTip(const VuziHouseUI_Emotion_Item& cell) {
  tipAnimation_.Kill();
  tipTransText->SetText(cell.Data()->GetDes());
  Node& tip = tipTrans->GetNode();
  tip.SetActive(true);
  tip.SetPosition(cell.GetNode().ToWorld(Vec3(cell.ItemRect().LocalRect().Center(), 0) + kTipOffset));
  tip.SetLocalScale(0.5f);
  tipTrans->SetAlpha(0);
  tipAnimation_ = Sequence()
                      .Append(Tweens::Scale(tip, 1.1f, kQuick))
                      .Join(Tweens::Fade(tipTrans, 1, kQuick))
                      .Append(Tweens::Scale(tip, 1, kSettle));
}

void VuziHouseUI_EmotionInterface::Mark(VuziHouseUI_Emotion_Item& cell) {
  // The flag is how the old cell is found, so this has to run before the flags are rewritten
  // below.
  for (const auto& other : kDScrollView->ItemList<VuziHouseUI_Emotion_Item>()) {
    if (other->Data()->isSelectd) other->FadeMark();
  }
  for (const auto& emotion : VuziModel::VuziEmotionDataList()) emotion->isSelectd = emotion == cell.Data();
  cell.Show(cell.Data());
}
