#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/assets/AssetLoaderUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Promise.h"
#include "engine/fields/Json.h"
#include "engine/fields/OrderedMap.h"

/// The rejection text of a table that did not load.
inline constexpr std::string_view kJsonDataLoaderError = "JsonDataLoader 加载错误";

/// Loads one configuration table, a JSON array of rows of T, and holds its rows as a list in file order and by key.
template <class T>
class JsonDataLoader {
public:
    using Row = std::shared_ptr<T>;
    using RowList = std::vector<Row>;
    using RowMap = engine::OrderedMap<int, Row>;
    using Convert = std::function<RowMap(const RowList&)>;
    using Parse = std::function<RowList(const RowList&)>;

    /// Absent until a load has completed.
    std::optional<RowList> lstItem;
    RowMap DicItem;

    /// Settles on a later frame; rejected at once when the load cannot start.
    engine::Promise<> LoadData(const std::string& filePath, Convert convertToDictionary, Parse parseAction);
    engine::Promise<> LoadDataDef(const std::string& filePath);
    /// Fetches and parses the table; `onCompleted` gets the rows, or none when the table is not available.
    void GetLstObjByLoad(const std::string& filePath, std::function<void(std::optional<RowList>)> onCompleted);

    /// Throws std::out_of_range for an id the table lacks.
    T& GetInfoById(int id) const;
    const std::optional<RowList>& GetAllItems() const { return lstItem; }
    const RowMap& GetAllDictionaryItems() const { return DicItem; }
    void SetAllItems(RowList lst) { lstItem = std::move(lst); }

    /// Files rows under the key that `key` reads; throws on the first repeated key.
    static RowMap FileByKey(const RowList& rows, int T::*key);

private:
    static RowList ParseRows(const std::string& text, bool& isNull);
    // The loads complete on later frames: the loader is shared with them, so that it outlives none of them.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
void JsonDataLoader<T>::GetLstObjByLoad(const std::string& filePath,
                                        std::function<void(std::optional<RowList>)> onCompleted) {
    using Qv::RDCenter::AASystem::TextAsset;
    AssetLoaderUtil::LoadAssetAsync<TextAsset>(
        filePath,
        [filePath, onCompleted](std::shared_ptr<const TextAsset> asset, bool succ, const std::string&) {
            if (!succ) {
                // A table that is not there is named in the log like one that does not parse.
                engine::LogError("the table is not available; path:{}", filePath);
                onCompleted(std::nullopt);
                return;
            }
            try {
                bool isNull = false;
                RowList rows = ParseRows(asset->text, isNull);
                if (isNull) {
                    onCompleted(std::nullopt);
                    return;
                }
                onCompleted(std::move(rows));
            } catch (const std::exception& error) {
                engine::LogError("{}path:{}", error.what(), filePath);
                onCompleted(std::nullopt);
            }
        },
        true);
}

template <class T>
typename JsonDataLoader<T>::RowList JsonDataLoader<T>::ParseRows(const std::string& text, bool& isNull) {
    const engine::Json json = engine::Json::Parse(text);
    isNull = json.IsNull();
    RowList rows;
    if (isNull) return rows;
    if (!json.IsList()) throw engine::JsonError("the table is no JSON array of rows; ");
    rows.reserve(json.Items().size());
    for (std::size_t index = 0; index < json.Items().size(); ++index) {
        auto row = std::make_shared<T>();
        try {
            engine::ReadValue(json.Items()[index], engine::RefTo(*row));
        } catch (const std::exception& error) {
            throw engine::JsonError("row " + std::to_string(index) + ": " + error.what() + " ");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

template <class T>
engine::Promise<> JsonDataLoader<T>::LoadData(const std::string& filePath, Convert convertToDictionary,
                                              Parse parseAction) {
    engine::Promise<> promise;
    std::weak_ptr<bool> alive = alive_;
    GetLstObjByLoad(filePath,
                    [this, alive, promise, filePath, convertToDictionary, parseAction](std::optional<RowList> rows) {
                        if (alive.expired()) return;
                        if (!rows) {
                            promise.Reject(std::string(kJsonDataLoaderError));
                            return;
                        }
                        try {
                            if (parseAction) lstItem = parseAction(*rows);
                            if (convertToDictionary) {
                                RowMap filed = convertToDictionary(*rows);
                                DicItem = std::move(filed);
                                RowList ordered;
                                ordered.reserve(DicItem.size());
                                for (const auto& [key, row] : DicItem) ordered.push_back(row);
                                lstItem = std::move(ordered);
                            }
                        } catch (const std::exception& error) {
                            engine::LogError("{}path:{}", error.what(), filePath);
                            promise.Reject(std::string(kJsonDataLoaderError));
                            return;
                        }
                        promise.Resolve();
                    });
    return promise;
}

template <class T>
engine::Promise<> JsonDataLoader<T>::LoadDataDef(const std::string& filePath) {
    engine::Promise<> promise;
    std::weak_ptr<bool> alive = alive_;
    GetLstObjByLoad(filePath, [this, alive, promise](std::optional<RowList> rows) {
        if (alive.expired()) return;
        if (!rows) {
            promise.Reject(std::string(kJsonDataLoaderError));
            return;
        }
        lstItem = std::move(*rows);
        promise.Resolve();
    });
    return promise;
}

template <class T>
T& JsonDataLoader<T>::GetInfoById(int id) const {
    const auto found = DicItem.find(id);
    if (found == DicItem.end()) throw std::out_of_range("no row with the key " + std::to_string(id));
    return *found->second;
}

template <class T>
typename JsonDataLoader<T>::RowMap JsonDataLoader<T>::FileByKey(const RowList& rows, int T::*key) {
    RowMap filed;
    for (const Row& row : rows) {
        if (!filed.emplace((*row).*key, row).second) {
            throw std::invalid_argument("the key " + std::to_string((*row).*key) + " stands on two rows; ");
        }
    }
    return filed;
}
