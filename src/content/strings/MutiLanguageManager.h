#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/StageSingleton.h"

/// The manager of the localised text pictures, and the picture language index (0 English, 1 Spanish, 2 Traditional
/// Chinese, 3 Arabic, 4 Brazilian Portuguese, 5 Japanese, 6 Korean) fixed when it is created.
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

    /// The language store's current index, read once at creation; set by the game before the manager is made.
    static inline std::function<int()> languageIndexSource;

    int curLanguegeIndex = -1;
    std::vector<char> alaboCharS, englishCharS, taiWanCharS, europeCharS, riBenCharS, puTaoYaCharS;
    std::string languageTexFoldRoot;

    bool IsArlabic() const { return curLanguegeIndex == kArabicIndex; }

protected:
    void Init() override;
};
