// Articles as the base camp's messages carry them.
#pragma once

#include "data.pb.h"
#include "tables/article.h"

// Casts the article's id straight to a supply, so pass supplies only. The count keeps its sign:
// PayToUnlock's spend is negative.
inline data::Material ToMaterial(Article supply) {
  data::Material material;
  material.set_variable(static_cast<data::Variable>(supply.id));
  material.set_count(supply.count);
  return material;
}

inline data::CommonItem ToCommonItem(Article article) {
  data::CommonItem item;
  item.set_id(article.id);
  item.set_count(article.count);
  return item;
}
