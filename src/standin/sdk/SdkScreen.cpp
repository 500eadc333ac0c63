#include "standin/sdk/SdkScreen.h"

#include "engine/assets/StringTable.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIButton.h"

using standin::SdkToastTimer;
ENGINE_COMPONENT(SdkToastTimer)

namespace standin {
namespace {

engine::Text* TextAt(engine::Node& root, std::string_view path) {
    engine::Node* node = root.FindChild(path);
    return node ? node->Find<engine::Text>() : nullptr;
}

UIButton* ButtonAt(engine::Node& root, std::string_view path) {
    engine::Node* node = root.FindChild(path);
    return node ? node->Find<UIButton>() : nullptr;
}

/// The key's text with "{0}", "{1}"... filled in; an argument is put in as it stands.
std::string Fill(const std::string& key, const std::vector<std::string>& arguments) {
    std::string text = engine::StringTable::Get().Text(key);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arguments[i].size()))
            text.replace(at, mark.size(), arguments[i]);
    }
    return text;
}

void End(engine::Handle<engine::Node>& node) {
    if (node) engine::Destroy(engine::Handle<engine::Object>(node.Get()));
    node = {};
}

}  // namespace

SdkScreen::~SdkScreen() {
    if (!engine::World::Exists()) return;
    End(sheet_);
    End(toast_);
}

void SdkScreen::ShowSheet(SheetRequest request) {
    waiting_.push_back(std::move(request));
    if (!current_) ShowNext();
}

void SdkScreen::ShowNext() {
    if (waiting_.empty()) return;
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    sheet_ = templates_.Instantiate(kSheetTemplate);
    if (!sheet_) {
        engine::LogError("sdk: the sheet {} cannot be shown", kSheetTemplate);
        return Decide(false);
    }
    sheet_->KeepAcrossScenes();
    engine::Node& root = *sheet_;
    if (engine::Text* title = TextAt(root, "frame/ribbon/title")) title->key = current_->titleKey;
    if (engine::Text* message = TextAt(root, "frame/message/text"))
        message->text = Fill(current_->messageKey, current_->arguments);
    if (engine::Text* confirm = TextAt(root, "frame/sdkConfirmBtn/label")) confirm->key = current_->confirmKey;
    const auto bind = [this, &root](std::string_view path, bool confirmed) {
        UIButton* button = ButtonAt(root, path);
        if (!button) return engine::LogError("sdk: the sheet lacks {}", path);
        button->AddListener([this, confirmed](UIButton&) { Decide(confirmed); }, UIButtonEvent::CLICK);
    };
    bind("frame/sdkConfirmBtn", true);
    bind("frame/sdkCancelBtn", false);
    bind("frame/closeBtn", false);
    // A page shown has nothing to refuse: its one button leads back.
    if (current_->kind == SheetRequest::Kind::Web)
        if (UIButton* cancel = ButtonAt(root, "frame/sdkCancelBtn")) cancel->GetNode().SetActive(false);
}

void SdkScreen::Decide(bool confirmed) {
    // Taken first: the decision may ask for another sheet, which then waits for this one to go.
    std::optional<SheetRequest> decided = std::move(current_);
    current_.reset();
    End(sheet_);
    if (decided && decided->decide) decided->decide(confirmed);
    if (!current_) ShowNext();
}

void SdkScreen::ShowToast(const std::string& text) {
    End(toast_);
    toast_ = templates_.Instantiate(kToastTemplate);
    if (!toast_) return engine::LogError("sdk: the toast {} cannot be shown", kToastTemplate);
    toast_->KeepAcrossScenes();
    if (engine::Text* label = TextAt(*toast_, "toast/label")) label->text = text;
}

void SdkToastTimer::OnUpdate() {
    seconds -= engine::World::Current().GetClock().RealDeltaTime();
    if (seconds <= 0) engine::Destroy(engine::Handle<engine::Object>(&GetNode()));
}

}  // namespace standin
