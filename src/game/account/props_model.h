// The items that the props screen lists. Nothing grants any yet, so it is always empty.
#pragma once

#include <map>

#include "data.pb.h"

namespace PropsModel {

const std::map<data::Variable, int>& PropsDataDic();

}  // namespace PropsModel
