/*
 * Keeps one shared object for each registered status and drives map objects through them. A status
 * holds no data of the objects in it: it only picks a set of handlers, by whether a battle is
 * running, and calls the one for entering, updating or leaving. AwakeStatusMachine has to fill the
 * table before SwitchStatus can succeed. UpdateStatusMachine then runs each frame's update, during
 * which handlers may switch statuses again or remove objects.
 */
#include "game/creatures/status_machine.h"

#include "base/debug.h"
#include "game/app/game_mgr.h"
#include "game/battle/presentation/view_statuses.h"
#include "game/creatures/attacking.h"
#include "game/creatures/carrying.h"
#include "game/creatures/collecting.h"
#include "game/creatures/creature_util.h"
#include "game/creatures/i_status.h"
#include "game/creatures/idling.h"
#include "game/creatures/polluting.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/wandering.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/merge/pausing_statuses.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

using Handler = void (*)(Loan<MapObject>);

// A phase left null does nothing.
struct Handlers {
  Handler enter = nullptr;
  Handler update = nullptr;
  Handler quit = nullptr;
};

/// Forwards to the map's handlers, or in a battle to the battle's if it has any.
class ForwardingStatus : public IStatus {
 public:
  // A bare `{}` for the battle is an empty optional, so the map's handlers serve there too. A
  // given `Handlers{...}` replaces the whole set, not single phases: what it leaves out does
  // nothing in a battle.
  ForwardingStatus(StatusName name, Handlers onMap, std::optional<Handlers> inBattle)
      : name_(name), onMap_(onMap), inBattle_(inBattle.value_or(onMap)) {}

  StatusName Name() const override { return name_; }
  void StatusEnter(Loan<MapObject> object) override { Run(&Handlers::enter, object); }
  void StatusUpdate(Loan<MapObject> object) override { Run(&Handlers::update, object); }
  void StatusQuit(Loan<MapObject> object) override { Run(&Handlers::quit, object); }

 private:
  void Run(Handler Handlers::* phase, const Loan<MapObject>& object) const {
    // The game state is read at each call, so one status object serves both the map and the
    // battle.
    const Handlers& handlers = GameMgr::GetGameState() == GameState::FightingScene ? inBattle_ : onMap_;
    if (const Handler handler = handlers.*phase) handler(object);
  }

  StatusName name_;
  Handlers onMap_;
  Handlers inBattle_;
};

// The statuses of map objects. Each forwards to the handlers of its feature, and in a battle to the battle's.

class IdleStatus final : public ForwardingStatus {
 public:
  // In a battle only entering has an effect; the map's update is not used as a fallback.
  IdleStatus()
      : ForwardingStatus(StatusName::Idle, {IdleStatusEnter, IdleStatusUpdate},
                         Handlers{BattleSystem::IdleStatusEnter}) {}
};

class MoveToCollectStatus final : public ForwardingStatus {
 public:
  MoveToCollectStatus()
      : ForwardingStatus(StatusName::MoveToCollect,
                         {MoveToCollectStatusEnter, MoveToCollectStatusUpdate, MoveToCollectStatusQuit}, {}) {}
};

class CollectingStatus final : public ForwardingStatus {
 public:
  // Has no update, so nothing here ends the status by itself; the switch out of it has to come
  // from elsewhere.
  CollectingStatus()
      : ForwardingStatus(StatusName::Collecting, {.enter = CollectingStatusEnter, .quit = CollectingStatusQuit}, {}) {}
};

/// A building under construction does nothing by itself.
class BuildingStatus final : public ForwardingStatus {
 public:
  BuildingStatus() : ForwardingStatus(StatusName::Building, {}, {}) {}
};

class WanderStatus final : public ForwardingStatus {
 public:
  WanderStatus()
      : ForwardingStatus(StatusName::WanderStatus, {WanderStatusEnter, WanderStatusUpdate, WanderStatusQuit}, {}) {}
};

// The three statuses of an attack hand its victim on as they are left.

