// Puts texts into labels by id, so that they follow the language.
//
//   TextExpansion::SetText(levelText, kLevelText, level);
//
// Shown labels change with the language at once, hidden ones when they are next shown. A text given to the label
// directly ends its binding.
#pragma once

#include <string>
#include <vector>

#include "base/format.h"
#include "base/handle.h"
#include "l10n/text_id.h"

class InputField;
class TextElement;

/// What stands before and after a text.
struct TextAffixes {
  std::string fString;
  std::string hString;
};

namespace TextExpansion {

// Each gives the text as the table stores it. For an unknown id it leaves the component alone and gives a hint.

std::string Bind(TextElement& label, TextId id, std::vector<FormatArg> args);
/// Arguments from an earlier binding of the label win over the affixes.
std::string Bind(TextElement& label, TextId id, TextAffixes affixes);
/// An input field keeps its content through a change of language.
std::string Bind(InputField& field, TextId id, std::vector<FormatArg> args);

/// `target` is a handle of a `Label`, a `WorldLabel` or an `InputField`.
template <class Target, class... Args>
std::string SetText(const Handle<Target>& target, TextId id, const Args&... args) {
  return Bind(*target, id, std::vector<FormatArg>{FormatArg(args)...});
}
template <class Target>
std::string SetText(const Handle<Target>& label, TextId id, const TextAffixes& affixes) {
  return Bind(*label, id, affixes);
}

/// To be called after `L10Mgr::SetCurrentLanguage`.
void ChangeTextLanguage();

}  // namespace TextExpansion
