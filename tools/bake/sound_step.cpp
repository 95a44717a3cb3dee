// Plays the recipes of content/sounds into WAV clips. docs/text_and_sound.md describes their form.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "bake/steps.h"
#include "bake/synth.h"

namespace bake {
namespace {

/// Part of the cache key: raise it when the same recipe is to sound different.
constexpr int kSynthVersion = 1;
constexpr std::string_view kPackFolder = "Sound";
constexpr float kHighestFrequency = 16000;

// Empty text gives no pieces and a separator at the end adds none, but two in a row give an empty
// piece, which ReadPitch then rejects as a note.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::istringstream stream(text);
  for (std::string piece; std::getline(stream, piece, separator);) pieces.push_back(piece);
  return pieces;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  return {std::istream_iterator<std::string>(stream), {}};
}

/// An element of a recipe, with its place for errors.
struct Element {
  const XmlFile& file;
  pugi::xml_node node;

  std::string Text(const char* name) const { return node.attribute(name).value(); }

  float Number(const char* name, float fallback) const {
    const float value = node.attribute(name).as_float(fallback);
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0)) Fail(fmt::format("'{}' must not be negative", name));
    return value;
  }

  // With the fallback left at 0 the attribute is required: when it is missing, the 0 fails the
  // test.
  float Positive(const char* name, float fallback = 0) const {
    const float value = Number(name, fallback);
    if (value == 0) Fail(fmt::format("'{}' must be above 0", name));
    return value;
  }

  [[noreturn]] void Fail(std::string_view message) const { throw Error(file.Where(node), message); }
};

// Each value falls back to the base by itself, so a layer can change the release and keep the
// instrument's attack and decay.
Envelope ReadEnvelope(const Element& element, const Envelope& base) {
  return {element.Number("attack", base.attack), element.Number("decay", base.decay),
          element.Number("release", base.release)};
}

Glide ReadGlide(const Element& element) {
  const float from = element.Positive("from");
  // Without "to" the glide ends where it starts, which is a steady pitch.
  const Glide glide{from, element.Positive("to", from)};
  if (std::max(glide.from, glide.to) > kHighestFrequency) element.Fail("the frequency is too high to hear");
  return glide;
}

Instrument ReadInstrument(const Element& element) {
  Instrument instrument{.partials = {}, .envelope = ReadEnvelope(element, {}), .vibrato = element.Number("vibrato", 0)};
  for (const std::string& word : Words(element.Text("partials"))) {
    Partial& partial = instrument.partials.emplace_back();
    // Two numbers are enough: "2:0.5" sets ratio and level and leaves the damping at the default
    // of Partial, while "2" alone converts one number and fails.
    if (std::sscanf(word.c_str(), "%f:%f:%f", &partial.ratio, &partial.level, &partial.damping) < 2) {
      element.Fail(fmt::format("'{}' is not ratio:level or ratio:level:damping", word));
    }
  }
  return instrument;
}

/// "A4" is 440 Hz; "F#5" and "Bb3" are a semitone above and below their letters.
float ReadPitch(const Element& element, const std::string& note) {
  // A letter's index is its semitone within the octave, with spaces for the notes between: C is 0,
  // E is 4, F is 5 and A is 9.
  constexpr std::string_view kSemitones = "C D EF G A B";
  constexpr int kConcertA = 4 * 12 + 9;
  const bool altered = note.size() == 3 && (note[1] == '#' || note[1] == 'b');
  const size_t letter = note.empty() ? kSemitones.npos : kSemitones.find(note[0]);
  // The letter is tested first because an empty note has no last character to look at.
  if (letter == kSemitones.npos || (note.size() != 2 && !altered) || note.back() < '0' || note.back() > '8') {
    element.Fail(fmt::format("'{}' is not a note", note));
  }
  const int alteration = altered ? (note[1] == '#' ? 1 : -1) : 0;
  // "Bb3" gives 3 * 12 + 11 - 1 = 46, which is 11 below concert A at 57, so about 233 Hz.
  const int semitone = (note.back() - '0') * 12 + static_cast<int>(letter) + alteration;
  return 440 * std::exp2(static_cast<float>(semitone - kConcertA) / 12);
}

/// Plays one <Sound>.
class Performer {
 public:
  Performer(const std::map<std::string, Instrument>& instruments, const Element& sound)
      : instruments_(instruments), sound_(sound) {}

  // Callable only on a temporary, since it moves the track out and leaves nothing to play again.
  Samples Perform() && {
    for (pugi::xml_node layer : sound_.node.children()) Play({sound_.file, layer});
    if (track_.empty()) sound_.Fail("the sound is silent");
    // The room is added before the fold or the trim, so that both work on the sound with its room.
    // A loop is not trimmed, which would change its length. The level comes last, so that it holds
    // for the finished clip.
    if (const float room = sound_.Number("room", 0); room > 0) AddRoom(track_, room);
    if (const float loop = sound_.Number("loop", 0); loop > 0) {
      FoldIntoLoop(track_, loop);
    } else {
      TrimSilence(track_);
    }
    Normalize(track_, sound_.Positive("level", kDefaultLevel));
    return std::move(track_);
  }

 private:
  static constexpr float kDefaultLevel = 0.4f;

