// The rigs and figures of a set of rig files. The format is in docs/motion.md.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/skeleton/rig_element.h"
#include "engine/skeleton/skeleton_data.h"

/// Any operation throws `RigError` on a fault in the files.
class RigLibrary {
 public:
  using Elements = std::map<std::string, RigElement>;

  /// The library of the game's assets.
  static RigLibrary& Shared();

  void Add(const std::string& file, std::string_view xml);

  const Elements& Rigs() const { return rigs_; }
  const Elements& Figures() const { return figures_; }

  /// The parameters of a figure or a rig with their values; empty for an unknown name.
  Skin SkinOf(const std::string& name) const;
  /// A figure or a rig, with `changes` to its skin; empty for an unknown name. Equal requests share one result.
  Ref<const SkeletonData> Find(const std::string& name, const Skin& changes = {});

 private:
  const RigElement* RigOf(const std::string& name) const;
  /// The rigs that this one is `like`, and then itself.
  std::vector<const RigElement*> Lineage(const RigElement& rig) const;

  Elements rigs_;
  Elements figures_;
  std::map<std::string, Ref<const std::vector<RigAnimation>>> animations_;
  std::map<std::pair<std::string, Skin>, Ref<const SkeletonData>> built_;
};
