/*
 * Holds the table of how each business protocol turns a failed reply into a rejection text, a
 * toast and a choice of localisation. The table is built once, on the first lookup, and keyed by
 * protocol number. A caller gets its own copy of an entry and then asks it the three questions for
 * a given reply code. Rejection and toast are decided separately, so a failure can reject with its
 * own text and still toast the common one, or toast nothing.
 */
#include "shell/net/BusinessOperation.h"

#include <algorithm>
#include <map>

#include "shell/net/ServerError.h"
#include "shell/net/records/WebApiProtocol.h"

namespace {

using P = WebApiProtocol;
using E = ServerError;
using Rule = BusinessOperation::ToastRule;
using Lookup = BusinessOperation::Lookup;

// Builds a row with the default lookup, so its rejection text is passed on unlocalised unless
// Localised wraps it. The rows keep bare text pointers, which must outlive the catalogue, as
// string literals do.
BusinessOperation Make(std::int32_t protocol, std::vector<BusinessOperation::CodeText> errors,
                       Rule toast = Rule::Common) {
    BusinessOperation operation;
    operation.protocol = protocol;
    operation.errors = std::move(errors);
    operation.toast = toast;
    return operation;
}

// Takes the row by value and returns the changed copy, so it can wrap Make inside the list. The
// codes matter only for Lookup::Listed; Lookup::All ignores them.
BusinessOperation Localised(BusinessOperation operation, Lookup lookup, std::vector<std::int32_t> codes = {}) {
    operation.lookup = lookup;
    operation.localised = std::move(codes);
    return operation;
}

// Replaces whatever toast rule Make set. The toast table is separate from the error table, so a
// code may appear in one and not in the other.
BusinessOperation OwnToasts(BusinessOperation operation, std::vector<BusinessOperation::CodeText> toasts) {
    operation.toast = Rule::Own;
    operation.ownToasts = std::move(toasts);
    return operation;
}

std::map<std::int32_t, BusinessOperation> BuildCatalogue() {
    // Built ahead of the list because Make has no parameter for rejectsWithMsg. Its error table
    // stays empty, since RejectionKey returns the reply's message before looking there.
    BusinessOperation deleteAccount = Make(P::DORV_DelAccount, {}, Rule::None);
    deleteAccount.rejectsWithMsg = true;
    // Codes have meaning only within their own row: 3 is one text for DORV_StartLevel and another
    // for DORV_MallBuy. A code left out of a row falls back to the common text, so a new server
    // code needs an entry here to get its own.
    const std::vector<BusinessOperation> operations = {
        deleteAccount,
        Make(P::DORV_CardUpgrade, {{4, E::CardUpgrade_Error_4}, {5, E::CardUpgrade_Error_5}}),
        Localised(Make(P::DORV_CardDecompose, {{4, E::CardDecompose_Error_4}, {5, E::CardDecompose_Error_5}}),
                  Lookup::Listed, {4}),
        Make(P::DORV_GetBoxReward, {{5, E::GetBoxReward_Error_5}}),
        Make(P::DORV_CardOfYourChoice,
             {{4, E::CardOfYourChoice_Error_4}, {5, E::CardOfYourChoice_Error_5}, {6, E::CardOfYourChoice_Error_6}}),
        Make(P::DORV_GemExchangeCardBag, {{4, E::GemExchangeCardBag_Error_4}}),
        Make(P::DORV_GetDailyGiftPackReward,
             {{5, E::GetDailyGiftPackReward_Error_5}, {6, E::GetDailyGiftPackReward_Error_6}}),
        Make(P::DORV_GetFlowerRankDetails, {}, Rule::None),
        Localised(Make(P::DORV_GetFlowerRankReward,
                       {{4, E::GetFlowerRankReward_Error_4}, {5, E::GetFlowerRankReward_Error_5}}),
                  Lookup::All),
        Make(P::DORV_FlowerRankStart, {{4, E::FlowerRank_Error_4}}),
        Make(P::DORV_GetHundredfoldCollectionDetails, {}, Rule::None),
        Make(P::DORV_GetHundredfoldCollectionProgressReward,
             {{4, E::GetHundredfoldCollectionProgressReward_4}, {5, E::GetHundredfoldCollectionProgressReward_5}}),
        Make(P::DORV_GetHundredfoldCollectionReward,
             {{4, E::GetHundredfoldCollectionReward_4}, {5, E::GetHundredfoldCollectionReward_5}}),
        Make(P::DORV_HundredfoldCollectionStart, {{4, E::HundredfoldCollectionStart_Error_4}}),
        Make(P::DORV_HundredTreasureStart, {{4, E::HundredTreasureStart_Error_4}}),
        Make(P::DORV_GetHundredTreasureReward,
             {{4, E::GetHundredTreasureReward_Error_4}, {5, E::GetHundredTreasureReward_Error_5}}),
        Make(P::DORV_StartLevel, {{3, E::StartLevel_Error_3}}),
        Make(P::DORV_LevelBuy, {{3, E::LevelBuy_Error_3}, {4, E::LevelBuy_Error_4}}),
        Make(P::DORV_LevelUseItem, {{3, E::LevelUseItem_Error_3}, {4, E::LevelUseItem_Error_4}}),
        Make(P::DORV_LevelResult, {{3, E::LevelResult_Error_3}}),
        Localised(Make(P::DORV_MallBuy, {{3, E::MallBuyError_3}}), Lookup::Listed, {3}),
        Make(P::DORV_BuyOperationPackage, {{3, E::BuyOperationPackageError_3},
                                           {4, E::BuyOperationPackageError_4},
                                           {5, E::BuyOperationPackageError_5},
                                           {6, E::BuyOperationPackageError_6}}),
        Make(P::DORV_GetPlayerCompetitionDetails, {}, Rule::None),
        Make(P::DORV_GetPlayerCompetitionReward, {{4, E::GetPlayerCompetitionReward_Error_4}}),
        Make(P::DORV_PlayerCompetitionStart, {{4, E::PlayerCompetition_Error_4}}),
        Make(P::DORV_PlayerCompetitionActivityFail,
             {{4, E::PlayerCompetitionActivityFail_Error_4}, {5, E::PlayerCompetitionActivityFail_Error_5}},
             Rule::None),
        Make(P::DORV_BuyAvatarInfo,
             {{3, E::BuyAvatarInfo_Error_3}, {4, E::BuyAvatarInfo_Error_4}, {5, E::InsufficientGoldTip}}),
        OwnToasts(Make(P::DORV_ChangeAvatarInfo, {{3, E::ChangeAvatarInfo_Error_3},
                                                  {4, E::ChangeAvatarInfo_Error_4},
                                                  {5, E::ChangeAvatarInfo_Error_5}}),
                  {{3, "Change_name_tips_3"}, {4, "Change_name_tips_4"}}),
        OwnToasts(Make(P::DORV_ChangeNickName, {{3, E::ChangeNickName_Error_3}, {4, E::ChangeNickName_Error_4}}),
                  {{3, "Change_name_tips_3"}, {4, "Change_name_tips_4"}}),
        Make(P::DORV_PowerRecover, {{3, E::PowerRecover_Error_3}, {4, E::PowerRecover_Error_4}}, Rule::None),
        Make(P::DORV_StartGooseLevel,
             {{3, E::StartGooseLevel_Error_3}, {4, E::StartGooseLevel_Error_4}, {5, E::Power_Item_Insufficient_Props}},
             Rule::UnlistedOnly),
        Make(P::DORV_GooseLevelBuy,
             {{3, E::GooseLevelBuy_Error_3}, {4, E::GooseLevelBuy_Error_4}, {5, E::GooseLevelBuy_Error_5}}),
        // Code 5 shares the text of code 4.
        Make(P::DORV_GooseLevelUseItem,
             {{3, E::GooseLevelUseItem_Error_3}, {4, E::GooseLevelUseItem_Error_4}, {5, E::GooseLevelUseItem_Error_4}}),
        Make(P::DORV_GooseLevelWinResult, {{3, E::GooseLevelWinResult_Error_3}}),
        Make(P::DORV_UpdateStarProgress, {{2, E::UpdateStarProgress_Error_2}, {3, E::UpdateStarProgress_Error_3}}),
    };
    std::map<std::int32_t, BusinessOperation> catalogue;
    // emplace keeps the first entry for a key, so a second row with the same protocol number would
    // be dropped silently.
    for (const BusinessOperation& operation : operations) catalogue.emplace(operation.protocol, operation);
    return catalogue;
}

// Returns the first match, or null when the code has no row. Callers use the null both as "not
// listed" and as the cue for the common text.
const char* Find(const std::vector<BusinessOperation::CodeText>& table, std::int32_t code) {
    for (const auto& row : table)
        if (row.code == code) return row.text;
    return nullptr;
}

}  // namespace

