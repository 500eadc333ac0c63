#pragma once

#include <any>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/base/GenericMethods.h"

namespace Qv::RDCenter {

/// Turns a call with a type known at run time into a call of one generic method of a class made concrete for that
/// type, remembering the concrete method per type.
class GenericMethodCache1 {
public:
    static constexpr std::size_t kInitialCapacity = 8;

    GenericMethodCache1(std::type_index ownerClassType, std::string methodName)
        : typeOfClass(ownerClassType), methodName(std::move(methodName)) {}

    std::type_index TypeOfClass() const { return typeOfClass; }
    const std::string& MethodName() const { return methodName; }
    const std::vector<std::any>& MethodArguments() const { return methodArguments; }

    void ClearCache();
    /// The concrete method for `typeOne`; null when the class has none, logged when `logErrorIfNotExist`. A miss is
    /// not remembered, so a method added later is found.
    const GenericMethods::Method* GetMethodInfo(std::type_index typeOne, bool logErrorIfNotExist);

    /// Calls the method on `instance`, an object of the class; empty when there is no such method. What the method
    /// throws goes to the caller.
    std::any InvokeMethod(void* instance, std::type_index typeOne, std::any arg);
    std::any InvokeMethod(void* instance, std::type_index typeOne, std::any first, std::any second);
    std::any InvokeMethod(void* instance, std::type_index typeOne, std::vector<std::any>& args);

private:
    /// Reuses the argument array between calls of the same arity.
    std::vector<std::any>& Arguments(std::size_t count);

    std::optional<std::unordered_map<std::type_index, GenericMethods::Method>> methodInfoCache;
    std::type_index typeOfClass;
    std::string methodName;
    std::vector<std::any> methodArguments;
};

}  // namespace Qv::RDCenter
