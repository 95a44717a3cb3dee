// Fading, disabling and clipping of a whole branch of the interface.
#pragma once

#include <cstdint>

#include "engine/canvas/canvas.h"

/// Attributes: `alpha`, `interactable`, `blocksRaycasts`.
class CanvasGroup final : public Widget, public CanvasModifier {
 public:
  /// Rises whenever a group is made or ends, so that what lies below may keep the groups above it until then.
  static std::uint64_t Generation();

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

  /// Off: the buttons below ignore presses, but still catch them.
  bool interactable = true;
  /// Off: pointers pass through everything below.
  bool blocksRaycasts = true;

  void Modify(CanvasState& state) const override;
  void ReadAttributes(Attributes& attributes) override;

 private:
  /// Counts the group's making, copying and end.
  struct Census {
    Census();
    Census(const Census&);
    Census& operator=(const Census&) = default;
    ~Census();
  };

  float alpha_ = 1;
  Census census_;
};

/// Its descendants are drawn and hit only inside its rectangle. Attribute: `clipInset`.
class Clip : public Widget, public CanvasModifier {
 public:
  void Modify(CanvasState& state) const override;
  void ReadAttributes(Attributes& attributes) override;

 private:
  Insets inset_;
};
