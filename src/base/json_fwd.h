// Lets a header say that its type has a JSON form without seeing json.h.
#pragma once

class Json;

/// Announces, next to a struct or an enumeration, the form that a source file defines with json_form.h.
#define DECLARE_JSON_FORM(Type)                 \
  void ReadJson(const Json& json, Type& value); \
  void WriteJson(Json& json, const Type& value)
