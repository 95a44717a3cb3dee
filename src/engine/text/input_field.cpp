/*
 * Feeds typing events into an edit buffer and shows the result on a label. OnUpdateSelected passes
 * each event to Take, then Refresh renews the label's text, scroll and marks, and only then do
 * listeners hear of a change. Text that an input method is still composing stays in
 * `composition_`, outside the buffer. Key handling reads the label's layout, so a Refresh must
 * follow each change of the buffer.
 */
#include "engine/text/input_field.h"

#include <limits>

#include "base/utf8.h"
#include "engine/input/input.h"
#include "engine/scene/attributes.h"
#include "engine/scene/time.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"

REGISTER_COMPONENT(InputField)

namespace {

constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1.1;
constexpr float kFarRight = std::numeric_limits<float>::max();

Rect CaretRect(const TextLayout& layout, int position) {
  const PlacedLine& line = layout.lines[layout.CaretLine(position)];
  const float x = layout.CaretX(position);
  return {{x - kCaretWidth / 2, line.bottom}, {x + kCaretWidth / 2, line.top}};
}

std::vector<Rect> CharacterRects(const TextLayout& layout, int begin, int end) {
  std::vector<Rect> rects;
  for (int i = begin; i < end; ++i) {
    const PlacedCharacter& character = layout.characters[i];
    const PlacedLine& line = layout.lines[character.line];
    rects.push_back({{character.left, line.bottom}, {character.right, line.top}});
  }
  return rects;
}

/// The least change of `scroll` that shows the caret and leaves no room unused that the text could fill.
Vec2 ScrollToShow(Vec2 scroll, const Rect& caret, const Rect& text, const Rect& box) {
  // With a box from 0 to 100 and a text from 0 to 150, the scroll stays between -50 and 0; a text
  // that lies within the box gets none.
  scroll = glm::clamp(scroll, glm::min(box.max - text.max, 0.f), glm::max(box.min - text.min, 0.f));
  return glm::min(glm::max(scroll, box.min - caret.min), box.max - caret.max);
}

/// 0 is the text and 1 the placeholder.
Handle<Label> LabelBelow(const Node& node, size_t index) {
  auto labels = node.GetComponentsInChildren<Label>(Inactive::Include);
  // A screen may rename either of the two to bind it.
  if (labels.size() > 1 && (labels[0]->GetNode().Name() == "placeholder" || labels[1]->GetNode().Name() == "text")) {
    std::swap(labels[0], labels[1]);
  }
  return index < labels.size() ? labels[index] : nullptr;
}

}  // namespace

Handle<Label> InputField::TextLabel() const { return LabelBelow(GetNode(), 0); }

Handle<Label> InputField::Placeholder() const { return LabelBelow(GetNode(), 1); }

void InputField::SetText(std::string_view text) {
  // A listener that sets the same text again causes no second round.
  if (text == Text()) return;
  buffer_.SetText(text);
  composition_.clear();
  Refresh();
  onValueChanged.Raise(Text());
}

void InputField::OnSelect() {
  if (!IsUsable() || !TextLabel()) return;
  focused_ = true;
  blinkStart_ = Time::UnscaledNow();
  Refresh();
}

void InputField::OnDeselect() {
  // Leave may lead here twice, through the event system and by its own call; clearing the flag at
  // once lets onEndEdit be raised only for the first.
  if (!std::exchange(focused_, false)) return;
  Input::EndTextEntry();
  composition_.clear();
  buffer_.MoveCaret(buffer_.Caret());
  // `focused_` is already false, so this removes the marks and does not begin text entry again.
  Refresh();
  onEndEdit.Raise(Text());
}

void InputField::Leave() {
  if (focused_) EventSystem::SetSelected({});
  // An inactive node hears of no deselection.
  OnDeselect();
}

void InputField::OnUpdateSelected() {
  if (!IsUsable()) Leave();
  for (const TypingEvent& typing : Input::Typing()) {
    // An earlier event or a listener may have ended the entry; the rest of the typing is then
    // dropped.
    if (!focused_) return;
    const std::string before = Text();
    Take(typing);
    blinkStart_ = Time::UnscaledNow();
    Refresh();
    if (Text() != before) onValueChanged.Raise(Text());
  }
  if (focused_) Refresh();
}

void InputField::Take(const TypingEvent& typing) {
  switch (typing.kind) {
    case TypingEvent::Kind::Text:
      composition_.clear();
      buffer_.Insert(typing.text, rules);
      break;
    case TypingEvent::Kind::Composition:
      composition_ = Utf8::Repair(typing.text);
      // The composition replaces the selection, as typing would. Refresh relies on this: it marks
      // the selection by buffer positions, which composed characters would shift.
      if (!composition_.empty()) buffer_.EraseSelection();
      break;
    case TypingEvent::Kind::Key:
      // While it composes, the keys belong to the input method.
      if (composition_.empty()) typing.control ? TakeShortcut(typing) : TakeKey(typing);
      break;
  }
}

void InputField::TakeKey(const TypingEvent& typing) {
  const auto move = [&](int position) { buffer_.MoveCaret(position, typing.shift); };
  // A left or right arrow without Shift goes to that end of the selection instead of one step on.
  const bool endsSelection = buffer_.HasSelection() && !typing.shift;
  const float caretX = TextLabel()->Layout().CaretX(buffer_.Caret());
  switch (typing.key) {
    case Key::LeftArrow:
      return move(endsSelection ? buffer_.SelectionBegin() : buffer_.Previous());
    case Key::RightArrow:
      return move(endsSelection ? buffer_.SelectionEnd() : buffer_.Next());
    case Key::UpArrow:
      return move(PositionAt(caretX, -1));
    case Key::DownArrow:
      return move(PositionAt(caretX, 1));
    case Key::Home:
      return move(PositionAt(-kFarRight, 0));
    case Key::End:
      return move(PositionAt(kFarRight, 0));
    case Key::Backspace:
      return buffer_.EraseTo(buffer_.Previous());
    case Key::Delete:
      return buffer_.EraseTo(buffer_.Next());
    case Key::Return:
      return rules.multiLine ? buffer_.Insert("\n", rules) : Leave();
    case Key::Escape:
      return Leave();
    default:
      return;
  }
}

