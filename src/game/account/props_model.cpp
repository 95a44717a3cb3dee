#include "game/account/props_model.h"

#include "game/app/model_mgr.h"

const std::map<data::Variable, int>& PropsModel::PropsDataDic() {
  static const std::map<data::Variable, int> counts;
  return counts;
}

void RegisterPropsModel() {
  ModelMgr::RegisterDisconnect({});
  ModelMgr::RegisterModel({});
  ModelMgr::RegisterLogout({});
}
