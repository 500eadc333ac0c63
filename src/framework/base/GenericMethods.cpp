#include "framework/base/GenericMethods.h"

#include <map>
#include <tuple>
#include <vector>

namespace Qv::RDCenter {

namespace {

using Key = std::tuple<std::type_index, std::string, std::type_index>;

struct Table {
    std::map<Key, GenericMethods::Method> methods;
    std::map<std::type_index, std::vector<std::type_index>> bases;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

void GenericMethods::Add(std::type_index owner, const std::string& methodName, std::type_index typeArgument,
                         Method method) {
    TheTable().methods.insert_or_assign(Key(owner, methodName, typeArgument), std::move(method));
}

void GenericMethods::DeclareBase(std::type_index derived, std::type_index base) {
    TheTable().bases[derived].push_back(base);
}

const GenericMethods::Method* GenericMethods::Find(std::type_index owner, const std::string& methodName,
                                                   std::type_index typeArgument) {
    Table& table = TheTable();
    if (const auto it = table.methods.find(Key(owner, methodName, typeArgument)); it != table.methods.end()) {
        return &it->second;
    }
    const auto bases = table.bases.find(owner);
    if (bases == table.bases.end()) return nullptr;
    for (const std::type_index& base : bases->second) {
        if (const Method* found = Find(base, methodName, typeArgument)) return found;
    }
    return nullptr;
}

}  // namespace Qv::RDCenter
