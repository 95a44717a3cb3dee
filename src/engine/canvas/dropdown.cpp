/*
 * Shows the chosen text and builds a list of toggles from a template each time it opens. Values
 * pass through `SetValueWithoutNotify`, which clamps them and refreshes the caption; `SetValue`
 * adds the event. The parts are bound in `ReadAttributes` and have to be there by `OnAwake`, which
 * uses them.
 */
#include "engine/canvas/dropdown.h"

#include "base/format.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/toggle.h"
#include "engine/render/screen.h"
#include "engine/scene/attributes.h"
#include "engine/text/text_element.h"

REGISTER_COMPONENT(Dropdown)

namespace {

/// The open list scrolls beyond this height, unless its layout makes it taller.
constexpr float kMaxListHeight = 330;
constexpr float kListGap = 4;

void ShowText(const Node& label, std::string_view text) {
  if (TextElement* element = label.FindComponent<TextElement>()) element->SetText(text);
}

}  // namespace

void Dropdown::ReadAttributes(Attributes& attributes) {
  Control::ReadAttributes(attributes);
  attributes.Read("options", options_);
  attributes.Read("value", value_);
  attributes.BindAll("caption, popup, blocker, list, entry", caption_, popup_, blocker_, list_, entryTemplate_);
}

void Dropdown::OnAwake() {
  // Taken once, before `PlaceList` overwrites the height that the layout gave.
  mostListHeight_ = std::max(kMaxListHeight, list_->GetRect().Height());
  blocker_->onClick.Add(this, &Dropdown::Close);
  SetValueWithoutNotify(value_);
}

void Dropdown::OnDisable() {
  Control::OnDisable();
  Close();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  Close();
  options_ = std::move(options);
  SetValueWithoutNotify(value_);
}

void Dropdown::SetValue(int value) {
  const int before = value_;
  SetValueWithoutNotify(value);
  // Compares after clamping: with three options and value 2, setting 9 ends at 2 again and raises
  // nothing.
  if (value_ != before) onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  // Without options the inner result is -1 and the value becomes 0, which `SelectedText` answers
  // with an empty text.
  value_ = std::max(0, std::min(value, static_cast<int>(options_.size()) - 1));
  ShowText(*caption_, SelectedText());
}

std::string Dropdown::SelectedText() const { return value_ < std::ssize(options_) ? options_[value_] : ""; }

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (IsUsable()) Open();
}

void Dropdown::Open() {
  if (options_.empty()) return;
  for (const Handle<Node>& old : list_->Content()->GetNode().Children()) {
    old->SetActive(false);
    // The template lives among the entries it is cloned into, so it is hidden but kept for the
    // next opening.
    if (old != entryTemplate_) old->Destroy();
  }
  for (int i = 0; i < std::ssize(options_); ++i) AddEntry(i);
  popup_->SetActive(true);
  PlaceList();
}

void Dropdown::AddEntry(int index) {
  const Handle<Node> entry = entryTemplate_->Clone(entryTemplate_->Parent());
  entry->SetName(Format("option{0}", index));
  entry->SetActive(true);
  ShowText(*entry->FindDescendant("entryText"), options_[index]);
  const Handle<Toggle> toggle = entry->GetComponent<Toggle>();
  // Set before the listener is added, so that marking the current choice cannot count as a choice.
  toggle->SetIsOn(index == value_);
  toggle->onValueChanged.Add(this, [this, index] {
    // Closes first, so listeners to the new value find the list shut. Picking the current entry
    // just closes it.
    Close();
    SetValue(index);
  });
}

void Dropdown::PlaceList() {
  // Screen y grows upwards. On a screen 750 high, a centre at 200 is below 375, so the list's
  // bottom edge sits 4 units above the top edge of its parent.
  const bool opensUpwards = GetRect().ScreenRect().Center().y < Screen::Size().y / 2;
  const float edge = opensUpwards ? 1 : 0;
  RectTransform& list = list_->GetRect();
  list.SetAnchors({0, edge}, {1, edge});
  list.SetPivot({0.5f, 1 - edge});
  list.SetAnchoredPosition({0, opensUpwards ? kListGap : -kListGap});
  list.SetHeight(std::min(list_->Content()->Height(), mostListHeight_));
  // At its top each time, so that an entry is where it stood the last time: scrolled to the chosen one, a list that
  // reopens would put another entry under a click aimed from memory.
  list_->SetVerticalNormalizedPosition(1);
}
