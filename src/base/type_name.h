// The name of a C++ type as the source spells it, for logs.
#pragma once

#include <string>
#include <typeinfo>

std::string TypeName(const std::type_info& type);
