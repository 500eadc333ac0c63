/*
 * Builds the surroundings the server tests share: scratch folders, a small set of tables, an HTTPS
 * client and a server running in the test process. The fixture writes the tables, starts the
 * server on them and then connects a client using the server's own certificate and port. Tests log
 * in first and pass the resulting player to the calls, which sign each request with the server's
 * key and time. The clock offset is kept on both sides, so time stamps still fit after the clock
 * is moved.
 */
#include "ServerFixture.h"
#include <unistd.h>

#include <curl/curl.h>

#include <chrono>
#include <fstream>
#include <random>

#include "shell/net/records/ItemData.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/RecordText.h"
#include "shell/net/records/WebApiProtocol.h"

namespace standin::testing {
namespace {

constexpr long kTimeoutSeconds = 20;

// Replaces a file that is already there. The stream is a temporary, so the text is flushed and the
// file closed when the statement ends.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// libcurl hands over the body in pieces, so each is appended. Returning fewer bytes than were
// given would make libcurl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

// Keeps an unreadable or absent record (-1) apart from an item the player does not own (0), so a
// test for 0 cannot pass on a missing record.
std::int32_t CountOf(const std::optional<std::string>& itemText, std::int32_t id) {
    const auto items = ReadRecordMember<ItemDatas>(itemText);
    if (!items) return -1;
    auto found = items->ItemDataDic.find(id);
    return found == items->ItemDataDic.end() ? 0 : found->second.ItemCount;
}

// The process id and a random number together keep test processes running side by side, and
// several folders in one process, from sharing a path.
ScratchFolder::ScratchFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("tandu-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

// The overload with an error code reports failure without throwing, as an exception leaving a
// destructor would end the test program.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The tables refer to each other by id, so change them together: the cards name models 40 to 42,
// and levels lay 40 and 41. Tests rely on exact numbers here, such as the 100 coins at the start.
// Without levels only Castle.json is left out.
void WriteTestContent(const std::filesystem::path& folder, bool withLevels) {
    const std::filesystem::path json = folder / "tables";
    // Coins 1, power 2 (8 at first, at most 5, one every 600 s), start items 4 and 5; a win pays 30 and 2 a model.
    WriteFile(json / "PublicConfig.json", R"([
      {"id": 5, "value": "1,100|2,8|4,1"}, {"id": 6, "value": "5"}, {"id": 15, "value": "2"},
      {"id": 16, "value": "1,30"}, {"id": 17, "value": "2,1"}, {"id": 18, "value": "2"}, {"id": 19, "value": "1"},
      {"id": 20, "value": "2"}, {"id": 24, "value": "4,5"}, {"id": 32, "value": "600"}, {"id": 33, "value": "2"},
      {"id": 34, "value": "1"}])");
    // Cash offers: one sold once in channel 1, one sold without limit everywhere.
    WriteFile(json / "Shop_cash.json", R"([
      {"ID": 1, "BuyType": 1, "MallId": 101, "Content": [[1, 500], [6, 2]], "NeedCoins": 0.99, "Times": 1,
       "Channel": 1, "GoogleMallid": 100101},
      {"ID": 2, "BuyType": 2, "MallId": 201, "Content": [[1, 1000]], "NeedCoins": 4.99, "Times": -1, "Channel": 0,
       "GoogleMallid": 100201}])");
    WriteFile(json / "Shop_coin.json", R"([
      {"ID": 1, "Type": 1, "Item": [47, 1], "NeedCoins": 40}, {"ID": 2, "Type": 1, "Item": [48, 1], "NeedCoins": 60},
      {"ID": 3, "Type": 1, "Item": [6, 1], "NeedCoins": 30}, {"ID": 4, "Type": 1, "Item": [2, 1], "NeedCoins": 500},
      {"ID": 5, "Type": 1, "Item": [22, 1], "NeedCoins": 25}, {"ID": 6, "Type": 1, "Item": [51, 1], "NeedCoins": 35}])");
    // Goose levels: two normal ones allowing two tool uses and one revive, one difficult one, and one left out; each
    // lays a card toy in its pile, and a goose card of another toy is there too.
    WriteFile(json / "CastleDaETheme.json", R"([
      {"LevelID": 999, "Time": -1, "ChallengeType": 1}, {"LevelID": 1, "Time": 300, "PropTimes": 2, "ReviveTimes": 1,
      "ChallengeType": 1, "ChickenID": [41]}, {"LevelID": 2, "Time": 300, "PropTimes": 2, "ReviveTimes": 1,
      "ChallengeType": 1, "ChickenID": [41]},
      {"LevelID": 101, "Time": 300, "PropTimes": 1, "ReviveTimes": 0, "ChallengeType": 2, "ChickenID": [40]}])");
    if (withLevels) {
        WriteFile(json / "Castle.json", R"([{"LevelID": 1, "Time": 120}, {"LevelID": 2, "Time": 120},
                                             {"LevelID": 3, "Time": 120}])");
    }
    WriteFile(json / "Vatara.json", R"([{"ID": 1, "VataraPrice": 0}, {"ID": 2, "VataraPrice": 80},
                                         {"ID": 3, "VataraPrice": -1}])");
    WriteFile(json / "Frame.json", R"([{"ID": 10, "FramePrice": 0}, {"ID": 11, "FramePrice": 20}])");
    // Functions in their order; the first opens at level 2, as do the gift-pack offers (the fourteenth).
    std::string unlocks = R"([{"ID": 1, "UnlockType": 1, "UnlockValue": 2})";
    // Ids 2 to 13 get the value 9 and id 14 gets 2, so at level 2 just the first and the
    // fourteenth are open.
    for (int id = 2; id <= 14; ++id)
        unlocks += R"(, {"ID": )" + std::to_string(id) + R"(, "UnlockType": 1, "UnlockValue": )" +
                   (id == 14 ? "2" : "9") + "}";
    WriteFile(json / "Function_unlock.json", unlocks + "]");
    // Gift-pack offers, open from level 2: a chain of a free and a paid package (with half an hour of free power,
    // item 31), a limited-time package sold once, and a free level-item offer after a loss.
    WriteFile(json / "Shop_endless.json", R"([
      {"ID": 1, "PackId": 1, "Content": [[1, 50]], "NeedCoins": 0, "Channel": 1, "GoogleMallid": 0},
      {"ID": 2, "PackId": 2, "Content": [[1, 300], [31, 1]], "NeedCoins": 1.99, "Channel": 1,
       "GoogleMallid": 100302}])");
    WriteFile(json / "Shop_time_limited.json", R"([
      {"ID": 1, "PackId": 1, "Content": [[1, 1500]], "NeedCoins": 2.99, "Times": 1, "Channel": 1,
       "GoogleMallid": 100401}])");
    WriteFile(json / "Shop_condition.json", R"([
      {"ID": 1, "PackId": 1, "Content": [[6, 2]], "NeedCoins": 0, "Duration": 3600, "Channel": 1, "GoogleMallid": 0,
       "Type": 9}])");
    // 1800 seconds is the half hour that item 31 stands for in the paid package above.
    WriteFile(json / "LimitTimeItems.json", R"([{"ID": 31, "ItemType": 1, "Time": 1800}])");
    WriteFile(json / "Collection_card.json", R"([{"ID": 701, "ModelID": 41, "Quality": 1},
                                                   {"ID": 702, "Source": 2, "ModelID": 40, "Quality": 2},
                                                   {"ID": 703, "Source": 2, "ModelID": 42, "Quality": 1}])");
}

