#include "game/hud/land/seal_tip.h"

#include "engine/tween/tween.h"
#include "framework/com_util/layers.h"
#include "game/effects/camera_change_icon_scale_mgr.h"
#include "game/map/input/gesture_mgr.h"

void SealTip::OnAwake() {
  constexpr float kTurnSeconds = 3;
  constexpr float kPulseSeconds = 1;
  CameraChangeIconScaleMgr::AddTransform(GetNode());
  Tweens::Rotate(lightTrans, {0, 0, 360}, kTurnSeconds, RotateMode::Beyond360)
      .SetEase(Ease::Linear)
      .SetLoops(Tween::kForever, LoopType::Incremental);
  Tweens::Scale(unLockStateSceneObject, pulseScale, kPulseSeconds).SetLoops(Tween::kForever, LoopType::Yoyo);
}

void SealTip::PlaceAt(Vec3 position) {
  position.z = ComUtil::GetEntityAndTipZDepthDelta(EntityAndTipZDepthDelta::Unlock_SealLock_Tip_Z_DepthDelta);
  GetNode().SetPosition(position);
}

void SealTip::SetCanUnLock(bool canUnLock) {
  canUnLock_ = canUnLock;
  lockStateSceneObject->SetActive(!canUnLock);
  unLockStateSceneObject->SetActive(canUnLock);
}

bool SealTip::IsFingerFree() {
  return GestureMgr::Operation() == FingerMgrOperation::None ||
         GestureMgr::Operation() == FingerMgrOperation::OperationMap;
}
