// Everything that reads bytes from outside the program, each behind one entry that takes any bytes. The fuzzer feeds
// them at random; the table of found inputs replays what it once broke. A reader may refuse its input in the ways
// that its callers expect (an exception that they catch, a logged error), and nothing else: a crash, a sanitizer
// report or any other exception is a fault.
#pragma once

#include <span>
#include <string_view>

namespace FuzzReaders {

struct Reader {
  const char* name;
  void (*read)(std::string_view bytes);
};

/// By name: frames, outbox, tables, map, version, archive, richtext.
std::span<const Reader> All();
const Reader* Find(std::string_view name);

/// Once per process, before the first read: a data folder of its own, and no log output.
void Prepare();

}  // namespace FuzzReaders