HttpsClient::HttpsClient(std::filesystem::path certificate, std::string baseUrl)
    : certificate_(std::move(certificate)), baseUrl_(std::move(baseUrl)), curl_(curl_easy_init()) {}

HttpsClient::~HttpsClient() {
    curl_easy_cleanup(static_cast<CURL*>(curl_));
}

// Sends one JSON request and waits for the whole reply. An HTTP refusal such as 403 still counts
// as a completed transfer and arrives as the status. Only a failed transfer leaves the status at 0
// and sets the error text, which a later success does not clear.
HttpReply HttpsClient::Post(const std::string& path, const std::string& body,
                            const std::optional<std::string>& bearer) {
    CURL* curl = static_cast<CURL*>(curl_);
    // Clears the options of the previous call, whose pointers led to strings that are gone by now.
    // Open connections survive the reset and can be used again.
    curl_easy_reset(curl);
    HttpReply reply;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8");
    const std::string authorization = bearer ? "Authorization: Bearer " + *bearer : "";
    // The list copies the string. An empty token still sends the header; only an absent one leaves
    // it out.
    if (bearer) headers = curl_slist_append(headers, authorization.c_str());
    const std::string url = baseUrl_ + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, certificate_.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying, so the body must stay alive until the transfer
    // ends. The explicit size means the text is not measured up to a null byte.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process, the
    // server included.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    } else {
        error = curl_easy_strerror(result);
    }
    // Freed only after the transfer, because the handle refers to the list and does not own it.
    curl_slist_free_all(headers);
    return reply;
}

