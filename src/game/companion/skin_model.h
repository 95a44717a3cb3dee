// The skins of map objects, and which of them the player owns.
#pragma once

#include <vector>

#include "base/handle.h"
#include "base/ref.h"

class MapObject;
struct SkinTableData;

enum UnlockType { UnlockTypeNil, UnlockTypeDefaultSkin, UnlockTypeSale, UnlockTypeActivityUnlocking };

struct SkinModel_Data {
  bool isUnlock = false;
  Ref<const SkinTableData> tableData;

  bool IsDefault() const;
};

namespace SkinModel {

bool HaveSkin(int objectId);
/// In table order. An object without skins is an error.
std::vector<Ref<SkinModel_Data>> GetSkinDataListByMapObjectId(int objectId);

// Each is empty when there is no such skin.
Ref<SkinModel_Data> FindSkin(int skinId);
Ref<SkinModel_Data> GetDefaultSkin(int objectId);
/// The default skin for `skinId` 0.
Ref<SkinModel_Data> GetServerSkin(int objectId, int skinId);

void UnLockSkin(int objectId, int skinId);
/// Whether a purchase waits for its reply.
bool IsBuy();
/// Takes the price at once. The skin is owned by the time that `onSuccess` runs.
void BuySkin(Ref<const SkinTableData> row, Action onSuccess);
/// Reports the choice; showing it is up to the caller.
void RequestUseSkin(int skinId, const MapObject& wearer);

}  // namespace SkinModel
