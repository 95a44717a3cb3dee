// The build configuration, the localised texts and the sound manager's list of sounds.
#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "tables/table_row.h"

/// The text resource "config".
struct GameConfigData {
  std::string buildTimestamp;
  int projectSuffixType = 0;  // 1 development, 2 test flight, 3 release, 4 video, 5 experience
};
DECLARE_JSON_FORM(GameConfigData);

/// A row of the text resource "TextTableData". The id is the text id.
struct TextTableData : TableDataBase {
  OrderedMap<std::string, std::string> textDic;  // by the name of the language
};
DECLARE_JSON_FORM(TextTableData);

enum class SoundPlayType { BGM = 1, SINGLR = 2, OVER_LAP = 3 };
DECLARE_JSON_FORM(SoundPlayType);
/// The type of a sound that was given none. It has no name in JSON.
inline constexpr SoundPlayType kUnsetSoundPlayType{4};

struct SoundBaseData {
  SoundPlayType type = kUnsetSoundPlayType;  // "Type" in JSON
  int id = 0;
  bool isMute = false;
  int maxPlayCount = 1;
  bool loop = false;
  std::string path;
  std::string name;  // the clip
  std::string notes;
  bool is3dEffect = false;
};
DECLARE_JSON_FORM(SoundBaseData);

struct SoundMgrConfiguration {
  std::string baseFloderPath = "Assets";
  std::string definePath = "Assets";
  bool showFile = false;
  std::vector<SoundBaseData> allData;
};
DECLARE_JSON_FORM(SoundMgrConfiguration);
