/*
 * Loads pictures with painted text for a scene in the chosen language and holds them in three
 * sets: current, next and old. `Startup` fills the current set with the "CastleIn" pictures.
 * Later, `LoadSceneTexCor` fills the next set, `UseTheSceneLanguageTex` puts it in place and hands
 * the replaced pictures to the old set, and `DestroyOldTex` frees those after a delay. The loading
 * routines wait frame by frame until the answers to their file requests have arrived. Pictures
 * leave the current set before they are freed, so `GetTheTex` does not lend a destroyed one.
 */
#include "content/strings/MutiLanguageManager.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/ContentFolder.h"
#include "engine/fields/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiSystem.h"
#include "framework/debug/ADebug.h"
#include "storage/UserDataManager.h"

namespace {

using Qv::RDCenter::CustDebug;

constexpr std::string_view kCastleIn = "CastleIn";
constexpr std::string_view kEntryScene = "EntryScene";
constexpr std::string_view kLoading = "Loading";

std::vector<char> CharsOf(std::string_view suffix) {
    return {suffix.begin(), suffix.end()};
}

std::string FileUrl(const std::string& path) {
    return "file://" + std::filesystem::absolute(path).string();
}

/// Destroys a picture's sprite and texture, when the interface and the renderer are still there.
void DestroyTex(const MutiLanguageTex& tex) {
    // The registry entry goes before the texture, so that no registered name is left pointing to a
    // destroyed texture. A picture that failed to load has neither and passes through untouched.
    if (engine::UiSystem* ui = engine::UiSystem::Current(); ui && !tex.spriteName.empty()) {
        ui->Sprites().Remove(tex.spriteName);
    }
    if (engine::RenderSystem* render = engine::RenderSystem::Current(); render && tex.texture) {
        render->GetRenderer().DestroyTexture(tex.texture);
    }
}

}  // namespace

MutiLanguageManager::MutiLanguageManager() = default;
MutiLanguageManager::~MutiLanguageManager() = default;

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

void MutiLanguageManager::Startup() {
    StageSingleton::Startup();
    StartRoutine(LoadTexCor());
}

// Matches by substring and returns the first hit, so "title" finds "title_en.png" but also
// "subtitle_en.png" if that comes earlier in the set. The result points into the vector, which may
// move its elements while `LoadTexCor` is still adding to it; that is why borrowers wait for
// `bLoadDone`.
const MutiLanguageTex* MutiLanguageManager::GetTheTex(const std::string& initedTexName) const {
    if (!txtImgS) return nullptr;
    for (const MutiLanguageTex& tex : *txtImgS) {
        if (tex.name.find(initedTexName) != std::string::npos) return &tex;
    }
    CustDebug::Log("no localised picture named " + initedTexName);
    return nullptr;
}

void MutiLanguageManager::LoadSceneTexCor(const std::string& sceneName, std::function<void()> onDone) {
    StartRoutine(SceneTexCor(sceneName, std::move(onDone)));
}

// The replaced pictures are appended to the old set, not assigned, since an earlier set may still
// be waiting there for its delay to pass.
void MutiLanguageManager::UseTheSceneLanguageTex() {
    if (txtImgS) {
        if (!txtImgSOld) txtImgSOld.emplace();
        txtImgSOld->insert(txtImgSOld->end(), txtImgS->begin(), txtImgS->end());
    }
    txtImgS = std::move(txtImgSNext);
    // A moved-from optional still holds a value, so it is reset to show that no next set is
    // waiting.
    txtImgSNext.reset();
    bLoadDone = true;
}

void MutiLanguageManager::ClearOldTex() {
    StartRoutine(DestroyOldTex(kOldTexDelay));
}

void MutiLanguageManager::OnSceneUnLoad(const std::string& sceneName) {
    // A "CastleIn" set is replaced while the loading scene shows; the pictures go with that scene.
    const bool gone = oldSceneN == kCastleIn ? sceneName == kLoading : sceneName == oldSceneN;
    if (gone) StartRoutine(DestroyOldTex(kOldTexDelay));
}

