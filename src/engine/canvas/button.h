// Widgets that answer a press.
#pragma once

#include "base/event.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/image.h"

/// Sinks while it is pressed and dims while it is not interactable; neither touches the node's transform or colours.
/// Brings an `Image` unless its node has a graphic. Attributes: `interactable`, `pressScale`, `disabledTint`.
class Control : public Widget, public PressHandler, public CanvasModifier {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// Running and interactable, as are the canvas groups above it.
  bool IsUsable() const;
  Handle<Image> GetImage() const { return GetComponent<Image>(); }

  /// How small it gets under the finger; 1 is no feedback at all.
  float pressScale = 0.93f;
  Color disabledTint{0.78f, 0.78f, 0.78f, 1};

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void Modify(CanvasState& state) const override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  /// An override calls these.
  void OnAttach() override;
  void OnDisable() override;

 private:
  /// From 0 at rest to 1 fully pressed.
  float Depth() const;
  void SetPressed(bool pressed);

  bool interactable_ = true;
  bool pressed_ = false;
  float depthAtChange_ = 0;
  double changeTime_ = 0;
};

class Button : public Control {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEvent& event) override;
};
