/*
 * Gives a set of companion functions bodies that compute nothing: those without a result ignore
 * their arguments, and the others return a fixed value. Callers therefore see no skin, no
 * companion of the player, no cell open to it, and a record that can neither be fed nor belongs to
 * the player. Each definition is marked PENDING.
 */
#include "base/pending.h"
#include "game/companion/skin_model.h"
#include "game/companion/state_machine.h"
#include "game/companion/vuzi_eat_data.h"
#include "game/companion/vuzi_entity.h"
#include "game/companion/vuzi_entity_info_component.h"
#include "game/companion/vuzi_house_ui_ctrl.h"
#include "game/companion/vuzi_model.h"

// The machine gets no states here, so SwitchState finds none and returns false, and FixedUpdate
// has nothing to run.
PENDING void RegisterVuziStates(StateMachine& machine) {}

PENDING void VuziEntityInfoComponent::SetData(Ref<VuziEatData> data) {}
PENDING void VuziEntityInfoComponent::APButtonState() {}

PENDING Ref<SkinModel_Data> SkinModel::GetServerSkin(int, int) { return nullptr; }

PENDING VuziEatData::VuziEatData(int, const data::DuvaData&, bool, int) {}
PENDING void MapMgr::AddVuziFeedList(Loan<MapObject> object) {}
PENDING void MapMgr::AddVuziHouseList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveVuziRelatedEntity(Loan<MapObject> object) {}
PENDING void MapMgr::SetVuziCanMoveList(bool isAdd, const Ref<MapGrid>& grid) {}
PENDING bool MapMgr::VuziCanMoveGrid(const Ref<MapGrid>& grid) { return {}; }

PENDING void MapMgr::CreateVuziEntity() {}
PENDING void MapMgr::RecycleVuziEntity() {}
PENDING void MapMgr::VuziStateMachineFixedStep() {}

PENDING void VuziModel::CheckVisitOtherGetAP() {}

// Callers get an empty handle and must test it before use.
PENDING Loan<MapObject> MapMgr::GetSelfVuzi() { return {}; }
PENDING void MapMgr::SwichIdle(Loan<MapObject> vuzi) {}
PENDING void MapMgr::SwichMove(Loan<MapObject> vuzi, Loan<MapObject> target) {}
PENDING void MapMgr::VuziBeClick(Loan<MapObject> vuzi) {}

PENDING bool VuziEatData::CanFeed() const { return false; }
PENDING bool VuziEatData::IsSelf() const { return false; }

PENDING void VuziHouseUICtrl::SetMapObject(VuziUIType type, Loan<MapObject> mapObject) {}
PENDING std::string VuziModel::SelfVuziName() { return "Vuzi"; }
