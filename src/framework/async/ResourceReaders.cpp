#include "framework/async/ResourceReaders.h"

#include <map>

#include "engine/assets/AssetLoader.h"
#include "engine/fields/Json.h"

namespace Qv::RDCenter {

const ResourceReaders::Read* ResourceReaders::Find(std::type_index type) {
    static const std::map<std::type_index, Read> readers = {
        {typeid(std::string),
         [](const std::string& bytes) { return AssetObject::Of(std::make_shared<const std::string>(bytes)); }},
        {typeid(engine::Json),
         [](const std::string& bytes) {
             return AssetObject::Of(std::make_shared<const engine::Json>(engine::Json::Parse(bytes)));
         }},
    };
    const auto found = readers.find(type);
    return found == readers.end() ? nullptr : &found->second;
}

AssetObject ResourceReaders::ReadNow(const std::string& path, std::type_index type) {
    const Read* read = Find(type);
    if (!read || !engine::AssetLoader::Exists(path)) return {};
    try {
        return (*read)(engine::AssetLoader::LoadTextNow(path));
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace Qv::RDCenter
