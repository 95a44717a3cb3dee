// The mystery-box button: it places a box that the player holds, or else buys one for gold.
#pragma once

#include "game/hud/supply_bars.h"
#include "ui/bindable_view.h"

struct TipFlyMessage;

class BlindBoxGenerateComponents : public CounterBar {
 public:
  /// With the id of each box that the button has put on the map.
  static inline Event<int> Event_BuyOneBlindBox;

  /// Also starts the wait for the speech bubble anew.
  void Refresh();
  /// A flying box has arrived.
  void PlayEffect(const TipFlyMessage&) { Sparkle(blindBoxButton->GetNode()); }
  /// Makes these the defaults, puts the canvas on them and lets it take input.
  void SetLayer(std::string layer, int order);

  Handle<Button> blindBoxButton;
  Handle<Canvas> blindBoxCanvas;
  std::string defaultLayer;
  int orderId = 0;

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnEnable() override { RestartBubble(); }

  void RefreshNewMarker();
  void RestartBubble();
  void ShowBubble();
  void Press();
  void OfferDiamondsForGold(int price);

  int showTimer_ = 0;
  int hideTimer_ = 0;

  Handle<Label> freeText, costText;
  Handle<Image> blindBoxIconImage, newImage;
  Handle<Node> blindBoxCostIconImage, lightingImage, starEffect, messageDialogueWindow;
  BINDINGS(BlindBoxGenerateComponents, blindBoxButton, blindBoxCanvas, freeText, costText, blindBoxIconImage, newImage,
           blindBoxCostIconImage, lightingImage, starEffect, messageDialogueWindow)
};
