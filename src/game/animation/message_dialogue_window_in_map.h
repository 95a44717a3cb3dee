// The companion's speech bubble.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"
#include "engine/text/world_label.h"

class Camera;

/// The template of this name goes at the companion's feet.
class MessageDialogueWindowInMap : public Component {
 public:
  /// The last one made.
  static inline Handle<MessageDialogueWindowInMap> instance;

  /// For five seconds, whole inside the window. `maxWidth` is in world units; without `canEat` it keeps clear of the
  /// companion's timer.
  void Show(const std::string& msg, float maxWidth, bool canEat);
  void Hide();

 private:
  void OnAwake() override { instance = this; }
  void OnUpdate() override;
  /// Moves the bubble in from a side of the window that it would cross, as the map scrolls too.
  void KeepInWindow();
  /// Scales the bubble down where the view draws it wider than its share of the window.
  void FitTheWindow(const Camera& camera);

  Handle<Node> dialoguePanelUpAndDown, dialoguePanelUpAndDownPoint;
  Handle<SpriteRenderer> dialoguePanelRender;
  Handle<WorldLabel> dialogueUpAndDownText;
  float waitTime_ = 0;
  float wrapWidth_ = 1, halfHeight_ = 0, base_ = 0;
  BINDINGS(MessageDialogueWindowInMap, dialoguePanelUpAndDown, dialoguePanelUpAndDownPoint, dialoguePanelRender,
           dialogueUpAndDownText)
};
