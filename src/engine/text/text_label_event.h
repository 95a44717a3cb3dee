// Makes the links of the label on its node tappable: `<Label with="TextLabelEvent"/>`.
#pragma once

#include <string>

#include "base/event.h"
#include "engine/canvas/event_system.h"

class TextLabelEvent : public Component, public PressHandler {
 public:
  /// The link's id, its text, and its number among the label's links.
  Event<std::string, std::string, int> onLinkSelection;

  /// A tap beside the links goes on to whatever the label lies in.
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnAwake() override;
};
