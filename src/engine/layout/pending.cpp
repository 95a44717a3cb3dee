/*
 * Holds an empty-bodied definition of `Templates::InstantiateAsRoots`, marked with the `PENDING`
 * macro.
 */
#include "base/pending.h"

#include "engine/layout/templates.h"

PENDING void Templates::InstantiateAsRoots(std::string_view) {}
