#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Qv::RDCenter {

/// The readable name of a type without its namespaces, such as "TimerMgr" for `Qv::RDCenter::TimerMgr`.
std::string ShortTypeName(const std::type_info& type);

/// The readable name with its namespaces, such as "Qv::RDCenter::TimerMgr".
std::string FullTypeName(std::type_index type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Qv::RDCenter
