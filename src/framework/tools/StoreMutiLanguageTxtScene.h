#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Qv::RDCenter {

/// Authoring of the localised text pictures: writes each language's picture lists and finds a picture by name.
class StoreMutiLanguageTxtScene : public engine::Behaviour {
public:
    static constexpr std::size_t kLanguages = 7;
    /// Sprite names by language index: English, European, Taiwan, Arabic, Portuguese, Japanese, Korean.
    std::vector<std::string> englishTxtImgS, europeTxtImgS, taiWanTxtImgS, alaBoTxtImgS, puTaoYaTxtImgS, riBenTxtImgS,
        koreaTxtImgS;
    std::array<std::string, kLanguages> mutiLanguageFoldNameS = {"en", "es", "zh_tw", "ar", "pt_BR", "ja", "kr"};
    ENGINE_DERIVED_FIELDS(engine::Behaviour, englishTxtImgS, europeTxtImgS, taiWanTxtImgS, alaBoTxtImgS, puTaoYaTxtImgS,
                          riBenTxtImgS, koreaTxtImgS)

    /// Writes {"data":[...]} of the ".png" names in every language's "CastleIn" and "EntryScene" folders below
    /// `streamingAssets`/MutiLanguage; missing folders are skipped.
    void GeneralJson(const std::filesystem::path& streamingAssets) const;
    /// The first sprite of that language whose name contains `initedTexName`; none, with a log line, otherwise.
    std::optional<std::string> GetTheTex(const std::string& initedTexName, int languageIndex) const;
};

}  // namespace Qv::RDCenter