void InputField::TakeShortcut(const TypingEvent& typing) {
  if (typing.key == Key::A) buffer_.SelectAll();
  if (typing.key == Key::V) buffer_.Insert(Input::Clipboard(), rules);
  if ((typing.key == Key::C || typing.key == Key::X) && buffer_.HasSelection()) {
    Input::SetClipboard(buffer_.SelectedText());
    if (typing.key == Key::X) buffer_.EraseSelection();
  }
}

int InputField::PositionAt(float x, int linesDown) const {
  const TextLayout& layout = TextLabel()->Layout();
  const int index = layout.CaretLine(buffer_.Caret()) + linesDown;
  // Up from the first line leads to the start of the text, down from the last to its end.
  if (index < 0) return 0;
  if (index >= std::ssize(layout.lines)) return buffer_.Length();
  return layout.CaretAt({x, (layout.lines[index].top + layout.lines[index].bottom) / 2});
}

void InputField::PlaceCaret(Vec2 screenPoint, bool selecting) {
  // While composing, the layout contains characters that the buffer lacks, so its positions do not
  // fit.
  if (!focused_ || !composition_.empty()) return;
  const Handle<Label> label = TextLabel();
  // The label shows its text moved by `scroll_`, so the point is moved back before the layout is
  // asked.
  buffer_.MoveCaret(label->Layout().CaretAt(label->GetRect().ScreenToLocal(screenPoint) - scroll_), selecting);
  blinkStart_ = Time::UnscaledNow();
  Refresh();
}

void InputField::Refresh() {
  const Handle<Label> label = TextLabel();
  if (!label) return;
  const std::u32string composed = Utf8::Decode(composition_);
  // With "abcd", the caret at 2 and "xy" being composed, "abxycd" is shown, the caret stands at 4,
  // and 2 to 4 is underlined.
  const std::u32string shown = std::u32string(buffer_.Characters()).insert(buffer_.Caret(), composed);
  TextStyle style = label->Style();
  // Typed markup must stay visible, or positions in the layout and in the buffer would part. A
  // long text scrolls instead of shrinking.
  style.richText = style.shrink = false;
  style.wrap = rules.multiLine;
  label->SetStyle(style);
  label->SetText(Utf8::Encode(shown));
  const Handle<Label> placeholder = Placeholder();
  if (placeholder) placeholder->SetEnabled(shown.empty());
  if (!focused_) return label->SetEditMarks({});

  const Rect box = label->GetRect().LocalRect();
  const TextLayout& layout = label->Layout();
  const int caretPosition = buffer_.Caret() + static_cast<int>(composed.size());
  Rect caret = CaretRect(layout, caretPosition);
  if (shown.empty() && placeholder && !placeholder->Text().empty()) {
    // In a box whose text is centred, the caret of an empty text would stand among the hint's letters and pass for one
    // of them; it stands before the hint instead.
    const Node& hint = placeholder->GetNode();
    const float x = label->GetNode().ToLocal(hint.ToWorld({placeholder->Layout().CaretX(0), 0, 0})).x;
    caret = Rect::Around({x, caret.Center().y}, caret.Size());
  }
  // Only the caret's middle line counts: with its full width, half of it would stick out at the
  // end of the text and scroll a text that fits exactly.
  scroll_ =
      ScrollToShow(scroll_, {{caret.Center().x, caret.min.y}, {caret.Center().x, caret.max.y}}, layout.Bounds(), box);
  if (!rules.multiLine) scroll_.y = 0;

  EditMarks marks{.scroll = scroll_,
                  .selection = CharacterRects(layout, buffer_.SelectionBegin(), buffer_.SelectionEnd()),
                  .underlines = CharacterRects(layout, buffer_.Caret(), caretPosition),
                  .caret = {}};
  for (Rect& underline : marks.underlines) underline.max.y = underline.min.y + kCaretWidth;
  // Visible for the first 0.55 of every 1.1 seconds; typing restarts the cycle, so the caret shows
  // at once.
  if (std::fmod(Time::UnscaledNow() - blinkStart_, kBlinkSeconds) < kBlinkSeconds / 2) marks.caret = caret;
  label->SetEditMarks(std::move(marks));

  const Rect screen = label->GetRect().ScreenRect();
  // Screen units for each unit of the label, with the 1 against a division by zero in an empty
  // box. A box 200 wide that takes 400 on screen gives 2, so a caret 30 from its edge is 60 from
  // it on screen.
  const Vec2 scale = screen.Size() / glm::max(box.Size(), 1.f);
  Input::BeginTextEntry(Rect::FromSize(screen.min + (caret.min + scroll_ - box.min) * scale, caret.Size() * scale));
}

void InputField::ReadAttributes(Attributes& attributes) {
  Control::ReadAttributes(attributes);
  attributes.Read("limit", rules.characterLimit);
  attributes.Read("multiLine", rules.multiLine);
}

void InputField::OnEnable() {
  Control::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  Control::OnDisable();
  // A field that is disabled while focused still ends its entry and raises onEndEdit.
  Leave();
}
