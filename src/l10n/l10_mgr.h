// The languages on offer, the current one, and texts in it.
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/format.h"
#include "base/ref.h"
#include "l10n/text_id.h"

struct LanguageTableData;

namespace L10Mgr {

using Language = Ref<const LanguageTableData>;

/// Finds the offered languages, and lets layouts name their texts by id.
void Initialize();
/// After a resource update.
void Reinitialize();

/// The languages that have a text in the table's first record, in its order.
const std::vector<Language>& EffectiveList();
Language GetDeviceLanguageData();

/// The settings model sets it, and then calls `TextExpansion::ChangeTextLanguage`. While it is empty, texts stay in
/// the language before it, or at first in the device's.
const Language& CurrentLanguage();
void SetCurrentLanguage(Language language);

bool HasText(TextId id);
/// As stored, with its placeholders; for an unknown id, a text that says so.
std::string GetText(TextId id);
/// With its placeholders filled.
template <class... Args>
  requires(sizeof...(Args) > 0)
std::string GetText(TextId id, const Args&... args) {
  return Format(GetText(id), args...);
}

/// Raised for each use of an id that the table lacks. Nothing is logged; tests listen here.
extern Event<TextId> onMissingText;

}  // namespace L10Mgr
