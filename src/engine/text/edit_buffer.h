// The text of an input field with its caret and selection, and the rules for what may be typed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct InputRules {
  /// In characters; 0 is no limit.
  int characterLimit = 0;
  bool multiLine = false;
  /// Gets the text so far, the position in characters and the typed character. Gives the character to put there, or 0
  /// to refuse it.
  std::function<char32_t(const std::string& text, int position, char32_t character)> validate;
};

/// Positions count characters, not bytes.
class EditBuffer {
 public:
  const std::u32string& Characters() const { return characters_; }
  std::string Text() const;
  /// Puts the caret at the end. No rule applies.
  void SetText(std::string_view text);

  int Length() const { return static_cast<int>(characters_.size()); }
  int Caret() const { return caret_; }
  /// When `selecting`, the other end of the selection stays where it is.
  void MoveCaret(int position, bool selecting = false);
  /// The position before or after what a reader takes for one character, from the caret.
  int Previous() const;
  int Next() const;

  bool HasSelection() const { return anchor_ != caret_; }
  int SelectionBegin() const;
  int SelectionEnd() const;
  std::string SelectedText() const;
  void SelectAll();

  /// Replaces the selection by those characters of the text that the rules let in.
  void Insert(std::string_view text, const InputRules& rules);
  void EraseSelection();
  /// Erases the selection, or without one everything between the caret and `position`.
  void EraseTo(int position);

 private:
  std::u32string characters_;
  int caret_ = 0;
  int anchor_ = 0;
};