class MoveToAttackStatus final : public ForwardingStatus {
 public:
  MoveToAttackStatus()
      : ForwardingStatus(StatusName::MoveToAttack,
                         {MoveToAttackStatusEnter, MoveToAttackStatusUpdate, AttackStatusQuit},
                         Handlers{BattleSystem::MoveToAttackStatusEnter}) {}
};

class AttackingStatus final : public ForwardingStatus {
 public:
  // The only one of the three attack statuses with an update in a battle. None of them runs
  // AttackStatusQuit there.
  AttackingStatus()
      : ForwardingStatus(StatusName::Attacking, {AttackingStatusEnter, AttackingStatusUpdate, AttackStatusQuit},
                         Handlers{BattleSystem::AttackingStatusEnter, BattleSystem::AttackingStatusUpdate}) {}
};

class AttackWaitStatus final : public ForwardingStatus {
 public:
  AttackWaitStatus()
      : ForwardingStatus(StatusName::AttackWait, {AttackWaitStatusEnter, AttackWaitStatusUpdate, AttackStatusQuit},
                         Handlers{BattleSystem::AttackWaitStatusEnter}) {}
};

class MoveToPolluteStatus final : public ForwardingStatus {
 public:
  MoveToPolluteStatus()
      : ForwardingStatus(StatusName::MoveToPollute,
                         {MoveToPolluteStatusEnter, MoveToPolluteStatusUpdate, MoveToPolluteStatusQuit}, {}) {}
};

class PolluteStatus final : public ForwardingStatus {
 public:
  PolluteStatus()
      : ForwardingStatus(StatusName::Polluting, {.enter = PolluteStatusEnter, .quit = PolluteStatusQuit}, {}) {}
};

// A monster's way to its nest, into it, its sleep and its way out.

class MoveToSleepStatus final : public ForwardingStatus {
 public:
  // Has no handler for leaving, so whatever entering sets up is not undone by a switch away.
  MoveToSleepStatus()
      : ForwardingStatus(StatusName::MoveToSleep, {MoveToSleepStatusEnter, MoveToSleepStatusUpdate}, {}) {}
};

class EnterHomeAnimationStatus final : public ForwardingStatus {
 public:
  EnterHomeAnimationStatus()
      : ForwardingStatus(StatusName::EnterHomeAnimation,
                         {.enter = EnterHomeAnimationStatusEnter, .quit = EnterHomeAnimationStatusQuit}, {}) {}
};

class SleepingStatus final : public ForwardingStatus {
 public:
  SleepingStatus()
      : ForwardingStatus(StatusName::Sleeping, {.enter = SleepingStatusEnter, .quit = SleepingStatusQuit}, {}) {}
};

class QuitHomeAnimationStatus final : public ForwardingStatus {
 public:
  QuitHomeAnimationStatus()
      : ForwardingStatus(StatusName::QuitHomeAnimation,
                         {.enter = QuitHomeAnimationStatusEnter, .quit = QuitHomeAnimationStatusQuit}, {}) {}
};

class TransportStatus final : public ForwardingStatus {
 public:
  TransportStatus()
      : ForwardingStatus(StatusName::TransportStatus,
                         {TransportStatusEnter, TransportStatusUpdate, TransportStatusQuit}, {}) {}
};

class DeadStatus final : public ForwardingStatus {
 public:
  // On the map this status is a mere mark; only a battle acts on entering it.
  DeadStatus() : ForwardingStatus(StatusName::DeadStatus, {}, Handlers{BattleSystem::DeadStatusEnter}) {}
};

// Indexed by the value of the name. TransportStatus is the last one, at 24, which makes 25 slots.
// A name added after it would lie outside, and `at` would throw.
std::array<std::unique_ptr<IStatus>, static_cast<int>(StatusName::TransportStatus) + 1> StatusMachineDic;

/// Null for a status that only battles have.
IStatus* FindStatus(StatusName name) { return StatusMachineDic.at(static_cast<int>(name)).get(); }

void Register(std::unique_ptr<IStatus> status) {
  // The index is read before the pointer is moved from. A second status of the same name would
  // replace the first and destroy it.
  const int index = static_cast<int>(status->Name());
  StatusMachineDic.at(index) = std::move(status);
}