// Returns a copy, so a caller may adjust its operation without touching the shared catalogue. An
// uncatalogued protocol has no error rows, so each of its failure codes rejects and toasts with
// the common text.
BusinessOperation BusinessOperation::Of(std::int32_t protocol) {
    static const std::map<std::int32_t, BusinessOperation> catalogue = BuildCatalogue();
    auto found = catalogue.find(protocol);
    if (found != catalogue.end()) return found->second;
    BusinessOperation common;
    common.protocol = protocol;
    return common;
}

// Does not consult the catalogue, so even a catalogued protocol loses its own texts and toasts
// here. The caller that judges the body must also show any failure itself.
BusinessOperation BusinessOperation::Raw(std::int32_t protocol) {
    BusinessOperation raw;
    raw.protocol = protocol;
    raw.judgesBody = false;
    raw.toast = ToastRule::None;
    return raw;
}

std::string BusinessOperation::RejectionKey(std::int32_t code, const std::string& msg) const {
    // Comes first, so the message is returned as it is, even when empty, with no fall back to the
    // common text.
    if (rejectsWithMsg) return msg;
    const char* own = Find(errors, code);
    // For DORV_CardUpgrade, code 4 gives CardUpgrade_Error_4, while code 9 has no row and gives
    // Common_Error_1.
    return own ? own : ServerError::Common_Error_1;
}

