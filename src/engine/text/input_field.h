// A box that the player types into.
#pragma once

#include "engine/canvas/button.h"
#include "engine/text/edit_buffer.h"

class Label;
struct TypingEvent;

/// Has a label "text" below it, and may have a second one, "placeholder".
/// Attributes: `limit` (in characters), `multiLine`.
class InputField : public Control, public DragHandler, public SelectHandler {
 public:
  InputField() { pressScale = 1; }

  /// On every change, by typing or from code.
  Event<std::string> onValueChanged;
  /// When the caret leaves: by Return, by Esc, or by a press elsewhere.
  Event<std::string> onEndEdit;

  /// The limit and the filter for what is typed or pasted.
  InputRules rules;

  std::string Text() const { return buffer_.Text(); }
  void SetText(std::string_view text);

  Handle<Label> TextLabel() const;
  Handle<Label> Placeholder() const;

  bool IsFocused() const { return focused_; }
  void Focus() { EventSystem::SetSelected(GetNode()); }

  void OnPointerDown(const PointerEvent& event) override { PlaceCaret(event.position, false); }
  void OnDrag(const PointerEvent& event) override { PlaceCaret(event.position, true); }
  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected() override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Take(const TypingEvent& typing);
  void TakeKey(const TypingEvent& typing);
  void TakeShortcut(const TypingEvent& typing);
  void PlaceCaret(Vec2 screenPoint, bool selecting);
  /// The position at that point of the caret's line, moved by some lines.
  int PositionAt(float x, int linesDown) const;
  void Leave();
  /// Brings the labels, the scrolling and the caret in step with the buffer.
  void Refresh();

  EditBuffer buffer_;
  /// What the input method holds so far; it is shown at the caret but is no part of the text.
  std::string composition_;
  Vec2 scroll_{0};
  double blinkStart_ = 0;
  bool focused_ = false;
};