  void Play(const Element& layer) {
    // Rendered once, so the repeats are copies of the same samples and differ only in when they
    // start.
    const Samples samples = Render(layer);
    const int count = static_cast<int>(layer.Positive("repeat", 1));
    const float every = count > 1 ? layer.Positive("every") : 0;
    for (int i = 0; i < count; ++i) {
      const float at = layer.Number("at", 0) + static_cast<float>(i) * every + layer.Number("scatter", 0) * Chance();
      Mix(track_, samples, at, layer.Number("gain", 1));
    }
  }

  Samples Render(const Element& layer) {
    const std::string_view kind = layer.node.name();
    if (kind == "Notes") return RenderNotes(layer);
    if (kind == "Tone") return Tone(InstrumentOf(layer), ReadGlide(layer), layer.Positive("length"));
    if (kind != "Noise") layer.Fail("expected <Notes>, <Tone> or <Noise>");
    // The seed comes from the sound's own generator, so two noise layers differ from each other
    // but stay the same from one bake to the next.
    return Noise(ReadEnvelope(layer, {}), ReadGlide(layer), layer.Positive("sharpness", 1), layer.Positive("length"),
                 static_cast<uint32_t>(random_()));
  }

  Samples RenderNotes(const Element& layer) {
    // No player strikes two notes alike.
    constexpr float kUnevenness = 0.18f;
    const Instrument instrument = InstrumentOf(layer);
    const float step = layer.Positive("step", sound_.Number("step", 0));
    std::vector<std::string> words = Words(layer.node.child_value());
    // Bar lines go before any position is counted, so they take up no time.
    std::erase(words, "|");

    Samples phrase;
    for (auto word = words.begin(); word != words.end(); ++word) {
      if (*word == "." || *word == "-") continue;
      // A note lasts through the dashes after it. In "C4 - - E4" with a step of 0.25, C4 sounds
      // for 3 steps, 0.75, and E4 starts at 0.75. Rests are skipped above but still count as
      // positions.
      const auto end = std::find_if(word + 1, words.end(), [](const std::string& next) { return next != "-"; });
      for (const std::string& note : Split(*word, '+')) {
        const float pitch = ReadPitch(layer, note);
        Mix(phrase, Tone(instrument, {pitch, pitch}, static_cast<float>(end - word) * step),
            static_cast<float>(word - words.begin()) * step, 1 - kUnevenness * Chance());
      }
    }
    return phrase;
  }

  // Works on a copy, so a layer's envelope leaves the shared instrument as it was. A layer that
  // names no instrument starts from a default one.
  Instrument InstrumentOf(const Element& layer) const {
    Instrument instrument;
    if (const std::string name = layer.Text("instrument"); !name.empty()) {
      if (!instruments_.contains(name)) layer.Fail(fmt::format("there is no instrument '{}'", name));
      instrument = instruments_.at(name);
    }
    instrument.envelope = ReadEnvelope(layer, instrument.envelope);
    return instrument;
  }

  float Chance() { return static_cast<float>(random_()) / static_cast<float>(std::mt19937::max()); }

  const std::map<std::string, Instrument>& instruments_;
  Element sound_;
  // Left at its default seed, so the same recipe gives the same clip and a cached one can stand in
  // for it. Every draw moves the sequence on, so one more note or repeat changes the draws after
  // it.
  std::mt19937 random_;
  Samples track_;
};

/// Copies the recorded clips and returns their names.
std::set<std::string> CopyRecordings(Context& context) {
  std::set<std::string> names;
  for (const Path& file : context.Files("sounds")) {
    if (file.extension() != ".wav" && file.extension() != ".ogg") continue;
    context.WriteAsset(kPackFolder, file.filename().string(), ReadFile(file), {file});
    names.insert(file.stem().string());
  }
  return names;
}

}  // namespace

void BakeSounds(Context& context) {
  // Comes first, because a recording replaces the recipe of the same name: "hit.ogg" keeps the
  // sound "hit" from being synthesized.
  const std::set<std::string> recorded = CopyRecordings(context);
  const XmlFile orchestra(context.Content() / "sounds" / "instruments.xml");
  std::map<std::string, Instrument> instruments;
  for (pugi::xml_node node : orchestra.Root().children("Instrument")) {
    instruments[node.attribute("name").value()] = ReadInstrument({orchestra, node});
  }

  for (const Path& path : context.Files("sounds", ".xml")) {
    const XmlFile file(path);
    for (pugi::xml_node node : file.Root().children("Sound")) {
      const Element sound{file, node};
      const std::string name = sound.Text("name");
      if (name.empty()) sound.Fail("the sound has no name");
      if (recorded.contains(name)) continue;
      std::ostringstream key;
      // The key holds the whole instruments file but only this sound's element. A change to any
      // instrument thus renders every sound again, while a change to one recipe leaves the other
      // clips in the cache.
      key << "sound " << kSynthVersion << orchestra.Text();
      node.print(key);
      const std::string wav =
          context.Cached(key.str(), [&] { return EncodeWav(Performer(instruments, sound).Perform()); });
      context.WriteAsset(kPackFolder, name + ".wav", wav, file.Where(node));
    }
  }
}

}  // namespace bake
