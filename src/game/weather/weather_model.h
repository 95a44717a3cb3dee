// The weather of the shown map.
#pragma once

#include "tables/table_enums.h"

namespace WeatherModel {

WeatherEnum Weather();

}  // namespace WeatherModel
