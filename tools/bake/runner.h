// Runs the steps whose inputs have changed, and keeps the pack and its index in step with them.
#pragma once

#include <ostream>
#include <span>

#include "bake/context.h"

namespace bake {

struct Step {
  std::string name;
  /// The files and folders of the content that the step reads. It runs only when one of them has changed.
  std::vector<Path> inputs;
  std::function<void(Context&)> run;
};

/// Brings the pack up to date; false if a step failed. A new `toolVersion` makes every step run again.
bool RunSteps(std::span<const Step> steps, const Folders& folders, std::string_view toolVersion, std::ostream& log);

/// Differs whenever the file has been written.
std::string Fingerprint(const Path& file);

}  // namespace bake
