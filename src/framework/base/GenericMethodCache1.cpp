#include "framework/base/GenericMethodCache1.h"

#include "engine/core/Log.h"
#include "framework/base/TypeName.h"

namespace Qv::RDCenter {

void GenericMethodCache1::ClearCache() {
    if (methodInfoCache) methodInfoCache->clear();
}

const GenericMethods::Method* GenericMethodCache1::GetMethodInfo(std::type_index typeOne, bool logErrorIfNotExist) {
    if (!methodInfoCache) {
        methodInfoCache.emplace();
        methodInfoCache->reserve(kInitialCapacity);
    }
    if (const auto it = methodInfoCache->find(typeOne); it != methodInfoCache->end()) return &it->second;
    if (const GenericMethods::Method* method = GenericMethods::Find(typeOfClass, methodName, typeOne)) {
        return &methodInfoCache->emplace(typeOne, *method).first->second;
    }
    if (logErrorIfNotExist) {
        engine::LogError("Class:{} Miss Generic Method:{} For {}", FullTypeName(typeOfClass), methodName,
                         FullTypeName(typeOne));
    }
    return nullptr;
}

std::vector<std::any>& GenericMethodCache1::Arguments(std::size_t count) {
    if (methodArguments.size() != count) methodArguments = std::vector<std::any>(count);
    return methodArguments;
}

std::any GenericMethodCache1::InvokeMethod(void* instance, std::type_index typeOne, std::any arg) {
    const GenericMethods::Method* method = GetMethodInfo(typeOne, true);
    if (!method) return {};
    std::vector<std::any>& args = Arguments(1);
    args[0] = std::move(arg);
    return (*method)(instance, args);
}

std::any GenericMethodCache1::InvokeMethod(void* instance, std::type_index typeOne, std::any first, std::any second) {
    const GenericMethods::Method* method = GetMethodInfo(typeOne, true);
    if (!method) return {};
    std::vector<std::any>& args = Arguments(2);
    args[0] = std::move(first);
    args[1] = std::move(second);
    return (*method)(instance, args);
}

std::any GenericMethodCache1::InvokeMethod(void* instance, std::type_index typeOne, std::vector<std::any>& args) {
    const GenericMethods::Method* method = GetMethodInfo(typeOne, true);
    if (!method) return {};
    return (*method)(instance, args);
}

}  // namespace Qv::RDCenter
