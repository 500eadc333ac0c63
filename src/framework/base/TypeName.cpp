#include "framework/base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Qv::RDCenter {

namespace {

/// The part after the last "::" that is not inside template arguments.
std::string StripNamespaces(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

}  // namespace

std::string FullTypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    if (status != 0 || !readable) return type.name();
    return readable.get();
}

std::string ShortTypeName(const std::type_info& type) {
    return StripNamespaces(FullTypeName(std::type_index(type)));
}

}  // namespace Qv::RDCenter
