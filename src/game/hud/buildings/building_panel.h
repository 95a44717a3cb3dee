// The pieces that the panels of the defence map's buildings are made of.
#pragma once

#include "game/hud/widgets/buy_numerical_value_button.h"
#include "game/map/model/map_fwd.h"
#include "ui/ui_base.h"

/// Whether a panel describes the building, or offers its next level.
enum class BuildingForm { Detail, Upgrade };

/// One value of a building against that of its highest level, with what the next level adds.
class StatBar : public BindableView {
 public:
  void Show(int current, std::optional<int> next, int top);
  void Show(float currentShare, float nextShare, std::string_view text);

  Handle<Image> iconImage;

 private:
  Handle<Image> sliderImageF, sliderImageH;
  Handle<Label> valueText;
  BINDINGS(StatBar, iconImage, sliderImageF, sliderImageH, valueText)
};

/// Beside a label whose links name objects: a tap on one shows that object's picture for a moment, over the panel.
class ObjectLinks : public Component {
 private:
  void OnAwake() override;

  /// Where the picture stands: just above the links, so that it hides neither them nor the buttons below.
  Handle<Node> iconTipTransform;
  BINDINGS(ObjectLinks, iconTipTransform)
};

/// The price and the time of a building's next level in the laboratory, or the headquarters that it needs first.
class ResearchOffer : public BindableView {
 public:
  /// The price button has given its answer, whether the player can pay or not.
  Event<> onAnswered;
  /// The research has been asked for, just after `onAnswered`.
  Event<> onStarted;

  void Show(const MapObjectGameData& building);

 private:
  void OnAwake() override;

  int objectType_ = 0;

  Handle<Label> upgradeText, upgradeTimeText;
  Handle<BuyNumericalValueButton> laboratoryUpgradeButton;
  BINDINGS(ResearchOffer, upgradeText, upgradeTimeText, laboratoryUpgradeButton)
};

/// The widgets that the panel of every building has.
class BuildingPanelView : public BindableView {
 public:
  Handle<Label> titleText, objectDesText;
  Handle<Image> towerImage;
  Handle<StatBar> lifeBar;
  Handle<Button> okButton;
  BINDINGS(BuildingPanelView, titleText, objectDesText, towerImage, lifeBar, okButton)
};

class BuildingPanel : public UIWindow {
 public:
  void OnCreate() override;

 protected:
  /// The name, the description and the picture.
  void Describe(int id);
  void ShowPicture(int id);
  /// The panel's view, which holds these shared widgets among its own.
  virtual BuildingPanelView& Widgets() const = 0;

  Loan<MapObject> mapObject_;
};
