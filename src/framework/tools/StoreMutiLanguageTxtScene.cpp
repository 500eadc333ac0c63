/*
 * Serves two separate jobs for localised pictures: one scans picture folders on disk and writes
 * their file names as JSON, the other searches sprite names already held in memory. Neither feeds
 * the other: writing the JSON leaves the sprite lists untouched, and the search reads no file.
 * Both walk languages in the same order.
 */
#include "framework/tools/StoreMutiLanguageTxtScene.h"

#include <fstream>

#include "engine/fields/Json.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/debug/ADebug.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(StoreMutiLanguageTxtScene)

namespace {

// Both strings start with a slash because they are appended directly to the language folder's
// path.
struct SceneList {
    const char* folder;
    const char* file;
};
constexpr SceneList kScenes[] = {{"/CastleIn", "/CastleInTexsMutiLg.json"}, {"/EntryScene", "/EntrySceneMutiLg.json"}};

}  // namespace

void StoreMutiLanguageTxtScene::GeneralJson(const std::filesystem::path& streamingAssets) const {
    for (const std::string& language : mutiLanguageFoldNameS) {
        for (const SceneList& scene : kScenes) {
            const std::string folder = streamingAssets.string() + "/MutiLanguage/" + language + scene.folder;
            std::error_code error;
            if (!std::filesystem::is_directory(folder, error)) continue;
            std::vector<engine::Json> names;
            // If the folder can't be opened, the error overload yields no entries, and the file is
            // still written with an empty list. The suffix test is case-sensitive and keeps the
            // JSON file, which sits in the same folder, out of its own list.
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                if (entry.path().string().ends_with(".png")) names.emplace_back(entry.path().filename().string());
            const std::string target = folder + scene.file;
            std::filesystem::remove(target, error);
            std::ofstream(target, std::ios::binary)
                << engine::Json::Object({{"data", engine::Json::List(std::move(names))}}).Dump();
        }
    }
}

std::optional<std::string> StoreMutiLanguageTxtScene::GetTheTex(const std::string& initedTexName,
                                                                int languageIndex) const {
    // Position is the language index, so index 2 reads the Taiwan list. Raising kLanguages without
    // adding a pointer here would leave a null entry to be dereferenced.
    const std::array<const std::vector<std::string>*, kLanguages> lists = {
        &englishTxtImgS, &europeTxtImgS, &taiWanTxtImgS, &alaBoTxtImgS, &puTaoYaTxtImgS, &riBenTxtImgS, &koreaTxtImgS};
    if (languageIndex >= 0 && languageIndex < static_cast<int>(kLanguages)) {
        for (const std::string& sprite : *lists[static_cast<std::size_t>(languageIndex)])
            if (sprite.find(initedTexName) != std::string::npos) return sprite;
    }
    CustDebug::Log("所找多语言不存在：" + initedTexName + " :Language:" + std::to_string(languageIndex));
    return std::nullopt;
}

}  // namespace Qv::RDCenter
