#pragma once

#include <string>
#include <typeinfo>

namespace Qv::RDCenter {

/// The readable name of a type without its namespaces, such as "TimerMgr" for `Qv::RDCenter::TimerMgr`.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Qv::RDCenter
