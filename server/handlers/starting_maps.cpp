// The two maps that a new account starts with.

#include "platform/files.h"
#include "platform/folders.h"
#include "server/feature.h"

namespace {

template <class Map>
Map LoadSeed(const std::string& name) {
  return Schema::Parse<Map>(Files::Read(Folders::Assets() / "Seed" / (name + "_server"))).value();
}

void LayMaps(User& user) {
  user.Camp().MergeFrom(LoadSeed<data::CampData>("Base_Camp"));
  user.Defence().MergeFrom(LoadSeed<data::DefensiveData>("Defensive_Camp"));
}

}  // namespace

SERVER_FEATURE(StartingMaps) { OnNewUser(LayMaps); }
