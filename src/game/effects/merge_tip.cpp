/*
 * Sets text, scale and position on every tip it lends, since a pooled one may still have those of
 * its last use.
 */
#include "game/effects/merge_tip.h"

REGISTER_COMPONENT(MergeTip)

void MergeTip::Refresh(const std::string& content) { msgText->SetText(content); }

Loan<MergeTip> MergeTipPool::GetMergeTip(Vec3 postion, const std::string& tipText) {
  const Loan<MergeTip> tip = Get();
  tip->Refresh(tipText);
  tip->GetNode().SetLocalScale(1);
  tip->GetNode().SetPosition(postion);
  return tip;
}
