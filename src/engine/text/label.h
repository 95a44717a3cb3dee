// Text in a canvas.
#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/text/text_element.h"

/// What an input field adds to its label, in the label's own space.
struct EditMarks {
  /// Moves the text and the marks, which are clipped to the label's rectangle.
  Vec2 scroll{0};
  std::vector<Rect> selection;
  /// Under what the input method has yet to commit.
  std::vector<Rect> underlines;
  std::optional<Rect> caret;
};

/// `SetText` and the attributes are those of `TextElement`. Pointers pass through it unless it has `raycast="true"`.
class Label : public Graphic, public TextElement {
 public:
  Label() { raycastTarget = false; }

  /// Unwrapped.
  float PreferredWidth() const { return Measure(0).x; }
  /// At the rectangle's width.
  float PreferredHeight() const { return Measure(GetRect().Width()).y; }

  void SetEditMarks(EditMarks marks) { editMarks_ = std::move(marks); }

  /// The text of an input field scrolls instead.
  bool Overflows() const override { return !editMarks_ && TextElement::Overflows(); }
  TextMesh& Geometry() override;

  float ContentWidth() override { return PreferredWidth(); }
  float ContentHeight(float width) override { return Measure(width).y; }
  void Draw(DrawList& list, const Mat4& toWorld, Color tint) override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnEnable() override;

 private:
  Rect TextBox() const override { return GetRect().LocalRect(); }
  Color TextColor() const override { return GetColor(); }
  void OnMeasuresChanged() override { MarkContentChanged(); }
  void OnGeometryBuilt(TextMesh& geometry) override;
  void BuildMesh(Mesh& /*mesh*/, const Rect& /*area*/) override { DiscardGeometry(); }
  void DrawEdited(DrawList& list, const Mat4& toWorld, const Material& base);

  std::optional<EditMarks> editMarks_;
};
