/*
 * Edits a text of decoded characters around a caret and an anchor, which bound the selection.
 * Typing and erasing both go through EraseSelection, and MoveCaret keeps the caret inside the
 * text.
 */
#include "engine/text/edit_buffer.h"

#include <algorithm>

#include "base/utf8.h"
#include "engine/text/text_breaks.h"

namespace {

/// What a typed or pasted character becomes; 0 for one that has no place in a field.
char32_t Printable(char32_t character, bool multiLine) {
  // Lies above the space, so the test for control characters below the space misses it.
  constexpr char32_t kDelete = 0x7F;
  if (character == U'\n') return multiLine ? character : U' ';
  if (character == U'\t') return U' ';
  return character < U' ' || character == kDelete ? 0 : character;
}

}  // namespace

std::string EditBuffer::Text() const { return Utf8::Encode(characters_); }

void EditBuffer::SetText(std::string_view text) {
  characters_ = Utf8::Decode(text);
  // Also pulls in the anchor, which might lie beyond the new text.
  MoveCaret(Length());
}

void EditBuffer::MoveCaret(int position, bool selecting) {
  caret_ = std::clamp(position, 0, Length());
  if (!selecting) anchor_ = caret_;
}

// In a text of one letter with a combining accent, the caret goes from 2 to 0 and not to 1.
int EditBuffer::Previous() const {
  const std::vector<bool> starts = TextBreaks::ClusterStarts(characters_);
  int position = std::max(caret_ - 1, 0);
  while (position > 0 && !starts[position]) --position;
  return position;
}

int EditBuffer::Next() const {
  const std::vector<bool> starts = TextBreaks::ClusterStarts(characters_);
  int position = std::min(caret_ + 1, Length());
  while (position < Length() && !starts[position]) ++position;
  return position;
}

int EditBuffer::SelectionBegin() const { return std::min(anchor_, caret_); }

int EditBuffer::SelectionEnd() const { return std::max(anchor_, caret_); }

std::string EditBuffer::SelectedText() const {
  return Utf8::Encode(characters_.substr(SelectionBegin(), SelectionEnd() - SelectionBegin()));
}

void EditBuffer::SelectAll() {
  anchor_ = 0;
  caret_ = Length();
}

void EditBuffer::Insert(std::string_view text, const InputRules& rules) {
  EraseSelection();
  for (char32_t character : Utf8::Decode(text)) {
    // Counted after the selection is gone: with a limit of 5, a full field with 2 characters
    // selected takes 2 new ones.
    if (rules.characterLimit > 0 && Length() >= rules.characterLimit) return;
    character = Printable(character, rules.multiLine);
    if (character != 0 && rules.validate) character = rules.validate(Text(), caret_, character);
    if (character == 0) continue;
    characters_.insert(caret_, 1, character);
    MoveCaret(caret_ + 1);
  }
}

void EditBuffer::EraseSelection() {
  characters_.erase(SelectionBegin(), SelectionEnd() - SelectionBegin());
  MoveCaret(SelectionBegin());
}

void EditBuffer::EraseTo(int position) {
  // Without a selection the caret and the anchor coincide, so moving the caret alone selects what
  // is to go.
  if (!HasSelection()) MoveCaret(position, true);
  EraseSelection();
}