bool BusinessOperation::LocalisesRejection(std::int32_t code) const {
    switch (lookup) {
        case Lookup::None:
            return false;
        case Lookup::All:
            return true;
        case Lookup::Listed:
            // Both conditions must hold. For DORV_CardDecompose, code 4 has a text and is listed,
            // so it is localised; code 5 has a text but is not listed, so it goes out as it
            // stands; code 9 has neither.
            return Find(errors, code) && std::ranges::find(localised, code) != localised.end();
    }
    // Reached only by a value outside the enum.
    return false;
}

std::optional<std::string> BusinessOperation::ToastKey(std::optional<std::int32_t> code) const {
    // An absent code counts as having no text of its own, so a request that failed before any body
    // code is treated like an unlisted code.
    const bool ownText = code && Find(errors, *code);
    switch (toast) {
        case ToastRule::None:
            return std::nullopt;
        case ToastRule::Common:
            return ServerError::Common_Error_1;
        case ToastRule::UnlistedOnly:
            // For DORV_StartGooseLevel, code 4 has its own text and toasts nothing here, while
            // code 9 or no code toasts the common text.
            if (ownText) return std::nullopt;
            return ServerError::Common_Error_1;
        case ToastRule::Own:
            // Looks in the toast table, not the error table. For DORV_ChangeAvatarInfo, code 3
            // toasts Change_name_tips_3, but code 5 toasts the common text although it rejects
            // with its own.
            if (const char* key = code ? Find(ownToasts, *code) : nullptr) return key;
            return ServerError::Common_Error_1;
    }
    return std::nullopt;
}
