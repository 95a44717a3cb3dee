/*
 * Gives a number of effects empty bodies and registers their components. The bodies marked PENDING
 * ignore their arguments: the Show methods do not run the callback they are given, so nothing that
 * waits for it will go on.
 */
#include "base/pending.h"
#include "game/effects/be_attacked_fire.h"
#include "game/effects/be_level_up.h"
#include "game/effects/boundary_limit.h"
#include "game/effects/decorative_cloud_mgr.h"
#include "game/effects/map_object_outline.h"
#include "game/effects/merge_tip.h"
#include "game/effects/miracle_level_up.h"
#include "game/effects/move_tip.h"
#include "game/effects/range_out_line.h"
#include "game/effects/sentry_tower_mount_object.h"
#include "game/effects/set_sprite_and_skeleton_layer.h"
#include "game/effects/tower_out_line.h"
#include "game/effects/tutorial_finger_drag.h"
#include "game/effects/vfx_mgr.h"

PENDING void TowerOutLine::Init(int size) {}
REGISTER_COMPONENT(TowerOutLine)

PENDING void BeAttackedFire::Show(Handle<MapObject> mapObject, Action callback) {}
PENDING void BeAttackedFire::Hide() {}
REGISTER_COMPONENT(BeAttackedFire)

PENDING void BeLevelUp::Show(Handle<MapObject> mapObject, int level, Action callback) {}
PENDING void BeLevelUp::Hide() {}
REGISTER_COMPONENT(BeLevelUp)

REGISTER_COMPONENT(MiracleLevelUp)

PENDING void SentryTowerMountObject::RefreshSkeleton(int id, Handle<MapObject> wanderTagert) {}
PENDING void SentryTowerMountObject::Clear() {}
REGISTER_COMPONENT(SentryTowerMountObject)



REGISTER_COMPONENT(TutorialFingerDrag);
PENDING void TutorialFingerDrag::Init(float, float, float, float) {}

// The result is empty on every call, so a caller has to cope with getting no position.
PENDING std::optional<Vec3> BoundaryLimit::CheckCanMoveCamer() { return {}; }
PENDING void MoveTip::PlayMoveTip() {}
REGISTER_COMPONENT(MoveTip)

REGISTER_COMPONENT(DecorativeCloudMgr)



