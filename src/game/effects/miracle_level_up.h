// The panel of a miracle object: its level-up view, its watering progress and its stars. It only remembers its
// object so far; watering a miracle has no rule yet, so its button and gestures change nothing.
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "resources/view_pool.h"
#include "ui/bindable_view.h"

class MapObject;

class MiracleLevelUp : public BindableView {
 public:
  /// With whether the watering finished the level, and the object.
  Event<bool, Handle<MapObject>> Event_MiracleWateringComplete;

  void InitUI(int /*id*/, Handle<MapObject> object) { param = std::move(object); }
  void OnlyShowStar(Handle<MapObject> object) { param = std::move(object); }
  void ShowLevelUpView() {}

  Handle<MapObject> param;

 private:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;

  Handle<Node> levelUpPanel, normolPanel;
  Handle<Label> scheduleText;
  Handle<Button> wateringButton;
  Handle<Image> sliderImage;
  std::vector<Handle<Image>> starImageList;
  BINDINGS(MiracleLevelUp, levelUpPanel, normolPanel, scheduleText, wateringButton, sliderImage, starImageList)
};

inline ViewPool<MiracleLevelUp> PoolMgr_MiracleLevelUp{"MiracleLevelUp", PoolMgr::TipCanvas};
