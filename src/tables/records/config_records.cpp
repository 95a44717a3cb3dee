/*
 * Converts the build configuration, the texts and the sound list to and from JSON, mostly by
 * member lists.
 */
#include "tables/records/config_records.h"

#include "base/json_form.h"

JSON_FORM(GameConfigData, buildTimestamp, projectSuffixType)
JSON_FORM(TextTableData, textDic, id)
JSON_ENUM_FORM(SoundPlayType, BGM, SINGLR, OVER_LAP)
JSON_FORM(SoundMgrConfiguration, baseFloderPath, definePath, showFile, allData)
JSON_MEMBERS(SoundBaseData, id, isMute, maxPlayCount, loop, path, name, notes, is3dEffect)

void ReadJson(const Json& json, SoundBaseData& value) {
  // Handled apart from the member list because the JSON key is capitalised while the member is
  // not.
  JsonForm::ReadMember(json, "Type", value.type);
  JsonForm::ReadMembers(json, value);
}

void WriteJson(Json& json, const SoundBaseData& value) {
  json = JsonForm::WriteMembers(value, {{"Type", ToJsonValue(value.type)}});
}
