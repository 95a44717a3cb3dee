/*
 * Keeps three lists of hook sets, for models, disconnections and logouts, and calls one chosen
 * hook along a list. Registering puts a set at either end of its list, and the list order is the
 * call order. The public notifications differ only in the list and the member pointer they hand to
 * FanOut.
 */
#include "game/app/model_mgr.h"

#include "base/debug.h"

namespace ModelMgr {
namespace {

std::vector<IModel> modelList;
std::vector<ILogout> logoutList;
std::vector<IDisconnected> disconnectdList;

// Forward items end up in reverse order of registration: adding A and then B forward to a list
// holding C gives B, A, C.
template <class Hooks>
void Insert(std::vector<Hooks>& list, Hooks item, bool isForward) {
  list.insert(isForward ? list.begin() : list.end(), std::move(item));
}

// The size is read again on each turn, so a model appended by a hook is reached in the same round.
template <class Hooks, class Hook, class... Args>
void FanOut(const std::vector<Hooks>& list, Hook Hooks::* member, const Args&... args) {
  // By index and through a copy, because a hook may register another model.
  for (size_t i = 0; i < list.size(); ++i) {
    // A hook left out is an empty function, which would throw if called, so it is passed over.
    if (const Hook hook = list[i].*member) Debug::Contain([&] { hook(args...); });
  }
}

}  // namespace

void RegisterModel(IModel item, bool isForward) { Insert(modelList, std::move(item), isForward); }
void RegisterDisconnect(IDisconnected item, bool isForward) { Insert(disconnectdList, std::move(item), isForward); }
void RegisterLogout(ILogout item, bool isForward) { Insert(logoutList, std::move(item), isForward); }

void Reset() {
  modelList.clear();
  logoutList.clear();
  disconnectdList.clear();
}

void Initialize() { FanOut(modelList, &IModel::Initialize); }
void LoadGameDataFromLocal() { FanOut(modelList, &IModel::LoadGameDataFromLocal); }

void LoadGameDataFromServer(const network::GetLoginDataResponse& serverData) {
  FanOut(modelList, &IModel::LoadGameDataFromServer, serverData);
}

void OnAutoDisconnected() { FanOut(disconnectdList, &IDisconnected::OnAutoDisconnected); }
void OnAutoReconnection() { FanOut(disconnectdList, &IDisconnected::OnAutoReconnection); }
void OnManualDisconnected() { FanOut(disconnectdList, &IDisconnected::OnManualDisconnected); }

void OnManualReconnection(const network::GetLoginDataResponse& serverData) {
  FanOut(disconnectdList, &IDisconnected::OnManualReconnection, serverData);
}

void OnLogout() { FanOut(logoutList, &ILogout::Logout); }

}  // namespace ModelMgr