void MutiLanguageManager::OnDestroy() {
    // The client goes before the sets, which its answers would otherwise still be filling.
    requests_.reset();
    for (auto* set : {&txtImgS, &txtImgSNext, &txtImgSOld}) {
        if (!*set) continue;
        for (const MutiLanguageTex& tex : **set) DestroyTex(tex);
        set->reset();
    }
}

// Requests all pictures at once and then waits for the count of answers, unlike `SceneTexCor`,
// which waits for one picture before it asks for the next. The set is therefore in order of
// arrival, not in list order.
engine::Routine MutiLanguageManager::LoadTexCor() {
    while (!UserDataManager::Instance().readDataDone) co_await engine::EndOfFrame();
    co_await ReadList(std::string(kCastleIn));
    const std::vector<std::string> names =
        castleInMutiLanguageTexNameS ? castleInMutiLanguageTexNameS->data : std::vector<std::string>{};
    // The pictures of an earlier start wait with the replaced ones, so that none is lost.
    if (txtImgS) {
        if (!txtImgSOld) txtImgSOld.emplace();
        txtImgSOld->insert(txtImgSOld->end(), txtImgS->begin(), txtImgS->end());
    }
    txtImgS.emplace();
    loadedTex_ = 0;
    // The answers may come after the manager has gone, so the callback holds a handle and tests it
    // first.
    const engine::Handle<MutiLanguageManager> self(this);
    for (const std::string& name : names) {
        RequestTex(languageTexFoldRoot + LanguageFolder() + std::string(kCastleIn) + "/" + name, name,
                   [self](MutiLanguageTex tex) {
                       if (!self) return;
                       // Failed pictures count too. With 5 names and 2 failures the count still
                       // reaches 5 and the wait ends, with 3 pictures in the set.
                       ++self->loadedTex_;
                       if (tex.texture && self->txtImgS) self->txtImgS->push_back(std::move(tex));
                   });
    }
    while (loadedTex_ != static_cast<int>(names.size())) co_await engine::EndOfFrame();
    bLoadDone = true;
}

// The parameters are taken by value because the routine goes on after its caller has returned,
// when a reference could dangle. A list that is missing or empty is read again here, which gives
// an earlier failed read another chance.
engine::Routine MutiLanguageManager::SceneTexCor(std::string sceneName, std::function<void()> onDone) {
    if (!castleInMutiLanguageTexNameS || castleInMutiLanguageTexNameS->data.empty()) {
        co_await ReadList(std::string(kCastleIn));
    }
    if (!entrySceneMutiLanguageTexNameS || entrySceneMutiLanguageTexNameS->data.empty()) {
        co_await ReadList(std::string(kEntryScene));
    }
    if (sceneName != kEntryScene && sceneName != kCastleIn) {
        CustDebug::Log("no localised pictures for the scene " + sceneName);
        // `onDone` runs for an unknown scene as well, so a caller waiting for it is not held up;
        // the next set and the scene names stay unchanged.
        if (onDone) onDone();
        co_return;
    }
    const std::optional<MutiLanguageTexNameS>& list = ListOf(sceneName);
    // A copy, because the list may be replaced by another read while this routine is suspended in
    // the loop.
    const std::vector<std::string> names = list ? list->data : std::vector<std::string>{};
    txtImgSNext.emplace();
    const engine::Handle<MutiLanguageManager> self(this);
    for (const std::string& name : names) {
        // The answer is shared between the routine and the callback, so the callback can still
        // write to it if the routine has ended first. The outer optional tells whether an answer
        // came; the texture inside tells whether it succeeded.
        auto answer = std::make_shared<std::optional<MutiLanguageTex>>();
        RequestTex(languageTexFoldRoot + LanguageFolder() + sceneName + "/" + name,
                   std::filesystem::path(name).filename().string(),
                   [answer](MutiLanguageTex tex) { *answer = std::move(tex); });
        while (!answer->has_value()) co_await engine::NextFrame();
        if ((*answer)->texture && txtImgSNext) txtImgSNext->push_back(std::move(**answer));
    }
    // `OnSceneUnLoad` compares against the scene being replaced, so its name is kept before the
    // new one overwrites it.
    oldSceneN = curSceneN;
    curSceneN = sceneName;
    if (onDone) onDone();
}

