// A choice of one text from a list that opens on a click.
#pragma once

#include <string>
#include <vector>

#include "engine/canvas/button.h"

class ScrollRect;

/// The theme's `Dropdown` template supplies its parts. Attributes: `options` (apart by semicolons), `value`.
class Dropdown : public Control {
 public:
  /// Raised on every change, by a choice or from code.
  Event<int> onValueChanged;

  const std::vector<std::string>& Options() const { return options_; }
  /// Keeps the value as far as the new list reaches, and raises nothing.
  void SetOptions(std::vector<std::string> options);
  int Value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  /// Empty without options.
  std::string SelectedText() const;

  bool IsOpen() const { return popup_->ActiveSelf(); }
  /// The entries are named "option0", "option1" and so on.
  void Open();
  void Close() { popup_->SetActive(false); }

  void OnPointerClick(const PointerEvent& event) override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnAwake() override;
  void OnDisable() override;

 private:
  void AddEntry(int index);
  void PlaceList();

  std::vector<std::string> options_;
  int value_ = 0;
  float mostListHeight_ = 0;  ///< The open list's height beyond which it scrolls.

  Handle<Node> caption_;
  Handle<Node> popup_;
  Handle<Button> blocker_;  ///< Covers the screen behind the open list.
  Handle<ScrollRect> list_;
  Handle<Node> entryTemplate_;
};
