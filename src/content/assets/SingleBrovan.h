#pragma once

#include <memory>

#include "content/assets/AssetLoaderUtil.h"
#include "content/assets/PackageOperation.h"
#include "engine/core/Log.h"
#include "engine/fields/Json.h"
#include "framework/base/TypeName.h"

namespace Qv::RDCenter {

/// Base of a settings object kept as a data asset: "TypeName.asset", the record's JSON text, loaded on first
/// access; without such an asset the settings are the type's defaults.
template <class T>
class SingleBrovan {
public:
    static T& instance() {
        if (!m_instance) {
            const std::string path = ShortTypeName<T>() + ".asset";
            if (auto loaded = AssetLoaderUtil::LoadAsset<AASystem::TextAsset>(path)) {
                try {
                    m_instance = std::make_shared<T>(engine::FromJson<T>(loaded->text));
                } catch (const std::exception& error) {
                    engine::LogError("{}: {}", path, error.what());
                }
            }
        }
        if (!m_instance) m_instance = std::make_shared<T>();
        return *m_instance;
    }

    /// Forgets the bound object, so that the next access loads again.
    static void Unbind() { m_instance.reset(); }

private:
    static inline std::shared_ptr<T> m_instance;
};

}  // namespace Qv::RDCenter