// Stores the list only after the whole text has been parsed. On a failed request or malformed JSON
// the earlier list stays, and the routine ends with a log line and no exception.
engine::Routine MutiLanguageManager::ReadList(std::string sceneName) {
    const std::string url =
        FileUrl(languageTexFoldRoot + LanguageFolder() +
                std::string(sceneName == kCastleIn ? kCastleInList.substr(1) : kEntrySceneList.substr(1)));
    auto answer = std::make_shared<std::optional<engine::HttpResponse>>();
    Requests().Get(url, [answer](const engine::HttpResponse& response) { *answer = response; });
    while (!answer->has_value()) co_await engine::NextFrame();
    const engine::HttpResponse& response = **answer;
    const std::string label = sceneName == kCastleIn ? "CastleInMutiLg:" : "EntrySceneMutiLg:";
    if (!response.error.empty() || !response.Succeeded()) {
        CustDebug::Log(label + url +
                       " ::" + (response.error.empty() ? std::to_string(response.status) : response.error));
        co_return;
    }
    MutiLanguageTexNameS list;
    try {
        const engine::Json text = engine::Json::Parse(response.body);
        if (const engine::Json* data = text.Find("data"); data && data->IsList()) {
            for (const engine::Json& name : data->Items()) list.data.push_back(name.AsText());
        }
    } catch (const engine::JsonError& error) {
        CustDebug::Log(label + url + " ::" + error.what());
        co_return;
    }
    ListOf(sceneName) = std::move(list);
}

// Both `ClearOldTex` and `OnSceneUnLoad` may start this for the same pictures. The set is cleared
// after the first pass, so a second one finds nothing left to destroy.
engine::Routine MutiLanguageManager::DestroyOldTex(float delay) {
    if (delay > 0) co_await engine::RealSeconds(delay);
    if (!txtImgSOld) co_return;
    for (const MutiLanguageTex& tex : *txtImgSOld) DestroyTex(tex);
    txtImgSOld->clear();
}

std::string MutiLanguageManager::LanguageFolder() const {
    // The clamp keeps the array access in range: -1, the value before `Init`, gives "en/", and 9
    // gives "kr/".
    const int index = std::clamp(curLanguegeIndex, 0, maxLanguageIndex);
    return mutiLanguageFoldNameS[static_cast<std::size_t>(index)] + "/";
}

std::optional<MutiLanguageTexNameS>& MutiLanguageManager::ListOf(std::string_view sceneName) {
    return sceneName == kCastleIn ? castleInMutiLanguageTexNameS : entrySceneMutiLanguageTexNameS;
}

void MutiLanguageManager::RequestTex(const std::string& path, std::string name,
                                     std::function<void(MutiLanguageTex)> done) {
    const std::string url = FileUrl(path);
    // The running number keeps names apart when the same file is loaded twice. An old "...#1" can
    // then be removed while the new "...#8" stays registered.
    const std::string spriteName = fmt::format("{}#{}", url, ++madeSprites_);
    Requests().Get(
        url, [url, spriteName, name = std::move(name), done = std::move(done)](const engine::HttpResponse& response) {
            MutiLanguageTex tex{name, {}, {}};
            engine::RenderSystem* render = engine::RenderSystem::Current();
            engine::UiSystem* ui = engine::UiSystem::Current();
            if (!response.Succeeded() || !render || !ui) {
                CustDebug::Log("no texture from " + url + " " + response.error);
                // `done` must be called on failure too, since both loading routines wait until
                // each request is answered. A picture without a texture is the sign of failure.
                done(std::move(tex));
                return;
            }
            try {
                const engine::SpriteInfo sprite =
                    engine::UploadSprite(render->GetRenderer(), engine::DecodePng(response.body, url));
                tex.texture = engine::TextureId{sprite.texture};
                tex.spriteName = spriteName;
                ui->Sprites().Register(spriteName, sprite);
            } catch (const std::runtime_error& error) {
                CustDebug::Log(std::string("no sprite from ") + error.what());
            }
            done(std::move(tex));
        });
}

engine::HttpClient& MutiLanguageManager::Requests() {
    if (!requests_) requests_ = std::make_unique<engine::HttpClient>();
    return *requests_;
}
