/*
 * Turns the implementation's type name into readable form through Boost.
 */
#include "base/type_name.h"

#include <boost/core/demangle.hpp>

std::string TypeName(const std::type_info& type) { return boost::core::demangle(type.name()); }
