// The goods of the shops.
#pragma once

namespace ShopModel {
void SaveCacheData();

}  // namespace ShopModel