// The order matters: the tables must be in place before the server starts, and the client needs
// the certificate and port of a started server. The folders are declared before the server, so
// they are removed after it is destroyed.
ServerTest::ServerTest() {
    WriteTestContent(content_.Path());
    server_ = StartInProcessServer(data_.Path(), content_.Path());
    client_ = std::make_unique<HttpsClient>(server_->CertificateFile(),
                                            "https://localhost:" + std::to_string(server_->Ports().business));
}

std::int64_t ServerTest::ServerNow() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
               .count() +
           clockOffset_;
}

// Moves add up and may be negative: 3600 followed by -600 leaves both sides 3000 seconds ahead.
// Moving the server directly would leave the offset behind and give requests the wrong time.
void ServerTest::MoveClock(std::int64_t seconds) {
    server_->MoveClock(seconds);
    clockOffset_ += seconds;
}

// A failed login is recorded as a test failure but still returns a player, whose token is empty if
// the reply held none.
TestPlayer ServerTest::Login(const std::string& account, const std::string& password) {
    LoginRequest request;
    request.AccountName = account;
    request.Password = password;
    request.DeviceID = "Mobile_T1_";
    request.LoginType = 1;
    request.CVer = 1;
    const HttpReply reply = client_->Post("/Login/login", engine::ToJson(request));
    EXPECT_EQ(reply.status, 200) << client_->error << reply.body;
    TestPlayer player{ReadReply<LoginResponse>(reply.body), {}};
    player.token = player.login.Token.value_or("");
    return player;
}

WebResponseData ServerTest::Call(const TestPlayer& player, std::int32_t protocol, const std::string& data,
                                 std::int64_t skew) {
    // The skew changes only the time signed into this request, not either clock, so a test can
    // send one that is early or late.
    const WebRequestData request = MakeWebRequest(protocol, data, server_->SignKey(), ServerNow() + skew);
    const HttpReply reply = client_->Post("/WebApi/ProcessBusiness", engine::ToJson(request), player.token);
    EXPECT_EQ(reply.status, 200) << client_->error << reply.body;
    // The expectation above does not end the function, so a refused request gets an envelope of
    // its own: code -1 with the raw body as message, in place of parsing text that may be no
    // envelope.
    if (reply.status != 200) return {.Protocol = protocol, .Code = -1, .Msg = reply.body, .Data = {}};
    return ReadReply<WebResponseData>(reply.body);
}

// Returns the inner JSON text unparsed, so the caller picks the record type to read it as.
std::string ServerTest::StateOf(const TestPlayer& player) {
    const WebResponseData envelope = Call(player, WebApiProtocol::DORV_GetPlayerData, R"({"SId":1,"ChannelId":0})");
    EXPECT_EQ(envelope.Code, 0) << envelope.Msg;
    return envelope.Data.value_or("");
}

}  // namespace standin::testing
