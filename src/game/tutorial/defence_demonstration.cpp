// The fight of the opening story: five raiders fell a tower and strike the keep, and six rescuers defeat them.
#include "engine/skeleton/skeleton_animation.h"
#include "framework/com_util/layers.h"
#include "game/battle/presentation/base_camp_bullet_base.h"
#include "game/battle/presentation/fighting_system.h"
#include "game/hud/bars/hp_bar.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/lessons.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"

namespace DefenceDemonstration {
namespace {

using enum StatusName;
using NoviceGuideSection::Defensive;
using Unit = Loan<MapObject>;

// Fixed values for one kind of unit, used in place of the hit points its data comes with. The id
// also tells the kinds apart, see Plays.
struct Role {
  int id;
  int hitPoints;
  int damage;
  float speed;
};
// Strike subtracts these. The tower falls to the sixth blow of a raider, a raider to the third hit
// of the tower (10, 6, 2, -2) or to the fourth of a rescuer (10, 7, 4, 1, -2).
constexpr int Tower_MaxHp = 6;
constexpr int Tower_Attack = 4;
constexpr int Enemy_MaxHp = 10;
constexpr int Enemy_Attack = 1;
constexpr int Monster_MaxHp = 10;
constexpr int Monster_Attack = 3;
constexpr int BaseCamp_MaxHp = 60;

constexpr Role kTower{410105, Tower_MaxHp, Tower_Attack, 0};
constexpr Role kEnemy{520208, Enemy_MaxHp, Enemy_Attack, 3};
constexpr Role kReinforcement{520410, Monster_MaxHp, Monster_Attack, 4.5f};
constexpr Role kWreckage{602202, 0, 0, 0};
constexpr int kRuinId = 410100;
constexpr int kRaidStep = 10070;

constexpr float kTowerRange = 8;
// How near a rescuer must come for its first attack. After each attack EndAttack measures by the
// unit's own attackDistance instead.
constexpr float kReinforcementRange = 10;
constexpr float kArrivalDistance = 0.2f;
constexpr float kArrivalBarScale = 0.7f;

// By the place of a unit in its list.
constexpr Vec2 enemyPosition[] = {
    {13.5f, 42.6f}, {14.775f, 42.771f}, {14.018f, 41.889f}, {14.909f, 41.86f}, {14.19f, 43.03f}};
// Approach reads this and the next table by PlaceOf without wrapping, so there may be no more
// raiders than entries.
constexpr Vec2 hitTowerPosition[] = {
    {6.94f, 38.92f}, {7.46f, 38.02f}, {7.48f, 37.3f}, {6.68f, 36.63f}, {7.79f, 37.31f}};
constexpr Vec2 hitBaseCampPosition[] = {
    {-3.4f, 39.5f}, {-1.53f, 38.99f}, {-0.46f, 38.12f}, {-1.28f, 37.28f}, {-3.5f, 36.84f}};
// Where the rescuers appear, one for each entry, and where they return to when they withdraw.
constexpr Vec2 reinforcePosition[] = {{-16.84f, 37.2f}, {-17.28f, 38.33f}, {-19.1f, 39.15f},
                                      {-19.6f, 39.1f},  {-15.54f, 40.03f}, {-17.13f, 40.03f}};

struct Target {
  Unit victim;
  Vec2 point{0};  ///< Where the victim was chosen, or where it died.
};

std::vector<Unit> enemyList, reinforceList;
Unit tower, baseCamp, runins, wreckage;
// By attacker. An entry with a null victim is left when the victim has died.
std::unordered_map<Unit, Target> targets;
std::vector<Loan<BaseCampBulletBase>> bulletList;
// While false, Update does nothing: before SetUp, during the freeze and after End.
bool StatusMachineSwitch = false;

bool Plays(const Unit& unit, const Role& role) { return unit->Data()->Id() == role.id; }
bool IsAlive(const Unit& unit) { return unit && unit->CurrentStatus != DeadStatus; }
float Distance(const Unit& unit, Vec2 point) { return glm::distance(Vec2(unit->LogicPosition()), point); }

// The dead stay in the lists until End, so a unit's place does not shift during the fight.
std::size_t PlaceOf(const Unit& unit) {
  const auto& list = Plays(unit, kEnemy) ? enemyList : reinforceList;
  return std::ranges::find(list, unit) - list.begin();
}

std::vector<Unit> LiveEnemies() {
  std::vector<Unit> live;
  std::ranges::copy_if(enemyList, std::back_inserter(live), IsAlive);
  return live;
}

// What is seen

Tween Fade(const Unit& unit, float from, float to, float seconds) {
  const auto show = [figure = unit->skeletonAnimation](float alpha) {
    figure->SetColor(Colors::kWhite.WithAlpha(alpha));
  };
  show(from);
  return Tweens::Value(from, to, seconds, show).SetTarget(unit->GetNode());
}

// autoHide matters only to the call that creates the bar; later calls just set the value. A raider
// hit once by the tower shows 6 / 10 = 0.6.
void ShowHealth(const Unit& unit, bool autoHide) {
  const float health = Clamp01(static_cast<float>(unit->Data()->currentHp) / unit->Data()->maxHp);
  if (!unit->hpBar) {
    unit->hpBar = FightingSystem::GetOneHpBar();
    unit->hpBar->Initialize(health, !Plays(unit, kEnemy), autoHide);
    unit->hpBar->GetNode().SetParentInPlace(unit->GetNode());
    unit->hpBar->GetNode().SetPosition(unit->topTransform->Position());
    unit->hpBar->SetSortingLayer(ComUtil::SL_FloatingCanvas, 0);  // or the crowd would hide it
    // A bar that comes with its unit's arrival is smaller than one that the first blow brings.
    if (!autoHide) unit->hpBar->GetNode().SetLocalScale(kArrivalBarScale);
  }
  unit->hpBar->SetHpValue(health);
}

// Halts the choosing and walking done by Update. Since blows come from animation events, a speed
// of 0 also holds back those of the raiders.
void Freeze(bool frozen) {
  StatusMachineSwitch = !frozen;
  for (const Unit& enemy : enemyList) enemy->skeletonAnimation->SetSpeed(frozen ? 0 : 1);
  if (baseCamp && baseCamp->skeletonAnimation) baseCamp->skeletonAnimation->SetSpeed(frozen ? 0 : 1);
}

// Blows

void Die(const Unit& unit) {
  // Set first, because LiveEnemies must no longer count this unit when the last raider falls.
  unit->CurrentStatus = DeadStatus;
  if (unit == tower) wreckage->SetActive(true);
  if (Plays(unit, kEnemy) && LiveEnemies().empty()) NoviceGuideSystem::Forward(Defensive);
  targets.erase(unit);
  for (const auto& bullet : bulletList) {
    // A bullet without a victim ends in BulletHitTheTarget without a blow.
    if (bullet && bullet->victim == unit) bullet->victim = nullptr;
  }
  for (auto& [attacker, target] : targets) {
    // An attacker in the middle of its animation can still shoot at the place of death. EndAttack
    // then sends it to Idle, where it chooses anew.
    if (target.victim == unit) target = {nullptr, unit->LogicPosition()};
  }
  unit->SetActive(false);
  FightingSystem::PlayDeadEffect(unit);
}

void Strike(const Unit& attacker, const Unit& victim) {
  if (!IsAlive(victim)) return;
  // Moving on from this step makes the freeze happen once. The blow itself still counts: the keep
  // goes from 60 to 59.
  if (victim == baseCamp && NoviceGuideSystem::CurrentStep(Defensive) == kRaidStep) {
    NoviceGuideSystem::Forward(Defensive);
    Freeze(true);
  }
  const Role& role = Plays(attacker, kEnemy) ? kEnemy : Plays(attacker, kReinforcement) ? kReinforcement : kTower;
  victim->Data()->currentHp -= role.damage;
  FightingSystem::PlayBeAttackedAnimation(victim);
  victim->Data()->currentHp < 1 ? Die(victim) : ShowHealth(victim, true);
}

void Shoot(const Unit& unit) {
  FightingSystem::PlayAttackingSoundEffect(unit, true);
  // A copy, not a reference: a direct blow may kill the victim, and Die then rewrites the entries
  // of targets while Strike is still using the victim passed to it.
  const Target target = targets[unit];
  const int bulletId = unit->Data()->bulletId;
  // Without a bullet the blow lands at once; otherwise it waits for BulletHitTheTarget.
  if (bulletId == 0) return Strike(unit, target.victim);
  const Loan<BaseCampBulletBase> bullet = FightingSystem::GetOneBullet(bulletId);
  bullet->Initialize(bulletId, unit, target.victim,
                     target.victim ? Vec2(target.victim->LogicPosition()) : target.point);
  bulletList.push_back(bullet);
}

// Statuses

void Enter(const Unit& unit, StatusName status) {
  unit->CurrentStatus = status;
  if (status == Idle) return unit->IdleStatusEnter();
  if (status == Attacking) return unit->NoviceGuide_AttackingStatusEnter(targets[unit].victim);
  // Both MoveToAttack and Nascent, which here marks a rescuer on its way home.
  unit->PlayMoveAnimation();
}

void EndAttack(const Unit& unit) {
  const Unit victim = targets[unit].victim;
  if (!victim) {
    // A withdrawing rescuer must keep walking, although its last attack ends only now.
    if (unit->CurrentStatus != Nascent) Enter(unit, Idle);
    return;
  }
  // The tower cannot walk, so it goes on attacking a victim that has left its range.
  const bool tooFar = unit != tower && Distance(unit, victim->LogicPosition()) > unit->Data()->attackDistance;
  Enter(unit, tooFar ? MoveToAttack : Attacking);
}

void OnAnimationEvent(Handle<MapObject> trigger, const SkeletonEvent& event) {
  if (!IsAlive(trigger)) return;
  if (event.name == "shoot") Shoot(trigger);
  if (event.name == "over") EndAttack(trigger);
}

// Raiders turn to the keep only after the tower has fallen. The tower takes the first living
// raider in range. Rescuers spread out by their place: with three raiders left, the one at place 4
// takes 4 % 3 = 1.
Unit ChooseVictim(const Unit& unit) {
  if (Plays(unit, kEnemy)) return IsAlive(tower) ? tower : IsAlive(baseCamp) ? baseCamp : nullptr;
  std::vector<Unit> live = LiveEnemies();
  if (unit == tower) {
    std::erase_if(live, [](const Unit& enemy) { return Distance(tower, enemy->LogicPosition()) > kTowerRange; });
  }
  if (live.empty()) return nullptr;
  return live[unit == tower ? 0 : PlaceOf(unit) % live.size()];
}

void Walk(const Unit& unit, Vec2 goal, const Role& role) {
  unit->MoveToTarget(goal, role.speed);
  unit->UpdateDirection(Vec3(goal, 0));
  // The nearer creature covers the farther.
  unit->SetMapObjectSortingLayer(ComUtil::SL_FLOATIONG, static_cast<int>(-10 * unit->LogicPosition().y));
}

// Runs on each update of a walking unit. Raiders head for a spot of their own, while rescuers
// follow the victim's present position. If the victim dies on the way, the unit goes idle and
// chooses again.
void Approach(const Unit& unit) {
  const Unit victim = targets[unit].victim;
  if (!victim) return Enter(unit, Idle);
  const bool raids = Plays(unit, kEnemy);
  const Vec2 goal = !raids            ? Vec2(victim->LogicPosition())
                    : victim == tower ? hitTowerPosition[PlaceOf(unit)]
                                      : hitBaseCampPosition[PlaceOf(unit)];
  if (Distance(unit, goal) < (raids ? kArrivalDistance : kReinforcementRange)) return Enter(unit, Attacking);
  Walk(unit, goal, raids ? kEnemy : kReinforcement);
}

void Withdraw(const Unit& unit) {
  const Vec2 home = reinforcePosition[PlaceOf(unit)];
  Walk(unit, home, kReinforcement);
  if (Distance(unit, home) >= kArrivalDistance) return;
  // Units at home are still updated, but find no victim once no raider is alive.
  Enter(unit, Idle);
  unit->SetActive(false);
}

// Attacking units are left alone here: their animation events carry them on, through
// OnAnimationEvent.
void UpdateUnit(const Unit& unit) {
  if (unit->CurrentStatus == MoveToAttack) return Approach(unit);
  if (unit->CurrentStatus == Nascent) return Withdraw(unit);
  if (unit->CurrentStatus != Idle) return;
  const Unit victim = ChooseVictim(unit);
  if (!victim) return;
  targets[unit] = {victim, victim->LogicPosition()};
  Enter(unit, unit == tower ? Attacking : MoveToAttack);
}

// Coming and going

Unit Make(const Role& role, Vec3 position) {
  const Unit unit = ResMgr::Load(std::to_string(role.id))->Clone(PoolMgr::PoolRoot())->GetComponent<MapObject>();
  unit->GetNode().SetPosition(position);
  unit->AssignmentData(MapMgr::CreateEntityGameData(role.id));
  unit->EnableMapObject();
  // Must follow AssignmentData, which gives the unit the data changed here.
  unit->Data()->maxHp = unit->Data()->currentHp = role.hitPoints;
  unit->Event_OnSkeletonEventTrigger.Add(&OnAnimationEvent);
  return unit;
}

// Takes over the ruin's position, static position and sorting, so that the unit stands exactly in
// its stead.
Unit MakeOnRuin(const Role& role) {
  const Unit unit = Make(role, runins->GetNode().Position());
  unit->SetStaticPos(runins->StaticPos());
  unit->SetMapObjectSortingLayer(runins->GetLayer().layer, runins->GetLayer().order);
  return unit;
}

Unit MakeCreature(const Role& role, Vec2 position) {
  const Unit unit = Make(role, Vec3(position, 0));
  unit->SetMapObjectSortingLayer(ComUtil::SL_FLOATIONG, 0);
  Fade(unit, 0, 1, 1).OnComplete([unit] {
    // The unit may have been killed during the second in which it fades in.
    if (IsAlive(unit)) ShowHealth(unit, false);
  });
  return unit;
}

void Remove(const Unit& unit) {
  if (!unit) return;
  unit->ClearMapObject();
  unit->SetActive(false);
  unit->GetNode().Destroy();
}

}  // namespace

bool SetUp() {
  // Checked before anything is made or changed, so a false result leaves the map as it was.
  const auto ruins = MapMgr::GetPurifiedMapObjectsByID(kRuinId);
  if (ruins.empty() || !MapMgr::BaseCampMapObject) return false;
  baseCamp = MapMgr::BaseCampMapObject;
  baseCamp->Data()->maxHp = baseCamp->Data()->currentHp = BaseCamp_MaxHp;
  runins = ruins.back();
  wreckage = MakeOnRuin(kWreckage);
  tower = MakeOnRuin(kTower);
  runins->SetActive(false);
  wreckage->SetActive(false);
  StatusMachineSwitch = true;
  return true;
}

void BringEnemy() { enemyList.push_back(MakeCreature(kEnemy, enemyPosition[enemyList.size() % kEnemyCount])); }

void BringReinforcements() {
  Freeze(false);
  for (const Vec2 position : reinforcePosition) reinforceList.push_back(MakeCreature(kReinforcement, position));
}

void WithdrawReinforcements() {
  for (const Unit& unit : reinforceList) {
    // Fade changes only the colour of the figure; the bar would stay visible beside it.
    if (unit->hpBar) FightingSystem::RecycleOneHpBar(std::exchange(unit->hpBar, {}));
    Enter(unit, Nascent);
    Fade(unit, 1, 0, 0.6f).SetDelay(1.2f);
  }
}

void Update() {
  // tower stays set after its fall. It tells that the show is set up, not that the tower stands.
  if (!StatusMachineSwitch || !tower) return;
  std::ranges::for_each(enemyList, UpdateUnit);
  UpdateUnit(tower);
  std::ranges::for_each(reinforceList, UpdateUnit);
}

void End() {
  if (!tower) return;
  // Gives the keep its animation speed back, so it must run before baseCamp is cleared. It also
  // turns the updates on, hence the next line.
  Freeze(false);
  StatusMachineSwitch = false;
  for (auto* list : {&enemyList, &reinforceList}) std::ranges::for_each(std::exchange(*list, {}), Remove);
  for (Unit* unit : {&tower, &wreckage}) Remove(std::exchange(*unit, nullptr));
  if (baseCamp && baseCamp->hpBar) FightingSystem::RecycleOneHpBar(std::exchange(baseCamp->hpBar, {}));
  if (runins) runins->SetActive(true);
  baseCamp = runins = nullptr;
  FightingSystem::Clear();
  bulletList.clear();
  targets.clear();
}

}  // namespace DefenceDemonstration

void NoviceGuideMgr::BulletHitTheTarget(Handle<BaseCampBulletBase> bullet) {
  using namespace DefenceDemonstration;
  // Removed before the blow: if the victim dies, Die clears the victim of every bullet still
  // listed, and this one keeps its own for the effects below.
  std::erase(bulletList, Loan<BaseCampBulletBase>(bullet));
  if (!bullet->victim) return;
  Strike(bullet->attacker, Unit(bullet->victim));
  FightingSystem::PlayBulletHitEffect(bullet);
  FightingSystem::PlayBulletHitSoundEffect(bullet);
}
