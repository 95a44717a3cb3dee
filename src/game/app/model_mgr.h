// Tells every feature's model of the same moments: the start, a login, a lost connection and a logout.
//
// A model takes part with a line `MODEL(ShopModel)` in model_list.def and this function in its source file, which
// names only the hooks that do something:
//
//   void RegisterShopModel() {
//     ModelMgr::RegisterModel({.LoadGameDataFromServer = Load});
//     ModelMgr::RegisterDisconnect({.OnManualDisconnected = Clear, .OnManualReconnection = Load});
//     ModelMgr::RegisterLogout({.Logout = Clear});
//   }
#pragma once

#include <functional>

#include "base/handle.h"

namespace network {
class GetLoginDataResponse;
}

using LoginDataHook = std::function<void(const network::GetLoginDataResponse& serverData)>;

struct IModel {
  Action Initialize;                     ///< Once, when the scene "Main" starts.
  Action LoadGameDataFromLocal;          ///< Whenever login data arrives, before anyone is given it.
  LoginDataHook LoadGameDataFromServer;  ///< At a login, but not at a reconnection or a repair.
};

struct IDisconnected {
  Action OnAutoDisconnected;           ///< Not raised by the game manager: an automatic reconnection is silent.
  Action OnAutoReconnection;           ///< The models keep their data.
  Action OnManualDisconnected;         ///< Also before a data repair.
  LoginDataHook OnManualReconnection;  ///< Also after a data repair.
};

struct ILogout {
  Action Logout;
};

namespace ModelMgr {

/// With `isForward` the model comes before all that have registered so far.
void RegisterModel(IModel item, bool isForward = false);
void RegisterDisconnect(IDisconnected item, bool isForward = false);
void RegisterLogout(ILogout item, bool isForward = false);

/// Registers the models of model_list.def.
void RegisterAll();
/// Forgets every model, between tests.
void Reset();

// Each calls that hook of every model in order. One model's exception is reported, and the others still run.

void Initialize();
void LoadGameDataFromLocal();
void LoadGameDataFromServer(const network::GetLoginDataResponse& serverData);
void OnAutoDisconnected();
void OnAutoReconnection();
void OnManualDisconnected();
void OnManualReconnection(const network::GetLoginDataResponse& serverData);
void OnLogout();

}  // namespace ModelMgr
