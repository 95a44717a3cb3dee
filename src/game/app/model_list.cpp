/*
 * Expands model_list.def twice, first to declare each model's register function and then to call
 * them in the list's order.
 */
#include "game/app/model_mgr.h"

#define MODEL(Name) void Register##Name();
#include "game/app/model_list.def"
#undef MODEL

void ModelMgr::RegisterAll() {
#define MODEL(Name) Register##Name();
#include "game/app/model_list.def"
#undef MODEL
}
