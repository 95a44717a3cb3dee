/*
 * Ties labels to text ids. `Bind` gives the label a `SwitchLanguageData` as its source, which
 * looks its text up anew at each call, so `ChangeTextLanguage` has only to refresh the elements.
 * An input field gets a finished text instead and no binding.
 */
#include "l10n/text_expansion.h"

#include "engine/text/input_field.h"
#include "engine/text/text_element.h"
#include "l10n/l10_mgr.h"

namespace TextExpansion {
namespace {

constexpr char kUnknownIdHint[] = "更新文本表";

/// A binding. The label keeps it as its text source, so it is cloned with the label and ends with it.
struct SwitchLanguageData {
  TextId textId = 0;
  std::vector<FormatArg> extraData;
  TextAffixes affixes;

  std::string operator()() const {
    const std::string text = L10Mgr::GetText(textId);
    // Arguments shut out the affixes: "Lv {0}" with 5 gives "Lv 5", while without arguments the
    // affixes "(" and ")" put the text in brackets.
    return extraData.empty() ? affixes.fString + text + affixes.hString : FormatList(text, extraData);
  }
};

bool IsKnown(TextId id) {
  if (L10Mgr::HasText(id)) return true;
  // `HasText` is silent, so the miss is raised here.
  L10Mgr::onMissingText.Raise(id);
  return false;
}

/// The label's binding so far, with a new id.
SwitchLanguageData Rebound(const TextElement& label, TextId id) {
  // The target is null if the label has no source or one of another type; then the binding starts
  // empty.
  const auto* earlier = label.Source().target<SwitchLanguageData>();
  SwitchLanguageData binding = earlier ? *earlier : SwitchLanguageData{};
  binding.textId = id;
  return binding;
}

}  // namespace

std::string Bind(TextElement& label, TextId id, std::vector<FormatArg> args) {
  if (!IsKnown(id)) return Format("{0}:{1}", id, kUnknownIdHint);
  SwitchLanguageData binding = Rebound(label, id);
  // Replaces the earlier arguments, even with an empty list; earlier affixes stay and show again
  // once there are no arguments.
  binding.extraData = std::move(args);
  label.SetSource(std::move(binding));
  return L10Mgr::GetText(id);
}

std::string Bind(TextElement& label, TextId id, TextAffixes affixes) {
  if (!IsKnown(id)) return kUnknownIdHint;
  SwitchLanguageData binding = Rebound(label, id);
  binding.affixes = std::move(affixes);
  label.SetSource(std::move(binding));
  return L10Mgr::GetText(id);
}

std::string Bind(InputField& field, TextId id, std::vector<FormatArg> args) {
  if (!IsKnown(id)) return kUnknownIdHint;
  field.SetText(SwitchLanguageData{id, std::move(args), {}}());
  return L10Mgr::GetText(id);
}

void ChangeTextLanguage() { TextElement::RefreshAll(); }

}  // namespace TextExpansion
