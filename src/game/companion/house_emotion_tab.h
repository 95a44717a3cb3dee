// The house screen's tab with the companion's emotions, of which one is marked.
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "engine/tween/tween.h"
#include "game/companion/vuzi_emotion_data.h"
#include "ui/kd_scroll_view.h"

class VuziHouseUI_Emotion_Item : public KDScrollViewItem {
 public:
  Event<VuziHouseUI_Emotion_Item&> Event_ItemClick;

  const Ref<VuziEmotionData>& Data() const { return data_; }
  void Show(Ref<VuziEmotionData> emotion);
  void Pop();
  void FadeMark();
  void WiggleLock();

 private:
  void OnAwake() override;

  Handle<Node> lockSceneObject, lockTrans;
  /// The mark of the chosen emotion, and its glow.
  Handle<Image> selectdImage, selectdLightImage;
  Handle<Button> itemButton;
  Handle<Image> iconImage;
  /// The mark's colours as the layout gives them, which a fade takes away.
  Color selectImageColor, selectLightImageColor;
  Ref<VuziEmotionData> data_;
  BINDINGS(VuziHouseUI_Emotion_Item, lockSceneObject, lockTrans, selectdImage, selectdLightImage, itemButton, iconImage)
};

class VuziHouseUI_EmotionInterface : public BindableView {
 public:
  void Show();

 private:
  void OnAwake() override;
  void OnItemClick(VuziHouseUI_Emotion_Item& cell);
  void ShowTip(const VuziHouseUI_Emotion_Item& cell);
  void Mark(VuziHouseUI_Emotion_Item& cell);

  Handle<KDScrollView> kDScrollView;
  Handle<CanvasGroup> tipTrans;
  Handle<Label> tipTransText;
  Tween tipAnimation_;
  BINDINGS(VuziHouseUI_EmotionInterface, kDScrollView, tipTrans, tipTransText)
};
