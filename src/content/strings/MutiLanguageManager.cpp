#include "content/strings/MutiLanguageManager.h"

#include "engine/core/ContentFolder.h"

namespace {

std::vector<char> CharsOf(std::string_view suffix) {
    return {suffix.begin(), suffix.end()};
}

}  // namespace

void MutiLanguageManager::Init() {
    languageTexFoldRoot = engine::ContentPath(kPictureFolder).string();
    curLanguegeIndex = languageIndexSource ? languageIndexSource() : 0;
    alaboCharS = CharsOf(alabo);
    englishCharS = CharsOf(english);
    taiWanCharS = CharsOf(taiWan);
    europeCharS = CharsOf(europe);
    riBenCharS = CharsOf(riBen);
    puTaoYaCharS = CharsOf(puTaoYa);
}
