#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/RenderIds.h"
#include "framework/base/StageSingleton.h"

namespace engine {
class HttpClient;
}  // namespace engine

/// One picture with painted text, made by the manager from a file and lent to the images that show it.
struct MutiLanguageTex {
    /// The list entry, or its file name part: what `GetTheTex` searches.
    std::string name;
    /// The name under which the interface's sprite registry holds the picture; empty when there was nowhere to put
    /// it.
    std::string spriteName;
    engine::TextureId texture;
};

/// One list file: the picture file names of a scene folder.
struct MutiLanguageTexNameS {
    std::vector<std::string> data;
};

/// The manager of the localised text pictures, and the picture language index (0 English, 1 Spanish, 2 Traditional
/// Chinese, 3 Arabic, 4 Brazilian Portuguese, 5 Japanese, 6 Korean) fixed when it is created.
///
/// The pictures of a language lie in "MutiLanguage/<language folder>/<scene>/" below the content folder, listed by a
/// JSON file beside them. A set loaded by `LoadSceneTexCor` becomes current on `UseTheSceneLanguageTex`; the set it
/// replaces is destroyed a little later by `ClearOldTex` or `OnSceneUnLoad`. Images borrow the pictures through
/// `GetTheTex` once `bLoadDone` holds.
class MutiLanguageManager : public Qv::RDCenter::StageSingleton<MutiLanguageManager> {
public:
    // The language suffixes of picture names.
    static constexpr std::string_view alabo = "_ar";
    static constexpr std::string_view english = "_en";
    static constexpr std::string_view taiWan = "_zh_tw";
    static constexpr std::string_view europe = "_es";
    static constexpr std::string_view riBen = "_ja";
    static constexpr std::string_view puTaoYa = "_pt_BR";
    static constexpr std::string_view korea = "_kr";
    static constexpr int maxLanguageIndex = 6;
    static constexpr int kArabicIndex = 3;
    /// The folder of the pictures, below the content folder.
    static constexpr std::string_view kPictureFolder = "MutiLanguage/";
    /// The lists of the two scenes with pictures, after the language folder.
    static constexpr std::string_view kCastleInList = "/CastleIn/CastleInTexsMutiLg.json";
    static constexpr std::string_view kEntrySceneList = "/EntryScene/EntrySceneMutiLg.json";
    /// How long replaced pictures stay, in real seconds, so that no image still shows one when it goes.
    static constexpr float kOldTexDelay = 0.1f;

    /// The language store's current index, read once at creation; set by the game before the manager is made.
    static inline std::function<int()> languageIndexSource;

    MutiLanguageManager();
    ~MutiLanguageManager() override;

    int curLanguegeIndex = -1;
    std::vector<char> alaboCharS, englishCharS, taiWanCharS, europeCharS, riBenCharS, puTaoYaCharS;
    std::optional<std::vector<MutiLanguageTex>> txtImgS;
    std::optional<std::vector<MutiLanguageTex>> txtImgSNext;
    std::optional<std::vector<MutiLanguageTex>> txtImgSOld;
    std::string languageTexFoldRoot;
    /// The folder of each language index.
    std::array<std::string, maxLanguageIndex + 1> mutiLanguageFoldNameS = {"en",    "es", "zh_tw", "ar",
                                                                           "pt_BR", "ja", "kr"};
    std::optional<MutiLanguageTexNameS> entrySceneMutiLanguageTexNameS;
    std::optional<MutiLanguageTexNameS> castleInMutiLanguageTexNameS;
    std::string oldSceneN;
    std::string curSceneN;
    bool bLoadDone = false;

    bool IsArlabic() const { return curLanguegeIndex == kArabicIndex; }

    /// Starts loading the "CastleIn" pictures once the player's records have been read.
    void Startup() override;
    /// The first current picture whose name contains `initedTexName`; null when there is none or nothing was loaded.
    /// The picture is lent: it stays valid until the current set is replaced.
    const MutiLanguageTex* GetTheTex(const std::string& initedTexName) const;
    /// Loads the pictures of "EntryScene" or "CastleIn" one after the other into `txtImgSNext`, then calls `onDone`.
    void LoadSceneTexCor(const std::string& sceneName, std::function<void()> onDone);
    /// Makes the set loaded last the current one; the current one waits to be destroyed.
    void UseTheSceneLanguageTex();
    void ClearOldTex();
    /// For the scene manager's unloaded signal: the replaced pictures go once their scene has gone.
    void OnSceneUnLoad(const std::string& sceneName);

    void OnDestroy() override;

protected:
    void Init() override;

private:
    engine::Routine LoadTexCor();
    engine::Routine SceneTexCor(std::string sceneName, std::function<void()> onDone);
    engine::Routine ReadList(std::string sceneName);
    engine::Routine DestroyOldTex(float delay);
    /// The folder of the current language, with a slash.
    std::string LanguageFolder() const;
    std::optional<MutiLanguageTexNameS>& ListOf(std::string_view sceneName);
    /// Requests a picture file; `done` gets the picture, or one without texture when it could not be made.
    void RequestTex(const std::string& path, std::string name, std::function<void(MutiLanguageTex)> done);
    engine::HttpClient& Requests();

    std::unique_ptr<engine::HttpClient> requests_;
    std::uint64_t madeSprites_ = 0;
    int loadedTex_ = 0;
};
