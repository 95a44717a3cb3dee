// Translates a chat line into the device's language through a machine-translation service.
#pragma once

#include <functional>
#include <string>

#include "base/event.h"

namespace Translator {

/// Success, the source text, and the translation or the error's text.
using Callback = std::function<void(bool success, const std::string& source, const std::string& result)>;

/// After every finished request, after its own callback.
inline Event<bool, const std::string&, const std::string&> Event_TranslateFinish;

/// "com", or "cn" for a build that is no release on a device in China.
const std::string& Domain();
/// The address that asks for a translation of the text.
std::string RequestAddress(const std::string& sourceText, const std::string& language);
/// An empty text starts nothing and calls nothing back.
void Translate(const std::string& sourceText, const std::string& language, Callback callback);
/// The pieces of an answer joined; none for an answer of another form.
std::optional<std::string> ReadAnswer(const std::string& body);

}  // namespace Translator