/// Takes a copy, since a handler may add objects and remove them.
void UpdateEach(std::vector<Loan<MapObject>> objects, bool creatures = false) {
  for (const Loan<MapObject>& object : objects) {
    Debug::Contain([&] {
      // The loan is tested anew after each step, because the object's own update or its status
      // handler may have removed it. The status is looked up only after the object's update, so a
      // switch made there already counts in this frame.
      if (object) object->UpdateMapObject();
      if (!object) return;
      if (IStatus* status = FindStatus(object->CurrentStatus)) status->StatusUpdate(object);
      if (creatures && object) SortAsItStands(*object);
    });
  }
}

}  // namespace

// The order is free, as each status finds its slot by its name. Until this has run, every slot is
// null and SwitchStatus refuses.
void AwakeStatusMachine() {
  Register(std::make_unique<IdleStatus>());
  Register(std::make_unique<MoveToCollectStatus>());
  Register(std::make_unique<CollectingStatus>());
  Register(std::make_unique<BuildingStatus>());
  Register(std::make_unique<DragStatus>());
  Register(std::make_unique<WanderStatus>());
  Register(std::make_unique<MoveToAttackStatus>());
  Register(std::make_unique<AttackingStatus>());
  Register(std::make_unique<AttackWaitStatus>());
  Register(std::make_unique<LockStatus>());
  Register(std::make_unique<MergeStatus>());
  Register(std::make_unique<MergeAnimationStatus>());
  Register(std::make_unique<MoveToPolluteStatus>());
  Register(std::make_unique<MoveToSleepStatus>());
  Register(std::make_unique<EnterHomeAnimationStatus>());
  Register(std::make_unique<SleepingStatus>());
  Register(std::make_unique<QuitHomeAnimationStatus>());
  Register(std::make_unique<TransportStatus>());
  Register(std::make_unique<PolluteStatus>());
  Register(std::make_unique<DeadStatus>());
}

void SwitchStatus(Loan<MapObject> item, StatusName newStatus) {
  if (!statusMachineSwitch) return Debug::LogError("地图加载阶段不允许进行状态的切换!!");
  // Checked before anything is changed, so a refused switch leaves the object in its old status,
  // without running that status's quit handler.
  IStatus* next = FindStatus(newStatus);
  if (!next) return Debug::LogError(Format("要切换的状态未注册，请先注册该状态！状态名：{0}", NameOf(newStatus)));

  // While the old status is being left, both fields hold it; when the new one is entered, they
  // differ. From Idle to Drag, the quit handler sees Idle twice, and the enter handler sees Idle
  // as the last status and Drag as the current one.
  item->LastStatus = item->CurrentStatus;
  if (IStatus* last = FindStatus(item->CurrentStatus)) last->StatusQuit(item);
  // Only logged, not refused: the status is left and entered again, which restarts it.
  if (newStatus == item->LastStatus) Debug::LogError(Format("切换状态时，旧状态与新状态相同：{0}", NameOf(newStatus)));
  item->CurrentStatus = newStatus;
  // Must stay the last step. The handler may switch again, and anything written after it would
  // overwrite the status set there.
  next->StatusEnter(item);
}

// Creatures listed as asleep are not visited. The floating objects are gathered only after the
// creatures and enemies have run, so what those added or removed is taken into account.
void UpdateStatusMachine() {
  UpdateEach(activeMonsterList, true);
  UpdateEach(chapterEnemyList, true);
  for (const MapObjectDict* floating : {&DoNotSaveEntityMapObjectDict(), &StoredFloatingEntityMapObjectDict()}) {
    std::vector<Loan<MapObject>> objects = ObjectsOf(*floating);
    // An enemy floats too, and must not live at twice the speed.
    std::erase_if(objects, [](const Loan<MapObject>& object) { return Contains(chapterEnemyList, object); });
    // Floating objects are not sorted here, unlike creatures and enemies.
    UpdateEach(std::move(objects));
  }
}

}  // namespace MapMgr
