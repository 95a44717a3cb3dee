// The gold that waits in the mines of the defence map. A tap lists the mines and when each will be full.
#pragma once

#include "game/hud/supply_bars.h"
#include "game/map/model/map_fwd.h"
#include "ui/kd_scroll_view.h"

struct ProCollectData;
struct TipFlyMessage;

class PreCollectItem : public KDScrollViewItem {
 public:
  void SetData(const ProCollectData& data);

 private:
  void OnUpdate() override;

  Ref<MapObjectGameData> firstMine_;

  Handle<Label> nameText, countText, fullText, timeText;
  Handle<Image> fillImage;
  BINDINGS(PreCollectItem, nameText, countText, fullText, timeText, fillImage)
};

class PreCollectGoldBarComponent : public CounterBar {
 public:
  /// Closes the list.
  void Clear();
  /// A flying icon has arrived.
  void PlayEffect(const TipFlyMessage& tipFlyMessage);
  /// A toast below the count, which the list and any window over the HUD cover.
  void ShowChange(const std::string& text);

  Handle<Label> countText;

 private:
  void OnAwake() override;
  void OnDisable() override;
  void Refresh();
  void OpenList();

  int timer_ = 0;

  Handle<Label> titleText;
  Handle<Image> fillImage;
  Handle<Button> tipButton;
  Handle<KDScrollView> apScrollView;
  Handle<RectTransform> msg;
  BINDINGS(PreCollectGoldBarComponent, countText, titleText, fillImage, tipButton, apScrollView, icon, msg)
};
