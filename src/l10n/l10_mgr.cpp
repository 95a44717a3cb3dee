/*
 * Answers text lookups from the records of `TextTableMgr` and keeps the languages on offer and the
 * current one. `Initialize` gives `GetText` to the text elements as their lookup, so layouts and
 * code read through the same function. The language is chosen anew at each lookup, so a change of
 * language needs no reload here.
 */
#include "l10n/l10_mgr.h"

#include "engine/text/text_element.h"
#include "l10n/text_table_mgr.h"
#include "platform/device.h"
#include "tables/lookups.h"

namespace L10Mgr {
namespace {

std::vector<Language> effectiveList;
Language currentLanguage;
/// The key in the text table; it outlasts a logout, which clears the language.
std::string languageKey;

std::string LanguageKey() {
  // The last language set comes first, then the device's; the key is empty if the device's has no
  // record.
  if (!languageKey.empty()) return languageKey;
  const Language device = GetDeviceLanguageData();
  return device ? std::string(device->name) : std::string();
}

/// The languages that the first text of the table has a translation in.
void InitializTextTable() {
  // `Reinitialize` runs this again, so the earlier list must go first.
  effectiveList.clear();
  const auto& records = TextTableMgr::GetAllTextTableData();
  if (records.empty()) return;
  for (const auto& [key, text] : records.front()->textDic) {
    if (text.empty()) continue;
    // A column whose key has no language record is not offered.
    if (Language language = TableDataMgr::GetSingleLanguageTableDataByLanguage(key)) effectiveList.push_back(language);
  }
}

}  // namespace

Event<TextId> onMissingText;

void Initialize() {
  TextElement::SetTextLookup([](TextId id) { return GetText(id); });
  InitializTextTable();
}

void Reinitialize() { InitializTextTable(); }

const std::vector<Language>& EffectiveList() { return effectiveList; }

Language GetDeviceLanguageData() {
  return TableDataMgr::GetSingleLanguageTableDataByDeviceLanguage(Device::Facts().language);
}

const Language& CurrentLanguage() { return currentLanguage; }

void SetCurrentLanguage(Language language) {
  currentLanguage = std::move(language);
  // An empty language leaves the key as it was, so `GetText` goes on in the earlier language.
  if (currentLanguage) languageKey = currentLanguage->name;
}

bool HasText(TextId id) { return static_cast<bool>(TextTableMgr::GetSingleTextTableData(id)); }

std::string GetText(TextId id) {
  if (const auto record = TextTableMgr::GetSingleTextTableData(id)) return record->textDic.ValueOr(LanguageKey());
  // Listeners hear of the id before the caller gets the notice that names it.
  onMissingText.Raise(id);
  return Format("文本表中不包含此ID：{0}", id);
}

}  // namespace L10Mgr
