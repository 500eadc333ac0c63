#pragma once

#include <any>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

namespace Qv::RDCenter {

/// The table of generic methods made concrete per type: it stands in for reflection, so that a call whose type is
/// known only at run time can reach a template. A class adds each instantiation it offers, and names its base
/// classes so that their methods count as its own.
class GenericMethods {
public:
    /// A concrete method: the instance of its class and the arguments in, the result (empty for none) out.
    using Method = std::function<std::any(void* instance, std::span<std::any> args)>;

    template <class Owner, class T, class Result, class... Args>
    static void Add(const std::string& methodName, Result (Owner::*method)(Args...)) {
        Add(typeid(Owner), methodName, typeid(T), Wrap(method, std::index_sequence_for<Args...>()));
    }
    template <class Derived, class Base>
    static void DeclareBase() {
        DeclareBase(typeid(Derived), typeid(Base));
    }

    static void Add(std::type_index owner, const std::string& methodName, std::type_index typeArgument, Method method);
    static void DeclareBase(std::type_index derived, std::type_index base);
    /// The concrete method declared by the class or one of its bases, nearest first; null when there is none.
    static const Method* Find(std::type_index owner, const std::string& methodName, std::type_index typeArgument);

private:
    template <class Owner, class Result, class... Args, std::size_t... I>
    static Method Wrap(Result (Owner::*method)(Args...), std::index_sequence<I...>) {
        return [method](void* instance, std::span<std::any> args) -> std::any {
            if (args.size() != sizeof...(Args)) throw std::invalid_argument("wrong number of arguments");
            Owner& self = *static_cast<Owner*>(instance);
            if constexpr (std::is_void_v<Result>) {
                (self.*method)(std::any_cast<std::decay_t<Args>>(args[I])...);
                return {};
            } else {
                return (self.*method)(std::any_cast<std::decay_t<Args>>(args[I])...);
            }
        };
    }
};

}  // namespace Qv::RDCenter
