/*
 * Keeps the counts in one shared map made on first use; `Count` searches without inserting, so
 * asking for a kind adds no entry.
 */
#include "game/account/props_model.h"

#include "game/app/model_mgr.h"

std::map<data::Variable, int>& PropsModel::PropsDataDic() {
  static std::map<data::Variable, int> counts;
  return counts;
}

int PropsModel::Count(data::Variable kind) {
  const auto found = PropsDataDic().find(kind);
  return found == PropsDataDic().end() ? 0 : found->second;
}

void RegisterPropsModel() {
  ModelMgr::RegisterDisconnect({});
  ModelMgr::RegisterModel({});
  ModelMgr::RegisterLogout({});
}
